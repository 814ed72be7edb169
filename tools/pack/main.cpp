// footy_pack_generator --assets <assets folder> --out <pack folder>
//                      --sheet <contact sheet PNG> --lame <lame program>
//
// Writes the demo resource pack: authored lists copied, every picture,
// atlas, tile map and sound generated, then checked against the manifest.

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <map>
#include <string>

#include "drawings.h"

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
    for (const char* required : {"--assets", "--out", "--sheet", "--lame"}) {
        if (options[required].empty()) {
            std::fprintf(stderr, "usage: %s --assets DIR --out DIR --sheet FILE --lame PROGRAM\n", argv[0]);
            return 2;
        }
    }
    const std::filesystem::path assets = options["--assets"], root = options["--out"];
    pack::PackOutput output(root);
    pack::copyAuthoredFiles(output, assets, root);
    pack::drawField(output);
    pack::drawPlayers(output);
    pack::drawBalls(output);
    pack::drawHud(output);
    pack::drawHorseRace(output);
    pack::drawRoulette(output);
    pack::drawLoadingScreens(output);
    pack::synthesizeSounds(output, assets / pack::kSoundList, options["--lame"]);
    pack::checkAgainstManifest(output);
    pack::writeContactSheet(output, options["--sheet"]);
    // Font caches released so that a leak check sees only the generator's own memory.
    cairo_debug_reset_static_data();
    FcFini();
    return output.ok() ? 0 : 1;
}
