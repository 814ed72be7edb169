// The select fight on the demo pack: where everything starts over many
// seeds, the one status a play sends, and the choice between the scuffle's
// box and the ball's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/launch_table.h"
#include "engine/c_random.h"
#include "framework/physics_world.h"
#include "match/countdown_bar.h"
#include "scene_on_pack.h"
#include "scenes/dust_cloud.h"
#include "scenes/select_fight_scene.h"
#include "support/scene_probe.h"

namespace {

// Players start below the top edge, with room for their heads.
const engine::Rect PlayerSpace(0.0f, 0.0f, 320.0f, 450.0f);

float distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Every seed's placement ends, each point inside its bounds, at its reach
// from the teammate fighter, and apart from the others.
TEST(SelectFightPlacement, EverySeedPlacesEachPointInsideItsBounds) {
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        engine::seedCRandom(seed);
        engine::seedRandom(seed);
        const SelectFightScene::Placement p = SelectFightScene::placeAtRandom();
        SCOPED_TRACE("seed " + std::to_string(seed));
        const engine::Vec2 a = p.teammateFighter;
        ASSERT_TRUE(a.x >= 300.0f && a.x <= 309.0f && a.y >= 300.0f && a.y <= 389.0f);
        ASSERT_TRUE(PlayerSpace.containsPoint(p.opponentFighter));
        ASSERT_LE(std::fabs(p.opponentFighter.x - a.x), 100.0f);
        ASSERT_LE(std::fabs(p.opponentFighter.y - a.y), 100.0f);
        ASSERT_TRUE(SelectFightScene::ballBounds().containsPoint(p.ball));
        ASSERT_TRUE(PlayerSpace.containsPoint(p.joiner));
        ASSERT_TRUE(PlayerSpace.containsPoint(p.chooser));
        ASSERT_NEAR(distance(p.ball, a), 150.0f, 0.01f);
        ASSERT_NEAR(distance(p.joiner, a), 200.0f, 0.01f);
        ASSERT_NEAR(distance(p.chooser, a), 100.0f, 0.01f);
        const std::vector<engine::Vec2> points = {a, p.opponentFighter, p.ball, p.joiner, p.chooser};
        for (std::size_t i = 0; i < points.size(); ++i) {
            for (std::size_t j = i + 1; j < points.size(); ++j) ASSERT_NE(points[i], points[j]) << i << " " << j;
        }
    }
}

// The angles are spread over the whole turn: the chooser lands on both sides
// of the fighter, above and below him.
TEST(SelectFightPlacement, AnglesCoverTheTurn) {
    int left = 0, below = 0, above = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        engine::seedCRandom(seed);
        engine::seedRandom(seed);
        const SelectFightScene::Placement p = SelectFightScene::placeAtRandom();
        left += p.chooser.x < p.teammateFighter.x;
        below += p.chooser.y < p.teammateFighter.y - 50.0f;
        above += p.chooser.y > p.teammateFighter.y + 50.0f;
    }
    EXPECT_GT(left, 300);
    EXPECT_GT(below, 50);
    EXPECT_GT(above, 20);
}

class SelectFightOnPack : public SceneOnPackTest {
protected:
    SelectFightScene* start() {
        return startOnScreen<SelectFightScene>(
            [] { return wrapInFreshScene(SelectFightScene::createLayer("select_fight_scene")); });
    }
    // Runs until the scuffle's dust is up (both fighters met).
    void runUntilDust(SelectFightScene* scene) {
        for (int frame = 0; frame < 600 && !(probe(scene).dust() && probe(scene).dust()->getParticleCount() > 0);
             ++frame) {
            director->runFrame(0);
        }
        ASSERT_TRUE(probe(scene).dust()) << "the fighters never met";
    }
    // Puts the chooser's body where its sprite stands at `screenPoint`.
    static void moveChooserTo(SelectFightScene* scene, engine::Vec2 screenPoint) {
        FootyPlayer* chooser = probe(scene).chooser();
        const engine::Vec2 offset = chooser->sprite->getPosition() - chooser->shadow->getPosition();
        const engine::Vec2 ground = screenPoint - offset;
        chooser->body->SetTransform(b2Vec2(ground.x / GameArea2D::PointsPerMetre, ground.y / GameArea2D::PointsPerMetre / 0.5f), 0.0f);
        chooser->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
    std::vector<std::string> statuses() const {
        std::vector<std::string> sent;
        for (const bridge::HostCall& call : host.calls()) {
            if (call.method == "finishGameSceneWithStatus" && !call.arguments.empty()) {
                sent.push_back(std::to_string(std::get<int>(call.arguments.front())));
            }
        }
        return sent;
    }
};

// Before the fighters meet there is no dust, no bar and no choice: the
// chooser standing on the fighters' meeting point decides nothing.
TEST_F(SelectFightOnPack, NoChoiceBeforeTheFightersMeet) {
    SelectFightScene* scene = start();
    ASSERT_TRUE(scene && probe(scene).chooser());
    EXPECT_FALSE(probe(scene).dust());
    moveChooserTo(scene, probe(scene).fightPoint());
    director->runFrame(0);
    EXPECT_TRUE(statuses().empty());
    EXPECT_FALSE(probe(scene).progressBar());
    EXPECT_FALSE(scene->getChildByName(countdown_bar::NodeName));
}

struct ChoiceCase {
    const char* name;
    // Where the chooser is put once the dust is up.
    enum { AtFight, AtBall, AtBoth, Away } where;
    // The bar runs out in the same frame.
    bool timeUpToo;
    const char* status;
};

class SelectFightChoice : public SelectFightOnPack, public ::testing::WithParamInterface<ChoiceCase> {};

// One frame decides: the chooser's box against the fight's and the ball's;
// one status whatever else happens in that frame.
TEST_P(SelectFightChoice, SendsOneStatus) {
    const ChoiceCase& c = GetParam();
    SelectFightScene* scene = start();
    ASSERT_TRUE(scene && probe(scene).chooser());
    runUntilDust(scene);
    runSeconds(0.6f);
    if (c.where == ChoiceCase::AtBoth) {
        // The ball lies in the dust: the chooser there is in both boxes.
        const engine::Vec2 fight = probe(scene).fightPoint();
        probe(scene).ball()->body->SetTransform(
                b2Vec2(fight.x / GameArea2D::PointsPerMetre, fight.y / GameArea2D::PointsPerMetre / 0.5f), 0.0f);
        director->runFrame(0);
        ASSERT_TRUE(statuses().empty());
    }
    const engine::Vec2 ballAt = probe(scene).ball()->sprite->getPosition();
    const engine::Vec2 target = c.where == ChoiceCase::AtBall ? ballAt
                                : c.where == ChoiceCase::Away ? engine::Vec2(20.0f, 900.0f)
                                                              : probe(scene).fightPoint();
    moveChooserTo(scene, target);
    if (c.timeUpToo) probe(scene).timeUp() = true;
    director->runFrame(0);
    if (c.where == ChoiceCase::AtBoth) {
        EXPECT_TRUE(scene->chooserBox().intersectsRect(scene->fightBox()));
        EXPECT_TRUE(scene->chooserBox().intersectsRect(scene->ballBox()));
    }
    runSeconds(2.0f);
    EXPECT_EQ(statuses(), std::vector<std::string>{c.status});
    EXPECT_EQ(reportsToHost(), (std::vector<std::string>{"hideLoadingScene", "finishGameSceneWithStatus", "back"}));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, SelectFightChoice,
    ::testing::Values(ChoiceCase{"JoinsTheFight", ChoiceCase::AtFight, false, "24"},
                      ChoiceCase{"TakesTheBall", ChoiceCase::AtBall, false, "25"},
                      ChoiceCase{"InsideBothBoxesJoinsTheFight", ChoiceCase::AtBoth, false, "24"},
                      ChoiceCase{"ChoiceAndTimeUpInOneFrame", ChoiceCase::AtFight, true, "24"},
                      ChoiceCase{"TimeUpAlone", ChoiceCase::Away, true, "26"}),
    [](const auto& info) { return std::string(info.param.name); });

// The boxes the choice is made with: the chooser's twice its shadow, a few
// tens of points on the phone's window, the ball's about its picture, and the
// fight's the fight point itself (the dust node has no content of its own),
// so the chooser must reach the middle of the scuffle; he starts well clear
// of both.
TEST_F(SelectFightOnPack, ChoiceBoxesFitWhatIsDrawn) {
    SelectFightScene* scene = start();
    ASSERT_TRUE(scene && probe(scene).chooser());
    runUntilDust(scene);
    runSeconds(1.0f);
    const engine::Rect chooser = scene->chooserBox();
    const engine::Rect ball = scene->ballBox();
    const engine::Rect fight = scene->fightBox();
    EXPECT_TRUE(chooser.containsPoint(probe(scene).chooser()->sprite->getPosition()));
    EXPECT_TRUE(ball.containsPoint(probe(scene).ball()->sprite->getPosition()));
    EXPECT_TRUE(fight.containsPoint(probe(scene).fightPoint()));
    EXPECT_GE(chooser.size.width, 30.0f);
    EXPECT_LE(chooser.size.width, 120.0f);
    EXPECT_GE(ball.size.width, 10.0f);
    EXPECT_LE(ball.size.width, 60.0f);
    EXPECT_EQ(fight.size, engine::Size());
    EXPECT_FALSE(chooser.intersectsRect(fight));
    EXPECT_FALSE(chooser.intersectsRect(ball));
}

// Wherever the placement puts the fighters, often at the right edge, they
// meet where the dust of their scuffle stays inside the window.
TEST_F(SelectFightOnPack, TheScuffleAndItsDustStayInsideTheField) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::seedCRandom(seed);
        engine::seedRandom(seed);
        SelectFightScene* scene = start();
        ASSERT_TRUE(scene && probe(scene).chooser());
        runUntilDust(scene);
        const float reach = dust_cloud::reach(scene->scaleDiagonal);
        const engine::Vec2 at = probe(scene).dust()->getPosition();
        EXPECT_GE(at.x - reach, -0.5f);
        EXPECT_LE(at.x + reach, 640.5f);
        EXPECT_GE(at.y - reach, -0.5f);
        EXPECT_LE(at.y + reach, 960.5f);
        director->reset();
    }
}

// The ground is one of the three midfield pictures, never "ground_3.png".
TEST_F(SelectFightOnPack, GroundIsNeverTheThird) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        engine::seedCRandom(seed);
        SelectFightScene* scene = start();
        ASSERT_TRUE(scene);
        EXPECT_NE(probe(scene).groundImageName(), "ground_3.png");
        EXPECT_TRUE(probe(scene).groundImageName() == "ground_1.png" ||
                    probe(scene).groundImageName() == "ground_2.png" ||
                    probe(scene).groundImageName() == "ground_4.png")
                << probe(scene).groundImageName();
        director->reset();
        director->setWindowSize({640, 960});
        director->setFixedDeltaTime(1.0f / 60.0f);
    }
}

}  // namespace
