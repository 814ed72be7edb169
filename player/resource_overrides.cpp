/*
 * Finds files that hide a later root's file by asking FileUtils itself, so the answer follows the
 * real lookup rules. Each root but the last is compared through three views: all roots, the roots
 * after it, and the root alone.
 */
#include "player/resource_overrides.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/file_utils.h"

namespace fs = std::filesystem;

namespace {

// The names a lookup could give for a file at `relative` in a root: the
// path itself, and the path below its search folder when it lies in one.
std::vector<std::string> lookupNames(const fs::path& relative, const std::vector<std::string>& folders) {
    // With "res" as a search folder, "res/ball.png" can be asked for as "res/ball.png" or as
    // "ball.png".
    std::vector<std::string> names = {relative.generic_string()};
    const std::string first = relative.begin()->string();
    if (std::find(folders.begin(), folders.end(), first) != folders.end()) {
        names.push_back(relative.lexically_relative(first).generic_string());
    }
    return names;
}

}  // namespace

std::vector<ResourceOverride> findResourceOverrides(const std::vector<std::string>& roots,
                                                    const std::vector<std::string>& folders) {
    std::vector<ResourceOverride> overrides;
    engine::FileUtils all;
    all.setResourceRoots(roots);
    all.setSearchPaths(folders);
    // Written as index + 1 so that an empty list does not wrap the unsigned size.
    for (std::size_t index = 0; index + 1 < roots.size(); ++index) {
        engine::FileUtils later;
        later.setResourceRoots(std::vector<std::string>(roots.begin() + static_cast<long>(index) + 1, roots.end()));
        later.setSearchPaths(folders);
        engine::FileUtils only;
        only.setResourceRoots({roots[index]});
        for (const std::string& file : engine::FileUtils::filesInRoot(roots[index])) {
            const fs::path relative(file);
            const std::string own = only.fullPathForFilename(file);
            std::set<std::string> replaced;
            for (const std::string& name : lookupNames(relative, folders)) {
                // When the full lookup picks another file for this name, this one is not what the
                // scene reads and replaces nothing.
                if (fs::path(all.fullPathForFilename(name)).lexically_normal().string() != own) continue;
                const std::string other = later.fullPathForFilename(name);
                // Both names may lead to the same later file, which is reported once.
                if (!other.empty() && replaced.insert(other).second) overrides.push_back({own, other});
            }
        }
    }
    return overrides;
}
