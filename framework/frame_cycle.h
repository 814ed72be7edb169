#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/node.h"

// One cycle of named atlas frames, each shown for `delayPerFrame` seconds.
// Frames missing from the cache are left out (the cache logs them); null
// when none is left, so a caller never loops on an empty cycle.
engine::Animation* animationFromFrameNames(const std::vector<std::string>& frameNames, float delayPerFrame);

// Runs `cycle` once on `sprite`, then calls `next` (which typically starts
// the following cycle, re-reading whatever changed). The action carries `tag`.
void runCycleThen(engine::Node* sprite, engine::Animation* cycle, std::function<void()> next, int tag);
