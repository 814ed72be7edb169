#include "training/power_training_game_scene.h"

#include "actors/actor_codes.h"
#include "engine/c_random.h"
#include "framework/scene_around.h"

#include <vector>

#include "framework/physics_world.h"

PowerTrainingGameScene* PowerTrainingGameScene::create() {
    return engine::create<PowerTrainingGameScene>();
}

engine::Scene* PowerTrainingGameScene::createScene(const std::string& name) {
    return buildSceneAround<PowerTrainingGameScene>([&name](PowerTrainingGameScene& drill) { drill.sceneName = name; });
}

bool PowerTrainingGameScene::init() {
    if (!TrainingGameScene::init()) return false;
    catcher = nullptr;
    return true;
}

void PowerTrainingGameScene::runRecipe() {
    runKickingDrillRecipe(LevelName, TutorialIndex, 0.25f);
    if (levelFileRefused) return;
    dealCatching();
}

void PowerTrainingGameScene::dealCatching() {
    for (FootyPlayer* player : players) player->canCatchBall = (engine::cRandom() & 1) != 0;
}

void PowerTrainingGameScene::step(float dt) {
    TrainingGameScene::step(dt);
    if (levelFileRefused || !ball) return;
    movePlayers();
    identifyCatchingBallPlayers();
    checkGameStatus();
    handleGameState();
}

void PowerTrainingGameScene::handleCollisionGameObject(GameObject* a, GameObject* b) {
    InGameScene::handleCollisionGameObject(a, b);
    failOnPost(a, b);
    // A held ball is the catcher's: nobody else takes or kicks it.
    if (gameState != Playing || ball->caught) return;
    if (auto* player = dynamic_cast<FootyPlayer*>(otherThanBall(a, b))) handleBall(player);
}

void PowerTrainingGameScene::handleZMissWithGameObject(GameObject* a, GameObject* b) {
    TrainingGameScene::handleZMissWithGameObject(a, b);
    checkGoalZoneCrossing(a, b);
}

void PowerTrainingGameScene::checkGameStatus() {
    TrainingGameScene::checkGameStatus();
    checkBallOffScreen();
}

void PowerTrainingGameScene::retry() {
    catcher = nullptr;
    TrainingGameScene::retry();
    if (levelFileRefused) return;
    dealCatching();
}

void PowerTrainingGameScene::movePlayers() {
    if (gameState != Playing) {
        stopPlayers();
        return;
    }
    for (FootyPlayer* player : players) {
        if (player->state != PlayerState::Catch) chaseBall(player, ChaseReach);
    }
}

void PowerTrainingGameScene::identifyCatchingBallPlayers() {
    if (catcher) return;
    const std::vector<FootyPlayer*> candidates = catchersWaitingForLanding(3.0f * scaleDiagonal);
    if (candidates.empty()) return;
    catcher = candidates[static_cast<std::size_t>(engine::cRandom()) % candidates.size()];
    settleContest(candidates, catcher);
}

void PowerTrainingGameScene::handleBall(FootyPlayer* player) {
    SetZSize(player->body, 0.0f);
    if (ball->body) ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    if (player->canCatchBall) {
        catcher = player;
        playerCatchBallWithBehavior(FootyPlayer::CaughtOnContact, player);
        return;
    }
    if (!player->isTeammate) {
        kickBallFrom(player, bottomEdgeTarget());
        return;
    }
    passedToTeammate = true;
    // Without goals the ball simply stops at the teammate.
    if (!haveGoal || posts.size() != 4) return;
    for (FootyPlayer* each : players) SetZSize(each->body, 0.0f);
    kickBallFrom(player, goalMouthTarget());
}

engine::Vec2 PowerTrainingGameScene::goalMouthTarget() const {
    const float left = posts[1]->sprite->getPosition().x;
    const int span = static_cast<int>(posts[2]->sprite->getPosition().x - left);
    return engine::Vec2(left + static_cast<float>(span > 0 ? engine::cRandom() % span : 0),
                        posts[0]->sprite->getPosition().y);
}
