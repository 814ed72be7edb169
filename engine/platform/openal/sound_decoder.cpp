/*
 * Decodes a sound file held in memory to interleaved 16-bit samples. libsndfile does the decoding
 * and fetches its bytes through the callbacks here, which share one MemoryFile and its position. A
 * refusal returns nothing and puts the reason in problem, when the caller gave one.
 */
#include "sound_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine::platform {

namespace {

// libsndfile reads the file through these calls, from memory.
struct MemoryFile {
    const std::uint8_t* bytes;
    sf_count_t size;
    sf_count_t at = 0;
};

MemoryFile& fileOf(void* data) { return *static_cast<MemoryFile*>(data); }

sf_count_t length(void* data) { return fileOf(data).size; }

sf_count_t seek(sf_count_t offset, int whence, void* data) {
    MemoryFile& file = fileOf(data);
    const sf_count_t base = whence == SEEK_CUR ? file.at : whence == SEEK_END ? file.size : 0;
    const sf_count_t target = base + offset;
    // The end itself is a valid place: with 100 bytes, SEEK_END and -10 give 90, while SEEK_END
    // and 1 give -1 and leave the position alone.
    if (target < 0 || target > file.size) return -1;
    file.at = target;
    return file.at;
}

sf_count_t read(void* out, sf_count_t count, void* data) {
    MemoryFile& file = fileOf(data);
    // Cut to what is left: at 90 of 100 bytes, a read of 16 takes 10 and the next takes 0.
    const sf_count_t taken = std::clamp<sf_count_t>(count, 0, file.size - file.at);
    if (taken > 0) std::memcpy(out, file.bytes + file.at, static_cast<std::size_t>(taken));
    file.at += taken;
    return taken;
}

sf_count_t write(const void*, sf_count_t, void*) { return 0; }

sf_count_t tell(void* data) { return fileOf(data).at; }

struct CloseSoundFile {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

std::optional<DecodedSound> refuse(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<DecodedSound> decodeSound(const std::uint8_t* bytes, std::size_t size, std::string* problem) {
    SF_VIRTUAL_IO calls{length, seek, read, write, tell};
    // Declared before file, so it outlives it: libsndfile keeps this pointer until sf_close.
    MemoryFile memory{bytes, static_cast<sf_count_t>(size)};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, CloseSoundFile> file(sf_open_virtual(&calls, SFM_READ, &info, &memory));
    // With no file to ask, a null handle gives the reason of the failed open.
    if (!file) return refuse(problem, sf_strerror(nullptr));
    if (info.channels < 1 || info.channels > 2) {
        return refuse(problem, "it has " + std::to_string(info.channels) + " channels (one or two play)");
    }
    if (info.samplerate <= 0) return refuse(problem, "it has no sample rate");

    DecodedSound sound;
    sound.rate = info.samplerate;
    sound.channels = info.channels;
    // Read to the end rather than trusting the header's length, which a damaged file gets wrong.
    constexpr sf_count_t ChunkFrames = 4096;
    std::vector<std::int16_t> chunk(static_cast<std::size_t>(ChunkFrames * info.channels));
    sf_count_t frames = 0;
    while ((frames = sf_readf_short(file.get(), chunk.data(), ChunkFrames)) > 0) {
        // A frame holds one sample per channel: 100 stereo frames fill the first 200 entries, and
        // older samples may follow them.
        sound.samples.insert(sound.samples.end(), chunk.begin(), chunk.begin() + frames * info.channels);
    }
    // The loop ends the same way on an error, so a partly decoded sound is refused here.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) return refuse(problem, sf_strerror(file.get()));
    if (sound.samples.empty()) return refuse(problem, "it holds no samples");
    return sound;
}

}  // namespace engine::platform
