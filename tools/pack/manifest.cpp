/*
 * Builds file and frame names from small parts (directions, layer suffixes, frame numbers, kick
 * styles) and combines them into atlases, animation cycles and the full file list. buildAtlases()
 * and buildCycles() go through the same name functions, so a frame in a cycle is spelled exactly
 * as in its atlas. The lists are function-level statics filled on first call, so the references
 * handed out stay valid while the program runs normally. allFiles() sits at the end of the chain:
 * it pairs the finished lists with folders and returns a new vector on each call.
 */
#include "manifest.h"

#include <cstdlib>

namespace pack {

const char* folderName(Folder folder) {
    switch (folder) {
    case Folder::GameScenes: return "GameScenes";
    case Folder::Fonts: return "fonts";
    case Folder::Icons: return "Icons";
    case Folder::Sounds: return "Sounds";
    }
    // Reached only by a value outside the four enumerators. With no default case, a compiler that
    // checks enum switches can point out an enumerator added without a name.
    return "";
}

// These strings repeat the spellings in folderName(), including the lower-case "fonts". Change
// both together, or on a case-sensitive file system the search would miss the folder that was
// written.
const std::vector<std::string>& searchFolders() {
    static const std::vector<std::string> folders = {"GameScenes", "fonts", "Icons", "Sounds"};
    return folders;
}

const std::vector<std::string>& playerDirections() {
    static const std::vector<std::string> directions = {"up", "down", "right"};
    return directions;
}

// Each suffix added here brings 26 frames into player.plist: three directions with one standing
// and six running frames, plus five catching frames.
const std::vector<std::string>& playerBodyLayerSuffixes() {
    static const std::vector<std::string> suffixes = {"", "_shirt", "_shirt_1", "_shirt_2", "_short"};
    return suffixes;
}

const std::vector<std::string>& playerBootsHairLayerSuffixes() {
    static const std::vector<std::string> suffixes = {"_boots", "_hair_1", "_hair_2", "_hair_3"};
    return suffixes;
}

const std::vector<int>& playerRunFrameNumbers() {
    static const std::vector<int> numbers = {1, 2, 3, 4, 5, 6};
    return numbers;
}

const std::vector<int>& playerCatchFrameNumbers() {
    static const std::vector<int> numbers = {1, 2, 3, 4, 5};
    return numbers;
}

std::string playerStandFrame(const std::string& direction, const std::string& suffix) {
    return "player_stand_" + direction + suffix + ".png";
}

// The zero before the number is fixed text, not padding: up, 3 and "_shirt" give
// "player_run_up_03_shirt.png", while 10 would give "_010". Frame numbers therefore have to stay
// single digits to keep two places.
std::string playerRunFrame(const std::string& direction, int number, const std::string& suffix) {
    return "player_run_" + direction + "_0" + std::to_string(number) + suffix + ".png";
}

std::string playerCatchFrame(int number, const std::string& suffix) {
    return "player_catch_0" + std::to_string(number) + suffix + ".png";
}

// A const at namespace scope is normally private to its source file. The extern declaration in
// manifest.h, included above, is what makes this and the other name constants visible to other
// sources.
const char* const kPassingBallSign = "passing_ball_sign.png";

// frameCount is the last frame number, counted from 1. It sets the length of both the style's
// atlas and its spin cycle, so changing it here keeps the two in step.
const std::vector<KickStyle>& kickStyles() {
    static const std::vector<KickStyle> styles = {{"droppunt", 10}, {"snapkick", 6}, {"torpedo", 10}};
    return styles;
}

// The number is not padded, unlike in the player frames: the tenth drop punt frame is
// "ball_droppunt_10.png".
std::string ballFrame(const std::string& style, int number) {
    return "ball_" + style + "_" + std::to_string(number) + ".png";
}

std::string ballAtlasFile(const std::string& style) { return "animation_" + style + ".plist"; }

const char* const kCloseUpBallAtlas = "ball_droppunt.plist";
const char* const kCloseUpBallFrame = "ball.png";

// Colour index 0 starts at 286 and index 3, the last coat, at 3 * 256 + 286 = 1054.
int horseCoatRowY(int colourIndex) { return colourIndex * 256 + 286; }

// Coats count from 0 and gait frames from 1, so the names run from "horse_0_run_1.png" to
// "horse_3_run_8.png".
std::string horseRunFrame(int colourIndex, int frame) {
    return "horse_" + std::to_string(colourIndex) + "_run_" + std::to_string(frame) + ".png";
}
std::string horseShirtFrame(int frame) { return "horse_player_shirt_" + std::to_string(frame) + ".png"; }
std::string horseShadowFrame(int frame) { return "horse_shadow_" + std::to_string(frame) + ".png"; }
std::string horseSignFrame(int frame) { return "horse_sign_" + std::to_string(frame) + ".png"; }

const char* const kHorseAtlas = "horse.plist";
const char* const kRaceBackgroundMap = "horseRacingBg.tmx";
const char* const kRaceForegroundMap = "horseRacingFg.tmx";

namespace {

// Swaps the ending: "horse.plist" loses its last six characters and becomes "horse.png". The
// ending is cut off by length without being looked at, so pass only names that end in ".plist".
std::string textureOf(const std::string& plist) {
    return plist.substr(0, plist.size() - std::string(".plist").size()) + ".png";
}

// Gives every pose of every layer, grouped by suffix. Catching has no direction, so its frames are
// added once per suffix, outside the direction loop. Four suffixes, as for boots and hair, give 4
// * (3 * 7 + 5) = 104 frames.
std::vector<std::string> playerFramesFor(const std::vector<std::string>& suffixes) {
    std::vector<std::string> frames;
    for (const std::string& suffix : suffixes) {
        for (const std::string& direction : playerDirections()) {
            frames.push_back(playerStandFrame(direction, suffix));
            for (int number : playerRunFrameNumbers()) {
                frames.push_back(playerRunFrame(direction, number, suffix));
            }
        }
        for (int number : playerCatchFrameNumbers()) {
            frames.push_back(playerCatchFrame(number, suffix));
        }
    }
    return frames;
}

// Yields seven atlases: one per kick style, the close-up ball, the player's body, boots with hair,
// and the horses. It runs once, from atlases().
std::vector<AtlasEntry> buildAtlases() {
    std::vector<AtlasEntry> result;
    for (const KickStyle& style : kickStyles()) {
        AtlasEntry atlas{ballAtlasFile(style.name), textureOf(ballAtlasFile(style.name)), {}};
        for (int i = 1; i <= style.frameCount; ++i) {
            atlas.frames.push_back(ballFrame(style.name, i));
        }
        result.push_back(atlas);
    }
    // This atlas is "ball_droppunt.plist" with a single frame; the drop punt's spin frames are in
    // "animation_droppunt.plist". The names are close, so take care not to mix them up.
    result.push_back({kCloseUpBallAtlas, textureOf(kCloseUpBallAtlas), {kCloseUpBallFrame}});

    AtlasEntry players{"player.plist", "player.png", playerFramesFor(playerBodyLayerSuffixes())};
    // The sign is no pose or layer, so playerFramesFor() cannot produce it. It is added by hand as
    // the 131st frame, after the 5 * 26 body frames.
    players.frames.push_back(kPassingBallSign);
    result.push_back(players);
    result.push_back({"boots_hair.plist", "boots_hair.png", playerFramesFor(playerBootsHairLayerSuffixes())});

    AtlasEntry horses{kHorseAtlas, textureOf(kHorseAtlas), {}};
    for (int coat = 0; coat < kHorseCoatCount; ++coat) {
        for (int frame = 1; frame <= kHorseGaitFrames; ++frame) {
            horses.frames.push_back(horseRunFrame(coat, frame));
        }
    }
    // Shirt, shadow and sign exist once per gait frame and do not vary by coat, hence a loop
    // outside the coat loop. The atlas holds 4 * 8 + 3 * 8 = 56 frames.
    for (int frame = 1; frame <= kHorseGaitFrames; ++frame) {
        horses.frames.push_back(horseShirtFrame(frame));
        horses.frames.push_back(horseShadowFrame(frame));
        horses.frames.push_back(horseSignFrame(frame));
    }
    result.push_back(horses);
    return result;
}

// Lists frames in playing order, so that neighbours in a list are neighbours on screen. Standing
// frames are left out, being single pictures with nothing to follow them. In all there are 46
// cycles: 36 for the player's nine layers, three ball spins, four coats and three horse overlays.
std::vector<CycleEntry> buildCycles() {
    std::vector<CycleEntry> result;
    std::vector<std::string> layers = playerBodyLayerSuffixes();
    // begin() and end() come from two separate calls, which is valid only because the function
    // returns a reference to the same static vector each time. Returning by value would pair
    // iterators of two different vectors.
    layers.insert(layers.end(), playerBootsHairLayerSuffixes().begin(), playerBootsHairLayerSuffixes().end());
    for (const std::string& suffix : layers) {
        for (const std::string& direction : playerDirections()) {
            // The label carries direction and layer, as in "run up_shirt", so each cycle can be
            // told apart by its text.
            CycleEntry run{"run " + direction + suffix, {}};
            for (int number : playerRunFrameNumbers()) {
                run.frames.push_back(playerRunFrame(direction, number, suffix));
            }
            result.push_back(run);
        }
        CycleEntry catching{"catch" + suffix, {}};
        for (int number : playerCatchFrameNumbers()) {
            catching.frames.push_back(playerCatchFrame(number, suffix));
        }
        result.push_back(catching);
    }
    for (const KickStyle& style : kickStyles()) {
        CycleEntry spin{"ball " + style.name, {}};
        for (int i = 1; i <= style.frameCount; ++i) {
            spin.frames.push_back(ballFrame(style.name, i));
        }
        result.push_back(spin);
    }
    for (int coat = 0; coat < kHorseCoatCount; ++coat) {
        CycleEntry gallop{"horse coat " + std::to_string(coat), {}};
        for (int frame = 1; frame <= kHorseGaitFrames; ++frame) {
            gallop.frames.push_back(horseRunFrame(coat, frame));
        }
        result.push_back(gallop);
    }
    CycleEntry shirts{"horse shirt", {}}, shadows{"horse shadow", {}}, signs{"horse sign", {}};
    for (int frame = 1; frame <= kHorseGaitFrames; ++frame) {
        shirts.frames.push_back(horseShirtFrame(frame));
        shadows.frames.push_back(horseShadowFrame(frame));
        signs.frames.push_back(horseSignFrame(frame));
    }
    result.push_back(shirts);
    result.push_back(shadows);
    result.push_back(signs);
    return result;
}

}  // namespace

const std::vector<AtlasEntry>& atlases() {
    static const std::vector<AtlasEntry> list = buildAtlases();
    return list;
}

// Searches by exact property-list name, such as "horse.plist". An unknown name ends the program
// instead of returning, so callers need no check for a missing entry. The reference points into
// the static list.
const AtlasEntry& atlasEntry(const std::string& file) {
    for (const AtlasEntry& atlas : atlases()) {
        if (atlas.file == file) return atlas;
    }
    std::abort();
}

const std::vector<CycleEntry>& cycles() {
    static const std::vector<CycleEntry> list = buildCycles();
    return list;
}

const std::vector<std::string>& groundPictures() {
    static const std::vector<std::string> names = {"ground_1.png", "ground_2.png", "ground_3.png",
                                                   "ground_4.png", "ground_8.png", "ground_9.png"};
    return names;
}

// Starts from a copy of groundPictures(), so a ground added there appears here too and must not be
// listed a second time.
const std::vector<std::string>& pictures() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = groundPictures();
        const std::vector<std::string> others = {
            // field
            "crowd.png", "crowd_defense.png", "white_background.png", "post.png", "umpire.png",
            "actor_shadow.png", "blank.png", "cone.png", "white_line.png", "rain.png",
            // kicking
            "game_cross.png", "ballArrow.png", "balltoucharea1.png", "streak.png", "Wind.png",
            // close-ups
            "ballTouchSceneBg.png", "splash.png", "shadow.png",
            // heads-up display
            "Star.png", "Star_Grey.png", "Cross48.png", "rectangle 21x21.png", "rectangle 80x50.png",
            "rectangle 320x80.png", "rectangle 1280x320.png", "progressbar.png", "smokeParticle.png",
            // side games
            "Cash.png", "casino_table.png", "Wheel.png", "Wheel_Inner.png", "roulette_ball.png"};
        list.insert(list.end(), others.begin(), others.end());
        return list;
    }();
    return names;
}

const std::vector<std::string>& loadingPictures() {
    // Each base name gives a pair, full size first and then small: "background_1_1.jpg",
    // "background_1_1_small.jpg". Five bases make ten files.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const char* base : {"background_1_1", "background_1_3", "background_1_5", "background_1_7",
                                 "background_1_9"}) {
            list.push_back(std::string(base) + ".jpg");
            list.push_back(std::string(base) + "_small.jpg");
        }
        return list;
    }();
    return names;
}

const std::vector<std::string>& tileMaps() {
    static const std::vector<std::string> names = {kRaceBackgroundMap, kRaceForegroundMap};
    return names;
}

const std::vector<std::string>& tileSetPictures() {
    static const std::vector<std::string> names = {"race_track_tiles.png", "race_rail_tiles.png"};
    return names;
}

// These are keys without a file ending, not file names, which is why allFiles() leaves them out.
// The preloaded names below are real files and are included.
const std::vector<std::string>& playedSounds() {
    static const std::vector<std::string> names = {
        "Bounce", "Ball-Kick-Long", "Ball-Kick-Short", "Ball-Touch-Post", "Crowd-Pass", "Crowd-MissShot",
        "Crowd-Goal", "Crowd-MissPass", "Error", "TrainingSuccess", "Crowd-Background", "Gallop",
        "RouletteSpin", "RouletteHit", "RouletteLand", "SlotsWin", "SlotsArm"};
    return names;
}

const std::vector<std::string>& preloadedSoundFiles() {
    static const std::vector<std::string> names = {"Post.mp3", "CrowdBooLong.mp3", "CrowdBooShort.mp3",
                                                   "CrowdCheer_2.mp3", "CrowdGoal_0.mp3", "CrowdGoal_1.mp3",
                                                   "CrowdGoal_2.mp3"};
    return names;
}

const char* const kSoundList = "sound_list.plist";
const char* const kHelpList = "help.plist";
const char* const kGroundList = "ground.plist";

std::vector<PackFile> allFiles() {
    std::vector<PackFile> files;
    for (const char* list : {kSoundList, kHelpList, kGroundList}) {
        files.push_back({list, Folder::GameScenes});
    }
    // The list holds pointers so that the loop walks the static vectors themselves without copying
    // them.
    for (const auto* names : {&pictures(), &loadingPictures(), &tileMaps(), &tileSetPictures()}) {
        for (const std::string& name : *names) {
            files.push_back({name, Folder::Icons});
        }
    }
    for (const AtlasEntry& atlas : atlases()) {
        // An atlas counts as two files, and both go to the same folder because the property list
        // expects its picture beside it.
        files.push_back({atlas.file, Folder::Icons});
        files.push_back({atlas.texture, Folder::Icons});
    }
    for (const std::string& name : preloadedSoundFiles()) {
        files.push_back({name, Folder::Sounds});
    }
    return files;
}

}  // namespace pack
