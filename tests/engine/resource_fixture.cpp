/*
 * Gives resource tests a temporary folder of their own, writers for text, picture and binary
 * property list files, and a record of engine log lines. ResourceTest points the shared file
 * utilities at its folder in SetUp and empties the shared caches, pool and paths in TearDown, so
 * one test's files do not reach the next. Captured lines live in one static list that all
 * LogCapture objects share.
 */
#include "resource_fixture.h"

#include <plist/plist.h>
#include <unistd.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <fstream>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace resources_test {
namespace {

std::vector<std::string>& capturedLines() {
    static std::vector<std::string> lines;
    return lines;
}

void captureLine(std::string_view line) { capturedLines().emplace_back(line); }

}  // namespace

// Captures do not nest: a second one empties the list the first is reading, and the first to be
// destroyed ends the capture for both.
LogCapture::LogCapture() {
    capturedLines().clear();
    engine::setLogSink(captureLine);
}

LogCapture::~LogCapture() { engine::setLogSink(nullptr); }

const std::vector<std::string>& LogCapture::lines() const { return capturedLines(); }

std::size_t LogCapture::countContaining(const std::string& text) const {
    std::size_t count = 0;
    for (const std::string& line : capturedLines())
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

Picture Picture::filled(int width, int height, engine::Color4B colour) {
    return Picture{width, height, std::vector<engine::Color4B>(static_cast<std::size_t>(width * height), colour)};
}

void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
    // ASSERT_TRUE returns from this helper only; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

void writePng(const std::filesystem::path& path, const Picture& picture) {
    std::filesystem::create_directories(path.parent_path());
    // The last argument is the row stride in bytes, 256 for a picture 64 wide, so Color4B must be
    // exactly four bytes in RGBA order.
    const int written = stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.pixels.data(),
                                       picture.width * 4);
    ASSERT_NE(written, 0) << "cannot write " << path;
}

void writeJpeg(const std::filesystem::path& path, const Picture& picture) {
    std::filesystem::create_directories(path.parent_path());
    const int written = stbi_write_jpg(path.c_str(), picture.width, picture.height, 4, picture.pixels.data(), 95);
    ASSERT_NE(written, 0) << "cannot write " << path;
}

void writeBinaryPlist(const std::filesystem::path& path, const std::string& xml) {
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
    ASSERT_NE(root, nullptr) << "fixture XML does not parse";
    char* binary = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &binary, &length);
    plist_free(root);
    ASSERT_NE(binary, nullptr);
    // The binary form can hold zero bytes, so the copy goes by length, and it is made before
    // libplist's buffer is freed.
    const std::string content(binary, length);
    plist_to_bin_free(binary);
    writeFile(path, content);
}


void ResourceTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "footy-resources-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    engine::FileUtils::shared().setResourceRoots({root_.string()});
    engine::FileUtils::shared().setSearchPaths({});
}

void ResourceTest::TearDown() {
    engine::SpriteFrameCache::shared().removeAll();
    engine::TextureCache::shared().removeAll();
    engine::AutoreleasePool::shared().drain();
    engine::FileUtils::shared().setResourceRoots({});
    engine::FileUtils::shared().setSearchPaths({});
    // With an error code remove_all does not throw, so a folder that cannot be deleted leaves the
    // test's result alone.
    std::error_code error;
    std::filesystem::remove_all(root_, error);
}

std::filesystem::path ResourceTest::write(const std::string& relative, const std::string& content) {
    const std::filesystem::path path = root_ / relative;
    writeFile(path, content);
    return path;
}

}  // namespace resources_test
