#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace include_check {

// Who may include whom, as layers.txt says it: each folder and the folders
// its code may include directly.
struct Layers {
    std::map<std::string, std::vector<std::string>> uses;
    // Faults of the file itself: a line that is no "folder: folders", a
    // folder used but never listed, a folder listed twice, a cycle.
    std::vector<std::string> faults;

    // The folders `folder` may include: its own, the ones it uses, and
    // theirs in turn.
    std::set<std::string> reachableFrom(const std::string& folder) const;
    // The folder's line of the file, `layers.txt: "match: actors"`, which a
    // fault quotes as the arrow it breaks.
    std::string arrowOf(const std::string& folder) const;
};

Layers readLayers(const std::filesystem::path& file);

// Every include under `root`'s listed folders that breaks a rule, one line
// each ("match/field.cpp:3: ..."), naming the arrow it breaks:
// - a quoted include that names a listed folder the file's folder may not reach;
// - a quoted include that climbs out with "..";
// - a platform library's header (SDL, OpenGL ES, EGL, FreeType, OpenAL,
//   libsndfile) outside a back end of engine/platform/, or jni.h outside a
//   jni/ folder;
// - an engine file outside a back end naming one of the back end's headers.
// The build-time tools (folder tools/) may use any library.
std::vector<std::string> includeFaults(const std::filesystem::path& root, const Layers& layers);

}  // namespace include_check
