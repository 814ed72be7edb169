/*
 * Plays a set kick on top of the contested-kick rules, either as a single match attempt or as a
 * run of arcade attempts. init fills in the match rules and runRecipe replaces the result states
 * when the host is in arcade mode. In arcade, handleGameState turns a result into a sound, a
 * message and a change of lives, then parks gameState at ArcadeDone. handleEndArcade waits in that
 * state before it starts the next attempt or leaves.
 */
#include "scenes/free_kick_scene.h"

#include "bridge/manager_wrapper.h"
#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/random.h"
#include "framework/scene_around.h"
#include "framework/sound_helpers.h"

FreeKickScene* FreeKickScene::create() {
    return engine::create<FreeKickScene>();
}

engine::Scene* FreeKickScene::createScene(const std::string& name) {
    return buildSceneAround<FreeKickScene>([&name](FreeKickScene& layer) { layer.sceneName = name; });
}

bool FreeKickScene::init() {
    if (!ContestedKickScene::init()) return false;
    catchingPlayer = nullptr;
    sceneName = "";

    rules.goalPostState = Behind;
    rules.behindPostState = Turnover;
    rules.contactsAfterResult = false;
    rules.distanceAtPlayer = true;
    rules.goalDistanceAtPost = true;
    rules.playersWaitForKick = true;
    rules.dropSpread = engine::Vec2(scaleX * 5.0f, scaleY * 5.0f);
    rules.teammateRange = {scaleDiagonal * 80.0f, scaleDiagonal * 20.0f};
    rules.opponentRange = rules.teammateRange;
    rules.catcherNearestLanding = false;
    rules.passingSignScale = scaleDiagonal * 0.5f;
    rules.passingSignOffset = engine::Vec2(scaleX * 6.0f, scaleY * 25.0f);
    rules.tutorialDelay = 1.0f;
    return true;
}

void FreeKickScene::runRecipe() {
    // The flag and the arcade states are set before the base's recipe runs, because
    // defaultSceneName and addSceneExtras both choose by the flag.
    isArcade = bridge::ManagerWrapper::getIsArcade();
    if (isArcade) {
        // Every end of an attempt is a miss or a success.
        rules.goalZoneState = ArcadeSuccess;
        rules.teammateHoldsState = ArcadeSuccess;
        rules.behindZoneState = rules.goalPostState = rules.behindPostState = ArcadeMiss;
        rules.opponentHoldsState = rules.offScreenState = ArcadeMiss;
    }
    ContestedKickScene::runRecipe();
}

void FreeKickScene::dealCatching() {
    for (FootyPlayer* player : players) {
        player->canCatchBall = player->isTeammate ? !haveGoal : engine::randomMinus1To1() > 0.0f;
    }
}

void FreeKickScene::addSceneExtras() {
    if (!isArcade) return;
    // The base has put up the back button already: a second one would carry
    // the same name for scripts.
    addHUDLayer();
    lives = 3;
}

void FreeKickScene::stepScene(float dt) {
    ContestedKickScene::stepScene(dt);
    if (levelFileRefused || !ball) return;
    if (isArcade) handleEndArcade();
}

InGameScene::KickCloseUpExit FreeKickScene::settleKickCloseUpMiss() {
    return isArcade ? handleAfterKickCloseUp(ArcadeMiss) : ContestedKickScene::settleKickCloseUpMiss();
}

void FreeKickScene::displayInstruction() {
    if (!ball) return;
    const engine::Vec2 at = positionOf(ball);
    const float height = engine::Director::getInstance()->getWinSize().height;
    // Positions count up from the bottom, while the height passed here counts down from the top:
    // in a window 320 high, a ball at (240, 100) gives (238, 217).
    InGameScene::displayInstruction(engine::Vec2(at.x - 2.0f, height - at.y - 3.0f), engine::Size(165.0f, 150.0f), 0,
                                    8);
}

void FreeKickScene::handleGameState() {
    if (!isArcade) {
        InGameScene::handleGameState();
        return;
    }
    checkBallStop();
    // A turnover has no meaning of its own in arcade, so it is folded into the miss before the
    // results are handled.
    if (gameState == Turnover) gameState = ArcadeMiss;
    if (gameState == ArcadeMiss) {
        playSoundWithName(engine::cRandom() % 2 == 0 ? "Crowd-MissPass" : "Crowd-MissShot");
        displayGameStateResult("FAIL");
        // Leaving the result state at once keeps the next call from taking a second life for the
        // same miss.
        gameState = ArcadeDone;
        if (lives > 0) {
            --lives;
            removeLife(lives);
        }
    } else if (gameState == ArcadeSuccess) {
        playSoundWithName("Crowd-Goal");
        displayGameStateResult("SUCCESS");
        gameState = ArcadeDone;
        // A success wins a life back only when one has been lost, so the count never passes three.
        if (lives <= 2) {
            ++lives;
            addLife(lives);
        }
        addScore();
        bridge::ManagerWrapper::levelUp();
    }
}

void FreeKickScene::handleEndArcade() {
    if (gameState != ArcadeDone) return;
    // Adds a fixed sixtieth of a second per call and ignores dt, so the pause is about 180 frames,
    // which is three seconds at 60 frames a second.
    arcadeEndTimer += 1.0f / 60.0f;
    if (arcadeEndTimer <= 3.0f) return;
    // levelUp has already run for a success by now, so the level tested is the one about to be
    // played.
    if (lives != 0 && bridge::ManagerWrapper::getLevel() <= 20) {
        reset();
    } else {
        back();
    }
}

void FreeKickScene::reset() {
    arcadeEndTimer = 0.0f;
    ContestedKickScene::reset();
    dealCatching();
}
