/*
 * Runs the wrapper's static getters and reports against an in-process host. A test sets answers or
 * marks methods absent, calls the wrapper, then compares the returned value or the host's record
 * of calls. The current host is a single global setting, so the fixture installs its own before a
 * test and clears it afterwards, while one test runs with no host. A shared table of getters and
 * their default checks lets the same rule be tried on each entry.
 */
#include "bridge/data_wrapper_android.h"
#include "bridge/in_process_host.h"
#include "bridge/manager_wrapper.h"

#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using bridge::HostCall;
using bridge::HostValue;
using bridge::ManagerWrapper;
using engine::Color3B;

// Installs a fresh in-process host for each test and removes it afterwards.
class WithHost : public ::testing::Test {
protected:
    void SetUp() override { bridge::setCurrentHost(&host); }
    // The global refers to a member of this fixture, so it has to be cleared before the fixture is
    // destroyed or it would dangle.
    void TearDown() override { bridge::setCurrentHost(nullptr); }

    // Drops the arguments but keeps order and repeats, so comparing with a one-element list shows
    // both which method was called and that it was called once.
    std::vector<std::string> calledMethods() const {
        std::vector<std::string> methods;
        for (const HostCall& call : host.calls()) {
            methods.push_back(call.method);
        }
        return methods;
    }

    bridge::InProcessHost host;
};

// Every getter of the wrapper, by its host method, with what it gives when
// that method is missing.
struct Getter {
    std::string method;
    // Makes the call and the comparison itself, which lets getters with different return types
    // share one table.
    std::function<void()> expectDefault;
};

// Built on first use and kept for the whole run, so the returned reference stays valid.
const std::vector<Getter>& getters() {
    static const std::vector<Getter> all{
        {"getLevel", [] { EXPECT_EQ(ManagerWrapper::getLevel(), 0); }},
        {"getWeather", [] { EXPECT_EQ(ManagerWrapper::getWeather(), 0); }},
        {"getGameScene", [] { EXPECT_EQ(ManagerWrapper::getGameScene(), 0); }},
        {"getChosenKickType", [] { EXPECT_EQ(ManagerWrapper::getChosenKickType(), 0); }},
        {"getTeammateShirt", [] { EXPECT_EQ(ManagerWrapper::getTeammateShirt(), 0); }},
        {"getOpponentShirt", [] { EXPECT_EQ(ManagerWrapper::getOpponentShirt(), 0); }},
        {"getBallDropSpeed", [] { EXPECT_EQ(ManagerWrapper::getBallDropSpeed(), 0.0f); }},
        {"getUserPower", [] { EXPECT_EQ(ManagerWrapper::getUserPower(), 0.0f); }},
        {"getIsArcade", [] { EXPECT_FALSE(ManagerWrapper::getIsArcade()); }},
        {"getIsTutorial", [] { EXPECT_FALSE(ManagerWrapper::getIsTutorial()); }},
        // A missing text method gives one empty piece, so a one-element list.
        {"getTeammateColors", [] { EXPECT_EQ(ManagerWrapper::getTeammateColors(), std::vector<Color3B>{Color3B::Black}); }},
        {"getOpponentColors", [] { EXPECT_EQ(ManagerWrapper::getOpponentColors(), std::vector<Color3B>{Color3B::Black}); }},
        {"getTeamSpeed", [] { EXPECT_EQ(ManagerWrapper::getTeamSpeed(), std::vector<float>{0.0f}); }},
    };
    return all;
}

TEST_F(WithHost, EveryGetterGivesItsDefaultWhenTheHostLacksTheMethod) {
    for (const Getter& getter : getters()) {
        // An answer that would show through if the absent method were called anyway.
        host.setAnswer(getter.method, 9);
        host.setAbsent(getter.method);
        SCOPED_TRACE(getter.method);
        getter.expectDefault();
    }
    // A call to an absent method is still recorded, so the total shows that each getter tried its
    // method once and did not retry.
    EXPECT_EQ(host.calls().size(), getters().size());
}

// No conversion takes place between answer types: the text "7" is not parsed for an int getter,
// the int 3 is not widened to a float, and 1.0f does not count as true. Each falls back to the
// same default as an absent method.
TEST_F(WithHost, AnAnswerOfTheWrongTypeCountsAsAMissingMethod) {
    host.setAnswer("getLevel", std::string("7"));
    host.setAnswer("getBallDropSpeed", 3);
    host.setAnswer("getIsArcade", 1.0f);
    host.setAnswer("getTeamSpeed", true);
    EXPECT_EQ(ManagerWrapper::getLevel(), 0);
    EXPECT_EQ(ManagerWrapper::getBallDropSpeed(), 0.0f);
    EXPECT_FALSE(ManagerWrapper::getIsArcade());
    EXPECT_EQ(ManagerWrapper::getTeamSpeed(), std::vector<float>{0.0f});
}

// Clamping alone would not do this. NaN compares false with both limits, and positive infinity
// would end at the upper limit, while here both must read as zero.
TEST_F(WithHost, FloatAnswersThatAreNotFiniteReadAsZero) {
    for (const float answer : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()}) {
        host.setAnswer("getBallDropSpeed", answer);
        host.setAnswer("getUserPower", answer);
        EXPECT_EQ(ManagerWrapper::getBallDropSpeed(), 0.0f);
        EXPECT_EQ(ManagerWrapper::getUserPower(), 0.0f);
    }
}

// One answer goes through three getters with different limits: 400 gives 100 as drop speed, stays
// 400 as power and gives 50 as team speed. Negative values rise to 0, and tiny positive ones such
// as 1e-30 pass unchanged.
TEST_F(WithHost, FloatAnswersAreHeldToTheRangesTheScenesCanUse) {
    struct Case {
        float answer;
        float dropSpeed;  // held to 0..100
        float power;      // held to 0..1000
        float teamSpeed;  // held to 0..50
    };
    // 3.4e38 is close to the largest finite float. It is cut to the upper limit, unlike infinity,
    // which reads as zero.
    const Case cases[] = {
        {3.4e38f, 100.0f, 1000.0f, 50.0f}, {-3.4e38f, 0.0f, 0.0f, 0.0f},     {-1.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, 0.0f, 0.0f},          {12.5f, 12.5f, 12.5f, 12.5f},     {100.0f, 100.0f, 100.0f, 50.0f},
        {400.0f, 100.0f, 400.0f, 50.0f},   {1e-30f, 1e-30f, 1e-30f, 1e-30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        host.setAnswer("getBallDropSpeed", c.answer);
        host.setAnswer("getUserPower", c.answer);
        char text[64];
        char* end = std::to_chars(text, text + sizeof text, c.answer).ptr;  // reads back as the same float
        // to_chars writes no terminating null, so the length comes from its end pointer. The added
        // 1.5 lies within the range and must come through untouched, which shows that speeds are
        // limited one by one.
        host.setAnswer("getTeamSpeed", std::string(text, static_cast<std::size_t>(end - text)) + ";1.5");
        EXPECT_EQ(ManagerWrapper::getBallDropSpeed(), c.dropSpeed);
        EXPECT_EQ(ManagerWrapper::getUserPower(), c.power);
        EXPECT_EQ(ManagerWrapper::getTeamSpeed(), (std::vector<float>{c.teamSpeed, 1.5f}));
    }
    // The rule for values that are not finite also holds inside a list: each piece becomes 0, not
    // the limit of 50, and the list keeps its length of four.
    host.setAnswer("getTeamSpeed", std::string("nan;inf;-inf;1e400"));
    EXPECT_EQ(ManagerWrapper::getTeamSpeed(), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
}

// Does without the fixture and clears the host itself, so the outcome does not depend on which
// test ran before.
TEST(NoHost, EveryGetterGivesItsDefaultAndReportsGoNowhere) {
    bridge::setCurrentHost(nullptr);
    for (const Getter& getter : getters()) {
        SCOPED_TRACE(getter.method);
        getter.expectDefault();
    }
    // Nothing is compared after these two calls; the test is that they return normally with no
    // host to receive them.
    ManagerWrapper::finishGameSceneWithStatus(10);
    ManagerWrapper::displayInstruction("text", 1, 2, 3, 4, 5, 6);
}

// The answers are set together before the first read, so a getter that asked for the wrong method
// would pick up another one's value. getIsArcade is left unanswered on purpose of contrast: it
// must stay false although getIsTutorial answers true.
TEST_F(WithHost, GettersPassTheHostsAnswersOnParsed) {
    host.setAnswer("getLevel", 7);
    host.setAnswer("getWeather", 1);
    host.setAnswer("getChosenKickType", 3);
    host.setAnswer("getBallDropSpeed", 1.25f);
    host.setAnswer("getIsTutorial", true);
    host.setAnswer("getTeammateColors", std::string("255,0,0;16,32,48"));
    // The last channel wraps to a byte: 300 - 256 = 44.
    host.setAnswer("getOpponentColors", std::string("0,0,300"));
    host.setAnswer("getTeamSpeed", std::string("1.5;2"));
    host.setAnswer("getHorses", std::string("Lightning__3__1__200,40,40"));

    EXPECT_EQ(ManagerWrapper::getLevel(), 7);
    EXPECT_EQ(ManagerWrapper::getWeather(), 1);
    EXPECT_EQ(ManagerWrapper::getChosenKickType(), 3);
    EXPECT_EQ(ManagerWrapper::getBallDropSpeed(), 1.25f);
    EXPECT_TRUE(ManagerWrapper::getIsTutorial());
    EXPECT_FALSE(ManagerWrapper::getIsArcade());
    EXPECT_EQ(ManagerWrapper::getTeammateColors(), (std::vector<Color3B>{{255, 0, 0}, {16, 32, 48}}));
    EXPECT_EQ(ManagerWrapper::getOpponentColors(), (std::vector<Color3B>{{0, 0, 44}}));
    EXPECT_EQ(ManagerWrapper::getTeamSpeed(), (std::vector<float>{1.5f, 2.0f}));
    EXPECT_EQ(bridge::DataWrapperAndroid::getHorses(),
              (std::vector<bridge::HorseEntry>{{"Lightning", 3, 1, true, {200, 40, 40}}}));
}

// Compares the whole record, so order, argument types and the absence of extra calls count too.
// Two names need care: finishLoadingTexture arrives as hideLoadingScene, and finishHorseRacing
// sends a fixed text although it takes no argument.
TEST_F(WithHost, ReportsReachTheirHostMethodsWithTheirArguments) {
    ManagerWrapper::finishGameSceneWithStatus(10);
    ManagerWrapper::playResult(-3);
    ManagerWrapper::calculateBallFly(42.5f);
    ManagerWrapper::levelUp();
    ManagerWrapper::finishHorseRacing();
    ManagerWrapper::back();
    ManagerWrapper::dismissPresentView();
    ManagerWrapper::finishLoadingTexture();
    const std::vector<bridge::HorseEntry> order{{"A", 3, 2, false, {1, 2, 3}}, {"B", 1, 1, true, {4, 5, 6}}};
    // The entries are sent in the order of the vector. Their positions, 2 and 1, neither sort them
    // nor appear in the text.
    bridge::DataWrapperAndroid::finishRaceHorses(order);

    const std::vector<HostCall> expected{
        {"finishGameSceneWithStatus", {10}, std::nullopt, false},
        {"playResult", {-3}, std::nullopt, false},
        {"calculateBallFly", {42.5f}, std::nullopt, false},
        {"levelUp", {}, std::nullopt, false},
        {"finishHorseRacing", {std::string("hello world")}, std::nullopt, false},
        {"back", {}, std::nullopt, false},
        {"dismissPresentView", {}, std::nullopt, false},
        {"hideLoadingScene", {}, std::nullopt, false},
        {"finishRaceHorses", {std::string("A__3__1,2,3;B__1__4,5,6;")}, std::nullopt, false},
    };
    EXPECT_EQ(host.calls(), expected);
}

// These two calls are recorded with true as the last member, where the reports in the test above
// have false. The arguments keep their types, four floats and then two ints, as the comparison
// tells 2 from 2.0f.
TEST_F(WithHost, InstructionAndTutorialEndAreHandedOnAsIgnoredCalls) {
    ManagerWrapper::displayInstruction("Drag back to aim", 160.0f, 240.0f, 200.0f, 50.0f, 2, 1);
    ManagerWrapper::finishTutorial();
    const std::vector<HostCall> expected{
        {"displayInstruction",
         {std::string("Drag back to aim"), 160.0f, 240.0f, 200.0f, 50.0f, 2, 1},
         std::nullopt,
         true},
        {"finishTutorial", {}, std::nullopt, true},
    };
    EXPECT_EQ(host.calls(), expected);
}

TEST_F(WithHost, EachGetterMakesOneCallToItsOwnMethod) {
    for (const Getter& getter : getters()) {
        // Without this the record would still hold the calls of the getters before, and the
        // one-element comparison would fail from the second row on.
        host.clearCalls();
        getter.expectDefault();  // nothing answered: every value is its type's zero
        EXPECT_EQ(calledMethods(), std::vector<std::string>{getter.method});
    }
}

}  // namespace
