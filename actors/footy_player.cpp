/*
 * Drives a footballer through named states and keeps the sprite layers in step with them. A caller
 * repeats moveTo, which chooses facing and pace when the target changes, sets the body's velocity,
 * and ends in stop, wait or kick. These go through setNewState and then restart the layer loops,
 * which read state, direction, hasBall and catchBehavior again at each cycle. previousState and
 * previousDirection link the two halves: they tell moveTo when to restart the cycle and the loops
 * when to end.
 */
#include "actors/footy_player.h"

#include <cmath>

#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/log.h"
#include "framework/frame_cycle.h"
#include "framework/game_area_2d.h"

FootyPlayer* FootyPlayer::create() {
    return engine::create<FootyPlayer>();
}

bool FootyPlayer::init() {
    if (!GameIsoObject::init()) return false;
    hairStyle = engine::cRandom() % 3 + 1;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    screenScale = std::sqrt(window.width * window.width + window.height * window.height) / GameArea2D::DesignDiagonal;
    stateFrames = {{PlayerState::Slow, {1, 2, 3, 4, 5}},
                   {PlayerState::Fast, {1, 2, 3, 4, 5, 6}},
                   {PlayerState::Stop, {1, 4}},
                   {PlayerState::Kick, {2, 3}}};
    return true;
}

void FootyPlayer::setNewState(const std::string& name) {
    previousState = state;
    state = name;
    hasKicked = false;
    if (name == PlayerState::Stop) {
        speed = 0.0f;
    } else if (name == PlayerState::Slow) {
        speed = baseSpeed - 0.05f;
    } else if (name == PlayerState::Fast) {
        speed = baseSpeed + 0.05f;
    }
}

void FootyPlayer::moveTo(engine::Vec2 target, float range) {
    if (!sprite) return;
    const engine::Vec2 position = sprite->getPosition();
    const engine::Vec2 delta = target - position;
    const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y);

    // Tested before arrival and kicking, so a target out of range wins over both; stop still lets
    // an unfinished kick go on.
    if (range > 0.0f && distance > range) {
        engine::logDebug("LOG 1");
        stop();
        return;
    }
    const float tolerance = 2.0f * screenScale;
    // Arrival needs both axes within tolerance: at screenScale 1, (1.5, -1.9) has arrived and
    // (0.5, 2) has not. The zero test protects the divisions by distance below, whatever the
    // tolerance.
    if (distance == 0.0f || (std::fabs(delta.x) < tolerance && std::fabs(delta.y) < tolerance)) {
        if (hasBall) {
            stop();
        } else if (canCatchBall) {
            catchBehavior = CatchWaiting;
            wait();
        } else {
            stop();
        }
        return;
    }
    // Returns before a new target can change the state, so a kick is not turned into a run. The
    // delayed stopSliding ends it after a quarter of a second, and its captured reference keeps
    // the player alive until then.
    if (state == PlayerState::Kick) {
        kick();
        engine::RefPtr<FootyPlayer> self(this);
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.25f),
                                                   engine::CallFunc::create([self] { self->stopSliding(); })));
        return;
    }

    const engine::Vec2 unit(delta.x / distance, delta.y / distance);
    const engine::Vec2 fromChosenTarget = target - moveTarget;
    // Facing and pace are chosen once per target; drawing the pace on each step would make the
    // player flicker between slow and fast. The larger axis decides the facing and a tie goes to
    // the vertical: (3, -3) faces down.
    if (fromChosenTarget.x != 0.0f || fromChosenTarget.y != 0.0f) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) {
            direction = unit.x < 0.0f ? PlayerDirection::Left : PlayerDirection::Right;
        } else {
            direction = unit.y < 0.0f ? PlayerDirection::Down : PlayerDirection::Up;
        }
        setNewState(engine::cRandom() % 2 == 1 ? PlayerState::Fast : PlayerState::Slow);
        moveTarget = target;
    }

    // Setting off from a stop counts as a turn even when the facing is unchanged. The last lines
    // of this method bring both previous values up to date, so the next step towards the same
    // target moves.
    if (direction != previousDirection || (previousState == PlayerState::Stop && state != PlayerState::Stop)) {
        // The first step after a turn only turns and restarts the cycle.
        if (body) {
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            body->SetAngularVelocity(0.0f);
        }
        restartAnimation();
    } else if (body) {
        // Halving the divisor doubles y, as the world's y is stretched by 2: unit (0.6, 0.8) at
        // speed 5 becomes (3, 8).
        body->SetLinearVelocity(b2Vec2(unit.x * speed, unit.y * speed / 0.5f));
    }
    previousDirection = direction;
    previousState = state;
}

void FootyPlayer::stop() {
    if (state == PlayerState::Kick && !hasKicked) return;  // a kicking player finishes its kick
    // Makes repeated calls harmless: without it each one would restart the layers and set
    // previousState to stop, ending the standing loop.
    if (state == PlayerState::Stop) return;
    zeroLinearVelocity();
    setNewState(PlayerState::Stop);
    restartAnimation();
}

// May be called on every step at the target. From the second call on previousState is also wait,
// so the old loops are stopped and no new ones begin.
void FootyPlayer::wait() {
    zeroLinearVelocity();
    setNewState(PlayerState::Wait);
    restartAnimation();
}

void FootyPlayer::kick() {
    if (hasKicked) return;
    setNewState(PlayerState::Kick);
    restartAnimation();
}

void FootyPlayer::stopSliding() {
    zeroLinearVelocity();
    // A delayed call may arrive after the state has changed; it then zeroes the velocity but
    // leaves the new state and its animation alone.
    if (state != PlayerState::Kick) return;
    hasKicked = true;
    setNewState(PlayerState::Stop);
    restartAnimation();
}

void FootyPlayer::zeroLinearVelocity() {
    if (body) body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
}

void FootyPlayer::restartAnimation() {
    stopAnimation();
    animate();
}

// The numbers cross over: style 1 uses shirt2Sprite and style 2 uses shirt1Sprite. layerSuffix
// crosses them the same way, so change both together. Other styles have no pattern layer.
engine::Sprite* FootyPlayer::patternSprite() const {
    if (shirtStyle == 1) return shirt2Sprite;
    if (shirtStyle == 2) return shirt1Sprite;
    return nullptr;
}

void FootyPlayer::animate() {
    startLayer(bodySprite, Layer::Body);
    startLayer(shirtSprite, Layer::Shirt);
    startLayer(patternSprite(), Layer::Pattern);
    startLayer(bootsSprite, Layer::Boots);
    startLayer(hairSprite, Layer::Hair);
    // Must start last: its first catch cycle sets hasBall, and a layer started after it would skip
    // the empty-handed frames.
    startLayer(shortSprite, Layer::Shorts);
}

void FootyPlayer::stopAnimation() {
    for (engine::Sprite* layer : {bodySprite, shirtSprite, patternSprite(), shortSprite, bootsSprite, hairSprite}) {
        if (layer) layer->stopAllActions();
    }
}

bool FootyPlayer::wantsNewCycle() const {
    return !((previousState == PlayerState::Stop && state == PlayerState::Stop) ||
             (previousState == PlayerState::Wait && state == PlayerState::Wait));
}

void FootyPlayer::startLayer(engine::Sprite* layer, Layer which) {
    // The style is read once a loop, as the layer was chosen.
    const int style = layerStyle(which);
    // The reference keeps the player alive while the loop holds the callback. A null layer comes
    // with a null cycle, because nextCycle tests it.
    engine::RefPtr<FootyPlayer> self(this);
    runCycles(layer, nextCycle(layer, which, style), [self, layer, which, style] {
        return self->nextCycle(layer, which, style);
    }, LayerCycleTag);
}

engine::Animation* FootyPlayer::nextCycle(engine::Sprite* layer, Layer which, int style) {
    if (!layer || !wantsNewCycle()) return nullptr;
    // Fetched before hasBall changes, so the shorts match the other layers. While CatchWaiting,
    // the first cycle shows catch frames 1 and 2 and the next one frame 5.
    engine::Animation* cycle = cycleFor(which, style);
    // The shorts' loop is the one that notes the caught ball: the other layers
    // show the empty-handed catch in the first cycle.
    if (which == Layer::Shorts && state == PlayerState::Catch && !hasBall) hasBall = true;
    return cycle;
}

void FootyPlayer::setMirrored(bool mirrored) {
    for (engine::Sprite* layer : {bodySprite, shirtSprite, shirt1Sprite, shirt2Sprite, shortSprite, bootsSprite,
                                  hairSprite}) {
        if (layer) layer->setFlippedX(mirrored);
    }
    if (auto* own = dynamic_cast<engine::Sprite*>(sprite.get())) own->setFlippedX(mirrored);
}

// Works together with setMirrored, which flips the layers when the player faces left; changing one
// alone would show him facing the wrong way.
std::string FootyPlayer::frameDirection() const {
    return direction == PlayerDirection::Left ? PlayerDirection::Right : direction;
}

int FootyPlayer::layerStyle(Layer layer) const {
    if (layer == Layer::Hair) return hairStyle;
    if (layer == Layer::Pattern) return shirtStyle;
    return 0;
}

std::string FootyPlayer::layerSuffix(Layer layer, int style) const {
    switch (layer) {
    case Layer::Body: return "";
    case Layer::Shirt: return "_shirt";
    case Layer::Pattern: return style == 1 ? "_shirt_2" : "_shirt_1";
    case Layer::Boots: return "_boots";
    case Layer::Hair: return "_hair_" + std::to_string(style);
    case Layer::Shorts: return "_short";
    }
    return "";
}

// Its catch branches must match those of getCatchAnimation: the result goes into the cache key
// while that method picks the frames, so a mismatch would store frames under the wrong key.
FootyPlayer::Cycle FootyPlayer::currentCycle() const {
    if (state == PlayerState::Start || state == PlayerState::Stop) return Cycle::Stand;
    if (state == PlayerState::Wait) return Cycle::Wait;
    if (state == PlayerState::Slow || state == PlayerState::Fast) return Cycle::Run;
    if (state == PlayerState::Catch) {
        if (hasBall) return catchBehavior == ContestLost ? Cycle::Stand : Cycle::CatchBall;
        if (catchBehavior == ContestLost) return Cycle::CatchLost;
        if (catchBehavior == MarkInContest) return Cycle::CatchMark;
        if (catchBehavior == CaughtOnContact) return Cycle::CatchBall;
        return Cycle::CatchEmptyHanded;
    }
    return hasKicked ? Cycle::None : Cycle::Kick;
}

engine::Animation* FootyPlayer::buildCycle(Cycle cycle, const std::string& suffix) {
    switch (cycle) {
    case Cycle::None: return nullptr;
    case Cycle::Stand: return getStopAnimation(suffix);
    case Cycle::Wait: return getWaitAnimation(suffix);
    case Cycle::Run: return getRunAnimation(suffix);
    case Cycle::CatchBall:
    case Cycle::CatchLost:
    case Cycle::CatchMark:
    case Cycle::CatchEmptyHanded: return getCatchAnimation(suffix);
    case Cycle::Kick: return getKickAnimation(suffix);
    }
    return nullptr;
}

engine::Animation* FootyPlayer::getFrames(Layer layer) { return cycleFor(layer, layerStyle(layer)); }

engine::Animation* FootyPlayer::cycleFor(Layer layer, int style) {
    // Done before anything can return, so the flip follows the facing even when there is no cycle
    // to play or the cycle comes from the cache.
    setMirrored(direction == PlayerDirection::Left);
    const Cycle cycle = currentCycle();
    if (cycle == Cycle::None) return nullptr;
    const auto build = [&] { return buildCycle(cycle, layerSuffix(layer, style)); };
    // The key: layer, cycle, facing (the left frames are the right ones) and
    // style; a run's frames also differ by speed. Anything else is built afresh.
    int facing = -1;
    if (direction == PlayerDirection::Up) facing = 0;
    if (direction == PlayerDirection::Down) facing = 1;
    if (direction == PlayerDirection::Right || direction == PlayerDirection::Left) facing = 2;
    const bool slow = state == PlayerState::Slow;
    if (facing < 0 || style < 0 || style > 0xffff) return build();
    // Bits 0-2 hold the layer, 3-6 the cycle, 7-8 the facing, 9 the slow flag and 16-31 the style.
    // Hair (4) running (3) right (2), slowly, in style 2 gives 4 + 24 + 256 + 512 + 131072 =
    // 131868. A layer above 7 or a cycle above 15 would spill into its neighbour.
    const auto key = static_cast<std::uint32_t>(layer) | static_cast<std::uint32_t>(cycle) << 3 |
                     static_cast<std::uint32_t>(facing) << 7 | static_cast<std::uint32_t>(slow) << 9 |
                     static_cast<std::uint32_t>(style) << 16;
    return cycles_.get(key, build);
}

engine::Animation* FootyPlayer::getStopAnimation(const std::string& suffix) {
    return animationFromFrameNames({"player_stand_" + frameDirection() + suffix + ".png"}, 0.2f);
}

engine::Animation* FootyPlayer::runFrames(const std::vector<int>& numbers, const std::string& suffix,
                                          float delay) const {
    std::vector<std::string> names;
    for (int number : numbers) {
        // The zero is fixed text, so frame numbers must stay single digits: 3 with "_boots" facing
        // left gives "player_run_right_03_boots.png".
        names.push_back("player_run_" + frameDirection() + "_0" + std::to_string(number) + suffix + ".png");
    }
    return animationFromFrameNames(names, delay);
}

engine::Animation* FootyPlayer::getRunAnimation(const std::string& suffix) {
    const auto frames = stateFrames.find(state);
    if (frames == stateFrames.end()) return nullptr;
    // Five slow frames take 1.25 seconds a loop, six fast ones take 1 second.
    return runFrames(frames->second, suffix, state == PlayerState::Slow ? 0.25f : 1.0f / 6.0f);
}

engine::Animation* FootyPlayer::getWaitAnimation(const std::string& suffix) {
    return animationFromFrameNames({"player_catch_03" + suffix + ".png"}, 1.0f);
}

engine::Animation* FootyPlayer::getCatchAnimation(const std::string& suffix) {
    std::vector<int> numbers;
    if (hasBall) {
        if (catchBehavior == ContestLost) return getStopAnimation(suffix);
        numbers = {5};
    } else if (catchBehavior == ContestLost) {
        numbers = {2, 1};
    } else if (catchBehavior == MarkInContest) {
        numbers = {4, 5};
    } else if (catchBehavior == CaughtOnContact) {
        numbers = {5};
    } else {
        numbers = {1, 2};
    }
    std::vector<std::string> names;
    for (int number : numbers) names.push_back("player_catch_0" + std::to_string(number) + suffix + ".png");
    // A catch cycle lasts one second however many frames it has: two frames get half a second
    // each. Each branch that reaches here fills numbers, so the size is not zero.
    return animationFromFrameNames(names, 1.0f / static_cast<float>(numbers.size()));
}

engine::Animation* FootyPlayer::getKickAnimation(const std::string& suffix) {
    if (hasKicked) return nullptr;
    return runFrames(stateFrames[PlayerState::Kick], suffix, 1.0f / 3.0f);
}
