#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/offscreen.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "resource_fixture.h"

namespace drawing_test {

using resources_test::Picture;

inline constexpr engine::Color4B Red{255, 0, 0, 255};
inline constexpr engine::Color4B Green{0, 255, 0, 255};
inline constexpr engine::Color4B Blue{0, 0, 255, 255};
inline constexpr engine::Color4B Yellow{255, 255, 0, 255};
inline constexpr engine::Color4B White{255, 255, 255, 255};
inline constexpr engine::Color4B Black{0, 0, 0, 255};
inline constexpr engine::Color4B Grey{128, 128, 128, 255};

// A renderer offscreen surfaces can be made with.
struct BackEnd {
    const char* name;
    std::unique_ptr<engine::OffscreenSurface> (*create)(int width, int height);
};
// SDL's software renderer and the phone's GL ES renderer on a headless EGL context.
inline const BackEnd BackEnds[] = {{"Software", &engine::OffscreenSurface::create},
                                   {"Gles", &engine::createGlesOffscreenSurface}};

// Channels within `tolerance` of each other.
::testing::AssertionResult colourNear(engine::Color4B actual, engine::Color4B expected, int tolerance = 3);

engine::Texture* textureFrom(const Picture& picture);
// Two triangles covering a world rectangle; the texture (if any) is mapped whole.
void fillRect(engine::Renderer& renderer, engine::Rect rect, engine::Color4B colour,
              const engine::Texture* texture = nullptr);
// A picture split into four quarters: top-left, top-right, bottom-left, bottom-right.
Picture quarters(int width, int height, engine::Color4B topLeft, engine::Color4B topRight,
                 engine::Color4B bottomLeft, engine::Color4B bottomRight);
// The picture turned 90° clockwise, as atlases store rotated frames.
Picture turnedClockwise(const Picture& picture);

// A world of `worldSize` points drawn one point a pixel onto an offscreen
// surface, with the director running `scene()` on a black background.
class DrawingTest : public ::testing::Test {
protected:
    static constexpr float WorldWidth = 64.0f;
    static constexpr float WorldHeight = 64.0f;

    void SetUp() override;
    void TearDown() override;

    engine::Scene* scene() const { return scene_; }
    engine::OffscreenSurface& surface() const { return *surface_; }
    // Runs one frame of the director: the scene is drawn.
    void drawFrame();
    // The pixel under a world point (one point a pixel, y up).
    engine::Color4B pixelAtWorld(engine::Vec2 world) const;

private:
    std::unique_ptr<engine::OffscreenSurface> surface_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace drawing_test

namespace engine {
// Readable colours in failure messages.
void PrintTo(const Color4B& colour, std::ostream* out);
}  // namespace engine
