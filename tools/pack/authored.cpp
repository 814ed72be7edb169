// The authored files: lists and level files from assets/ go to
// "GameScenes"; demo input scripts under assets/demo keep their folder.

#include <algorithm>
#include <vector>

#include "drawings.h"

namespace pack {

namespace fs = std::filesystem;

void copyAuthoredFiles(PackOutput& output, const fs::path& assets, const fs::path& packRoot) {
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(assets, error)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Set when the folder could not be opened, in which case the loop above ran over nothing.
    if (error) {
        output.fail("cannot read " + assets.string());
        return;
    }
    // Directory order is unspecified. Sorting fixes which file wins when two lists in different
    // folders share a name, since the folders are flattened below and later copies overwrite
    // earlier ones.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const fs::path relative = fs::relative(file, assets);
        fs::path target;
        // Compares the first path component, so demo/a/b.txt keeps its whole relative path under
        // the pack root.
        if (*relative.begin() == "demo") {
            target = packRoot / relative;
        } else if (file.extension() == ".plist") {
            target = output.pathFor(Folder::GameScenes, file.filename().string());
        } else {
            continue;  // notes for people, not game data
        }
        fs::create_directories(target.parent_path(), error);
        fs::copy_file(file, target, fs::copy_options::overwrite_existing, error);
        // Also covers a folder that could not be created, because the copy into it then fails.
        if (error) output.fail("cannot copy " + file.string());
    }
}

// Has to run after the files are written, as it looks for each listed file on disk.
void checkAgainstManifest(PackOutput& output) {
    for (const PackFile& file : allFiles()) {
        if (!fs::is_regular_file(output.pathFor(file.folder, file.name))) {
            output.fail("missing from the pack: " + std::string(folderName(file.folder)) + "/" + file.name);
        }
    }
}

}  // namespace pack
