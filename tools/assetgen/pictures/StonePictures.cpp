/*
 * Paints the two Go stones as cairo drawings of the same size and position. Each one starts with
 * CastShadow, then lays a glossy disc over it, then the details of its material, and last a thin
 * outline. The shared centre and radius tie these layers together, so a change to either constant
 * moves them all. Clips and transforms sit between save and restore so that they do not leak into
 * the next layer.
 */
#include "pictures/StonePictures.h"

#include "pictures/Drawing.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr double kCentre = 31.0;
constexpr double kRadius = 27.5;

void CastShadow(Canvas& c)
{
    Canvas shape(kStoneSize, kStoneSize);
    cairo_arc(shape.Cr(), kCentre, kCentre, kRadius, 0, 2 * M_PI);
    cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 1.6, 2.6, 4, Hex(0x000000, 0.55));
}

// A faint rim of reflected light along the lower right edge.
void RimLight(cairo_t* cr, const Rgba& color)
{
    cairo_save(cr);
    cairo_arc(cr, kCentre, kCentre, kRadius - 0.8, 0, 2 * M_PI);
    cairo_clip(cr);
    // Both circles are shifted to the upper left, the inner one further. Toward the upper left the
    // inner circle reaches past the stone, so nothing shows there; toward the lower right the
    // brightest stop lies about 23 from the centre, close to the edge.
    cairo_pattern_t* rim = cairo_pattern_create_radial(kCentre - 6, kCentre - 6, kRadius - 2, kCentre - 3, kCentre - 3,
                                                       kRadius + 4);
    AddStop(rim, 0.0, Rgba{color.r, color.g, color.b, 0});
    AddStop(rim, 0.6, color);
    AddStop(rim, 1.0, Rgba{color.r, color.g, color.b, 0});
    cairo_set_source(cr, rim);
    cairo_paint(cr);
    cairo_pattern_destroy(rim);
    cairo_restore(cr);
}

} // namespace

Canvas DrawBlackStone()
{
    Canvas c(kStoneSize, kStoneSize);
    CastShadow(c);
    cairo_t* cr = c.Cr();
    GlossyDisc(cr, kCentre, kCentre, kRadius, Hex(0x6B6E76), Hex(0x1E1F24), Hex(0x060607), 0.0);
    RimLight(cr, Hex(0x8A95A8, 0.35));
    // Sharp glint of a polished slate stone.
    cairo_save(cr);
    cairo_translate(cr, kCentre - 9.5, kCentre - 11.5);
    cairo_rotate(cr, -0.6);
    // Squashing y turns the round gradient into an ellipse of 9 by about 5 pixels, tilted by the
    // rotation before it.
    cairo_scale(cr, 1.0, 0.55);
    cairo_pattern_t* glint = cairo_pattern_create_radial(0, 0, 0, 0, 0, 9);
    AddStop(glint, 0.0, Rgba{1, 1, 1, 0.85});
    AddStop(glint, 0.35, Rgba{1, 1, 1, 0.35});
    AddStop(glint, 1.0, Rgba{1, 1, 1, 0});
    cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
    cairo_set_source(cr, glint);
    cairo_fill(cr);
    cairo_pattern_destroy(glint);
    cairo_restore(cr);
    // Thin dark edge keeps the stone crisp on dark boards.
    cairo_arc(cr, kCentre, kCentre, kRadius - 0.4, 0, 2 * M_PI);
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
    cairo_stroke(cr);
    return c;
}

Canvas DrawWhiteStone()
{
    Canvas c(kStoneSize, kStoneSize);
    CastShadow(c);
    cairo_t* cr = c.Cr();
    GlossyDisc(cr, kCentre, kCentre, kRadius, Hex(0xFFFFFF), Hex(0xEEEDE6), Hex(0xB5B1A5), 0.0);
    // The fine growth lines of a shell stone.
    cairo_save(cr);
    cairo_arc(cr, kCentre, kCentre, kRadius - 1, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_set_line_width(cr, 0.6);
    for (int i = 0; i < 9; ++i) {
        // All arcs share a centre at (35, 83), below the stone, so only their flat tops cross it.
        // The top lies at y = 83 - r: i = 8 gives r = 62 and y = 21. The clip trims the ends at
        // the stone's edge.
        const double r = 18 + i * 5.5;
        cairo_arc(cr, kCentre + 4, kCentre + 52, r, M_PI * 1.1, M_PI * 1.9);
        cairo_set_source_rgba(cr, 0.55, 0.52, 0.45, 0.10 + 0.03 * (i % 2));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Broad soft highlight.
    cairo_save(cr);
    cairo_translate(cr, kCentre - 8, kCentre - 10);
    cairo_scale(cr, 1.0, 0.72);
    cairo_pattern_t* spot = cairo_pattern_create_radial(0, 0, 0, 0, 0, 13);
    AddStop(spot, 0.0, Rgba{1, 1, 1, 0.95});
    AddStop(spot, 1.0, Rgba{1, 1, 1, 0});
    cairo_arc(cr, 0, 0, 13, 0, 2 * M_PI);
    cairo_set_source(cr, spot);
    cairo_fill(cr);
    cairo_pattern_destroy(spot);
    cairo_restore(cr);
    cairo_arc(cr, kCentre, kCentre, kRadius - 0.4, 0, 2 * M_PI);
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgba(cr, 0.35, 0.33, 0.3, 0.55);
    cairo_stroke(cr);
    return c;
}

} // namespace assetgen
