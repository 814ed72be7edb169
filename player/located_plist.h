#pragma once

#include <optional>
#include <string>
#include <vector>

// A property list read with the line of each element, for messages that
// point a person at the place in the file. XML property lists are read
// strictly; a binary one (which has no lines) is read through the engine
// with every line 0.
struct PlistEntry;

struct PlistNode {
    enum class Kind { Dict, Array, String, Integer, Real, Bool, Date, Data };

    Kind kind = Kind::String;
    int line = 0;
    std::string text;                // String, Date, Data: the text; Integer, Real: the number as written
    bool truth = false;              // Bool
    std::vector<PlistEntry> entries;  // Dict, in the file's order
    std::vector<PlistNode> items;     // Array

    // The dictionary's entry under `key`; null when there is none.
    const PlistEntry* find(const std::string& key) const;
};

struct PlistEntry {
    std::string key;
    int line = 0;  // the line of its <key>
    PlistNode value;
};

struct LocatedPlist {
    std::optional<PlistNode> root;
    // Set when root is empty: where the reading stopped (line and column
    // from 1; 0 for a file with no lines) and why.
    int line = 0;
    int column = 0;
    std::string problem;
};

// The bytes of the file at `path` as a property list. A binary one is read
// from `path` (an absolute path) and must hold a dictionary.
LocatedPlist readLocatedPlist(const std::string& path, const std::string& bytes);

// "a dictionary", "an integer", ... for messages.
const char* describeKind(PlistNode::Kind kind);
