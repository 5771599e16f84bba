/*
 * Draws a small jewelled gold crown on a transparent canvas and saves it as the checkers king
 * mark. One path function supplies the crown's outline both for the shadow's silhouette and for
 * the visible gold, so the two match. Light, tip balls and jewels are then placed with the same
 * proportions.
 */
#include "board/CheckerBoard.h"

#include "core/Canvas.h"
#include "pictures/Drawing.h"

#include <cmath>
#include "checker/MxCheckerResources.h"

namespace assetgen {

namespace {

constexpr int kMarkWidth = 40;
constexpr int kMarkHeight = 32;

// Five points with a ball on each tip, over a band; (l, top) to (r, base) is the whole crown.
void KingCrownPath(cairo_t* cr, double l, double r, double top, double base)
{
    const double w = r - l, h = base - top;
    // The band takes the lowest 30 percent of the height. DrawKingMark repeats this factor and
    // those of the tips, so a change here must be made there too.
    const double band = base - h * 0.3;
    // Drops any path left in the context, since the caller's next fill would paint it along with
    // the crown.
    cairo_new_path(cr);
    cairo_move_to(cr, l + w * 0.04, band);
    cairo_line_to(cr, l, top + h * 0.2);
    cairo_line_to(cr, l + w * 0.27, top + h * 0.5);
    cairo_line_to(cr, l + w * 0.5, top + h * 0.06);
    cairo_line_to(cr, r - w * 0.27, top + h * 0.5);
    cairo_line_to(cr, r, top + h * 0.2);
    cairo_line_to(cr, r - w * 0.04, band);
    cairo_close_path(cr);
    RoundedRectPath(cr, l + w * 0.02, band, w * 0.96, h * 0.3, h * 0.08);
}

Canvas DrawKingMark()
{
    Canvas c(kMarkWidth, kMarkHeight);
    const double l = 5, r = kMarkWidth - 5, top = 5, base = kMarkHeight - 4;

    // The silhouette gets its own canvas so that the shadow can be derived from it and laid on the
    // result before the gold.
    Canvas shape(kMarkWidth, kMarkHeight);
    KingCrownPath(shape.Cr(), l, r, top, base);
    cairo_set_source_rgba(shape.Cr(), 0, 0, 0, 1);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 1.0, 1.5, 2, Hex(0x000000, 0.7));

    cairo_t* cr = c.Cr();
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, top, 0, base);
    AddStop(gold, 0.0, Hex(0xFFF3B0));
    AddStop(gold, 0.45, Hex(0xE8B530));
    AddStop(gold, 0.7, Hex(0xB07C12));
    AddStop(gold, 1.0, Hex(0x7A4E06));
    KingCrownPath(cr, l, r, top, base);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    cairo_set_line_width(cr, 1.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetSource(cr, Hex(0x4A2E02, 0.9));
    cairo_stroke(cr);

    // Light along the top of the band, a groove under it.
    const double band = base - (base - top) * 0.3;
    cairo_move_to(cr, l + 3, band + 1.2);
    cairo_line_to(cr, r - 3, band + 1.2);
    SetSource(cr, Hex(0xFFF8D0, 0.8));
    cairo_stroke(cr);

    // Balls on the tips and jewels in the band.
    const double w = r - l, h = base - top;
    // The tips repeat the path's outer and middle points. With a crown from 5 to 35 across and 5
    // to 28 down they are (5, 9.6), (20, 6.4) and (35, 9.6).
    const double tips[][2] = {{l, top + h * 0.2}, {l + w * 0.5, top + h * 0.06}, {r, top + h * 0.2}};
    for (const auto& tip : tips)
        GlossyDisc(cr, tip[0], tip[1], 2.4, Hex(0xFFFBE0), Hex(0xF0C040), Hex(0x8A5A06), 0.8);
    const struct {
        double x;
        Rgba light, base, dark;
    } jewels[] = {{l + w * 0.22, Hex(0x9FD0FF), Hex(0x2060D0), Hex(0x0A2060)},
                  {l + w * 0.5, Hex(0xFF9A9A), Hex(0xD01818), Hex(0x600808)},
                  {l + w * 0.78, Hex(0x9FFFB0), Hex(0x18A040), Hex(0x06501A)}};
    // Half of the band's 0.3 share is 0.15, which centres the jewels in it: 21.1 + 3.45 = 24.55.
    for (const auto& jewel : jewels)
        GlossyDisc(cr, jewel.x, band + h * 0.15, 2.3, jewel.light, jewel.base, jewel.dark, 0.9);
    return c;
}

} // namespace

bool MakeCheckerBoardResources(const OutputDir& out)
{
    return DrawKingMark().WritePng(out.Prepare(std::string("graphic/") + MxCheckerRes::kPictureKingMark));
}

} // namespace assetgen
