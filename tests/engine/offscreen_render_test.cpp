#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>
#include <vector>
#include <unistd.h>

#include "drawing_fixture.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/texture_cache.h"

namespace drawing_test {
namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::Vertex;

// --- The back end on its own: mapping, blending, uploads, files ---
// Each case runs on both renderers: SDL's software one and the phone's
// OpenGL ES 2.0 one on a headless EGL context.

class OffscreenBackEnd : public ::testing::TestWithParam<BackEnd> {
protected:
    std::unique_ptr<engine::OffscreenSurface> makeSurface(int width, int height) const {
        return GetParam().create(width, height);
    }
};

INSTANTIATE_TEST_SUITE_P(OffscreenSurface, OffscreenBackEnd, ::testing::ValuesIn(BackEnds),
                         [](const ::testing::TestParamInfo<BackEnd>& info) { return std::string(info.param.name); });

TEST_P(OffscreenBackEnd, RefusesSizesWithNoPixels) {
    for (auto [width, height] : {std::pair{0, 10}, {10, 0}, {-4, 4}}) {
        EXPECT_EQ(makeSurface(width, height), nullptr) << width << "x" << height;
    }
}

// World points are scaled to the surface and y points up: a world rectangle
// near the bottom-left lands in the bottom rows of pixels.
TEST_P(OffscreenBackEnd, MapsWorldPointsToPixelsWithYUp) {
    auto surface = makeSurface(64, 96);
    ASSERT_NE(surface, nullptr);
    surface->setWorldSize(Size(32, 48));  // two pixels a point
    engine::Renderer& renderer = surface->renderer();
    renderer.beginFrame(Black);
    fillRect(renderer, Rect(4, 4, 8, 4), Red);  // pixels x 8..24, rows 80..88 from the top
    renderer.endFrame();

    EXPECT_TRUE(colourNear(surface->pixelAt(16, 84), Red));
    EXPECT_TRUE(colourNear(surface->pixelAt(9, 81), Red));
    EXPECT_TRUE(colourNear(surface->pixelAt(23, 87), Red));
    for (auto [x, y] : {std::pair{16, 78}, {16, 89}, {6, 84}, {25, 84}, {16, 12}}) {
        EXPECT_TRUE(colourNear(surface->pixelAt(x, y), Black)) << x << "," << y;
    }
}

// Broken geometry from a scene (NaN, infinities, corners far away) draws
// nothing wrong and leaves the good triangles of the same call alone.
TEST_P(OffscreenBackEnd, SkipsTrianglesWithCornersThatAreNotNumbers) {
    auto surface = makeSurface(16, 16);
    ASSERT_NE(surface, nullptr);
    surface->setWorldSize(Size(16, 16));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vertex vertices[] = {
        {{nan, 0}, Red, {}},  {{16, 0}, Red, {}},  {{16, 16}, Red, {}},    // not a number
        {{0, 0}, Red, {}},    {{inf, 0}, Red, {}}, {{0, -inf}, Red, {}},   // infinite
        {{-3e30f, 0}, Blue, {}}, {{16, 1e30f}, Blue, {}}, {{16, 0}, Blue, {}},  // far off, covering the picture
        {{0, 8}, Green, {}},  {{8, 8}, Green, {}}, {{0, 16}, Green, {}},   // good: top-left corner
    };
    engine::Renderer& renderer = surface->renderer();
    renderer.beginFrame(Black);
    renderer.drawTriangles(nullptr, vertices, std::size(vertices));
    renderer.endFrame();
    EXPECT_TRUE(colourNear(surface->pixelAt(1, 6), Green));
    EXPECT_TRUE(colourNear(surface->pixelAt(14, 14), Blue));
    EXPECT_FALSE(colourNear(surface->pixelAt(14, 14), Red));
}

// With no world size of its own the surface takes the director's window size.
TEST_P(OffscreenBackEnd, FollowsTheDirectorsWindowSizeByDefault) {
    engine::Director* director = engine::Director::getInstance();
    const Size before = director->getWinSize();
    director->setWindowSize(Size(16, 24));  // four pixels a point on 64 x 96
    auto surface = makeSurface(64, 96);
    ASSERT_NE(surface, nullptr);
    engine::Renderer& renderer = surface->renderer();
    renderer.beginFrame(Black);
    fillRect(renderer, Rect(0, 0, 8, 12), Green);  // the bottom-left quarter
    renderer.endFrame();
    director->setWindowSize(before);

    EXPECT_TRUE(colourNear(surface->pixelAt(2, 94), Green));
    EXPECT_TRUE(colourNear(surface->pixelAt(30, 50), Green));
    EXPECT_TRUE(colourNear(surface->pixelAt(34, 50), Black));
    EXPECT_TRUE(colourNear(surface->pixelAt(30, 46), Black));
}

struct BlendCase {
    const char* name;
    Color4B background;
    bool textured;  // else the vertex colour fills
    Color4B texel;
    Color4B vertex;
    Color4B expected;
};

class Blending : public ::testing::TestWithParam<std::tuple<BackEnd, BlendCase>> {
protected:
    std::unique_ptr<engine::OffscreenSurface> makeSurface(int width, int height) const {
        return std::get<0>(GetParam()).create(width, height);
    }
};

// Straight (not premultiplied) alpha, vertex colour multiplied into the texture.
TEST_P(Blending, MixesStraightAlphaAndTintsTextures) {
    const BlendCase& c = std::get<1>(GetParam());
    auto surface = makeSurface(8, 8);
    ASSERT_NE(surface, nullptr);
    surface->setWorldSize(Size(8, 8));
    engine::RefPtr<engine::Texture> texture = c.textured ? textureFrom(Picture::filled(2, 2, c.texel)) : nullptr;
    engine::Renderer& renderer = surface->renderer();
    renderer.beginFrame(c.background);
    fillRect(renderer, Rect(0, 0, 8, 8), c.vertex, texture.get());
    renderer.endFrame();
    EXPECT_TRUE(colourNear(surface->pixelAt(4, 4), c.expected, 4));
}

INSTANTIATE_TEST_SUITE_P(
    OffscreenSurface, Blending,
    ::testing::Combine(::testing::ValuesIn(BackEnds), ::testing::Values(BlendCase{"OpaqueFill", Black, false, {}, Red, Red},
                      BlendCase{"HalfBlackOverWhite", White, false, {}, {0, 0, 0, 128}, {127, 127, 127, 255}},
                      BlendCase{"HalfRedOverBlue", Blue, false, {}, {255, 0, 0, 128}, {128, 0, 127, 255}},
                      BlendCase{"TransparentFill", Grey, false, {}, {255, 0, 0, 0}, Grey},
                      BlendCase{"TextureTintedGreen", Black, true, White, Green, Green},
                      BlendCase{"TintMultipliesTexture", Black, true, {255, 128, 0, 255}, {128, 255, 255, 255},
                                {128, 128, 0, 255}},
                      BlendCase{"TextureAlphaTimesVertexAlpha", Blue, true, {255, 0, 0, 255}, {255, 255, 255, 128},
                                {128, 0, 127, 255}},
                      BlendCase{"HalfTransparentTexel", Blue, true, {255, 0, 0, 128}, White, {128, 0, 127, 255}},
                      BlendCase{"TransparentVertexHidesTexture", Grey, true, White, {255, 255, 255, 0}, Grey})),
    [](const ::testing::TestParamInfo<std::tuple<BackEnd, BlendCase>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// Upright rectangles take a faster path than other triangles; both must
// give the same pixels for the same texture, tint, opacity and mirroring.
// Draws a textured quad with corners top-left, top-right, bottom-left and
// bottom-right on a grey frame, as two triangles or as four fanned round its
// centre (no two of which make a rectangle: the renderers fill them
// triangle by triangle), and reads the pixels.
std::vector<std::uint8_t> drawQuadOrFan(engine::OffscreenSurface& surface, const engine::Texture* texture,
                                        const std::array<Vertex, 4>& corners, bool fanned) {
    const auto& [tl, tr, bl, br] = corners;
    const Vertex mid{(tl.position + br.position) * 0.5f, tl.color, (tl.texCoord + br.texCoord) * 0.5f};
    engine::Renderer& renderer = surface.renderer();
    renderer.beginFrame(Grey);
    if (fanned) {
        const Vertex fan[12] = {tl, bl, mid, bl, br, mid, br, tr, mid, tr, tl, mid};
        renderer.drawTriangles(texture, fan, 12);
    } else {
        const Vertex quad[6] = {tl, bl, br, tl, br, tr};
        renderer.drawTriangles(texture, quad, 6);
    }
    renderer.endFrame();
    return surface.readPixels();
}

TEST_P(OffscreenBackEnd, RectanglesAndFannedTrianglesDrawAlike) {
    engine::RefPtr<engine::Texture> texture =
        textureFrom(quarters(8, 8, Red, Green, {0, 0, 255, 128}, {255, 255, 255, 60}));
    struct Case {
        const char* name;
        Color4B tint;
        bool mirrored;
    };
    for (const Case& c : {Case{"plain", White, false}, Case{"tinted", {255, 128, 64, 255}, false},
                          Case{"faded", {255, 255, 255, 100}, false}, Case{"mirrored", {64, 255, 255, 200}, true}}) {
        const float u0 = c.mirrored ? 1.0f : 0.0f, u1 = 1.0f - u0;
        std::vector<std::uint8_t> drawn[2];
        for (int fanned = 0; fanned < 2; ++fanned) {
            auto surface = makeSurface(32, 32);
            ASSERT_NE(surface, nullptr);
            surface->setWorldSize(Size(32, 32));
            drawn[fanned] = drawQuadOrFan(*surface, texture.get(),
                                          {Vertex{{0, 32}, c.tint, {u0, 0}}, Vertex{{32, 32}, c.tint, {u1, 0}},
                                           Vertex{{0, 0}, c.tint, {u0, 1}}, Vertex{{32, 0}, c.tint, {u1, 1}}},
                                          fanned != 0);
        }
        // Quarter centres, clear of the fan's seams and the quarters' edges.
        for (auto [x, y] : {std::pair{6, 6}, {25, 6}, {6, 25}, {25, 25}, {10, 3}, {28, 21}}) {
            const std::size_t at = (static_cast<std::size_t>(y) * 32 + x) * 4;
            const Color4B rect(drawn[0][at], drawn[0][at + 1], drawn[0][at + 2], drawn[0][at + 3]);
            const Color4B fan(drawn[1][at], drawn[1][at + 1], drawn[1][at + 2], drawn[1][at + 3]);
            EXPECT_TRUE(colourNear(rect, fan, 3)) << c.name << " at " << x << "," << y;
        }
    }
}

// Labels re-render into the same texture: a changed version is uploaded
// again, also when the size changes.
TEST_P(OffscreenBackEnd, UploadsATextureAgainWhenItsPixelsChange) {
    auto surface = makeSurface(8, 8);
    ASSERT_NE(surface, nullptr);
    surface->setWorldSize(Size(8, 8));
    engine::RefPtr<engine::Texture> texture = textureFrom(Picture::filled(2, 2, Red));
    engine::Renderer& renderer = surface->renderer();
    const auto drawFrame = [&] {
        renderer.beginFrame(Black);
        fillRect(renderer, Rect(0, 0, 8, 8), White, texture.get());
        renderer.endFrame();
    };
    drawFrame();
    EXPECT_TRUE(colourNear(surface->pixelAt(4, 4), Red));

    const Picture green = Picture::filled(2, 2, Green);
    std::vector<std::uint8_t> greenBytes;
    for (const Color4B& p : green.pixels) greenBytes.insert(greenBytes.end(), {p.r, p.g, p.b, p.a});
    texture->replacePixels(2, 2, greenBytes);
    drawFrame();
    EXPECT_TRUE(colourNear(surface->pixelAt(4, 4), Green));

    engine::RefPtr<engine::Texture> bigger = textureFrom(quarters(4, 4, Red, Green, Blue, Yellow));
    std::vector<std::uint8_t> biggerBytes = bigger->pixels();
    texture->replacePixels(4, 4, std::move(biggerBytes));
    drawFrame();
    EXPECT_TRUE(colourNear(surface->pixelAt(1, 1), Red));
    EXPECT_TRUE(colourNear(surface->pixelAt(6, 6), Yellow));
}

// A picture clear at its edges, turned, shows as the same picture drawn as
// a fan of triangles does (the software renderer copies it as a turned
// picture, the fan it fills triangle by triangle): each quarter's colour
// inside it, tinted, faded or mirrored, and the background round it.
TEST_P(OffscreenBackEnd, TurnedPicturesAndFannedTrianglesDrawAlike) {
    Picture picture = Picture::filled(16, 12, Color4B(0, 0, 0, 0));
    Picture inside = quarters(14, 10, Red, Green, {0, 0, 255, 128}, Yellow);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 14; ++x) picture.at(x + 1, y + 1) = inside.at(x, y);
    engine::RefPtr<engine::Texture> texture = textureFrom(picture);
    struct Case {
        const char* name;
        float degrees;  // clockwise
        Color4B tint;
        bool mirrored;
    };
    const Case cases[] = {{"turned 30", 30.0f, White, false},
                          {"turned 137, tinted", 137.0f, {255, 128, 64, 255}, false},
                          {"turned -71, faded", -71.0f, {255, 255, 255, 100}, false},
                          {"turned 200, mirrored", 200.0f, {64, 255, 255, 200}, true}};
    constexpr int Side = 80;
    constexpr float Width = 48.0f, Height = 36.0f;
    const Vec2 centre(40.3f, 39.6f);
    for (const Case& c : cases) {
        const float radians = c.degrees * 3.14159265f / 180.0f;
        // World y is up: clockwise on screen turns +x towards −y.
        const Vec2 across(std::cos(radians), -std::sin(radians)), up(std::sin(radians), std::cos(radians));
        // The world point showing texture point (s, t), t from the top.
        const auto at = [&](float s, float t) {
            const float u = c.mirrored ? 1.0f - s : s;
            return centre + across * ((u - 0.5f) * Width) + up * ((0.5f - t) * Height);
        };
        std::vector<std::uint8_t> drawn[2];
        for (int fanned = 0; fanned < 2; ++fanned) {
            auto surface = makeSurface(Side, Side);
            ASSERT_NE(surface, nullptr);
            surface->setWorldSize(Size(Side, Side));
            drawn[fanned] = drawQuadOrFan(*surface, texture.get(),
                                          {Vertex{at(0, 0), c.tint, {0, 0}}, Vertex{at(1, 0), c.tint, {1, 0}},
                                           Vertex{at(0, 1), c.tint, {0, 1}}, Vertex{at(1, 1), c.tint, {1, 1}}},
                                          fanned != 0);
        }
        // Inside each quarter, clear of its edges and the fan's seams, some
        // within two pixels of a quarter's edge far from the centre (a copy
        // turned a few degrees off misses them); and round the picture,
        // beyond its corners and sides.
        std::vector<Vec2> points;
        for (const auto& [s, t] : {std::pair{0.2f, 0.3f}, {0.8f, 0.25f}, {0.3f, 0.75f}, {0.75f, 0.7f}, {0.65f, 0.15f},
                                   {0.12f, 0.45f}, {0.88f, 0.55f}, {0.46f, 0.15f}, {0.54f, 0.85f}})
            points.push_back(at(s, t));
        for (const auto& [s, t] : {std::pair{-0.15f, -0.15f}, {1.15f, 0.5f}, {0.5f, 1.2f}, {1.1f, 1.15f}}) points.push_back(at(s, t));
        for (const Vec2 point : points) {
            const int x = static_cast<int>(point.x), y = Side - 1 - static_cast<int>(point.y);
            ASSERT_TRUE(x >= 0 && y >= 0 && x < Side && y < Side) << c.name;
            const std::size_t i = (static_cast<std::size_t>(y) * Side + static_cast<std::size_t>(x)) * 4;
            const Color4B rect(drawn[0][i], drawn[0][i + 1], drawn[0][i + 2], drawn[0][i + 3]);
            const Color4B fan(drawn[1][i], drawn[1][i + 1], drawn[1][i + 2], drawn[1][i + 3]);
            EXPECT_TRUE(colourNear(rect, fan, 3)) << c.name << " at " << x << "," << y;
        }
    }
}

// A stretched picture shows the same pixels frame after frame (the software
// renderer stretches one it has drawn before once and keeps it), within a
// few levels where it is translucent (SDL blends a picture at its own size
// with a rounding of its own); and where it reaches past the surface's
// edge, it shows the pixels it shows when it lies wholly on a larger
// surface. Each case is a rectangle of a picture of distinct pixels, some
// translucent, over grey: inside the surface, or across one edge, two or
// all four; upright or mirrored; tinted and faded or not.
TEST_P(OffscreenBackEnd, AStretchedPictureShowsTheSamePixelsEveryFrameAlsoPastTheEdge) {
    constexpr int Side = 40, Margin = 64, Large = Side + 2 * Margin, Frames = 3;
    Picture picture = Picture::filled(10, 7, Black);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x)
            picture.at(x, y) = Color4B(static_cast<std::uint8_t>(25 * x), static_cast<std::uint8_t>(36 * y), 200,
                                       (x + y) % 3 == 0 ? 160 : 255);
    engine::RefPtr<engine::Texture> texture = textureFrom(picture);
    struct Case {
        const char* what;
        Rect rect;  // in the small surface's pixels, y up
        bool mirrored;
        Color4B tint;
        bool wholeNumberStretch;
    };
    const Case cases[] = {
        {"inside, stretched 2.3", Rect(6, 5, 23, 16.1f), false, White, false},
        {"inside, mirrored, tinted and faded, stretched 3.1", Rect(3.5f, 8, 31, 21.7f), true, {200, 255, 120, 180}, false},
        {"past the left edge, stretched 3", Rect(-13, 5, 30, 21), false, White, true},
        {"past the top and right, stretched 3", Rect(22, 30, 30, 21), false, White, true},
        {"past every edge, stretched 6", Rect(-11, -9, 60, 42), false, White, true},
        {"past the left edge, stretched 2.3", Rect(-9, 4, 23, 16.1f), false, White, false},
        {"past the bottom and right, mirrored, stretched 2.7", Rect(26, -7, 27, 18.9f), true, White, false},
        {"past every edge, mirrored, tinted and faded, stretched 5.5", Rect(-8.5f, -6.5f, 55, 38.5f), true,
         {255, 140, 200, 210}, false},
    };
    const auto draw = [&](engine::OffscreenSurface& surface, const Case& c, Vec2 offset) {
        const Rect r(c.rect.origin + offset, c.rect.size);
        const float left = c.mirrored ? 1.0f : 0.0f, right = 1.0f - left;
        const Vec2 bl = r.origin, br(r.getMaxX(), r.getMinY()), tr(r.getMaxX(), r.getMaxY()), tl(r.getMinX(), r.getMaxY());
        const Vertex quad[6] = {{tl, c.tint, {left, 0}}, {bl, c.tint, {left, 1}}, {br, c.tint, {right, 1}},
                                {tl, c.tint, {left, 0}}, {br, c.tint, {right, 1}}, {tr, c.tint, {right, 0}}};
        surface.renderer().beginFrame(Grey);
        surface.renderer().drawTriangles(texture.get(), quad, 6);
        surface.renderer().endFrame();
        return surface.readPixels();
    };
    const auto colourAt = [](const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return Color4B(pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]);
    };
    for (const Case& c : cases) {
        // A surface of its own for each case: nothing kept from another.
        auto small = makeSurface(Side, Side);
        auto large = makeSurface(Large, Large);
        ASSERT_NE(small, nullptr);
        ASSERT_NE(large, nullptr);
        small->setWorldSize(Size(Side, Side));
        large->setWorldSize(Size(Large, Large));
        std::vector<std::uint8_t> firstFrame;
        for (int frame = 0; frame < Frames; ++frame) {
            const std::vector<std::uint8_t> cut = draw(*small, c, Vec2());
            const std::vector<std::uint8_t> whole = draw(*large, c, Vec2(Margin, Margin));
            ASSERT_EQ(cut.size(), static_cast<std::size_t>(Side * Side * 4));
            if (frame == 0) firstFrame = cut;
            // The renderers may pick a boundary pixel's source pixel apart
            // by one where a stretch is not a whole number.
            const int reach = c.wholeNumberStretch ? 0 : 1;
            int pastTheEdge = 0, changed = 0;
            std::string firstPast, firstChanged;
            for (int y = 0; y < Side; ++y) {
                for (int x = 0; x < Side; ++x) {
                    const Color4B shown = colourAt(cut, Side, x, y);
                    const std::string where = std::to_string(x) + "," + std::to_string(y);
                    bool found = false;
                    for (int dy = -reach; dy <= reach && !found; ++dy)
                        for (int dx = -reach; dx <= reach && !found; ++dx)
                            found = colourNear(shown, colourAt(whole, Large, x + dx + Margin, y + dy + Margin), 2);
                    if (!found && pastTheEdge++ == 0) firstPast = where;
                    if (!colourNear(shown, colourAt(firstFrame, Side, x, y), 4) && changed++ == 0) firstChanged = where;
                }
            }
            EXPECT_EQ(pastTheEdge, 0) << c.what << ", frame " << frame
                                      << ": pixels the whole picture does not show there, the first at " << firstPast;
            EXPECT_EQ(changed, 0) << c.what << ", frame " << frame
                                  << ": pixels unlike the first frame's, the first at " << firstChanged;
        }
    }
}

// A stretched picture kept from frame to frame shows new pixels once its
// texture's change, and one destroyed while kept is forgotten.
TEST_P(OffscreenBackEnd, AStretchedPictureShowsItsTexturesNewPixels) {
    auto surface = makeSurface(32, 32);
    ASSERT_NE(surface, nullptr);
    surface->setWorldSize(Size(32, 32));
    engine::RefPtr<engine::Texture> texture = textureFrom(quarters(4, 4, Red, Green, Blue, {255, 255, 0, 128}));
    engine::Renderer& renderer = surface->renderer();
    const auto drawFrame = [&](const engine::Texture* picture) {
        renderer.beginFrame(Black);
        fillRect(renderer, Rect(3, 3, 26, 26), White, picture);
        renderer.endFrame();
    };
    for (int frame = 0; frame < 3; ++frame) drawFrame(texture.get());
    EXPECT_TRUE(colourNear(surface->pixelAt(8, 8), Red));
    texture->replacePixels(4, 4, textureFrom(quarters(4, 4, Blue, Yellow, Green, Red))->pixels());
    for (int frame = 0; frame < 3; ++frame) {
        drawFrame(texture.get());
        EXPECT_TRUE(colourNear(surface->pixelAt(8, 8), Blue)) << "frame " << frame;
        EXPECT_TRUE(colourNear(surface->pixelAt(24, 24), Red)) << "frame " << frame;
    }
    texture.reset();
    engine::AutoreleasePool::shared().drain();
    engine::RefPtr<engine::Texture> next = textureFrom(quarters(4, 4, Green, Green, Green, Green));
    for (int frame = 0; frame < 3; ++frame) drawFrame(next.get());
    EXPECT_TRUE(colourNear(surface->pixelAt(8, 8), Green));
}

// A texture destroyed while uploaded is forgotten: drawing goes on with new
// textures, and a surface outliving or dying before textures is safe.
TEST_P(OffscreenBackEnd, SurvivesTexturesDestroyedAfterUpload) {
    auto surface = makeSurface(8, 8);
    ASSERT_NE(surface, nullptr);
    surface->setWorldSize(Size(8, 8));
    engine::Renderer& renderer = surface->renderer();
    for (Color4B colour : {Red, Green, Blue}) {
        engine::RefPtr<engine::Texture> texture = textureFrom(Picture::filled(2, 2, colour));
        renderer.beginFrame(Black);
        fillRect(renderer, Rect(0, 0, 8, 8), White, texture.get());
        renderer.endFrame();
        engine::AutoreleasePool::shared().drain();  // the RefPtr holds the last reference
        EXPECT_TRUE(colourNear(surface->pixelAt(4, 4), colour));
    }
    engine::RefPtr<engine::Texture> outlives = textureFrom(Picture::filled(2, 2, Red));
    renderer.beginFrame(Black);
    fillRect(renderer, Rect(0, 0, 8, 8), White, outlives.get());
    renderer.endFrame();
    surface.reset();
    engine::AutoreleasePool::shared().drain();
}

TEST_P(OffscreenBackEnd, SavesWhatItDrewAsPng) {
    auto surface = makeSurface(16, 8);
    ASSERT_NE(surface, nullptr);
    surface->setWorldSize(Size(16, 8));
    engine::Renderer& renderer = surface->renderer();
    renderer.beginFrame(Blue);
    fillRect(renderer, Rect(0, 4, 8, 4), Red);  // top-left quarter
    renderer.endFrame();

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("offscreen-png-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "frame.png").string();
    ASSERT_TRUE(surface->savePng(path));
    engine::Texture* decoded = engine::TextureCache::shared().addImage(path);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 16);
    EXPECT_EQ(decoded->height(), 8);
    EXPECT_EQ(decoded->pixels(), surface->readPixels());
    EXPECT_TRUE(colourNear(surface->pixelAt(2, 2), Red));
    EXPECT_TRUE(colourNear(surface->pixelAt(12, 6), Blue));
    engine::TextureCache::shared().removeAll();
    std::filesystem::remove_all(folder);

    resources_test::LogCapture log;
    EXPECT_FALSE(surface->savePng((folder / "missing-folder" / "frame.png").string()));
    EXPECT_EQ(log.countContaining("frame.png"), 1u);
}

// --- Scenes drawn through the director ---

class SceneDrawing : public DrawingTest {};

struct TintCase {
    const char* name;
    engine::Color3B colour;
    std::uint8_t opacity;
    Color4B expected;  // over black
};

class TintedSprite : public DrawingTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(TintedSprite, ShowsItsColourAtItsCentre) {
    const TintCase& c = GetParam();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(textureFrom(Picture::filled(8, 8, White)));
    sprite->setPosition(32, 32);
    sprite->setScale(2.0f);
    sprite->setColor(c.colour);
    sprite->setOpacity(c.opacity);
    scene()->addChild(sprite);
    drawFrame();
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(32.5f, 32.5f)), c.expected));
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(39.5f, 24.5f)), c.expected));  // the scaled corner
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(40.5f, 32.5f)), Black));
}

INSTANTIATE_TEST_SUITE_P(
    SceneDrawing, TintedSprite,
    ::testing::Values(TintCase{"Untinted", engine::Color3B::White, 255, White},
                      TintCase{"Orange", {255, 128, 0}, 255, {255, 128, 0, 255}},
                      TintCase{"HalfOpaqueBlue", engine::Color3B::Blue, 128, {0, 0, 128, 255}},
                      TintCase{"Invisible", engine::Color3B::Red, 0, Black}),
    [](const ::testing::TestParamInfo<TintCase>& info) { return std::string(info.param.name); });

struct OverlapCase {
    const char* name;
    int redZ;
    int greenZ;  // green is added after red
    Color4B front;
};

class OverlappingSprites : public DrawingTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlappingSprites, HigherZOrLaterArrivalIsInFront) {
    const OverlapCase& c = GetParam();
    for (auto [colour, z] : {std::pair{Red, c.redZ}, {Green, c.greenZ}}) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(textureFrom(Picture::filled(16, 16, colour)));
        sprite->setPosition(32, 32);
        scene()->addChild(sprite, z);
    }
    drawFrame();
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(32.5f, 32.5f)), c.front));
}

INSTANTIATE_TEST_SUITE_P(SceneDrawing, OverlappingSprites,
                         ::testing::Values(OverlapCase{"SameZLaterWins", 0, 0, Green},
                                           OverlapCase{"HigherZWins", 2, 1, Red},
                                           OverlapCase{"NegativeZBehind", 0, -1, Red},
                                           OverlapCase{"LaterHigherZWins", -3, 5, Green}),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST_F(SceneDrawing, ReorderingAChildBringsItToTheFront) {
    engine::Sprite* red = engine::Sprite::createWithTexture(textureFrom(Picture::filled(16, 16, Red)));
    engine::Sprite* green = engine::Sprite::createWithTexture(textureFrom(Picture::filled(16, 16, Green)));
    red->setPosition(32, 32);
    green->setPosition(32, 32);
    scene()->addChild(red, 0);
    scene()->addChild(green, 0);
    drawFrame();
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(32.5f, 32.5f)), Green));
    scene()->reorderChild(red, 1);
    drawFrame();
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(32.5f, 32.5f)), Red));
}

// A child with negative z draws under its parent; others over it.
TEST_F(SceneDrawing, ChildrenWithNegativeZDrawUnderTheirParent) {
    engine::Sprite* parent = engine::Sprite::createWithTexture(textureFrom(Picture::filled(16, 16, Red)));
    parent->setPosition(32, 32);
    scene()->addChild(parent);
    for (auto [colour, z, x] : {std::tuple{Green, -1, 4.0f}, {Blue, 1, 12.0f}}) {
        engine::Sprite* child = engine::Sprite::createWithTexture(textureFrom(Picture::filled(4, 4, colour)));
        child->setPosition(x, 8);
        parent->addChild(child, z);
    }
    drawFrame();
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(24.5f + 4, 24.5f + 8)), Red));
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(24.5f + 12, 24.5f + 8)), Blue));
}

struct FrameCase {
    const char* name;
    bool rotatedInAtlas;
    bool flipX;
    bool flipY;
    // Expected on screen: top-left, top-right, bottom-left, bottom-right.
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

class AtlasFrames : public DrawingTest, public ::testing::WithParamInterface<FrameCase> {};

// A frame 8 wide and 4 tall sits in an atlas beside other pixels, upright or
// turned clockwise; drawn four times larger, each quarter shows where it belongs.
TEST_P(AtlasFrames, ShowUprightWhetherStoredRotatedOrNotAndFlipOnRequest) {
    const FrameCase& c = GetParam();
    const Picture frame = quarters(8, 4, Red, Green, Blue, Yellow);
    const Picture stored = c.rotatedInAtlas ? turnedClockwise(frame) : frame;
    Picture atlas = Picture::filled(24, 12, Grey);
    constexpr int FrameX = 9, FrameY = 3;
    for (int y = 0; y < stored.height; ++y)
        for (int x = 0; x < stored.width; ++x)
            atlas.at(FrameX + x, FrameY + y) = stored.pixels[static_cast<std::size_t>(y * stored.width + x)];

    engine::SpriteFrame* spriteFrame = engine::SpriteFrame::create(
        textureFrom(atlas), Rect(FrameX, FrameY, 8, 4), c.rotatedInAtlas, Vec2(), Size(8, 4));
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(spriteFrame);
    sprite->setPosition(32, 32);
    sprite->setScale(4.0f);  // 32 x 16 points: x 16..48, y 24..40
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    scene()->addChild(sprite);
    drawFrame();

    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(24.5f, 36.5f)), c.topLeft)) << "top-left";
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(40.5f, 36.5f)), c.topRight)) << "top-right";
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(24.5f, 27.5f)), c.bottomLeft)) << "bottom-left";
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(40.5f, 27.5f)), c.bottomRight)) << "bottom-right";
    // Nothing of the atlas around the frame leaks in, nothing is drawn outside.
    for (Vec2 edge : {Vec2(16.5f, 24.5f), Vec2(47.5f, 39.5f), Vec2(16.5f, 39.5f), Vec2(47.5f, 24.5f)})
        EXPECT_FALSE(colourNear(pixelAtWorld(edge), Grey, 10)) << edge.x << "," << edge.y;
    for (Vec2 outside : {Vec2(15.5f, 32.5f), Vec2(48.5f, 32.5f), Vec2(32.5f, 23.5f), Vec2(32.5f, 40.5f)})
        EXPECT_TRUE(colourNear(pixelAtWorld(outside), Black)) << outside.x << "," << outside.y;
}

INSTANTIATE_TEST_SUITE_P(
    SceneDrawing, AtlasFrames,
    ::testing::Values(FrameCase{"Upright", false, false, false, Red, Green, Blue, Yellow},
                      FrameCase{"UprightFlippedX", false, true, false, Green, Red, Yellow, Blue},
                      FrameCase{"UprightFlippedY", false, false, true, Blue, Yellow, Red, Green},
                      FrameCase{"Rotated", true, false, false, Red, Green, Blue, Yellow},
                      FrameCase{"RotatedFlippedX", true, true, false, Green, Red, Yellow, Blue},
                      FrameCase{"RotatedFlippedBoth", true, true, true, Yellow, Blue, Green, Red}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// Rotation is clockwise about the anchor and nests with the parent's.
TEST_F(SceneDrawing, RotatesNodesClockwiseAboutTheirAnchor) {
    engine::Node* holder = engine::Node::create();
    holder->setPosition(32, 32);
    holder->setRotation(45.0f);
    scene()->addChild(holder);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(textureFrom(quarters(16, 16, Red, Green, Blue, Yellow)));
    sprite->setRotation(45.0f);  // 90 in all
    holder->addChild(sprite);
    drawFrame();
    // Turned a quarter clockwise: the top-left quarter is now top-right.
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(28.5f, 36.5f)), Blue));
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(36.5f, 36.5f)), Red));
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(36.5f, 28.5f)), Green));
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(28.5f, 28.5f)), Yellow));
}

struct CornerCase {
    const char* name;
    Vec2 parentAnchor;
    float parentScale;
    Vec2 childPosition;
    Vec2 expectedChildCentre;  // world
};

class ChildPlacement : public DrawingTest, public ::testing::WithParamInterface<CornerCase> {};

// A child's position counts from its parent's bottom-left content corner,
// whatever the parent's anchor, and scales with the parent.
TEST_P(ChildPlacement, CountsFromTheParentsBottomLeftCorner) {
    const CornerCase& c = GetParam();
    engine::Sprite* parent = engine::Sprite::createWithTexture(textureFrom(Picture::filled(16, 16, Blue)));
    parent->setAnchorPoint(c.parentAnchor);
    parent->setPosition(24, 24);
    parent->setScale(c.parentScale);
    scene()->addChild(parent);
    engine::Sprite* child = engine::Sprite::createWithTexture(textureFrom(Picture::filled(4, 4, Red)));
    child->setPosition(c.childPosition);
    parent->addChild(child);
    drawFrame();

    const Vec2 centre = c.expectedChildCentre + Vec2(0.5f, 0.5f);
    EXPECT_TRUE(colourNear(pixelAtWorld(centre), Red));
    const float halfChild = 2.0f * c.parentScale;
    EXPECT_TRUE(colourNear(pixelAtWorld(centre + Vec2(halfChild + 1.0f, 0.0f)), Blue));
    EXPECT_TRUE(colourNear(pixelAtWorld(centre + Vec2(0.0f, halfChild + 1.0f)), Blue));
}

INSTANTIATE_TEST_SUITE_P(
    SceneDrawing, ChildPlacement,
    ::testing::Values(CornerCase{"CentredParent", {0.5f, 0.5f}, 1.0f, {2, 2}, {18, 18}},
                      CornerCase{"CornerAnchoredParent", {0.0f, 0.0f}, 1.0f, {2, 2}, {26, 26}},
                      CornerCase{"TopRightAnchoredParent", {1.0f, 1.0f}, 1.0f, {2, 2}, {10, 10}},
                      CornerCase{"ScaledParent", {0.5f, 0.5f}, 2.0f, {2, 2}, {12, 12}}),
    [](const ::testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

// A box that draws nothing itself (colour layer with alpha 0, or a plain node
// with opacity 0) still shows its children: opacity does not pass down.
TEST_F(SceneDrawing, TransparentBoxStillShowsItsLabel) {
    engine::LayerColor* box = engine::LayerColor::create(Color4B(255, 0, 0, 0), 60, 30);
    box->setPosition(2, 2);
    scene()->addChild(box);
    engine::Label* label = engine::Label::createWithSystemFont("II", "", 20);
    label->setPosition(30, 15);
    box->addChild(label);

    engine::Node* hidden = engine::Node::create();
    hidden->setOpacity(0);
    hidden->setPosition(0, 40);
    scene()->addChild(hidden);
    engine::Sprite* child = engine::Sprite::createWithTexture(textureFrom(Picture::filled(8, 8, Green)));
    child->setPosition(10, 10);
    hidden->addChild(child);
    drawFrame();

    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(4.5f, 4.5f)), Black)) << "the box itself is clear";
    int whitePixels = 0;
    for (int y = 2; y < 32; ++y)
        for (int x = 2; x < 62; ++x)
            if (colourNear(pixelAtWorld(Vec2(x + 0.5f, y + 0.5f)), White, 8)) ++whitePixels;
    EXPECT_GT(whitePixels, 20) << "the label shows";
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(10.5f, 50.5f)), Green));
}

// Headless runs draw, write text and save pictures with SDL's video never started.
TEST_F(SceneDrawing, NeedsNoVideoSubsystem) {
    scene()->addChild(engine::Label::createWithSystemFont("no display", "", 12));
    scene()->addChild(engine::Sprite::createWithTexture(textureFrom(Picture::filled(4, 4, Red))));
    drawFrame();
    EXPECT_FALSE(surface().readPixels().empty());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(SceneDrawing, ColourLayerFillsItsRectangle) {
    engine::LayerColor* layer = engine::LayerColor::create(Color4B(0, 0, 255, 128), 20, 10);
    layer->setPosition(10, 10);
    scene()->addChild(layer);
    drawFrame();
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(10.5f, 10.5f)), {0, 0, 128, 255}));
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(29.5f, 19.5f)), {0, 0, 128, 255}));
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(30.5f, 15.5f)), Black));
    EXPECT_TRUE(colourNear(pixelAtWorld(Vec2(15.5f, 20.5f)), Black));
}

TEST_F(SceneDrawing, ClearsToTheDirectorsClearColour) {
    engine::Director::getInstance()->setClearColor(Color4B(10, 20, 30, 255));
    drawFrame();
    EXPECT_TRUE(colourNear(surface().pixelAt(0, 0), Color4B(10, 20, 30, 255), 0));
    EXPECT_TRUE(colourNear(surface().pixelAt(63, 63), Color4B(10, 20, 30, 255), 0));
}

}  // namespace
}  // namespace drawing_test
