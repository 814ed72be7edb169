/*
 * Drives an aimed kick through a whole match scene by feeding it touches, then reads the scene's
 * inner state back through probe(). A touch that begins on the ball starts the aim, moves turn the
 * pull into arrow, power and predicted landing, and the release asks for a close-up or drops the
 * aim; moveBall() later sends the ball off. TestMatchScene notes the requested kinds in
 * closeUpRequests, unless baseOpener passes them to the opener installed on InGameScene. Levels
 * and host answers are set on the MatchStage ahead of start(), the scene's own switches on the
 * pointer that start() returns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "match_stage.h"
#include "support/scene_probe.h"

namespace {

using engine::TouchPhase;

// The ball of the test level sits at design (160, 150): (320, 300) on 640 × 960.
const engine::Vec2 BallPoint(320.0f, 300.0f);

// The kick goes opposite to the pull: the finger moves down, while arrow and landing sign go up
// the screen. Arrow length, scale and power all derive from the one distance between finger and
// ball.
TEST(KickControls, DraggingBackAimsPowersAndMarksTheLanding) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    stage.touch(TouchPhase::Began, BallPoint);
    ASSERT_TRUE(probe(scene).isAiming());
    ASSERT_NE(probe(scene).arrow(), nullptr);
    EXPECT_FALSE(probe(scene).dropPuntMenu()->isVisible());
    EXPECT_TRUE(probe(scene).changeKickMenu()->isVisible());

    // The ball sprite stands a hair above its ground point (its height on the ground).
    const engine::Vec2 ball = probe(scene).ball()->sprite->getPosition();
    // Offsets are taken from the sprite and not from BallPoint, since the aim is measured from the
    // sprite and the float comparisons below leave no room for the ball's height.
    stage.touch(TouchPhase::Moved, ball + engine::Vec2(0.0f, -100.0f));
    EXPECT_FLOAT_EQ(probe(scene).arrowLength(), 100.0f);
    EXPECT_FLOAT_EQ(probe(scene).arrow()->sprite->getRotation(), -90.0f);
    // For 100 pixels: 100 / 6 = 16.67, / 62 = 0.269, * 4 = 1.075. The power shares the first step:
    // 16.67 * 4 = 66.67, times the ball's forceModifier.
    EXPECT_NEAR(probe(scene).arrow()->sprite->getScaleX(), 100.0f / 6.0f / 62.0f * 2.0f * 2.0f, 1e-5f);
    EXPECT_NEAR(probe(scene).kickPower(), probe(scene).ball()->forceModifier * 100.0f / 6.0f * 4.0f, 1e-4f);
    ASSERT_NE(probe(scene).dropSign(), nullptr);
    EXPECT_GT(probe(scene).dropSign()->getPosition().y, BallPoint.y + 50.0f);
    EXPECT_NEAR(probe(scene).dropSign()->getPosition().x, BallPoint.x, 1.0f);

    // Right of the ball the arrow points left; right and below, up and left
    // (clockwise rotation).
    stage.touch(TouchPhase::Moved, ball + engine::Vec2(50.0f, 0.0f));
    EXPECT_NEAR(probe(scene).arrow()->sprite->getRotation(), 180.0f, 1e-3f);
    stage.touch(TouchPhase::Moved, ball + engine::Vec2(50.0f, -50.0f));
    // Zero degrees points right, 90 down, 180 left, so 225 is up and left. An equal angle written
    // as -135 would draw the same arrow but fail here.
    EXPECT_NEAR(probe(scene).arrow()->sprite->getRotation(), 225.0f, 1e-3f);

    stage.touch(TouchPhase::Ended, ball + engine::Vec2(50.0f, -50.0f));
    EXPECT_EQ(scene->closeUpRequests, std::vector<int>{MoveBallAnywhere});
    // The start of the kick is stored at the release, while the ball still lies where it will be
    // struck from.
    EXPECT_EQ(probe(scene).kickStartPosition(), probe(scene).ball()->sprite->getPosition());
    EXPECT_FALSE(probe(scene).distanceRecorded());
    EXPECT_FALSE(probe(scene).ball()->touchArea->isVisible());
    EXPECT_FALSE(probe(scene).changeKickMenu()->isVisible());
    EXPECT_NE(probe(scene).arrow(), nullptr) << "the arrow stays while the close-up is up";
}

// Touch moves may arrive faster than frames, so a move only leaves its position behind and the
// frame does the costly prediction once. The result must still equal a prediction made directly
// for the last position.
TEST(KickControls, TheLandingIsPredictedOnceAFrameForTheLastMoveOfTheFinger) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    stage.touch(TouchPhase::Began, BallPoint);
    const engine::Vec2 ball = probe(scene).ball()->sprite->getPosition();
    const engine::Vec2 last = ball + engine::Vec2(20.0f, -90.0f);
    // Read after the touch began, so that whatever the start of the aim adds to the counter is
    // left out of the difference.
    const std::uint64_t before = probe(scene).aimPredictions();
    // Three moves reach the scene in one frame: one prediction, of the last.
    for (const float dy : {-30.0f, -60.0f}) stage.director->queueTouch(TouchPhase::Moved, 1, ball + engine::Vec2(20.0f, dy));
    // queueTouch() only queues; nothing reaches the scene until frames(1) runs, which is how three
    // moves come to share a frame.
    stage.director->queueTouch(TouchPhase::Moved, 1, last);
    stage.frames(1);
    EXPECT_EQ(probe(scene).aimPredictions(), before + 1);
    ASSERT_NE(probe(scene).dropSign(), nullptr);
    // Copied by value, because the direct call below places the landing sign again and the two
    // positions are then compared.
    const engine::Vec2 predicted = probe(scene).dropSign()->getPosition();
    const float power = probe(scene).kickPower();
    // Same finger position, same calculation: the comparisons are exact, so a prediction made from
    // an earlier move or from an average would show.
    probe(scene).identifyBallDropPosition(last);
    ASSERT_NE(probe(scene).dropSign(), nullptr);
    EXPECT_EQ(predicted, probe(scene).dropSign()->getPosition());
    EXPECT_EQ(power, probe(scene).kickPower());

    // No move, no prediction.
    stage.frames(3);
    // The count also shows that the direct call to identifyBallDropPosition() is not counted; only
    // predictions made by the frame are.
    EXPECT_EQ(probe(scene).aimPredictions(), before + 1);
}

// The arrow's length is the smaller of the pull and six times the user's power, and not below
// zero. With a pull of 150: power 10 gives min(150, 60) = 60, power 100 gives min(150, 600) = 150,
// and power -5 gives 0 instead of -30.
TEST(KickControls, PowerIsCappedBySixTimesTheUsersPower) {
    for (const auto& [power, length] : {std::pair{10.0f, 60.0f}, std::pair{100.0f, 150.0f}, std::pair{-5.0f, 0.0f}}) {
        MatchStage stage;
        stage.host.setAnswer("getUserPower", power);
        TestMatchScene* scene = stage.start();
        stage.touch(TouchPhase::Began, BallPoint);
        stage.touch(TouchPhase::Moved, BallPoint + engine::Vec2(0.0f, -150.0f));
        // The tolerance absorbs the ball's small height, as this pull is measured from BallPoint
        // and not from the sprite.
        EXPECT_NEAR(probe(scene).arrowLength(), length, 0.01f) << power;
        // An arrow of length zero has no direction, so a division by its length would surface here
        // or in the landing position as a value that is not finite.
        EXPECT_TRUE(std::isfinite(probe(scene).kickPower()));
        EXPECT_GE(probe(scene).kickPower(), 0.0f);
        ASSERT_NE(probe(scene).dropSign(), nullptr);
        EXPECT_TRUE(probe(scene).dropSign()->getPosition().isFinite());
        // Without power the ball lands where it lies.
        if (length == 0.0f) { EXPECT_NEAR(probe(scene).dropSign()->getPosition().y, BallPoint.y, 1.0f); }
    }
}

// Change Kick doubles as the cancel target of a running aim: it is shown only while aiming, and
// lifting the finger over it puts the scene back to how it was before the touch.
TEST(KickControls, ReleasingOnChangeKickCancelsTheAim) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    stage.touch(TouchPhase::Began, BallPoint);
    stage.touch(TouchPhase::Moved, BallPoint + engine::Vec2(0.0f, -80.0f));
    const engine::Vec2 changeKick = probe(scene).changeKickMenu()->getPosition();
    // This is still a move of the aiming finger, not a press of the menu, so the highlight has to
    // come from the aim's own handling of moves.
    stage.touch(TouchPhase::Moved, changeKick);
    EXPECT_EQ(probe(scene).changeKickItem()->getColor(), engine::Color3B::Black);
    EXPECT_FLOAT_EQ(probe(scene).changeKickItem()->getScale(), 0.9f);
    stage.touch(TouchPhase::Ended, changeKick);

    // The cancel must undo everything the aim set up: no close-up is asked for, arrow and sign are
    // gone, the three style buttons return and the ball can be touched again.
    EXPECT_TRUE(scene->closeUpRequests.empty());
    EXPECT_FALSE(probe(scene).isAiming());
    EXPECT_EQ(probe(scene).arrow(), nullptr);
    EXPECT_EQ(probe(scene).dropSign(), nullptr);
    EXPECT_TRUE(probe(scene).snapKickMenu()->isVisible());
    EXPECT_TRUE(probe(scene).dropPuntMenu()->isVisible());
    EXPECT_TRUE(probe(scene).torpedoMenu()->isVisible());
    EXPECT_FALSE(probe(scene).changeKickMenu()->isVisible());
    EXPECT_TRUE(probe(scene).ball()->touchArea->isVisible());
    // State 1 is the ball before its kick; moveBall() is what takes it out of that state.
    EXPECT_EQ(probe(scene).ball()->flightState, 1);
}

TEST(KickControls, KickTypeButtonsSelectTheStyle) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    // Style 1 is the drop punt, the default. The chosen style's button is black and disabled, the
    // others are white and enabled, so a style cannot be chosen twice in a row by touch.
    EXPECT_EQ(probe(scene).ball()->kickType, 1);
    EXPECT_FALSE(probe(scene).dropPuntMenu()->isEnabled());
    EXPECT_EQ(probe(scene).dropPuntMenu()->getColor(), engine::Color3B::Black);
    probe(scene).snapkickButtonPressed();
    EXPECT_EQ(probe(scene).ball()->kickType, FootyBall::SnapKick);
    EXPECT_FALSE(probe(scene).snapKickMenu()->isEnabled());
    EXPECT_TRUE(probe(scene).dropPuntMenu()->isEnabled());
    EXPECT_EQ(probe(scene).dropPuntMenu()->getColor(), engine::Color3B::White);
    probe(scene).torpedoButtonPressed();
    EXPECT_EQ(probe(scene).ball()->kickType, FootyBall::Torpedo);
    EXPECT_TRUE(probe(scene).snapKickMenu()->isEnabled());

    // Drop punt also puts a fresh ball on the start point.
    probe(scene).ball()->body->SetTransform(b2Vec2(1.0f, 1.0f), 0.0f);
    // The body was moved to (1, 1) first, so finding it on the start point proves that the press
    // put it there.
    probe(scene).droppuntButtonPressed();
    // The two axes scale differently: x is 320 / 32 = 10, y is 300 / 16 = 18.75.
    EXPECT_EQ(probe(scene).ball()->body->GetPosition(), b2Vec2(BallPoint.x / 32.0f, BallPoint.y / 16.0f));
    EXPECT_EQ(probe(scene).ball()->sprite->getPosition(), BallPoint);
    EXPECT_EQ(probe(scene).ball()->kickType, 1);
    // The fresh ball must replace the old one. A leftover sprite or touch area would make the
    // count 2.
    EXPECT_EQ(countNamed(stage.director->getRunningScene(), "ball"), 1);
    EXPECT_EQ(countNamed(stage.director->getRunningScene(), "ballTouchArea"), 1);
}

TEST(KickControls, AHostImposedKickTypeDisablesTheButtons) {
    MatchStage stage;
    // Answer 3 selects the torpedo. The player then sees all three buttons, with the imposed one
    // in black, but can press none of them.
    stage.host.setAnswer("getChosenKickType", 3);
    TestMatchScene* scene = stage.start();
    EXPECT_EQ(probe(scene).ball()->kickType, FootyBall::Torpedo);
    for (engine::Menu* menu : {probe(scene).snapKickMenu(), probe(scene).dropPuntMenu(), probe(scene).torpedoMenu()}) {
        EXPECT_TRUE(menu->isVisible());
        EXPECT_FALSE(menu->isEnabled());
    }
    EXPECT_EQ(probe(scene).torpedoMenu()->getColor(), engine::Color3B::Black);
    EXPECT_EQ(probe(scene).snapKickMenu()->getColor(), engine::Color3B::White);
}

TEST(KickControls, ScriptsFindTheButtonsByTheirText) {
    MatchStage stage;
    stage.start();
    engine::Node* running = stage.director->getRunningScene();
    for (const char* name : {"Snap Kick", "Drop Punt", "Torpedo", "Change Kick", "back", "ball", "ballTouchArea"}) {
        // Exactly one match is wanted: zero breaks a script's lookup, and two leave it open which
        // node the script gets.
        EXPECT_EQ(countNamed(running, name), 1) << name;
    }
}

TEST(KickControls, NoCloseUpOnceThePlayHasMovedOn) {
    // Two ways for play to move on during an aim: the game state changes directly, or a player
    // takes the ball. Each runs on a stage of its own, so nothing carries over from one to the
    // next.
    const std::function<void(TestMatchScene&)> interruptions[] = {
        [](TestMatchScene& scene) { probe(scene).gameState() = InGameScene::Turnover; },
        [](TestMatchScene& scene) { probe(scene).playerCatchBallWithBehavior(12, probe(scene).players()[2]); },
    };
    for (const auto& interrupt : interruptions) {
        MatchStage stage;
        TestMatchScene* scene = stage.start();
        stage.touch(TouchPhase::Began, BallPoint);
        stage.touch(TouchPhase::Moved, BallPoint + engine::Vec2(0.0f, -80.0f));
        // Proves that the sign was there before the interruption; otherwise its absence afterwards
        // would say nothing.
        ASSERT_NE(probe(scene).dropSign(), nullptr);
        interrupt(*scene);
        // The finger is still down when play moves on, so its remaining move and release do
        // arrive. They have to clear the aim and must not open a close-up.
        stage.touch(TouchPhase::Moved, BallPoint + engine::Vec2(0.0f, -90.0f));
        stage.touch(TouchPhase::Ended, BallPoint + engine::Vec2(0.0f, -90.0f));
        EXPECT_TRUE(scene->closeUpRequests.empty());
        EXPECT_EQ(probe(scene).arrow(), nullptr);
        EXPECT_EQ(probe(scene).dropSign(), nullptr);
        EXPECT_FALSE(probe(scene).isAiming());
        // And no new aim starts.
        stage.touch(TouchPhase::Began, BallPoint);
        EXPECT_FALSE(probe(scene).isAiming());
        EXPECT_EQ(probe(scene).arrow(), nullptr);
    }
}

TEST(KickControls, WindSendsTheCloseUpBallInFromEitherSide) {
    MatchStage stage;
    TestLevel level;
    level.wind = 2;
    stage.writeLevels("testlevel", {level});
    TestMatchScene* scene = stage.start();
    scene->variesWithWind = true;
    // Each round is one full aim and release, giving one request. Thirty rounds leave room for all
    // three kinds to turn up; far fewer would let one be missed by chance.
    for (int i = 0; i < 30; ++i) {
        stage.touch(TouchPhase::Began, BallPoint);
        stage.touch(TouchPhase::Moved, BallPoint + engine::Vec2(0.0f, -80.0f));
        stage.touch(TouchPhase::Ended, BallPoint + engine::Vec2(0.0f, -80.0f));
        // The release hides the touch area and no close-up follows here to bring it back, so
        // without this line the next round's touch would not start an aim.
        probe(scene).ball()->touchArea->setVisible(true);
    }
    ASSERT_EQ(scene->closeUpRequests.size(), 30u);
    for (const int kind : {MoveBallLeftHalf, MoveBallRightHalf, MoveBallAnywhere}) {
        EXPECT_NE(std::count(scene->closeUpRequests.begin(), scene->closeUpRequests.end(), kind), 0) << kind;
    }
}

TEST(KickControls, ATouchAwayFromTheBallNeverAims) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    // The drag starts 100 pixels right of and 100 above the ball, about 141 away, and ends 200
    // above it. Where the touch begins decides, not where it goes.
    stage.drag(BallPoint + engine::Vec2(100.0f, 100.0f), BallPoint + engine::Vec2(0.0f, 200.0f));
    EXPECT_FALSE(probe(scene).isAiming());
    EXPECT_EQ(probe(scene).arrow(), nullptr);
    EXPECT_EQ(probe(scene).dropSign(), nullptr);
    EXPECT_TRUE(scene->closeUpRequests.empty());
}

}  // namespace

namespace {

// The aim needs an object to predict with before a close-up has supplied the struck one. Its
// picture is kept out of sight and without a name, so that a lookup of "ball" still finds the real
// ball alone.
TEST(KickControls, ThePlaceholderBallComesFromTheBallAtlasUnnamedAndHidden) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    stage.touch(TouchPhase::Began, BallPoint);
    stage.touch(TouchPhase::Moved, BallPoint + engine::Vec2(0.0f, -80.0f));
    ASSERT_NE(probe(scene).interactiveObject(), nullptr);
    engine::Node* picture = probe(scene).interactiveObject()->sprite;
    EXPECT_EQ(picture->getContentSize(), engine::Size(124, 124));
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(picture->getParent(), scene);
    EXPECT_EQ(picture->getLocalZOrder(), -1);
    EXPECT_TRUE(picture->getName().empty());
    // 124 * 0.45 * 2 = 111.6, derived from the picture's width as checked above.
    EXPECT_FLOAT_EQ(probe(scene).interactiveObject()->displaySize, 124.0f * 0.45f * 2.0f);
    EXPECT_EQ(countNamed(stage.director->getRunningScene(), "ball"), 1);
}

// The scene kicks with an object that a close-up handed over, and the close-up is gone by then.
// The object and its sprite must therefore be kept alive by the scene's own hold on them, not by
// the node the sprite was a child of.
TEST(KickControls, TheStruckBallOutlivesTheCloseUpThatMadeIt) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    stage.touch(TouchPhase::Began, BallPoint);
    stage.touch(TouchPhase::Moved, BallPoint + engine::Vec2(0.0f, -120.0f));
    stage.touch(TouchPhase::Ended, BallPoint + engine::Vec2(0.0f, -120.0f));
    {
        // A close-up's ball, in a close-up's node that goes away before the kick.
        engine::RefPtr<engine::Node> closeUp(engine::Node::create());
        GameIsoObject* struck = GameIsoObject::create();
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("ball.png");
        closeUp->addChild(picture);
        struck->sprite = picture;
        picture->setPosition(200.0f, 300.0f);
        probe(scene).setInteractiveObject(struck);
        // The touch is the centre of the picture, so the ball is struck in the middle.
        probe(scene).setBallTouchPostion(engine::Vec2(200.0f, 300.0f));
    }
    // The block has ended and released the close-up node; draining the pool drops the last
    // temporary holds, so moveBall() has only what the scene kept.
    engine::AutoreleasePool::shared().drain();
    probe(scene).moveBall();
    EXPECT_NE(probe(scene).ball()->flightState, 1);
    // The pull went down, so the ball must leave upwards.
    EXPECT_GT(probe(scene).ball()->body->GetLinearVelocity().y, 0.0f);
}

}  // namespace

namespace {

TEST(KickControls, ReleaseOpensTheInstalledCloseUpOrDropsTheAim) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    // Sends requests through InGameScene's installed opener instead of noting them in
    // closeUpRequests.
    scene->baseOpener = true;
    const auto aim = [&] {
        stage.touch(TouchPhase::Began, BallPoint);
        stage.touch(TouchPhase::Moved, BallPoint + engine::Vec2(0.0f, -80.0f));
        stage.touch(TouchPhase::Ended, BallPoint + engine::Vec2(0.0f, -80.0f));
    };

    aim();
    // With no opener installed the aim is dropped with one log line, and the touch area returns,
    // which the second aim() below depends on.
    EXPECT_EQ(stage.logLinesContaining("no kick close-up"), 1u);
    EXPECT_FALSE(probe(scene).isAiming());
    EXPECT_EQ(probe(scene).arrow(), nullptr);
    EXPECT_TRUE(probe(scene).ball()->touchArea->isVisible());

    std::vector<std::pair<SceneUnderCloseUp*, int>> opened;
    InGameScene::setKickCloseUpOpener([&](SceneUnderCloseUp& over, int kind) { opened.emplace_back(&over, kind); });
    aim();
    // The opener is static and its lambda refers to locals of this test. It is taken out before
    // the first ASSERT, which could return early and leave it behind for later tests.
    InGameScene::setKickCloseUpOpener(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, scene);
    EXPECT_EQ(opened[0].second, MoveBallAnywhere);
    EXPECT_TRUE(probe(scene).isAiming()) << "aiming lasts until the close-up kicks";
    EXPECT_NE(probe(scene).arrow(), nullptr);
}

// The spoil close-up is installed apart from the kick's: each scene finds
// the one it asks for, or a log line.
TEST(KickControls, EachCloseUpHasItsOwnOpener) {
    // Three requests: a spoil with nothing installed logs, a spoil with its opener reaches it, and
    // a kick with only the spoil's opener installed logs again.
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    scene->baseOpener = true;
    probe(scene).openSpoilCloseUp(0);
    EXPECT_EQ(stage.logLinesContaining("no spoil close-up"), 1u);

    std::vector<std::pair<SceneUnderCloseUp*, int>> spoils;
    InGameScene::setCloseUpOpener(InGameScene::CloseUp::Spoil,
                                  [&](SceneUnderCloseUp& over, int kind) { spoils.emplace_back(&over, kind); });
    probe(scene).openSpoilCloseUp(0);
    scene->openKickCloseUp(MoveBallAnywhere);
    // Removed ahead of the ASSERT for the same reason as the kick's opener above.
    InGameScene::setCloseUpOpener(InGameScene::CloseUp::Spoil, nullptr);
    ASSERT_EQ(spoils.size(), 1u);
    EXPECT_EQ(spoils[0].first, scene);
    EXPECT_EQ(spoils[0].second, 0);
    EXPECT_EQ(stage.logLinesContaining("no kick close-up"), 1u) << "the kick's opener is not the spoil's";
}

}  // namespace
