/*
 * Checks how textures hold, replace and decode their pixels, and how the shared cache keys, keeps
 * and refuses picture files. Plain tests build textures from byte lists or decode callbacks, while
 * the cache tests write sound and damaged files under the fixture's root and load them with
 * addImage(). A texture can know its size before its pixels exist, so tests look at hasPixels()
 * before pixels() or pixelAt(), either of which runs a pending decode. Tests that build textures
 * directly drain the shared autorelease pool, which may still hold them.
 */
#include "engine/texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/file_utils.h"
#include "engine/texture_cache.h"
#include "resource_fixture.h"

namespace {

using engine::Color4B;
using engine::RefPtr;
using engine::Texture;
using engine::TextureCache;
using resources_test::LogCapture;
using resources_test::Picture;
using resources_test::ResourceTest;

// Reads pixels(), so a texture still waiting for its decode is decoded by this call. Nothing is
// clamped: x and y must lie inside the texture.
Color4B pixelAt(const Texture& texture, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width()) +
                           static_cast<std::size_t>(x)) * 4;
    // One reference serves all four reads, so pixels() is called once a lookup.
    const auto& p = texture.pixels();
    return Color4B(p[i], p[i + 1], p[i + 2], p[i + 3]);
}

// The observer receives just an id and has no test object to write to, so the list belongs to the
// whole file and keeps its content between tests. A test that uses it clears it first.
std::vector<std::uint64_t> destroyedIds;
void recordDestruction(std::uint64_t id) { destroyedIds.push_back(id); }

TEST(Texture, PixelCountMustMatchTheSize) {
    LogCapture log;
    // A 2 x 2 texture needs 2 * 2 * 4 = 16 bytes, and this list is one short.
    EXPECT_EQ(Texture::createWithPixels(2, 2, std::vector<std::uint8_t>(15), "short.png"), nullptr);
    EXPECT_EQ(Texture::createWithPixels(-1, 4, {}, "negative.png"), nullptr);
    // The name handed to the factory has to reach the log, once for each refusal.
    EXPECT_EQ(log.countContaining("short.png"), 1u);
    EXPECT_EQ(log.countContaining("negative.png"), 1u);

    // A deferred texture with a side of 0 is refused, unlike the empty 0 x 0 texture that the next
    // test makes with createWithPixels.
    EXPECT_EQ(Texture::createDecodedOnFirstUse(0, 3, [] { return std::vector<std::uint8_t>(); }, "flat.png"), nullptr);
    EXPECT_EQ(Texture::createDecodedOnFirstUse(2, 2, nullptr, "undecodable.png"), nullptr);
    EXPECT_EQ(log.countContaining("flat.png"), 1u);
    EXPECT_EQ(log.countContaining("undecodable.png"), 1u);

    RefPtr<Texture> texture = Texture::createWithPixels(1, 1, {1, 2, 3, 4});
    ASSERT_TRUE(texture);
    const std::uint64_t version = texture->version();
    // 2 x 1 needs 8 bytes and gets 3. A refused replacement must leave both the size and the
    // version as they were.
    texture->replacePixels(2, 1, {1, 2, 3});
    EXPECT_EQ(texture->width(), 1);
    EXPECT_EQ(texture->version(), version);
    // Lets go of the references the pool still holds, so these textures do not live on into the
    // next test.
    engine::AutoreleasePool::shared().drain();
}

TEST(Texture, IdsAreUniqueVersionsCountReplacementsAndDestructionIsReported) {
    destroyedIds.clear();
    Texture::setDestructionObserver(recordDestruction);
    RefPtr<Texture> a = Texture::createWithPixels(1, 1, {0, 0, 0, 255});
    // Zero sides with zero bytes match each other, so this is a valid texture and not a failed
    // one.
    RefPtr<Texture> b = Texture::createWithPixels(0, 0, {});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->id(), b->id());

    const std::uint64_t before = a->version();
    // Size and pixels change together: 2 x 1 comes with 8 bytes, and the version goes up by
    // exactly one.
    a->replacePixels(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(a->version(), before + 1);
    EXPECT_EQ(a->size(), engine::Size(2, 1));
    // Pixel (1,0) starts at byte 4, so it holds the values 5 to 8.
    EXPECT_EQ(pixelAt(*a, 1, 0), Color4B(5, 6, 7, 8));

    // Read while the texture still exists, because the pointer is gone after the reset.
    const std::uint64_t aId = a->id();
    a.reset();
    // The reset gives up the test's own reference. The pool may hold another, so destruction can
    // be expected only once it has been drained.
    engine::AutoreleasePool::shared().drain();
    // Just one id: b is still held here and must not be reported.
    EXPECT_EQ(destroyedIds, std::vector<std::uint64_t>{aId});
    // The observer is removed before b is released, so neither b nor a texture of a later test
    // adds to the list.
    Texture::setDestructionObserver(nullptr);
    b.reset();
}

TEST(Texture, PendingPixelsAreDecodedOnceOnFirstUseOrReplacedUnused) {
    int decodes = 0;
    // Counts its runs through a reference to the local variable, which shows when, and how often,
    // a texture decodes.
    auto decodeRed = [&decodes] {
        ++decodes;
        return std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 255};
    };
    RefPtr<Texture> used = Texture::createDecodedOnFirstUse(2, 1, decodeRed, "red.png");
    ASSERT_TRUE(used);
    // The size comes from the factory's arguments. Reading it must not start the decode.
    EXPECT_EQ(used->size(), engine::Size(2, 1));
    EXPECT_FALSE(used->hasPixels());
    EXPECT_EQ(decodes, 0);
    // The first look at a pixel runs the decode. The pixels() call after it reuses the result, so
    // the count stays at 1.
    EXPECT_EQ(pixelAt(*used, 1, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(used->pixels().size(), 8u);
    EXPECT_TRUE(used->hasPixels());
    EXPECT_EQ(decodes, 1);

    // A label-style replacement before anything drew it: the pending decode never runs.
    RefPtr<Texture> replaced = Texture::createDecodedOnFirstUse(2, 1, decodeRed, "replaced.png");
    const std::uint64_t version = replaced->version();
    // The new size differs from the pending one, so what follows cannot come from the old
    // callback. The version rises by one, as it does for decoded pixels.
    replaced->replacePixels(1, 1, {0, 0, 255, 255});
    EXPECT_EQ(replaced->version(), version + 1);
    EXPECT_EQ(pixelAt(*replaced, 0, 0), Color4B(0, 0, 255, 255));
    // Still the one decode of the first texture.
    EXPECT_EQ(decodes, 1);
    engine::AutoreleasePool::shared().drain();
}

TEST(Texture, PendingPixelsOfTheWrongCountAreLoggedOnceAndTransparent) {
    LogCapture log;
    RefPtr<Texture> texture =
        Texture::createDecodedOnFirstUse(2, 2, [] { return std::vector<std::uint8_t>(12, 255); }, "cut.png");
    ASSERT_TRUE(texture);
    // The wrong count cannot be known before the callback runs, so creation succeeds without a
    // word.
    EXPECT_TRUE(log.lines().empty());
    // The callback returns 12 bytes where 2 * 2 * 4 = 16 are needed. The texture keeps its size
    // and becomes 16 zero bytes, which is fully transparent.
    EXPECT_EQ(texture->pixels(), std::vector<std::uint8_t>(16, 0));
    // A second use must neither decode nor log again.
    texture->pixels();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.countContaining("picture cannot be decoded: cut.png"), 1u);
    engine::AutoreleasePool::shared().drain();
}

class TextureCacheTest : public ResourceTest {
protected:
    // Binary mode keeps the bytes as they are on every platform. A file that cannot be opened
    // gives an empty string.
    std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(TextureCacheTest, SizesPicturesByTheirHeaderAndDecodesThemWhenFirstUsed) {
    // A JPEG may carry segments and fill bytes before the frame that gives its size.
    resources_test::writeJpeg(root() / "plain.jpg", Picture::filled(24, 10, Color4B(90, 160, 40, 255)));
    const std::string plain = readFile(root() / "plain.jpg");
    // A JPEG comment segment: the marker FF FE, then the length 0x000D = 13, which counts its own
    // two bytes and the 11 letters. The explicit 15 is needed because the text contains a zero
    // byte.
    const std::string comment = std::string("\xFF\xFE\x00\x0Dnot a frame", 15);
    // The segment goes in after the two-byte start marker, and two FF bytes then pad the next
    // marker. A reader that expects the frame at a fixed place would miss the size.
    write("annotated.jpg", plain.substr(0, 2) + comment + std::string("\xFF\xFF", 2) + plain.substr(2));
    resources_test::writePng(root() / "wide.png", Picture::filled(33, 7, Color4B(4, 5, 6, 200)));
    struct Case {
        const char* name;
        int width, height;
        Color4B middle;
    };
    const Case cases[] = {{"plain.jpg", 24, 10, Color4B(90, 160, 40, 255)},
                          {"annotated.jpg", 24, 10, Color4B(90, 160, 40, 255)},
                          {"wide.png", 33, 7, Color4B(4, 5, 6, 200)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Texture* texture = TextureCache::shared().addImage(c.name);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->size(), engine::Size(static_cast<float>(c.width), static_cast<float>(c.height)));
        // The order matters: the size has been read already, the pixels must still be waiting, and
        // the next line decodes them.
        EXPECT_FALSE(texture->hasPixels());
        const Color4B middle = pixelAt(*texture, c.width / 2, c.height / 2);
        EXPECT_TRUE(texture->hasPixels());
        EXPECT_EQ(texture->pixels().size(), static_cast<std::size_t>(c.width * c.height * 4));
        // JPEG is lossy, so colours may be off by up to 6. Alpha is compared exactly.
        EXPECT_NEAR(middle.r, c.middle.r, 6);
        EXPECT_NEAR(middle.g, c.middle.g, 6);
        EXPECT_NEAR(middle.b, c.middle.b, 6);
        EXPECT_EQ(middle.a, c.middle.a);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(TextureCacheTest, APictureWhoseBodyIsBrokenIsLoggedWhenFirstUsedAndDrawnTransparent) {
    resources_test::writePng(root() / "whole.png", Picture::filled(5, 3, Color4B(9, 9, 9, 255)));
    // A PNG starts with 8 signature bytes and a 25-byte header chunk: 4 length, 4 type, 13 data
    // and 4 checksum. Those 33 bytes give the size, and ten more end inside the next chunk, which
    // takes at least 12.
    const std::string whole = readFile(root() / "whole.png");
    // The signature and the size chunk, then the pixels cut short.
    write("cut.png", whole.substr(0, 8 + 25 + 10));
    LogCapture log;
    Texture* texture = TextureCache::shared().addImage("cut.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->size(), engine::Size(5, 3));
    EXPECT_TRUE(log.lines().empty());
    // The header was good, so the size stays 5 x 3 and the failed decode leaves 5 * 3 * 4 = 60
    // zero bytes.
    EXPECT_EQ(texture->pixels(), std::vector<std::uint8_t>(5 * 3 * 4, 0));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.countContaining("cut.png"), 1u);
}

TEST_F(TextureCacheTest, DecodesPngPixelsExactlyWithAlphaAndRowsFromTheTop) {
    Picture picture = Picture::filled(3, 2, Color4B(10, 20, 30, 255));
    // Three marked pixels, no two in the same column, reveal a picture turned upside down,
    // mirrored, or with its channels exchanged.
    picture.at(0, 0) = Color4B(255, 0, 0, 255);
    picture.at(2, 0) = Color4B(0, 255, 0, 128);
    picture.at(1, 1) = Color4B(0, 0, 255, 0);
    resources_test::writePng(root() / "Icons" / "corner.png", picture);
    engine::FileUtils::shared().setSearchPaths({"Icons"});

    Texture* texture = TextureCache::shared().addImage("corner.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    // The bare name is resolved through the search path, and the texture reports the full path it
    // came from.
    EXPECT_EQ(texture->path(), (root() / "Icons" / "corner.png").string());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const Color4B expected = picture.at(x, y);
            const Color4B got = pixelAt(*texture, x, y);
            EXPECT_EQ(got.a, expected.a) << x << "," << y;
            // A pixel with alpha 0 shows no colour, so its blue need not survive loading. The
            // half-transparent green must come back exactly.
            if (expected.a) { EXPECT_EQ(got, expected) << x << "," << y; }
        }
}

TEST_F(TextureCacheTest, DecodesJpegToOpaquePixelsOfTheRightSize) {
    resources_test::writeJpeg(root() / "ground.jpg", Picture::filled(16, 8, Color4B(200, 100, 50, 255)));
    Texture* texture = TextureCache::shared().addImage("ground.jpg");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->size(), engine::Size(16, 8));
    const Color4B middle = pixelAt(*texture, 8, 4);
    // JPEG carries no alpha, so the decoder has to fill in 255.
    EXPECT_EQ(middle.a, 255);
    EXPECT_NEAR(middle.r, 200, 6);
    EXPECT_NEAR(middle.g, 100, 6);
    EXPECT_NEAR(middle.b, 50, 6);
}

TEST_F(TextureCacheTest, KeyedByFullPathWhicheverWayThePictureIsNamed) {
    // The two files share a name but differ in size, 2 x 2 and 4 x 4, so the width tells which one
    // was loaded.
    resources_test::writePng(root() / "Icons" / "ball.png", Picture::filled(2, 2, Color4B(1, 2, 3, 255)));
    resources_test::writePng(root() / "ball.png", Picture::filled(4, 4, Color4B(1, 2, 3, 255)));
    engine::FileUtils::shared().setSearchPaths({"Icons"});
    TextureCache& cache = TextureCache::shared();

    Texture* byName = cache.addImage("ball.png");
    const std::string fullPath = (root() / "Icons" / "ball.png").string();
    // Loading by full path must find the texture made from the bare name, not create a second one.
    EXPECT_EQ(cache.addImage(fullPath), byName);
    EXPECT_EQ(cache.getTextureForKey(fullPath), byName);
    // Looking up a key does no search, so a bare name is not a key even after a load by that name.
    EXPECT_EQ(cache.getTextureForKey("ball.png"), nullptr);

    // The same bare name under another folder is another picture.
    Texture* atRoot = cache.addImage((root() / "ball.png").string());
    ASSERT_NE(atRoot, nullptr);
    EXPECT_NE(atRoot, byName);
    EXPECT_EQ(atRoot->width(), 4);

    // The cache keeps its pictures alive across pool drains until removeAll.
    engine::AutoreleasePool::shared().drain();
    // Reading the width through the pointer checks that the texture is alive, not merely still
    // listed.
    EXPECT_EQ(cache.getTextureForKey(fullPath)->width(), 2);
    cache.removeAll();
    EXPECT_EQ(cache.getTextureForKey(fullPath), nullptr);
}

TEST_F(TextureCacheTest, MissingOrUndecodablePicturesAreNullAndNamedInTheLog) {
    write("fake.png", "this is not a picture");
    // The PNG signature alone, with no header chunk to take a size from.
    write("half.png", std::string("\x89PNG\r\n\x1a\n", 8));
    // Headers that give no size: decoded at once, and refused.
    write("flat.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x04\x08\x06\0\0\0\0\0\0\0", 33));
    // Start of image, an empty scan segment of length 2, then end of image: the scan comes with no
    // frame before it, so no size is given.
    write("scan-first.jpg", std::string("\xFF\xD8\xFF\xDA\x00\x02\xFF\xD9", 8));
    // One log line for each refusal, naming the file. In flat.png the header gives width 0 and
    // height 4.
    for (const char* name : {"absent.png", "fake.png", "half.png", "flat.png", "scan-first.jpg"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(TextureCache::shared().addImage(name), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.countContaining(name), 1u);
    }
}

}  // namespace
