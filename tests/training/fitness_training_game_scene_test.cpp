// The fitness drill on real worlds: the runner steered by touches through
// gates of real cone bodies, the time bar's countdown, the retry that lays
// the course out whole again, and the level files it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drill_on_pack.h"
#include "fitness_level.h"
#include "support/play_run.h"
#include "engine/log.h"
#include "match/countdown_bar.h"
#include "support/scene_probe.h"
#include "training/fitness_training_game_scene.h"

namespace {

// Two gates straight up the middle, wide apart from the runner's line.
const std::vector<Gate> twoGates = {{"{120,140}", "{200,140}"}, {"{120,240}", "{200,240}"}};

// Counts the whole subtree, `node` itself included, so a node left behind by an earlier attempt
// shows as 2 where a search for the first match would still succeed.
std::size_t countNamed(engine::Node* node, const std::string& name) {
    std::size_t count = node->getName() == name ? 1 : 0;
    for (engine::Node* child : node->getChildren()) count += countNamed(child, name);
    return count;
}

class FitnessDrillTest : public DrillOnPackTest {
protected:
    // The level file has to be written before the drill is built, because the drill reads it while
    // starting up.
    FitnessTrainingGameScene* start(const std::string& level) {
        writeLevelFile(FitnessTrainingGameScene::LevelName, level);
        return startDrill<FitnessTrainingGameScene>();
    }
    // Finger down on the runner, then held at `to` (window points) for up to
    // `seconds` or until `done` holds.
    template <class Done>
    void steerTo(FitnessTrainingGameScene* drill, engine::Vec2 to, float seconds, Done done) {
        // No Ended touch follows, so the finger stays down when this returns; a test that wants it
        // lifted queues that itself.
        director->queueTouch(engine::TouchPhase::Began, 0, probe(drill).steered().position());
        director->runFrame(0);
        director->queueTouch(engine::TouchPhase::Moved, 0, to);
        // `done` is asked before each frame, so a condition that already holds runs none. A
        // timeout (6 seconds are 360 frames) returns silently, which is why callers check the
        // outcome afterwards.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !done(); ++frame) director->runFrame(0);
    }
    // Runs the finger through the middle of each gate left, a little beyond it.
    void runTheCourse(FitnessTrainingGameScene* drill) {
        // Both lists are copied before the first gate is passed, so the loop's indices don't
        // depend on what passing a gate changes in the drill.
        const std::vector<engine::Vec2> starts = probe(drill).gateStarts();
        const std::vector<engine::Vec2> ends = probe(drill).gateEnds();
        for (std::size_t i = 0; i < starts.size(); ++i) {
            // Gate points are in level units and are scaled to window points; the 30 is added
            // after scaling. For the gate {120,140} to {200,140} the target is x 160 and y 140,
            // both scaled, then 30 points past the line so that the runner crosses it instead of
            // stopping on it.
            const engine::Vec2 middle((starts[i].x + ends[i].x) / 2.0f * drill->scaleX,
                                      (starts[i].y + ends[i].y) / 2.0f * drill->scaleY + 30.0f);
            // Detect zones still open once gate `i` is passed: with two gates, 1 after the first
            // and 0 after the second.
            const std::size_t left = starts.size() - i - 1;
            steerTo(drill, middle, 6.0f, [&] { return probe(drill).detectZones().size() <= left; });
        }
    }
    std::size_t nodesNamed(const std::string& name) const {
        return countNamed(director->getRunningScene(), name);
    }
    // Walks Box2D's own body list, which holds everything in the world, so a test compares two
    // counts instead of expecting a fixed number.
    std::size_t bodiesIn(const FitnessTrainingGameScene* drill) const {
        std::size_t count = 0;
        for (const b2Body* body = drill->world->GetBodyList(); body; body = body->GetNext()) ++count;
        return count;
    }
};

TEST_F(FitnessDrillTest, EveryGatePassedInTimeIsASuccessReportedOnce) {
    FitnessTrainingGameScene* drill = start(courseOf(twoGates));
    ASSERT_FALSE(probe(drill).levelFileRefused());
    EXPECT_EQ(probe(drill).cones().size(), 4u);
    EXPECT_EQ(probe(drill).lines().size(), 2u);
    EXPECT_FALSE(probe(drill).isSpriteInGameNode(probe(drill).ball()->sprite)) << "the drill shows no ball";
    const std::size_t bodiesBefore = bodiesIn(drill);

    runTheCourse(drill);
    EXPECT_TRUE(probe(drill).detectZones().empty());
    EXPECT_TRUE(probe(drill).lines().empty());
    // The course ends on the frame that empties the zones. Box2D can't destroy a body while it is
    // stepping, so one more frame is run before counting: two gates, two line bodies fewer, the
    // cones still standing.
    director->runFrame(0);
    EXPECT_EQ(bodiesIn(drill), bodiesBefore - 2) << "a passed gate's line body goes after the step";
    runSeconds(3.0f);
    EXPECT_EQ(callsOf("finishGameSceneWithStatus"), 1);
    EXPECT_EQ(host.calls().back().method, "back");
    // `back` is the last call, so the status is read from the one before it; 0 means no failed
    // attempt.
    EXPECT_EQ(std::get<int>(host.calls()[host.calls().size() - 2].arguments.at(0)), 0);
}

TEST_F(FitnessDrillTest, ACrossingBackOverAPassedGateCountsOnce) {
    FitnessTrainingGameScene* drill = start(courseOf(twoGates));
    const float y = 140.0f * drill->scaleY;
    steerTo(drill, engine::Vec2(160.0f * drill->scaleX, y + 30.0f), 6.0f,
            [&] { return probe(drill).detectZones().size() == 1; });
    ASSERT_EQ(probe(drill).detectZones().size(), 1u);
    // The condition never holds, so all 180 frames run and the runner has time to cross the passed
    // line again, heading 40 points below it.
    steerTo(drill, engine::Vec2(160.0f * drill->scaleX, y - 40.0f), 3.0f, [] { return false; });
    EXPECT_EQ(probe(drill).detectZones().size(), 1u);
    EXPECT_EQ(probe(drill).gameState(), InGameScene::Playing);
}

TEST_F(FitnessDrillTest, ATouchedConeFailsAndTheRetryLaysTheWholeCourseAgain) {
    FitnessTrainingGameScene* drill = start(courseOf(twoGates));
    // Through the first gate, then back down into its left cone.
    steerTo(drill, engine::Vec2(160.0f * drill->scaleX, 170.0f * drill->scaleY), 6.0f,
            [&] { return probe(drill).detectZones().size() == 1; });
    const engine::Vec2 cone = probe(drill).cones().front()->sprite->getPosition();
    steerTo(drill, cone, 6.0f, [&] { return probe(drill).gameState() != InGameScene::Playing; });
    ASSERT_EQ(probe(drill).gameState(), TrainingGameScene::DrillFinished);
    // A life goes as soon as the cone is touched, whereas the failed attempt is counted by the
    // time of the retry.
    EXPECT_EQ(probe(drill).lives(), 2);

    runSeconds(1.6f);
    EXPECT_EQ(probe(drill).failedAttemptCount(), 1);
    EXPECT_EQ(probe(drill).gameState(), InGameScene::Playing);
    EXPECT_EQ(probe(drill).cones().size(), 4u);
    // One zone was already used up before the cone was hit, so 2 shows that the passed gate was
    // laid again too.
    EXPECT_EQ(probe(drill).detectZones().size(), 2u);
    // Exactly one of each: 0 would mean the retry forgot a node, 2 that it left the old one in
    // place.
    EXPECT_EQ(nodesNamed("gate1"), 1u);
    EXPECT_EQ(nodesNamed("gate2"), 1u);
    EXPECT_EQ(nodesNamed(countdown_bar::NodeName), 1u);
    EXPECT_EQ(nodesNamed(SteeredPlayer::NodeName), 1u);
    // The course is whole: it can be run through again.
    runTheCourse(drill);
    runSeconds(0.1f);
    EXPECT_EQ(probe(drill).lastResult(), TrainingGameScene::DrillSuccess);
}

TEST_F(FitnessDrillTest, TheTimeRunningOutWithGatesLeftFails) {
    FitnessTrainingGameScene* drill = start(courseOf(twoGates, "<real>2</real>"));
    // The two checks bracket the limit of 2 seconds: still playing at 1.9, failed by 2.1.
    runSeconds(1.9f);
    EXPECT_EQ(probe(drill).gameState(), InGameScene::Playing);
    runSeconds(0.2f);
    EXPECT_EQ(probe(drill).gameState(), TrainingGameScene::DrillFinished);
    EXPECT_EQ(probe(drill).lastResult(), TrainingGameScene::DrillFail);
}

// The bar of a failed attempt goes at the retry, its countdown with it: only
// the new attempt's full time counts.
TEST_F(FitnessDrillTest, ARetryBeforeTheTimeIsUpCancelsTheOldCountdown) {
    FitnessTrainingGameScene* drill = start(courseOf(twoGates, "<real>4</real>"));
    steerTo(drill, probe(drill).cones().front()->sprite->getPosition(), 4.0f,
            [&] { return probe(drill).gameState() != InGameScene::Playing; });
    ASSERT_EQ(probe(drill).lastResult(), TrainingGameScene::DrillFail);
    // Taken after the failure but before the retry, so the rise by one below shows that the retry
    // has happened.
    const int failedAfterCone = probe(drill).failedAttemptCount();
    // With the finger lifted nothing steers the new runner, leaving the time limit to end the
    // second attempt.
    director->queueTouch(engine::TouchPhase::Ended, 0, probe(drill).steered().position());
    runSeconds(1.6f);
    ASSERT_EQ(probe(drill).failedAttemptCount(), failedAfterCone + 1) << "retried";
    // Past the first bar's end, well before the second's.
    runSeconds(3.0f);
    EXPECT_EQ(probe(drill).gameState(), InGameScene::Playing);
    EXPECT_EQ(probe(drill).lives(), 2);
    // Brings the time since the retry was confirmed to 4.2 seconds, past the new bar's 4 even if
    // that attempt began at the last moment.
    runSeconds(1.2f);
    EXPECT_EQ(probe(drill).lastResult(), TrainingGameScene::DrillFail);
    EXPECT_EQ(probe(drill).lives(), 1);
}

TEST_F(FitnessDrillTest, ThreeFailsReportThreeOnce) {
    FitnessTrainingGameScene* drill = start(courseOf(twoGates, "<real>1</real>"));
    // Each attempt gets 2.6 seconds, 1 for its time limit and 1.6 for the retry to come, plus 1
    // second at the end for the reports: 8.8 in all.
    runSeconds(3.0f * 2.6f + 1.0f);
    EXPECT_EQ(probe(drill).lives(), 0);
    EXPECT_EQ(callsOf("finishGameSceneWithStatus"), 1);
    EXPECT_EQ(callsOf("back"), 1);
    for (const bridge::HostCall& call : host.calls()) {
        if (call.method == "finishGameSceneWithStatus") {
            EXPECT_EQ(std::get<int>(call.arguments.at(0)), 3);
        }
    }
}

// Static storage lets the log sink, a lambda without captures, reach the lines; they outlive a
// test, so each case clears them first.
std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

// `name` becomes the test's name suffix, so it must be unique and made of letters and digits;
// `named` is the text the log has to contain.
struct RefusedCase {
    const char* name;
    std::string level;
    const char* named;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// The fixture is already a gtest test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FitnessRefusedLevel : public FitnessDrillTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(FitnessRefusedLevel, NamesTheFileAndKeyAndHandsTheScreenBack) {
    std::vector<std::string>& lines = logLines();
    lines.clear();
    // Installed before the drill starts, since the refusal is logged during startup. Each line is
    // copied into a string because the view needn't outlive the call.
    engine::setLogSink([](std::string_view line) { logLines().emplace_back(line); });
    FitnessTrainingGameScene* drill = start(GetParam().level);
    runSeconds(1.0f);
    engine::setLogSink(nullptr);
    EXPECT_TRUE(probe(drill).levelFileRefused());
    EXPECT_EQ(callsOf("back"), 1);
    // A refused level hands the screen back without reporting a result, so it isn't counted as a
    // played drill.
    EXPECT_EQ(callsOf("finishGameSceneWithStatus"), 0);
    bool named = false;
    for (const std::string& line : lines) {
        // The file name and the key must stand in the same line; two lines with one each don't
        // count.
        named = named || (line.find("fitnesstraining") != std::string::npos && line.find(GetParam().named) != std::string::npos);
    }
    EXPECT_TRUE(named) << "no log line names fitnesstraining and " << GetParam().named;
}

INSTANTIATE_TEST_SUITE_P(
    Fitness, FitnessRefusedLevel,
    ::testing::Values(RefusedCase{"ConeListsOfDifferentLengths", fitnessLevel({"{100,100}", "{100,200}"}, {"{150,100}"}),
                                  "cones 2"},
                      RefusedCase{"NoGate", fitnessLevel({}, {}), "cones 1"},
                      RefusedCase{"NoTimeLimit", fitnessLevel({"{100,100}"}, {"{150,100}"}, ""), "limitTime"},
                      RefusedCase{"NoTime", fitnessLevel({"{100,100}"}, {"{150,100}"}, "<real>0</real>"), "limitTime"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
