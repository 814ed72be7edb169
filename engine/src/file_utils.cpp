/*
 * Resolves file names against an ordered list of resource roots, each a folder or an application
 * package file, and reads the bytes, text or property lists behind them. Lookups go through find,
 * which answers from a cache or runs search and remembers a hit; read then takes the contents from
 * disk or from the package entry that the hit names. A hit can carry a raw pointer to a package
 * held in packages_, so replacing the roots also empties the cache.
 */
#include "engine/file_utils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app_package.h"
#include "engine/log.h"
#include "property_list.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool isRegularFile(const fs::path& path) {
    // The error_code form turns a missing or unreadable path into false instead of an exception,
    // so callers can probe candidates freely.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Full paths are absolute, so a path handed back in is found again as it is.
std::string absolutePath(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    // If the absolute form cannot be worked out, the path is still normalised, only left as
    // relative as it came.
    return (error ? path : absolute).lexically_normal().string();
}

// One read of the size the file has, then whatever follows if it grew meanwhile.
template <class Container>
std::optional<Container> readWhole(const std::string& path) {
    // Opening at the end lets tellg give the size at once; seekg then goes back to the start for
    // the read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    in.seekg(0);
    Container data;
    if (size > 0) {
        data.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(data.data()), size);
        // If the file shrank after its size was taken, the read comes up short, and this cuts off
        // the zero bytes that resize had put at the tail.
        data.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    in.clear();
    // A reported size of zero skips the block above, so such a file gets its whole contents from
    // here.
    data.insert(data.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

// Reads a property list and keeps its root when it is of the wanted kind.
template <class Wanted>
Wanted readPropertyList(const FileUtils& files, const std::string& name, Value::Type wantedType,
                        const char* wantedName, ReadStatus* status) {
    // Sets the status if the caller asked for one and gives back an empty container. The status is
    // what tells a missing or damaged file from a list that really is empty.
    auto report = [&](ReadStatus result) {
        if (status) *status = result;
        return Wanted{};
    };
    const std::optional<std::vector<std::uint8_t>> bytes = files.readBytes(name);
    if (!bytes) {
        log("property list not found: %s", name.c_str());
        return report(ReadStatus::Missing);
    }
    std::optional<Value> root = parsePropertyList(*bytes);
    if (!root) {
        log("property list is damaged: %s", name.c_str());
        return report(ReadStatus::Broken);
    }
    // A well-formed list with the wrong kind of root counts as Broken, just like one that does not
    // parse.
    if (root->type() != wantedType) {
        log("property list root is not a %s: %s", wantedName, name.c_str());
        return report(ReadStatus::Broken);
    }
    if (status) *status = ReadStatus::Ok;
    if constexpr (std::is_same_v<Wanted, ValueMap>)
        return std::move(root->asValueMap());
    else
        return std::move(root->asValueVector());
}

}  // namespace

FileUtils& FileUtils::shared() {
    // Built on the first call; the language makes sure this happens once even when several threads
    // arrive together.
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoots(std::vector<std::string> roots) {
    std::vector<PackageRoot> packages;
    for (const std::string& root : roots) {
        if (!isRegularFile(root)) {
            // A folder root gets an empty slot, so that packages_[i] always belongs to roots_[i];
            // search indexes both with the same number.
            packages.emplace_back();
            continue;
        }
        // For a root "/data/app.pkg" the prefix is "/data/app.pkg/assets/". The closing slash
        // keeps a sibling such as "assets2" from matching it.
        packages.push_back({platform::AppPackage::open(root), absolutePath(fs::path(root) / "assets") + "/"});
    }
    roots_ = std::move(roots);
    packages_ = std::move(packages);
    // Cached hits may point into the packages just replaced, and may name files that the new roots
    // would resolve differently.
    forgetFound();
}
const std::vector<std::string>& FileUtils::getResourceRoots() const { return roots_; }
void FileUtils::setSearchPaths(std::vector<std::string> folders) {
    searchPaths_ = std::move(folders);
    // The folders decide which of several files with one name wins, so earlier answers no longer
    // hold.
    forgetFound();
}
const std::vector<std::string>& FileUtils::getSearchPaths() const { return searchPaths_; }

void FileUtils::forgetFound() {
    const std::lock_guard<std::mutex> lock(foundLock_);
    found_.clear();
}

FileUtils::Found FileUtils::find(const std::string& name) const {
    {
        const std::lock_guard<std::mutex> lock(foundLock_);
        if (const auto known = found_.find(name); known != found_.end()) return known->second;
    }
    // The search touches the disk, so it runs without the lock. Two threads may search for one
    // name at the same time; emplace then keeps the entry that came first.
    Found found = search(name);
    // Only what was found: a file that is missing now may be written later.
    if (!found.fullPath.empty()) {
        const std::lock_guard<std::mutex> lock(foundLock_);
        found_.emplace(name, found);
    }
    return found;
}

// Finds a name without the cache; an empty fullPath in the result means not found. An absolute
// name is tried on disk and then against the package prefixes. A relative one is tried root by
// root, so an earlier root wins over a later one whatever the folder: with roots A, B and search
// path "hd", "x.png" is looked for as A/hd/x.png, A/x.png, B/hd/x.png, B/x.png.
FileUtils::Found FileUtils::search(const std::string& name) const {
    if (name.empty()) return {};
    const fs::path asGiven(name);
    if (asGiven.is_absolute()) {
        if (isRegularFile(asGiven)) return {name, nullptr, {}};
        // Normalised because assetsPrefix is too; otherwise a path with "." or ".." in it would
        // fail the prefix comparison.
        const std::string normal = asGiven.lexically_normal().string();
        for (const PackageRoot& root : packages_) {
            if (!root.package || !normal.starts_with(root.assetsPrefix)) continue;
            // Undoes the joining done for relative names: with the prefix "/data/app.pkg/assets/",
            // the path "/data/app.pkg/assets/img/a.png" becomes the entry "img/a.png".
            std::string entry = normal.substr(root.assetsPrefix.size());
            if (root.package->contains(entry)) return {name, root.package.get(), std::move(entry)};
        }
        return {};
    }
    for (std::size_t index = 0; index < roots_.size(); ++index) {
        const PackageRoot& root = packages_[index];
        const auto found = [&](const fs::path& relative) -> Found {
            if (!root.package) {
                const fs::path candidate = fs::path(roots_[index]) / relative;
                return isRegularFile(candidate) ? Found{absolutePath(candidate), nullptr, {}} : Found{};
            }
            // Entries are looked up with forward slashes and without "." or ".." steps, so
            // "hd/../a.png" asks for "a.png".
            std::string entry = relative.lexically_normal().generic_string();
            if (!root.package->contains(entry)) return {};
            // Braced initialisers run from left to right, so entry is copied into the full path
            // before it is moved from.
            return {root.assetsPrefix + entry, root.package.get(), std::move(entry)};
        };
        for (const std::string& folder : searchPaths_) {
            if (Found inFolder = found(fs::path(folder) / asGiven); !inFolder.fullPath.empty()) return inFolder;
        }
        if (Found atRoot = found(asGiven); !atRoot.fullPath.empty()) return atRoot;
    }
    return {};
}

template <class Container>
std::optional<Container> FileUtils::read(const std::string& name) const {
    const Found found = find(name);
    if (found.fullPath.empty()) return std::nullopt;
    if (!found.package) return readWhole<Container>(found.fullPath);
    std::optional<std::vector<std::uint8_t>> bytes = found.package->read(found.entry);
    if (!bytes) return std::nullopt;
    // Bytes are handed on as they are; text needs a copy into a string, since the package reads
    // into a byte vector.
    if constexpr (std::is_same_v<Container, std::vector<std::uint8_t>>)
        return bytes;
    else
        return Container(bytes->begin(), bytes->end());
}

std::string FileUtils::fullPathForFilename(const std::string& name) const { return find(name).fullPath; }

bool FileUtils::isFileExist(const std::string& name) const { return !find(name).fullPath.empty(); }

std::optional<std::string> FileUtils::readText(const std::string& name) const { return read<std::string>(name); }

std::optional<std::vector<std::uint8_t>> FileUtils::readBytes(const std::string& name) const {
    return read<std::vector<std::uint8_t>>(name);
}

std::vector<std::string> FileUtils::filesInRoot(const std::string& root) {
    // A package root lists its entries in the order the package gives them; only the folder walk
    // below is sorted.
    if (isRegularFile(root)) return platform::AppPackage::open(root)->entries();
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(it->path().lexically_relative(root).generic_string());
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable. A folder
    // that cannot be opened gives an empty list.
    std::sort(files.begin(), files.end());
    return files;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name, ReadStatus* status) const {
    return readPropertyList<ValueMap>(*this, name, Value::Type::Map, "dictionary", status);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name, ReadStatus* status) const {
    return readPropertyList<ValueVector>(*this, name, Value::Type::Vector, "list", status);
}

}  // namespace engine
