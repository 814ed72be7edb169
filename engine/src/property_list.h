#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/value.h"

namespace engine {

// Parses an XML or binary property list into a Value (dictionaries become
// ValueMap, arrays ValueVector). Empty when the bytes are not a property list.
std::optional<Value> parsePropertyList(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
