/*
 * Paints the board game's pictures with cairo: ground cells, castle, pawns, marks, flags, wooden
 * boards, wall pieces and buttons. Each public function creates its own canvas, paints from back
 * to front and returns it, so no state passes between them. The usual order is shadow, body,
 * grain, then details and outlines, because the grain works on the pixels already there and would
 * otherwise roughen the fine lines too. Walls and the path shapes share one helper for stone
 * bands, which gives them the same look.
 */
#include "scenes/RunmanPictures.h"

#include "core/Noise.h"
#include "core/Random.h"
#include "pictures/Drawing.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Multiplies every opaque pixel by a noise factor, for grain in wood, earth and stone.
void Grain(Canvas& c, uint32_t seed, double scale, double amount)
{
    // Cairo may still hold back drawing, so pending work has to reach the pixels before they are
    // read directly. MarkDirty at the end tells cairo that they were changed behind its back.
    c.Flush();
    const ValueNoise noise(seed);
    uint32_t* px = c.Pixels();
    const int stride = c.Stride();
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            // The row step is added to a 32-bit pointer, so `stride` has to count pixels, not
            // bytes.
            uint32_t& p = px[y * stride + x];
            const uint32_t a = p >> 24;
            if (a == 0)
                continue;
            // With an amount of 0.22, a noise value of 1 leaves the pixel as it is and a value of
            // 0 darkens it to 0.78. A larger `scale` stretches the pattern into coarser patches.
            const double v = 1.0 - amount + amount * noise.Fractal(x / scale, y / scale, 4);
            // One factor for all three channels changes the brightness but not the hue. Alpha is
            // kept, so edges stay smooth, and a black shadow stays black because zero times the
            // factor is zero.
            auto ch = [&](int shift) { return static_cast<uint32_t>(std::min(255.0, ((p >> shift) & 0xFF) * v)); };
            p = (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    c.MarkDirty();
}

Rgba Rgb(uint32_t rgb)
{
    return Hex(rgb);
}

// One stone band of a wall from (x0, y0) to (x1, y1), `w` thick.
void StoneBand(cairo_t* cr, double x, double y, double w, double h)
{
    // (x, y) is the band's top left corner and `w` by `h` its size; the shading runs along the
    // diagonal.
    cairo_pattern_t* body = cairo_pattern_create_linear(x, y, x + w, y + h);
    AddStop(body, 0, Hex(0xB9AE9A));
    AddStop(body, 1, Hex(0x6E6456));
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Mortar joints across the band.
    cairo_set_source_rgba(cr, 0.25, 0.2, 0.15, 0.7);
    cairo_set_line_width(cr, 1);
    // Joints are spaced along the longer side and cross the shorter one. A 60 x 8 band gets them
    // at 10, 22, 34, 46 and 58.
    const bool across = w > h;
    const double length = across ? w : h;
    for (double t = 10; t < length; t += 12) {
        if (across) {
            cairo_move_to(cr, x + t + 0.5, y);
            cairo_line_to(cr, x + t + 0.5, y + h);
        } else {
            cairo_move_to(cr, x, y + t + 0.5);
            cairo_line_to(cr, x + w, y + t + 0.5);
        }
    }
    cairo_stroke(cr);
    // The outline is pulled in by half its width, so it stays inside the rectangle and is not cut
    // off at the edge of a cell.
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_set_source_rgba(cr, 0.2, 0.16, 0.1, 0.9);
    cairo_stroke(cr);
}

} // namespace

Canvas DrawRunmanGround(bool dark)
{
    Canvas c(60, 60);
    cairo_t* cr = c.Cr();
    cairo_pattern_t* face = cairo_pattern_create_radial(22, 20, 4, 30, 30, 46);
    AddStop(face, 0, dark ? Hex(0x7FA650) : Hex(0x9CC463));
    AddStop(face, 1, dark ? Hex(0x4F7A30) : Hex(0x6E9A3E));
    cairo_rectangle(cr, 0, 0, 60, 60);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // The two shades use different seeds, so light and dark cells do not repeat the same pattern.
    Grain(c, dark ? 811u : 812u, 7.0, 0.22);
    // A few blades and pebbles.
    Rng rng(dark ? 91u : 92u);
    cairo_set_line_width(cr, 1.2);
    for (int k = 0; k < 14; ++k) {
        // The ranges leave room for the blade itself: it rises at most 6 and leans at most 2
        // pixels, so its tip stays within the 60 x 60 cell.
        const double x = rng.Range(4, 56), y = rng.Range(8, 56);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Range(-2, 2), y - rng.Range(3, 6));
        cairo_set_source_rgba(cr, 0.85, 1.0, 0.55, 0.45);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, rng.Range(8, 52), rng.Range(8, 52), rng.Range(1.2, 2.2), 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.55, 0.5, 0.42, 0.8);
        cairo_fill(cr);
    }
    // Soft bevel so neighbouring cells read apart.
    cairo_rectangle(cr, 0.5, 0.5, 59, 59);
    cairo_set_source_rgba(cr, 0.1, 0.2, 0.05, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return c;
}

Canvas DrawRunmanCastle()
{
    Canvas c(150, 150);
    cairo_t* cr = c.Cr();
    // A separate canvas that holds only a rough outline of the building, used as the mask for the
    // shadow. The shadow is painted before the walls, so they cover all but its offset part.
    Canvas shape(150, 150);
    cairo_t* sc = shape.Cr();
    cairo_rectangle(sc, 22, 40, 106, 96);
    cairo_set_source_rgb(sc, 0, 0, 0);
    cairo_fill(sc);
    PaintShadow(c, shape, 4, 5, 6, Hex(0x000000, 0.5));
    // Draws one block with light falling from the left, then the teeth on its top. The teeth reach
    // 7 pixels above `y`, which the pole positions further down depend on.
    auto wall = [cr](double x, double y, double w, double h, uint32_t light, uint32_t dark) {
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
        AddStop(p, 0, Hex(light));
        AddStop(p, 1, Hex(dark));
        cairo_rectangle(cr, x, y, w, h);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        cairo_set_source_rgba(cr, 0.2, 0.15, 0.1, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // Battlements.
        for (double bx = x; bx < x + w - 4; bx += 10) {
            // Teeth are 6 wide with gaps of 4. Stopping 4 pixels before the right edge avoids
            // starting one on the last sliver; a tower 30 wide gets three.
            cairo_rectangle(cr, bx, y - 7, 6, 7);
            cairo_set_source_rgb(cr, 0.75, 0.7, 0.62);
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 0.2, 0.15, 0.1, 0.9);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    };
    // The keep comes first, because the three towers overlap its sides and its top edge.
    wall(30, 60, 90, 75, 0xD8CFBF, 0x8C8272);   // keep
    wall(14, 42, 30, 94, 0xE2D9C9, 0x968B7A);   // left tower
    wall(106, 42, 30, 94, 0xE2D9C9, 0x968B7A);  // right tower
    wall(60, 28, 30, 50, 0xEDE5D6, 0xA39886);   // middle tower
    // Done before the courses, gate and windows, so those stay even.
    Grain(c, 4747u, 5.0, 0.18);
    // Stone courses.
    cairo_set_source_rgba(cr, 0.3, 0.25, 0.2, 0.35);
    cairo_set_line_width(cr, 1);
    for (double y = 70; y < 135; y += 9) {
        cairo_move_to(cr, 30, y);
        cairo_line_to(cr, 120, y);
    }
    cairo_stroke(cr);
    // Gate with a wooden door.
    cairo_move_to(cr, 62, 135);
    cairo_line_to(cr, 62, 108);
    // From pi to 2 * pi the arc passes over the top, since y grows downward. With centre 75 and
    // radius 13 it meets the straight sides at 62 and 88.
    cairo_arc(cr, 75, 108, 13, M_PI, 2 * M_PI);
    cairo_line_to(cr, 88, 135);
    cairo_close_path(cr);
    cairo_pattern_t* door = cairo_pattern_create_linear(62, 0, 88, 0);
    AddStop(door, 0, Hex(0x7A4A22));
    AddStop(door, 1, Hex(0x4A2A10));
    cairo_set_source(cr, door);
    cairo_fill(cr);
    cairo_pattern_destroy(door);
    // Windows.
    for (double x : {24.0, 116.0, 70.0}) {
        // Each window is centred on its tower; the one at 70 sits higher because the middle tower
        // starts higher. Comparing with 70.0 is exact here, as the value comes straight from the
        // list.
        RoundedRectPath(cr, x, x == 70.0 ? 40 : 60, 10, 14, 4);
        cairo_set_source_rgb(cr, 0.12, 0.1, 0.16);
        cairo_fill(cr);
    }
    // Pennants on the towers.
    const uint32_t colours[] = {0x22CC33, 0x2255EE, 0xDD33DD, 0x22DDDD};
    const double poles[][2] = {{29, 35}, {121, 35}, {75, 21}, {75, 21}};
    for (int k = 0; k < 3; ++k) {
        // The poles stand on the tops of the teeth: 42 - 7 = 35 for the side towers and 28 - 7 =
        // 21 for the middle one. Moving a tower means moving its pole too.
        cairo_move_to(cr, poles[k][0], poles[k][1]);
        cairo_line_to(cr, poles[k][0], poles[k][1] - 18);
        cairo_set_source_rgb(cr, 0.3, 0.25, 0.2);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_move_to(cr, poles[k][0], poles[k][1] - 18);
        cairo_line_to(cr, poles[k][0] + 14, poles[k][1] - 14);
        cairo_line_to(cr, poles[k][0], poles[k][1] - 10);
        cairo_close_path(cr);
        SetSource(cr, Rgb(colours[k]));
        cairo_fill(cr);
    }
    return c;
}

Canvas DrawRunmanPawn(uint32_t rgb)
{
    Canvas c(64, 64);
    cairo_t* cr = c.Cr();
    const Rgba base = Rgb(rgb);
    // Head and body as a plain silhouette for the shadow. No colour is set, because a new cairo
    // context paints in opaque black and only the shape matters.
    Canvas shape(64, 64);
    cairo_t* sc = shape.Cr();
    cairo_arc(sc, 32, 20, 12, 0, 2 * M_PI);
    cairo_fill(sc);
    cairo_move_to(sc, 16, 58);
    cairo_curve_to(sc, 18, 40, 26, 32, 32, 32);
    cairo_curve_to(sc, 38, 32, 46, 40, 48, 58);
    cairo_close_path(sc);
    cairo_fill(sc);
    PaintShadow(c, shape, 2, 3, 3, Hex(0x000000, 0.55));
    // Body.
    cairo_move_to(cr, 16, 58);
    cairo_curve_to(cr, 18, 40, 26, 31, 32, 31);
    cairo_curve_to(cr, 38, 31, 46, 40, 48, 58);
    cairo_close_path(cr);
    // Light on the left, the pure seat colour just before the middle and dark on the right make
    // the flat outline look round.
    cairo_pattern_t* body = cairo_pattern_create_linear(16, 0, 48, 0);
    AddStop(body, 0, Shade(base, 1.5));
    AddStop(body, 0.45, base);
    AddStop(body, 1, Shade(base, 0.45));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    SetSource(cr, Shade(base, 0.3));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Base ring.
    cairo_save(cr);
    // A unit circle stretched to 34 x 8 pixels. The finished path survives cairo_restore, so the
    // fill below still uses it while later drawing is no longer scaled.
    cairo_translate(cr, 32, 57);
    cairo_scale(cr, 17, 4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetSource(cr, Shade(base, 0.55));
    cairo_fill(cr);
    // Head.
    GlossyDisc(cr, 32, 20, 12, Shade(base, 1.7), base, Shade(base, 0.4), 0.8);
    return c;
}

// A gold pill wide enough for the short word the program writes on it in the player's language.
Canvas DrawRunmanCpuMark()
{
    Canvas c(48, 30);
    cairo_t* cr = c.Cr();
    // A corner radius of 13 on a height of 27 makes the ends almost half circles. The inset of 1.5
    // leaves room for the outer half of the outline.
    RoundedRectPath(cr, 1.5, 1.5, 45, 27, 13);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 1, 0, 29);
    AddStop(gold, 0.0, Hex(0xFFE38A));
    AddStop(gold, 0.5, Hex(0xE0A21C));
    AddStop(gold, 1.0, Hex(0x9A5E08));
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    SetSource(cr, Hex(0x7A4A05));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c;
}

Canvas DrawRunmanActive()
{
    Canvas c(64, 64);
    cairo_t* cr = c.Cr();
    // A ring of bright dashes; the scene tints it red and turns it.
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 8; ++k) {
        // Each dash spans 30 degrees of a 45 degree step. The 15 degree gap is about 7 pixels at
        // radius 27, and the round caps take 2.5 from each end, so about 2 pixels stay open
        // between dashes; a thicker line would close the ring.
        const double a0 = k * M_PI / 4, a1 = a0 + M_PI / 6;
        cairo_arc(cr, 32, 32, 27, a0, a1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_stroke(cr);
    }
    cairo_arc(cr, 32, 32, 21, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_stroke(cr);
    return c;
}

Canvas DrawRunmanMoveEnable()
{
    Canvas c(60, 60);
    cairo_t* cr = c.Cr();
    // The glow has faded out completely at radius 30. Beyond the last stop the gradient keeps that
    // clear colour, so the corners of the cell show the ground.
    cairo_pattern_t* glow = cairo_pattern_create_radial(30, 30, 6, 30, 30, 30);
    AddStop(glow, 0, Hex(0xFFFFA0, 0.75));
    AddStop(glow, 0.7, Hex(0xFFD23C, 0.45));
    AddStop(glow, 1, Hex(0xFF9A00, 0.0));
    RoundedRectPath(cr, 2, 2, 56, 56, 10);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    RoundedRectPath(cr, 4, 4, 52, 52, 9);
    cairo_set_source_rgba(cr, 1, 0.95, 0.55, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Footprints in the middle.
    for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        // Two upright ellipses, the second 12 to the right and 10 higher, read as a step forward.
        cairo_translate(cr, 24 + 12 * k, 34 - 10 * k);
        cairo_scale(cr, 4, 6.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0.55, 0.35, 0.05, 0.75);
        cairo_fill(cr);
    }
    return c;
}

Canvas DrawRunmanFlag(uint32_t rgb)
{
    Canvas c(96, 64);
    cairo_t* cr = c.Cr();
    const Rgba base = Rgb(rgb);
    // Pole.
    cairo_pattern_t* pole = cairo_pattern_create_linear(6, 0, 12, 0);
    AddStop(pole, 0, Hex(0xE8D7A8));
    AddStop(pole, 1, Hex(0x7A6330));
    cairo_rectangle(cr, 6, 4, 5, 58);
    cairo_set_source(cr, pole);
    cairo_fill(cr);
    cairo_pattern_destroy(pole);
    cairo_arc(cr, 8.5, 5, 4, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.95, 0.8, 0.3);
    cairo_fill(cr);
    // Waving cloth.
    cairo_move_to(cr, 11, 8);
    // The lower edge repeats this curve 34 pixels further down, drawn from right to left, so the
    // cloth keeps the same height along its whole wave. Change both curves together.
    cairo_curve_to(cr, 35, 0, 60, 18, 92, 8);
    cairo_line_to(cr, 92, 42);
    cairo_curve_to(cr, 60, 52, 35, 34, 11, 42);
    cairo_close_path(cr);
    cairo_pattern_t* cloth = cairo_pattern_create_linear(11, 0, 92, 0);
    // Alternating darker and lighter stops look like folds in the cloth.
    AddStop(cloth, 0, Shade(base, 0.6));
    AddStop(cloth, 0.3, Shade(base, 1.25));
    AddStop(cloth, 0.6, Shade(base, 0.8));
    AddStop(cloth, 1, Shade(base, 1.2));
    cairo_set_source(cr, cloth);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(cloth);
    SetSource(cr, Shade(base, 0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Set at half the cloth's height, (8 + 42) / 2 = 25.
    StarPath(cr, 50, 25, 5, 9, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    return c;
}

Canvas DrawRunmanFlagBoard()
{
    Canvas c(300, 100);
    cairo_t* cr = c.Cr();
    Canvas shape(300, 100);
    // The same rounded rectangle as the board itself, so the shadow matches its outline.
    RoundedRectPath(shape.Cr(), 6, 10, 288, 80, 14);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 3, 4, 5, Hex(0x000000, 0.5));
    RoundedRectPath(cr, 6, 10, 288, 80, 14);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 10, 0, 90);
    AddStop(wood, 0, Hex(0xC58A4E));
    AddStop(wood, 1, Hex(0x7A4A20));
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    Grain(c, 3131u, 9.0, 0.25);
    // The darkened inner panel is painted after the grain and is half transparent, so the wood
    // still shows through it.
    RoundedRectPath(cr, 14, 18, 272, 64, 10);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.02, 0.55);
    cairo_fill(cr);
    // Inset by 0.75, half the line width, so that the light rim ends exactly at the edge of the
    // board.
    RoundedRectPath(cr, 6.75, 10.75, 286.5, 78.5, 14);
    cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (double x : {22.0, 278.0}) {
        GlossyDisc(cr, x, 50, 5, Hex(0xFFF0B0), Hex(0xC9A040), Hex(0x5A4010), 0.7);
    }
    return c;
}

Canvas DrawRunmanPlayerBoard()
{
    Canvas c(124, 130);
    cairo_t* cr = c.Cr();
    Canvas shape(124, 130);
    RoundedRectPath(shape.Cr(), 6, 6, 112, 118, 14);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 3, 4, 5, Hex(0x000000, 0.55));
    RoundedRectPath(cr, 6, 6, 112, 118, 14);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 6, 0, 124);
    AddStop(wood, 0, Hex(0xB77E44));
    AddStop(wood, 1, Hex(0x6B3E18));
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    Grain(c, 2727u, 8.0, 0.25);
    // The panel leaves a margin of 8 at the sides and the bottom but 30 at the top, which keeps a
    // strip of plain wood there.
    RoundedRectPath(cr, 14, 36, 96, 80, 10);
    cairo_set_source_rgba(cr, 0.15, 0.08, 0.02, 0.6);
    cairo_fill(cr);
    RoundedRectPath(cr, 6.75, 6.75, 110.5, 116.5, 14);
    cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c;
}

// `mark` holds a 3 x 3 grid of bits, bit 0 at the top left and bit 8 at the bottom right, row by
// row. A side is drawn only when all three of its bits are set: 0x04F has bits 0, 1, 2, 3 and 6,
// so it gets the top and the left side. A mark without a full side gives a clear picture.
Canvas DrawRunmanWall(int mark)
{
    Canvas c(60, 60);
    cairo_t* cr = c.Cr();
    const double t = 8; // half the wall's thickness: the neighbour draws the other half
    // Picture rows run downward: the cell's top side is y = 0.
    if ((mark & 0x007) == 0x007)
        StoneBand(cr, 0, 0, 60, t);
    if ((mark & 0x1C0) == 0x1C0)
        StoneBand(cr, 0, 60 - t, 60, t);
    if ((mark & 0x049) == 0x049)
        StoneBand(cr, 0, 0, t, 60);
    if ((mark & 0x124) == 0x124)
        StoneBand(cr, 60 - t, 0, t, 60);
    return c;
}

Canvas DrawRunmanShape(int type, bool pressed)
{
    Canvas c(60, 60);
    cairo_t* cr = c.Cr();
    // A faint plate so the list item reads as a button; the preview stays see-through.
    RoundedRectPath(cr, 1, 1, 58, 58, 9);
    cairo_set_source_rgba(cr, pressed ? 0.1 : 0.2, pressed ? 0.25 : 0.18, 0.1, 0.35);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.55);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Arms from the centre: up, right, down, left (picture y grows downward).
    bool up = false, right = false, down = false, left = false;
    // Types 0 and 1 are the straight pieces and 2 to 5 the four corners. Other values fall into
    // the last case and come out as left and down.
    switch (type) {
    case 0: up = down = true; break;
    case 1: left = right = true; break;
    case 2: up = right = true; break;
    case 3: left = up = true; break;
    case 4: down = right = true; break;
    default: left = down = true; break;
    }
    const double h = 4; // half the band: scaled by 2 in the preview, as thick as a wall
    // Turns a centre line into a rectangle: the direction in which both ends are equal is widened
    // by `h` to each side. The line from (30, 0) to (30, 34) becomes x 26 to 34, y 0 to 34. Lines
    // have to be horizontal or vertical.
    auto band = [cr, h](double x0, double y0, double x1, double y1) {
        StoneBand(cr, std::min(x0, x1) - (x0 == x1 ? h : 0), std::min(y0, y1) - (y0 == y1 ? h : 0),
                  x0 == x1 ? 2 * h : std::fabs(x1 - x0), y0 == y1 ? 2 * h : std::fabs(y1 - y0));
    };
    // Every arm runs `h` past the centre, so two arms at a right angle both cover the square from
    // 26 to 34 and the corner has no notch.
    if (up)
        band(30, 0, 30, 30 + h);
    if (down)
        band(30, 30 - h, 30, 60);
    if (left)
        band(0, 30, 30 + h, 30);
    if (right)
        band(30 - h, 30, 60, 30);
    // Drawn last so that the green frame lies over the ends of the arms.
    if (pressed) {
        RoundedRectPath(cr, 2.5, 2.5, 55, 55, 8);
        cairo_set_source_rgba(cr, 0.4, 1, 0.4, 0.9);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    return c;
}

Canvas DrawRunmanActionButton(bool put, bool pressed)
{
    Canvas c(64, 64);
    cairo_t* cr = c.Cr();
    const Rgba light = put ? Hex(0x8EF07A) : Hex(0xF58A7A);
    const Rgba dark = put ? Hex(0x1E7A12) : Hex(0x8A1A12);
    DrawButtonPlate(cr, light, dark, pressed);
    SetIconStroke(cr, 6);
    const double dy = pressed ? 1 : 0;
    // The tick has the same coordinates as in DrawPutButton of PuzzleResources.cpp, so a change to
    // one needs the other to keep them alike. The cross is two separate lines in one path, stroked
    // together below.
    if (put) {
        cairo_move_to(cr, 20, 33 + dy);
        cairo_line_to(cr, 29, 42 + dy);
        cairo_line_to(cr, 45, 23 + dy);
    } else {
        cairo_move_to(cr, 22, 22 + dy);
        cairo_line_to(cr, 42, 42 + dy);
        cairo_move_to(cr, 42, 22 + dy);
        cairo_line_to(cr, 22, 42 + dy);
    }
    cairo_stroke(cr);
    return c;
}

} // namespace assetgen
