#pragma once

#include <jni.h>

#include <string_view>

namespace bridge::jni {

// The JNI environment of the calling thread. A thread the VM does not know is
// attached (and detached again when it ends); null, logged, when that fails.
JNIEnv* attachedEnv(JavaVM* vm);

// Clears a pending Java exception and logs it with `context`; true when one
// was pending. Every JNI call that may throw is followed by this, so that the
// next JNI call is legal and the module's call gives its default instead.
bool clearPendingException(JNIEnv* env, std::string_view context);

// A local reference frame for the span of one host call: every local
// reference made inside it is deleted when it closes, on every path.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

    // False when the VM could not make room for the frame.
    explicit operator bool() const { return pushed; }

private:
    JNIEnv* env;
    bool pushed;
};

}  // namespace bridge::jni
