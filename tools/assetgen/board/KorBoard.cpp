#include "board/KorBoard.h"

#include "core/Canvas.h"
#include "core/Noise.h"
#include "pictures/Drawing.h"
#include "sheet/SpriteSheet.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include "kor/MxKorResources.h"

namespace assetgen {

namespace {

const char* const kCjkSerifBold = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc";

// Cairo identifies user data by the address of its key, so the content of this object does not
// matter, only that it is one static object.
const cairo_user_data_key_t kCjkFaceKey{};

// Runs when cairo frees the font face, which may be later than the generator's own destroy call,
// because cairo can still hold references in its caches.
void DoneCjkFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// The Hanja face while the Korean chess pictures are drawn. The FreeType library stays for the
// run: cairo keeps the face in its caches until its static data is reset at the very end.
cairo_font_face_t* g_CjkFace = nullptr;

// Returns a new reference that the caller must destroy, or null if the library or the font file
// cannot be opened. The face is picked by family name, since a collection file holds several
// regional cuts under one path.
cairo_font_face_t* LoadCjkFace()
{
    // Static, so a second load reuses the library instead of starting another one.
    static FT_Library library = nullptr;
    if (!library && FT_Init_FreeType(&library) != 0)
        return nullptr;
    FT_Face probe = nullptr;
    // A face index of -1 asks FreeType only for the number of faces in the file; the probe handle
    // is closed again as soon as the count is read.
    if (FT_New_Face(library, kCjkSerifBold, -1, &probe) != 0)
        return nullptr;
    const long count = probe->num_faces;
    FT_Done_Face(probe);
    // Index 0 remains the choice when no family name contains "KR".
    long chosen = 0;
    // The Korean cut draws the Hanja as a Korean board prints them.
    for (long i = 0; i < count; ++i) {
        FT_Face f = nullptr;
        if (FT_New_Face(library, kCjkSerifBold, i, &f) != 0)
            continue;
        // FreeType may leave family_name null, and strstr must not be given a null pointer.
        const bool korean = f->family_name && std::strstr(f->family_name, "KR") != nullptr;
        // The name belongs to the face, so the comparison has to be finished before the face is
        // closed.
        FT_Done_Face(f);
        if (korean) {
            chosen = i;
            break;
        }
    }
    FT_Face ft = nullptr;
    if (FT_New_Face(library, kCjkSerifBold, chosen, &ft) != 0)
        return nullptr;
    // Cairo does not take ownership of the FT_Face. Attaching it as user data ties its release to
    // the end of the cairo face, so neither is freed too early.
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    // If attaching fails, DoneCjkFace will not be called for this face, so both objects are
    // released by hand, the cairo face first because it refers to the other.
    if (cairo_font_face_set_user_data(face, &kCjkFaceKey, ft, DoneCjkFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        FT_Done_Face(ft);
        return nullptr;
    }
    return face;
}

// Holds the face for one run of the generator.
struct stCjkFaceScope {
    stCjkFaceScope() { g_CjkFace = LoadCjkFace(); }
    ~stCjkFaceScope()
    {
        // Gives up only the generator's own reference. Clearing the pointer afterwards makes a
        // later CjkFace call return null rather than a dangling face.
        if (g_CjkFace)
            cairo_font_face_destroy(g_CjkFace);
        g_CjkFace = nullptr;
    }
    // A copy would destroy the same reference a second time, so copying is ruled out.
    stCjkFaceScope(const stCjkFaceScope&) = delete;
    stCjkFaceScope& operator=(const stCjkFaceScope&) = delete;
};

// Null outside a stCjkFaceScope or when loading failed; callers have to allow for that.
cairo_font_face_t* CjkFace() { return g_CjkFace; }

// Hanja centred on (cx, cy) by their ink box, filled top to bottom, with an optional outline.
void DrawHanja(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgba& top,
               const Rgba& bottom, const Rgba& outline, double outlineWidth)
{
    // Without the Hanja face the text is still drawn, in the bold font set by UseFont. Size,
    // outline and gradient then work the same way for either font.
    cairo_font_face_t* face = CjkFace();
    cairo_save(cr);
    if (face)
        cairo_set_font_face(cr, face);
    else
        UseFont(cr, FontStyle::Bold, size);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // The current path is not part of what cairo_save keeps, so an unfinished path of the caller
    // is lost here. Callers must stroke or fill their own path first.
    cairo_new_path(cr);
    // The bearings are the offset from the text origin to the ink box. With cx 100, width 20 and
    // x_bearing 2 the origin goes to 88, so the ink covers 90 to 110 and is centred on 100.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        // A stroke lies half inside and half outside the glyph edge, and the later fill covers the
        // inner half. Doubling the width leaves outlineWidth showing outside; the path is
        // preserved so that the fill can use it.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetSource(cr, outline);
        cairo_stroke_preserve(cr);
    }
    // The gradient runs exactly over the ink height, so the top and bottom colours are reached at
    // the edges of the character whatever its size.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, cy - ext.height / 2, 0, cy + ext.height / 2);
    AddStop(fill, 0.0, top);
    AddStop(fill, 1.0, bottom);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
}

// Warm board wood: slow rings across the width and fine pores.
void FillWood(Canvas& c, uint32_t seed, const Rgba& light, const Rgba& dark, double ringScale)
{
    // Writes every pixel as opaque, so it wipes whatever the canvas held and must come before
    // other drawing. ringScale sets the ring spacing at 2 pi / ringScale rows: 0.05 gives about
    // 126 pixels for the board, 0.22 about 29 for a piece.
    const ValueNoise noise(seed);
    // Pixels are written behind cairo's back: pending drawing is flushed before, and MarkDirty
    // afterwards tells cairo to read the surface anew.
    c.Flush();
    uint32_t* px = c.Pixels();
    const int stride = c.Stride();
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const double n = noise.Fractal(x * 0.012, y * 0.05, 4);
            // The share of x slants the rings and the noise term bends them, so they do not run as
            // straight bands.
            const double ring = 0.5 + 0.5 * std::sin((x * 0.35 + y + n * 48.0) * ringScale);
            const double pores = noise.At(x * 0.9, y * 0.12);
            // The fourth power keeps the dark rings narrow: a ring value of 0.5 drops to 0.0625
            // while 1.0 stays 1.0. The three weights add up to 1, and the clamp keeps the mix
            // between the two colours.
            const double t = std::clamp(0.45 * std::pow(ring, 4.0) + 0.2 * pores + 0.35 * n, 0.0, 1.0);
            const Rgba col = Mix(light, dark, t);
            px[y * stride + x] = PremultipliedPixel(col.r, col.g, col.b, 1.0);
        }
    c.MarkDirty();
}

// --- the board: 630 x 600, the lines through the cell centres (35 + 70 x, 30 + 60 y).

constexpr int kBoardW = 630, kBoardH = 600;

// Columns 0 to 8 map to 35 to 595. LineY counts upwards against cairo's downward axis, so row 0 is
// at 570 and row 9 at 30.
double LineX(int x) { return 35.0 + 70.0 * x; }
// Row 0 (han's back row) is at the bottom of the picture.
double LineY(int y) { return kBoardH - 30.0 - 60.0 * y; }

// The small corner ticks at the cannon and soldier points.
void PointMarks(cairo_t* cr, int x, int y)
{
    // Uses the line width, cap and colour the caller has set, and strokes all its ticks at once.
    const double cx = LineX(x), cy = LineY(y), gap = 4, len = 9;
    for (int sx = -1; sx <= 1; sx += 2) {
        // On the outermost columns the half that would lie outside the frame is left out.
        if ((sx < 0 && x == 0) || (sx > 0 && x == 8))
            continue;
        for (int sy = -1; sy <= 1; sy += 2) {
            // Each tick is an L with its corner towards the point. For sx = sy = 1 it runs from
            // (cx + 13, cy + 4) to (cx + 4, cy + 4) and on to (cx + 4, cy + 13).
            cairo_move_to(cr, cx + sx * (gap + len), cy + sy * gap);
            cairo_line_to(cr, cx + sx * gap, cy + sy * gap);
            cairo_line_to(cr, cx + sx * gap, cy + sy * (gap + len));
        }
    }
    cairo_stroke(cr);
}

Canvas DrawKorBoard()
{
    Canvas c(kBoardW, kBoardH);
    FillWood(c, 6262u, Hex(0xE9C27A), Hex(0xB9843F), 0.05);
    cairo_t* cr = c.Cr();
    // Darker, bevelled rim so the board reads as a thick slab.
    cairo_pattern_t* vignette = cairo_pattern_create_radial(kBoardW / 2.0, kBoardH / 2.0, 180, kBoardW / 2.0,
                                                            kBoardH / 2.0, 460);
    // The wood stays clear up to 180 pixels from the centre. A corner is about 435 pixels away, so
    // it gets roughly nine tenths of the full darkening.
    AddStop(vignette, 0.0, Hex(0x000000, 0.0));
    AddStop(vignette, 1.0, Hex(0x3A1E06, 0.35));
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
    cairo_set_line_width(cr, 6);
    SetSource(cr, Hex(0xFFE9B8, 0.55));
    cairo_move_to(cr, 3, kBoardH - 3);
    cairo_line_to(cr, 3, 3);
    cairo_line_to(cr, kBoardW - 3, 3);
    cairo_stroke(cr);
    SetSource(cr, Hex(0x4A2708, 0.6));
    cairo_move_to(cr, kBoardW - 3, 3);
    cairo_line_to(cr, kBoardW - 3, kBoardH - 3);
    cairo_line_to(cr, 3, kBoardH - 3);
    cairo_stroke(cr);

    const Rgba ink = Hex(0x2A1405, 0.9);
    SetSource(cr, ink);
    // Square caps carry each line half its width past its end point, so the grid lines run into
    // the frame without a gap.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    // The outer frame line, heavier than the grid.
    cairo_set_line_width(cr, 3.0);
    // Row 9 is the upper edge in the picture, so the rectangle starts there and its height, 570 -
    // 30 = 540, comes out positive.
    cairo_rectangle(cr, LineX(0), LineY(9), LineX(8) - LineX(0), LineY(0) - LineY(9));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.6);
    // Only inner lines are drawn here, columns 1 to 7 and then rows 1 to 8, because the frame has
    // already drawn the outer ones. They cross the whole board without a break in the middle.
    for (int x = 1; x < 8; ++x) {
        cairo_move_to(cr, LineX(x), LineY(0));
        cairo_line_to(cr, LineX(x), LineY(9));
    }
    for (int y = 1; y < 9; ++y) {
        cairo_move_to(cr, LineX(0), LineY(y));
        cairo_line_to(cr, LineX(8), LineY(y));
    }
    cairo_stroke(cr);
    // Palace diagonals.
    for (int base : {0, 7}) {
        // Each palace spans columns 3 to 5 and three rows, 0 to 2 for base 0 and 7 to 9 for base
        // 7, and gets both diagonals.
        cairo_move_to(cr, LineX(3), LineY(base));
        cairo_line_to(cr, LineX(5), LineY(base + 2));
        cairo_move_to(cr, LineX(5), LineY(base));
        cairo_line_to(cr, LineX(3), LineY(base + 2));
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.4);
    // Butt caps end the ticks exactly at their computed length, where the square caps used so far
    // would lengthen them.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int x : {1, 7}) {
        PointMarks(cr, x, 2);
        PointMarks(cr, x, 7);
    }
    for (int x = 0; x <= 8; x += 2) {
        PointMarks(cr, x, 3);
        PointMarks(cr, x, 6);
    }
    // The middle of the board, where a river would be in Chinese chess, carries the two names.
    DrawHanja(cr, "楚", LineX(2), (LineY(4) + LineY(5)) / 2, 30, Hex(0x1E6A3A, 0.35), Hex(0x1E6A3A, 0.35),
              Hex(0, 0), 0);
    // Both names are centred at y 300, halfway between row 4 at 330 and row 5 at 270, with x at
    // 175 and 455.
    DrawHanja(cr, "漢", LineX(6), (LineY(4) + LineY(5)) / 2, 30, Hex(0xA01818, 0.35), Hex(0xA01818, 0.35),
              Hex(0, 0), 0);
    return c;
}

// --- pieces: octagonal wooden discs, lying flat, the character cut and painted in.

void OctagonPath(cairo_t* cr, double cx, double cy, double r)
{
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees puts flat sides at the top, bottom, left and right. r reaches
        // the corners; the flat sides are only r * cos(pi / 8) from the centre.
        const double a = M_PI / 8 + i * M_PI / 4;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

Canvas DrawPiece(const std::string& hanja, int diameter, bool han, uint32_t seed)
{
    const int pad = 5;
    // The padding leaves room for the shadow and the side wall around the disc.
    const int side = diameter + 2 * pad;
    Canvas c(side, side);
    // Dividing by cos(pi / 8) turns half the flat-to-flat width into a corner radius, and 0.96
    // shrinks it a little. A diameter of 50 gives r of about 26 and a piece 48 pixels across on a
    // 60 pixel canvas.
    const double cx = side / 2.0, cy = side / 2.0 - 1, r = diameter / 2.0 / std::cos(M_PI / 8) * 0.96;

    // Soft shadow under the piece.
    Canvas shape(side, side);
    OctagonPath(shape.Cr(), cx, cy + 1, r);
    cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 1.5, 2.5, 3, Hex(0x000000, 0.55));

    // The wooden side wall, then the top face a little smaller.
    cairo_t* cr = c.Cr();
    OctagonPath(cr, cx, cy + 1.5, r);
    SetSource(cr, Hex(0x9A6A30));
    cairo_fill(cr);

    // The grain needs a canvas of its own, since FillWood would overwrite the shadow and the side
    // wall. The clip then lets only the octagon of the top face through.
    Canvas wood(side, side);
    FillWood(wood, seed, Hex(0xF6E3B4), Hex(0xD9B574), 0.22);
    cairo_save(cr);
    OctagonPath(cr, cx, cy, r - 1.5);
    cairo_clip(cr);
    cairo_set_source_surface(cr, wood.Surface(), 0, 0);
    cairo_paint(cr);
    // Light from the upper left.
    cairo_pattern_t* light = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    AddStop(light, 0.0, Hex(0xFFFFFF, 0.35));
    AddStop(light, 0.5, Hex(0xFFFFFF, 0.0));
    AddStop(light, 1.0, Hex(0x5A3510, 0.25));
    cairo_set_source(cr, light);
    cairo_paint(cr);
    // Lifts the clip before the edge is stroked; otherwise the outer half of that line would be
    // cut off.
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.2);
    OctagonPath(cr, cx, cy, r - 1.5);
    SetSource(cr, Hex(0x6E4518, 0.8));
    cairo_stroke(cr);
    // The engraved inner ring.
    cairo_set_line_width(cr, 1.0);
    OctagonPath(cr, cx, cy, r * 0.8);
    SetSource(cr, han ? Hex(0xB02020, 0.55) : Hex(0x1A6A3A, 0.55));
    cairo_stroke(cr);

    const Rgba topInk = han ? Hex(0xE0352A) : Hex(0x1F8F4E);
    const Rgba bottomInk = han ? Hex(0x961010) : Hex(0x0F5A6E);
    // Cut-in look: a pale rim below the strokes.
    DrawHanja(cr, hanja, cx + 0.6, cy + 0.8, diameter * 0.6, Hex(0xFFF4D8, 0.7), Hex(0xFFF4D8, 0.7), Hex(0, 0), 0);
    // Has to follow the pale copy, which it covers except for the sliver shifted right and down.
    DrawHanja(cr, hanja, cx, cy, diameter * 0.6, topInk, bottomInk, Hex(0x3A1A05, 0.25), 0.5);
    return c;
}

struct stPieceKind {
    // Middle part of the sprite name: "JJANG" becomes "_HAN_JJANG.png" for one side and
    // "_CHO_JJANG.png" for the other.
    const char* slot;
    const char* hanHanja;
    const char* choHanja;
    // Nominal width in pixels before padding, so 58 makes a sprite 68 pixels square.
    int diameter;
};

// Sixteen pieces for each side. Numbered entries of one kind look alike apart from their wood
// grain, and only JJANG and the JOL entries carry different characters for the two sides.
const stPieceKind g_PieceKinds[] = {
    {"JJANG", "漢", "楚", 58}, {"SHA01", "士", "士", 40}, {"SHA02", "士", "士", 40}, {"SAN01", "象", "象", 50},
    {"SAN02", "象", "象", 50}, {"MAL01", "馬", "馬", 50}, {"MAL02", "馬", "馬", 50}, {"CHA01", "車", "車", 50},
    {"CHA02", "車", "車", 50}, {"FOR01", "包", "包", 50}, {"FOR02", "包", "包", 50}, {"JOL01", "兵", "卒", 40},
    {"JOL02", "兵", "卒", 40}, {"JOL03", "兵", "卒", 40}, {"JOL04", "兵", "卒", 40}, {"JOL05", "兵", "卒", 40},
};

bool WritePieceSheet(const OutputDir& out)
{
    SpriteSheet sheet;
    uint32_t seed = 700u;
    for (bool han : {true, false})
        for (const stPieceKind& kind : g_PieceKinds)
            sheet.Add(std::string(han ? MxKorRes::kFrameHanPrefix : MxKorRes::kFrameChoPrefix) + kind.slot + MxKorRes::kFrameSuffix,
                      DrawPiece(han ? kind.hanHanja : kind.choHanja, kind.diameter, han, seed++));
    return sheet.Write(out, std::string("graphic/") + MxKorRes::kSheetJangyPiece, "jangy_piece.png");
}

// --- the turn dragon: a pale, coiling dragon in relief that the scene tints.

Canvas DrawDragon()
{
    const int w = 340, h = 110;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    // Clouds behind the body.
    for (int i = 0; i < 7; ++i) {
        const double x = 30 + i * 47.0, y = (i % 2) ? 80 : 86;
        for (int k = 0; k < 3; ++k) {
            cairo_arc(cr, x + k * 11 - 11, y - (k == 1 ? 6 : 0), 11 + (k == 1 ? 3 : 0), 0, 2 * M_PI);
        }
    }
    // All the cloud circles form one path and are filled once, so overlapping circles do not add
    // up to a stronger white.
    SetSource(cr, Hex(0xFFFFFF, 0.35));
    cairo_fill(cr);

    // The serpentine body along a sine path, thick at the neck and thin at the tail.
    auto bodyY = [](double x) { return 55 + 20 * std::sin(x * 0.035); };
    const double headX = 300;
    Canvas body(w, h);
    cairo_t* bc = body.Cr();
    cairo_set_line_cap(bc, CAIRO_LINE_CAP_ROUND);
    for (double x = 18; x < headX - 10; x += 1.5) {
        // t goes from 0 at the tail to 1 where the neck ends, and the disc diameter grows with it
        // from about 5.6 to about 19.9. Steps of 1.5 pixels overlap the discs into a smooth body.
        const double t = (x - 18) / (headX - 28);
        const double thick = 4 + 16 * std::sin(t * M_PI * 0.5 + 0.1);
        cairo_arc(bc, x, bodyY(x), thick / 2, 0, 2 * M_PI);
        cairo_fill(bc);
    }
    // Head: a long snout with an open jaw and a horn.
    cairo_move_to(bc, headX - 16, bodyY(headX - 16) - 12);
    cairo_curve_to(bc, headX, 18, headX + 22, 26, headX + 34, 40);
    cairo_line_to(bc, headX + 18, 46);
    cairo_line_to(bc, headX + 34, 56);
    cairo_curve_to(bc, headX + 16, 66, headX - 4, 66, headX - 16, bodyY(headX - 16) + 10);
    cairo_close_path(bc);
    cairo_fill(bc);
    // The body canvas serves only as a shape, first for the shadow and then as a mask; its own
    // colour never reaches the picture.
    PaintShadow(c, body, 2, 3, 3, Hex(0x000000, 0.35));
    // Body fill: a light-to-grey relief so a tint turns it into the side's colour.
    c.Flush();
    {
        // Shade every body pixel by its height above the path: a rounded look.
        uint32_t* px = c.Pixels();
        const uint32_t* mask = body.Pixels();
        body.Flush();
        const int stride = c.Stride();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The top byte of a pixel is its alpha. Pixels the body does not touch are
                // skipped, so the clouds and the shadow stay visible there.
                const double a = ((mask[y * stride + x] >> 24) & 0xFF) / 255.0;
                if (a <= 0)
                    continue;
                // d is the distance from the body's centre line in units of 12 pixels, positive
                // downwards. Right of headX the line is held at its last height, so the snout is
                // shaded evenly.
                const double d = (y - bodyY(std::min<double>(x, headX))) / 12.0;
                // Brightness is 0.95 on the centre line, 0.80 at 12 pixels above it and 0.60 at 12
                // pixels below, which puts the light above. The lower limit of 0.45 keeps the
                // belly from going black.
                const double lit = std::clamp(0.95 - 0.25 * d * d - 0.1 * d, 0.45, 1.0);
                const double v = lit;
                px[y * stride + x] = PremultipliedPixel(v, v, v * 0.97, a);
            }
        // Needed before the scales and spines, which cairo draws on the same surface.
        c.MarkDirty();
    }
    // Scales along the back, spines on top, the eye, whiskers and claws.
    cairo_set_line_width(cr, 1.0);
    SetSource(cr, Hex(0x505050, 0.55));
    for (double x = 30; x < headX - 20; x += 9) {
        const double y = bodyY(x);
        cairo_arc(cr, x, y + 2, 4.5, M_PI * 0.1, M_PI * 0.9);
        cairo_stroke(cr);
    }
    SetSource(cr, Hex(0xEFEFEF, 0.95));
    for (double x = 40; x < headX - 20; x += 16) {
        // Uses the same taper as the body, so the spines grow with it: the tip stands about 15
        // pixels above the centre line at x 40 and about 21 near the neck.
        const double y = bodyY(x), top = y - 6 - 8 * std::sin((x - 18) / (headX - 28) * M_PI * 0.5 + 0.1);
        cairo_move_to(cr, x - 5, y - 5);
        cairo_line_to(cr, x + 2, top - 7);
        cairo_line_to(cr, x + 5, y - 5);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    SetSource(cr, Hex(0x202020, 0.9));
    cairo_arc(cr, headX + 6, 36, 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.4);
    SetSource(cr, Hex(0xF0F0F0, 0.9));
    cairo_move_to(cr, headX + 30, 44);
    cairo_curve_to(cr, headX + 38, 30, headX + 26, 16, headX + 36, 6);
    cairo_move_to(cr, headX + 28, 56);
    cairo_curve_to(cr, headX + 38, 70, headX + 28, 84, headX + 37, 96);
    cairo_move_to(cr, headX - 4, 26);
    cairo_curve_to(cr, headX - 14, 12, headX - 26, 10, headX - 32, 4);
    cairo_stroke(cr);
    for (double x : {110.0, 220.0}) {
        // The claws spring from 10 pixels below the centre line, around the belly edge; each is a
        // separate line from the same foot.
        const double y = bodyY(x) + 10;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 4, y + 10);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 1, y + 11);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 6, y + 9);
    }
    cairo_stroke(cr);
    // A flaming pearl before the jaws.
    GlossyDisc(cr, 326, 86, 8, Hex(0xFFFFFF), Hex(0xE8E8E8), Hex(0xA0A0A0), 0.8);
    return c;
}

// --- signs and emblems

// A burst of rays behind the word "jangun" (check).
Canvas DrawJangun()
{
    const int w = 300, h = 170;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    const double cx = w / 2.0, cy = h / 2.0;
    for (int i = 0; i < 18; ++i) {
        const double a0 = i * 2 * M_PI / 18, a1 = a0 + M_PI / 18;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 148 * std::cos(a0), cy + 84 * std::sin(a0));
        cairo_line_to(cr, cx + 148 * std::cos(a1), cy + 84 * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_pattern_t* rays = cairo_pattern_create_radial(cx, cy, 10, cx, cy, 150);
    AddStop(rays, 0.0, Hex(0xFFE27A, 0.95));
    AddStop(rays, 1.0, Hex(0xFF9A1E, 0.0));
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    cairo_pattern_destroy(rays);
    Canvas text(w, h);
    DrawHanja(text.Cr(), "將軍", cx, cy - 6, 78, Hex(0x000000), Hex(0x000000), Hex(0x000000), 4);
    PaintShadow(c, text, 2, 3, 4, Hex(0x000000, 0.6));
    DrawHanja(cr, "將軍", cx, cy - 6, 78, Hex(0xFF5A3C), Hex(0xA00C0C), Hex(0xFFF1B0), 3.5);
    // Under the characters the program writes the call in the player's language.
    return c;
}

// The opening splash: two generals' names facing each other on a hanging scroll.
Canvas DrawOpening()
{
    const int w = 440, h = 200;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    Canvas shape(w, h);
    RoundedRectPath(shape.Cr(), 20, 22, w - 40, h - 44, 10);
    cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 3, 5, 6, Hex(0x000000, 0.6));
    Canvas paper(w, h);
    FillWood(paper, 9191u, Hex(0xFBF1D6), Hex(0xE6D3A4), 0.02);
    cairo_save(cr);
    RoundedRectPath(cr, 20, 22, w - 40, h - 44, 10);
    cairo_clip(cr);
    cairo_set_source_surface(cr, paper.Surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_line_width(cr, 3);
    SetSource(cr, Hex(0x8A1E16));
    RoundedRectPath(cr, 30, 32, w - 60, h - 64, 6);
    cairo_stroke(cr);
    // Rollers at both ends.
    for (double x : {12.0, w - 12.0}) {
        cairo_pattern_t* rod = cairo_pattern_create_linear(x - 8, 0, x + 8, 0);
        AddStop(rod, 0.0, Hex(0x4A200A));
        AddStop(rod, 0.5, Hex(0xB0702E));
        AddStop(rod, 1.0, Hex(0x3A1806));
        cairo_set_source(cr, rod);
        RoundedRectPath(cr, x - 8, 6, 16, h - 12, 6);
        cairo_fill(cr);
        cairo_pattern_destroy(rod);
    }
    // The names stand apart so the word between them, written by the program in the player's
    // language, has room.
    DrawHanja(cr, "楚", 100, h / 2.0, 96, Hex(0x2AA05A), Hex(0x0E5A6A), Hex(0xFFFFFF), 2);
    DrawHanja(cr, "漢", w - 100, h / 2.0, 96, Hex(0xE8402E), Hex(0x900C0C), Hex(0xFFFFFF), 2);
    return c;
}

// The seal of a side: its name in a round, lacquered badge.
Canvas DrawSideEmblem(const char* hanja, const Rgba& light, const Rgba& base, const Rgba& dark)
{
    // A disc of radius 24 leaves 4 pixels on each side for the shadow. hanja must not be null, as
    // it is turned into a std::string for DrawHanja.
    const int side = 56;
    Canvas c(side, side);
    Canvas shape(side, side);
    cairo_arc(shape.Cr(), side / 2.0, side / 2.0, 24, 0, 2 * M_PI);
    cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 1, 2, 2, Hex(0x000000, 0.5));
    cairo_t* cr = c.Cr();
    GlossyDisc(cr, side / 2.0, side / 2.0, 24, light, base, dark, 0.35);
    cairo_set_line_width(cr, 1.6);
    SetSource(cr, Hex(0xFFE6A0, 0.9));
    cairo_arc(cr, side / 2.0, side / 2.0, 20.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    DrawHanja(cr, hanja, side / 2.0, side / 2.0, 27, Hex(0xFFFFFF), Hex(0xFFE9B0), Hex(0x000000, 0.45), 1.2);
    return c;
}

// The paper of the turn scroll, unrolled between its two rollers behind the turn emblem.
Canvas DrawPaperBar()
{
    const int w = 146, h = 150;
    Canvas c(w, h);
    // The paper fills the canvas to its edges, with no margin or shadow. The large ring scale
    // gives fine lines about 12.6 pixels apart.
    FillWood(c, 4545u, Hex(0xFFF6DC), Hex(0xE8D6A8), 0.5);
    cairo_t* cr = c.Cr();
    // Mounting bands of silk at the top and the bottom, a thin gold rule inside them.
    for (double y : {0.0, h - 16.0}) {
        // Made anew for each band, since its stops are placed from y; the bands cover 0 to 16 and
        // 134 to 150.
        cairo_pattern_t* silk = cairo_pattern_create_linear(0, y, 0, y + 16);
        AddStop(silk, 0.0, Hex(0x6A120C));
        AddStop(silk, 0.5, Hex(0xA8281C));
        AddStop(silk, 1.0, Hex(0x5A0E08));
        cairo_set_source(cr, silk);
        cairo_rectangle(cr, 0, y, w, 16);
        cairo_fill(cr);
        cairo_pattern_destroy(silk);
    }
    cairo_set_line_width(cr, 1.5);
    SetSource(cr, Hex(0xD8B050, 0.9));
    cairo_move_to(cr, 0, 19);
    cairo_line_to(cr, w, 19);
    cairo_move_to(cr, 0, h - 19);
    cairo_line_to(cr, w, h - 19);
    cairo_stroke(cr);
    // Faint cloud scrolls printed on the paper.
    SetSource(cr, Hex(0xC8A870, 0.35));
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 4; ++i) {
        const double x = 18 + i * 37.0, y = (i % 2) ? 40 : h - 40;
        cairo_arc(cr, x, y, 7, 0, 1.6 * M_PI);
        // Stroked before the next arc begins, because cairo would otherwise join the two arcs with
        // a straight line.
        cairo_stroke(cr);
        cairo_arc(cr, x + 9, y + 2, 4, M_PI, 2.6 * M_PI);
        cairo_stroke(cr);
    }
    // Shadow of the rollers at both edges.
    cairo_pattern_t* edge = cairo_pattern_create_linear(0, 0, w, 0);
    AddStop(edge, 0.0, Hex(0x3A2408, 0.3));
    // The shading fades out within 8 percent of the width, about 12 pixels at either side.
    AddStop(edge, 0.08, Hex(0x3A2408, 0.0));
    AddStop(edge, 0.92, Hex(0x3A2408, 0.0));
    AddStop(edge, 1.0, Hex(0x3A2408, 0.3));
    cairo_set_source(cr, edge);
    cairo_paint(cr);
    return c;
}

// A round wooden button with two opposed arrows: swap the horse and the elephant.
Canvas DrawSwapButton(bool pressed)
{
    const int side = 44;
    Canvas c(side, side);
    // The pressed button moves down by one pixel, loses its shadow and gets darker, flatter wood,
    // so it looks pushed in.
    const double cx = side / 2.0, cy = side / 2.0 + (pressed ? 1 : 0);
    Canvas shape(side, side);
    cairo_arc(shape.Cr(), cx, cy, 19, 0, 2 * M_PI);
    cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
    cairo_fill(shape.Cr());
    if (!pressed)
        PaintShadow(c, shape, 1, 2, 2, Hex(0x000000, 0.55));
    cairo_t* cr = c.Cr();
    if (pressed)
        GlossyDisc(cr, cx, cy, 19, Hex(0xC8924A), Hex(0x9A6428), Hex(0x5A3410), 0.15);
    else
        GlossyDisc(cr, cx, cy, 19, Hex(0xF2CF8A), Hex(0xCC9546), Hex(0x7A4A18), 0.45);
    cairo_set_line_width(cr, 1.5);
    SetSource(cr, Hex(0x4A2A0A, 0.8));
    cairo_arc(cr, cx, cy, 19, 0, 2 * M_PI);
    cairo_stroke(cr);
    const Rgba arrow = pressed ? Hex(0xFFE2A0) : Hex(0x7A1410);
    SetSource(cr, arrow);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The shafts end inside the arrowheads filled below: the upper one stops at cx + 7 while its
    // head reaches from cx + 4 to cx + 11, which hides the round cap.
    cairo_move_to(cr, cx - 9, cy - 5);
    cairo_line_to(cr, cx + 7, cy - 5);
    cairo_move_to(cr, cx + 9, cy + 5);
    cairo_line_to(cr, cx - 7, cy + 5);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + 11, cy - 5);
    cairo_line_to(cr, cx + 4, cy - 10);
    cairo_line_to(cr, cx + 4, cy);
    cairo_close_path(cr);
    cairo_move_to(cr, cx - 11, cy + 5);
    cairo_line_to(cr, cx - 4, cy);
    cairo_line_to(cr, cx - 4, cy + 10);
    cairo_close_path(cr);
    cairo_fill(cr);
    return c;
}

} // namespace

bool MakeKorBoardResources(const OutputDir& out)
{
    const stCjkFaceScope face;
    bool ok = DrawKorBoard().WritePng(out.Prepare(std::string("graphic/") + MxKorRes::kPictureJangyBoard));
    ok = WritePieceSheet(out) && ok;
    ok = DrawDragon().WritePng(out.Prepare(std::string("graphic/") + MxKorRes::kPictureDragon)) && ok;
    ok = DrawJangun().WritePng(out.Prepare(std::string("graphic/") + MxKorRes::kPictureJangun)) && ok;
    ok = DrawOpening().WritePng(out.Prepare(std::string("graphic/") + MxKorRes::kPicturePicture01)) && ok;
    ok = DrawSideEmblem("漢", Hex(0xF0605A), Hex(0xC01E1E), Hex(0x6A0808)).WritePng(out.Prepare(std::string("graphic/") + MxKorRes::kPictureHanText)) &&
         ok;
    ok = DrawSideEmblem("楚", Hex(0x5ACF8A), Hex(0x1E8A4E), Hex(0x0A4A3A)).WritePng(out.Prepare(std::string("graphic/") + MxKorRes::kPictureChoText)) &&
         ok;
    ok = DrawPaperBar().WritePng(out.Prepare(std::string("graphic/") + MxKorRes::kPicturePaper)) && ok;
    ok = DrawSwapButton(false).WritePng(out.Prepare(std::string("graphic/") + MxKorRes::kPictureBtnChageNormal)) && ok;
    ok = DrawSwapButton(true).WritePng(out.Prepare(std::string("graphic/") + MxKorRes::kPictureBtnChagePress)) && ok;
    return ok;
}

} // namespace assetgen
