/*
 * Forwards each scene request or report to one static method of DataWrapperAndroid and returns its
 * answer unchanged. It keeps no state, checks no argument and caches nothing, so asking twice
 * means two calls to the layer below. Most names match on both sides, but finishLoadingTexture and
 * finishHorseRacing do more than pass a call on under the same name and arguments.
 */
#include "bridge/manager_wrapper.h"

#include "bridge/data_wrapper_android.h"

namespace bridge {

int ManagerWrapper::getLevel() {
    return DataWrapperAndroid::getLevel();
}

int ManagerWrapper::getWeather() {
    return DataWrapperAndroid::getWeather();
}

int ManagerWrapper::getGameScene() {
    return DataWrapperAndroid::getGameScene();
}

int ManagerWrapper::getChosenKickType() {
    return DataWrapperAndroid::getChosenKickType();
}

int ManagerWrapper::getTeammateShirt() {
    return DataWrapperAndroid::getTeammateShirt();
}

int ManagerWrapper::getOpponentShirt() {
    return DataWrapperAndroid::getOpponentShirt();
}

float ManagerWrapper::getBallDropSpeed() {
    return DataWrapperAndroid::getBallDropSpeed();
}

float ManagerWrapper::getUserPower() {
    return DataWrapperAndroid::getUserPower();
}

bool ManagerWrapper::getIsArcade() {
    return DataWrapperAndroid::getIsArcade();
}

bool ManagerWrapper::getIsTutorial() {
    return DataWrapperAndroid::getIsTutorial();
}

// The list is passed on without a check of its length, so a caller should test the size before
// indexing. The same holds for the other two list getters.
std::vector<engine::Color3B> ManagerWrapper::getTeammateColors() {
    return DataWrapperAndroid::getTeammateColors();
}

std::vector<engine::Color3B> ManagerWrapper::getOpponentColors() {
    return DataWrapperAndroid::getOpponentColors();
}

std::vector<float> ManagerWrapper::getTeamSpeed() {
    return DataWrapperAndroid::getTeamSpeed();
}

// The status goes on as given, with no range check at this level.
void ManagerWrapper::finishGameSceneWithStatus(int status) {
    DataWrapperAndroid::finishGameSceneWithStatus(status);
}

void ManagerWrapper::playResult(int result) {
    DataWrapperAndroid::playResult(result);
}

void ManagerWrapper::calculateBallFly(float distance) {
    DataWrapperAndroid::calculateBallFly(distance);
}

void ManagerWrapper::levelUp() {
    DataWrapperAndroid::levelUp();
}

// Takes no argument, yet the call below needs a text, so a fixed one is sent each time.
void ManagerWrapper::finishHorseRacing() {
    DataWrapperAndroid::finishHorseRacing("hello world");
}

void ManagerWrapper::back() {
    DataWrapperAndroid::back();
}

void ManagerWrapper::dismissPresentView() {
    DataWrapperAndroid::dismissPresentView();
}

// Goes to hideLoadingScene, the one call here that changes its name on the way down.
void ManagerWrapper::finishLoadingTexture() {
    DataWrapperAndroid::hideLoadingScene();
}

void ManagerWrapper::displayInstruction(std::string_view text, float x, float y, float width, float height,
                                        int index, int flag) {
    DataWrapperAndroid::displayInstruction(text, x, y, width, height, index, flag);
}

void ManagerWrapper::finishTutorial() {
    DataWrapperAndroid::finishTutorial();
}

}  // namespace bridge
