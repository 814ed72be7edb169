/*
 * Passes the events of a runner drill on to one MarkedKick, which keeps the kick's state and
 * applies its rules. The level file gives it the drop points, and initGame deals a kick for each
 * attempt. After that, passBall launches the ball and movePlayers drives the opponents. The
 * attempt can end through handleBall or through the ball's contact with the ground, and both are
 * told whether play is still on.
 */
#include "training/mark_forward_training_game_scene.h"

#include "framework/scene_around.h"

const LevelSections& MarkForwardTrainingGameScene::levelSections() {
    static const LevelSections sections =
        joinSections(InGameScene::levelSections(), {StartSection, MarkedKick::DropPositionsSection});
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
    // A fresh value drops all that an earlier use of the scene left in the kick.
    markedKick = MarkedKick();
    return true;
}

void MarkForwardTrainingGameScene::runRecipe() {
    // The drill has no tutorial text of its own.
    runRunnerDrillRecipe(-1);
}

void MarkForwardTrainingGameScene::getInfoFromFile(const std::string& name, const std::string& extension) {
    RunnerDrillScene::getInfoFromFile(name, extension);
    // Drop points are read only from a file the base has accepted.
    if (levelFileRefused) return;
    LevelFileReader reader = openLevelFile(name, extension);
    markedKick.readDropPositions(reader);
}

void MarkForwardTrainingGameScene::initGame() {
    RunnerDrillScene::initGame();
    // The base goes first because the deal works on the runner and players of this attempt.
    markedKick.deal(*this, steered);
}

void MarkForwardTrainingGameScene::onTouchEnded(engine::Touch* touch) {
    RunnerDrillScene::onTouchEnded(touch);
    markedKick.fingerLifted(*this, steered);
}

void MarkForwardTrainingGameScene::passBall() {
    markedKick.kick(*this);
}

void MarkForwardTrainingGameScene::controlPlayer() {
    RunnerDrillScene::controlPlayer();
    // Reaching the ball is also tested here, by position, so the runner can take it without a body
    // contact. The inPlay test comes first, so nothing is taken once the attempt is over.
    if (inPlay() && markedKick.underTheBall(*this, steered)) handleBall(steered.player);
}

void MarkForwardTrainingGameScene::movePlayers() {
    // The others stand where their run across took them.
    markedKick.moveOpponents(*this, passed, true);
}

void MarkForwardTrainingGameScene::handleBall(FootyPlayer* player) {
    markedKick.ballReached(*this, steered, player, inPlay(), DrillFail);
}

void MarkForwardTrainingGameScene::handleCollisionWithGroundWithObj(GameObject* object) {
    InGameScene::handleCollisionWithGroundWithObj(object);
    // inPlay is asked after the base has handled the landing, so a result set there is respected.
    markedKick.ballGrounded(*this, object, inPlay(), DrillFail);
}
