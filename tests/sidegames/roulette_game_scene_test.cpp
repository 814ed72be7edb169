// The roulette: the pocket arithmetic over every spin, one landing and one
// leave a spin, and whole spins played through the player's session.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "bridge/host.h"
#include "bridge/in_process_host.h"
#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "side_game_session.h"
#include "sidegames/roulette_game_scene.h"

namespace {

using sidegames_test::playSession;
using sidegames_test::SessionResult;

// The pocket is the distance between the zone and the steps modulo 38, without going round the
// wheel. Zone 0 at offset 6 therefore reads 6, not 32. In the last row 120 steps leave an offset
// of 6, and zone 1 reads 5.
TEST(RoulettePockets, AZoneReadsTheAbsoluteDifferenceFromTheTurnsOffset) {
    struct Case {
        int zone;
        long long steps;
        int pocket;
    };
    const Case cases[] = {
        {2, 5, 3},          // below the offset: the absolute difference
        {5, 2, 3},
        {0, 0, 0},
        {37, 0, 37},
        {0, 38, 0},         // a whole turn moves nothing
        {2, 38 + 5, 3},
        {37, 38 + 6, 31},
        {0, 38 + 6, 6},
        {6, 6, 0},
        {10, 7 * 38 + 3, 7},
        {1, 2 * 38 + 44, 5},  // after three spins: 38, 38 and 44 pockets
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouletteGameScene::pocketAt(c.zone, c.steps), c.pocket) << "zone " << c.zone << " steps " << c.steps;
    }
    EXPECT_EQ(RouletteGameScene::PocketColourTable[8], 2);
    EXPECT_EQ(RouletteGameScene::PocketColourTable[27], 2);
}

TEST(RouletteSpin, EverySpinTurnsAWholeTurnAndItsOwnPocketsWhateverTheAngleRoundsTo) {
    // One scene takes all sixty spins, so the step count has to stay exact as it builds up.
    engine::RefPtr<RouletteGameScene> scene(RouletteGameScene::create());
    long long expectedSteps = 0;
    bool seen[RouletteGameScene::SpinChoices] = {};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        engine::seedCRandom(seed);
        const int extra = engine::cRandom() % RouletteGameScene::SpinChoices;
        // Seeds again so that rotateInnerWheel repeats the draw just read.
        engine::seedCRandom(seed);
        scene->rotateInnerWheel();
        seen[extra] = true;
        // Counted in whole pockets and never from the angle: an extra of 4 adds 42 steps, whatever
        // the float angle rounds to.
        expectedSteps += RouletteGameScene::PocketCount + extra;
        EXPECT_EQ(scene->getPocketSteps(), expectedSteps) << "spin " << seed;
        EXPECT_EQ(scene->getPocketSteps() % RouletteGameScene::PocketCount, expectedSteps % 38);
        EXPECT_FLOAT_EQ(scene->spinAngle, extra * RouletteGameScene::PocketDegrees + 360.0f);
        // An extra of 0 turns 360 degrees and gives a duration of 3.
        EXPECT_FLOAT_EQ(scene->spinDuration, scene->spinAngle / 120.0f);
    }
    // Shows that the sixty seeds covered every choice, so none went unchecked above.
    for (int extra = 0; extra < RouletteGameScene::SpinChoices; ++extra) EXPECT_TRUE(seen[extra]) << extra;
    // Each of the seven spins on its own, from a fresh wheel.
    for (int extra = 0; extra < RouletteGameScene::SpinChoices; ++extra) {
        // Has no upper limit and ends at the first seed whose draw gives the wanted extra. The
        // draw is tested before a scene is made, so one wheel is built for each choice.
        for (unsigned seed = 1;; ++seed) {
            engine::seedCRandom(seed);
            if (engine::cRandom() % RouletteGameScene::SpinChoices != extra) continue;
            engine::RefPtr<RouletteGameScene> fresh(RouletteGameScene::create());
            engine::seedCRandom(seed);
            fresh->rotateInnerWheel();
            for (int zone = 0; zone < RouletteGameScene::PocketCount; ++zone) {
                // A fresh wheel has moved 38 + extra steps, so its offset is the extra itself.
                // With 4, zone 1 reads pocket 3.
                EXPECT_EQ(RouletteGameScene::pocketAt(zone, fresh->getPocketSteps()), std::abs(zone - extra))
                    << "spin of " << extra << " pockets, zone " << zone;
            }
            break;
        }
    }
    engine::AutoreleasePool::shared().drain();
}

// A roulette set up and spun by hand with an in-process host, outside any
// frame loop, so nothing but the test touches it.
class RouletteByHand : public ::testing::Test {
protected:
    // The resource paths, the host and the seeds must be in place before the scene is created and
    // spun. The first spin is already under way when a test body starts.
    void SetUp() override {
        engine::FileUtils::shared().setResourceRoots({engine::findResourcePack()});
        engine::FileUtils::shared().setSearchPaths({"GameScenes", "fonts", "Icons", "Sounds"});
        engine::Director::getInstance()->reset();
        bridge::setCurrentHost(&host);
        engine::seedCRandom(4);
        engine::seedRandom(4);
        scene = RouletteGameScene::createScene();
        layer = dynamic_cast<RouletteGameScene*>(scene->getChildren().front());
        layer->play();
        // Drops the calls made while setting up, so the counts and the first call seen by a test
        // come from its own actions.
        host.clearCalls();
    }
    void TearDown() override {
        // The host is a member of the fixture and dies with it, so the bridge must let go of its
        // address here.
        bridge::setCurrentHost(nullptr);
        layer.reset();
        scene.reset();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::shared().drain();
    }
    std::size_t count(const std::string& method) const {
        std::size_t n = 0;
        for (const bridge::HostCall& call : host.calls()) n += call.method == method ? 1 : 0;
        return n;
    }
    // After one spin this is that spin's extra, 0 to 6. Steps add up over later spins, so after
    // two it can reach 12.
    int offset() const { return static_cast<int>(layer->getPocketSteps() % RouletteGameScene::PocketCount); }

    // Declared before the scene and the layer, so it is destroyed after them.
    bridge::InProcessHost host;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<RouletteGameScene> layer;
};

TEST_F(RouletteByHand, TheFirstZoneTheBallMeetsDecidesAndLaterOnesAreIgnored) {
    ASSERT_NE(layer->rouletteBall, nullptr);
    // The zone that reads pocket 1 at this offset: with an offset of 4 it is zone 5, since 5 - 4 =
    // 1.
    const int first = (1 + offset()) % RouletteGameScene::PocketCount;
    layer->handleCollisionGameObject(layer->rouletteBall, layer->detectZones[static_cast<std::size_t>(first)]);
    EXPECT_TRUE(layer->ballStopped);
    layer->handleCollisionGameObject(layer->detectZones[5], layer->rouletteBall);
    layer->handleCollisionGameObject(layer->rouletteBall, layer->detectZones[20]);
    ASSERT_EQ(count("playResult"), 1u);
    // The count was asserted to be 1 first, and zones 5 and 20 must not have replaced the colour
    // of pocket 1.
    EXPECT_EQ(host.calls().front().arguments.front(), bridge::HostValue(RouletteGameScene::PocketColourTable[1]));
    EXPECT_EQ(layer->rouletteBall->body->GetLinearVelocity().Length(), 0.0f);
}

// Each case needs a spin that has not landed yet, so the fixture is set up and torn down inside
// the loop. The framework also calls SetUp before the body and TearDown after it, so both must
// bear being run twice in a row.
TEST_F(RouletteByHand, TheBannerSaysWhetherTheBetColourCameUp) {
    struct Case {
        int pocket;
        int colour;
        const char* banner;
    };
    const Case cases[] = {{1, 0, "You Win!"}, {0, 1, "You Lose!"}, {8, 2, "You Lose!"}, {27, 2, "You Lose!"}};
    for (const Case& c : cases) {
        SetUp();
        const int zone = c.pocket + offset();  // the offset is at most 6: no wrap
        // Even pocket 27 at offset 6 needs only zone 33, which is inside the 38 zones.
        layer->handleCollisionGameObject(layer->rouletteBall, layer->detectZones[static_cast<std::size_t>(zone)]);
        EXPECT_EQ(layer->resultColour, c.colour) << "pocket " << c.pocket;
        ASSERT_EQ(host.calls().size(), 1u);
        EXPECT_EQ(host.calls().front().arguments.front(), bridge::HostValue(c.colour));
        // The banner is looked up by its text, which is also its node name.
        EXPECT_NE(layer->gameNode->getChildByName(c.banner), nullptr) << "pocket " << c.pocket;
        TearDown();
    }
}

// The second call must change nothing, or the host would be told to dismiss the same view twice.
TEST_F(RouletteByHand, LeavingTwiceHandsBackOnceAndEndsTheRun) {
    layer->back();
    layer->back();
    EXPECT_EQ(count("dismissPresentView"), 1u);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST_F(RouletteByHand, ASecondSpinRebuildsTheBallTheWheelAndTheHub) {
    GameIsoObject* firstBall = layer->rouletteBall;
    const long long afterFirst = layer->getPocketSteps();
    // Lands the first spin, so that play() has a stopped ball and a reported result to start over
    // from.
    layer->handleCollisionGameObject(layer->rouletteBall, layer->detectZones[3]);
    layer->play();
    EXPECT_NE(layer->rouletteBall, firstBall);
    EXPECT_EQ(firstBall->body, nullptr);
    EXPECT_FALSE(layer->ballStopped);
    EXPECT_NE(layer->wheel->body, nullptr);
    EXPECT_NE(layer->hub->body, nullptr);
    // A spin adds at least one whole turn, 38 steps, even when its extra is 0.
    EXPECT_GE(layer->getPocketSteps() - afterFirst, 38);
    layer->handleCollisionGameObject(layer->rouletteBall, layer->detectZones[4]);
    EXPECT_EQ(count("playResult"), 2u) << "one a spin";
}

TEST(RouletteGame, AWholeSpinLandsInAPocketReportsOnceShowsTheBannerAndLeaves) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        engine::RefPtr<RouletteGameScene> layer;
        const SessionResult result = playSession(
            [&layer] {
                engine::Scene* scene = RouletteGameScene::createScene();
                // The counted reference keeps the layer alive after the session, so its result and
                // nodes can be compared with the log.
                layer = dynamic_cast<RouletteGameScene*>(scene->getChildren().front());
                return scene;
            },
            seed);
        EXPECT_EQ(result.code, ExitCode::HandedBack) << seed;
        const std::vector<std::string> reports = result.reports();
        // Reports leave out the getters, so exactly the loading call, the result and the dismissal
        // remain, in that order.
        ASSERT_EQ(reports.size(), 3u) << result.log;
        EXPECT_EQ(reports[0], "hideLoadingScene()");
        EXPECT_TRUE(reports[1] == "playResult(0)" || reports[1] == "playResult(1)" || reports[1] == "playResult(2)")
            << reports[1];
        EXPECT_EQ(reports[2], "dismissPresentView()");
        EXPECT_EQ(reports[1], "playResult(" + std::to_string(layer->resultColour) + ")");

        const char* banner = layer->resultColour == layer->betColour ? "You Win!" : "You Lose!";
        engine::Node* shown = layer->gameNode->getChildByName(banner);
        ASSERT_NE(shown, nullptr) << seed;
        ASSERT_EQ(shown->getChildrenCount(), 1u) << "the banner's text arrived";
        EXPECT_EQ(dynamic_cast<engine::Label*>(shown->getChildren().front())->getString(), banner);

        // At rest in the pocket ring, between the pocket floors and the bars' ends.
        const engine::Vec2 ball = layer->rouletteBall->sprite->getPosition() - layer->wheelCenter;
        // Dividing by the diagonal scale takes the window size out of the distance, so the two
        // limits hold at any scale.
        const float reach = std::sqrt(ball.x * ball.x + ball.y * ball.y) / layer->scaleDiagonal;
        EXPECT_GT(reach, 58.0f) << seed;
        EXPECT_LT(reach, 75.0f) << seed;
    }
}

}  // namespace
