/*
 * Makes an OpenGL ES 2.0 context that draws to an off-screen pbuffer, with no window system.
 * create() goes step by step through display, configuration, API, context and pbuffer, and gives
 * null at the first that fails. The display is shared and stays initialised, while each object
 * owns its context and pbuffer and destroys them. GL calls need makeCurrent() first; readPixels()
 * sees to that itself.
 */
#include "engine/headless_gl_context.h"

#include <cstring>

#include "engine/log.h"
#include "gles2/headless/egl_api.h"
#include "gles2/framebuffer_pixels.h"

namespace engine {

namespace {

// Matches whole words of the space-separated list, as one extension's name can begin another's.
// Looking for EGL_KHR_image in "EGL_KHR_image_base EGL_KHR_image", the match at 0 is followed by
// '_' and passed over, and the one at 19 counts. A null list holds nothing.
bool hasExtension(const char* extensions, const char* name) {
    if (!extensions) return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + length, name)) {
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

// The first GPU (or CPU renderer) EGL's device platform lists.
EGLDisplay deviceDisplay() {
    // Extension functions need not be exported for linking, so they are looked up by name at run
    // time.
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    auto platformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!queryDevices || !platformDisplay) return EGL_NO_DISPLAY;
    EGLDeviceEXT device = nullptr;
    EGLint found = 0;
    // The call can succeed and still list no device, hence the count.
    if (!queryDevices(1, &device, &found) || found < 1) return EGL_NO_DISPLAY;
    return platformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
}

// One display for the process, initialised once: EGL counts no
// initialisations, so terminating it would end every other context too.
EGLDisplay headlessDisplay() {
    // A failure is kept as well: later calls get EGL_NO_DISPLAY again, with no new attempt and no
    // second log line.
    static const EGLDisplay display = [] {
        // Asked without a display, EGL lists its client extensions, which tell what kinds of
        // display can be had before one exists.
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        auto platformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay made = EGL_NO_DISPLAY;
        if (platformDisplay && hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
            made = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        }
        // The device platform is tried only when the surfaceless one gave no display.
        if (made == EGL_NO_DISPLAY && hasExtension(clientExtensions, "EGL_EXT_platform_device")) made = deviceDisplay();
        if (made == EGL_NO_DISPLAY) {
            logError("egl: neither the surfaceless nor the device platform is available");
            return EGL_NO_DISPLAY;
        }
        EGLint major = 0, minor = 0;
        if (!eglInitialize(made, &major, &minor)) {
            logError("egl: cannot initialise the headless display: error 0x%x", eglGetError());
            return EGL_NO_DISPLAY;
        }
        return made;
    }();
    return display;
}

}  // namespace

// Plain handles that free nothing when destroyed: create() and the destructor of HeadlessGlContext
// do that.
struct HeadlessGlContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

HeadlessGlContext::HeadlessGlContext(std::unique_ptr<Egl> egl, int width, int height)
    : egl_(std::move(egl)), width_(width), height_(height) {}

std::unique_ptr<HeadlessGlContext> HeadlessGlContext::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("egl: invalid pbuffer size %dx%d", width, height);
        return nullptr;
    }
    const EGLDisplay display = headlessDisplay();
    if (display == EGL_NO_DISPLAY) return nullptr;
    // The surface a phone's host asks for: eight bits a channel, with alpha.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // EGL takes the sizes as minimums, and its first match is used. Finding none is not an error
    // to EGL, so the count is checked too.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        logError("egl: no RGBA8 pbuffer configuration for OpenGL ES 2.0");
        return nullptr;
    }
    // The bound API decides what kind of context eglCreateContext makes, so this comes before it.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        logError("egl: OpenGL ES is not available");
        return nullptr;
    }
    auto egl = std::make_unique<Egl>();
    egl->display = display;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    egl->context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl->context == EGL_NO_CONTEXT) {
        logError("egl: cannot make an OpenGL ES 2.0 context: error 0x%x", eglGetError());
        return nullptr;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    egl->surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (egl->surface == EGL_NO_SURFACE) {
        logError("egl: cannot make a %dx%d pbuffer: error 0x%x", width, height, eglGetError());
        // No HeadlessGlContext exists yet to clean up, so the context made a step earlier is
        // destroyed by hand.
        eglDestroyContext(display, egl->context);
        return nullptr;
    }
    return std::unique_ptr<HeadlessGlContext>(new HeadlessGlContext(std::move(egl), width, height));
}

HeadlessGlContext::~HeadlessGlContext() {
    // EGL puts off destroying a context that is still current, so it is let go first. Another
    // context that is current stays so.
    if (eglGetCurrentContext() == egl_->context) release();
    eglDestroySurface(egl_->display, egl_->surface);
    eglDestroyContext(egl_->display, egl_->context);
}

bool HeadlessGlContext::makeCurrent() {
    // Spares the switch when nothing would change; the current context is a matter of the calling
    // thread.
    if (eglGetCurrentContext() == egl_->context) return true;
    if (!eglMakeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context)) {
        logError("egl: cannot make the headless context current: error 0x%x", eglGetError());
        return false;
    }
    return true;
}

// Leaves the thread with no context, whichever was current, which is why the destructor compares
// before calling it.
void HeadlessGlContext::release() {
    eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

std::vector<std::uint8_t> HeadlessGlContext::readPixels() {
    if (!makeCurrent()) return {};
    return gles2::readFramebuffer(width_, height_);
}

}  // namespace engine
