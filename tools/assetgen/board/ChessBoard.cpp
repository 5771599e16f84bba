/*
 * Makes the chess scene's pictures: a sheet of pieces and two signs, seven stone squares, and the
 * promotion buttons. Pieces are built in a 100 x 100 box centred on x = 50 from overlapping parts,
 * each of which is filled, shaded and outlined before the next one covers its edge. DrawPiece
 * scales that box to pixels and adds the shadow, and the signs and buttons reuse it for their
 * figures. The stone squares are computed pixel by pixel from seeded noise instead.
 */
#include "board/ChessBoard.h"

#include "core/Canvas.h"
#include "core/Noise.h"
#include "pictures/Drawing.h"
#include "sheet/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include "usa/MxUsaResources.h"

namespace assetgen {

namespace {

constexpr int kPiece = 64;
constexpr int kSquare = 70;

enum class Piece { King, Queen, Rook, Bishop, Knight, Pawn };

struct Wood {
    Rgba stops[5]; // left rim, highlight, body, shade, right rim
    Rgba outline;
    Rgba detail;
    double outlineWidth;
};

const Wood& Ivory()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Wood wood{{Hex(0xD9C8A4), Hex(0xFFFFF8), Hex(0xF2E5C6), Hex(0xC9B186), Hex(0x8F7650)},
                           Hex(0x3E2E1C), Hex(0x7A6244, 0.9), 2.6};
    return wood;
}

const Wood& Ebony()
{
    static const Wood wood{{Hex(0x3A2C24), Hex(0x8C7868), Hex(0x3B2D26), Hex(0x1A120E), Hex(0x070504)},
                           Hex(0x000000), Hex(0xB8A48E, 0.55), 2.6};
    return wood;
}

// The turned wood: a cylinder lit from the upper left, over the whole piece's width.
cairo_pattern_t* WoodPattern(const Wood& wood, double left, double right)
{
    // The caller owns the returned pattern and has to destroy it.
    cairo_pattern_t* p = cairo_pattern_create_linear(left, 0, right, 0);
    // The highlight sits at 0.26 of the width: for a span of 12 to 88 that is x = 31.8, left of
    // the middle, as light from the left requires.
    const double offsets[5] = {0.0, 0.26, 0.5, 0.8, 1.0};
    for (int i = 0; i < 5; ++i)
        AddStop(p, offsets[i], wood.stops[i]);
    return p;
}

// Fills the current path with the wood and outlines it; the drawing is in a 100 x 100 box.
void Part(cairo_t* cr, const Wood& wood, double left = 12, double right = 88)
{
    // Expects the finished shape as the current path and leaves the path empty, so parts can
    // follow one another directly. The wood spans the given range, not the part itself: a pawn's
    // head from 37 to 63 shows just the middle third of the gradient, as a narrow part of one
    // round piece should. Source, line width and join stay changed afterwards, so callers set
    // their own before drawing details.
    cairo_pattern_t* p = WoodPattern(wood, left, right);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source, so the pattern can be released here while
    // it is still in use.
    cairo_pattern_destroy(p);
    // A soft top light, so the rounded parts read as turned.
    cairo_pattern_t* top = cairo_pattern_create_linear(0, 0, 0, 100);
    // The shading runs over the height of the whole box, which lets separately painted parts share
    // one light: white fades out at y = 60 and black grows from there down to 100.
    AddStop(top, 0.0, Rgba{1, 1, 1, 0.18});
    AddStop(top, 0.6, Rgba{1, 1, 1, 0.0});
    AddStop(top, 1.0, Rgba{0, 0, 0, 0.18});
    cairo_set_source(cr, top);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(top);
    SetSource(cr, wood.outline);
    cairo_set_line_width(cr, wood.outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // The unit circle is stretched while the path is being built, and the restore drops the scale
    // but keeps the path. A later stroke would thus have an even width. Neither radius may be
    // zero, since cairo rejects such a scale and the context stays in error.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Wide foot with two rings, common to every piece.
void Base(cairo_t* cr, const Wood& wood, double halfWidth)
{
    // The narrow ring spans y 80 to 88 and the wide one starts at 86, so the second covers the
    // lower edge of the first. A half width of 28 gives 28 to 72 above and 22 to 78 below.
    RoundedRectPath(cr, 50 - halfWidth + 6, 80, 2 * (halfWidth - 6), 8, 3);
    Part(cr, wood);
    RoundedRectPath(cr, 50 - halfWidth, 86, 2 * halfWidth, 9, 3.5);
    Part(cr, wood);
}

// A stem widening from `topHalf` at `top` to `bottomHalf` at `bottom`, with concave sides.
void Stem(cairo_t* cr, const Wood& wood, double top, double topHalf, double bottom, double bottomHalf)
{
    const double mid = (top + bottom) * 0.5;
    cairo_move_to(cr, 50 - topHalf, top);
    // The control points lie straight below the top corner and straight above the bottom one, so
    // the side leaves both ends vertically. For the pawn, from 50 to 82, they are at y = 66 and
    // 72.4.
    cairo_curve_to(cr, 50 - topHalf, mid, 50 - bottomHalf, mid + (bottom - mid) * 0.4, 50 - bottomHalf, bottom);
    cairo_line_to(cr, 50 + bottomHalf, bottom);
    // The right side is the same curve mirrored and drawn upwards, hence the control points in
    // reverse order.
    cairo_curve_to(cr, 50 + bottomHalf, mid + (bottom - mid) * 0.4, 50 + topHalf, mid, 50 + topHalf, top);
    cairo_close_path(cr);
    Part(cr, wood);
}

void Collar(cairo_t* cr, const Wood& wood, double y, double halfWidth, double height)
{
    // Here y is the middle of the ring, not its top: y = 51 with height 7 covers 47.5 to 54.5.
    RoundedRectPath(cr, 50 - halfWidth, y - height * 0.5, 2 * halfWidth, height, height * 0.45);
    Part(cr, wood);
}

void DrawPawn(cairo_t* cr, const Wood& wood)
{
    // The paint order hides the joints. The base covers the stem's foot at 82, the collar its top
    // at 50, and the head comes last, resting on the collar. The other pieces with a stem are
    // layered in the same way.
    Stem(cr, wood, 50, 9, 82, 20);
    Base(cr, wood, 28);
    Collar(cr, wood, 51, 17, 7);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 36, 13, 0, 2 * M_PI);
    Part(cr, wood);
}

void DrawRook(cairo_t* cr, const Wood& wood)
{
    Stem(cr, wood, 38, 15, 82, 22);
    Base(cr, wood, 32);
    Collar(cr, wood, 39, 21, 7);
    // The turret with three merlons.
    cairo_move_to(cr, 30, 36);
    cairo_line_to(cr, 29, 14);
    cairo_line_to(cr, 38, 14);
    cairo_line_to(cr, 38, 21);
    cairo_line_to(cr, 45, 21);
    cairo_line_to(cr, 45, 14);
    cairo_line_to(cr, 55, 14);
    cairo_line_to(cr, 55, 21);
    cairo_line_to(cr, 62, 21);
    cairo_line_to(cr, 62, 14);
    cairo_line_to(cr, 71, 14);
    cairo_line_to(cr, 70, 36);
    cairo_close_path(cr);
    Part(cr, wood);
    // Details come after Part, which would otherwise replace their colour and line width and paint
    // over them.
    SetSource(cr, wood.detail);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, 31, 28);
    cairo_line_to(cr, 69, 28);
    cairo_stroke(cr);
}

void DrawBishop(cairo_t* cr, const Wood& wood)
{
    Stem(cr, wood, 56, 9, 82, 20);
    Base(cr, wood, 28);
    Collar(cr, wood, 58, 18, 7);
    Collar(cr, wood, 52, 13, 5);
    // The mitre: an egg pointed at the top.
    cairo_move_to(cr, 50, 14);
    cairo_curve_to(cr, 60, 22, 67, 32, 64, 42);
    cairo_curve_to(cr, 62, 48, 56, 50, 50, 50);
    cairo_curve_to(cr, 44, 50, 38, 48, 36, 42);
    cairo_curve_to(cr, 33, 32, 40, 22, 50, 14);
    cairo_close_path(cr);
    Part(cr, wood);
    // Its slit.
    SetSource(cr, wood.outline);
    cairo_set_line_width(cr, 3.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 46, 38);
    cairo_line_to(cr, 58, 25);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    // The ball spans 6.5 to 15.5 and so hides the mitre's sharp tip at 14.
    cairo_arc(cr, 50, 11, 4.5, 0, 2 * M_PI);
    Part(cr, wood);
}

void CrownBalls(cairo_t* cr, const Wood& wood, const double* xs, const double* ys, int count, double r)
{
    // Both arrays must hold at least count entries. Each ball is finished before the next, so it
    // gets its own outline.
    for (int i = 0; i < count; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, xs[i], ys[i], r, 0, 2 * M_PI);
        Part(cr, wood);
    }
}

void DrawQueen(cairo_t* cr, const Wood& wood)
{
    Stem(cr, wood, 50, 11, 82, 22);
    Base(cr, wood, 32);
    Collar(cr, wood, 52, 19, 7);
    // The crown: a cup flaring into five points.
    const double xs[5] = {27, 38, 50, 62, 73};
    const double ys[5] = {20, 14, 11, 14, 20};
    cairo_move_to(cr, 38, 48);
    cairo_curve_to(cr, 34, 40, 29, 32, xs[0], ys[0] + 2);
    cairo_line_to(cr, 36, 31);
    cairo_line_to(cr, xs[1], ys[1] + 2);
    cairo_line_to(cr, 44, 29);
    cairo_line_to(cr, xs[2], ys[2] + 2);
    cairo_line_to(cr, 56, 29);
    cairo_line_to(cr, xs[3], ys[3] + 2);
    cairo_line_to(cr, 64, 31);
    cairo_line_to(cr, xs[4], ys[4] + 2);
    cairo_curve_to(cr, 71, 32, 66, 40, 62, 48);
    cairo_close_path(cr);
    Part(cr, wood);
    CrownBalls(cr, wood, xs, ys, 5, 3.6);
    Collar(cr, wood, 45, 14, 5);
}

void DrawKing(cairo_t* cr, const Wood& wood)
{
    Stem(cr, wood, 52, 11, 82, 22);
    Base(cr, wood, 32);
    Collar(cr, wood, 54, 19, 7);
    // A rounded crown cup under the cross.
    cairo_move_to(cr, 38, 50);
    cairo_curve_to(cr, 30, 42, 25, 30, 32, 24);
    cairo_curve_to(cr, 38, 19, 45, 23, 50, 26);
    cairo_curve_to(cr, 55, 23, 62, 19, 68, 24);
    cairo_curve_to(cr, 75, 30, 70, 42, 62, 50);
    cairo_close_path(cr);
    Part(cr, wood);
    Collar(cr, wood, 47, 14, 5);
    SetSource(cr, wood.detail);
    cairo_set_line_width(cr, 1.6);
    // A thin groove down the middle of the cup, starting just under the dip where the cross will
    // stand.
    cairo_move_to(cr, 50, 27);
    cairo_line_to(cr, 50, 44);
    cairo_stroke(cr);
    // The cross.
    cairo_move_to(cr, 46.5, 25);
    cairo_line_to(cr, 46.5, 15);
    cairo_line_to(cr, 41, 15);
    cairo_line_to(cr, 41, 9);
    cairo_line_to(cr, 46.5, 9);
    cairo_line_to(cr, 46.5, 3);
    cairo_line_to(cr, 53.5, 3);
    cairo_line_to(cr, 53.5, 9);
    cairo_line_to(cr, 59, 9);
    cairo_line_to(cr, 59, 15);
    cairo_line_to(cr, 53.5, 15);
    cairo_line_to(cr, 53.5, 25);
    cairo_close_path(cr);
    Part(cr, wood);
}

void DrawKnight(cairo_t* cr, const Wood& wood)
{
    // The knight has no stem, so the neck runs straight into the foot: its lower edge at 81
    // overlaps the upper ring, which begins at 80.
    Base(cr, wood, 32);
    // The horse's head and neck, looking left.
    cairo_move_to(cr, 30, 81);
    cairo_curve_to(cr, 30, 70, 36, 62, 44, 55);  // chest up to the jaw
    cairo_curve_to(cr, 38, 53, 30, 56, 24, 57);  // under the jaw to the mouth
    cairo_curve_to(cr, 18, 58, 13, 54, 14, 49);  // chin and lips
    cairo_curve_to(cr, 14, 45, 17, 43, 18, 40);  // nose
    cairo_curve_to(cr, 22, 32, 28, 24, 36, 18);  // bridge of the nose
    cairo_line_to(cr, 37, 9);                     // front ear
    cairo_line_to(cr, 43, 15);
    cairo_line_to(cr, 48, 8);                     // back ear
    cairo_curve_to(cr, 50, 12, 51, 14, 52, 15);
    cairo_curve_to(cr, 66, 18, 76, 32, 76, 50);  // crest of the mane
    cairo_curve_to(cr, 76, 62, 72, 72, 72, 81);  // back of the neck
    cairo_close_path(cr);
    // The head reaches from 14 to 76, off centre to the left, so the wood's light is shifted to 14
    // to 80 to follow it.
    Part(cr, wood, 14, 80);
    // Eye, nostril and mane.
    SetSource(cr, wood.outline);
    Ellipse(cr, 34, 30, 3.2, 2.2);
    cairo_fill(cr);
    Ellipse(cr, 20, 46, 1.8, 1.4);
    cairo_fill(cr);
    SetSource(cr, wood.detail);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 5; ++i) {
        // The divisor is a double; integer division would give 0 for the first four strands and
        // pile them up. The strands step from (56, 20) to (70, 64), the middle one starting at
        // (63, 42).
        const double t = i / 4.0;
        const double x = 56 + 14 * t;
        const double y = 20 + 44 * t;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 6, y + 6);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, 24, 56);
    cairo_curve_to(cr, 30, 52, 34, 50, 38, 50);
    cairo_stroke(cr);
}

void DrawPieceShape(cairo_t* cr, Piece piece, const Wood& wood)
{
    switch (piece) {
    case Piece::King: DrawKing(cr, wood); break;
    case Piece::Queen: DrawQueen(cr, wood); break;
    case Piece::Rook: DrawRook(cr, wood); break;
    case Piece::Bishop: DrawBishop(cr, wood); break;
    case Piece::Knight: DrawKnight(cr, wood); break;
    case Piece::Pawn: DrawPawn(cr, wood); break;
    }
}

// The piece drawn into `size` x `size` pixels with a soft drop shadow.
Canvas DrawPiece(Piece piece, bool white, int size = kPiece)
{
    // The piece is drawn on its own canvas first, because its shadow is made from the finished
    // silhouette and has to lie under it.
    Canvas shape(size, size);
    cairo_t* cr = shape.Cr();
    // Maps the 100 box to the canvas, so 64 pixels give a factor of 0.64 and line widths shrink
    // along with the shape.
    cairo_scale(cr, size / 100.0, size / 100.0);
    DrawPieceShape(cr, piece, white ? Ivory() : Ebony());
    Canvas out(size, size);
    // The offsets grow with the size: 1.6 and 2.24 pixels at 64. The integer division gives 2 at
    // 64 and 1 at 44, and the max prevents 0 for sizes under 32.
    PaintShadow(out, shape, size * 0.025, size * 0.035, std::max(1, size / 32), Hex(0x000000, 0.55));
    Composite(out, shape, 0, 0);
    return out;
}

// --- squares

// Polished stone: a base tone, veins along a turbulent direction, a bevel on the edges.
Canvas DrawStoneSquare(const Rgba& light, const Rgba& dark, const Rgba& vein, double angle, double veinScale,
                       uint32_t seed)
{
    Canvas c(kSquare, kSquare);
    const ValueNoise noise(seed);
    // A second seed derived from the first keeps the clouds from following the veins.
    const ValueNoise cloud(seed * 7u + 3u);
    uint32_t* px = c.Pixels();
    const int stride = c.Stride();
    const double ca = std::cos(angle), sa = std::sin(angle);
    for (int y = 0; y < kSquare; ++y)
        for (int x = 0; x < kSquare; ++x) {
            // Position along the given angle; the veins run across this direction.
            const double u = x * ca + y * sa;
            const double turb = noise.Fractal(x * 0.045, y * 0.045, 4);
            // Veins lie where the sine crosses zero, every pi / veinScale along u: about 20 pixels
            // for 0.16. The turbulence shifts the crossings and makes the veins wander.
            const double band = std::fabs(std::sin(u * veinScale + turb * 9.0));
            // The high power keeps veins thin: a band of 0 gives 1, 0.1 gives about 0.39, and 0.5
            // almost nothing.
            const double veinAmount = std::pow(1.0 - band, 9.0);
            const double clouds = cloud.Fractal(x * 0.07, y * 0.07, 3);
            Rgba col = Mix(light, dark, std::clamp(clouds * 0.9, 0.0, 1.0));
            col = Mix(col, vein, std::clamp(veinAmount * 0.8, 0.0, 1.0));
            // Speckles of the stone.
            if (noise.At(x * 1.7 + 13.0, y * 1.7 + 5.0) > 0.93)
                col = Shade(col, 0.88);
            double shade = 1.0;
            // Distance to the nearest side, 0 on the outermost pixels; the bevel takes distances 0
            // and 1.
            const int edge = std::min(std::min(x, y), std::min(kSquare - 1 - x, kSquare - 1 - y));
            if (edge < 2)
                shade = (x < 2 || y < 2) && x < kSquare - 2 && y < kSquare - 2 ? 1.12 : 0.72;
            col = Shade(col, shade);
            px[y * stride + x] = PremultipliedPixel(col.r, col.g, col.b, 1.0);
        }
    // Must come between the direct pixel writes and the cairo drawing below, so that cairo works
    // on the new contents.
    c.MarkDirty();
    // A faint polish across the face.
    cairo_t* cr = c.Cr();
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 0, kSquare, kSquare);
    AddStop(gloss, 0.0, Rgba{1, 1, 1, 0.14});
    AddStop(gloss, 0.45, Rgba{1, 1, 1, 0.0});
    AddStop(gloss, 1.0, Rgba{0, 0, 0, 0.08});
    cairo_rectangle(cr, 0, 0, kSquare, kSquare);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    return c;
}

// --- signs


// A plaque with a gold rim and a word on it, a king's crown above for the mate.
Canvas DrawSign(const std::string& word, int width, int height, uint32_t light, uint32_t dark, bool crown)
{
    Canvas c(width, height);
    cairo_t* cr = c.Cr();
    // The crown needs 34 pixels of headroom. A 118 high sign with it keeps a plate of 76; an 84
    // high one without it keeps 70. The 8 below leave room for the shadow.
    const double top = crown ? 34 : 6;
    const double plateH = height - top - 8;
    // Body, rim and shine are collected on a separate canvas, so the plaque casts one shadow as a
    // whole.
    Canvas plate(width, height);
    cairo_t* pc = plate.Cr();
    RoundedRectPath(pc, 6, top, width - 12, plateH, plateH * 0.3);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, top, 0, top + plateH);
    AddStop(body, 0.0, Shade(Hex(light), 1.15));
    AddStop(body, 0.5, Hex(light));
    AddStop(body, 1.0, Hex(dark));
    cairo_set_source(pc, body);
    cairo_fill_preserve(pc);
    cairo_pattern_destroy(body);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, top, 0, top + plateH);
    AddStop(rim, 0.0, Hex(0xFFF1A8));
    AddStop(rim, 0.5, Hex(0xD4A020));
    AddStop(rim, 1.0, Hex(0x8A5A08));
    cairo_set_source(pc, rim);
    cairo_set_line_width(pc, 4);
    cairo_stroke(pc);
    RoundedRectPath(pc, 12, top + 6, width - 24, plateH * 0.42, plateH * 0.2);
    cairo_set_source_rgba(pc, 1, 1, 1, 0.16);
    cairo_fill(pc);
    PaintShadow(c, plate, 2, 4, 4, Hex(0x000000, 0.6));
    Composite(c, plate, 0, 0);
    if (crown) {
        Canvas king = DrawPiece(Piece::King, true, 56);
        // Half of the 56 pixel king is 28, which centres it. It reaches down to y = 56 and so
        // stands in front of the plate, which starts at 34.
        Composite(c, king, width * 0.5 - 28, 0);
    }
    // The word (check, checkmate) is the program's, in the player's language.
    (void)word;
    (void)cr;
    return c;
}

// --- promotion buttons

Canvas DrawPromotionButton(Piece piece, bool pressed)
{
    Canvas c(64, 64);
    cairo_t* cr = c.Cr();
    const double cy = pressed ? 33 : 32;
    cairo_arc(cr, 32, cy, 29, 0, 2 * M_PI);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 3, 0, 61);
    AddStop(rim, 0.0, Hex(pressed ? 0xC89A2A : 0xFFE9A0));
    AddStop(rim, 1.0, Hex(pressed ? 0x5A3A06 : 0x8A5A08));
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // The face has radius 25 on a disc of 29, leaving a 4 pixel gold ring. The fill before it
    // emptied the path, so the two circles are not joined.
    cairo_arc(cr, 32, cy, 25, 0, 2 * M_PI);
    cairo_pattern_t* face = cairo_pattern_create_radial(26, cy - 8, 2, 32, cy, 26);
    AddStop(face, 0.0, Hex(pressed ? 0x3A5A9A : 0x6A9AE8));
    AddStop(face, 1.0, Hex(pressed ? 0x0E1E44 : 0x1A3470));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // The shine is left out when pressed, which together with the darker colours makes the button
    // look sunk.
    if (!pressed) {
        cairo_save(cr);
        cairo_translate(cr, 32, cy - 12);
        cairo_scale(cr, 1.0, 0.55);
        cairo_arc(cr, 0, 0, 18, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        cairo_fill(cr);
    }
    // The figure is the ivory one in both states. At 44 pixels, placed at 10 and cy - 22, it is
    // centred on the disc and moves down with it.
    Canvas icon = DrawPiece(piece, true, 44);
    Composite(c, icon, 10, cy - 22, pressed ? 0.85 : 1.0);
    return c;
}

struct stSlot {
    const char* name;
    Piece piece;
};

// The back row by frame name. Paired pieces have two names but the same drawing; the pawns are
// numbered in the loop that fills the sheet.
const stSlot g_Slots[] = {
    {"king", Piece::King},         {"queen", Piece::Queen},       {"rook01", Piece::Rook},
    {"rook02", Piece::Rook},       {"bishop01", Piece::Bishop},   {"bishop02", Piece::Bishop},
    {"knight01", Piece::Knight},   {"knight02", Piece::Knight},
};

} // namespace

// Returns true when all files are written; after a failure the rest are still attempted.
bool MakeChessBoardResources(const OutputDir& out)
{
    bool ok = true;
    SpriteSheet sheet;
    // Each colour adds eight back-row frames and eight pawns, so with the two signs the sheet
    // holds 34.
    for (int colour = 0; colour < 2; ++colour) {
        const bool white = colour == 0;
        const std::string prefix = white ? "white_" : "black_";
        for (const stSlot& slot : g_Slots)
            sheet.Add(prefix + slot.name + ".png", DrawPiece(slot.piece, white));
        for (int i = 1; i <= 8; ++i) {
            char name[32];
            // Two digits match the rook01 style of the other frames, as in white_pawn01.png, which
            // fits the buffer easily.
            std::snprintf(name, sizeof name, "%spawn%02d.png", prefix.c_str(), i);
            sheet.Add(name, DrawPiece(Piece::Pawn, white));
        }
    }
    sheet.Add(MxUsaRes::kFrameCheck, DrawSign("CHECK!", 220, 84, 0xD83A2A, 0x7A1208, false));
    sheet.Add(MxUsaRes::kFrameCheckmate, DrawSign("CHECKMATE", 320, 118, 0x9A1A4A, 0x3A0418, true));
    // The frames collected so far are written here in one go, so additions to the sheet belong
    // above this call.
    ok = sheet.Write(out, std::string("graphic/") + MxUsaRes::kSheetChessPiece, "chess_piece.png") && ok;

    // The first square is light grey stone (tinted dark by the board); the others are cream
    // and white marbles, each with its own veins.
    struct stStone {
        uint32_t light, dark, vein;
        double angle, scale;
    };
    const stStone stones[7] = {
        {0xF2F2F0, 0xC8C8C6, 0x6E6E72, 0.6, 0.16},  {0xF7F1E4, 0xE4D8C0, 0xA08A6A, 0.9, 0.12},
        {0xF4EEE2, 0xDDD2BC, 0x9A8466, 2.2, 0.14},  {0xF8F4EA, 0xE6DCC8, 0xB09A78, 0.3, 0.10},
        {0xF1EADB, 0xDACDB2, 0x8E7A5E, 1.4, 0.15},  {0xF6F0E6, 0xE2D6C2, 0xA48E70, 2.7, 0.11},
        {0xF3EEE6, 0xDCD4C4, 0x98886E, 1.9, 0.13},
    };
    for (int i = 0; i < 7; ++i) {
        const stStone& s = stones[i];
        char path[64];
        std::snprintf(path, sizeof path, "graphic/common/TileStone%02d.png", i + 1);
        // The seed differs from stone to stone, 7100, 7137 and so on up to 7322, so squares with
        // similar colours still have different veins. File numbers start at 01 while the index
        // starts at 0.
        ok = DrawStoneSquare(Hex(s.light), Hex(s.dark), Hex(s.vein), s.angle, s.scale, 7100u + 37u * i)
                 .WritePng(out.Prepare(path)) &&
             ok;
    }

    const struct {
        const char* name;
        Piece piece;
    } buttons[] = {{"queen", Piece::Queen}, {"bishop", Piece::Bishop}, {"knight", Piece::Knight}, {"rook", Piece::Rook}};
    for (const auto& button : buttons) {
        const std::string base = std::string("graphic/button/btn_") + button.name;
        // The write precedes && ok so that it runs even after an earlier failure. The queen gives
        // btn_queen_normal.png and btn_queen_press.png.
        ok = DrawPromotionButton(button.piece, false).WritePng(out.Prepare(base + "_normal.png")) && ok;
        ok = DrawPromotionButton(button.piece, true).WritePng(out.Prepare(base + "_press.png")) && ok;
    }
    return ok;
}

} // namespace assetgen
