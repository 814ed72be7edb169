/*
 * Finds the resource pack by climbing from the running program's own folder, read from its /proc
 * link, towards the filesystem root. An empty string stands for failure at each stage, so a failed
 * link read simply passes through the search as "not found".
 */
#include "engine/executable_path.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::string executableDirectory() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return "";
    }
    return exe.parent_path().string();
}

std::string findResourcePackFrom(const std::string& startFolder) {
    if (startFolder.empty()) {
        return "";
    }
    std::error_code error;
    fs::path folder = fs::weakly_canonical(fs::path(startFolder), error);
    if (error) {
        return "";
    }
    while (true) {
        fs::path candidate = folder / "pack";
        if (fs::is_directory(candidate / "GameScenes", error)) {
            return candidate.string();
        }
        // The folder with the cache file is still searched, but nothing above it: from
        // /a/build/bin the climb ends at /a/build.
        bool buildRoot = fs::exists(folder / "CMakeCache.txt", error);
        if (buildRoot || !folder.has_parent_path() || folder.parent_path() == folder) {
            return "";
        }
        folder = folder.parent_path();
    }
}

std::string findResourcePack() {
    return findResourcePackFrom(executableDirectory());
}

}  // namespace engine
