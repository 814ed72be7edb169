#include "scenes/set_shot_scene.h"

#include "engine/director.h"
#include "framework/scene_around.h"

engine::Scene* SetShotScene::createScene(const std::string& name) {
    return buildSceneAround<SetShotScene>([&name](SetShotScene& layer) { layer.sceneName = name; });
}

bool SetShotScene::init() {
    if (!ContestedKickScene::init()) return false;
    sceneName = "";
    // As the umpire rules it: a goal post gives a behind, a behind post sends
    // the ball out of bounds.
    rules.goalPostState = Behind;
    rules.behindPostState = Turnover;
    rules.contactsAfterResult = false;
    rules.goalDistanceAtPost = true;
    return true;
}

void SetShotScene::displayInstruction() {
    if (!ball) return;
    const engine::Vec2 at = positionOf(ball);
    const float height = engine::Director::getInstance()->getWinSize().height;
    InGameScene::displayInstruction(engine::Vec2(at.x, height - at.y), engine::Size(165.0f, 150.0f), 0, 8);
}
