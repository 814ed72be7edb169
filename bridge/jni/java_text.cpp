/*
 * Converts text between the module's UTF-8 and Java strings, going through a UTF-16 buffer in both
 * directions. Failures are cleared and logged on the spot, so callers get a null reference, an
 * empty text or a shortened list and may go on making JNI calls. nativeStrings builds on
 * nativeString for its elements.
 */
#include "bridge/jni/java_text.h"

#include "bridge/utf16_text.h"
#include "engine/log.h"

#include <cstddef>

namespace bridge::jni {
namespace {

// Java strings are read and written as jchar arrays; char16_t has the same size and representation.
static_assert(sizeof(jchar) == sizeof(char16_t));

// Stays silent at a count of zero, so callers can pass on the count of each conversion unchecked.
void logReplaced(const char* direction, std::size_t replaced) {
    if (replaced > 0) {
        engine::log("JNI: %zu characters of a text %s could not be converted and read as U+FFFD", replaced,
                    direction);
    }
}

}  // namespace

jstring javaString(JNIEnv* env, std::string_view text) {
    std::size_t replaced = 0;
    const std::u16string units = utf8ToUtf16(text, replaced);
    logReplaced("sent to the host", replaced);
    const jstring result =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        engine::log("JNI: cannot make a Java string of %zu characters", units.size());
        return nullptr;
    }
    return result;
}

std::optional<std::string> nativeString(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    const jsize length = env->GetStringLength(text);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        engine::logText("JNI: cannot read the length of a Java string");
        // An unreadable string gives a present but empty text, which keeps nullopt for the null
        // reference alone.
        return std::string();
    }
    // The length counts UTF-16 units, not characters: a character beyond the basic plane takes
    // two, so the buffer matches what GetStringRegion writes.
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        engine::logText("JNI: cannot read the characters of a Java string");
        return std::string();
    }
    std::size_t replaced = 0;
    std::string result = utf16ToUtf8(units, replaced);
    logReplaced("from the host", replaced);
    return result;
}

std::vector<std::string> nativeStrings(JNIEnv* env, jobjectArray texts) {
    std::vector<std::string> result;
    if (texts == nullptr) {
        return result;
    }
    const jsize count = env->GetArrayLength(texts);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        engine::logText("JNI: cannot read the length of a Java string array");
        return result;
    }
    for (jsize i = 0; i < count; ++i) {
        const auto element = static_cast<jstring>(env->GetObjectArrayElement(texts, i));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            engine::log("JNI: cannot read element %d of a Java string array", static_cast<int>(i));
            // The elements read before the failing one are kept.
            return result;
        }
        // A null element still takes its place, so indexes match the Java array: three elements
        // with a null in the middle give three texts, the second empty.
        result.push_back(nativeString(env, element).value_or(std::string()));
        // Deleted on each pass; otherwise a long array would hold one local reference per element
        // at the same time.
        env->DeleteLocalRef(element);
    }
    return result;
}

}  // namespace bridge::jni
