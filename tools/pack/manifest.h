#pragma once

// Every resource name the game asks for, written down once: the pack
// generator draws from these lists and the asset tests check the built pack
// against them.

#include <string>
#include <vector>

namespace pack {

enum class Folder { GameScenes, Fonts, Icons, Sounds };
const char* folderName(Folder folder);
// The search folders in the order the game sets them.
const std::vector<std::string>& searchFolders();

struct PackFile {
    std::string name;
    Folder folder;
};

struct AtlasEntry {
    std::string file;     // the property list
    std::string texture;  // its picture, next to it
    std::vector<std::string> frames;
};

// Frames shown one after another: neighbours must look different.
struct CycleEntry {
    std::string label;
    std::vector<std::string> frames;
};

// The player's layers and poses. "left" is the "right" frames mirrored.
const std::vector<std::string>& playerDirections();
const std::vector<std::string>& playerBodyLayerSuffixes();       // in player.plist
const std::vector<std::string>& playerBootsHairLayerSuffixes();  // in boots_hair.plist
const std::vector<int>& playerRunFrameNumbers();
const std::vector<int>& playerCatchFrameNumbers();
std::string playerStandFrame(const std::string& direction, const std::string& suffix);
std::string playerRunFrame(const std::string& direction, int number, const std::string& suffix);
std::string playerCatchFrame(int number, const std::string& suffix);
extern const char* const kPassingBallSign;

// The ball's spin cycles per kick style.
struct KickStyle {
    std::string name;
    int frameCount;
};
const std::vector<KickStyle>& kickStyles();
std::string ballFrame(const std::string& style, int number);
std::string ballAtlasFile(const std::string& style);
extern const char* const kCloseUpBallAtlas;
extern const char* const kCloseUpBallFrame;

// The horse race atlas: coats per colour index, the gait frames, and the row
// each coat's run frames occupy (colour index x 256 + 286 from the top).
constexpr int kHorseCoatCount = 4;
constexpr int kHorseGaitFrames = 8;
int horseCoatRowY(int colourIndex);
std::string horseRunFrame(int colourIndex, int frame);
std::string horseShirtFrame(int frame);
std::string horseShadowFrame(int frame);
std::string horseSignFrame(int frame);
extern const char* const kHorseAtlas;
extern const char* const kRaceBackgroundMap;
extern const char* const kRaceForegroundMap;
constexpr int kRaceMapMinimumWidth = 6320;
constexpr int kRaceFinishMaximumX = 6000;

const std::vector<AtlasEntry>& atlases();
// The atlas of that property-list name; an unknown name is a programming error.
const AtlasEntry& atlasEntry(const std::string& file);
const std::vector<CycleEntry>& cycles();

// Plain PNG pictures (Icons), the ground pictures among them, the loading
// screen's JPEGs, and the tile maps with their tile sets.
const std::vector<std::string>& pictures();
const std::vector<std::string>& groundPictures();
const std::vector<std::string>& loadingPictures();
const std::vector<std::string>& tileMaps();
const std::vector<std::string>& tileSetPictures();

// Sounds: names played through the sound list, and files preloaded by name.
const std::vector<std::string>& playedSounds();
const std::vector<std::string>& preloadedSoundFiles();

// Authored lists.
extern const char* const kSoundList;
extern const char* const kHelpList;
extern const char* const kGroundList;
constexpr int kTutorialCount = 9;  // indices 0 ... 8

// Every file above with its folder (sound files come from the sound list).
std::vector<PackFile> allFiles();

}  // namespace pack
