#pragma once

#include <SDL_mixer.h>

namespace engine::platform {

// SDL_mixer's functions, from the library opened when the first sound is
// played: SDL_mixer pulls in its decoders, a synthesizer and their audio
// servers, which a run that plays no sound (headless, silent) never loads.
struct MixerLibrary {
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_SetPanning) SetPanning;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_LoadMUS_RW) LoadMUS_RW;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_HaltMusic) HaltMusic;
    decltype(&::Mix_PlayingMusic) PlayingMusic;

    // The library, opened once a process; nullptr (why in *problem) when it
    // or one of its functions cannot be found.
    static const MixerLibrary* open(const char** problem);
};

}  // namespace engine::platform
