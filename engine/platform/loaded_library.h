#pragma once

#include <string>

namespace engine::platform {

// A shared library opened with dlopen when its first function is needed, so
// that a run which never needs it never loads it nor what it pulls in. It
// stays open for the process: the functions found in it are kept.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* file);
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    // Sets `function` to the library's function `name`; false, with the
    // reason in problem(), when the library or the function is missing.
    template <typename Function>
    bool find(const char* name, Function& function) {
        function = reinterpret_cast<Function>(address(name));
        return function != nullptr;
    }
    const std::string& problem() const { return problem_; }

private:
    void* address(const char* name);

    std::string file_;
    void* handle_ = nullptr;
    std::string problem_;
};

}  // namespace engine::platform
