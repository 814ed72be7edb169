// The rules the loose ball and the goal defence take from the contested kick,
// each with its own numbers and codes, on the demo pack's level files: who may
// catch, the passing signs, the posts, an opponent reaching the ball, the
// countdown's chaser and aims from level with the goal posts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/c_random.h"
#include "framework/physics_world.h"
#include "scene_on_pack.h"
#include "scenes/goal_defence_scene.h"
#include "scenes/loose_ball_scene.h"
#include "support/scene_probe.h"

namespace {

using engine::Vec2;

class ContestedKickTest : public SceneOnPackTest {
protected:
    template <class Scene>
    Scene* start(const std::string& name) {
        installProfile(profile, host);
        application.applicationDidFinishLaunching();
        engine::Scene* scene = Scene::createScene(name);
        auto* layer = dynamic_cast<Scene*>(scene->getChildren().front());
        director->replaceScene(scene);
        director->runFrame(0);
        return layer;
    }
    LooseBallScene* startLooseBall(const std::string& name = "goal") { return start<LooseBallScene>(name); }
    GoalDefenceScene* startGoalDefence() { return start<GoalDefenceScene>("goal_defend"); }

    static FootyPlayer* firstOf(const ContestedKickScene* scene, bool teammate) {
        for (FootyPlayer* player : probe(scene).players()) {
            if (player->isTeammate == teammate) return player;
        }
        return nullptr;
    }
    // Puts `player` at a screen point, body and picture.
    static void placeAt(FootyPlayer* player, Vec2 point) {
        player->body->SetTransform(b2Vec2(point.x / 32.0f, point.y / 32.0f / 0.5f), 0.0f);
        player->sprite->setPosition(point);
    }
    static bool movesFinitely(const FootyBall* ball) {
        const b2Vec2 velocity = ball->body->GetLinearVelocity();
        return std::isfinite(velocity.x) && std::isfinite(velocity.y) && velocity.Length() > 0.0f;
    }
    int statusReports() const {
        int count = 0;
        for (const bridge::HostCall& call : host.calls()) count += call.method == "finishGameSceneWithStatus" ? 1 : 0;
        return count;
    }
};

TEST_F(ContestedKickTest, LooseBallOpponentsAllContestTeammatesOnlyWithoutGoals) {
    for (const char* level : {"goal", "nogoal"}) {
        LooseBallScene* scene = startLooseBall(level);
        ASSERT_FALSE(probe(scene).players().empty()) << level;
        std::size_t opponents = 0;
        for (FootyPlayer* player : probe(scene).players()) {
            EXPECT_EQ(player->canCatchBall, player->isTeammate ? !probe(scene).haveGoal() : true) << level;
            opponents += player->isTeammate ? 0 : 1;
        }
        EXPECT_EQ(probe(scene).opponents().size(), opponents) << level;
        EXPECT_EQ(probe(scene).passingBallSigns().size(), probe(scene).players().size() - opponents) << level;
    }
}

// Opponents never catch in the goal defence, they shoot; half of the
// teammates, at random, take the ball on contact.
TEST_F(ContestedKickTest, GoalDefenceDealsCatchingToHalfTheTeammates) {
    int teammates = 0;
    int catching = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        engine::seedCRandom(seed);
        GoalDefenceScene* scene = startGoalDefence();
        for (FootyPlayer* player : probe(scene).players()) {
            if (!player->isTeammate) {
                EXPECT_FALSE(player->canCatchBall);
                continue;
            }
            ++teammates;
            catching += player->canCatchBall ? 1 : 0;
        }
    }
    ASSERT_GT(teammates, 0);
    EXPECT_GT(catching, teammates / 4);
    EXPECT_LT(catching, teammates * 3 / 4);
}

// The goal defence's signs are unscaled and sit at a fixed offset; the loose
// ball's follow the screen, as the free kick's do.
TEST_F(ContestedKickTest, PassingSignsSitOverTheTeammates) {
    struct Case {
        std::function<ContestedKickScene*()> start;
        std::function<float(const ContestedKickScene&)> scale;
        std::function<Vec2(const ContestedKickScene&)> offset;
    };
    const std::vector<Case> cases = {
        {[this] { return startLooseBall(); }, [](const ContestedKickScene& s) { return s.scaleDiagonal * 0.5f; },
         [](const ContestedKickScene& s) { return Vec2(s.scaleX * 6.0f, s.scaleY * 25.0f); }},
        {[this] { return startGoalDefence(); }, [](const ContestedKickScene&) { return 1.0f; },
         [](const ContestedKickScene&) { return Vec2(10.0f, 32.0f); }},
    };
    for (const Case& c : cases) {
        ContestedKickScene* scene = c.start();
        FootyPlayer* teammate = firstOf(scene, true);
        ASSERT_TRUE(teammate);
        ASSERT_FALSE(probe(scene).passingBallSigns().empty());
        engine::Sprite* sign = probe(scene).passingBallSigns().front();
        EXPECT_FLOAT_EQ(sign->getScaleX(), c.scale(*scene));
        EXPECT_EQ(sign->getParent(), scene->gameNode);
        const Vec2 expected = teammate->sprite->getPosition() + c.offset(*scene);
        EXPECT_NEAR(sign->getPosition().x, expected.x, 0.01f);
        EXPECT_NEAR(sign->getPosition().y, expected.y, 0.01f);
    }
}

// Every post is a behind for the loose ball and an opposition behind for the
// goal defence; once a result is in, a post only sounds.
TEST_F(ContestedKickTest, PostsGiveTheirResultOnceThenOnlySound) {
    struct Case {
        std::function<ContestedKickScene*()> start;
        int struck;
    };
    for (const Case& c : {Case{[this] { return startLooseBall(); }, InGameScene::Behind},
                          Case{[this] { return startGoalDefence(); }, InGameScene::OppositionBehind}}) {
        for (std::size_t post = 0; post < 4; ++post) {
            ContestedKickScene* scene = c.start();
            ASSERT_EQ(probe(scene).posts().size(), 4u);
            scene->handleCollisionGameObject(probe(scene).ball(), probe(scene).posts()[post]);
            EXPECT_EQ(probe(scene).gameState(), c.struck) << "post " << post;

            runSeconds(1.0f);
            ASSERT_EQ(probe(scene).gameState(), InGameScene::Finished);
            ASSERT_EQ(statusReports(), 1);
            played.clear();
            scene->handleCollisionGameObject(probe(scene).posts()[post], probe(scene).ball());
            EXPECT_EQ(probe(scene).gameState(), InGameScene::Finished);
            ASSERT_EQ(played.size(), 1u);
            EXPECT_TRUE(isFileOfSound(played.front(), "Ball-Touch-Post")) << played.front();
            runSeconds(1.0f);
            EXPECT_EQ(statusReports(), 1) << "post " << post;
            host.clearCalls();
        }
    }
}

// Before any aim there is neither arrow nor landing cross to take away; during
// one both go, and the ball the opponent has kicked is no longer the user's.
TEST_F(ContestedKickTest, GoalDefenceOpponentReachingTheBallEndsTheAim) {
    for (const bool aiming : {false, true}) {
        GoalDefenceScene* scene = startGoalDefence();
        FootyPlayer* opponent = firstOf(scene, false);
        ASSERT_TRUE(opponent);
        if (aiming) {
            const Vec2 ball = probe(scene).ball()->touchArea->getPosition();
            director->queueTouch(engine::TouchPhase::Began, 0, ball);
            director->runFrame(0);
            director->queueTouch(engine::TouchPhase::Moved, 0, ball + Vec2(0.0f, -120.0f));
            director->runFrame(0);
            ASSERT_TRUE(probe(scene).arrow());
            ASSERT_TRUE(probe(scene).dropSign());
        }
        scene->handleBall(opponent);
        director->runFrame(0);
        EXPECT_EQ(probe(scene).arrow(), nullptr);
        EXPECT_EQ(probe(scene).dropSign(), nullptr);
        EXPECT_EQ(opponent->state, "kick");
        EXPECT_TRUE(movesFinitely(probe(scene).ball()));
        EXPECT_NE(probe(scene).ball()->flightState, 1);
        if (aiming) {
            const Vec2 ball = probe(scene).ball()->sprite->getPosition();
            director->queueTouch(engine::TouchPhase::Ended, 0, ball + Vec2(0.0f, -120.0f));
            director->runFrame(0);
            EXPECT_EQ(director->getRunningScene()->getChildren().front(), scene) << "no close-up";
        }
    }
}

// A teammate's touch of the kicked ball is the clearance: a pass, even when he
// kicks it on himself, and whether or not he may take it.
TEST_F(ContestedKickTest, GoalDefenceTeammateTouchIsAPass) {
    for (const bool catches : {false, true}) {
        GoalDefenceScene* scene = startGoalDefence();
        FootyPlayer* teammate = firstOf(scene, true);
        ASSERT_TRUE(teammate);
        teammate->canCatchBall = catches;
        const Vec2 post = probe(scene).posts()[1]->sprite->getPosition();
        placeAt(teammate, Vec2(post.x, post.y + 60.0f));
        probe(scene).ball()->flightState = 4;
        scene->handleBall(teammate);
        EXPECT_TRUE(probe(scene).teammateTouched());
        EXPECT_EQ(teammate->state, catches ? "catch" : "kick");
        director->runFrame(0);
        EXPECT_EQ(probe(scene).gameState(), InGameScene::Pass) << (catches ? "caught" : "cleared");
        runSeconds(1.0f);
        EXPECT_EQ(statusReports(), 1);
        const bridge::HostCall* status = firstCall("finishGameSceneWithStatus");
        ASSERT_TRUE(status);
        EXPECT_EQ(status->arguments, (std::vector<bridge::HostValue>{14}));
        host.clearCalls();
    }
}

// A player level with the goal posts aims along the goal line: the kick still
// goes somewhere finite.
TEST_F(ContestedKickTest, AimsFromLevelWithTheGoalPostsStayFinite) {
    struct Case {
        const char* name;
        std::function<ContestedKickScene*()> start;
        bool teammate;
    };
    const std::vector<Case> cases = {
        {"GoalDefenceOpponentShot", [this] { return startGoalDefence(); }, false},
        {"GoalDefenceTeammateClearance", [this] { return startGoalDefence(); }, true},
        {"LooseBallTeammateShot", [this] { return startLooseBall(); }, true},
    };
    for (const Case& c : cases) {
        ContestedKickScene* scene = c.start();
        FootyPlayer* player = firstOf(scene, c.teammate);
        ASSERT_TRUE(player) << c.name;
        player->canCatchBall = false;
        const Vec2 post = probe(scene).posts()[1]->sprite->getPosition();
        placeAt(player, Vec2(post.x - 30.0f, post.y));
        scene->handleBall(player);
        EXPECT_EQ(player->state, "kick") << c.name;
        EXPECT_TRUE(movesFinitely(probe(scene).ball())) << c.name;
    }
}

// When the countdown is over the nearest opponent runs at the loose ball and
// nobody else gets an order; the result stops him and everyone else.
TEST_F(ContestedKickTest, CountdownSendsTheNearestOpponentAndTheResultStopsHim) {
    LooseBallScene* scene = startLooseBall("nogoal");
    ASSERT_FALSE(probe(scene).opponents().empty());
    FootyPlayer* nearest =
            scene->getClosestPlayerToPosition(probe(scene).opponents(), probe(scene).ball()->sprite->getPosition());
    scene->progressBarFinish();
    director->runFrame(0);
    EXPECT_EQ(probe(scene).chasingOpponent(), nearest);
    EXPECT_TRUE(nearest->state == "slow" || nearest->state == "fast") << nearest->state;
    runSeconds(0.3f);
    ASSERT_GT(nearest->body->GetLinearVelocity().Length(), 0.0f) << "he runs";

    probe(scene).playerCatchBallWithBehavior(FootyPlayer::CaughtOnContact, nearest);
    probe(scene).catchingPlayer() = nearest;
    runSeconds(2.0f);
    EXPECT_TRUE(nearest->hasBall);
    EXPECT_EQ(probe(scene).gameState(), InGameScene::Finished);
    // The result stops everyone, the chaser too.
    for (FootyPlayer* player : probe(scene).players()) {
        EXPECT_EQ(player->body->GetLinearVelocity().Length(), 0.0f) << (player == nearest ? "the chaser" : "a player");
    }
}

// The goal defence's chaser runs at a point just below the ball's shadow, the
// loose ball's at the ball.
TEST_F(ContestedKickTest, ChasersRunAtTheirScenesPointOfTheBall) {
    struct Case {
        std::function<ContestedKickScene*()> start;
        Vec2 belowShadow;
    };
    for (const Case& c : {Case{[this] { return startLooseBall("nogoal"); }, Vec2()},
                          Case{[this] { return startGoalDefence(); }, Vec2(0.0f, 2.0f)}}) {
        ContestedKickScene* scene = c.start();
        scene->progressBarFinish();
        director->runFrame(0);
        ASSERT_TRUE(probe(scene).chasingOpponent());
        const Vec2 expected = c.belowShadow == Vec2() ? probe(scene).ball()->sprite->getPosition()
                                                      : probe(scene).ball()->shadow->getPosition() - c.belowShadow;
        EXPECT_NEAR(probe(scene).chasingOpponent()->moveTarget.x, expected.x, 0.001f);
        EXPECT_NEAR(probe(scene).chasingOpponent()->moveTarget.y, expected.y, 0.001f);
    }
}

// The countdown bar shows whole where the scenes put it, on both screens.
TEST_F(ContestedKickTest, CountdownBarShowsWholeAtTheBottomLeft) {
    for (const engine::Size window : {engine::Size(640, 960), engine::Size(640, 1136)}) {
        director->setWindowSize(window);
        LooseBallScene* scene = startLooseBall();
        engine::Node* bar = scene->gameNode->getChildByName("countdownBar");
        ASSERT_TRUE(bar);
        const engine::Rect box = bar->getBoundingBox();
        EXPECT_GE(box.getMinX(), 0.0f);
        EXPECT_GE(box.getMinY(), 0.0f);
        EXPECT_GT(box.size.width, 0.0f);
        EXPECT_LE(box.getMaxX(), window.width);
    }
}

}  // namespace
