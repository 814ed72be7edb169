/*
 * Plays a level in which the user steers one player under a long kick. Steering is left to
 * `steered`; the kick, its chasing opponents and the judging of who gets the ball are left to
 * `markedKick`. Each frame first looks for a lost ball, then moves the steered player, and once
 * play has started moves the opponents and runs the timer that releases the kick. Collisions and
 * landings are passed on to `markedKick` too.
 */
#include "scenes/marking_forward_scene.h"

#include "framework/scene_around.h"

const LevelSections& MarkingForwardScene::levelSections() {
    static const LevelSections sections =
        joinSections(InGameScene::levelSections(), {StartSection, MarkedKick::DropPositionsSection});
    return sections;
}

MarkingForwardScene* MarkingForwardScene::create() {
    return engine::create<MarkingForwardScene>();
}

engine::Scene* MarkingForwardScene::createScene(const std::string& name) {
    return buildSceneAround<MarkingForwardScene>([&name](MarkingForwardScene& layer) { layer.sceneName = name; });
}

bool MarkingForwardScene::init() {
    if (!SteeredScene::init()) return false;
    markedKick = MarkedKick();
    sceneName = "";
    return true;
}

void MarkingForwardScene::getInfoFromFile(const std::string& name, const std::string& extension) {
    InGameScene::getInfoFromFile(name, extension);
    if (levelFileRefused) return;
    LevelFileReader reader = openLevelFile(name, extension);
    const std::optional<engine::Vec2> start = reader.point(StartSection);
    markedKick.readDropPositions(reader);
    // Both sections are read before this test, so a refusal over either leaves steeredStart as it
    // was, and `start` is dereferenced only for an accepted file.
    if (reader.refused()) return;
    steeredStart = *start;
}

void MarkingForwardScene::runRecipe() {
    runSteeredRecipe("markingforward", 2, engine::Size(150.0f, 150.0f));
}

void MarkingForwardScene::initGame() {
    steered.place(*this, steeredStart);
    ballPassed = false;
    passTimer = 0.0f;
    markedKick.deal(*this, steered);
}

void MarkingForwardScene::onTouchEnded(engine::Touch* touch) {
    SteeredScene::onTouchEnded(touch);
    markedKick.fingerLifted(*this, steered);
}

void MarkingForwardScene::stepScene(float dt) {
    InGameScene::stepScene(dt);
    if (levelFileRefused || !ball) return;
    check();
    controlPlayer();
    if (!steered.started) return;
    movePlayers();
    // The frame that fills the timer does not kick, the next one does: with a dt of 0.5, four
    // frames bring passTimer to 2.0 and the fifth kicks.
    if (passTimer < PassDelay) {
        passTimer += dt;
    } else if (!ballPassed) {
        passBall();
        ballPassed = true;
    }
}

void MarkingForwardScene::passBall() {
    markedKick.kick(*this);
}

void MarkingForwardScene::controlPlayer() {
    steered.follow(inPlay());
    // handleBall is reached from here as well as from a collision, so it can run without a
    // contact.
    if (inPlay() && markedKick.underTheBall(*this, steered)) handleBall(steered.player);
}

void MarkingForwardScene::movePlayers() {
    markedKick.moveOpponents(*this, ballPassed, false);
}

void MarkingForwardScene::handleCollisionGameObject(GameObject* a, GameObject* b) {
    InGameScene::handleCollisionGameObject(a, b);
    if (FootyPlayer* player = playerTouchingBall(a, b)) handleBall(player);
}

void MarkingForwardScene::handleBall(FootyPlayer* player) {
    markedKick.ballReached(*this, steered, player, inPlay(), Turnover);
}

void MarkingForwardScene::handleCollisionWithGroundWithObj(GameObject* object) {
    InGameScene::handleCollisionWithGroundWithObj(object);
    markedKick.ballGrounded(*this, object, inPlay(), Turnover);
}

void MarkingForwardScene::check() {
    // Tested only in play, so that an outcome already settled is not overwritten.
    if (inPlay() && isBallOffScreen()) gameState = Turnover;
}
