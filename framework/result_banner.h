#pragma once

#include <functional>
#include <string>

#include "engine/node.h"
#include "engine/sprite.h"

// The banner a scene shows its result on: a clear box of the picture
// `picture`, named `text` (scripts find it by the name), anchored at its
// middle, that slides from left of the window to the window's middle in
// 0.5 s on `parent` at z-order 99, then calls `arrived` with itself.
engine::Sprite* slideInResultBanner(engine::Node* parent, const std::string& text, const std::string& picture,
                                    std::function<void(engine::Node*)> arrived);
// The banner's text, its name: white, ringed so it reads over the field, in
// the system font `fontName` at `size`, in the middle of `banner` at z-order 5.
void addResultBannerText(engine::Node* banner, const std::string& fontName, float size);
