/*
 * Turns a course given as point strings into the plist text a test writes out as its level file.
 * courseOf splits gates into two lists and passes them to fitnessLevel, which pairs them by index.
 * Calling fitnessLevel directly allows lists that do not pair up, for levels meant to be refused.
 */
#pragma once

#include <string>
#include <vector>

#include "support/play_run.h"

// Level 1 of a fitness level file of a test's own, in design points.
namespace {

struct Gate {
    // The gate's two cones, each as "{x,y}" text that goes into the plist unparsed.
    const char* from;
    const char* to;
};

// Level 1 of a fitness level file: no ball shown, nobody else on the ground.
std::string fitnessLevel(const std::vector<std::string>& starts, const std::vector<std::string>& ends,
                         const std::string& limitTime = "<real>10</real>", const std::string& runner = "{160,60}") {
    const auto points = [](const std::vector<std::string>& list) {
        std::string out = "<array>";
        for (const std::string& point : list) out += "<string>" + point + "</string>";
        return out + "</array>";
    };
    std::string body = "<key>haveGoal</key><dict><key>haveGoal 1</key><false/></dict>\n"
                       "<key>groundImage</key><dict><key>ground 1</key><string>ground_1.png</string></dict>\n"
                       "<key>ball</key><dict><key>position 1</key><string>{300,20}</string></dict>\n"
                       "<key>teammates</key><dict><key>positions 1</key><array/></dict>\n"
                       "<key>opponents</key><dict><key>positions 1</key><array/></dict>\n";
    // Entry i here and entry i of cones 2 are the two ends of gate i.
    body += "<key>cones 1</key><dict><key>positions 1</key>" + points(starts) + "</dict>\n";
    body += "<key>cones 2</key><dict><key>positions 1</key>" + points(ends) + "</dict>\n";
    body += "<key>player</key><dict><key>position 1</key><string>" + runner + "</string></dict>\n";
    // limitTime is a whole plist element, such as <real>10</real>; an empty string leaves the key
    // out altogether.
    if (!limitTime.empty()) body += "<key>limitTime</key><dict><key>time 1</key>" + limitTime + "</dict>\n";
    return plistDict(body);
}

std::string courseOf(const std::vector<Gate>& gates, const std::string& limitTime = "<real>10</real>") {
    std::vector<std::string> starts, ends;
    for (const Gate& gate : gates) {
        starts.push_back(gate.from);
        ends.push_back(gate.to);
    }
    return fitnessLevel(starts, ends, limitTime);
}

}  // namespace
