/*
 * Draws the calculation puzzle's tile, its crack overlay, the slate decoration and the round
 * buttons. Each public function makes its own canvas, paints it from back to front and returns it,
 * so they can be called in any order. Most of the painting goes through cairo, but the tile also
 * has its pixels changed directly, which needs a flush before and a dirty mark after. The cracks
 * come from a recursive helper run twice with the same random seed.
 */
#include "scenes/PuzzleCalcPictures.h"

#include "core/Noise.h"
#include "core/Random.h"
#include "pictures/Drawing.h"

#include <cmath>

namespace assetgen {

Canvas DrawCalcBlock()
{
    Canvas c(100, 100);
    cairo_t* cr = c.Cr();
    // Face: warm ivory with a faint marbling.
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 0, 100, 100);
    AddStop(face, 0, Hex(0xFBF4E2));
    AddStop(face, 1, Hex(0xD8CCB0));
    RoundedRectPath(cr, 3, 3, 94, 94, 10);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // Cairo may still hold drawing back, so it has to be flushed before the pixels are read.
    // MarkDirty after the loop tells it that they changed; without these two calls the marbling
    // could be lost or overwritten.
    c.Flush();
    const ValueNoise noise(4545u);
    uint32_t* px = c.Pixels();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            uint32_t& p = px[y * c.Stride() + x];
            const uint32_t a = p >> 24;
            // Pixels outside the rounded corners are fully transparent and stay untouched.
            if (a == 0)
                continue;
            const double v = 0.93 + 0.07 * noise.Fractal(x / 18.0, y / 18.0, 4);
            // Scales one 8-bit channel: 251 at v = 0.93 becomes 233. The limit of 255 keeps a
            // channel from spilling into its neighbour when the pixel is packed again. Alpha is
            // copied unchanged, so the smooth edge of the tile survives.
            auto ch = [&](int shift) { return static_cast<uint32_t>(std::min(255.0, ((p >> shift) & 0xFF) * v)); };
            p = (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    c.MarkDirty();
    // Bevel: light upper left, dark lower right.
    cairo_set_line_width(cr, 3);
    // A 3-unit line centred at 4.5 covers 3 to 6, so the bevel's outer side meets the edge of the
    // face.
    RoundedRectPath(cr, 4.5, 4.5, 91, 91, 9);
    cairo_pattern_t* bevel = cairo_pattern_create_linear(0, 0, 100, 100);
    AddStop(bevel, 0, Rgba{1, 1, 1, 0.9});
    // Both stops at 0.5 are fully transparent. White fades out there and brown starts from
    // nothing, so the two never blend into a grey band across the middle of the diagonal.
    AddStop(bevel, 0.5, Rgba{1, 1, 1, 0.0});
    AddStop(bevel, 0.5, Rgba{0.3, 0.22, 0.1, 0.0});
    AddStop(bevel, 1, Rgba{0.3, 0.22, 0.1, 0.6});
    cairo_set_source(cr, bevel);
    cairo_stroke(cr);
    cairo_pattern_destroy(bevel);
    RoundedRectPath(cr, 3, 3, 94, 94, 10);
    cairo_set_source_rgba(cr, 0.35, 0.27, 0.12, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A sunken well in the middle where the number stands.
    cairo_pattern_t* well = cairo_pattern_create_radial(50, 50, 10, 50, 50, 38);
    AddStop(well, 0, Rgba{0.45, 0.35, 0.2, 0.22});
    AddStop(well, 1, Rgba{0.45, 0.35, 0.2, 0.0});
    cairo_arc(cr, 50, 50, 38, 0, 2 * M_PI);
    cairo_set_source(cr, well);
    cairo_fill(cr);
    cairo_pattern_destroy(well);
    return c;
}

namespace {

// Draws a jagged line in five steps that turn by up to 0.45 radians each. While depth is above
// zero, a step has a 30 percent chance of a side crack 0.45 times as long. From length 46 and
// depth 2 that gives branches of 20.7 and then 9.3, where the recursion stops.
void Crack(cairo_t* cr, Rng& rng, double x, double y, double angle, double length, int depth)
{
    const int steps = 5;
    cairo_move_to(cr, x, y);
    for (int i = 0; i < steps; ++i) {
        angle += rng.Range(-0.45, 0.45);
        x += std::cos(angle) * length / steps;
        y += std::sin(angle) * length / steps;
        cairo_line_to(cr, x, y);
        if (depth > 0 && rng.Unit() < 0.3) {
            cairo_stroke(cr);
            Crack(cr, rng, x, y, angle + rng.Range(-1.1, 1.1), length * 0.45, depth - 1);
            // The branch's own stroke has emptied the path. Without this move the next line would
            // have no starting point, and cairo would drop that segment.
            cairo_move_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
}

} // namespace

Canvas DrawCalcCrash()
{
    Canvas c(100, 100);
    cairo_t* cr = c.Cr();
    // A red glow so a wrong result reads from afar.
    cairo_pattern_t* glow = cairo_pattern_create_radial(50, 50, 8, 50, 50, 48);
    AddStop(glow, 0, Rgba{1, 0.15, 0.1, 0.45});
    AddStop(glow, 1, Rgba{1, 0.15, 0.1, 0.0});
    cairo_rectangle(cr, 0, 0, 100, 100);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        // The generator starts afresh in both passes so that they trace exactly the same cracks.
        // The light line of 1.4 then runs down the middle of the dark one of 3.6 and leaves 1.1 of
        // dark on either side. One extra draw in just one pass would pull them apart.
        Rng rng(9191u);
        if (pass == 0) {
            cairo_set_source_rgba(cr, 0.25, 0.02, 0.0, 0.85);
            cairo_set_line_width(cr, 3.6);
        } else {
            cairo_set_source_rgba(cr, 1.0, 0.55, 0.45, 0.95);
            cairo_set_line_width(cr, 1.4);
        }
        for (int k = 0; k < 6; ++k)
            Crack(cr, rng, 50, 50, k * M_PI / 3 + 0.3, 46, 2);
    }
    cairo_arc(cr, 50, 50, 5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.3, 0.02, 0.0, 0.9);
    cairo_fill(cr);
    return c;
}

Canvas DrawCalcDecoration()
{
    const int w = 180, h = 420;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    // Wooden frame.
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, w, 0);
    AddStop(wood, 0, Hex(0x6B3A17));
    AddStop(wood, 0.5, Hex(0xA86A34));
    AddStop(wood, 1, Hex(0x5A2F12));
    RoundedRectPath(cr, 2, 2, w - 4, h - 4, 14);
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    // Slate.
    cairo_pattern_t* slate = cairo_pattern_create_linear(0, 14, 0, h - 14);
    AddStop(slate, 0, Hex(0x2F4A3C));
    AddStop(slate, 1, Hex(0x1B2C24));
    // The slate starts 14 from the edge and the frame 2, so 12 units of wood stay visible all
    // round.
    RoundedRectPath(cr, 14, 14, w - 28, h - 28, 6);
    cairo_set_source(cr, slate);
    cairo_fill(cr);
    cairo_pattern_destroy(slate);
    // Chalk sums.
    TextStyle chalk;
    chalk.size = 30;
    chalk.top = Rgba{0.96, 0.96, 0.9, 0.92};
    chalk.bottom = Rgba{0.85, 0.88, 0.82, 0.85};
    const char* lines[] = {"3 + 4", "= 7", "9 - 2", "= 7", "1 + 8", "= 9"};
    double y = 60;
    for (int i = 0; i < 6; ++i) {
        if (i % 2 == 0)
            chalk.top = chalk.bottom = Rgba{0.96, 0.96, 0.9, 0.92};
        else
            chalk.top = chalk.bottom = Rgba{1.0, 0.85, 0.35, 0.95};
        DrawText(c, lines[i], w / 2.0, y, chalk);
        // A result follows its sum by 44 and the next sum comes 66 below that, which groups the
        // lines in pairs: 60 and 104, 170 and 214, 280 and 324.
        y += i % 2 == 0 ? 44 : 66;
    }
    // Chalk dust along the ledge.
    cairo_rectangle(cr, 20, h - 30, w - 40, 6);
    cairo_set_source_rgba(cr, 0.9, 0.9, 0.85, 0.35);
    cairo_fill(cr);
    return c;
}

Canvas DrawCalcButton(const std::string& kind, bool pressed)
{
    Canvas c(64, 64);
    cairo_t* cr = c.Cr();
    // Any kind other than "view" gets the green plate and the circular arrow.
    const bool view = kind == "view";
    const Rgba light = view ? Hex(0xFFD36B) : Hex(0x9BE07F);
    const Rgba dark = view ? Hex(0x9A5A0E) : Hex(0x2E7A1E);
    const double cx = 32, cy = pressed ? 33 : 32;
    DrawButtonPlate(cr, light, dark, pressed);
    SetIconStroke(cr, 3.4);
    if (view) {
        // An eye: the answers shown.
        cairo_move_to(cr, 13, cy);
        // The control points lie 13 above the corners, but the curve reaches three quarters of
        // that, 9.75, so the iris of radius 6.5 fits between the lids.
        cairo_curve_to(cr, 22, cy - 13, 42, cy - 13, 51, cy);
        cairo_curve_to(cr, 42, cy + 13, 22, cy + 13, 13, cy);
        cairo_close_path(cr);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 6.5, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0.3, 0.15, 0.0, 0.9);
        cairo_arc(cr, cx, cy, 2.8, 0, 2 * M_PI);
        cairo_fill(cr);
    } else {
        // A circular arrow: a new puzzle.
        cairo_arc(cr, cx, cy, 13, -M_PI * 0.35, M_PI * 1.45);
        cairo_stroke(cr);
        const double a = -M_PI * 0.35;
        const double tx = cx + 13 * std::cos(a), ty = cy + 13 * std::sin(a);
        // The head sits at the start of the arc with its tip to the left, pointing into the gap at
        // the top. The arrow therefore reads as anticlockwise, although cairo_arc sweeps the other
        // way.
        cairo_move_to(cr, tx - 9, ty - 2);
        cairo_line_to(cr, tx + 1, ty + 1);
        cairo_line_to(cr, tx + 1, ty - 10);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    if (!pressed) {
        cairo_save(cr);
        cairo_arc(cr, cx, cy, 25, 0, 2 * M_PI);
        cairo_clip(cr);
        cairo_pattern_t* gloss = cairo_pattern_create_linear(0, cy - 25, 0, cy);
        AddStop(gloss, 0, Rgba{1, 1, 1, 0.4});
        AddStop(gloss, 1, Rgba{1, 1, 1, 0});
        cairo_scale(cr, 1.0, 0.62);
        // The division by 0.62 cancels the scale, so the flattened highlight is centred 12 above
        // the middle. The save and restore around it keep the scale and the clip from reaching
        // later drawing.
        cairo_arc(cr, cx, (cy - 12) / 0.62, 21, 0, 2 * M_PI);
        cairo_set_source(cr, gloss);
        cairo_fill(cr);
        cairo_pattern_destroy(gloss);
        cairo_restore(cr);
    }
    return c;
}

} // namespace assetgen
