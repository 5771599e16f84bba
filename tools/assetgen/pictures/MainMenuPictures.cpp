/*
 * Paints the main menu's artwork: wooden background, title plaque, dice tray, board, buttons and
 * store icons. The background and the tray are computed pixel by pixel from value noise, written
 * straight into the canvas memory and then marked dirty; the other pictures are built from cairo
 * shapes. Those lean on a small chain of helpers, in which Vertical creates a gradient and
 * FillRounded paints with it and releases it. An icon is made in a fixed order: plate, motif,
 * gloss. Nothing is kept between calls, as each function builds its own Canvas and returns it.
 */
#include "pictures/MainMenuPictures.h"

#include "core/Noise.h"
#include "core/Random.h"
#include "pictures/Drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

// Wood grain as a mix factor 0..1 at a point; u runs along the grain.
double Grain(const ValueNoise& noise, double u, double v, double ringFreq, double phase)
{
    // The noise changes about four times faster across the grain than along it, which draws the
    // pattern out into streaks. It then shifts v by up to 38 times its value, so the rings below
    // waver instead of running straight.
    const double n = noise.Fractal(u * 0.012, v * 0.05, 4);
    // ringFreq is in radians per unit of v: at 0.1 a ring repeats about every 63 units. The sine
    // is mapped to 0..1, which also keeps the base of the power below from going negative.
    const double ring = 0.5 + 0.5 * std::sin((v + n * 38.0) * ringFreq + phase);
    const double fine = noise.At(u * 0.35, v * 1.7);
    // The exponent thins the peaks: a ring value of 0.5 falls to about 0.18. The weights 0.5, 0.3
    // and 0.2 add up to 1.
    return std::clamp(0.5 * std::pow(ring, 2.5) + 0.3 * fine + 0.2 * noise.At(u * 0.03, v * 0.2), 0.0, 1.0);
}

// Outline width scales with the letters, 1.2 units at size 24, while the shadow's offset and blur
// stay fixed. Callers may override fields of the returned copy.
TextStyle Lettering(double size, FontStyle font, uint32_t top, uint32_t bottom, uint32_t outline)
{
    TextStyle s;
    s.font = font;
    s.size = size;
    s.top = Hex(top);
    s.bottom = Hex(bottom);
    s.outline = Hex(outline);
    s.outlineWidth = size * 0.05;
    s.shadow = Hex(0x000000, 0.55);
    s.shadowDx = 1.5;
    s.shadowDy = 3;
    s.shadowBlur = 3;
    return s;
}

// Takes over the caller's reference to pattern and destroys it, so each call needs a fresh one,
// usually straight from Vertical. A pattern passed here must not be used or destroyed again
// afterwards.
void FillRounded(cairo_t* cr, double x, double y, double w, double h, double r, cairo_pattern_t* pattern)
{
    RoundedRectPath(cr, x, y, w, h, r);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// The stroke is centred on the path, half of it falling on each side. That is why callers inset
// the rectangle by half a unit from the matching fill and shorten the radius likewise.
void StrokeRounded(cairo_t* cr, double x, double y, double w, double h, double r, const Rgba& colour, double width)
{
    RoundedRectPath(cr, x, y, w, h, r);
    SetSource(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The caller owns the returned pattern and must hand it to FillRounded or destroy it. Only y
// matters; above y0 and below y1 the end colours continue.
cairo_pattern_t* Vertical(double y0, double y1, const Rgba& top, const Rgba& bottom)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0.0, top);
    AddStop(p, 1.0, bottom);
    return p;
}

// The rounded square every store icon is drawn on, with a gloss over its upper half.
void IconPlate(Canvas& c, uint32_t top, uint32_t bottom)
{
    cairo_t* cr = c.Cr();
    // Width alone sets the size, so the canvas has to be square. The gloss is not painted here; it
    // waits for IconGloss.
    const double s = c.Width();
    FillRounded(cr, 2, 2, s - 4, s - 4, 12, Vertical(2, s - 2, Hex(top), Hex(bottom)));
    StrokeRounded(cr, 2.5, 2.5, s - 5, s - 5, 11.5, Hex(0xF3D27A), 1.8);
}

// Goes on after the motif, so the sheen lies over plate and motif alike. On a 60-unit icon it
// covers y = 4 to 31 and fades to nothing at the lower end.
void IconGloss(Canvas& c)
{
    cairo_t* cr = c.Cr();
    const double s = c.Width();
    cairo_save(cr);
    RoundedRectPath(cr, 4, 4, s - 8, s * 0.45, 10);
    // The clip gives the paint its rounded shape, and only the restore at the end lifts it again.
    cairo_clip(cr);
    cairo_pattern_t* gloss = Vertical(4, 4 + s * 0.45, Rgba{1, 1, 1, 0.28}, Rgba{1, 1, 1, 0.0});
    cairo_set_source(cr, gloss);
    cairo_paint(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
}

// Expects an empty path, since cairo would otherwise join the arc to the pending point with a
// line. The fill clears the path, so pips can follow one another.
void Pip(cairo_t* cr, double x, double y, double r, const Rgba& colour)
{
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetSource(cr, colour);
    cairo_fill(cr);
}

} // namespace

Canvas DrawMainBackground()
{
    const int w = 1280, h = 800, plank = 80;
    Canvas c(w, h);
    const ValueNoise noise(4242);
    Rng rng(9090);
    // Per-plank variation: brightness, ring phase, a shift into the noise field so that
    // neighbouring planks don't continue one another's grain, and ring frequency.
    struct Plank {
        double shade, phase, offset, freq;
    };
    Plank planks[h / plank + 1];
    // The braces evaluate the draws from left to right, so reordering the fields or adding a draw
    // changes the look of all the planks after it.
    for (Plank& p : planks)
        p = {rng.Range(0.86, 1.08), rng.Range(0, 30), rng.Range(0, 4000), rng.Range(0.09, 0.14)};
    const Rgba light = Hex(0x6B4226), dark = Hex(0x2E1A0E);
    uint32_t* px = c.Pixels();
    // The stride is used as a count of 32-bit pixels, not bytes, because it indexes a uint32_t
    // pointer.
    const int stride = c.Stride();
    for (int y = 0; y < h; ++y) {
        const Plank& p = planks[y / plank];
        // Runs from 0 to 79. Row 79 of one plank and row 0 of the next make a dark seam two pixels
        // wide, and row 1 catches the light as the bevel.
        const int inPlank = y % plank;
        for (int x = 0; x < w; ++x) {
            const double t = Grain(noise, x + p.offset, y + p.offset * 0.3, p.freq, p.phase);
            Rgba col = Shade(Mix(light, dark, t), p.shade);
            // Seams between the planks and a faint bevel on each.
            if (inPlank == 0 || inPlank == plank - 1)
                col = Shade(col, 0.45);
            else if (inPlank == 1)
                col = Shade(col, 1.18);
            // Warm light from the upper left, darker towards the edges.
            const double dx = (x - w * 0.38) / (w * 0.75), dy = (y - h * 0.35) / (h * 0.8);
            // The factor is 1.15 at the light's centre, about (486, 280). In the lower right
            // corner the formula gives roughly 0.15, which the clamp lifts to 0.45 so that the
            // wood stays visible.
            const double vignette = std::clamp(1.15 - 0.75 * (dx * dx + dy * dy), 0.45, 1.15);
            col = Shade(col, vignette);
            px[y * stride + x] = PremultipliedPixel(col.r, col.g, col.b, 1.0);
        }
    }
    // The pixels were written without cairo's knowledge, so it must be told before the surface is
    // drawn or read again.
    c.MarkDirty();
    return c;
}

Canvas DrawMainTitle()
{
    Canvas c(330, 150);
    cairo_t* cr = c.Cr();
    // A dark plaque with a double gold rim.
    FillRounded(cr, 6, 8, 318, 134, 18, Vertical(8, 142, Hex(0x2A1A10, 0.92), Hex(0x140C07, 0.92)));
    StrokeRounded(cr, 6.5, 8.5, 317, 133, 17.5, Hex(0xE8C36A), 2.2);
    StrokeRounded(cr, 12.5, 14.5, 305, 121, 12.5, Hex(0xE8C36A, 0.45), 1.0);

    // The words are the program's, in the player's language, over this plaque.
    // A thin rule with a diamond in the middle between the title and the subtitle.
    cairo_pattern_t* rule = cairo_pattern_create_linear(40, 0, 290, 0);
    // The rule is transparent at both ends and full gold at x = 165, where the diamond sits.
    AddStop(rule, 0.0, Hex(0xE8C36A, 0.0));
    AddStop(rule, 0.5, Hex(0xE8C36A, 1.0));
    AddStop(rule, 1.0, Hex(0xE8C36A, 0.0));
    cairo_rectangle(cr, 40, 96, 250, 1.5);
    cairo_set_source(cr, rule);
    cairo_fill(cr);
    cairo_pattern_destroy(rule);
    // The diamond is centred on y = 96.75, the middle of the rule that spans 96 to 97.5.
    cairo_move_to(cr, 165, 91);
    cairo_line_to(cr, 170, 96.75);
    cairo_line_to(cr, 165, 102.5);
    cairo_line_to(cr, 160, 96.75);
    cairo_close_path(cr);
    SetSource(cr, Hex(0xF5D98A));
    cairo_fill(cr);
    return c;
}

Canvas DrawDiceTray()
{
    const int size = 324, rim = 12;
    Canvas c(size, size);
    const ValueNoise noise(777);
    uint32_t* px = c.Pixels();
    const int stride = c.Stride();
    const Rgba feltLight = Hex(0x2F8A4A), feltDark = Hex(0x1B5A30);
    const Rgba oakLight = Hex(0xC89458), oakDark = Hex(0x7E4E24);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance to the nearest side, 0 on the outermost pixels. Values 0 to 11 belong to
            // the frame and the rest is felt.
            const int edge = std::min(std::min(x, y), std::min(size - 1 - x, size - 1 - y));
            Rgba col;
            if (edge < rim) {
                // Mitred frame: the grain follows the nearer side.
                const bool horizontal = std::min(y, size - 1 - y) <= std::min(x, size - 1 - x);
                // u follows the side's length, so the grain turns at the corner diagonals; a tie
                // on the diagonal goes to the top or bottom piece.
                const double u = horizontal ? x : y, v = horizontal ? y : x;
                col = Mix(oakLight, oakDark, Grain(noise, u * 2.0, v * 2.0, 0.6, horizontal ? 1.0 : 4.0));
                const bool outerLit = horizontal ? y < size / 2 : x < size / 2;
                // Top and left pieces brighten towards the outside, bottom and right ones darken.
                // At edge 0 that gives 1.25 or 0.7, and the outermost line is then cut to 60%,
                // 0.75 or 0.42.
                double light = 1.0 + 0.25 * (rim - edge) / rim * (outerLit ? 1.0 : -1.2);
                if (edge == 0)
                    light *= 0.6;
                col = Shade(col, light);
            } else {
                // Felt: fine fibres and a soft pool of light in the middle.
                const double fibre = noise.Fractal(x * 0.9, y * 0.9, 2) * 0.6 + noise.At(x * 0.08, y * 0.08) * 0.4;
                const double cx = (x - size / 2.0) / (size / 2.0), cy = (y - size / 2.0) / (size / 2.0);
                // The pool is 1 in the middle and drops to about 0.06 in the corners of the felt.
                // The mix below keeps a base of 0.25, so the corners don't turn fully to the dark
                // colour.
                const double pool = std::clamp(1.0 - 0.55 * (cx * cx + cy * cy), 0.0, 1.0);
                col = Mix(feltDark, feltLight, 0.25 + 0.55 * pool + 0.2 * fibre);
                // The frame's shadow on the felt.
                const int inner = edge - rim;
                // Over 8 pixels the shade climbs from 0.55 beside the frame to about 0.94, then
                // stops. Dividing by 8.0 keeps the step fractional.
                if (inner < 8)
                    col = Shade(col, 0.55 + 0.45 * inner / 8.0);
            }
            px[y * stride + x] = PremultipliedPixel(col.r, col.g, col.b, 1.0);
        }
    c.MarkDirty();
    return c;
}

Canvas DrawMenuBoard()
{
    Canvas c(516, 416);
    cairo_t* cr = c.Cr();
    FillRounded(cr, 3, 3, 510, 410, 22, Vertical(3, 413, Hex(0x1E140D, 0.86), Hex(0x0F0905, 0.86)));
    StrokeRounded(cr, 3.5, 3.5, 509, 409, 21.5, Hex(0xE8C36A), 2.0);
    StrokeRounded(cr, 10.5, 10.5, 495, 395, 15.5, Hex(0xE8C36A, 0.35), 1.0);
    // Faint ornaments in the corners.
    const double corners[4][2] = {{24, 24}, {492, 24}, {24, 392}, {492, 392}};
    // Three dots share each centre, with radii 3, 2.3 and 1.6. Their opacities add up, so the
    // ornament is densest in the middle.
    for (const auto& corner : corners)
        for (int i = 0; i < 3; ++i)
            Pip(cr, corner[0], corner[1], 3.0 - i * 0.7, Hex(0xE8C36A, 0.5 - i * 0.12));
    // A thin divider between the two columns of games.
    cairo_pattern_t* divider = Vertical(30, 386, Hex(0xE8C36A, 0.0), Hex(0xE8C36A, 0.0));
    // Both ends of the gradient are transparent, so this middle stop alone makes the line visible,
    // strongest at y = 208.
    cairo_pattern_add_color_stop_rgba(divider, 0.5, 0.91, 0.76, 0.42, 0.35);
    cairo_rectangle(cr, 276, 30, 1, 356);
    cairo_set_source(cr, divider);
    cairo_fill(cr);
    cairo_pattern_destroy(divider);
    return c;
}

Canvas DrawMenuButton(bool pressed)
{
    Canvas c(140, 56);
    cairo_t* cr = c.Cr();
    // A pressed plate moves down 2 units inside the same 140 by 56 canvas, so the two pictures can
    // be swapped without shifting the layout. It also loses its shadow and most of its gloss.
    const double sink = pressed ? 2 : 0;
    // Drop shadow under the plate.
    if (!pressed)
        FillRounded(cr, 4, 7, 134, 47, 14, Vertical(7, 54, Hex(0x000000, 0.0), Hex(0x000000, 0.45)));
    // Dark enough that the pale captions read on it.
    const Rgba top = pressed ? Hex(0x5A3414) : Hex(0x7A4A22);
    const Rgba bottom = pressed ? Hex(0x2E1A08) : Hex(0x3E2410);
    FillRounded(cr, 3, 3 + sink, 134, 46, 14, Vertical(3 + sink, 49 + sink, top, bottom));
    // Highlight along the upper half.
    cairo_save(cr);
    // The gloss follows the plate down, as do both rims below; a new layer needs the same sink
    // added to its y.
    RoundedRectPath(cr, 6, 6 + sink, 128, 20, 10);
    cairo_clip(cr);
    cairo_pattern_t* gloss = Vertical(6 + sink, 26 + sink, Rgba{1, 0.95, 0.8, pressed ? 0.06 : 0.14}, Rgba{1, 1, 1, 0});
    cairo_set_source(cr, gloss);
    cairo_paint(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
    StrokeRounded(cr, 3.5, 3.5 + sink, 133, 45, 13.5, Hex(0xF3D27A), 2.0);
    StrokeRounded(cr, 6.5, 6.5 + sink, 127, 39, 10.5, Hex(0x5A3410, 0.5), 1.0);
    return c;
}

Canvas DrawDiceCountButton(int count)
{
    Canvas c(44, 44);
    cairo_t* cr = c.Cr();
    // The shadow is the face's own rectangle moved down 3 units, so only a strip of it shows
    // beneath.
    FillRounded(cr, 3, 5, 38, 37, 8, Vertical(5, 42, Hex(0x000000, 0.1), Hex(0x000000, 0.45)));
    FillRounded(cr, 3, 2, 38, 37, 8, Vertical(2, 39, Hex(0xFFFBF0), Hex(0xDCD2BC)));
    StrokeRounded(cr, 3.5, 2.5, 37, 36, 7.5, Hex(0x8A6A3A), 1.2);
    TextStyle digit = Lettering(24, FontStyle::Bold, 0xB0201A, 0x7A0E0A, 0x3A0000);
    // The plain digit drops the outline and shadow that Lettering sets up.
    digit.outlineWidth = 0;
    digit.shadow = Hex(0x000000, 0.0);
    // The clamp keeps the label to a single digit: 12 shows as 9 and -1 as 0. (22, 20.5) is the
    // middle of the face, not of the canvas.
    DrawText(c, std::string(1, static_cast<char>('0' + std::clamp(count, 0, 9))), 22, 20.5, digit);
    return c;
}

Canvas DrawCollectionIcon()
{
    Canvas c(60, 60);
    cairo_t* cr = c.Cr();
    IconPlate(c, 0x2F8A4A, 0x17502B);
    // A black and a white stone beside a die.
    GlossyDisc(cr, 19, 40, 9, Hex(0x6A6A6A), Hex(0x1E1E1E), Hex(0x050505), 0.5);
    // The stones overlap, their centres about 9.4 units apart with radii of 9 and 8, so the white
    // one drawn second lies in front.
    GlossyDisc(cr, 27, 45, 8, Hex(0xFFFFFF), Hex(0xE8E4DC), Hex(0xA8A296), 0.7);
    FillRounded(cr, 28, 12, 22, 22, 5, Vertical(12, 34, Hex(0xFFFFFF), Hex(0xDCD6CA)));
    StrokeRounded(cr, 28.5, 12.5, 21, 21, 4.5, Hex(0x6A5A40, 0.7), 1.0);
    const Rgba pip = Hex(0x1E1E1E);
    Pip(cr, 33.5, 17.5, 2.2, pip);
    // The middle pip sits at the die's centre, (39, 23), and the dark ones lie 5.5 units from it
    // along the diagonal.
    Pip(cr, 39, 23, 2.2, Hex(0xC0201A));
    Pip(cr, 44.5, 28.5, 2.2, pip);
    IconGloss(c);
    return c;
}

Canvas DrawCardsIcon()
{
    Canvas c(60, 60);
    cairo_t* cr = c.Cr();
    IconPlate(c, 0x9A2A22, 0x5A120E);
    // Two fanned cards, the front one with a spade.
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        // The card is drawn around its own middle. The first turns about 16 degrees anticlockwise
        // and the second about 7 clockwise, on top of it.
        cairo_translate(cr, 30, 32);
        cairo_rotate(cr, i == 0 ? -0.28 : 0.12);
        // The gradient is fixed in the turned coordinates, so the shading tilts with the card.
        FillRounded(cr, -11, -15, 22, 30, 3, Vertical(-15, 15, Hex(0xFFFFFF), Hex(0xE6E0D4)));
        StrokeRounded(cr, -10.5, -14.5, 21, 29, 2.5, Hex(0x404040, 0.6), 0.8);
        if (i == 1) {
            SetSource(cr, Hex(0x151515));
            // The spade is made of two round lobes, a triangle over them with its tip at y = -8.5,
            // and a flared stem.
            cairo_arc(cr, -3.2, 1.5, 4.2, 0, 2 * M_PI);
            cairo_arc(cr, 3.2, 1.5, 4.2, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_move_to(cr, -7.2, 0.2);
            cairo_line_to(cr, 0, -8.5);
            cairo_line_to(cr, 7.2, 0.2);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_move_to(cr, 0, 3);
            cairo_line_to(cr, 3, 9);
            cairo_line_to(cr, -3, 9);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    IconGloss(c);
    return c;
}

Canvas DrawDominoIcon()
{
    Canvas c(60, 60);
    cairo_t* cr = c.Cr();
    IconPlate(c, 0x2A4E9A, 0x12265A);
    cairo_save(cr);
    cairo_translate(cr, 30, 30);
    // Everything up to the restore is in the tile's own upright coordinates, then leans about 29
    // degrees anticlockwise.
    cairo_rotate(cr, -0.5);
    FillRounded(cr, -10, -19, 20, 38, 4, Vertical(-19, 19, Hex(0x2A2A2A), Hex(0x0A0A0A)));
    StrokeRounded(cr, -9.5, -18.5, 19, 37, 3.5, Hex(0xB0B0B0, 0.7), 0.8);
    cairo_rectangle(cr, -7, -0.5, 14, 1);
    SetSource(cr, Hex(0xC8C8C8));
    cairo_fill(cr);
    const Rgba pip = Hex(0xFFFFFF);
    // The halves are centred on y = -9 and y = 9, with rows 4 units apart. The upper one shows a
    // diagonal three, the lower one a six.
    Pip(cr, -4.5, -13, 1.9, pip);
    Pip(cr, 4.5, -5, 1.9, pip);
    Pip(cr, 0, -9, 1.9, pip);
    for (double y : {5.0, 9.0, 13.0}) {
        Pip(cr, -4.5, y, 1.9, pip);
        Pip(cr, 4.5, y, 1.9, pip);
    }
    // The turn is undone before the gloss, which belongs to the upright plate.
    cairo_restore(cr);
    IconGloss(c);
    return c;
}

} // namespace assetgen
