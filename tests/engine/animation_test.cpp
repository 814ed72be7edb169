// Frame animation on real sprites: which frame shows when, loops, the
// restore option, and animations built from picture files.

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "action_fixture.h"
#include "engine/action_instant.h"
#include "engine/animation.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "resource_fixture.h"

namespace engine::testing {
namespace {

// Gives each test a sprite showing frame 3, while the animations mostly use frames 0 to 2. A
// restored sprite can therefore be told from one left on an animation frame.
class AnimationTest : public ActionTest {
protected:
    // The base set-up comes first because the sprite is added to the running scene at the end.
    void SetUp() override {
        ActionTest::SetUp();
        // Four pixels in one row at four bytes each, hence 16 bytes. They are all white: the tests
        // tell frames apart by pointer and never by picture.
        RefPtr<Texture> texture = Texture::createWithPixels(4, 1, std::vector<std::uint8_t>(16, 255));
        for (int i = 0; i < 4; ++i) {
            frames_.emplace_back(SpriteFrame::create(texture, Rect(static_cast<float>(i), 0.0f, 1.0f, 1.0f), false, Vec2(),
                                                     Size(1.0f, 1.0f)));
        }
        sprite = Sprite::createWithSpriteFrame(original());
        Director::getInstance()->getRunningScene()->addChild(sprite);
    }

    void TearDown() override {
        sprite.reset();
        TextureCache::shared().removeAll();
        ActionTest::TearDown();
    }

    SpriteFrame* original() const { return frames_[3].get(); }
    // Borrowed from the list the fixture holds. The index has to be 0 to 3, as nothing checks it.
    SpriteFrame* frame(int i) const { return frames_[static_cast<std::size_t>(i)].get(); }
    // Three frames of 0.1 s each.
    Animation* threeFrames() const { return Animation::create({frame(0), frame(1), frame(2)}, 0.1f); }

    struct FrameAtTime {
        int frames;  // of 1/60 s since the start
        int expectedFrame;
    };
    // Runs frames up to each check in turn and looks at the frame shown.
    template <std::size_t N>
    void expectFramesAt(const FrameAtTime (&checks)[N]) {
        // The checks give frame counts from the start, so just the difference to the previous
        // check is run: {1, 3, 9} runs 1, 2 and 6 frames. A table must therefore be in ascending
        // order.
        int elapsed = 0;
        for (const FrameAtTime check : checks) {
            SCOPED_TRACE(check.frames);
            frames(check.frames - elapsed);
            elapsed = check.frames;
            EXPECT_EQ(sprite->getSpriteFrame(), frame(check.expectedFrame));
        }
    }

    RefPtr<Sprite> sprite;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
};


TEST_F(AnimationTest, EachFrameShowsForItsDelayAndTheEndShowsTheLast) {
    sprite->runAction(Animate::create(threeFrames()));
    // A delay of 0.1 s is 6 frames of 1/60 s, so the picture changes at 6 and 12 and the animation
    // ends at 18. The checks before the end stay clear of those edges, where float drift could
    // decide which frame shows.
    const FrameAtTime checks[] = {{1, 0}, {3, 0}, {9, 1}, {15, 2}, {18, 2}};
    expectFramesAt(checks);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationTest, LoopsPlayTheFramesAgainAndLengthenTheAnimation) {
    Animation* animation = threeFrames();
    animation->setLoops(2);
    // Two loops of three frames at 0.1 s each. The second loop starts at frame 18, so the checks
    // at 21, 27 and 33 fall in the middle of its three pictures, and 36 is the end.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.6f);
    sprite->runAction(Animate::create(animation));
    const FrameAtTime checks[] = {{15, 2}, {21, 0}, {27, 1}, {33, 2}, {36, 2}};
    expectFramesAt(checks);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

struct RestoreCase {
    const char* name;
    bool restore;
    int framesRun;  // 18 frames end the animation
    int expectedFrame;
};

TEST_F(AnimationTest, TheRestoreOptionPutsBackTheOriginalFrameWhenTheAnimateStops) {
    const RestoreCase cases[] = {
        {"ended, restoring", true, 18, 3},
        {"ended, not restoring", false, 18, 2},
        {"stopped early, restoring", true, 9, 3},
        {"stopped early, not restoring", false, 9, 1},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left the sprite on an animation frame, and the frame showing
        // when the Animate starts is the one it restores.
        sprite->setSpriteFrame(original());
        Animation* animation = threeFrames();
        animation->setRestoreOriginalFrame(c.restore);
        sprite->runAction(Animate::create(animation));
        frames(c.framesRun);
        // Has nothing left to stop in the cases that ran all 18 frames. In the others it
        // interrupts the Animate after 0.15 s, on frame 1, and the restore has to happen on this
        // path too.
        sprite->stopAllActions();
        EXPECT_EQ(sprite->getSpriteFrame(), frame(c.expectedFrame));
    }
}

TEST_F(AnimationTest, ASpinLoopedForeverCarriesTimeAcrossCycles) {
    sprite->runAction(RepeatForever::create(Animate::create(threeFrames())));
    // One cycle is 0.3 s, so 0.05 s is left over for the next and shows frame 0. After another 0.1
    // s the cycle is 0.15 s in, on frame 1. Dropping the leftover would put it at 0.1 s, right on
    // the edge between the two.
    step(0.35f);
    EXPECT_EQ(sprite->getSpriteFrame(), frame(0));
    step(0.1f);
    EXPECT_EQ(sprite->getSpriteFrame(), frame(1));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimationTest, ACycleThatRestartsItselfFromItsCallbackKeepsPlaying) {
    int cycles = 0;
    // A named std::function, since a lambda cannot call itself by name. It captures locals by
    // reference, so the callback may run only while this test body does.
    std::function<void()> animate = [&] {
        ++cycles;
        sprite->runAction(Sequence::create(Animate::create(threeFrames()), CallFunc::create(animate)));
    };
    animate();
    // Cycles start at frames 0, 18, 36 and 54, which makes four, and the fourth is 9 frames in, on
    // frame 1. A frame lost at each restart would shift that picture.
    frames(18 * 3 + 9);
    EXPECT_EQ(cycles, 4);
    EXPECT_EQ(sprite->getSpriteFrame(), frame(1));
}

// The rounds of a chain, as the reference plays them one Animate at a time,
// each started from a callback at the end of the one before.
void runOneByOne(Sprite* sprite, const std::vector<RefPtr<Animation>>& rounds, std::size_t next, int* ended) {
    // Past the last round nothing new is started. The counter lets the caller see that the chain
    // came to its end, and did so once.
    if (next == rounds.size()) {
        ++*ended;
        return;
    }
    // The capture copies the whole list, so the animations stay alive until the callback runs. The
    // counter is captured as a pointer and has to outlive the chain.
    sprite->runAction(Sequence::create(Animate::create(rounds[next].get()), CallFunc::create([=] {
        runOneByOne(sprite, rounds, next + 1, ended);
    })));
}

struct ChainCase {
    const char* label;
    bool randomSteps;  // else 1/60 s
};

TEST_F(AnimationTest, ChainedRoundsShowTheFramesOfAnimatesStartedOneByOneOnTheSameSteps) {
    for (const ChainCase c : {ChainCase{"even frames", false}, ChainCase{"uneven frames, some of no time", true}}) {
        SCOPED_TRACE(c.label);
        Animation* twoSlow = Animation::create({frame(3), frame(1)}, 0.25f);
        Animation* looped = threeFrames();
        looped->setLoops(2);
        // The rounds last 0.3, 0.5, 0.6 and 0.3 s, with different delays and loop counts, so that
        // carrying time from one round into the next is tried between unlike neighbours.
        const std::vector<RefPtr<Animation>> rounds{threeFrames(), twoSlow, looped, threeFrames()};
        sprite->setSpriteFrame(original());
        std::size_t asked = 0;
        // Asked for the next animation when a round ends. Requests 1 to 3 hand out rounds[1] to
        // rounds[3]; the fourth gets null, which ends the chain and leaves the count at
        // rounds.size().
        sprite->runAction(AnimateCycles::create(rounds[0].get(), [&] {
            ++asked;
            return asked < rounds.size() ? rounds[asked].get() : nullptr;
        }));
        RefPtr<Sprite> reference = Sprite::createWithSpriteFrame(original());
        Director::getInstance()->getRunningScene()->addChild(reference);
        int referenceEnded = 0;
        runOneByOne(reference.get(), rounds, 0, &referenceEnded);

        // A fixed seed, so a failing step number can be reached again on the next run.
        std::mt19937 random(5);
        // Steps of 0, 1 or 2 sixtieths. The zero steps check that a round neither ends nor changes
        // its picture differently when no time passes.
        std::uniform_int_distribution<int> sixtieths(0, 2);
        int stepsRun = 0;
        // The cap keeps a reference that never ends from hanging the test; the count of ended
        // chains below then reports it.
        while (reference->getNumberOfRunningActions() > 0 && stepsRun < 1000) {
            step(c.randomSteps ? static_cast<float>(sixtieths(random)) / 60.0f : 1.0f / 60.0f);
            ++stepsRun;
            ASSERT_EQ(sprite->getSpriteFrame(), reference->getSpriteFrame()) << "step " << stepsRun;
            ASSERT_EQ(sprite->getNumberOfRunningActions(), reference->getNumberOfRunningActions())
                << "step " << stepsRun;
        }
        EXPECT_EQ(referenceEnded, 1);
        EXPECT_EQ(asked, rounds.size());
        // The rounds total 1.7 s, about 102 even steps. A much smaller count would mean that
        // hardly anything was compared.
        EXPECT_GT(stepsRun, 60);
        reference->removeFromParent();
    }
}

TEST_F(AnimationTest, ChainedRoundsRestoreTheFrameTheyBeganWithWhenAsked) {
    Animation* restoring = threeFrames();
    restoring->setRestoreOriginalFrame(true);
    sprite->setSpriteFrame(original());
    // The callback never returns null, so this chain has no end of its own and must be stopped by
    // the test.
    AnimateCycles* cycles = AnimateCycles::create(restoring, [&] { return restoring; });
    sprite->runAction(cycles);
    frames(18);  // the first round ends on its original frame and the second begins
    EXPECT_EQ(sprite->getSpriteFrame(), original());
    EXPECT_EQ(cycles->getAnimation(), restoring);
    frames(9);
    EXPECT_EQ(sprite->getSpriteFrame(), frame(1));
    // Interrupts the second round, which began on the original frame because the first had put it
    // back. That frame has to return here as well.
    sprite->stopAllActions();
    EXPECT_EQ(sprite->getSpriteFrame(), original());
}

TEST_F(AnimationTest, BadInputIsLoggedAndHarmless) {
    resources_test::LogCapture log;
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(log.countContaining("no animation"), 1u);

    // The null entry is dropped, which leaves two frames of 0.1 s. That is why 12 frames are
    // enough to finish the Animate below.
    Animation* animation = Animation::create({frame(0), nullptr, frame(1)}, 0.1f);
    EXPECT_EQ(animation->getFrames().size(), 2u);
    EXPECT_EQ(log.countContaining("null frame"), 1u);

    // A plain node has no frames to swap; the Animate just takes its time.
    node->runAction(Animate::create(animation));
    EXPECT_EQ(log.countContaining("not a sprite"), 1u);
    frames(12);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    EXPECT_EQ(AnimateCycles::create(nullptr, [] { return nullptr; }), nullptr);
    EXPECT_EQ(log.countContaining("no animation"), 2u);
    node->runAction(AnimateCycles::create(threeFrames(), [] { return nullptr; }));
    EXPECT_EQ(log.countContaining("not a sprite"), 2u);
    // One round of 18 frames; the callback then answers null and the chain ends, on a plain node
    // just as on a sprite.
    frames(18);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // No frames, or no loops: nothing to show, and no length.
    const RefPtr<Animation> noLoops = threeFrames();  // the frames below drain the pool
    noLoops->setLoops(0);
    for (const RefPtr<Animation>& empty : {RefPtr<Animation>(Animation::create()), noLoops}) {
        EXPECT_EQ(empty->getDuration(), 0.0f);
        sprite->runAction(Animate::create(empty));
        frames(1);
        EXPECT_EQ(sprite->getSpriteFrame(), original());
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    }
}

class AnimationFromFilesTest : public resources_test::ResourceTest {
protected:
    // Takes the scenes down and empties the pool before the base fixture cleans up, so objects a
    // test left behind do not outlast the set-up they were made in.
    void TearDown() override {
        Director::getInstance()->reset();
        AutoreleasePool::shared().drain();
        ResourceTest::TearDown();
    }
};

TEST_F(AnimationFromFilesTest, PictureFilesBecomeWholePictureFramesAndMissingOnesAreLeftOut) {
    // The two pictures differ in size, so the size alone tells which file a frame came from.
    resources_test::writePng(root() / "one.png", resources_test::Picture::filled(3, 2, Color4B(255, 0, 0, 255)));
    resources_test::writePng(root() / "two.png", resources_test::Picture::filled(5, 4, Color4B(0, 255, 0, 255)));
    resources_test::LogCapture log;
    Animation* animation = Animation::create();
    animation->setDelayPerUnit(0.25f);
    animation->addSpriteFrameWithFile("one.png");
    animation->addSpriteFrameWithFile("missing.png");
    animation->addSpriteFrameWithFile("two.png");
    ASSERT_EQ(animation->getFrames().size(), 2u);
    // At least one message, because more than one part of the engine may report the same missing
    // file.
    EXPECT_GE(log.countContaining("missing.png"), 1u);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.5f);

    // The missing file leaves no gap, so the third picture asked for sits at index 1.
    const SpriteFrame* second = animation->getFrames()[1].get();
    EXPECT_EQ(second->getRect(), Rect(0.0f, 0.0f, 5.0f, 4.0f));
    EXPECT_EQ(second->getOriginalSize(), Size(5.0f, 4.0f));
    EXPECT_FALSE(second->isRotated());
}

}  // namespace
}  // namespace engine::testing
