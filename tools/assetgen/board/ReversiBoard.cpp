#include "board/ReversiBoard.h"

#include "core/Canvas.h"
#include "core/Noise.h"
#include "sheet/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include "checker/MxCheckerResources.h"
#include "core/MxSharedResources.h"
#include "reversi/MxReversiResources.h"

namespace assetgen {

namespace {

constexpr int kSquare = 70;

// Felt with a faint diagonal nap, a lit upper left edge and a dark seam at the lower right.
Canvas DrawFeltSquare(const Rgba& light, const Rgba& dark, uint32_t seed)
{
    Canvas c(kSquare, kSquare);
    const ValueNoise noise(seed);
    uint32_t* px = c.Pixels();
    const int stride = c.Stride();
    for (int y = 0; y < kSquare; ++y)
        for (int x = 0; x < kSquare; ++x) {
            const double n = noise.Fractal(x * 0.11, y * 0.11, 3);
            const double nap = noise.At((x + y) * 0.7, (x - y) * 0.08);
            double t = std::clamp(0.65 * n + 0.35 * nap, 0.0, 1.0);
            Rgba col = Mix(light, dark, t);
            double shade = 1.0;
            if (x == 0 || y == 0)
                shade = 1.18;
            else if (x == kSquare - 1 || y == kSquare - 1)
                shade = 0.55;
            else if (x == kSquare - 2 || y == kSquare - 2)
                shade = 0.8;
            col = Shade(col, shade);
            px[y * stride + x] = PremultipliedPixel(col.r, col.g, col.b, 1.0);
        }
    c.MarkDirty();
    return c;
}

// A wooden square for checkers. The grain runs along x; the bevel is the same on all four
// edges and carries no light direction, so the square looks right turned by any multiple of
// 90 degrees (neighbouring light squares then read as parquet).
Canvas DrawWoodSquare(const Rgba& light, const Rgba& dark, double ringPitch, uint32_t seed)
{
    Canvas c(kSquare, kSquare);
    const ValueNoise noise(seed);
    uint32_t* px = c.Pixels();
    const int stride = c.Stride();
    for (int y = 0; y < kSquare; ++y)
        for (int x = 0; x < kSquare; ++x) {
            const double warp = noise.Fractal(x * 0.02, y * 0.09, 3);
            const double ring = 0.5 + 0.5 * std::sin((y + warp * 22.0) * ringPitch);
            const double fibre = noise.At(x * 0.08, y * 1.7);
            const double t = std::clamp(0.55 * std::pow(ring, 2.5) + 0.25 * fibre + 0.2 * warp, 0.0, 1.0);
            Rgba col = Mix(light, dark, t);
            const int edge = std::min(std::min(x, y), std::min(kSquare - 1 - x, kSquare - 1 - y));
            if (edge == 0)
                col = Shade(col, 0.62);
            else if (edge == 1)
                col = Shade(col, 0.85);
            else if (edge == 2)
                col = Shade(col, 1.08);
            px[y * stride + x] = PremultipliedPixel(col.r, col.g, col.b, 1.0);
        }
    c.MarkDirty();
    return c;
}

} // namespace

bool MakeBoardTileSheet(const OutputDir& out)
{
    SpriteSheet sheet;
    sheet.Add(MxReversiRes::kFrameBoardTile02, DrawFeltSquare(Hex(0x1E7A3C), Hex(0x145A2B), 2202u));
    sheet.Add(MxReversiRes::kFrameBoardTile03, DrawFeltSquare(Hex(0x2C9A4E), Hex(0x1F7A3B), 3303u));
    // Checkers is played on the even squares (tile07), so they are the dark ones.
    sheet.Add(MxCheckerRes::kFrameBoardTile07, DrawWoodSquare(Hex(0x8A4F26), Hex(0x5C3015), 0.17, 7707u));
    sheet.Add(MxCheckerRes::kFrameBoardTile08, DrawWoodSquare(Hex(0xF2D7A0), Hex(0xD9B274), 0.21, 8808u));
    return sheet.Write(out, std::string("graphic/") + MxRes::kSheetBoardTile, "board_tile.png");
}

} // namespace assetgen
