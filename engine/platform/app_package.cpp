/*
 * Opens zip archives with libzip, indexes the files below "assets/" and reads them whole into
 * memory on request. open() and fromBytes() build a package and run indexAssets() before handing
 * it out, so later lookups use the finished map without a lock. read() then holds reading_ while
 * inflate() or readStreamed() fills a buffer of the stated size. Both return an empty string on
 * success, or else the problem text that read() passes to refuse(). Packages opened by path also
 * sit as weak pointers in one table guarded by openedLock.
 */
#include "app_package.h"

#include <libdeflate.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "engine/log.h"

namespace engine::platform {
namespace {

constexpr std::string_view AssetsFolder = "assets/";

std::string describe(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini() releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Compares whole path components: "a/../b" yields "a", then "..", and is true, while "a..b/c" is
// false. The last component has no slash after it, so find() gives npos and min() cuts it to the
// name's length.
bool climbsOut(std::string_view name) {
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// Which file a path names now: a package rewritten in place is another file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const std::string& path) {
    struct stat status {};
    // A file that cannot be examined gets the all-zero identity. A package held for a missing file
    // is therefore shared while the file stays missing, and opened anew once it appears.
    if (::stat(path.c_str(), &status) != 0) return {};
    return {status.st_dev, status.st_ino, status.st_size, static_cast<long long>(status.st_mtim.tv_sec),
            status.st_mtim.tv_nsec};
}

// Packages opened by path, shared while anyone holds them and the file is the one opened.
struct Opened {
    FileIdentity identity;
    std::weak_ptr<const AppPackage> package;
};
std::mutex openedLock;
std::map<std::string, Opened>& opened() {
    static std::map<std::string, Opened> packages;
    return packages;
}

}  // namespace

AppPackage::AppPackage(std::string name)
    : name_(std::move(name)), decompressor_(libdeflate_alloc_decompressor(), libdeflate_free_decompressor) {}

AppPackage::~AppPackage() {
    // This runs before the members are destroyed, so bytes_ still exists while an archive that
    // reads from it is dropped.
    if (archive_) zip_discard(archive_);
}

std::shared_ptr<const AppPackage> AppPackage::open(const std::string& path) {
    std::error_code ignored;
    // Different spellings of one path share a key: "x/../a.apk" and "a.apk" meet here. Symbolic
    // links are not resolved.
    const std::string key = std::filesystem::absolute(path, ignored).lexically_normal().string();
    // Taken before the archive is opened: if the file is replaced in between, the older identity
    // is stored and the next open() sees a mismatch and opens it again.
    const FileIdentity identity = identityOf(path);
    // Held until the new package is in the table, so two threads asking for one path get the same
    // package.
    std::lock_guard lock(openedLock);
    Opened& known = opened()[key];
    if (std::shared_ptr<const AppPackage> shared = known.package.lock(); shared && known.identity == identity) {
        return shared;
    }
    std::shared_ptr<AppPackage> package(new AppPackage(path));
    int code = 0;
    package->archive_ = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (package->archive_) {
        package->indexAssets();
    } else {
        // The caller still gets a package, not null. Its assets_ is empty, so read() returns
        // before it touches the null archive_.
        log("app package cannot be opened: %s (%s); nothing is read from it", path.c_str(), describe(code).c_str());
    }
    // The table holds a weak pointer, so it does not keep the package open; a stale entry is
    // overwritten here.
    known = {identity, package};
    return package;
}

std::shared_ptr<const AppPackage> AppPackage::fromBytes(std::vector<std::uint8_t> bytes, const std::string& name) {
    std::shared_ptr<AppPackage> package(new AppPackage(name));
    package->bytes_ = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: it stays owned by bytes_, which must not change
    // while the archive is open.
    zip_source_t* source = zip_source_buffer_create(package->bytes_.data(), package->bytes_.size(), 0, &error);
    if (source) {
        package->archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        // libzip takes over the source when the open succeeds; after a failure it is still ours to
        // free.
        if (!package->archive_) zip_source_free(source);
    }
    if (package->archive_) {
        package->indexAssets();
    } else {
        log("app package cannot be opened: %s (%s); nothing is read from it", name.c_str(), zip_error_strerror(&error));
    }
    zip_error_fini(&error);
    return package;
}

void AppPackage::indexAssets() {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    // The sign is tested before the cast, which would turn -1 into a huge count. Exactly 65536
    // entries are accepted, 65537 are not.
    if (count < 0 || static_cast<std::uint64_t>(count) > MaxEntries) {
        log("app package %s holds %lld entries, more than %llu; nothing is read from it", name_.c_str(),
            static_cast<long long>(count), static_cast<unsigned long long>(MaxEntries));
        zip_discard(archive_);
        // Null keeps the destructor from discarding the archive a second time.
        archive_ = nullptr;
        return;
    }
    // Names already dropped as ambiguous. With one name at entries 3, 7 and 9, entry 7 erases
    // entry 3; without this set entry 9 would find no rival and be accepted.
    std::set<std::string> duplicated;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME)) {
            refuse("#" + std::to_string(index), "its directory record cannot be read");
            continue;
        }
        const std::string name = stat.name;
        if (name.empty() || name.back() == '/') continue;  // a folder
        // Absolute, or absolute below the assets folder ("assets//name").
        if (name.front() == '/' || name.starts_with(std::string(AssetsFolder) + "/")) {
            refuse(name, "its name is absolute");
            continue;
        }
        if (climbsOut(name)) {
            refuse(name, "its name holds \"..\"");
            continue;
        }
        if (!name.starts_with(AssetsFolder)) continue;  // code, manifest, signatures: not resources
        // An entry goes to libdeflate when it is plain deflate and every field inflate() needs is
        // recorded. Others are left to libzip, which reads them or says why it cannot.
        const bool deflated = (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_DEFLATE &&
                              (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method == ZIP_EM_NONE &&
                              (stat.valid & ZIP_STAT_COMP_SIZE) && (stat.valid & ZIP_STAT_CRC);
        // read() allocates the stated size and inflate() the compressed size before any data is
        // seen, so both are bounded here.
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > MaxEntryBytes || (deflated && stat.comp_size > MaxEntryBytes)) {
            refuse(name, "it states more than the " + std::to_string(MaxEntryBytes) + " bytes an entry may hold");
            continue;
        }
        const std::string entry = name.substr(AssetsFolder.size());
        if (duplicated.contains(entry)) continue;
        if (assets_.erase(entry)) {
            duplicated.insert(entry);
            refuse(name, "its name appears twice");
            continue;
        }
        // Without a decompressor the entry is marked as not deflated, and libzip inflates it as a
        // stream.
        assets_.emplace(entry, Entry{static_cast<std::uint64_t>(index), stat.size, deflated && decompressor_,
                                     deflated ? stat.comp_size : 0, deflated ? stat.crc : 0});
    }
}

void AppPackage::refuse(const std::string& entry, const std::string& why) const {
    // Silences repeats but does not bar the entry: read() tries a damaged one again on the next
    // call. The set needs no lock of its own, since indexing ends before the package is shared and
    // read() calls this under reading_.
    if (!refused_.insert(entry).second) return;
    log("app package %s: entry %s is treated as missing: %s", name_.c_str(), entry.c_str(), why.c_str());
}

bool AppPackage::contains(const std::string& entry) const { return assets_.contains(entry); }

std::vector<std::string> AppPackage::entries() const {
    std::vector<std::string> names;
    names.reserve(assets_.size());
    for (const auto& [name, entry] : assets_) names.push_back(name);
    return names;
}

namespace {

// Reads `file` until `data` is full or the file ends: false when the file is damaged.
bool readAll(zip_file_t* file, std::vector<std::uint8_t>& data, std::size_t& got) {
    got = 0;
    // Starts above zero so that an empty buffer, which skips the loop, counts as undamaged.
    zip_int64_t read = 1;
    while (got < data.size() && read > 0) {
        read = zip_fread(file, data.data() + got, data.size() - got);
        if (read > 0) got += static_cast<std::size_t>(read);
    }
    return read >= 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> AppPackage::read(const std::string& entry) const {
    const auto found = assets_.find(entry);
    if (found == assets_.end()) return std::nullopt;
    const std::string name = std::string(AssetsFolder) + entry;
    std::vector<std::uint8_t> data(found->second.size);
    // The archive handle, the decompressor and refused_ are shared by all readers of this package.
    std::lock_guard lock(reading_);
    const std::string problem = found->second.deflated ? inflate(found->second, data) : readStreamed(found->second, data);
    if (!problem.empty()) {
        refuse(name, problem);
        return std::nullopt;
    }
    return data;
}

std::string AppPackage::readStreamed(const Entry& entry, std::vector<std::uint8_t>& data) const {
    zip_file_t* file = zip_fopen_index(archive_, entry.index, 0);
    if (!file) return std::string("it cannot be read (") + zip_strerror(archive_) + ")";
    std::size_t got = 0;
    // One byte more ends the entry: its checksum is tested, and an entry
    // that inflates past its stated size shows here.
    std::uint8_t beyond = 0;
    const bool whole = readAll(file, data, got);
    const zip_int64_t past = whole ? zip_fread(file, &beyond, 1) : -1;
    std::string problem;
    if (past < 0) {
        problem = std::string("it is damaged (") + zip_file_strerror(file) + ")";
    } else if (past > 0) {
        // With 10 bytes stated, an entry of 12 fills the buffer and still yields the extra byte;
        // one that ends cleanly after 8 leaves got below 10 and falls to the next case.
        problem = "it inflates past its stated size";
    } else if (got < data.size()) {
        problem = "it holds less than its stated size";
    }
    zip_fclose(file);
    return problem;
}

std::string AppPackage::inflate(const Entry& entry, std::vector<std::uint8_t>& data) const {
    // Asks for the data still deflated. libzip does not check the checksum of the contents this
    // way, so it is compared below.
    zip_file_t* file = zip_fopen_index(archive_, entry.index, ZIP_FL_COMPRESSED);
    if (!file) return std::string("it cannot be read (") + zip_strerror(archive_) + ")";
    std::vector<std::uint8_t> deflated(entry.compressedSize);
    std::size_t got = 0;
    const bool whole = readAll(file, deflated, got);
    std::string problem;
    if (!whole) problem = std::string("it is damaged (") + zip_file_strerror(file) + ")";
    zip_fclose(file);
    if (!problem.empty()) return problem;
    if (got < deflated.size()) return "it is damaged (its deflated data is cut short)";

    std::size_t inflated = 0;
    // Given a place for the actual size, libdeflate reports success even when the output is short,
    // so the size must be compared before the checksum is taken over the whole buffer.
    switch (libdeflate_deflate_decompress(decompressor_.get(), deflated.data(), deflated.size(), data.data(),
                                          data.size(), &inflated)) {
    case LIBDEFLATE_SUCCESS:
        if (inflated < data.size()) return "it holds less than its stated size";
        if (libdeflate_crc32(0, data.data(), data.size()) != entry.checksum) return "it is damaged (CRC error)";
        return {};
    case LIBDEFLATE_INSUFFICIENT_SPACE:
        return "it inflates past its stated size";
    default:
        return "it is damaged (its deflated data cannot be inflated)";
    }
}

}  // namespace engine::platform
