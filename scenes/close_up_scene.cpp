/*
 * Fills the window with a background picture and leaves in one of two ways: by popping itself off
 * the director's stack, or by calling back() on the scene underneath.
 */
#include "scenes/close_up_scene.h"

#include "bridge/manager_wrapper.h"
#include "engine/director.h"

bool CloseUpScene::init() {
    if (!GameArea2D::init()) return false;
    // The ball and the walls have no heights to compare: plain contacts.
    isometricContacts = false;
    previousScene = nullptr;
    splash = nullptr;
    return true;
}

void CloseUpScene::addGroundTexture() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create("ballTouchSceneBg.png");
    background->setPosition(window.width / 2.0f, window.height / 2.0f);
    const engine::Size picture = background->getContentSize();
    // Each axis gets its own factor, so the picture may be distorted: 480 x 320 in a window of 960
    // x 480 scales by 2 and 1.5. A picture without size would divide by zero.
    if (picture.width > 0.0f && picture.height > 0.0f) {
        background->setScaleX(window.width / picture.width);
        background->setScaleY(window.height / picture.height);
    }
    gameNode->addChild(background, 0);
}

void CloseUpScene::switchScene() {
    engine::Director::getInstance()->popScene();
}

void CloseUpScene::handBackThroughPreviousScene() {
    if (bridge::ManagerWrapper::getIsTutorial()) bridge::ManagerWrapper::finishTutorial();
    if (previousScene) previousScene->back();
}

void CloseUpScene::push(engine::Scene* closeUp) {
    if (closeUp) engine::Director::getInstance()->pushScene(closeUp);
}
