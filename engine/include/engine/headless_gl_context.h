#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// An OpenGL ES 2.0 context drawing into a pbuffer of its own, made through
// EGL's surfaceless platform (Mesa; EGL's device platform where that is
// missing): no display server and no window. It plays the host's part where
// there is no phone: the player's GL ES renderer and the tests make one and
// draw on it as the module draws on a phone's surface.
class HeadlessGlContext {
public:
    // Null (logged) when EGL has no such platform or the context cannot be made.
    static std::unique_ptr<HeadlessGlContext> create(int width, int height);
    // Destroys the context; made not current first if it is current here.
    ~HeadlessGlContext();
    HeadlessGlContext(const HeadlessGlContext&) = delete;
    HeadlessGlContext& operator=(const HeadlessGlContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Makes it the calling thread's current context; false (logged) on failure.
    bool makeCurrent();
    // Leaves the calling thread with no current context.
    void release();
    // What its pbuffer holds: straight RGBA8, rows from the top. Makes it current.
    std::vector<std::uint8_t> readPixels();

private:
    struct Egl;
    HeadlessGlContext(std::unique_ptr<Egl> egl, int width, int height);

    std::unique_ptr<Egl> egl_;
    int width_;
    int height_;
};

}  // namespace engine
