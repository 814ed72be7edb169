/*
 * Gives resource tests a temporary folder to fill with text, pictures and binary property lists,
 * and a way to read the engine's log. SetUp points the shared file utilities at that folder, the
 * write helpers create files in it, and TearDown empties the caches before deleting it. The
 * helpers use ASSERT macros, which return only from the function they stand in, so a calling test
 * continues after a failed write.
 */
#include "resource_fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <plist/plist.h>
#include <unistd.h>

#include <fstream>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace resources_test {
namespace {

// One list serves the whole program, because the sink is a plain function with no object to write
// to. Captures therefore must not overlap: a new one clears the lines, and the end of either
// removes the sink.
std::vector<std::string>& capturedLines() {
    static std::vector<std::string> lines;
    return lines;
}

void captureLine(std::string_view line) { capturedLines().emplace_back(line); }

// Owns an SDL surface over the picture's pixels for the save call.
template <class Save>
void savePicture(const std::filesystem::path& path, const Picture& picture, Save save) {
    // SDL wants writable pixels and the picture is const, hence the copy. The surface only borrows
    // this memory, so the vector must outlive it.
    std::vector<engine::Color4B> pixels = picture.pixels;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), picture.width, picture.height, 32,
                                                              picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    const int result = save(surface, path.c_str());
    // Freed before the result is checked, because a failing ASSERT returns at once and would leak
    // the surface.
    SDL_FreeSurface(surface);
    ASSERT_EQ(result, 0) << "cannot write " << path << ": " << IMG_GetError();
}

}  // namespace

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
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

void writePng(const std::filesystem::path& path, const Picture& picture) {
    std::filesystem::create_directories(path.parent_path());
    savePicture(path, picture, [](SDL_Surface* surface, const char* file) { return IMG_SavePNG(surface, file); });
}

void writeJpeg(const std::filesystem::path& path, const Picture& picture) {
    std::filesystem::create_directories(path.parent_path());
    savePicture(path, picture, [](SDL_Surface* surface, const char* file) { return IMG_SaveJPG(surface, file, 95); });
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
    // The length is passed because binary data may contain zero bytes, and the copy is made before
    // libplist's buffer is freed.
    const std::string content(binary, length);
    plist_to_bin_free(binary);
    writeFile(path, content);
}


void ResourceTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "footy-resources-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the real folder name can be read from the
    // pattern only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    engine::FileUtils::shared().setResourceRoots({root_.string()});
    engine::FileUtils::shared().setSearchPaths({});
}

void ResourceTest::TearDown() {
    // The pool is drained after both caches are emptied, so that objects waiting there are
    // released before the next test.
    engine::SpriteFrameCache::shared().removeAll();
    engine::TextureCache::shared().removeAll();
    engine::AutoreleasePool::shared().drain();
    engine::FileUtils::shared().setResourceRoots({});
    engine::FileUtils::shared().setSearchPaths({});
    std::error_code error;
    // The error_code overload reports a failed delete without throwing out of TearDown.
    std::filesystem::remove_all(root_, error);
}

std::filesystem::path ResourceTest::write(const std::string& relative, const std::string& content) {
    const std::filesystem::path path = root_ / relative;
    writeFile(path, content);
    return path;
}

}  // namespace resources_test
