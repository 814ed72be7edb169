// The host's texts on any text: the splitter, the number readers, the colour,
// speed and horse lists, and the same text as the answer of every text and
// float getter of an in-process host. The lists keep one entry a piece, and
// the floats the scenes get keep to their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/colour_list.h"
#include "bridge/data_wrapper_android.h"
#include "bridge/horse_list.h"
#include "bridge/host.h"
#include "bridge/host_text.h"
#include "bridge/in_process_host.h"
#include "bridge/speed_list.h"
#include "fuzz_support.h"

namespace {

bool within(engine::NumberRange range, float value) { return range.contains(value); }

// The last separator is the text's own first two characters, so it is sure to occur in any text
// that is not empty. An empty text makes it an empty separator, and a text of one character a
// separator of one.
void splitAtEverySeparator(std::string_view text) {
    for (std::string_view separator : {std::string_view(";"), std::string_view("__"), std::string_view(","),
                                       text.substr(0, 2)}) {
        const std::vector<std::string> pieces = bridge::splitText(text, separator);
        // Must come first: with no pieces, pieces.size() - 1 below would wrap around.
        fuzz::require(!pieces.empty(), "a split gives a piece at least");
        std::size_t length = 0;
        for (const std::string& piece : pieces) length += piece.size();
        // Splitting "a;b;" at ";" gives "a", "b" and an empty piece: 2 characters plus 2
        // separators make the 4 of the text. An empty separator must give the whole text back as
        // one piece.
        fuzz::require(separator.empty() ? pieces.size() == 1 && length == text.size()
                                        : length + (pieces.size() - 1) * separator.size() == text.size(),
                      "the pieces and separators make up the text");
    }
}

void parseLists(std::string_view text) {
    // The splitter's count is the measure for all three lists. A piece that cannot be read must
    // still give an entry, so "1;;2" has to yield three, or later entries would move to the wrong
    // position.
    const std::size_t pieces = bridge::splitText(text, ";").size();
    fuzz::require(bridge::parseColourList(text).size() == pieces, "a colour a piece");
    const std::vector<float> speeds = bridge::parseSpeedList(text);
    fuzz::require(speeds.size() == pieces, "a speed a piece");
    for (float speed : speeds) fuzz::require(std::isfinite(speed), "finite speeds");
    const std::vector<bridge::HorseEntry> horses = bridge::parseHorseList(text);
    fuzz::require(horses.size() == pieces, "a horse a piece");
    for (std::size_t i = 0; i < horses.size(); ++i) {
        // Numbers start at 1, so the entry at index 0 must carry 1.
        fuzz::require(horses[i].number == static_cast<int>(i) + 1, "horses numbered in host order");
    }
    // There is nothing to compare these results with; the calls only have to return on any input.
    static_cast<void>(bridge::raceResultText(horses));
    static_cast<void>(bridge::readLeadingInt(text));
    static_cast<void>(bridge::readLeadingFloat(text));
}

void askTheHost(const std::string& text) {
    bridge::InProcessHost host;
    for (const char* method : {"getTeammateColors", "getOpponentColors", "getTeamSpeed", "getHorses"}) {
        host.setAnswer(method, text);
    }
    // Text without a leading number counts as 0. The value is not limited here, so the ranges
    // required below have to be kept on the getters' side.
    const float number = bridge::readLeadingFloat(text).value_or(0.0f);
    for (const char* method : {"getBallDropSpeed", "getUserPower"}) host.setAnswer(method, number);
    bridge::setCurrentHost(&host);
    const std::size_t pieces = bridge::splitText(text, ";").size();
    fuzz::require(bridge::DataWrapperAndroid::getTeammateColors().size() == pieces, "a team colour a piece");
    fuzz::require(bridge::DataWrapperAndroid::getOpponentColors().size() == pieces, "a team colour a piece");
    fuzz::require(bridge::DataWrapperAndroid::getHorses().size() == pieces, "a horse a piece");
    for (float speed : bridge::DataWrapperAndroid::getTeamSpeed()) {
        fuzz::require(within(bridge::teamSpeedRange, speed), "team speeds within their range");
    }
    fuzz::require(within(bridge::ballDropSpeedRange, bridge::DataWrapperAndroid::getBallDropSpeed()),
                  "the drop speed within its range");
    fuzz::require(within(bridge::userPowerRange, bridge::DataWrapperAndroid::getUserPower()),
                  "the power within its range");
    // The host is a local object, so the bridge must let go of its address before this function
    // returns.
    bridge::setCurrentHost(nullptr);
}

}  // namespace

// The fuzzer calls this once at startup, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built with the size, as the input has no terminator and may hold zero bytes. The string
    // outlives the views taken of it below.
    const std::string text(reinterpret_cast<const char*>(data), size);
    splitAtEverySeparator(text);
    parseLists(text);
    askTheHost(text);
    return 0;
}
