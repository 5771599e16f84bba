#pragma once

#include "engine/base/Types.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>

namespace eng {

// Typed reading of one JSON object of a layout file. Each reader leaves its output alone when
// the key is absent and answers false, with a message in error(), when the value has the wrong
// type or range. Every key asked about counts as known, so after reading an object
// firstUnknownKey() names any key no reader wanted (a typo, or a key of another node type).
class LayoutFields
{
public:
    explicit LayoutFields(const rapidjson::Value& object) : m_object(object) {}

    bool has(const char* key);
    const rapidjson::Value* get(const char* key);

    bool number(const char* key, float& out, float min, float max);
    bool integer(const char* key, int& out, int min, int max);
    bool boolean(const char* key, bool& out);
    bool string(const char* key, std::string& out);
    // A text naming a file inside the resource folder (see FileUtils::isContainedName).
    bool fileName(const char* key, std::string& out);
    bool vec2(const char* key, Vec2& out);
    // Width and height, neither negative.
    bool size(const char* key, Size& out);
    // One number for both axes, or [x, y].
    bool scale(const char* key, float& sx, float& sy);
    // [r, g, b] of 0..255, or "#rrggbb".
    bool color(const char* key, Color3B& out);
    // 0..255.
    bool byte(const char* key, uint8_t& out);
    // One of `names`; `out` is its index.
    bool choice(const char* key, std::initializer_list<const char*> names, int& out);

    // Empty when every key of the object was asked about.
    std::string firstUnknownKey() const;
    const std::string& error() const { return m_error; }

private:
    bool fail(const char* key, const std::string& what);

    const rapidjson::Value& m_object;
    std::set<std::string> m_known;
    std::string m_error;
};

} // namespace eng
