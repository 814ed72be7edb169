#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "support/play_run.h"
#include "scene_on_pack.h"
#include "support/scene_probe.h"

// Level 1 of a level file for the moments where the user steers a player,
// in design points: the common keys, then the sections these scenes add,
// each left out when empty.
struct SteeredLevel {
    std::string ball = "{160,70}";
    std::vector<std::string> teammates = {};
    std::vector<std::string> opponents = {};
    std::string ground = "ground_1.png";
    std::optional<std::string> player = "{160,250}";
    std::optional<std::vector<std::string>> dropPositions = std::nullopt;
    // The value element of "time 1".
    std::optional<std::string> progressTime = std::nullopt;
};

inline std::string steeredLevelFile(const SteeredLevel& level) {
    const auto points = [](const std::vector<std::string>& list) {
        std::string out = "<array>";
        for (const std::string& point : list) out += "<string>" + point + "</string>";
        return out + "</array>";
    };
    std::string body = "<key>haveGoal</key><dict><key>haveGoal 1</key><false/></dict>\n"
                       "<key>groundImage</key><dict><key>ground 1</key><string>" +
                       level.ground + "</string></dict>\n";
    body += "<key>ball</key><dict><key>position 1</key><string>" + level.ball + "</string></dict>\n";
    body += "<key>teammates</key><dict><key>positions 1</key>" + points(level.teammates) + "</dict>\n";
    body += "<key>opponents</key><dict><key>positions 1</key>" + points(level.opponents) + "</dict>\n";
    if (level.player) body += "<key>player</key><dict><key>position 1</key><string>" + *level.player + "</string></dict>\n";
    if (level.dropPositions) {
        body += "<key>drop positions</key><dict><key>positions 1</key>" + points(*level.dropPositions) + "</dict>\n";
    }
    if (level.progressTime) body += "<key>progressTime</key><dict><key>time 1</key>" + *level.progressTime + "</dict>\n";
    return plistDict(body);
}

// A scene of the module on the demo pack, with a resource root of the
// test's own searched first (its level files) and the engine's log kept.
class SteeredSceneTest : public SceneOnPackTest {
protected:
    void SetUp() override {
        SceneOnPackTest::SetUp();
        static int serial = 0;
        root = std::filesystem::temp_directory_path() /
               ("footy_steered_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(root / "GameScenes");
        engine::FileUtils::shared().setResourceRoots({root.string(), engine::findResourcePack()});
        logLines().clear();
        engine::setLogSink([](std::string_view line) { logLines().emplace_back(line); });
    }
    void TearDown() override {
        SceneOnPackTest::TearDown();
        engine::setLogSink(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void writeLevel(const std::string& name, const SteeredLevel& level) const {
        std::ofstream(root / "GameScenes" / (name + ".plist")) << steeredLevelFile(level);
    }
    static std::vector<std::string>& logLines() {
        static std::vector<std::string> lines;
        return lines;
    }
    std::size_t logLinesContaining(const std::string& text) const {
        std::size_t count = 0;
        for (const std::string& line : logLines()) count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    // Non-getter host calls as "name(args)", as PlayRun writes them.
    std::vector<std::string> reports() const {
        std::vector<std::string> out;
        for (const bridge::HostCall& call : host.calls()) {
            if (call.result || call.method.rfind("get", 0) == 0) continue;
            std::string args;
            for (const bridge::HostValue& value : call.arguments) {
                if (!args.empty()) args += ",";
                if (const int* number = std::get_if<int>(&value)) args += std::to_string(*number);
                else args += "*";
            }
            out.push_back(call.method + "(" + args + ")");
        }
        return out;
    }
    // Down at `from`, then held at `to` (a move), for the frames the test runs next.
    void pressAndHold(engine::Vec2 from, engine::Vec2 to) {
        director->queueTouch(engine::TouchPhase::Began, 0, from);
        director->runFrame(0);
        director->queueTouch(engine::TouchPhase::Moved, 0, to);
        director->runFrame(0);
    }
    void lift(engine::Vec2 at) {
        director->queueTouch(engine::TouchPhase::Ended, 0, at);
        director->runFrame(0);
    }

    // A level the scene of type T cannot play: written as `name`, it is
    // refused with one log line holding `logged` (after "level file
    // NAME.plist: "), nothing steered is built and the screen is handed
    // back once.
    struct RefusedLevel {
        const char* what;
        SteeredLevel level;
        std::string logged;
    };
    template <class T>
    void expectEachRefused(const std::string& name, const std::vector<RefusedLevel>& cases) {
        for (const RefusedLevel& c : cases) {
            host.clearCalls();
            logLines().clear();
            writeLevel(name, c.level);
            T* scene = startScene<T>(name);
            ASSERT_NE(scene, nullptr) << c.what;
            EXPECT_TRUE(probe(scene).levelFileRefused()) << c.what;
            EXPECT_EQ(logLinesContaining("level file " + name + ".plist: " + c.logged), 1u) << c.what;
            EXPECT_EQ(probe(scene).steered().player, nullptr) << c.what;
            EXPECT_EQ(reportsToHost(), (std::vector<std::string>{"hideLoadingScene", "back"})) << c.what;
            runSeconds(1.0f);
            EXPECT_EQ(reportsToHost(), (std::vector<std::string>{"hideLoadingScene", "back"})) << c.what << ": nothing more";
        }
    }

    std::filesystem::path root;
};
