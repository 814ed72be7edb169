// The player's host-profile reader on any file, over the default profile: a
// profile it takes is installed on an in-process host, and every getter the
// scenes call is asked through the bridge; the floats keep to their ranges.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bridge/data_wrapper_android.h"
#include "bridge/host.h"
#include "bridge/in_process_host.h"
#include "fuzz_support.h"
#include "player/host_profile.h"

namespace {

void askEveryGetter() {
    using Host = bridge::DataWrapperAndroid;
    static_cast<void>(Host::getLevel());
    static_cast<void>(Host::getWeather());
    static_cast<void>(Host::getGameScene());
    static_cast<void>(Host::getChosenKickType());
    static_cast<void>(Host::getTeammateShirt());
    static_cast<void>(Host::getOpponentShirt());
    static_cast<void>(Host::getIsArcade());
    static_cast<void>(Host::getIsTutorial());
    static_cast<void>(Host::getTeammateColors());
    static_cast<void>(Host::getOpponentColors());
    static_cast<void>(Host::getHorses());
    fuzz::require(bridge::ballDropSpeedRange.contains(Host::getBallDropSpeed()), "the drop speed within its range");
    fuzz::require(bridge::userPowerRange.contains(Host::getUserPower()), "the power within its range");
    for (float speed : Host::getTeamSpeed()) {
        fuzz::require(bridge::teamSpeedRange.contains(speed), "team speeds within their range");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeScratchFile("profile.host.plist", data, size);
    HostProfile profile = defaultHostProfile();
    if (const std::optional<std::string> problem = readHostProfile(path, profile)) {
        fuzz::require(problem->starts_with(path), "a refusal names the file");
        return 0;
    }
    bridge::InProcessHost host;
    installProfile(profile, host);
    bridge::setCurrentHost(&host);
    askEveryGetter();
    bridge::setCurrentHost(nullptr);
    return 0;
}
