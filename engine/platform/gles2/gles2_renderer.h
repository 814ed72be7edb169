#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/renderer.h"
#include "gles2/gl_api.h"
#include "texture_uploads.h"

namespace engine::gles2 {

// The renderer on OpenGL ES 2.0. One program: texture times vertex colour,
// or the vertex colour alone for untextured triangles. A frame's triangles
// are batched while the texture stays the same (order is kept: blending
// depends on it). Textures are sampled nearest and clamped, as the software
// renderer shows them, uploaded once per id and version; blending is
// straight alpha, as SDL's. Every call needs the renderer's context current.
class Gles2Renderer final : public Renderer, private platform::TextureUploadOwner {
public:
    // Null (logged) when the shaders do not build in the current context.
    static std::unique_ptr<Gles2Renderer> create();
    ~Gles2Renderer() override;
    Gles2Renderer(const Gles2Renderer&) = delete;
    Gles2Renderer& operator=(const Gles2Renderer&) = delete;

    void setPixelSize(int width, int height);
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    void setWorldSize(Size worldSize) { worldSize_ = worldSize; }
    // The size set, or else the director's window size.
    Size worldSize() const;

    void beginFrame(Color4B clearColor) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count) override;
    void endFrame() override;
    void prepare(const Texture& texture) override;
    std::uint64_t pictureUploads() const override { return pictureUploads_; }

    // Forgets every GL name of a lost context and builds the program anew in
    // the current one; false (logged) when it does not build.
    bool adoptNewContext();
    // The framebuffer's pixels as straight RGBA8, rows from the top.
    std::vector<std::uint8_t> readPixels() const;

private:
    // What the vertex buffer holds for one corner.
    struct GlVertex {
        GLfloat x, y;
        GLubyte r, g, b, a;
        GLfloat u, v;
    };
    struct Upload {
        GLuint name = 0;
        std::uint64_t version = 0;
    };

    Gles2Renderer() = default;
    bool buildProgram();
    // The world size, or the pixel size when it has none.
    Size frameWorldSize() const;
    void deleteGlObjects();
    const Upload* uploadFor(const Texture& texture);
    void flush();
    void forgetUpload(std::uint64_t textureId) override;

    GLuint program_ = 0;
    GLuint vertexBuffer_ = 0;
    GLint positionAttribute_ = -1;
    GLint colorAttribute_ = -1;
    GLint texCoordAttribute_ = -1;
    GLint worldSizeUniform_ = -1;
    GLint texturedUniform_ = -1;
    GLint samplerUniform_ = -1;
    GLint maxTextureSize_ = 0;

    std::map<std::uint64_t, Upload> uploads_;
    // Names of destroyed textures, deleted at the next frame, when the
    // renderer's own context is current again.
    std::vector<GLuint> namesToDelete_;
    std::vector<GlVertex> batch_;
    std::optional<GLuint> batchTexture_;  // 0: untextured
    std::optional<Size> worldSize_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    std::uint64_t pictureUploads_ = 0;
};

}  // namespace engine::gles2
