// Runs the JNI test driver in a VM this program creates itself, so that an
// instrumented build (whose module a plain `java` cannot load) runs the same
// cases. Usage: footy_jvm_launcher <boot classes> <host classes> <module path> <case>
#include <jni.h>

#include <cstdio>
#include <string>

namespace {

// The driver's status, or 2 when it cannot be run.
int runDriver(JNIEnv* env, const char* caseName) {
    // Describes and clears a pending exception; true when there was one.
    const auto threw = [env] {
        if (!env->ExceptionCheck()) return false;
        env->ExceptionDescribe();
        return true;
    };
    const jclass driver = env->FindClass("JniBoot");
    if (threw()) return 2;
    const jmethodID run = env->GetStaticMethodID(driver, "run", "([Ljava/lang/String;)I");
    if (threw()) return 2;
    const jclass stringClass = env->FindClass("java/lang/String");
    if (threw()) return 2;
    const jstring argument = env->NewStringUTF(caseName);
    if (threw()) return 2;
    const jobjectArray arguments = env->NewObjectArray(1, stringClass, argument);
    if (threw()) return 2;
    const jint status = env->CallStaticIntMethod(driver, run, arguments);
    if (threw()) return 2;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <boot classes> <host classes> <module path> <case>\n", argv[0]);
        return 2;
    }
    std::string classPath = std::string("-Djava.class.path=") + argv[1];
    std::string hostClasses = std::string("-Dfooty.host.classes=") + argv[2];
    std::string module = std::string("-Dfooty.module=") + argv[3];
    JavaVMOption options[] = {
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {classPath.data(), nullptr},
        {hostClasses.data(), nullptr},
        {module.data(), nullptr},
    };
    JavaVMInitArgs vmArguments{};
    vmArguments.version = JNI_VERSION_1_8;
    vmArguments.nOptions = sizeof options / sizeof options[0];
    vmArguments.options = options;
    vmArguments.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &vmArguments) != JNI_OK) {
        std::fprintf(stderr, "cannot create the Java VM\n");
        return 2;
    }
    const int status = runDriver(env, argv[4]);
    vm->DestroyJavaVM();
    return status;
}
