/*
 * Paints the small marker pictures with cairo, each on its own new canvas that is returned by
 * value. DrawInform picks one of six hint pictures by number, and the other Draw functions give
 * one picture each. Where a picture has a drop shadow, an opaque silhouette is drawn on a second
 * canvas and PaintShadow puts it on the target before the visible layers, which then lie over it.
 * Layers go on from back to front, so moving a step changes what covers what. The calls share no
 * state.
 */
#include "pictures/MarkPictures.h"

#include "pictures/Drawing.h"

#include <cmath>

namespace assetgen {

namespace {

// Fills a disc with a gradient that runs from inner at the centre to outer at radius r. The
// callers here give an outer colour of alpha 0, so the glow has faded out where the arc ends and
// no hard edge shows. The current path must be empty on entry, because cairo_arc would join an
// existing point to the circle with a line.
void FillRadial(cairo_t* cr, double cx, double cy, double r, const Rgba& inner, const Rgba& outer)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    AddStop(p, 0.0, inner);
    AddStop(p, 1.0, outer);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Pale tile with a soft glow; white so that scenes can tint it (territory, hints, out marks).
Canvas HintSquare()
{
    Canvas c(40, 40);
    cairo_t* cr = c.Cr();
    FillRadial(cr, 20, 20, 19.5, Rgba{1, 1, 1, 0.55}, Rgba{1, 1, 1, 0});
    RoundedRectPath(cr, 9, 9, 22, 22, 4);
    cairo_pattern_t* g = cairo_pattern_create_linear(9, 9, 31, 31);
    AddStop(g, 0.0, Hex(0xFFFFFF));
    AddStop(g, 1.0, Hex(0xC8CDD6));
    cairo_set_source(cr, g);
    // The fill keeps the path so that the outline stroke below follows the same rounded square.
    // Destroying the gradient straight away is fine, since the context holds its own reference to
    // its source.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0.25, 0.28, 0.35, 0.7);
    cairo_stroke(cr);
    RoundedRectPath(cr, 11.5, 11.5, 17, 7, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    return c;
}

// Glowing gem-like dot for the cells a diamond-game piece can reach.
Canvas ReachDot()
{
    Canvas c(44, 44);
    cairo_t* cr = c.Cr();
    FillRadial(cr, 22, 22, 21.5, Hex(0x7CFFB2, 0.75), Hex(0x20E080, 0.0));
    GlossyDisc(cr, 22, 22, 10, Hex(0xD8FFE8), Hex(0x2FD67A), Hex(0x0A6A36), 0.8);
    cairo_arc(cr, 22, 22, 10, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_stroke(cr);
    return c;
}

// Draws a shadow, a white disc and a glossy coloured disc on it. The width alone gives both the
// centre and the radius, so the canvas has to be square. At 40 pixels the centre is 20 and the
// radius 17, and the coloured face of 14.8 leaves a white rim of 2.2 pixels.
void Badge(Canvas& c, const Rgba& light, const Rgba& base, const Rgba& dark)
{
    cairo_t* cr = c.Cr();
    const double cx = c.Width() / 2.0, r = c.Width() / 2.0 - 3;
    Canvas shape(c.Width(), c.Height());
    cairo_arc(shape.Cr(), cx, cx, r, 0, 2 * M_PI);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 1, 2, 2, Hex(0x000000, 0.45));
    cairo_arc(cr, cx, cx, r, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    GlossyDisc(cr, cx, cx, r - 2.2, light, base, dark, 0.55);
}

// Only adds the tick to the path; the caller sets the pen and strokes. The corners are fractions
// of s, so the tick scales with its canvas: s = 40 with no offset gives (8.8, 20.8), (16.8, 28.8)
// and (31.2, 12).
void TickPath(cairo_t* cr, double s, double ox, double oy)
{
    cairo_move_to(cr, ox + 0.22 * s, oy + 0.52 * s);
    cairo_line_to(cr, ox + 0.42 * s, oy + 0.72 * s);
    cairo_line_to(cr, ox + 0.78 * s, oy + 0.3 * s);
}

Canvas TickBadge()
{
    Canvas c(40, 40);
    Badge(c, Hex(0x9CF09C), Hex(0x2EAA3A), Hex(0x0E5A18));
    cairo_t* cr = c.Cr();
    TickPath(cr, 40, 0, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    return c;
}

Canvas CrossBadge()
{
    Canvas c(40, 40);
    Badge(c, Hex(0xFF9C8C), Hex(0xD93425), Hex(0x6A0E08));
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, 13.5, 13.5);
    cairo_line_to(cr, 26.5, 26.5);
    // The second move_to starts a separate subpath, so both bars are drawn by one stroke. They run
    // from 13.5 to 26.5 and so cross at 20, the centre of the badge.
    cairo_move_to(cr, 26.5, 13.5);
    cairo_line_to(cr, 13.5, 26.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    return c;
}

// Soft round shadow that a die casts on the table (shown at scale 3.8).
Canvas DiceShadow()
{
    Canvas c(32, 32);
    cairo_t* cr = c.Cr();
    cairo_pattern_t* p = cairo_pattern_create_radial(16, 16, 0, 16, 16, 15.5);
    AddStop(p, 0.0, Hex(0x000000, 0.62));
    // The middle stop keeps the core dark out to about 7 pixels (0.45 x 15.5); beyond it the
    // shadow fades to nothing at the rim.
    AddStop(p, 0.45, Hex(0x000000, 0.45));
    AddStop(p, 1.0, Hex(0x000000, 0.0));
    cairo_arc(cr, 16, 16, 15.5, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return c;
}

// Red "off" sign: over the mute and turn-text buttons, and the picture of a pass.
Canvas OffSign()
{
    Canvas c(56, 56);
    cairo_t* cr = c.Cr();
    const double cx = 28, r = 23;
    Canvas shape(56, 56);
    cairo_arc(shape.Cr(), cx, cx, r + 2, 0, 2 * M_PI);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 1, 2, 3, Hex(0x000000, 0.5));
    // White backing keeps the sign readable on any button.
    cairo_arc(cr, cx, cx, r + 2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    cairo_arc(cr, cx, cx, r - 5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.0);
    // Painting alpha 0 with the usual OVER operator would change nothing. SOURCE replaces the
    // pixels instead, which cuts a hole of radius 18 through the white backing and the shadow
    // below it. OVER must be back before the next fill, which puts a 35% white pane into the hole.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_arc(cr, cx, cx, r - 5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);

    cairo_pattern_t* red = cairo_pattern_create_linear(0, cx - r, 0, cx + r);
    AddStop(red, 0.0, Hex(0xFF6A5A));
    AddStop(red, 0.5, Hex(0xE0241A));
    AddStop(red, 1.0, Hex(0x9A0E08));
    cairo_arc(cr, cx, cx, r, 0, 2 * M_PI);
    // The inner circle runs the opposite way, so the winding rule leaves the middle unfilled and a
    // ring from radius 17 to 23 remains. It overlaps the edge of the hole by one pixel and leaves
    // 2 pixels of white backing outside.
    cairo_arc_negative(cr, cx, cx, r - 6, 2 * M_PI, 0);
    cairo_set_source(cr, red);
    cairo_fill(cr);
    // Path points are transformed as they are added, and restore does not touch the path, so the
    // bar stays turned by 45 degrees. The gradient is set after the restore and therefore still
    // runs straight down, matching the ring. The bar reaches 20 from the centre and so ends within
    // the ring.
    cairo_save(cr);
    cairo_translate(cr, cx, cx);
    cairo_rotate(cr, M_PI / 4);
    cairo_rectangle(cr, -(r - 3), -3.2, 2 * (r - 3), 6.4);
    cairo_restore(cr);
    cairo_set_source(cr, red);
    cairo_fill(cr);
    cairo_pattern_destroy(red);
    // Gloss on the ring.
    cairo_arc(cr, cx, cx, r - 1.5, M_PI * 1.05, M_PI * 1.75);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_stroke(cr);
    return c;
}

// Layers a faint glow, a ring and a glossy centre disc, all sized from half the canvas. Size 60
// gives a ring of radius 18.6 and a disc of radius 9. The ring's line width stays at 3.5 whatever
// the size.
Canvas TargetMark(int size, const Rgba& light, const Rgba& base, const Rgba& dark)
{
    Canvas c(size, size);
    cairo_t* cr = c.Cr();
    const double cx = size / 2.0;
    FillRadial(cr, cx, cx, cx - 0.5, Rgba{base.r, base.g, base.b, 0.45}, Rgba{base.r, base.g, base.b, 0.0});
    cairo_arc(cr, cx, cx, cx * 0.62, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3.5);
    SetSource(cr, Rgba{light.r, light.g, light.b, 0.95});
    cairo_stroke(cr);
    GlossyDisc(cr, cx, cx, cx * 0.3, light, base, dark, 0.7);
    return c;
}

} // namespace

// Numbers 1 to 5 have their own case. The off sign serves as 6 and also as the answer to any other
// number, so a wrong number still yields a picture.
Canvas DrawInform(int number)
{
    switch (number) {
    case 1: return HintSquare();
    case 2: return ReachDot();
    case 3: return TickBadge();
    case 4: return CrossBadge();
    case 5: return DiceShadow();
    default: return OffSign();
    }
}

Canvas DrawMovable() { return TargetMark(60, Hex(0xC8FFB0), Hex(0x3CCB3A), Hex(0x12601A)); }

Canvas DrawMovable2() { return TargetMark(56, Hex(0xFFF0A8), Hex(0xF0A020), Hex(0x7A4A06)); }

Canvas DrawMovable3()
{
    Canvas c(64, 64);
    cairo_t* cr = c.Cr();
    const double cx = 32, r = 27;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Dark under-stroke so the ring shows on light boards too.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 8; ++i) {
            // Each of the eight arcs takes its 45 degree share (0.785 rad) less a gap of 0.3 rad,
            // about 8 pixels at radius 27. Round caps eat into that gap by one line width: the
            // white pass leaves about 3 pixels open and the 7.5 wide dark pass about 0.6. A wider
            // pen would close the ring.
            const double a0 = 2 * M_PI * i / 8 + 0.12, a1 = a0 + 2 * M_PI / 8 - 0.3;
            cairo_arc(cr, cx, cx, r, a0, a1);
            // Without a new subpath cairo would draw a straight line from the end of this arc to
            // the start of the next and bridge the gap.
            cairo_new_sub_path(cr);
        }
        if (pass == 0) {
            cairo_set_line_width(cr, 7.5);
            cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.45);
        } else {
            cairo_set_line_width(cr, 5);
            cairo_set_source_rgb(cr, 1, 1, 1);
        }
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cx, r - 7, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_stroke(cr);
    return c;
}

Canvas DrawSelected()
{
    Canvas c(64, 64);
    cairo_t* cr = c.Cr();
    const double cx = 32, r = 27;
    // Glow.
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cx, r - 6, cx, cx, r + 5);
    // The gradient starts at radius 21, not at the centre. Inside that circle the first stop's
    // alpha 0 carries on, so the middle stays clear for the piece. The peak falls at 26.5, just
    // under the gold band at 27.
    AddStop(glow, 0.0, Hex(0xFFD040, 0.0));
    AddStop(glow, 0.5, Hex(0xFFD040, 0.6));
    AddStop(glow, 1.0, Hex(0xFFD040, 0.0));
    cairo_arc(cr, cx, cx, r + 5, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Gold band.
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, 64, 64);
    AddStop(gold, 0.0, Hex(0xFFF4B0));
    AddStop(gold, 0.5, Hex(0xE8B030));
    AddStop(gold, 1.0, Hex(0x9A6A0A));
    cairo_arc(cr, cx, cx, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3.5);
    cairo_set_source(cr, gold);
    cairo_stroke(cr);
    // Four pointers aiming inward, so the turning is visible.
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cx);
        // Each pointer is built in its own turned frame, at 45, 135, 225 and 315 degrees, with its
        // tip at radius 21 and its base at 30. The path outlives each restore, so after the loop
        // all four are filled and outlined together in the unturned gradient.
        cairo_rotate(cr, M_PI / 2 * i + M_PI / 4);
        cairo_move_to(cr, 0, -r + 6);
        cairo_line_to(cr, -5.5, -r - 3);
        cairo_line_to(cr, 5.5, -r - 3);
        cairo_close_path(cr);
        cairo_restore(cr);
    }
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.4, 0.25, 0, 0.9);
    cairo_stroke(cr);
    cairo_pattern_destroy(gold);
    return c;
}

Canvas DrawLocked()
{
    const int w = 48, h = 56;
    Canvas c(w, h);
    Canvas shape(w, h);
    cairo_t* sc = shape.Cr();
    RoundedRectPath(sc, 7, 23, 34, 28, 5);
    cairo_fill(sc);
    cairo_arc(sc, 24, 21, 11, M_PI, 2 * M_PI);
    cairo_set_line_width(sc, 6);
    cairo_stroke(sc);
    PaintShadow(c, shape, 1.5, 2.5, 3, Hex(0x000000, 0.55));

    cairo_t* cr = c.Cr();
    // Steel shackle.
    cairo_move_to(cr, 13, 27);
    // The arc starts at (13, 20), so cairo joins it to the point at (13, 27) and that line becomes
    // the left leg. On a canvas with y running down, angles from pi to 2 pi give the upper half
    // circle. The leg ends at y = 27 are hidden later by the body, which starts at 23.
    cairo_arc(cr, 24, 20, 11, M_PI, 2 * M_PI);
    cairo_line_to(cr, 35, 27);
    cairo_set_line_width(cr, 6.5);
    cairo_set_source_rgb(cr, 0.22, 0.24, 0.28);
    // The path is kept for a second, thinner stroke: 4.2 over 6.5 leaves a dark outline of 1.15
    // pixels on each side of the steel.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* steel = cairo_pattern_create_linear(13, 0, 35, 0);
    AddStop(steel, 0.0, Hex(0x8C939E));
    AddStop(steel, 0.35, Hex(0xF2F4F8));
    AddStop(steel, 1.0, Hex(0x6A717C));
    cairo_set_line_width(cr, 4.2);
    cairo_set_source(cr, steel);
    cairo_stroke(cr);
    cairo_pattern_destroy(steel);
    // Brass body.
    RoundedRectPath(cr, 7, 23, 34, 28, 5);
    cairo_pattern_t* brass = cairo_pattern_create_linear(0, 23, 0, 51);
    AddStop(brass, 0.0, Hex(0xFFE58A));
    AddStop(brass, 0.45, Hex(0xE0A92E));
    AddStop(brass, 1.0, Hex(0x8C5E0C));
    cairo_set_source(cr, brass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(brass);
    cairo_set_line_width(cr, 1.4);
    cairo_set_source_rgb(cr, 0.42, 0.27, 0.03);
    cairo_stroke(cr);
    RoundedRectPath(cr, 9.5, 25, 29, 6, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    // Keyhole.
    cairo_arc(cr, 24, 35, 4, 0, 2 * M_PI);
    cairo_move_to(cr, 22, 37);
    cairo_line_to(cr, 20.8, 45);
    cairo_line_to(cr, 27.2, 45);
    cairo_line_to(cr, 26, 37);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.12, 0.07, 0.02);
    cairo_fill(cr);
    return c;
}

Canvas DrawMarkCheck()
{
    Canvas c(44, 44);
    Canvas shape(44, 44);
    TickPath(shape.Cr(), 44, 0, 0);
    cairo_set_line_cap(shape.Cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(shape.Cr(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(shape.Cr(), 10);
    cairo_stroke(shape.Cr());
    PaintShadow(c, shape, 1, 2, 2, Hex(0x000000, 0.5));
    cairo_t* cr = c.Cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A stroke consumes the path, so the tick is built again for each layer. The green stroke of 6
    // over the white one of 10 leaves a white border of 2 pixels all round.
    TickPath(cr, 44, 0, 0);
    cairo_set_line_width(cr, 10);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    TickPath(cr, 44, 0, 0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, 36);
    AddStop(g, 0.0, Hex(0x8CF06A));
    AddStop(g, 1.0, Hex(0x1E8A22));
    cairo_set_line_width(cr, 6);
    cairo_set_source(cr, g);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    return c;
}

} // namespace assetgen
