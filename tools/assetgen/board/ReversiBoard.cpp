#include "board/ReversiBoard.h"

#include "core/Canvas.h"
#include "core/Noise.h"
#include "sheet/SpriteSheet.h"

#include <algorithm>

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

} // namespace

bool MakeBoardTileSheet(const OutputDir& out)
{
    SpriteSheet sheet;
    sheet.Add("board_tile02.png", DrawFeltSquare(Hex(0x1E7A3C), Hex(0x145A2B), 2202u));
    sheet.Add("board_tile03.png", DrawFeltSquare(Hex(0x2C9A4E), Hex(0x1F7A3B), 3303u));
    return sheet.Write(out, "graphic/board_tile.plist", "board_tile.png");
}

} // namespace assetgen
