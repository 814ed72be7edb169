#include "framework/frame_cycle.h"

#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/sprite_frame_cache.h"

engine::Animation* animationFromFrameNames(const std::vector<std::string>& frameNames, float delayPerFrame) {
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : frameNames) {
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(name)) {
            frames.push_back(frame);
        }
    }
    if (frames.empty()) return nullptr;
    return engine::Animation::create(std::move(frames), delayPerFrame);
}

void runCycleThen(engine::Node* sprite, engine::Animation* cycle, std::function<void()> next, int tag) {
    if (!sprite || !cycle) return;
    engine::Animate* play = engine::Animate::create(cycle);
    if (!play) return;
    engine::Action* sequence = engine::Sequence::create(play, engine::CallFunc::create(std::move(next)));
    sequence->setTag(tag);
    sprite->runAction(sequence);
}
