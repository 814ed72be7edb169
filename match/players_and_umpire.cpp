/*
 * Builds the scene's players and umpire, then keeps them facing the ball, drawn in depth order and
 * stopped when asked. addPlayers joins the level's points to the host's colours, shirts and
 * speeds, and addPlayerAtPosition, shared with addUserSidePlayer, makes each player's layered
 * sprite, physics body and shadow. The world and gameNode must exist by then, and a ball made
 * earlier narrows the players' bodies. Most later methods walk the `players` list, which
 * removePlayers empties after taking the nodes off the screen.
 */
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "bridge/manager_wrapper.h"
#include "engine/action_interval.h"
#include "engine/bounded_number.h"
#include "engine/log.h"
#include "engine/random.h"
#include "framework/isometric_view.h"
#include "match/in_game_scene.h"

namespace {

constexpr std::array<engine::Color3B, 5> HairColours{{
    {166, 166, 166}, {255, 0, 0}, {255, 255, 0}, {0, 0, 0}, {0, 0, 255}}};
constexpr std::array<engine::Color3B, 7> BootColours{{
    {255, 0, 0}, {255, 255, 0}, {255, 127, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 255}, {0, 0, 0}}};

// A host list shorter than the scene reads is filled with `fill`, logged.
template <class T>
void fillShortList(std::vector<T>& list, std::size_t needed, T fill, const char* what) {
    // Only the missing tail is filled: a host list of two colours keeps both and gets `fill` as
    // its third. A longer list is left whole.
    if (list.size() >= needed) return;
    engine::log("%s: %zu entries from the host, %zu needed; the rest take defaults", what, list.size(), needed);
    list.resize(needed, fill);
}

void logColours(const char* name, const std::vector<engine::Color3B>& colours) {
    const engine::Color3B first = colours.empty() ? engine::Color3B() : colours.front();
    engine::logDebug("size %s %lu, %u, %u, %u", name, static_cast<unsigned long>(colours.size()), first.r, first.g,
                first.b);
}

// A team speed that moves a player: one of 0 or less (a host without
// getTeamSpeed answers 0) runs at 1, logged naming `who`.
float movingSpeed(float speed, const char* who) {
    // Written as a test for "above 0", so a speed that is not a number also ends up at 1, while
    // 0.5 stays 0.5.
    if (speed > 0.0f) return speed;
    engine::log("team speed %g from the host cannot move %s; it runs at 1", static_cast<double>(speed), who);
    return 1.0f;
}

// The position is in the parent's own units, so a layer moves and scales with the player's sprite.
engine::Sprite* addLayer(engine::Node* parent, engine::Vec2 position, int zOrder) {
    engine::Sprite* layer = engine::Sprite::create("blank.png");
    layer->setPosition(position);
    parent->addChild(layer, zOrder);
    return layer;
}

}  // namespace

void InGameScene::addPlayers() {
    // This only empties the list; the nodes and bodies of earlier players are removePlayers' work.
    players.clear();
    std::vector<engine::Color3B> teammateColours = bridge::ManagerWrapper::getTeammateColors();
    std::vector<engine::Color3B> opponentColours = bridge::ManagerWrapper::getOpponentColors();
    std::vector<float> speeds = bridge::ManagerWrapper::getTeamSpeed();
    logColours("teammateColors", teammateColours);
    logColours("opponentColors", opponentColours);
    // Entries 0 and 1 colour the shirt and entry 2 the shorts, so three must be there before the
    // loops index them.
    fillShortList(teammateColours, 3, engine::Color3B::White, "teammate colours");
    fillShortList(opponentColours, 3, engine::Color3B::Black, "opponent colours");
    // Entry 0 is the teammates' speed, entry 1 the opponents'.
    fillShortList(speeds, 2, 1.0f, "team speeds");
    // In other scenes a speed of 0 is kept, and those players stand where they are.
    if (everyPlayerMoves()) {
        for (float& speed : speeds) speed = movingSpeed(speed, "a player of this scene");
    }

    for (const engine::Vec2 point : teammatePositions) {
        players.push_back(addPlayerAtPosition(point, bridge::ManagerWrapper::getTeammateShirt(),
                                              {teammateColours[0], teammateColours[1]}, teammateColours[2],
                                              speeds[0], true));
    }
    for (const engine::Vec2 point : opponentPositions) {
        players.push_back(addPlayerAtPosition(point, bridge::ManagerWrapper::getOpponentShirt(),
                                              {opponentColours[0], opponentColours[1]}, opponentColours[2],
                                              speeds[1], false));
    }
}

// The player is returned but not put in `players`; until the caller adds it there, animatePlayers,
// stopPlayers and removePlayers pass it by.
FootyPlayer* InGameScene::addUserSidePlayer(engine::Vec2 point) {
    std::vector<engine::Color3B> colours = bridge::ManagerWrapper::getTeammateColors();
    std::vector<float> speeds = bridge::ManagerWrapper::getTeamSpeed();
    fillShortList(colours, 3, engine::Color3B::White, "teammate colours");
    fillShortList(speeds, 1, 1.0f, "team speeds");
    // The user's own player must move, or the moment could not be played.
    return addPlayerAtPosition(point, bridge::ManagerWrapper::getTeammateShirt(), {colours[0], colours[1]}, colours[2],
                               movingSpeed(speeds[0], "the user's player"), true);
}

FootyPlayer* InGameScene::addPlayerAtPosition(engine::Vec2 point, int shirtStyle,
                                              const std::vector<engine::Color3B>& shirtColours,
                                              engine::Color3B shortsColour, float speed, bool isTeammate) {
    // Scales a width of 81 to 12 design points: 81 * 0.8 * 15 / 81 = 12. With scaleX at 2 the
    // player is 24 screen points wide.
    const float k = 0.8f * 15.0f / 81.0f;
    const float kx = k * scaleX;
    const float ky = k * scaleY;
    const engine::Color3B shirt = shirtColours.empty() ? engine::Color3B::White : shirtColours[0];
    // With a single colour the stripe matches the shirt; with none both are white.
    const engine::Color3B stripe = shirtColours.size() < 2 ? shirt : shirtColours[1];

    FootyPlayer* player = keep(FootyPlayer::create());
    player->shirtStyle = shirtStyle;
    player->isTeammate = isTeammate;
    player->gameArea = this;
    // Scaled like the positions, so a run across the field takes about as long on a wide window as
    // on a narrow one.
    player->baseSpeed = scaleX * speed;
    player->screenYOffset = 0.0f;
    player->zOrderOffset = 0.0f;
    player->textureSize = 81.0f;
    player->displaySize = kx * 81.0f;

    engine::Sprite* sprite = engine::Sprite::create("blank.png");
    sprite->setPosition(point.x * scaleX, point.y * scaleY);
    sprite->setScaleX(kx);
    sprite->setScaleY(ky);
    player->sprite = sprite;
    player->bodySprite = addLayer(sprite, engine::Vec2(4.0f, 70.0f), 0);
    player->shirtSprite = addLayer(sprite, engine::Vec2(4.0f, 86.0f), 1);
    player->shirtSprite->setColor(shirt);
    player->bootsSprite = addLayer(sprite, engine::Vec2(4.0f, 18.0f), 5);
    player->bootsSprite->setColor(BootColours[static_cast<std::size_t>(engine::randomInt(0, BootColours.size() - 1))]);
    player->hairSprite = addLayer(sprite, engine::Vec2(4.5f, 143.0f), 5);
    player->hairSprite->setColor(HairColours[static_cast<std::size_t>(engine::randomInt(0, HairColours.size() - 1))]);
    // Style 1 fills shirt2Sprite and style 2 fills shirt1Sprite. Any other style gets no stripe
    // layer, and the stripe colour goes unused.
    if (shirtStyle == 1) {
        player->shirt2Sprite = addLayer(sprite, engine::Vec2(5.0f, 87.0f), 2);
        player->shirt2Sprite->setColor(stripe);
    } else if (shirtStyle == 2) {
        player->shirt1Sprite = addLayer(sprite, engine::Vec2(5.0f, 89.0f), 2);
        player->shirt1Sprite->setColor(stripe);
    }
    player->shortSprite = addLayer(sprite, engine::Vec2(4.0f, 102.0f), 0);
    player->shortSprite->setColor(shortsColour);
    gameNode->addChild(sprite, 2);

    // On a narrow window the ball is as wide as the player: keep a small body.
    const float ballWidth = ball ? ball->displaySize : 0.0f;
    // Half of what the player's width leaves after the ball's width and 5 points, in metres. At
    // scaleX 1 with a ball 4 points wide that is (12 - 4 - 5) / 2 = 1.5 points; with a ball 7
    // points wide it is 0, and the smallest radius, 0.6 points, takes over.
    float radius = ((kx * 81.0f) - ballWidth - 5.0f) / PointsPerMetre / 2.0f;
    const float smallest = kx * 81.0f * 0.1f / PointsPerMetre / 2.0f;
    // The negated comparison also catches a radius that is not a number, which `radius < smallest`
    // would let through.
    if (!(radius >= smallest)) {
        // Static, so the log gets this line once per run and not once per player.
        static bool reported = false;
        if (!reported) engine::log("players' circle radius %f too small on this window; %f is used", radius, smallest);
        reported = true;
        radius = smallest;
    }
    player->fixtureDef.filter.categoryBits = 1;
    player->fixtureDef.filter.maskBits = 0xFFFF;
    // In Box2D, fixtures sharing a negative group never collide, so players run through one
    // another. Contacts with other groups are left to the category and mask bits.
    player->fixtureDef.filter.groupIndex = -1;
    // The body stands at the sprite's screen point, converted to the physics plane; the two must
    // start from the same scaled point.
    b2Body* body = player->makeCircleBody(*world, b2_dynamicBody,
                                          isometric::toPlane(engine::Vec2(point.x * scaleX, point.y * scaleY)), radius,
                                          {1.0f, 1.0f, 0.3f});
    // Four times the drawn height: at scaleY 1 that is 2 * (12 / 0.5) = 48.
    SetZSize(body, 2.0f * (ky * 81.0f / 0.5f));

    engine::Sprite* shadow = engine::Sprite::create("actor_shadow.png");
    // The shadow hangs on gameNode and not on the player's sprite, so removing the sprite does not
    // remove it.
    gameNode->addChild(shadow, 4);
    player->shadow = shadow;
    // The target starts at the player's own position, so there is nowhere to run until a move is
    // ordered.
    player->moveTarget = sprite->getPosition();
    return player;
}

void InGameScene::markUserPlayer(FootyPlayer* player) {
    if (!player || !player->shadow) return;
    engine::Node* shadow = player->shadow.get();
    // The named child shows that the ring is already there, so marking the same player twice adds
    // nothing.
    if (shadow->getChildByName(UserRingName)) return;
    engine::Sprite* ring = engine::Sprite::create("balltoucharea1.png");
    const engine::Size ringSize = ring->getContentSize(), shadowSize = shadow->getContentSize();
    // A picture without a size would make the scales below divide by zero.
    if (ringSize.width <= 0.0f || ringSize.height <= 0.0f) return;
    // Two and a half times the shadow, lying flat on the ground as the shadow does.
    ring->setScaleX(2.5f * shadowSize.width / ringSize.width);
    ring->setScaleY(2.5f * shadowSize.height / ringSize.height);
    ring->setPosition(shadowSize.width / 2.0f, shadowSize.height / 2.0f);
    // The negative order draws the ring behind the shadow it belongs to.
    shadow->addChild(ring, -1, UserRingName);
    // One second down to opacity 110 and one second back to 255, without end.
    ring->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(1.0f, 110), engine::FadeTo::create(1.0f, 255))));
}

void InGameScene::animatePlayers() {
    for (FootyPlayer* player : players) player->animate();
}

void InGameScene::addUmpireAtPoint(engine::Vec2 point) {
    // The previous umpire leaves the screen first, so the scene shows one at a time.
    detach(umpire);
    umpire = engine::Sprite::create("umpire.png");
    umpire->setScaleX(12.0f * scaleX / 40.0f);
    umpire->setScaleY(12.0f * scaleY / 50.0f);
    // Anchored at the bottom centre, so the position below is where the feet stand. The point is
    // taken in screen points and is not scaled here.
    umpire->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    umpire->setPosition(point.x, point.y + 15.0f);
    engine::Sprite* shadow = engine::Sprite::create("actor_shadow.png");
    shadow->setPosition(15.0f, 2.0f);
    shadow->setScaleX(0.45f * scaleX);
    shadow->setScaleY(0.45f * scaleY);
    umpire->addChild(shadow, 1);
    gameNode->addChild(umpire, 4);
    // 1 is the value for which walkUmpireToGoalPostOfZone does nothing, so a new umpire stays put
    // until another zone is set.
    goalZoneHit = 1;
}

void InGameScene::adjustPlayersDirection() {
    if (!ball || !isSpriteInGameNode(ball->sprite)) return;
    for (FootyPlayer* player : players) {
        // Only players starting or standing are turned; in any other state the direction is left
        // alone.
        if (player->state != PlayerState::Start && player->state != PlayerState::Stop) continue;
        if (!player->sprite) continue;
        const std::string previous = player->direction;
        const float ballY = ball->shadow ? ball->shadow->getPosition().y : ball->sprite->getPosition().y;
        // A ball lower on the screen turns the player down: ball at y 100, player at 150. Equal
        // heights count as up.
        player->direction = ballY < player->sprite->getPosition().y ? PlayerDirection::Down : PlayerDirection::Up;
        // The animation restarts only on a real turn; restarting it on every call would hold it at
        // its beginning.
        if (player->direction != previous) {
            player->stopAnimation();
            player->animate();
        }
    }
}

void InGameScene::setZOrderByBodyPosition(GameIsoObject* object) {
    if (!object || !object->body || !object->sprite || !object->sprite->getParent()) return;
    // While the ball's sprite hangs on some node outside the game node, its order there is not
    // touched.
    if (object == ball && !isSpriteInGameNode(ball->sprite)) return;
    // A body that has left every usable range keeps the order it had.
    const std::optional<int> z =
        isometric::drawingDepth(object->body->GetPosition(), zOrderBase.y, object->zOrderOffset);
    if (z) object->sprite->getParent()->reorderChild(object->sprite, *z);
}

FootyPlayer* InGameScene::playerTouchingBall(GameObject* a, GameObject* b) const {
    // The two objects may come in either order. The answer is null when neither is the ball, or
    // when the other one is not a player.
    if (!ball || (a != ball && b != ball)) return nullptr;
    if (auto* player = dynamic_cast<FootyPlayer*>(a)) return player;
    return dynamic_cast<FootyPlayer*>(b);
}

FootyPlayer* InGameScene::getClosestPlayerToPosition(const std::vector<FootyPlayer*>& list, engine::Vec2 point) {
    FootyPlayer* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (FootyPlayer* player : list) {
        if (!player || !player->sprite) continue;
        const float distance = player->sprite->getPosition().distance(point);
        // The strict comparison gives a tie to the player listed first. If no entry has a sprite
        // the result is null.
        if (distance < best) {
            best = distance;
            closest = player;
        }
    }
    return closest;
}

void InGameScene::removePlayers() {
    for (FootyPlayer* player : players) {
        // The sprite takes its layers with it, and the shadow takes the user's ring. Both are
        // detached while the player still holds them, before it is discarded.
        detach(player->sprite);
        detach(player->shadow);
        discard(player);
    }
    players.clear();
}

void InGameScene::walkUmpireToGoalPostOfZone() {
    // Exactly four posts are needed for the indexes below.
    if (!umpire || goalZoneHit == 1 || posts.size() != 4) return;
    // Zone 0 sends the umpire to the second post, any other remaining zone to the third.
    GameIsoObject* post = posts[goalZoneHit == 0 ? 1 : 2];
    if (!post->sprite) return;
    // Only x changes: the umpire keeps his own height on the screen and walks sideways for three
    // quarters of a second.
    umpire->runAction(
        engine::MoveTo::create(0.75f, engine::Vec2(post->sprite->getPosition().x, umpire->getPosition().y)));
}

void InGameScene::stopPlayers(const FootyPlayer* except) {
    for (FootyPlayer* player : players) {
        // This comes before the exceptions below, so the ball's holder and `except` lose their
        // speed too; they are only spared the stop animation.
        if (player->body) player->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        // Restarted every frame, the stop cycle would never get past its first frame.
        if (player->hasBall || player == except || player->state == PlayerState::Stop) continue;
        player->setNewState(PlayerState::Stop);
        player->stopAnimation();
        player->animate();
    }
}
