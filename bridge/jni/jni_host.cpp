/*
 * Carries host calls to static Java methods. The public call methods each pick a JNI signature and
 * a small invoking lambda, and hand both to the shared template call(), which gets the
 * environment, opens a local frame, resolves the method, invokes it, checks for an exception and
 * converts the result. Resolved classes and methods, and failed lookups as well, stay in two maps
 * guarded by one mutex. Classes come from the given class loader when its loadClass method was
 * found, otherwise from FindClass.
 */
#include "bridge/jni/jni_host.h"

#include "bridge/jni/java_env.h"
#include "bridge/jni/java_text.h"
#include "engine/log.h"

#include <algorithm>
#include <utility>

namespace bridge::jni {
namespace {

// The local references one host call makes: a class, a string argument or
// result, a thrown exception.
constexpr jint callFrameCapacity = 8;

// Stands in for void, which std::optional cannot hold, so that void calls pass through the same
// template as the getters.
struct NoResult {};

// The fromJava overloads are chosen by the type the JNI call returns, and their return type in
// turn sets what call() answers: a jint gives an optional int.
int fromJava(JNIEnv*, jint value) {
    return value;
}

float fromJava(JNIEnv*, jfloat value) {
    return value;
}

bool fromJava(JNIEnv*, jboolean value) {
    return value != JNI_FALSE;
}

// A null reference becomes a present, empty text, so it differs from the empty optional of a call
// that failed. The cast relies on the string signature that callString asks for.
std::string fromJava(JNIEnv* env, jobject value) {
    return nativeString(env, static_cast<jstring>(value)).value_or(std::string());
}

NoResult fromJava(JNIEnv*, NoResult value) {
    return value;
}

// Builds both the key of the method map and the name used in logs: class "a/B", method "go" and
// signature "(I)V" give "a/B.go(I)V". The signature keeps overloads of one name apart.
std::string describeCall(std::string_view className, std::string_view method, const char* signature) {
    std::string text(className);
    text += '.';
    text += method;
    text += signature;
    return text;
}

}  // namespace

// Any early return or failed lookup here leaves loadClassMethod null, and loadClass reads that as
// the order to use FindClass.
JniHost::JniHost(JavaVM* vm, jobject classLoader) : vm(vm), classLoader(classLoader) {
    JNIEnv* env = classLoader != nullptr ? attachedEnv(vm) : nullptr;
    if (env == nullptr) {
        return;
    }
    const jclass loaderType = env->GetObjectClass(classLoader);
    if (clearPendingException(env, "finding the class loader's class")) {
        return;
    }
    loadClassMethod = env->GetMethodID(loaderType, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    clearPendingException(env, "looking up ClassLoader.loadClass");
    // No local frame is open in the constructor, so the reference is deleted by hand.
    env->DeleteLocalRef(loaderType);
}

template <class Invoke>
auto JniHost::call(std::string_view className, std::string_view method, const char* signature, Invoke&& invoke) {
    using Raw = decltype(invoke(std::declval<JNIEnv*>(), std::declval<StaticMethod>()));
    using Result = decltype(fromJava(std::declval<JNIEnv*>(), std::declval<Raw>()));
    // Stays empty on every early return below, which is how a missing environment, frame or method
    // and a thrown exception all reach the caller.
    std::optional<Result> result;
    JNIEnv* env = attachedEnv(vm);
    if (env == nullptr) {
        return result;
    }
    // Open until the function returns, so a string result is still a live reference when fromJava
    // copies it into native memory.
    const LocalFrame frame(env, callFrameCapacity);
    if (!frame) {
        return result;
    }
    const std::optional<StaticMethod> found = findStaticMethod(env, className, method, signature);
    if (!found) {
        return result;
    }
    const Raw raw = invoke(env, *found);
    // Checked before the conversion, because the raw value means nothing after an exception and
    // fromJava may make JNI calls of its own.
    if (clearPendingException(env, describeCall(className, method, signature))) {
        return result;
    }
    result = fromJava(env, raw);
    return result;
}

std::optional<JniHost::StaticMethod> JniHost::findStaticMethod(JNIEnv* env, std::string_view className,
                                                               std::string_view method, const char* signature) {
    const std::string described = describeCall(className, method, signature);
    // Held through the lookup, so two threads asking for the same method do not both search and
    // log. It is released on return, before the method is invoked, so a Java method may call back
    // into this host.
    std::lock_guard lock(lookupMutex);
    if (const auto known = methods.find(described); known != methods.end()) {
        return known->second;
    }
    std::optional<StaticMethod> found;
    if (const jclass type = hostClass(env, className)) {
        const std::string name(method);
        const jmethodID id = env->GetStaticMethodID(type, name.c_str(), signature);
        // A missing method leaves NoSuchMethodError pending: cleared here, or
        // the next JNI call is illegal. The line below says what it means.
        const bool missing = env->ExceptionCheck() == JNI_TRUE || id == nullptr;
        env->ExceptionClear();
        if (!missing) {
            found = StaticMethod{type, id};
        } else {
            engine::log("JNI: the host has no %s; it gives the default from now on", described.c_str());
        }
    }
    // Failures are stored as well, whether the class or only the method was missing; this is what
    // prevents a second lookup. A method that appears later under the same key is therefore not
    // noticed.
    methods.emplace(described, found);
    return found;
}

jclass JniHost::hostClass(JNIEnv* env, std::string_view className) {
    // Tells a class known to be missing (an entry holding null) from one not yet asked for (no
    // entry).
    if (const auto known = classes.find(className); known != classes.end()) {
        return known->second;
    }
    const std::string name(className);
    jclass global = nullptr;
    if (const jclass local = loadClass(env, name)) {
        // A local reference dies with the current frame and serves one thread only. The global one
        // works on any thread and keeps the class loaded, which the cached method ids depend on.
        global = static_cast<jclass>(env->NewGlobalRef(local));
        if (clearPendingException(env, "keeping class " + name)) {
            global = nullptr;
        }
        env->DeleteLocalRef(local);
    }
    classes.emplace(name, global);
    return global;
}

jclass JniHost::loadClass(JNIEnv* env, const std::string& className) {
    if (loadClassMethod == nullptr) {
        const jclass found = env->FindClass(className.c_str());
        return clearPendingException(env, "finding class " + className) ? nullptr : found;
    }
    std::string binaryName = className;
    // FindClass takes names with slashes, ClassLoader.loadClass takes them with dots: "a/b/C"
    // becomes "a.b.C".
    std::replace(binaryName.begin(), binaryName.end(), '/', '.');
    const jstring javaName = javaString(env, binaryName);
    if (javaName == nullptr) {
        return nullptr;
    }
    const auto found = static_cast<jclass>(env->CallObjectMethod(classLoader, loadClassMethod, javaName));
    const bool failed = clearPendingException(env, "loading class " + className);
    // Runs after the exception was cleared, and on both outcomes. The class reference returned
    // below is local; hostClass replaces it with a global one.
    env->DeleteLocalRef(javaName);
    return failed ? nullptr : found;
}

std::optional<int> JniHost::callInt(std::string_view className, std::string_view method) {
    return call(className, method, "()I",
                [](JNIEnv* env, StaticMethod found) { return env->CallStaticIntMethod(found.type, found.id); });
}

std::optional<float> JniHost::callFloat(std::string_view className, std::string_view method) {
    return call(className, method, "()F",
                [](JNIEnv* env, StaticMethod found) { return env->CallStaticFloatMethod(found.type, found.id); });
}

std::optional<bool> JniHost::callBool(std::string_view className, std::string_view method) {
    return call(className, method, "()Z",
                [](JNIEnv* env, StaticMethod found) { return env->CallStaticBooleanMethod(found.type, found.id); });
}

std::optional<std::string> JniHost::callString(std::string_view className, std::string_view method) {
    return call(className, method, "()Ljava/lang/String;",
                [](JNIEnv* env, StaticMethod found) { return env->CallStaticObjectMethod(found.type, found.id); });
}

void JniHost::callVoid(std::string_view className, std::string_view method) {
    // The optional NoResult that comes back is dropped, so a void call that fails leaves no sign
    // but the log.
    call(className, method, "()V", [](JNIEnv* env, StaticMethod found) {
        env->CallStaticVoidMethod(found.type, found.id);
        return NoResult{};
    });
}

void JniHost::callVoidWithInt(std::string_view className, std::string_view method, int argument) {
    call(className, method, "(I)V", [argument](JNIEnv* env, StaticMethod found) {
        env->CallStaticVoidMethod(found.type, found.id, static_cast<jint>(argument));
        return NoResult{};
    });
}

void JniHost::callVoidWithFloat(std::string_view className, std::string_view method, float argument) {
    call(className, method, "(F)V", [argument](JNIEnv* env, StaticMethod found) {
        // Varargs promote float to double; the VM reads a double for an F parameter.
        env->CallStaticVoidMethod(found.type, found.id, static_cast<jdouble>(argument));
        return NoResult{};
    });
}

void JniHost::callVoidWithString(std::string_view className, std::string_view method, std::string_view argument) {
    call(className, method, "(Ljava/lang/String;)V", [argument](JNIEnv* env, StaticMethod found) {
        // The call's local frame deletes the argument's reference.
        if (const jstring text = javaString(env, argument)) {
            env->CallStaticVoidMethod(found.type, found.id, text);
        }
        // Reached without calling Java when the argument string could not be made: the call is
        // then left out rather than made with null.
        return NoResult{};
    });
}

void JniHost::ignoredCall(std::string_view, std::span<const HostValue>) {}

// Asks the class object itself for its loader, so getClassLoader is looked up on java.lang.Class.
// FindClass has to see the named class, so this belongs on a thread where application classes are
// visible, such as the one running JNI_OnLoad.
jobject classLoaderOf(JNIEnv* env, const char* className) {
    const jclass type = env->FindClass(className);
    if (clearPendingException(env, std::string("finding class ") + className)) {
        return nullptr;
    }
    const jclass classType = env->GetObjectClass(type);
    jobject loader = nullptr;
    if (!clearPendingException(env, "finding java.lang.Class")) {
        const jmethodID getClassLoader = env->GetMethodID(classType, "getClassLoader", "()Ljava/lang/ClassLoader;");
        if (!clearPendingException(env, "looking up Class.getClassLoader") && getClassLoader != nullptr) {
            const jobject local = env->CallObjectMethod(type, getClassLoader);
            // getClassLoader may answer null without an exception, as it does for classes of the
            // boot loader; that ends in the log line below like any failure.
            if (!clearPendingException(env, "asking for the class loader") && local != nullptr) {
                loader = env->NewGlobalRef(local);
                // If the global reference cannot be made, loader stays null and the caller falls
                // back to FindClass.
                clearPendingException(env, "keeping the class loader");
                env->DeleteLocalRef(local);
            }
        }
        env->DeleteLocalRef(classType);
    }
    env->DeleteLocalRef(type);
    if (loader == nullptr) {
        engine::log("JNI: no class loader for %s; host classes are found through FindClass", className);
    }
    return loader;
}

}  // namespace bridge::jni
