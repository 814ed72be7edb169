#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "player/input_script.h"

// Whole frames of `frameSeconds` that `seconds` take, rounded up; a little
// slack so that 2.35 s at 1/60 s is 141 frames, not 142.
std::uint64_t framesFor(double seconds, double frameSeconds);

// Plays an input script into the director's running scene.
//
// The runner acts between frames: step(n) is called when n frames have run
// since the entry call (scene time n × frame seconds), looks at the running
// scene as those frames left it, and queues touches that reach the scene in
// frame n + 1. A line due at time T runs at the first step at or after T; a
// "+T" line is due T after the step at which the line before finished (a
// touch finishes when queued, a tap with its ended one step after its began,
// a drag when it lifts, a wait when its node is there). Every touch is touch 0.
class ScriptRunner {
public:
    ScriptRunner(InputScript script, double frameSeconds);

    // False when the script cannot go on (a named target or a waited-for
    // node missing); problem() then says why, naming the line.
    bool step(std::uint64_t framesRun);
    bool isFinished() const { return next_ >= script_.lines.size(); }
    const std::string& problem() const { return problem_; }

private:
    // The step at which the current line is due.
    std::uint64_t dueStep(const ScriptLine& line) const;
    std::uint64_t stepsFor(double seconds) const { return framesFor(seconds, frameSeconds_); }
    // Runs as much of the current line as belongs to this step; true when the line finished.
    bool advance(const ScriptLine& line, std::uint64_t framesRun);
    std::optional<engine::Vec2> resolve(const ScriptLine& line);
    void finishLine(std::uint64_t framesRun);
    bool fail(const ScriptLine& line, const std::string& why);

    InputScript script_;
    double frameSeconds_;
    std::size_t next_ = 0;
    std::uint64_t lastFinished_ = 0;  // step at which the line before finished
    // The current line once it has started.
    bool started_ = false;
    std::uint64_t startStep_ = 0;
    engine::Vec2 from_;
    std::string problem_;
};
