/*
 * Carries the game's questions and reports to the host application. Getters fetch one value by
 * method name through TeskJNIHelpers; texts then go through the list parsers, and float answers
 * through `bounded`, so scenes receive them within the ranges of the header. Reports travel the
 * same way with at most one argument. Two calls bypass the helpers and go straight to the
 * installed host as ignored calls. No answer is kept here, so each getter call asks the host
 * again.
 */
#include "bridge/data_wrapper_android.h"

#include "bridge/colour_list.h"
#include "bridge/host.h"
#include "bridge/speed_list.h"
#include "bridge/tesk_jni_helpers.h"
#include "engine/log.h"

#include <array>
#include <string>

namespace bridge {
namespace {

// With no host installed the call is dropped without a log line.
void passIgnored(std::string_view method, std::span<const HostValue> arguments) {
    if (Host* host = currentHost()) {
        host->ignoredCall(method, arguments);
    }
}

// The host's float `answer` held to `range`, logged when it was outside.
float bounded(std::string_view method, float answer, engine::NumberRange range) {
    // The last argument is the fallback for an answer that is not a number. For getBallDropSpeed,
    // 150 becomes 100 and -3 becomes 0.
    const auto held = static_cast<float>(engine::clampToRange(answer, range, 0.0));
    // NaN compares unequal to everything, so a NaN answer is logged as well, although its
    // replacement lies inside the range.
    if (held != answer) {
        engine::log("host answer %.*s %g is outside %g..%g; taken as %g", static_cast<int>(method.size()),
                    method.data(), static_cast<double>(answer), range.low, range.high, static_cast<double>(held));
    }
    return held;
}

}  // namespace

int DataWrapperAndroid::getLevel() {
    // The helpers take the method name first and the class second, the reverse of the order in
    // Host. Both are text, so swapping them would still compile.
    return TeskJNIHelpers::callStaticIntMethod("getLevel", hostClassName);
}

int DataWrapperAndroid::getWeather() {
    return TeskJNIHelpers::callStaticIntMethod("getWeather", hostClassName);
}

int DataWrapperAndroid::getGameScene() {
    return TeskJNIHelpers::callStaticIntMethod("getGameScene", hostClassName);
}

int DataWrapperAndroid::getChosenKickType() {
    return TeskJNIHelpers::callStaticIntMethod("getChosenKickType", hostClassName);
}

int DataWrapperAndroid::getTeammateShirt() {
    return TeskJNIHelpers::callStaticIntMethod("getTeammateShirt", hostClassName);
}

int DataWrapperAndroid::getOpponentShirt() {
    return TeskJNIHelpers::callStaticIntMethod("getOpponentShirt", hostClassName);
}

float DataWrapperAndroid::getBallDropSpeed() {
    return bounded("getBallDropSpeed", TeskJNIHelpers::callStaticFloatMethod("getBallDropSpeed", hostClassName),
                   ballDropSpeedRange);
}

float DataWrapperAndroid::getUserPower() {
    return bounded("getUserPower", TeskJNIHelpers::callStaticFloatMethod("getUserPower", hostClassName),
                   userPowerRange);
}

bool DataWrapperAndroid::getIsArcade() {
    return TeskJNIHelpers::callStaticBooleanMethod("getIsArcade", hostClassName);
}

bool DataWrapperAndroid::getIsTutorial() {
    return TeskJNIHelpers::callStaticBooleanMethod("getIsTutorial", hostClassName);
}

std::vector<engine::Color3B> DataWrapperAndroid::getTeammateColors() {
    // The list has at least one entry even for an empty text, which reads as one black colour;
    // callers cannot take an empty list as the sign of no answer.
    return parseColourList(TeskJNIHelpers::callStaticStringMethod("getTeammateColors", hostClassName));
}

std::vector<engine::Color3B> DataWrapperAndroid::getOpponentColors() {
    return parseColourList(TeskJNIHelpers::callStaticStringMethod("getOpponentColors", hostClassName));
}

std::vector<float> DataWrapperAndroid::getTeamSpeed() {
    std::vector<float> speeds = parseSpeedList(TeskJNIHelpers::callStaticStringMethod("getTeamSpeed", hostClassName));
    // Each speed is held to the range separately, so the list keeps its length and order, and two
    // speeds out of range give two log lines.
    for (float& speed : speeds) speed = bounded("getTeamSpeed", speed, teamSpeedRange);
    return speeds;
}

std::vector<HorseEntry> DataWrapperAndroid::getHorses() {
    // Numbers are assigned afresh from the list order on each fetch, so a horse's number holds
    // only for the list it came with.
    return parseHorseList(TeskJNIHelpers::callStaticStringMethod("getHorses", hostClassName));
}

void DataWrapperAndroid::finishGameSceneWithStatus(int status) {
    TeskJNIHelpers::callStaticVoidMethodWithInt("finishGameSceneWithStatus", hostClassName, status);
}

void DataWrapperAndroid::playResult(int result) {
    TeskJNIHelpers::callStaticVoidMethodWithInt("playResult", hostClassName, result);
}

void DataWrapperAndroid::calculateBallFly(float distance) {
    TeskJNIHelpers::callStaticVoidMethodWithFloat("calculateBallFly", hostClassName, distance);
}

void DataWrapperAndroid::levelUp() {
    TeskJNIHelpers::callStaticVoidMethod("levelUp", hostClassName);
}

void DataWrapperAndroid::finishRaceHorses(std::span<const HorseEntry> finishingOrder) {
    // The horses are flattened into one text here because the host method takes a single string;
    // the order of the span is the only record of who finished where.
    TeskJNIHelpers::callStaticVoidMethodWithString("finishRaceHorses", hostClassName,
                                                   raceResultText(finishingOrder));
}

void DataWrapperAndroid::finishHorseRacing(std::string_view text) {
    TeskJNIHelpers::callStaticVoidMethodWithString("finishHorseRacing", hostClassName, text);
}

void DataWrapperAndroid::back() {
    TeskJNIHelpers::callStaticVoidMethod("back", hostClassName);
}

void DataWrapperAndroid::dismissPresentView() {
    TeskJNIHelpers::callStaticVoidMethod("dismissPresentView", hostClassName);
}

void DataWrapperAndroid::hideLoadingScene() {
    TeskJNIHelpers::callStaticVoidMethod("hideLoadingScene", hostClassName);
}

void DataWrapperAndroid::displayInstruction(std::string_view text, float x, float y, float width, float height,
                                            int index, int flag) {
    // The text is copied into a string because HostValue has no view type. The array lives only
    // until this function returns, so a host that keeps the arguments has to copy them.
    const std::array<HostValue, 7> arguments{std::string(text), x, y, width, height, index, flag};
    passIgnored("displayInstruction", arguments);
}

void DataWrapperAndroid::finishTutorial() {
    passIgnored("finishTutorial", {});
}

}  // namespace bridge
