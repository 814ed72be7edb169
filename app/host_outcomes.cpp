#include "app/host_outcomes.h"

#include <algorithm>
#include <string>

#include "match/in_game_scene.h"

namespace {

constexpr std::string_view Status = "finishGameSceneWithStatus";

const HostOutcome Outcomes[] = {
    {Status, InGameScene::StatusGoal, "goal", "a goal kicked by the user"},
    {Status, InGameScene::StatusAssist, "assist", "a goal kicked by a teammate after the user's pass"},
    {Status, InGameScene::StatusBehind, "behind", "a behind (one point), or the ball off a goal post"},
    {Status, InGameScene::StatusBehindAfterPass, "behind after a pass", "a behind kicked by a teammate after the user's pass"},
    {Status, InGameScene::StatusPass, "pass", "a teammate took the user's kick"},
    {Status, InGameScene::StatusSpoilOrMark, "spoil or mark",
     "the user's player reached the ball and the user tapped its sweet spot in the close-up: the pass spoiled, or the mark taken"},
    {Status, InGameScene::StatusTackleSuccess, "tackle", "the user's tackler reached the ball, held by an opponent or loose"},
    {Status, InGameScene::StatusTurnover, "turnover",
     "the opposition has the ball: an opponent took it, it went out or off a behind post, or it lay still for 3 s"},
    {Status, InGameScene::StatusFailToDefend, "fail to catch",
     "the user's player missed the ball: a tap off its sweet spot or a ball that escaped the close-up, an opponent took the pass, or the pass went out; in the tackle, the receiver bounced the ball over the limit line"},
    {Status, InGameScene::StatusOppositionGoal, "opposition goal", "the opposition kicked a goal at the user's end"},
    {Status, InGameScene::StatusOppositionBehind, "opposition behind",
     "the opposition kicked a behind at the user's end, or the ball struck one of its posts"},
    {Status, InGameScene::StatusJoinedFight, "joined the fight", "the user's player ran into the scuffle"},
    {Status, InGameScene::StatusTookLooseBall, "took the ball", "the user's player picked up the loose ball beside the scuffle"},
    {Status, InGameScene::StatusChoiceTimeUp, "no choice", "the ten seconds to choose between the scuffle and the ball ran out"},
    {Status, 0, "drill passed first time", "a training drill succeeded at the first attempt"},
    {Status, 1, "drill passed at the second attempt", "a training drill succeeded after one failed attempt"},
    {Status, 2, "drill passed at the third attempt", "a training drill succeeded after two failed attempts"},
    {Status, 3, "drill failed", "all three attempts of a training drill failed"},
    {"calculateBallFly", HostOutcome::NoCode, "metres flown",
     "how far the ball flew, in metres; sent with every status of a match scene, not with a close-up's"},
    {"levelUp", HostOutcome::NoCode, "levelUp", "an arcade attempt succeeded: the host raises its level"},
    {"playResult", 0, "your colour", "the ball stopped on the user's colour: a win"},
    {"playResult", 1, "the other colour", "the ball stopped on the other ordinary colour: a loss"},
    {"playResult", 2, "a special pocket", "the ball stopped in one of the two special pockets: a loss"},
    {"finishRaceHorses", HostOutcome::NoCode, "finishing order",
     "the field in finishing order, winner first, `name__stars__r,g,b;...`; sent straight after finishHorseRacing"},
    {"back", HostOutcome::NoCode, "back",
     "the match scene is over (its result shown, the user pressed back, or its level file refused): the host takes "
     "the screen back"},
    {"dismissPresentView", HostOutcome::NoCode, "dismissPresentView",
     "the roulette is over: the host closes the view it presented it in"},
    {"finishHorseRacing", HostOutcome::NoCode, "finishHorseRacing",
     "the race is over (always the text `hello world`): the host takes the screen back"},
};

const HostOutcome* outcome(std::string_view call, int code = HostOutcome::NoCode) {
    for (const HostOutcome& candidate : Outcomes) {
        if (candidate.call == call && candidate.code == code) return &candidate;
    }
    return nullptr;
}

std::vector<const HostOutcome*> statuses(std::initializer_list<int> codes) {
    std::vector<const HostOutcome*> reports;
    for (const int code : codes) reports.push_back(outcome(Status, code));
    reports.push_back(outcome("calculateBallFly"));
    reports.push_back(outcome("back"));
    return reports;
}

// Everything the free kick can end in outside arcade play.
std::vector<const HostOutcome*> freeKickReports() {
    return statuses({InGameScene::StatusGoal, InGameScene::StatusAssist, InGameScene::StatusBehind,
                     InGameScene::StatusBehindAfterPass, InGameScene::StatusPass, InGameScene::StatusTurnover});
}

// A drill reports the failed attempts, once, and no distance.
std::vector<const HostOutcome*> drillReports() {
    return {outcome(Status, 0), outcome(Status, 1), outcome(Status, 2), outcome(Status, 3), outcome("back")};
}

// `reports` with `more` put in among them in the table's order.
std::vector<const HostOutcome*> inTableOrder(std::vector<const HostOutcome*> reports,
                                             std::initializer_list<const HostOutcome*> more) {
    reports.insert(reports.end(), more);
    std::sort(reports.begin(), reports.end());
    return reports;
}

}  // namespace

std::span<const HostOutcome> hostOutcomes() { return Outcomes; }

std::span<const EntryPointGuide> entryPointGuides() {
    static const std::vector<EntryPointGuide> guides = {
        {"goFreeKickGoal", "a free kick at goal (level file goal)", freeKickReports()},
        {"goFreeKickAssist", "a free kick passed to a teammate leading into goal (assists_scene)", freeKickReports()},
        {"goFreeKickNoGoal", "a free kick passed in open play, no goals on the field (nogoal)", freeKickReports()},
        {"goFreeKickSnap", "a snap shot at goal from a pocket (snap)", freeKickReports()},
        {"goLooseBallGoal", "a loose ball to kick at goal before the countdown runs out (goal)", freeKickReports()},
        {"goLooseBallAssist", "a loose ball to pass to a teammate leading into goal before the countdown (assists_scene)",
         freeKickReports()},
        {"goLooseBallNoGoal", "a loose ball to pass in open play before the countdown, no goals on the field (nogoal)",
         freeKickReports()},
        {"goLooseBallSnap", "a loose ball in a pocket to snap at goal before the countdown (snap)", freeKickReports()},
        {"goDefensiveSpoil", "an opposition pass to spoil, the user's defender steered to the ball before the receiver (defensespoil)",
         statuses({InGameScene::StatusSpoilOrMark, InGameScene::StatusTurnover, InGameScene::StatusFailToDefend})},
        {"goMarkForward", "a long kick into the forward line, the user's forward steered under it to mark (markingforward)",
         statuses({InGameScene::StatusSpoilOrMark, InGameScene::StatusTurnover, InGameScene::StatusFailToDefend})},
        {"goTackle", "an opposing carrier by the loose ball and a receiver running down the screen, the user's tackler steered to the ball (tackle)",
         statuses({InGameScene::StatusTackleSuccess, InGameScene::StatusTurnover, InGameScene::StatusFailToDefend})},
        {"goSkillTraining", "the skill drill: three attempts at a clean kick through the middle of the goal (skilltraining)",
         drillReports()},
        {"goPowerTraining", "the power drill: three attempts at a long kick at goal over a screen of players (powertraining)",
         drillReports()},
        {"goVisionTraining", "the vision drill: three attempts at a pass to the free teammate (visiontraining)",
         drillReports()},
        {"goFitnessTraining",
         "the fitness drill: three attempts at steering a runner through every gate of cones in time (fitnesstraining)",
         drillReports()},
        {"goPaceTraining",
         "the pace drill: three attempts at beating the chasers to a loose ball and gathering it in the close-up (pacetraining)",
         drillReports()},
        {"goMarkForwardTraining",
         "the mark-forward drill: three attempts at running under a kick and marking it in the close-up (pacetraining)",
         drillReports()},
        {"goHorseRacing", "a horse race over the host's field; nothing to touch",
         {outcome("finishRaceHorses"), outcome("finishHorseRacing")}},
        {"goGoalDefense", "the ball in front of the user's own goal, to clear before the countdown runs out (goal_defend)",
         statuses({InGameScene::StatusPass, InGameScene::StatusTurnover, InGameScene::StatusOppositionGoal,
                   InGameScene::StatusOppositionBehind})},
        {"goArcadeMode", "arcade kicks at goal with three lives (arcade) for a host in arcade mode, else goFreeKickGoal",
         inTableOrder(freeKickReports(), {outcome("levelUp")})},
        {"goSelectFight", "a scuffle beside a loose ball: the user's player joins the fight or takes the ball within ten seconds",
         {outcome(Status, InGameScene::StatusJoinedFight), outcome(Status, InGameScene::StatusTookLooseBall),
          outcome(Status, InGameScene::StatusChoiceTimeUp), outcome("back")}},
        {"goRouletteGame", "a roulette wheel spun for the user; nothing to touch",
         {outcome("playResult", 0), outcome("playResult", 1), outcome("playResult", 2), outcome("dismissPresentView")}},
    };
    return guides;
}

const EntryPointGuide* findEntryPointGuide(std::string_view entry) {
    for (const EntryPointGuide& guide : entryPointGuides()) {
        if (guide.entry == entry) return &guide;
    }
    return nullptr;
}

std::string describeEntryPoint(std::string_view entry) {
    std::string line(entry);
    const EntryPointGuide* guide = findEntryPointGuide(entry);
    if (!guide) return line;
    line += ": " + std::string(guide->plays) + "; reports";
    std::string_view lastCall;
    for (const HostOutcome* report : guide->reports) {
        if (report->code == HostOutcome::NoCode) {
            line += (lastCall.empty() ? " " : "; ") + std::string(report->call);
            if (report->name != report->call) line += " (" + std::string(report->name) + ")";
        } else {
            line += report->call == lastCall ? ", " : (lastCall.empty() ? " " : "; ") + std::string(report->call) + " ";
            line += std::to_string(report->code) + " " + std::string(report->name);
        }
        lastCall = report->call;
    }
    return line;
}
