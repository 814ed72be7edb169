// footy_app_package --pack <pack folder> --out <package file>
//
// Writes the pack as an app package laid out as an Android build lays out
// its APK: every file under "assets/", pictures stored as they are (they are
// compressed already), everything else deflated. Entries are in name order
// with one fixed time, so the same pack gives the same package.

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 2011-01-01 00:00 UTC: a fixed entry time keeps the package reproducible.
constexpr time_t EntryTime = 1293840000;

bool isPicture(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

std::vector<fs::path> filesBelow(const fs::path& root) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(root));
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool fail(const std::string& what, zip_t* archive) {
    std::fprintf(stderr, "footy_app_package: %s: %s\n", what.c_str(), zip_strerror(archive));
    zip_discard(archive);
    return false;
}

bool writePackage(const fs::path& pack, const fs::path& out) {
    int code = 0;
    zip_t* archive = zip_open(out.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        std::fprintf(stderr, "footy_app_package: cannot create %s (libzip error %d)\n", out.string().c_str(), code);
        return false;
    }
    for (const fs::path& relative : filesBelow(pack)) {
        const std::string name = "assets/" + relative.generic_string();
        zip_source_t* source = zip_source_file(archive, (pack / relative).string().c_str(), 0, -1);
        if (!source) return fail(name, archive);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return fail(name, archive);
        }
        const auto at = static_cast<zip_uint64_t>(index);
        const zip_int32_t method = isPicture(relative) ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        if (zip_set_file_compression(archive, at, method, 0) != 0 || zip_file_set_mtime(archive, at, EntryTime, 0) != 0) {
            return fail(name, archive);
        }
    }
    if (zip_close(archive) != 0) return fail("writing " + out.string(), archive);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
    if (options["--pack"].empty() || options["--out"].empty()) {
        std::fprintf(stderr, "usage: %s --pack DIR --out FILE\n", argv[0]);
        return 2;
    }
    std::error_code error;
    if (!fs::is_directory(options["--pack"], error)) {
        std::fprintf(stderr, "footy_app_package: no pack folder %s\n", options["--pack"].c_str());
        return 1;
    }
    return writePackage(options["--pack"], options["--out"]) ? 0 : 1;
}
