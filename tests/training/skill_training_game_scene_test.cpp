// The skill drill's rules on the demo pack's level: the goal zones with the
// umpire's walk, the posts, the boundary lines, and what an outcome already
// taken lets through.
#include "support/scene_probe.h"
#include "training/skill_training_game_scene.h"

#include <gtest/gtest.h>

#include "drill_on_pack.h"
#include "framework/physics_world.h"
#include "support/play_run.h"

namespace {

using Drill = TrainingGameScene;

class SkillDrillTest : public DrillOnPackTest {
protected:
    SkillTrainingGameScene* start() { return startDrill<SkillTrainingGameScene>(); }
};

// Through the middle a success with the umpire in place; through a side a
// fail, and the umpire walks to the goal post on that side.
TEST_F(SkillDrillTest, GoalZonesAndTheUmpiresWalk) {
    struct Case {
        int zone;
        int outcome;
        int umpirePost;  // -1: stays
    };
    for (const Case c : {Case{0, Drill::DrillFail, 1}, Case{1, Drill::DrillSuccess, -1}, Case{2, Drill::DrillFail, 2}}) {
        SkillTrainingGameScene* drill = start();
        ASSERT_EQ(probe(drill).goalZones().size(), 3u);
        ASSERT_NE(probe(drill).umpire(), nullptr);
        const engine::Vec2 umpireStart = probe(drill).umpire()->getPosition();
        drill->handleZMissWithGameObject(probe(drill).ball(),
                                         probe(drill).goalZones()[static_cast<std::size_t>(c.zone)]);
        EXPECT_EQ(probe(drill).gameState(), c.outcome) << "zone " << c.zone;
        EXPECT_EQ(probe(drill).goalZoneHit(), c.zone);
        runSeconds(1.0f);
        const float expectedX =
                c.umpirePost < 0
                        ? umpireStart.x
                        : probe(drill).posts()[static_cast<std::size_t>(c.umpirePost)]->sprite->getPosition().x;
        EXPECT_FLOAT_EQ(probe(drill).umpire()->getPosition().x, expectedX) << "zone " << c.zone;
        EXPECT_FLOAT_EQ(probe(drill).umpire()->getPosition().y, umpireStart.y);
    }
}

TEST_F(SkillDrillTest, EveryPostFailsTheAttempt) {
    for (std::size_t post = 0; post < 4; ++post) {
        SkillTrainingGameScene* drill = start();
        played.clear();
        drill->handleCollisionGameObject(probe(drill).posts()[post], probe(drill).ball());
        EXPECT_EQ(probe(drill).gameState(), Drill::DrillFail) << "post " << post;
        ASSERT_EQ(played.size(), 1u);
        EXPECT_TRUE(isFileOfSound(played[0], "Ball-Touch-Post"));
    }
}

// A kick through the middle that then strikes a post, or crosses another
// zone or a boundary line, stays a success.
TEST_F(SkillDrillTest, AfterTheGoalNothingElseCounts) {
    SkillTrainingGameScene* drill = start();
    drill->handleZMissWithGameObject(probe(drill).ball(), probe(drill).goalZones()[1]);
    drill->handleCollisionGameObject(probe(drill).ball(), probe(drill).posts()[2]);
    drill->handleZMissWithGameObject(probe(drill).goalZones()[2], probe(drill).ball());
    ASSERT_FALSE(probe(drill).boundaryLines().empty());
    drill->handleZMissWithGameObject(probe(drill).ball(), probe(drill).boundaryLines().front());
    EXPECT_EQ(probe(drill).gameState(), Drill::DrillSuccess);
    EXPECT_EQ(probe(drill).goalZoneHit(), 1);
    EXPECT_TRUE(played.empty()) << "no post sound";
}

TEST_F(SkillDrillTest, BoundaryLinesFailOnlyWhilePlaying) {
    SkillTrainingGameScene* drill = start();
    for (GameIsoObject* line : probe(drill).boundaryLines()) {
        probe(drill).gameState() = InGameScene::Playing;
        drill->handleZMissWithGameObject(line, probe(drill).ball());
        EXPECT_EQ(probe(drill).gameState(), Drill::DrillFail);
    }
    probe(drill).gameState() = Drill::DrillFinished;
    drill->handleZMissWithGameObject(probe(drill).ball(), probe(drill).boundaryLines().front());
    EXPECT_EQ(probe(drill).gameState(), Drill::DrillFinished);
}

// Off either side, below the bottom, or (its ground point) above the top: a fail.
TEST_F(SkillDrillTest, TheBallOffTheScreenFails) {
    struct Case {
        engine::Vec2 at;
        bool off;
    };
    for (const Case c : {Case{{-1, 300}, true}, Case{{641, 300}, true}, Case{{320, -1}, true}, Case{{320, 970}, true},
                         Case{{320, 500}, false}}) {
        SkillTrainingGameScene* drill = start();
        probe(drill).ball()->flightState = 2;
        probe(drill).ball()->sprite->setPosition(c.at);
        drill->checkGameStatus();
        EXPECT_EQ(probe(drill).gameState(), c.off ? Drill::DrillFail : InGameScene::Playing) << c.at.x << "," << c.at.y;
    }
}

// Real kicks from levels of the test's own: each ends its attempt for its
// own reason, told apart by the zone crossed, the post's sound, where the
// ball is on the ground when the attempt ends, and whether it rested out.
TEST_F(SkillDrillTest, KicksEndTheAttemptForTheirOwnReason) {
    enum Place { OnScreen, OffScreen };
    struct Case {
        const char* name;
        const char* ball;
        engine::Vec2 pull;
        int outcome;
        int zone;  // goalZoneHit; 1 also when no zone was crossed
        bool postSound;
        Place ballAtTheEnd;
        bool restedOut;
    };
    const Case cases[] = {
        {"through the middle", "{160,230}", {0, -150}, Drill::DrillSuccess, 1, false, OnScreen, false},
        {"behind on the left", "{120,380}", {0, -120}, Drill::DrillFail, 0, false, OnScreen, false},
        {"behind on the right", "{199,380}", {0, -120}, Drill::DrillFail, 2, false, OnScreen, false},
        {"on a goal post", "{140.81,428}", {0, -60}, Drill::DrillFail, 1, true, OnScreen, false},
        {"backwards", "{160,230}", {0, 150}, Drill::DrillFail, 1, false, OffScreen, false},
        {"over the boundary", "{40,330}", {0, -100}, Drill::DrillFail, 1, false, OnScreen, false},
        {"off the right edge", "{290,100}", {-150, 0}, Drill::DrillFail, 1, false, OffScreen, false},
        {"short, at rest", "{160,100}", {0, -40}, Drill::DrillFail, 1, false, OnScreen, true},
    };
    for (const Case& c : cases) {
        writeLevelFile("skilltraining",
                       plistDict(std::string("<key>haveGoal</key><dict><key>haveGoal 1</key><true/></dict>"
                                             "<key>groundImage</key><dict><key>ground 1</key><string>ground_3.png"
                                             "</string></dict><key>ball</key><dict><key>position 1</key><string>") +
                                 c.ball + "</string></dict>"));
        SkillTrainingGameScene* drill = start();
        played.clear();
        kickFromBall(drill, c.pull);
        runUntilOutcome(drill);
        const bool stillMoving = GetZPosition(probe(drill).ball()->body) > 0.01f ||
                                 probe(drill).ball()->body->GetLinearVelocity().Length() * GameArea2D::PointsPerMetre >=
                                     Drill::RestSpeed * drill->scaleX;
        EXPECT_EQ(!stillMoving, c.restedOut) << c.name;
        const engine::Vec2 at = probe(drill).ball()->shadow->getPosition();
        director->runFrame(0);
        EXPECT_EQ(probe(drill).lastResult(), c.outcome) << c.name;
        EXPECT_EQ(probe(drill).goalZoneHit(), c.zone) << c.name;
        bool postSound = false;
        for (const std::string& file : played) postSound = postSound || isFileOfSound(file, "Ball-Touch-Post");
        EXPECT_EQ(postSound, c.postSound) << c.name;
        const bool onScreen = at.x >= 0.0f && at.x <= 640.0f && at.y >= 0.0f && at.y <= 960.0f;
        EXPECT_EQ(onScreen, c.ballAtTheEnd == OnScreen) << c.name << " at " << at.x << "," << at.y;
    }
}

}  // namespace
