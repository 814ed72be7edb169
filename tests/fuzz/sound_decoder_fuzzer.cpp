// The sound decoder on any bytes, as a sound file held in memory (WAV, MP3
// and the rest libsndfile takes). A sound it gives has one or two channels,
// a rate and whole frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "openal/sound_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const auto sound = engine::platform::decodeSound(data, size, &problem);
    if (!sound) {
        fuzz::require(!problem.empty(), "a refused sound says why");
        return 0;
    }
    fuzz::require(sound->channels == 1 || sound->channels == 2, "one or two channels");
    fuzz::require(sound->rate > 0, "a sample rate");
    fuzz::require(!sound->samples.empty() && sound->samples.size() % static_cast<std::size_t>(sound->channels) == 0,
                  "whole frames");
    return 0;
}
