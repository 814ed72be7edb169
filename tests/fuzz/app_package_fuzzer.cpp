// The app-package reader on any bytes: an archive it cannot read is empty,
// and every entry it lists reads whole, at most the size an entry may hold,
// or counts as missing; nothing it holds escapes the assets folder.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app_package.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::platform::AppPackage;
    const auto package = AppPackage::fromBytes(std::vector<std::uint8_t>(data, data + size), "fuzzed.apk");
    for (const std::string& entry : package->entries()) {
        const bool climbs = entry == ".." || entry.starts_with("../") || entry.find("/../") != std::string::npos ||
                            entry.ends_with("/..");
        fuzz::require(!entry.empty() && entry.front() != '/' && !climbs, "an entry's name stays in the assets folder");
        fuzz::require(package->contains(entry), "a listed entry is found");
        const auto bytes = package->read(entry);
        fuzz::require(!bytes || bytes->size() <= AppPackage::MaxEntryBytes, "an entry read is no larger than allowed");
    }
    return 0;
}
