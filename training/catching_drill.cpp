/*
 * Turns a kick into a catch or a touch. While no one has been named catcher,
 * identifyCatchingBallPlayers looks for one at the landing point; a ball that meets a player goes
 * through takeFreeBall and handleBall to the drill's playWithBall.
 */
#include "training/catching_drill.h"

bool CatchingDrill::init() {
    if (!TrainingGameScene::init()) return false;
    catcher = nullptr;
    return true;
}

void CatchingDrill::retry() {
    // Emptied before the base restarts, or the old pointer would block the next attempt's search.
    catcher = nullptr;
    TrainingGameScene::retry();
    if (levelFileRefused) return;
    dealCatching();
}

void CatchingDrill::movePlayers() {
    if (gameState != Playing) {
        stopPlayers();
        return;
    }
    for (FootyPlayer* player : players) runForBall(player);
}

void CatchingDrill::identifyCatchingBallPlayers() {
    if (catcher) return;
    const std::vector<FootyPlayer*> candidates = catchersWaitingForLanding(landingRadius_ * scaleDiagonal);
    if (candidates.empty()) return;
    catcher = chooseCatcher(candidates);
    settleContest(candidates, catcher);
}

void CatchingDrill::handleBall(FootyPlayer* player) {
    SetZSize(player->body, 0.0f);
    if (ball->body) ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    playWithBall(player);
}

void CatchingDrill::takeFreeBall(GameObject* a, GameObject* b) {
    // A held ball is the catcher's: nobody else takes or kicks it.
    if (gameState != Playing || ball->caught) return;
    if (auto* player = dynamic_cast<FootyPlayer*>(otherThanBall(a, b))) handleBall(player);
}
