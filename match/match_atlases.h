#pragma once

#include <string>
#include <vector>

// The sprite atlases every match scene loads before it builds anything: the
// kick animations, the players and their boots and hair.
const std::vector<std::string>& matchAtlasFiles();
