#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/director.h"

// Writes the touches a run hands its scene as an input script: one line a
// touch, timed "@T" by the frame it reaches, so that the script played
// headless hands the scene the same touches in the same frames. A press is
// written on the named node it lands on (the one drawn on top) when the
// name finds that node and gives back the very point; every other touch by
// its point. Only the mouse (touch 0) is written; a cancelled touch, which
// scripts cannot say, is written as a comment.
class TouchRecorder {
public:
    // Opens the file and writes the comment lines of `header` at its top;
    // false when the file cannot be written.
    bool open(const std::string& path, const std::vector<std::string>& header);
    // The touches queued after `framesRun` frames, which reach the scene in the next one.
    void record(std::uint64_t framesRun, const std::vector<engine::Director::QueuedTouch>& touches);
    // Notes how the run ended (a replay that should end there too needs
    // --max-seconds when the scene did not hand the screen back) and closes.
    void close(std::uint64_t framesRun, bool handedBack);

private:
    std::ofstream out_;
    std::string path_;
    bool warnedOtherTouches_ = false;
};

// The scene time of `frames` frames of 1/60 s, to the millisecond below
// ("1.016" for 61): the script runner and --max-seconds round it up to that
// very frame.
std::string secondsOfFrames(std::uint64_t frames);
// A number as the script reads it back to the same float: its shortest form.
std::string scriptNumber(float value);
// The target of a touch at `point`: NAME [OX OY] of the named node under it,
// or X Y.
std::string scriptTargetAt(engine::Vec2 point);
