/*
 * Draws the pictures of a stone-flicking game in code and writes them out as one 600 x 600 board
 * picture and one sprite sheet. Each drawing function builds its own canvas and returns it, so
 * they share no state and can run in any order. The discs and the two angular obstacles are
 * layered from the back: a shadow made from a plain silhouette, then the shaded face, then surface
 * detail. MakeHitStoneResources at the end calls them all, files each small picture under its
 * frame name and reports whether both outputs were written.
 */
#include "scenes/HitStoneResources.h"

#include "pictures/Drawing.h"
#include "sheet/SpriteSheet.h"

#include <cmath>
#include "hit_stone/MxHitStoneResources.h"

namespace assetgen {

namespace {

// Bodies are 36 units across (radius 18) and drawn at scale 1.2; the pictures match the shapes.
constexpr int kDisc = 40;
// Half a pixel up and left of the middle of the 40-pixel canvas. With radius 17.6 the disc spans
// 1.9 to 37.1, so 1.9 pixels stay free at the left and top and 2.9 at the right and bottom, where
// the shadow falls.
constexpr double kDiscCentre = 19.5;
constexpr double kDiscRadius = 17.6;

// Takes the radius so the shadow can follow the disc that will cover it. It has to run before the
// face is drawn, because it paints straight onto c.
void DiscShadow(Canvas& c, double r)
{
    Canvas shape(c.Width(), c.Height());
    // The silhouette goes on a scratch canvas of the same size, so its coordinates match those of
    // c. Its black is only a shape; the shadow's own colour and opacity are passed to PaintShadow.
    cairo_arc(shape.Cr(), kDiscCentre, kDiscCentre, r, 0, 2 * M_PI);
    cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 1.0, 1.6, 2, Hex(0x000000, 0.6));
}

// A flat playing disc: glossy face, a turned groove and a centre boss.
Canvas DrawStoneDisc(const Rgba& light, const Rgba& base, const Rgba& dark, const Rgba& groove, double specular)
{
    Canvas c(kDisc, kDisc);
    DiscShadow(c, kDiscRadius);
    cairo_t* cr = c.Cr();
    GlossyDisc(cr, kDiscCentre, kDiscCentre, kDiscRadius, light, base, dark, specular);
    cairo_set_line_width(cr, 1.4);
    SetSource(cr, groove);
    // The groove lies at 17.6 x 0.68, about 12 pixels from the centre.
    cairo_arc(cr, kDiscCentre, kDiscCentre, kDiscRadius * 0.68, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.8);
    SetSource(cr, Rgba{1, 1, 1, 0.25});
    // The same circle again, thinner, faintly white and shifted down and right, so the groove's
    // lower right edge seems to catch the light. It must follow the dark stroke, which would
    // otherwise cover it.
    cairo_arc(cr, kDiscCentre + 0.6, kDiscCentre + 0.8, kDiscRadius * 0.68, 0, 2 * M_PI);
    cairo_stroke(cr);
    GlossyDisc(cr, kDiscCentre, kDiscCentre, kDiscRadius * 0.25, Shade(light, 1.1), base, dark, specular * 0.8);
    return c;
}

// A red-and-white striped bumper post seen from above.
Canvas DrawCircleBarrier()
{
    Canvas c(kDisc, kDisc);
    DiscShadow(c, kDiscRadius);
    cairo_t* cr = c.Cr();
    GlossyDisc(cr, kDiscCentre, kDiscCentre, kDiscRadius, Hex(0xFF8A80), Hex(0xC62828), Hex(0x5A0C0C), 0.5);
    cairo_set_line_width(cr, 3.0);
    SetSource(cr, Hex(0xFFF3E0, 0.9));
    // Radius 10.56 with a 3-pixel line covers about 9.1 to 12.1, which leaves red showing on both
    // sides: out to the rim at 17.6 and in to the yellow cap at 5.28.
    cairo_arc(cr, kDiscCentre, kDiscCentre, kDiscRadius * 0.6, 0, 2 * M_PI);
    cairo_stroke(cr);
    GlossyDisc(cr, kDiscCentre, kDiscCentre, kDiscRadius * 0.3, Hex(0xFFE082), Hex(0xFFA000), Hex(0x8D5A00), 0.6);
    return c;
}

// Wedge and block of polished metal: gradient face, bevelled edge.
void MetalFace(cairo_t* cr, double size, const Rgba& top, const Rgba& bottom)
{
    // Expects the outline to be the current path of cr already, and uses it up. The gradient runs
    // corner to corner over a square of the given size, not over the outline itself.
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 0, size, size);
    AddStop(face, 0.0, top);
    AddStop(face, 1.0, bottom);
    cairo_set_source(cr, face);
    // The path is preserved because the edge stroke below needs it again. The pattern can be
    // released at once, since the context holds its own reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    cairo_set_line_width(cr, 1.6);
    SetSource(cr, Hex(0x263238, 0.9));
    cairo_stroke(cr);
}

// The picture has to match the body's corners, so a body point (x, y) lands on pixel (20 + x, 20 -
// y): (0, 19) becomes (20, 1) and (19, -19) becomes (39, 39). Changing the body means changing
// these corners too.
Canvas DrawTriangleBarrier()
{
    const int size = 40;
    Canvas c(size, size);
    // Body points (0, 19), (19, -19), (-19, -19) with y up; the picture's y runs down.
    auto path = [](cairo_t* cr, double dx, double dy) {
        cairo_move_to(cr, 20 + dx, 1 + dy);
        cairo_line_to(cr, 39 + dx, 39 + dy);
        cairo_line_to(cr, 1 + dx, 39 + dy);
        cairo_close_path(cr);
    };
    // One path serves both the silhouette and the face, so the shadow cannot drift from the shape.
    Canvas shape(size, size);
    path(shape.Cr(), 0, 0);
    cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 1.0, 1.5, 2, Hex(0x000000, 0.55));
    cairo_t* cr = c.Cr();
    path(cr, 0, 0);
    MetalFace(cr, size, Hex(0x90CAF9), Hex(0x1565C0));
    // A smaller triangle inside the first, faintly white, reads as a raised face within the bevel.
    cairo_move_to(cr, 20, 9);
    cairo_line_to(cr, 32, 35);
    cairo_line_to(cr, 8, 35);
    cairo_close_path(cr);
    SetSource(cr, Rgba{1, 1, 1, 0.18});
    cairo_fill(cr);
    return c;
}

// The square runs from 1 to 39, 19 units each way from the picture's centre, the same reach as the
// triangle's corners.
Canvas DrawRectangleBarrier()
{
    const int size = 40;
    Canvas c(size, size);
    Canvas shape(size, size);
    cairo_rectangle(shape.Cr(), 1, 1, 38, 38);
    cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 1.0, 1.5, 2, Hex(0x000000, 0.55));
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 1, 1, 38, 38);
    MetalFace(cr, size, Hex(0xFFE0B2), Hex(0x8D6E63));
    // Wooden crate planks.
    cairo_set_line_width(cr, 1.0);
    SetSource(cr, Hex(0x4E342E, 0.6));
    // At a half-pixel height a 1-pixel line fills exactly one row: 13.5 covers 13 to 14. On a
    // whole number it would smear over two rows. Both lines are collected in one path and stroked
    // together.
    for (double y : {13.5, 26.5}) {
        cairo_move_to(cr, 2, y);
        cairo_line_to(cr, 38, y);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3.0);
    SetSource(cr, Hex(0x5D4037, 0.8));
    cairo_move_to(cr, 4, 4);
    cairo_line_to(cr, 36, 36);
    cairo_stroke(cr);
    return c;
}

// A soft blue ring left behind a sliding stone.
Canvas DrawBlueRing()
{
    Canvas c(40, 40);
    cairo_t* cr = c.Cr();
    // The gradient spans radii 10 to 19, so the stop at 0.55 puts the brightest blue near radius
    // 15. Both ends are fully transparent, and the inner colour also extends inwards, which keeps
    // the middle clear.
    cairo_pattern_t* ring = cairo_pattern_create_radial(20, 20, 10, 20, 20, 19);
    AddStop(ring, 0.0, Hex(0x40C4FF, 0.0));
    AddStop(ring, 0.55, Hex(0x80D8FF, 0.9));
    AddStop(ring, 0.75, Hex(0x0091EA, 0.7));
    AddStop(ring, 1.0, Hex(0x0091EA, 0.0));
    cairo_arc(cr, 20, 20, 19, 0, 2 * M_PI);
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);
    return c;
}

// The aiming arrow, pointing up from the middle of its bottom edge.
Canvas DrawAimArrow()
{
    const int w = 32, h = 64;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    auto path = [cr]() {
        cairo_move_to(cr, 16, 1);
        cairo_line_to(cr, 31, 22);
        cairo_line_to(cr, 21, 22);
        cairo_line_to(cr, 19, 63);
        cairo_line_to(cr, 13, 63);
        cairo_line_to(cr, 11, 22);
        cairo_line_to(cr, 1, 22);
        cairo_close_path(cr);
    };
    path();
    // Runs from the tip down to the tail, where the colour drops to 0.6 opacity so the arrow fades
    // towards its base.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(fill, 0.0, Hex(0xFFEB3B));
    AddStop(fill, 0.5, Hex(0xFF9800));
    AddStop(fill, 1.0, Hex(0xE65100, 0.6));
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 1.5);
    SetSource(cr, Hex(0x5D2A00, 0.9));
    cairo_stroke(cr);
    return c;
}

// The 600 x 600 table: a polished wooden frame around green baize with the two start rows,
// the centre line and a target rose in the middle.
Canvas DrawHitStoneBoard()
{
    const int side = 600;
    Canvas c(side, side);
    cairo_t* cr = c.Cr();
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, side, side);
    AddStop(wood, 0.0, Hex(0xA1672E));
    AddStop(wood, 0.5, Hex(0x7B4A1E));
    AddStop(wood, 1.0, Hex(0x5A3412));
    cairo_rectangle(cr, 0, 0, side, side);
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    // Grain.
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < 60; ++i) {
        // Sines of the index stand in for random numbers, so every run gives the same grain. Lines
        // sit about 10 pixels apart, with up to 3 pixels of wobble and an opacity of 0.12 to 0.20.
        // They cross the whole picture, but the baize drawn next leaves only the 22-pixel frame
        // showing.
        const double y = 5 + i * 10 + 3 * std::sin(i * 1.7);
        SetSource(cr, Hex(0x3E2208, 0.12 + 0.08 * std::fabs(std::sin(i * 0.9))));
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, 200, y + 4 * std::sin(i), 400, y - 4 * std::cos(i), side, y);
        cairo_stroke(cr);
    }
    // Baize with a soft vignette.
    const double inset = 22;
    // Darkens from radius 40 to 420. The baize corners are about 393 from the centre, roughly 0.93
    // of the way, so they come close to the darkest green while the middle of a side, at 278, is
    // only at 0.63.
    cairo_pattern_t* baize = cairo_pattern_create_radial(side / 2.0, side / 2.0, 40, side / 2.0, side / 2.0, 420);
    AddStop(baize, 0.0, Hex(0x2E9E5B));
    AddStop(baize, 0.7, Hex(0x1B7A43));
    AddStop(baize, 1.0, Hex(0x0E4F2A));
    cairo_rectangle(cr, inset, inset, side - 2 * inset, side - 2 * inset);
    cairo_set_source(cr, baize);
    cairo_fill(cr);
    cairo_pattern_destroy(baize);
    // Inner bevel of the frame.
    cairo_set_line_width(cr, 3.0);
    SetSource(cr, Hex(0x000000, 0.45));
    // Half the 3-pixel line width is added to the inset, so the stroke lies wholly on the baize,
    // from 22 to 25, and does not spill onto the wood.
    cairo_rectangle(cr, inset + 1.5, inset + 1.5, side - 2 * inset - 3, side - 2 * inset - 3);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.0);
    SetSource(cr, Hex(0xE0B27A, 0.8));
    // Placed 1 pixel in so that the full 2-pixel line stays inside the picture.
    cairo_rectangle(cr, 1, 1, side - 2, side - 2);
    cairo_stroke(cr);
    // Centre line and rose.
    SetSource(cr, Hex(0xFFFFFF, 0.35));
    cairo_set_line_width(cr, 2.0);
    cairo_move_to(cr, side / 2.0, inset + 10);
    cairo_line_to(cr, side / 2.0, side - inset - 10);
    cairo_stroke(cr);
    for (double r : {40.0, 80.0, 120.0}) {
        cairo_arc(cr, side / 2.0, side / 2.0, r, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    StarPath(cr, side / 2.0, side / 2.0, 8, 30, 10);
    SetSource(cr, Hex(0xFFF59D, 0.35));
    cairo_fill(cr);
    // Start marks of the two rows (x = 300 -+ 200, y = 100 .. 500).
    for (int row = 0; row < 5; ++row)
        for (double x : {100.0, 500.0}) {
            // Rows 0 to 4 give y = 100, 200, 300, 400 and 500. These places are fixed in the
            // picture, so they must be kept in step with the positions where the stones are set
            // down.
            cairo_arc(cr, x, 100.0 + 100.0 * row, 24, 0, 2 * M_PI);
            SetSource(cr, Hex(0xFFFFFF, 0.22));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    return c;
}

} // namespace

bool MakeHitStoneResources(const OutputDir& out)
{
    // The board is a picture of its own and does not go on the sheet with the small pieces.
    bool ok = DrawHitStoneBoard().WritePng(out.Prepare(std::string("graphic/") + MxHitStoneRes::kPictureHitStoneBoard));
    SpriteSheet sheet;
    // Black and white stones share one drawing function and differ only in colours and shine.
    sheet.Add(MxHitStoneRes::kFrameHsCircleBlack, DrawStoneDisc(Hex(0x70757E), Hex(0x22252B), Hex(0x050506), Hex(0x000000, 0.6), 0.45));
    sheet.Add(MxHitStoneRes::kFrameHsCircleWhite, DrawStoneDisc(Hex(0xFFFFFF), Hex(0xE4E2DA), Hex(0x9C978A), Hex(0x6D675A, 0.55), 0.7));
    sheet.Add(MxHitStoneRes::kFrameHsCircleBarrier, DrawCircleBarrier());
    sheet.Add(MxHitStoneRes::kFrameHsTriangleBarrier, DrawTriangleBarrier());
    sheet.Add(MxHitStoneRes::kFrameHsRectangleBarrier, DrawRectangleBarrier());
    sheet.Add(MxHitStoneRes::kFrameBlueRing, DrawBlueRing());
    sheet.Add(MxHitStoneRes::kFrameArrow, DrawAimArrow());
    // Write stands before "&& ok" on purpose: the other way round, a failed board would skip the
    // sheet through short-circuiting. The result is true only when both were written.
    ok = sheet.Write(out, std::string("graphic/") + MxHitStoneRes::kSheetHitStone, MxHitStoneRes::kPictureHitStone) && ok;
    return ok;
}

} // namespace assetgen
