#pragma once

#include <string>

namespace eng::utf8 {

// Malformed bytes decode as U+FFFD, one per byte, so a bad string still shows something.
std::u32string decode(const std::string& text);
std::string encode(const std::u32string& text);
std::string encode(char32_t codepoint);

} // namespace eng::utf8
