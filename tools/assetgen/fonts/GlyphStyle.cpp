/*
 * Paints text in layers, shadow first, then outline, then gradient fill, and tells callers how
 * much room these layers need around the bare glyph.
 */
#include "fonts/GlyphStyle.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

double GlyphStyle::Margin() const
{
    // An invisible shadow takes no room; otherwise the larger offset is reserved on all sides,
    // whatever its direction.
    const double shadowReach = shadow.a > 0 ? std::max(std::fabs(shadowDx), std::fabs(shadowDy)) : 0.0;
    return outlineWidth + shadowReach + 1.0;
}

void PaintGlyphs(Canvas& canvas, const std::string& text, double x, double y, double gradientTop,
                 double gradientBottom, const GlyphStyle& style)
{
    cairo_t* cr = canvas.Cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.shadow.a > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + style.shadowDx, y + style.shadowDy);
        cairo_text_path(cr, text.c_str());
        SetSource(cr, style.shadow);
        if (style.outlineWidth > 0) {
            // A stroke is centred on the path, so half of it falls inside the glyph. Twice the
            // width leaves outlineWidth visible outside, and the fill covers the inner half.
            cairo_set_line_width(cr, style.outlineWidth * 2);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (style.outlineWidth > 0) {
        SetSource(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, gradientTop, 0, gradientBottom);
    AddStop(fill, 0.0, style.top);
    AddStop(fill, 1.0, style.bottom);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

} // namespace assetgen
