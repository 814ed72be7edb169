// Every name the game asks for is in the pack where the search folders find
// it; the lists hold what the scenes read; every sound is a real, audible,
// distinct recording.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "engine/log.h"
#include "pack_fixture.h"

namespace footy::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(PackTest, EveryFileResolvesThroughTheSearchFoldersIntoItsFolder) {
    for (const pack::PackFile& file : pack::allFiles()) {
        // The lookup returns the first match among the search folders, so comparing the parent
        // folder also catches a file hidden by one of the same name elsewhere.
        const std::string found = path(file.name);
        ASSERT_FALSE(found.empty()) << file.name;
        EXPECT_EQ(fs::path(found).parent_path().filename().string(), pack::folderName(file.folder)) << file.name;
    }
}

// Pictures are sized by their headers and decoded only when drawn: every
// picture of the pack must decode to the size its header gives.
TEST_F(PackTest, EveryPictureDecodesToTheSizeItsHeaderGives) {
    // Static storage lets the sink below reach the list without capturing it, and keeps the list
    // alive if an ASSERT leaves the test early. It also survives a repeated run, so it is cleared
    // first.
    static std::vector<std::string> logged;
    logged.clear();
    // The line is only a view, so it is copied into a string of its own before the sink returns.
    engine::setLogSink([](std::string_view line) { logged.emplace_back(line); });
    int pictures = 0;
    for (const pack::PackFile& file : pack::allFiles()) {
        const std::string extension = fs::path(file.name).extension().string();
        if (extension != ".png" && extension != ".jpg") continue;
        SCOPED_TRACE(file.name);
        ++pictures;
        engine::Texture* texture = engine::TextureCache::shared().addImage(file.name);
        ASSERT_NE(texture, nullptr);
        // Must be asked before pixels(), which triggers the decoding. The order proves that width
        // and height came from the header alone.
        EXPECT_FALSE(texture->hasPixels());
        EXPECT_EQ(texture->pixels().size(),
                  static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4);
    }
    engine::setLogSink(nullptr);
    // Without a minimum count, a pack with no pictures would pass the loop untested.
    EXPECT_GT(pictures, 10);
    EXPECT_EQ(logged, std::vector<std::string>());
}

TEST_F(PackTest, ListsHoldAnEntryForEverythingTheScenesLookUp) {
    const engine::ValueMap help = engine::FileUtils::shared().getValueMapFromFile(pack::kHelpList);
    ASSERT_TRUE(help.count("Tutorials"));
    const engine::ValueVector& tutorials = help.at("Tutorials").asValueVector();
    ASSERT_GE(tutorials.size(), static_cast<std::size_t>(pack::kTutorialCount));
    for (const engine::Value& text : tutorials) {
        EXPECT_EQ(text.type(), engine::Value::Type::String);
        EXPECT_GT(text.asString().size(), 20u);
    }

    const engine::ValueMap metres = engine::FileUtils::shared().getValueMapFromFile(pack::kGroundList);
    for (const std::string& ground : pack::groundPictures()) {
        ASSERT_TRUE(metres.count(ground)) << ground;
        EXPECT_EQ(metres.at(ground).type(), engine::Value::Type::Int) << ground;
        EXPECT_GT(metres.at(ground).asInt(), 20) << ground;
    }
}

// Mono or stereo 16-bit PCM samples of a WAV file; empty when it is not one.
std::vector<std::int16_t> wavSamples(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A WAV file starts with RIFF, a four-byte size and WAVE; 44 bytes is the length of the usual
    // plain header, so anything shorter has no samples.
    if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
        return {};
    }
    // Reads four bytes, lowest first: 10 27 00 00 in hex is 10000. The top byte is made unsigned
    // before the shift so that it cannot run into an int's sign bit.
    auto u32 = [&](std::size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    };
    std::size_t at = 12;
    bool pcm16 = false;
    // After the 12-byte file header come chunks, each an id of four bytes, a size of four bytes
    // and a body. Unknown chunks are stepped over, and a data chunk counts only once a 16-bit PCM
    // format chunk has been seen.
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
        const std::uint32_t size = u32(at + 4);
        // The chunk's body starts at at + 8: its first two bytes hold the format code, 1 for PCM,
        // and the two at body offset 14 the bits per sample.
        if (id == "fmt ") pcm16 = (bytes[at + 8] | bytes[at + 9] << 8) == 1 && (bytes[at + 22] | bytes[at + 23] << 8) == 16;
        if (id == "data" && pcm16) {
            std::vector<std::int16_t> samples;
            // The end is capped at the file's end, so a size larger than the file yields the
            // samples that are there, and an odd last byte is left out.
            for (std::size_t i = at + 8; i + 1 < std::min<std::size_t>(bytes.size(), at + 8 + size); i += 2) {
                samples.push_back(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8));
            }
            return samples;
        }
        // Chunk bodies are padded to an even length that the size leaves out: a body of 5 bytes
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return {};
}

// MP3s are decoded by the same encoder program that made them.
std::vector<std::int16_t> decodedSamples(const std::string& file) {
    if (!file.ends_with(".mp3")) return wavSamples(file);
    // Named after this process too: other builds may run the same test at once.
    const fs::path decoded = fs::temp_directory_path() /
                             (fs::path(file).stem().string() + "." + std::to_string(getpid()) + ".pack-test.wav");
    const std::string command = "lame --quiet --decode '" + file + "' '" + decoded.string() + "'";
    // A decoder that is absent or fails gives an empty list, which the caller reports as too few
    // samples.
    if (std::system(command.c_str()) != 0) return {};
    std::vector<std::int16_t> samples = wavSamples(decoded.string());
    fs::remove(decoded);
    return samples;
}

TEST_F(PackTest, EverySoundNamePlaysAudibleDistinctFiles) {
    const engine::ValueMap list = engine::FileUtils::shared().getValueMapFromFile(pack::kSoundList);
    // A set, because several sound names may share a file: it is then decoded once and not
    // mistaken for a copy of itself.
    std::set<std::string> files;
    for (const std::string& name : pack::playedSounds()) {
        ASSERT_TRUE(list.count(name)) << name;
        const engine::ValueVector& variants = list.at(name).asValueVector();
        ASSERT_FALSE(variants.empty()) << name;
        for (const engine::Value& variant : variants) files.insert(variant.asString());
    }
    for (const std::string& preloaded : pack::preloadedSoundFiles()) {
        EXPECT_TRUE(files.count(preloaded)) << preloaded << " is preloaded but no sound plays it";
    }

    // Keyed by the full sample data, so equal recordings under different file names collide.
    // emplace leaves the earlier entry in place and returns it, which puts the other file's name
    // in the message.
    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const std::string& file : files) {
        const std::string found = path(file);
        ASSERT_FALSE(found.empty()) << file;
        const std::vector<std::int16_t> samples = decodedSamples(found);
        ASSERT_GT(samples.size(), 1000u) << file;
        double energy = 0;
        int peak = 0;
        for (std::int16_t s : samples) {
            // Summed as double because two squares of a full-scale sample already exceed an int.
            energy += double(s) * s;
            // Widened to int before abs, so that -32768 becomes 32768, which does not fit in 16
            // bits.
            peak = std::max(peak, std::abs(int(s)));
        }
        // The root mean square measures overall loudness and the peak the loudest moment. A steady
        // hum swinging between -400 and 400 passes the first check but fails the second.
        EXPECT_GT(std::sqrt(energy / samples.size()), 300.0) << file << " is too quiet";
        EXPECT_GT(peak, 6000) << file;
        const auto [where, fresh] = seen.emplace(samples, file);
        EXPECT_TRUE(fresh) << file << " sounds exactly like " << where->second;
    }
}

}  // namespace
}  // namespace footy::testing
