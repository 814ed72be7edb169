/*
 * Looks up frames by name and starts repeating animations; a null from animationFromFrameNames may
 * go straight into runCycles, which then does nothing.
 */
#include "framework/frame_cycle.h"

#include "engine/sprite_frame_cache.h"

engine::Animation* animationFromFrameNames(const std::vector<std::string>& frameNames, float delayPerFrame) {
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : frameNames) {
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(name)) {
            // A repeated name adds its frame again, so the sequence a, b, a keeps three entries.
            frames.push_back(frame);
        }
    }
    if (frames.empty()) return nullptr;
    return engine::Animation::create(std::move(frames), delayPerFrame);
}

void runCycles(engine::Node* sprite, engine::Animation* first, engine::AnimateCycles::Next next, int tag) {
    if (!sprite || !first) return;
    engine::AnimateCycles* cycles = engine::AnimateCycles::create(first, std::move(next));
    cycles->setTag(tag);
    sprite->runAction(cycles);
}
