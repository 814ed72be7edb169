#include "engine/texture.h"

#include <gtest/gtest.h>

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

Color4B pixelAt(const Texture& texture, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width()) +
                           static_cast<std::size_t>(x)) * 4;
    const auto& p = texture.pixels();
    return Color4B(p[i], p[i + 1], p[i + 2], p[i + 3]);
}

std::vector<std::uint64_t> destroyedIds;
void recordDestruction(std::uint64_t id) { destroyedIds.push_back(id); }

TEST(Texture, PixelCountMustMatchTheSize) {
    LogCapture log;
    EXPECT_EQ(Texture::createWithPixels(2, 2, std::vector<std::uint8_t>(15), "short.png"), nullptr);
    EXPECT_EQ(Texture::createWithPixels(-1, 4, {}, "negative.png"), nullptr);
    EXPECT_EQ(log.countContaining("short.png"), 1u);
    EXPECT_EQ(log.countContaining("negative.png"), 1u);

    RefPtr<Texture> texture = Texture::createWithPixels(1, 1, {1, 2, 3, 4});
    ASSERT_TRUE(texture);
    const std::uint64_t version = texture->version();
    texture->replacePixels(2, 1, {1, 2, 3});
    EXPECT_EQ(texture->width(), 1);
    EXPECT_EQ(texture->version(), version);
    engine::AutoreleasePool::shared().drain();
}

TEST(Texture, IdsAreUniqueVersionsCountReplacementsAndDestructionIsReported) {
    destroyedIds.clear();
    Texture::setDestructionObserver(recordDestruction);
    RefPtr<Texture> a = Texture::createWithPixels(1, 1, {0, 0, 0, 255});
    RefPtr<Texture> b = Texture::createWithPixels(0, 0, {});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->id(), b->id());

    const std::uint64_t before = a->version();
    a->replacePixels(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(a->version(), before + 1);
    EXPECT_EQ(a->size(), engine::Size(2, 1));
    EXPECT_EQ(pixelAt(*a, 1, 0), Color4B(5, 6, 7, 8));

    const std::uint64_t aId = a->id();
    a.reset();
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(destroyedIds, std::vector<std::uint64_t>{aId});
    Texture::setDestructionObserver(nullptr);
    b.reset();
}

class TextureCacheTest : public ResourceTest {};

TEST_F(TextureCacheTest, DecodesPngPixelsExactlyWithAlphaAndRowsFromTheTop) {
    Picture picture = Picture::filled(3, 2, Color4B(10, 20, 30, 255));
    picture.at(0, 0) = Color4B(255, 0, 0, 255);
    picture.at(2, 0) = Color4B(0, 255, 0, 128);
    picture.at(1, 1) = Color4B(0, 0, 255, 0);
    resources_test::writePng(root() / "Icons" / "corner.png", picture);
    engine::FileUtils::shared().setSearchPaths({"Icons"});

    Texture* texture = TextureCache::shared().addImage("corner.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->path(), (root() / "Icons" / "corner.png").string());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const Color4B expected = picture.at(x, y);
            const Color4B got = pixelAt(*texture, x, y);
            EXPECT_EQ(got.a, expected.a) << x << "," << y;
            if (expected.a) { EXPECT_EQ(got, expected) << x << "," << y; }
        }
}

TEST_F(TextureCacheTest, DecodesJpegToOpaquePixelsOfTheRightSize) {
    resources_test::writeJpeg(root() / "ground.jpg", Picture::filled(16, 8, Color4B(200, 100, 50, 255)));
    Texture* texture = TextureCache::shared().addImage("ground.jpg");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->size(), engine::Size(16, 8));
    const Color4B middle = pixelAt(*texture, 8, 4);
    EXPECT_EQ(middle.a, 255);
    EXPECT_NEAR(middle.r, 200, 6);
    EXPECT_NEAR(middle.g, 100, 6);
    EXPECT_NEAR(middle.b, 50, 6);
}

TEST_F(TextureCacheTest, KeyedByFullPathWhicheverWayThePictureIsNamed) {
    resources_test::writePng(root() / "Icons" / "ball.png", Picture::filled(2, 2, Color4B(1, 2, 3, 255)));
    resources_test::writePng(root() / "ball.png", Picture::filled(4, 4, Color4B(1, 2, 3, 255)));
    engine::FileUtils::shared().setSearchPaths({"Icons"});
    TextureCache& cache = TextureCache::shared();

    Texture* byName = cache.addImage("ball.png");
    const std::string fullPath = (root() / "Icons" / "ball.png").string();
    EXPECT_EQ(cache.addImage(fullPath), byName);
    EXPECT_EQ(cache.getTextureForKey(fullPath), byName);
    EXPECT_EQ(cache.getTextureForKey("ball.png"), nullptr);

    // The same bare name under another folder is another picture.
    Texture* atRoot = cache.addImage((root() / "ball.png").string());
    ASSERT_NE(atRoot, nullptr);
    EXPECT_NE(atRoot, byName);
    EXPECT_EQ(atRoot->width(), 4);

    // The cache keeps its pictures alive across pool drains until removeAll.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(cache.getTextureForKey(fullPath)->width(), 2);
    cache.removeAll();
    EXPECT_EQ(cache.getTextureForKey(fullPath), nullptr);
}

TEST_F(TextureCacheTest, MissingOrUndecodablePicturesAreNullAndNamedInTheLog) {
    write("fake.png", "this is not a picture");
    write("half.png", std::string("\x89PNG\r\n\x1a\n", 8));
    for (const char* name : {"absent.png", "fake.png", "half.png"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(TextureCache::shared().addImage(name), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.countContaining(name), 1u);
    }
}

}  // namespace
