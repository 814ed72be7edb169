// Every authored file of assets/ is described where a level designer looks
// for it: each property list in assets/README.md, each demo script in
// assets/demo/README.md.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void expectEachNamedIn(const fs::path& folder, const std::string& extension, const fs::path& readme) {
    const std::string text = slurp(readme);
    ASSERT_FALSE(text.empty()) << readme;
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != extension) continue;
        ++files;
        const std::string name = entry.path().filename().string();
        EXPECT_NE(text.find("`" + name + "`"), std::string::npos) << readme << " does not describe " << name;
    }
    EXPECT_GT(files, 0) << folder;
}

TEST(AuthoredFiles, AreEachDescribedInTheirReadme) {
    const fs::path assets = fs::path(FOOTY_SOURCE_DIR) / "assets";
    expectEachNamedIn(assets, ".plist", assets / "README.md");
    expectEachNamedIn(assets / "demo", ".input", assets / "demo" / "README.md");
}

}  // namespace
