/*
 * Decides a pass by who ends up with the ball. Each frame applies the fail rules, moves the
 * players and looks for catchers, while contacts can bring a player to the free ball. A teammate's
 * catch succeeds and an opponent's fails, whether playWithBall settles it or checkGameStatus finds
 * the catcher holding the ball.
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

void VisionTrainingGameScene::runRecipe() {
    runKickingDrillRecipe(LevelName, TutorialIndex, 1.0f);
    if (levelFileRefused) return;
    for (FootyPlayer* player : players) {
        if (player->isTeammate) player->canCatchBall = true;
    }
}

void VisionTrainingGameScene::stepScene(float dt) {
    TrainingGameScene::stepScene(dt);
    // Tested after the base step because that step may have retried the attempt and reset the
    // scene.
    if (levelFileRefused || !ball) return;
    checkGameStatus();
    movePlayers();
    identifyCatchingBallPlayers();
}

void VisionTrainingGameScene::handleCollisionGameObject(GameObject* a, GameObject* b) {
    InGameScene::handleCollisionGameObject(a, b);
    takeFreeBall(a, b);
}

void VisionTrainingGameScene::playWithBall(FootyPlayer* player) {
    if (player->isTeammate || player->canCatchBall) {
        catcher = player;
        playerCatchBallWithBehavior(FootyPlayer::CaughtOnContact, player);
        gameState = player->isTeammate ? DrillSuccess : DrillFail;
        return;
    }
    // No verdict is written here: the attempt stays open until a later rule, such as the ball
    // leaving the screen, settles it.
    kickBallFrom(player, bottomEdgeTarget());
}

void VisionTrainingGameScene::checkGameStatus() {
    TrainingGameScene::checkGameStatus();
    checkBallOffScreen();
    if (gameState != Playing || !catcher || !catcher->hasBall) return;
    gameState = catcher->isTeammate ? DrillSuccess : DrillFail;
}

void VisionTrainingGameScene::dealCatching() {
    for (FootyPlayer* player : players) {
        // Teammates short-circuit the test and draw no random number; an opponent drawing 0.3 can
        // catch, one drawing 0 or -0.3 cannot.
        player->canCatchBall = player->isTeammate || engine::randomMinus1To1() > 0.0f;
    }
}

void VisionTrainingGameScene::runForBall(FootyPlayer* player) {
    if (player->isTeammate) {
        if (player->state != PlayerState::Wait) player->wait();
    } else if (player->state != PlayerState::Catch) {
        chaseBall(player, ChaseReach);
    }
}

FootyPlayer* VisionTrainingGameScene::chooseCatcher(const std::vector<FootyPlayer*>& candidates) {
    return getClosestPlayerToPosition(candidates, ballGroundPoint());
}
