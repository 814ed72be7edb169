/*
 * Stores one value of a changeable type and converts it when it is read. Accessors switch on the
 * stored type and fall back to a neutral result, such as 0, false or an empty container, when no
 * conversion exists. Maps and vectors sit behind unique_ptr, so copying has to clone them, and
 * copies share nothing. The container accessors that are not const differ from the other reads:
 * they change the value to the requested type.
 */
#include "engine/value.h"

#include "engine/bounded_number.h"

#include <cstdlib>
#include <cstdio>
#include <limits>

namespace engine {
namespace {

// A static object, so the reference handed out by a failed read stays valid after the call.
const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

const ValueVector& emptyVector() {
    static const ValueVector empty;
    return empty;
}

// Seventeen significant digits are enough to read any double back unchanged. Short fractions can
// look long as a result: 0.1 prints as 0.10000000000000001.
std::string formatNumber(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

}  // namespace

Value::Value(ValueMap v) : data_(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(ValueVector v) : data_(std::make_unique<ValueVector>(std::move(v))) {}
Value::~Value() = default;

// Leaves the cloning to the assignment operator, so a new type needs its copy rule in one place
// only.
Value::Value(const Value& other) { *this = other; }

Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    switch (other.type()) {
        case Type::Map: data_ = std::make_unique<ValueMap>(*std::get<std::unique_ptr<ValueMap>>(other.data_)); break;
        case Type::Vector:
            data_ = std::make_unique<ValueVector>(*std::get<std::unique_ptr<ValueVector>>(other.data_));
            break;
        case Type::None: data_ = std::monostate{}; break;
        case Type::Bool: data_ = std::get<bool>(other.data_); break;
        case Type::Int: data_ = std::get<int>(other.data_); break;
        case Type::Float: data_ = std::get<float>(other.data_); break;
        case Type::Double: data_ = std::get<double>(other.data_); break;
        case Type::String: data_ = std::get<std::string>(other.data_); break;
    }
    return *this;
}

bool Value::asBool() const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(data_);
        case Type::Int: return std::get<int>(data_) != 0;
        case Type::Float: return std::get<float>(data_) != 0.0f;
        case Type::Double: return std::get<double>(data_) != 0.0;
        case Type::String: {
            const std::string& s = std::get<std::string>(data_);
            // The match is exact and case-sensitive: "False" and "0.0" both count as true.
            return !(s.empty() || s == "0" || s == "false" || s == "NO" || s == "no");
        }
        default: return false;
    }
}

namespace {

// Numbers beyond the int range give its nearer end, NaN gives 0.
int saturatedInt(double value) {
    // Every int fits a double exactly, so clamping loses nothing at the ends: 1e12 becomes
    // 2147483647.
    constexpr NumberRange ints{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    return checkedCast<int>(clampToRange(value, ints, 0.0)).value_or(0);
}

}  // namespace

int Value::asInt() const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(data_) ? 1 : 0;
        case Type::Int: return std::get<int>(data_);
        case Type::Float: return saturatedInt(std::get<float>(data_));
        case Type::Double: return saturatedInt(std::get<double>(data_));
        // Reads leading digits only: "12px" gives 12 and "abc" gives 0.
        case Type::String: return std::atoi(std::get<std::string>(data_).c_str());
        default: return 0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::Int: return std::get<int>(data_);
        case Type::Float: return std::get<float>(data_);
        case Type::Double: return std::get<double>(data_);
        case Type::String: return std::atof(std::get<std::string>(data_).c_str());
        default: return 0.0;
    }
}

std::string Value::asString() const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(data_) ? "true" : "false";
        case Type::Int: return std::to_string(std::get<int>(data_));
        // The float is widened first, so its stored value shows: 0.1f prints as
        // 0.10000000149011612.
        case Type::Float: return formatNumber(std::get<float>(data_));
        case Type::Double: return formatNumber(std::get<double>(data_));
        case Type::String: return std::get<std::string>(data_);
        default: return {};
    }
}

// A value of another type is left as it is and reads as an empty map.
const ValueMap& Value::asValueMap() const {
    return type() == Type::Map ? *std::get<std::unique_ptr<ValueMap>>(data_) : emptyMap();
}

const ValueVector& Value::asValueVector() const {
    return type() == Type::Vector ? *std::get<std::unique_ptr<ValueVector>>(data_) : emptyVector();
}

// Replaces any other content with an empty map, so an integer 5 is lost by this call. Overload
// choice follows constness, so read through a const reference when the value must survive.
ValueMap& Value::asValueMap() {
    if (type() != Type::Map) data_ = std::make_unique<ValueMap>();
    return *std::get<std::unique_ptr<ValueMap>>(data_);
}

ValueVector& Value::asValueVector() {
    if (type() != Type::Vector) data_ = std::make_unique<ValueVector>();
    return *std::get<std::unique_ptr<ValueVector>>(data_);
}

// Types are compared before contents, so an integer 1 and a float 1.0 are unequal.
bool operator==(const Value& a, const Value& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Value::Type::None: return true;
        case Value::Type::Bool: return std::get<bool>(a.data_) == std::get<bool>(b.data_);
        case Value::Type::Int: return std::get<int>(a.data_) == std::get<int>(b.data_);
        case Value::Type::Float: return std::get<float>(a.data_) == std::get<float>(b.data_);
        case Value::Type::Double: return std::get<double>(a.data_) == std::get<double>(b.data_);
        case Value::Type::String: return std::get<std::string>(a.data_) == std::get<std::string>(b.data_);
        // The references are const, which selects the accessors that leave both operands
        // unchanged; contents are compared, not pointers.
        case Value::Type::Map: return a.asValueMap() == b.asValueMap();
        case Value::Type::Vector: return a.asValueVector() == b.asValueVector();
    }
    return false;
}

const char* typeName(Value::Type type) {
    switch (type) {
        case Value::Type::None: return "nothing";
        case Value::Type::Bool: return "bool";
        case Value::Type::Int: return "integer";
        // Both precisions share one name, so the text cannot tell them apart.
        case Value::Type::Float:
        case Value::Type::Double: return "real";
        case Value::Type::String: return "string";
        case Value::Type::Map: return "dictionary";
        case Value::Type::Vector: return "array";
    }
    return "unknown";
}

}  // namespace engine
