/*
 * Runs the contest for a kicked ball frame by frame: results are judged first, then the players
 * get their running orders, then a catcher is picked near the landing point. Contacts reported by
 * the physics side come in through the two collision handlers, which set the result or pass the
 * ball to handleBall. The steps share gameState, the ball's flightState and catchingPlayer; once
 * catchingPlayer is set, no other contest is held until reset. Distances go through
 * recordDistanceAt, so that the first point measured after the user's kick is the one that counts.
 */
#include "scenes/contested_kick_scene.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_codes.h"
#include "bridge/manager_wrapper.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "framework/geometry_helpers.h"
#include "framework/physics_world.h"
#include "framework/sound_helpers.h"
#include "match/countdown_bar.h"

namespace {

// A player this high lets a high ball sail over him (0.8 x 15 / 0.5).
constexpr float ZSizeOfARunningPlayer = 24.0f;

}  // namespace

// An object that is null or has no sprite yields a default Vec2 instead of a crash, so callers
// can't tell it from an object standing at that point.
engine::Vec2 ContestedKickScene::positionOf(const GameObject* object) {
    return object && object->sprite ? object->sprite->getPosition() : engine::Vec2();
}

void ContestedKickScene::runRecipe() {
    showKickMenu = true;
    if (sceneName.empty()) sceneName = defaultSceneName();
    getInfoFromFile(sceneName, "plist");
    InGameScene::runRecipe();
    // A refused level leaves nothing to build on: no touch area, signs or tutorial. stepScene
    // makes the same test before it touches the ball.
    if (levelFileRefused) return;
    addBallTouchArea();

    // Both lists are refilled from `players`, so they are emptied first; a second run would
    // otherwise keep pointers from the one before.
    passingBallSigns.clear();
    opponents.clear();
    for (FootyPlayer* player : players) {
        if (player->isTeammate) {
            addPassingBallSign(player);
        } else {
            opponents.push_back(player);
        }
    }
    // Called after the loop because the moment's own code may need `opponents` complete.
    dealCatching();
    addSceneExtras();
    if (bridge::ManagerWrapper::getIsTutorial()) {
        scheduleOnce([this](float) { displayInstruction(); }, rules.tutorialDelay, "tutorial");
    }
}

void ContestedKickScene::readProgressTime(const std::string& name, const std::string& extension) {
    if (levelFileRefused) return;
    LevelFileReader reader = openLevelFile(name, extension);
    progressTime = reader.number(ProgressTime).value_or(0.0f);
}

void ContestedKickScene::addPassingBallSign(FootyPlayer* player) {
    engine::Sprite* sign = engine::Sprite::createWithSpriteFrameName("passing_ball_sign.png");
    sign->setScale(rules.passingSignScale);
    sign->setPosition(positionOf(player) + rules.passingSignOffset);
    gameNode->addChild(sign, 10);
    passingBallSigns.push_back(sign);
}

void ContestedKickScene::addProgressBar() {
    countdown_bar::start(gameNode, engine::Vec2(50.0f, 30.0f), 5, progressTime, [this] { progressBarFinish(); });
}

void ContestedKickScene::progressBarFinish() {
    timeUp = true;
}

void ContestedKickScene::stepScene(float dt) {
    InGameScene::stepScene(dt);
    if (levelFileRefused || !ball) return;
    for (GameIsoObject* post : posts) {
        if (post->shadow) post->shadow->setScale(0.3f);
    }
    // Judging comes before moving, so a result found in this frame already stops the players in
    // this frame.
    checkGameStatus();
    if (!rules.playersWaitForKick || ball->flightState != BallFlight::Placed) movePlayers();
    identifyCatchingBallPlayers();
}

bool ContestedKickScene::isPost(const GameObject* object) const {
    return std::find(posts.begin(), posts.end(), object) != posts.end();
}

bool ContestedKickScene::isBehindPost(const GameObject* object) const {
    return std::find(behindPosts.begin(), behindPosts.end(), object) != behindPosts.end();
}

// The position in goalZones, or -1 for anything else, null included. checkGoal relies on index 1
// being the centre zone.
int ContestedKickScene::zoneIndex(const GameObject* object) const {
    const auto found = std::find(goalZones.begin(), goalZones.end(), object);
    return found == goalZones.end() ? -1 : static_cast<int>(found - goalZones.begin());
}

// The goal posts are posts[1] and posts[2], which is why fewer than three posts give a default
// Vec2. Code that aims or measures by them tests the count first.
engine::Vec2 ContestedKickScene::goalCentre() const {
    return posts.size() < 3 ? engine::Vec2() : midPoint(positionOf(posts[1]), positionOf(posts[2]));
}

void ContestedKickScene::handleCollisionGameObject(GameObject* a, GameObject* b) {
    InGameScene::handleCollisionGameObject(a, b);
    // With contactsAfterResult the handler goes on after the result, but a post then only sounds:
    // its state is written while still Playing, so the first result stands.
    if (!ball || (gameState != Playing && !rules.contactsAfterResult)) return;
    GameObject* other = a == ball ? b : (b == ball ? a : nullptr);
    if (!other) return;
    if (isPost(other)) {
        playSoundWithName("Ball-Touch-Post");
        if (gameState == Playing) gameState = isBehindPost(other) ? rules.behindPostState : rules.goalPostState;
    }
    // A ball already held must not be handed to the next player who brushes against it.
    if (ball->caught) return;
    if (FootyPlayer* player = playerTouchingBall(a, b)) handleBall(player);
}

// The goal zones are noticed here and not among the collisions: a miss in height between ball and
// zone counts as the crossing. The pair may come in either order, so both are tried.
void ContestedKickScene::handleZMissWithGameObject(GameObject* a, GameObject* b) {
    InGameScene::handleZMissWithGameObject(a, b);
    if (!ball) return;
    if (a == ball && zoneIndex(b) >= 0) {
        checkGoal(static_cast<GameIsoObject*>(b));
    } else if (b == ball && zoneIndex(a) >= 0) {
        checkGoal(static_cast<GameIsoObject*>(a));
    }
}

void ContestedKickScene::reset() {
    catchingPlayer = nullptr;
    chasingOpponent = nullptr;
    userKicked = false;
    InGameScene::reset();
}

void ContestedKickScene::openKickCloseUp(int moveKind) {
    // Set before the base call, so that whatever it triggers can already measure the distance.
    userKicked = true;
    InGameScene::openKickCloseUp(moveKind);
}

void ContestedKickScene::recordDistanceAt(engine::Vec2 point) {
    // Before the user's kick there is no kick to measure: a result then flew 0 m.
    if (distanceRecorded || !userKicked) return;
    getDistanceBallFly(point);
}

engine::Vec2 ContestedKickScene::touchDistancePoint(const FootyPlayer* player) const {
    return rules.distanceAtPlayer ? positionOf(player) : positionOf(ball);
}

void ContestedKickScene::checkGoal(GameIsoObject* zone) {
    if (gameState != Playing) return;
    goalZoneHit = zoneIndex(zone);
    // Index 1 is the centre; a side zone, index 0 for example, gives behindZoneState.
    gameState = goalZoneHit == 1 ? rules.goalZoneState : rules.behindZoneState;
    if (distanceRecorded) return;
    const engine::Vec2 at = positionOf(ball);
    if (!rules.goalDistanceAtPost || posts.size() < 3) {
        recordDistanceAt(at);
        return;
    }
    const engine::Vec2 left = positionOf(posts[1]);
    const engine::Vec2 right = positionOf(posts[2]);
    // The nearer post wins: a ball 10 from the left and 30 from the right is measured at the left
    // one. Equal distances go to the right.
    recordDistanceAt(distanceBetweenPoints(at, left) < distanceBetweenPoints(at, right) ? left : right);
}

void ContestedKickScene::catchBallOnContact(FootyPlayer* player) {
    // Naming the catcher here keeps identifyCatchingBallPlayers from choosing another, and lets
    // checkGameStatus end the play once his hasBall is set.
    catchingPlayer = player;
    playerCatchBallWithBehavior(FootyPlayer::CaughtOnContact, player);
}

// The ball is stopped first, whatever follows. The catch is tested before the side, so a teammate
// who may catch never shoots on from here; only players without canCatchBall reach the two kicking
// branches.
void ContestedKickScene::handleBall(FootyPlayer* player) {
    if (ball->touchArea) ball->touchArea->setVisible(false);
    SetZSize(player->body, 0.0f);
    if (ball->body) ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    const engine::Vec2 at = positionOf(player);

    if (player->canCatchBall) {
        catchBallOnContact(player);
        recordDistanceAt(touchDistancePoint(player));
        return;
    }
    if (player->isTeammate) {
        recordDistanceAt(touchDistancePoint(player));
        passedToTeammate = true;
        if (!haveGoal || posts.size() < 3) return;
        for (FootyPlayer* each : players) SetZSize(each->body, 0.0f);
        const float toGoal = distanceBetweenPoints(at, goalCentre());
        // The shooting range is cut to a whole number: scaleX 1.5 gives 450. A teammate at exactly
        // that distance keeps the ball instead of shooting.
        if (toGoal < static_cast<float>(static_cast<int>(scaleX * 300.0f))) {
            engine::logDebug("VAO 1");
            takeKick(player, shotTargetFrom(at, toGoal));
        } else {
            catchBallOnContact(player);
        }
        return;
    }
    const int width = static_cast<int>(engine::Director::getInstance()->getWinSize().width);
    // The remainder keeps x from 0 to width - 1, so 0 to 479 for a width of 480. A zero width must
    // not reach the division.
    const float x = static_cast<float>(width > 0 ? engine::cRandom() % width : 0);
    engine::logDebug("VAO 2");
    takeKick(player, engine::Vec2(x, scaleY * -200.0f));
}

// The target lies one to two goal distances up from the player. From (200, 100) with posts at
// (190, 300) and (210, 300) the distance is 200; a first draw of 0.5 gives y = 400, where the
// sight lines cross at x 185 and 215. A second draw of 0.2 then picks x = 191.
engine::Vec2 ContestedKickScene::shotTargetFrom(engine::Vec2 from, float distanceToGoal) const {
    const float y = from.y + (1.0f + engine::random0To1()) * distanceToGoal;
    const engine::Vec2 lineStart(0.0f, y);
    const engine::Vec2 lineEnd(1.0f, y);
    // A post level with the player leaves its sight line parallel to the
    // goal line: aim at the post itself then.
    const engine::Vec2 leftPost = positionOf(posts[1]);
    const engine::Vec2 rightPost = positionOf(posts[2]);
    const float x1 = getIntersectionBetweenSegments(from, leftPost, lineStart, lineEnd).value_or(leftPost).x;
    const float x2 = getIntersectionBetweenSegments(from, rightPost, lineStart, lineEnd).value_or(rightPost).x;
    return engine::Vec2(x1 + engine::random0To1() * (x2 - x1), y);
}

void ContestedKickScene::takeKick(FootyPlayer* player, engine::Vec2 target) {
    kickBallFrom(player, target);
    // A ball a player has kicked is no longer the user's to aim.
    if (ball->flightState == BallFlight::Placed) ball->flightState = BallFlight::KickedLow;
}

void ContestedKickScene::chaseLooseBall() {
    if (opponents.empty()) return;
    // The chaser is chosen once and kept until reset, even if another opponent comes nearer later.
    if (!chasingOpponent) chasingOpponent = getClosestPlayerToPosition(opponents, positionOf(ball));
    // Once he is taking the ball, a new order would break off his catch.
    if (!chasingOpponent || chasingOpponent->state == PlayerState::Catch) return;
    chasingOpponent->moveTo(chaseTarget(), 0.0f);
}

// Before the ball is in the air, and again after, players head for its spot on the ground. In the
// air each gets his own point, drawn once and kept, since a new draw each frame would make him
// jitter; a default Vec2 means not drawn yet. With a drop at (300, 200), a spread of 15 and draws
// of 0.4 for y and -0.2 for x, it is (297, 206).
engine::Vec2 ContestedKickScene::runTarget(FootyPlayer* player) {
    if (ball->flightState != BallFlight::InAir) return ball->shadow ? ball->shadow->getPosition() : positionOf(ball);
    if (player->dropTarget == engine::Vec2()) {
        // Drawn one at a time: as two arguments of one call their order
        // would be the compiler's. The y offset comes first, the order
        // every seeded replay of the pack was made with.
        const float dy = rules.dropSpread.y * engine::randomMinus1To1();
        const float dx = rules.dropSpread.x * engine::randomMinus1To1();
        player->dropTarget = ballDropPosition + engine::Vec2(dx, dy);
    }
    return player->dropTarget;
}

void ContestedKickScene::movePlayers() {
    // A result stops everyone, the chaser with the ball he took too.
    if (gameState != Playing) {
        stopPlayers();
        return;
    }
    if (ball->flightState == BallFlight::Placed && timeUp) {
        chaseLooseBall();
        return;
    }
    const engine::Vec2 ballAt = positionOf(ball);
    for (FootyPlayer* player : players) {
        // A player taking the ball gets no order, which could break off his catch.
        if (player->state == PlayerState::Catch) continue;
        const engine::Vec2 target = runTarget(player);
        if (distanceBetweenPoints(positionOf(player), ballAt) > rules.nearBall) {
            SetZSize(player->body, ZSizeOfARunningPlayer);
        }
        const RunRange& range = player->isTeammate ? rules.teammateRange : rules.opponentRange;
        player->moveTo(target, player->hasKicked ? range.afterOwnKick : range.beforeOwnKick);
        if (player->body) {
            const b2Vec2 velocity = player->body->GetLinearVelocity();
            // Read after moveTo, so it holds the velocity the body has once this frame's order is
            // given.
            player->lastVelocity = engine::Vec2(velocity.x, velocity.y);
        }
    }
}

void ContestedKickScene::identifyCatchingBallPlayers() {
    if (catchingPlayer || ball->flightState != BallFlight::InAir || !ball->shadow) return;
    const engine::Vec2 shadowAt = ball->shadow->getPosition();
    // Near enough means less than 3 points times the diagonal scale: 6 at a scale of 2. Until then
    // this returns and tries again in the next frame.
    if (!(distanceBetweenPoints(shadowAt, ballDropPosition) < scaleDiagonal * 3.0f)) return;
    std::vector<FootyPlayer*> candidates;
    for (FootyPlayer* player : players) {
        if (player->catchBehavior == FootyPlayer::CatchWaiting && player->canCatchBall) candidates.push_back(player);
    }
    if (candidates.empty()) return;
    catchingPlayer = getClosestPlayerToPosition(candidates, rules.catcherNearestLanding ? ballDropPosition : shadowAt);
    // When distances are taken at the player, the measuring waits until checkGameStatus sees him
    // hold the ball.
    if (!rules.distanceAtPlayer) recordDistanceAt(positionOf(ball));
    settleContest(candidates, catchingPlayer);
}

void ContestedKickScene::fadePassingSigns() {
    for (engine::Sprite* sign : passingBallSigns) {
        // Each sign removes itself after half a second, so the list drops its pointers at once;
        // being empty, it also keeps the fade from starting again.
        sign->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
    }
    passingBallSigns.clear();
}

void ContestedKickScene::checkGameStatus() {
    if (gameState != Playing || !ball) return;
    if (!passingBallSigns.empty() && ball->flightState != BallFlight::Placed) fadePassingSigns();
    // The rules run from weakest to strongest, each free to overwrite the one before: a ball off
    // the screen in the same frame a teammate holds it ends as teammateHoldsState.
    if (isSpriteInGameNode(ball->sprite) && isBallOffScreen()) gameState = rules.offScreenState;
    checkPlayRules();
    if (catchingPlayer && catchingPlayer->hasBall) {
        gameState = catchingPlayer->isTeammate ? rules.teammateHoldsState : rules.opponentHoldsState;
        if (rules.distanceAtPlayer) recordDistanceAt(positionOf(catchingPlayer));
    }
}
