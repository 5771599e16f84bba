#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// A typed value of a property list: none, bool, integer, real, text, array or dictionary.
class Value
{
public:
    enum class Type { None, Bool, Integer, Real, String, Vector, Map };

    Value() = default;
    Value(bool v) : m_data(v) {}
    Value(int v) : m_data(static_cast<long long>(v)) {}
    Value(long v) : m_data(static_cast<long long>(v)) {}
    Value(long long v) : m_data(v) {}
    Value(unsigned v) : m_data(static_cast<long long>(v)) {}
    Value(float v) : m_data(static_cast<double>(v)) {}
    Value(double v) : m_data(v) {}
    Value(const char* v) : m_data(std::string(v)) {}
    Value(std::string v) : m_data(std::move(v)) {}
    Value(ValueVector v) : m_data(std::move(v)) {}
    Value(ValueMap v) : m_data(std::move(v)) {}

    Type getType() const { return static_cast<Type>(m_data.index()); }
    bool isNull() const { return getType() == Type::None; }

    // Conversions never fail: numbers convert both ways, text parses as a number.
    bool asBool() const;
    int asInt() const;
    long long asInt64() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    // Empty when the value is of another type. The non-const forms turn a value of another
    // type into an empty array or dictionary first, so what the caller adds is kept.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const { return m_data == other.m_data; }

private:
    std::variant<std::monostate, bool, long long, double, std::string, ValueVector, ValueMap> m_data;
};

} // namespace eng
