#include "board/DiamondBoard.h"

#include "core/Canvas.h"
#include "core/Noise.h"
#include "pictures/Drawing.h"
#include "sheet/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "diamond/MxDiamondResources.h"

namespace assetgen {

namespace {

// The scene shows this picture as the upper left quarter of the board and mirrors it into the
// other three, so it is drawn in whole-board coordinates (origin at the board centre, y up) and
// everything on it is symmetric about both axes: the strips where the copies overlap match.
constexpr int kWidth = 520;
constexpr int kHeight = 300;
constexpr double kLeft = -470.0; // board x at the picture's left edge
constexpr double kTop = 255.0;   // board y at the picture's top edge
constexpr double kHalfWidth = 420.0;
constexpr double kHalfHeight = 210.0;
constexpr int kLine = 7;
constexpr double kFrame = 42.0; // outline of the frame around the outer cell centres
constexpr double kField = 31.0; // outline of the inlaid playing field
constexpr double kHole = 12.5;

struct Point {
    double x, y;
};

Point CellCentre(int x, int y)
{
    return {-kHalfWidth + 70.0 * (x + y), 35.0 * (y - x)};
}

// The rhombus through the corner cells grown by `grow` with round corners.
void GrownRhombusPath(cairo_t* cr, double grow)
{
    const Point v[4] = {{-kHalfWidth, 0}, {0, -kHalfHeight}, {kHalfWidth, 0}, {0, kHalfHeight}};
    cairo_new_sub_path(cr);
    for (int i = 0; i < 4; ++i) {
        const Point& prev = v[(i + 3) % 4];
        const Point& at = v[i];
        const Point& next = v[(i + 1) % 4];
        const double inAngle = std::atan2(-(at.x - prev.x), at.y - prev.y);
        double outAngle = std::atan2(-(next.x - at.x), next.y - at.y);
        while (outAngle < inAngle)
            outAngle += 2 * M_PI;
        cairo_arc(cr, at.x, at.y, grow, inAngle, outAngle);
    }
    cairo_close_path(cr);
}

// Book-matched wood: the grain is mirrored at both axes like the picture itself.
void FillWood(Canvas& c, const Rgba& light, const Rgba& dark, uint32_t seed)
{
    const ValueNoise noise(seed);
    c.Flush();
    uint32_t* px = c.Pixels();
    const int stride = c.Stride();
    for (int py = 0; py < c.Height(); ++py)
        for (int qx = 0; qx < c.Width(); ++qx) {
            const double bx = std::fabs(kLeft + qx);
            const double by = std::fabs(kTop - py);
            const double n = noise.Fractal(bx * 0.012, by * 0.05, 4);
            const double ring = 0.5 + 0.5 * std::sin((by + bx * 0.08 + n * 40.0) * 0.11);
            const double t =
                std::clamp(0.45 * std::pow(ring, 2.5) + 0.2 * noise.At(bx * 0.4, by * 1.7) + 0.35 * n, 0.0, 1.0);
            const Rgba col = Mix(light, dark, t);
            px[py * stride + qx] = PremultipliedPixel(col.r, col.g, col.b, 1.0);
        }
    c.MarkDirty();
}

// A picture of wood grain clipped to a grown rhombus.
Canvas WoodShape(double grow, const Rgba& light, const Rgba& dark, uint32_t seed)
{
    Canvas wood(kWidth, kHeight);
    FillWood(wood, light, dark, seed);
    Canvas shape(kWidth, kHeight);
    cairo_t* cr = shape.Cr();
    cairo_translate(cr, -kLeft, kTop);
    cairo_scale(cr, 1, -1);
    GrownRhombusPath(cr, grow);
    cairo_clip(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, wood.Surface(), 0, 0);
    cairo_paint(cr);
    return shape;
}

// Light at the middle, darker towards the rim, so the flat field reads as a polished top.
void Polish(cairo_t* cr, double grow, double centreAlpha, double rimShade)
{
    cairo_save(cr);
    GrownRhombusPath(cr, grow);
    cairo_clip(cr);
    // Twice as wide as high, like the board.
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, kHalfHeight + grow);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, 0.5, 1.0);
    cairo_pattern_set_matrix(glow, &m);
    AddStop(glow, 0.0, Rgba{1, 0.96, 0.85, centreAlpha});
    AddStop(glow, 0.6, Rgba{1, 0.96, 0.85, 0});
    AddStop(glow, 1.0, Rgba{0.15, 0.06, 0.0, rimShade});
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
}

// The home triangle of the side starting at the tip `sign` (-1 left, +1 right): ten cells.
void HomeCorner(cairo_t* cr, double sign)
{
    const Point a = {sign * kHalfWidth, 0};
    const Point b = {sign * (kHalfWidth - 210.0), 105.0};
    const Point c = {sign * (kHalfWidth - 210.0), -105.0};
    auto trianglePath = [&](double grow) {
        const Point v[3] = {a, b, c};
        cairo_new_sub_path(cr);
        for (int i = 0; i < 3; ++i) {
            const Point& prev = v[(i + 2) % 3];
            const Point& at = v[i];
            const Point& next = v[(i + 1) % 3];
            // Orientation differs between the tips; pick the outward normals for both.
            const double turn = (at.x - prev.x) * (next.y - at.y) - (at.y - prev.y) * (next.x - at.x);
            const double s = turn > 0 ? 1.0 : -1.0;
            const double inAngle = std::atan2(-s * (at.x - prev.x), s * (at.y - prev.y));
            double outAngle = std::atan2(-s * (next.x - at.x), s * (next.y - at.y));
            if (s > 0) {
                while (outAngle < inAngle)
                    outAngle += 2 * M_PI;
                cairo_arc(cr, at.x, at.y, grow, inAngle, outAngle);
            } else {
                while (outAngle > inAngle)
                    outAngle -= 2 * M_PI;
                cairo_arc_negative(cr, at.x, at.y, grow, inAngle, outAngle);
            }
        }
        cairo_close_path(cr);
    };
    // Lacquered inlay with a gilded edge.
    cairo_pattern_t* lacquer = cairo_pattern_create_radial(a.x, a.y, 10, a.x, a.y, 260);
    AddStop(lacquer, 0.0, Hex(0xA3262A, 0.92));
    AddStop(lacquer, 1.0, Hex(0x5E0F14, 0.92));
    trianglePath(30.0);
    cairo_set_source(cr, lacquer);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(lacquer);
    cairo_set_line_width(cr, 3.0);
    SetSource(cr, Hex(0xE2B74E, 0.95));
    cairo_stroke(cr);
    trianglePath(25.0);
    cairo_set_line_width(cr, 1.0);
    SetSource(cr, Hex(0xFFE9A8, 0.55));
    cairo_stroke(cr);
}

// The lattice lines between neighbouring cells, engraved into the wood.
void Lattice(cairo_t* cr)
{
    const int dirs[3][2] = {{1, 0}, {0, 1}, {-1, 1}};
    auto strokeAll = [&](const Rgba& colour, double width, double dy) {
        SetSource(cr, colour);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int y = 0; y < kLine; ++y)
            for (int x = 0; x < kLine; ++x)
                for (const auto& d : dirs) {
                    const int nx = x + d[0];
                    const int ny = y + d[1];
                    if (nx < 0 || ny < 0 || nx >= kLine || ny >= kLine)
                        continue;
                    const Point p = CellCentre(x, y);
                    const Point q = CellCentre(nx, ny);
                    cairo_move_to(cr, p.x, p.y + dy);
                    cairo_line_to(cr, q.x, q.y + dy);
                }
        cairo_stroke(cr);
    };
    strokeAll(Hex(0xFFF2D0, 0.35), 3.2, -1.2);
    strokeAll(Hex(0x3A1C08, 0.85), 2.6, 0.0);
}

// Drilled holes: dark inside, a lit lower lip and a shadowed upper one (symmetric enough
// under the mirroring because the lip light is drawn as a ring).
void Holes(cairo_t* cr)
{
    for (int y = 0; y < kLine; ++y)
        for (int x = 0; x < kLine; ++x) {
            const Point p = CellCentre(x, y);
            cairo_arc(cr, p.x, p.y, kHole + 3.5, 0, 2 * M_PI);
            SetSource(cr, Hex(0xFFE7B0, 0.45));
            cairo_fill(cr);
            cairo_pattern_t* hole = cairo_pattern_create_radial(p.x, p.y, 1, p.x, p.y, kHole);
            AddStop(hole, 0.0, Hex(0x120702));
            AddStop(hole, 0.7, Hex(0x2A1306));
            AddStop(hole, 1.0, Hex(0x5A3012));
            cairo_arc(cr, p.x, p.y, kHole, 0, 2 * M_PI);
            cairo_set_source(cr, hole);
            cairo_fill(cr);
        }
}

Canvas DrawDiamondBoardQuarter()
{
    Canvas c(kWidth, kHeight);
    {
        // Soft shadow all round (no offset, so the mirrored copies agree).
        Canvas shape(kWidth, kHeight);
        cairo_t* s = shape.Cr();
        cairo_translate(s, -kLeft, kTop);
        cairo_scale(s, 1, -1);
        GrownRhombusPath(s, kFrame);
        cairo_set_source_rgb(s, 0, 0, 0);
        cairo_fill(s);
        PaintShadow(c, shape, 0, 0, 6, Hex(0x000000, 0.6));
    }
    Composite(c, WoodShape(kFrame, Hex(0x7A3F1A), Hex(0x4A220C), 9901u), 0, 0);
    Composite(c, WoodShape(kField, Hex(0xE8C488), Hex(0xC18E4F), 9902u), 0, 0);

    cairo_t* cr = c.Cr();
    cairo_save(cr);
    cairo_translate(cr, -kLeft, kTop);
    cairo_scale(cr, 1, -1);
    // Bevel between frame and field.
    GrownRhombusPath(cr, kField);
    cairo_set_line_width(cr, 3.0);
    SetSource(cr, Hex(0x2B1205, 0.75));
    cairo_stroke(cr);
    GrownRhombusPath(cr, kField - 2.5);
    cairo_set_line_width(cr, 1.2);
    SetSource(cr, Hex(0xFFF0C8, 0.5));
    cairo_stroke(cr);
    GrownRhombusPath(cr, kFrame - 1.0);
    cairo_set_line_width(cr, 2.0);
    SetSource(cr, Hex(0xD08A4A, 0.55));
    cairo_stroke(cr);
    Polish(cr, kField, 0.22, 0.28);
    HomeCorner(cr, -1.0);
    HomeCorner(cr, +1.0);
    Lattice(cr);
    Holes(cr);
    cairo_restore(cr);
    return c;
}

constexpr int kMarbleSize = 64;
constexpr double kMarbleCentre = 31.0;
constexpr double kMarbleRadius = 26.5;

// A glass marble: a sphere's shading, a sharp window highlight, light caught at the bottom
// and a swirl of colour inside.
Canvas DrawMarble(const Rgba& light, const Rgba& base, const Rgba& dark, const Rgba& swirl, const Rgba& caught)
{
    Canvas c(kMarbleSize, kMarbleSize);
    {
        Canvas shape(kMarbleSize, kMarbleSize);
        cairo_arc(shape.Cr(), kMarbleCentre, kMarbleCentre, kMarbleRadius, 0, 2 * M_PI);
        cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
        cairo_fill(shape.Cr());
        PaintShadow(c, shape, 1.8, 2.8, 4, Hex(0x000000, 0.6));
    }
    cairo_t* cr = c.Cr();
    GlossyDisc(cr, kMarbleCentre, kMarbleCentre, kMarbleRadius, light, base, dark, 0.0);

    cairo_save(cr);
    cairo_arc(cr, kMarbleCentre, kMarbleCentre, kMarbleRadius - 1, 0, 2 * M_PI);
    cairo_clip(cr);
    // The swirl inside the glass.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, kMarbleCentre, kMarbleCentre);
        cairo_rotate(cr, i * 2.1 + 0.4);
        cairo_move_to(cr, -16, 4);
        cairo_curve_to(cr, -6, -12, 8, 14, 17, -3);
        cairo_restore(cr);
        cairo_set_line_width(cr, 3.4 - i * 0.6);
        SetSource(cr, Rgba{swirl.r, swirl.g, swirl.b, swirl.a * (1.0 - i * 0.2)});
        cairo_stroke(cr);
    }
    // Light passing through the glass gathers at the lower right.
    cairo_pattern_t* through =
        cairo_pattern_create_radial(kMarbleCentre + 8, kMarbleCentre + 11, 1, kMarbleCentre + 8, kMarbleCentre + 11, 14);
    AddStop(through, 0.0, caught);
    AddStop(through, 1.0, Rgba{caught.r, caught.g, caught.b, 0});
    cairo_set_source(cr, through);
    cairo_paint(cr);
    cairo_pattern_destroy(through);
    cairo_restore(cr);

    // Window highlight.
    cairo_save(cr);
    cairo_translate(cr, kMarbleCentre - 9, kMarbleCentre - 11);
    cairo_rotate(cr, -0.7);
    cairo_scale(cr, 1.0, 0.6);
    cairo_pattern_t* glint = cairo_pattern_create_radial(0, 0, 0, 0, 0, 10);
    AddStop(glint, 0.0, Rgba{1, 1, 1, 0.95});
    AddStop(glint, 0.4, Rgba{1, 1, 1, 0.55});
    AddStop(glint, 1.0, Rgba{1, 1, 1, 0});
    cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
    cairo_set_source(cr, glint);
    cairo_fill(cr);
    cairo_pattern_destroy(glint);
    cairo_restore(cr);
    cairo_arc(cr, kMarbleCentre - 6, kMarbleCentre - 14, 2.2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);

    cairo_arc(cr, kMarbleCentre, kMarbleCentre, kMarbleRadius - 0.4, 0, 2 * M_PI);
    cairo_set_line_width(cr, 0.9);
    SetSource(cr, Rgba{dark.r * 0.6, dark.g * 0.6, dark.b * 0.6, 0.8});
    cairo_stroke(cr);
    return c;
}

} // namespace

bool MakeDiamondBoardResources(const OutputDir& out)
{
    if (!DrawDiamondBoardQuarter().WritePng(out.Prepare(std::string("graphic/") + MxDiamondRes::kPictureDiamondBoard)))
        return false;
    SpriteSheet sheet;
    sheet.Add(MxDiamondRes::kFrameDiamondBlack, DrawMarble(Hex(0x5C6270), Hex(0x17181D), Hex(0x030304), Hex(0x3A5A9A, 0.55),
                                              Hex(0x7FA2E0, 0.45)));
    sheet.Add(MxDiamondRes::kFrameDiamondWhite, DrawMarble(Hex(0xFFFFFF), Hex(0xEDEBE4), Hex(0xA8A294), Hex(0xD9B45A, 0.5),
                                              Hex(0xFFFFFF, 0.6)));
    return sheet.Write(out, std::string("graphic/") + MxDiamondRes::kSheetDiamond, MxDiamondRes::kPictureDiamond);
}

} // namespace assetgen
