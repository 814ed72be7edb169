/*
 * Plays a kick past players who each either catch the ball or kick it on. Every frame stepScene
 * moves them, looks for a waiting catcher and then judges the attempt, while contacts come in
 * through handleCollisionGameObject and end in playWithBall. Both ways to a catch share catcher
 * and depend on canCatchBall, which dealCatching sets for each attempt.
 */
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

void PowerTrainingGameScene::runRecipe() {
    runKickingDrillRecipe(LevelName, TutorialIndex, 0.25f);
    if (levelFileRefused) return;
    dealCatching();
}

void PowerTrainingGameScene::dealCatching() {
    // One toss a player, so an attempt may have no catcher or nothing but catchers.
    for (FootyPlayer* player : players) player->canCatchBall = (engine::cRandom() & 1) != 0;
}

void PowerTrainingGameScene::stepScene(float dt) {
    TrainingGameScene::stepScene(dt);
    if (levelFileRefused || !ball) return;
    movePlayers();
    identifyCatchingBallPlayers();
    checkGameStatus();
    handleGameState();
}

void PowerTrainingGameScene::handleCollisionGameObject(GameObject* a, GameObject* b) {
    InGameScene::handleCollisionGameObject(a, b);
    failOnPost(a, b);
    takeFreeBall(a, b);
}

void PowerTrainingGameScene::handleZMissWithGameObject(GameObject* a, GameObject* b) {
    TrainingGameScene::handleZMissWithGameObject(a, b);
    checkGoalZoneCrossing(a, b);
}

void PowerTrainingGameScene::checkGameStatus() {
    TrainingGameScene::checkGameStatus();
    checkBallOffScreen();
}

void PowerTrainingGameScene::runForBall(FootyPlayer* player) {
    if (player->state != PlayerState::Catch) chaseBall(player, ChaseReach);
}

FootyPlayer* PowerTrainingGameScene::chooseCatcher(const std::vector<FootyPlayer*>& candidates) {
    // The list must not be empty, or the modulo divides by zero; identifyCatchingBallPlayers
    // returns before calling with none.
    return candidates[static_cast<std::size_t>(engine::cRandom()) % candidates.size()];
}

void PowerTrainingGameScene::playWithBall(FootyPlayer* player) {
    if (player->canCatchBall) {
        // Setting it here also ends the search for a waiting catcher.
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

// Needs the posts, whose count playWithBall checks first. Posts 1 and 2 bound x and post 0 gives
// y: with them at 140 and 180 the span is 40 and x falls from 140 to 179. A span of zero or less
// aims at post 1 and skips the modulo.
engine::Vec2 PowerTrainingGameScene::goalMouthTarget() const {
    const float left = posts[1]->sprite->getPosition().x;
    const int span = static_cast<int>(posts[2]->sprite->getPosition().x - left);
    return engine::Vec2(left + static_cast<float>(span > 0 ? engine::cRandom() % span : 0),
                        posts[0]->sprite->getPosition().y);
}
