/*
 * Paints five small sprites, each on a Canvas local to its function and returned by value, so the
 * functions share no state. Layers go down back to front: filled or fading bodies first, then
 * outlines and highlights over them. Smoke and burst take their irregular shapes from an Rng with
 * a constant seed, so the number and order of its calls are part of the picture. The radial gauge
 * is computed pixel by pixel instead and uses cairo only for its edge lines and gleam.
 */
#include "pictures/EffectPictures.h"

#include "core/Random.h"
#include "pictures/Drawing.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Canvas DrawSmoke()
{
    const int s = 48;
    Canvas c(s, s);
    cairo_t* cr = c.Cr();
    Rng rng(515);
    // Overlapping puffs, darker underneath, lit on top.
    for (int i = 0; i < 9; ++i) {
        const double a = rng.Range(0, 2 * M_PI), d = rng.Range(0, 9);
        // The offset is squashed to 0.8 vertically, so the cloud is wider than tall. The farthest
        // reach is 9 + 13 = 22 from the centre, inside the half size of 24.
        const double x = s / 2.0 + d * std::cos(a), y = s / 2.0 + d * std::sin(a) * 0.8;
        const double r = rng.Range(9, 13);
        cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.35, 0, x, y, r);
        AddStop(p, 0.0, Hex(0xFFFFFF, 0.55));
        AddStop(p, 0.6, Hex(0xD0D0D0, 0.35));
        AddStop(p, 1.0, Hex(0x9A9A9A, 0.0));
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the source pattern, so this releases only the
        // local one.
        cairo_pattern_destroy(p);
    }
    return c;
}

Canvas DrawCollision()
{
    const int s = 64;
    Canvas c(s, s);
    cairo_t* cr = c.Cr();
    const double cx = s / 2.0;
    Rng rng(616);
    // Jagged burst.
    cairo_new_path(cr);
    const int spikes = 12;
    for (int i = 0; i < spikes * 2; ++i) {
        // Subtracting a quarter turn starts the burst at the top, as y grows downwards. The 24
        // vertices are 15 degrees apart, even ones tips and odd ones notches.
        const double a = M_PI * i / spikes - M_PI / 2;
        const double r = (i % 2 == 0) ? rng.Range(25, 30) : rng.Range(11, 15);
        cairo_line_to(cr, cx + r * std::cos(a), cx + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_pattern_t* fire = cairo_pattern_create_radial(cx, cx, 0, cx, cx, 30);
    AddStop(fire, 0.0, Hex(0xFFFFFF));
    AddStop(fire, 0.25, Hex(0xFFF4A0));
    AddStop(fire, 0.55, Hex(0xFFA21E));
    AddStop(fire, 1.0, Hex(0xD0200C));
    cairo_set_source(cr, fire);
    // The path is kept here because the dark outline below strokes the same burst.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fire);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 0.55, 0.08, 0.0, 0.8);
    cairo_stroke(cr);
    // Inner flash.
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        // The extra 0.2 radians turn the flash about 11 degrees, so its first tip does not sit on
        // the burst's upward spike.
        const double a = M_PI * i / 8 - M_PI / 2 + 0.2;
        const double r = (i % 2 == 0) ? 13 : 6;
        cairo_line_to(cr, cx + r * std::cos(a), cx + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    return c;
}

Canvas DrawStar()
{
    const int s = 32;
    Canvas c(s, s);
    cairo_t* cr = c.Cr();
    const double cx = s / 2.0;
    // The glow's radius is half the canvas and its last stop is transparent, so it fades out
    // before the square border could cut it.
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cx, 0, cx, cx, cx);
    AddStop(glow, 0.0, Hex(0xFFFFF0, 0.9));
    AddStop(glow, 0.3, Hex(0xFFE890, 0.45));
    AddStop(glow, 1.0, Hex(0xFFC840, 0.0));
    cairo_arc(cr, cx, cx, cx, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    StarPath(cr, cx, cx, 4, 15, 2.6);
    cairo_set_source_rgba(cr, 1, 1, 0.92, 0.95);
    cairo_fill(cr);
    StarPath(cr, cx, cx, 4, 8, 1.8, M_PI / 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
    return c;
}

Canvas DrawProgress()
{
    const int s = 64;
    Canvas c(s, s);
    // For pixel indices 0 to 63 the middle is 31.5, which makes the ring symmetric. The value
    // serves as both the x and the y centre.
    const double cx = s / 2.0 - 0.5, outer = 29.5, inner = 17.5;
    // Hue runs clockwise from the top: green when little is filled, red when full.
    uint32_t* px = c.Pixels();
    const int stride = c.Stride();
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const double dx = x - cx, dy = y - cx;
            const double d = std::sqrt(dx * dx + dy * dy);
            // Two ramps one pixel wide smooth the edges: at d = 29 the outer one gives 1, at 29.5
            // a half, at 30 nothing.
            const double coverage = std::clamp(outer - d + 0.5, 0.0, 1.0) * std::clamp(d - inner + 0.5, 0.0, 1.0);
            if (coverage <= 0)
                continue;
            // The swapped arguments put zero at the top and make the angle grow clockwise: right
            // gives 0.25, while left gives -0.25 and wraps to 0.75.
            double t = std::atan2(dx, -dy) / (2 * M_PI);
            if (t < 0)
                t += 1;
            const Rgba green = Hex(0x3AD24A), yellow = Hex(0xFFD21E), red = Hex(0xF03A1E);
            // Both branches meet at yellow when t is 0.5, so the only hard colour change is red
            // against green at the top.
            Rgba col = t < 0.5 ? Mix(green, yellow, t * 2) : Mix(yellow, red, (t - 0.5) * 2);
            // Tube shading across the ring.
            const double across = (d - inner) / (outer - inner);
            // The factor is 0.72 at the inner edge, 1.17 in the middle and 0.62 at the outer edge.
            col = Shade(col, 0.72 + 0.5 * std::sin(across * M_PI) - 0.1 * across);
            px[y * stride + x] = PremultipliedPixel(col.r, col.g, col.b, coverage);
        }
    // Cairo has to learn of pixels written directly before it draws on the surface again.
    c.MarkDirty();
    cairo_t* cr = c.Cr();
    cairo_arc(cr, cx, cx, outer, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.6);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cx, inner, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cx, (outer + inner) / 2 + 3, M_PI * 1.1, M_PI * 1.6);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_stroke(cr);
    return c;
}

Canvas DrawHorus()
{
    const int w = 96, h = 72;
    Canvas c(w, h);
    Canvas badge(w, h);
    RoundedRectPath(badge.Cr(), 4, 4, w - 8, h - 10, 14);
    cairo_fill(badge.Cr());
    // The shadow goes onto the canvas before the badge so that it lies underneath; only the alpha
    // of the scratch shape counts.
    PaintShadow(c, badge, 1, 3, 3, Hex(0x000000, 0.5));
    cairo_t* cr = c.Cr();
    RoundedRectPath(cr, 4, 4, w - 8, h - 10, 14);
    cairo_pattern_t* lapis = cairo_pattern_create_linear(0, 4, 0, h - 6);
    AddStop(lapis, 0.0, Hex(0x3D6FD8));
    AddStop(lapis, 1.0, Hex(0x0C1E5A));
    cairo_set_source(cr, lapis);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(lapis);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgb(cr, 0.95, 0.76, 0.25);
    cairo_stroke(cr);

    // The eye, in gold strokes.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 19); // brow
    cairo_curve_to(cr, 36, 11, 60, 11, 78, 18);
    cairo_move_to(cr, 20, 33); // upper lid, extended to the tail
    cairo_curve_to(cr, 32, 22, 56, 22, 80, 31);
    cairo_move_to(cr, 20, 33); // lower lid
    cairo_curve_to(cr, 34, 41, 54, 41, 68, 33);
    cairo_move_to(cr, 44, 40); // the drop below
    cairo_curve_to(cr, 42, 48, 40, 54, 34, 58);
    cairo_move_to(cr, 56, 39); // the spiral
    cairo_curve_to(cr, 62, 48, 66, 56, 74, 56);
    cairo_curve_to(cr, 80, 56, 80, 48, 74, 48);
    cairo_set_line_width(cr, 4.5);
    cairo_set_source_rgb(cr, 0.35, 0.2, 0.02);
    // The wide dark stroke keeps its path for the narrower gold one, which leaves a dark edge of
    // (4.5 - 3) / 2 = 0.75 on each side.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 10, 0, 60);
    AddStop(gold, 0.0, Hex(0xFFF2A8));
    AddStop(gold, 1.0, Hex(0xE0A020));
    cairo_set_line_width(cr, 3);
    cairo_set_source(cr, gold);
    cairo_stroke(cr);
    cairo_pattern_destroy(gold);
    // The pupil spans y 24.5 to 37.5: it touches the upper lid, whose curve peaks at 24.5, and
    // stops short of the lower lid's lowest point at 39.
    GlossyDisc(cr, 44, 31, 6.5, Hex(0x6A6A6A), Hex(0x141414), Hex(0x000000), 0.8);
    RoundedRectPath(cr, 10, 8, w - 20, 16, 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
    return c;
}

} // namespace assetgen
