#include "effects/FramePictures.h"

#include "core/Random.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

void FillRadial(cairo_t* cr, double cx, double cy, double r, const Rgba& inner, const Rgba& mid, const Rgba& outer)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    AddStop(p, 0.0, inner);
    AddStop(p, 0.55, mid);
    AddStop(p, 1.0, outer);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A ragged disc: the same ragged outline in every frame, so the fireball grows instead of
// flickering.
void RaggedDisc(cairo_t* cr, double cx, double cy, double r, uint64_t seed)
{
    Rng rng(seed);
    const int points = 22;
    cairo_new_path(cr);
    for (int i = 0; i < points; ++i) {
        const double a = 2 * M_PI * i / points;
        const double k = (i % 2 == 0) ? rng.Range(0.88, 1.0) : rng.Range(0.7, 0.9);
        cairo_line_to(cr, cx + r * k * std::cos(a), cy + r * k * std::sin(a));
    }
    cairo_close_path(cr);
}

// Shading across an upright cylinder: lit from the left.
void CylinderShade(cairo_t* cr, double x, double w, double y0, double y1, const Rgba& base)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
    AddStop(p, 0.0, Shade(base, 0.45));
    AddStop(p, 0.3, Shade(base, 1.35));
    AddStop(p, 0.55, base);
    AddStop(p, 1.0, Shade(base, 0.35));
    cairo_rectangle(cr, x, y0, w, y1 - y0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A mark on a turning cylinder at `angle` (0 faces the viewer): drawn only on the near side,
// narrowing towards the edges.
void CylinderMark(cairo_t* cr, double cx, double r, double angle, double y0, double y1, double width, const Rgba& c)
{
    const double facing = std::cos(angle);
    if (facing <= 0.05)
        return;
    const double x = cx + r * std::sin(angle);
    const double w = width * facing;
    cairo_rectangle(cr, x - w / 2, y0, w, y1 - y0);
    SetSource(cr, Rgba{c.r, c.g, c.b, c.a * std::min(1.0, facing * 1.5)});
    cairo_fill(cr);
}

} // namespace

Canvas DrawExplodeFrame(int frame)
{
    const int s = kExplodeSize;
    const double c = s / 2.0;
    const double t = (std::clamp(frame, 1, kExplodeFrames) - 1) / static_cast<double>(kExplodeFrames - 1);
    Canvas canvas(s, s);
    cairo_t* cr = canvas.Cr();

    // Fireball: swells over the first half, then cools and fades under the smoke.
    const double grow = std::min(1.0, t / 0.45);
    const double radius = 7 + 31 * (1 - (1 - grow) * (1 - grow));
    const double fire = t <= 0.45 ? 1.0 : std::max(0.0, 1.0 - (t - 0.45) / 0.5);
    const double heat = 1.0 - t; // white-hot at first, red at the end
    if (fire > 0) {
        const Rgba inner{1.0, 1.0, 0.55 + 0.45 * heat, fire};
        const Rgba mid{1.0, 0.4 + 0.5 * heat, 0.08 * heat, fire};
        const Rgba outer{0.5 + 0.35 * heat, 0.1, 0.02, 0.0};
        RaggedDisc(cr, c, c, radius, 7070);
        FillRadial(cr, c, c, radius, inner, mid, Rgba{outer.r, outer.g, outer.b, fire * 0.9});
        // Billows round the edge make the ball lumpy rather than star-shaped.
        Rng rng(7071);
        for (int i = 0; i < 9; ++i) {
            const double a = 2 * M_PI * i / 9 + rng.Range(-0.3, 0.3);
            const double d = radius * rng.Range(0.45, 0.62), r = radius * rng.Range(0.38, 0.5);
            const double x = c + d * std::cos(a), y = c + d * std::sin(a);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            FillRadial(cr, x, y, r, Rgba{inner.r, inner.g, inner.b, fire * 0.55}, Rgba{mid.r, mid.g, mid.b, fire * 0.6},
                       outer);
        }
        cairo_arc(cr, c, c, radius * 0.5 * heat + 2, 0, 2 * M_PI);
        FillRadial(cr, c, c, radius * 0.5 * heat + 2, Rgba{1, 1, 1, fire * heat}, Rgba{1, 1, 0.8, fire * heat * 0.6},
                   Rgba{1, 0.9, 0.5, 0});
    }

    // Smoke billows over the dying fire, then thins out.
    if (t > 0.4) {
        const double k = (t - 0.4) / 0.6;
        const double alpha = 0.8 * std::sin(M_PI * std::min(1.0, k * 0.8 + 0.12));
        Rng rng(9090);
        for (int i = 0; i < 12; ++i) {
            const double a = 2 * M_PI * i / 12 + rng.Range(-0.25, 0.25);
            const double d = (16 + 14 * k) * rng.Range(0.75, 1.0);
            const double r = (9 + 10 * k) * rng.Range(0.8, 1.0);
            const double x = c + d * std::cos(a), y = c + d * std::sin(a) - 5 * k;
            const double g = 0.22 + 0.2 * k;
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            FillRadial(cr, x - r * 0.2, y - r * 0.3, r, Rgba{g + 0.12, g + 0.11, g + 0.1, alpha},
                       Rgba{g, g, g, alpha * 0.75}, Rgba{g * 0.8, g * 0.8, g * 0.8, 0.0});
        }
    }

    // Sparks thrown out in the first frames.
    if (t > 0.05 && t < 0.7) {
        Rng rng(8080);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 2.0);
        const double a0 = 1.0 - t / 0.7;
        for (int i = 0; i < 14; ++i) {
            const double a = rng.Range(0, 2 * M_PI);
            const double d = (radius + 3) * rng.Range(0.95, 1.15);
            const double len = 5 + 4 * a0;
            const double x = c + d * std::cos(a), y = c + d * std::sin(a);
            if (std::hypot(x - c, y - c) + len > c - 1)
                continue;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + len * std::cos(a), y + len * std::sin(a));
            cairo_set_source_rgba(cr, 1.0, 0.85, 0.4, a0);
            cairo_stroke(cr);
        }
    }
    return canvas;
}

Canvas DrawStickFrame(int frame)
{
    const int w = kStickWidth, h = kStickHeight;
    const double cx = w / 2.0;
    const double turn = 2 * M_PI * (std::clamp(frame, 1, kStickFrames) - 1) / kStickFrames;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Cr();

    const Rgba lacquer = Hex(0x8A1E16), brass = Hex(0xC89A3A), paper = Hex(0xEFE4C8);
    // Rod ends beyond the paper, then the paper rolled round the middle.
    const double knob = 14, rodR = 7, rollR = 11;
    CylinderShade(cr, cx - rodR, 2 * rodR, knob, h - knob, lacquer);
    CylinderShade(cr, cx - rollR, 2 * rollR, knob + 12, h - knob - 12, paper);
    // The paper's loose edge and a red band of the mounting, turning with the roller.
    for (int k = 0; k < 2; ++k) {
        const double a = turn + M_PI * k;
        CylinderMark(cr, cx, rollR, a, knob + 12, h - knob - 12, 1.6, Hex(0xA89870, 0.9));
        CylinderMark(cr, cx, rollR, a + M_PI / 2, knob + 12, knob + 20, 5.0, Hex(0xB8281C, 0.95));
        CylinderMark(cr, cx, rollR, a + M_PI / 2, h - knob - 20, h - knob - 12, 5.0, Hex(0xB8281C, 0.95));
    }
    // Brass knobs, with ribs that show the turning.
    for (double y0 : {0.0, h - knob}) {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, y0, w, knob);
        cairo_clip(cr);
        CylinderShade(cr, 0, w, y0 + 1, y0 + knob - 1, brass);
        for (int rib = 0; rib < 6; ++rib)
            CylinderMark(cr, cx, cx, turn + 2 * M_PI * rib / 6, y0 + 2, y0 + knob - 2, 2.2, Hex(0x6A4A12, 0.8));
        cairo_restore(cr);
        cairo_rectangle(cr, 0.5, y0 + 0.5, w - 1, knob - 1);
        cairo_set_line_width(cr, 1.0);
        SetSource(cr, Hex(0x5A3A0A, 0.9));
        cairo_stroke(cr);
    }
    return canvas;
}

} // namespace assetgen
