// Test probes of footy_test.HostActivity: they drive the bridge from inside a
// native call, as a scene would, and hand what the module saw back to Java.
#include "app/jni/activity_native.h"
#include "bridge/data_wrapper_android.h"
#include "bridge/jni/java_text.h"
#include "bridge/manager_wrapper.h"
#include "engine/log.h"

#include <jni.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using bridge::ManagerWrapper;

// Filled by the sink that captureLog installs and searched by logLinesContaining. Being static, it
// is still there for lines logged between those two native calls.
std::vector<std::string>& loggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

// At most six significant digits, without trailing zeros: 42.5 gives "42.5" and 3.0 gives "3".
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Red and blue give "255,0,0|0,0,255"; an empty list gives empty text. The bar is added only once
// there is text before it, so none leads or trails.
std::string colours(const std::vector<engine::Color3B>& list) {
    std::string text;
    for (const engine::Color3B& colour : list) {
        text += (text.empty() ? "" : "|") + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
                std::to_string(colour.b);
    }
    return text;
}

std::string speeds(const std::vector<float>& list) {
    std::string text;
    for (float speed : list) {
        text += (text.empty() ? "" : "|") + number(speed);
    }
    return text;
}

// Asks the getters one after another on whichever thread calls, and joins the answers as "level=7
// weather=0 ...". A list without entries still shows its name, as "teamSpeed=".
std::string queryAll() {
    std::string text;
    const auto add = [&text](const char* name, const std::string& value) {
        text += (text.empty() ? "" : " ") + std::string(name) + "=" + value;
    };
    add("level", std::to_string(ManagerWrapper::getLevel()));
    add("weather", std::to_string(ManagerWrapper::getWeather()));
    add("gameScene", std::to_string(ManagerWrapper::getGameScene()));
    add("kickType", std::to_string(ManagerWrapper::getChosenKickType()));
    add("teammateShirt", std::to_string(ManagerWrapper::getTeammateShirt()));
    add("opponentShirt", std::to_string(ManagerWrapper::getOpponentShirt()));
    add("ballDropSpeed", number(ManagerWrapper::getBallDropSpeed()));
    add("userPower", number(ManagerWrapper::getUserPower()));
    add("arcade", ManagerWrapper::getIsArcade() ? "true" : "false");
    add("tutorial", ManagerWrapper::getIsTutorial() ? "true" : "false");
    add("teammateColors", colours(ManagerWrapper::getTeammateColors()));
    add("opponentColors", colours(ManagerWrapper::getOpponentColors()));
    add("teamSpeed", speeds(ManagerWrapper::getTeamSpeed()));
    return text;
}

}  // namespace

FOOTY_ACTIVITY_NATIVE(jstring, queryHost)(JNIEnv* env, jobject) {
    return bridge::jni::javaString(env, queryAll());
}

FOOTY_ACTIVITY_NATIVE(jstring, queryHostFromNewThread)(JNIEnv* env, jobject) {
    std::string answers;
    // The join comes before `answers` is read or goes out of scope, which is what makes the
    // capture by reference valid. The Java string is made afterwards on the calling thread,
    // because a JNIEnv belongs to one thread.
    std::thread([&answers] { answers = queryAll(); }).join();
    return bridge::jni::javaString(env, answers);
}

// The arguments are constants, so what arrives on the Java side can be compared exactly; 42.5 has
// an exact float form and loses nothing on the way.
FOOTY_ACTIVITY_NATIVE(void, reportToHost)(JNIEnv*, jobject) {
    ManagerWrapper::finishGameSceneWithStatus(10);
    ManagerWrapper::playResult(-3);
    ManagerWrapper::calculateBallFly(42.5f);
    ManagerWrapper::levelUp();
    ManagerWrapper::displayInstruction("Drag back to aim", 160, 240, 200, 50, 2, 1);
    ManagerWrapper::finishHorseRacing();
    ManagerWrapper::back();
    ManagerWrapper::dismissPresentView();
    ManagerWrapper::finishTutorial();
    ManagerWrapper::finishLoadingTexture();
}

// Sends the horses back in reverse order. After the reversal the last entry is the horse that
// getHorses gave first, and it is that horse's name which is returned, as the hex of its bytes, so
// that the encoding can be checked byte by byte.
FOOTY_ACTIVITY_NATIVE(jstring, exchangeHorses)(JNIEnv* env, jobject) {
    std::vector<bridge::HorseEntry> horses = bridge::DataWrapperAndroid::getHorses();
    std::reverse(horses.begin(), horses.end());
    bridge::DataWrapperAndroid::finishRaceHorses(horses);
    std::string hex;
    // Unsigned, because a negative char would widen to a negative int and print as "ffffffc3"
    // rather than "c3". An "é" in UTF-8 gives "c3a9".
    for (unsigned char byte : horses.back().name) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return bridge::jni::javaString(env, hex);
}

// Counts the rounds in which all four answers were as expected, so the result equals `times` only
// if no round went wrong. Each round expects level 7 and two teammate colours, then zero for the
// power and the weather.
FOOTY_ACTIVITY_NATIVE(jint, callHostRepeatedly)(JNIEnv*, jobject, jint times) {
    jint right = 0;
    for (jint round = 0; round < times; ++round) {
        const bool answered = ManagerWrapper::getLevel() == 7 && ManagerWrapper::getTeammateColors().size() == 2;
        ManagerWrapper::finishHorseRacing();
        const bool defaulted = ManagerWrapper::getUserPower() == 0.0f && ManagerWrapper::getWeather() == 0;
        right += answered && defaulted ? 1 : 0;
    }
    return right;
}

// JNI keeps the local reference of each new string until this method returns to Java, so up to
// `count` of them are held at once.
FOOTY_ACTIVITY_NATIVE(void, leakLocalReferences)(JNIEnv* env, jobject, jint count) {
    for (jint i = 0; i < count; ++i) {
        env->NewStringUTF("kept");
        if (env->ExceptionCheck()) {
            // The exception stays pending and is thrown in Java once this method returns; going on
            // to make strings with it pending would break JNI's rules.
            return;
        }
    }
}

FOOTY_ACTIVITY_NATIVE(void, captureLog)(JNIEnv*, jobject) {
    loggedLines().clear();
    // The sink stays installed after this method returns, which works because it captures nothing
    // and the list is static. It stores a copy of the text, since a view does not keep its
    // characters alive.
    engine::setLogSink([](std::string_view line) { loggedLines().emplace_back(line); });
}

// Counts lines, not occurrences: a line that holds the text twice counts once. Empty text is found
// in every line, so it gives the number of lines captured.
FOOTY_ACTIVITY_NATIVE(jint, logLinesContaining)(JNIEnv* env, jobject, jstring text) {
    const std::string wanted = bridge::jni::nativeString(env, text).value_or(std::string());
    return static_cast<jint>(std::count_if(loggedLines().begin(), loggedLines().end(), [&](const std::string& line) {
        return line.find(wanted) != std::string::npos;
    }));
}
