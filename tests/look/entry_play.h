#pragma once

#include <string>

#include "engine/geometry.h"

#include "player/entry_play.h"

// The demo pack as the resources of a test's runs, with the director fresh;
// put back when it goes.
class OnTheDemoPack {
public:
    OnTheDemoPack();
    ~OnTheDemoPack();
    OnTheDemoPack(const OnTheDemoPack&) = delete;
    OnTheDemoPack& operator=(const OnTheDemoPack&) = delete;
};

// The window shapes of the phones the module plays on: 2:3, 9:16 at two
// sizes, 9:20 and 3:4.
inline constexpr engine::Size PhoneShapes[] = {{640, 960}, {640, 1136}, {720, 1280}, {1080, 2400}, {768, 1024}};
// "640x960".
std::string shapeName(engine::Size window);
