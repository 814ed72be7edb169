/*
 * Runs the level file check from the command line and prints what it finds. The search folders are
 * set first, then the field lengths are read, because every level file is checked against them;
 * after that each target is resolved to a path and checked once. A level file goes through the
 * table check, and only the levels that come out of it without an error are played in their
 * scenes. Problems pass through one printing step that also counts them, and those counts decide
 * the exit status. A separate function logs just the unread sections before a normal play.
 */
#include "player/level_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "app/app_delegate.h"
#include "app/entry_points.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "player/exit_code.h"
#include "player/level_file_check.h"
#include "player/level_refusals.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* FieldLengthName = "ground";
// Property lists of the module that are not level files.
const std::set<std::string> OtherLists = {"sound_list", "help"};

// The sections the scenes of every entry point that reads the level file
// `name` (its file name without ".plist") read of it, each once; nothing
// when no entry point reads such a file.
std::optional<LevelSections> sectionsOfLevelFile(const std::string& name) {
    // Stays empty until an entry point matches, so that "nobody reads this file" differs from "its
    // readers list no sections".
    std::optional<LevelSections> sections;
    for (const EntryPoint& guide : entryPoints()) {
        if (guide.levelFile != name || !guide.sections) continue;
        if (!sections) sections.emplace();
        for (const LevelSection& section : guide.sections()) {
            const auto same = [&](const LevelSection& known) { return std::string_view(known.name) == section.name; };
            // The first entry point to list a section decides its need, type and limits; a later
            // listing under the same name is passed over.
            if (std::none_of(sections->begin(), sections->end(), same)) sections->push_back(section);
        }
    }
    return sections;
}

std::string counted(int count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps the bytes as
// they are on disk.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LevelCheck {
public:
    explicit LevelCheck(std::ostream& out) : out_(out) {
        // Set before the field lengths are read, since that check already asks whether each listed
        // picture exists.
        ground_.exists = [](const std::string& picture) { return engine::FileUtils::shared().isFileExist(picture); };
        const std::string lengths = engine::FileUtils::shared().fullPathForFilename(std::string(FieldLengthName) + ".plist");
        if (lengths.empty()) {
            // Without the list no picture gets a field length, so each ground picture a level
            // names will be reported against this file name.
            ground_.fieldLengthFile = "ground.plist";
            fail("ground.plist", "no field-length file ground.plist in the resource roots");
        } else {
            fieldLengths(lengths);
        }
    }

    // A path, or an entry point's level file.
    void target(const std::string& target) {
        // A path wins over an entry point: a file in the working folder that bears an entry
        // point's name is checked as a file.
        if (fs::is_regular_file(target)) return file(target);
        const EntryPoint* guide = findEntryPoint(target);
        if (!guide) return fail(target, "neither a level file nor an entry point (footy-play --list names them)");
        if (guide->levelFile.empty()) {
            // Logged but not counted, so such a target leaves the exit status alone.
            engine::log("footy-play: %s reads no level file; nothing to check", target.c_str());
            return;
        }
        const std::string name = std::string(guide->levelFile) + ".plist";
        const std::string path = engine::FileUtils::shared().fullPathForFilename(name);
        if (path.empty()) return fail(target, "no level file " + name + " in the resource roots");
        file(path);
    }

    // Every level file the roots hold.
    void everything() {
        // A copy: playing a level searches its file's folder first for a while.
        const std::vector<std::string> roots = engine::FileUtils::shared().getResourceRoots();
        for (const std::string& root : roots) {
            for (const fs::path& folder : {fs::path(root) / "GameScenes", fs::path(root)}) {
                std::vector<fs::path> lists;
                std::error_code error;
                // A folder that is missing or cannot be read sets the error code and ends the loop
                // without throwing; a root need not have a GameScenes folder.
                for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
                    if (it->is_regular_file(error) && it->path().extension() == ".plist") lists.push_back(it->path());
                }
                // A directory is listed in no fixed order; sorting keeps the output the same from
                // run to run.
                std::sort(lists.begin(), lists.end());
                for (const fs::path& list : lists) {
                    if (!OtherLists.contains(list.stem().string())) file(list.lexically_normal().string());
                }
            }
        }
    }

    int finish() {
        const std::string files = counted(files_, "level file");
        // Warnings weigh as much as errors here: a run with one warning and no error still ends
        // with BadInput.
        if (errors_ + warnings_ == 0) {
            engine::log("footy-play: %s checked: all pass", files.c_str());
            return exitStatus(ExitCode::HandedBack);
        }
        engine::log("footy-play: %s checked: %s, %s", files.c_str(), counted(errors_, "error").c_str(),
                    counted(warnings_, "warning").c_str());
        return exitStatus(ExitCode::BadInput);
    }

private:
    void file(const std::string& path) {
        if (!checked_.insert(fs::absolute(path).lexically_normal().string()).second) return;
        const std::string name = fs::path(path).stem().string();
        if (name == FieldLengthName) {
            if (fs::absolute(path).lexically_normal() != fs::path(ground_.fieldLengthFile).lexically_normal()) {
                // checkFieldLengths writes into what it is given. The copy lets another
                // ground.plist be checked without changing the list that level files are held
                // against.
                GroundPictures other = ground_;
                print(checkFieldLengths(path, readLocatedPlist(path, slurp(path)), other));
            }
            return;
        }
        ++files_;
        const std::optional<LevelSections> sections = sectionsOfLevelFile(name);
        if (!sections) {
            LevelProblem problem;
            problem.severity = LevelProblem::Severity::Warning;
            problem.file = path;
            problem.text = "no entry point reads a level file named " + name + ".plist";
            return print({problem});
        }
        const LocatedPlist plist = readLocatedPlist(path, slurp(path));
        const std::vector<LevelProblem> problems = checkLevelFile(path, plist, *sections, ground_);
        print(problems);
        // The table check must come first, as its problems decide which levels can be played.
        print(refusalsInPlay(name, path, plist, problems));
    }

    // What the scenes of the entry points that read the file refuse in
    // their own code, each level played in each scene; only the levels the
    // table check found no error in (the level's or the whole file's), so
    // that a fault is reported once.
    static std::vector<LevelProblem> refusalsInPlay(const std::string& name, const std::string& path,
                                                    const LocatedPlist& plist, const std::vector<LevelProblem>& found) {
        if (!plist.root) return {};
        std::set<int> faulty;
        for (const LevelProblem& problem : found) {
            if (problem.severity != LevelProblem::Severity::Error) continue;
            // An error with level 0 belongs to no single level, so nothing in the file is played.
            if (problem.level == 0) return {};
            faulty.insert(problem.level);
        }
        std::vector<LevelProblem> refusals;
        // Two scenes can refuse the same thing in the same words; the formatted line serves as the
        // key that keeps the second one out.
        std::set<std::string> told;
        for (const EntryPoint& guide : entryPoints()) {
            if (guide.levelFile != name || !guide.sections) continue;
            // Uses this entry point's own sections, not the merged list, so a scene is not played
            // on a level that only another scene's sections hold.
            for (const int level : levelsOf(*plist.root, guide.sections())) {
                if (faulty.contains(level)) continue;
                for (LevelProblem& refusal : sceneRefusals(std::string(guide.name), level, path, plist)) {
                    if (told.insert(formatProblem(refusal)).second) refusals.push_back(std::move(refusal));
                }
            }
        }
        return refusals;
    }

    void fieldLengths(const std::string& path) {
        // Marked as checked so that a sweep of the roots does not report the same list again.
        checked_.insert(fs::absolute(path).lexically_normal().string());
        print(checkFieldLengths(path, readLocatedPlist(path, slurp(path)), ground_));
    }

    void fail(const std::string& what, const std::string& problem) {
        LevelProblem line;
        line.file = what;
        line.text = problem;
        print({line});
    }

    void print(const std::vector<LevelProblem>& problems) {
        for (const LevelProblem& problem : problems) {
            out_ << formatProblem(problem) << '\n';
            // The conditional picks one of the two counters, and the increment applies to that
            // one. No other place counts problems, so whatever should affect the exit status has
            // to be printed here.
            ++(problem.severity == LevelProblem::Severity::Error ? errors_ : warnings_);
        }
    }

    std::ostream& out_;
    GroundPictures ground_;
    std::set<std::string> checked_;
    int files_ = 0;
    int errors_ = 0;
    int warnings_ = 0;
};

}  // namespace

void warnOfUnreadSections(std::string_view entry) {
    const EntryPoint* guide = findEntryPoint(entry);
    if (!guide || guide->levelFile.empty()) return;
    const std::string name(guide->levelFile);
    // The merged list is used, so a section that only another entry point's scene reads brings no
    // warning.
    const std::optional<LevelSections> sections = sectionsOfLevelFile(name);
    const std::string path = engine::FileUtils::shared().fullPathForFilename(name + ".plist");
    if (!sections || path.empty()) return;
    for (const LevelProblem& problem : unreadSections(path, readLocatedPlist(path, slurp(path)), *sections)) {
        engine::log("footy-play: %s", formatProblem(problem).c_str());
    }
}

int runLevelCheck(const std::vector<std::string>& targets, std::ostream& out) {
    // Has to come before LevelCheck is built, because its constructor already looks up
    // ground.plist.
    engine::FileUtils::shared().setSearchPaths(AppDelegate::searchFolders());
    LevelCheck check(out);
    if (targets.empty()) check.everything();
    for (const std::string& target : targets) check.target(target);
    return check.finish();
}
