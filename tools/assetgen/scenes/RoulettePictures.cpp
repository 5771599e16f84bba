/*
 * Paints the roulette's pictures with cairo, each on a new Canvas returned by value, so no picture
 * depends on another. Layers go from back to front, because later paint covers earlier paint. The
 * button painter lays the plate, sets the icon stroke and then calls one icon helper, which draws
 * in the colour it finds in the context. Paper grain and lightning come from fixed seeds, so a
 * rerun repeats the same shapes.
 */
#include "scenes/RoulettePictures.h"

#include "core/Noise.h"
#include "core/Random.h"
#include "pictures/Drawing.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Takes over the pattern: cairo_set_source holds its own reference, and the destroy drops the
// caller's. A pattern passed in must not be used or destroyed again. The path must be empty on
// entry, or the arc would be joined to what is there.
void FillDisc(cairo_t* cr, double cx, double cy, double r, cairo_pattern_t* pattern)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}



// Both arms are 26 units long and cross at (32, cy). The line width is the caller's, so
// SetIconStroke has to run first.
void IconPlus(cairo_t* cr, double cy)
{
    cairo_move_to(cr, 32, cy - 13);
    cairo_line_to(cr, 32, cy + 13);
    cairo_move_to(cr, 19, cy);
    cairo_line_to(cr, 45, cy);
    cairo_stroke(cr);
}

// Sets its own, thinner line widths and leaves 2.2 behind in the context.
void IconBin(cairo_t* cr, double cy)
{
    // A waste bin with its lid.
    cairo_set_line_width(cr, 3.0);
    cairo_move_to(cr, 19, cy - 9);
    cairo_line_to(cr, 45, cy - 9);
    cairo_move_to(cr, 28, cy - 9);
    cairo_line_to(cr, 29, cy - 13);
    cairo_line_to(cr, 35, cy - 13);
    cairo_line_to(cr, 36, cy - 9);
    cairo_stroke(cr);
    cairo_move_to(cr, 22, cy - 5);
    cairo_line_to(cr, 24, cy + 13);
    cairo_line_to(cr, 40, cy + 13);
    cairo_line_to(cr, 42, cy - 5);
    cairo_close_path(cr);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.2);
    // The bars lean inwards like the walls: the outer ones start 5.5 from the middle and end 5.0
    // from it, so the left bar runs from x 26.5 to 27.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, 32 + 5.5 * i, cy - 1);
        cairo_line_to(cr, 32 + 5.0 * i, cy + 9);
    }
    cairo_stroke(cr);
}

// Drawn upright around the origin and turned by 45 degrees. The point at (0, 16) lands near (20.7,
// cy + 11.3), at the lower left.
void IconPencil(cairo_t* cr, double cy)
{
    cairo_save(cr);
    // Translate comes before rotate, so the pencil turns about the icon's centre and not about the
    // canvas corner.
    cairo_translate(cr, 32, cy);
    cairo_rotate(cr, M_PI / 4);
    cairo_rectangle(cr, -4.5, -15, 9, 22);
    cairo_fill(cr);
    cairo_move_to(cr, -4.5, 8);
    cairo_line_to(cr, 4.5, 8);
    cairo_line_to(cr, 0, 16);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The dark band and lead go over the light body. The colour belongs to the saved state, so
    // cairo_restore also brings back the icon colour.
    cairo_set_source_rgba(cr, 0.25, 0.2, 0.1, 0.9);
    cairo_rectangle(cr, -4.5, -11, 9, 2);
    cairo_fill(cr);
    cairo_move_to(cr, -1.6, 13);
    cairo_line_to(cr, 1.6, 13);
    cairo_line_to(cr, 0, 16);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A five-pointed star reaches further up than down (15 against about 12), so its centre sits one
// unit low to look centred.
void IconStar(cairo_t* cr, double cy)
{
    StarPath(cr, 32, cy + 1, 5, 15, 6.5);
    cairo_fill(cr);
}

// The wheel's centre is two units low to make room for the pointer, whose tip at cy - 9 just
// overlaps the rim's top at cy - 11.
void IconWheel(cairo_t* cr, double cy)
{
    cairo_set_line_width(cr, 3.0);
    cairo_arc(cr, 32, cy + 2, 13, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int i = 0; i < 8; i += 2) {
        // Starting at the centre makes cairo_arc add the first spoke, and closing the path adds
        // the second. Steps of two fill slices 0, 2, 4 and 6 of eight.
        cairo_move_to(cr, 32, cy + 2);
        cairo_arc(cr, 32, cy + 2, 13, i * M_PI / 4, (i + 1) * M_PI / 4);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // The pointer above it.
    cairo_move_to(cr, 27, cy - 16);
    cairo_line_to(cr, 37, cy - 16);
    cairo_line_to(cr, 32, cy - 9);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The arc covers 1.8 pi, or 324 degrees, and leaves a gap of 36 degrees near the top. The
// arrowhead sits on the arc's start angle, so both must change together.
void IconRestart(cairo_t* cr, double cy)
{
    cairo_arc(cr, 32, cy, 12, -M_PI * 0.35, M_PI * 1.45);
    cairo_stroke(cr);
    const double a = -M_PI * 0.35;
    const double x = 32 + 12 * std::cos(a), y = cy + 12 * std::sin(a);
    cairo_move_to(cr, x + 7, y - 3);
    cairo_line_to(cr, x - 1, y - 6);
    cairo_line_to(cr, x + 1, y + 4);
    cairo_close_path(cr);
    cairo_fill(cr);
}

} // namespace

Canvas DrawRouletteDisc()
{
    // Radius 250 on a 512 square; white and light grey only, so the tint gives the colour.
    Canvas c(512, 512);
    cairo_t* cr = c.Cr();
    const double cx = 256, cy = 256;
    // The small inner circle lies up and to the left of the centre, which puts the highlight there
    // and the grey towards the lower right edge.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - 60, cy - 70, 10, cx, cy, 250);
    AddStop(body, 0, Hex(0xFFFFFF));
    AddStop(body, 0.75, Hex(0xF2F2F2));
    AddStop(body, 1, Hex(0xC8C8C8));
    FillDisc(cr, cx, cy, 250, body);
    // Bevelled rim and a ring of studs, so the turning reads.
    cairo_set_line_width(cr, 7);
    // A 7 wide stroke at radius 246 covers 242.5 to 249.5 and so hides nearly all of the body's
    // edge at 250.
    cairo_arc(cr, cx, cy, 246, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.45, 0.45, 0.45, 0.9);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, cx, cy, 241, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_stroke(cr);
    for (int i = 0; i < 72; ++i) {
        // 72 studs stand 5 degrees apart. Gradient coordinates are absolute, so each stud needs
        // its own pattern, which FillDisc then releases.
        const double a = i * 2 * M_PI / 72;
        const double x = cx + 233 * std::cos(a), y = cy + 233 * std::sin(a);
        cairo_pattern_t* stud = cairo_pattern_create_radial(x - 1, y - 1, 0.5, x, y, 3.2);
        AddStop(stud, 0, Hex(0xFFFFFF));
        AddStop(stud, 1, Hex(0x9A9A9A));
        FillDisc(cr, x, y, 3.2, stud);
    }
    // Hub.
    cairo_pattern_t* hub = cairo_pattern_create_radial(cx - 8, cy - 8, 2, cx, cy, 26);
    AddStop(hub, 0, Hex(0xFFFFFF));
    AddStop(hub, 1, Hex(0xA0A0A0));
    FillDisc(cr, cx, cy, 24, hub);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, cx, cy, 24, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.35, 0.35, 0.35, 0.8);
    cairo_stroke(cr);
    return c;
}

// RouletteSceneLayout shows this tile four times, flipped in x, y or both. Whatever touches the
// right or bottom edge therefore meets its own mirror image there, and the grain joins without a
// seam.
Canvas DrawRoulettePaper()
{
    // The upper-left quarter of a 512 square sheet: the outer edges are top and left.
    Canvas c(256, 256);
    ValueNoise noise(8181u);
    uint32_t* px = c.Pixels();
    // Counted in pixels, not bytes, because it indexes a uint32_t pointer.
    const int stride = c.Stride();
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const double n = noise.Fractal(x / 24.0, y / 24.0, 4);
            // The grain is sampled in cells 2 wide and 9 high, which stretches it into upright
            // fibres.
            const double fibre = noise.At(x / 2.0, y / 9.0);
            // Only the distance to the left or top edge counts, as the other two edges lie inside
            // the finished sheet.
            const double edge = std::min(x, y);
            // Squared below, so the darkening gathers at the rim: 0.25 at the edge, 0.0625 at 15
            // pixels and nothing from 30 on.
            const double burn = edge < 30 ? (30 - edge) / 30.0 : 0.0;
            const double v = 0.86 + 0.08 * n + 0.03 * fibre - 0.25 * burn * burn;
            px[y * stride + x] = PremultipliedPixel(std::min(1.0, v * 1.0), std::min(1.0, v * 0.93), v * 0.76, 1.0);
        }
    // Cairo must be told that pixels were written directly before it draws on the surface again.
    c.MarkDirty();
    cairo_t* cr = c.Cr();
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 0.45, 0.28, 0.1, 0.85);
    // The rules begin and end exactly on 256, so they continue into the mirrored tiles without a
    // break.
    cairo_move_to(cr, 14, 256);
    cairo_line_to(cr, 14, 14);
    cairo_line_to(cr, 256, 14);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 20, 256);
    cairo_line_to(cr, 20, 20);
    cairo_line_to(cr, 256, 20);
    cairo_stroke(cr);
    // Corner ornament: a small compass star.
    StarPath(cr, 17, 17, 4, 11, 3);
    cairo_set_source_rgba(cr, 0.55, 0.32, 0.08, 0.9);
    cairo_fill(cr);
    return c;
}

Canvas DrawPatternTile()
{
    // A four-petal rosette with dots, light and soft-edged: scenes tint and fade it.
    Canvas c(64, 64);
    cairo_t* cr = c.Cr();
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 32, 32);
        cairo_rotate(cr, i * M_PI / 2);
        // The petals gather in one path: points are transformed as they are added, and
        // cairo_restore resets the matrix but keeps the path. A single fill then gives them one
        // even opacity of 0.85, even where they touch.
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -12, -8, -8, -26, 0, -28);
        cairo_curve_to(cr, 8, -26, 12, -8, 0, 0);
        cairo_restore(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // The dots sit on the diagonals between the petals, the first near (46, 46).
        const double a = M_PI / 4 + i * M_PI / 2;
        cairo_arc(cr, 32 + 20 * std::cos(a), 32 + 20 * std::sin(a), 3.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, 1.5, 1.5, 61, 61);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_stroke(cr);
    return c;
}

Canvas DrawRouletteStar()
{
    // A plain silhouette on its own canvas feeds the shadow, which has to be painted before the
    // star that covers it.
    Canvas shape(64, 64);
    StarPath(shape.Cr(), 32, 33, 5, 27, 11.5);
    cairo_set_source_rgba(shape.Cr(), 1, 1, 1, 1);
    cairo_fill(shape.Cr());
    Canvas c(64, 64);
    PaintShadow(c, shape, 1.5, 2.5, 2, Hex(0x000000, 0.55));
    cairo_t* cr = c.Cr();
    StarPath(cr, 32, 32, 5, 27, 11.5);
    cairo_pattern_t* body = cairo_pattern_create_radial(26, 24, 2, 32, 32, 28);
    AddStop(body, 0, Hex(0xFFFFFF));
    AddStop(body, 1, Hex(0xB8B8B8));
    cairo_set_source(cr, body);
    // Keeps the path so that the outline below follows the same star.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 1.6);
    cairo_set_source_rgba(cr, 0.3, 0.3, 0.3, 0.8);
    cairo_stroke(cr);
    // Facets from the centre to every tip.
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < 5; ++i) {
        // The first tip points straight up and the others follow in steps of 72 degrees. The lines
        // stop at 25, short of the tip radius of 27.
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        cairo_move_to(cr, 32, 32);
        cairo_line_to(cr, 32 + 25 * std::cos(a), 32 + 25 * std::sin(a));
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_stroke(cr);
    return c;
}

// The shadow disc is larger and lower than the pearl, so a thin crescent stays visible below: the
// shadow ends at y 38.5, the gold rim at 36.75.
Canvas DrawRoulettePearl()
{
    Canvas c(40, 40);
    cairo_t* cr = c.Cr();
    cairo_arc(cr, 20, 21.5, 17, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    GlossyDisc(cr, 20, 20, 16, Hex(0xFFFFFF), Hex(0xE6E6E6), Hex(0x9C9C9C), 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, 20, 20, 16, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.85, 0.7, 0.3, 1);
    cairo_stroke(cr);
    return c;
}

Canvas DrawRouletteArrow()
{
    // A gold ring with a window where the jewel sits (10 units above the centre), and a red tip
    // below it pointing at the wheel.
    auto outline = [](cairo_t* cr) {
        // The inner circle runs backwards, so the winding counts cancel to zero in the window and
        // it stays open. The tip runs the same way as the outer circle, so where they overlap the
        // count is 2 and the shape stays solid; an even-odd fill would cut that overlap out.
        cairo_new_path(cr);
        cairo_arc(cr, 24, 22, 21.5, 0, 2 * M_PI);
        cairo_close_path(cr);
        cairo_arc_negative(cr, 24, 22, 16.5, 2 * M_PI, 0);
        cairo_close_path(cr);
        cairo_move_to(cr, 9, 34);
        cairo_line_to(cr, 39, 34);
        cairo_line_to(cr, 24, 62);
        cairo_close_path(cr);
    };
    Canvas shape(48, 64);
    outline(shape.Cr());
    cairo_set_fill_rule(shape.Cr(), CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgba(shape.Cr(), 1, 1, 1, 1);
    cairo_fill(shape.Cr());
    Canvas c(48, 64);
    PaintShadow(c, shape, 1.5, 2.5, 2, Hex(0x000000, 0.6));
    cairo_t* cr = c.Cr();
    // The red tip goes first, so the gold ring covers it where the two overlap.
    cairo_move_to(cr, 9, 34);
    cairo_line_to(cr, 39, 34);
    cairo_line_to(cr, 24, 62);
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(9, 0, 39, 0);
    AddStop(body, 0, Hex(0xFF6A50));
    AddStop(body, 0.5, Hex(0xE0141E));
    AddStop(body, 1, Hex(0x8A0010));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.35, 1.0);
    cairo_stroke(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 1, 0, 43);
    AddStop(gold, 0, Hex(0xFFF1B8));
    AddStop(gold, 0.5, Hex(0xD4A640));
    AddStop(gold, 1, Hex(0x7A5214));
    // Cairo links the two arcs with a line that is retraced when the fill closes the path, so it
    // encloses no area and leaves no mark.
    cairo_arc(cr, 24, 22, 21.5, 0, 2 * M_PI);
    cairo_arc_negative(cr, 24, 22, 16.5, 2 * M_PI, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    cairo_set_line_width(cr, 1.0);
    cairo_arc(cr, 24, 22, 16.5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.35, 0.2, 0.05, 0.9);
    cairo_stroke(cr);
    return c;
}

// The variant only feeds the seeds, so one number gives one fixed bolt. The sharp bolt is drawn on
// a transparent canvas, a blurred copy becomes the glow, and both are added onto black.
Canvas DrawThunder(int variant)
{
    // Drawn on black: additive blending adds only the light of the bolt and its glow.
    const int w = 256, h = 400;
    Canvas bolt(w, h);
    Rng rng(0x7A11u + static_cast<uint64_t>(variant) * 977u);
    auto uniform = [&rng](double a, double b) { return a + (b - a) * static_cast<double>(rng.Next() % 10000) / 10000.0; };
    cairo_t* bc = bolt.Cr();
    cairo_set_line_cap(bc, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(bc, CAIRO_LINE_JOIN_ROUND);
    // The main channel zigzags down; a few branches split off it.
    double x = w / 2.0 + uniform(-30, 30), y = 0;
    struct Point {
        double x, y;
    };
    // 24 is enough: each step goes down at least 18, so y passes 390 after at most 22 steps, which
    // makes 23 points with the start.
    Point points[24];
    int count = 0;
    points[count++] = {x, y};
    while (y < h - 10 && count < 24) {
        y += uniform(18, 34);
        x += uniform(-34, 34);
        // Keeps the main channel 30 pixels away from both sides.
        x = std::clamp(x, 30.0, w - 30.0);
        points[count++] = {x, std::min(y, h - 6.0)};
    }
    // First a wide bluish halo, then a thin white core over it.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_set_line_width(bc, pass == 0 ? 9 : 3.2);
        cairo_set_source_rgba(bc, pass == 0 ? 0.55 : 1.0, pass == 0 ? 0.7 : 1.0, 1.0, 1.0);
        cairo_move_to(bc, points[0].x, points[0].y);
        for (int i = 1; i < count; ++i)
            cairo_line_to(bc, points[i].x, points[i].y);
        cairo_stroke(bc);
        // Reseeded in every pass, so the core retraces exactly the branches of the halo. One
        // generator shared by both passes would send them apart.
        Rng branches(0xB0u + static_cast<uint64_t>(variant));
        for (int b = 0; b < 4; ++b) {
            // Picks a point from index 2 to count - 3, leaving out the first two and the last two.
            // With 13 points that is 2 to 10.
            const int from = 2 + static_cast<int>(branches.Next() % static_cast<uint64_t>(std::max(1, count - 4)));
            double bx = points[from].x, by = points[from].y;
            const double dir = (branches.Next() & 1) ? 1.0 : -1.0;
            cairo_set_line_width(bc, pass == 0 ? 5 : 1.6);
            cairo_move_to(bc, bx, by);
            for (int s = 0; s < 4; ++s) {
                bx += dir * (10 + static_cast<double>(branches.Next() % 18));
                by += 12 + static_cast<double>(branches.Next() % 16);
                cairo_line_to(bc, bx, by);
            }
            cairo_stroke(bc);
        }
    }
    Canvas glow(w, h);
    Composite(glow, bolt, 0, 0);
    Blur(glow, 10);
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // A faint blue sky flash behind the bolt.
    cairo_pattern_t* flash = cairo_pattern_create_radial(w / 2.0, h * 0.35, 10, w / 2.0, h * 0.35, h * 0.6);
    AddStop(flash, 0, Rgba{0.25, 0.3, 0.55, 1});
    AddStop(flash, 1, Rgba{0, 0, 0, 1});
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, flash);
    cairo_fill(cr);
    cairo_pattern_destroy(flash);
    // Adding makes glow and bolt brighten the flash instead of covering it.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_source_surface(cr, glow.Surface(), 0, 0);
    cairo_paint_with_alpha(cr, 0.9);
    cairo_set_source_surface(cr, bolt.Surface(), 0, 0);
    cairo_paint(cr);
    // Let the edges fall to black so the rectangle never shows.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_t* vignette = cairo_pattern_create_radial(w / 2.0, h / 2.0, w * 0.3, w / 2.0, h / 2.0, h * 0.55);
    AddStop(vignette, 0, Rgba{0, 0, 0, 0});
    AddStop(vignette, 1, Rgba{0, 0, 0, 1});
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, vignette);
    cairo_fill(cr);
    cairo_pattern_destroy(vignette);
    return c;
}

Canvas DrawRouletteButton(const std::string& kind, bool pressed)
{
    Canvas c(64, 64);
    cairo_t* cr = c.Cr();
    struct Tone {
        const char* kind;
        uint32_t light, dark;
    };
    const Tone tones[] = {
        {"insert", 0x8CE39A, 0x1E7A34}, {"delete", 0xFF9A8A, 0x9A1F1F}, {"modify", 0x7FB2FF, 0x1F4B9A},
        {"choose", 0xFFE07A, 0xA07A12}, {"roulette", 0xD9A6FF, 0x5A2A92}, {"restart", 0x7FE0E6, 0x14707A},
        {"tab", 0xF4D9A8, 0x8A5A22},
    };
    // An unknown kind keeps the first tone, the green of "insert", and gets no icon.
    Tone tone = tones[0];
    for (const Tone& t : tones)
        if (kind == t.kind)
            tone = t;
    DrawButtonPlate(cr, Hex(tone.light), Hex(tone.dark), pressed);
    // A pressed button's icon moves down by one unit.
    const double cy = pressed ? 33 : 32;
    SetIconStroke(cr, 4.0);
    if (kind == "insert")
        IconPlus(cr, cy);
    else if (kind == "delete")
        IconBin(cr, cy);
    else if (kind == "modify")
        IconPencil(cr, cy);
    else if (kind == "choose")
        IconStar(cr, cy);
    else if (kind == "roulette")
        IconWheel(cr, cy);
    else if (kind == "restart")
        IconRestart(cr, cy);
    // A tab carries its number as the layout's title.
    return c;
}

// A shadow plate one unit lower shows under the face. The checked face runs from white to light
// grey, the other one is cream.
Canvas DrawRouletteItem(bool checked)
{
    Canvas c(200, 36);
    cairo_t* cr = c.Cr();
    RoundedRectPath(cr, 1, 2, 198, 33, 8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    RoundedRectPath(cr, 1, 1, 198, 32, 8);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 1, 0, 33);
    AddStop(face, 0, checked ? Hex(0xFFFFFF) : Hex(0xFBF3E0));
    AddStop(face, 1, checked ? Hex(0xE8E8E8) : Hex(0xD9C49A));
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0.55, 0.38, 0.15, checked ? 1.0 : 0.8);
    cairo_stroke(cr);
    cairo_move_to(cr, 10, 4);
    cairo_line_to(cr, 190, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_stroke(cr);
    if (checked) {
        // A small gem at the left marks the chosen item.
        cairo_arc(cr, 12, 17, 4, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.55, 0.38, 0.15, 1);
        cairo_fill(cr);
    }
    return c;
}

} // namespace assetgen
