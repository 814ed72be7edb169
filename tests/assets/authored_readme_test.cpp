// Every authored file of assets/ says what it is where a level designer
// looks for it: in a comment of its own at its top (a level file's
// `<!-- -->` before its root dictionary, a demo script's `#` lines), or in
// its folder's README (assets/README.md, assets/demo/README.md).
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

// A comment before the property list's root, or a first line that is one.
bool describesItself(const std::string& text, const std::string& extension) {
    if (extension == ".plist") {
        const std::size_t comment = text.find("<!--");
        return comment != std::string::npos && comment < text.find("<dict>");
    }
    return text.starts_with("#");
}

void expectEachDescribed(const fs::path& folder, const std::string& extension, const fs::path& readme) {
    const std::string index = slurp(readme);
    ASSERT_FALSE(index.empty()) << readme;
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != extension) continue;
        ++files;
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(describesItself(slurp(entry.path()), extension) || index.find("`" + name + "`") != std::string::npos)
            << name << " says nothing of itself at its top, and " << readme << " does not describe it";
    }
    EXPECT_GT(files, 0) << folder;
}

TEST(AuthoredFiles, AreEachDescribedByThemselvesOrTheirReadme) {
    const fs::path assets = fs::path(FOOTY_SOURCE_DIR) / "assets";
    expectEachDescribed(assets, ".plist", assets / "README.md");
    expectEachDescribed(assets / "demo", ".input", assets / "demo" / "README.md");
}

}  // namespace
