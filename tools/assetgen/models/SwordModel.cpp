// The plastic sword pushed into the barrel: blade along +y from the guard at y = -3 to the
// tip at y = 11, grip and pommel below the guard down to y = -8.4, guard 4.4 wide along x,
// the flat of the blade facing z. Its hole marker's +y points into the barrel, so a placed
// sword sinks its blade and leaves the guard and grip just outside the staves; in the rack
// it stands on its pommel. The texture is pale, since every sword is tinted its colour.
#include "models/GlbWriter.h"
#include "models/Lathe.h"
#include "models/Models.h"

#include "core/Canvas.h"

#include <cmath>
#include "pirate/MxPirateResources.h"

namespace assetgen {

namespace {

constexpr double kGuardY = -3.0;
constexpr double kTipY = 11.0;
constexpr double kBladeHalfWidth = 0.75;
constexpr double kBladeHalfThickness = 0.16;

// Picture regions (u0, v0, u1, v1).
struct Region {
    double u0, v0, u1, v1;
};
const Region kBlade{0.0, 0.0, 0.5, 1.0};
const Region kGuard{0.5, 0.0, 1.0, 0.25};
const Region kGrip{0.5, 0.25, 1.0, 0.75};
const Region kPommel{0.5, 0.75, 1.0, 1.0};

void BladeSide(MeshBuilder& mesh, double zSign)
{
    // A diamond section: the edges at +-x, the ridge at +-z; it narrows to the tip.
    const double stations[] = {kGuardY, 2.0, 7.0, 9.6, kTipY};
    const double widths[] = {1.0, 0.97, 0.85, 0.55, 0.0};
    const int n = 5;
    for (double xSign : {-1.0, 1.0}) {
        std::vector<uint32_t> edge, ridge;
        for (int i = 0; i < n; ++i) {
            const double y = stations[i], w = kBladeHalfWidth * widths[i];
            const double t = (y - kGuardY) / (kTipY - kGuardY);
            MeshVertex v;
            // The face between edge and ridge leans out by the section's slope.
            v.normal = Normalized({xSign * kBladeHalfThickness, 0.05, zSign * kBladeHalfWidth});
            v.position = {xSign * w, y, 0};
            v.u = kBlade.u0 + (xSign < 0 ? 0.02 : 0.48) * (kBlade.u1 - kBlade.u0) / 0.5;
            v.v = kBlade.v1 - t * (kBlade.v1 - kBlade.v0);
            edge.push_back(mesh.Vertex(v));
            v.position = {0, y, zSign * kBladeHalfThickness * widths[i]};
            v.u = kBlade.u0 + 0.25 * (kBlade.u1 - kBlade.u0) / 0.5;
            ridge.push_back(mesh.Vertex(v));
        }
        for (int i = 0; i + 1 < n; ++i) {
            mesh.Triangle(edge[i], edge[i + 1], ridge[i + 1]);
            mesh.Triangle(edge[i], ridge[i + 1], ridge[i]);
        }
    }
}

void BoxRegion(MeshBuilder& mesh, const Vec3d& lo, const Vec3d& hi, const Region& r)
{
    mesh.Box(lo, hi, r.u0, r.v0, r.u1, r.v1);
}

MeshBuilder SwordMesh()
{
    MeshBuilder mesh;
    BladeSide(mesh, 1.0);
    BladeSide(mesh, -1.0);
    // Guard: a bar with rounded ends.
    BoxRegion(mesh, {-2.0, kGuardY - 0.7, -0.45}, {2.0, kGuardY, 0.45}, kGuard);
    for (double side : {-1.0, 1.0})
        Sphere(mesh, {side * 2.0, kGuardY - 0.35, 0}, 0.55, 10, 6, kGuard.u0, kGuard.v0, kGuard.u1, kGuard.v1);
    // Grip, a little waisted, and the pommel.
    std::vector<ProfilePoint> grip;
    const double gripTop = kGuardY - 0.7, gripBottom = -7.6;
    for (int i = 0; i <= 6; ++i) {
        const double t = i / 6.0;
        const double y = gripBottom + (gripTop - gripBottom) * t;
        const double r = 0.42 - 0.06 * std::sin(M_PI * t);
        grip.push_back({r, y, kGrip.v1 - t * (kGrip.v1 - kGrip.v0)});
    }
    Lathe(mesh, grip, 12, kGrip.u0, kGrip.u1, LatheAxis::Y);
    Sphere(mesh, {0, -7.85, 0}, 0.62, 12, 8, kPommel.u0, kPommel.v0, kPommel.u1, kPommel.v1);
    return mesh;
}

bool WriteSwordTexture(const OutputDir& out)
{
    const int w = 256, h = 256;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    // Blade: pale steel, brighter at the ridge, with a fuller groove and a dark edge line.
    cairo_pattern_t* blade = cairo_pattern_create_linear(0, 0, w * 0.5, 0);
    AddStop(blade, 0.0, Hex(0x9A9EA6));
    AddStop(blade, 0.12, Hex(0xD8DCE2));
    AddStop(blade, 0.45, Hex(0xF6F8FA));
    AddStop(blade, 0.5, Hex(0xFFFFFF));
    AddStop(blade, 0.55, Hex(0xF6F8FA));
    AddStop(blade, 0.88, Hex(0xD8DCE2));
    AddStop(blade, 1.0, Hex(0x9A9EA6));
    cairo_rectangle(cr, 0, 0, w * 0.5, h);
    cairo_set_source(cr, blade);
    cairo_fill(cr);
    cairo_pattern_destroy(blade);
    cairo_rectangle(cr, w * 0.25 - 3, h * 0.25, 6, h * 0.72);
    SetSource(cr, Hex(0xB4B8C0));
    cairo_fill(cr);
    // Guard: pale with a bevel line.
    cairo_rectangle(cr, w * 0.5, 0, w * 0.5, h * 0.25);
    SetSource(cr, Hex(0xE8E4D8));
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.5 + 4, 4, w * 0.5 - 8, h * 0.25 - 8);
    cairo_set_line_width(cr, 3);
    SetSource(cr, Hex(0xA8A498));
    cairo_stroke(cr);
    // Grip: a darker wrapping of diagonal bands.
    cairo_rectangle(cr, w * 0.5, h * 0.25, w * 0.5, h * 0.5);
    SetSource(cr, Hex(0x8E8A84));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, w * 0.5, h * 0.25, w * 0.5, h * 0.5);
    cairo_clip(cr);
    cairo_set_line_width(cr, 7);
    for (int i = -8; i < 16; ++i) {
        const double y = h * 0.25 + i * 14;
        cairo_move_to(cr, w * 0.5, y);
        cairo_line_to(cr, w, y + 40);
    }
    SetSource(cr, Hex(0x5C5854));
    cairo_stroke(cr);
    cairo_restore(cr);
    // Pommel.
    cairo_rectangle(cr, w * 0.5, h * 0.75, w * 0.5, h * 0.25);
    SetSource(cr, Hex(0xECE8DC));
    cairo_fill(cr);
    return c.WritePng(out.Prepare(MxPirateRes::kPictureSword));
}

} // namespace

bool MakeSwordModel(const OutputDir& out)
{
    const MeshBuilder mesh = SwordMesh();
    GlbWriter writer;
    writer.SetMesh("sword", mesh, {});
    const std::vector<uint8_t> bytes = writer.Build();
    bool ok = WriteBytes(out.Prepare(MxPirateRes::kModelSword), bytes.data(), bytes.size());
    ok = WriteSwordTexture(out) && ok;
    return ok;
}

} // namespace assetgen
