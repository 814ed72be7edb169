/*
 * Parses the layer list into a graph of folders, then scans source files as text and reports each
 * include that breaks a rule. readLayers fills the graph and checks it for unlisted names and
 * cycles; includeFaults walks the listed folders and tests their include lines against it. Both
 * rely on Layers::reachableFrom, the transitive closure of the graph. Problems come back as lines
 * of text, and includeFaults does not look at Layers::faults, so a caller checks those first.
 */
#include "include_rules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace include_check {

namespace fs = std::filesystem;

namespace {

// Splits on runs of whitespace, so blank text gives an empty list: a line "tools:" lists a folder
// that uses no other.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

// The folders that hold an engine back end: those of engine/platform/.
std::set<std::string> backEnds(const fs::path& root) {
    std::set<std::string> result;
    const fs::path platform = root / "engine" / "platform";
    // directory_iterator throws on a missing folder, so a tree without engine/platform/ gives an
    // empty set instead.
    if (!fs::is_directory(platform)) return result;
    for (const auto& entry : fs::directory_iterator(platform)) {
        if (entry.is_directory()) result.insert(entry.path().filename().string());
    }
    return result;
}

bool isPlatformLibrary(const std::string& header) {
    // Anchored at the start only: "SDL" takes in SDL2/SDL.h as well as SDL_image.h, while the
    // entries ending in a slash need that folder, as in GL/gl.h.
    static const std::regex platformHeader(R"(^(SDL|GLES|EGL/|GL/|KHR/|epoxy/|AL/|ft2build\.h|freetype/|sndfile\.h|android/))");
    return std::regex_search(header, platformHeader);
}

// Where an include that climbs with ".." lands, and whether `folder` may
// reach that folder at all: ": it reaches scenes/, which match may not include".
std::string climbedInto(const fs::path& root, const fs::path& file, const std::string& header,
                        const std::string& folder, const std::set<std::string>& reachable) {
    // Worked out on the path text alone, so the header need not exist: from src/match/a.cpp with
    // root src, "../scenes/x.h" becomes src/scenes/x.h and then scenes/x.h, whose first part is
    // the folder reached.
    const fs::path landed = (file.parent_path() / header).lexically_normal().lexically_relative(root);
    const std::string target = landed.empty() ? std::string() : landed.begin()->string();
    if (target.empty() || target == "..") return ": it reaches outside the source tree";
    if (!reachable.contains(target)) return ": it reaches " + target + "/, which " + folder + " may not include";
    return ": write it \"" + landed.generic_string() + "\"";
}

bool isSource(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".cpp" || extension == ".h" || extension == ".hpp" || extension == ".inl";
}

}  // namespace

// Walks the graph with a work list. If match uses actors and actors uses engine, match reaches all
// three. A folder that is not listed reaches only itself.
std::set<std::string> Layers::reachableFrom(const std::string& folder) const {
    std::set<std::string> reached{folder};
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        const std::string next = pending.back();
        pending.pop_back();
        const auto found = uses.find(next);
        if (found == uses.end()) continue;
        for (const std::string& used : found->second) {
            // Only a folder seen for the first time is queued. This ends the walk on a cycle,
            // which matters because readLayers calls this before cycles are ruled out.
            if (reached.insert(used).second) pending.push_back(used);
        }
    }
    return reached;
}

// Gives the direct uses in their listed order, not everything reachable.
std::string Layers::arrowOf(const std::string& folder) const {
    std::string line = folder + ":";
    const auto found = uses.find(folder);
    if (found != uses.end()) {
        for (const std::string& used : found->second) line += " " + used;
    }
    return "layers.txt: \"" + line + "\"";
}

Layers readLayers(const fs::path& file) {
    Layers layers;
    std::ifstream in(file);
    if (!in) {
        layers.faults.push_back(file.string() + ": cannot be read");
        return layers;
    }
    // Folder names are lower-case letters and underscores; a digit, a capital or a space before
    // the colon makes the line a fault.
    static const std::regex line(R"(^([a-z_]+):([a-z_ ]*)$)");
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
        if (text.empty() || text.front() == '#') continue;
        std::smatch parts;
        const std::string where = file.filename().string() + ":" + std::to_string(number) + ": ";
        if (!std::regex_match(text, parts, line)) {
            layers.faults.push_back(where + "not \"folder: folders\": " + text);
        } else if (!layers.uses.emplace(parts[1], words(parts[2])).second) {
            // emplace leaves the first entry in place, so the later list of a repeated folder is
            // dropped.
            layers.faults.push_back(where + parts[1].str() + " is listed twice");
        }
    }
    // Runs once all lines are read, since a folder may be used above the line that lists it.
    for (const auto& [folder, used] : layers.uses) {
        for (const std::string& other : used) {
            if (!layers.uses.contains(other)) layers.faults.push_back(folder + " uses " + other + ", which is not listed");
        }
    }
    for (const auto& [folder, used] : layers.uses) {
        for (const std::string& other : used) {
            // An arrow lies on a cycle when its target leads back to its start. Each such arrow is
            // reported, so a pair using each other gives two faults and a ring of three gives
            // three.
            if (other == folder || layers.reachableFrom(other).contains(folder)) {
                layers.faults.push_back(folder + " and " + other + " use each other");
            }
        }
    }
    return layers;
}

std::vector<std::string> includeFaults(const fs::path& root, const Layers& layers) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    const std::set<std::string> engineBackEnds = backEnds(root);
    std::vector<std::string> faults;
    for (const auto& [folder, used] : layers.uses) {
        if (!fs::is_directory(root / folder)) continue;
        const std::set<std::string> reachable = layers.reachableFrom(folder);
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
        }
        // Directory iteration has no set order; sorting keeps the faults in the same order on
        // every run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const fs::path relative = file.lexically_relative(root);
            const std::string relativeText = relative.generic_string();
            // The back end this file belongs to, if any: engine/platform/<name>/...
            std::string ownBackEnd;
            auto part = relative.begin();
            // More than three parts means a file inside a back end's folder:
            // engine/platform/sdl/window.cpp has four, while engine/platform/window.h has three
            // and belongs to none. The length test comes first so that the steps along the path
            // stay in range.
            if (folder == "engine" && std::distance(part, relative.end()) > 3 && *std::next(part) == "platform") {
                ownBackEnd = std::next(part, 2)->string();
            }
            std::ifstream in(file);
            int number = 0;
            for (std::string text; std::getline(in, text);) {
                ++number;
                std::smatch parts;
                // The pattern is tied to the start of the line, so an include after "//" is passed
                // over.
                if (!std::regex_search(text, parts, include)) continue;
                const std::string header = parts[2];
                const bool quoted = parts[1] == "\"";
                const std::string where = relativeText + ":" + std::to_string(number) + ": includes " + header + ": ";
                const fs::path headerPath(header);
                const std::string first = headerPath.begin()->string();
                // A bare name such as "field.h" has one part and names no folder, so the folder
                // rules leave it alone.
                const bool nested = std::distance(headerPath.begin(), headerPath.end()) > 1;
                const std::string arrow = " (" + layers.arrowOf(folder) + ")";
                // The tests form one chain, so an include gives at most one fault. Climbing comes
                // first and is a fault even when it lands in a reachable folder; climbedInto then
                // supplies the spelling to use.
                if (quoted && header.find("..") != std::string::npos) {
                    faults.push_back(where + "an include names its folder, never climbs out with \"..\"" +
                                     climbedInto(root, file, header, folder, reachable) + arrow);
                } else if (quoted && nested && layers.uses.contains(first) && !reachable.contains(first)) {
                    faults.push_back(where + folder + " may not include " + first + arrow);
                } else if (folder == "engine" && quoted && nested && engineBackEnds.contains(first) &&
                           ownBackEnd != first) {
                    faults.push_back(where + "only the back end " + first +
                                     " sees its own headers; the rest of the engine reaches it through the "
                                     "interfaces of engine/platform/");
                } else if (folder != "tools" && !quoted && isPlatformLibrary(header) &&
                           !engineBackEnds.contains(ownBackEnd)) {
                    faults.push_back(where + "only a back end in engine/platform/ includes a platform library; " +
                                     (folder == "engine" ? std::string("the rest of the engine reaches it through "
                                                                       "the interfaces of engine/platform/")
                                                         : folder + " reaches it through the engine" + arrow));
                } else if (folder != "tools" && !quoted && header == "jni.h" &&
                           relative.parent_path().filename() != "jni") {
                    faults.push_back(where + "only the glue in a jni/ folder includes jni.h");
                }
            }
        }
    }
    return faults;
}

}  // namespace include_check
