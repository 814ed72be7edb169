#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace resources_test {

struct PackageEntry {
    std::string name;  // the whole name in the archive, "assets/..." for a resource
    std::string content;
    bool stored = false;  // else deflated
};

// Writes a zip archive holding the entries in order, named as given.
void writePackage(const std::filesystem::path& path, const std::vector<PackageEntry>& entries);
// Every file below `folder` as an app package's asset, deflated.
void packFolder(const std::filesystem::path& folder, const std::filesystem::path& package);

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// What a zip header states of its entry.
enum class Stated { Checksum, CompressedSize, Size };
// What the entry `name` states, changed in its local and central headers
// alike, as a damaged or hostile archive may state it.
void restate(std::vector<std::uint8_t>& archive, const std::string& name, Stated field, std::uint32_t value);
// Every occurrence of `from` in the archive's bytes replaced by `to` (same length).
void replaceBytes(std::vector<std::uint8_t>& archive, const std::string& from, const std::string& to);

}  // namespace resources_test
