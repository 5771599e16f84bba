#include "board/FiveBoard.h"

#include "core/Canvas.h"
#include "core/Noise.h"

#include <algorithm>
#include <cmath>
#include "five/MxFiveResources.h"

namespace assetgen {

namespace {

// Lighter, finer-grained wood than the Go board, so the two games look apart.
void FillWood(Canvas& c, uint32_t seed)
{
    const ValueNoise noise(seed);
    uint32_t* px = c.Pixels();
    const int stride = c.Stride();
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const double n = noise.Fractal(x * 0.015, y * 0.06, 4);
            const double ring = 0.5 + 0.5 * std::sin((y + n * 36.0) * 0.13);
            const double t = std::clamp(0.5 * std::pow(ring, 3.0) + 0.2 * noise.At(x * 0.5, y * 1.9) + 0.3 * n, 0.0, 1.0);
            const Rgba col = Mix(Hex(0xF4D592), Hex(0xD0A055), t);
            px[y * stride + x] = PremultipliedPixel(col.r, col.g, col.b, 1.0);
        }
    c.MarkDirty();
}

Canvas DrawFiveBoardQuarter()
{
    // Line i (from the left or top) is at 20 + 40 i; line 7 is the centre line on the cut.
    Canvas c(300, 300);
    FillWood(c, 5151u);
    cairo_t* cr = c.Cr();
    cairo_set_source_rgba(cr, 0.38, 0.2, 0.06, 0.6);
    cairo_rectangle(cr, 0, 0, 300, 6);
    cairo_rectangle(cr, 0, 6, 6, 294);
    cairo_fill(cr);

    SetSource(cr, Rgba{0.12, 0.07, 0.03, 0.92});
    for (int i = 0; i <= 7; ++i) {
        const double at = 20 + 40 * i;
        const double start = i == 0 ? 18.8 : 20;
        cairo_set_line_width(cr, i == 0 ? 2.4 : 1.2);
        cairo_move_to(cr, at, start);
        cairo_line_to(cr, at, 300);
        cairo_move_to(cr, start, at);
        cairo_line_to(cr, 300, at);
        cairo_stroke(cr);
    }
    // Star points (3, 3) and the centre; the centre sits on the corner of the cut.
    cairo_arc(cr, 140, 140, 4.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 300, 300, 4.5, 0, 2 * M_PI);
    cairo_fill(cr);
    return c;
}

} // namespace

bool MakeFiveBoardResources(const OutputDir& out)
{
    return DrawFiveBoardQuarter().WritePng(out.Prepare(std::string("graphic/") + MxFiveRes::kPictureFiveBoard));
}

} // namespace assetgen
