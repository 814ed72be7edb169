/*
 * Carries an attempt from verdict to retry or report. The post, boundary, goal-zone, resting and
 * off-screen rules write a fail or success into gameState, acting only while it is Playing, so the
 * first verdict holds among them. handleGameState shows the outcome and moves to DrillFinished,
 * after which stepScene waits, then retries or reports. retry counts the earlier fails and report
 * adds the last one, so a single fail must not pass through both. Tutorials take their own timed
 * ending instead.
 */
#include "training/training_game_scene.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_codes.h"
#include "bridge/manager_wrapper.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/c_random.h"
#include "engine/director.h"
#include "framework/geometry_helpers.h"
#include "framework/physics_world.h"
#include "framework/sound_helpers.h"

namespace {

// The chasers' body height once away from the ball: 0.8 × 15 / 0.5.
constexpr float ChaserZSize = 24.0f;

engine::Vec2 positionOf(const GameObject* object) {
    return object && object->sprite ? object->sprite->getPosition() : engine::Vec2();
}

}  // namespace

bool TrainingGameScene::init() {
    if (!InGameScene::init()) return false;
    sceneName = "";
    return true;
}

void TrainingGameScene::runRecipe() {
    InGameScene::runRecipe();
    if (levelFileRefused) return;
    tutorial = bridge::ManagerWrapper::getIsTutorial();
    if (!tutorial) addHUDLayer();
    lives = 3;
}

void TrainingGameScene::runKickingDrillRecipe(const std::string& levelName, int tutorialIndex, float tutorialDelay) {
    showKickMenu = true;
    // The drill's own level file, whatever name it was created with; a
    // reset reads it again under this name.
    sceneName = levelName;
    getInfoFromFile(sceneName, "plist");
    // Called by its qualified name because a drill's own runRecipe leads here; a virtual call
    // would come back into this method without end.
    TrainingGameScene::runRecipe();
    if (levelFileRefused) return;
    addBallTouchArea();
    if (!tutorial) return;
    scheduleOnce(
        [this, tutorialIndex](float) {
            if (!ball) return;
            const engine::Vec2 at = positionOf(ball);
            const float height = engine::Director::getInstance()->getWinSize().height;
            // The y is flipped to count from the top: in a window 320 high with the ball at y 100,
            // it is 320 - 100 - 3 = 217.
            displayInstruction(engine::Vec2(at.x + 2.0f, height - at.y - 3.0f), engine::Size(155.0f, 150.0f),
                               tutorialIndex, 4);
        },
        tutorialDelay, "tutorial");
}

void TrainingGameScene::getInfoFromFile(const std::string& name, const std::string& extension) {
    InGameScene::getInfoFromFile(name, extension);
    if (levelFileRefused) return;
    hostSceneCode = bridge::ManagerWrapper::getGameScene();
    // Done after the base reading so that this start position replaces the one already there; with
    // no opponents, that one stays.
    if (hostSceneCode == SceneBallAtFirstOpponent && !opponentPositions.empty()) {
        ballStartPosition = opponentPositions.front() + engine::Vec2(0.0f, -3.0f);
    }
}

void TrainingGameScene::stepScene(float dt) {
    InGameScene::stepScene(dt);
    if (levelFileRefused || gameState != DrillFinished || tutorial) return;
    endPauseTimer += dt;
    if (endPauseTimer <= EndPause) return;
    if (lastResult == DrillFail && attemptLeftAfterFail()) {
        retry();
    } else {
        reportAndLeave();
    }
}

// Must be asked before retry() or report() counts the current fail: 0 or 1 earlier fails leave
// another attempt (0 < 2, 1 < 2), while 2 do not.
bool TrainingGameScene::attemptLeftAfterFail() const {
    return failedAttemptCount < Attempts - 1;
}

void TrainingGameScene::report() {
    if (reported) return;
    reported = true;
    // retry() has counted the fails before this one. Three fails give 1, 2 and then 3 here; a
    // success after one fail stays at 1.
    if (lastResult == DrillFail) ++failedAttemptCount;
    bridge::ManagerWrapper::finishGameSceneWithStatus(failedAttemptCount);
}

void TrainingGameScene::reportAndLeave() {
    report();
    back();
}

InGameScene::SpoilCloseUpVerdict TrainingGameScene::settleSpoilCloseUp(bool hit) {
    if (hit) {
        setGameSceneState(DrillSuccess);
        if (!tutorial) {
            // Set before report() because retry() does not clear lastResult: a fail left from an
            // earlier attempt would be counted once too often.
            lastResult = DrillSuccess;
            report();
        }
        return {"SUCCESS", true};
    }
    setGameSceneState(DrillFail);
    // Run at once so that, outside a tutorial, the life is taken and lastResult is set before
    // retry() or report() below, with no end pause.
    handleGameState();
    // A tutorial ends at its first outcome; the last attempt ends the drill.
    if (tutorial) return {"FAIL", true};
    if (attemptLeftAfterFail()) {
        retry();
        return {"FAIL", false};
    }
    report();
    return {"FAIL", true};
}

void TrainingGameScene::handleGameState() {
    if (gameState != DrillFail && gameState != DrillSuccess) return;
    const bool failed = gameState == DrillFail;
    // The banner leaves the match's Finished behind; the drill's own state follows it.
    displayGameStateResult(failed ? "FAIL" : "SUCCESS");
    // A repeated call now returns at the top, so one outcome costs one life; stepScene starts its
    // end pause from this state.
    gameState = DrillFinished;
    std::string sound = failed ? "" : "TrainingSuccess";
    if (tutorial) {
        endTutorialAfterPause();
    } else if (failed) {
        lastResult = DrillFail;
        if (lives > 0) {
            // Lowered first so that lives is the index of the star to remove: 3 becomes 2, the
            // third star. A shorter lifeStars list is left alone.
            --lives;
            if (static_cast<std::size_t>(lives) < lifeStars.size()) removeLife(lives);
        }
        sound = "Error";
    } else {
        lastResult = DrillSuccess;
    }
    if (failed) walkUmpireToGoalPostOfZone();
    if (!sound.empty()) scheduleOnce([this, sound](float) { playSound(sound); }, 0.4f, "drillSound");
}

// stepScene skips its end pause in a tutorial, so this action supplies the wait, and the host is
// told before the scene is left.
void TrainingGameScene::endTutorialAfterPause() {
    runAction(engine::Sequence::create(engine::DelayTime::create(EndPause), engine::CallFunc::create([this] {
                                           finishTutorial();
                                           back();
                                       })));
}

void TrainingGameScene::retry() {
    ++failedAttemptCount;
    // The timer and restFrames belong to one attempt; rest frames carried over would cut into the
    // next attempt's 150.
    endPauseTimer = 0.0f;
    restFrames = 0;
    reset();
    if (levelFileRefused) return;
    // The reset puts the ball's touch area back, as for a kick.
    if (showKickMenu) {
        rearmKickControls();
    } else {
        removeBallTouchArea();
    }
}

void TrainingGameScene::rearmKickControls() {
    addBallTouchArea();
    const int chosen = bridge::ManagerWrapper::getChosenKickType();
    if (chosen != 0) applyChosenKickType(chosen);
}

void TrainingGameScene::handleZMissWithGameObject(GameObject* a, GameObject* b) {
    if (gameState != Playing || !ball) return;
    GameObject* other = otherThanBall(a, b);
    if (other && std::find(boundaryLines.begin(), boundaryLines.end(), other) != boundaryLines.end()) {
        gameState = DrillFail;
    }
}

void TrainingGameScene::failOnPost(GameObject* a, GameObject* b) {
    if (gameState != Playing || !isPost(otherThanBall(a, b))) return;
    playSoundWithName("Ball-Touch-Post");
    gameState = DrillFail;
}

void TrainingGameScene::checkGoalZoneCrossing(GameObject* a, GameObject* b) {
    GameObject* other = otherThanBall(a, b);
    if (goalZoneIndex(other) >= 0) checkGoal(static_cast<GameIsoObject*>(other));
}

void TrainingGameScene::checkGoal(GameIsoObject* zone) {
    if (gameState != Playing) return;
    goalZoneHit = goalZoneIndex(zone);
    // The order of goalZones matters: index 1 is the centre and succeeds, while 0 and 2 fail, as
    // does -1 for an object outside the list.
    gameState = goalZoneHit == 1 ? DrillSuccess : DrillFail;
}

bool TrainingGameScene::ballAtRest() const {
    if (!ball || !ball->body) return false;
    const float pointsPerSecond = ball->body->GetLinearVelocity().Length() * PointsPerMetre;
    // The speed limit grows with scaleX: at 2 it is 8 points a second. The height test keeps a
    // ball that is slow in mid-air from counting as at rest.
    return pointsPerSecond < RestSpeed * scaleX && GetZPosition(ball->body) <= 0.01f;
}

void TrainingGameScene::checkGameStatus() {
    // A Placed ball does not count, however long it lies still. A moving frame leaves restFrames
    // unchanged, so 100 resting frames, a nudge and 50 more fail the attempt.
    if (gameState != Playing || !ball || ball->flightState == BallFlight::Placed || !ballAtRest()) return;
    if (hostSceneCode == SceneRestingBallAllowed) return;
    if (++restFrames >= RestFramesToFail) {
        restFrames = 0;
        gameState = DrillFail;
    }
}

void TrainingGameScene::checkBallOffScreen() {
    if (gameState != Playing || !ball || !ball->body || !isSpriteInGameNode(ball->sprite)) return;
    if (isBallOffScreen()) gameState = DrillFail;
}

GameObject* TrainingGameScene::otherThanBall(GameObject* a, GameObject* b) const {
    if (!ball) return nullptr;
    if (a == ball) return b;
    if (b == ball) return a;
    return nullptr;
}

bool TrainingGameScene::isPost(const GameObject* object) const {
    return object && std::find(posts.begin(), posts.end(), object) != posts.end();
}

int TrainingGameScene::goalZoneIndex(const GameObject* object) const {
    const auto found = std::find(goalZones.begin(), goalZones.end(), object);
    return found == goalZones.end() ? -1 : static_cast<int>(found - goalZones.begin());
}

engine::Vec2 TrainingGameScene::ballGroundPoint() const {
    if (!ball) return engine::Vec2();
    return ball->shadow ? ball->shadow->getPosition() : positionOf(ball);
}

void TrainingGameScene::chaseBall(FootyPlayer* player, float reach) {
    engine::Vec2 target = ballGroundPoint();
    if (ball->flightState == BallFlight::InAir) target = ballDropPosition + engine::Vec2(0.0f, -10.0f);
    if (distanceBetweenPoints(positionOf(player), positionOf(ball)) > 20.0f) SetZSize(player->body, ChaserZSize);
    player->moveTo(target, reach);
    if (player->body) {
        const b2Vec2 velocity = player->body->GetLinearVelocity();
        player->lastVelocity = engine::Vec2(velocity.x, velocity.y);
    }
}

std::vector<FootyPlayer*> TrainingGameScene::catchersWaitingForLanding(float radius) const {
    std::vector<FootyPlayer*> candidates;
    if (!ball || ball->flightState != BallFlight::InAir) return candidates;
    // Written as a negated <= so that a distance that is not a number also yields the empty list.
    if (!(distanceBetweenPoints(ballGroundPoint(), ballDropPosition) <= radius)) return candidates;
    for (FootyPlayer* player : players) {
        if (player->canCatchBall && player->catchBehavior == FootyPlayer::CatchWaiting) candidates.push_back(player);
    }
    return candidates;
}

engine::Vec2 TrainingGameScene::bottomEdgeTarget() const {
    const int width = static_cast<int>(engine::Director::getInstance()->getWinSize().width);
    // The remainder keeps x from 0 to width - 1, such as 0 to 479 for 480; a width of 0 gives 0
    // and avoids dividing by zero.
    return engine::Vec2(static_cast<float>(width > 0 ? engine::cRandom() % width : 0), 0.0f);
}

void TrainingGameScene::playSound(const std::string& name) {
    playSoundWithName(name);
}

void TrainingGameScene::finishTutorial() {
    bridge::ManagerWrapper::finishTutorial();
}
