#include "bridge/jni/java_env.h"

#include "bridge/jni/java_text.h"
#include "engine/log.h"

#include <string>

namespace bridge::jni {
namespace {

// Detaches, at the end of its thread, a thread that attachedEnv attached:
// an attached thread that ends without detaching keeps the VM from shutting down.
class AttachedThread {
public:
    explicit AttachedThread(JavaVM* vm) : vm(vm) {}
    ~AttachedThread() { vm->DetachCurrentThread(); }
    AttachedThread(const AttachedThread&) = delete;
    AttachedThread& operator=(const AttachedThread&) = delete;

private:
    JavaVM* vm;
};

// Where AttachCurrentThread writes the environment: Android's jni.h takes a
// JNIEnv**, the JDK's a void**; this converts to whichever the header asks.
class EnvironmentOut {
public:
    explicit EnvironmentOut(JNIEnv** env) : env(env) {}
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }

private:
    JNIEnv** env;
};

// The text of a throwable (its toString), or a note when even that fails.
std::string describe(JNIEnv* env, jthrowable thrown) {
    const jclass type = env->GetObjectClass(thrown);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "(no description)";
    }
    const jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (env->ExceptionCheck() || toString == nullptr) {
        env->ExceptionClear();
        return "(no description)";
    }
    const auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "(its description threw)";
    }
    // A toString that returns null shows up as "null" in the log line.
    return nativeString(env, text).value_or("null");
}

}  // namespace

JNIEnv* attachedEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return env;
    }
    if (state != JNI_EDETACHED) {
        engine::log("JNI: the VM gives no environment for this thread (GetEnv: %d)", static_cast<int>(state));
        return nullptr;
    }
    JavaVMAttachArgs arguments{JNI_VERSION_1_6, const_cast<char*>("footyplay"), nullptr};
    const jint attached = vm->AttachCurrentThread(EnvironmentOut(&env), &arguments);
    if (attached != JNI_OK) {
        engine::log("JNI: cannot attach this thread to the VM (AttachCurrentThread: %d)", static_cast<int>(attached));
        return nullptr;
    }
    thread_local AttachedThread detachAtExit(vm);
    return env;
}

bool clearPendingException(JNIEnv* env, std::string_view context) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    // The reference taken here stays valid after the exception is cleared, which lets describe()
    // call toString with nothing pending.
    const jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    // The frame keeps the references describe() makes from outliving this call.
    if (env->PushLocalFrame(4) != JNI_OK) {
        // A failed push leaves an OutOfMemoryError pending, so it is cleared too and the throwable
        // goes undescribed.
        env->ExceptionClear();
        engine::log("JNI: %.*s threw; exception cleared", static_cast<int>(context.size()), context.data());
    } else {
        const std::string description = describe(env, thrown);
        env->PopLocalFrame(nullptr);
        engine::log("JNI: %.*s threw %s; exception cleared", static_cast<int>(context.size()), context.data(),
                    description.c_str());
    }
    // This reference was made before the frame was pushed, so popping the frame does not delete
    // it.
    env->DeleteLocalRef(thrown);
    return true;
}

LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : env(env), pushed(env->PushLocalFrame(capacity) == JNI_OK) {
    if (!pushed) {
        clearPendingException(env, "making room for local references");
    }
}

// Pops only what the constructor pushed; after a failed push, a pop would close the caller's frame
// and its references.
LocalFrame::~LocalFrame() {
    if (pushed) {
        env->PopLocalFrame(nullptr);
    }
}

}  // namespace bridge::jni
