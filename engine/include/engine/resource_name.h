#pragma once

#include <string>

namespace engine {

// A resource named by a data file (a level file's picture, an atlas's
// texture, a tile map's image or tileset file, a sound list's files) lies
// inside the resource roots: its name is relative, has no ".." part and holds
// no NUL. Gives `name` when it is such a name (or empty); otherwise "", which
// every reader treats as a missing resource, and one log line naming the data
// file and the entry. Every reader takes its names through this, wherever
// its roots are.
std::string resourceNameFrom(const std::string& dataFile, const std::string& entry, const std::string& name);

}  // namespace engine
