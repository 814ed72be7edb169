#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio.h"

namespace app_test {

// One preload the audio engine saw: which file, whether on the thread that
// made the recorder, and how many preloads that thread had made before (a
// fresh thread starts at 0, so a batch on a new worker reads 0, 1, 2).
struct Preload {
    std::string file;
    bool onTestThread = false;
    int indexOnItsThread = 0;
};

// An audio engine that notes every preload, from any thread. `onPreload`, when
// set, runs first, on the preloading thread.
class RecordingAudio final : public engine::SilentAudioEngine {
public:
    struct Shared {
        std::mutex mutex;
        std::vector<Preload> preloads;
        std::vector<std::string> played;
        std::function<void(const std::string&)> onPreload;
        std::thread::id testThread = std::this_thread::get_id();
    };
    explicit RecordingAudio(Shared& shared) : shared_(shared) {}

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool, float, float, float) override;

private:
    Shared& shared_;
};

// Installs a recording audio engine for its lifetime.
class AudioRecording {
public:
    AudioRecording();
    ~AudioRecording();
    std::vector<Preload> preloads();
    std::vector<std::string> preloadedFiles();
    std::vector<std::string> played();
    void onPreload(std::function<void(const std::string&)> hook) { shared_.onPreload = std::move(hook); }

private:
    RecordingAudio::Shared shared_;
};

// A fresh folder that is the only resource root, removed afterwards with the
// search folders, caches and director put back as they were found.
class ResourceFolder {
public:
    ResourceFolder();
    ~ResourceFolder();
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& content) const;
    // A solid picture of that size in BMP form (the decoder reads the content,
    // whatever the name's extension says).
    void writePicture(const std::string& relative, int width, int height) const;

private:
    std::filesystem::path path_;
};

}  // namespace app_test
