/*
 * Composes the round medallions and the shield from back to front: a blurred shadow, the coloured
 * field, the motif, then metalwork and reflections. The medallions share the helpers in the
 * unnamed namespace, which centre their work on the emblem canvas and paint straight over what is
 * there, so the order of calls decides what covers what. The shield has its own canvas size and
 * one outline routine, reused at several insets for shadow, rim, clip and edge lines. Each drawing
 * function returns its own Canvas.
 */
#include "pictures/EmblemPictures.h"

#include "pictures/Drawing.h"
#include "pictures/StonePictures.h"

#include <cmath>

namespace assetgen {

namespace {

// Centre of the square emblem canvas on both axes, 64 for a size of 128.
constexpr double kC = kEmblemSize / 2.0;

// Metal ring: outer bevel, engraved groove and a row of beads.
void MetalRing(Canvas& c, double outer, double inner, const Rgba& light, const Rgba& mid, const Rgba& dark)
{
    cairo_t* cr = c.Cr();
    cairo_pattern_t* metal = cairo_pattern_create_linear(kC - outer, kC - outer, kC + outer, kC + outer);
    AddStop(metal, 0.0, light);
    AddStop(metal, 0.45, mid);
    AddStop(metal, 0.55, Shade(mid, 1.12));
    AddStop(metal, 1.0, dark);
    cairo_arc(cr, kC, kC, outer, 0, 2 * M_PI);
    // The inner circle runs the opposite way so that cairo's default winding rule leaves a hole.
    // With both arcs in one direction the metal would cover the field and the motif.
    cairo_arc_negative(cr, kC, kC, inner, 2 * M_PI, 0);
    cairo_set_source(cr, metal);
    cairo_fill(cr);
    cairo_pattern_destroy(metal);

    // Inner bevel runs the other way so the ring reads as raised.
    cairo_pattern_t* bevel = cairo_pattern_create_linear(kC - inner, kC - inner, kC + inner, kC + inner);
    AddStop(bevel, 0.0, Shade(dark, 0.9));
    AddStop(bevel, 1.0, light);
    cairo_arc(cr, kC, kC, inner + 2.5, 0, 2 * M_PI);
    cairo_arc_negative(cr, kC, kC, inner, 2 * M_PI, 0);
    cairo_set_source(cr, bevel);
    cairo_fill(cr);
    cairo_pattern_destroy(bevel);

    // With radii 58 and 47 the beads sit at 53.5 and reach from 51.6 to 55.4, clear of the bevel
    // that ends at 49.5 and of the dark edge line.
    const double beadR = (outer + inner) / 2 + 1.0;
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * M_PI * i / 24;
        const double x = kC + beadR * std::cos(a), y = kC + beadR * std::sin(a);
        GlossyDisc(cr, x, y, 1.9, Shade(light, 1.15), mid, Shade(dark, 0.8), 0.0);
    }
    // Half a unit inwards keeps the one-unit line within the ring, from 57 to 58.
    cairo_arc(cr, kC, kC, outer - 0.5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_stroke(cr);
}

// Field of the medallion: a domed enamel disc.
void Field(cairo_t* cr, double r, const Rgba& light, const Rgba& dark)
{
    // The gradient's small start circle lies up and to the left, which places the bright spot
    // there; it stays inside the outer circle, as 0.46 r + 0.1 r is less than r.
    cairo_pattern_t* p = cairo_pattern_create_radial(kC - r * 0.3, kC - r * 0.35, r * 0.1, kC, kC, r);
    AddStop(p, 0.0, light);
    AddStop(p, 1.0, dark);
    cairo_arc(cr, kC, kC, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The glass-like dome over the whole medallion: a soft reflection in its upper half.
void Dome(cairo_t* cr, double r)
{
    cairo_save(cr);
    cairo_arc(cr, kC, kC, r, 0, 2 * M_PI);
    cairo_clip(cr);
    // This inner save covers only the building of the path. The finished ellipse keeps its
    // squashed shape after the restore, while the gradient below is laid out in unscaled
    // coordinates.
    cairo_save(cr);
    cairo_translate(cr, kC, kC - r * 0.42);
    cairo_scale(cr, 1.0, 0.58);
    cairo_arc(cr, 0, 0, r * 0.86, 0, 2 * M_PI);
    cairo_restore(cr);
    // The ellipse ends at about 0.08 r below the centre, where the gradient has fallen to an alpha
    // near 0.04, so its lower edge hardly shows.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kC - r, 0, kC + r * 0.2);
    AddStop(g, 0.0, Rgba{1, 1, 1, 0.38});
    AddStop(g, 1.0, Rgba{1, 1, 1, 0.0});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Fills a disc on a scratch canvas and lets PaintShadow blur and tint its alpha. It has to run
// before the rest of the emblem is painted, or the shadow would darken the finished picture.
void MedallionShadow(Canvas& c, double r)
{
    Canvas shape(kEmblemSize, kEmblemSize);
    cairo_arc(shape.Cr(), kC, kC, r, 0, 2 * M_PI);
    cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 1.5, 3.0, 5, Hex(0x000000, 0.5));
}

// Builds the outline without painting it; the caller fills or strokes. The body has three tips
// with two valleys between them, and the outer tips lean out by 4% of the width. For h = 50 and cy
// = 66 the body runs from 41 to 80 and the band from 81.5 to 91.5, leaving a narrow gap.
void CrownPath(cairo_t* cr, double cx, double cy, double w, double h)
{
    const double l = cx - w / 2, r = cx + w / 2, top = cy - h / 2, base = cy + h / 2;
    const double band = base - h * 0.22;
    cairo_new_path(cr);
    cairo_move_to(cr, l, band);
    cairo_line_to(cr, l - w * 0.04, top + h * 0.22);
    cairo_line_to(cr, l + w * 0.25, top + h * 0.52);
    cairo_line_to(cr, cx, top);
    cairo_line_to(cr, r - w * 0.25, top + h * 0.52);
    cairo_line_to(cr, r + w * 0.04, top + h * 0.22);
    cairo_line_to(cr, r, band);
    cairo_close_path(cr);
    RoundedRectPath(cr, l - w * 0.02, band + h * 0.03, w * 1.04, h * 0.2, h * 0.05);
}

} // namespace

Canvas DrawStoneEmblem(bool white)
{
    Canvas c(kEmblemSize, kEmblemSize);
    const double outer = 58, inner = 47;
    MedallionShadow(c, outer);
    cairo_t* cr = c.Cr();
    if (white)
        Field(cr, inner, Hex(0x3B6FB6), Hex(0x0E2248));
    else
        Field(cr, inner, Hex(0xD8463C), Hex(0x5A0E0C));
    // Engraved board lines behind the stone.
    cairo_save(cr);
    cairo_arc(cr, kC, kC, inner - 1, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.2);
    // Seven lines each way, 13 apart, reach 39 from the centre. They are drawn over-long and cut
    // to the disc by the clip.
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, kC + i * 13, kC - inner);
        cairo_line_to(cr, kC + i * 13, kC + inner);
        cairo_move_to(cr, kC - inner, kC + i * 13);
        cairo_line_to(cr, kC + inner, kC + i * 13);
    }
    cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.22);
    // One stroke for the whole grid keeps the translucent lines from getting brighter where they
    // cross.
    cairo_stroke(cr);
    cairo_restore(cr);

    Canvas stone = white ? DrawWhiteStone() : DrawBlackStone();
    cairo_save(cr);
    const double s = 1.22;
    // Moves the stone's point (31, 31) onto the medallion's centre: 64 - 31 * 1.22 = 26.18, and
    // 26.18 + 31 * 1.22 = 64. The translation comes before the scale, so it is in canvas units.
    cairo_translate(cr, kC - 31 * s, kC - 31 * s);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, stone.Surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    // The ring begins where the field ends and goes on after the stone; the dome that follows is
    // clipped to the inner radius and leaves the metal without a reflection.
    MetalRing(c, outer, inner, Hex(0xFFF1B0), Hex(0xD4A537), Hex(0x7A5410));
    Dome(cr, inner);
    return c;
}

Canvas DrawCrownEmblem(bool white)
{
    Canvas c(kEmblemSize, kEmblemSize);
    const double outer = 58, inner = 47;
    MedallionShadow(c, outer);
    cairo_t* cr = c.Cr();
    if (white)
        Field(cr, inner, Hex(0xFFFDF4), Hex(0xC9BFA6));
    else
        Field(cr, inner, Hex(0x4A4D57), Hex(0x0B0B0F));

    const Rgba crownLight = white ? Hex(0xFFE27A) : Hex(0xFFFFFF);
    const Rgba crownMid = white ? Hex(0xD9A11E) : Hex(0xC9CDD6);
    const Rgba crownDark = white ? Hex(0x8A5A06) : Hex(0x6F7480);
    const double cw = 58, ch = 50, cy = kC + 2;
    // Drop shadow of the crown on the enamel.
    cairo_save(cr);
    // A shifted translucent copy of the outline serves as a hard-edged shadow; the restore removes
    // the shift before the crown itself is built.
    cairo_translate(cr, 1.5, 2.5);
    CrownPath(cr, kC, cy, cw, ch);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    CrownPath(cr, kC, cy, cw, ch);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - ch / 2, 0, cy + ch / 2);
    AddStop(g, 0.0, crownLight);
    AddStop(g, 0.55, crownMid);
    AddStop(g, 1.0, crownDark);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetSource(cr, Shade(crownDark, 0.6));
    cairo_stroke(cr);
    // Balls on the points and jewels on the band.
    const double top = cy - ch / 2;
    // These points repeat the proportions used in CrownPath, so a change to the crown's shape has
    // to be made in both places. Entries 1 and 3 are the valleys, which get no ball.
    const double tips[5][2] = {{kC - cw / 2 - cw * 0.04, top + ch * 0.22}, {kC - cw * 0.25, top + ch * 0.52},
                               {kC, top},
                               {kC + cw * 0.25, top + ch * 0.52}, {kC + cw / 2 + cw * 0.04, top + ch * 0.22}};
    for (int i = 0; i < 5; ++i)
        if (i != 1 && i != 3)
            GlossyDisc(cr, tips[i][0], tips[i][1] - 2.5, 4.0, crownLight, crownMid, crownDark, 0.7);
    // Middle of the band: 66 + 25 - 11 + 6.5 = 86.5, halfway between 81.5 and 91.5.
    const double bandY = cy + ch / 2 - ch * 0.22 + ch * 0.13;
    const Rgba gems[3] = {Hex(0xE0303A), Hex(0x2F7BE0), Hex(0xE0303A)};
    for (int i = 0; i < 3; ++i)
        GlossyDisc(cr, kC + (i - 1) * 16, bandY, 3.6, Shade(gems[i], 1.6), gems[i], Shade(gems[i], 0.4), 0.8);

    if (white)
        MetalRing(c, outer, inner, Hex(0xFFF1B0), Hex(0xD4A537), Hex(0x7A5410));
    else
        MetalRing(c, outer, inner, Hex(0xFFFFFF), Hex(0xA9AEB8), Hex(0x4A4F58));
    Dome(cr, inner);
    return c;
}

Canvas DrawShield()
{
    const int w = 150, h = 172;
    Canvas c(w, h);
    // Replaces the current path with the shield outline moved inwards by `inset`. The control
    // points mirror each other about the vertical centre line, so a change on one side needs its
    // twin on the other.
    auto shieldPath = [&](cairo_t* cr, double inset) {
        const double l = 8 + inset, r = w - 8 - inset, t = 8 + inset, b = h - 8 - inset;
        const double cx = w / 2.0;
        cairo_new_path(cr);
        cairo_move_to(cr, l, t + 10);
        cairo_curve_to(cr, l + 25, t + 8, cx - 20, t + 2, cx, t - 2);
        cairo_curve_to(cr, cx + 20, t + 2, r - 25, t + 8, r, t + 10);
        cairo_curve_to(cr, r + 1, t + (b - t) * 0.45, r - 12, b - 38, cx, b);
        cairo_curve_to(cr, l + 12, b - 38, l - 1, t + (b - t) * 0.45, l, t + 10);
        cairo_close_path(cr);
    };
    Canvas shape(w, h);
    shieldPath(shape.Cr(), 0);
    cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 2, 4, 5, Hex(0x000000, 0.5));

    cairo_t* cr = c.Cr();
    // Steel rim.
    shieldPath(cr, 0);
    cairo_pattern_t* steel = cairo_pattern_create_linear(0, 0, w, h);
    AddStop(steel, 0.0, Hex(0xF4F6FA));
    AddStop(steel, 0.45, Hex(0x9CA3AF));
    AddStop(steel, 0.55, Hex(0xC5CAD3));
    AddStop(steel, 1.0, Hex(0x4B515C));
    // The steel fills the whole shield; the field painted later within an inset of 9 leaves only
    // the border visible as a rim.
    cairo_set_source(cr, steel);
    cairo_fill(cr);
    cairo_pattern_destroy(steel);

    // The field, halved.
    const double cx = w / 2.0;
    cairo_save(cr);
    shieldPath(cr, 9);
    cairo_clip(cr);
    cairo_pattern_t* whiteHalf = cairo_pattern_create_linear(0, 0, cx, h);
    AddStop(whiteHalf, 0.0, Hex(0xFFFFFF));
    AddStop(whiteHalf, 1.0, Hex(0xCFCABD));
    // The halves are plain rectangles because the clip supplies the shield's shape. Their join at
    // x = 75 disappears under the gold strip from 70 to 80.
    cairo_rectangle(cr, 0, 0, cx, h);
    cairo_set_source(cr, whiteHalf);
    cairo_fill(cr);
    cairo_pattern_destroy(whiteHalf);
    cairo_pattern_t* blackHalf = cairo_pattern_create_linear(cx, 0, w, h);
    AddStop(blackHalf, 0.0, Hex(0x3C3F47));
    AddStop(blackHalf, 1.0, Hex(0x08080A));
    cairo_rectangle(cr, cx, 0, cx, h);
    cairo_set_source(cr, blackHalf);
    cairo_fill(cr);
    cairo_pattern_destroy(blackHalf);
    // Gold pale down the middle.
    cairo_pattern_t* gold = cairo_pattern_create_linear(cx - 5, 0, cx + 5, 0);
    AddStop(gold, 0.0, Hex(0x8A5E0E));
    AddStop(gold, 0.4, Hex(0xFFE38A));
    AddStop(gold, 1.0, Hex(0xA8760F));
    cairo_rectangle(cr, cx - 5, 0, 10, h);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    // Sheen over the field.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, w * 0.8, h * 0.6);
    AddStop(sheen, 0.0, Rgba{1, 1, 1, 0.30});
    AddStop(sheen, 0.5, Rgba{1, 1, 1, 0.0});
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    // Drops the clip, which would otherwise cut off the outer half of the edge line and most of
    // the rim's details.
    cairo_restore(cr);

    // Inner edge line and rivets.
    shieldPath(cr, 9);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_stroke(cr);
    shieldPath(cr, 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.12, 0.7);
    cairo_stroke(cr);
    const double rivets[6][2] = {{18, 20}, {w - 18.0, 20}, {14, 70}, {w - 14.0, 70}, {33, 124}, {w - 33.0, 124}};
    for (const auto& p : rivets)
        GlossyDisc(cr, p[0], p[1], 3.0, Hex(0xFFFFFF), Hex(0xA0A6B0), Hex(0x3A3F48), 0.6);
    // Boss in the centre.
    GlossyDisc(cr, cx, h * 0.44, 12, Hex(0xFFF3B8), Hex(0xD9A832), Hex(0x6E4A08), 0.8);
    return c;
}

} // namespace assetgen
