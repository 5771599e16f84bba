/*
 * Draws the pirate scene's round buttons with cairo as 72 x 72 pictures. DrawPirateButton paints
 * the plate first, then sets one cream colour and lays a curved arrow over it. The plate and arrow
 * helpers share the canvas's cairo context, so the colour set between them is the one the arrow is
 * painted in. A pressed button has its rim, face and arrow one unit lower, a darker face and no
 * gloss.
 */
#include "scenes/PiratePictures.h"

#include "pictures/Drawing.h"

#include <cmath>

namespace assetgen {

namespace {

void ButtonPlate(cairo_t* cr, double size, bool pressed)
{
    // For size 72 the centre is 36 and the rim's radius 33. The shadow ends at 38 + 33.5 = 71.5,
    // just inside the picture, and it stays put when pressed, so the plate seems to sink towards
    // it.
    const double c = size / 2, r = size / 2 - 3;
    const double cy = pressed ? c + 1 : c;
    cairo_arc(cr, c, c + 2, r + 0.5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, pressed ? 0.25 : 0.45);
    cairo_fill(cr);
    // Rope rim.
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 3, 0, size - 3);
    AddStop(rim, 0, Hex(0xF3DCA2));
    AddStop(rim, 0.5, Hex(0xB88A45));
    AddStop(rim, 1, Hex(0x5E3F17));
    cairo_arc(cr, c, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    cairo_set_source_rgba(cr, 0.35, 0.22, 0.08, 0.55);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 28; ++i) {
        const double a = i * 2 * M_PI / 28;
        cairo_move_to(cr, c + (r - 5) * std::cos(a), cy + (r - 5) * std::sin(a));
        cairo_line_to(cr, c + r * std::cos(a + 0.12), cy + r * std::sin(a + 0.12));
    }
    cairo_stroke(cr);
    // Sea-green face.
    cairo_pattern_t* face = cairo_pattern_create_radial(c - 8, cy - 10, 2, c, cy, r - 5);
    AddStop(face, 0, pressed ? Hex(0x3E9C8E) : Hex(0x6FD8C4));
    AddStop(face, 1, pressed ? Hex(0x0B3B3A) : Hex(0x12575A));
    cairo_arc(cr, c, cy, r - 6, 0, 2 * M_PI);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    if (!pressed) {
        cairo_save(cr);
        cairo_arc(cr, c, cy, r - 6, 0, 2 * M_PI);
        cairo_clip(cr);
        cairo_pattern_t* gloss = cairo_pattern_create_linear(0, cy - r, 0, cy);
        AddStop(gloss, 0, Rgba{1, 1, 1, 0.45});
        AddStop(gloss, 1, Rgba{1, 1, 1, 0});
        cairo_scale(cr, 1.0, 0.6);
        // Dividing by 0.6 undoes the scale for the centre, which lands at cy - r * 0.45. The
        // gradient is set after the scale and is squeezed with it: its end at 36 falls on 36 * 0.6
        // = 21.6.
        cairo_arc(cr, c, (cy - r * 0.45) / 0.6, r * 0.8, 0, 2 * M_PI);
        cairo_set_source(cr, gloss);
        cairo_fill(cr);
        cairo_pattern_destroy(gloss);
        cairo_restore(cr);
    }
}

// A thick arc ending in an arrow head; `clockwise` as seen on the screen.
void CurvedArrow(cairo_t* cr, double cx, double cy, double r, double from, double to, bool clockwise)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5.5);
    cairo_new_path(cr);
    if (clockwise)
        cairo_arc(cr, cx, cy, r, from, to);
    else
        cairo_arc_negative(cr, cx, cy, r, from, to);
    cairo_stroke(cr);
    const double dir = clockwise ? 1.0 : -1.0;
    const double tx = cx + r * std::cos(to), ty = cy + r * std::sin(to);
    // Tangent along the direction of travel at the arc's end.
    const double ux = -std::sin(to) * dir, uy = std::cos(to) * dir;
    const double nx = std::cos(to), ny = std::sin(to);
    // The head's tip lies 9 ahead of the arc's end; its base lies 2 behind it and 8 to either
    // side, which hides the round line cap.
    cairo_move_to(cr, tx + ux * 9, ty + uy * 9);
    cairo_line_to(cr, tx - ux * 2 + nx * 8, ty - uy * 2 + ny * 8);
    cairo_line_to(cr, tx - ux * 2 - nx * 8, ty - uy * 2 - ny * 8);
    cairo_close_path(cr);
    cairo_fill(cr);
}

} // namespace

Canvas DrawPirateButton(PirateButton kind, bool pressed)
{
    Canvas c(72, 72);
    cairo_t* cr = c.Cr();
    ButtonPlate(cr, 72, pressed);
    const double cx = 36, cy = pressed ? 37 : 36;
    cairo_set_source_rgba(cr, 1, 0.97, 0.86, 0.97);
    switch (kind) {
    case PirateButton::TurnLeft:
        // With y pointing down, negative angles lie above the centre, so -36 to -153 degrees runs
        // anticlockwise over the top. The centre is 6 lower because just the upper part of the
        // circle is drawn.
        CurvedArrow(cr, cx, cy + 6, 17, -M_PI * 0.2, -M_PI * 0.85, false);
        break;
    case PirateButton::TurnRight:
        CurvedArrow(cr, cx, cy + 6, 17, -M_PI * 0.8, -M_PI * 0.15, true);
        break;
    case PirateButton::Restart:
        CurvedArrow(cr, cx, cy, 15, -M_PI * 0.35, M_PI * 1.25, true);
        break;
    }
    return c;
}

} // namespace assetgen
