/*
 * Converts a stored value to whatever type the caller asks for, without throwing on a mismatch.
 * Each scalar getter switches on the stored type and falls back to false, zero or empty text for
 * types it can't convert. Numbers too large for an integer result stop at its limits instead of
 * wrapping. The array and dictionary getters hand out references: the const ones fall back to
 * shared empty containers, the others replace the stored value.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <strings.h>

namespace eng {

namespace {

// Cuts off the fraction (2.9 gives 2, -2.9 gives -2). The limits are tested before the cast
// because casting an out-of-range double or a NaN to an integer is undefined.
template <typename T>
T clampToRange(double v)
{
    if (std::isnan(v))
        return 0;
    if (v <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    // The largest long long rounds up to 2^63 as a double, so the test must be >=: with > a value
    // of exactly 2^63 would reach the cast and not fit.
    if (v >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

int clampToInt(long long v)
{
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// Shortest text that reads back as the same double.
std::string formatReal(double v)
{
    char buffer[64];
    // to_chars writes no terminating zero, so the text is cut at result.ptr. A whole number gets
    // no decimal point: 5.0 becomes "5".
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), v);
    return std::string(buffer, result.ptr);
}

// Accepts "true" and "yes" in any case, or text that starts with a non-zero number: "0.5" is true,
// "0" and "no" are false.
bool textIsTrue(const std::string& text)
{
    if (strcasecmp(text.c_str(), "true") == 0 || strcasecmp(text.c_str(), "yes") == 0)
        return true;
    return std::strtod(text.c_str(), nullptr) != 0.0;
}

// Returned by reference from the const getter, so it has to outlive the call; a static also spares
// an allocation for each mismatch.
const ValueVector& emptyVector()
{
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap()
{
    static const ValueMap empty;
    return empty;
}

} // namespace

bool Value::asBool() const
{
    switch (getType())
    {
    case Type::Bool: return std::get<bool>(m_data);
    case Type::Integer: return std::get<long long>(m_data) != 0;
    case Type::Real: return std::get<double>(m_data) != 0.0;
    case Type::String: return textIsTrue(std::get<std::string>(m_data));
    default: return false;
    }
}

long long Value::asInt64() const
{
    switch (getType())
    {
    case Type::Bool: return std::get<bool>(m_data) ? 1 : 0;
    case Type::Integer: return std::get<long long>(m_data);
    case Type::Real: return clampToRange<long long>(std::get<double>(m_data));
    // Reads leading decimal digits and ignores the rest: "12abc" gives 12, "abc" gives 0 and "1e3"
    // gives 1, though asDouble() reads that last one as 1000.
    case Type::String: return std::strtoll(std::get<std::string>(m_data).c_str(), nullptr, 10);
    default: return 0;
    }
}

int Value::asInt() const
{
    // Reals are clamped straight to int; everything else goes through asInt64() first, so an
    // integer of 3000000000 gives 2147483647.
    if (getType() == Type::Real)
        return clampToRange<int>(std::get<double>(m_data));
    return clampToInt(asInt64());
}

double Value::asDouble() const
{
    switch (getType())
    {
    case Type::Bool: return std::get<bool>(m_data) ? 1.0 : 0.0;
    case Type::Integer: return static_cast<double>(std::get<long long>(m_data));
    case Type::Real: return std::get<double>(m_data);
    case Type::String: return std::strtod(std::get<std::string>(m_data).c_str(), nullptr);
    default: return 0.0;
    }
}

float Value::asFloat() const
{
    // Large integers lose precision here: 16777217 comes back as 16777216.
    return static_cast<float>(asDouble());
}

std::string Value::asString() const
{
    switch (getType())
    {
    case Type::Bool: return std::get<bool>(m_data) ? "true" : "false";
    case Type::Integer: return std::to_string(std::get<long long>(m_data));
    case Type::Real: return formatReal(std::get<double>(m_data));
    case Type::String: return std::get<std::string>(m_data);
    default: return std::string();
    }
}

const ValueVector& Value::asValueVector() const
{
    if (const auto* vector = std::get_if<ValueVector>(&m_data))
        return *vector;
    return emptyVector();
}

const ValueMap& Value::asValueMap() const
{
    if (const auto* map = std::get_if<ValueMap>(&m_data))
        return *map;
    return emptyMap();
}

// Whatever scalar or dictionary was stored is discarded on a mismatch, so check getType() first if
// it matters. The reference points into this value and is dead once another type is assigned.
ValueVector& Value::asValueVector()
{
    if (!std::holds_alternative<ValueVector>(m_data))
        m_data = ValueVector();
    return std::get<ValueVector>(m_data);
}

ValueMap& Value::asValueMap()
{
    if (!std::holds_alternative<ValueMap>(m_data))
        m_data = ValueMap();
    return std::get<ValueMap>(m_data);
}

} // namespace eng
