// The kick close-up pushed over a real free kick on the demo pack: where its
// ball starts, which taps count, what the scene underneath is told, and how a
// ball that falls untouched is settled for each kind of scene underneath.
#include "scenes/footy_ball_touch_scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/app_delegate.h"
#include "bridge/host.h"
#include "bridge/in_process_host.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "engine/random.h"
#include "engine/sprite_frame_cache.h"
#include "player/host_profile.h"
#include "scenes/free_kick_scene.h"

namespace {

using engine::Vec2;

// Counts the effects played, by file.
class CountingAudio final : public engine::AudioEngine {
public:
    explicit CountingAudio(std::vector<std::string>& played) : played_(played) {}
    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string& file, bool, float, float, float) override {
        played_.push_back(file);
        return 1;
    }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return false; }
    void end() override {}

private:
    std::vector<std::string>& played_;
};

// A free kick on the demo pack at 640 x 960, the in-process host with the
// player's default answers.
class CloseUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        director->setWindowSize({640, 960});
        director->setFixedDeltaTime(1.0f / 60.0f);
        engine::FileUtils::shared().setResourceRoots({engine::findResourcePack()});
        engine::setAudioEngine(std::make_unique<CountingAudio>(played));
        profile = defaultHostProfile();
        bridge::setCurrentHost(&host);
        std::srand(3);
        engine::seedRandom(3);
    }
    void TearDown() override {
        director->reset();
        bridge::setCurrentHost(nullptr);
        engine::setAudioEngine(nullptr);
        engine::SpriteFrameCache::shared().removeAll();
        engine::AutoreleasePool::shared().drain();
        director->setWindowSize({320, 480});
        director->setFixedDeltaTime(0);
    }

    // The free kick on screen, then the close-up pushed over it.
    void start(int moveKind = MoveBallAnywhere) {
        installProfile(profile, host);
        application.applicationDidFinishLaunching();
        engine::Scene* scene = FreeKickScene::createScene("goal");
        freeKick = dynamic_cast<FreeKickScene*>(scene->getChildren().front());
        director->replaceScene(scene);
        director->runFrame(0);
        freeKick->openKickCloseUp(moveKind);
        director->runFrame(0);
        closeUp = dynamic_cast<FootyBallTouchScene*>(director->getRunningScene()->getChildren().front());
        ASSERT_NE(closeUp, nullptr);
        host.clearCalls();
    }
    void runSeconds(float seconds) {
        for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) director->runFrame(0);
    }
    void tapAt(Vec2 point) {
        director->queueTouch(engine::TouchPhase::Began, 0, point);
        director->runFrame(0);
        director->queueTouch(engine::TouchPhase::Ended, 0, point);
        director->runFrame(0);
    }
    Vec2 ballAt() const { return closeUp->ball->sprite->getPosition(); }
    std::vector<std::string> reportsToHost() const {
        std::vector<std::string> names;
        for (const bridge::HostCall& call : host.calls()) {
            if (!call.result && call.method.rfind("get", 0) != 0) names.push_back(call.method);
        }
        return names;
    }
    // Whether `file` is one of the sound list's files for the sound `name`.
    bool isFileOfSound(const std::string& file, const std::string& name) const {
        const auto found = application.getSoundList().find(name);
        if (found == application.getSoundList().end()) return false;
        for (const engine::Value& variant : found->second.asValueVector()) {
            if (variant.asString() == file) return true;
        }
        return false;
    }
    std::size_t splashes() const {
        std::size_t count = 0;
        for (engine::Node* child : closeUp->gameNode->getChildren()) count += child == closeUp->splash ? 1 : 0;
        return count;
    }

    engine::Director* director = engine::Director::getInstance();
    bridge::InProcessHost host;
    HostProfile profile;
    AppDelegate application;
    std::vector<std::string> played;
    FreeKickScene* freeKick = nullptr;
    FootyBallTouchScene* closeUp = nullptr;
};

TEST_F(CloseUpTest, BallDropsFromTheTopAndIsNamedForScripts) {
    start();
    EXPECT_EQ(director->getRunningScene()->findDescendantByName(FootyBallTouchScene::BallName),
              closeUp->ball->sprite);
    const float startY = ballAt().y;
    EXPECT_NEAR(startY, 960.0f, 40.0f);
    runSeconds(1.0f);
    EXPECT_LT(ballAt().y, startY) << "the top wall turns the ball down the screen";
    EXPECT_FALSE(closeUp->ballFell);
}

// The host's kick type shows in the close-up's ball, and the buttons that
// would change it are off.
TEST_F(CloseUpTest, ImposedKickTypeTurnsTheBallAndLocksTheButtons) {
    struct Case {
        int kickType;
        float rotation;
    };
    for (const Case c : {Case{2, -90.0f}, Case{3, -45.0f}}) {
        profile.answers["getChosenKickType"] = c.kickType;
        start();
        EXPECT_EQ(closeUp->kickType, c.kickType);
        EXPECT_FLOAT_EQ(closeUp->ball->sprite->getRotation(), c.rotation);
        for (engine::Menu* menu : {freeKick->dropPuntMenu, freeKick->snapKickMenu, freeKick->torpedoMenu}) {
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
        engine::RefPtr<engine::Scene> scene = FootyBallTouchScene::createScene(freeKick, c.moveKind);
        auto* layer = dynamic_cast<FootyBallTouchScene*>(scene->getChildren().front());
        ASSERT_TRUE(layer && layer->ball->body);
        EXPECT_FLOAT_EQ(layer->ball->body->GetPosition().x * GameArea2D::PointsPerMetre, c.x)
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
    EXPECT_FALSE(closeUp->isTouchPositionInBallSprite(corner));
    tapAt(corner);
    EXPECT_FALSE(closeUp->touched);
    EXPECT_EQ(closeUp->splash, nullptr);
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
    ASSERT_TRUE(closeUp->touched);
    EXPECT_EQ(freeKick->interactiveObject, closeUp->ball.get());
    EXPECT_EQ(freeKick->ballTouchPosition, centre);
    ASSERT_EQ(played.size(), 1u) << "one kick sound";
    EXPECT_TRUE(isFileOfSound(played[0], "Ball-Kick-Long")) << played[0];
    EXPECT_EQ(splashes(), 1u);

    const Vec2 lower = centre + Vec2(0, -60);
    tapAt(lower);
    EXPECT_EQ(freeKick->ballTouchPosition, lower);
    EXPECT_EQ(played.size(), 1u) << "no second sound";
    EXPECT_EQ(splashes(), 1u) << "no second splash";
}

TEST_F(CloseUpTest, StruckBallIsKickedAsTheCloseUpLeaves) {
    start();
    runSeconds(0.5f);
    tapAt(ballAt());
    EXPECT_EQ(freeKick->ball->flightState, 1);
    runSeconds(1.0f);
    EXPECT_EQ(director->getRunningScene()->getChildren().front(), freeKick) << "the splash popped the close-up";
    EXPECT_NE(freeKick->ball->flightState, 1) << "the scene underneath kicked";
    EXPECT_TRUE(reportsToHost().empty());
}

TEST_F(CloseUpTest, UntouchedBallFailsTheKickOnce) {
    start();
    runSeconds(30.0f);
    EXPECT_TRUE(closeUp->ballFell);
    EXPECT_EQ(reportsToHost(), (std::vector<std::string>{"finishGameSceneWithStatus", "back"}));
    EXPECT_EQ(host.calls()[0].arguments, (std::vector<bridge::HostValue>{18}));
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(isFileOfSound(played[0], "Crowd-MissPass")) << played[0];
}

TEST_F(CloseUpTest, UntouchedBallInArcadeIsAMissOfTheSceneUnderneath) {
    profile.answers["getIsArcade"] = true;
    start();
    while (!closeUp->ballFell) director->runFrame(0);
    runSeconds(1.0f);
    EXPECT_EQ(director->getRunningScene()->getChildren().front(), freeKick) << "popped";
    EXPECT_EQ(freeKick->gameState, FreeKickScene::ArcadeDone);
    EXPECT_EQ(freeKick->lives, 2);
    EXPECT_TRUE(reportsToHost().empty()) << "arcade reports nothing";
}

TEST_F(CloseUpTest, UntouchedBallOverADrillIsTheDrillsFail) {
    start();
    freeKick->sceneName = "pacetraining";
    director->popScene();
    director->runFrame(0);
    freeKick->openKickCloseUp(MoveBallAnywhere);
    director->runFrame(0);
    closeUp = dynamic_cast<FootyBallTouchScene*>(director->getRunningScene()->getChildren().front());
    ASSERT_TRUE(closeUp && closeUp->isTraining);
    host.clearCalls();
    runSeconds(30.0f);
    EXPECT_EQ(director->getRunningScene()->getChildren().front(), freeKick);
    EXPECT_EQ(freeKick->gameState, 99);
    EXPECT_TRUE(reportsToHost().empty());
}

}  // namespace
