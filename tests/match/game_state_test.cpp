/*
 * Checks what happens once play has a result: the scene moves to Finished, reports to the host,
 * shows a banner and leaves. Most tests assign gameState directly and let frames run, since the
 * next frame turns a result into its reports. The host's recorded calls give the order:
 * calculateBallFly, finishGameSceneWithStatus, then back. Calls made while the scene starts are
 * cleared first so that they do not count.
 */
#include <gtest/gtest.h>

#include "engine/label.h"
#include "engine/menu_item.h"
#include "match_stage.h"
#include "support/scene_probe.h"

namespace {

float floatArgument(const bridge::HostCall& call) {
    // at() and get() throw if the argument is missing or has another type, so a changed host call
    // fails the test instead of being misread.
    return std::get<float>(call.arguments.at(0));
}
int intArgument(const bridge::HostCall& call) {
    return std::get<int>(call.arguments.at(0));
}

// Walks through the whole timeline and checks just before and just after each step, so both an
// early and a late report fail.
TEST(GameState, AResultIsReportedOnItsTimeline) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    stage.host.clearCalls();
    probe(scene).kickDistance() = 42.4f;
    probe(scene).gameState() = InGameScene::Goal;

    stage.frames(1);
    EXPECT_EQ(probe(scene).gameState(), InGameScene::Finished);
    ASSERT_EQ(stage.reportNames(), std::vector<std::string>{"calculateBallFly"});
    EXPECT_FLOAT_EQ(floatArgument(stage.callsNamed("calculateBallFly")[0]), 42.4f);

    // 23 frames in all are about 0.383 seconds; three more make 0.433.
    stage.frames(22);  // 0.38 s
    EXPECT_TRUE(stage.callsNamed("finishGameSceneWithStatus").empty());
    stage.frames(3);  // past 0.4 s
    ASSERT_EQ(stage.callsNamed("finishGameSceneWithStatus").size(), 1u);
    EXPECT_EQ(intArgument(stage.callsNamed("finishGameSceneWithStatus")[0]), InGameScene::StatusGoal);
    ASSERT_NE(probe(scene).resultBox(), nullptr);
    // The banner's node carries the text as its name from the start, while the label is added
    // later. The distance is rounded to whole metres.
    EXPECT_EQ(probe(scene).resultBox()->getName(), "Goal 42 m");
    EXPECT_EQ(probe(scene).resultBox()->getParent(), scene->hudNode);

    stage.seconds(0.6f);  // the banner has arrived: its text shows
    ASSERT_EQ(probe(scene).resultBox()->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<engine::Label*>(probe(scene).resultBox()->getChildren()[0])->getString(), "Goal 42 m");

    // The scene leaves by itself between 2.1 and 2.5 seconds after the result.
    stage.seconds(1.1f);  // 2.1 s after the result
    EXPECT_TRUE(stage.callsNamed("back").empty());
    stage.seconds(0.4f);
    EXPECT_EQ(stage.callsNamed("back").size(), 1u);
    stage.seconds(2.0f);
    // Asking again after the scene has left must not send a second call.
    probe(scene).back();
    EXPECT_EQ(stage.reportNames(),
              (std::vector<std::string>{"calculateBallFly", "finishGameSceneWithStatus", "back"}));
}

struct ReportCase {
    int state;
    // Whether the ball had already gone to a teammate; this changes the report of a goal or a
    // behind.
    bool passed;
    const char* text;
    int status;
};

TEST(GameState, EachResultHasItsTextAndStatus) {
    // passed turns Goal into Assist and status 10 into 11. For Behind the text stays and only the
    // status goes from 12 to 13. The two fail-to-defend states share status 21 and differ in one
    // capital letter of their text. 30.6 metres reads as 31.
    const ReportCase cases[] = {
        {InGameScene::Pass, false, "Pass 31 m", 14},
        {InGameScene::Behind, false, "Behind", 12},
        {InGameScene::Behind, true, "Behind", 13},
        {InGameScene::Goal, false, "Goal 31 m", 10},
        {InGameScene::Goal, true, "Assist 31 m", 11},
        {InGameScene::FailToDefend, false, "Fail To Defend", 21},
        {InGameScene::TackleSuccess, false, "Tackle Successfully", 15},
        {InGameScene::FailToDefendAlt, false, "Fail to Defend", 21},
        {InGameScene::Turnover, false, "Turnover", 18},
        {InGameScene::SolidDefence, false, "Solid Defence", 17},
        {InGameScene::OppositionGoal, false, "Opposition Goal", 22},
        {InGameScene::OppositionBehind, false, "Opposition Behind", 23},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.text);
        MatchStage stage;
        TestMatchScene* scene = stage.start();
        stage.host.clearCalls();
        probe(scene).kickDistance() = 30.6f;
        probe(scene).passedToTeammate() = c.passed;
        probe(scene).gameState() = c.state;
        // Long enough for the status and the banner, too short for the scene to leave.
        stage.seconds(0.5f);
        ASSERT_EQ(stage.callsNamed("finishGameSceneWithStatus").size(), 1u);
        EXPECT_EQ(intArgument(stage.callsNamed("finishGameSceneWithStatus")[0]), c.status);
        EXPECT_EQ(countNamed(stage.director->getRunningScene(), c.text), 1);
        EXPECT_EQ(stage.callsNamed("calculateBallFly").size(), 1u);
    }
}

TEST(GameState, StatesWithoutAResultLeaveTheSceneRunning) {
    // None of these values counts as a result, so the state must stay as it was set.
    for (const int state : {9, 12, 16, 18}) {
        MatchStage stage;
        TestMatchScene* scene = stage.start();
        stage.host.clearCalls();
        probe(scene).gameState() = state;
        // Longer than the full timeline of a result, so even the last report would have been seen.
        stage.seconds(3.0f);
        EXPECT_EQ(probe(scene).gameState(), state);
        EXPECT_TRUE(stage.reportNames().empty()) << state;
    }
}

TEST(GameState, TheUmpireWalksToTheSideOfABehind) {
    // Zone i lies between posts i and i + 1, so 0 and 2 are the outer mouths and 1 is the middle
    // one.
    for (const int zone : {0, 1, 2}) {
        MatchStage stage;
        TestMatchScene* scene = stage.start();
        const float startX = probe(scene).umpire()->getPosition().x;
        const float startY = probe(scene).umpire()->getPosition().y;
        probe(scene).goalZoneHit() = zone;
        probe(scene).gameState() = InGameScene::Behind;
        stage.seconds(1.0f);
        // For an outer zone the umpire goes to the inner post that borders it, post 1 or post 2.
        // For the middle zone he stays where he was.
        const float expected = zone == 1 ? startX : probe(scene).posts()[zone == 0 ? 1 : 2]->sprite->getPosition().x;
        EXPECT_NEAR(probe(scene).umpire()->getPosition().x, expected, 0.01f) << zone;
        EXPECT_FLOAT_EQ(probe(scene).umpire()->getPosition().y, startY);
    }
}

TEST(GameState, ATutorialSignalsItsEndThenLeaves) {
    MatchStage stage;
    // Set before the scene starts, so the answer is there whenever the scene asks.
    stage.host.setAnswer("getIsTutorial", true);
    TestMatchScene* scene = stage.start();
    stage.host.clearCalls();
    probe(scene).gameState() = InGameScene::Pass;
    stage.seconds(4.0f);
    // finishTutorial comes after the status and before back; leaving first would drop the signal.
    EXPECT_EQ(stage.reportNames(), (std::vector<std::string>{"calculateBallFly", "finishGameSceneWithStatus",
                                                             "finishTutorial", "back"}));
    EXPECT_TRUE(probe(scene).tutorialFinished());
}

TEST(GameState, TheBackButtonLeavesOnceEvenAfterAResult) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    stage.host.clearCalls();
    auto* back = dynamic_cast<engine::MenuItem*>(scene->findDescendantByName("back"));
    ASSERT_NE(back, nullptr);
    probe(scene).gameState() = InGameScene::Turnover;
    // Two seconds is before the scene leaves by itself, so the button gets in first and the
    // planned exit has to find the scene already leaving.
    stage.seconds(2.0f);
    back->activate();
    stage.seconds(2.0f);
    // A further press after the planned exit must not leave again either.
    back->activate();
    EXPECT_EQ(stage.callsNamed("back").size(), 1u);
    EXPECT_TRUE(probe(scene).exiting());
}

TEST(GameState, ResetStartsAFreshAttempt) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    // Kept only to compare addresses; reset() replaces the ball, so the old pointer must not be
    // used afterwards.
    FootyBall* oldBall = probe(scene).ball();
    probe(scene).gameState() = InGameScene::Goal;
    stage.seconds(1.0f);
    // Shows that there is a banner for reset() to remove.
    ASSERT_NE(probe(scene).resultBox(), nullptr);

    probe(scene).reset();
    stage.frames(1);
    EXPECT_EQ(probe(scene).gameState(), InGameScene::Playing);
    EXPECT_EQ(probe(scene).resultBox(), nullptr);
    EXPECT_NE(probe(scene).ball(), oldBall);
    // The new ball starts with kick type 1 and in the placed state, and the drop punt menu is
    // disabled to go with it.
    EXPECT_EQ(probe(scene).ball()->kickType, 1);
    EXPECT_EQ(probe(scene).ball()->flightState, 1);
    EXPECT_FALSE(probe(scene).dropPuntMenu()->isEnabled());
    EXPECT_EQ(probe(scene).players().size(), 3u);
    engine::Node* running = stage.director->getRunningScene();
    EXPECT_EQ(countNamed(running, "ball"), 1);
    EXPECT_EQ(countNamed(running, "ballTouchArea"), 1);
    // The banner was named with 0 m because no kick set a distance.
    EXPECT_EQ(countNamed(running, "Goal 0 m"), 0);
}

// Whether the kick-type menus come back is the scene's answer; the base's
// is the host's arcade flag.
TEST(GameState, ResetBringsTheKickMenusBackWhenTheSceneSaysSo) {
    struct Case {
        const char* name;
        // Empty leaves the decision to the base class; a value overrides it.
        std::optional<bool> sceneAnswer;
        bool arcade;
        bool shown;
    };
    const Case cases[] = {
        {"match, not arcade", std::nullopt, false, false},
        {"match in arcade", std::nullopt, true, true},
        {"a scene that says yes", true, false, true},
        {"a scene that says no in arcade", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchStage stage;
        stage.host.setAnswer("getIsArcade", c.arcade);
        TestMatchScene* scene = stage.start();
        scene->menusAfterReset = c.sceneAnswer;
        // Hidden first, so that a visible menu afterwards can only be the work of reset().
        for (engine::Menu* menu :
             {probe(scene).dropPuntMenu(), probe(scene).snapKickMenu(), probe(scene).torpedoMenu()})
            menu->setVisible(false);
        // Drops the questions asked while the scene was starting, so that the count below covers
        // the reset alone.
        stage.host.clearCalls();
        probe(scene).reset();
        stage.frames(1);
        for (engine::Menu* menu :
             {probe(scene).dropPuntMenu(), probe(scene).snapKickMenu(), probe(scene).torpedoMenu()}) {
            EXPECT_EQ(menu->isVisible(), c.shown);
        }
        EXPECT_EQ(stage.callsNamed("getIsArcade").size(), c.sceneAnswer ? 0u : 1u) << "only the base asks the host";
    }
}

}  // namespace
