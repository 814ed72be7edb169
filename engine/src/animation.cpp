/*
 * Holds sprite frames with their timing and plays them on a sprite, either as one interval action
 * or round after round, with a callback choosing the animation for each next round. Both players
 * turn a fraction of the duration into a frame number and remember the last one shown, so the
 * sprite is touched only when the frame changes. The sprite's earlier frame is captured and put
 * back if the animation asks for it. On a target that is not a sprite, time still runs but nothing
 * is shown.
 */
#include "engine/animation.h"

#include <algorithm>
#include <cmath>

#include "action_support.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace engine {

using action_support::autoreleased;
using action_support::reached;

namespace {

// Shows the frame of `animation` at fraction t on `sprite`, unless it is the
// one shown last (`shownUnit`, frames shown since the start less one).
void showFrameAt(const Animation& animation, float t, Sprite* sprite, long& shownUnit) {
    const std::vector<RefPtr<SpriteFrame>>& frames = animation.getFrames();
    // Units number the frames across all loops. With 4 frames and 2 loops there are 8; t = 0.7
    // gives floor(5.6) = 5, and 5 % 4 shows frame 1.
    const long units = static_cast<long>(frames.size()) * animation.getLoops();
    if (!sprite || units == 0) return;
    // Every frame shows for the same share of the time; the end shows the last.
    const long unit = t >= 1.0f ? units - 1 : std::min(units - 1, static_cast<long>(std::floor(t * units)));
    if (unit == shownUnit) return;
    shownUnit = unit;
    sprite->setSpriteFrame(frames[static_cast<std::size_t>(unit) % frames.size()].get());
}

Sprite* spriteTarget(Node* target, const char* action) {
    // The cast gives null for a null target as well as for another kind of node; callers carry on
    // with null.
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) log("%s: the target is not a sprite; nothing to animate", action);
    return sprite;
}

}  // namespace

Animation* Animation::create() { return autoreleased(new Animation()); }

Animation* Animation::create(std::vector<SpriteFrame*> frames, float delayPerUnit) {
    Animation* animation = create();
    // Nulls are left out one by one, so they add no time to the animation.
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Animation: left out a null frame");
        return;
    }
    frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    if (Texture* texture = TextureCache::shared().addImage(file)) addSpriteFrame(SpriteFrame::createWithTexture(texture));
}

float Animation::getDuration() const {
    // One delay per frame and loop: 4 frames at 0.1 s in 2 loops last 0.8 s.
    return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_);
}

// The length is fixed here. Frames added to the animation later change what is shown, not how long
// the action runs.
Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), animation_(animation) {}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: no animation to play");
        return nullptr;
    }
    return autoreleased(new Animate(animation));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = spriteTarget(target, "Animate");
    originalFrame_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    // Matches no frame number, so the first update sets a frame.
    shownUnit_ = -1;
}

void Animate::stop() {
    // Restores before the two members are cleared. With sprite_ null afterwards, a second stop()
    // leaves the sprite alone.
    if (sprite_ && animation_->getRestoreOriginalFrame()) sprite_->setSpriteFrame(originalFrame_.get());
    sprite_ = nullptr;
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) { showFrameAt(*animation_, t, sprite_, shownUnit_); }

AnimateCycles::AnimateCycles(Animation* first, Next next) : first_(first), animation_(first), next_(std::move(next)) {}

AnimateCycles* AnimateCycles::create(Animation* first, Next next) {
    if (!first) {
        log("AnimateCycles: no animation to play");
        return nullptr;
    }
    return autoreleased(new AnimateCycles(first, std::move(next)));
}

void AnimateCycles::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    sprite_ = spriteTarget(target, "AnimateCycles");
    // animation_ moves on with each round, so a restart has to go back to first_.
    animation_ = first_;
    elapsed_ = 0.0;
    shownUnit_ = -1;
    roundStarted_ = false;
    done_ = false;
}

void AnimateCycles::stop() {
    if (roundStarted_ && sprite_ && animation_->getRestoreOriginalFrame()) sprite_->setSpriteFrame(originalFrame_.get());
    roundStarted_ = false;
    sprite_ = nullptr;
    originalFrame_.reset();
    done_ = true;
    Action::stop();
}

void AnimateCycles::step(float dt) {
    const RefPtr<AnimateCycles> keepAlive(this);  // `next` may drop the last other reference
    if (!roundStarted_) {
        roundStarted_ = true;
        // Captured at the first step of each round, so a frame set between rounds is the one put
        // back.
        originalFrame_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    }
    if (dt > 0.0f) elapsed_ += dt;
    // The fractions an Animate inside a sequence of it and a callback gets,
    // rounded the same way, so a round shows its frames on the same steps.
    const double duration = animation_->getDuration();
    // A duration of zero counts as reached, so the division is never by zero.
    const float t = reached(elapsed_, duration) ? 1.0f : static_cast<float>(std::clamp(elapsed_ / duration, 0.0, 1.0));
    const double time = t >= 1.0f ? duration : static_cast<double>(t) * duration;
    if (t < 1.0f && !reached(time, duration)) {
        showFrameAt(*animation_, static_cast<float>(std::clamp(time / duration, 0.0, 1.0)), sprite_, shownUnit_);
        return;
    }
    showFrameAt(*animation_, 1.0f, sprite_, shownUnit_);
    finishRound();
}

void AnimateCycles::finishRound() {
    // Put back before the callback runs, so the callback finds the sprite as it was before the
    // round.
    if (sprite_ && animation_->getRestoreOriginalFrame()) sprite_->setSpriteFrame(originalFrame_.get());
    // Cleared before the callback, so a stop() made from it does not restore the frame a second
    // time.
    roundStarted_ = false;
    Animation* following = next_ ? next_() : nullptr;
    if (done_) return;  // `next` stopped this action
    if (!following) {
        done_ = true;
        return;
    }
    animation_ = following;
    // Time past the end is dropped and a step ends at most one round: a 0.5 s round finished at
    // 0.6 s loses 0.1 s.
    elapsed_ = 0.0;
    shownUnit_ = -1;
}

}  // namespace engine
