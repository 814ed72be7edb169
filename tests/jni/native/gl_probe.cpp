// Test probes of footy_test.HostActivity that play the phone's part in
// drawing: the GL context a surface view makes current on its GL thread, and
// reading back what the module drew on it.
#include "app/jni/activity_native.h"
#include "engine/headless_gl_context.h"

#include <jni.h>

#include <memory>

namespace {

std::unique_ptr<engine::HeadlessGlContext>& hostContext() {
    static std::unique_ptr<engine::HeadlessGlContext> context;
    return context;
}

}  // namespace

// A new context of that size, current on the calling thread, in place of the one before (destroyed).
FOOTY_ACTIVITY_NATIVE(jboolean, makeGlContext)(JNIEnv*, jobject, jint width, jint height) {
    hostContext().reset();
    hostContext() = engine::HeadlessGlContext::create(width, height);
    return hostContext() && hostContext()->makeCurrent() ? JNI_TRUE : JNI_FALSE;
}

// Destroys the context, as a phone does with a paused surface view's.
FOOTY_ACTIVITY_NATIVE(void, destroyGlContext)(JNIEnv*, jobject) { hostContext().reset(); }

// The context's pixels, RGBA rows from the top; null without a context.
FOOTY_ACTIVITY_NATIVE(jbyteArray, readFrame)(JNIEnv* env, jobject) {
    if (!hostContext()) return nullptr;
    const std::vector<std::uint8_t> pixels = hostContext()->readPixels();
    const jbyteArray frame = env->NewByteArray(static_cast<jsize>(pixels.size()));
    if (!frame) return nullptr;
    env->SetByteArrayRegion(frame, 0, static_cast<jsize>(pixels.size()), reinterpret_cast<const jbyte*>(pixels.data()));
    return frame;
}
