// Sound effects synthesized from the sound list: every variant file of every
// named sound gets its own recipe (variants differ in pitch and seed). WAV
// files are written directly, MP3 files through the `lame` encoder.

#include <plist/plist.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

#include "drawings.h"

namespace pack {

namespace {

// Samples per second for both synthesis and the WAV header. Recipes work in seconds, so a new rate
// changes the sample counts but not the lengths.
constexpr int kRate = 22050;
using Samples = std::vector<double>;

// The buffer's length fixes the length of the sound, since tone() and thud() never extend it.
// Fractions of a sample are dropped: 0.45 s gives 9922 samples.
Samples silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// Rises in a straight line to 1 over `attack`, then falls exponentially, reaching about 0.37 one
// `decay` later. With an attack of 0.005, t = 0.0025 gives 0.5.
double envelope(double t, double attack, double decay) {
    return (t < attack ? t / attack : 1.0) * std::exp(-(t > attack ? t - attack : 0) / decay);
}

// Adds a sine to what the buffer already holds, so calls can overlap into chords. It stops at
// `length` or at the buffer's end, whichever comes first. `start` must not be negative, because it
// is converted to an unsigned index.
void tone(Samples& s, double start, double length, double hz, double amp, double decay, double attack = 0.005) {
    for (std::size_t i = static_cast<std::size_t>(start * kRate); i < s.size(); ++i) {
        const double t = i / double(kRate) - start;
        if (t > length) break;
        s[i] += amp * envelope(t, attack, decay) * std::sin(2 * M_PI * hz * t);
    }
}

void thud(Samples& s, double start, double hz, double amp, double decay, Dice& dice) {
    for (std::size_t i = static_cast<std::size_t>(start * kRate); i < s.size(); ++i) {
        const double t = i / double(kRate) - start;
        // After eight decay times only about 0.03% of the level is left, so stopping here is not
        // heard.
        if (t > decay * 8) break;
        // The pitch factor begins at 2.5 times hz and drops within a few hundredths of a second,
        // which gives the sound its knock. The noise added below fades even faster and colours
        // only the first moment.
        const double sweep = hz * (1 + 1.5 * std::exp(-t / 0.01));
        s[i] += amp * std::exp(-t / decay) * (std::sin(2 * M_PI * sweep * t) + 0.4 * (dice.next() * 2 - 1) * std::exp(-t / 0.008));
    }
}

// Many voices on a bed of noise: `vowel` is the voices' base pitch, `swell`
// how the roar rises and falls.
Samples crowd(double seconds, double vowel, double loudness, unsigned seed, bool swell) {
    Samples s = silence(seconds);
    Dice dice(seed);
    double low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A simple low-pass filter: each step moves 8% of the way towards new noise, which removes
        // the hiss and leaves a rumble. The factor 1.8 then makes up for lost level.
        low += 0.08 * ((dice.next() * 2 - 1) - low);
        s[i] = low * 1.8;
    }
    for (int v = 0; v < 24; ++v) {
        // Voices spread from 0.8 to 1.4 times the base pitch if draws lie between 0 and 1. The
        // three draws happen in this order, so adding or moving one changes this voice and those
        // after it for the same seed.
        const double hz = vowel * (0.8 + 0.6 * dice.next()), wobble = 3 + 4 * dice.next(), phase = dice.next() * 6;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = i / double(kRate);
            const double f = hz * (1 + 0.03 * std::sin(2 * M_PI * wobble * t + phase));
            s[i] += 0.045 * std::sin(2 * M_PI * f * t + phase) * (0.6 + 0.4 * std::sin(t * 2 + phase));
        }
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / double(kRate);
        // A swelling roar peaks at about 45% of its length and is down to nothing at about 91%, so
        // a 3 s cheer is silent from roughly 2.73 s. Without swell the level just drifts between
        // 0.6 and 1.
        const double shape = swell ? std::sin(M_PI * std::min(1.0, t / seconds * 1.1)) : 0.8 + 0.2 * std::sin(t * 1.7);
        // Short ramps of 0.15 s at the start and 0.3 s at the end bring the level to zero at both
        // edges, which avoids clicks.
        s[i] *= loudness * std::min(1.0, t / 0.15) * std::min(1.0, (seconds - t) / 0.3) * shape;
    }
    return s;
}

using Recipe = std::function<Samples(int variant)>;

// Maps each sound name to a function that builds one variant, counted from 0. The keys must match
// the names in the sound list exactly. Recipes that ignore their argument give the same samples
// for every variant.
const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> table = {
        {"Bounce", [](int v) { Samples s = silence(0.3); Dice d(1 + v); thud(s, 0, 110 + 30 * v, 0.8, 0.04, d); return s; }},
        {"Ball-Kick-Long", [](int v) { Samples s = silence(0.45); Dice d(5 + v); thud(s, 0, 80, 0.95, 0.07, d); tone(s, 0, 0.4, 160, 0.2, 0.1); return s; }},
        {"Ball-Kick-Short", [](int v) { Samples s = silence(0.22); Dice d(7 + v); thud(s, 0, 210, 0.8, 0.025, d); return s; }},
        {"Ball-Touch-Post", [](int v) {
             Samples s = silence(0.7);
             // The four pitches are not whole multiples of the first, so they ring like struck
             // metal rather than one musical note.
             for (double hz : {523.0, 1290.0, 2410.0, 3320.0}) tone(s, 0, 0.7, hz * (1 + 0.05 * v), 0.22, 0.15, 0.001);
             return s; }},
        {"Crowd-Pass", [](int v) { return crowd(2.0, 330 + 20 * v, 0.7, 11 + v, true); }},
        {"Crowd-MissShot", [](int v) { return crowd(2.5, 150 + 10 * v, 0.8, 21 + v, true); }},
        {"Crowd-MissPass", [](int v) { return crowd(1.2, 170 + 10 * v, 0.7, 31 + v, true); }},
        {"Crowd-Goal", [](int v) {
             Samples s = crowd(3.0, 380 + 30 * v, 0.75, 41 + v, true);
             tone(s, 0.05, 1.4, 440 + 55 * v, 0.25, 3.0, 0.05);  // the siren
             tone(s, 0.05, 1.4, 660 + 80 * v, 0.12, 3.0, 0.05);
             return s; }},
        {"Error", [](int) { Samples s = silence(0.45); tone(s, 0, 0.18, 440, 0.5, 1); tone(s, 0.22, 0.2, 311, 0.5, 1); return s; }},
        {"TrainingSuccess", [](int) {
             Samples s = silence(0.8);
             const double notes[] = {523.25, 659.25, 783.99, 1046.5};
             // Notes start 0.12 s apart but last 0.4 s, so they overlap. The last one ends at 0.76
             // s, just inside the buffer.
             for (int i = 0; i < 4; ++i) tone(s, i * 0.12, 0.4, notes[i], 0.35, 0.2);
             return s; }},
        {"Crowd-Background", [](int v) { return crowd(4.0, 240 + 15 * v, 0.45, 51 + v, false); }},
        {"Gallop", [](int v) {
             Samples s = silence(0.8);
             Dice d(61 + v);
             // One Dice serves all four hoofbeats, so each continues the noise sequence instead of
             // repeating the first. The longer wait before the fourth gives the uneven rhythm.
             for (double at : {0.0, 0.1, 0.2, 0.42}) thud(s, at, 95, 0.7, 0.03, d);
             return s; }},
        {"RouletteSpin", [](int v) {
             Samples s = silence(2.0);
             Dice d(71 + v);
             double t = 0, gap = 0.03;
             // Each gap is 3% longer than the one before, growing from 0.03 s to nearly 0.09 s, so
             // the ticks slow down like a wheel losing speed.
             while (t < 1.9) { tone(s, t, 0.02, 2800, 0.3, 0.004, 0.0005); t += gap; gap *= 1.03; }
             for (std::size_t i = 0; i < s.size(); ++i) s[i] += 0.08 * (d.next() * 2 - 1) * std::exp(-double(i) / kRate);
             return s; }},
        {"RouletteHit", [](int v) { Samples s = silence(0.12); tone(s, 0, 0.1, 1900 + 200 * v, 0.7, 0.012, 0.0005); return s; }},
        {"RouletteLand", [](int v) {
             Samples s = silence(0.6);
             double at = 0, amp = 0.7;
             // The gaps shrink from 0.16 to 0.13 to 0.10 s while the level falls by 40% each time:
             // hits at 0, 0.16, 0.29 and 0.39 s, like a ball settling.
             for (int i = 0; i < 4; ++i) { tone(s, at, 0.08, 1500 + 100 * v, amp, 0.015, 0.0005); at += 0.16 - i * 0.03; amp *= 0.6; }
             return s; }},
        {"SlotsWin", [](int) {
             Samples s = silence(1.1);
             const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0, 1568.0, 2093.0};
             for (int i = 0; i < 6; ++i) tone(s, i * 0.1, 0.6, notes[i], 0.3, 0.25, 0.002);
             return s; }},
        {"SlotsArm", [](int) {
             Samples s = silence(0.7);
             Dice d(81);
             thud(s, 0, 70, 0.8, 0.05, d);
             for (int i = 0; i < 8; ++i) tone(s, 0.15 + i * 0.05, 0.03, 900, 0.3, 0.006, 0.0005);
             return s; }},
    };
    return table;
}

// Builds a complete mono 16-bit WAV file in memory. Numbers are split into bytes by shifting, so
// the result is little-endian on any machine. For 6615 samples the data takes 13230 bytes, and the
// size field after "RIFF" holds 13266.
std::vector<unsigned char> wav(const Samples& samples) {
    std::vector<unsigned char> out;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { out.push_back(v & 0xff); out.push_back(v >> 8); };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    u32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(dataBytes);
    double peak = 0;
    for (double v : samples) peak = std::max(peak, std::abs(v));
    // Only loud sounds are scaled: a peak of 1.9 is halved, while quiet ones keep their level.
    // This also caps samples at about 31129, so the 16-bit conversion below cannot overflow.
    const double gain = peak > 0.95 ? 0.95 / peak : 1.0;
    for (double v : samples) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * gain * 32767))));
    return out;
}

// Runs the encoder as a child process and waits for it. Arguments go straight to the program
// without a shell, so spaces in paths need no quoting. execl() does not search PATH, so `lame`
// must be a path to the program.
bool encodeMp3(const std::string& lame, const std::string& wavPath, const std::string& mp3Path) {
    const pid_t child = fork();
    if (child == 0) {
        execl(lame.c_str(), lame.c_str(), "--quiet", "-m", "m", "-b", "64", wavPath.c_str(), mp3Path.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if the encoder could not be started. _exit() skips the exit handlers and
        // buffered output inherited from the parent, which would otherwise run or be written
        // twice.
        _exit(127);
    }
    int status = 0;
    // The test for child > 0 has to come first: after a failed fork, waitpid(-1) would wait for
    // any child at all.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Walks the sound list and writes one file per variant. An unreadable list ends the work at once,
// whereas an unknown name or failed encoding is recorded and the remaining sounds are still made.
void synthesizeSounds(PackOutput& output, const std::filesystem::path& soundList, const std::string& lame) {
    std::ifstream in(soundList, std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    if (!root || plist_get_node_type(root) != PLIST_DICT) {
        output.fail("cannot read " + soundList.string());
        if (root) plist_free(root);
        return;
    }
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(root, &it);
    while (true) {
        char* key = nullptr;
        plist_t variants = nullptr;
        plist_dict_next_item(root, it, &key, &variants);
        if (!key) break;
        // The key is the caller's to free, so it is copied and released before any `continue` can
        // skip that. `variants` still belongs to the tree and goes with root.
        const std::string name = key;
        std::free(key);
        const auto recipe = recipes().find(name);
        if (recipe == recipes().end() || plist_get_node_type(variants) != PLIST_ARRAY) {
            output.fail("no sound recipe or variant list for \"" + name + "\"");
            continue;
        }
        for (uint32_t v = 0; v < plist_array_get_size(variants); ++v) {
            char* file = nullptr;
            plist_get_string_val(plist_array_get_item(variants, v), &file);
            if (!file) continue;
            const std::string fileName = file;
            std::free(file);
            // The position in the array is the variant number, so reordering a list gives its
            // files different sounds.
            const std::vector<unsigned char> bytes = wav(recipe->second(static_cast<int>(v)));
            if (fileName.ends_with(".mp3")) {
                // Keeping the full name, as in "CrowdGoal_1.mp3.source.wav", stops the
                // intermediate file from overwriting a real "CrowdGoal_1.wav". It is removed below
                // whether or not encoding worked.
                const std::string wavName = fileName + ".source.wav";
                output.bytes(Folder::Sounds, wavName, bytes);
                const std::string wavPath = output.pathFor(Folder::Sounds, wavName).string();
                if (!encodeMp3(lame, wavPath, output.pathFor(Folder::Sounds, fileName).string())) {
                    output.fail("lame could not encode " + fileName);
                }
                std::filesystem::remove(wavPath);
            } else {
                output.bytes(Folder::Sounds, fileName, bytes);
            }
        }
    }
    std::free(it);
    plist_free(root);
}

}  // namespace pack
