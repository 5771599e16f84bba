#pragma once
// Character-map fonts: one PNG strip of equal cells, the first cell holding `firstChar` and
// each next cell the next character code.
#include "core/OutputDir.h"
#include "fonts/GlyphStyle.h"

#include <string>

namespace assetgen {

struct CharMapSpec {
    std::string pngPath; // relative to the output root
    int cellWidth = 0, cellHeight = 0;
    char firstChar = '.';
    char lastChar = '9';
    GlyphStyle style;
};

bool WriteCharMapFont(const OutputDir& out, const CharMapSpec& spec);

} // namespace assetgen
