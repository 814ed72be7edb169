#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/color.h"

namespace resources_test {

// Collects the engine's log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const;
    // Lines that contain `text`.
    std::size_t countContaining(const std::string& text) const;
};

// A picture of solid-colour pixels given row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<engine::Color4B> pixels;

    static Picture filled(int width, int height, engine::Color4B colour);
    engine::Color4B& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

void writeFile(const std::filesystem::path& path, const std::string& content);
void writePng(const std::filesystem::path& path, const Picture& picture);
void writeJpeg(const std::filesystem::path& path, const Picture& picture);
// Converts an XML property list to the binary form with libplist.
void writeBinaryPlist(const std::filesystem::path& path, const std::string& xml);

// A fresh folder that is the only resource root, with no search folders; the
// file utilities and the caches are put back to empty afterwards.
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& root() const { return root_; }
    // Writes a file under the root, making folders as needed.
    std::filesystem::path write(const std::string& relative, const std::string& content);

private:
    std::filesystem::path root_;
};

}  // namespace resources_test
