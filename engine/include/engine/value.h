#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
// Dictionaries iterate in key order, so everything built from them is repeatable.
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

// A property-list value: nothing, bool, int, float, double, string, dictionary
// or list. The as...() readers convert between numbers, strings and bools the
// lenient way; type() tells a caller that must be strict what it really is.
class Value {
public:
    enum class Type { None, Bool, Int, Float, Double, String, Map, Vector };

    Value() = default;
    Value(bool v) : data_(v) {}                        // NOLINT: values read like literals
    Value(int v) : data_(v) {}                         // NOLINT
    Value(float v) : data_(v) {}                       // NOLINT
    Value(double v) : data_(v) {}                      // NOLINT
    Value(const char* v) : data_(std::string(v)) {}    // NOLINT
    Value(std::string v) : data_(std::move(v)) {}      // NOLINT
    Value(ValueMap v);                                 // NOLINT
    Value(ValueVector v);                              // NOLINT

    Value(const Value& other);
    Value(Value&&) noexcept = default;
    Value& operator=(const Value& other);
    Value& operator=(Value&&) noexcept = default;
    ~Value();

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::None; }
    bool isNumber() const { return type() == Type::Int || type() == Type::Float || type() == Type::Double; }

    bool asBool() const;
    int asInt() const;  // a number beyond the int range gives its nearer end, NaN 0
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    // Empty when the value is not of that kind.
    const ValueMap& asValueMap() const;
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    ValueVector& asValueVector();

    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, int, float, double, std::string, std::unique_ptr<ValueMap>,
                 std::unique_ptr<ValueVector>>
        data_;
};

const char* typeName(Value::Type type);

}  // namespace engine
