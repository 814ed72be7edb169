#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

// A tutorial's instruction drawn over the field: a light-edged dark box
// holding the text in white, wrapped to the box. The box is as wide as asked
// (or as the longest word needs) and as tall as asked or as the text needs,
// and lies wholly inside the window: where it does not fit under its corner
// it goes above it, clear of what it points at, and it is moved in from any
// edge it would cross.
// It goes at the first touch that reaches the scene (the touch still goes on
// to the play) or when the caller removes it.
namespace tutorial_callout {

// Name of the box, for scripts.
constexpr const char* NodeName = "tutorialCallout";

// The words of `text` in lines no wider than `width` as `measure` gives a
// line's width; a word wider than that alone takes a line.
std::vector<std::string> wrapWords(const std::string& text, float width,
                                   const std::function<float(const std::string&)>& measure);

// The box with its top left corner at `topLeft` (window points, origin
// bottom left), `size` wide and at least that tall, the text `fontSize`
// points high, on `parent` at `zOrder`; it keeps above `floor` (the
// buttons along the bottom) where the window has room for it there.
engine::Node* add(engine::Node* parent, int zOrder, const std::string& text, engine::Vec2 topLeft, engine::Size size,
                  float fontSize, float floor);

}  // namespace tutorial_callout
