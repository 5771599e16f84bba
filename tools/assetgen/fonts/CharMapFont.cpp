/*
 * Finds one font size at which the widest character and the height of "0" fit the cell less its
 * margins, then paints the characters into one strip, a cell each. The probe measures at size 100
 * and the result is scaled, so the strip's own font must be selected before the final metrics are
 * read.
 */
#include "fonts/CharMapFont.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

bool WriteCharMapFont(const OutputDir& out, const CharMapSpec& spec)
{
    const int count = spec.lastChar - spec.firstChar + 1;
    if (count <= 0 || spec.cellWidth <= 0 || spec.cellHeight <= 0)
        return false;
    Canvas strip(spec.cellWidth * count, spec.cellHeight);
    const double margin = spec.style.Margin();

    // Size the font so the tallest and the widest glyph both fit a cell.
    const double probeSize = 100;
    Canvas probe(4, 4);
    UseFont(probe.Cr(), spec.style.font, probeSize);
    double maxW = 0, digitH = 0;
    for (char ch = spec.firstChar; ch <= spec.lastChar; ++ch) {
        const char text[2] = {ch, 0};
        cairo_text_extents_t te;
        cairo_text_extents(probe.Cr(), text, &te);
        maxW = std::max(maxW, te.width);
    }
    cairo_text_extents_t zero;
    cairo_text_extents(probe.Cr(), "0", &zero);
    digitH = zero.height;
    // The tighter direction decides. With 10 x 18 units free and 50 x 72 measured at size 100, the
    // ratios are 0.2 and 0.25, so the size is 20.
    const double size = probeSize * std::min((spec.cellWidth - 2 * margin) / maxW,
                                             (spec.cellHeight - 2 * margin) / digitH);

    UseFont(strip.Cr(), spec.style.font, size);
    cairo_text_extents_t ze;
    cairo_text_extents(strip.Cr(), "0", &ze);
    // One baseline for every cell, digits centred vertically.
    const double baseline = spec.cellHeight / 2.0 + ze.height / 2.0 - spec.style.shadowDy / 2.0;
    const double gradTop = baseline - ze.height, gradBottom = baseline;
    for (int i = 0; i < count; ++i) {
        const char text[2] = {static_cast<char>(spec.firstChar + i), 0};
        cairo_text_extents_t te;
        cairo_text_extents(strip.Cr(), text, &te);
        const double cellLeft = i * spec.cellWidth;
        // Centres the ink and not the advance, so the bearing is taken off too; half the shadow
        // offset balances glyph and shadow together.
        const double x = cellLeft + spec.cellWidth / 2.0 - (te.x_bearing + te.width / 2.0) - spec.style.shadowDx / 2.0;
        // Clips only ever shrink by intersection, so without the restore the second cell would
        // have nothing left to paint in.
        cairo_save(strip.Cr());
        cairo_rectangle(strip.Cr(), cellLeft, 0, spec.cellWidth, spec.cellHeight);
        cairo_clip(strip.Cr());
        PaintGlyphs(strip, text, x, baseline, gradTop, gradBottom, spec.style);
        cairo_restore(strip.Cr());
    }
    return strip.WritePng(out.Prepare(spec.pngPath));
}

} // namespace assetgen
