#pragma once

#include "engine/color.h"

#include <string_view>
#include <vector>

namespace bridge {

// What the scenes ask of the host and report to it. Every call reaches the
// host at once and never fails: a missing host method gives 0, 0.0f, false,
// or a list parsed from the empty text.
class ManagerWrapper {
public:
    ManagerWrapper() = delete;

    static int getLevel();
    static int getWeather();
    static int getGameScene();
    static int getChosenKickType();
    static int getTeammateShirt();
    static int getOpponentShirt();
    static float getBallDropSpeed();
    static float getUserPower();
    static bool getIsArcade();
    static bool getIsTutorial();
    static std::vector<engine::Color3B> getTeammateColors();
    static std::vector<engine::Color3B> getOpponentColors();
    static std::vector<float> getTeamSpeed();

    static void finishGameSceneWithStatus(int status);
    static void playResult(int result);
    static void calculateBallFly(float distance);
    static void levelUp();
    static void finishHorseRacing();
    static void back();
    static void dismissPresentView();
    // The scene is built: the host hides its loading screen.
    static void finishLoadingTexture();

    // Accepted and ignored on this platform.
    static void displayInstruction(std::string_view text, float x, float y, float width, float height, int index,
                                   int flag);
    static void finishTutorial();
};

}  // namespace bridge
