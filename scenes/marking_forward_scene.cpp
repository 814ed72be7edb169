#include "scenes/marking_forward_scene.h"

#include <algorithm>
#include <cstdlib>

#include "bridge/manager_wrapper.h"
#include "engine/director.h"
#include "framework/physics_world.h"
#include "framework/scene_around.h"

namespace {

constexpr LevelSection Player{"player", "position", LevelEntryType::Point, LevelEntryNeed::Required};
constexpr LevelSection DropPositions{"drop positions", "positions", LevelEntryType::Points, LevelEntryNeed::Required};

// How near the forward must be to the ball's shadow, or an idle forward to
// the landing point, in screen points.
constexpr float MarkReach = 10.0f;
// Height above which the ball is still in the air for a mark.
constexpr float MarkHeight = 1.0f;

}  // namespace

const LevelSections& MarkingForwardScene::levelSections() {
    static const LevelSections sections = joinSections(InGameScene::levelSections(), {Player, DropPositions});
    return sections;
}

MarkingForwardScene* MarkingForwardScene::create() {
    return engine::create<MarkingForwardScene>();
}

engine::Scene* MarkingForwardScene::createScene(const std::string& name) {
    return buildSceneAround<MarkingForwardScene>([&name](MarkingForwardScene& layer) { layer.sceneName = name; });
}

bool MarkingForwardScene::init() {
    if (!InGameScene::init()) return false;
    steered = SteeredPlayer();
    chasingOpponent = nullptr;
    opponents.clear();
    dropPositions.clear();
    sceneName = "";
    return true;
}

void MarkingForwardScene::getInfoFromFile(const std::string& name, const std::string& extension) {
    InGameScene::getInfoFromFile(name, extension);
    if (levelFileRefused) return;
    LevelFileReader reader = openLevelFile(name, extension);
    const std::optional<engine::Vec2> start = reader.point(Player);
    std::optional<std::vector<engine::Vec2>> drops = reader.points(DropPositions);
    if (reader.refused()) return;
    if (drops->empty()) {
        reader.refuse(DropPositions.name, reader.keyOf(DropPositions), "no point: the kick needs one to come down on");
        return;
    }
    markerStartPosition = *start;
    dropPositions = std::move(*drops);
}

void MarkingForwardScene::runRecipe() {
    if (sceneName.empty()) sceneName = "markingforward";
    getInfoFromFile(sceneName, "plist");
    InGameScene::runRecipe();
    if (levelFileRefused) return;
    initGame();
    if (bridge::ManagerWrapper::getIsTutorial()) {
        scheduleOnce([this](float) { displayInstruction(); }, 0.25f, "tutorial");
    }
}

void MarkingForwardScene::initGame() {
    opponents.clear();
    for (FootyPlayer* player : players) {
        if (!player->isTeammate) opponents.push_back(player);
    }
    if (FootyPlayer* forward = steered.place(*this, markerStartPosition)) forward->canCatchBall = true;
    ballPassed = false;
    passTimer = 0.0f;
    chasingOpponent = nullptr;
    const engine::Vec2 drop = dropPositions[static_cast<std::size_t>(std::rand()) % dropPositions.size()];
    dropPoint = engine::Vec2(drop.x * scaleX, drop.y * scaleY);
    addSignAtPoint(dropPoint, "game_cross.png");
}

bool MarkingForwardScene::onTouchBegan(engine::Touch* touch) {
    steered.touchBegan(convertToNodeSpace(touch->getLocation()));
    return true;
}

void MarkingForwardScene::onTouchMoved(engine::Touch* touch) {
    steered.touchMoved(convertToNodeSpace(touch->getLocation()), true);
}

void MarkingForwardScene::onTouchEnded(engine::Touch*) {
    steered.touchEnded();
    if (steered.player && steered.isWithin(MarkReach, ballDropPosition)) {
        steered.player->wait();
        steered.player->animate();
    }
}

void MarkingForwardScene::step(float dt) {
    InGameScene::step(dt);
    if (levelFileRefused || !ball) return;
    check();
    controlPlayer();
    if (!steered.started) return;
    movePlayers();
    if (passTimer < PassDelay) {
        passTimer += dt;
    } else if (!ballPassed) {
        passBall();
        ballPassed = true;
    }
}

void MarkingForwardScene::passBall() {
    lobBallTo(dropPoint);
}

void MarkingForwardScene::controlPlayer() {
    steered.follow(inPlay());
    if (steered.touching && inPlay() && ball->shadow && steered.isWithin(MarkReach, ball->shadow->getPosition())) {
        handleBall(steered.player);
    }
}

void MarkingForwardScene::movePlayers() {
    if (gameState != Playing) {
        stopPlayers();
        return;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    if (!ballPassed) {
        // Each runs to the mirror of where it stood when play began, across the middle.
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
    if (!chasingOpponent) chasingOpponent = getClosestPlayerToPosition(opponents, reference);
    chasingOpponent->moveTo(ball->sprite->getPosition(), 0.0f);
}

bool MarkingForwardScene::isOpponent(const FootyPlayer* player) const {
    return std::find(opponents.begin(), opponents.end(), player) != opponents.end();
}

void MarkingForwardScene::stopBall() {
    ball->travelSpeed = 0.0f;
    if (ball->body) ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
}

void MarkingForwardScene::handleCollisionGameObject(GameObject* a, GameObject* b) {
    InGameScene::handleCollisionGameObject(a, b);
    if (FootyPlayer* player = playerTouchingBall(a, b)) handleBall(player);
}

void MarkingForwardScene::handleBall(FootyPlayer* player) {
    if (!ball || !ball->body || !player) return;
    if (player == steered.player && GetZPosition(ball->body) > MarkHeight) {
        stopBall();
        if (inPlay()) openSpoilCloseUp(0);
    } else if (isOpponent(player)) {
        stopBall();
        SetZPosition(ball->body, 20.0f);
        if (inPlay()) gameState = Turnover;
    }
}

void MarkingForwardScene::handleCollisionWithGroundWithObj(GameObject* object) {
    InGameScene::handleCollisionWithGroundWithObj(object);
    if (ball && object == ball && ball->flightState != BallFlight::Placed && inPlay()) gameState = Turnover;
}

void MarkingForwardScene::check() {
    if (inPlay() && isBallOffScreen()) gameState = Turnover;
}

void MarkingForwardScene::displayInstruction() {
    const engine::Vec2 at = steered.position();
    const float height = engine::Director::getInstance()->getWinSize().height;
    displayInstruction(engine::Vec2(at.x - 10.0f, height - at.y - 10.0f), engine::Size(150.0f, 150.0f), 2, 8);
}
