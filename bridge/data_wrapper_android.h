#pragma once

#include "bridge/horse_list.h"
#include "engine/bounded_number.h"
#include "engine/color.h"

#include <span>
#include <string_view>
#include <vector>

namespace bridge {

// The host class every call goes to.
inline constexpr std::string_view hostClassName = "DataWrapperJava";

// What the scenes can use of the host's float answers; an answer outside is
// held to the nearer end (and logged), NaN reads as 0. A drop speed of 0 is
// the close-up's default; a power of 1000 draws an arrow of up to 6000 points;
// speeds are the players' run speeds in metres per second.
inline constexpr engine::NumberRange ballDropSpeedRange{0.0, 100.0};
inline constexpr engine::NumberRange userPowerRange{0.0, 1000.0};
inline constexpr engine::NumberRange teamSpeedRange{0.0, 50.0};

// One host call per function, through TeskJNIHelpers, with the host's texts
// parsed into lists. A missing host method gives the defaults of
// TeskJNIHelpers; a missing text method gives a one-element list.
class DataWrapperAndroid {
public:
    DataWrapperAndroid() = delete;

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
    // Fetches and parses the race field on every call; caching is the caller's.
    static std::vector<HorseEntry> getHorses();

    static void finishGameSceneWithStatus(int status);
    static void playResult(int result);
    static void calculateBallFly(float distance);
    static void levelUp();
    // Sends the race result text of the horses in finishing order.
    static void finishRaceHorses(std::span<const HorseEntry> finishingOrder);
    static void finishHorseRacing(std::string_view text);
    static void back();
    static void dismissPresentView();
    static void hideLoadingScene();

    // No host method on this platform: handed to the host as ignored calls.
    static void displayInstruction(std::string_view text, float x, float y, float width, float height, int index,
                                   int flag);
    static void finishTutorial();
};

}  // namespace bridge
