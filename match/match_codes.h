#pragma once

// The match's codes, in one place: the game states a match scene's
// `gameState` takes and the status codes it reports to the host
// (`finishGameSceneWithStatus`). Every match scene inherits the names
// (InGameScene::Goal, FreeKickScene::ArcadeMiss); other code writes
// MatchCodes::Goal. Some numbers mean one thing in one kind of scene and
// another in the next: 17 is the base's SolidDefence and arcade's miss.
struct MatchCodes {
    // ---- game states of the match ----
    static constexpr int Playing = 0;
    static constexpr int Pass = 1;
    static constexpr int Behind = 2;
    static constexpr int Goal = 3;
    static constexpr int FailToDefend = 4;
    static constexpr int TackleSuccess = 5;
    static constexpr int FailToDefendAlt = 6;
    static constexpr int Turnover = 7;
    // The result is shown; nothing more happens in the attempt.
    static constexpr int Finished = 8;
    static constexpr int SolidDefence = 17;
    static constexpr int OppositionGoal = 19;
    static constexpr int OppositionBehind = 20;

    // ---- game states of arcade play, in place of the results ----
    static constexpr int ArcadeMiss = 17;
    static constexpr int ArcadeSuccess = 18;
    // The attempt's banner is up; the next attempt or the end follows.
    static constexpr int ArcadeDone = 19;

    // No game state: a hook that answers this leaves the state as it is.
    static constexpr int NoGameState = -1;

    // ---- status codes reported to the host ----
    static constexpr int StatusGoal = 10;
    static constexpr int StatusAssist = 11;
    static constexpr int StatusBehind = 12;
    static constexpr int StatusBehindAfterPass = 13;
    static constexpr int StatusPass = 14;
    static constexpr int StatusTackleSuccess = 15;
    // The spoil close-up: the user's player spoiled or marked the ball.
    static constexpr int StatusSpoilOrMark = 16;
    static constexpr int StatusSolidDefence = 17;
    static constexpr int StatusTurnover = 18;
    static constexpr int StatusFailToDefend = 21;
    static constexpr int StatusOppositionGoal = 22;
    static constexpr int StatusOppositionBehind = 23;
    // The select fight's choices: the user's player joined the scuffle, took
    // the loose ball, or let the time run out.
    static constexpr int StatusJoinedFight = 24;
    static constexpr int StatusTookLooseBall = 25;
    static constexpr int StatusChoiceTimeUp = 26;
};
