/*
 * Opens a shared library when constructed and finds functions in it by name, keeping the first
 * failure as text.
 */
#include "loaded_library.h"

#include <dlfcn.h>

namespace engine::platform {

LoadedLibrary::LoadedLibrary(const char* file) : file_(file), handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_) return;
    const char* error = dlerror();
    problem_ = error ? error : "cannot open " + file_;
}

void* LoadedLibrary::address(const char* name) {
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, name);
    // The first missing function stays the one reported.
    if (!found && problem_.empty()) problem_ = file_ + " has no " + name;
    return found;
}

}  // namespace engine::platform
