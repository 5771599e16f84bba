#pragma once
// Bitmap fonts in the AngelCode BMFont text format: one .fnt file and one page PNG beside it.
#include "core/OutputDir.h"
#include "fonts/GlyphStyle.h"

#include <string>

namespace assetgen {

struct BitmapFontSpec {
    std::string fntPath; // relative to the output root, e.g. "fonts/boundsTestFont.fnt"
    std::string faceName; // written to the info line
    double size = 32;     // pixel size of the em
    int firstChar = 32, lastChar = 126;
    GlyphStyle style;
};

bool WriteBitmapFont(const OutputDir& out, const BitmapFontSpec& spec);

} // namespace assetgen
