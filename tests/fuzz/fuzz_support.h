#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/log.h"

// What the fuzzers share: a quiet log, a folder of their own for the files a
// reader must find on disk, and the check that turns a broken promise of a
// reader into a crash the fuzzer reports.
namespace fuzz {

// The readers log every refusal; a fuzzer refuses millions.
inline void silenceLog() {
    engine::setLogSink([](std::string_view) {});
}

// A folder made for this process, removed when it ends.
inline const std::filesystem::path& scratchFolder() {
    // Never destroyed, so that the removal at exit still has it.
    static const std::filesystem::path* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "footy-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("footy fuzzer: mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return new std::filesystem::path(pattern);
    }();
    return *folder;
}

// Writes the input to `name` in the scratch folder and gives its path.
inline std::string writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = scratchFolder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
        std::fprintf(stderr, "footy fuzzer: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path.string();
}

// A reader's promise about what it gives back; a broken one ends the run as a finding.
inline void require(bool kept, const char* promise) {
    if (kept) return;
    std::fprintf(stderr, "footy fuzzer: broken promise: %s\n", promise);
    std::abort();
}

}  // namespace fuzz
