// The yut stick: 16 units long along x, a half-round bar of radius 2 whose flat, marked face
// looks at the viewer (+z) at rest and whose rounded back faces away (-z); turning it 180
// degrees about y shows the back. The texture's upper half is the flat face (u along the
// stick), its lower half the rounded back and the ends.
#include "models/MeshBuilder.h"
#include "models/Models.h"

#include "core/Canvas.h"
#include "core/Random.h"

#include <cmath>
#include "bull/MxBullResources.h"

namespace assetgen {

namespace {

constexpr double kHalfLength = 8.0;
constexpr double kRadius = 2.0;
// The flat face sits above the centre of area of the half disc, so the stick turns evenly.
constexpr double kFlatZ = 4.0 * kRadius / (3.0 * M_PI);
constexpr int kSegments = 14;

MeshBuilder StickMesh()
{
    MeshBuilder mesh;
    // Flat face.
    mesh.Quad({-kHalfLength, -kRadius, kFlatZ}, {kHalfLength, -kRadius, kFlatZ}, {kHalfLength, kRadius, kFlatZ},
              {-kHalfLength, kRadius, kFlatZ}, 0.0, 0.0, 1.0, 0.5);
    // Rounded back, with smooth normals.
    auto ring = [](double t) {
        const double a = M_PI * t;
        return std::pair<Vec3d, Vec3d>{{0.0, kRadius * std::cos(a), kFlatZ - kRadius * std::sin(a)},
                                       {0.0, std::cos(a), -std::sin(a)}};
    };
    for (int i = 0; i < kSegments; ++i) {
        const double t0 = static_cast<double>(i) / kSegments, t1 = static_cast<double>(i + 1) / kSegments;
        const auto [p0, n0] = ring(t0);
        const auto [p1, n1] = ring(t1);
        MeshVertex v;
        auto corner = [&](const Vec3d& p, const Vec3d& n, double x, double u, double t) {
            v.position = {x, p[1], p[2]};
            v.normal = n;
            v.u = u;
            v.v = 0.52 + 0.46 * t;
            return mesh.Vertex(v);
        };
        const uint32_t a = corner(p0, n0, -kHalfLength, 0.0, t0);
        const uint32_t b = corner(p0, n0, kHalfLength, 1.0, t0);
        const uint32_t c = corner(p1, n1, kHalfLength, 1.0, t1);
        const uint32_t d = corner(p1, n1, -kHalfLength, 0.0, t1);
        mesh.Triangle(a, b, c);
        mesh.Triangle(a, c, d);
    }
    // The two ends: half discs.
    for (int side = -1; side <= 1; side += 2) {
        MeshVertex v;
        v.normal = {static_cast<double>(side), 0, 0};
        v.position = {side * kHalfLength, 0, kFlatZ};
        v.u = 0.5, v.v = 0.75;
        const uint32_t centre = mesh.Vertex(v);
        std::vector<uint32_t> rim;
        for (int i = 0; i <= kSegments; ++i) {
            const auto [p, n] = ring(static_cast<double>(i) / kSegments);
            v.position = {side * kHalfLength, p[1], p[2]};
            v.u = 0.5 + 0.02 * p[1];
            v.v = 0.75 + 0.02 * (p[2] - kFlatZ);
            rim.push_back(mesh.Vertex(v));
        }
        for (int i = 0; i < kSegments; ++i) {
            if (side > 0)
                mesh.Triangle(centre, rim[i + 1], rim[i]);
            else
                mesh.Triangle(centre, rim[i], rim[i + 1]);
        }
    }
    return mesh;
}

void WoodGrain(cairo_t* cr, double y0, double height, const Rgba& base, uint64_t seed)
{
    cairo_rectangle(cr, 0, y0, 256, height);
    SetSource(cr, base);
    cairo_fill(cr);
    Rng rng(seed);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 14; ++i) {
        const double y = y0 + rng.Range(2, height - 2);
        cairo_move_to(cr, 0, y);
        for (int x = 16; x <= 256; x += 16)
            cairo_line_to(cr, x, y + rng.Range(-1.2, 1.2));
        SetSource(cr, Shade(base, rng.Range(0.78, 0.9)));
        cairo_stroke(cr);
    }
}

void Cross(cairo_t* cr, double cx, double cy, double r)
{
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - r, cy - r);
    cairo_line_to(cr, cx + r, cy + r);
    cairo_move_to(cr, cx + r, cy - r);
    cairo_line_to(cr, cx - r, cy + r);
    SetSource(cr, Hex(0x3A1E0C));
    cairo_stroke(cr);
}

bool WriteStickTexture(const OutputDir& out, const std::string& name, bool backDoMark)
{
    Canvas c(256, 128);
    cairo_t* cr = c.Cr();
    WoodGrain(cr, 0, 64, Hex(0xEACB94), 7101);
    WoodGrain(cr, 64, 64, Hex(0xA8743E), 7102);
    // The flat face's marks: three crosses, and on the marked stick a red seal in the middle.
    Cross(cr, 48, 32, 11);
    Cross(cr, 208, 32, 11);
    if (backDoMark) {
        cairo_arc(cr, 128, 32, 17, 0, 2 * M_PI);
        SetSource(cr, Hex(0xC81E1E));
        cairo_fill(cr);
        cairo_arc(cr, 128, 32, 8, 0, 2 * M_PI);
        SetSource(cr, Hex(0xFFE8C0));
        cairo_fill(cr);
    } else {
        Cross(cr, 128, 32, 11);
    }
    // A dark frame around the flat face shows its edges against the back.
    cairo_rectangle(cr, 1.5, 1.5, 253, 61);
    cairo_set_line_width(cr, 3);
    SetSource(cr, Hex(0x6A4420));
    cairo_stroke(cr);
    return c.WritePng(out.Prepare(name));
}

} // namespace

bool MakeStickModel(const OutputDir& out)
{
    const MeshBuilder mesh = StickMesh();
    bool ok = WriteText(out.Prepare(MxBullRes::kModelStick), mesh.ToObj("stick.mtl", "stick"));
    ok = WriteText(out.Prepare("3d/stick.mtl"), MaterialLibrary("stick", "stick.png")) && ok;
    ok = WriteStickTexture(out, MxBullRes::kPictureStick, false) && ok;
    ok = WriteStickTexture(out, MxBullRes::kPictureStickB, true) && ok;
    return ok;
}

} // namespace assetgen
