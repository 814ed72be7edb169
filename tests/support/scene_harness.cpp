/*
 * Lets a test drive the engine frame by frame inside its own process. The constructor points the
 * shared director, file search, audio, host and random generators at the test's own, and the
 * destructor undoes this, so two harnesses must not be alive together. A test calls startUp,
 * brings up a scene, then steps frames; touches are queued and a frame is run to deliver each.
 * Afterwards it reads the host's calls and the played files.
 */
#include "support/scene_harness.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>

#include "bridge/host.h"
#include "engine/audio.h"
#include "engine/c_random.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "engine/random.h"
#include "engine/sprite_frame_cache.h"
#include "support/property_list_writer.h"

namespace {

// Notes the effects played, by file.
class PlayedSounds final : public engine::SilentAudioEngine {
public:
    // Keeps a reference, so the list must outlive this audio engine.
    explicit PlayedSounds(std::vector<std::string>& played) : played_(played) {}
    unsigned playEffect(const std::string& file, bool, float, float, float) override {
        played_.push_back(file);
        return 1;
    }

private:
    std::vector<std::string>& played_;
};

}  // namespace

SceneHarness::SceneHarness(unsigned seed) : profile(defaultHostProfile()) {
    static std::atomic<int> serial{0};
    // The process id separates test programs running side by side, and the serial separates
    // harnesses within one program.
    root_ = std::filesystem::temp_directory_path() /
            ("footy_scene_harness_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(root_);
    director->reset();
    director->setWindowSize({640, 960});
    // Makes every runFrame(0) worth a sixtieth of a second, whatever the real time taken.
    director->setFixedDeltaTime(1.0f / 60.0f);
    engine::FileUtils::shared().setResourceRoots({root_.string(), engine::findResourcePack()});
    engine::setAudioEngine(std::make_unique<PlayedSounds>(played));
    bridge::setCurrentHost(&host);
    engine::seedCRandom(seed);
    engine::seedRandom(seed);
}

SceneHarness::~SceneHarness() {
    // The scenes go first, while the host and audio they may call are still in place.
    director->reset();
    bridge::setCurrentHost(nullptr);
    engine::setAudioEngine(nullptr);
    engine::SpriteFrameCache::shared().removeAll();
    engine::AutoreleasePool::shared().drain();
    engine::FileUtils::shared().setResourceRoots({});
    director->setWindowSize({320, 480});
    director->setFixedDeltaTime(0);
    std::error_code ignored;
    // The error_code form does not throw on a failed removal, which would end the program from a
    // destructor.
    std::filesystem::remove_all(root_, ignored);
}

void SceneHarness::writeResource(const std::string& relative, const std::string& content) const {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the caller goes on.
    std::ofstream(path) << content;
}

void SceneHarness::writeLevelFile(const std::string& name, const engine::ValueMap& root) const {
    writeResource("GameScenes/" + name + ".plist", plistOf(root));
}

void SceneHarness::startUp(const HostProfile& hostProfile) {
    // Installed before launch, so getters asked during start-up already have their answers.
    installProfile(hostProfile, host);
    application.applicationDidFinishLaunching();
}

engine::Node* SceneHarness::runningLayer() const {
    return director->getRunningScene()->getChildren().front();
}

void SceneHarness::runFrames(int count) {
    for (; count > 0; --count) director->runFrame(0);
}

void SceneHarness::runSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame; a product just under 6 would otherwise be cut to 5.
    runFrames(static_cast<int>(seconds * 60.0f + 0.5f));
}

void SceneHarness::tapAt(engine::Vec2 point) {
    director->queueTouch(engine::TouchPhase::Began, 0, point);
    director->runFrame(0);
    director->queueTouch(engine::TouchPhase::Ended, 0, point);
    director->runFrame(0);
}

void SceneHarness::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    director->queueTouch(engine::TouchPhase::Began, 0, from);
    director->runFrame(0);
    for (int i = 1; i <= steps; ++i) {
        // Four steps give 0.25, 0.5, 0.75 and 1, so the last move lands on the end point before
        // the touch is let go. With 0 steps the loop, and its division, is skipped.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        director->queueTouch(engine::TouchPhase::Moved, 0, from + (to - from) * t);
        director->runFrame(0);
    }
    director->queueTouch(engine::TouchPhase::Ended, 0, to);
    director->runFrame(0);
}

std::vector<std::string> SceneHarness::reportsToHost() const {
    std::vector<std::string> names;
    for (const bridge::HostCall& call : host.calls()) {
        // rfind from position 0 tests the prefix only. A call that returned a result is left out
        // even when its name does not start with get.
        if (!call.result && call.method.rfind("get", 0) != 0) names.push_back(call.method);
    }
    return names;
}

const bridge::HostCall* SceneHarness::firstCall(const std::string& method) const {
    for (const bridge::HostCall& call : host.calls()) {
        if (call.method == method) return &call;
    }
    return nullptr;
}

bool SceneHarness::isFileOfSound(const std::string& file, const std::string& name) const {
    const auto found = application.getSoundList().find(name);
    // A name missing from the sound list matches no file; a known one matches any of its variants.
    if (found == application.getSoundList().end()) return false;
    for (const engine::Value& variant : found->second.asValueVector()) {
        if (variant.asString() == file) return true;
    }
    return false;
}
