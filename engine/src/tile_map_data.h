#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Decoding of the tile data of a map layer. Each function returns nothing and
// says why in `error` when the data is damaged.
namespace engine::tile_data {

// Standard base64; whitespace is skipped, padding is optional.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text, std::string* error);
// zlib or gzip streams (told apart by their header), refused as soon as they
// grow past `maxBytes`.
std::optional<std::vector<std::uint8_t>> inflate(const std::vector<std::uint8_t>& compressed, std::size_t maxBytes,
                                                 std::string* error);
// Little-endian 32-bit gids, four bytes each.
std::optional<std::vector<std::uint32_t>> gidsFromBytes(const std::vector<std::uint8_t>& bytes, std::string* error);
// Comma-separated decimal gids; line breaks and spaces around them are ignored.
std::optional<std::vector<std::uint32_t>> gidsFromCsv(std::string_view text, std::string* error);

}  // namespace engine::tile_data
