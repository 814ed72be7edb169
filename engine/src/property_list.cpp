#include "property_list.h"

#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <string>

namespace engine {
namespace {

// Deeper nesting than any real file has; a damaged file claiming more is refused
// rather than recursed into.
constexpr int MaxDepth = 256;

// Property-list dates count seconds from 2001-01-01 UTC.
constexpr std::int64_t SecondsFrom1970To2001 = 978307200;

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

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

Value integerValue(plist_t node) {
    std::uint64_t raw = 0;
    plist_get_uint_val(node, &raw);
    // Negative integers are stored in two's complement.
    const auto value = static_cast<std::int64_t>(raw);
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return Value(static_cast<int>(value));
    return Value(static_cast<double>(value));
}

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
            ValueVector items;
            const std::uint32_t count = plist_array_get_size(node);
            items.reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                auto item = convert(plist_array_get_item(node, i), depth + 1);
                if (!item) return std::nullopt;
                items.push_back(std::move(*item));
            }
            return Value(std::move(items));
        }
        case PLIST_DICT: {
            ValueMap entries;
            plist_dict_iter iterator = nullptr;
            plist_dict_new_iter(node, &iterator);
            bool ok = true;
            for (;;) {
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

}  // namespace

std::optional<Value> parsePropertyList(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()), &root);
    if (!root) return std::nullopt;
    PlistHandle owner(root);
    return convert(root, 0);
}

}  // namespace engine
