// The defensive spoil's own rules on a real scene over the demo pack, with
// level files of the tests' own: the receiver marker, the countdown that
// waits for the first touch, the pass, the chaser, who may take the ball
// and when, and refused level files.
#include "scenes/defense_spoil_scene.h"

#include <gtest/gtest.h>

#include "framework/physics_world.h"
#include "match/countdown_bar.h"
#include "scenes/post_defense_spoil_scene.h"
#include "steered_scene_fixture.h"
#include "support/scene_probe.h"

namespace {

using engine::Vec2;

// The passer at the ball high in the middle, three receivers low, the
// defender on the left wing.
SteeredLevel passLevel() {
    SteeredLevel level;
    level.ball = "{160,336}";
    level.opponents = {"{160,340}", "{80,150}", "{160,120}", "{240,150}"};
    level.player = "{40,60}";
    level.progressTime = "<real>2</real>";
    return level;
}

class DefenseSpoilTest : public SteeredSceneTest {
protected:
    DefenseSpoilScene* start(const SteeredLevel& level) {
        writeLevel("defensespoil", level);
        scene = startScene<DefenseSpoilScene>("defensespoil");
        return scene;
    }
    FootyPlayer* defender() const { return probe(scene).steered().player; }
    bool countdownShows() const {
        return director->getRunningScene()->findDescendantByName(countdown_bar::NodeName) != nullptr;
    }

    DefenseSpoilScene* scene = nullptr;
};

TEST_F(DefenseSpoilTest, LevelWithoutWhatTheSpoilNeedsIsRefused) {
    SteeredLevel noPlayer = passLevel();
    noPlayer.player.reset();
    SteeredLevel noCountdown = passLevel();
    noCountdown.progressTime.reset();
    SteeredLevel negativeCountdown = passLevel();
    negativeCountdown.progressTime = "<real>-1</real>";
    SteeredLevel passerAlone = passLevel();
    passerAlone.opponents = {"{160,340}"};
    SteeredLevel noOpponents = passLevel();
    noOpponents.opponents = {};
    expectEachRefused<DefenseSpoilScene>("defensespoil", {
        {"no player", noPlayer, "section \"player\", key \"position 1\", level 1"},
        {"no countdown", noCountdown, "section \"progressTime\", key \"time 1\", level 1"},
        {"negative countdown", negativeCountdown, "section \"progressTime\", key \"time 1\", level 1: the countdown"},
        {"the passer alone", passerAlone, "section \"opponents\", key \"positions 1\", level 1: the spoil needs two"},
        {"no opponents", noOpponents, "section \"opponents\", key \"positions 1\", level 1: the spoil needs two"},
    });
}

TEST_F(DefenseSpoilTest, ThePasserIsNeverAReceiver) {
    start(passLevel());
    ASSERT_EQ(probe(scene).opponents().size(), 3u);
    EXPECT_EQ(probe(scene).opponents().front(), probe(scene).players()[1]) << "the second opponent of the level";
    EXPECT_EQ(probe(scene).receiver(), probe(scene).opponents().front());
    for (FootyPlayer* receiver : probe(scene).opponents()) EXPECT_FALSE(receiver->canCatchBall);
    EXPECT_EQ(std::count(probe(scene).players().begin(), probe(scene).players().end(), defender()), 0);
    EXPECT_TRUE(defender()->isTeammate);
    EXPECT_EQ(director->getRunningScene()->findDescendantByName(DefenseSpoilScene::ReceiverSignName),
              probe(scene).passingBallSign());
    // The passer at the ball takes nothing.
    scene->handleBall(probe(scene).players()[0]);
    EXPECT_EQ(probe(scene).gameState(), InGameScene::Playing);
    EXPECT_EQ(probe(scene).ballCarrier(), nullptr);
}

// The marker moves on once a whole second from the start, signHops times,
// wrapping round the receivers; with no touch nothing else happens.
TEST_F(DefenseSpoilTest, MarkerHopsBetweenTheReceivers) {
    for (int hops = 1; hops <= 6; ++hops) {
        start(passLevel());
        probe(scene).signHops() = hops;
        std::vector<int> hopFrames;
        FootyPlayer* marked = probe(scene).receiver();
        for (int frame = 1; frame <= 8 * 60; ++frame) {
            director->runFrame(0);
            if (probe(scene).receiver() != marked) hopFrames.push_back(frame);
            marked = probe(scene).receiver();
            ASSERT_EQ(probe(scene).passingBallSign()->getPosition(),
                      probe(scene).receiver()->sprite->getPosition() +
                              Vec2(scene->scaleDiagonal * 5.0f, scene->scaleDiagonal * 28.0f));
        }
        ASSERT_EQ(hopFrames.size(), static_cast<std::size_t>(hops)) << hops << " hops";
        for (int i = 0; i < hops; ++i) EXPECT_NEAR(hopFrames[i], 60 * (i + 1), 1) << "hop " << i + 1 << " of " << hops;
        EXPECT_EQ(probe(scene).receiver(), probe(scene).opponents()[hops % 3]) << hops << " hops";
        EXPECT_FALSE(countdownShows()) << "no touch, no countdown";
        EXPECT_FALSE(probe(scene).ballPassed());
        EXPECT_EQ(probe(scene).ball()->flightState, BallFlight::Placed);
    }
}

// The chaser: walking the receivers from the second, each takes over when
// the one before it is farther from where the ball comes down.
TEST_F(DefenseSpoilTest, ChaserIsFoundByComparingEachWithTheOneBefore) {
    start(passLevel());
    struct Case {
        std::vector<float> distances;
        int chaser;  // index, -1 for none
    };
    const Case cases[] = {
        {{3, 5, 4}, 2}, {{3, 4, 5}, 0}, {{5, 4, 3}, 2}, {{4, 3, 5}, 1}, {{3, 3, 3}, 0}, {{6, 2, 7}, 1},
        {{6}, 0},       {{}, -1},
    };
    const Vec2 target(320.0f, 400.0f);
    for (const Case& c : cases) {
        const std::vector<FootyPlayer*> list(probe(scene).opponents().begin(),
                                             probe(scene).opponents().begin() + static_cast<long>(c.distances.size()));
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i]->sprite->setPosition(target + Vec2(0.0f, -c.distances[i] * 10.0f));
        }
        FootyPlayer* chaser = DefenseSpoilScene::chaserFor(list, target);
        EXPECT_EQ(chaser, c.chaser < 0 ? nullptr : list[static_cast<std::size_t>(c.chaser)])
            << ::testing::PrintToString(c.distances);
    }
}

// The first touch starts the countdown; when it runs out the ball is lobbed
// to the marked receiver, and the chaser may catch.
TEST_F(DefenseSpoilTest, CountdownWaitsForTheFirstTouchThenThePassGoes) {
    start(passLevel());
    probe(scene).signHops() = 1;
    runSeconds(3.0f);
    EXPECT_FALSE(countdownShows());
    EXPECT_FALSE(probe(scene).ballPassed());
    tapAt(defender()->sprite->getPosition());
    EXPECT_TRUE(countdownShows());
    runSeconds(1.8f);
    EXPECT_FALSE(probe(scene).ballPassed());
    runSeconds(0.4f);
    ASSERT_TRUE(probe(scene).ballPassed());
    EXPECT_EQ(probe(scene).ball()->flightState, BallFlight::InAir);
    EXPECT_EQ(probe(scene).receiver(), probe(scene).opponents()[1]);
    EXPECT_LT(probe(scene).ballDropPosition().distance(probe(scene).receiver()->sprite->getPosition()), 120.0f)
        << "the pass goes to the marked receiver";
    runSeconds(0.1f);
    FootyPlayer* chaser = DefenseSpoilScene::chaserFor(probe(scene).opponents(), probe(scene).ballDropPosition());
    EXPECT_TRUE(chaser->canCatchBall);
}

TEST_F(DefenseSpoilTest, TouchThatEndsStopsTheDefenderAtOnce) {
    start(passLevel());
    const Vec2 from = defender()->sprite->getPosition();
    pressAndHold(from, from + Vec2(200.0f, 200.0f));
    runSeconds(0.8f);
    EXPECT_GT(defender()->sprite->getPosition().distance(from), 50.0f);
    lift(defender()->sprite->getPosition());
    const Vec2 stoppedAt = defender()->sprite->getPosition();
    runSeconds(0.5f);
    EXPECT_EQ(defender()->state, PlayerState::Stop);
    EXPECT_LT(defender()->sprite->getPosition().distance(stoppedAt), 1.0f);
}

// The defender at the ball opens the close-up once; a receiver reaching
// the ball after that, or after a result, changes nothing.
TEST_F(DefenseSpoilTest, OnlyTheFirstToTheBallCounts) {
    start(passLevel());
    FootyPlayer* receiver = probe(scene).opponents()[0];
    scene->handleBall(defender());
    EXPECT_TRUE(probe(scene).spoilCloseUpOpened());
    scene->handleBall(defender());
    scene->handleBall(receiver);
    EXPECT_EQ(probe(scene).gameState(), InGameScene::Playing);
    EXPECT_EQ(probe(scene).ballCarrier(), nullptr);
    director->runFrame(0);
    ASSERT_NE(dynamic_cast<PostDefenseSpoilScene*>(runningLayer()), nullptr);
    EXPECT_EQ(reportsToHost(), (std::vector<std::string>{"hideLoadingScene"})) << "the close-up decides";

    start(passLevel());
    scene->handleBall(probe(scene).opponents()[0]);
    EXPECT_EQ(probe(scene).gameState(), InGameScene::FailToDefend);
    EXPECT_EQ(probe(scene).ballCarrier(), probe(scene).opponents()[0]);
    probe(scene).setGameSceneState(InGameScene::Finished);
    scene->handleBall(probe(scene).opponents()[1]);
    scene->handleBall(defender());
    EXPECT_EQ(probe(scene).gameState(), InGameScene::Finished);
    EXPECT_EQ(probe(scene).ballCarrier(), probe(scene).opponents()[0]);
    EXPECT_FALSE(probe(scene).spoilCloseUpOpened());
}

}  // namespace
