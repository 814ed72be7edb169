/*
 * Plays a defence in which the side that touches the ball decides the outcome. getInfoFromFile
 * accepts only levels with goal posts, because handleBall aims both clearances and shots by them.
 * A teammate's touch sets teammateTouched, which checkPlayRules turns into a pass, while an
 * opponent's touch sends the ball at the goal. That touch also sets aimToRemove, and stepScene
 * acts on it after the base step has finished.
 */
#include "scenes/goal_defence_scene.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_codes.h"
#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/random.h"
#include "framework/geometry_helpers.h"
#include "framework/physics_world.h"
#include "framework/scene_around.h"

namespace {

// A kick aimed from level with the goal line is measured from at least this
// far off it, so the aim stays finite.
constexpr float NearestAimDepth = 1.0f;

}  // namespace

GoalDefenceScene* GoalDefenceScene::create() {
    return engine::create<GoalDefenceScene>();
}

engine::Scene* GoalDefenceScene::createScene(const std::string& name) {
    return buildSceneAround<GoalDefenceScene>([&name](GoalDefenceScene& layer) { layer.sceneName = name; });
}

const LevelSections& GoalDefenceScene::levelSections() {
    static const LevelSections sections = joinSections(InGameScene::levelSections(), {ProgressTime});
    return sections;
}

bool GoalDefenceScene::init() {
    if (!ContestedKickScene::init()) return false;
    arrow = nullptr;
    interactiveObject = nullptr;
    catchingPlayer = nullptr;
    chasingOpponent = nullptr;

    rules.goalZoneState = OppositionGoal;
    rules.behindZoneState = OppositionBehind;
    rules.goalPostState = OppositionBehind;
    rules.behindPostState = OppositionBehind;
    rules.passingSignScale = 1.0f;
    rules.passingSignOffset = engine::Vec2(10.0f, 32.0f);
    // The geometric mean gives one distance unit for both axes: scales of 1 and 1.44 give 1.2, so
    // nearBall is 24 and both ranges are 60.
    const float unit = std::sqrt(scaleX * scaleY);
    rules.nearBall = unit * 20.0f;
    rules.teammateRange = {unit * 50.0f, unit * 50.0f};
    rules.opponentRange = rules.teammateRange;
    return true;
}

void GoalDefenceScene::getInfoFromFile(const std::string& name, const std::string& extension) {
    ContestedKickScene::getInfoFromFile(name, extension);
    // A file the base has refused is not read any further, so the first refusal is the one that
    // stands.
    if (levelFileRefused) return;
    if (!haveGoal) {
        LevelFileReader reader = openLevelFile(name, extension);
        reader.refuse("haveGoal", "haveGoal " + std::to_string(reader.level()),
                      "the goal defence needs goal posts (true): its opponents shoot at them");
        return;
    }
    readProgressTime(name, extension);
}

void GoalDefenceScene::dealCatching() {
    // Levels without goals are refused, so in an accepted level the opponents' flag comes out
    // false and they shoot rather than catch.
    for (FootyPlayer* player : players) player->canCatchBall = player->isTeammate ? (engine::cRandom() & 1) != 0 : !haveGoal;
}

void GoalDefenceScene::addSceneExtras() {
    addProgressBar();
}

// Callers must make sure there are at least three posts, since entries 1 and 2 are read unchecked.
// The offset to the aim point is stretched by reach / depth, so the line crosses the goal line at
// aimX. From (100, 500) with the posts at y 100, aimX 200 and reach 800, the depth is 400 and the
// result is (300, -300), whose line passes through (200, 100). Away from the goal only the y step
// changes sign; the sideways lean stays the same.
engine::Vec2 GoalDefenceScene::aimAlongGoalMouth(engine::Vec2 from, float reach, bool towardsGoal) const {
    const engine::Vec2 left = positionOf(posts[1]);
    const engine::Vec2 right = positionOf(posts[2]);
    const float depth = std::max(std::fabs(from.y - left.y), NearestAimDepth);
    // The random slack widens the mouth by up to 10 points on either side, so some kicks aim just
    // outside the posts.
    const float start = left.x - engine::random0To1() * 10.0f;
    const float aimX = start + engine::random0To1() * ((right.x - left.x) + engine::random0To1() * 10.0f);
    return engine::Vec2(from.x + (reach / depth) * (aimX - from.x), from.y + (towardsGoal ? -reach : reach));
}

void GoalDefenceScene::handleBall(FootyPlayer* player) {
    SetZSize(player->body, 0.0f);
    if (ball->body) ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    const engine::Vec2 at = positionOf(player);
    const float toGoal = distanceBetweenPoints(at, goalCentre());

    if (player->isTeammate) {
        recordDistanceAt(positionOf(ball));
        teammateTouched = true;
        // A catcher keeps the ball, so the method ends here and no clearing kick follows.
        if (player->canCatchBall) {
            catchBallOnContact(player);
            return;
        }
        if (!haveGoal || posts.size() < 3) return;
        for (FootyPlayer* each : players) SetZSize(each->body, 1.0f);
        const float near = static_cast<float>(static_cast<int>(scaleDiagonal * 300.0f));
        // At scaleDiagonal 1 a teammate within 300 points of the goal centre kicks the ball 300 to
        // 400 points upfield. Farther out the touch still counts, but no kick is made.
        if (toGoal < near) {
            const float reach = near + (scaleDiagonal * 400.0f - near) * engine::random0To1();
            takeKick(player, aimAlongGoalMouth(at, reach, false));
        }
        return;
    }
    aimToRemove = true;
    removeDropSign();
    if (posts.size() < 3) return;
    const float near = static_cast<float>(static_cast<int>(scaleDiagonal * 1000.0f));
    // At scaleDiagonal 1 an opponent shoots from anywhere within 2000 points, with a reach between
    // 1000 and 1100.
    if (toGoal < 2.0f * near) {
        const float reach = near + (1100.0f - near) * engine::random0To1();
        if (ball->touchArea) ball->touchArea->setVisible(false);
        takeKick(player, aimAlongGoalMouth(at, reach, true));
    }
}

void GoalDefenceScene::stepScene(float dt) {
    ContestedKickScene::stepScene(dt);
    if (!aimToRemove) return;
    aimToRemove = false;
    removeArrow();
}

void GoalDefenceScene::checkPlayRules() {
    // Both conditions are needed: a teammate touching the ball while it still waits on its spot
    // completes nothing until it has been kicked.
    if (ball->flightState != BallFlight::Placed && teammateTouched) gameState = Pass;
}

engine::Vec2 GoalDefenceScene::chaseTarget() const {
    // The shadow marks the spot on the ground under a ball in the air, which is where a runner has
    // to go; without a shadow the ball's own position stands in.
    const engine::Vec2 shadow = ball->shadow ? ball->shadow->getPosition() : positionOf(ball);
    return shadow - engine::Vec2(0.0f, 2.0f);
}

void GoalDefenceScene::displayInstruction() {
    if (!ball) return;
    const engine::Vec2 at = positionOf(ball);
    const float height = engine::Director::getInstance()->getWinSize().height;
    // The y is flipped to count from the top of the window, and the text starts 2 points to the
    // right of the ball.
    InGameScene::displayInstruction(engine::Vec2(at.x + 2.0f, height - at.y - 3.0f), engine::Size(155.0f, 150.0f), 5, 4);
}
