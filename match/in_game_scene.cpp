/*
 * Links the match scene with its kick and spoil close-ups through callbacks. Openers are installed
 * by kind in one map shared by the scenes; when a play calls for a close-up, the scene runs the
 * opener for that kind, or logs and carries on if there is none. The remaining methods are the
 * answers a close-up gets about a hit, a miss or being left, and they lead back to the host, the
 * ball or handleGameState.
 */
#include "match/in_game_scene.h"

#include <map>

#include "bridge/manager_wrapper.h"
#include "engine/director.h"
#include "engine/log.h"
#include "framework/sound_helpers.h"
#include "match/countdown_bar.h"

namespace {

struct InstalledCloseUp {
    InGameScene::CloseUpOpener opener;
    std::vector<std::string> pictures;
};

std::map<InGameScene::CloseUp, InstalledCloseUp>& installedCloseUps() {
    // Created on first use, so an opener can be installed from start-up code in any order.
    static std::map<InGameScene::CloseUp, InstalledCloseUp> closeUps;
    return closeUps;
}

// Asking for a kind that isn't installed adds an entry with an empty opener. It tests as false,
// which is why callers check it before the call.
InGameScene::CloseUpOpener& installedOpener(InGameScene::CloseUp kind) { return installedCloseUps()[kind].opener; }

}  // namespace

void InGameScene::setCloseUpOpener(CloseUp kind, CloseUpOpener opener, std::vector<std::string> pictures) {
    // Installing a kind again replaces both its opener and its pictures.
    installedCloseUps()[kind] = {std::move(opener), std::move(pictures)};
}

void InGameScene::prepareLaterPictures() {
    // The aim's arrow and landing cross, the result banner, a countdown, and the close-ups'.
    std::vector<std::string> pictures = {"ballArrow.png", "game_cross.png", "rectangle 1280x320.png",
                                         countdown_bar::PictureName};
    for (const auto& [kind, closeUp] : installedCloseUps()) {
        if (closeUp.opener) pictures.insert(pictures.end(), closeUp.pictures.begin(), closeUp.pictures.end());
    }
    engine::Director::getInstance()->preparePictures(pictures);
}

void InGameScene::openKickCloseUp(int moveKind) {
    if (const CloseUpOpener& opener = installedOpener(CloseUp::Kick)) {
        opener(*this, moveKind);
        return;
    }
    engine::log("no kick close-up to open: the aim is dropped");
    // Without a close-up the kick can't go on, so the aim is undone and the ball can be touched
    // again.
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
        // Set before the call, so a second contact that arrives while the opener runs is already
        // turned away. With no opener it stays false.
        spoilCloseUpOpened = true;
        opener(*this, moveKind);
        return;
    }
    engine::log("no spoil close-up to open: the play goes on");
}

bool InGameScene::kickMenusAfterReset() const {
    return bridge::ManagerWrapper::getIsArcade();
}

InGameScene::KickCloseUpExit InGameScene::settleKickCloseUpMiss() {
    playSoundWithName("Crowd-MissPass");
    bridge::ManagerWrapper::finishGameSceneWithStatus(StatusTurnover);
    return KickCloseUpExit::HandBack;
}

InGameScene::KickCloseUpExit InGameScene::handleAfterKickCloseUp(int state) {
    setGameSceneState(state);
    // The state is set now but acted on half a second later, after the close-up has been told to
    // pop.
    scheduleOnce([this](float) { handleGameState(); }, 0.5f, "closeUpMiss");
    return KickCloseUpExit::PopBack;
}

InGameScene::SpoilCloseUpVerdict InGameScene::settleSpoilCloseUp(bool hit) {
    bridge::ManagerWrapper::finishGameSceneWithStatus(hit ? StatusSpoilOrMark : StatusFailToDefend);
    return {hit ? spoilCloseUpSuccessText() : "Fail to catch", true};
}

int InGameScene::kickTypeOfBall(int fallback) const {
    return ball ? ball->kickType : fallback;
}

float InGameScene::closeUpBallDropSpeed() {
    // A speed of zero counts as not set and is replaced in the member too, so later readers also
    // get 10.
    if (ballDropSpeed == 0.0f) ballDropSpeed = 10.0f;
    return ballDropSpeed;
}

void InGameScene::kickCloseUpBallTouched(GameIsoObject* closeUpBall, engine::Vec2 point) {
    setInteractiveObject(closeUpBall);
    setBallTouchPostion(point);
}

void InGameScene::kickCloseUpLeft(bool struck) {
    // After a strike the ball is sent off; otherwise only the aim's arrow is taken away.
    if (struck) {
        moveBall();
    } else {
        removeArrow();
    }
}

void InGameScene::spoilCloseUpLeft() {
    scheduleOnce([this](float) { handleGameState(); }, 0.5f, "spoilCloseUpLeft");
}
