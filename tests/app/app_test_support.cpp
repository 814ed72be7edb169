/*
 * Gives the app tests an audio engine that records and a resource root that is thrown away.
 * AudioRecording owns the record and installs a RecordingAudio that writes into it by reference;
 * one mutex guards both lists, since preloads may come from other threads while a test reads.
 * ResourceFolder points file lookup at a new temporary directory for its lifetime, and its
 * destructor clears the process-wide state that tests touch.
 */
#include "app_test_support.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace app_test {

namespace {

// Each thread has its own count, so no lock is needed. Nothing sets it back, so on the test thread
// it runs on from one recorder to the next.
thread_local int preloadsOnThisThread = 0;

void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

void RecordingAudio::preloadEffect(const std::string& file) {
    // Called before the lock is taken, so a hook may wait or call preloads() without a deadlock;
    // this file is not in the list yet at that point. The hook is read outside the lock, so set it
    // before another thread starts preloading.
    if (shared_.onPreload) shared_.onPreload(file);
    std::lock_guard lock(shared_.mutex);
    shared_.preloads.push_back({file, std::this_thread::get_id() == shared_.testThread, preloadsOnThisThread++});
}

unsigned RecordingAudio::playEffect(const std::string& file, bool, float, float, float) {
    std::lock_guard lock(shared_.mutex);
    shared_.played.push_back(file);
    return 1;
}

AudioRecording::AudioRecording() {
    engine::setAudioEngine(std::make_unique<RecordingAudio>(shared_));
}

// The installed engine refers to shared_, so it has to go before the members are destroyed.
AudioRecording::~AudioRecording() { engine::setAudioEngine(nullptr); }

std::vector<Preload> AudioRecording::preloads() {
    std::lock_guard lock(shared_.mutex);
    return shared_.preloads;
}

std::vector<std::string> AudioRecording::played() {
    std::lock_guard lock(shared_.mutex);
    return shared_.played;
}

std::vector<std::string> AudioRecording::preloadedFiles() {
    std::vector<std::string> files;
    // preloads() locks and returns a copy. Taking the lock here as well would deadlock, as
    // std::mutex is not recursive.
    for (const Preload& preload : preloads()) files.push_back(preload.file);
    return files;
}

ResourceFolder::ResourceFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "footy-app-XXXXXX").string();
    // mkdtemp writes the final name over the six X's, so it needs the string's own writable
    // buffer.
    path_ = mkdtemp(pattern.data());
    engine::FileUtils::shared().setResourceRoots({path_.string()});
    engine::FileUtils::shared().setSearchPaths({});
    engine::Director::getInstance()->reset();
}

ResourceFolder::~ResourceFolder() {
    // The director lets go of its scenes first, then the pool of its objects, and the caches and
    // files go after their users.
    engine::Director::getInstance()->reset();
    // Frames drain the pool; a test that ran none would leave its objects there.
    engine::AutoreleasePool::shared().drain();
    engine::Director::getInstance()->setWindowSize(engine::Size(320, 480));
    engine::SpriteFrameCache::shared().removeAll();
    engine::TextureCache::shared().removeAll();
    engine::FileUtils::shared().setResourceRoots({});
    engine::FileUtils::shared().setSearchPaths({});
    std::filesystem::remove_all(path_);
}

void ResourceFolder::write(const std::string& relative, const std::string& content) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of the statement, so a file can be read as soon
    // as write returns.
    std::ofstream(file, std::ios::binary) << content;
}

void ResourceFolder::writePicture(const std::string& relative, int width, int height) const {
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16, a
    // width of 4 needs 12 and stays there.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const auto pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    std::string bmp = "BM";
    // The 54 header bytes are 14 of file header, "BM" included, and 40 of picture header. A
    // picture of 4 by 8 has 12 * 8 = 96 pixel bytes, so 150 is written here. The fields must stay
    // in this order.
    putLittleEndian(bmp, 54 + pixelBytes, 4);
    putLittleEndian(bmp, 0, 4);
    putLittleEndian(bmp, 54, 4);
    putLittleEndian(bmp, 40, 4);
    putLittleEndian(bmp, static_cast<std::uint32_t>(width), 4);
    putLittleEndian(bmp, static_cast<std::uint32_t>(height), 4);
    putLittleEndian(bmp, 1, 2);
    putLittleEndian(bmp, 24, 2);
    putLittleEndian(bmp, 0, 4);
    putLittleEndian(bmp, pixelBytes, 4);
    for (int i = 0; i < 4; ++i) putLittleEndian(bmp, 0, 4);
    bmp.append(pixelBytes, '\x7f');
    write(relative, bmp);
}

}  // namespace app_test
