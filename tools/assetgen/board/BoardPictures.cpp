/*
 * Paints the fixed-size pictures of the board scenes with cairo. Each public function creates its
 * own Canvas, paints it from back to front and returns it; no state is shared, so they can be
 * called in any order. The button function chooses a tone pair and an icon helper by name, and the
 * helpers draw around a middle height in whatever source and stroke the context holds. The two
 * wooden pictures first have their pixels written straight into memory, and cairo then draws frame
 * and grid lines over them.
 */
#include "board/BoardPictures.h"

#include "core/Noise.h"
#include "pictures/Drawing.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Kaya wood, pale gold with soft grain running across the board.
Rgba KayaAt(const ValueNoise& noise, double x, double y)
{
    // The noise is sampled about four times more slowly along x than along y, which stretches its
    // features sideways into grain.
    const double n = noise.Fractal(x * 0.012, y * 0.05, 4);
    // Growth rings are a sine of y with a period of 2 pi / 0.11, about 57 pixels. Adding n * 40
    // bends them, so they do not read as ruled stripes.
    const double ring = 0.5 + 0.5 * std::sin((y + n * 40.0) * 0.11);
    const double fine = noise.At(x * 0.4, y * 1.7);
    // The power narrows the dark rings: a ring value of 0.5 falls to about 0.18 and adds just 0.08
    // to the mix. The three weights sum to 1, and the clamp keeps the mix between the two wood
    // colours.
    const double t = std::clamp(0.45 * std::pow(ring, 2.5) + 0.3 * fine + 0.25 * n, 0.0, 1.0);
    return Mix(Hex(0xF0C878), Hex(0xC98E42), t);
}

// Overwrites the whole canvas with opaque wood, so it has to run before any other drawing. The
// same seed is used on every run, which keeps the grain of a picture unchanged.
void FillKaya(Canvas& c, uint32_t seed)
{
    const ValueNoise noise(seed);
    uint32_t* px = c.Pixels();
    // The stride is used as a count of 32-bit pixels, not bytes, because it indexes a uint32_t
    // pointer.
    const int stride = c.Stride();
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const Rgba col = KayaAt(noise, x, y);
            px[y * stride + x] = PremultipliedPixel(col.r, col.g, col.b, 1.0);
        }
    // The pixels were changed behind cairo's back; it must be told before it draws on this surface
    // again.
    c.MarkDirty();
}



// Takes the page colour from the caller's source, then switches to a dark ink for outline, spine
// and text. The icon spans x 15 to 49, symmetric about 32, the middle of the 64 pixel button.
void IconRule(cairo_t* cr, double cy)
{
    // An open book.
    cairo_move_to(cr, 32, cy - 9);
    cairo_curve_to(cr, 26, cy - 13, 19, cy - 13, 15, cy - 10);
    cairo_line_to(cr, 15, cy + 11);
    cairo_curve_to(cr, 19, cy + 8, 26, cy + 8, 32, cy + 12);
    cairo_curve_to(cr, 38, cy + 8, 45, cy + 8, 49, cy + 11);
    cairo_line_to(cr, 49, cy - 10);
    cairo_curve_to(cr, 45, cy - 13, 38, cy - 13, 32, cy - 9);
    cairo_close_path(cr);
    // The path is kept so that the same outline can be stroked in the dark ink after the fill.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.2, 0.22, 0.35, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_move_to(cr, 32, cy - 8);
    cairo_line_to(cr, 32, cy + 11);
    cairo_stroke(cr);
    // Three text rows per page at cy - 5, cy and cy + 5. Their inner ends sit one unit lower,
    // following the sag of the pages towards the spine.
    for (int i = 0; i < 3; ++i) {
        const double y = cy - 5 + 5 * i;
        cairo_move_to(cr, 19, y);
        cairo_line_to(cr, 28, y + 1);
        cairo_move_to(cr, 36, y + 1);
        cairo_line_to(cr, 45, y);
    }
    cairo_stroke(cr);
}

void IconHome(cairo_t* cr, double cy)
{
    cairo_move_to(cr, 14, cy + 1);
    cairo_line_to(cr, 32, cy - 15);
    cairo_line_to(cr, 50, cy + 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 19, cy, 26, 14);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.35, 0.2, 0.1, 0.95);
    cairo_rectangle(cr, 28.5, cy + 5, 7, 9);
    cairo_fill(cr);
}

// Both directions share the tray and differ in three numbers. With cy = 32, down puts the tail at
// 18, the tip at 40 and the barbs at 32; up puts the tail at 39, the tip at 17 and the barbs at
// 25.
void IconArrowTray(cairo_t* cr, double cy, bool down)
{
    // A tray with an arrow going into it (save) or out of it (load).
    cairo_move_to(cr, 15, cy + 4);
    cairo_line_to(cr, 15, cy + 13);
    cairo_line_to(cr, 49, cy + 13);
    cairo_line_to(cr, 49, cy + 4);
    cairo_stroke(cr);
    const double tip = down ? cy + 8 : cy - 15;
    const double tail = down ? cy - 14 : cy + 7;
    // The barbs lie behind the tip, so the sign of this offset must be opposite to the arrow's
    // direction of travel.
    const double head = down ? -8 : 8;
    cairo_move_to(cr, 32, tail);
    cairo_line_to(cr, 32, tip);
    cairo_stroke(cr);
    cairo_move_to(cr, 23, tip + head);
    cairo_line_to(cr, 32, tip);
    cairo_line_to(cr, 41, tip + head);
    cairo_stroke(cr);
}

void IconSpeaker(cairo_t* cr, double cy)
{
    cairo_move_to(cr, 14, cy - 6);
    cairo_line_to(cr, 21, cy - 6);
    cairo_line_to(cr, 31, cy - 14);
    cairo_line_to(cr, 31, cy + 14);
    cairo_line_to(cr, 21, cy + 6);
    cairo_line_to(cr, 14, cy + 6);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.8);
    // Both waves are arcs about the cone's mouth at x = 31, opening to the right. Stroking in
    // between empties the path; otherwise cairo_arc would join the second wave to the first with a
    // line.
    cairo_arc(cr, 31, cy, 8, -0.9, 0.9);
    cairo_stroke(cr);
    cairo_arc(cr, 31, cy, 15, -0.85, 0.85);
    cairo_stroke(cr);
}

void IconBubble(cairo_t* cr, double cy)
{
    RoundedRectPath(cr, 13, cy - 14, 38, 22, 7);
    cairo_fill(cr);
    cairo_move_to(cr, 21, cy + 6);
    cairo_line_to(cr, 18, cy + 15);
    cairo_line_to(cr, 29, cy + 6);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.15, 0.25, 0.45, 0.95);
    cairo_set_line_width(cr, 2.4);
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, 19, cy - 7 + 7 * i);
        // The second row stops at 37 instead of 45, like the short last line of a paragraph.
        cairo_line_to(cr, i == 0 ? 45 : 37, cy - 7 + 7 * i);
    }
    cairo_stroke(cr);
}

} // namespace

Canvas DrawBoardButton(const std::string& kind, bool pressed)
{
    Canvas c(64, 64);
    cairo_t* cr = c.Cr();
    struct Tone {
        const char* kind;
        uint32_t light, dark;
    };
    const Tone tones[] = {
        {"rule", 0x7FB2FF, 0x1F4B9A},   {"to_main", 0xFFB37A, 0xA2431A}, {"save", 0x8CE39A, 0x1E7A34},
        {"load", 0x7FE0E6, 0x14707A},   {"mute", 0xD9A6FF, 0x5A2A92},    {"turn_text", 0xFFE07A, 0xA07A12},
    };
    // A kind missing from the table keeps the first tone and reaches the last branch below, giving
    // a blue plate with the speech bubble. "turn_text" also gets its bubble through that branch,
    // so a new kind needs both a tone and a branch.
    Tone tone = tones[0];
    for (const Tone& t : tones)
        if (kind == t.kind)
            tone = t;
    DrawButtonPlate(cr, Hex(tone.light), Hex(tone.dark), pressed);
    // A pressed icon sits one pixel lower, which makes the button look pushed in.
    const double cy = pressed ? 33 : 32;
    SetIconStroke(cr, 3.2);
    if (kind == "rule")
        IconRule(cr, cy);
    else if (kind == "to_main")
        IconHome(cr, cy);
    else if (kind == "save")
        IconArrowTray(cr, cy, true);
    else if (kind == "load")
        IconArrowTray(cr, cy, false);
    else if (kind == "mute")
        IconSpeaker(cr, cy);
    else
        IconBubble(cr, cy);
    return c;
}

Canvas DrawFireworkSpark()
{
    Canvas c(32, 32);
    cairo_t* cr = c.Cr();
    // The gradient ends at radius 15, the same as the disc filled with it, so the glow has faded
    // to nothing at the rim and shows no edge.
    cairo_pattern_t* glow = cairo_pattern_create_radial(16, 16, 0, 16, 16, 15);
    AddStop(glow, 0, Rgba{1, 1, 1, 1});
    AddStop(glow, 0.25, Rgba{1, 1, 1, 0.7});
    AddStop(glow, 1, Rgba{1, 1, 1, 0});
    cairo_arc(cr, 16, 16, 15, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    StarPath(cr, 16, 16, 4, 15, 3, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    return c;
}

Canvas DrawBadukBoardQuarter()
{
    // Board 600 x 600 with 19 lines 30 apart; this is its upper left 300 x 300. Line i (from the
    // left or top) is at 30 + 30 i; line 9 is the centre line, drawn on the cut so that each
    // half lies in one quarter.
    Canvas c(300, 300);
    FillKaya(c, 3141u);
    cairo_t* cr = c.Cr();
    // Frame: a darker rim with a bevel on the outer edges.
    cairo_pattern_t* rimTop = cairo_pattern_create_linear(0, 0, 0, 14);
    AddStop(rimTop, 0, Rgba{0.35, 0.18, 0.05, 0.75});
    AddStop(rimTop, 1, Rgba{0.35, 0.18, 0.05, 0.0});
    cairo_rectangle(cr, 0, 0, 300, 14);
    cairo_set_source(cr, rimTop);
    cairo_fill(cr);
    cairo_pattern_destroy(rimTop);
    cairo_pattern_t* rimLeft = cairo_pattern_create_linear(0, 0, 14, 0);
    AddStop(rimLeft, 0, Rgba{0.35, 0.18, 0.05, 0.75});
    AddStop(rimLeft, 1, Rgba{0.35, 0.18, 0.05, 0.0});
    cairo_rectangle(cr, 0, 0, 14, 300);
    cairo_set_source(cr, rimLeft);
    cairo_fill(cr);
    cairo_pattern_destroy(rimLeft);
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.5);
    // Both strips go into one path and one fill, so the corner where they overlap is blended once
    // and is no brighter than the rest.
    cairo_rectangle(cr, 0, 0, 300, 1.5);
    cairo_rectangle(cr, 0, 0, 1.5, 300);
    cairo_fill(cr);

    const Rgba ink{0.13, 0.08, 0.03, 0.92};
    SetSource(cr, ink);
    // Border lines are heavier.
    for (int i = 0; i <= 9; ++i) {
        const double at = 30 + 30 * i;
        const double width = i == 0 ? 2.4 : 1.2;
        cairo_set_line_width(cr, width);
        // The border lines are 2.4 wide and start 1.2 early, at 28.8, so that the two meet in a
        // full square corner instead of leaving a notch.
        cairo_move_to(cr, at, 30 - (i == 0 ? 1.2 : 0));
        cairo_line_to(cr, at, 300);
        cairo_move_to(cr, 30 - (i == 0 ? 1.2 : 0), at);
        cairo_line_to(cr, 300, at);
        cairo_stroke(cr);
    }
    // Star points at lines 3 and 9 of each direction, as seen from the upper left.
    for (int sx : {3, 9})
        for (int sy : {3, 9}) {
            cairo_arc(cr, 30 + 30 * sx, 30 + 30 * sy, 4.2, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    return c;
}

Canvas DrawGreenLine()
{
    Canvas c(570, 4);
    cairo_t* cr = c.Cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 4);
    AddStop(g, 0, Rgba{0.3, 1.0, 0.4, 0.25});
    AddStop(g, 0.5, Rgba{0.55, 1.0, 0.55, 0.95});
    AddStop(g, 1, Rgba{0.3, 1.0, 0.4, 0.25});
    cairo_rectangle(cr, 0, 0, 570, 4);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c;
}

Canvas DrawMiniMapTile()
{
    Canvas c(20, 20);
    FillKaya(c, 2718u);
    cairo_t* cr = c.Cr();
    cairo_set_source_rgba(cr, 0.13, 0.08, 0.03, 0.9);
    cairo_set_line_width(cr, 1.0);
    // Half a line on each edge: neighbouring tiles complete it.
    cairo_rectangle(cr, 0, 0, 20, 20);
    cairo_stroke(cr);
    return c;
}

Canvas DrawMiniMapCircle()
{
    Canvas c(18, 18);
    cairo_t* cr = c.Cr();
    cairo_arc(cr, 9, 9, 8.2, 0, 2 * M_PI);
    // The inner circle lies up and left of the disc's centre, so the white highlight sits there
    // and the grey gathers at the lower right.
    cairo_pattern_t* g = cairo_pattern_create_radial(6.5, 6, 0.5, 9, 9, 8.5);
    AddStop(g, 0, Hex(0xFFFFFF));
    AddStop(g, 0.7, Hex(0xF2F2F2));
    AddStop(g, 1, Hex(0xC8C8C8));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgba(cr, 0.45, 0.45, 0.45, 0.9);
    cairo_stroke(cr);
    return c;
}

Canvas DrawDeadSign()
{
    // A small seal with a multiplication cross: "stones taken, times the count beside it", read
    // alike in every language.
    Canvas c(30, 30);
    cairo_t* cr = c.Cr();
    // The seal runs from 1 to 29; its 1.6 wide rim reaches 0.8 further and still fits in the 30
    // pixel canvas.
    RoundedRectPath(cr, 1, 1, 28, 28, 5);
    SetSource(cr, Hex(0xFFF4DC));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    SetSource(cr, Hex(0xB0201A));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 9, 9);
    cairo_line_to(cr, 21, 21);
    cairo_move_to(cr, 21, 9);
    cairo_line_to(cr, 9, 21);
    cairo_stroke(cr);
    return c;
}

} // namespace assetgen
