/*
 * Plays an attempt frame by frame: the runner follows the steering input, and only once steering
 * has started do the players move and the timer run towards the single kick. Reading the level
 * supplies the runner's start, initGame resets the attempt, and retry repeats it.
 */
#include "training/runner_drill_scene.h"

void RunnerDrillScene::runRunnerDrillRecipe(int tutorialIndex) {
    sceneName = LevelName;
    runSteeredRecipe(LevelName, tutorialIndex, engine::Size(150.0f, 150.0f));
}

void RunnerDrillScene::getInfoFromFile(const std::string& name, const std::string& extension) {
    TrainingGameScene::getInfoFromFile(name, extension);
    if (levelFileRefused) return;
    LevelFileReader reader = openLevelFile(name, extension);
    if (const std::optional<engine::Vec2> start = reader.point(StartSection)) steeredStart = *start;
}

void RunnerDrillScene::initGame() {
    steered.place(*this, steeredStart);
    elapsed = 0.0f;
    passed = false;
}

void RunnerDrillScene::stepScene(float dt) {
    TrainingGameScene::stepScene(dt);
    if (levelFileRefused || !ball) return;
    check();
    controlPlayer();
    if (!steered.started) return;
    movePlayers();
    // Time is added before the kick is tried: with a delay of 1.0 and frames of 0.25, four frames
    // fill the timer and the fifth kicks.
    if (elapsed < passDelay()) {
        elapsed += dt;
    } else if (!passed) {
        passBall();
        passed = true;
    }
}

void RunnerDrillScene::controlPlayer() {
    steered.follow(inPlay());
}

void RunnerDrillScene::check() {
    if (inPlay() && isBallOffScreen()) gameState = DrillFail;
}

void RunnerDrillScene::handleCollisionGameObject(GameObject* a, GameObject* b) {
    InGameScene::handleCollisionGameObject(a, b);
    if (FootyPlayer* player = playerTouchingBall(a, b)) handleBall(player);
}

void RunnerDrillScene::retry() {
    // The old runner is removed first, since initGame places another below.
    steered.remove(*this);
    TrainingGameScene::retry();
    if (levelFileRefused) return;
    initGame();
}
