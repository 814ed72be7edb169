// A scene of the tests' own, derived from the match base in its own file
// (fixtures/target_kick_scene), played on the demo pack: it reads its own
// required entry, pushes the kick close-up installed at start-up, and its
// result reaches the host through the base.
#include "scenes/fixtures/target_kick_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "scene_on_pack.h"
#include "scenes/footy_ball_touch_scene.h"
#include "support/scene_probe.h"

namespace {

using engine::Vec2;

// The log sink set below is a plain function with no state of its own, so what it hears goes into
// this function-local static. The lines outlive a case, which is why the refusal test clears them
// before each start.
std::vector<std::string>& loggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

// The view is copied into an owned string, because the text behind it need not outlive the call.
void logLine(std::string_view line) {
    loggedLines().emplace_back(line);
}

// Level 1 of an open field with the ball in the middle and, unless left
// out, the target.
engine::ValueMap targetLevel(const std::vector<std::pair<std::string, engine::Value>>& target) {
    engine::ValueMap targetSection;
    for (const auto& [key, value] : target) targetSection[key] = value;
    engine::ValueMap root{{"haveGoal", engine::ValueMap{{"haveGoal 1", false}}},
                          {"groundImage", engine::ValueMap{{"ground 1", "ground_1.png"}}},
                          {"ball", engine::ValueMap{{"position 1", "{160,120}"}}}};
    // An empty list leaves the section out altogether instead of writing an empty one, so a
    // missing section and a section with no entry for level 1 stay two different inputs.
    if (!target.empty()) root["target"] = targetSection;
    return root;
}

class TargetKickTest : public SceneOnPackTest {
protected:
    TargetKickScene* startTarget(const std::vector<std::pair<std::string, engine::Value>>& target) {
        // The file has to be written before the scene starts, since the scene reads its level
        // while starting.
        writeLevelFile("targetkick", targetLevel(target));
        return start<TargetKickScene>("targetkick");
    }
    // Aims from the ball's touch area straight down the screen and lets go.
    void aimAndRelease(TargetKickScene* scene) {
        // A failed ASSERT here leaves this helper and not the test that called it; the caller
        // notices through the close-up that never comes.
        ASSERT_TRUE(probe(scene).ball() && probe(scene).ball()->touchArea);
        const Vec2 from = probe(scene).ball()->touchArea->getPosition();
        drag(from, from + Vec2(0, -150), 30);
    }
    // The close-up on top, after at most `seconds`; null when none came.
    FootyBallTouchScene* closeUpWithin(float seconds) {
        // One second is 60 frames. The layer is looked at before a frame is run, so a close-up
        // that is already up costs no frame.
        for (int frames = static_cast<int>(seconds * 60.0f); frames > 0; --frames) {
            if (auto* closeUp = dynamic_cast<FootyBallTouchScene*>(runningLayer())) return closeUp;
            director->runFrame(0);
        }
        // The loop ends on a frame it has not looked at, so the layer is checked once more; a wait
        // of 0 seconds still looks once.
        return dynamic_cast<FootyBallTouchScene*>(runningLayer());
    }
    const bridge::HostCall* resultWithin(float seconds) {
        for (int frames = static_cast<int>(seconds * 60.0f); frames > 0; --frames) {
            if (const bridge::HostCall* call = firstCall("finishGameSceneWithStatus")) return call;
            director->runFrame(0);
        }
        return firstCall("finishGameSceneWithStatus");
    }
};

TEST_F(TargetKickTest, ReadsItsOwnEntryKicksThroughTheCloseUpAndReportsThroughTheBase) {
    struct Case {
        int metres;
        int status;
    };
    // Both cases make the same gesture, and just the metres asked for differ, so the change from
    // pass to turnover can come from nothing but the scene's own entry. 5 and 100 are also the two
    // ends of the accepted range, so both bounds are shown to be allowed.
    for (const Case c : {Case{5, MatchCodes::StatusPass}, Case{100, MatchCodes::StatusTurnover}}) {
        SCOPED_TRACE(c.metres);
        TargetKickScene* scene = startTarget({{"metres 1", c.metres}});
        ASSERT_NE(scene, nullptr);
        ASSERT_FALSE(probe(scene).levelFileRefused());
        EXPECT_EQ(scene->targetMetres, c.metres);
        runSeconds(0.5f);

        aimAndRelease(scene);
        FootyBallTouchScene* closeUp = closeUpWithin(1.0f);
        ASSERT_NE(closeUp, nullptr) << "the opener installed at start-up serves any match scene";
        EXPECT_EQ(probe(closeUp).previousScene(), scene);
        runSeconds(0.5f);
        tapAt(probe(closeUp).ball()->sprite->getPosition());
        runSeconds(1.0f);
        ASSERT_EQ(runningLayer(), scene) << "the struck close-up popped";
        EXPECT_NE(probe(scene).ball()->flightState, BallFlight::Placed) << "the scene underneath kicked";

        // Waits up to 1200 frames and stops at the first result.
        const bridge::HostCall* result = resultWithin(20.0f);
        ASSERT_NE(result, nullptr) << "the ball came to rest and the base reported it";
        EXPECT_EQ(result->arguments, (std::vector<bridge::HostValue>{c.status})) << probe(scene).kickDistance() << " m";
        // Without this the second case would find the first case's pass at once, before its own
        // ball had come to rest.
        host.clearCalls();
    }
}

TEST_F(TargetKickTest, ItsRequiredEntryRefusesTheFileThroughTheOneRefusal) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, engine::Value>> target;
        const char* problem;
    };
    // Level 1 is played, so an entry for level 2 leaves the section present but the needed entry
    // absent, and 101 is one past the upper bound.
    const Case cases[] = {
        {"no section", {}, "the section is missing"},
        {"no entry for the level", {{"metres 2", 30}}, "the entry is missing"},
        {"out of range", {{"metres 1", 101}}, "outside 5..100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loggedLines().clear();
        engine::setLogSink(logLine);
        TargetKickScene* scene = startTarget(c.target);
        // The sink is taken away before the first ASSERT, so a failure cannot leave it installed
        // for later tests.
        engine::setLogSink(nullptr);
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(probe(scene).levelFileRefused());
        EXPECT_EQ(probe(scene).ball(), nullptr) << "nothing is played on invented data";
        EXPECT_EQ(reportsToHost(), (std::vector<std::string>{"hideLoadingScene", "back"}));
        // Stays empty when no line says the file was not played, and then the three searches below
        // all fail.
        std::string refusal;
        for (const std::string& line : loggedLines()) {
            if (line.find("not played") != std::string::npos) refusal = line;
        }
        EXPECT_NE(refusal.find("targetkick.plist"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("\"target\""), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(c.problem), std::string::npos) << refusal;
        host.clearCalls();
    }
}

// What a level-file checker reads: the match's table and the scene's own entry.
TEST(TargetKickSections, TheTableIsTheMatchsThenItsOwn) {
    const LevelSections& sections = TargetKickScene::levelSections();
    // The scene adds exactly one entry to the match's table, at the end, so back() is its own.
    ASSERT_EQ(sections.size(), InGameScene::levelSections().size() + 1);
    const LevelSection& own = sections.back();
    EXPECT_STREQ(own.name, "target");
    EXPECT_STREQ(own.keyWord, "metres");
    EXPECT_EQ(own.type, LevelEntryType::Int);
    EXPECT_EQ(own.need, LevelEntryNeed::Required);
    EXPECT_TRUE(own.limited);
}

}  // namespace
