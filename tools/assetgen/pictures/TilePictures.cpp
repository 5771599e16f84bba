/*
 * Computes the wooden tiles and their shadow overlays pixel by pixel from noise. Both functions
 * write premultiplied pixels straight into the canvas memory and then call MarkDirty; DrawWoodTile
 * goes on to draw a knot and a sheen over them with cairo. Seeds depend only on the variant, so
 * the tiles of a set differ from each other without any stored state.
 */
#include "pictures/TilePictures.h"

#include "core/Noise.h"
#include "core/Random.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

struct WoodTone {
    Rgba light, dark;
    bool vertical;
};

// Warm oak and walnut tones that sit well next to each other in one panel.
const WoodTone kTones[8] = {
    {Hex(0xD9A86A), Hex(0xA8703A), false}, {Hex(0xCF9A5C), Hex(0x9A6232), true},
    {Hex(0xE0B477), Hex(0xB07A42), true},  {Hex(0xC98F52), Hex(0x8F5A2C), false},
    {Hex(0xD6A264), Hex(0xA26A36), false}, {Hex(0xDDAE70), Hex(0xA9743F), true},
    {Hex(0xCB9456), Hex(0x96602F), true},  {Hex(0xD2A066), Hex(0x9D6837), false},
};

} // namespace

Canvas DrawWoodTile(int variant)
{
    // The mask wraps every number into 0..7, so variant 9 gets the tone of variant 1. The seeds
    // below use the unwrapped number, so its grain still differs.
    const WoodTone& tone = kTones[(variant - 1) & 7];
    const ValueNoise noise(1000u + static_cast<uint32_t>(variant));
    Rng rng(77u + static_cast<uint64_t>(variant));
    // The order of the draws from rng matters: a new draw placed before these would shift the
    // grain and the knot position of the existing tiles.
    const double ringFreq = rng.Range(0.55, 0.8);
    const double warp = rng.Range(5.0, 8.0);
    const double phase = rng.Range(0, 20);

    Canvas c(kTileSize, kTileSize);
    uint32_t* px = c.Pixels();
    const int stride = c.Stride();
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x) {
            // Along-grain coordinate u, across-grain v.
            const double u = tone.vertical ? y : x;
            const double v = tone.vertical ? x : y;
            const double n = noise.Fractal(u * 0.06, v * 0.18, 3);
            // Rings are a sine across the grain, bent by the noise. A ringFreq of 0.55 gives a
            // ring about every 11 pixels, 0.8 about every 8. The cube below thins the dark lines:
            // a ring value of 0.5 counts as only 0.125.
            const double ring = 0.5 + 0.5 * std::sin((v + n * warp) * ringFreq + phase);
            const double fine = noise.At(u * 0.9, v * 3.1);
            double t = 0.55 * std::pow(ring, 3.0) + 0.25 * fine + 0.2 * noise.At(u * 0.12, v * 0.5);
            t = std::clamp(t, 0.0, 1.0);
            Rgba col = Mix(tone.light, tone.dark, t);
            // Bevel: lit from the upper left, seam at the lower right.
            double light = 1.0;
            if (x == 0 || y == 0)
                light = 1.22;
            else if (x == 1 || y == 1)
                light = 1.08;
            // This second test overrides the first, so the dark seam wins where the edges meet:
            // pixel (31, 0) gets 0.62, not 1.22.
            if (x == kTileSize - 1 || y == kTileSize - 1)
                light = 0.62;
            else if (x == kTileSize - 2 || y == kTileSize - 2)
                light = 0.85;
            col = Shade(col, light);
            px[y * stride + x] = PremultipliedPixel(col.r, col.g, col.b, 1.0);
        }
    // Cairo has to be told about pixels written behind its back before it draws on the surface
    // again.
    c.MarkDirty();

    // Now and then a small knot.
    if (variant == 7) {
        cairo_t* cr = c.Cr();
        const double kx = rng.Range(9, 23), ky = rng.Range(9, 23);
        cairo_pattern_t* knot = cairo_pattern_create_radial(kx, ky, 0.5, kx, ky, 3.5);
        AddStop(knot, 0, Shade(tone.dark, 0.55));
        AddStop(knot, 0.45, Rgba{tone.dark.r, tone.dark.g, tone.dark.b, 0.8});
        AddStop(knot, 1, Rgba{tone.dark.r, tone.dark.g, tone.dark.b, 0});
        cairo_save(cr);
        cairo_translate(cr, kx, ky);
        // Scaling between the two translations stretches the knot along the grain about its own
        // centre. The longest half-axis is 3.5 x 1.4 = 4.9, so a centre within 9..23 keeps the
        // knot off the bevel.
        cairo_scale(cr, tone.vertical ? 0.7 : 1.4, tone.vertical ? 1.4 : 0.7);
        cairo_translate(cr, -kx, -ky);
        cairo_arc(cr, kx, ky, 3.5, 0, 2 * M_PI);
        cairo_set_source(cr, knot);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(knot);
    }
    // A thin varnish sheen across the block.
    cairo_t* cr = c.Cr();
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, kTileSize, kTileSize);
    AddStop(sheen, 0.0, Rgba{1, 1, 1, 0.10});
    AddStop(sheen, 0.5, Rgba{1, 1, 1, 0.0});
    AddStop(sheen, 1.0, Rgba{0, 0, 0, 0.08});
    cairo_rectangle(cr, 0, 0, kTileSize, kTileSize);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    return c;
}

// The colour is the same for every pixel and only the alpha varies, so the tile below shows
// through.
Canvas DrawTileShadow(int variant)
{
    Canvas c(kTileSize, kTileSize);
    uint32_t* px = c.Pixels();
    const int stride = c.Stride();
    const ValueNoise noise(2000u + static_cast<uint32_t>(variant));
    const Rgba shadow = Hex(0x2A1406);
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x) {
            double a;
            if (variant <= 4) {
                // Distance from the edge the shadow falls in from.
                const int d = variant == 1 ? x : variant == 2 ? y : variant == 3 ? kTileSize - 1 - x : kTileSize - 1 - y;
                const double t = std::clamp(1.0 - d / 14.0, 0.0, 1.0);
                // Squaring makes the shadow drop quickly and end softly: alpha is 0.55 at the
                // edge, about 0.14 at d = 7 and 0 from d = 14 on.
                a = 0.55 * t * t;
            } else {
                // Worn, darker wood for the frame: mottled, with a few scratches.
                const double m = noise.Fractal(x * 0.15, y * 0.15, 3);
                a = 0.30 + 0.22 * m;
                const double scratch = noise.At(x * 0.08 + y * 0.6, y * 0.08 - x * 0.6);
                if (scratch > 0.86)
                    a -= 0.12;
            }
            px[y * stride + x] = PremultipliedPixel(shadow.r, shadow.g, shadow.b, a);
        }
    c.MarkDirty();
    return c;
}

} // namespace assetgen
