#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

// Where a script touch goes: a window point, or a named node's anchor point
// in world space plus an offset.
struct ScriptTarget {
    std::optional<std::string> name;
    engine::Vec2 point;  // the point itself, or the offset from the named node
};

// One event line of an input script.
struct ScriptLine {
    enum class Timing { At, After };  // @T: scene time; +T (or no prefix): after the line before
    enum class Kind { Began, Moved, Ended, Tap, Drag, Wait };

    int lineNumber = 0;
    std::string text;  // the line as written, for messages
    Timing timing = Timing::After;
    double seconds = 0.0;
    Kind kind = Kind::Tap;
    ScriptTarget target;        // every kind but Wait
    engine::Vec2 dragBy;        // Drag: the finger's way from the target
    double dragSeconds = 0.0;   // Drag: how long the finger moves
    std::string waitName;       // Wait
    double waitSeconds = DefaultWaitSeconds;  // Wait: how long before giving up

    static constexpr double DefaultWaitSeconds = 10.0;
};

struct InputScript {
    std::string file;  // for messages
    std::vector<ScriptLine> lines;
};

struct ParsedScript {
    std::optional<InputScript> script;
    std::string error;  // set when script is empty: "FILE:LINE: problem"
};

// Reads a script, one event a line; '#' outside quotes starts a comment and
// blank lines are skipped. Strict: the first problem ends the reading.
ParsedScript parseInputScript(std::string_view text, const std::string& file);
// The same from a file on disk ("FILE: cannot read the input script" when unreadable).
ParsedScript readInputScript(const std::string& path);
// The demo script of the entry point `entry`, "demo/ENTRY.input", as the
// resource roots find it: what a headless run plays when given no --input.
// Empty when no root has one.
std::string demoScriptPath(std::string_view entry);
