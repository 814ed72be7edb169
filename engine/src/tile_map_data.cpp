/*
 * Turns a layer's stored tile data into gids. Base64 text becomes bytes, which may be inflated and
 * are then joined into gids, while CSV text is parsed straight into them. The functions share no
 * state. `error` must point to a string: it is written without a check, and only on failure, when
 * partial output is dropped.
 */
#include "tile_map_data.h"

#include <zlib.h>

#include <array>
#include <cctype>

namespace engine::tile_data {

namespace {

constexpr std::array<std::int8_t, 256> base64Table() {
    std::array<std::int8_t, 256> table{};
    // -1 marks bytes outside the alphabet; a zero would read as 'A'.
    for (auto& entry : table) entry = -1;
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

}  // namespace

// Collects 6 bits per character and emits a byte whenever 8 are ready. "TQ" gives 19 and 16,
// joined as 1232; shifting out the 4 spare bits leaves 77, the letter M.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text, std::string* error) {
    static constexpr auto table = base64Table();
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isspace(byte)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int value = table[byte];
        if (value < 0 || padding) {
            *error = padding ? "base64 data continues after its padding" : "base64 data has a character outside the alphabet";
            return std::nullopt;
        }
        // Old bits fall off the top of the 32-bit buffer harmlessly, since at most the lowest 12
        // are still needed.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xffu));
        }
    }
    // Whole groups leave 0 bits over, and endings of two or three characters leave 4 or 2. Six
    // means a lone last character, too little for a byte.
    if (bits >= 6) {
        *error = "base64 data is cut short";
        return std::nullopt;
    }
    return out;
}

// Unpacks through a fixed 16 KiB chunk, so output past the limit is noticed before it is added to
// the result.
std::optional<std::vector<std::uint8_t>> inflate(const std::vector<std::uint8_t>& compressed, std::size_t maxBytes,
                                                 std::string* error) {
    z_stream stream{};
    // 15 window bits, +32: accept both zlib and gzip headers.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        *error = "zlib could not start";
        return std::nullopt;
    }
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 16384> chunk{};
    int result = Z_OK;
    // Z_OK means the stream has more to give. Input that runs out early ends the loop with an
    // error code, not Z_STREAM_END, and is refused below.
    while (result == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = ::inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - stream.avail_out;
        // out never exceeds maxBytes, so the subtraction cannot wrap around; output of exactly
        // maxBytes is accepted.
        if (produced > maxBytes - out.size()) {
            inflateEnd(&stream);
            *error = "compressed data grows past the " + std::to_string(maxBytes) + " bytes the layer's tiles take";
            return std::nullopt;
        }
        out.insert(out.end(), chunk.data(), chunk.data() + produced);
        if (result == Z_BUF_ERROR && stream.avail_in == 0) break;  // input ended before the stream did
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
        *error = "compressed data is damaged or cut short";
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<std::uint32_t>> gidsFromBytes(const std::vector<std::uint8_t>& bytes, std::string* error) {
    if (bytes.size() % 4 != 0) {
        *error = "tile data is not a whole number of 4-byte gids";
        return std::nullopt;
    }
    std::vector<std::uint32_t> gids(bytes.size() / 4);
    for (std::size_t i = 0; i < gids.size(); ++i) {
        const std::uint8_t* p = &bytes[i * 4];
        // Built byte by byte, so the result does not depend on the machine's byte order: 01 02 00
        // 00 gives 513. The casts come before the shifts so that a high top byte is not shifted
        // into an int's sign bit.
        gids[i] = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                  (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    return gids;
}

// Empty or blank text gives an empty list, and "1, 2," gives two gids. Whether the count suits the
// layer is not checked here.
std::optional<std::vector<std::uint32_t>> gidsFromCsv(std::string_view text, std::string* error) {
    std::vector<std::uint32_t> gids;
    std::size_t i = 0;
    const auto skipSpace = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    skipSpace();
    while (i < text.size()) {
        std::uint64_t value = 0;
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
            // Tested after each digit, so the 64-bit value cannot overflow however long the number
            // is.
            if (value > 0xffffffffull) {
                *error = "CSV tile data has a gid beyond 32 bits";
                return std::nullopt;
            }
            ++i;
        }
        // No digit was read: this catches an empty field as in "1,,2", and a minus sign.
        if (i == start) {
            *error = "CSV tile data has something other than a number";
            return std::nullopt;
        }
        gids.push_back(static_cast<std::uint32_t>(value));
        skipSpace();
        if (i < text.size()) {
            if (text[i] != ',') {
                *error = "CSV tile data has something other than a comma between gids";
                return std::nullopt;
            }
            ++i;
            skipSpace();
            if (i == text.size()) break;  // a trailing comma
        }
    }
    return gids;
}

}  // namespace engine::tile_data
