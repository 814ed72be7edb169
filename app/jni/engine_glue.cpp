// The native calls with which the host activity runs the engine: where the
// resources are, the drawing surface, frames, touches, pause and resume.
#include "app/app_delegate.h"
#include "app/host_call_gate.h"
#include "app/jni/activity_native.h"
#include "bridge/jni/java_text.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gles_surface.h"

#include <jni.h>

#include <memory>

namespace {

// The process's application object; started by the first surface.
AppDelegate& application() {
    static AppDelegate delegate;
    return delegate;
}

// The renderer on the host's GL context: made by the first surface, moved to
// each new context after that. Null while no context could be drawn on: the
// frames then run without drawing. Never destroyed: its GL objects die with
// the host's context, which may be gone when the process exits.
std::unique_ptr<engine::GlesSurface>& glSurface() {
    static auto* const surface = new std::unique_ptr<engine::GlesSurface>();
    return *surface;
}

void setSurfaceSize(jint width, jint height) {
    engine::Director::getInstance()->setWindowSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    if (glSurface()) glSurface()->resize(width, height);
}

// The host sends view coordinates, origin at the top left; the engine's
// touches are world points, origin at the bottom left.
void queueTouch(engine::TouchPhase phase, jint id, jfloat x, jfloat y) {
    engine::Director* director = engine::Director::getInstance();
    director->queueTouch(phase, id, engine::Vec2(x, director->getWinSize().height - y));
}

}  // namespace

// The folders resources are read from, searched in order (on a phone, the application's asset folder).
FOOTY_ACTIVITY_NATIVE(void, nativeSetResourceRoots)(JNIEnv* env, jobject, jobjectArray roots) {
    runHostCall("nativeSetResourceRoots", [&] {
        engine::FileUtils::shared().setResourceRoots(bridge::jni::nativeStrings(env, roots));
    });
}

// On the GL thread, with the host's new context current. A phone makes a new
// surface (and often a new context) after each return to the foreground: the
// textures of the old one are gone and upload again. The module starts up
// with the first.
FOOTY_ACTIVITY_NATIVE(void, nativeSurfaceCreated)(JNIEnv*, jobject, jint width, jint height) {
    runHostCall("nativeSurfaceCreated", [&] {
        std::unique_ptr<engine::GlesSurface>& surface = glSurface();
        if (surface && !surface->adoptNewContext()) surface.reset();
        if (!surface) surface = engine::GlesSurface::createOnCurrentContext(width, height);
        engine::Director::getInstance()->setRenderer(surface ? &surface->renderer() : nullptr);
        setSurfaceSize(width, height);
        static bool started = false;
        if (!started) {
            started = true;
            engine::setAudioEngine(engine::createDeviceAudioEngine());
            application().applicationDidFinishLaunching();
        }
    });
}

// The surface has a new size (a turn of the phone): frames are drawn for it
// from the next one, and scenes built from now on lay out for it.
FOOTY_ACTIVITY_NATIVE(void, nativeSurfaceChanged)(JNIEnv*, jobject, jint width, jint height) {
    runHostCall("nativeSurfaceChanged", [&] { setSurfaceSize(width, height); });
}

// Runs the frame's updates, then draws it on the current context.
FOOTY_ACTIVITY_NATIVE(void, nativeRunFrame)(JNIEnv*, jobject, jfloat seconds) {
    runHostCall("nativeRunFrame", [&] { engine::Director::getInstance()->runFrame(seconds); });
}

FOOTY_ACTIVITY_NATIVE(void, nativeTouchBegan)(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    runHostCall("nativeTouchBegan", [&] { queueTouch(engine::TouchPhase::Began, id, x, y); });
}

FOOTY_ACTIVITY_NATIVE(void, nativeTouchMoved)(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    runHostCall("nativeTouchMoved", [&] { queueTouch(engine::TouchPhase::Moved, id, x, y); });
}

FOOTY_ACTIVITY_NATIVE(void, nativeTouchEnded)(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    runHostCall("nativeTouchEnded", [&] { queueTouch(engine::TouchPhase::Ended, id, x, y); });
}

FOOTY_ACTIVITY_NATIVE(void, nativeTouchCancelled)(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    runHostCall("nativeTouchCancelled", [&] { queueTouch(engine::TouchPhase::Cancelled, id, x, y); });
}

FOOTY_ACTIVITY_NATIVE(void, nativePause)(JNIEnv*, jobject) {
    runHostCall("nativePause", [&] { application().applicationDidEnterBackground(); });
}

FOOTY_ACTIVITY_NATIVE(void, nativeResume)(JNIEnv*, jobject) {
    runHostCall("nativeResume", [&] { application().applicationWillEnterForeground(); });
}
