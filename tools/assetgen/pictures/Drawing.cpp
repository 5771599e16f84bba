/*
 * Shared cairo drawing tools: path builders, a blur with the shadows made from it, glossy discs,
 * centred text and a round button. The path builders only append to the current path and leave
 * painting to the caller. PaintShadow turns a silhouette into a tinted mask, softens it with Blur
 * and paints it on the target; DrawText uses it for lettering, so a shadow must be painted before
 * the thing that casts it. Blur works on raw pixels, while the rest goes through cairo contexts.
 */
#include "pictures/Drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // A radius above half the shorter side would make the corner arcs overlap. A 40 by 10 box
    // asked for radius 8 gets 5, which makes its ends half circles.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, the first arc would be joined by a line to whatever point the path
    // ended on.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Walks round the centre through points * 2 vertices, alternating outer and inner radius. Five
// points give steps of 36 degrees; rotation is in radians.
void StarPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double rotation)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Taking away pi/2 puts the first outer tip straight up, as y points down.
        const double a = rotation - M_PI / 2 + M_PI * i / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

namespace {

// One horizontal and one vertical running-sum pass over all four channels.
void BoxPass(std::vector<double>& buf, int w, int h, int radius)
{
    // The vertical pass reads this copy, so values still needed by the sliding window are not
    // overwritten by results.
    std::vector<double> tmp(buf.size());
    const double norm = 1.0 / (2 * radius + 1);
    for (int y = 0; y < h; ++y)
        for (int c = 0; c < 4; ++c) {
            double sum = 0;
            for (int x = -radius; x <= radius; ++x)
                sum += buf[(y * w + std::clamp(x, 0, w - 1)) * 4 + c];
            for (int x = 0; x < w; ++x) {
                tmp[(y * w + x) * 4 + c] = sum * norm;
                // Slides the window by one pixel, so the cost per pixel does not depend on the
                // radius. Indices past an edge repeat the edge pixel, as in the first sum. With
                // radius 1 the row 0, 0, 90 gives sums 0, 90, 180 and so 0, 30, 60.
                const int add = std::min(x + radius + 1, w - 1), sub = std::max(x - radius, 0);
                sum += buf[(y * w + add) * 4 + c] - buf[(y * w + sub) * 4 + c];
            }
        }
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c) {
            double sum = 0;
            for (int y = -radius; y <= radius; ++y)
                sum += tmp[(std::clamp(y, 0, h - 1) * w + x) * 4 + c];
            for (int y = 0; y < h; ++y) {
                buf[(y * w + x) * 4 + c] = sum * norm;
                const int add = std::min(y + radius + 1, h - 1), sub = std::max(y - radius, 0);
                sum += tmp[(add * w + x) * 4 + c] - tmp[(sub * w + x) * 4 + c];
            }
        }
}

} // namespace

// Three box passes in a row come close to a Gaussian. Each uses half the radius, rounded down but
// at least 1, so radius 5 spreads 3 * 2 = 6 pixels and radius 1 spreads 3. Zero or less leaves the
// canvas as it is.
void Blur(Canvas& canvas, int radius)
{
    if (radius <= 0)
        return;
    // Cairo must finish pending drawing before the pixels are read directly, and must be told
    // through MarkDirty once they have changed.
    canvas.Flush();
    const int w = canvas.Width(), h = canvas.Height(), stride = canvas.Stride();
    // Edges are clamped; callers leave a transparent margin where the blur must fade out.
    std::vector<double> buf(static_cast<size_t>(w) * h * 4);
    uint32_t* px = canvas.Pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The stride is counted in 32-bit pixels here, not in bytes.
            const uint32_t p = px[y * stride + x];
            for (int c = 0; c < 4; ++c)
                buf[(y * w + x) * 4 + c] = static_cast<double>((p >> (8 * c)) & 0xFF);
        }
    for (int pass = 0; pass < 3; ++pass)
        BoxPass(buf, w, h, std::max(1, radius / 2));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = 0;
            for (int c = 0; c < 4; ++c) {
                const double v = std::clamp(buf[(y * w + x) * 4 + c], 0.0, 255.0);
                // Adding 0.5 rounds to nearest. The clamp keeps the sum at 255.5 or less, so no
                // channel spills into the next byte.
                p |= static_cast<uint32_t>(v + 0.5) << (8 * c);
            }
            px[y * stride + x] = p;
        }
    canvas.MarkDirty();
}

// Paints a blurred, single-coloured copy of the shape's alpha, offset by (dx, dy). Shape and
// target are taken to share the same origin. A radius of 0 gives a sharp shadow.
void PaintShadow(Canvas& target, const Canvas& shape, double dx, double dy, int radius, const Rgba& color)
{
    // Pad so the blur has room to spread beyond the shape.
    const int pad = radius * 2 + 2;
    Canvas mask(shape.Width() + pad * 2, shape.Height() + pad * 2);
    cairo_set_source_surface(mask.Cr(), shape.Surface(), pad, pad);
    cairo_paint(mask.Cr());
    // Keep the alpha only, in the shadow colour.
    cairo_set_operator(mask.Cr(), CAIRO_OPERATOR_IN);
    // The IN operator multiplies this colour by the alpha already in the mask. The colour goes in
    // opaque, since its own alpha is applied once, in the final paint.
    SetSource(mask.Cr(), Rgba{color.r, color.g, color.b, 1.0});
    cairo_paint(mask.Cr());
    Blur(mask, radius);
    cairo_t* cr = target.Cr();
    cairo_save(cr);
    // Taking the padding off again lines the mask up with the shape.
    cairo_set_source_surface(cr, mask.Surface(), dx - pad, dy - pad);
    cairo_paint_with_alpha(cr, color.a);
    cairo_restore(cr);
}

void Composite(Canvas& dst, const Canvas& src, double x, double y, double alpha)
{
    cairo_t* cr = dst.Cr();
    cairo_save(cr);
    cairo_set_source_surface(cr, src.Surface(), x, y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void GlossyDisc(cairo_t* cr, double cx, double cy, double r, const Rgba& light, const Rgba& base, const Rgba& dark,
                double specular)
{
    cairo_save(cr);
    // The light spot sits up and to the left, about 0.53 r from the centre, so the small start
    // circle stays inside the disc as the shading needs.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r);
    AddStop(body, 0.0, light);
    AddStop(body, 0.55, base);
    AddStop(body, 1.0, dark);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    if (specular > 0) {
        // Soft window reflection in the upper left.
        cairo_save(cr);
        // The spot's centre is about 0.53 r out and its radius is at most 0.45 r, together 0.98 r,
        // so it stays within the disc without a clip.
        cairo_translate(cr, cx - r * 0.32, cy - r * 0.42);
        cairo_scale(cr, 1.0, 0.7);
        cairo_pattern_t* spot = cairo_pattern_create_radial(0, 0, 0, 0, 0, r * 0.45);
        AddStop(spot, 0.0, Rgba{1, 1, 1, specular});
        AddStop(spot, 0.5, Rgba{1, 1, 1, specular * 0.35});
        AddStop(spot, 1.0, Rgba{1, 1, 1, 0});
        cairo_arc(cr, 0, 0, r * 0.45, 0, 2 * M_PI);
        cairo_set_source(cr, spot);
        cairo_fill(cr);
        cairo_pattern_destroy(spot);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

namespace {

// Adds the text's outlines to the path with the baseline starting at (x, y). The font must already
// be set on this context, because the advances are measured with it.
void TextPath(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y)
{
    if (style.letterSpacing == 0) {
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, text.c_str());
        return;
    }
    double pen = x;
    // Spaced text is split byte by byte, so it must be plain ASCII. A space adds no outline but
    // still moves the pen by its advance.
    for (char ch : text) {
        const char one[2] = {ch, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, one, &e);
        cairo_move_to(cr, pen, y);
        cairo_text_path(cr, one);
        pen += e.x_advance + style.letterSpacing;
    }
}

// Measures the glyph outlines laid out from the origin, without any stroke width. x0 and y0 are
// the ink's offset from that origin. Any path pending in the context is discarded.
void InkBox(cairo_t* cr, const std::string& text, const TextStyle& style, double* x0, double* y0, double* w, double* h)
{
    cairo_new_path(cr);
    TextPath(cr, text, style, 0, 0);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    *x0 = x1;
    *y0 = y1;
    *w = x2 - x1;
    *h = y2 - y1;
}

} // namespace

void DrawText(Canvas& canvas, const std::string& text, double cx, double cy, const TextStyle& style)
{
    cairo_t* cr = canvas.Cr();
    UseFont(cr, style.font, style.size);
    double x0, y0, w, h;
    InkBox(cr, text, style, &x0, &y0, &w, &h);
    // Centres the visible ink, not the advance box. If the ink starts at 3 and is 100 wide, cx =
    // 200 gives ox = 147, so it covers 150 to 250.
    const double ox = cx - w / 2 - x0, oy = cy - h / 2 - y0;

    if (style.shadow.a > 0) {
        Canvas shape(canvas.Width(), canvas.Height());
        // The font belongs to a context, so the new canvas needs it set again or the shadow would
        // not match the letters.
        UseFont(shape.Cr(), style.font, style.size);
        TextPath(shape.Cr(), text, style, ox, oy);
        cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
        cairo_fill_preserve(shape.Cr());
        if (style.outlineWidth > 0) {
            // The outline is part of the silhouette, so the shadow follows the outlined letters
            // and not the thinner bare ones.
            cairo_set_line_width(shape.Cr(), style.outlineWidth * 2);
            cairo_set_line_join(shape.Cr(), CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(shape.Cr());
        }
        cairo_new_path(shape.Cr());
        PaintShadow(canvas, shape, style.shadowDx, style.shadowDy, style.shadowBlur, style.shadow);
    }

    cairo_save(cr);
    cairo_new_path(cr);
    TextPath(cr, text, style, ox, oy);
    if (style.outlineWidth > 0) {
        // A stroke is centred on its path and the fill painted afterwards hides the inner half.
        // Doubling the width leaves outlineWidth showing outside the letters.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetSource(cr, style.outline);
        cairo_stroke_preserve(cr);
    }
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, cy - h / 2, 0, cy + h / 2);
    AddStop(fill, 0.0, style.top);
    AddStop(fill, 1.0, style.bottom);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
}

// Coordinates are fixed around (32, 32) and the shadow reaches y 63.5, so callers wanting another
// size or place must transform the context first.
void DrawButtonPlate(cairo_t* cr, const Rgba& light, const Rgba& dark, bool pressed)
{
    // A pressed button sinks by 1, which narrows the shadow showing below the rim from 2.5 to 1.5;
    // its face is darker and has no gloss.
    const double cx = 32, cy = pressed ? 33 : 32;
    // Drop shadow ring.
    cairo_arc(cr, 32, 34, 29.5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, pressed ? 0.25 : 0.4);
    cairo_fill(cr);
    // Brass rim.
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 4, 0, 60);
    AddStop(rim, 0, Hex(0xFFF1B8));
    AddStop(rim, 0.5, Hex(0xC89A3A));
    AddStop(rim, 1, Hex(0x6E4A12));
    cairo_arc(cr, cx, cy, 29, 0, 2 * M_PI);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // Face.
    cairo_pattern_t* face = cairo_pattern_create_radial(cx - 8, cy - 10, 2, cx, cy, 26);
    AddStop(face, 0, pressed ? Shade(light, 0.8) : light);
    AddStop(face, 1, pressed ? Shade(dark, 0.75) : dark);
    cairo_arc(cr, cx, cy, 25, 0, 2 * M_PI);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    if (!pressed) {
        // Gloss on the upper half.
        cairo_save(cr);
        cairo_arc(cr, cx, cy, 25, 0, 2 * M_PI);
        cairo_clip(cr);
        cairo_pattern_t* gloss = cairo_pattern_create_linear(0, cy - 25, 0, cy);
        AddStop(gloss, 0, Rgba{1, 1, 1, 0.45});
        AddStop(gloss, 1, Rgba{1, 1, 1, 0});
        cairo_scale(cr, 1.0, 0.62);
        // Dividing by 0.62 cancels the scale, so the ellipse is centred at cy - 12. The gradient
        // is set under the same scale and has faded out by about that height.
        cairo_arc(cr, cx, (cy - 12) / 0.62, 21, 0, 2 * M_PI);
        cairo_set_source(cr, gloss);
        cairo_fill(cr);
        cairo_pattern_destroy(gloss);
        cairo_restore(cr);
    }
}

// Sets near-white, round-ended strokes without saving the state, so the settings stay on the
// context for the caller's next strokes.
void SetIconStroke(cairo_t* cr, double width)
{
    cairo_set_source_rgba(cr, 1, 1, 1, 0.96);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

} // namespace assetgen
