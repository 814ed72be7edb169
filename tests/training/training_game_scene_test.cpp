// The training base on the skill drill over the demo pack: lives, the end
// pause with its retry or its one report, the resting ball, a tutorial's
// end, and the kick controls and flight body of a retried attempt.
#include "support/scene_probe.h"
#include "training/training_game_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "drill_on_pack.h"
#include "framework/physics_world.h"
#include "framework/scene_around.h"
#include "support/play_run.h"
#include "training/fitness_training_game_scene.h"
#include "training/mark_forward_training_game_scene.h"
#include "training/pace_training_game_scene.h"
#include "training/skill_training_game_scene.h"

namespace {

using Drill = TrainingGameScene;

// A drill without kick menus: the base alone on the skill drill's level file.
class DrillWithoutKickMenus : public TrainingGameScene {
public:
    static constexpr const char* LevelName = "skilltraining";
    static engine::Scene* createScene(const std::string& name) {
        return buildSceneAround<DrillWithoutKickMenus>([&name](DrillWithoutKickMenus& drill) { drill.sceneName = name; });
    }
    void runRecipe() override {
        sceneName = LevelName;
        getInfoFromFile(sceneName, "plist");
        TrainingGameScene::runRecipe();
    }

protected:
    DrillWithoutKickMenus() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
};

class TrainingBaseTest : public DrillOnPackTest {
protected:
    SkillTrainingGameScene* startSkill() { return startDrill<SkillTrainingGameScene>(); }
    // The attempt's ball kicked and lying still on the ground.
    static void restTheBall(TrainingGameScene* drill) {
        probe(drill).ball()->flightState = 4;
        probe(drill).ball()->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
    // Frames in which the ball keeps the given planar speed (design points a second).
    void rollFrames(TrainingGameScene* drill, float designSpeed, int frames) {
        const float metresPerSecond = designSpeed * drill->scaleX / GameArea2D::PointsPerMetre;
        for (int i = 0; i < frames; ++i) {
            probe(drill).ball()->body->SetLinearVelocity(b2Vec2(metresPerSecond, 0.0f));
            director->runFrame(0);
        }
    }
    int soundsOf(const std::string& name) const {
        int count = 0;
        for (const std::string& file : played) count += isFileOfSound(file, name) ? 1 : 0;
        return count;
    }
    static int goldStars(const TrainingGameScene* drill) {
        int gold = 0;
        for (const engine::Sprite* star : probe(drill).lifeStars()) gold += star->getLocalZOrder() == 100 ? 1 : 0;
        return gold;
    }
};

TEST_F(TrainingBaseTest, StartsWithThreeLivesShown) {
    SkillTrainingGameScene* drill = startSkill();
    EXPECT_EQ(probe(drill).sceneName(), "skilltraining");
    EXPECT_EQ(probe(drill).lives(), 3);
    ASSERT_EQ(probe(drill).lifeStars().size(), 3u);
    EXPECT_EQ(goldStars(drill), 3);
    EXPECT_EQ(probe(drill).gameState(), InGameScene::Playing);
    ASSERT_NE(probe(drill).ball()->touchArea, nullptr);
    EXPECT_TRUE(probe(drill).ball()->touchArea->isVisible());
}

// A fail shows its banner and leaves the drill's own finished state in the
// same frame, greys a star, plays "Error" 0.4 s later, and 1.5 s on the
// next attempt is set up with the lives left.
TEST_F(TrainingBaseTest, AFailCostsALifeAndIsRetriedInPlace) {
    SkillTrainingGameScene* drill = startSkill();
    FootyBall* firstBall = probe(drill).ball();
    probe(drill).gameState() = Drill::DrillFail;
    director->runFrame(0);
    EXPECT_EQ(probe(drill).gameState(), Drill::DrillFinished);
    ASSERT_NE(probe(drill).resultBox(), nullptr);
    EXPECT_EQ(probe(drill).resultBox()->getName(), "FAIL");
    EXPECT_EQ(probe(drill).lives(), 2);
    EXPECT_EQ(goldStars(drill), 2);
    EXPECT_EQ(probe(drill).lifeStars()[2]->getLocalZOrder(), 99) << "the rightmost star goes first";
    EXPECT_EQ(soundsOf("Error"), 0);
    runSeconds(0.45f);
    EXPECT_EQ(soundsOf("Error"), 1);

    runSeconds(1.1f);
    EXPECT_EQ(probe(drill).gameState(), InGameScene::Playing);
    EXPECT_EQ(drill->failedAttempts(), 1);
    EXPECT_EQ(probe(drill).resultBox(), nullptr);
    EXPECT_NE(probe(drill).ball(), firstBall);
    EXPECT_EQ(probe(drill).ball()->flightState, 1);
    EXPECT_EQ(probe(drill).lives(), 2);
    EXPECT_EQ(callsOf("finishGameSceneWithStatus"), 0);
}

// Whatever the frames after it, the host hears the outcome once: one
// status, then back, and never a distance.
TEST_F(TrainingBaseTest, ReportsOnceWithTheFailedAttempts) {
    struct Case {
        std::vector<int> outcomes;
        int status;
    };
    const Case cases[] = {{{Drill::DrillSuccess}, 0},
                          {{Drill::DrillFail, Drill::DrillSuccess}, 1},
                          {{Drill::DrillFail, Drill::DrillFail, Drill::DrillSuccess}, 2},
                          {{Drill::DrillFail, Drill::DrillFail, Drill::DrillFail}, 3}};
    for (const Case& c : cases) {
        SkillTrainingGameScene* drill = startSkill();
        host.clearCalls();
        for (int outcome : c.outcomes) {
            ASSERT_EQ(probe(drill).gameState(), InGameScene::Playing);
            probe(drill).gameState() = outcome;
            runSeconds(1.6f);
        }
        runSeconds(5.0f);
        EXPECT_EQ(reportsToHost(), (std::vector<std::string>{"finishGameSceneWithStatus", "back"}))
            << c.outcomes.size() << " attempts";
        const bridge::HostCall* status = firstCall("finishGameSceneWithStatus");
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->arguments, (std::vector<bridge::HostValue>{c.status}));
        const auto fails = std::count(c.outcomes.begin(), c.outcomes.end(), Drill::DrillFail);
        EXPECT_EQ(probe(drill).lives(), 3 - fails) << "a life for every fail";
    }
}

// The ball counts as at rest below RestSpeed on the ground; 150 frames at
// rest, added up over the attempt, fail it on the 150th.
TEST_F(TrainingBaseTest, RestingFramesAddUpToAFailOnTheHundredAndFiftieth) {
    SkillTrainingGameScene* drill = startSkill();
    restTheBall(drill);
    for (int frame = 1; frame < Drill::RestFramesToFail; ++frame) director->runFrame(0);
    EXPECT_EQ(probe(drill).gameState(), InGameScene::Playing);
    EXPECT_EQ(probe(drill).restFrames(), Drill::RestFramesToFail - 1);
    director->runFrame(0);
    EXPECT_EQ(probe(drill).gameState(), Drill::DrillFail);
    director->runFrame(0);
    EXPECT_EQ(probe(drill).gameState(), Drill::DrillFinished);
    EXPECT_EQ(probe(drill).resultBox()->getName(), "FAIL");
}

TEST_F(TrainingBaseTest, RestIsASpeedBelowTheThreshold) {
    struct Case {
        float designSpeed;
        bool rests;
    };
    for (const Case c : {Case{0.0f, true}, Case{Drill::RestSpeed * 0.9f, true}, Case{Drill::RestSpeed * 1.1f, false},
                         Case{40.0f, false}}) {
        SkillTrainingGameScene* drill = startSkill();
        probe(drill).ball()->flightState = 2;
        rollFrames(drill, c.designSpeed, 40);
        EXPECT_EQ(probe(drill).restFrames(), c.rests ? 40 : 0) << c.designSpeed << " points a second";
    }
}

TEST_F(TrainingBaseTest, BriefRestsAddUpAndMovingClearsNothing) {
    SkillTrainingGameScene* drill = startSkill();
    probe(drill).ball()->flightState = 2;
    rollFrames(drill, 0.0f, 100);
    rollFrames(drill, 40.0f, 30);
    EXPECT_EQ(probe(drill).restFrames(), 100);
    rollFrames(drill, 0.0f, 49);
    EXPECT_EQ(probe(drill).gameState(), InGameScene::Playing);
    rollFrames(drill, 0.0f, 1);
    EXPECT_EQ(probe(drill).gameState(), Drill::DrillFail);
}

// A ball waiting to be kicked never fails; nor, for the host's drill
// variant 105, does a resting one.
TEST_F(TrainingBaseTest, PlacedBallsAndVariant105NeverRestOut) {
    SkillTrainingGameScene* drill = startSkill();
    runSeconds(4.0f);
    EXPECT_EQ(probe(drill).gameState(), InGameScene::Playing);

    profile.answers["getGameScene"] = Drill::SceneRestingBallAllowed;
    drill = startSkill();
    restTheBall(drill);
    runSeconds(4.0f);
    EXPECT_EQ(probe(drill).gameState(), InGameScene::Playing);
}

// In a tutorial: no lives, no retry and no report; the outcome is followed
// after the pause by finishTutorial and the screen handed back.
TEST_F(TrainingBaseTest, TutorialEndsWithFinishTutorialThenBack) {
    struct Case {
        int outcome;
        const char* banner;
        int successSounds;
    };
    for (const Case c : {Case{Drill::DrillFail, "FAIL", 0}, Case{Drill::DrillSuccess, "SUCCESS", 1}}) {
        profile.answers["getIsTutorial"] = true;
        played.clear();
        SkillTrainingGameScene* drill = startSkill();
        EXPECT_TRUE(probe(drill).lifeStars().empty());
        runSeconds(0.3f);
        const bridge::HostCall* instruction = firstCall("displayInstruction");
        ASSERT_NE(instruction, nullptr);
        EXPECT_EQ(instruction->arguments[5], bridge::HostValue(SkillTrainingGameScene::TutorialIndex));
        host.clearCalls();

        probe(drill).gameState() = c.outcome;
        director->runFrame(0);
        EXPECT_EQ(probe(drill).resultBox()->getName(), c.banner);
        EXPECT_EQ(probe(drill).lives(), 3);
        runSeconds(6.0f);
        EXPECT_EQ(reportsToHost(), (std::vector<std::string>{"finishTutorial", "back"})) << c.banner;
        EXPECT_EQ(probe(drill).gameState(), Drill::DrillFinished) << "no retry";
        EXPECT_EQ(soundsOf("Error"), 0);
        EXPECT_EQ(soundsOf("TrainingSuccess"), c.successSounds);
    }
}

// A retried attempt takes the host's kick type again, with the kick menus
// disabled; with none imposed the drop punt is chosen and the menus work.
TEST_F(TrainingBaseTest, RetryRearmsTheHostsKickType) {
    struct Case {
        int chosen;
        int kickType;
        bool menusEnabled;
    };
    for (const Case c : {Case{0, FootyBall::DropPunt, true}, Case{FootyBall::SnapKick, FootyBall::SnapKick, false},
                         Case{FootyBall::Torpedo, FootyBall::Torpedo, false}}) {
        profile.answers["getChosenKickType"] = c.chosen;
        SkillTrainingGameScene* drill = startSkill();
        EXPECT_EQ(probe(drill).ball()->kickType, c.kickType);
        probe(drill).gameState() = Drill::DrillFail;
        runSeconds(1.6f);
        ASSERT_EQ(drill->failedAttempts(), 1);
        EXPECT_EQ(probe(drill).ball()->kickType, c.kickType) << "host kick type " << c.chosen;
        for (engine::Menu* menu :
             {probe(drill).snapKickMenu(), probe(drill).dropPuntMenu(), probe(drill).torpedoMenu()}) {
            EXPECT_TRUE(menu->isVisible());
            EXPECT_EQ(menu->isEnabled(), c.menusEnabled && menu != probe(drill).dropPuntMenu())
                << "host kick type " << c.chosen;
        }
        ASSERT_NE(probe(drill).ball()->touchArea, nullptr);
        EXPECT_TRUE(probe(drill).ball()->touchArea->isVisible());
    }
}

TEST_F(TrainingBaseTest, ADrillWithoutKickMenusRetriesUnderAHostKickType) {
    for (int chosen : {FootyBall::SnapKick, FootyBall::Torpedo}) {
        profile.answers["getChosenKickType"] = chosen;
        DrillWithoutKickMenus* drill = startDrill<DrillWithoutKickMenus>();
        ASSERT_EQ(probe(drill).snapKickMenu(), nullptr);
        probe(drill).gameState() = Drill::DrillFail;
        runSeconds(1.6f);
        EXPECT_EQ(drill->failedAttempts(), 1);
        EXPECT_EQ(probe(drill).gameState(), InGameScene::Playing);
        EXPECT_EQ(probe(drill).ball()->kickType, FootyBall::DropPunt) << "the kick type is the kick menus' business";
    }
}

// The drills steered by the finger have no kick: no blinking touch area on
// the ball, at the start nor after a retry.
TEST_F(TrainingBaseTest, DrillsWithoutKicksShowNoTouchAreaAfterARetry) {
    const auto failAndRetry = [this](TrainingGameScene* drill, const char* name) {
        ASSERT_NE(drill, nullptr) << name;
        EXPECT_EQ(director->getRunningScene()->findDescendantByName("ballTouchArea"), nullptr) << name;
        probe(drill).gameState() = Drill::DrillFail;
        runSeconds(1.6f);
        ASSERT_EQ(probe(drill).failedAttemptCount(), 1) << name;
        EXPECT_EQ(probe(drill).ball()->touchArea, nullptr) << name;
        EXPECT_EQ(director->getRunningScene()->findDescendantByName("ballTouchArea"), nullptr) << name;
    };
    failAndRetry(startDrill<FitnessTrainingGameScene>(), "fitness");
    failAndRetry(startDrill<PaceTrainingGameScene>(), "pace");
    failAndRetry(startDrill<MarkForwardTrainingGameScene>(), "mark-forward");
}

// No flight body of an old ball survives into the next attempt.
TEST_F(TrainingBaseTest, RetryLeavesNoOldFlightBody) {
    SkillTrainingGameScene* drill = startSkill();
    const int before = drill->secondWorld->GetBodyCount();
    probe(drill).renewFlightBody();
    probe(drill).ball()->flightState = 3;
    ASSERT_EQ(drill->secondWorld->GetBodyCount(), before + 1);
    probe(drill).gameState() = Drill::DrillFail;
    runSeconds(1.6f);
    ASSERT_EQ(drill->failedAttempts(), 1);
    EXPECT_EQ(probe(drill).ball()->flightBody, nullptr);
    EXPECT_EQ(drill->secondWorld->GetBodyCount(), before);
}

// The host's drill variant 101 starts the ball three points below the first opponent.
TEST_F(TrainingBaseTest, Variant101StartsTheBallAtTheFirstOpponent) {
    writeLevelFile("skilltraining",
                   plistDict("<key>haveGoal</key><dict><key>haveGoal 1</key><true/></dict>"
                             "<key>groundImage</key><dict><key>ground 1</key><string>ground_3.png</string></dict>"
                             "<key>ball</key><dict><key>position 1</key><string>{160,230}</string></dict>"
                             "<key>opponents</key><dict><key>positions 1</key><array><string>{120,300}</string>"
                             "<string>{200,300}</string></array></dict>"));
    for (const int variant : {0, Drill::SceneBallAtFirstOpponent}) {
        profile.answers["getGameScene"] = variant;
        SkillTrainingGameScene* drill = startSkill();
        const engine::Vec2 expected = variant == 0 ? engine::Vec2(160, 230) : engine::Vec2(120, 297);
        EXPECT_EQ(probe(drill).ballStartPosition(), expected) << "variant " << variant;
        EXPECT_NEAR(probe(drill).ball()->sprite->getPosition().x, expected.x * 2.0f, 0.01f);
        EXPECT_NEAR(probe(drill).ball()->sprite->getPosition().y, expected.y * 2.0f, 0.01f);
    }
}

}  // namespace
