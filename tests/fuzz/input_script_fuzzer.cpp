// The player's input-script parser on any text: a script or a message
// naming the file and line; every time of a script it gives turns into a
// frame count, at the frame lengths the player runs with.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "player/input_script.h"
#include "player/script_runner.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedScript parsed = parseInputScript(text, "fuzz.input");
    if (!parsed.script) {
        fuzz::require(parsed.error.starts_with("fuzz.input:"), "a refusal names the file");
        return 0;
    }
    for (const ScriptLine& line : parsed.script->lines) {
        fuzz::require(std::isfinite(line.target.point.x) && std::isfinite(line.target.point.y), "finite touch points");
        for (const double frameSeconds : {1.0 / 60.0, 1.0 / 30.0}) {
            static_cast<void>(framesFor(line.seconds, frameSeconds));
            static_cast<void>(framesFor(line.dragSeconds, frameSeconds));
            static_cast<void>(framesFor(line.waitSeconds, frameSeconds));
        }
    }
    return 0;
}
