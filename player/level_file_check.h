#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "match/level_file_reader.h"
#include "player/located_plist.h"

// One thing wrong in a level file, where a person finds it.
struct LevelProblem {
    // An error is what the scene refuses the file for (or plays wrongly
    // without a word, like a point it cannot read); a warning is what it
    // passes over, like a section no scene reads.
    enum class Severity { Error, Warning };

    Severity severity = Severity::Error;
    std::string file;
    int line = 0;    // 0 for a file without lines (a binary property list)
    int column = 0;  // set only where the XML itself is broken
    std::string section;  // empty when the problem is the file's or a level's
    std::string key;      // empty when the problem is the section's
    int level = 0;        // 0 when the problem is not one level's
    std::string text;
};

// FILE:LINE: [warning: ]section "S", key "K", level N: what is wrong
std::string formatProblem(const LevelProblem& problem);

// What the level files' ground pictures are checked against: the field-length
// file and the pictures the resources hold.
struct GroundPictures {
    std::string fieldLengthFile;  // its path, for messages
    std::set<std::string> listed;  // the pictures it gives a length for
    std::function<bool(const std::string& picture)> exists;
};

// The design space that level-file points are given in: a 320 x 480 window.
inline constexpr float DesignWidth = 320.0f;
inline constexpr float DesignHeight = 480.0f;

// The section of the match's table that names the ground picture.
inline constexpr const char* GroundPictureSection = "groundImage";

// Checks a level file, read as `plist`, against the sections its scene
// reads (`sections`): every level from 1 to the highest the file has, each
// entry's type, its range, its points, the ground pictures; and sections or
// keys that the scene does not read.
std::vector<LevelProblem> checkLevelFile(const std::string& file, const LocatedPlist& plist,
                                         const LevelSections& sections, const GroundPictures& ground);

// The warnings of checkLevelFile about sections of the file that no scene
// reads (a misspelt name says which section it may be), alone; nothing for
// a file that is broken or holds no dictionary.
std::vector<LevelProblem> unreadSections(const std::string& file, const LocatedPlist& plist,
                                         const LevelSections& sections);

// The levels, 1 and above, for which some section of `sections` in the
// file's dictionary `root` has an entry.
std::set<int> levelsOf(const PlistNode& root, const LevelSections& sections);

// Checks the field-length file (a dictionary of picture names to whole
// metres above 0) and fills `ground.listed` with its pictures.
std::vector<LevelProblem> checkFieldLengths(const std::string& file, const LocatedPlist& plist, GroundPictures& ground);
