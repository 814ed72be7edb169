#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/ref.h"

// One cycle of named atlas frames, each shown for `delayPerFrame` seconds.
// Frames missing from the cache are left out (the cache logs them); null
// when none is left, so a caller never loops on an empty cycle.
engine::Animation* animationFromFrameNames(const std::vector<std::string>& frameNames, float delayPerFrame);

// Plays `first` on `sprite`, then at the end of each cycle the one `next`
// gives (it typically re-reads whatever changed); null from `next` ends the
// loop. The action carries `tag`. Nothing runs for a null sprite or cycle.
void runCycles(engine::Node* sprite, engine::Animation* first, engine::AnimateCycles::Next next, int tag);

// The cycles an actor's layers play, each built once for its key (a number
// the actor makes from what picks the frames: layer, state, direction,
// style) and kept while the actor lives, so a cycle is not rebuilt, names,
// frame look-ups and all, every time it comes round. A key's frames are read
// when its cycle is first built.
class AnimationCycles {
public:
    // The cycle kept for `key`, else the one `build` returns, kept when it
    // is not null.
    template <class Build>
    engine::Animation* get(std::uint32_t key, Build&& build) {
        for (const auto& [kept, cycle] : cycles_) {
            if (kept == key) return cycle.get();
        }
        engine::Animation* built = std::forward<Build>(build)();
        if (built) cycles_.emplace_back(key, built);
        return built;
    }
    void clear() { cycles_.clear(); }

private:
    std::vector<std::pair<std::uint32_t, engine::RefPtr<engine::Animation>>> cycles_;
};
