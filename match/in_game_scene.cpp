#include "match/in_game_scene.h"

#include <algorithm>

#include "engine/log.h"

namespace {

InGameScene::KickCloseUpOpener& installedOpener() {
    static InGameScene::KickCloseUpOpener opener;
    return opener;
}

}  // namespace

void InGameScene::setKickCloseUpOpener(KickCloseUpOpener opener) {
    installedOpener() = std::move(opener);
}

InGameScene::~InGameScene() {
    // Bodies first: the objects then point at none.
    world.reset();
    secondWorld.reset();
}

bool InGameScene::init() {
    if (!GameArea2D::init()) return false;
    schedule([this](float dt) { step(dt); }, "step");
    return true;
}

void InGameScene::openKickCloseUp(int moveKind) {
    if (const KickCloseUpOpener& opener = installedOpener()) {
        opener(*this, moveKind);
        return;
    }
    engine::log("no kick close-up to open: the aim is dropped");
    removeArrow();
    removeDropSign();
    isAiming = false;
    if (ball && ball->touchArea) ball->touchArea->setVisible(true);
}

void InGameScene::discard(GameObject* object) {
    if (!object) return;
    engine::RefPtr<GameObject> hold(object);
    if (object->body && world) {
        world->DestroyBody(object->body);
        // A locked world (a contact callback) keeps the body until the deferred pass.
        if (object->body) markBodyForDestruction(object);
    }
    heldObjects.erase(std::remove_if(heldObjects.begin(), heldObjects.end(),
                                     [object](const engine::RefPtr<GameObject>& held) { return held.get() == object; }),
                      heldObjects.end());
}

void InGameScene::detach(engine::Node* node) {
    if (node && node->getParent()) node->removeFromParent();
}
