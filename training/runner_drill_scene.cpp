#include "training/runner_drill_scene.h"

#include "engine/director.h"

namespace {

constexpr LevelSection RunnerStart{"player", "position", LevelEntryType::Point, LevelEntryNeed::Required};

}  // namespace

const LevelSection& RunnerDrillScene::runnerStartSection() {
    return RunnerStart;
}

bool RunnerDrillScene::init() {
    if (!TrainingGameScene::init()) return false;
    steered = SteeredPlayer();
    return true;
}

void RunnerDrillScene::runRunnerDrillRecipe(int tutorialIndex) {
    sceneName = LevelName;
    getInfoFromFile(sceneName, "plist");
    TrainingGameScene::runRecipe();
    if (levelFileRefused) return;
    initGame();
    if (!tutorial || tutorialIndex < 0) return;
    scheduleOnce(
        [this, tutorialIndex](float) {
            const engine::Vec2 at = steered.position();
            const float height = engine::Director::getInstance()->getWinSize().height;
            displayInstruction(engine::Vec2(at.x - 10.0f, height - at.y - 10.0f), engine::Size(150.0f, 150.0f),
                               tutorialIndex, 8);
        },
        0.25f, "tutorial");
}

void RunnerDrillScene::getInfoFromFile(const std::string& name, const std::string& extension) {
    TrainingGameScene::getInfoFromFile(name, extension);
    if (levelFileRefused) return;
    LevelFileReader reader = openLevelFile(name, extension);
    if (const std::optional<engine::Vec2> start = reader.point(RunnerStart)) runnerStart = *start;
}

void RunnerDrillScene::initGame() {
    steered.place(*this, runnerStart);
    elapsed = 0.0f;
    passed = false;
}

void RunnerDrillScene::step(float dt) {
    TrainingGameScene::step(dt);
    if (levelFileRefused || !ball) return;
    check();
    controlPlayer();
    if (!steered.started) return;
    movePlayers();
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
    steered.remove(*this);
    TrainingGameScene::retry();
    if (levelFileRefused) return;
    initGame();
}

bool RunnerDrillScene::onTouchBegan(engine::Touch* touch) {
    steered.touchBegan(convertToNodeSpace(touch->getLocation()));
    return true;
}

void RunnerDrillScene::onTouchMoved(engine::Touch* touch) {
    steered.touchMoved(convertToNodeSpace(touch->getLocation()), true);
}

void RunnerDrillScene::onTouchEnded(engine::Touch*) {
    steered.touchEnded();
}
