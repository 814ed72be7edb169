#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bridge {

// Java strings are UTF-16; the module's texts are UTF-8. Both conversions
// replace what cannot be decoded (a malformed UTF-8 sequence, a lone
// surrogate) by U+FFFD and add the number of replacements to `replaced`.
std::u16string utf8ToUtf16(std::string_view text, std::size_t& replaced);
std::string utf16ToUtf8(std::u16string_view text, std::size_t& replaced);

}  // namespace bridge
