#pragma once

#include <string>
#include <vector>

#include "player/level_file_check.h"

// What the scene itself refuses in one level of a level file, found by
// playing it: the entry point is played headless (no drawing, silent, the
// player's default host answering `level`, under the level file's
// "demo/NAME.host.plist" where the resources keep one) for a few frames on
// the level file at `path`, which the scene reads in place of any other of
// its name.
// Each refusal the scene logs becomes an error of that file at the line of
// the section and key it names in `plist`; nothing when the level plays.
// The resource roots must be set.
std::vector<LevelProblem> sceneRefusals(const std::string& entry, int level, const std::string& path,
                                        const LocatedPlist& plist);
