// The player the user steers is marked from the first frame: in every entry
// point where the user runs a player, a ring lies at his feet, drawn after
// the ground and before every player; where the user steers nobody there is
// no ring.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/launch_table.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "match/in_game_scene.h"
#include "match/steered_player.h"
#include "player/play_session.h"

#include "entry_play.h"
#include "support/scene_probe.h"

namespace {

// The entries that must show a ring; each other entry of the launch table must show none. A new
// entry where the user steers a player fails the test until it is listed here.
const std::set<std::string> SteeringEntries = {"goDefensiveSpoil", "goMarkForward",         "goTackle",
                                               "goSelectFight",    "goPaceTraining",        "goMarkForwardTraining",
                                               "goFitnessTraining"};

// Every node of the tree in the order the engine draws them: a node's
// children below zero first, then the node, then the rest.
void drawOrder(engine::Node* node, std::vector<engine::Node*>& order) {
    const std::vector<engine::Node*>& children = node->getChildren();
    auto child = children.begin();
    // Relies on the children being sorted by z order already, as the loop stops at the first one
    // not below zero: orders -1, 0, 2 give the -1 child, the node, then 0 and 2.
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) drawOrder(*child, order);
    order.push_back(node);
    for (; child != children.end(); ++child) drawOrder(*child, order);
}

class UserRing : public ::testing::TestWithParam<std::string> {
protected:
    // Built before the test body and destroyed after it, so each entry starts with a fresh
    // director.
    OnTheDemoPack pack_;
};

TEST_P(UserRing, LiesUnderThePlayerTheUserSteersFromTheFirstFrame) {
    const EntryPoint* entry = findEntryPoint(GetParam());
    ASSERT_NE(entry, nullptr);
    const bool steers = SteeringEntries.contains(GetParam());
    bool looked = false;
    SessionSettings s;
    s.seed = 7;
    // Two frames at 60 a second, just enough to reach the frame looked at.
    s.maxSeconds = 2.0 / 60.0;
    // The checks run inside the session, while the scene is still the running one. A failed ASSERT
    // leaves only this callback, not the test body.
    s.afterFrame = [&](std::uint64_t frame) {
        if (frame != 1) return;
        looked = true;
        engine::Scene* root = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(root, nullptr);
        engine::Node* ring = root->findDescendantByName(InGameScene::UserRingName);
        if (!steers) {
            EXPECT_EQ(ring, nullptr);
            return;
        }
        ASSERT_NE(ring, nullptr);
        engine::Node* user = root->findDescendantByName(SteeredPlayer::NodeName);
        ASSERT_NE(user, nullptr);
        auto* scene = dynamic_cast<InGameScene*>(root->getChildren().front());
        ASSERT_NE(scene, nullptr);
        FootyPlayer* steered = nullptr;
        // The user's node goes in first, so it is checked against the ring even when the probe's
        // players do not include it; steered then stays null.
        std::vector<engine::Node*> playerSprites{user};
        for (FootyPlayer* player : probe(scene).players()) {
            if (player->sprite.get() == user) steered = player;
            else playerSprites.push_back(player->sprite.get());
        }
        // At his feet: the centre of his shadow.
        engine::Node* shadow = ring->getParent();
        // Both centres are taken to world space, so they compare directly although ring and shadow
        // have their own local coordinates.
        const engine::Vec2 ringCentre = ring->convertToWorldSpace(
            engine::Vec2(ring->getContentSize().width / 2.0f, ring->getContentSize().height / 2.0f));
        const engine::Vec2 feet = shadow->convertToWorldSpace(
            engine::Vec2(shadow->getContentSize().width / 2.0f, shadow->getContentSize().height / 2.0f));
        EXPECT_NEAR(ringCentre.x, feet.x, 0.5f);
        EXPECT_NEAR(ringCentre.y, feet.y, 0.5f);
        // A loose check, sideways only: for a sprite 40 wide, the feet may lie up to 80 from its
        // origin.
        EXPECT_LT(std::abs(feet.x - user->convertToWorldSpace(engine::Vec2()).x), user->getBoundingBox().size.width * 2.0f)
            << "the shadow is the user's";
        // The exact check, possible only when the user is one of the probe's players.
        if (steered) { EXPECT_EQ(steered->shadow.get(), shadow); }

        std::vector<engine::Node*> order;
        drawOrder(root, order);
        // A node's place in the draw order; one outside the tree gets order.size(), so a
        // background that is not drawn fails the next check.
        const auto at = [&](engine::Node* node) { return std::find(order.begin(), order.end(), node) - order.begin(); };
        EXPECT_GT(at(ring), at(scene->backgroundNode)) << "above the ground";
        for (engine::Node* sprite : playerSprites) EXPECT_LT(at(ring), at(sprite)) << "below every player";
    };
    std::ostringstream hostLog;
    playEntryPoint(*entry, std::move(s), hostLog);
    // Without this, a run that ended before frame 1 would pass with nothing checked.
    EXPECT_TRUE(looked);
}

std::vector<std::string> entryNames() {
    std::vector<std::string> names;
    for (const EntryPoint& entry : entryPoints()) names.emplace_back(entry.name);
    return names;
}

// The entry name becomes the test's suffix, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, UserRing, ::testing::ValuesIn(entryNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
