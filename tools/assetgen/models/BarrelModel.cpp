// The pirate's barrel: wooden staves bound by four iron hoops, open at the top, 78 units tall
// along z (the scene stands it up by turning it -90 degrees about x), bottom at z = 0. Its
// 24 sword holes lie in two rings, 30 degrees apart: ring place j at angle -30 j about z,
// the upper ring at height 68, the lower at 36, where the scene puts its hole markers and
// sword hit boxes (radius 47, just under the markers' outer faces at 48).
#include "models/GlbWriter.h"
#include "models/Lathe.h"
#include "models/Models.h"

#include "core/Canvas.h"
#include "core/Random.h"

#include <cmath>
#include "pirate/MxPirateResources.h"

namespace assetgen {

namespace {

constexpr double kHeight = 78.0;
constexpr double kWall = 2.5;
constexpr double kFloor = 3.0;
constexpr int kSegments = 72;
constexpr double kHoleRadius = 4.6;
constexpr double kUpperRing = 68.0, kLowerRing = 36.0;
// Texture rows: the outside takes the top three quarters, then the inside, then the rim.
constexpr double kOutsideV = 0.75, kInsideV0 = 0.76, kInsideV1 = 0.87, kRimV0 = 0.89, kRimV1 = 0.99;
constexpr int kTexW = 1024, kTexH = 512;

// A gentle bulge, widest a little above the middle.
double OuterRadius(double h)
{
    const double t = (h - 40.0) / 40.0;
    return 47.5 - 3.0 * t * t;
}

MeshBuilder BarrelMesh()
{
    MeshBuilder mesh;
    const int rows = 26;
    std::vector<ProfilePoint> outside, inside;
    for (int i = 0; i <= rows; ++i) {
        const double h = kHeight * i / rows;
        outside.push_back({OuterRadius(h), h, kOutsideV * (1.0 - h / kHeight)});
    }
    for (int i = rows; i >= 0; --i) {
        const double h = kFloor + (kHeight - kFloor) * i / rows;
        inside.push_back({OuterRadius(h) - kWall, h, kInsideV0 + (kInsideV1 - kInsideV0) * (1.0 - h / kHeight)});
    }
    const double top = OuterRadius(kHeight), bottom = OuterRadius(0);
    Lathe(mesh, outside, kSegments, 0.0, 1.0, LatheAxis::Z);
    Lathe(mesh, inside, kSegments, 0.0, 1.0, LatheAxis::Z);
    // Rim, floor inside and the bottom.
    Lathe(mesh, {{top, kHeight, kRimV0}, {top - kWall, kHeight, kRimV0 + 0.02}}, kSegments, 0.0, 1.0, LatheAxis::Z);
    Lathe(mesh, {{OuterRadius(kFloor) - kWall, kFloor, kRimV0 + 0.03}, {0, kFloor, kRimV1}}, kSegments, 0.0, 1.0,
          LatheAxis::Z);
    Lathe(mesh, {{0, 0, kRimV1}, {bottom, 0, kRimV0 + 0.03}}, kSegments, 0.0, 1.0, LatheAxis::Z);
    return mesh;
}

// Picture row of a height on the outside.
double RowOf(double h)
{
    return (1.0 - h / kHeight) * kOutsideV * kTexH;
}

void Staves(cairo_t* cr, double y0, double y1, double brightness, uint64_t seed)
{
    const int staves = 18;
    const double w = static_cast<double>(kTexW) / staves;
    Rng rng(seed);
    for (int s = 0; s < staves; ++s) {
        const double x = s * w;
        const Rgba base = Shade(Mix(Hex(0xA8743C), Hex(0x8A5A2C), rng.Unit()), brightness);
        cairo_rectangle(cr, x, y0, w, y1 - y0);
        SetSource(cr, base);
        cairo_fill(cr);
        // Grain: long wavy lines down the stave.
        cairo_set_line_width(cr, 1.3);
        for (int g = 0; g < 9; ++g) {
            double gx = x + rng.Range(4, w - 4);
            cairo_move_to(cr, gx, y0);
            for (double y = y0 + 24; y <= y1 + 0.1; y += 24) {
                gx += rng.Range(-1.4, 1.4);
                cairo_line_to(cr, gx, y);
            }
            SetSource(cr, Shade(base, rng.Range(0.72, 0.88)));
            cairo_stroke(cr);
        }
        // A knot now and then.
        if (rng.Unit() < 0.35) {
            const double kx = x + rng.Range(12, w - 12), ky = rng.Range(y0 + 20, y1 - 20);
            cairo_save(cr);
            cairo_translate(cr, kx, ky);
            cairo_scale(cr, 1.0, 1.8);
            cairo_arc(cr, 0, 0, 4.5, 0, 2 * M_PI);
            cairo_restore(cr);
            SetSource(cr, Shade(base, 0.55));
            cairo_fill(cr);
        }
        // Groove between staves, with a lit edge.
        cairo_rectangle(cr, x, y0, 2.5, y1 - y0);
        SetSource(cr, Shade(base, 0.38));
        cairo_fill(cr);
        cairo_rectangle(cr, x + 2.5, y0, 1.5, y1 - y0);
        SetSource(cr, Shade(base, 1.25));
        cairo_fill(cr);
    }
}

void Hoop(cairo_t* cr, double hLow, double hHigh)
{
    const double y0 = RowOf(hHigh), y1 = RowOf(hLow);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(g, 0.0, Hex(0x8C8E96));
    AddStop(g, 0.25, Hex(0x5A5C64));
    AddStop(g, 0.8, Hex(0x2E3036));
    AddStop(g, 1.0, Hex(0x1C1D22));
    cairo_rectangle(cr, 0, y0, kTexW, y1 - y0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Rivets.
    for (int i = 0; i < 24; ++i) {
        const double x = (i + 0.5) * kTexW / 24.0, y = (y0 + y1) / 2;
        cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
        SetSource(cr, Hex(0x25262B));
        cairo_fill(cr);
        cairo_arc(cr, x - 0.8, y - 0.8, 1.1, 0, 2 * M_PI);
        SetSource(cr, Hex(0xB8BAC2));
        cairo_fill(cr);
    }
}

// A dark, round hole with a splintered lip, in picture space stretched to the barrel's shape.
void Hole(cairo_t* cr, double u, double h)
{
    const double circumference = 2 * M_PI * OuterRadius(h);
    const double sx = kTexW / circumference, sy = kOutsideV * kTexH / kHeight;
    for (double shift : {-1.0, 0.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, (u + shift) * kTexW, RowOf(h));
        cairo_scale(cr, sx, sy);
        cairo_arc(cr, 0, 0, kHoleRadius + 1.1, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.22, 0.12, 0.05, 1.0);
        cairo_fill(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(0.6, 0.8, 0, 0, 0, kHoleRadius);
        AddStop(g, 0.0, Hex(0x030201));
        AddStop(g, 0.75, Hex(0x0E0804));
        AddStop(g, 1.0, Hex(0x2A170A));
        cairo_arc(cr, 0, 0, kHoleRadius, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
}

bool WriteBarrelTexture(const OutputDir& out)
{
    Canvas c(kTexW, kTexH);
    cairo_t* cr = c.Cr();
    Staves(cr, 0, kOutsideV * kTexH, 1.0, 4401);
    // Darker towards the ends, where the staves bend in.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, kOutsideV * kTexH);
    AddStop(shade, 0.0, Hex(0x000000, 0.35));
    AddStop(shade, 0.25, Hex(0x000000, 0.0));
    AddStop(shade, 0.75, Hex(0x000000, 0.0));
    AddStop(shade, 1.0, Hex(0x000000, 0.4));
    cairo_rectangle(cr, 0, 0, kTexW, kOutsideV * kTexH);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    Hoop(cr, 1.5, 7.0);
    Hoop(cr, 20.0, 25.0);
    Hoop(cr, 49.0, 54.0);
    Hoop(cr, 74.0, kHeight);
    for (int j = 0; j < 12; ++j) {
        const double u = std::fmod(1.0 - j / 12.0, 1.0);
        Hole(cr, u, kUpperRing);
        Hole(cr, u, kLowerRing);
    }
    // Inside: the same staves in shadow.
    Staves(cr, kOutsideV * kTexH, kInsideV1 * kTexH + 4, 0.45, 4402);
    // Rim and floor: end grain.
    cairo_rectangle(cr, 0, kRimV0 * kTexH - 6, kTexW, kTexH - kRimV0 * kTexH + 6);
    SetSource(cr, Hex(0x7A5028));
    cairo_fill(cr);
    Rng rng(4403);
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < 60; ++i) {
        const double y = rng.Range(kRimV0 * kTexH - 6, kTexH);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kTexW, y + rng.Range(-2, 2));
        SetSource(cr, Hex(0x5A3818, 0.6));
        cairo_stroke(cr);
    }
    return c.WritePng(out.Prepare(MxPirateRes::kPictureBarrel));
}

} // namespace

bool MakeBarrelModel(const OutputDir& out)
{
    const MeshBuilder mesh = BarrelMesh();
    GlbWriter writer;
    writer.SetMesh("barrel", mesh, {});
    const std::vector<uint8_t> bytes = writer.Build();
    bool ok = WriteBytes(out.Prepare(MxPirateRes::kModelBarrel), bytes.data(), bytes.size());
    ok = WriteBarrelTexture(out) && ok;
    return ok;
}

} // namespace assetgen
