#pragma once
// How font glyphs are painted: fill gradient, outline and drop shadow.
#include "core/Canvas.h"
#include "core/FontLibrary.h"

#include <string>

namespace assetgen {

struct GlyphStyle {
    FontStyle font = FontStyle::Bold;
    Rgba top = Hex(0xFFFFFF), bottom = Hex(0xFFFFFF);
    Rgba outline = Hex(0x000000, 0.0);
    double outlineWidth = 0;
    Rgba shadow = Hex(0x000000, 0.0);
    double shadowDx = 0, shadowDy = 0;

    // Pixels the painted glyph reaches beyond its outline box.
    double Margin() const;
};

// Paints `text` with its baseline origin at (x, y); the gradient spans the line from
// `gradientTop` to `gradientBottom`. The font must already be selected on the canvas.
void PaintGlyphs(Canvas& canvas, const std::string& text, double x, double y, double gradientTop,
                 double gradientBottom, const GlyphStyle& style);

} // namespace assetgen
