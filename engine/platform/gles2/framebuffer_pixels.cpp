/*
 * Reads the default framebuffer back with glReadPixels and reverses its rows, so that the first
 * row returned is the top of the picture.
 */
#include "gles2/framebuffer_pixels.h"

#include "gles2/gl_api.h"

#include <algorithm>
#include <cstddef>

#include "engine/log.h"

namespace engine::gles2 {

std::vector<std::uint8_t> readFramebuffer(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows must be packed tightly: under an alignment of 8, a 3-pixel row of 12 bytes would take
    // 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        log("gles2: cannot read pixels: GL error 0x%x", error);
        return {};
    }
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
        const auto from = bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * row);
        // With a height of 3, rows 0, 1, 2 land at 2, 1, 0.
        const auto to = topDown.begin() + static_cast<std::ptrdiff_t>(rowBytes * (static_cast<std::size_t>(height) - 1 - row));
        std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes), to);
    }
    return topDown;
}

}  // namespace engine::gles2
