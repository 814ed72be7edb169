#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

// A 16-bit PCM WAV file written as the samples come; its lengths are set
// when it is closed.
class SoundFile {
public:
    bool open(const std::string& path, int rate, int channels);
    // `frames` sample frames, interleaved, one sample a channel each.
    void append(const std::int16_t* samples, std::size_t frames);
    // False when anything could not be written.
    bool close();

private:
    void writeHeader();

    std::ofstream out_;
    int rate_ = 0;
    int channels_ = 0;
    std::uint64_t frames_ = 0;
};
