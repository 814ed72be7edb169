/*
 * Sets up the loose-ball variant of the contested kick: it supplies the ranges, the sign
 * placement, who may catch and the countdown, and leaves the play itself to the base. The level
 * file is read in two passes, the base's sections and then the progress time that belongs to the
 * bar added in addSceneExtras.
 */
#include "scenes/loose_ball_scene.h"

#include "engine/director.h"
#include "framework/scene_around.h"

LooseBallScene* LooseBallScene::create() {
    return engine::create<LooseBallScene>();
}

engine::Scene* LooseBallScene::createScene(const std::string& name) {
    return buildSceneAround<LooseBallScene>([&name](LooseBallScene& layer) { layer.sceneName = name; });
}

const LevelSections& LooseBallScene::levelSections() {
    static const LevelSections sections = joinSections(InGameScene::levelSections(), {ProgressTime});
    return sections;
}

bool LooseBallScene::init() {
    if (!ContestedKickScene::init()) return false;
    // init clears the name, so createScene's name has to be assigned after it has run.
    sceneName = "";
    opponents.clear();
    passingBallSigns.clear();
    catchingPlayer = nullptr;
    chasingOpponent = nullptr;

    rules.passingSignScale = scaleDiagonal * 0.5f;
    rules.passingSignOffset = engine::Vec2(scaleX * 6.0f, scaleY * 25.0f);
    rules.teammateRange = {scaleDiagonal * 80.0f, scaleDiagonal * 20.0f};
    rules.opponentRange = {scaleDiagonal * 80.0f, scaleDiagonal * 80.0f};
    return true;
}

void LooseBallScene::getInfoFromFile(const std::string& name, const std::string& extension) {
    ContestedKickScene::getInfoFromFile(name, extension);
    readProgressTime(name, extension);
}

void LooseBallScene::dealCatching() {
    for (FootyPlayer* player : players) player->canCatchBall = player->isTeammate ? !haveGoal : true;
}

void LooseBallScene::addSceneExtras() {
    addProgressBar();
}

void LooseBallScene::displayInstruction() {
    if (!ball) return;
    // Beside the ball object itself, not its picture.
    const engine::Vec2 at = ball->getPosition();
    const float height = engine::Director::getInstance()->getWinSize().height;
    // The text is placed by its distance from the top: in a window 320 high, a ball at y 100 gives
    // 220.
    InGameScene::displayInstruction(engine::Vec2(at.x, height - at.y), engine::Size(165.0f, 150.0f), 1, 8);
}
