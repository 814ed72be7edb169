#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// footy-play --check: checks level files against the sections their scenes
// read. A target is a level file's path (its name tells its scene) or an
// entry point (the level file it reads, found along the resource roots); no
// target checks every level file and field-length file in the roots'
// "GameScenes" folders and tops. Each level that passes the sections is then
// played in the scene of every entry point reading the file, and what the
// scene refuses is reported too. The resource roots must be set. Writes one
// line a problem to `out` and a summary to the log; gives 0 when every file
// passes, 2 otherwise.
int runLevelCheck(const std::vector<std::string>& targets, std::ostream& out);

// Before the entry point plays: logs the warnings of --check about sections
// of its level file (as the search folders find it) that no scene reads,
// such as "bal" for "ball", which the scene passes over in silence.
void warnOfUnreadSections(std::string_view entry);
