// The horse's own rules: its rating and speed, the gait rotation, prices,
// and the coat rows of its run frames.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "sidegames/horse.h"

namespace {

// Pins what the expected numbers rest on, the window size and the state of both random generators,
// before each test. Horses come from horse(), which wraps them in a counted reference; those
// references leave scope with the test body, before TearDown drains the autorelease pool.
class HorseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Twice the design diagonal: the speed's window factor is 2.
        engine::Director::getInstance()->setWindowSize(engine::Size(640.0f, 960.0f));
        // Tests that replay a draw seed the C generator again themselves; the others run on from
        // this seed, so their outcome is the same on every run.
        engine::seedCRandom(11);
        engine::seedRandom(11);
    }
    void TearDown() override {
        // The director is shared by the whole process, so the size must go back before another
        // test reads it.
        engine::Director::getInstance()->setWindowSize(engine::Size(320.0f, 480.0f));
        engine::AutoreleasePool::shared().drain();
    }
    static engine::RefPtr<Horse> horse(int stars, int condition) {
        return engine::RefPtr<Horse>(Horse::horseWithName("Test", stars, condition));
    }
};

struct RatingCase {
    int stars;
    int condition;
    int rating;
};

// The rows 5/80 and 3/79 sit on either side of the point where condition starts to cost: at 80
// five stars stay 5, at 79 three stars drop to 2. The rows with condition 0 hold the floor, since
// both five stars and one star end at 1.
TEST_F(HorseTest, PoorConditionLowersTheRatingButNeverBelowOne) {
    const RatingCase cases[] = {
        {5, 100, 5}, {5, 80, 5}, {5, 40, 2}, {5, 0, 1}, {3, 79, 2}, {4, 60, 3}, {1, 0, 1}, {2, 20, 1},
    };
    for (const RatingCase& c : cases) {
        EXPECT_EQ(horse(c.stars, c.condition)->speedRating, c.rating) << c.stars << " stars, condition " << c.condition;
    }
}

// Takes the two draws itself, seeds again, and lets initSpeed take the same two. The horse is made
// before the seeding so that no draw made during its creation can shift the pair. The order
// matters too, because the first draw is reduced modulo 10 and the second modulo 6.
TEST_F(HorseTest, StartingSpeedIsTheRatingPlusTwoDrawsScaledByTheDiagonal) {
    for (unsigned seed : {1u, 2u, 3u, 99u, 12345u}) {
        engine::RefPtr<Horse> h = horse(4, 100);
        engine::seedCRandom(seed);
        const int spread = engine::cRandom() % 10;
        const int weight = engine::cRandom() % 6;
        engine::seedCRandom(seed);
        h->initSpeed();
        // With spread 4 and weight 2 the sum is 0.012 + 0.024 = 0.036, and the window factor from
        // SetUp doubles it to 0.072.
        EXPECT_FLOAT_EQ(h->velocity, static_cast<float>((4 * 0.003 + spread * 0.003 * weight) * 2.0)) << seed;
    }
    // With both random parts 0 only the rating counts.
    engine::RefPtr<Horse> h = horse(3, 100);
    for (unsigned seed = 1; seed < 500; ++seed) {
        engine::seedCRandom(seed);
        const int spread = engine::cRandom() % 10;
        const int weight = engine::cRandom() % 6;
        // The random term is a product, so one draw of 0 is enough to remove it. Three stars then
        // give 0.009 * 2 = 0.018.
        if (spread * weight != 0) continue;
        engine::seedCRandom(seed);
        h->initSpeed();
        EXPECT_FLOAT_EQ(h->velocity, static_cast<float>(3 * 0.003 * 2.0));
        return;
    }
    // Reached only when the loop found no usable seed; without it the test would pass having
    // compared nothing.
    FAIL() << "no seed below 500 gives two random parts of 0";
}

TEST_F(HorseTest, EachUpdateAddsTheRatingsPushAndARandomPartOfUpToAQuarterOfAPush) {
    for (int stars = 1; stars <= 5; ++stars) {
        engine::RefPtr<Horse> h = horse(stars, 100);
        h->trackX = 200.0f;
        bool sawSlower = false;
        for (int update = 0; update < 200; ++update) {
            const float before = h->velocity;
            h->changeSpeed(false);
            const double gained = h->velocity - before;
            const double randomPart = gained - stars * 0.01;
            // The random part is a whole number of 0.005 steps, at most seven.
            const double steps = randomPart / 0.005;
            // The velocity is a float that keeps growing, so the difference of two neighbouring
            // values carries rounding error, and dividing by 0.005 magnifies it 200 times. Hence
            // the loose tolerance.
            EXPECT_NEAR(steps, std::round(steps), 1e-2) << stars << " stars";
            EXPECT_LE(std::fabs(randomPart), 0.035 + 1e-6) << stars << " stars";
            sawSlower = sawSlower || randomPart < -1e-6;
        }
        EXPECT_TRUE(sawSlower) << "the random part pulls back too";
    }
}

// One star gives the smallest push, 0.01, so a single backward step of 0.005 would show as a gain
// of only 0.005 and fail.
TEST_F(HorseTest, TheUsersHorseNearTheStartIsOnlyPushedOn) {
    engine::RefPtr<Horse> h = horse(1, 100);
    h->highlighted = true;
    h->trackX = 10.0f;
    for (int update = 0; update < 200; ++update) {
        const float before = h->velocity;
        h->changeSpeed(false);
        EXPECT_GE(h->velocity - before, 0.01f - 1e-6f);
    }
}

TEST_F(HorseTest, StoppingStandsTheHorseStill) {
    engine::RefPtr<Horse> h = horse(5, 100);
    h->changeSpeed(false);
    // Makes sure the horse was moving, or the zero below would prove nothing.
    ASSERT_GT(h->velocity, 0.0f);
    h->changeSpeed(true);
    EXPECT_EQ(h->velocity, 0.0f);
}

// A draw of 6 must give 7, 8, 1, 2, 3, 4, 5, 6: the frames count from 1 and wrap after 8.
TEST_F(HorseTest, GaitIsTheBaseCycleRotatedByTheDraw) {
    for (unsigned seed : {1u, 5u, 8u, 77u, 1000u}) {
        engine::seedCRandom(seed);
        const int start = engine::cRandom() % 8;
        engine::RefPtr<Horse> h = horse(3, 100);
        // Seeded again after the horse is made, so that initAnimationSequence gets the very draw
        // that start was read from.
        engine::seedCRandom(seed);
        h->initAnimationSequence();
        ASSERT_EQ(h->gaitSequence.size(), 8u);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(h->gaitSequence[static_cast<std::size_t>(i)], (start + i) % 8 + 1) << seed;
    }
}

TEST_F(HorseTest, CoatIsOneOfFourAndAllFourAppear) {
    bool seen[Horse::CoatCount] = {};
    for (int i = 0; i < 64; ++i) {
        const int coat = horse(3, 100)->colourIndex;
        // These two stop the test before a bad coat could index outside seen.
        ASSERT_GE(coat, 0);
        ASSERT_LT(coat, Horse::CoatCount);
        seen[coat] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

// Star counts outside 1 to 5 cost 0 on both sides of the range. This test does not use the
// fixture, so it drains the pool itself.
TEST(HorsePrice, ByStars) {
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 100}, {2, 200}, {3, 500}, {4, 1000}, {5, 2500}, {6, 0}};
    for (auto [stars, price] : cases) EXPECT_EQ(Horse::getPriceWithStar(stars), price) << stars;
    engine::RefPtr<Horse> h(Horse::horseWithName("Priced", 4, 100));
    EXPECT_EQ(h->getPrice(), 1000);
    engine::AutoreleasePool::shared().drain();
}

TEST_F(HorseTest, RunFramesAreReadFromTheirCoatsRow) {
    engine::FileUtils::shared().setResourceRoots({engine::findResourcePack()});
    engine::FileUtils::shared().setSearchPaths({"Icons"});
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("horse.plist"));
    for (int coat = 0; coat < Horse::CoatCount; ++coat) {
        engine::RefPtr<Horse> h = horse(3, 100);
        // Overrides the coat drawn at creation, so that each row is visited exactly once.
        h->colourIndex = coat;
        // A frame of this coat put somewhere else in the atlas is moved back to the coat's row.
        const std::string moved = "horse_" + std::to_string(coat) + "_run_1.png";
        engine::SpriteFrame* original = cache.getSpriteFrameByName(moved);
        ASSERT_NE(original, nullptr);
        engine::Rect elsewhere = original->getRect();
        elsewhere.origin.y = 3.0f;
        // Stored under the same name with only the y changed, so the animation below has to
        // correct that frame to pass the row check.
        cache.addSpriteFrame(engine::SpriteFrame::create(original->getTexture(), elsewhere, original->isRotated(),
                                                         original->getOffset(), original->getOriginalSize()),
                             moved);
        engine::RefPtr<engine::Animation> run(h->getHorseAnimation());
        ASSERT_NE(run.get(), nullptr);
        ASSERT_EQ(run->getFrames().size(), 8u);
        for (const auto& frame : run->getFrames()) {
            EXPECT_EQ(frame->getRect().origin.y, Horse::coatRowY(coat)) << "coat " << coat;
        }
    }
    // The cache is shared, and the displaced frames must not reach later tests.
    cache.removeAll();
}

TEST_F(HorseTest, EachLayersGaitIsBuiltOnceARace) {
    engine::FileUtils::shared().setResourceRoots({engine::findResourcePack()});
    engine::FileUtils::shared().setSearchPaths({"Icons"});
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("horse.plist"));
    engine::RefPtr<Horse> h = horse(3, 100);
    // Holding the first animation keeps its address from being reused, so the later check that the
    // new race's animation is a different object stays meaningful.
    engine::RefPtr<engine::Animation> run(h->getHorseAnimation());
    ASSERT_NE(run.get(), nullptr);
    EXPECT_EQ(h->getHorseAnimation(), run.get()) << "kept, not built again";
    engine::Animation* shirt = h->getShirtAnimation();
    ASSERT_NE(shirt, nullptr);
    EXPECT_NE(shirt, run.get());
    EXPECT_EQ(h->getShirtAnimation(), shirt);
    ASSERT_EQ(shirt->getFrames().size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        // Frame i follows the horse's own gait: a sequence starting at 3 must begin with
        // horse_player_shirt_3.png.
        EXPECT_EQ(shirt->getFrames()[i].get(),
                  cache.getSpriteFrameByName("horse_player_shirt_" + std::to_string(h->gaitSequence[i]) + ".png"));
    }

    h->prepareForRace();
    engine::Animation* again = h->getHorseAnimation();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, run.get()) << "a new race reads its frames afresh";
    ASSERT_EQ(again->getFrames().size(), run->getFrames().size());
    for (std::size_t i = 0; i < again->getFrames().size(); ++i) {
        // Compared by pointer: the animation is new, but it must hold the same cached frames in
        // the same order.
        EXPECT_EQ(again->getFrames()[i].get(), run->getFrames()[i].get());
    }
    cache.removeAll();
}

}  // namespace
