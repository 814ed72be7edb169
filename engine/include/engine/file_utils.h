#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/value.h"

namespace engine {

namespace platform {
class AppPackage;
}

// How reading a property list went: a caller that must tell a missing file
// from a damaged one asks for it; everyone else gets an empty result either way.
enum class ReadStatus { Ok, Missing, Broken };

// Finds and reads resource files. A bare name is looked up in each resource
// root in order; within a root, each search folder in order and then the root
// itself. Names are joined to roots as given; a name a data file gives is
// held to engine/resource_name.h first, by the reader of that file. With no
// roots only absolute paths are found. A root that names a file is an app
// package (a zip archive, an APK) whose "assets/" folder is searched and read
// as a folder root would be; its entries' full paths are the package's path,
// "/assets/" and the entry's name. A name once found is remembered with where
// it was found until the roots or the search folders change, so a scene that
// makes its sprites as it plays searches no folder for them again (a file
// removed after that reads as missing). Lookups and reads are safe from the
// resource loader's workers while the lists stay as they are.
class FileUtils {
public:
    static FileUtils& shared();

    void setResourceRoots(std::vector<std::string> roots);
    const std::vector<std::string>& getResourceRoots() const;
    void setSearchPaths(std::vector<std::string> folders);
    const std::vector<std::string>& getSearchPaths() const;

    // The absolute path of the first existing file for `name`; an absolute path
    // to an existing file is returned as it is. "" when not found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file; empty optional when it is not found or cannot be read.
    std::optional<std::string> readText(const std::string& name) const;
    std::optional<std::vector<std::uint8_t>> readBytes(const std::string& name) const;

    // Every file the root `root` holds (a folder's files below it, an app
    // package's assets), as names relative to it, in name order.
    static std::vector<std::string> filesInRoot(const std::string& root);

    // Property lists, XML or binary. A missing file, a broken one, or one whose
    // root is of the other kind gives an empty result and one log line naming
    // the file; `status` (when given) says which. Dates become ISO-8601 strings
    // ("2011-03-04T05:06:07Z"), data blobs strings of their bytes, integers
    // beyond int range doubles; nesting deeper than 256 counts as broken.
    ValueMap getValueMapFromFile(const std::string& name, ReadStatus* status = nullptr) const;
    ValueVector getValueVectorFromFile(const std::string& name, ReadStatus* status = nullptr) const;

private:
    // Where a name was found: a file, or an entry of an app package.
    struct Found {
        std::string fullPath;
        const platform::AppPackage* package = nullptr;
        std::string entry;
    };
    // The one lookup every read and full path goes through: a remembered
    // name, or else a search.
    Found find(const std::string& name) const;
    Found search(const std::string& name) const;
    void forgetFound();
    template <class Container>
    std::optional<Container> read(const std::string& name) const;

    std::vector<std::string> roots_;
    // For each root, its package when it names one, with the absolute prefix
    // of its entries' full paths.
    struct PackageRoot {
        std::shared_ptr<const platform::AppPackage> package;
        std::string assetsPrefix;
    };
    std::vector<PackageRoot> packages_;
    std::vector<std::string> searchPaths_;
    mutable std::mutex foundLock_;
    mutable std::unordered_map<std::string, Found> found_;
};

}  // namespace engine
