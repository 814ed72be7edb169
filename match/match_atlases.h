#pragma once

#include <string>
#include <vector>

// The sprite atlases every match scene loads before it builds anything: the
// kick animations, the players and their boots and hair, and the ball the
// aim holds and the close-ups drop (loaded with the scene, not in the frame
// the aim starts).
const std::vector<std::string>& matchAtlasFiles();
