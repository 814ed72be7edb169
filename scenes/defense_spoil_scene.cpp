/*
 * Plays a pass between opponents that the user's steered player tries to cut off. While the
 * countdown runs the opponents wander and a sign hops from one receiver to the next; when time is
 * up the ball is lobbed to the receiver under the sign. After that one opponent is sent at the
 * ball. A teammate touching it in play opens the spoil close-up, while a receiver taking it or the
 * ball leaving the screen sets FailToDefend. getInfoFromFile must accept the level before initGame
 * runs, because initGame counts on at least two opponents.
 */
#include "scenes/defense_spoil_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/sprite_frame_cache.h"
#include "framework/physics_world.h"
#include "framework/scene_around.h"
#include "match/countdown_bar.h"

namespace {

constexpr LevelSection ProgressTime{"progressTime", "time", LevelEntryType::Float, LevelEntryNeed::Required};

// The passer and at least one receiver.
constexpr std::size_t FewestOpponents = 2;
// The marker hops at most this many times.
constexpr int MostSignHops = 6;

}  // namespace

const LevelSections& DefenseSpoilScene::levelSections() {
    // Joined once, on the first call, then shared by all later ones.
    static const LevelSections sections = joinSections(InGameScene::levelSections(), {StartSection, ProgressTime});
    return sections;
}

FootyPlayer* DefenseSpoilScene::chaserFor(const std::vector<FootyPlayer*>& opponents, engine::Vec2 point) {
    if (opponents.empty()) return nullptr;
    auto distance = [point](const FootyPlayer* player) {
        return player->sprite ? player->sprite->getPosition().distance(point) : 0.0f;
    };
    FootyPlayer* chaser = opponents.front();
    for (std::size_t i = 1; i < opponents.size(); ++i) {
        if (distance(opponents[i - 1]) > distance(opponents[i])) chaser = opponents[i];
    }
    return chaser;
}

DefenseSpoilScene* DefenseSpoilScene::create() {
    return engine::create<DefenseSpoilScene>();
}

engine::Scene* DefenseSpoilScene::createScene(const std::string& name) {
    return buildSceneAround<DefenseSpoilScene>([&name](DefenseSpoilScene& layer) { layer.sceneName = name; });
}

bool DefenseSpoilScene::init() {
    if (!SteeredScene::init()) return false;
    receiver = nullptr;
    passingBallSign = nullptr;
    ballCarrier = nullptr;
    sceneName = "";
    return true;
}

// The scene's own fields are written at the very end, so a refused level leaves steeredStart and
// progressTime as they were.
void DefenseSpoilScene::getInfoFromFile(const std::string& name, const std::string& extension) {
    InGameScene::getInfoFromFile(name, extension);
    if (levelFileRefused) return;
    LevelFileReader reader = openLevelFile(name, extension);
    const std::optional<engine::Vec2> start = reader.point(StartSection);
    const std::optional<float> seconds = reader.number(ProgressTime);
    // Both sections must have been read before the values are dereferenced below; a refusal leaves
    // here first.
    if (reader.refused()) return;
    if (*seconds < 0.0f) {
        reader.refuse(ProgressTime.name, reader.keyOf(ProgressTime), "the countdown must be 0 s or more");
        return;
    }
    // initGame takes the passer off the list and then reads its front: two opponents leave one
    // receiver, one would leave none.
    if (opponentPositions.size() < FewestOpponents) {
        reader.refuse("opponents", "positions " + std::to_string(reader.level()),
                      "the spoil needs two opponents or more: the passer first, then the receivers");
        return;
    }
    steeredStart = *start;
    progressTime = *seconds;
}

void DefenseSpoilScene::runRecipe() {
    runSteeredRecipe("defensespoil", 1, engine::Size(145.0f, 150.0f));
}

void DefenseSpoilScene::initGame() {
    opponents.clear();
    for (FootyPlayer* player : players) {
        if (player->isTeammate) continue;
        player->canCatchBall = false;
        opponents.push_back(player);
    }
    // The first opponent passes: never a receiver, a chaser or a catcher.
    opponents.erase(opponents.begin());
    // The remainder plus one gives 1 to 6 hops: a draw of 8 gives 8 % 6 + 1 = 3.
    signHops = engine::cRandom() % MostSignHops + 1;
    signHopsDone = 0;
    lastHopTime = 0;
    steered.place(*this, steeredStart);
    receiver = opponents.front();
    addPassingBallSign(receiver);
    ballPassed = false;
}

engine::Vec2 DefenseSpoilScene::signPositionOver(const FootyPlayer* player) const {
    const engine::Vec2 at = player && player->sprite ? player->sprite->getPosition() : engine::Vec2();
    // The offset grows with the screen: at a diagonal scale of 2 the sign stands 10 to the right
    // of the player and 56 above him.
    return at + engine::Vec2(scaleDiagonal * 5.0f, scaleDiagonal * 28.0f);
}

void DefenseSpoilScene::addPassingBallSign(FootyPlayer* player) {
    passingBallSign = engine::Sprite::createWithSpriteFrameName("passing_ball_sign.png");
    passingBallSign->setName(ReceiverSignName);
    passingBallSign->setScale(scaleDiagonal * 0.5f);
    passingBallSign->setPosition(signPositionOver(player));
    gameNode->addChild(passingBallSign, 10);
}

// The order matters. The sign is placed after the hop, so it stands over the new receiver in the
// same frame. Hops and their clock run from the first frame, but the countdown and the opponents
// wait for steered.started. The pass comes after movePlayers, so the chase begins one frame later.
void DefenseSpoilScene::stepScene(float dt) {
    InGameScene::stepScene(dt);
    if (levelFileRefused || !ball) return;
    check();
    controlPlayer();
    elapsedTime += dt;
    hopReceiverSign();
    if (passingBallSign) passingBallSign->setPosition(signPositionOver(receiver));
    if (!steered.started) return;
    if (!progressBarAdded) addProgressBar();
    movePlayers();
    if (timeUp && !ballPassed) {
        passBall();
        ballPassed = true;
    }
}

void DefenseSpoilScene::hopReceiverSign() {
    if (signHopsDone >= signHops || ballPassed || opponents.empty()) return;
    // lastHopTime holds whole seconds, so a late frame does not push the later hops back: a hop at
    // 1.02 s is stored as 1, and the next is due at 2.0 s, not 2.02.
    if (elapsedTime - static_cast<float>(lastHopTime) < 1.0f) return;
    const auto at = std::find(opponents.begin(), opponents.end(), receiver);
    // After the last receiver the sign returns to the first; a receiver not in the list also leads
    // there. With a single receiver it stays where it is.
    receiver = (at == opponents.end() || at + 1 == opponents.end()) ? opponents.front() : *(at + 1);
    lastHopTime = static_cast<int>(elapsedTime);
    ++signHopsDone;
}

void DefenseSpoilScene::addProgressBar() {
    // The flag keeps stepScene from starting another bar in the next frame.
    progressBarAdded = true;
    countdown_bar::start(gameNode, engine::Vec2(50.0f, 30.0f), 5, progressTime, [this] { progressBarFinish(); });
}

void DefenseSpoilScene::progressBarFinish() {
    timeUp = true;
}

void DefenseSpoilScene::passBall() {
    // Aimed at where the receiver stands at this moment; his later movement does not change the
    // target.
    if (receiver && receiver->sprite) lobBallTo(receiver->sprite->getPosition());
}

void DefenseSpoilScene::controlPlayer() {
    steered.follow(inPlay());
}

void DefenseSpoilScene::movePlayers() {
    if (gameState != Playing) {
        stopPlayers(ballCarrier);
        return;
    }
    if (!ballPassed) {
        wander();
        return;
    }
    if (!ball->sprite) return;
    const engine::Vec2 ballAt = ball->sprite->getPosition();
    // While the ball is on its way the run goes to the landing point; once it is down, to the ball
    // itself, which may have moved on.
    const engine::Vec2 target = ball->flightState == BallFlight::Landed ? ballAt : ballDropPosition;
    FootyPlayer* chaser = chaserFor(opponents, target);
    for (FootyPlayer* opponent : opponents) {
        if (opponent == chaser || !opponent->sprite) continue;
        // The others halt when close to the ball. The state test keeps a player who already stands
        // from being stopped anew each frame.
        if (opponent->sprite->getPosition().distance(ballAt) < StandingDistance &&
            opponent->state != PlayerState::Stop) {
            if (opponent->body) opponent->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            opponent->setNewState(PlayerState::Stop);
        }
    }
    if (!chaser) return;
    chaser->canCatchBall = true;
    chaser->moveTo(target, 0.0f);
}

// A new target is drawn only in state Start and otherwise kept. In a window 500 wide, a player
// less than 100 from the middle goes up by as much as 50; one farther out goes sideways towards
// the middle by as much as 100. At x = 100 a draw of 0.5 sends him to x = 150.
void DefenseSpoilScene::wander() {
    const float width = engine::Director::getInstance()->getWinSize().width;
    for (FootyPlayer* opponent : opponents) {
        if (!opponent->sprite) continue;
        if (opponent->state == PlayerState::Start) {
            const engine::Vec2 at = opponent->sprite->getPosition();
            const float fromMiddle = at.x - width / 2.0f;
            const float r = engine::random0To1();
            if (std::fabs(fromMiddle) < width / 5.0f) {
                opponent->dropTarget = at + engine::Vec2(0.0f, r * 50.0f);
            } else {
                opponent->dropTarget = at + engine::Vec2(fromMiddle < 0.0f ? r * 100.0f : -r * 100.0f, 0.0f);
            }
        }
        opponent->moveTo(opponent->dropTarget, 0.0f);
    }
}

// The passer was taken out of `opponents` in initGame, so he does not count and his touch of the
// ball changes nothing.
bool DefenseSpoilScene::isReceiver(const FootyPlayer* player) const {
    return std::find(opponents.begin(), opponents.end(), player) != opponents.end();
}

void DefenseSpoilScene::handleCollisionGameObject(GameObject* a, GameObject* b) {
    InGameScene::handleCollisionGameObject(a, b);
    if (FootyPlayer* player = playerTouchingBall(a, b)) handleBall(player);
}

void DefenseSpoilScene::handleBall(FootyPlayer* player) {
    if (!ball || !ball->body || !player) return;
    if (player->isTeammate) {
        // The ball is halted on a teammate's touch even after the result, but the close-up opens
        // only in play, so further contacts cannot open it again once play is over.
        ball->travelSpeed = 0.0f;
        ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        if (inPlay()) openSpoilCloseUp(0);
        return;
    }
    // After the result, or while the close-up settles the spoil, a receiver
    // at the ball changes nothing.
    if (!isReceiver(player) || !inPlay()) return;
    ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    // Kept for movePlayers, which hands the carrier to stopPlayers once the result is in.
    ballCarrier = player;
    playerCatchBallWithBehavior(FootyPlayer::CaughtOnContact, player);
    gameState = FailToDefend;
}

void DefenseSpoilScene::check() {
    // Asking inPlay first keeps a result already reached from being overwritten when the ball
    // later leaves the screen.
    if (inPlay() && isBallOffScreen()) gameState = FailToDefend;
}
