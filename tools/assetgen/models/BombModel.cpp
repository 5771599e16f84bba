// The roulette's bomb: a black iron ball of radius 20 about the origin, a brass neck on top
// and a curling fuse with a glowing spark at its end.
#include "models/GlbWriter.h"
#include "models/Lathe.h"
#include "models/Models.h"

#include "core/Canvas.h"
#include "core/Noise.h"

#include <cmath>
#include "roulette/MxRouletteResources.h"

namespace assetgen {

namespace {

constexpr double kRadius = 20.0;
// Picture regions: the ball takes the left three quarters, the rest is split in four rows.
constexpr double kBallU = 0.75;
constexpr double kNeckV0 = 0.0, kNeckV1 = 0.25, kFuseV0 = 0.25, kFuseV1 = 0.75, kSparkV0 = 0.75, kSparkV1 = 1.0;

MeshBuilder BombMesh()
{
    MeshBuilder mesh;
    Sphere(mesh, {0, 0, 0}, kRadius, 40, 20, 0.0, 0.0, kBallU, 1.0);
    // The neck: a short collar with a lip.
    const double u0 = kBallU, u1 = 1.0;
    Lathe(mesh,
          {{5.2, 17.0, kNeckV1}, {5.2, 21.5, 0.18}, {6.4, 21.8, 0.12}, {6.4, 23.4, 0.06}, {4.2, 23.6, 0.03},
           {1.0, 23.6, kNeckV0}},
          20, u0, u1, LatheAxis::Y);
    // The fuse curls up and over to one side.
    std::vector<Vec3d> fuse;
    for (int i = 0; i <= 14; ++i) {
        const double t = i / 14.0;
        fuse.push_back({9.0 * t * t, 22.5 + 9.0 * std::sin(t * 1.9), 2.0 * std::sin(t * M_PI)});
    }
    Tube(mesh, fuse, 1.1, 10, u0, kFuseV0, u1, kFuseV1);
    Sphere(mesh, fuse.back(), 1.9, 10, 6, u0, kSparkV0, u1, kSparkV1);
    return mesh;
}

bool WriteBombTexture(const OutputDir& out)
{
    const int w = 512, h = 256;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    // Ball: dark iron with faint mottling and a cast seam round the middle.
    const ValueNoise noise(818);
    const int ballW = static_cast<int>(w * kBallU);
    c.Flush();
    uint32_t* px = c.Pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < ballW; ++x) {
            const double n = noise.Fractal(x / 24.0, y / 24.0, 4);
            const double k = 0.10 + 0.06 * n;
            px[y * c.Stride() + x] = PremultipliedPixel(k, k * 1.02, k * 1.12, 1.0);
        }
    c.MarkDirty();
    cairo_rectangle(cr, 0, h / 2.0 - 1.5, ballW, 3);
    SetSource(cr, Hex(0x3A3C44));
    cairo_fill(cr);
    // Rivets along the seam.
    for (int i = 0; i < 12; ++i) {
        const double x = (i + 0.5) * ballW / 12.0;
        cairo_arc(cr, x, h / 2.0, 3.0, 0, 2 * M_PI);
        SetSource(cr, Hex(0x4A4C56));
        cairo_fill(cr);
    }
    // Neck: brass.
    const double x0 = ballW;
    cairo_pattern_t* brass = cairo_pattern_create_linear(x0, 0, w, 0);
    AddStop(brass, 0.0, Hex(0x7A5A18));
    AddStop(brass, 0.4, Hex(0xE8C25A));
    AddStop(brass, 1.0, Hex(0x7A5A18));
    cairo_rectangle(cr, x0, kNeckV0 * h, w - x0, (kNeckV1 - kNeckV0) * h);
    cairo_set_source(cr, brass);
    cairo_fill(cr);
    cairo_pattern_destroy(brass);
    // Fuse: twisted cord.
    cairo_rectangle(cr, x0, kFuseV0 * h, w - x0, (kFuseV1 - kFuseV0) * h);
    SetSource(cr, Hex(0xC8B088));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, x0, kFuseV0 * h, w - x0, (kFuseV1 - kFuseV0) * h);
    cairo_clip(cr);
    cairo_set_line_width(cr, 5);
    for (int i = -10; i < 20; ++i) {
        const double y = kFuseV0 * h + i * 10;
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, w, y + 30);
    }
    SetSource(cr, Hex(0x7A6244));
    cairo_stroke(cr);
    cairo_restore(cr);
    // Spark: white-hot core fading to orange.
    cairo_pattern_t* spark = cairo_pattern_create_linear(0, kSparkV0 * h, 0, h);
    AddStop(spark, 0.0, Hex(0xFFF8D0));
    AddStop(spark, 0.5, Hex(0xFFD040));
    AddStop(spark, 1.0, Hex(0xFF7010));
    cairo_rectangle(cr, x0, kSparkV0 * h, w - x0, (kSparkV1 - kSparkV0) * h);
    cairo_set_source(cr, spark);
    cairo_fill(cr);
    cairo_pattern_destroy(spark);
    return c.WritePng(out.Prepare(MxRouletteRes::kPictureBomber));
}

} // namespace

bool MakeBombModel(const OutputDir& out)
{
    const MeshBuilder mesh = BombMesh();
    GlbWriter writer;
    writer.SetMesh("bomb", mesh, {});
    const std::vector<uint8_t> bytes = writer.Build();
    bool ok = WriteBytes(out.Prepare(MxRouletteRes::kModelBomb), bytes.data(), bytes.size());
    ok = WriteBombTexture(out) && ok;
    return ok;
}

} // namespace assetgen
