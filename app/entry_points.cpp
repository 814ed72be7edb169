// Every entry point the module offers, one row each, in the host's order: its
// name, the scene it builds, what it plays, its level file and the sections
// its scene reads, what it reports (in its own words where the table of
// outcomes' would mislead) and what its demo ends with. Each row stands
// below the header of the scene it builds, so a new entry point is its row
// here and nothing else; the JNI exports and the JVM tests' host activity
// are made from the rows' names as the build is configured.
#include "app/entry_points.h"

#include <algorithm>
#include <initializer_list>

#include "app/launch_table.h"
#include "match/match_codes.h"

namespace {

// The table, filled as the module loads by the `Rows` below in this file's
// order (one file's objects are built in the order they stand).
std::vector<EntryPoint>& table() {
    // Created on the first call, so the first `Rows` object finds a ready vector however early it
    // is built. Every caller gets the same one.
    static std::vector<EntryPoint> rows;
    return rows;
}

// Rows put at the end of the table where they stand.
struct Rows {
    // Building the object is the whole effect: it appends copies of its rows and holds nothing
    // itself. The constants below are therefore never read by name, yet removing one removes its
    // entry points.
    Rows(std::initializer_list<EntryPoint> rows) { table().insert(table().end(), rows); }
};

// A compile-time constant, so it is ready before the rows that use it are built.
constexpr std::string_view Status = "finishGameSceneWithStatus";

// Runs while the module loads, as part of building the rows, so findHostOutcome() has to work by
// then. Codes keep the order given, with the distance and the way back after them.
std::vector<const HostOutcome*> statuses(std::initializer_list<int> codes) {
    std::vector<const HostOutcome*> reports;
    // A code must exist in the outcome table, because describeEntryPoint() follows each pointer
    // without testing it.
    for (const int code : codes) reports.push_back(findHostOutcome(Status, code));
    reports.push_back(findHostOutcome("calculateBallFly"));
    reports.push_back(findHostOutcome("back"));
    return reports;
}

// The distance of a scene whose close-up settles some plays itself.
std::vector<OwnName> noDistanceAfterTheCloseUp() {
    // The pointer has to come from findHostOutcome(), as it does in `reports`:
    // EntryPoint::nameOf() compares addresses.
    return {{findHostOutcome("calculateBallFly"), "metres flown, not after the close-up"}};
}

// Everything the free kick can end in outside arcade play.
std::vector<const HostOutcome*> freeKickReports() {
    // Shared by the free kick and loose ball rows, and by goArcadeMode, which adds levelUp to it.
    // A status added here is at once listed for all of them.
    return statuses({MatchCodes::StatusGoal, MatchCodes::StatusAssist, MatchCodes::StatusBehind,
                     MatchCodes::StatusBehindAfterPass, MatchCodes::StatusPass, MatchCodes::StatusTurnover});
}

// A drill reports the failed attempts, once, and no distance.
std::vector<const HostOutcome*> drillReports() {
    // The code is the number of failed attempts, so three attempts give 0 to 3. A demo ending in
    // finishGameSceneWithStatus(0) is one without a failure.
    return {findHostOutcome(Status, 0), findHostOutcome(Status, 1), findHostOutcome(Status, 2),
            findHostOutcome(Status, 3), findHostOutcome("back")};
}

// `reports` with `more` put in among them in the table's order.
std::vector<const HostOutcome*> inTableOrder(std::vector<const HostOutcome*> reports,
                                             std::initializer_list<const HostOutcome*> more) {
    reports.insert(reports.end(), more);
    // Orders by address, which is the table's order as long as each pointer leads into that one
    // table. goArcadeMode needs it because levelUp, appended after the eight free kick reports,
    // may belong further up.
    std::sort(reports.begin(), reports.end());
    return reports;
}

}  // namespace

// The span and the row pointers taken from it point into the vector, so they hold only while no
// more rows are added. The rows are all added during loading; use this after that, when the table
// is full.
std::span<const EntryPoint> entryPoints() { return table(); }

// The rows, in the host's order, each below the header of its scene.

#include "scenes/free_kick_scene.h"
// The position of this block puts its four rows first in the table. One scene class plays them
// all, told apart by the level name, which is written twice in each row: once for createScene()
// and once as `levelFile`. Keep the two equal, or the check reads another file than the scene was
// given.
const Rows freeKicks = {
    {"goFreeKickGoal", [] { return wrapInFreshScene(FreeKickScene::createScene("goal")); },
     "a free kick at goal", "goal", &FreeKickScene::levelSections, freeKickReports(),
     {},
     {"", {"hideLoadingScene()", "calculateBallFly(+)", "finishGameSceneWithStatus(10)", "back()"}}},
    {"goFreeKickAssist", [] { return FreeKickScene::createScene("assists_scene"); },
     "a free kick passed to a teammate leading into goal", "assists_scene",
     &FreeKickScene::levelSections, freeKickReports(),
     {},
     {"", {"hideLoadingScene()", "calculateBallFly(+)", "finishGameSceneWithStatus(11)", "back()"}}},
    {"goFreeKickNoGoal", [] { return FreeKickScene::createScene("nogoal"); },
     "a free kick passed in open play, no goals on the field", "nogoal",
     &FreeKickScene::levelSections, freeKickReports(),
     {},
     {"", {"hideLoadingScene()", "calculateBallFly(+)", "finishGameSceneWithStatus(14)", "back()"}}},
    {"goFreeKickSnap", [] { return FreeKickScene::createScene("snap"); },
     "a snap shot at goal from a pocket", "snap", &FreeKickScene::levelSections,
     freeKickReports(),
     {},
     {"", {"hideLoadingScene()", "calculateBallFly(+)", "finishGameSceneWithStatus(10)", "back()"}}},
};

#include "scenes/loose_ball_scene.h"
// These take the same level names as the free kicks, so a change to one of those level files
// reaches both groups. The snap demo accepts status 10 or 12, where the free kick snap expects
// exactly 10.
const Rows looseBalls = {
    {"goLooseBallGoal", [] { return LooseBallScene::createScene("goal"); },
     "a loose ball to kick at goal before the countdown runs out", "goal",
     &LooseBallScene::levelSections, freeKickReports(),
     {},
     {"", {"hideLoadingScene()", "calculateBallFly(+)", "finishGameSceneWithStatus(10)", "back()"}}},
    {"goLooseBallAssist", [] { return LooseBallScene::createScene("assists_scene"); },
     "a loose ball to pass to a teammate leading into goal before the countdown",
     "assists_scene", &LooseBallScene::levelSections, freeKickReports(),
     {},
     {"", {"hideLoadingScene()", "calculateBallFly(+)", "finishGameSceneWithStatus(11)", "back()"}}},
    {"goLooseBallNoGoal", [] { return LooseBallScene::createScene("nogoal"); },
     "a loose ball to pass in open play before the countdown, no goals on the field", "nogoal",
     &LooseBallScene::levelSections, freeKickReports(),
     {},
     {"", {"hideLoadingScene()", "calculateBallFly(+)", "finishGameSceneWithStatus(14)", "back()"}}},
    {"goLooseBallSnap", [] { return LooseBallScene::createScene("snap"); },
     "a loose ball in a pocket to snap at goal before the countdown", "snap",
     &LooseBallScene::levelSections, freeKickReports(),
     {},
     {"", {"hideLoadingScene()", "calculateBallFly(+)", "finishGameSceneWithStatus(10|12)", "back()"}}},
};

#include "scenes/defense_spoil_scene.h"
// The demo goes from hideLoadingScene straight to status 16 with no distance call, although
// calculateBallFly is among the reports. `reports` lists what can happen, the demo what one
// scripted play does.
const Rows defensiveSpoil = {
    {"goDefensiveSpoil", [] { return DefenseSpoilScene::createScene("defensespoil"); },
     "an opposition pass to spoil, the user's defender steered to the ball before the receiver",
     "defensespoil", &DefenseSpoilScene::levelSections,
     statuses({MatchCodes::StatusSpoilOrMark, MatchCodes::StatusTurnover, MatchCodes::StatusFailToDefend}),
     noDistanceAfterTheCloseUp(),
     {"", {"hideLoadingScene()", "finishGameSceneWithStatus(16)", "back()"}}},
};

#include "scenes/marking_forward_scene.h"
// Lists the same reports and the same own name for the distance as goDefensiveSpoil, but is held
// to the sections of its own scene.
const Rows markForward = {
    {"goMarkForward", [] { return MarkingForwardScene::createScene("markingforward"); },
     "a long kick into the forward line, the user's forward steered under it to mark",
     "markingforward", &MarkingForwardScene::levelSections,
     statuses({MatchCodes::StatusSpoilOrMark, MatchCodes::StatusTurnover, MatchCodes::StatusFailToDefend}),
     noDistanceAfterTheCloseUp(),
     {"", {"hideLoadingScene()", "finishGameSceneWithStatus(16)", "back()"}}},
};

#include "scenes/tackle_scene.h"
// The own name replaces the table's wording of StatusFailToDefend for this row alone;
// goDefensiveSpoil and goMarkForward keep the table's. The demo expects a literal 0 as the
// distance, since `(+)` accepts only numbers above 0.
const Rows tackle = {
    {"goTackle", [] { return TackleScene::createScene("tackle"); },
     "an opposing carrier by the loose ball and a receiver running down the screen, the user's tackler steered to the ball",
     "tackle", &TackleScene::levelSections,
     statuses({MatchCodes::StatusTackleSuccess, MatchCodes::StatusTurnover, MatchCodes::StatusFailToDefend}),
     {{findHostOutcome(Status, MatchCodes::StatusFailToDefend), "receiver over the limit line"}},
     {"", {"hideLoadingScene()", "calculateBallFly(0)", "finishGameSceneWithStatus(15)", "back()"}}},
};

#include "training/skill_training_game_scene.h"
// The first of six drills that share drillReports(). Their demos expect a single status call for
// the whole drill, not one per attempt, and no distance.
const Rows skillDrill = {
    {"goSkillTraining", [] { return SkillTrainingGameScene::createScene("skilltraining"); },
     "the skill drill: three attempts at a clean kick through the middle of the goal",
     "skilltraining", &SkillTrainingGameScene::levelSections, drillReports(),
     {},
     {"", {"hideLoadingScene()", "finishGameSceneWithStatus(0)", "back()"}}},
};

#include "training/power_training_game_scene.h"
const Rows powerDrill = {
    {"goPowerTraining", [] { return PowerTrainingGameScene::createScene("powertraining"); },
     "the power drill: three attempts at a long kick at goal over a screen of players",
     "powertraining", &PowerTrainingGameScene::levelSections, drillReports(),
     {},
     {"", {"hideLoadingScene()", "finishGameSceneWithStatus(0)", "back()"}}},
};

#include "training/vision_training_game_scene.h"
// Its demo accepts 0 or 1, so one failed attempt of the three still passes, unlike in the other
// drills, which must end with 0.
const Rows visionDrill = {
    {"goVisionTraining", [] { return VisionTrainingGameScene::createScene("visiontraining"); },
     "the vision drill: three attempts at a pass to the free teammate", "visiontraining",
     &VisionTrainingGameScene::levelSections, drillReports(),
     {},
     {"", {"hideLoadingScene()", "finishGameSceneWithStatus(0|1)", "back()"}}},
};

#include "training/fitness_training_game_scene.h"
const Rows fitnessDrill = {
    {"goFitnessTraining", [] { return FitnessTrainingGameScene::createScene("fitnesstraining"); },
     "the fitness drill: three attempts at steering a runner through every gate of cones in time",
     "fitnesstraining", &FitnessTrainingGameScene::levelSections, drillReports(),
     {},
     {"", {"hideLoadingScene()", "finishGameSceneWithStatus(0)", "back()"}}},
};

#include "training/pace_training_game_scene.h"
const Rows paceDrill = {
    {"goPaceTraining", [] { return PaceTrainingGameScene::createScene("pacetraining"); },
     "the pace drill: three attempts at beating the chasers to a loose ball and gathering it in the close-up",
     "pacetraining", &PaceTrainingGameScene::levelSections, drillReports(),
     {},
     {"", {"hideLoadingScene()", "finishGameSceneWithStatus(0)", "back()"}}},
};

#include "training/mark_forward_training_game_scene.h"
const Rows markForwardDrill = {
    {"goMarkForwardTraining", [] { return MarkForwardTrainingGameScene::createScene("pacetraining"); },
     "the mark-forward drill: three attempts at running under a kick and marking it in the close-up",
     "pacetraining", &MarkForwardTrainingGameScene::levelSections, drillReports(),
     {},
     {"", {"hideLoadingScene()", "finishGameSceneWithStatus(0)", "back()"}}},
};

#include "sidegames/horse_racing_game_scene.h"
// Ends without a status or `back`. `reports` follows the table's order while the demo follows
// time: finishHorseRacing is expected before finishRaceHorses, whose argument may be anything.
const Rows horseRace = {
    {"goHorseRacing", [] { return wrapInFreshScene(HorseRacingGameScene::createSceneHorseRace()); },
     "a horse race over the host's field; nothing to touch", "", nullptr,
     {findHostOutcome("finishRaceHorses"), findHostOutcome("finishHorseRacing")},
     {},
     {"", {"hideLoadingScene()", "finishHorseRacing(\"hello world\")", "finishRaceHorses(*)"}}},
};

#include "scenes/goal_defence_scene.h"
// The statuses here include the opposition's scores and none for a goal of the user's. The demo
// ends with 14, the same status as the goFreeKickNoGoal demo.
const Rows goalDefence = {
    {"goGoalDefense", [] { return wrapInFreshScene(GoalDefenceScene::createScene("goal_defend")); },
     "the ball in front of the user's own goal, to clear before the countdown runs out",
     "goal_defend", &GoalDefenceScene::levelSections,
     statuses({MatchCodes::StatusPass, MatchCodes::StatusTurnover, MatchCodes::StatusOppositionGoal,
               MatchCodes::StatusOppositionBehind}),
     {},
     {"", {"hideLoadingScene()", "calculateBallFly(+)", "finishGameSceneWithStatus(14)", "back()"}}},
};

#include "scenes/free_kick_scene.h"
// The arcade levels for a host in arcade mode; for any other host the free kick at goal.
const Rows arcade = {
    {"goArcadeMode", [] { return wrapInFreshScene(FreeKickScene::createScene("")); },
     "arcade kicks at goal with three lives for a host in arcade mode, else goFreeKickGoal",
     "arcade", &FreeKickScene::levelSections, inTableOrder(freeKickReports(), {findHostOutcome("levelUp")}),
     {},
     {"arcade.host.plist", {"hideLoadingScene()", "levelUp()", "back()"}}},
};

#include "scenes/select_fight_scene.h"
// createLayer() gives a layer, so the wrapping is needed to have a scene to run. With no level
// file, `sections` stays null. The reports are written out because statuses() would add a
// distance, and no ball is kicked for one here.
const Rows selectFight = {
    {"goSelectFight", [] { return wrapInFreshScene(SelectFightScene::createLayer("select_fight_scene")); },
     "a scuffle beside a loose ball: the user's player joins the fight or takes the ball within ten seconds", "",
     nullptr,
     {findHostOutcome(Status, MatchCodes::StatusJoinedFight), findHostOutcome(Status, MatchCodes::StatusTookLooseBall),
      findHostOutcome(Status, MatchCodes::StatusChoiceTimeUp), findHostOutcome("back")},
     {},
     {"", {"hideLoadingScene()", "finishGameSceneWithStatus(25)", "back()"}}},
};

#include "sidegames/roulette_game_scene.h"
// The result is one of three codes of playResult, and the demo accepts each of them. The last call
// is dismissPresentView, where most other rows have `back`.
const Rows roulette = {
    {"goRouletteGame", [] { return wrapInFreshScene(RouletteGameScene::createScene()); },
     "a roulette wheel spun for the user; nothing to touch", "", nullptr,
     {findHostOutcome("playResult", 0), findHostOutcome("playResult", 1), findHostOutcome("playResult", 2), findHostOutcome("dismissPresentView")},
     {},
     {"", {"hideLoadingScene()", "playResult(0|1|2)", "dismissPresentView()"}}},
};

#include "scenes/set_shot_scene.h"
// Stands last, so it is listed last. It names its three statuses itself instead of using
// freeKickReports(), which would also promise assists and passes that need a teammate on the
// field.
const Rows setShot = {
    {"goSetShot", [] { return SetShotScene::createScene("setshot"); },
     "a set shot at goal after a mark, with nobody on the field to stop or take it", "setshot",
     &SetShotScene::levelSections,
     statuses({MatchCodes::StatusGoal, MatchCodes::StatusBehind, MatchCodes::StatusTurnover}),
     {},
     {"", {"hideLoadingScene()", "calculateBallFly(+)", "finishGameSceneWithStatus(10)", "back()"}}},
};
