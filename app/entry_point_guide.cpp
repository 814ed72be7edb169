/*
 * Holds a fixed table with one guide per entry point and answers lookups from it. The small
 * helpers put together the report lists that several guides share, taking pointers from
 * findHostOutcome, so an outcome is identified by its address throughout. entryPointGuides()
 * builds the table on its first call; findEntryPointGuide() searches it by exact name.
 * describeEntryPoint() then turns the guide it finds into one line of text, asking nameOf() for
 * the wording of each report.
 */
#include "app/entry_point_guide.h"

#include <algorithm>

#include "match/match_codes.h"
#include "scenes/defense_spoil_scene.h"
#include "scenes/free_kick_scene.h"
#include "scenes/goal_defence_scene.h"
#include "scenes/loose_ball_scene.h"
#include "scenes/marking_forward_scene.h"
#include "scenes/select_fight_scene.h"
#include "scenes/tackle_scene.h"
#include "training/fitness_training_game_scene.h"
#include "training/mark_forward_training_game_scene.h"
#include "training/pace_training_game_scene.h"
#include "training/power_training_game_scene.h"
#include "training/skill_training_game_scene.h"
#include "training/vision_training_game_scene.h"

namespace {

constexpr std::string_view Status = "finishGameSceneWithStatus";

// Takes the status codes in the order they are to be listed, then adds the distance and the way
// back, which the scenes using this helper share. Nothing is sorted here, so the caller's order is
// what a reader of the guide sees.
std::vector<const HostOutcome*> statuses(std::initializer_list<int> codes) {
    std::vector<const HostOutcome*> reports;
    // describeEntryPoint() dereferences these pointers without a check, so each code passed in has
    // to exist in the outcome table under this call.
    for (const int code : codes) reports.push_back(findHostOutcome(Status, code));
    reports.push_back(findHostOutcome("calculateBallFly"));
    reports.push_back(findHostOutcome("back"));
    return reports;
}

// The distance of a scene whose close-up settles some plays itself.
std::vector<OwnName> noDistanceAfterTheCloseUp() {
    // Only the wording changes: the distance outcome itself still has to be in the guide's
    // reports, since nameOf() is asked only about outcomes listed there.
    return {{findHostOutcome("calculateBallFly"), "metres flown, not after the close-up"}};
}

// Everything the free kick can end in outside arcade play.
std::vector<const HostOutcome*> freeKickReports() {
    // Six statuses plus the two outcomes statuses() adds make eight reports. The loose ball guides
    // use the same list.
    return statuses({MatchCodes::StatusGoal, MatchCodes::StatusAssist, MatchCodes::StatusBehind,
                     MatchCodes::StatusBehindAfterPass, MatchCodes::StatusPass, MatchCodes::StatusTurnover});
}

// A drill reports the failed attempts, once, and no distance.
std::vector<const HostOutcome*> drillReports() {
    // Three attempts can fail 0, 1, 2 or 3 times, hence four codes. The list is written out
    // because statuses() would add calculateBallFly.
    return {findHostOutcome(Status, 0), findHostOutcome(Status, 1), findHostOutcome(Status, 2),
            findHostOutcome(Status, 3), findHostOutcome("back")};
}

// `reports` with `more` put in among them in the table's order.
std::vector<const HostOutcome*> inTableOrder(std::vector<const HostOutcome*> reports,
                                             std::initializer_list<const HostOutcome*> more) {
    // `reports` is a copy, so the caller's list keeps its own order.
    reports.insert(reports.end(), more);
    // Compares addresses, not codes or names. This gives the table's order because the pointers
    // lead into one table, where an earlier outcome has the lower address; a pointer to an outcome
    // stored elsewhere would have no meaningful place.
    std::sort(reports.begin(), reports.end());
    return reports;
}

}  // namespace

std::span<const EntryPointGuide> entryPointGuides() {
    // Built once, on the first call, and never changed afterwards, so the spans and guide pointers
    // handed out stay valid while the program runs. Fields stand in the order entry, plays,
    // levelFile, sections, reports, ownNames. The guides without a level file (goHorseRacing,
    // goSelectFight, goRouletteGame) have a null `sections`, so test it before calling it.
    static const std::vector<EntryPointGuide> guides = {
        {"goFreeKickGoal", "a free kick at goal", "goal", &FreeKickScene::levelSections, freeKickReports()},
        {"goFreeKickAssist", "a free kick passed to a teammate leading into goal", "assists_scene",
         &FreeKickScene::levelSections, freeKickReports()},
        {"goFreeKickNoGoal", "a free kick passed in open play, no goals on the field", "nogoal",
         &FreeKickScene::levelSections, freeKickReports()},
        {"goFreeKickSnap", "a snap shot at goal from a pocket", "snap", &FreeKickScene::levelSections,
         freeKickReports()},
        {"goLooseBallGoal", "a loose ball to kick at goal before the countdown runs out", "goal",
         &LooseBallScene::levelSections, freeKickReports()},
        {"goLooseBallAssist", "a loose ball to pass to a teammate leading into goal before the countdown",
         "assists_scene", &LooseBallScene::levelSections, freeKickReports()},
        {"goLooseBallNoGoal", "a loose ball to pass in open play before the countdown, no goals on the field", "nogoal",
         &LooseBallScene::levelSections, freeKickReports()},
        {"goLooseBallSnap", "a loose ball in a pocket to snap at goal before the countdown", "snap",
         &LooseBallScene::levelSections, freeKickReports()},
        {"goDefensiveSpoil", "an opposition pass to spoil, the user's defender steered to the ball before the receiver",
         "defensespoil", &DefenseSpoilScene::levelSections,
         statuses({MatchCodes::StatusSpoilOrMark, MatchCodes::StatusTurnover, MatchCodes::StatusFailToDefend}),
         noDistanceAfterTheCloseUp()},
        {"goMarkForward", "a long kick into the forward line, the user's forward steered under it to mark",
         "markingforward", &MarkingForwardScene::levelSections,
         statuses({MatchCodes::StatusSpoilOrMark, MatchCodes::StatusTurnover, MatchCodes::StatusFailToDefend}),
         noDistanceAfterTheCloseUp()},
        {"goTackle",
         "an opposing carrier by the loose ball and a receiver running down the screen, the user's tackler steered to the ball",
         "tackle", &TackleScene::levelSections,
         statuses({MatchCodes::StatusTackleSuccess, MatchCodes::StatusTurnover, MatchCodes::StatusFailToDefend}),
         {{findHostOutcome(Status, MatchCodes::StatusFailToDefend), "receiver over the limit line"}}},
        {"goSkillTraining", "the skill drill: three attempts at a clean kick through the middle of the goal",
         "skilltraining", &SkillTrainingGameScene::levelSections, drillReports()},
        {"goPowerTraining", "the power drill: three attempts at a long kick at goal over a screen of players",
         "powertraining", &PowerTrainingGameScene::levelSections, drillReports()},
        {"goVisionTraining", "the vision drill: three attempts at a pass to the free teammate", "visiontraining",
         &VisionTrainingGameScene::levelSections, drillReports()},
        {"goFitnessTraining", "the fitness drill: three attempts at steering a runner through every gate of cones in time",
         "fitnesstraining", &FitnessTrainingGameScene::levelSections, drillReports()},
        {"goPaceTraining",
         "the pace drill: three attempts at beating the chasers to a loose ball and gathering it in the close-up",
         "pacetraining", &PaceTrainingGameScene::levelSections, drillReports()},
        {"goMarkForwardTraining",
         "the mark-forward drill: three attempts at running under a kick and marking it in the close-up",
         "pacetraining", &MarkForwardTrainingGameScene::levelSections, drillReports()},
        {"goHorseRacing", "a horse race over the host's field; nothing to touch", "", nullptr,
         {findHostOutcome("finishRaceHorses"), findHostOutcome("finishHorseRacing")}},
        {"goGoalDefense", "the ball in front of the user's own goal, to clear before the countdown runs out",
         "goal_defend", &GoalDefenceScene::levelSections,
         statuses({MatchCodes::StatusPass, MatchCodes::StatusTurnover, MatchCodes::StatusOppositionGoal,
                   MatchCodes::StatusOppositionBehind})},
        // The arcade levels for a host in arcade mode; for any other host the free kick at goal.
        {"goArcadeMode", "arcade kicks at goal with three lives for a host in arcade mode, else goFreeKickGoal",
         "arcade", &FreeKickScene::levelSections, inTableOrder(freeKickReports(), {findHostOutcome("levelUp")})},
        {"goSelectFight",
         "a scuffle beside a loose ball: the user's player joins the fight or takes the ball within ten seconds", "",
         nullptr,
         {findHostOutcome(Status, MatchCodes::StatusJoinedFight), findHostOutcome(Status, MatchCodes::StatusTookLooseBall),
          findHostOutcome(Status, MatchCodes::StatusChoiceTimeUp), findHostOutcome("back")}},
        {"goRouletteGame", "a roulette wheel spun for the user; nothing to touch", "", nullptr,
         {findHostOutcome("playResult", 0), findHostOutcome("playResult", 1), findHostOutcome("playResult", 2), findHostOutcome("dismissPresentView")}},
    };
    return guides;
}

std::string_view EntryPointGuide::nameOf(const HostOutcome& outcome) const {
    // Matches by address, so `outcome` must be the table's own object; a copy with equal fields
    // would get the table's name. For goTackle the StatusFailToDefend outcome gives "receiver over
    // the limit line", while its other reports fall through to the table.
    for (const OwnName& own : ownNames) {
        if (own.outcome == &outcome) return own.name;
    }
    return outcome.name;
}

const EntryPointGuide* findEntryPointGuide(std::string_view entry) {
    for (const EntryPointGuide& guide : entryPointGuides()) {
        // Whole names are compared, with case: "goFreeKick" finds nothing although four entries
        // begin with it.
        if (guide.entry == entry) return &guide;
    }
    return nullptr;
}

std::string describeEntryPoint(std::string_view entry) {
    std::string line(entry);
    const EntryPointGuide* guide = findEntryPointGuide(entry);
    // An unknown name comes back as it was given, without a colon or reports.
    if (!guide) return line;
    line += ": " + std::string(guide->plays);
    if (!guide->levelFile.empty()) line += " (level file " + std::string(guide->levelFile) + ")";
    line += "; reports";
    // The call written last, kept so that codes of one call can be grouped. It is empty only
    // before the first report, which is how the first separator becomes a space instead of "; ".
    std::string_view lastCall;
    for (const HostOutcome* report : guide->reports) {
        const std::string_view name = guide->nameOf(*report);
        if (report->code == HostOutcome::NoCode) {
            line += (lastCall.empty() ? " " : "; ") + std::string(report->call);
            // The bracketed name is left out when it would only repeat the call.
            if (name != report->call) line += " (" + std::string(name) + ")";
        } else {
            // The additions bind tighter than the conditional, so the call is written only when it
            // changes. A drill's four codes thus read "finishGameSceneWithStatus 0 ..., 1 ..., 2
            // ..., 3 ...", with the call named once. This needs reports of one call to stand next
            // to each other.
            line += report->call == lastCall ? ", " : (lastCall.empty() ? " " : "; ") + std::string(report->call) + " ";
            line += std::to_string(report->code) + " " + std::string(name);
        }
        lastCall = report->call;
    }
    return line;
}
