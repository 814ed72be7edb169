/*
 * Keeps one constant table that gives each pair of host call and code a short name and a plain
 * meaning. One function hands out the whole table, the other searches it for a single row. Both
 * refer to the same static rows, so nothing is copied, callers free nothing, and the results stay
 * valid for the whole run. The rows only describe outcomes: no call to the host is made from here.
 */
#include "app/host_outcomes.h"

#include "match/match_codes.h"

namespace {

// Shared by the rows of the call that carries the most codes. Lookups compare the text and not the
// pointer, so a caller may pass its own string.
constexpr std::string_view Status = "finishGameSceneWithStatus";

// Constant, so that the rows of the entry points, filled as the module loads,
// find it whole.
constexpr HostOutcome Outcomes[] = {
    {Status, MatchCodes::StatusGoal, "goal", "a goal kicked by the user"},
    {Status, MatchCodes::StatusAssist, "assist", "a goal kicked by a teammate after the user's pass"},
    {Status, MatchCodes::StatusBehind, "behind", "a behind (one point), or the ball off a goal post"},
    {Status, MatchCodes::StatusBehindAfterPass, "behind after a pass", "a behind kicked by a teammate after the user's pass"},
    {Status, MatchCodes::StatusPass, "pass", "a teammate took the user's kick"},
    {Status, MatchCodes::StatusSpoilOrMark, "spoil or mark",
     "the user's player reached the ball and the user tapped its sweet spot in the close-up: the pass spoiled, or the mark taken"},
    {Status, MatchCodes::StatusTackleSuccess, "tackle", "the user's tackler reached the ball, held by an opponent or loose"},
    {Status, MatchCodes::StatusTurnover, "turnover",
     "the opposition has the ball: an opponent took it, it went out or off a behind post, or it lay still for 3 s"},
    {Status, MatchCodes::StatusFailToDefend, "fail to catch",
     "the user's player missed the ball: a tap off its sweet spot or a ball that escaped the close-up, an opponent took the pass, or the pass went out; in the tackle, the receiver bounced the ball over the limit line"},
    {Status, MatchCodes::StatusOppositionGoal, "opposition goal", "the opposition kicked a goal at the user's end"},
    {Status, MatchCodes::StatusOppositionBehind, "opposition behind",
     "the opposition kicked a behind at the user's end, or the ball struck one of its posts"},
    {Status, MatchCodes::StatusJoinedFight, "joined the fight", "the user's player ran into the scuffle"},
    {Status, MatchCodes::StatusTookLooseBall, "took the ball", "the user's player picked up the loose ball beside the scuffle"},
    {Status, MatchCodes::StatusChoiceTimeUp, "no choice", "the ten seconds to choose between the scuffle and the ball ran out"},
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

}  // namespace

// The span takes its length from the array, so a row added to the table appears here with no count
// to update.
std::span<const HostOutcome> hostOutcomes() { return Outcomes; }

// Scans the rows in table order and returns a pointer into the table. The call alone is not enough
// for a match: `playResult` with 1 gives "the other colour", but with the code left out it is
// searched as -1 and gives null, as its rows hold 0, 1 and 2.
const HostOutcome* findHostOutcome(std::string_view call, int code) {
    for (const HostOutcome& candidate : Outcomes) {
        // Both parts must match because codes repeat between calls: 0 is a drill passed first time
        // under `Status` and the user's colour under `playResult`. The first match wins, so a
        // repeated pair would hide its later row.
        if (candidate.call == call && candidate.code == code) return &candidate;
    }
    return nullptr;
}
