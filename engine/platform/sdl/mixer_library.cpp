/*
 * Fills a table of SDL_mixer's functions by looking each up by name in the shared library. Library
 * and table are static, so every caller gets the same pointer and must not free it.
 */
#include "mixer_library.h"

#include "loaded_library.h"

namespace engine::platform {

const MixerLibrary* MixerLibrary::open(const char** problem) {
    // Opened and searched once a process, on the first call.
    static LoadedLibrary library("libSDL2_mixer-2.0.so.0");
    static MixerLibrary functions;
    // All or nothing: the search stops at the first name not found, and the outcome, failure
    // included, holds for the rest of the process.
    static const bool found = [] {
        LoadedLibrary& l = library;
        MixerLibrary& f = functions;
        return l.find("Mix_Init", f.Init) && l.find("Mix_Quit", f.Quit) && l.find("Mix_OpenAudio", f.OpenAudio) &&
               l.find("Mix_CloseAudio", f.CloseAudio) && l.find("Mix_AllocateChannels", f.AllocateChannels) &&
               l.find("Mix_LoadWAV_RW", f.LoadWAV_RW) && l.find("Mix_FreeChunk", f.FreeChunk) &&
               l.find("Mix_PlayChannel", f.PlayChannel) && l.find("Mix_Volume", f.Volume) &&
               l.find("Mix_SetPanning", f.SetPanning) && l.find("Mix_HaltChannel", f.HaltChannel) &&
               l.find("Mix_LoadMUS_RW", f.LoadMUS_RW) && l.find("Mix_FreeMusic", f.FreeMusic) &&
               l.find("Mix_PlayMusic", f.PlayMusic) && l.find("Mix_HaltMusic", f.HaltMusic) &&
               l.find("Mix_PlayingMusic", f.PlayingMusic);
    }();
    if (!found && problem) *problem = library.problem().c_str();
    return found ? &functions : nullptr;
}

}  // namespace engine::platform
