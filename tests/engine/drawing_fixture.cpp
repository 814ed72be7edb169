/*
 * Supports tests that draw onto an offscreen surface and then check the pixels. SetUp makes the
 * surface, lends its renderer to the shared director and starts a scene; drawFrame runs the
 * director once, and pixelAtWorld then reads the surface back for colourNear to compare. The free
 * functions build test pictures, turn them into textures and draw rectangles. TearDown detaches
 * the director before the surface goes.
 */
#include "drawing_fixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/director.h"
#include "engine/ref.h"

namespace drawing_test {

::testing::AssertionResult colourNear(engine::Color4B actual, engine::Color4B expected, int tolerance) {
    // The tolerance is inclusive and applies to each channel alone: at 3, a channel of 128 matches
    // 131 but not 132.
    const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(actual) << ", expected "
                                         << ::testing::PrintToString(expected);
}

engine::Texture* textureFrom(const Picture& picture) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(picture.pixels.size() * 4);
    // Four bytes a pixel in red, green, blue, alpha order, keeping the picture's row order.
    for (const engine::Color4B& p : picture.pixels) rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    return engine::Texture::createWithPixels(picture.width, picture.height, std::move(rgba));
}

void fillRect(engine::Renderer& renderer, engine::Rect rect, engine::Color4B colour, const engine::Texture* texture) {
    using engine::Vec2;
    const Vec2 bl = rect.origin, br(rect.getMaxX(), rect.getMinY()), tr(rect.getMaxX(), rect.getMaxY()),
               tl(rect.getMinX(), rect.getMaxY());
    // World y points up while v grows downwards, so the top corners take v = 0 and the picture
    // stands upright. Both triangles share the tl-br diagonal and wind the same way.
    const engine::Vertex quad[6] = {{tl, colour, {0, 0}}, {bl, colour, {0, 1}}, {br, colour, {1, 1}},
                                    {tl, colour, {0, 0}}, {br, colour, {1, 1}}, {tr, colour, {1, 0}}};
    renderer.drawTriangles(texture, quad, 6);
}

Picture quarters(int width, int height, engine::Color4B topLeft, engine::Color4B topRight,
                 engine::Color4B bottomLeft, engine::Color4B bottomRight) {
    Picture picture = Picture::filled(width, height, topLeft);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer halves give the extra column or row of an odd size to the right or bottom:
            // width 5 splits into columns 0-1 and 2-4.
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            picture.at(x, y) = bottom ? (right ? bottomRight : bottomLeft) : (right ? topRight : topLeft);
        }
    }
    return picture;
}

Picture turnedClockwise(const Picture& picture) {
    Picture turned = Picture::filled(picture.height, picture.width, engine::Color4B());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Old row y becomes a column counted from the right, and old column x becomes a row.
            // In a 3 by 2 picture, (0, 0) lands at (1, 0), the top-right corner of the 2 by 3
            // result.
            turned.at(picture.height - 1 - y, x) = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
        }
    }
    return turned;
}

void DrawingTest::SetUp() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setWindowSize(engine::Size(WorldWidth, WorldHeight));
    director->setClearColor(Black);
    surface_ = engine::OffscreenSurface::create(static_cast<int>(WorldWidth), static_cast<int>(WorldHeight));
    // A failure returns from here before the null surface is used; googletest then skips the test
    // body but still runs TearDown.
    ASSERT_NE(surface_, nullptr);
    director->setRenderer(&surface_->renderer());
    scene_ = engine::Scene::create();
    director->runWithScene(scene_);
}

void DrawingTest::TearDown() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    // The renderer belongs to surface_, so the director must let go of it before the surface is
    // destroyed below.
    director->setRenderer(nullptr);
    engine::AutoreleasePool::shared().drain();
    surface_.reset();
}

void DrawingTest::drawFrame() { engine::Director::getInstance()->runFrame(0.0f); }

engine::Color4B DrawingTest::pixelAtWorld(engine::Vec2 world) const {
    // Rows count down from the top: world (10.5, 60.5) is column 10, row floor(3.5) = 3. Points
    // need x from 0 to below 64 and y above 0 up to 64.
    const int x = static_cast<int>(std::floor(world.x));
    const int y = static_cast<int>(std::floor(WorldHeight - world.y));
    return surface_->pixelAt(x, y);
}

}  // namespace drawing_test

namespace engine {
// Googletest finds this by argument-dependent lookup, so it must stay in Color4B's namespace. The
// int casts print numbers instead of characters.
void PrintTo(const Color4B& colour, std::ostream* out) {
    *out << "rgba(" << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ", " << int(colour.a) << ")";
}
}  // namespace engine
