/*
 * Reads the members of one JSON object into typed outputs, checking each value before it is handed
 * over. Lookups go through has() or get(), which note the key as asked for, so firstUnknownKey()
 * gives a useful answer only after the readers have run. An absent key counts as success, so a
 * caller that requires a key must test for it separately. A refused value goes through fail(),
 * which stores the message and answers false; callers can therefore chain readers with || and stop
 * at the first fault.
 */
#include "engine/ui/LayoutFields.h"

#include "engine/platform/FileUtils.h"

#include <cmath>
#include <cstdio>

namespace eng {

namespace {

// The type test has to come first, because GetDouble() asserts on a value that is not a number.
bool finite(const rapidjson::Value& v)
{
    return v.IsNumber() && std::isfinite(v.GetDouble());
}

// %g drops trailing zeros: a limit of 1000 reads "1000" in a message, where std::to_string would
// give "1000.000000".
std::string formatNumber(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// Accepts both letter cases, so 'b' and 'B' give 11. The -1 for other characters is what color()
// tests to refuse a string.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Each call replaces the previous message. The constant false lets a reader refuse a value with a
// single return statement.
bool LayoutFields::fail(const char* key, const std::string& what)
{
    m_error = std::string("\"") + key + "\" " + what;
    return false;
}

bool LayoutFields::has(const char* key)
{
    m_known.insert(key);
    return m_object.HasMember(key);
}

// The pointer leads into the caller's document and is good only while that document lives
// unchanged. Null means the key is absent; a JSON null comes back as a value, which the typed
// readers then refuse.
const rapidjson::Value* LayoutFields::get(const char* key)
{
    m_known.insert(key);
    const auto it = m_object.FindMember(key);
    return it == m_object.MemberEnd() ? nullptr : &it->value;
}

bool LayoutFields::number(const char* key, float& out, float min, float max)
{
    const rapidjson::Value* v = get(key);
    if (!v)
        return true;
    if (!finite(*v))
        return fail(key, "must be a number");
    // The range is tested in double before narrowing, so 1e300 is refused instead of reaching the
    // cast to float.
    const double d = v->GetDouble();
    if (d < min || d > max)
        return fail(key, "must lie in " + formatNumber(min) + " .. " + formatNumber(max));
    out = static_cast<float>(d);
    return true;
}

bool LayoutFields::integer(const char* key, int& out, int min, int max)
{
    const rapidjson::Value* v = get(key);
    if (!v)
        return true;
    // RapidJSON keeps 3.0 as a double, so a number written with a fraction is refused here even
    // when it is whole.
    if (!v->IsInt64())
        return fail(key, "must be a whole number");
    // Compared in 64 bits, so 3000000000 fails the range test instead of being mangled by the cast
    // to int.
    const int64_t i = v->GetInt64();
    if (i < min || i > max)
        return fail(key, "must lie in " + std::to_string(min) + " .. " + std::to_string(max));
    out = static_cast<int>(i);
    return true;
}

bool LayoutFields::boolean(const char* key, bool& out)
{
    const rapidjson::Value* v = get(key);
    if (!v)
        return true;
    if (!v->IsBool())
        return fail(key, "must be true or false");
    out = v->GetBool();
    return true;
}

bool LayoutFields::string(const char* key, std::string& out)
{
    const rapidjson::Value* v = get(key);
    if (!v)
        return true;
    if (!v->IsString())
        return fail(key, "must be a text in double quotes");
    // The explicit length keeps a text whole even if it holds an escaped zero character.
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

// An empty name passes, which lets callers treat it as "no file". With the key absent, the default
// already in `out` goes through the same check.
bool LayoutFields::fileName(const char* key, std::string& out)
{
    if (!string(key, out))
        return false;
    if (!out.empty() && !FileUtils::isContainedName(out))
        return fail(key, "names \"" + out + "\", which leaves the resource folder");
    return true;
}

bool LayoutFields::vec2(const char* key, Vec2& out)
{
    const rapidjson::Value* v = get(key);
    if (!v)
        return true;
    // The order matters: indexing is valid only once the value is known to be an array of two.
    if (!v->IsArray() || v->Size() != 2 || !finite((*v)[0]) || !finite((*v)[1]))
        return fail(key, "must be an array of two numbers, [x, y]");
    out = Vec2(static_cast<float>((*v)[0].GetDouble()), static_cast<float>((*v)[1].GetDouble()));
    return true;
}

bool LayoutFields::size(const char* key, Size& out)
{
    const rapidjson::Value* v = get(key);
    if (!v)
        return true;
    if (!v->IsArray() || v->Size() != 2 || !finite((*v)[0]) || !finite((*v)[1]) || (*v)[0].GetDouble() < 0.0 ||
        (*v)[1].GetDouble() < 0.0)
        return fail(key, "must be an array of two numbers not below 0, [width, height]");
    out = Size(static_cast<float>((*v)[0].GetDouble()), static_cast<float>((*v)[1].GetDouble()));
    return true;
}

bool LayoutFields::scale(const char* key, float& sx, float& sy)
{
    const rapidjson::Value* v = get(key);
    if (!v)
        return true;
    // A single number is tried first and sets both axes: 2 gives (2, 2), as [2, 2] would.
    if (finite(*v))
    {
        sx = sy = static_cast<float>(v->GetDouble());
        return true;
    }
    if (!v->IsArray() || v->Size() != 2 || !finite((*v)[0]) || !finite((*v)[1]))
        return fail(key, "must be a number or an array of two numbers, [x, y]");
    sx = static_cast<float>((*v)[0].GetDouble());
    sy = static_cast<float>((*v)[1].GetDouble());
    return true;
}

bool LayoutFields::color(const char* key, Color3B& out)
{
    const rapidjson::Value* v = get(key);
    if (!v)
        return true;
    if (v->IsString())
    {
        const std::string s(v->GetString(), v->GetStringLength());
        int digits[6];
        // Once `ok` is false the loop stops, so digits may stay partly unset; they are read only
        // after all six were found valid.
        bool ok = s.size() == 7 && s[0] == '#';
        for (size_t i = 0; ok && i < 6; ++i)
            ok = (digits[i] = hexDigit(s[i + 1])) >= 0;
        if (!ok)
            return fail(key, "must be \"#rrggbb\" or [r, g, b]");
        // Each pair of digits makes one channel: "#ff8000" gives 15*16+15 = 255, 8*16+0 = 128 and
        // 0.
        out = Color3B(static_cast<uint8_t>(digits[0] * 16 + digits[1]), static_cast<uint8_t>(digits[2] * 16 + digits[3]),
                      static_cast<uint8_t>(digits[4] * 16 + digits[5]));
        return true;
    }
    bool ok = v->IsArray() && v->Size() == 3;
    for (rapidjson::SizeType i = 0; ok && i < 3; ++i)
        ok = (*v)[i].IsInt() && (*v)[i].GetInt() >= 0 && (*v)[i].GetInt() <= 255;
    if (!ok)
        return fail(key, "must be [r, g, b] with whole numbers 0..255, or \"#rrggbb\"");
    out = Color3B(static_cast<uint8_t>((*v)[0].GetInt()), static_cast<uint8_t>((*v)[1].GetInt()),
                  static_cast<uint8_t>((*v)[2].GetInt()));
    return true;
}

bool LayoutFields::byte(const char* key, uint8_t& out)
{
    // Starts from the current value, so an absent key writes the same byte back.
    int value = out;
    if (!integer(key, value, 0, 255))
        return false;
    out = static_cast<uint8_t>(value);
    return true;
}

bool LayoutFields::choice(const char* key, std::initializer_list<const char*> names, int& out)
{
    std::string text;
    // Asked separately because string() leaves `text` empty both for an absent key and for "". The
    // first keeps the default, the second is refused unless "" is among the names.
    const bool present = has(key);
    if (!string(key, text))
        return false;
    if (!present)
        return true;
    // With the names "left", "center", "right", the text "right" passes two mismatches and gives
    // 2. The list collected on the way is needed only for the message when nothing matches.
    int index = 0;
    std::string list;
    for (const char* name : names)
    {
        if (text == name)
        {
            out = index;
            return true;
        }
        list += std::string(list.empty() ? "" : ", ") + "\"" + name + "\"";
        ++index;
    }
    return fail(key, "must be one of " + list);
}

// Goes through the members in the object's own order and stops at the first one not asked for, so
// several unknown keys are reported one per load.
std::string LayoutFields::firstUnknownKey() const
{
    for (auto it = m_object.MemberBegin(); it != m_object.MemberEnd(); ++it)
    {
        const std::string key(it->name.GetString(), it->name.GetStringLength());
        if (m_known.count(key) == 0)
            return key;
    }
    return std::string();
}

} // namespace eng
