// footy-play: plays one entry point of the module in a window or headless.
// The host log goes to standard output, the engine's log to standard error.
#include <iostream>

#include "player/player.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return runPlayer(std::vector<std::string>(argv + 1, argv + argc), std::cout);
}
