// Timed actions on their own: values along the way, exact end values under
// any step size, easing curves.

#include <functional>
#include <string>
#include <vector>

#include "engine/action_ease.h"
#include "engine/action_interval.h"
#include "action_fixture.h"
#include "resource_fixture.h"

namespace engine::testing {
namespace {

using IntervalActionTest = ActionTest;

// A one-second action, the node state it starts from, and what it shows half
// way and at the end.
struct IntervalCase {
    // Goes into the failure trace, so a failing check in the shared loops tells which row it came
    // from.
    std::string name;
    // Runs after the node has joined the scene and before the action starts, so it fixes the value
    // the action reads as its starting point. Rows that leave it empty start from the node's
    // defaults, such as scale 1 and opacity 255.
    std::function<void(Node&)> prepare;
    // A maker and not a ready action, because the step size test alone runs every row seven times
    // and each run needs an action that has not been started.
    std::function<ActionInterval*()> make;
    std::function<void(const Node&)> expectHalfWay;
    std::function<void(const Node&)> expectEnd;
};

// Compares floats with no tolerance. End values go through here because interpolating to them, as
// in 0.1f + (0.3f - 0.1f), may miss the target by a last bit, and an action has to finish on the
// target itself.
void expectPosition(const Node& node, Vec2 expected) {
    EXPECT_EQ(node.getPosition().x, expected.x);
    EXPECT_EQ(node.getPosition().y, expected.y);
}

// For values along the way, where rounding is expected. MoveTo from 0.7 to 123.456 is at (0.7 +
// 123.456) / 2 = 62.078 half way, give or take a thousandth.
void expectNearPosition(const Node& node, Vec2 expected) {
    EXPECT_NEAR(node.getPosition().x, expected.x, 1e-3);
    EXPECT_NEAR(node.getPosition().y, expected.y, 1e-3);
}

// Linear rows show the midpoint of start and end. Rotations need more care: RotateTo from 350 to
// 10 takes the short way, 20 degrees forward through 360, yet must end on 10 and not 370. From 10
// to 350 it goes back through 0. RotateBy keeps whole turns: 10 + 725 ends on 735, with 372.5 half
// way.
std::vector<IntervalCase> intervalCases() {
    // The sine rows show 1 - cos(45°) = 0.29289 and sin(45°) = 0.70711 of the way at half time.
    // EaseInOut is symmetric, so at half time it sits on the plain midpoint, (0.3 + 90.7) / 2 =
    // 45.5, whatever its rate.
    return {
        {"MoveTo", [](Node& n) { n.setPosition(0.1f, 0.7f); }, [] { return MoveTo::create(1.0f, Vec2(0.3f, 123.456f)); },
         [](const Node& n) { expectNearPosition(n, Vec2(0.2f, 62.078f)); },
         [](const Node& n) { expectPosition(n, Vec2(0.3f, 123.456f)); }},
        {"MoveBy", [](Node& n) { n.setPosition(10.0f, 10.0f); }, [] { return MoveBy::create(1.0f, Vec2(100.0f, -20.0f)); },
         [](const Node& n) { expectNearPosition(n, Vec2(60.0f, 0.0f)); },
         [](const Node& n) { expectPosition(n, Vec2(110.0f, -10.0f)); }},
        {"ScaleTo uniform", [](Node& n) { n.setScale(0.3f); }, [] { return ScaleTo::create(1.0f, 1.7f); },
         [](const Node& n) { EXPECT_NEAR(n.getScaleY(), 1.0f, 1e-5); },
         [](const Node& n) {
             EXPECT_EQ(n.getScaleX(), 1.7f);
             EXPECT_EQ(n.getScaleY(), 1.7f);
         }},
        {"ScaleTo per axis", [](Node&) {}, [] { return ScaleTo::create(1.0f, 0.1f, 2.3f); },
         [](const Node& n) {
             // The empty prepare leaves both axes at scale 1, so half way is (1 + 0.1) / 2 = 0.55
             // and (1 + 2.3) / 2 = 1.65. Different targets per axis would show a mix-up of x and
             // y.
             EXPECT_NEAR(n.getScaleX(), 0.55f, 1e-5);
             EXPECT_NEAR(n.getScaleY(), 1.65f, 1e-5);
         },
         [](const Node& n) {
             EXPECT_EQ(n.getScaleX(), 0.1f);
             EXPECT_EQ(n.getScaleY(), 2.3f);
         }},
        {"ScaleBy", [](Node& n) { n.setScale(2.0f); }, [] { return ScaleBy::create(1.0f, 3.0f, 0.5f); },
         [](const Node& n) {
             // The factors multiply the starting scale of 2: x heads for 2 × 3 = 6 and passes 4, y
             // heads for 2 × 0.5 = 1 and passes 1.5.
             EXPECT_NEAR(n.getScaleX(), 4.0f, 1e-5);
             EXPECT_NEAR(n.getScaleY(), 1.5f, 1e-5);
         },
         [](const Node& n) {
             EXPECT_EQ(n.getScaleX(), 6.0f);
             EXPECT_EQ(n.getScaleY(), 1.0f);
         }},
        {"RotateBy more than a turn", [](Node& n) { n.setRotation(10.0f); }, [] { return RotateBy::create(1.0f, 725.0f); },
         [](const Node& n) { EXPECT_NEAR(n.getRotation(), 372.5f, 1e-3); },
         [](const Node& n) { EXPECT_EQ(n.getRotation(), 735.0f); }},
        {"RotateTo across 360", [](Node& n) { n.setRotation(350.0f); }, [] { return RotateTo::create(1.0f, 10.0f); },
         [](const Node& n) { EXPECT_NEAR(n.getRotation(), 360.0f, 1e-3); },
         [](const Node& n) { EXPECT_EQ(n.getRotation(), 10.0f); }},
        {"RotateTo backwards across 0", [](Node& n) { n.setRotation(10.0f); }, [] { return RotateTo::create(1.0f, 350.0f); },
         [](const Node& n) { EXPECT_NEAR(n.getRotation(), 0.0f, 1e-3); },
         [](const Node& n) { EXPECT_EQ(n.getRotation(), 350.0f); }},
        {"FadeTo", [](Node& n) { n.setOpacity(10); }, [] { return FadeTo::create(1.0f, 200); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 105); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 200); }},
        {"FadeIn from the current opacity", [](Node& n) { n.setOpacity(55); }, [] { return FadeIn::create(1.0f); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 155); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"FadeOut", [](Node&) {}, [] { return FadeOut::create(1.0f); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 128); },  // 127.5 rounds up
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"TintTo", [](Node& n) { n.setColor(Color3B(0, 200, 10)); }, [] { return TintTo::create(1.0f, Color3B(255, 100, 0)); },
         [](const Node& n) { EXPECT_EQ(n.getColor(), Color3B(128, 150, 5)); },
         [](const Node& n) { EXPECT_EQ(n.getColor(), Color3B(255, 100, 0)); }},
        {"DelayTime leaves the node alone", [](Node& n) { n.setPosition(3.0f, 4.0f); }, [] { return DelayTime::create(1.0f); },
         [](const Node& n) { expectPosition(n, Vec2(3.0f, 4.0f)); },
         [](const Node& n) { expectPosition(n, Vec2(3.0f, 4.0f)); }},
        {"EaseSineIn", [](Node&) {}, [] { return EaseSineIn::create(MoveTo::create(1.0f, Vec2(100.0f, 0.1f))); },
         [](const Node& n) { EXPECT_NEAR(n.getPosition().x, 29.289f, 1e-3); },
         [](const Node& n) { expectPosition(n, Vec2(100.0f, 0.1f)); }},
        {"EaseSineOut", [](Node&) {}, [] { return EaseSineOut::create(MoveTo::create(1.0f, Vec2(100.0f, 0.1f))); },
         [](const Node& n) { EXPECT_NEAR(n.getPosition().x, 70.711f, 1e-3); },
         [](const Node& n) { expectPosition(n, Vec2(100.0f, 0.1f)); }},
        {"EaseInOut", [](Node& n) { n.setRotation(0.3f); }, [] { return EaseInOut::create(RotateTo::create(1.0f, 90.7f), 3.0f); },
         [](const Node& n) { EXPECT_NEAR(n.getRotation(), 45.5f, 1e-3); },
         [](const Node& n) { EXPECT_EQ(n.getRotation(), 90.7f); }},
        {"EaseOut", [](Node&) {}, [] { return EaseOut::create(FadeTo::create(1.0f, 0), 2.0f); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 75); },  // 255 × (1 - √0.5)
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
    };
}

// Step sizes and the number of steps a one-second action needs with each:
// float drift must neither add a step (fifty 0.02f steps fall short of 1 s)
// nor end one early.
struct StepSize {
    float dt;
    // The smallest count whose total reaches one second: 0.3 s needs 4 steps because three make
    // only 0.9, and 2.5 s needs just 1.
    int steps;
};
// Some sizes divide the second evenly and depend on how drift is handled; the others overshoot it,
// so the last step has to be cut off at the end value.
constexpr StepSize kStepSizes[] = {{1.0f / 60.0f, 60}, {0.02f, 50}, {1.0f / 30.0f, 30}, {0.1f, 10},
                                   {0.3f, 4},          {0.7f, 2},   {2.5f, 1}};

// The parent keeps the node alive, so the returned pointer is good until the caller takes the node
// out with removeFromParent. A new node for each run keeps one row's leftovers out of the next.
Node* freshNode(Node* parent, const IntervalCase& c) {
    Node* fresh = Node::create();
    parent->addChild(fresh);
    c.prepare(*fresh);
    return fresh;
}

TEST_F(IntervalActionTest, EveryStepSizeLandsExactlyOnTheEndValueAtTheLastStep) {
    Node* scene = Director::getInstance()->getRunningScene();
    for (const IntervalCase& c : intervalCases()) {
        for (const StepSize size : kStepSizes) {
            SCOPED_TRACE(c.name + " dt " + std::to_string(size.dt));
            Node* target = freshNode(scene, c);
            target->runAction(c.make());
            // Starts at 1 to leave the last step for after the check below. With 2.5 s steps the
            // loop runs no step at all.
            for (int i = 1; i < size.steps; ++i) step(size.dt);
            // Stops the test instead of going on, since the final step and the end values mean
            // nothing for an action that is already over.
            ASSERT_EQ(target->getNumberOfRunningActions(), 1u) << "ended a step early";
            step(size.dt);
            EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
            c.expectEnd(*target);
            target->removeFromParent();
        }
    }
}

// An action that used its first step just to get started would still show the starting values
// here. One step of 0.5 s right after runAction must already give the half way values.
TEST_F(IntervalActionTest, TheFirstStepUsesItsWholeDt) {
    Node* scene = Director::getInstance()->getRunningScene();
    for (const IntervalCase& c : intervalCases()) {
        SCOPED_TRACE(c.name);
        Node* target = freshNode(scene, c);
        target->runAction(c.make());
        step(0.5f);
        c.expectHalfWay(*target);
        target->removeFromParent();
    }
}

// The same promise through whole frames instead of bare steps. Sixty float additions of 1/60 need
// not sum to exactly 1, yet the move has to be unfinished after 59 frames and done after 60.
TEST_F(IntervalActionTest, AOneSecondMoveInTheFrameLoopEndsOnItsSixtiethFrame) {
    node->setPosition(0.1f, 0.2f);
    node->runAction(MoveTo::create(1.0f, Vec2(-33.3f, 77.7f)));
    frames(59);
    EXPECT_NE(node->getPosition(), Vec2(-33.3f, 77.7f));
    EXPECT_TRUE(running());
    frames(1);
    expectPosition(*node, Vec2(-33.3f, 77.7f));
    EXPECT_FALSE(running());
}

struct EaseCase {
    std::string name;
    // Puts the easing under test around the plain move it is given.
    std::function<ActionInterval*(ActionInterval*)> wrap;
    // A fraction of the action's length from 0 to 1, not seconds; the test multiplies it by the
    // two-second duration.
    float time;
    float expectedFraction;
};

TEST_F(IntervalActionTest, EasingReshapesTimeAlongItsCurve) {
    const auto sine = [](ActionInterval* a) -> ActionInterval* { return EaseSineIn::create(a); };
    const auto sineOut = [](ActionInterval* a) -> ActionInterval* { return EaseSineOut::create(a); };
    // Builds a wrapper for one rate. The inner lambda copies the rate, because the parameter is
    // gone by the time the wrapper is called.
    const auto inOut = [](float rate) {
        return [rate](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, rate); };
    };
    const auto out = [](float rate) {
        return [rate](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, rate); };
    };
    // Worked values: sine in at 0.2 is 1 - cos(18°) = 0.048943 and sine out is sin(18°) =
    // 0.309017. In-out with rate 2 gives (2 × 0.25)² / 2 = 0.125 in its first half and mirrors it
    // to 0.875 in the second. Out takes a root: 0.25^(1/2) and 0.125^(1/3) are both 0.5.
    const std::vector<EaseCase> cases = {
        {"sine in early", sine, 0.2f, 0.048943f},    {"sine in late", sine, 0.9f, 0.843566f},
        {"sine out early", sineOut, 0.2f, 0.309017f}, {"in-out 2, first half", inOut(2.0f), 0.25f, 0.125f},
        {"in-out 2, second half", inOut(2.0f), 0.75f, 0.875f}, {"in-out 3, middle", inOut(3.0f), 0.5f, 0.5f},
        {"out 2", out(2.0f), 0.25f, 0.5f},          {"out 3", out(3.0f), 0.125f, 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(0.0f, 0.0f);
        node->runAction(c.wrap(MoveTo::create(2.0f, Vec2(100.0f, 0.0f))));
        // Time 0.2 becomes a step of 0.4 s. With a length other than one second, an easing that
        // worked on seconds instead of the fraction would give other numbers.
        step(c.time * 2.0f);
        EXPECT_NEAR(node->getPosition().x, 100.0f * c.expectedFraction, 1e-3);
        // No case reaches its end, so the unfinished move has to be stopped before the next one
        // starts on the same node.
        node->stopAllActions();
    }
}

TEST_F(IntervalActionTest, EasingASequenceReshapesTheWholeSequence) {
    node->runAction(EaseInOut::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(50.0f, 0.0f)), MoveBy::create(0.5f, Vec2(50.0f, 0.0f))), 2.0f));
    step(0.25f);
    EXPECT_NEAR(node->getPosition().x, 12.5f, 1e-3);
    // Eased time jumps from 0.125 to 0.875 in this one step, so the first move must be finished
    // and the second started and advanced within it.
    step(0.5f);
    EXPECT_NEAR(node->getPosition().x, 87.5f, 1e-3);
    step(0.25f);
    expectPosition(*node, Vec2(100.0f, 0.0f));
    EXPECT_FALSE(running());
}

TEST_F(IntervalActionTest, BadEasingInputIsLoggedAndHarmless) {
    resources_test::LogCapture log;
    // With nothing to wrap, create returns null and logs once per call, which makes the two
    // messages counted below.
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(EaseOut::create(nullptr, 2.0f), nullptr);
    EXPECT_EQ(log.countContaining("no action to ease"), 2u);

    // A rate that is not positive eases linearly.
    node->runAction(EaseOut::create(MoveTo::create(1.0f, Vec2(100.0f, 0.0f)), 0.0f));
    // Linear easing leaves a quarter of the time at a quarter of the way, 25 of 100.
    step(0.25f);
    EXPECT_NEAR(node->getPosition().x, 25.0f, 1e-3);
    EXPECT_EQ(log.countContaining("not positive"), 1u);
}

TEST_F(IntervalActionTest, ActionsOfNoLengthEndAtTheirFirstStep) {
    resources_test::LogCapture log;
    const std::vector<std::function<ActionInterval*()>> makers = {
        [] { return MoveTo::create(0.0f, Vec2(5.0f, 6.0f)); },
        [] { return MoveTo::create(-1.0f, Vec2(5.0f, 6.0f)); },
        [] { return EaseSineOut::create(MoveTo::create(0.0f, Vec2(5.0f, 6.0f))); },
    };
    for (const auto& make : makers) {
        node->setPosition(0.0f, 0.0f);
        node->runAction(make());
        // Even a step of no time has to finish these, so an action without length never depends on
        // the clock moving.
        step(0.0f);
        expectPosition(*node, Vec2(5.0f, 6.0f));
        EXPECT_FALSE(running());
    }
    // A duration of zero is accepted without a message, also under an easing.
    EXPECT_EQ(log.countContaining("duration"), 1u);  // the negative one
}

TEST_F(IntervalActionTest, AnActionRunAgainStartsFromTheNodeAsItIsThen) {
    // Held by the test, because the same action object is started again after each run has ended.
    RefPtr<MoveBy> move = MoveBy::create(0.5f, Vec2(10.0f, -1.0f));
    for (int round = 1; round <= 3; ++round) {
        node->runAction(move);
        step(0.25f);
        step(0.25f);
        EXPECT_FALSE(running());
        // The offset adds up: the second round starts from (10, -1) and ends on (20, -2). An
        // action that kept its first starting point would end every round on (10, -1).
        expectPosition(*node, Vec2(10.0f * round, -1.0f * round));
    }
}

}  // namespace
}  // namespace engine::testing
