/*
 * Holds the fixed list of atlas files, built on the first call and handed out by reference
 * afterwards.
 */
#include "match/match_atlases.h"

const std::vector<std::string>& matchAtlasFiles() {
    static const std::vector<std::string> files = {"animation_droppunt.plist", "animation_snapkick.plist",
                                                   "animation_torpedo.plist", "player.plist", "boots_hair.plist",
                                                   "ball_droppunt.plist"};
    return files;
}
