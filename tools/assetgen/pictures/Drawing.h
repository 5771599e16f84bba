#pragma once
// Drawing helpers shared by the picture families: shapes, soft shadows, glossy discs and
// outlined text.
#include "core/Canvas.h"
#include "core/FontLibrary.h"

#include <string>

namespace assetgen {

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A star with `points` tips, the first pointing up, turned by `rotation` radians.
void StarPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double rotation = 0.0);

// Box-blurs every channel of the canvas (three passes approximate a Gaussian).
void Blur(Canvas& canvas, int radius);

// Paints `shape` (its alpha only) as a blurred shadow of colour `color` onto `target`,
// offset by (dx, dy).
void PaintShadow(Canvas& target, const Canvas& shape, double dx, double dy, int radius, const Rgba& color);

// Paints `src` onto `dst` at (x, y).
void Composite(Canvas& dst, const Canvas& src, double x, double y, double alpha = 1.0);

// A disc lit from the upper left: body gradient from `light` through `base` to `dark`,
// then a soft specular spot.
void GlossyDisc(cairo_t* cr, double cx, double cy, double r, const Rgba& light, const Rgba& base, const Rgba& dark,
                double specular);

struct TextStyle {
    FontStyle font = FontStyle::Bold;
    double size = 32;
    Rgba top = Hex(0xFFFFFF);    // fill gradient, top
    Rgba bottom = Hex(0xFFFFFF); // fill gradient, bottom
    Rgba outline = Hex(0x000000, 0.0);
    double outlineWidth = 0;
    Rgba shadow = Hex(0x000000, 0.0);
    double shadowDx = 0, shadowDy = 0;
    int shadowBlur = 0;
    double letterSpacing = 0;
};

// Draws `text` centred on (cx, cy) (the ink box of the text, not its baseline).
// The round picture-button plate, 64 x 64: drop shadow, brass rim, a face from `light` to
// `dark` with gloss; pressed plates sit a unit lower and darker.
void DrawButtonPlate(cairo_t* cr, const Rgba& light, const Rgba& dark, bool pressed);
// White round-capped strokes for the icons drawn on button plates.
void SetIconStroke(cairo_t* cr, double width);

void DrawText(Canvas& canvas, const std::string& text, double cx, double cy, const TextStyle& style);

} // namespace assetgen
