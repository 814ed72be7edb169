/*
 * Stages a race for a lobbed ball between the steered runner and the chasers. initGame leaves the
 * first opponent out as passer and keeps the others in chasers; passBall aims near one of them,
 * and movePlayers switches them from crossing the field to going for the ball. handleBall then
 * decides by who arrives first: the runner opens the spoil close-up, a chaser catches and fails
 * the attempt.
 */
#include "training/pace_training_game_scene.h"

#include <algorithm>

#include "actors/actor_codes.h"
#include "engine/c_random.h"
#include "engine/director.h"
#include "framework/scene_around.h"

namespace {

// The pass comes down this far ahead of its chaser, within this spread either side (screen points).
constexpr float PassAhead = 60.0f;
constexpr int PassSpread = 80;

}  // namespace

const LevelSections& PaceTrainingGameScene::levelSections() {
    static const LevelSections sections = joinSections(InGameScene::levelSections(), {StartSection});
    return sections;
}

PaceTrainingGameScene* PaceTrainingGameScene::create() {
    return engine::create<PaceTrainingGameScene>();
}

engine::Scene* PaceTrainingGameScene::createScene(const std::string& name) {
    return buildSceneAround<PaceTrainingGameScene>([&name](PaceTrainingGameScene& drill) { drill.sceneName = name; });
}

bool PaceTrainingGameScene::init() {
    if (!RunnerDrillScene::init()) return false;
    chasers.clear();
    catcher = nullptr;
    return true;
}

void PaceTrainingGameScene::runRecipe() {
    runRunnerDrillRecipe(TutorialIndex);
}

void PaceTrainingGameScene::getInfoFromFile(const std::string& name, const std::string& extension) {
    RunnerDrillScene::getInfoFromFile(name, extension);
    // A file the base has already refused is not refused twice; the reader is opened again only to
    // report the shortage under the level's own key.
    if (levelFileRefused || opponentPositions.size() >= 2) return;
    LevelFileReader reader = openLevelFile(name, extension);
    reader.refuse("opponents", "positions " + std::to_string(reader.level()),
                  std::to_string(opponentPositions.size()) +
                      " opponents: the drill needs a passer and at least one chaser");
}

void PaceTrainingGameScene::initGame() {
    RunnerDrillScene::initGame();
    chasers.clear();
    for (FootyPlayer* player : players) {
        if (!player->isTeammate) chasers.push_back(player);
    }
    // The first is the passer.
    if (!chasers.empty()) chasers.erase(chasers.begin());
    catcher = nullptr;
}

void PaceTrainingGameScene::passBall() {
    // Also keeps the modulo below from dividing by zero.
    if (chasers.empty()) return;
    const FootyPlayer* target = chasers[static_cast<std::size_t>(engine::cRandom()) % chasers.size()];
    const engine::Vec2 at = target->sprite->getPosition();
    // The sideways offset runs from -40 to 39, so for a chaser at (100, 200) the ball comes down
    // at x 60 to 139 and y 260.
    lobBallTo(engine::Vec2(at.x + static_cast<float>(engine::cRandom() % PassSpread - PassSpread / 2), at.y + PassAhead));
}

void PaceTrainingGameScene::movePlayers() {
    if (gameState != Playing) {
        stopPlayers(catcher);
        return;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    for (FootyPlayer* chaser : chasers) {
        if (!chaser->sprite) continue;
        if (passed) {
            // In flight they make for the drop point; once it has landed they follow the ball
            // itself, wherever it moves.
            chaser->moveTo(ball->flightState == BallFlight::Landed ? ball->sprite->getPosition() : ballDropPosition,
                           0.0f);
            continue;
        }
        // Across the middle to the mirror of where it stood when play began.
        if (chaser->dropTarget == engine::Vec2()) {
            // A zero dropTarget means not chosen yet. In a window 320 wide, a chaser at x 100
            // heads for 220. Working this out every frame would draw the target towards the middle
            // as the chaser moves.
            const engine::Vec2 at = chaser->sprite->getPosition();
            chaser->dropTarget = engine::Vec2(window.width - at.x, at.y);
        }
        chaser->moveTo(chaser->dropTarget, 0.0f);
        chaser->canCatchBall = true;
    }
}

bool PaceTrainingGameScene::isChaser(const FootyPlayer* player) const {
    return std::find(chasers.begin(), chasers.end(), player) != chasers.end();
}

void PaceTrainingGameScene::handleBall(FootyPlayer* player) {
    if (!ball || !ball->body || !player) return;
    if (isRunner(player)) {
        if (inPlay()) openSpoilCloseUp(0);
    } else if (isChaser(player)) {
        catcher = player;
        player->canCatchBall = true;
        playerCatchBallWithBehavior(FootyPlayer::CaughtOnContact, player);
        if (inPlay()) gameState = DrillFail;
    }
}
