// The sound decoder over the demo pack's own WAV and MP3 files, whole and
// damaged the ways a download or a disk damages them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/executable_path.h"
#include "openal/sound_decoder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty vector, not
// an error.
std::vector<std::uint8_t> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> packSounds() {
    std::vector<fs::path> sounds;
    // Found from the executable, so the working directory does not matter; a missing folder makes
    // directory_iterator throw.
    const fs::path folder = fs::path(engine::executableDirectory()) / ".." / "pack" / "Sounds";
    for (const auto& entry : fs::directory_iterator(folder)) sounds.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes which file meets which random numbers in the
    // damage test, where one generator serves all files.
    std::sort(sounds.begin(), sounds.end());
    return sounds;
}

TEST(SoundDecoder, DecodesEveryPackSoundWhole) {
    const std::vector<fs::path> sounds = packSounds();
    // Without this an empty folder would pass with nothing decoded.
    ASSERT_FALSE(sounds.empty());
    for (const fs::path& sound : sounds) {
        SCOPED_TRACE(sound.filename().string());
        const std::vector<std::uint8_t> bytes = bytesOf(sound);
        std::string problem;
        const auto decoded = engine::platform::decodeSound(bytes.data(), bytes.size(), &problem);
        ASSERT_TRUE(decoded) << problem;
        EXPECT_EQ(decoded->rate, 22050);
        EXPECT_EQ(decoded->channels, 1);
        // The pack's shortest sound lasts 0.12 s.
        EXPECT_GE(decoded->samples.size(), 22050u / 10);
    }
}

// Damaged files decode to what is left of them or to a reason, never to a
// crash; a file cut before its first samples gives a reason.
TEST(SoundDecoder, DamagedPackSoundsGiveWhatIsLeftOrAReason) {
    // The fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 random(11);
    for (const fs::path& sound : packSounds()) {
        SCOPED_TRACE(sound.filename().string());
        const std::vector<std::uint8_t> whole = bytesOf(sound);
        // `givesAReason` set means decoding must fail; unset leaves both outcomes open, since a
        // halved or scrambled file may still hold playable samples.
        struct Damage {
            const char* what;
            std::vector<std::uint8_t> bytes;
            bool givesAReason;
        };
        std::vector<Damage> damages = {
            {"empty", {}, true},
            {"cut_in_the_header", {whole.begin(), whole.begin() + 10}, true},
            {"cut_in_half", {whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)}, false},
        };
        Damage scrambled{"scrambled_bytes", whole, false};
        // The remainder keeps the index inside the file. The forty positions may repeat and may
        // fall in the header.
        for (int i = 0; i < 40; ++i) scrambled.bytes[random() % scrambled.bytes.size()] = static_cast<std::uint8_t>(random());
        damages.push_back(scrambled);
        // Copied from the whole file only for its length; every byte is then overwritten.
        Damage noise{"noise_of_the_same_length", whole, true};
        for (std::uint8_t& byte : noise.bytes) byte = static_cast<std::uint8_t>(random());
        damages.push_back(noise);

        for (const Damage& damage : damages) {
            SCOPED_TRACE(damage.what);
            std::string problem;
            const auto decoded = engine::platform::decodeSound(damage.bytes.data(), damage.bytes.size(), &problem);
            if (damage.givesAReason) {
                EXPECT_FALSE(decoded);
            }
            // Either outcome has to be usable by a caller: a result with samples in one or two
            // channels, or a text that says what went wrong.
            if (decoded) {
                EXPECT_FALSE(decoded->samples.empty());
                EXPECT_TRUE(decoded->channels == 1 || decoded->channels == 2);
            } else {
                EXPECT_FALSE(problem.empty());
            }
        }
    }
}

}  // namespace
