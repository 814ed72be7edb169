/*
 * Builds zip archives through libzip for tests and then damages them by editing their raw bytes. A
 * test writes a package, loads it with fileBytes, alters the bytes in memory and stores them again
 * with writeBytes. The archive steps and the edits are checked with gtest's ASSERT macros, which
 * leave the helper on failure but let the calling test run on.
 */
#include "app_package_fixture.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace resources_test {

namespace fs = std::filesystem;

void writePackage(const fs::path& path, const std::vector<PackageEntry>& entries) {
    int code = 0;
    zip_t* archive = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr) << "libzip error " << code;
    for (const PackageEntry& entry : entries) {
        // The archive copies the content when it closes, from these strings, which outlive it.
        zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        ASSERT_NE(source, nullptr);
        // Without ZIP_FL_OVERWRITE a name already in the archive gives -1, so a duplicate can only
        // be made afterwards, with replaceBytes.
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << entry.name << ": " << zip_strerror(archive);
        ASSERT_EQ(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                           entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0),
                  0);
    }
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

void packFolder(const fs::path& folder, const fs::path& package) {
    std::vector<PackageEntry> entries;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder)) {
        if (!file.is_regular_file()) continue;
        const std::vector<std::uint8_t> bytes = fileBytes(file.path());
        // The file Icons/dot.png below the folder becomes assets/Icons/dot.png, with forward
        // slashes on every platform.
        entries.push_back({"assets/" + file.path().lexically_relative(folder).generic_string(),
                           std::string(bytes.begin(), bytes.end())});
    }
    // Directory iteration has no fixed order; sorting makes the entry order depend on the names
    // alone.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    writePackage(package, entries);
}

// A file that cannot be opened gives an empty vector, not a failure.
std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

namespace {

std::uint32_t little32(const std::uint8_t* at) {
    // Each byte is widened before its shift, since at[3] << 24 in a signed int could reach the
    // sign bit. The bytes 50 4B 03 04 read as 0x04034b50.
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}

std::uint16_t little16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

void putLittle32(std::uint8_t* at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) at[k] = static_cast<std::uint8_t>(value >> (8 * k));
}

}  // namespace

void restate(std::vector<std::uint8_t>& archive, const std::string& name, Stated field, std::uint32_t value) {
    // Local headers (signature PK\3\4) keep the checksum, the compressed and
    // the uncompressed size 14, 18 and 22 bytes in and the name at 30;
    // central ones (PK\1\2) each two bytes further and the name at 46.
    struct Header {
        std::uint32_t signature;
        std::size_t checksumAt, nameLengthAt, nameAt;
    };
    // Relies on the order of Stated: Size is 2, so it lies 8 bytes past the checksum, at 22 in a
    // local header and 24 in a central one.
    const std::size_t fieldOffset = 4 * static_cast<std::size_t>(field);
    int restated = 0;
    for (const Header header : {Header{0x04034b50, 14, 26, 30}, Header{0x02014b50, 16, 28, 46}}) {
        // The bound keeps a header's fixed part inside the archive; the name after it has its own
        // check below.
        for (std::size_t at = 0; at + header.nameAt <= archive.size(); ++at) {
            if (little32(&archive[at]) != header.signature) continue;
            const std::size_t length = little16(&archive[at + header.nameLengthAt]);
            if (at + header.nameAt + length > archive.size() || length != name.size() ||
                std::memcmp(&archive[at + header.nameAt], name.data(), length) != 0) {
                continue;
            }
            putLittle32(&archive[at + header.checksumAt + fieldOffset], value);
            ++restated;
        }
    }
    // One local and one central header: any other count means the name was absent or matched
    // elsewhere.
    ASSERT_EQ(restated, 2) << name;
}

void replaceBytes(std::vector<std::uint8_t>& archive, const std::string& from, const std::string& to) {
    ASSERT_EQ(from.size(), to.size());
    int replaced = 0;
    // Stepping past each replacement keeps it from being searched again; `from` must not be empty,
    // or the search would never advance.
    for (auto at = archive.begin();
         (at = std::search(at, archive.end(), from.begin(), from.end())) != archive.end(); at += from.size()) {
        std::copy(to.begin(), to.end(), at);
        ++replaced;
    }
    ASSERT_GT(replaced, 0) << from;
}

}  // namespace resources_test
