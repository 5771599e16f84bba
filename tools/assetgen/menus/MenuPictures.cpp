/*
 * Draws the menu pictures with Cairo, one function per picture, each building a canvas and
 * returning it. Layers go from back to front: where there is a shadow, a black silhouette on a
 * second canvas is made for it first, then come the gradient body, the gold edge and the
 * highlights. Two pictures also change pixels directly, between a Flush that completes Cairo's
 * drawing and a MarkDirty that tells Cairo of the changes; drawing may go on only after that.
 */
#include "menus/MenuPictures.h"

#include "core/Noise.h"
#include "pictures/Drawing.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

const Rgba kGoldLight = Hex(0xFFE9A8);
const Rgba kGold = Hex(0xD9A940);
const Rgba kGoldDark = Hex(0x8A5E18);

// Strokes the current path and uses it up, so a caller that fills first must preserve the path. y0
// and y1 are positions in the picture, not within the path; beyond them the gradient keeps its end
// colours.
void GoldStroke(cairo_t* cr, double y0, double y1, double width)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0.0, kGoldLight);
    AddStop(p, 0.5, kGold);
    AddStop(p, 1.0, kGoldDark);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
}

// A small gold lozenge with two curls, centred on (cx, cy), long axis along `angle`.
void Flourish(cairo_t* cr, double cx, double cy, double size, double angle)
{
    // The gradient below is set in the moved and rotated coordinates, so its shading turns with
    // the lozenge. The restore keeps the rotation away from later drawing.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -size, 0);
    cairo_line_to(cr, 0, -size * 0.45);
    cairo_line_to(cr, size, 0);
    cairo_line_to(cr, 0, size * 0.45);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -size * 0.45, 0, size * 0.45);
    AddStop(p, 0.0, kGoldLight);
    AddStop(p, 1.0, kGoldDark);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int side = -1; side <= 1; side += 2) {
        // Without a new sub-path, Cairo would join the first ring to the second with a straight
        // line across the lozenge.
        cairo_new_sub_path(cr);
        cairo_arc(cr, side * size * 1.45, 0, size * 0.32, 0, 2 * M_PI);
    }
    SetSource(cr, kGold);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

// Draws only the top left quarter of a panel, in layers: shadow, body, weave, borders, ornaments.
// The weave must come before the gold, or it would speckle the borders too.
Canvas DrawSaveLoadQuarter()
{
    const int w = 512, h = 220;
    const double margin = 8, radius = 30;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();

    // The panel runs on past the right and bottom edges, where the mirrored quarters join.
    Canvas shape(w, h);
    // At twice the canvas size, the far edges and the other three corners lie off the canvas, so
    // no rounding or border shows at the seams.
    RoundedRectPath(shape.Cr(), margin, margin, w * 2, h * 2, radius);
    cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 0, 2, 6, Hex(0x000000, 0.7));

    // Body: deep blue, lighter towards the panel's centre (this quarter's lower-right corner).
    cairo_save(cr);
    RoundedRectPath(cr, margin, margin, w * 2, h * 2, radius);
    cairo_clip(cr);
    // The centre is the lower right corner. The opposite corner is about 557 units away, so radius
    // 560 just reaches it and the whole ramp is used.
    cairo_pattern_t* body = cairo_pattern_create_radial(w, h, 40, w, h, 560);
    AddStop(body, 0.0, Hex(0x2E3D63, 0.95));
    AddStop(body, 0.7, Hex(0x1C2744, 0.96));
    AddStop(body, 1.0, Hex(0x111828, 0.97));
    cairo_set_source(cr, body);
    cairo_paint(cr);
    cairo_pattern_destroy(body);
    cairo_restore(cr);

    // Faint cloth weave so the panel is not flat.
    c.Flush();
    const ValueNoise noise(4242u);
    uint32_t* px = c.Pixels();
    const int stride = c.Stride();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& p = px[y * stride + x];
            // Alpha is the top byte. The body is at least 0.95 opaque and the shadow at most 0.7,
            // so the 0.9 limit leaves the shadow and the soft edge untouched.
            const double a = ((p >> 24) & 0xFF) / 255.0;
            if (a < 0.9)
                continue;
            // Smooth noise varies the brightness, and every third diagonal is lifted by 0.02 to
            // suggest threads.
            const double n = 0.94 + 0.1 * noise.Fractal(x * 0.09, y * 0.09, 3) + 0.02 * ((x + y) % 3 == 0);
            uint32_t out = p & 0xFF000000u;
            for (int ch = 0; ch < 3; ++ch) {
                // Colours are premultiplied, so no channel may exceed alpha. At alpha 242, a
                // channel that would grow to 249 is held at 242.
                const double v = std::clamp(((p >> (8 * ch)) & 0xFF) * n, 0.0, a * 255.0);
                out |= static_cast<uint32_t>(v + 0.5) << (8 * ch);
            }
            p = out;
        }
    c.MarkDirty();

    // Double gold border along the outer edges.
    RoundedRectPath(cr, margin + 4, margin + 4, w * 2, h * 2, radius - 4);
    // The ramp spans only y 8 to 20, so the top edge shimmers from light to dark while the left
    // edge below it stays dark gold.
    GoldStroke(cr, margin, margin + 12, 4.0);
    // The radius shrinks by the same 13 as the edge moves in, 30 to 17, so both corners keep their
    // centre at (38, 38) and the lines run parallel.
    RoundedRectPath(cr, margin + 13, margin + 13, w * 2, h * 2, radius - 13);
    SetSource(cr, Hex(0xD9A940, 0.75));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    // Ornaments: in the corner, and halved on the seams so the mirrored copies complete them.
    Flourish(cr, margin + 26, margin + 26, 9, M_PI / 4);
    Flourish(cr, w, margin + 4, 16, 0);
    Flourish(cr, margin + 4, h, 12, M_PI / 2);
    return c;
}

// Stacks shadow, body, gold rim and gloss; the gloss comes last and is inset, so it leaves the rim
// uncovered.
Canvas DrawDialogButton()
{
    const int w = 128, h = 48;
    const double m = 3;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();

    Canvas shape(w, h);
    RoundedRectPath(shape.Cr(), m, m, w - 2 * m, h - 2 * m, 14);
    cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 0, 1.5, 2, Hex(0x000000, 0.55));

    // One unit shorter than the silhouette: the body ends at y 44 and the silhouette at 45, which
    // leaves a little more shadow showing below.
    RoundedRectPath(cr, m, m, w - 2 * m, h - 2 * m - 1, 14);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, m, 0, h - m);
    AddStop(body, 0.0, Hex(0x5C86C4));
    AddStop(body, 0.48, Hex(0x2F5593));
    AddStop(body, 1.0, Hex(0x1A3263));
    cairo_set_source(cr, body);
    // Keeps the path for the gold rim. The pattern can be destroyed right after, as the context
    // holds its own reference to the source.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    GoldStroke(cr, m, h - m, 2.2);

    // Gloss over the upper half.
    RoundedRectPath(cr, m + 4, m + 3, w - 2 * m - 8, (h - 2 * m) * 0.45, 10);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, m + 3, 0, m + 3 + (h - 2 * m) * 0.45);
    AddStop(gloss, 0.0, Rgba{1, 1, 1, 0.38});
    AddStop(gloss, 1.0, Rgba{1, 1, 1, 0.04});
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    return c;
}

// Has the same 256 x 20 size as the progress bar. The groove covers x 1 to 255 and y 2 to 18, the
// bar x 3 to 253 and y 5 to 15, so a rim of groove stays visible when one lies over the other.
Canvas DrawSliderTrack()
{
    const int w = 256, h = 20;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    RoundedRectPath(cr, 1, 2, w - 2, h - 4, 8);
    cairo_pattern_t* groove = cairo_pattern_create_linear(0, 2, 0, h - 2);
    AddStop(groove, 0.0, Hex(0x05070C));
    AddStop(groove, 0.45, Hex(0x1A2130));
    AddStop(groove, 1.0, Hex(0x2C3548));
    cairo_set_source(cr, groove);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(groove);
    // Lit lower lip, dark upper lip: the groove is cut into the panel.
    cairo_pattern_t* lip = cairo_pattern_create_linear(0, 2, 0, h - 2);
    AddStop(lip, 0.0, Rgba{0, 0, 0, 0.8});
    AddStop(lip, 1.0, Rgba{0.75, 0.82, 1.0, 0.55});
    cairo_set_source(cr, lip);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    return c;
}

Canvas DrawSliderProgress()
{
    const int w = 256, h = 20;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    // Radius 5 is half the bar's height of 10, which makes the ends full half circles.
    RoundedRectPath(cr, 3, 5, w - 6, h - 10, 5);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 5, 0, h - 5);
    AddStop(fill, 0.0, Hex(0xB8FFF2));
    AddStop(fill, 0.4, Hex(0x3CD6C0));
    AddStop(fill, 1.0, Hex(0x148C8A));
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    // Glow along the fill.
    cairo_rectangle(cr, 6, 6, w - 12, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    return c;
}

Canvas DrawSliderThumb()
{
    // A disc of radius 14 in a 36 unit square leaves 4 units on each side for the shadow.
    const int s = 36;
    Canvas c(s, s);
    Canvas shape(s, s);
    cairo_arc(shape.Cr(), s / 2.0, s / 2.0, 14, 0, 2 * M_PI);
    cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
    cairo_fill(shape.Cr());
    PaintShadow(c, shape, 0, 1.5, 2, Hex(0x000000, 0.6));
    cairo_t* cr = c.Cr();
    GlossyDisc(cr, s / 2.0, s / 2.0, 14, Hex(0xFFFFFF), Hex(0xD8DEE8), Hex(0x7A8496), 0.8);
    cairo_arc(cr, s / 2.0, s / 2.0, 13.2, 0, 2 * M_PI);
    GoldStroke(cr, 4, s - 4, 1.8);
    // A dimple in the middle to grip.
    cairo_arc(cr, s / 2.0, s / 2.0, 4.5, 0, 2 * M_PI);
    // Dark above and light below, the reverse of a raised surface, makes the dimple look hollow.
    cairo_pattern_t* dimple = cairo_pattern_create_linear(0, s / 2.0 - 4.5, 0, s / 2.0 + 4.5);
    AddStop(dimple, 0.0, Hex(0x8A93A6));
    AddStop(dimple, 1.0, Hex(0xF4F6FA));
    cairo_set_source(cr, dimple);
    cairo_fill(cr);
    return c;
}

// Fills the whole picture first, then adds light, beams and stars. The panels go on last and are
// translucent, so the backdrop shows faintly through them.
Canvas DrawOptionBackground()
{
    const int w = 1024, h = 600;
    Canvas c(w, h);
    cairo_t* cr = c.Cr();

    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(sky, 0.0, Hex(0x243258));
    AddStop(sky, 0.55, Hex(0x151E38));
    AddStop(sky, 1.0, Hex(0x0B1022));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // Soft light from the upper right, and a few faint diagonal beams.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w * 0.72, -60, 20, w * 0.72, -60, 620);
    AddStop(glow, 0.0, Rgba{0.55, 0.7, 1.0, 0.28});
    AddStop(glow, 1.0, Rgba{0.55, 0.7, 1.0, 0.0});
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    for (int i = 0; i < 5; ++i) {
        const double x = 380 + i * 150;
        // Each beam leans left on its way down: the first runs from x 380 to 440 at the top to 50
        // to 120 at the bottom.
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 60, 0);
        cairo_line_to(cr, x - 260, h);
        cairo_line_to(cr, x - 330, h);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.7, 0.8, 1.0, 0.018 + 0.01 * (i % 2));
        cairo_fill(cr);
    }

    // Dust of stars in the darker lower part.
    c.Flush();
    const ValueNoise noise(9090u);
    uint32_t* px = c.Pixels();
    const int stride = c.Stride();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Only noise peaks of 0.93 or more become stars, so raising the limit thins them out.
            const double n = noise.At(x * 0.7, y * 0.7);
            if (n < 0.93)
                continue;
            // Brightness grows from zero at the limit, which avoids hard dots: 0.95 gives 0.12 and
            // adds about 14 to each channel, 0.98 gives 0.3 and adds 36.
            const double a = (n - 0.93) * 6.0;
            uint32_t& p = px[y * stride + x];
            // The sky already covers every pixel fully, so alpha can be written as opaque and the
            // channels need only the cap of 255.
            uint32_t out = 0xFF000000u;
            for (int ch = 0; ch < 3; ++ch) {
                const double v = std::min(255.0, ((p >> (8 * ch)) & 0xFF) + a * 120.0);
                out |= static_cast<uint32_t>(v) << (8 * ch);
            }
            p = out;
        }
    c.MarkDirty();

    // The two panels: languages on the left, settings on the right.
    struct Panel {
        double x, y, w, h;
    };
    // The margins are 14 on all outer sides (312 + 698 = 1010 of 1024, 14 + 572 = 586 of 600),
    // with a gap of 16 between the panels.
    const Panel panels[] = {{14, 14, 282, 572}, {312, 14, 698, 572}};
    for (const Panel& p : panels) {
        // As large as the whole picture, not the panel, so the silhouette has the same coordinates
        // as the panel drawn over it.
        Canvas shape(w, h);
        RoundedRectPath(shape.Cr(), p.x, p.y, p.w, p.h, 22);
        cairo_set_source_rgb(shape.Cr(), 0, 0, 0);
        cairo_fill(shape.Cr());
        PaintShadow(c, shape, 0, 4, 8, Hex(0x000000, 0.55));
        RoundedRectPath(cr, p.x, p.y, p.w, p.h, 22);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, p.y, 0, p.y + p.h);
        AddStop(fill, 0.0, Hex(0x33447A, 0.62));
        AddStop(fill, 1.0, Hex(0x18203C, 0.72));
        cairo_set_source(cr, fill);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(fill);
        GoldStroke(cr, p.y, p.y + p.h, 2.0);
        RoundedRectPath(cr, p.x + 6, p.y + 6, p.w - 12, p.h - 12, 17);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    // Dividers of the settings panel, between the volume, resolution and toggle rows.
    for (const double y : {227.0, 318.0}) {
        // Fades to nothing at x 340 and 980, the ends of the 640 wide rectangle below; both must
        // change together or the line will end abruptly.
        cairo_pattern_t* line = cairo_pattern_create_linear(340, 0, 980, 0);
        AddStop(line, 0.0, Hex(0xD9A940, 0.0));
        AddStop(line, 0.5, Hex(0xD9A940, 0.7));
        AddStop(line, 1.0, Hex(0xD9A940, 0.0));
        cairo_rectangle(cr, 340, y, 640, 1.5);
        cairo_set_source(cr, line);
        cairo_fill(cr);
        cairo_pattern_destroy(line);
    }
    return c;
}

} // namespace assetgen
