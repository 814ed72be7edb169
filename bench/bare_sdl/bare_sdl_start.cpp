// The floor of the cold-start benchmark: a program that only starts SDL2 and
// quits it, as footy-play links it.
#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(0) != 0) return 1;
    SDL_Quit();
    return 0;
}
