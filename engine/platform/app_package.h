#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct zip;
struct zip_file;
struct libdeflate_decompressor;

namespace engine::platform {

// An app package: a zip archive (an APK, or any zip laid out alike) whose
// "assets/" folder is a resource root. Its directory is read once, when it
// opens; entries, stored or deflated, are read whole into memory, from any
// thread (a deflated one inflated in one call by libdeflate). What is damaged is outside input: one log line names the package
// and the entry, and that entry (or, for an archive that cannot be read, the
// whole package) counts as missing.
class AppPackage {
public:
    // The largest entry read, and the most entries a package may hold.
    static constexpr std::uint64_t MaxEntryBytes = 64u << 20;
    static constexpr std::uint64_t MaxEntries = 1u << 16;

    // The package at `path`, opened once and shared by every root that names
    // it while any of them holds it.
    static std::shared_ptr<const AppPackage> open(const std::string& path);
    // A package held in memory; log lines call it `name`.
    static std::shared_ptr<const AppPackage> fromBytes(std::vector<std::uint8_t> bytes, const std::string& name);

    AppPackage(const AppPackage&) = delete;
    AppPackage& operator=(const AppPackage&) = delete;
    ~AppPackage();

    const std::string& name() const { return name_; }
    // `entry` is a name below "assets/", with '/' between folders.
    bool contains(const std::string& entry) const;
    std::optional<std::vector<std::uint8_t>> read(const std::string& entry) const;
    // Every readable entry below "assets/", in name order.
    std::vector<std::string> entries() const;

private:
    struct Entry {
        std::uint64_t index;
        std::uint64_t size;
        bool deflated;                  // and not encrypted: inflated here
        std::uint64_t compressedSize;  // of a deflated entry
        std::uint32_t checksum;        // its CRC-32
    };

    explicit AppPackage(std::string name);
    void indexAssets();
    // Each reads `entry` whole into `data` (sized to the entry's stated
    // size), or says what is wrong with it: through libzip's stream (a stored
    // entry, or one libzip can say why it cannot read), or inflated in one call.
    std::string readStreamed(const Entry& entry, std::vector<std::uint8_t>& data) const;
    std::string inflate(const Entry& entry, std::vector<std::uint8_t>& data) const;
    void refuse(const std::string& entry, const std::string& why) const;

    std::string name_;
    std::vector<std::uint8_t> bytes_;  // what a package from memory reads from
    zip* archive_ = nullptr;
    std::map<std::string, Entry> assets_;  // written only while opening
    mutable std::mutex reading_;           // one archive, one read at a time
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> decompressor_;
    mutable std::set<std::string> refused_;
};

}  // namespace engine::platform
