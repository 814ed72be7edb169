#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bridge::jni {

// Texts cross as UTF-16 (NewString, GetStringRegion) rather than through the
// VM's modified UTF-8, so characters beyond the basic plane and NUL bytes
// keep their standard UTF-8 form in the module. What cannot be converted
// becomes U+FFFD, logged.

// A new local reference to a Java string of `text`; null (the exception
// cleared and logged) when the VM cannot make one.
jstring javaString(JNIEnv* env, std::string_view text);

// The text of a Java string; nullopt for a null reference. A string the VM
// cannot read gives the empty text, logged.
std::optional<std::string> nativeString(JNIEnv* env, jstring text);

// The texts of a Java String[], in order; a null array gives none, a null
// element the empty text. An array the VM cannot read ends the list there, logged.
std::vector<std::string> nativeStrings(JNIEnv* env, jobjectArray texts);

}  // namespace bridge::jni
