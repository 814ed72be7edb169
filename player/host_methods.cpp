/*
 * Keeps a fixed table that pairs host method names with the kind of answer each gives, and looks
 * names up in it. The span and the pointers handed out refer to the table itself, which lasts for
 * the whole run, so callers may keep them.
 */
#include "player/host_methods.h"

#include <algorithm>
#include <array>

namespace {

// The size must change with the rows: too many do not compile, while too few leave entries with an
// empty name that an empty search would match.
constexpr std::array<HostMethod, 23> Methods = {{
    {"getLevel", HostAnswer::Int},
    {"getWeather", HostAnswer::Int},
    {"getBallDropSpeed", HostAnswer::Float},
    {"getUserPower", HostAnswer::Float},
    {"getIsArcade", HostAnswer::Bool},
    {"getIsTutorial", HostAnswer::Bool},
    {"getGameScene", HostAnswer::Int},
    {"getChosenKickType", HostAnswer::Int},
    {"getTeammateShirt", HostAnswer::Int},
    {"getOpponentShirt", HostAnswer::Int},
    {"getTeammateColors", HostAnswer::Text},
    {"getOpponentColors", HostAnswer::Text},
    {"getTeamSpeed", HostAnswer::Text},
    {"getHorses", HostAnswer::Text},
    {"finishGameSceneWithStatus", HostAnswer::Nothing},
    {"playResult", HostAnswer::Nothing},
    {"calculateBallFly", HostAnswer::Nothing},
    {"levelUp", HostAnswer::Nothing},
    {"finishRaceHorses", HostAnswer::Nothing},
    {"finishHorseRacing", HostAnswer::Nothing},
    {"back", HostAnswer::Nothing},
    {"dismissPresentView", HostAnswer::Nothing},
    {"hideLoadingScene", HostAnswer::Nothing},
}};

}  // namespace

std::span<const HostMethod> dataWrapperMethods() { return Methods; }

const HostMethod* findHostMethod(std::string_view name) {
    // The match is exact, case included: "getlevel" finds nothing.
    const auto found = std::find_if(Methods.begin(), Methods.end(), [&](const HostMethod& m) { return m.name == name; });
    return found == Methods.end() ? nullptr : &*found;
}

const char* describe(HostAnswer answer) {
    switch (answer) {
    case HostAnswer::Int: return "an int";
    case HostAnswer::Float: return "a float";
    case HostAnswer::Bool: return "a bool";
    case HostAnswer::Text: return "a text";
    case HostAnswer::Nothing: break;
    }
    return "nothing";
}
