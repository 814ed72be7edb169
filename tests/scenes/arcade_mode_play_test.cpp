// Arcade mode: attempts against three lives over the demo pack's "arcade"
// levels, played end to end through the desktop player for a host in arcade
// mode, and its lives and level changes on the scene itself. Arcade play
// reports neither a status nor a distance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/executable_path.h"
#include "support/play_row.h"
#include "support/play_run.h"
#include "scene_on_pack.h"
#include "support/scene_probe.h"

namespace {

std::string arcadeProfile(int level) {
    return "<key>getIsArcade</key><true/><key>getLevel</key><integer>" + std::to_string(level) + "</integer>";
}

// Kicked sideways off the left edge of the screen.
const std::string miss = kick(150, 0) + "wait FAIL\n";
// The next attempt's ball comes after the result's three seconds; a wait
// that outlasts the run shows the scene left by itself.
const std::string nextAttempt = "+3.5 ";
const std::string outlastTheRun = "wait nothing 10\n";

struct ArcadeCase {
    const char* name;
    int level;
    std::string script;
    std::vector<std::string> expected;
};

std::vector<ArcadeCase> arcadeCases() {
    return {
        // The success raises the host's level, the next attempt is set up, and
        // the back button leaves it.
        {"SuccessRaisesTheLevel", 1, kick(0, -115) + "wait SUCCESS\n+4 tap back\n",
         {"hideLoadingScene()", "levelUp()", "back()"}},
        {"MissReportsNothing", 1, miss + "+4 tap back\n", {"hideLoadingScene()", "back()"}},
        {"ThreeMissesEndTheGame", 1, miss + nextAttempt + miss + nextAttempt + miss + outlastTheRun,
         {"hideLoadingScene()", "back()"}},
        // Level 20 scored: the host's level is 21, and the scene leaves with lives left.
        {"PastLevel20Leaves", 20, kick(-34, 189) + "wait SUCCESS\n" + outlastTheRun,
         {"hideLoadingScene()", "levelUp()", "back()"}},
    };
}

class ArcadePlay : public ::testing::TestWithParam<ArcadeCase> {};

TEST_P(ArcadePlay, ReportsOnlyLevelsAndLeaving) {
    const ArcadeCase& c = GetParam();
    expectPlay({.name = c.name,
                .entry = "goArcadeMode",
                .profile = arcadeProfile(c.level),
                .script = c.script,
                .expected = c.expected});
}

INSTANTIATE_TEST_SUITE_P(Attempts, ArcadePlay, ::testing::ValuesIn(arcadeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArcadeDemo, ScoresOnLevel1ForTheDemoHost) {
    PlayRun run;
    ASSERT_EQ(run.play("goArcadeMode", {"--host", engine::findResourcePack() + "/demo/arcade.host.plist"}), 0) << run.hostLogText();
    EXPECT_TRUE(reportsMatch(run.reports(), {"hideLoadingScene()", "levelUp()", "back()"})) << run.hostLogText();
    EXPECT_EQ(run.answerOf("getIsArcade"), "true");
}

// Every arcade level scores (or, on the open-play levels, finds the
// teammate) with a kick aimed for it.
TEST(ArcadeShippedLevels, EachIsWonByAnAimedKick) {
    struct Case {
        int level;
        int dx, dy;
    };
    const Case cases[] = {{1, 1, -115},    {2, -6, -127},   {3, 16, -134},   {4, 11, -104},  {5, 0, -124},
                          {6, -26, -140},  {7, 0, 134},     {8, -36, -132},  {9, 12, -154},   {10, -44, -144},
                          {11, -26, 155},  {12, -56, -151}, {13, -81, -146}, {14, 61, -168},  {15, 23, -119},
                          {16, 25, 175},   {17, -31, -168}, {18, -101, -166}, {19, 20, -182}, {20, -34, 189}};
    for (const Case& c : cases) {
        expectPlay({.name = "level " + std::to_string(c.level),
                    .entry = "goArcadeMode",
                    .profile = arcadeProfile(c.level),
                    .script = kick(c.dx, c.dy) + "wait SUCCESS\n+4 tap back\n",
                    .expected = {"hideLoadingScene()", "levelUp()", "back()"}});
    }
}

class ArcadeSceneTest : public SceneOnPackTest {
protected:
    FreeKickScene* startArcade(int level) {
        profile.answers["getIsArcade"] = true;
        profile.answers["getLevel"] = level;
        return startFreeKick("");
    }
    int callsOf(const std::string& method) const {
        int count = 0;
        for (const bridge::HostCall& call : host.calls()) count += call.method == method ? 1 : 0;
        return count;
    }
};

// Lives never go above three nor below none; a success calls levelUp, a miss
// nothing, and neither reports a status or a distance.
TEST_F(ArcadeSceneTest, LivesAndLevelsOfEachResult) {
    struct Case {
        int livesBefore;
        int result;
        int livesAfter;
        int levelUps;
    };
    const Case cases[] = {{3, FreeKickScene::ArcadeSuccess, 3, 1},
                          {2, FreeKickScene::ArcadeSuccess, 3, 1},
                          {3, FreeKickScene::ArcadeMiss, 2, 0},
                          {1, FreeKickScene::ArcadeMiss, 0, 0},
                          {0, FreeKickScene::ArcadeMiss, 0, 0},
                          {3, InGameScene::Turnover, 2, 0}};
    for (const Case& c : cases) {
        FreeKickScene* scene = startArcade(1);
        ASSERT_EQ(probe(scene).lives(), 3);
        probe(scene).lives() = c.livesBefore;
        host.clearCalls();
        probe(scene).gameState() = c.result;
        director->runFrame(0);
        EXPECT_EQ(probe(scene).gameState(), FreeKickScene::ArcadeDone) << c.result;
        EXPECT_EQ(probe(scene).lives(), c.livesAfter) << c.livesBefore << " lives, result " << c.result;
        EXPECT_EQ(callsOf("levelUp"), c.levelUps) << c.result;
        EXPECT_EQ(callsOf("finishGameSceneWithStatus"), 0);
        EXPECT_EQ(callsOf("calculateBallFly"), 0);
    }
}

// After the result's three seconds the next level is set up, its field
// rebuilt when it has another ground or no goals; no lives left leaves.
TEST_F(ArcadeSceneTest, NextAttemptRebuildsTheFieldOfItsLevel) {
    struct Case {
        int level;
        const char* ground;
        bool goals;
    };
    FreeKickScene* scene = startArcade(4);
    for (const Case c : {Case{4, "ground_8.png", true}, Case{5, "ground_1.png", false}, Case{6, "ground_3.png", true},
                         Case{7, "ground_9.png", true}}) {
        if (c.level != 4) {
            host.setAnswer("getLevel", c.level);
            probe(scene).gameState() = FreeKickScene::ArcadeSuccess;
            runSeconds(3.2f);
        }
        ASSERT_EQ(probe(scene).gameState(), InGameScene::Playing) << "level " << c.level;
        EXPECT_EQ(probe(scene).groundImageName(), c.ground);
        EXPECT_EQ(probe(scene).haveGoal(), c.goals);
        EXPECT_EQ(probe(scene).posts().size(), c.goals ? 4u : 0u) << "level " << c.level;
        EXPECT_EQ(probe(scene).behindPosts().size(), c.goals ? 2u : 0u);
        EXPECT_EQ(probe(scene).goalZones().size(), c.goals ? 3u : 0u);
        EXPECT_EQ(probe(scene).boundaryLines().empty(), !c.goals);
        for (FootyPlayer* player : probe(scene).players()) {
            if (player->isTeammate) { EXPECT_EQ(player->canCatchBall, !c.goals) << "level " << c.level; }
        }
        runSeconds(0.5f);
    }
    EXPECT_EQ(callsOf("back"), 0);
    probe(scene).lives() = 1;
    probe(scene).gameState() = FreeKickScene::ArcadeMiss;
    runSeconds(3.2f);
    EXPECT_EQ(callsOf("back"), 1);
}

TEST_F(ArcadeSceneTest, OpenPlayHasNoGoalEndAndEveryTeammateCatches) {
    FreeKickScene* scene = startFreeKick("nogoal");
    EXPECT_FALSE(probe(scene).haveGoal());
    EXPECT_TRUE(probe(scene).posts().empty());
    EXPECT_TRUE(probe(scene).behindPosts().empty());
    EXPECT_TRUE(probe(scene).goalZones().empty());
    EXPECT_TRUE(probe(scene).boundaryLines().empty());
    EXPECT_EQ(probe(scene).umpire(), nullptr);
    int teammates = 0;
    for (FootyPlayer* player : probe(scene).players()) {
        if (!player->isTeammate) continue;
        ++teammates;
        EXPECT_TRUE(player->canCatchBall);
    }
    EXPECT_GT(teammates, 0);
    runSeconds(1.0f);
    EXPECT_EQ(probe(scene).gameState(), InGameScene::Playing);
}

}  // namespace
