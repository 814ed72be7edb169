#pragma once

#include <cstdint>
#include <vector>

namespace engine::gles2 {

// The current context's default framebuffer, `width` x `height` pixels from
// its bottom-left, as straight RGBA8 with rows from the top (GL's start at the
// bottom). Empty (logged) on a GL error.
std::vector<std::uint8_t> readFramebuffer(int width, int height);

}  // namespace engine::gles2
