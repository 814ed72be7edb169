/*
 * Writes a run's touches as input script lines and picks number and target texts that read back to
 * the same values. The caller opens the file, hands over the queued touches with the frame count,
 * and closes it at the end. A press goes through scriptTargetAt, which tries the named node under
 * it and falls back to the bare point when the name would not reproduce it.
 */
#include "player/touch_recorder.h"

#include <cstdio>

#include "engine/log.h"
#include "engine/node.h"
#include "player/host_log.h"
#include "player/number_text.h"
#include "player/scene_points.h"

namespace {

// The times written hold for a run at this rate; frames of another length would shift every
// replayed touch.
constexpr std::uint64_t FramesPerSecond = 60;

// Null marks the phase that has no script word; record then writes a comment line instead.
const char* phaseWord(engine::TouchPhase phase) {
    switch (phase) {
    case engine::TouchPhase::Began: return "began";
    case engine::TouchPhase::Moved: return "moved";
    case engine::TouchPhase::Ended: return "ended";
    case engine::TouchPhase::Cancelled: break;
    }
    return nullptr;
}

// Names that would not read back as one name are written in double quotes.
std::string scriptName(const std::string& name) {
    const bool plain = name.find_first_of(" \t#\"") == std::string::npos && !parseDecimal(name);
    return plain ? name : "\"" + name + "\"";
}

bool readsBackAs(const std::string& text, float value) {
    const auto number = parseDecimal(text);
    return number && static_cast<float>(*number) == value;
}

}  // namespace

std::string secondsOfFrames(std::uint64_t frames) {
    // Cutting to the millisecond loses less than 0.06 of a frame, so rounding up on reading
    // restores the count: 100 frames give "1.666", which is 99.96 frames and reads as 100.
    const std::uint64_t milliseconds = frames * 1000 / FramesPerSecond;
    char text[40];
    std::snprintf(text, sizeof text, "%llu.%03llu", static_cast<unsigned long long>(milliseconds / 1000),
                  static_cast<unsigned long long>(milliseconds % 1000));
    return text;
}

std::string scriptNumber(float value) {
    const std::string shortest = jsonFloat(value);
    if (readsBackAs(shortest, value)) return shortest;
    char text[32];
    // Nine significant digits are enough to bring any finite float back exactly.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string scriptTargetAt(engine::Vec2 point) {
    const std::string asPoint = scriptNumber(point.x) + " " + scriptNumber(point.y);
    const engine::Node* node = namedNodeAt(point);
    if (!node) return asPoint;
    const engine::Vec2 anchor = anchorInWorld(*node);
    if (anchor == point) return scriptName(node->getName());
    const engine::Vec2 offset = point - anchor;
    const std::string ox = scriptNumber(offset.x), oy = scriptNumber(offset.y);
    // The runner adds the offset read back to the anchor; only the exact point will do.
    const engine::Vec2 replayed =
        anchor + engine::Vec2(static_cast<float>(*parseDecimal(ox)), static_cast<float>(*parseDecimal(oy)));
    if (replayed != point) return asPoint;
    return scriptName(node->getName()) + " " + ox + " " + oy;
}

bool TouchRecorder::open(const std::string& path, const std::vector<std::string>& header) {
    path_ = path;
    // Binary mode keeps line ends as a single '\n' on every platform.
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    for (const std::string& line : header) out_ << "# " << line << '\n';
    // Flushing here brings a write error out now, before the run starts recording.
    out_.flush();
    return static_cast<bool>(out_);
}

void TouchRecorder::record(std::uint64_t framesRun, const std::vector<engine::Director::QueuedTouch>& touches) {
    for (const engine::Director::QueuedTouch& touch : touches) {
        if (touch.id != 0) {
            if (!warnedOtherTouches_) engine::log("footy-play: --record writes the mouse only; finger touches are left out");
            warnedOtherTouches_ = true;
            continue;
        }
        const std::string time = "@" + secondsOfFrames(framesRun);
        const char* word = phaseWord(touch.phase);
        if (!word) {
            out_ << "# " << time << " the touch was cancelled (the window lost the focus): a replay differs from here\n";
            // The + 1 skips the "@" in front of the time.
            engine::log("footy-play: a touch was cancelled at %s s; the recorded script cannot say so", time.c_str() + 1);
        } else {
            const std::string target = touch.phase == engine::TouchPhase::Began
                                           ? scriptTargetAt(touch.location)
                                           : scriptNumber(touch.location.x) + " " + scriptNumber(touch.location.y);
            out_ << time << ' ' << word << ' ' << target << '\n';
        }
    }
    // One flush for the batch leaves the lines in the file even if the run ends without close.
    if (!touches.empty()) out_.flush();
}

void TouchRecorder::close(std::uint64_t framesRun, bool handedBack) {
    if (!out_.is_open()) return;
    if (!handedBack) {
        out_ << "# the run stopped after " << framesRun << " frames without the scene handing the screen back;"
             << " --max-seconds " << secondsOfFrames(framesRun) << " ends a replay there\n";
    }
    out_.close();
    // Stream errors stick, so this one check also catches a write that failed earlier in the run.
    if (!out_) engine::log("footy-play: cannot write the recorded script %s", path_.c_str());
}
