/*
 * Draws coloured and textured triangles with OpenGL ES 2.0 into the default framebuffer. A frame
 * runs from beginFrame(), which sets the GL state flush() relies on, through drawTriangles() to
 * endFrame(). Vertices gather in batch_ while the texture stays the same; batchTexture_ holds its
 * GL name, or 0 for plain colour, and flush() draws them in one call. uploads_ maps texture ids to
 * GL textures and their versions, so pixels are sent again when a version changes. While program_
 * is 0, the frame and drawing calls return at once.
 */
#include "gles2/gles2_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "gles2/framebuffer_pixels.h"

namespace engine::gles2 {

namespace {

// World points to clip space: the projection is the world size alone, the
// viewport maps clip space onto the surface's pixels.
constexpr const char* VertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec2 u_worldSize;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position / u_worldSize * 2.0 - 1.0, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// High precision where the GPU has it: texture coordinates of a large atlas
// need more than half floats.
constexpr const char* FragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform bool u_textured;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = u_textured ? texture2D(u_texture, v_texCoord) * v_color : v_color;
}
)";

// Returns 0 on failure with nothing left to delete, so buildProgram() has to release just the
// shader that did compile.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    if (shader == 0) return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char message[512] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        logError("gles2: the %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

float channel(std::uint8_t value) { return static_cast<float>(value) / 255.0f; }

// One tolerance serves pixels, points and texture coordinates: 100.0005 matches 100, 100.01 does
// not. A NaN matches nothing, which makes wholePixelOffset() turn such corners away.
bool near(float a, float b) { return std::abs(a - b) <= 1e-3f; }

// Two triangles showing a texture rectangle upright at its own size in
// pixels (a label, an unscaled sprite): the pixel offset that puts it on
// whole pixels, as the software renderer places it. Sampled nearest at a
// fraction of a pixel off, text would lose and double columns of its glyphs.
std::optional<Vec2> wholePixelOffset(const Vertex* six, Vec2 pixelsPerPoint, int textureWidth, int textureHeight) {
    float minX = six[0].position.x, maxX = minX, minY = six[0].position.y, maxY = minY;
    float minU = six[0].texCoord.x, maxU = minU, minV = six[0].texCoord.y, maxV = minV;
    for (int i = 1; i < 6; ++i) {
        minX = std::min(minX, six[i].position.x);
        maxX = std::max(maxX, six[i].position.x);
        minY = std::min(minY, six[i].position.y);
        maxY = std::max(maxY, six[i].position.y);
        minU = std::min(minU, six[i].texCoord.x);
        maxU = std::max(maxU, six[i].texCoord.x);
        minV = std::min(minV, six[i].texCoord.y);
        maxV = std::max(maxV, six[i].texCoord.y);
    }
    const float width = (maxX - minX) * pixelsPerPoint.x, height = (maxY - minY) * pixelsPerPoint.y;
    // The size on screen must equal the size in texels. At 2 pixels per point, a sprite 32 points
    // wide covers 64 pixels and matches a u span of 0.25 in a 256-pixel texture. Shapes thinner
    // than a pixel are left alone.
    if (!near(width, (maxU - minU) * static_cast<float>(textureWidth)) ||
        !near(height, (maxV - minV) * static_cast<float>(textureHeight)) || width < 1.0f || height < 1.0f) {
        return std::nullopt;
    }
    // Upright: every corner on the box, u following x and v following y alone.
    for (int i = 0; i < 6; ++i) {
        const Vertex& v = six[i];
        const bool left = near(v.position.x, minX), right = near(v.position.x, maxX);
        const bool bottom = near(v.position.y, minY), top = near(v.position.y, maxY);
        // Equal flags mean either that the corner lies on neither edge, as in a rotated quad, or
        // that the box is too thin to tell its edges apart.
        if (left == right || bottom == top) return std::nullopt;
        for (int j = 0; j < i; ++j) {
            // Corners that share an x must share u, and those that share a y must share v. A
            // quarter turn breaks this, since corners at one x then differ in u; a mirrored
            // picture still passes.
            if (near(six[j].position.x, v.position.x) && !near(six[j].texCoord.x, v.texCoord.x)) return std::nullopt;
            if (near(six[j].position.y, v.position.y) && !near(six[j].texCoord.y, v.texCoord.y)) return std::nullopt;
        }
    }
    // World y grows upward, so maxY is the top edge. The left and top edges are the ones rounded.
    const float left = minX * pixelsPerPoint.x, top = maxY * pixelsPerPoint.y;
    // The shift is turned back into points. At 2 pixels per point, a left edge at 5.15 points is
    // pixel 10.3; rounding gives 10, so the shift is -0.3 / 2 = -0.15 points.
    return Vec2((std::round(left) - left) / pixelsPerPoint.x, (std::round(top) - top) / pixelsPerPoint.y);
}

}  // namespace

std::unique_ptr<Gles2Renderer> Gles2Renderer::create() {
    std::unique_ptr<Gles2Renderer> renderer(new Gles2Renderer());
    if (!renderer->buildProgram()) return nullptr;
    // Comes after buildProgram(), so a renderer that failed to build is not registered. The
    // destructor takes the registration back.
    platform::addTextureUploadOwner(renderer.get());
    return renderer;
}

// The renderer's GL context must be current here, because deleteGlObjects() makes GL calls.
Gles2Renderer::~Gles2Renderer() {
    platform::removeTextureUploadOwner(this);
    deleteGlObjects();
}

bool Gles2Renderer::buildProgram() {
    // GL returns no version string when no context is current.
    if (!glGetString(GL_VERSION)) {
        logError("gles2: no GL context is current");
        return false;
    }
    const GLuint vertex = compile(GL_VERTEX_SHADER, VertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, FragmentShader);
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // The program keeps them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char message[512] = {};
        glGetProgramInfoLog(program_, sizeof message, nullptr, message);
        logError("gles2: the shaders do not link: %s", message);
        glDeleteProgram(program_);
        // Zero marks the renderer as unable to draw.
        program_ = 0;
        return false;
    }
    // The linker chooses these locations, so they are asked for after each link, including the one
    // for a new context.
    positionAttribute_ = glGetAttribLocation(program_, "a_position");
    colorAttribute_ = glGetAttribLocation(program_, "a_color");
    texCoordAttribute_ = glGetAttribLocation(program_, "a_texCoord");
    worldSizeUniform_ = glGetUniformLocation(program_, "u_worldSize");
    texturedUniform_ = glGetUniformLocation(program_, "u_textured");
    samplerUniform_ = glGetUniformLocation(program_, "u_texture");
    glGenBuffers(1, &vertexBuffer_);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    return true;
}

void Gles2Renderer::deleteGlObjects() {
    // Some entries may hold the name 0, the mark of a texture too large to upload; GL ignores 0
    // here.
    for (const auto& [id, upload] : uploads_) glDeleteTextures(1, &upload.name);
    uploads_.clear();
    if (!namesToDelete_.empty()) glDeleteTextures(static_cast<GLsizei>(namesToDelete_.size()), namesToDelete_.data());
    namesToDelete_.clear();
    if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
    vertexBuffer_ = 0;
    if (program_ != 0) glDeleteProgram(program_);
    program_ = 0;
}

// Call it with the new context already current. With uploads_ empty, each texture is sent again
// when it is next drawn or prepared. On false, program_ stays 0 and drawing does nothing.
bool Gles2Renderer::adoptNewContext() {
    // The names belonged to the lost context; in this one they may name
    // someone else's objects, so nothing is deleted.
    uploads_.clear();
    namesToDelete_.clear();
    batch_.clear();
    batchTexture_.reset();
    program_ = 0;
    vertexBuffer_ = 0;
    return buildProgram();
}

void Gles2Renderer::forgetUpload(std::uint64_t textureId) {
    auto found = uploads_.find(textureId);
    if (found == uploads_.end()) return;
    // A texture dies inside a frame only after its triangles were drawn.
    if (batchTexture_ == found->second.name) flush();
    // The name is deleted at the next beginFrame() or with the renderer. Until then GL cannot hand
    // it out again, so a batchTexture_ still holding it cannot be mistaken for a newer texture.
    namesToDelete_.push_back(found->second.name);
    uploads_.erase(found);
}

void Gles2Renderer::setPixelSize(int width, int height) {
    pixelWidth_ = width;
    pixelHeight_ = height;
}

Size Gles2Renderer::worldSize() const { return worldSize_.value_or(Director::getInstance()->getWinSize()); }

// The world size is a divisor in the vertex shader and in drawTriangles(). Without a positive one,
// a point counts as a pixel: a surface of 800 x 600 gives a world of 800 x 600.
Size Gles2Renderer::frameWorldSize() const {
    const Size world = worldSize();
    if (world.width > 0.0f && world.height > 0.0f) return world;
    return Size(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
}

void Gles2Renderer::beginFrame(Color4B clearColor) {
    if (program_ == 0) return;
    if (!namesToDelete_.empty()) {
        glDeleteTextures(static_cast<GLsizei>(namesToDelete_.size()), namesToDelete_.data());
        namesToDelete_.clear();
    }
    const Size world = frameWorldSize();
    // The host may have left any state behind; set every piece this renderer relies on.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixelWidth_, pixelHeight_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(channel(clearColor.r), channel(clearColor.g), channel(clearColor.b), channel(clearColor.a));
    glClear(GL_COLOR_BUFFER_BIT);

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own source factor so that an opaque surface stays opaque: alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(worldSizeUniform_, world.width, world.height);
    glUniform1i(samplerUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    // Texture rows are tightly packed. A larger alignment left by the host, such as 8, would make
    // GL expect padding after rows with an odd number of pixels.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // flush() fills and reads whichever buffer is bound, without binding one itself, so this
    // binding must last the whole frame.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(static_cast<GLuint>(positionAttribute_));
    glEnableVertexAttribArray(static_cast<GLuint>(colorAttribute_));
    glEnableVertexAttribArray(static_cast<GLuint>(texCoordAttribute_));
    batch_.clear();
    batchTexture_.reset();
}

// Returns the upload holding the texture's current pixels, sending them if needed, or null when it
// cannot be drawn. Sending leaves the texture bound.
const Gles2Renderer::Upload* Gles2Renderer::uploadFor(const Texture& texture) {
    if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
    if (texture.width() > maxTextureSize_ || texture.height() > maxTextureSize_) {
        // The entry is kept with name 0, so the message is logged once and not on every draw.
        auto [at, added] = uploads_.try_emplace(texture.id());
        if (added) {
            log("gles2: a %dx%d texture is larger than the GPU's %d: %s", texture.width(), texture.height(),
                maxTextureSize_, texture.path().c_str());
        }
        return nullptr;
    }
    Upload& upload = uploads_[texture.id()];
    if (upload.name != 0 && upload.version == texture.version()) return &upload;
    if (upload.name == 0) {
        glGenTextures(1, &upload.name);
        glBindTexture(GL_TEXTURE_2D, upload.name);
        // No mipmaps are uploaded, and GL's default minifying filter needs them: without this line
        // the texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // ES 2.0 requires edge clamping for textures whose sides are not powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, upload.name);
    }
    // Rows from the top land at t = 0: texture coordinates need no flip.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    upload.version = texture.version();
    // Counts uploads, not distinct pictures: a new version of the same picture counts again.
    if (!texture.path().empty()) ++pictureUploads_;
    return &upload;
}

// Sends the pixels ahead of use, so a later drawTriangles() with the same version finds them
// current.
void Gles2Renderer::prepare(const Texture& texture) {
    if (program_ == 0) return;
    // Uploading binds the texture: a batch drawn with another goes first.
    flush();
    uploadFor(texture);
}

void Gles2Renderer::drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count) {
    if (program_ == 0) return;
    // Drops a trailing incomplete triangle: 8 vertices become 6.
    count -= count % 3;
    if (count == 0) return;
    GLuint name = 0;
    if (texture) {
        // Uploading binds the texture, so the batch drawn with another goes first.
        const auto known = uploads_.find(texture->id());
        const bool current = known != uploads_.end() && known->second.name != 0 &&
                             known->second.version == texture->version();
        // This matters for the same texture too: when its version has changed, triangles already
        // batched must be drawn before the upload replaces the pixels they were meant to show.
        if (!current) flush();
        const Upload* upload = uploadFor(*texture);
        // Triangles of a texture that cannot be uploaded are dropped, not drawn in plain colour.
        if (!upload || upload->name == 0) return;
        name = upload->name;
    }
    // An unset batchTexture_ differs from every name, 0 included, so the first triangles of a
    // frame always set it.
    if (batchTexture_ != name) {
        flush();
        batchTexture_ = name;
    }
    const Size world = frameWorldSize();
    const Vec2 pixelsPerPoint(static_cast<float>(pixelWidth_) / world.width,
                              static_cast<float>(pixelHeight_) / world.height);
    // Triangles with a corner that is not a finite number are dropped, as the
    // software renderer drops them.
    for (std::size_t first = 0; first < count;) {
        std::optional<Vec2> offset;
        std::size_t run = 3;
        // Tries two triangles as one upright quad, and otherwise advances by one triangle. With 9
        // vertices, a failed test at 0 is followed by one at 3; from 6 too few remain for a pair.
        // Untextured triangles are not shifted.
        if (texture && first + 6 <= count) {
            offset = wholePixelOffset(&vertices[first], pixelsPerPoint, texture->width(), texture->height());
            if (offset) run = 6;
        }
        bool finite = true;
        for (std::size_t k = first; k < first + run; ++k)
            finite = finite && vertices[k].position.isFinite() && vertices[k].texCoord.isFinite();
        if (finite) {
            // A quad's six vertices take the same shift, so it moves without changing size.
            const Vec2 shift = offset.value_or(Vec2());
            for (std::size_t k = first; k < first + run; ++k) {
                const Vertex& v = vertices[k];
                batch_.push_back(GlVertex{v.position.x + shift.x, v.position.y + shift.y, v.color.r, v.color.g,
                                          v.color.b, v.color.a, v.texCoord.x, v.texCoord.y});
            }
        }
        first += run;
    }
}

// Draws the waiting vertices with the program, buffer and attribute arrays set by beginFrame().
// batchTexture_ is kept, so more triangles of that texture can follow.
void Gles2Renderer::flush() {
    if (batch_.empty() || !batchTexture_) return;
    const GLuint texture = *batchTexture_;
    glUniform1i(texturedUniform_, texture != 0 ? 1 : 0);
    if (texture != 0) glBindTexture(GL_TEXTURE_2D, texture);
    // Replaces the buffer's whole contents; draws already issued keep the data they were given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(GlVertex)), batch_.data(),
                 GL_STREAM_DRAW);
    // While a buffer is bound, GL takes the pointer argument as a byte offset into it.
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexAttribPointer(static_cast<GLuint>(positionAttribute_), 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          at(offsetof(GlVertex, x)));
    // GL_TRUE scales the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(static_cast<GLuint>(colorAttribute_), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                          at(offsetof(GlVertex, r)));
    glVertexAttribPointer(static_cast<GLuint>(texCoordAttribute_), 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          at(offsetof(GlVertex, u)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

void Gles2Renderer::endFrame() {
    if (program_ == 0) return;
    flush();
    batchTexture_.reset();
    // Reports one error recorded since the last check, whichever call raised it.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) log("gles2: the frame ended with GL error 0x%x", error);
}

// Batched triangles are not in the framebuffer until flush() has run, so a whole picture is read
// after endFrame().
std::vector<std::uint8_t> Gles2Renderer::readPixels() const { return readFramebuffer(pixelWidth_, pixelHeight_); }

}  // namespace engine::gles2
