/*
 * Checks how atlas property lists become named sprite frames: how fields are read, where the
 * picture is looked for, which atlases are refused and what loading twice does. Tests write small
 * pictures and a plist under the fixture's temporary root, add the atlas to the shared cache and
 * look its frames up by name. That cache outlives each test, so they rely on the fixture's
 * TearDown to empty it. Where a refusal or a miss has to be explained, the log is captured and
 * searched.
 */
#include "engine/sprite_frame_cache.h"

#include <gtest/gtest.h>

#include "engine/file_utils.h"
#include "engine/texture_cache.h"
#include "resource_fixture.h"
#include "support/property_list_writer.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;
using resources_test::LogCapture;
using resources_test::Picture;
using resources_test::ResourceTest;

// Builds one frame's key and dict. Rectangles and sizes go in as raw text, so a test controls the
// exact spelling the parser sees. Nothing is escaped, so names must not contain XML characters
// such as < or &.
std::string frameEntry(const std::string& name, const std::string& rect, const std::string& offset, bool rotated,
                       const std::string& sourceSize) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>sourceSize</key><string>" + sourceSize + "</string></dict>";
}

// `frames` is any number of key and dict pairs joined end to end, usually from frameEntry.
std::string atlas(const std::string& frames, const std::string& textureFileName) {
    return plistDocument("<dict><key>frames</key><dict>" + frames +
                                    "</dict><key>metadata</key><dict><key>textureFileName</key><string>" +
                                    textureFileName + "</string></dict></dict>");
}

class SpriteFrameCacheTest : public ResourceTest {
protected:
    SpriteFrameCache& cache = SpriteFrameCache::shared();
};

TEST_F(SpriteFrameCacheTest, ReadsEveryFieldOfEachFrame) {
    resources_test::writePng(root() / "GameScenes" / "players.png", Picture::filled(64, 32, Color4B(9, 9, 9, 255)));
    // The second rectangle has blanks inside its braces and must still read as 30, 0, 12, 18.
    write("GameScenes/players.plist",
          atlas(frameEntry("run_1.png", "{{2,4},{20,10}}", "{1.5,-2}", false, "{24,16}") +
                    frameEntry("kick.png", "{{30, 0},{ 12 , 18 }}", "{0,0}", true, "{12,18}"),
                "players.png"));
    // The plist is asked for by its bare name below, and GameScenes is the folder that holds it.
    engine::FileUtils::shared().setSearchPaths({"GameScenes"});
    ASSERT_TRUE(cache.addSpriteFramesWithFile("players.plist"));

    // Textures are looked up by full path, so a null here means the picture was not loaded or was
    // stored under some other key.
    engine::Texture* texture =
        engine::TextureCache::shared().getTextureForKey((root() / "GameScenes" / "players.png").string());
    ASSERT_NE(texture, nullptr);

    struct Expected {
        const char* name;
        Rect rect;
        Vec2 offset;
        bool rotated;
        Size sourceSize;
    };
    for (const Expected& e : {Expected{"run_1.png", {2, 4, 20, 10}, {1.5f, -2}, false, {24, 16}},
                              Expected{"kick.png", {30, 0, 12, 18}, {}, true, {12, 18}}}) {
        SCOPED_TRACE(e.name);
        SpriteFrame* frame = cache.getSpriteFrameByName(e.name);
        ASSERT_NE(frame, nullptr);
        // Compares pointers: both frames must share the one loaded texture.
        EXPECT_EQ(frame->getTexture(), texture);
        EXPECT_EQ(frame->getRect(), e.rect);
        EXPECT_EQ(frame->getOffset(), e.offset);
        EXPECT_EQ(frame->isRotated(), e.rotated);
        EXPECT_EQ(frame->getOriginalSize(), e.sourceSize);
    }
}

TEST_F(SpriteFrameCacheTest, PictureBesideTheAtlasWinsOverTheSearchPath) {
    // The atlas lives in a subfolder; a picture of the same name sits in the search folder too.
    resources_test::writePng(root() / "packs" / "horses" / "sheet.png", Picture::filled(8, 8, Color4B()));
    // The sizes tell the two sheets apart: 8 wide beside the atlas, 4 wide here.
    resources_test::writePng(root() / "Icons" / "sheet.png", Picture::filled(4, 4, Color4B()));
    resources_test::writePng(root() / "Icons" / "other.png", Picture::filled(2, 2, Color4B()));
    write("packs/horses/horse.plist", atlas(frameEntry("horse", "{{0,0},{8,8}}", "{0,0}", false, "{8,8}"), "sheet.png"));
    write("packs/horses/cone.plist", atlas(frameEntry("cone", "{{0,0},{2,2}}", "{0,0}", false, "{2,2}"), "other.png"));
    engine::FileUtils::shared().setSearchPaths({"Icons"});

    ASSERT_TRUE(cache.addSpriteFramesWithFile("packs/horses/horse.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("horse")->getTexture()->width(), 8);
    // Not beside the atlas: found through the search folders.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("packs/horses/cone.plist"));
    // Icons has the only other.png, so its full path proves the search folders were used.
    EXPECT_EQ(cache.getSpriteFrameByName("cone")->getTexture()->path(), (root() / "Icons" / "other.png").string());
}

// An atlas whose texture name leaves the resources (absolute, or through
// "..") has no picture: it is refused with a line naming it and its entry,
// and the picture outside, though there, is never read.
TEST_F(SpriteFrameCacheTest, ATextureNamedOutsideTheResourcesIsRefused) {
    // Sits next to the root, not in it, so TearDown does not delete it and the test removes it at
    // the end. The root's unique name keeps separate runs apart.
    const std::filesystem::path outside = root().parent_path() / (root().filename().string() + "_outside");
    resources_test::writePng(outside / "sheet.png", Picture::filled(8, 8, Color4B()));
    // Seen from packs/, the first ".." reaches the root and the second its parent, so this path
    // leads to a picture that really exists.
    const std::string climb = "../../" + outside.filename().string() + "/sheet.png";
    for (const std::string& name : {(outside / "sheet.png").string(), climb}) {
        SCOPED_TRACE(name);
        // Both rounds use the same plist name, so a refused atlas must not be remembered as
        // loaded, or the second round would succeed.
        write("packs/hostile.plist", atlas(frameEntry("horse", "{{0,0},{8,8}}", "{0,0}", false, "{8,8}"), name));
        resources_test::LogCapture log;
        EXPECT_FALSE(cache.addSpriteFramesWithFile("packs/hostile.plist"));
        EXPECT_EQ(log.countContaining("hostile.plist: metadata textureFileName names \"" + name + "\""), 1u);
        EXPECT_EQ(engine::TextureCache::shared().getTextureForKey((outside / "sheet.png").string()), nullptr);
    }
    std::filesystem::remove_all(outside);
}

TEST_F(SpriteFrameCacheTest, AddingALoadedAtlasAgainKeepsItsFrames) {
    resources_test::writePng(root() / "ui.png", Picture::filled(16, 16, Color4B()));
    write("ui.plist", atlas(frameEntry("button", "{{0,0},{8,4}}", "{0,0}", false, "{8,4}"), "ui.png"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("ui.plist"));
    // Holding a reference keeps the frame's address from being reused, so the pointer comparison
    // below really proves it is the same frame.
    engine::RefPtr<SpriteFrame> first = cache.getSpriteFrameByName("button");

    // The file changes on disk; adding it again by another name for the same file changes nothing.
    write("ui.plist", atlas(frameEntry("button", "{{8,8},{2,2}}", "{0,0}", false, "{2,2}") +
                                frameEntry("extra", "{{0,0},{1,1}}", "{0,0}", false, "{1,1}"),
                            "ui.png"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile((root() / "ui.plist").string()));
    EXPECT_EQ(cache.getSpriteFrameByName("button"), first.get());
    // The rectangle from the first reading, not the {{8,8},{2,2}} now on disk.
    EXPECT_EQ(first->getRect(), Rect(0, 0, 8, 4));
    LogCapture log;
    EXPECT_EQ(cache.getSpriteFrameByName("extra"), nullptr);

    // After removeAll the atlas is read afresh.
    cache.removeAll();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("ui.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("button")->getRect(), Rect(8, 8, 2, 2));
    // This name was looked up in vain above; that earlier miss must not hide the frame once it
    // exists.
    EXPECT_NE(cache.getSpriteFrameByName("extra"), nullptr);
}

TEST_F(SpriteFrameCacheTest, UnknownNamesAreLoggedOnceEach) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.getSpriteFrameByName("ghost.png"), nullptr);
        // The name is made of printf directives and has to reach the log letter for letter.
        EXPECT_EQ(cache.getSpriteFrameByName("%s%s%n"), nullptr);
    }
    // Six lookups of two names leave two lines, so repeats are recognised by name and not just
    // when they follow one another.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.countContaining("ghost.png"), 1u);
    EXPECT_EQ(log.countContaining("%s%s%n"), 1u);
}

TEST_F(SpriteFrameCacheTest, UnusableAtlasesAddNothingAndSayWhy) {
    resources_test::writePng(root() / "sheet.png", Picture::filled(4, 4, Color4B()));
    // A valid frame, so the missing picture is the only thing wrong with no_picture.plist.
    const std::string oneFrame = frameEntry("f", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}");
    write("no_picture.plist", atlas(oneFrame, "gone.png"));
    write("no_frames.plist", plistDocument("<dict><key>metadata</key><dict/></dict>"));
    // Neither element is closed, so this is not well-formed XML.
    write("broken.plist", "<plist><dict>");
    struct Case {
        const char* atlas;
        const char* named;  // what the log line must name
    };
    // For no_picture.plist the log must name the missing picture, since the atlas itself is there
    // and readable.
    for (const Case& c : {Case{"absent.plist", "absent.plist"}, Case{"no_picture.plist", "gone.png"},
                          Case{"no_frames.plist", "no_frames.plist"}, Case{"broken.plist", "broken.plist"}}) {
        SCOPED_TRACE(c.atlas);
        // A new capture each round starts from an empty list, so a line from an earlier case
        // cannot satisfy this one.
        LogCapture log;
        EXPECT_FALSE(cache.addSpriteFramesWithFile(c.atlas));
        EXPECT_GE(log.countContaining(c.named), 1u);
    }
    LogCapture log;
    // The frame "f" was listed in the atlas without a picture; finding it would mean a refused
    // atlas had left frames behind.
    EXPECT_EQ(cache.getSpriteFrameByName("f"), nullptr);
}

TEST_F(SpriteFrameCacheTest, FramesWithoutARectangleAreSkippedAndSourceSizeDefaultsToTheRect) {
    resources_test::writePng(root() / "sheet.png", Picture::filled(8, 8, Color4B()));
    write("sheet.plist", atlas("<key>frame_without_rect</key><dict><key>offset</key><string>{0,0}</string></dict>"
                               "<key>plain</key><dict><key>frame</key><string>{{1,1},{3,2}}</string></dict>",
                               "sheet.png"));
    LogCapture log;
    // One bad entry does not sink the atlas: the call succeeds and the frame after it is still
    // added.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(log.countContaining("frame_without_rect"), 1u);
    SpriteFrame* plain = cache.getSpriteFrameByName("plain");
    ASSERT_NE(plain, nullptr);
    // Taken from the size part of {{1,1},{3,2}}; the origin plays no part. The entry has no
    // rotated key either, which reads as false.
    EXPECT_EQ(plain->getOriginalSize(), Size(3, 2));
    EXPECT_FALSE(plain->isRotated());
}

}  // namespace
