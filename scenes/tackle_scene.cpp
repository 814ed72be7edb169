#include "scenes/tackle_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/action_interval.h"
#include "engine/c_random.h"
#include "engine/director.h"
#include "framework/physics_world.h"
#include "framework/scene_around.h"
#include "scenes/dust_cloud.h"

namespace {

// A carrier and a receiver.
constexpr std::size_t FewestOpponents = 2;
// How far straight down the screen an opponent without the ball heads.
constexpr float RunDownScreen = 500.0f;
// The limit line's ends stand in from the window's sides by this much.
constexpr float LimitLineInset = 15.0f;

float distanceBetween(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Gives the origin for a null object or one without a sprite, so callers that must tell a missing
// object apart have to test it themselves, as check does with receiver.
engine::Vec2 positionOf(const GameIsoObject* object) {
    return object && object->sprite ? object->sprite->getPosition() : engine::Vec2();
}

}  // namespace

const LevelSections& TackleScene::levelSections() {
    // Adds the start section to the base's list, built once on the first call and shared by later
    // ones.
    static const LevelSections sections = joinSections(InGameScene::levelSections(), {StartSection});
    return sections;
}

TackleScene* TackleScene::create() {
    return engine::create<TackleScene>();
}

engine::Scene* TackleScene::createScene(const std::string& name) {
    return buildSceneAround<TackleScene>([&name](TackleScene& layer) { layer.sceneName = name; });
}

bool TackleScene::init() {
    if (!SteeredScene::init()) return false;
    sceneName = "";
    receiver = carrier = nullptr;
    opponents.clear();
    dust = nullptr;
    limitLine = nullptr;
    return true;
}

// The base reads its part first, because the opponents counted here come from it. steeredStart is
// written only when the whole file has been accepted.
void TackleScene::getInfoFromFile(const std::string& name, const std::string& extension) {
    InGameScene::getInfoFromFile(name, extension);
    if (levelFileRefused) return;
    LevelFileReader reader = openLevelFile(name, extension);
    const std::optional<engine::Vec2> start = reader.point(StartSection);
    // Must precede the dereference of start below, which may hold no value when the reader has
    // refused the file.
    if (reader.refused()) return;
    if (opponentPositions.size() < FewestOpponents) {
        reader.refuse("opponents", "positions " + std::to_string(reader.level()),
                      "the tackle needs two opponents or more: the carrier and the receiver");
        return;
    }
    steeredStart = *start;
}

void TackleScene::runRecipe() {
    runSteeredRecipe("tackle", 3, engine::Size(150.0f, 150.0f));
    engine::Director::getInstance()->preparePictures({dust_cloud::PictureName});
}

void TackleScene::initGame() {
    opponents.clear();
    for (FootyPlayer* player : players) {
        if (!player->isTeammate) opponents.push_back(player);
    }
    // The carrier is the opponent nearest the ball (the first of equals), the
    // receiver the first other opponent: never one player in both parts.
    const engine::Vec2 ballAt = positionOf(ball);
    float nearest = std::numeric_limits<float>::infinity();
    for (FootyPlayer* opponent : opponents) {
        const float distance = distanceBetween(positionOf(opponent), ballAt);
        if (distance < nearest) {
            nearest = distance;
            carrier = opponent;
        }
    }
    for (FootyPlayer* opponent : opponents) {
        if (opponent != carrier) {
            receiver = opponent;
            break;
        }
    }
    steered.place(*this, steeredStart);
    tackled = bouncing = passed = false;

    limitY = static_cast<float>(engine::cRandom() % 50 + 100);
    const float width = engine::Director::getInstance()->getWinSize().width;
    drawLimitLine(engine::Vec2(LimitLineInset, limitY), engine::Vec2(width - LimitLineInset, limitY));
}

void TackleScene::drawLimitLine(engine::Vec2 from, engine::Vec2 to) {
    limitLine = engine::Sprite::create("white_line.png");
    limitLine->setName(LimitLineName);
    // Anchored at its left end, so that the line starts at `from` and the scaling stretches it
    // towards `to`.
    limitLine->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    limitLine->setPosition(from);
    const float width = limitLine->getContentSize().width;
    if (width > 0.0f) limitLine->setScaleX(distanceBetween(from, to) / width);
    // Brings the negated angle into the range above 0 up to 360. A level line gives 0 and becomes
    // 360, a full turn; one rising at 45 degrees gives -45 and becomes 315.
    float degrees = -std::atan2(to.y - from.y, to.x - from.x) * 180.0f / 3.14159265358979f;
    if (degrees <= 0.0f) degrees += 360.0f;
    limitLine->setRotation(degrees);
    limitLine->setOpacity(150);
    limitLine->setColor(engine::Color3B::Black);
    gameNode->addChild(limitLine, 1);
}

void TackleScene::stepScene(float dt) {
    InGameScene::stepScene(dt);
    if (levelFileRefused || !ball) return;
    check();
    controlPlayer();
    if (steered.started) movePlayers();
}

void TackleScene::check() {
    if (gameState != Playing) return;
    if (isBallOffScreen()) gameState = Turnover;
    // Tested after the off-screen rule, on purpose: both in one frame is a failure to defend.
    if (bouncing && receiver && positionOf(receiver).y < limitY) gameState = FailToDefendAlt;
}

void TackleScene::controlPlayer() {
    steered.follow(gameState == Playing);
}

void TackleScene::movePlayers() {
    if (gameState != Playing) {
        stopPlayers();
        return;
    }
    const auto runDown = [](FootyPlayer* player) {
        player->moveTo(positionOf(player) - engine::Vec2(0.0f, RunDownScreen), 0.0f);
    };
    const engine::Vec2 ground = ball->shadow ? ball->shadow->getPosition() : positionOf(ball);
    if (carrier) {
        if (!passed && steered.isWithin(PassDistance, positionOf(carrier))) {
            SetZSize(carrier->body, 0.0f);
            carrier->stop();
            addPassingBallSign(receiver);
            if (ball->body) ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            passBall();
            carrier = nullptr;
            return;
        }
        for (FootyPlayer* opponent : opponents) {
            if (opponent == carrier) {
                const float k = static_cast<float>(engine::cRandom() % 5);
                opponent->moveTo(ground + engine::Vec2(k * scaleDiagonal, -7.0f * scaleDiagonal), 0.0f);
            } else {
                runDown(opponent);
            }
        }
        return;
    }
    for (FootyPlayer* opponent : opponents) {
        if (opponent != receiver) {
            runDown(opponent);
        } else if (ball->flightState == BallFlight::Landed) {
            opponent->moveTo(ground, 0.0f);
        } else {
            opponent->moveTo(ballDropPosition + engine::Vec2(0.0f, 5.0f), 0.0f);
        }
    }
}

// Needs carrier to be set. Clearing bouncing returns ground contacts to the base's handling for
// the lob and suspends the limit line rule until an opponent touches the ball again.
void TackleScene::passBall() {
    SetZSize(carrier->body, 0.0f);
    lobBallTo(positionOf(receiver) - engine::Vec2(0.0f, 10.0f * scaleY));
    passed = true;
    bouncing = false;
}

void TackleScene::addPassingBallSign(FootyPlayer* player) {
    engine::Sprite* sign = engine::Sprite::createWithSpriteFrameName("passing_ball_sign.png");
    sign->setScale(scaleDiagonal * 0.5f);
    sign->setPosition(positionOf(player) + engine::Vec2(6.0f * scaleX, 25.0f * scaleY));
    gameNode->addChild(sign, 10);
    sign->runAction(engine::FadeOut::create(1.0f));
}

// Lets the base handle the contact first, then acts only if the pair is a player and the ball.
void TackleScene::handleCollisionGameObject(GameObject* a, GameObject* b) {
    InGameScene::handleCollisionGameObject(a, b);
    if (FootyPlayer* player = playerTouchingBall(a, b)) handleBall(player);
}

bool TackleScene::isOpponent(const FootyPlayer* player) const {
    return std::find(opponents.begin(), opponents.end(), player) != opponents.end();
}

// Sorts a touch into three cases. A teammate's touch during play wins the tackle; an opponent's
// touch after a tackle only brings player and ball to rest; an opponent's touch before one knocks
// the ball on down the screen, as the carrier does again and again while he runs.
void TackleScene::handleBall(FootyPlayer* player) {
    if (!ball || !ball->body) return;
    if (player->isTeammate) {
        // Once a result is in, a touch of the ball changes nothing.
        if (gameState != Playing) return;
        handleTackle();
        hide(player);
        hide(receiver);
        hide(ball);
    } else if (isOpponent(player) && tackled) {
        player->stop();
        ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    } else if (isOpponent(player)) {
        bouncing = true;
        player->moveTo(positionOf(ball), 0.0f);
        ball->travelSpeed = 0.0f;
        // Lifts the ball and pushes it down the screen, so that it falls and bounces ahead of the
        // opponent; handleCollisionWithGroundWithObj then keeps the bounce going.
        SetZPosition(ball->body, 15.0f * scaleDiagonal);
        ball->body->SetLinearVelocity(b2Vec2(0.0f, -2.0f * scaleDiagonal));
    }
}

// Setting gameState here is what makes later teammate touches do nothing, and tackled keeps an
// opponent's touch from starting the bounce again.
void TackleScene::handleTackle() {
    if (receiver) receiver->stop();
    if (carrier) carrier->stop();
    ball->travelSpeed = 0.0f;
    tackled = true;
    bouncing = false;
    dust = dust_cloud::start(gameNode, positionOf(ball), scaleDiagonal);
    gameState = TackleSuccess;
}

// An ordinary landing goes to the base; only a ball being bounced by an opponent is handled here.
void TackleScene::handleCollisionWithGroundWithObj(GameObject* object) {
    if (!ball || object != ball) return;
    if (!bouncing) {
        InGameScene::handleCollisionWithGroundWithObj(object);
        return;
    }
    if (!ball->body) return;
    SetZPosition(ball->body, 0.01f);
    // Turns the fall into a rise of at most 2: a ball falling at -5 leaves at 2, one at -1.2
    // leaves at 1.2. Height is therefore kept from bounce to bounce, while the ground speed loses
    // a tenth each time, from -2 to -1.8, until the next touch renews it.
    const float v = std::clamp(GetZVelocity(ball->body), -2.0f, 2.0f);
    SetZVelocity(ball->body, -v);
    ball->body->SetLinearVelocity(0.9f * ball->body->GetLinearVelocity());
    ball->spinSpeed *= 0.78f;
}

// Accepts null, and changes only what is seen: the body is left as it is, so a hidden object may
// still report contacts.
void TackleScene::hide(GameIsoObject* object) {
    if (!object) return;
    if (object->sprite) object->sprite->setVisible(false);
    if (object->shadow) object->shadow->setVisible(false);
}
