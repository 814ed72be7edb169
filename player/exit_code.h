#pragma once

// How a run of the player ends; the process exit status.
enum class ExitCode : int {
    HandedBack = 0,     // the scene gave the screen back (or the engine ended)
    CannotRun = 1,      // the machine could not do it: no window, a file not written
    BadInput = 2,       // a bad command line, host profile or input script
    OutOfTime = 3,      // --max-seconds of scene time ran out
    ScriptStuck = 4,    // the input script could not go on
    LevelRefused = 5,   // the scene refused its level file and handed back unplayed
};

constexpr int exitStatus(ExitCode code) { return static_cast<int>(code); }
