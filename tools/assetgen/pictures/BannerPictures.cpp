/*
 * Paints three announcement pictures with cairo: a ribbon banner, a laurel wreath with crown and
 * plate, and a dark plaque. Each public function makes its own Canvas, paints it strictly back to
 * front and returns it by value, so the order of the blocks decides what covers what. Soft shadows
 * need a second canvas: the silhouette is filled there, PaintShadow lays its blur on the picture,
 * and the real shape is then painted over it. Space is left for lettering, which is not drawn
 * here. Sparkle, Rays and LeafPath are the shared helpers; the first two paint at once, while
 * LeafPath only adds to the current path.
 */
#include "pictures/BannerPictures.h"

#include "core/Random.h"
#include "pictures/Drawing.h"

#include <cmath>

namespace assetgen {

namespace {


// A four-pointed star over a round glow. The glow reaches 1.2 times r and has 80% of the star's
// opacity at its centre, so r = 10 gives a halo 12 units in radius. It is painted first so that
// the star stays crisp on top.
void Sparkle(cairo_t* cr, double x, double y, double r, double alpha)
{
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, r * 1.2);
    AddStop(glow, 0.0, Rgba{1, 1, 0.85, alpha * 0.8});
    AddStop(glow, 1.0, Rgba{1, 0.9, 0.4, 0});
    cairo_arc(cr, x, y, r * 1.2, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so the one from the create call
    // can be dropped here. Leaving this out would leak a pattern per call.
    cairo_pattern_destroy(glow);
    StarPath(cr, x, y, 4, r, r * 0.22);
    cairo_set_source_rgba(cr, 1, 1, 0.95, alpha);
    cairo_fill(cr);
}

// Golden rays fanning out from a point, fading with distance.
void Rays(cairo_t* cr, double cx, double cy, double radius, int count, const Rgba& color)
{
    cairo_save(cr);
    for (int i = 0; i < count; ++i) {
        const double a = 2 * M_PI * i / count;
        // Each wedge fills 55% of its share of the circle and the rest stays open. With count = 24
        // the spacing is 15 degrees and a ray is 8.25 degrees wide.
        const double half = M_PI / count * 0.55;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, radius, a - half, a + half);
        cairo_close_path(cr);
    }
    // All the wedges form one path and are filled once with a shared radial gradient, whose outer
    // stop keeps the colour and drops only the alpha.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    AddStop(p, 0.0, color);
    AddStop(p, 1.0, Rgba{color.r, color.g, color.b, 0});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void LeafPath(cairo_t* cr, double x, double y, double angle, double len, double width)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -width, len * 0.75, -width, len, 0);
    cairo_curve_to(cr, len * 0.75, width, len * 0.3, width, 0, 0);
    cairo_close_path(cr);
    // Restoring undoes the move and the turn but keeps the path, since cairo transforms points as
    // they are added. Callers can therefore gather many leaves and fill them together.
    cairo_restore(cr);
}

} // namespace

Canvas DrawWinBanner()
{
    const int w = 400, h = 168;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    // The centre sits 4 units below the middle of the canvas, at (200, 88); the ribbon's parts are
    // placed relative to it.
    const double cx = w / 2.0, cy = h / 2.0 + 4;

    // Burst of light behind.
    cairo_save(cr);
    // Halving the y scale flattens the circle of rays into an ellipse 200 by 100. The centre is
    // passed as cy * 2, because 176 in the squashed space lands on 88 again.
    cairo_scale(cr, 1.0, 0.5);
    Rays(cr, cx, cy * 2, 200, 24, Hex(0xFFE680, 0.55));
    cairo_restore(cr);

    // Ribbon: two folded tails, then the front band.
    auto tail = [&](double dir) {
        // dir is -1 for the left tail and 1 for the right. The tail starts 128 from the centre
        // while the band reaches 150, so 22 units of it are tucked under the band painted later.
        const double x0 = cx + dir * 128, x1 = cx + dir * 192;
        cairo_move_to(cr, x0, cy - 24);
        cairo_line_to(cr, x1, cy - 24);
        // This point pulls the outer edge in by 18 units and cuts the swallowtail notch.
        cairo_line_to(cr, x1 - dir * 18, cy + 4);
        cairo_line_to(cr, x1, cy + 32);
        cairo_line_to(cr, x0, cy + 32);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - 24, 0, cy + 32);
        AddStop(g, 0.0, Hex(0xC8231C));
        AddStop(g, 1.0, Hex(0x6E0A08));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // The fold where the tail goes behind the band.
        cairo_move_to(cr, cx + dir * 128, cy + 32);
        cairo_line_to(cr, cx + dir * 150, cy + 32);
        cairo_line_to(cr, cx + dir * 150, cy + 44);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.3, 0.02, 0.02);
        cairo_fill(cr);
    };
    tail(-1);
    tail(1);

    // Only the alpha of this canvas matters, so the fill keeps the default colour. The shadow goes
    // on after the tails, so it falls on them as well, and before the band that covers its middle.
    Canvas bandShape(w, h);
    RoundedRectPath(bandShape.Cr(), cx - 150, cy - 40, 300, 84, 8);
    cairo_fill(bandShape.Cr());
    PaintShadow(c, bandShape, 0, 4, 5, Hex(0x000000, 0.5));
    RoundedRectPath(cr, cx - 150, cy - 40, 300, 84, 8);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, cy - 40, 0, cy + 44);
    AddStop(band, 0.0, Hex(0xFF6A4A));
    AddStop(band, 0.45, Hex(0xE02A1E));
    AddStop(band, 1.0, Hex(0x8E0E0A));
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    // Gold trim.
    cairo_set_line_width(cr, 3);
    // The trim is the band's rectangle drawn in by 6 units on every side; the darker stroke after
    // it follows the band's own edge.
    RoundedRectPath(cr, cx - 144, cy - 34, 288, 72, 5);
    cairo_set_source_rgb(cr, 1.0, 0.82, 0.3);
    cairo_stroke(cr);
    RoundedRectPath(cr, cx - 150, cy - 40, 300, 84, 8);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgb(cr, 0.35, 0.02, 0.0);
    cairo_stroke(cr);
    // Satin highlight.
    RoundedRectPath(cr, cx - 140, cy - 36, 280, 22, 6);
    cairo_pattern_t* satin = cairo_pattern_create_linear(0, cy - 36, 0, cy - 14);
    AddStop(satin, 0.0, Rgba{1, 1, 1, 0.45});
    AddStop(satin, 1.0, Rgba{1, 1, 1, 0.0});
    cairo_set_source(cr, satin);
    cairo_fill(cr);
    cairo_pattern_destroy(satin);

    // The word is the program's, in the player's language.

    // Stars in the corners and a scatter of sparkles.
    for (int i = 0; i < 2; ++i) {
        const double sx = i == 0 ? cx - 118 : cx + 118;
        // The band runs from cy - 40 to cy + 44, so cy + 2 is its true middle.
        StarPath(cr, sx, cy + 2, 5, 15, 6.5);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - 15, 0, cy + 17);
        AddStop(g, 0.0, Hex(0xFFF6B0));
        AddStop(g, 1.0, Hex(0xE89A10));
        cairo_set_source(cr, g);
        // The path is kept after filling so that the outline below follows the same star.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_set_line_width(cr, 1.2);
        cairo_set_source_rgb(cr, 0.45, 0.2, 0.0);
        cairo_stroke(cr);
    }
    // A constant seed drives the sparkles' opacity. The rows of spots are x, y and radius in
    // canvas units.
    Rng rng(4242);
    const double spots[7][3] = {{60, 28, 9}, {340, 24, 11}, {112, 146, 7}, {300, 150, 8},
                                {20, 96, 6}, {384, 88, 7},  {200, 14, 8}};
    for (const auto& s : spots)
        Sparkle(cr, s[0], s[1], s[2], rng.Range(0.8, 1.0));
    return c;
}

Canvas DrawChessWin()
{
    const int w = 256, h = 208;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    // The wreath, plate and rays share this centre, set below the canvas middle of 104 to leave
    // room for the crown.
    const double cx = w / 2.0, cy = 118;

    Rays(cr, cx, cy, 120, 20, Hex(0xFFE680, 0.45));

    // Laurel wreath: two branches rising from the bottom, leaves pointing up the branch.
    Canvas wreath(w, h);
    // The wreath gets a canvas of its own so that its leaves cast one joint shadow instead of
    // darkening one another.
    cairo_t* wc = wreath.Cr();
    const double wr = 80;
    cairo_set_line_cap(wc, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        const double a0 = M_PI / 2 + side * 0.3, a1 = M_PI / 2 + side * 2.4;
        cairo_new_path(wc);
        if (side < 0)
            cairo_arc(wc, cx, cy, wr, a0, a1);
        else
            cairo_arc_negative(wc, cx, cy, wr, a0, a1);
        cairo_set_line_width(wc, 3.5);
        cairo_set_source_rgb(wc, 0.55, 0.36, 0.05);
        cairo_stroke(wc);
    }
    cairo_new_path(wc);
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 10; ++i) {
            const double t = i / 9.0;
            // Angles start from the bottom of the circle, as y grows downwards. The ten steps go
            // from 0.35 to 2.4 radians away from it, mirrored by side.
            const double a = M_PI / 2 + side * (0.35 + t * 2.05);
            const double x = cx + wr * std::cos(a), y = cy + wr * std::sin(a);
            // Direction of growth along the branch, and the outward normal.
            const double tx = -std::sin(a) * side, ty = std::cos(a) * side;
            const double nx = std::cos(a), ny = std::sin(a);
            // Leaves shrink from 27 units at the bottom to 18 at the top.
            const double len = 27 - t * 9;
            // Each step adds a pair: one leaf leaning outwards by atan(0.75), about 37 degrees
            // from the direction of growth, and a slightly shorter one leaning inwards by
            // atan(0.6), about 31 degrees.
            LeafPath(wc, x, y, std::atan2(ty + 0.75 * ny, tx + 0.75 * nx), len, len * 0.3);
            LeafPath(wc, x, y, std::atan2(ty - 0.6 * ny, tx - 0.6 * nx), len * 0.85, len * 0.28);
        }
    // One gradient spans the whole ring, so a leaf's shade depends on its height in the picture,
    // pale at the top and brown at the bottom.
    cairo_pattern_t* leaf = cairo_pattern_create_linear(0, cy - wr, 0, cy + wr);
    AddStop(leaf, 0.0, Hex(0xFFF0A0));
    AddStop(leaf, 0.5, Hex(0xE8B030));
    AddStop(leaf, 1.0, Hex(0x9A640A));
    cairo_set_source(wc, leaf);
    cairo_fill_preserve(wc);
    cairo_pattern_destroy(leaf);
    cairo_set_line_width(wc, 0.9);
    cairo_set_source_rgba(wc, 0.4, 0.22, 0.0, 0.9);
    cairo_stroke(wc);
    // The shadow has to reach the picture before the wreath itself, or it would darken the leaves.
    PaintShadow(c, wreath, 2, 3, 3, Hex(0x000000, 0.5));
    Composite(c, wreath, 0, 0);

    // Crown on top.
    const double top = 8, crownW = 76, crownH = 46;
    // The outline runs from the lower left over three points with two dips between them. The outer
    // points lean 4 units beyond the base, and the middle one is 10 units higher than they are.
    cairo_move_to(cr, cx - crownW / 2, top + crownH);
    cairo_line_to(cr, cx - crownW / 2 - 4, top + 12);
    cairo_line_to(cr, cx - crownW / 4, top + 26);
    cairo_line_to(cr, cx, top + 2);
    cairo_line_to(cr, cx + crownW / 4, top + 26);
    cairo_line_to(cr, cx + crownW / 2 + 4, top + 12);
    cairo_line_to(cr, cx + crownW / 2, top + crownH);
    cairo_close_path(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, top, 0, top + crownH);
    AddStop(gold, 0.0, Hex(0xFFF6B8));
    AddStop(gold, 0.55, Hex(0xF0B52C));
    AddStop(gold, 1.0, Hex(0x9A640A));
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgb(cr, 0.4, 0.22, 0.0);
    cairo_stroke(cr);
    cairo_pattern_destroy(gold);
    // The jewels are centred within 2 units of the crown's points and painted last, so they cover
    // the sharp tips.
    GlossyDisc(cr, cx, top + 4, 5, Hex(0xFFFFFF), Hex(0xE0303A), Hex(0x6A0A10), 0.8);
    GlossyDisc(cr, cx - crownW / 2 - 4, top + 10, 4, Hex(0xFFFFFF), Hex(0x2F7BE0), Hex(0x0A2A6A), 0.8);
    GlossyDisc(cr, cx + crownW / 2 + 4, top + 10, 4, Hex(0xFFFFFF), Hex(0x2F7BE0), Hex(0x0A2A6A), 0.8);

    // Name plate.
    Canvas plate(w, h);
    // The plate comes after the wreath and the crown, so its shadow falls across the leaves it
    // overlaps.
    RoundedRectPath(plate.Cr(), cx - 72, cy - 26, 144, 60, 10);
    cairo_fill(plate.Cr());
    PaintShadow(c, plate, 0, 3, 4, Hex(0x000000, 0.5));
    RoundedRectPath(cr, cx - 72, cy - 26, 144, 60, 10);
    cairo_pattern_t* blue = cairo_pattern_create_linear(0, cy - 26, 0, cy + 34);
    AddStop(blue, 0.0, Hex(0x4A86E8));
    AddStop(blue, 1.0, Hex(0x0E2C6E));
    cairo_set_source(cr, blue);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(blue);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 1.0, 0.82, 0.3);
    cairo_stroke(cr);
    RoundedRectPath(cr, cx - 66, cy - 22, 132, 18, 6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    // The word is the program's, in the player's language.

    Sparkle(cr, 34, 44, 9, 1.0);
    Sparkle(cr, 224, 58, 8, 0.9);
    Sparkle(cr, 210, 186, 7, 0.9);
    Sparkle(cr, 44, 176, 6, 0.85);
    return c;
}

Canvas DrawGameOver()
{
    // The plate spans y = 12 to 98 of 112, which leaves 14 rows below it for the shadow, moved
    // down 4 and blurred by 5.
    const int w = 320, h = 112;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    Canvas shape(w, h);
    RoundedRectPath(shape.Cr(), 10, 12, w - 20, h - 26, 16);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 0, 4, 5, Hex(0x000000, 0.55));

    RoundedRectPath(cr, 10, 12, w - 20, h - 26, 16);
    cairo_pattern_t* slate = cairo_pattern_create_linear(0, 12, 0, h - 14);
    AddStop(slate, 0.0, Hex(0x4A5366));
    AddStop(slate, 0.5, Hex(0x232936));
    AddStop(slate, 1.0, Hex(0x10131A));
    cairo_set_source(cr, slate);
    cairo_fill(cr);
    cairo_pattern_destroy(slate);
    // The red line runs 5 units inside the plate's edge, with a corner radius 4 smaller to suit
    // the inset.
    RoundedRectPath(cr, 15, 17, w - 30, h - 36, 12);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgb(cr, 0.93, 0.3, 0.22);
    cairo_stroke(cr);
    RoundedRectPath(cr, 10, 12, w - 20, h - 26, 16);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.07);
    cairo_stroke(cr);
    RoundedRectPath(cr, 20, 18, w - 40, 26, 10);
    // The gloss fades to nothing exactly at its lower edge, y = 44, so no border shows there.
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 18, 0, 44);
    AddStop(gloss, 0.0, Rgba{1, 1, 1, 0.28});
    AddStop(gloss, 1.0, Rgba{1, 1, 1, 0.0});
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);

    // The words ("game over", "solved") are the program's, in the player's language.
    return c;
}

} // namespace assetgen
