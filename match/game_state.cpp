/*
 * Ends an attempt and starts the next. A result state is looked up in the table, which yields a
 * sound, a banner text and a status for the host; 0.4 s later these are played, shown and
 * reported. Finished is the latch between the two halves: while it is set, handleGameState
 * schedules nothing more, and reset puts the state back to Playing. A reset drops the pending
 * report before it removes the ball and players and reads the level file again.
 */
#include <cstdio>

#include "bridge/manager_wrapper.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "framework/result_banner.h"
#include "framework/sound_helpers.h"
#include "match/in_game_scene.h"

namespace {

// What each result state shows and reports; a pass before the score changes
// the text and status of a goal or a behind. Texts with "%.0f" show the
// kick distance.
struct ResultRow {
    int state;
    const char* sound;
    const char* text;
    const char* textAfterPass;
    int status;
    int statusAfterPass;
};

// A state without a row here, such as Playing, counts as no result, so a new result state needs a
// row. The two fail-to-defend rows share a status and differ only in the capitals of their text.
constexpr ResultRow ResultRows[] = {
    {InGameScene::Pass, "Crowd-Pass", "Pass %.0f m", "Pass %.0f m", InGameScene::StatusPass, InGameScene::StatusPass},
    {InGameScene::Behind, "Crowd-MissShot", "Behind", "Behind", InGameScene::StatusBehind,
     InGameScene::StatusBehindAfterPass},
    {InGameScene::Goal, "Crowd-Goal", "Goal %.0f m", "Assist %.0f m", InGameScene::StatusGoal,
     InGameScene::StatusAssist},
    {InGameScene::FailToDefend, "Crowd-MissPass", "Fail To Defend", "Fail To Defend",
     InGameScene::StatusFailToDefend, InGameScene::StatusFailToDefend},
    {InGameScene::TackleSuccess, "Crowd-Pass", "Tackle Successfully", "Tackle Successfully",
     InGameScene::StatusTackleSuccess, InGameScene::StatusTackleSuccess},
    {InGameScene::FailToDefendAlt, "Crowd-MissPass", "Fail to Defend", "Fail to Defend",
     InGameScene::StatusFailToDefend, InGameScene::StatusFailToDefend},
    {InGameScene::Turnover, "Crowd-MissPass", "Turnover", "Turnover", InGameScene::StatusTurnover,
     InGameScene::StatusTurnover},
    {InGameScene::SolidDefence, "Crowd-Pass", "Solid Defence", "Solid Defence", InGameScene::StatusSolidDefence,
     InGameScene::StatusSolidDefence},
    {InGameScene::OppositionGoal, "Crowd-MissPass", "Opposition Goal", "Opposition Goal",
     InGameScene::StatusOppositionGoal, InGameScene::StatusOppositionGoal},
    {InGameScene::OppositionBehind, "Crowd-MissPass", "Opposition Behind", "Opposition Behind",
     InGameScene::StatusOppositionBehind, InGameScene::StatusOppositionBehind},
};

}  // namespace

bool InGameScene::reportForGameState(int state, bool passed, float distance, GameStateReport& report) {
    for (const ResultRow& row : ResultRows) {
        if (row.state != state) continue;
        // The texts are the table's own, never text from outside.
        char text[64];
        // The distance is passed for every row; snprintf ignores it where the text has no "%.0f".
        // A goal after a pass with 32.4 m gives "Assist 32 m" and StatusAssist.
        std::snprintf(text, sizeof text, passed ? row.textAfterPass : row.text, static_cast<double>(distance));
        report = {row.sound, text, passed ? row.statusAfterPass : row.status};
        return true;
    }
    return false;
}

void InGameScene::handleGameState() {
    // Comes before the tests so that a result state set in it is reported in this same frame; it
    // also runs once the attempt is Finished.
    checkBallStop();
    if (gameState == Finished) return;
    GameStateReport report;
    if (!reportForGameState(gameState, passedToTeammate, kickDistance, report)) return;
    if (gameState == Behind) walkUmpireToGoalPostOfZone();
    gameState = Finished;
    // The lambda keeps its own copy of the report, as the local one is gone when it runs. The key
    // is what reset cancels it by.
    scheduleOnce([this, report](float) { finshGameScene(report.sound, report.text, report.status); }, 0.4f,
                 "finishGameScene");
    bridge::ManagerWrapper::calculateBallFly(kickDistance);
}

void InGameScene::finshGameScene(const std::string& sound, const std::string& text, int status) {
    playSoundWithName(sound);
    displayGameStateResult(text);
    bridge::ManagerWrapper::finishGameSceneWithStatus(status);
}

void InGameScene::displayGameStateResult(const std::string& text) {
    detach(resultBox);
    resultBox = slideInResultBanner(hudNode, text, "rectangle 1280x320.png",
                                    [this](engine::Node* node) { doneEffectDisplayGameState(node); });
    // Set here as well, so that a banner shown without handleGameState also keeps that from
    // reporting.
    gameState = Finished;
}

void InGameScene::doneEffectDisplayGameState(engine::Node* node) {
    if (node) addResultBannerText(node, "", scaleDiagonal * 20.0f);
}

void InGameScene::setGameSceneState(int state) {
    gameState = state;
}

void InGameScene::retry() {
    reset();
}

void InGameScene::checkGameStatus() {}

void InGameScene::reset() {
    // Otherwise a report of the old attempt, still waiting out its 0.4 s, could end the new one.
    unschedule("finishGameScene");
    removeBall();
    removePlayers();
    removeArrow();
    destroyPredictionBody();
    getInfoFromFile(sceneName, "plist");
    // A refused file ends the reset with the ball and players already gone and `gameState` not yet
    // back to Playing.
    if (levelFileRefused) return;
    rebuildFieldIfChanged();
    if (levelFileRefused) return;

    // The players' bodies are sized by the ball; the drop punt button below
    // puts the fresh ball (spinning, with its touch area) in its place.
    addBallAtPoint(ballStartPosition);
    addInteractiveBall();
    addPlayers();
    animatePlayers();
    detach(resultBox);
    resultBox = nullptr;
    gameState = Playing;
    spoilCloseUpOpened = false;
    landingMarked = false;
    stopTimer = 0.0f;
    passedToTeammate = false;
    snapVector.SetZero();
    droppuntButtonPressed();
    isAiming = false;
    hideChangeKick();
    if (umpire) {
        // Indices 1 and 2 are the goal posts, so the umpire starts midway between them: posts at x
        // 140 and 180 put him at 160.
        const std::vector<engine::Vec2> p = postPositions();
        addUmpireAtPoint((p[1] + p[2]) / 2.0f);
    }
    if (kickMenusAfterReset()) {
        if (ball) ball->kickType = FootyBall::DropPunt;
        showKickMenus(true);
    }
}

void InGameScene::back() {
    if (exiting) return;
    engine::audio().end();
    exiting = true;
    bridge::ManagerWrapper::back();
}
