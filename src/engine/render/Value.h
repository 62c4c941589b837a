#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

/// A loosely typed value as property lists hold it: nothing, bool, int, float, double, string,
/// array (ValueVector) or dictionary (ValueMap). Copies are deep.
///
/// The `as...` conversions never fail: numbers and strings convert into each other the way the
/// C library does (`atoi`, `atof`; "true"/"false" for bools), and asking a value for a type it
/// cannot give returns the neutral value (0, "", an empty array or dictionary). `asInt` truncates
/// toward zero, gives 0 for NaN and INT_MIN / INT_MAX beyond the int range (text included);
/// `asFloat` gives an infinity for a double beyond float range. A value may hold NaN or an
/// infinity when built in code: readers check what they take.
class Value {
public:
    enum class Type { None, Boolean, Integer, Float, Double, String, Vector, Map };

    Value();
    Value(bool v);                 // NOLINT: implicit on purpose, as for the other scalars
    Value(int v);                  // NOLINT
    Value(float v);                // NOLINT
    Value(double v);               // NOLINT
    Value(const char* v);          // NOLINT
    Value(std::string v);          // NOLINT
    Value(ValueVector v);          // NOLINT
    Value(ValueMap v);             // NOLINT
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    /// A shared empty value, for returning references to "nothing".
    static const Value& null();

    Type getType() const { return m_type; }
    bool isNull() const { return m_type == Type::None; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    /// The array; an empty one for any other type.
    const ValueVector& asValueVector() const;
    /// The dictionary; an empty one for any other type.
    const ValueMap& asValueMap() const;
    /// Mutable access; turns the value into an empty array / dictionary first when it is not one.
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    void reset();
    void copyFrom(const Value& other);

    Type m_type = Type::None;
    bool m_bool = false;
    int m_int = 0;
    float m_float = 0.0f;
    double m_double = 0.0;
    std::string m_string;
    std::unique_ptr<ValueVector> m_vector;
    std::unique_ptr<ValueMap> m_map;
};

}  // namespace engine
