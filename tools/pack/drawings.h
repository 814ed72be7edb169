#pragma once

// The generator's parts, one concern each; every part writes its files
// through the pack output and adds what it drew to the contact sheet.

#include <filesystem>
#include <string>

#include "output.h"

namespace pack {

void drawField(PackOutput& output);           // grounds, crowd, posts, umpire, field furniture
void drawPlayers(PackOutput& output);         // the player's layer atlases
void drawBalls(PackOutput& output);           // spin cycles and the close-up ball
void drawHud(PackOutput& output);             // aiming, effects, close-up and heads-up pictures
void drawHorseRace(PackOutput& output);       // horse atlas, track tile maps, cash marker
void drawRoulette(PackOutput& output);        // table, wheels, ball
void drawLoadingScreens(PackOutput& output);  // the waiting pictures (JPEG)
void synthesizeSounds(PackOutput& output, const std::filesystem::path& soundList, const std::string& lame);
void copyAuthoredFiles(PackOutput& output, const std::filesystem::path& assets, const std::filesystem::path& packRoot);
void checkAgainstManifest(PackOutput& output);
void writeContactSheet(PackOutput& output, const std::filesystem::path& path);

}  // namespace pack
