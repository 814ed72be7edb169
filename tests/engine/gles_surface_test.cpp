// The GL ES renderer as a phone host drives it: on a context the host made
// current, through size changes, a lost and remade context, and GL state the
// host left behind.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "drawing_fixture.h"
#include "engine/director.h"
#include "engine/gles_surface.h"
#include "engine/headless_gl_context.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace drawing_test {
namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::Vertex;

Color4B pixel(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    if (at + 3 >= rgba.size()) return Color4B(0, 0, 0, 0);
    return Color4B(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]);
}

class GlesSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = engine::HeadlessGlContext::create(32, 32);
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(context->makeCurrent());
    }
    void TearDown() override {
        if (context) context->makeCurrent();
        surface.reset();
        context.reset();
        engine::AutoreleasePool::shared().drain();
    }

    // One frame: the left half red, the right half the picture.
    void drawFrame(const engine::Texture* picture) {
        engine::Renderer& renderer = surface->renderer();
        renderer.beginFrame(Black);
        fillRect(renderer, Rect(0, 0, 16, 32), Red);
        fillRect(renderer, Rect(16, 0, 16, 32), White, picture);
        renderer.endFrame();
    }

    std::unique_ptr<engine::HeadlessGlContext> context;
    std::unique_ptr<engine::GlesSurface> surface;
};

TEST_F(GlesSurfaceTest, NeedsAContextAndAPositiveSize) {
    EXPECT_EQ(engine::GlesSurface::createOnCurrentContext(0, 32), nullptr);
    context->release();
    resources_test::LogCapture log;
    EXPECT_EQ(engine::GlesSurface::createOnCurrentContext(32, 32), nullptr);
    EXPECT_EQ(log.countContaining("no GL context is current"), 1u);
}

// The phone lost its context while paused: a new one is made and the
// pictures drawn before come back from the engine's pixels.
TEST_F(GlesSurfaceTest, DrawsTheSamePicturesOnANewContext) {
    surface = engine::GlesSurface::createOnCurrentContext(32, 32);
    ASSERT_NE(surface, nullptr);
    surface->setWorldSize(Size(32, 32));
    engine::RefPtr<engine::Texture> picture = textureFrom(Picture::filled(2, 2, Blue));
    drawFrame(picture.get());
    EXPECT_TRUE(colourNear(pixel(surface->readPixels(), 32, 24, 16), Blue));

    context.reset();
    context = engine::HeadlessGlContext::create(32, 32);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->makeCurrent());
    // A picture of the host's own in the new context, whose name may well be
    // one the renderer had in the old: the renderer must leave it alone.
    GLuint hostTexture = 0;
    glGenTextures(1, &hostTexture);
    glBindTexture(GL_TEXTURE_2D, hostTexture);
    const std::uint8_t hostPixel[4] = {1, 2, 3, 4};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, hostPixel);
    ASSERT_TRUE(surface->adoptNewContext());
    drawFrame(picture.get());
    const std::vector<std::uint8_t> pixels = surface->readPixels();
    EXPECT_TRUE(colourNear(pixel(pixels, 32, 8, 16), Red));
    EXPECT_TRUE(colourNear(pixel(pixels, 32, 24, 16), Blue));
    EXPECT_EQ(glIsTexture(hostTexture), GL_TRUE);
    glDeleteTextures(1, &hostTexture);
}

// A changed size re-projects: the same world fills the new pixels.
TEST_F(GlesSurfaceTest, ASizeChangeReprojects) {
    surface = engine::GlesSurface::createOnCurrentContext(16, 16);
    ASSERT_NE(surface, nullptr);
    surface->setWorldSize(Size(32, 32));
    surface->resize(32, 32);
    EXPECT_EQ(surface->width(), 32);
    drawFrame(nullptr);
    const std::vector<std::uint8_t> pixels = surface->readPixels();
    ASSERT_EQ(pixels.size(), 32u * 32u * 4u);
    EXPECT_TRUE(colourNear(pixel(pixels, 32, 2, 2), Red));
    EXPECT_TRUE(colourNear(pixel(pixels, 32, 14, 30), Red));
    EXPECT_TRUE(colourNear(pixel(pixels, 32, 30, 2), White)) << "the untextured right half fills white";
}

// The host draws with GL too (its own menus, a video): whatever state it
// leaves behind, the next frame is drawn whole.
TEST_F(GlesSurfaceTest, DrawsWholeFramesWhateverStateTheHostLeft) {
    surface = engine::GlesSurface::createOnCurrentContext(32, 32);
    ASSERT_NE(surface, nullptr);
    surface->setWorldSize(Size(32, 32));
    engine::RefPtr<engine::Texture> picture = textureFrom(Picture::filled(2, 2, Green));
    drawFrame(picture.get());
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 4, 4);
    glViewport(0, 0, 8, 8);
    glDisable(GL_BLEND);
    glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    drawFrame(picture.get());
    const std::vector<std::uint8_t> pixels = surface->readPixels();
    EXPECT_TRUE(colourNear(pixel(pixels, 32, 8, 20), Red));
    EXPECT_TRUE(colourNear(pixel(pixels, 32, 24, 20), Green));
}

}  // namespace
}  // namespace drawing_test
