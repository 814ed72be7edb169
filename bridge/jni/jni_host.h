#pragma once

#include "bridge/host.h"

#include <jni.h>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace bridge::jni {

// The host reached through JNI: each call finds a static method of the
// named class by name and signature and calls it on the calling thread,
// attaching that thread to the VM when needed. Each method is looked up once
// per process: a class or method the host lacks is logged once and gives no
// answer on every call after, without a further lookup. A Java exception
// thrown by the method is cleared and logged at every call (the host may
// recover) and that call gives no answer, so the next call still works. A null string
// result reads as the empty text. Every local reference a call makes is
// deleted before it returns. The phone host has no methods for the ignored
// calls: they make no Java call.
class JniHost final : public Host {
public:
    // `classLoader`: a global reference to the loader of the host's classes,
    // kept for the life of the process (threads the module attaches find no
    // application class through FindClass); null to use FindClass.
    JniHost(JavaVM* vm, jobject classLoader);
    // Leaves the global references alone: the VM may be gone by then.
    ~JniHost() override = default;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    std::optional<int> callInt(std::string_view className, std::string_view method) override;
    std::optional<float> callFloat(std::string_view className, std::string_view method) override;
    std::optional<bool> callBool(std::string_view className, std::string_view method) override;
    std::optional<std::string> callString(std::string_view className, std::string_view method) override;
    void callVoid(std::string_view className, std::string_view method) override;
    void callVoidWithInt(std::string_view className, std::string_view method, int argument) override;
    void callVoidWithFloat(std::string_view className, std::string_view method, float argument) override;
    void callVoidWithString(std::string_view className, std::string_view method,
                            std::string_view argument) override;
    void ignoredCall(std::string_view method, std::span<const HostValue> arguments) override;

private:
    struct StaticMethod {
        jclass type;
        jmethodID id;
    };

    template <class Invoke>
    auto call(std::string_view className, std::string_view method, const char* signature, Invoke&& invoke);
    std::optional<StaticMethod> findStaticMethod(JNIEnv* env, std::string_view className, std::string_view method,
                                                 const char* signature);
    jclass hostClass(JNIEnv* env, std::string_view className);  // with lookupMutex held
    jclass loadClass(JNIEnv* env, const std::string& className);

    JavaVM* vm;
    jobject classLoader;
    jmethodID loadClassMethod = nullptr;
    // Classes as global references by name, null for one the host lacks; and
    // methods by "class.method(signature)", empty for one it lacks. Any thread may call.
    std::mutex lookupMutex;
    std::map<std::string, jclass, std::less<>> classes;
    std::map<std::string, std::optional<StaticMethod>, std::less<>> methods;
};

// A global reference to the class loader that loaded `className` (JNI form,
// with slashes), for JniHost; null, logged, when the class is not found.
jobject classLoaderOf(JNIEnv* env, const char* className);

}  // namespace bridge::jni
