/*
 * Writes 16-bit PCM samples as a WAV file. The sizes in the header are known only at the end, so
 * open writes a header for zero frames, append counts what follows, and close goes back to
 * overwrite it.
 */
#include "player/sound_file.h"

namespace {

void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header.
constexpr std::uint32_t HeaderBytes = 44;

}  // namespace

bool SoundFile::open(const std::string& path, int rate, int channels) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    rate_ = rate;
    channels_ = channels;
    frames_ = 0;
    if (out_) writeHeader();
    return static_cast<bool>(out_);
}

void SoundFile::append(const std::int16_t* samples, std::size_t frames) {
    for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels_); ++i) {
        putLittleEndian(out_, static_cast<std::uint16_t>(samples[i]), 2);
    }
    frames_ += frames;
}

bool SoundFile::close() {
    if (!out_.is_open()) return true;
    out_.seekp(0);
    writeHeader();
    out_.close();
    // Stream errors stick, so a failed write in append also shows up here.
    return !out_.fail();
}

void SoundFile::writeHeader() {
    const std::uint32_t blockBytes = static_cast<std::uint32_t>(channels_) * 2;
    const auto dataBytes = static_cast<std::uint32_t>(frames_ * blockBytes);
    out_.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 400 bytes of samples give 436.
    putLittleEndian(out_, HeaderBytes - 8 + dataBytes, 4);
    out_.write("WAVEfmt ", 8);
    putLittleEndian(out_, 16, 4);
    putLittleEndian(out_, 1, 2);  // PCM
    putLittleEndian(out_, static_cast<std::uint32_t>(channels_), 2);
    putLittleEndian(out_, static_cast<std::uint32_t>(rate_), 4);
    putLittleEndian(out_, static_cast<std::uint32_t>(rate_) * blockBytes, 4);
    putLittleEndian(out_, blockBytes, 2);
    putLittleEndian(out_, 16, 2);
    out_.write("data", 4);
    putLittleEndian(out_, dataBytes, 4);
}
