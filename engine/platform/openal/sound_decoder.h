#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

// A sound file's samples: 16-bit, interleaved, one or two channels.
struct DecodedSound {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// Decodes a sound file held in memory (WAV, MP3, OGG, FLAC: what libsndfile
// reads). A file that is none of them, is damaged, holds no samples or more
// than two channels gives nothing, and why in *problem.
std::optional<DecodedSound> decodeSound(const std::uint8_t* bytes, std::size_t size, std::string* problem);

}  // namespace engine::platform
