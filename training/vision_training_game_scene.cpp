/*
 * Settles a pass by who ends up with the ball. It can be won in two ways: handleBall acts on
 * direct contact and writes the outcome at once, while identifyCatchingBallPlayers names a catcher
 * near the landing point and checkGameStatus waits until that player has the ball. Both share
 * catcher, which lasts until retry clears it.
 */
#include "training/vision_training_game_scene.h"

#include "actors/actor_codes.h"
#include "framework/scene_around.h"

#include <vector>

#include "engine/random.h"
#include "framework/physics_world.h"

VisionTrainingGameScene* VisionTrainingGameScene::create() {
    return engine::create<VisionTrainingGameScene>();
}

engine::Scene* VisionTrainingGameScene::createScene(const std::string& name) {
    return buildSceneAround<VisionTrainingGameScene>([&name](VisionTrainingGameScene& drill) { drill.sceneName = name; });
}

bool VisionTrainingGameScene::init() {
    if (!TrainingGameScene::init()) return false;
    catcher = nullptr;
    return true;
}

void VisionTrainingGameScene::runRecipe() {
    runKickingDrillRecipe(LevelName, TutorialIndex, 1.0f);
    if (levelFileRefused) return;
    // Only teammates are set here, so on the first attempt opponents keep the catching ability
    // they already have; retry deals it anew.
    for (FootyPlayer* player : players) {
        if (player->isTeammate) player->canCatchBall = true;
    }
}

void VisionTrainingGameScene::step(float dt) {
    TrainingGameScene::step(dt);
    if (levelFileRefused || !ball) return;
    // The status comes before movement, so an outcome found in this frame already stops the
    // players in movePlayers.
    checkGameStatus();
    movePlayers();
    identifyCatchingBallPlayers();
}

void VisionTrainingGameScene::handleCollisionGameObject(GameObject* a, GameObject* b) {
    InGameScene::handleCollisionGameObject(a, b);
    if (gameState != Playing || ball->caught) return;
    // The cast gives null for posts, lines and contacts without the ball, which are then ignored.
    if (auto* player = dynamic_cast<FootyPlayer*>(otherThanBall(a, b))) handleBall(player);
}

void VisionTrainingGameScene::handleBall(FootyPlayer* player) {
    // For an opponent, chaseBall restores this height once the ball is more than 20 points away.
    SetZSize(player->body, 0.0f);
    if (ball->body) ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    if (player->isTeammate || player->canCatchBall) {
        catcher = player;
        playerCatchBallWithBehavior(FootyPlayer::CaughtOnContact, player);
        gameState = player->isTeammate ? DrillSuccess : DrillFail;
        return;
    }
    kickBallFrom(player, bottomEdgeTarget());
}

void VisionTrainingGameScene::checkGameStatus() {
    TrainingGameScene::checkGameStatus();
    checkBallOffScreen();
    if (gameState != Playing || !catcher || !catcher->hasBall) return;
    gameState = catcher->isTeammate ? DrillSuccess : DrillFail;
}

void VisionTrainingGameScene::retry() {
    // Cleared before the base deals fresh players, as the pointer would otherwise outlast the
    // player it names.
    catcher = nullptr;
    TrainingGameScene::retry();
    if (levelFileRefused) return;
    for (FootyPlayer* player : players) {
        player->canCatchBall = player->isTeammate || engine::randomMinus1To1() > 0.0f;
    }
}

void VisionTrainingGameScene::movePlayers() {
    if (gameState != Playing) {
        stopPlayers();
        return;
    }
    for (FootyPlayer* player : players) {
        if (player->isTeammate) {
            // Asked for only on a change of state, so a waiting teammate is not told to wait again
            // every frame.
            if (player->state != PlayerState::Wait) player->wait();
        } else if (player->state != PlayerState::Catch) {
            chaseBall(player, ChaseReach);
        }
    }
}

void VisionTrainingGameScene::identifyCatchingBallPlayers() {
    // The first choice holds for the attempt; a later frame cannot hand the catch to someone else.
    if (catcher) return;
    // The radius follows the screen: at scaleDiagonal 1.5 it is 30 points.
    const std::vector<FootyPlayer*> candidates = catchersWaitingForLanding(20.0f * scaleDiagonal);
    if (candidates.empty()) return;
    catcher = getClosestPlayerToPosition(candidates, ballGroundPoint());
    settleContest(candidates, catcher);
}
