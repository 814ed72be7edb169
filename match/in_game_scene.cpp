#include "match/in_game_scene.h"

#include <map>

#include "bridge/manager_wrapper.h"
#include "engine/log.h"

namespace {

InGameScene::CloseUpOpener& installedOpener(InGameScene::CloseUp kind) {
    static std::map<InGameScene::CloseUp, InGameScene::CloseUpOpener> openers;
    return openers[kind];
}

}  // namespace

void InGameScene::setCloseUpOpener(CloseUp kind, CloseUpOpener opener) {
    installedOpener(kind) = std::move(opener);
}

void InGameScene::openKickCloseUp(int moveKind) {
    if (const CloseUpOpener& opener = installedOpener(CloseUp::Kick)) {
        opener(*this, moveKind);
        return;
    }
    engine::log("no kick close-up to open: the aim is dropped");
    removeArrow();
    removeDropSign();
    isAiming = false;
    if (ball && ball->touchArea) ball->touchArea->setVisible(true);
}

void InGameScene::openSpoilCloseUp(int moveKind) {
    // Two contacts in one frame (or a contact and a nearness test) would
    // otherwise push two close-ups before the first shows.
    if (spoilCloseUpOpened) return;
    if (const CloseUpOpener& opener = installedOpener(CloseUp::Spoil)) {
        spoilCloseUpOpened = true;
        opener(*this, moveKind);
        return;
    }
    engine::log("no spoil close-up to open: the play goes on");
}

bool InGameScene::kickMenusAfterReset() const {
    return bridge::ManagerWrapper::getIsArcade();
}

InGameScene::SpoilCloseUpVerdict InGameScene::settleSpoilCloseUp(bool hit) {
    bridge::ManagerWrapper::finishGameSceneWithStatus(hit ? StatusSpoilOrMark : StatusFailToDefend);
    return {hit ? spoilCloseUpSuccessText() : "Fail to catch", true};
}
