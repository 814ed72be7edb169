/*
 * Turns the bytes of a property list into a tree of engine Values, using libplist to parse and a
 * recursive walk to convert. Binary input is first scanned directly, through its trailer, offset
 * table and object markers, and is refused if a dictionary key holds a NUL, since libplist must
 * not be given such a file. The parsed tree is owned by a handle for the length of the walk, and
 * the result holds its own data. A node that cannot be converted makes the whole result empty, so
 * callers do not get a partial tree.
 */
#include "property_list.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <span>
#include <string>

namespace engine {
namespace {

// Deeper nesting than any real file has; a damaged file claiming more is refused
// rather than recursed into.
constexpr int MaxDepth = 256;

// Property-list dates count seconds from 2001-01-01 UTC.
constexpr std::int64_t SecondsFrom1970To2001 = 978307200;

struct PlistDeleter {
    // Freeing the root frees its whole tree, so only the root goes into a handle; the items that
    // convert walks are borrowed from it.
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

// Formats a date node as UTC text, dropping the microseconds: 0 seconds gives
// 2001-01-01T00:00:00Z. The sum is done in 64 bits, and 32-bit seconds keep the year to four
// digits, so the text always fits the buffer.
std::string isoDate(plist_t node) {
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    const std::time_t unixSeconds = static_cast<std::time_t>(seconds + SecondsFrom1970To2001);
    std::tm utc{};
    gmtime_r(&unixSeconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Gives an int when the number fits and a double otherwise: all 64 bits set gives the int -1,
// while 3000000000 becomes a double, which is exact only up to 2^53.
Value integerValue(plist_t node) {
    std::uint64_t raw = 0;
    plist_get_uint_val(node, &raw);
    // Negative integers are stored in two's complement.
    const auto value = static_cast<std::int64_t>(raw);
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return Value(static_cast<int>(value));
    return Value(static_cast<double>(value));
}

// Converts one node and, through recursion, what it contains. The root has depth 0, so depth 256
// is still accepted and 257 is refused. An empty result from a nested call is passed up through
// each container.
std::optional<Value> convert(plist_t node, int depth) {
    if (depth > MaxDepth) return std::nullopt;
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return Value(value != 0);
        }
        case PLIST_UINT:
            return integerValue(node);
        case PLIST_UID: {
            std::uint64_t value = 0;
            plist_get_uid_val(node, &value);
            // The value is unsigned, so only the upper bound needs a test before narrowing to int.
            return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                       ? Value(static_cast<int>(value))
                       : Value(static_cast<double>(value));
        }
        case PLIST_REAL: {
            double value = 0.0;
            plist_get_real_val(node, &value);
            return Value(value);
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            std::uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            // Copied by length rather than up to a terminator, so a NUL inside the text is kept.
            return Value(text ? std::string(text, length) : std::string());
        }
        case PLIST_DATA: {
            std::uint64_t length = 0;
            const char* bytes = plist_get_data_ptr(node, &length);
            return Value(bytes ? std::string(bytes, length) : std::string());
        }
        case PLIST_DATE:
            return Value(isoDate(node));
        case PLIST_ARRAY: {
            // Walked with the iterator: libplist finds an item of a binary
            // list by its index only by counting from the first.
            ValueVector items;
            items.reserve(plist_array_get_size(node));
            plist_array_iter iterator = nullptr;
            plist_array_new_iter(node, &iterator);
            bool ok = true;
            // A failed item ends the loop through ok instead of returning at once, so the iterator
            // is still freed below.
            for (plist_t item = nullptr; ok;) {
                plist_array_next_item(node, iterator, &item);
                if (!item) break;
                std::optional<Value> value = convert(item, depth + 1);
                ok = value.has_value();
                if (ok) items.push_back(std::move(*value));
            }
            std::free(iterator);
            if (!ok) return std::nullopt;
            return Value(std::move(items));
        }
        case PLIST_DICT: {
            ValueMap entries;
            plist_dict_iter iterator = nullptr;
            plist_dict_new_iter(node, &iterator);
            bool ok = true;
            for (;;) {
                // libplist allocates the key for each step and the caller must free it, on the
                // last step and on failure too; the item stays owned by the dictionary.
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, iterator, &key, &item);
                if (!item) {
                    std::free(key);
                    break;
                }
                auto value = convert(item, depth + 1);
                if (value && key) entries.emplace(key, std::move(*value));
                std::free(key);
                if (!value) {
                    ok = false;
                    break;
                }
            }
            std::free(iterator);
            if (!ok) return std::nullopt;
            return Value(std::move(entries));
        }
        default:
            return std::nullopt;
    }
}

// A big-endian unsigned number of `size` bytes at `at`; empty past the end.
std::optional<std::uint64_t> bigEndian(std::span<const std::uint8_t> bytes, std::uint64_t at, std::uint64_t size) {
    // Testing at first keeps the subtraction from wrapping, and at + size is never formed because
    // it could overflow. With 10 bytes, a read of 4 at 8 is refused, as 4 is more than the 2 left.
    if (size == 0 || size > 8 || at > bytes.size() || size > bytes.size() - at) return std::nullopt;
    std::uint64_t value = 0;
    for (std::uint64_t i = 0; i < size; ++i) value = value << 8 | bytes[at + i];
    return value;
}

// A binary property list as far as its dictionary keys go: the offset table
// and the objects it points at. Anything out of bounds is left to libplist,
// which refuses it.
class BinaryKeyCheck {
public:
    // Holds only a view, so the bytes must outlive the check.
    explicit BinaryKeyCheck(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // False when a dictionary key holds a NUL character (libplist asserts on
    // reading such a key, so the file must not reach it).
    bool keysHoldNoNul() {
        constexpr std::size_t TrailerSize = 32;
        // Eight bytes of header and the trailer are the least a binary list can have. Returning
        // true here means only that no bad key was found, not that the file is valid.
        if (bytes_.size() < 8 + TrailerSize) return true;
        const std::uint64_t trailer = bytes_.size() - TrailerSize;
        offsetSize_ = bytes_[trailer + 6];
        refSize_ = bytes_[trailer + 7];
        const std::uint64_t objects = bigEndian(bytes_, trailer + 8, 8).value_or(0);
        tableAt_ = bigEndian(bytes_, trailer + 24, 8).value_or(0);
        if (offsetSize_ == 0 || offsetSize_ > 8 || refSize_ == 0 || refSize_ > 8 || tableAt_ >= trailer) return true;
        // The claimed object count is cut to what fits between the table and the trailer, which
        // bounds both the allocation and the loop below. With the trailer at 1000, the table at
        // 900 and 2-byte offsets, at most 50 objects remain.
        objectCount_ = std::min<std::uint64_t>(objects, (trailer - tableAt_) / offsetSize_);
        checkedKeys_.assign(objectCount_, false);
        for (std::uint64_t object = 0; object < objectCount_; ++object) {
            if (!dictionaryKeysHoldNoNul(object)) return false;
        }
        return true;
    }

private:
    struct Marker {
        std::uint8_t type;
        std::uint64_t count;
        std::uint64_t contentAt;
    };

    // Finds an object through the offset table and splits its marker byte: the high four bits are
    // the type, the low four the count, so 0xD3 is a dictionary of 3 entries. A low half of 0xF
    // means a longer count follows: 5F 10 14 is an ASCII string of 20 characters whose content
    // starts 3 bytes after the marker's position. The object number must be below objectCount_.
    std::optional<Marker> markerOf(std::uint64_t object) const {
        const std::optional<std::uint64_t> at = bigEndian(bytes_, tableAt_ + object * offsetSize_, offsetSize_);
        if (!at || *at >= bytes_.size()) return std::nullopt;
        const std::uint8_t marker = bytes_[*at];
        Marker result{static_cast<std::uint8_t>(marker >> 4), static_cast<std::uint64_t>(marker & 0x0F), *at + 1};
        if (result.count == 0x0F) {
            // The count follows as an integer object: marker 0x1n, 2^n bytes.
            if (result.contentAt >= bytes_.size() || (bytes_[result.contentAt] >> 4) != 0x1) return std::nullopt;
            // The shift can reach 15, but bigEndian refuses sizes above 8 bytes.
            const std::uint64_t size = std::uint64_t{1} << (bytes_[result.contentAt] & 0x0F);
            const std::optional<std::uint64_t> count = bigEndian(bytes_, result.contentAt + 1, size);
            if (!count) return std::nullopt;
            result.count = *count;
            result.contentAt += 1 + size;
        }
        return result;
    }

    // A dictionary's content is all its key references, then all its value references, so reading
    // count references from the start covers just the keys. Objects of other types pass.
    bool dictionaryKeysHoldNoNul(std::uint64_t object) {
        constexpr std::uint8_t Dictionary = 0xD;
        const std::optional<Marker> marker = markerOf(object);
        if (!marker || marker->type != Dictionary || marker->contentAt > bytes_.size()) return true;
        // The count comes from the file and may be huge; it is cut to the references that fit in
        // the remaining bytes.
        const std::uint64_t keys = std::min(marker->count, (bytes_.size() - marker->contentAt) / refSize_);
        for (std::uint64_t i = 0; i < keys; ++i) {
            const std::optional<std::uint64_t> key = bigEndian(bytes_, marker->contentAt + i * refSize_, refSize_);
            if (!key) return true;
            // Dictionaries often share key strings, so each is scanned once. Skipping a marked key
            // is sound because the first NUL found ends the whole check.
            if (*key >= objectCount_ || checkedKeys_[*key]) continue;
            checkedKeys_[*key] = true;
            if (stringHoldsNul(*key)) return false;
        }
        return true;
    }

    bool stringHoldsNul(std::uint64_t object) const {
        constexpr std::uint8_t AsciiString = 0x5;
        constexpr std::uint8_t Utf16String = 0x6;
        const std::optional<Marker> marker = markerOf(object);
        if (!marker || (marker->type != AsciiString && marker->type != Utf16String)) return false;
        // UTF-16 text is tested in pairs of bytes: 00 41 is the letter A, and only 00 00 is a NUL.
        const std::uint64_t unit = marker->type == Utf16String ? 2 : 1;
        if (marker->contentAt > bytes_.size()) return false;
        const std::uint64_t count = std::min(marker->count, (bytes_.size() - marker->contentAt) / unit);
        for (std::uint64_t i = 0; i < count; ++i) {
            if (bigEndian(bytes_, marker->contentAt + i * unit, unit) == std::uint64_t{0}) return true;
        }
        return false;
    }

    std::span<const std::uint8_t> bytes_;
    // These fields are filled from the trailer by keysHoldNoNul before any helper reads them.
    std::uint64_t offsetSize_ = 0;
    std::uint64_t refSize_ = 0;
    std::uint64_t tableAt_ = 0;
    std::uint64_t objectCount_ = 0;
    // Indexed by object number and shared by all dictionaries of one check.
    std::vector<bool> checkedKeys_;
};

bool isBinaryPropertyList(std::span<const std::uint8_t> bytes) {
    static constexpr char Magic[] = "bplist00";
    return bytes.size() >= 8 && std::equal(Magic, Magic + 8, bytes.begin());
}

}  // namespace

// The size limit comes from libplist taking a 32-bit length; a larger size would be truncated by
// the cast.
std::optional<Value> parsePropertyList(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    // Such a file reads as damaged.
    if (isBinaryPropertyList(bytes) && !BinaryKeyCheck(bytes).keysHoldNoNul()) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()), &root);
    if (!root) return std::nullopt;
    // Takes ownership before the conversion, so the tree is freed on each way out of it.
    PlistHandle owner(root);
    return convert(root, 0);
}

}  // namespace engine
