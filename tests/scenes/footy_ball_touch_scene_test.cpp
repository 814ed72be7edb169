// The kick close-up pushed over a real free kick on the demo pack: where its
// ball starts, which taps count, what the scene underneath is told, and how a
// ball that falls untouched is settled by the scene underneath.
#include "scenes/footy_ball_touch_scene.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "scene_on_pack.h"
#include "support/scene_probe.h"

namespace {

using engine::Vec2;

// A free kick with the close-up pushed over it.
class CloseUpTest : public SceneOnPackTest {
protected:
    // The zero-length frame lets the director bring the pushed close-up to the front before
    // runningLayer() is asked for it. Host calls are cleared last, so later checks see just what
    // happens from here on. A failed ASSERT returns from this helper alone, not from the test that
    // called it.
    void start(int moveKind = MoveBallAnywhere) {
        freeKick = startFreeKick();
        freeKick->openKickCloseUp(moveKind);
        director->runFrame(0);
        closeUp = dynamic_cast<FootyBallTouchScene*>(runningLayer());
        ASSERT_NE(closeUp, nullptr);
        host.clearCalls();
    }
    Vec2 ballAt() const { return probe(closeUp).ball()->sprite->getPosition(); }
    // Compares by pointer with the splash the layer holds, so the count is 0 as long as that
    // pointer is null.
    std::size_t splashes() const {
        std::size_t count = 0;
        for (engine::Node* child : closeUp->gameNode->getChildren()) count += child == probe(closeUp).splash() ? 1 : 0;
        return count;
    }

    // Plain pointers that own nothing; start() refills both. The test that launches an
    // OwnMissFreeKick leaves freeKick null and sets closeUp itself.
    FreeKickScene* freeKick = nullptr;
    FootyBallTouchScene* closeUp = nullptr;
};

TEST_F(CloseUpTest, BallDropsFromTheTopAndIsNamedForScripts) {
    start();
    EXPECT_EQ(director->getRunningScene()->findDescendantByName(FootyBallTouchScene::BallName),
              probe(closeUp).ball()->sprite);
    // y grows upwards, so a falling ball shows as a smaller y than this one.
    const float startY = ballAt().y;
    EXPECT_NEAR(startY, 960.0f, 40.0f);
    runSeconds(1.0f);
    EXPECT_LT(ballAt().y, startY) << "the top wall turns the ball down the screen";
    EXPECT_FALSE(probe(closeUp).ballFell());
}

// The host's kick type shows in the close-up's ball, and the buttons that
// would change it are off.
TEST_F(CloseUpTest, ImposedKickTypeTurnsTheBallAndLocksTheButtons) {
    struct Case {
        int kickType;
        float rotation;
    };
    for (const Case c : {Case{2, -90.0f}, Case{3, -45.0f}}) {
        // Set before start(), so that the new free kick and its close-up are built with the answer
        // already in place.
        profile.answers["getChosenKickType"] = c.kickType;
        start();
        EXPECT_EQ(probe(closeUp).kickType(), c.kickType);
        EXPECT_FLOAT_EQ(probe(closeUp).ball()->sprite->getRotation(), c.rotation);
        // The menus belong to the free kick underneath, not to the close-up, and the button of the
        // imposed type is locked along with the other two.
        for (engine::Menu* menu :
             {probe(freeKick).dropPuntMenu(), probe(freeKick).snapKickMenu(), probe(freeKick).torpedoMenu()}) {
            ASSERT_NE(menu, nullptr);
            EXPECT_FALSE(menu->isEnabled()) << "kick type " << c.kickType;
        }
    }
}

TEST_F(CloseUpTest, StartRangesOnNarrowWindowsCollapseToTheirOffsets) {
    start();
    struct Case {
        float width;
        int moveKind;
        float x;
    };
    // Every range here is empty or negative: the start is the range's offset.
    const Case cases[] = {{80, MoveBallAnywhere, 40}, {60, MoveBallAnywhere, 40}, {100, MoveBallLeftHalf, 0},
                          {90, MoveBallLeftHalf, 0},  {100, MoveBallRightHalf, 100}, {40, MoveBallRightHalf, 70}};
    for (const Case& c : cases) {
        director->setWindowSize({c.width, 480});
        // Built directly and never pushed, so this reference is what keeps the scene alive while
        // its layer is read.
        engine::RefPtr<engine::Scene> scene = FootyBallTouchScene::createScene(freeKick, c.moveKind);
        auto* layer = dynamic_cast<FootyBallTouchScene*>(scene->getChildren().front());
        ASSERT_TRUE(layer && probe(layer).ball()->body);
        // The body's position is in metres; multiplying by PointsPerMetre brings it back to the
        // points the table is written in.
        EXPECT_FLOAT_EQ(probe(layer).ball()->body->GetPosition().x * GameArea2D::PointsPerMetre, c.x)
            << "width " << c.width << " kind " << c.moveKind;
    }
}

TEST_F(CloseUpTest, TapOutsideTheBallsEllipseIsIgnored) {
    start();
    runSeconds(0.5f);
    const float halfWidth = 43.0f * closeUp->scaleX;
    const float halfHeight = 71.0f * closeUp->scaleY;
    // Inside the picture's box, outside the ellipse.
    const Vec2 corner = ballAt() + Vec2(halfWidth * 0.8f, halfHeight * 0.8f);
    // At 0.8 of both half axes the ellipse sum is 0.64 + 0.64 = 1.28, over the limit of 1, though
    // each offset alone is still within the box.
    EXPECT_FALSE(closeUp->isTouchPositionInBallSprite(corner));
    tapAt(corner);
    EXPECT_FALSE(probe(closeUp).touched());
    EXPECT_EQ(probe(closeUp).splash(), nullptr);
    EXPECT_TRUE(played.empty());
    const float before = ballAt().y;
    runSeconds(0.2f);
    EXPECT_LT(ballAt().y, before) << "the ball keeps falling";
}

TEST_F(CloseUpTest, FirstTapStrikesSecondOnlyMovesTheTouchPoint) {
    start();
    runSeconds(0.5f);
    const Vec2 centre = ballAt();
    tapAt(centre);
    ASSERT_TRUE(probe(closeUp).touched());
    // The strike hands the close-up's own ball to the free kick, along with the exact point
    // tapped.
    EXPECT_EQ(probe(freeKick).interactiveObject(), probe(closeUp).ball().get());
    EXPECT_EQ(probe(freeKick).ballTouchPosition(), centre);
    ASSERT_EQ(played.size(), 1u) << "one kick sound";
    EXPECT_TRUE(isFileOfSound(played[0], "Ball-Kick-Long")) << played[0];
    EXPECT_EQ(splashes(), 1u);

    // Sixty points below the first tap, so a touch point that failed to follow the finger would
    // still equal centre.
    const Vec2 lower = centre + Vec2(0, -60);
    tapAt(lower);
    EXPECT_EQ(probe(freeKick).ballTouchPosition(), lower);
    EXPECT_EQ(played.size(), 1u) << "no second sound";
    EXPECT_EQ(splashes(), 1u) << "no second splash";
}

TEST_F(CloseUpTest, StruckBallIsKickedAsTheCloseUpLeaves) {
    start();
    runSeconds(0.5f);
    tapAt(ballAt());
    // The tap alone leaves the ball underneath in state 1; the state may change only once the
    // close-up has gone, which the second below allows for.
    EXPECT_EQ(probe(freeKick).ball()->flightState, 1);
    runSeconds(1.0f);
    EXPECT_EQ(runningLayer(), freeKick) << "the splash popped the close-up";
    EXPECT_NE(probe(freeKick).ball()->flightState, 1) << "the scene underneath kicked";
    EXPECT_TRUE(reportsToHost().empty());
}

TEST_F(CloseUpTest, UntouchedBallFailsTheKickOnce) {
    start();
    // Runs far past the fall, so a report or sound that repeated would break the exact comparisons
    // below.
    runSeconds(30.0f);
    EXPECT_TRUE(probe(closeUp).ballFell());
    EXPECT_EQ(reportsToHost(), (std::vector<std::string>{"finishGameSceneWithStatus", "back"}));
    EXPECT_EQ(host.calls()[0].arguments, (std::vector<bridge::HostValue>{18}));
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(isFileOfSound(played[0], "Crowd-MissPass")) << played[0];
}

TEST_F(CloseUpTest, UntouchedBallInArcadeIsAMissOfTheSceneUnderneath) {
    profile.answers["getIsArcade"] = true;
    start();
    while (!probe(closeUp).ballFell()) director->runFrame(0);
    // The loop above stops on the frame the fall is noticed; this second gives the pop and the
    // arcade handling time to happen.
    runSeconds(1.0f);
    EXPECT_EQ(runningLayer(), freeKick) << "popped";
    EXPECT_EQ(probe(freeKick).gameState(), FreeKickScene::ArcadeDone);
    EXPECT_EQ(probe(freeKick).lives(), 2);
    EXPECT_TRUE(reportsToHost().empty()) << "arcade reports nothing";
}

// A free kick that settles the close-up's miss as its own state, handled
// once the close-up has popped, as a drill or arcade play does.
class OwnMissFreeKick : public FreeKickScene {
public:
    static constexpr int MissState = 42;
    // Counts the calls, then lets handleAfterKickCloseUp() take the state and decide the exit
    // value the close-up gets back.
    KickCloseUpExit settleKickCloseUpMiss() override {
        ++misses;
        return handleAfterKickCloseUp(MissState);
    }
    // Records the state without calling the base class, so no report or follow-up of the real free
    // kick can blur what the test sees.
    void handleGameState() override { handled.push_back(gameState); }

    int misses = 0;
    std::vector<int> handled;

protected:
    OwnMissFreeKick() = default;
    // Friendship is not inherited, so the class has to name engine::create itself for it to reach
    // the protected constructor.
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
};

TEST_F(CloseUpTest, UntouchedBallIsSettledByTheSceneUnderneath) {
    // Starts the subclass through the harness, since start() would launch the ordinary free kick.
    auto* scene = SceneHarness::start<OwnMissFreeKick>("goal");
    scene->openKickCloseUp(MoveBallAnywhere);
    director->runFrame(0);
    closeUp = dynamic_cast<FootyBallTouchScene*>(runningLayer());
    ASSERT_NE(closeUp, nullptr);
    host.clearCalls();
    runSeconds(30.0f);
    EXPECT_EQ(scene->misses, 1) << "settled once";
    EXPECT_EQ(runningLayer(), scene) << "popped back";
    EXPECT_EQ(probe(scene).gameState(), OwnMissFreeKick::MissState);
    // Searches the whole list because other states may have been handled before or after this one.
    EXPECT_NE(std::find(scene->handled.begin(), scene->handled.end(), OwnMissFreeKick::MissState), scene->handled.end())
        << "handled after the pop";
    EXPECT_TRUE(reportsToHost().empty()) << "the close-up reports nothing itself";
    EXPECT_TRUE(played.empty()) << "nor groans";
}

}  // namespace
