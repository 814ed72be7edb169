// The property-list reader on any bytes, XML or binary: it gives a value or
// nothing, never an abort inside libplist; every value it gives reads through
// every accessor, and every text through the geometry readers the atlases
// and level files use.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/geometry_strings.h"
#include "engine/value.h"
#include "fuzz_support.h"
#include "property_list.h"

namespace {

void readEverything(const engine::Value& value) {
    static_cast<void>(value.asBool());
    static_cast<void>(value.asInt());
    static_cast<void>(value.asFloat());
    static_cast<void>(value.asDouble());
    static_cast<void>(engine::typeName(value.type()));
    switch (value.type()) {
    case engine::Value::Type::Map:
        for (const auto& [key, item] : value.asValueMap()) readEverything(item);
        break;
    case engine::Value::Type::Vector:
        for (const engine::Value& item : value.asValueVector()) readEverything(item);
        break;
    case engine::Value::Type::String: {
        const std::string text = value.asString();
        static_cast<void>(engine::rectFromString(text));
        static_cast<void>(engine::sizeFromString(text));
        static_cast<void>(engine::parsePointString(text));
        break;
    }
    default:
        static_cast<void>(value.asString());
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (const std::optional<engine::Value> value = engine::parsePropertyList(bytes)) readEverything(*value);
    return 0;
}
