#include "engine/animation.h"

#include <algorithm>
#include <cmath>

#include "action_support.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace engine {

using action_support::autoreleased;

Animation* Animation::create() { return autoreleased(new Animation()); }

Animation* Animation::create(std::vector<SpriteFrame*> frames, float delayPerUnit) {
    Animation* animation = create();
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
    return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_);
}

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
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) log("Animate: the target is not a sprite; nothing to animate");
    originalFrame_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    shownUnit_ = -1;
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame()) sprite_->setSpriteFrame(originalFrame_.get());
    sprite_ = nullptr;
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    const std::vector<RefPtr<SpriteFrame>>& frames = animation_->getFrames();
    const long units = static_cast<long>(frames.size()) * animation_->getLoops();
    if (!sprite_ || units == 0) return;
    // Every frame shows for the same share of the time; the end shows the last.
    const long unit = t >= 1.0f ? units - 1 : std::min(units - 1, static_cast<long>(std::floor(t * units)));
    if (unit == shownUnit_) return;
    shownUnit_ = unit;
    sprite_->setSpriteFrame(frames[static_cast<std::size_t>(unit) % frames.size()].get());
}

}  // namespace engine
