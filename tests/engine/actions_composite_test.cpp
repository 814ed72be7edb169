// Sequences, spawns and repeats: carrying time from one part to the next,
// callbacks once and in order, exact counts, and callbacks that stop or
// remove their own node.

#include <string>
#include <vector>

#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "action_fixture.h"
#include "resource_fixture.h"

namespace engine::testing {
namespace {

using CompositeActionTest = ActionTest;

// Appends a letter to a trail when it runs.
CallFunc* mark(std::string& trail, char letter) {
    // The callback holds trail by reference, so the string must outlive any step that can still
    // run the action. The letter is copied.
    return CallFunc::create([&trail, letter] { trail += letter; });
}

TEST_F(CompositeActionTest, ASequenceCarriesOvershootIntoTheNextPartInTheSameStep) {
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10.0f, 0.0f)), MoveBy::create(0.5f, Vec2(0.0f, 10.0f))));
    // The first move uses 0.5 of the 0.75 seconds and the second gets the remaining 0.25, half its
    // length, hence y = 5. Were the overshoot dropped, y would still be 0.
    step(0.75f);
    EXPECT_EQ(node->getPosition().x, 10.0f);
    EXPECT_NEAR(node->getPosition().y, 5.0f, 1e-4);
    step(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(10.0f, 10.0f));
    EXPECT_FALSE(running());
}

TEST_F(CompositeActionTest, ASequenceRunsEveryCallbackOnceInOrderWhateverTheStepSize) {
    // The sequence lasts one second: the smallest step needs about sixty updates, while 5.0 must
    // play all six parts within a single one.
    for (const float dt : {1.0f / 60.0f, 0.1f, 0.3f, 0.6f, 5.0f}) {
        SCOPED_TRACE(dt);
        node->setPosition(0.0f, 0.0f);
        std::string trail;
        Vec2 positionAtA;
        node->runAction(Sequence::create(
            MoveTo::create(0.5f, Vec2(10.0f, 0.0f)),
            CallFunc::create([&] {
                trail += 'a';
                // The position is read inside the callback, because after a large step the later
                // move has already changed it by the time the step returns.
                positionAtA = node->getPosition();
            }),
            DelayTime::create(0.25f), mark(trail, 'b'), MoveBy::create(0.25f, Vec2(0.0f, 10.0f)), mark(trail, 'c')));
        // The limit of 100 leaves room for the smallest step and keeps a sequence that fails to
        // end from hanging the test.
        for (int i = 0; i < 100 && running(); ++i) step(dt);
        EXPECT_EQ(trail, "abc");
        EXPECT_EQ(positionAtA, Vec2(10.0f, 0.0f)) << "the move ends before the callback after it";
        EXPECT_EQ(node->getPosition(), Vec2(10.0f, 10.0f));
    }
}

TEST_F(CompositeActionTest, ASequenceStepsItsPartsAtTheRightTimes) {
    std::string trail;
    node->runAction(Sequence::create(DelayTime::create(0.5f), mark(trail, 'a'), DelayTime::create(0.5f), mark(trail, 'b')));
    // Half a second is 30 frames, so one frame less must leave the trail empty. The second half is
    // checked the same way, which catches a callback that comes a frame early or late.
    frames(29);
    EXPECT_EQ(trail, "");
    frames(1);
    EXPECT_EQ(trail, "a");
    frames(29);
    EXPECT_EQ(trail, "a");
    frames(1);
    EXPECT_EQ(trail, "ab");
    EXPECT_FALSE(running());
}

TEST_F(CompositeActionTest, SequencesOfNoLengthCompleteAtTheirFirstStep) {
    resources_test::LogCapture log;
    std::string trail;
    // The trail and the node are shared by all four cases, so the checks after the loop cover them
    // together. The empty sequence adds nothing, and the last case holds the two nulls that are
    // each logged once and passed over.
    const std::vector<std::vector<FiniteTimeAction*>> cases = {
        {},
        {mark(trail, 'a')},
        {DelayTime::create(0.0f), mark(trail, 'b'), MoveTo::create(0.0f, Vec2(1.0f, 2.0f)), mark(trail, 'c')},
        {nullptr, Sequence::create(mark(trail, 'd'), Sequence::create(std::vector<FiniteTimeAction*>{})), nullptr},
    };
    for (const std::vector<FiniteTimeAction*>& parts : cases) {
        node->runAction(Sequence::create(parts));
        // Even a step of no time must finish these, so their end cannot depend on time having
        // passed.
        step(0.0f);
        EXPECT_FALSE(running());
    }
    EXPECT_EQ(trail, "abcd");
    EXPECT_EQ(node->getPosition(), Vec2(1.0f, 2.0f));
    EXPECT_EQ(log.countContaining("null action"), 2u);
}

TEST_F(CompositeActionTest, AZeroLengthPartInsideATimedSequenceCompletes) {
    std::string trail;
    node->runAction(Sequence::create(MoveTo::create(0.0f, Vec2(4.0f, 4.0f)), DelayTime::create(0.1f), Hide::create(),
                                     MoveTo::create(0.0f, Vec2(8.0f, 8.0f)), mark(trail, 'x')));
    // The first frame finishes the leading move and starts the delay, so Hide has not run yet. The
    // delay of 0.1 seconds ends with the sixth frame, and the rest follows in that same frame.
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(4.0f, 4.0f));
    EXPECT_TRUE(node->isVisible());
    frames(5);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(8.0f, 8.0f));
    EXPECT_EQ(trail, "x");
    EXPECT_FALSE(running());
}

// One row of the repeat table: dt is the length of each update, and expectedSteps counts the
// updates until the node has no running action.
struct RepeatCase {
    const char* name;
    float roundLength;
    unsigned times;
    float dt;
    int expectedSteps;
};

TEST_F(CompositeActionTest, RepeatRunsExactlyItsCountWhateverTheStepSize) {
    // The steps follow from the total length: three rounds of 0.1 at 1/60 take 18, and five rounds
    // at 0.25 take 2. Rounds of no length all fit into one step. Zero times still needs one step
    // to end, without calling back, although its round is 0.5 long.
    const RepeatCase cases[] = {
        {"frame steps", 0.1f, 3, 1.0f / 60.0f, 18},
        {"a step spans several rounds", 0.1f, 5, 0.25f, 2},
        {"one step spans all", 0.1f, 7, 10.0f, 1},
        {"rounds of no length", 0.0f, 4, 1.0f / 60.0f, 1},
        {"zero times", 0.5f, 0, 1.0f / 60.0f, 1},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        int count = 0;
        node->runAction(Repeat::create(Sequence::create(DelayTime::create(c.roundLength), CallFunc::create([&] { ++count; })),
                                       c.times));
        int steps = 0;
        // The limit turns a repeat that does not end into a failed count of steps instead of a
        // hang.
        while (running() && steps < 1000) {
            step(c.dt);
            ++steps;
        }
        EXPECT_EQ(count, static_cast<int>(c.times));
        EXPECT_EQ(steps, c.expectedSteps);
    }
}

TEST_F(CompositeActionTest, RepeatRestartsEachRoundFromWhereTheLastEnded) {
    node->runAction(Repeat::create(MoveBy::create(0.25f, Vec2(1.5f, -1.0f)), 4));
    // Two rounds give x = 3.0, and the 0.1 left over is 0.4 of a round, adding 0.6.
    step(0.6f);  // two rounds and part of the third
    EXPECT_NEAR(node->getPosition().x, 3.6f, 1e-4);
    frames(60);
    EXPECT_EQ(node->getPosition(), Vec2(6.0f, -4.0f));
    EXPECT_FALSE(running());
}

TEST_F(CompositeActionTest, RepeatForeverNeverEndsAndCarriesTimeIntoTheNextRound) {
    int count = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++count; }))));
    // Three rounds use 0.3 seconds, and the remaining 0.05 must be kept for the next step.
    step(0.35f);
    EXPECT_EQ(count, 3);
    step(0.05f);  // 0.05 left over from the last step completes the fourth round
    EXPECT_EQ(count, 4);
    frames(600);
    // 600 frames are ten seconds, which adds 100 rounds to the 4 already played.
    EXPECT_EQ(count, 104);
    EXPECT_TRUE(running());
}

TEST_F(CompositeActionTest, RepeatForeverOfABlinkComesBackToFullOpacityEachRound) {
    node->runAction(RepeatForever::create(Sequence::create(FadeOut::create(1.0f), FadeIn::create(1.0f))));
    // Each fade takes 60 frames, so the checks fall exactly on the end of a fade. A round that
    // restarted from the wrong opacity would show in the second or third pass.
    for (int round = 0; round < 3; ++round) {
        frames(60);
        EXPECT_EQ(node->getOpacity(), 0);
        frames(60);
        EXPECT_EQ(node->getOpacity(), 255);
    }
    EXPECT_TRUE(running());
}

TEST_F(CompositeActionTest, RepeatForeverOfARoundOfNoLengthRunsOneRoundAStep) {
    int count = 0;
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++count; }))));
    // A round of no length uses up no time, so playing rounds until the step is spent would loop
    // for good. One round per step makes five calls here, however long the step is.
    for (int i = 0; i < 5; ++i) step(1.0f);
    EXPECT_EQ(count, 5);
}

// Steps far longer than a round (a host passing nanoseconds, a clock that
// jumped): each ends at once, plays no more than a bounded number of rounds,
// and the repeat goes on a round per 0.1 s after it.
TEST_F(CompositeActionTest, RepeatForeverGivenAHugeStepEndsItAtOnceAndPlaysOn) {
    for (const float huge : {1e7f, 1e8f, 3e38f}) {
        SCOPED_TRACE(huge);
        int count = 0;
        // The last pass left a repeat running whose callback refers to that pass's count, which no
        // longer exists. It must be stopped before the next step.
        node->stopAllActions();
        node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++count; }))));
        step(huge);
        EXPECT_GT(count, 0);
        EXPECT_LE(count, 101);
        const int afterTheHugeStep = count;
        frames(60);
        // Sixty frames are one second, or ten rounds. One more or less is allowed, as the huge
        // step may end partway through a round.
        EXPECT_NEAR(count - afterTheHugeStep, 10, 1);
        EXPECT_TRUE(running());
    }
}

TEST_F(CompositeActionTest, SpawnEndsEachPartOnItsOwnTime) {
    std::string trail;
    node->runAction(Spawn::create(MoveTo::create(1.0f, Vec2(100.0f, 0.5f)), FadeOut::create(0.5f), mark(trail, 's'),
                                  Sequence::create(DelayTime::create(0.75f), mark(trail, 'q'))));
    // The spawn lasts as long as its longest part, one second. The callback runs in the first
    // step, the fade is done at frame 30, q comes at 0.75 seconds and the move ends at frame 60.
    step(kFrame);
    EXPECT_EQ(trail, "s");
    frames(29);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_TRUE(running());
    frames(30);
    EXPECT_EQ(trail, "sq");
    EXPECT_EQ(node->getPosition(), Vec2(100.0f, 0.5f));
    EXPECT_FALSE(running());
}

TEST_F(CompositeActionTest, OneLargeStepEndsASpawnNestedInASequence) {
    std::string trail;
    node->runAction(Sequence::create(Spawn::create(MoveBy::create(0.3f, Vec2(3.0f, 0.0f)), RotateBy::create(0.6f, 90.0f)),
                                     mark(trail, 'a'), Repeat::create(Sequence::create(ScaleBy::create(0.1f, 2.0f), mark(trail, 'r')), 3)));
    // The one step must pass through the spawn, whose shorter move still ends at its full
    // distance, and then through three doublings of the scale: 2 * 2 * 2 = 8.
    step(100.0f);
    EXPECT_EQ(trail, "arrr");
    EXPECT_EQ(node->getPosition(), Vec2(3.0f, 0.0f));
    EXPECT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(node->getScale(), 8.0f);
    EXPECT_FALSE(running());
}

TEST_F(CompositeActionTest, InstantActionsShowHideAndCallWithTheNode) {
    Node* seen = nullptr;
    // The node is still hidden inside this callback although all three parts run in one step,
    // which shows that Show waits its turn.
    node->runAction(Sequence::create(Hide::create(), CallFuncN::create([&](Node* n) {
                                         seen = n;
                                         EXPECT_FALSE(n->isVisible());
                                     }),
                                     Show::create()));
    step(kFrame);
    EXPECT_EQ(seen, node.get());
    EXPECT_TRUE(node->isVisible());
}

TEST_F(CompositeActionTest, RemoveSelfTakesTheNodeOffItsParentAndStopsItsActions) {
    Node* scene = Director::getInstance()->getRunningScene();
    node->runAction(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)));
    node->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create()));
    // RemoveSelf comes at frame 30, when the other move is halfway. The fixture's own reference
    // keeps the node alive, so it can still be asked about its state afterwards.
    frames(30);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(running());
    const Vec2 whereItStopped = node->getPosition();
    frames(30);
    EXPECT_EQ(node->getPosition(), whereItStopped);
}

TEST_F(CompositeActionTest, ACallbackThatStopsItsNodesActionsEndsTheRunAtOnce) {
    std::string trail;
    node->runAction(RotateBy::create(1.0f, 90.0f));
    node->runAction(Sequence::create(mark(trail, 'a'), CallFunc::create([&] { node->stopAllActions(); }), mark(trail, 'b'),
                                     MoveBy::create(1.0f, Vec2(5.0f, 0.0f))));
    // Five seconds would be enough to play the whole sequence, so the missing b and the unchanged
    // position come from the stop alone.
    step(5.0f);
    EXPECT_EQ(trail, "a");
    EXPECT_EQ(node->getPosition(), Vec2());
    EXPECT_FALSE(running());
    frames(10);
    EXPECT_EQ(trail, "a");
}

TEST_F(CompositeActionTest, ACallbackThatStopsARepeatForeverEndsItsRounds) {
    int count = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
        if (++count == 2) node->stopAllActions();
    }))));
    // One second holds ten rounds, but the callback stops the actions in the second, and the
    // remaining eight must not be played.
    step(1.0f);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(running());
}

TEST_F(CompositeActionTest, ACallbackMayRemoveAndFreeItsOwnNode) {
    Node* scene = Director::getInstance()->getRunningScene();
    Node* doomed = Node::create();
    scene->addChild(doomed);
    // With the fixture's node gone, the scene's only child is doomed, and no reference held by the
    // test keeps it alive once it leaves its parent.
    node->removeFromParent();
    node.reset();
    std::string trail;
    doomed->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* n) {
                             trail += 'r';
                             n->removeFromParent();
                         }),
                         mark(trail, 'x'))));
    frames(12);
    // This gives up what the pool still holds before more frames run. From here doomed may point
    // to a freed node, so only the trail and the scene are looked at.
    AutoreleasePool::shared().drain();
    frames(12);
    EXPECT_EQ(trail, "r");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(CompositeActionTest, ACallbackMayStartNewActionsOnItsNode) {
    int cycles = 0;
    // The lambda names itself, so it needs a declared type. It also holds cycle and cycles by
    // reference, and both must live for as long as frames are run.
    std::function<void()> cycle = [&] {
        ++cycles;
        node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(1.0f, 0.0f)), CallFunc::create(cycle)));
    };
    cycle();
    // A cycle takes six frames; one started by a callback first steps in the next frame.
    frames(60);
    // One cycle is started by hand and ten more by the 60 frames. The last begins in the final
    // frame and has not stepped yet, so it is running while x is still 10.
    EXPECT_EQ(cycles, 11);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getPosition().x, 10.0f);
}

TEST_F(CompositeActionTest, ActionsAreFoundAndStoppedOneByOneOrAllTogether) {
    Action* move = node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    Action* turn = node->runAction(RotateBy::create(1.0f, 60.0f));
    Action* fade = node->runAction(FadeOut::create(1.0f));
    move->setTag(1);
    turn->setTag(2);
    EXPECT_EQ(node->getActionByTag(1), move);
    EXPECT_EQ(node->getActionByTag(2), turn);
    EXPECT_EQ(node->getActionByTag(3), nullptr);

    frames(15);
    // The action may be gone after this, so move is not used again except through its tag.
    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    frames(15);
    EXPECT_NEAR(node->getPosition().x, 15.0f, 1e-3);  // stopped a quarter of the way
    EXPECT_NEAR(node->getRotation(), 30.0f, 1e-3);    // still turning

    // The fade was given no tag and is stopped by its pointer, which is good because the action is
    // still running.
    node->stopAction(fade);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(15);
    EXPECT_NEAR(node->getRotation(), 30.0f, 1e-3);
}

TEST_F(CompositeActionTest, ActionsWaitOffScreenAndGoOnWhereTheyWere) {
    Node* scene = Director::getInstance()->getRunningScene();
    std::string trail;
    node->runAction(Sequence::create(MoveTo::create(1.0f, Vec2(60.0f, 0.0f)), mark(trail, 'e')));
    frames(15);
    // With false the node keeps its actions while it is off the scene, unlike in the RemoveSelf
    // test. The 30 frames that follow do not count towards the move.
    node->removeFromParent(false);
    frames(30);
    EXPECT_NEAR(node->getPosition().x, 15.0f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node);
    // 15 of the move's 60 frames were played before the removal, so 45 remain, and the callback
    // must come with the last of them.
    frames(44);
    EXPECT_EQ(trail, "");
    frames(1);
    EXPECT_EQ(trail, "e");
    EXPECT_EQ(node->getPosition(), Vec2(60.0f, 0.0f));
}

}  // namespace
}  // namespace engine::testing
