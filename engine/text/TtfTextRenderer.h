#pragma once

#include "engine/base/Types.h"
#include "engine/render/Image.h"
#include "engine/text/TextAlignment.h"

#include <string>

namespace eng {

struct TtfTextRequest
{
    std::string text;      // UTF-8; '\n' breaks lines
    std::string font;      // file or family name, see FontCache::resolve
    float size = 20.0f;    // pixels (= design units)
    Size box;              // 0 width: no wrapping, as wide as the text; 0 height: as high as the text
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    int cjkStyle = -1;     // a CjkStyle for Han-only text; -1: the text's own or the preferred one
};

struct TtfTextResult
{
    Image image;                 // white glyph coverage, premultiplied; box-sized when a box is given
    Image colorImage;            // glyphs in their own colours (emoji), premultiplied; empty when none
    Size textSize;               // extent of the text itself
    int lineCount = 0;
    bool allGlyphsFound = true;  // false when some character is in no font of the chain
};

// Lays a text out over the font chain (runs of the same face, line breaks, wrapping at spaces
// and between CJK characters) and draws it into a picture.
TtfTextResult renderTtfText(const TtfTextRequest& request);

} // namespace eng
