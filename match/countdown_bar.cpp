/*
 * Builds a progress bar that empties sideways and then calls back; a null parent or a bar that
 * can't be created gives null, and `onEmpty` isn't called.
 */
#include "match/countdown_bar.h"

#include <algorithm>

#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/sprite.h"

namespace countdown_bar {

engine::ProgressTimer* start(engine::Node* parent, engine::Vec2 position, int zOrder, float seconds,
                             std::function<void()> onEmpty) {
    if (!parent) return nullptr;
    // A missing picture gives an empty sprite: the countdown still runs.
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(PictureName));
    if (!bar) return nullptr;
    bar->setName(NodeName);
    bar->setPosition(position);
    bar->setMidpoint(engine::Vec2(0.0f, 0.0f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setPercentage(100.0f);
    parent->addChild(bar, zOrder);
    // The clamp turns -2 s into 0 s. In the sequence, `onEmpty` runs only after the percentage has
    // gone from 100 to 0.
    bar->runAction(engine::Sequence::create(engine::ProgressFromTo::create(std::max(seconds, 0.0f), 100.0f, 0.0f),
                                            engine::CallFunc::create(std::move(onEmpty))));
    return bar;
}

}  // namespace countdown_bar
