#pragma once

#include <jni.h>

// Declares a native method of the host activity (FOOTY_ACTIVITY_CLASS) under
// the standard JNI symbol name; the build defines FOOTY_ACTIVITY_JNI_PREFIX
// from the class name. Use: FOOTY_ACTIVITY_NATIVE(void, goTackle)(JNIEnv*, jobject) { ... }
#define FOOTY_JNI_JOIN_EXPANDED(prefix, name) prefix##name
#define FOOTY_JNI_JOIN(prefix, name) FOOTY_JNI_JOIN_EXPANDED(prefix, name)
#define FOOTY_ACTIVITY_NATIVE(result, name) \
    extern "C" JNIEXPORT result JNICALL FOOTY_JNI_JOIN(FOOTY_ACTIVITY_JNI_PREFIX, name)
