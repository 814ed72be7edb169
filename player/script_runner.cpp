/*
 * Turns script lines into touches on the director's queue, one step between frames at a time. The
 * loop in step waits until a line is due, lets advance do that step's share of it, and goes on to
 * the next line as soon as one finishes, so several lines can run in one step. A line that spans
 * steps keeps its start step and start point in members until finishLine clears the way for the
 * next.
 */
#include "player/script_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/bounded_number.h"
#include "engine/director.h"
#include "engine/node.h"
#include "player/scene_points.h"

namespace {

void queueTouch(engine::TouchPhase phase, engine::Vec2 at) {
    engine::Director::getInstance()->queueTouch(phase, 0, at);
}

std::string quotedName(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

// At 1/60 s, 1.016 s is 60.96 frames and gives 61; a negative time gives 0.
std::uint64_t framesFor(double seconds, double frameSeconds) {
    // A time past the last frame a count can hold is never reached.
    const double frames = std::max(0.0, std::ceil(seconds / frameSeconds - 1e-6));
    return engine::checkedCast<std::uint64_t>(frames).value_or(std::numeric_limits<std::uint64_t>::max());
}

ScriptRunner::ScriptRunner(InputScript script, double frameSeconds)
    : script_(std::move(script)), frameSeconds_(frameSeconds) {}

std::uint64_t ScriptRunner::dueStep(const ScriptLine& line) const {
    if (line.timing == ScriptLine::Timing::At) return stepsFor(line.seconds);
    const std::uint64_t wait = stepsFor(line.seconds);
    // A sum past the largest count stays at that count. Wrapped round, it would make a far-off
    // line due at once.
    return wait > std::numeric_limits<std::uint64_t>::max() - lastFinished_ ? std::numeric_limits<std::uint64_t>::max()
                                                                             : lastFinished_ + wait;
}

bool ScriptRunner::step(std::uint64_t framesRun) {
    while (!isFinished()) {
        const ScriptLine& line = script_.lines[next_];
        // Only a line that has not started is held back; a drag under way must go on each step.
        if (!started_ && framesRun < dueStep(line)) return true;
        // False from advance means either more steps to come or a failure; the problem text tells
        // them apart.
        if (!advance(line, framesRun)) return problem_.empty();
        finishLine(framesRun);
    }
    return true;
}

bool ScriptRunner::advance(const ScriptLine& line, std::uint64_t framesRun) {
    using Kind = ScriptLine::Kind;
    const bool first = !started_;
    if (first) {
        started_ = true;
        startStep_ = framesRun;
        if (line.kind != Kind::Wait) {
            // The target is looked up once, at the start, so a node that moves during a drag does
            // not bend its path.
            const auto at = resolve(line);
            if (!at) return false;
            from_ = *at;
        }
    }
    const std::uint64_t stepsIn = framesRun - startStep_;
    switch (line.kind) {
    case Kind::Began:
        queueTouch(engine::TouchPhase::Began, from_);
        return true;
    case Kind::Moved:
        queueTouch(engine::TouchPhase::Moved, from_);
        return true;
    case Kind::Ended:
        queueTouch(engine::TouchPhase::Ended, from_);
        return true;
    case Kind::Tap:
        if (first) {
            queueTouch(engine::TouchPhase::Began, from_);
            return false;
        }
        queueTouch(engine::TouchPhase::Ended, from_);
        return true;
    case Kind::Drag: {
        if (first) {
            queueTouch(engine::TouchPhase::Began, from_);
            return false;
        }
        // A drag of 0.5 s at 1/60 s makes 30 moves and is halfway at step 15. A drag of no length
        // still gets one move, which also keeps the division below from being by zero.
        const std::uint64_t moves = std::max<std::uint64_t>(1, stepsFor(line.dragSeconds));
        const engine::Vec2 to = from_ + line.dragBy;
        const engine::Vec2 at =
            stepsIn >= moves ? to : from_ + line.dragBy * static_cast<float>(stepsIn) / static_cast<float>(moves);
        queueTouch(engine::TouchPhase::Moved, at);
        if (stepsIn < moves) return false;
        queueTouch(engine::TouchPhase::Ended, to);
        return true;
    }
    case Kind::Wait:
        // Looking before checking the time lets a node that appears on the last step count, and a
        // wait of 0 s still looks once.
        if (findInRunningScene(line.waitName)) return true;
        if (stepsIn >= stepsFor(line.waitSeconds)) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", line.waitSeconds);
            return fail(line, "no node " + quotedName(line.waitName) + " came into the running scene within " +
                                  seconds + " s");
        }
        return false;
    }
    return false;
}

std::optional<engine::Vec2> ScriptRunner::resolve(const ScriptLine& line) {
    const ScriptTarget& target = line.target;
    if (!target.name) return target.point;
    engine::Node* node = findInRunningScene(*target.name);
    if (!node) {
        fail(line, "no node " + quotedName(*target.name) + " in the running scene");
        return std::nullopt;
    }
    // For a named target the point is an offset from the node's anchor, not a place in the world.
    return anchorInWorld(*node) + target.point;
}

void ScriptRunner::finishLine(std::uint64_t framesRun) {
    lastFinished_ = framesRun;
    started_ = false;
    ++next_;
}

// Gives false so that advance can return the call directly; step stops on the text left here.
bool ScriptRunner::fail(const ScriptLine& line, const std::string& why) {
    problem_ = script_.file + ":" + std::to_string(line.lineNumber) + ": " + why + ": " + line.text;
    return false;
}
