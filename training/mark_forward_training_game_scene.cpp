#include "training/mark_forward_training_game_scene.h"

#include <algorithm>
#include <cstdlib>

#include "actors/actor_codes.h"
#include "engine/director.h"
#include "framework/physics_world.h"
#include "framework/scene_around.h"

namespace {

constexpr LevelSection DropPositions{"drop positions", "positions", LevelEntryType::Points, LevelEntryNeed::Required};

// How near the runner must be to the ball's shadow, or a finger lifted to
// the landing point, in screen points.
constexpr float MarkReach = 10.0f;
// Height above which the ball is still in the air for a mark.
constexpr float MarkHeight = 1.0f;
// Where an opponent holds the ball he took.
constexpr float HeldHeight = 20.0f;

}  // namespace

const LevelSections& MarkForwardTrainingGameScene::levelSections() {
    static const LevelSections sections =
        joinSections(InGameScene::levelSections(), {runnerStartSection(), DropPositions});
    return sections;
}

MarkForwardTrainingGameScene* MarkForwardTrainingGameScene::create() {
    return engine::create<MarkForwardTrainingGameScene>();
}

engine::Scene* MarkForwardTrainingGameScene::createScene(const std::string& name) {
    return buildSceneAround<MarkForwardTrainingGameScene>(
        [&name](MarkForwardTrainingGameScene& drill) { drill.sceneName = name; });
}

bool MarkForwardTrainingGameScene::init() {
    if (!RunnerDrillScene::init()) return false;
    chaser = nullptr;
    opponents.clear();
    dropPositions.clear();
    return true;
}

void MarkForwardTrainingGameScene::runRecipe() {
    // The drill has no tutorial text of its own.
    runRunnerDrillRecipe(-1);
}

void MarkForwardTrainingGameScene::getInfoFromFile(const std::string& name, const std::string& extension) {
    RunnerDrillScene::getInfoFromFile(name, extension);
    if (levelFileRefused) return;
    LevelFileReader reader = openLevelFile(name, extension);
    std::optional<std::vector<engine::Vec2>> drops = reader.points(DropPositions);
    if (reader.refused()) return;
    if (drops->empty()) {
        reader.refuse(DropPositions.name, reader.keyOf(DropPositions), "no point: the kick needs one to come down on");
        return;
    }
    dropPositions = std::move(*drops);
}

void MarkForwardTrainingGameScene::initGame() {
    RunnerDrillScene::initGame();
    if (steered.player) steered.player->canCatchBall = true;
    opponents.clear();
    for (FootyPlayer* player : players) {
        if (!player->isTeammate) opponents.push_back(player);
    }
    chaser = nullptr;
    const engine::Vec2 drop = dropPositions[static_cast<std::size_t>(std::rand()) % dropPositions.size()];
    dropTarget = engine::Vec2(drop.x * scaleX, drop.y * scaleY);
    addSignAtPoint(dropTarget, "game_cross.png");
}

void MarkForwardTrainingGameScene::onTouchEnded(engine::Touch* touch) {
    RunnerDrillScene::onTouchEnded(touch);
    if (steered.player && steered.isWithin(MarkReach, ballDropPosition)) {
        steered.player->wait();
        steered.player->animate();
    }
}

void MarkForwardTrainingGameScene::passBall() {
    lobBallTo(dropTarget);
}

void MarkForwardTrainingGameScene::controlPlayer() {
    RunnerDrillScene::controlPlayer();
    if (steered.touching && inPlay() && ball->shadow && steered.isWithin(MarkReach, ball->shadow->getPosition())) {
        handleBall(steered.player);
    }
}

void MarkForwardTrainingGameScene::movePlayers() {
    if (gameState != Playing) {
        stopPlayers();
        return;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    if (!passed) {
        for (FootyPlayer* opponent : opponents) {
            if (!opponent->sprite) continue;
            if (opponent->dropTarget == engine::Vec2()) {
                const engine::Vec2 at = opponent->sprite->getPosition();
                opponent->dropTarget = engine::Vec2(window.width - at.x, at.y);
            }
            opponent->moveTo(opponent->dropTarget, 0.0f);
        }
        return;
    }
    if (opponents.empty() || !ball->sprite) return;
    const engine::Vec2 reference =
        ball->flightState == BallFlight::Landed ? ball->sprite->getPosition() : ballDropPosition;
    if (!chaser) {
        chaser = getClosestPlayerToPosition(opponents, reference);
        // The others stand where their run across took them.
        for (FootyPlayer* opponent : opponents) {
            if (opponent != chaser) opponent->stop();
        }
    }
    chaser->moveTo(ball->sprite->getPosition(), 0.0f);
}

bool MarkForwardTrainingGameScene::isOpponent(const FootyPlayer* player) const {
    return std::find(opponents.begin(), opponents.end(), player) != opponents.end();
}

void MarkForwardTrainingGameScene::stopBall() {
    ball->travelSpeed = 0.0f;
    if (ball->body) ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
}

void MarkForwardTrainingGameScene::handleBall(FootyPlayer* player) {
    if (!ball || !ball->body || !player) return;
    if (isRunner(player) && GetZPosition(ball->body) > MarkHeight) {
        stopBall();
        if (inPlay()) openSpoilCloseUp(0);
    } else if (isOpponent(player)) {
        stopBall();
        SetZPosition(ball->body, HeldHeight);
        if (inPlay()) gameState = DrillFail;
    }
}

void MarkForwardTrainingGameScene::handleCollisionWithGroundWithObj(GameObject* object) {
    InGameScene::handleCollisionWithGroundWithObj(object);
    if (ball && object == ball && ball->flightState != BallFlight::Placed && inPlay()) gameState = DrillFail;
}
