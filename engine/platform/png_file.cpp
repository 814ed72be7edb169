// PNG files written with zlib at its fastest level: screenshots and shots are
// taken while a scene plays, so compression must cost little; the pixels stay
// lossless. Shared by every back end.
#include "png_file.h"

#include <zlib.h>

#include <array>
#include <cstdio>

#include "engine/log.h"

namespace engine::platform {
namespace {

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: its length, type, data and the CRC of type and data.
void appendChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    appendBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(size + 4));
    appendBigEndian(out, static_cast<std::uint32_t>(crc));
}

// The rows, each behind the filter byte 0 (none), deflated at level 1.
bool compressRows(const std::vector<std::uint8_t>& rgba, int width, int height, std::vector<std::uint8_t>& deflated) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> filtered;
    filtered.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        filtered.push_back(0);
        const auto start = rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row));
        filtered.insert(filtered.end(), start, start + static_cast<std::ptrdiff_t>(rowBytes));
    }
    uLongf size = compressBound(static_cast<uLong>(filtered.size()));
    deflated.resize(size);
    if (compress2(deflated.data(), &size, filtered.data(), static_cast<uLong>(filtered.size()), Z_BEST_SPEED) != Z_OK) {
        return false;
    }
    deflated.resize(size);
    return true;
}

}  // namespace

bool savePixelsAsPng(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& path) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        engine::log("png: nothing to write to %s", path.c_str());
        return false;
    }
    std::vector<std::uint8_t> deflated;
    if (!compressRows(rgba, width, height, deflated)) {
        engine::logError("png: cannot compress the pixels for %s", path.c_str());
        return false;
    }
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    file.reserve(deflated.size() + 64);
    std::vector<std::uint8_t> header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, not interlaced
    appendChunk(file, "IHDR", header.data(), header.size());
    appendChunk(file, "IDAT", deflated.data(), deflated.size());
    appendChunk(file, "IEND", nullptr, 0);

    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool written = out && std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (out && std::fclose(out) != 0) written = false;
    if (!written) engine::logError("png: cannot write %s", path.c_str());
    return written;
}

}  // namespace engine::platform
