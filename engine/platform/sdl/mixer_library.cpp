#include "mixer_library.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace engine::platform {
namespace {

constexpr const char* LibraryFile = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool find(void* library, const char* name, Function& function, std::string& problem) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) problem = std::string(LibraryFile) + " has no " + name;
    return function != nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::open(const char** problem) {
    static MixerLibrary functions;
    static std::string why;
    static bool found = false;
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = dlopen(LibraryFile, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* error = dlerror();
            why = error ? error : "cannot open " + std::string(LibraryFile);
            return;
        }
        MixerLibrary& f = functions;
        found = find(library, "Mix_Init", f.Init, why) && find(library, "Mix_Quit", f.Quit, why) &&
                find(library, "Mix_OpenAudio", f.OpenAudio, why) &&
                find(library, "Mix_CloseAudio", f.CloseAudio, why) &&
                find(library, "Mix_AllocateChannels", f.AllocateChannels, why) &&
                find(library, "Mix_LoadWAV", f.LoadWAV, why) && find(library, "Mix_FreeChunk", f.FreeChunk, why) &&
                find(library, "Mix_PlayChannel", f.PlayChannel, why) && find(library, "Mix_Volume", f.Volume, why) &&
                find(library, "Mix_SetPanning", f.SetPanning, why) &&
                find(library, "Mix_HaltChannel", f.HaltChannel, why) &&
                find(library, "Mix_LoadMUS", f.LoadMUS, why) && find(library, "Mix_FreeMusic", f.FreeMusic, why) &&
                find(library, "Mix_PlayMusic", f.PlayMusic, why) && find(library, "Mix_HaltMusic", f.HaltMusic, why) &&
                find(library, "Mix_PlayingMusic", f.PlayingMusic, why);
        // The library stays open for the process: its functions are kept.
    });
    if (!found && problem) *problem = why.c_str();
    return found ? &functions : nullptr;
}

}  // namespace engine::platform
