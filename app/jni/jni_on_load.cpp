// The VM loads the module: keep the VM and the loader of the host's classes,
// and send every host call through JNI from now on.
#include "bridge/host.h"
#include "bridge/jni/jni_host.h"

#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    // Here the host's own loader is in reach (FindClass sees the classes of the
    // code loading the module); threads the module attaches later are not.
    static bridge::jni::JniHost host(vm, bridge::jni::classLoaderOf(env, FOOTY_ACTIVITY_CLASS));
    bridge::setCurrentHost(&host);
    return JNI_VERSION_1_6;
}
