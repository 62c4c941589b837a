#include "engine/render/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/math/NumberConvert.h"

namespace engine {
namespace {

const ValueVector& emptyVector() {
    static const ValueVector* empty = new ValueVector();
    return *empty;
}

const ValueMap& emptyMap() {
    static const ValueMap* empty = new ValueMap();
    return *empty;
}

// The shortest form that reads back as the same number (as a float when `asFloat`).
std::string formatNumber(double v, bool asFloat) {
    char text[32];
    for (int precision = 1; precision < 17; ++precision) {
        std::snprintf(text, sizeof(text), "%.*g", precision, v);
        const double back = std::strtod(text, nullptr);
        if (asFloat ? static_cast<float>(back) == static_cast<float>(v) : back == v) {
            return text;
        }
    }
    std::snprintf(text, sizeof(text), "%.17g", v);
    return text;
}

}  // namespace

Value::Value() = default;
Value::Value(bool v) : m_type(Type::Boolean), m_bool(v) {}
Value::Value(int v) : m_type(Type::Integer), m_int(v) {}
Value::Value(float v) : m_type(Type::Float), m_float(v) {}
Value::Value(double v) : m_type(Type::Double), m_double(v) {}
Value::Value(const char* v) : m_type(Type::String), m_string(v != nullptr ? v : "") {}
Value::Value(std::string v) : m_type(Type::String), m_string(std::move(v)) {}
Value::Value(ValueVector v)
    : m_type(Type::Vector), m_vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : m_type(Type::Map), m_map(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) { copyFrom(other); }

Value::Value(Value&& other) noexcept
    : m_type(other.m_type),
      m_bool(other.m_bool),
      m_int(other.m_int),
      m_float(other.m_float),
      m_double(other.m_double),
      m_string(std::move(other.m_string)),
      m_vector(std::move(other.m_vector)),
      m_map(std::move(other.m_map)) {
    other.m_type = Type::None;
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        m_type = other.m_type;
        m_bool = other.m_bool;
        m_int = other.m_int;
        m_float = other.m_float;
        m_double = other.m_double;
        m_string = std::move(other.m_string);
        m_vector = std::move(other.m_vector);
        m_map = std::move(other.m_map);
        other.m_type = Type::None;
    }
    return *this;
}

Value::~Value() = default;

const Value& Value::null() {
    static const Value* value = new Value();
    return *value;
}

void Value::reset() {
    m_type = Type::None;
    m_bool = false;
    m_int = 0;
    m_float = 0.0f;
    m_double = 0.0;
    m_string.clear();
    m_vector.reset();
    m_map.reset();
}

void Value::copyFrom(const Value& other) {
    reset();
    m_type = other.m_type;
    m_bool = other.m_bool;
    m_int = other.m_int;
    m_float = other.m_float;
    m_double = other.m_double;
    m_string = other.m_string;
    if (other.m_vector) {
        m_vector = std::make_unique<ValueVector>(*other.m_vector);
    }
    if (other.m_map) {
        m_map = std::make_unique<ValueMap>(*other.m_map);
    }
}

bool Value::asBool() const {
    switch (m_type) {
        case Type::Boolean: return m_bool;
        case Type::Integer: return m_int != 0;
        case Type::Float: return m_float != 0.0f;
        case Type::Double: return m_double != 0.0;
        case Type::String: return !(m_string.empty() || m_string == "0" || m_string == "false");
        default: return false;
    }
}

int Value::asInt() const {
    switch (m_type) {
        case Type::Boolean: return m_bool ? 1 : 0;
        case Type::Integer: return m_int;
        case Type::Float: return clampToInt(static_cast<double>(m_float), 0);
        case Type::Double: return clampToInt(m_double, 0);
        case Type::String: return textToIntClamped(m_string.c_str());
        default: return 0;
    }
}

float Value::asFloat() const {
    const double v = asDouble();
    if (std::isnan(v)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (!isFiniteFloat(v)) {
        return v > 0.0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(v);
}

double Value::asDouble() const {
    switch (m_type) {
        case Type::Boolean: return m_bool ? 1.0 : 0.0;
        case Type::Integer: return m_int;
        case Type::Float: return m_float;
        case Type::Double: return m_double;
        case Type::String: return std::atof(m_string.c_str());
        default: return 0.0;
    }
}

std::string Value::asString() const {
    switch (m_type) {
        case Type::Boolean: return m_bool ? "true" : "false";
        case Type::Integer: return std::to_string(m_int);
        case Type::Float: return formatNumber(static_cast<double>(m_float), true);
        case Type::Double: return formatNumber(m_double, false);
        case Type::String: return m_string;
        default: return std::string();
    }
}

const ValueVector& Value::asValueVector() const {
    return m_type == Type::Vector && m_vector ? *m_vector : emptyVector();
}

const ValueMap& Value::asValueMap() const { return m_type == Type::Map && m_map ? *m_map : emptyMap(); }

ValueVector& Value::asValueVector() {
    if (m_type != Type::Vector || !m_vector) {
        reset();
        m_type = Type::Vector;
        m_vector = std::make_unique<ValueVector>();
    }
    return *m_vector;
}

ValueMap& Value::asValueMap() {
    if (m_type != Type::Map || !m_map) {
        reset();
        m_type = Type::Map;
        m_map = std::make_unique<ValueMap>();
    }
    return *m_map;
}

bool Value::operator==(const Value& other) const {
    if (m_type != other.m_type) {
        return false;
    }
    switch (m_type) {
        case Type::None: return true;
        case Type::Boolean: return m_bool == other.m_bool;
        case Type::Integer: return m_int == other.m_int;
        case Type::Float: return m_float == other.m_float;
        case Type::Double: return m_double == other.m_double;
        case Type::String: return m_string == other.m_string;
        case Type::Vector: return asValueVector() == other.asValueVector();
        case Type::Map: return asValueMap() == other.asValueMap();
    }
    return false;
}

}  // namespace engine
