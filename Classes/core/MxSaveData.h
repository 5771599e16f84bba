#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <variant>
#include <vector>

// One value of a saved game: none, bool, integer, real, text, list or dictionary.
class MxSaveValue
{
public:
    enum class Type { None, Bool, Integer, Real, Text, List, Map };
    using List = std::vector<MxSaveValue>;
    using Map = std::map<std::string, MxSaveValue>;

    MxSaveValue() = default;
    MxSaveValue(bool v) : m_data(v) {}
    MxSaveValue(int v) : m_data(static_cast<long long>(v)) {}
    MxSaveValue(long long v) : m_data(v) {}
    MxSaveValue(double v) : m_data(v) {}
    MxSaveValue(const char* v) : m_data(std::string(v)) {}
    MxSaveValue(std::string v) : m_data(std::move(v)) {}
    MxSaveValue(List v) : m_data(std::move(v)) {}
    MxSaveValue(Map v) : m_data(std::move(v)) {}

    Type GetType() const { return static_cast<Type>(m_data.index()); }
    // Each is only meaningful for its own type (check GetType first); others give an empty value.
    bool GetBool() const;
    long long GetInteger() const;
    double GetReal() const;
    const std::string& GetText() const;
    const List& GetList() const;
    const Map& GetMap() const;

    bool operator==(const MxSaveValue& other) const { return m_data == other.m_data; }

private:
    std::variant<std::monostate, bool, long long, double, std::string, List, Map> m_data;
};

// A saved game's keys, apart from the engine: what the game-state classes write and read.
class MxSaveData
{
public:
    void Set(const std::string& key, MxSaveValue value);
    void SetInt(const std::string& key, long long value) { Set(key, MxSaveValue(value)); }
    void SetReal(const std::string& key, double value) { Set(key, MxSaveValue(value)); }
    void SetBool(const std::string& key, bool value) { Set(key, MxSaveValue(value)); }
    void SetText(const std::string& key, std::string value) { Set(key, MxSaveValue(std::move(value))); }
    void SetIntList(const std::string& key, const std::vector<long long>& values);
    void SetTextList(const std::string& key, const std::vector<std::string>& values);

    const MxSaveValue* Find(const std::string& key) const;
    const std::map<std::string, MxSaveValue>& GetValues() const { return m_values; }
    bool IsEmpty() const { return m_values.empty(); }
    void Clear() { m_values.clear(); }

private:
    std::map<std::string, MxSaveValue> m_values;
};

// Reads saved keys with their checks. The first failure is kept; later reads still return safe
// values (the lower bound, an empty list), so a caller reads everything into a staging copy,
// checks Ok() once, and only then replaces the game in play.
class MxSaveReader
{
public:
    explicit MxSaveReader(const MxSaveData& data) : m_data(data) {}

    long long Int(const char* key, long long lo, long long hi);
    long long Int(const char* key, long long lo, long long hi, long long fallback);
    double Real(const char* key, double lo, double hi);
    double Real(const char* key, double lo, double hi, double fallback);
    bool Bool(const char* key);
    bool Bool(const char* key, bool fallback);
    std::string Text(const char* key, size_t maxBytes);
    std::string Text(const char* key, size_t maxBytes, const std::string& fallback);
    std::vector<long long> IntList(const char* key, size_t minCount, size_t maxCount, long long lo, long long hi);
    std::vector<std::string> TextList(const char* key, size_t minCount, size_t maxCount, size_t maxBytes);
    // "3,4,-1": exactly `count` comma-separated integers, each in lo..hi; `what` names it in the error.
    std::vector<long long> Fields(const std::string& text, size_t count, long long lo, long long hi,
                                  const char* what);
    // The caller's own consistency checks.
    void Fail(const std::string& reason);

    bool Ok() const { return m_error.empty(); }
    const std::string& GetError() const { return m_error; }

    // Conversions shared with the readers above; false when the value is not of that kind.
    static bool ToInt(const MxSaveValue& value, long long& out);
    static bool ToReal(const MxSaveValue& value, double& out);
    static bool ToBool(const MxSaveValue& value, bool& out);

private:
    const MxSaveValue* Required(const char* key);
    void FailKey(const char* key, const char* reason);

    const MxSaveData& m_data;
    std::string m_error;
};
