/*
 * Runs one marking attempt, from drawing the landing point to deciding who got the ball.
 * readDropPositions must have succeeded before deal, which draws a point and lists the opponents;
 * kick then sends the ball there. moveOpponents steers the opponents before and after the kick,
 * while ballReached and ballGrounded turn contacts into a close-up or the caller's fail state. The
 * chaser and the opponents are borrowed from the scene's players, so a new set of players needs a
 * new deal.
 */
#include "match/marked_kick.h"

#include <algorithm>

#include "engine/c_random.h"
#include "engine/director.h"
#include "framework/physics_world.h"

namespace {

// How near the player must be to the ball's shadow, or a finger lifted to
// the landing point, in screen points.
constexpr float MarkReach = 10.0f;
// Height above which the ball is still in the air for a mark.
constexpr float MarkHeight = 1.0f;
// Where an opponent holds the ball he took.
constexpr float HeldHeight = 20.0f;

void stopBall(FootyBall& ball) {
    ball.travelSpeed = 0.0f;
    if (ball.body) ball.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
}

}  // namespace

void MarkedKick::readDropPositions(LevelFileReader& reader) {
    std::optional<std::vector<engine::Vec2>> drops = reader.points(DropPositionsSection);
    if (reader.refused()) return;
    // The section is required, so an unrefused reader has returned a list, but that list may be
    // empty. Refusing it here keeps deal from taking a remainder by zero.
    if (drops->empty()) {
        reader.refuse(DropPositionsSection.name, reader.keyOf(DropPositionsSection),
                      "no point: the kick needs one to come down on");
        return;
    }
    dropPositions = std::move(*drops);
}

void MarkedKick::deal(InGameScene& scene, SteeredPlayer& steered) {
    if (steered.player) steered.player->canCatchBall = true;
    opponents.clear();
    for (FootyPlayer* player : scene.players) {
        if (!player->isTeammate) opponents.push_back(player);
    }
    chaser = nullptr;
    // The remainder picks the index: with 3 points, a draw of 7 gives 7 % 3 = 1, the second point.
    const engine::Vec2 drop = dropPositions[static_cast<std::size_t>(engine::cRandom()) % dropPositions.size()];
    dropPoint = engine::Vec2(drop.x * scene.scaleX, drop.y * scene.scaleY);
    scene.addSignAtPoint(dropPoint, "game_cross.png");
}

void MarkedKick::kick(InGameScene& scene) const {
    scene.lobBallTo(dropPoint);
}

void MarkedKick::fingerLifted(const InGameScene& scene, SteeredPlayer& steered) const {
    if (!steered.player || !steered.isWithin(MarkReach, scene.ballDropPosition)) return;
    steered.player->wait();
    steered.player->animate();
}

bool MarkedKick::underTheBall(const InGameScene& scene, const SteeredPlayer& steered) const {
    return steered.touching && scene.ball->shadow && steered.isWithin(MarkReach, scene.ball->shadow->getPosition());
}

void MarkedKick::moveOpponents(InGameScene& scene, bool kicked, bool othersStand) {
    if (scene.gameState != InGameScene::Playing) {
        scene.stopPlayers();
        return;
    }
    if (!kicked) {
        // Each runs to the mirror of where it stood when play began, across the middle.
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        for (FootyPlayer* opponent : opponents) {
            if (!opponent->sprite) continue;
            // A zero target means none is chosen yet. It is fixed once because the mirror moves
            // with the runner: in a window 480 wide, a start at x 100 gives 380, but worked out
            // again at x 200 it would give 280.
            if (opponent->dropTarget == engine::Vec2()) {
                const engine::Vec2 at = opponent->sprite->getPosition();
                opponent->dropTarget = engine::Vec2(window.width - at.x, at.y);
            }
            opponent->moveTo(opponent->dropTarget, 0.0f);
        }
        return;
    }
    const FootyBall* ball = scene.ball;
    if (opponents.empty() || !ball->sprite) return;
    // In flight the nearest opponent is judged by where the ball will land; once it has landed, by
    // where it lies.
    const engine::Vec2 reference =
        ball->flightState == BallFlight::Landed ? ball->sprite->getPosition() : scene.ballDropPosition;
    // Chosen once per attempt, so the chase does not pass from one opponent to another as
    // distances change. The others are stopped only in this pass.
    if (!chaser) {
        chaser = scene.getClosestPlayerToPosition(opponents, reference);
        for (FootyPlayer* opponent : opponents) {
            if (othersStand && opponent != chaser) opponent->stop();
        }
    }
    // The target is the ball's present position, renewed on every call, not the landing point used
    // for the choice.
    chaser->moveTo(ball->sprite->getPosition(), 0.0f);
}

bool MarkedKick::isOpponent(const FootyPlayer* player) const {
    return std::find(opponents.begin(), opponents.end(), player) != opponents.end();
}

void MarkedKick::ballReached(InGameScene& scene, const SteeredPlayer& steered, FootyPlayer* player, bool inPlay,
                             int failState) const {
    FootyBall* ball = scene.ball;
    if (!ball || !ball->body || !player) return;
    // The steered player's touch counts only above MarkHeight; at exactly 1 or lower this branch
    // is skipped and the ball keeps moving. Outside play the ball is still stopped, but no
    // close-up opens.
    if (player == steered.player && GetZPosition(ball->body) > MarkHeight) {
        stopBall(*ball);
        if (inPlay) scene.openSpoilCloseUp(0);
    } else if (isOpponent(player)) {
        stopBall(*ball);
        SetZPosition(ball->body, HeldHeight);
        if (inPlay) scene.gameState = failState;
    }
}

void MarkedKick::ballGrounded(InGameScene& scene, const GameObject* object, bool inPlay, int failState) const {
    // A ball still placed for the kick is left out, so its resting contact with the ground does
    // not end the play.
    if (scene.ball && object == scene.ball && scene.ball->flightState != BallFlight::Placed && inPlay) {
        scene.gameState = failState;
    }
}
