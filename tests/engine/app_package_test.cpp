// App packages (zip archives whose assets/ folder is a resource root) read
// through the file utilities as folder roots are, and damaged ones survived.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app_package_fixture.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/ref.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "resource_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using resources_test::LogCapture;
using resources_test::PackageEntry;
using resources_test::ResourceTest;
using resources_test::Stated;

class AppPackageTest : public ResourceTest {
protected:
    // One instance serves the whole process, so roots and search paths set through it are not
    // private to a test object.
    FileUtils& files = FileUtils::shared();

    // The package of `entries` at root()/name, the only resource root.
    fs::path packageOf(const std::string& name, const std::vector<PackageEntry>& entries) {
        const fs::path package = root() / name;
        resources_test::writePackage(package, entries);
        // The roots are set only once the archive is complete on disk.
        files.setResourceRoots({package.string()});
        return package;
    }
};

TEST_F(AppPackageTest, StoredAndDeflatedEntriesReadWhole) {
    std::string binary;
    // 7919 is odd, so every run of 256 bytes holds each byte value once (0, 239, 222, ...), zeros
    // and line ends included. A read that stops at a zero or translates text would show, and 70000
    // bytes is more than 64 KiB.
    for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7919) % 256);
    // Covers a deflated, a stored and an empty entry, an entry for the folder itself, and two
    // entries outside assets/.
    const fs::path package = packageOf("demo.apk", {{"assets/GameScenes/goal.plist", "<plist/>"},
                                                    {"assets/Icons/ball.png", binary, true},
                                                    {"assets/empty", ""},
                                                    {"assets/", ""},
                                                    {"classes.dex", "code"},
                                                    {"res/layout.xml", "not a resource root"}});
    files.setSearchPaths({"GameScenes", "Icons"});
    EXPECT_EQ(files.readText("goal.plist").value_or("<none>"), "<plist/>");
    const auto bytes = files.readBytes("ball.png");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), binary);
    // The fallback text tells a missing entry from one that is there but empty.
    EXPECT_EQ(files.readText("empty").value_or("<none>"), "");
    // Only the assets folder is the root.
    for (const char* outside : {"classes.dex", "res/layout.xml", "layout.xml", "assets/empty", ""}) {
        // Names count from inside assets/, so "assets/empty" is not found although "empty" is; the
        // empty name stands for no file either.
        EXPECT_FALSE(files.isFileExist(outside)) << outside;
    }
    // The ".." is resolved within the name, and the result is the package's path continued by the
    // entry's name, as if the archive were a folder.
    EXPECT_EQ(files.fullPathForFilename("Icons/../GameScenes/goal.plist"),
              (package / "assets" / "GameScenes" / "goal.plist").string());
}

// Each damage: one log line naming the package and the entry, the entry (or,
// for an archive that cannot be read, the package) missing, the rest read.
TEST_F(AppPackageTest, DamagedPackagesLeaveTheEntryMissing) {
    using Damage = std::function<void(std::vector<std::uint8_t>&)>;
    struct Case {
        const char* description;
        std::vector<PackageEntry> entries;  // besides "assets/good"
        Damage damage;                      // to the archive's bytes, or none
        const char* missing;                // the name that is not found
        const char* logged;                 // in the one log line, besides the package's path
        // False where the archive as a whole cannot be read, which takes the intact entry with it.
        bool goodRemains;
    };
    // A thousand equal letters deflate to far fewer bytes. The false sizes below lie on either
    // side of the true 1000: 10 is too small and 5000 too large. 0xFFFFFFF0 stays under
    // 0xFFFFFFFF, which in a zip header would refer to a zip64 field instead.
    const std::string plenty(1000, 'a');
    const std::vector<Case> cases = {
        {"a name climbing out", {{"assets/../escape", "x"}}, nullptr, "../escape", "entry assets/../escape", true},
        {"a name climbing out inside", {{"assets/a/../../escape", "x"}}, nullptr, "escape", "assets/a/../../escape", true},
        {"an absolute name", {{"/assets/absolute", "x"}}, nullptr, "absolute", "entry /assets/absolute", true},
        {"a name absolute below the assets folder", {{"assets//below", "x"}}, nullptr, "below", "entry assets//below",
         true},
        {"a name twice",
         {{"assets/twice1", "first"}, {"assets/twice2", "second"}},
         [](auto& bytes) { resources_test::replaceBytes(bytes, "assets/twice2", "assets/twice1"); }, "twice1",
         "entry assets/twice1 is treated as missing: its name appears twice", true},
        {"inflating past its stated size", {{"assets/bomb", plenty}},
         [](auto& bytes) { resources_test::restate(bytes, "assets/bomb", Stated::Size, 10); }, "bomb",
         "entry assets/bomb is treated as missing", true},
        {"holding less than its stated size", {{"assets/short", plenty}},
         [](auto& bytes) { resources_test::restate(bytes, "assets/short", Stated::Size, 5000); }, "short",
         "entry assets/short is treated as missing", true},
        {"stating more than an entry may hold", {{"assets/huge", plenty}},
         [](auto& bytes) { resources_test::restate(bytes, "assets/huge", Stated::Size, 0xFFFFFFF0u); }, "huge",
         "entry assets/huge is treated as missing: it states more than", true},
        {"stating more deflated bytes than an entry may hold", {{"assets/huge", plenty}},
         [](auto& bytes) { resources_test::restate(bytes, "assets/huge", Stated::CompressedSize, 0xFFFFFFF0u); },
         "huge", "entry assets/huge is treated as missing: it states more than", true},
        {"stating fewer deflated bytes than it holds", {{"assets/cut", plenty}},
         [](auto& bytes) { resources_test::restate(bytes, "assets/cut", Stated::CompressedSize, 3); }, "cut",
         "entry assets/cut is treated as missing: it is damaged", true},
        {"a deflated entry whose checksum is wrong", {{"assets/sum", plenty}},
         [](auto& bytes) { resources_test::restate(bytes, "assets/sum", Stated::Checksum, 12345); }, "sum",
         "entry assets/sum is treated as missing: it is damaged (CRC error)", true},
        {"a damaged stored entry", {{"assets/stored", "HELLO WORLD", true}},
         [](auto& bytes) { resources_test::replaceBytes(bytes, "HELLO WORLD", "JELLO WORLD"); }, "stored",
         "entry assets/stored is treated as missing: it is damaged", true},
        {"a truncated archive", {{"assets/lost", plenty}}, [](auto& bytes) { bytes.resize(bytes.size() / 2); },
         "lost", "cannot be opened", false},
        {"no archive at all", {}, [](auto& bytes) { bytes.assign(300, 'z'); }, "good", "cannot be opened", false},
        {"a directory claiming more entries than it holds", {{"assets/more", "x"}},
         [](auto& bytes) {
             // The end record (PK\5\6) gives the entry counts 8 and 10 bytes in.
             const std::string end = "PK\x05\x06";
             auto at = std::search(bytes.begin(), bytes.end(), end.begin(), end.end());
             // ASSERT_NE leaves only this lambda, so the case would go on with the bytes
             // unchanged.
             ASSERT_NE(at, bytes.end());
             // Both 16-bit counts, for this disk and in total, become 65535, while the archive
             // holds two entries.
             at[8] = at[9] = at[10] = at[11] = 0xFF;
         },
         "more", "cannot be opened", false},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        std::vector<PackageEntry> entries = c.entries;
        // The intact neighbour shows whether damage to one entry spreads. In the case without
        // entries of its own it is also the name expected to be missing.
        entries.push_back({"assets/good", "good"});
        // A new file name for each case keeps it from meeting an archive that an earlier case left
        // open or remembered.
        const fs::path package = root() / ("damaged" + std::to_string(number++) + ".apk");
        resources_test::writePackage(package, entries);
        // The cases with bad names have no damage function, as writePackage can write those names
        // directly.
        if (c.damage) {
            std::vector<std::uint8_t> bytes = resources_test::fileBytes(package);
            c.damage(bytes);
            resources_test::writeBytes(package, bytes);
        }
        // Capture starts before the root is set, so the line counts whether it is logged on
        // opening the package or on the first read. Each case gets a fresh capture.
        LogCapture log;
        files.setResourceRoots({package.string()});
        // The second round must give the same answers without adding to the log, which is why one
        // line is expected after both.
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_FALSE(files.readBytes(c.missing).has_value());
            EXPECT_EQ(files.readText("good").has_value(), c.goodRemains);
        }
        // Stops here unless there is exactly one line, since the checks below index it.
        ASSERT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "" : log.lines()[0]);
        EXPECT_NE(log.lines()[0].find(package.string()), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
    }
}

TEST_F(AppPackageTest, APackageOfTooManyEntriesIsNotRead) {
    std::vector<PackageEntry> entries;
    // The inclusive bound makes 65537 entries, more than the 65535 that a plain zip end record can
    // count. Empty stored contents keep the archive small.
    for (int i = 0; i <= 65536; ++i) entries.push_back({"assets/" + std::to_string(i), "", true});
    // Must exist before packageOf, which sets the resource root and so may already cause the log
    // line.
    LogCapture log;
    const fs::path package = packageOf("many.apk", entries);
    // Entry "0" is itself intact; it is missing because the whole package is refused.
    EXPECT_FALSE(files.isFileExist("0"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(package.string() + " holds 65537 entries"), std::string::npos) << log.lines()[0];
}

TEST_F(AppPackageTest, ThreadsReadOneArchiveAtOnce) {
    std::vector<PackageEntry> entries;
    for (int i = 0; i < 40; ++i) {
        // Lengths run from 1000 to 2443 and all differ, so even entries that share a letter, such
        // as 0 and 26, cannot be confused unnoticed. Even numbers are stored and odd ones
        // deflated, mixing both ways of reading.
        entries.push_back({"assets/" + std::to_string(i), std::string(1000 + 37 * i, static_cast<char>('a' + i % 26)),
                           i % 2 == 0});
    }
    packageOf("shared.apk", entries);
    // Each thread counts in its own element, so no lock is needed as long as the vector is not
    // resized while they run.
    std::vector<int> wrong(6, 0);
    std::vector<std::thread> readers;
    for (std::size_t reader = 0; reader < wrong.size(); ++reader) {
        // The index is captured by value because the loop changes it while threads run; everything
        // else is shared by reference and outlives the joins below.
        readers.emplace_back([&, reader] {
            for (int round = 0; round < 20; ++round) {
                for (const PackageEntry& entry : entries) {
                    // Drops the seven characters of "assets/". A missing entry compares unequal
                    // too, so it also counts as wrong.
                    if (files.readText(entry.name.substr(7)) != entry.content) ++wrong[reader];
                }
            }
        });
    }
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(wrong, std::vector<int>(wrong.size(), 0));
}

// Pictures and fonts come out of a package as they come out of a folder.
TEST_F(AppPackageTest, PicturesAndFontsReadFromThePackage) {
    resources_test::writePng(root() / "folder" / "Icons" / "dot.png",
                             resources_test::Picture::filled(3, 2, engine::Color4B(10, 20, 30, 255)));
    fs::create_directories(root() / "folder" / "fonts");
    // Needs the DejaVu font installed at this path; copy_file throws if it is absent, which fails
    // the test.
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", root() / "folder" / "fonts" / "Face.ttf");
    // Packed last, when the folder holds both the picture and the font.
    resources_test::packFolder(root() / "folder", root() / "pictures.apk");
    files.setSearchPaths({"Icons", "fonts"});

    std::vector<std::vector<std::uint8_t>> pixels, text;
    for (const char* rootName : {"folder", "pictures.apk"}) {
        SCOPED_TRACE(rootName);
        files.setResourceRoots({(root() / rootName).string()});
        // Without this the second round could be handed the picture cached from the folder, and
        // the package would go untested.
        engine::TextureCache::shared().removeAll();
        const engine::Texture* picture = engine::TextureCache::shared().addImage("dot.png");
        ASSERT_NE(picture, nullptr);
        // Copies the pixels, because the next round's removeAll may free the texture.
        pixels.push_back(picture->pixels());
        engine::RefPtr<engine::Label> label(engine::Label::createWithSystemFont("Go", "Face.ttf", 20.0f));
        ASSERT_NE(label->getTexture(), nullptr);
        text.push_back(label->getTexture()->pixels());
    }
    EXPECT_EQ(pixels[0], pixels[1]);
    // 3 by 2 pixels of 4 bytes make 24, which rules out two equal but empty results.
    EXPECT_EQ(pixels[0].size(), 3u * 2u * 4u);
    EXPECT_EQ(text[0], text[1]);
}

}  // namespace
