#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/play_row.h"
#include "support/play_run.h"

// One level (level 1) of a level file for the scenes against the clock, in
// design points: the common keys and the countdown's "progressTime".
struct CountdownLevel {
    std::string ball = "{160,230}";
    std::vector<std::string> teammates = {};
    std::vector<std::string> opponents = {};
    std::string ground = "ground_3.png";
    // No entry at all when empty.
    std::optional<bool> haveGoal = true;
    // No "progressTime" section when empty.
    std::optional<std::string> progressTime = "<real>5</real>";
    int wind = 0;
};

inline std::string countdownLevelFile(const CountdownLevel& level) {
    const auto positions = [](const std::vector<std::string>& points) {
        std::string out = "<dict><key>positions 1</key><array>";
        for (const std::string& point : points) out += "<string>" + point + "</string>";
        return out + "</array></dict>\n";
    };
    std::string body = "<key>groundImage</key><dict><key>ground 1</key><string>" + level.ground + "</string></dict>\n";
    if (level.haveGoal) {
        body += std::string("<key>haveGoal</key><dict><key>haveGoal 1</key>") + (*level.haveGoal ? "<true/>" : "<false/>") +
                "</dict>\n";
    }
    body += "<key>ball</key><dict><key>position 1</key><string>" + level.ball + "</string></dict>\n";
    body += "<key>wind</key><dict><key>position 1</key><integer>" + std::to_string(level.wind) + "</integer></dict>\n";
    if (level.progressTime) body += "<key>progressTime</key><dict><key>time 1</key>" + *level.progressTime + "</dict>\n";
    body += "<key>teammates</key>" + positions(level.teammates);
    body += "<key>opponents</key>" + positions(level.opponents);
    return plistDict(body);
}

// One play of a level of the test's own: the script's finger and every report
// the host must receive, in order.
struct CountdownPlayCase {
    const char* name;
    CountdownLevel level;
    std::string script;
    std::vector<std::string> expected;
};

// Plays `entry` over the case's level, written as the level file `fileName`.
inline void expectCountdownOutcome(const std::string& entry, const std::string& fileName, const CountdownPlayCase& c) {
    expectPlay({.name = c.name,
                .entry = entry,
                .resources = {{"GameScenes/" + fileName + ".plist", countdownLevelFile(c.level)}},
                .script = c.script,
                .expected = c.expected});
}
