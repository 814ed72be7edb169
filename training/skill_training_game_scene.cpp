/*
 * Judges one kick at goal by adding rules to the training base: a contact can fail on a post, a
 * height miss is tested against boundaries and goal zones, and each frame tests for rest and the
 * screen edge.
 */
#include "training/skill_training_game_scene.h"

#include "framework/scene_around.h"

SkillTrainingGameScene* SkillTrainingGameScene::create() {
    return engine::create<SkillTrainingGameScene>();
}

engine::Scene* SkillTrainingGameScene::createScene(const std::string& name) {
    return buildSceneAround<SkillTrainingGameScene>([&name](SkillTrainingGameScene& drill) { drill.sceneName = name; });
}

void SkillTrainingGameScene::runRecipe() {
    runKickingDrillRecipe(LevelName, TutorialIndex, 0.25f);
}

void SkillTrainingGameScene::stepScene(float dt) {
    TrainingGameScene::stepScene(dt);
    if (levelFileRefused) return;
    checkGameStatus();
}

void SkillTrainingGameScene::handleCollisionGameObject(GameObject* a, GameObject* b) {
    InGameScene::handleCollisionGameObject(a, b);
    failOnPost(a, b);
}

void SkillTrainingGameScene::handleZMissWithGameObject(GameObject* a, GameObject* b) {
    TrainingGameScene::handleZMissWithGameObject(a, b);
    checkGoalZoneCrossing(a, b);
}

void SkillTrainingGameScene::checkGameStatus() {
    // The resting-ball rule may already have ended play; checkBallOffScreen then returns at once,
    // so the first verdict stands.
    TrainingGameScene::checkGameStatus();
    checkBallOffScreen();
}
