/*
 * Draws the pictures of a travel board game: tiles, flags, icons, player figures, cards, buttons
 * and a starry background. Each drawing function fills a canvas of its own and returns it, keeping
 * no state between calls, so order does not matter and equal arguments give the same picture. Most
 * panels are built on Plate, and lettering goes through Style, while symbols and colours come in
 * as arguments or are chosen by a kind string. Longer words are left to the running program. The
 * last function stands apart: it reads the nation ids and names from a text table.
 */
#include "scenes/MarbleLandPictures.h"

#include "pictures/Drawing.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

// Top and bottom colours are given as 0xRRGGBB. With no outline width the outline fields keep the
// defaults of TextStyle.
TextStyle Style(double size, uint32_t top, uint32_t bottom, double outline = 0.0)
{
    TextStyle s;
    s.size = size;
    s.top = Hex(top);
    s.bottom = Hex(bottom);
    if (outline > 0) {
        s.outline = Hex(0x000000, 0.85);
        s.outlineWidth = outline;
    }
    return s;
}

// A rounded plate lit from above with a darker rim.
void Plate(cairo_t* cr, double x, double y, double w, double h, double r, uint32_t light, uint32_t dark)
{
    // Light at the top edge, dark at the bottom, measured on the plate itself, so plates of
    // different heights get the same range of tone.
    cairo_pattern_t* face = cairo_pattern_create_linear(x, y, x, y + h);
    AddStop(face, 0, Hex(light));
    AddStop(face, 1, Hex(dark));
    RoundedRectPath(cr, x, y, w, h, r);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    // The rim is derived from the dark colour, so callers choose only two colours and the edge
    // always suits them.
    SetSource(cr, Shade(Hex(dark), 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(x, y, x, y + h * 0.5);
    AddStop(gloss, 0, Rgba{1, 1, 1, 0.35});
    AddStop(gloss, 1, Rgba{1, 1, 1, 0.0});
    // The gloss is inset by 2 pixels on each side, so w must be greater than 4; the narrowest
    // plate here is 7 wide. It reaches 2 pixels below the gradient's end, where the white is
    // already fully transparent, so no hard edge shows.
    RoundedRectPath(cr, x + 2, y + 2, w - 4, h * 0.5, r * 0.8);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
}

// 32-bit FNV-1a. The result depends only on the bytes of the text, so an id keeps its value across
// runs and builds, which std::hash does not promise. The cast to uint8_t stops bytes above 127
// from being sign-extended where char is signed, and the multiplication is meant to wrap.
uint32_t HashOf(const std::string& text)
{
    uint32_t h = 2166136261u;
    for (char c : text)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// DrawMlNationFlag picks from this table with "% 10", so it must keep ten entries unless those
// expressions change too. Reordering it or replacing an entry recolours existing flags.
const uint32_t kFlagColours[] = {0xC8102E, 0x003DA5, 0xFFFFFF, 0x009A44, 0xFFD100, 0x000000,
                                 0xEF7D00, 0x6CACE4, 0x7A1E3A, 0x00843D};

} // namespace

// Drawn unrotated, with the band along the bottom edge from y = 51 to 57.
Canvas DrawMlTileBase()
{
    Canvas c(60, 60);
    cairo_t* cr = c.Cr();
    Plate(cr, 1, 1, 58, 58, 6, 0xF4EBD0, 0xC9B58A);
    // A coloured band on the outer edge; the tile is turned so the band faces out.
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 50, 0, 59);
    AddStop(band, 0, Hex(0x6B8E4E));
    AddStop(band, 1, Hex(0x3E5A2A));
    cairo_rectangle(cr, 4, 51, 52, 6);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    return c;
}

Canvas DrawMlOwnerSign()
{
    Canvas c(60, 60);
    cairo_t* cr = c.Cr();
    // White, so the owner's colour tints it; clear in the middle where the picture stands.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Both outlines go into one path and are filled once. Under the even-odd rule the area inside
    // both counts as outside, which leaves a frame 4.5 pixels wide. With the default rule two
    // outlines running the same way would fill the middle as well.
    RoundedRectPath(cr, 0.5, 0.5, 59, 59, 7);
    RoundedRectPath(cr, 5, 5, 50, 50, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
    return c;
}

// The kind string first picks the plate's colours and symbol, then decides how the middle is
// drawn: island, train and airplane get shapes, the rest get the symbol as text. An unknown kind
// is no error; it gives an amber plate with a question mark.
Canvas DrawMlSpecialTile(const std::string& kind, int number)
{
    Canvas c(54, 54);
    cairo_t* cr = c.Cr();
    uint32_t light = 0xFFE08A, dark = 0xD49A1E;
    std::string symbol = "?";
    std::string caption;
    if (kind == "start") {
        light = 0xFF8A7A; dark = 0xC0281E; symbol = "\u2192"; caption = "START";
    } else if (kind == "island") {
        light = 0x9BE3F5; dark = 0x2C8BB8; symbol = "~"; caption = "ISLAND";
    } else if (kind == "fund") {
        light = 0xB8F09A; dark = 0x3E9A2A; symbol = "$"; caption = "FUND";
    } else if (kind == "airplane") {
        light = 0xC9D6FF; dark = 0x4A62C0; symbol = "✈"; caption = "AIRPORT";
    } else if (kind == "train") {
        light = 0xE0C8A8; dark = 0x7A5230; symbol = "🚂"; caption = "TRAIN " + std::to_string(number);
    }
    Plate(cr, 2, 2, 50, 50, 8, light, dark);
    if (kind == "island") {
        // Angles run clockwise on screen because y points down, so pi to 2 pi is the upper half of
        // the circle: a mound of sand with its flat side at y = 30.
        cairo_arc(cr, 27, 30, 13, M_PI, 2 * M_PI);
        SetSource(cr, Hex(0xE8D08A));
        cairo_fill(cr);
        SetSource(cr, Hex(0x2E7D32));
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 27, 30);
        cairo_curve_to(cr, 26, 22, 28, 16, 30, 12);
        cairo_stroke(cr);
        // k takes only -1 and 1, giving two mirrored leaves from the top of the trunk, ending at x
        // = 18 and x = 42.
        for (int k = -1; k <= 1; k += 2) {
            cairo_move_to(cr, 30, 12);
            cairo_curve_to(cr, 30 + 6 * k, 9, 30 + 10 * k, 12, 30 + 12 * k, 17);
            cairo_stroke(cr);
        }
    } else if (kind == "train") {
        SetSource(cr, Hex(0x3B2A1A));
        RoundedRectPath(cr, 12, 14, 30, 16, 3);
        cairo_fill(cr);
        cairo_rectangle(cr, 32, 8, 6, 8);
        cairo_fill(cr);
        // The wheels come after the body so that they overlap its lower edge: the body ends at y =
        // 30 and the wheels span 28 to 36.
        for (double x : {18.0, 27.0, 36.0}) {
            cairo_arc(cr, x, 32, 4, 0, 2 * M_PI);
            SetSource(cr, Hex(0x222222));
            cairo_fill(cr);
        }
        SetSource(cr, Hex(0xFFE08A));
        cairo_rectangle(cr, 15, 17, 8, 6);
        cairo_fill(cr);
    } else if (kind == "airplane") {
        SetSource(cr, Hex(0xFFFFFF));
        // Body and wings are filled one by one. The lower wing's points run the opposite way round
        // to the body's, so in a single path the two windings would cancel and leave a hole where
        // they overlap.
        cairo_move_to(cr, 10, 24); cairo_line_to(cr, 44, 20); cairo_line_to(cr, 46, 24);
        cairo_line_to(cr, 12, 28); cairo_close_path(cr); cairo_fill(cr);
        cairo_move_to(cr, 24, 24); cairo_line_to(cr, 34, 10); cairo_line_to(cr, 38, 11);
        cairo_line_to(cr, 32, 24); cairo_close_path(cr); cairo_fill(cr);
        cairo_move_to(cr, 24, 26); cairo_line_to(cr, 32, 38); cairo_line_to(cr, 36, 37);
        cairo_line_to(cr, 31, 25); cairo_close_path(cr); cairo_fill(cr);
    } else {
        DrawText(c, symbol, 27, 22, Style(kind == "start" ? 20 : 24, 0xFFFFFF, 0xFFF2C0, 2.0));
    }
    // The caption (start, island, fund, ...) is the program's, in the player's language.
    return c;
}

// Invents a flag from the id alone, so a nation keeps its flag for as long as its id stays the
// same. The flags are patterns, not copies of real ones.
Canvas DrawMlNationFlag(const std::string& id, const std::string& name)
{
    Canvas c(48, 48);
    cairo_t* cr = c.Cr();
    const uint32_t h = HashOf(id);
    // The last three decimal digits of the hash pick the colours and the digits above them the
    // layout. For h = 27315 the digits 5, 1 and 3 give black, blue and green, and 27 % 4 = 3 gives
    // stripes with a wedge.
    const uint32_t a = kFlagColours[h % 10], b = kFlagColours[(h / 10) % 10], d = kFlagColours[(h / 100) % 10];
    const int layout = static_cast<int>((h / 1000) % 4);
    cairo_save(cr);
    RoundedRectPath(cr, 4, 4, 40, 27, 2);
    cairo_clip(cr);
    // Replaces repeated picks: a second colour equal to the first becomes white, and a third equal
    // to the picked second falls back to the first. Three reds therefore give red, white, red.
    const uint32_t colours[3] = {a, b == a ? 0xFFFFFF : b, d == b ? a : d};
    for (int k = 0; k < 3; ++k) {
        SetSource(cr, Hex(colours[k]));
        // Layout 0 has upright stripes and the others have level ones. Each stripe is half a pixel
        // larger than its third of the flag, so no seam shows between neighbours, and the clip
        // cuts off what the last one has too much.
        if (layout == 0)
            cairo_rectangle(cr, 4 + 40.0 * k / 3, 4, 40.0 / 3 + 0.5, 27);
        else
            cairo_rectangle(cr, 4, 4 + 27.0 * k / 3, 40, 9.5);
        cairo_fill(cr);
    }
    if (layout == 2) {
        SetSource(cr, Hex(colours[2] == 0xFFFFFF ? 0xC8102E : 0xFFFFFF));
        StarPath(cr, 24, 17.5, 5, 7, 3);
        cairo_fill(cr);
    } else if (layout == 3) {
        // The wedge lies over the left ends of all three stripes. It is red, or blue when the
        // first stripe is already red.
        SetSource(cr, Hex(colours[0] == 0xC8102E ? 0x003DA5 : 0xC8102E));
        cairo_move_to(cr, 4, 4); cairo_line_to(cr, 20, 17.5); cairo_line_to(cr, 4, 31); cairo_close_path(cr);
        cairo_fill(cr);
    }
    // Cloth shading.
    cairo_pattern_t* cloth = cairo_pattern_create_linear(4, 0, 44, 0);
    // Five stops alternate between white and black at 0.12 opacity, which makes soft upright folds
    // over whatever pattern lies below.
    for (int k = 0; k <= 4; ++k)
        AddStop(cloth, k / 4.0, Rgba{k % 2 ? 0.0 : 1.0, k % 2 ? 0.0 : 1.0, k % 2 ? 0.0 : 1.0, 0.12});
    cairo_rectangle(cr, 4, 4, 40, 27);
    cairo_set_source(cr, cloth);
    cairo_fill(cr);
    cairo_pattern_destroy(cloth);
    cairo_restore(cr);
    // Drawn after the restore has lifted the clip; inside it, the outer half of the line would be
    // cut away.
    RoundedRectPath(cr, 4, 4, 40, 27, 2);
    SetSource(cr, Hex(0x333333));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The nation's name is written under the flag by the program, in the player's language.
    (void)name;
    return c;
}

// The kind string selects the picture, and an unknown kind gives the gold coin with a G. The cpu
// plate returns early because it needs a wider canvas than the 32 x 32 of the others.
Canvas DrawMlIcon(const std::string& kind)
{
    if (kind == "cpu") {
        // Wide enough for the short word the program writes on it in the player's language.
        Canvas c(48, 32);
        Plate(c.Cr(), 1, 6, 46, 20, 5, 0xFF7A7A, 0xB01E1E);
        return c;
    }
    Canvas c(32, 32);
    cairo_t* cr = c.Cr();
    if (kind == "city") {
        Plate(cr, 4, 10, 10, 20, 1, 0x9FB7D8, 0x4A6A98);
        // Each tower is drawn over the last pixel of the one to its left, so no gap opens between
        // them.
        Plate(cr, 13, 4, 10, 26, 1, 0xC0D2EA, 0x5A7AA8);
        Plate(cr, 22, 14, 7, 16, 1, 0x9FB7D8, 0x4A6A98);
        // Four windows, at y = 8, 13, 18 and 23, are gathered in one path and filled together on
        // the middle tower.
        SetSource(cr, Hex(0xFFF2A0));
        for (int y = 8; y < 28; y += 5)
            cairo_rectangle(cr, 16, y, 4, 2);
        cairo_fill(cr);
    } else if (kind == "village") {
        SetSource(cr, Hex(0xB03A2E));
        cairo_move_to(cr, 4, 16); cairo_line_to(cr, 16, 5); cairo_line_to(cr, 28, 16); cairo_close_path(cr);
        cairo_fill(cr);
        // The wall starts at y = 15, one pixel above the foot of the roof, so the two join without
        // a gap.
        Plate(cr, 8, 15, 16, 14, 1, 0xF5E3C0, 0xC9A870);
        SetSource(cr, Hex(0x6B4226));
        cairo_rectangle(cr, 14, 21, 5, 8);
        cairo_fill(cr);
    } else if (kind == "event") {
        SetSource(cr, Hex(0xFFD100));
        cairo_move_to(cr, 16, 2); cairo_line_to(cr, 30, 28); cairo_line_to(cr, 2, 28); cairo_close_path(cr);
        cairo_fill_preserve(cr);
        SetSource(cr, Hex(0x7A4A00));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        DrawText(c, "!", 16, 19, Style(16, 0x2A1A00, 0x2A1A00));
    } else if (kind == "sleep") {
        // A crescent moon and a star: asleep, in no language.
        cairo_arc(cr, 14, 17, 11, 0, 2 * M_PI);
        // Without a new sub-path cairo would draw a line from the end of the first circle to the
        // start of the second.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 19, 13, 9, 2 * M_PI, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        SetSource(cr, Hex(0xBFE6FF));
        cairo_fill_preserve(cr);
        SetSource(cr, Hex(0x3A70C0));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_arc(cr, 26, 7, 2.5, 0, 2 * M_PI);
        SetSource(cr, Hex(0xFFF2A0));
        cairo_fill(cr);
    } else if (kind == "injury") {
        Plate(cr, 2, 10, 28, 12, 3, 0xFFFFFF, 0xDDDDDD);
        SetSource(cr, Hex(0xE02020));
        // The two bars cross in one path. The default winding rule fills the overlap as well;
        // even-odd would leave a hole in the middle of the cross.
        cairo_rectangle(cr, 13, 11, 6, 10); cairo_rectangle(cr, 11, 13, 10, 6);
        cairo_fill(cr);
    } else {
        GlossyDisc(cr, 16, 16, 14, Hex(0xFFF6B0), Hex(0xF0C020), Hex(0xA07000), 0.6);
        DrawText(c, "G", 16, 16, Style(14, 0x7A4A00, 0x7A4A00));
    }
    return c;
}

// The seat must be 0 to 3, as it indexes both colour tables directly. A further seat needs an
// entry in each of them.
Canvas DrawMlFigure(int seat)
{
    const uint32_t light[] = {0x9CFF9C, 0x8CA8FF, 0xFF9CFF, 0x9CFFFF};
    const uint32_t dark[] = {0x1E8A1E, 0x1E2E9A, 0x8A1E8A, 0x1E8A8A};
    Canvas c(48, 64);
    cairo_t* cr = c.Cr();
    // Shadow, body (a pawn-like traveller), head and a little hat.
    cairo_save(cr);
    // Cairo has no ellipse call, so a unit circle is scaled to 32 x 8 pixels. The path keeps its
    // shape after the restore, while the colour has to be set after it, because restore also
    // brings back the old source.
    cairo_translate(cr, 24, 58);
    cairo_scale(cr, 16, 4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(8, 0, 40, 0);
    AddStop(body, 0, Hex(light[seat]));
    AddStop(body, 1, Hex(dark[seat]));
    cairo_move_to(cr, 10, 57);
    cairo_curve_to(cr, 10, 40, 16, 32, 24, 30);
    cairo_curve_to(cr, 32, 32, 38, 40, 38, 57);
    cairo_close_path(cr);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    SetSource(cr, Shade(Hex(dark[seat]), 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    GlossyDisc(cr, 24, 20, 11, Hex(0xFFE8D0), Hex(0xF2C8A0), Hex(0xB98860), 0.5);
    SetSource(cr, Hex(dark[seat]));
    // The upper half circle is the crown and the bar below it the brim. Both come after the head
    // so that they cover its top.
    cairo_arc(cr, 24, 13, 10, M_PI, 2 * M_PI);
    cairo_fill(cr);
    cairo_rectangle(cr, 11, 12, 26, 3);
    cairo_fill(cr);
    SetSource(cr, Hex(0x2A1A0A));
    // Cairo links the two eyes with a straight line, but closing the path runs back along the same
    // line, so a fill shows only the circles. A stroke would make the link visible.
    cairo_arc(cr, 20, 21, 1.6, 0, 2 * M_PI);
    cairo_arc(cr, 28, 21, 1.6, 0, 2 * M_PI);
    cairo_fill(cr);
    return c;
}

// The gold line lies 7 pixels in, and its corner radius of 9 is smaller than the plate's 12 so
// that the curves run roughly parallel.
Canvas DrawMlPlayerBoard()
{
    Canvas c(130, 150);
    cairo_t* cr = c.Cr();
    Plate(cr, 2, 2, 126, 146, 12, 0x5A4030, 0x2A1A10);
    SetSource(cr, Hex(0xD9B46A, 0.8));
    cairo_set_line_width(cr, 2);
    RoundedRectPath(cr, 7, 7, 116, 136, 9);
    cairo_stroke(cr);
    return c;
}

// Only a frame is drawn, and the inside stays empty. The 4-pixel line is centred 4 pixels in, so
// it covers 2 to 6 and is not cut off at the edge. Width and height must both be greater than 8.
Canvas DrawMlStamp(uint32_t colour, int width, int height)
{
    Canvas c(width, height);
    cairo_t* cr = c.Cr();
    SetSource(cr, Hex(colour, 0.9));
    cairo_set_line_width(cr, 4);
    RoundedRectPath(cr, 4, 4, width - 8, height - 8, 8);
    cairo_stroke(cr);
    return c;
}

Canvas DrawMlNationCardBg()
{
    Canvas c(300, 420);
    cairo_t* cr = c.Cr();
    Plate(cr, 3, 3, 294, 414, 18, 0xFFF8E6, 0xE6D2A6);
    SetSource(cr, Hex(0xB08A40));
    cairo_set_line_width(cr, 3);
    RoundedRectPath(cr, 12, 12, 276, 396, 12);
    cairo_stroke(cr);
    // The heading band spans y = 18 to 80, inside the gold frame line.
    cairo_pattern_t* head = cairo_pattern_create_linear(0, 20, 0, 80);
    AddStop(head, 0, Hex(0xF6D98A));
    AddStop(head, 1, Hex(0xE0B050));
    RoundedRectPath(cr, 18, 18, 264, 62, 8);
    cairo_set_source(cr, head);
    cairo_fill(cr);
    cairo_pattern_destroy(head);
    return c;
}

Canvas DrawMlCardBg()
{
    Canvas c(230, 310);
    cairo_t* cr = c.Cr();
    Plate(cr, 3, 3, 224, 304, 16, 0x4A7AD0, 0x1A3A80);
    SetSource(cr, Hex(0xFFFFFF, 0.7));
    cairo_set_line_width(cr, 3);
    RoundedRectPath(cr, 10, 10, 210, 290, 11);
    cairo_stroke(cr);
    return c;
}

Canvas DrawMlQuestionCard(const std::string& symbol, uint32_t colour)
{
    Canvas c(200, 280);
    cairo_t* cr = c.Cr();
    Plate(cr, 2, 2, 196, 276, 12, 0xFFFDF4, 0xEDE3C8);
    // The glow fades from radius 10 to 80, but the disc drawn over it hides everything up to 52.
    // At that point (52 - 10) / 70 = 0.6 of the fade is done, so the visible halo starts at 0.55 x
    // 0.4 = 0.22 opacity.
    cairo_pattern_t* glow = cairo_pattern_create_radial(100, 120, 10, 100, 120, 80);
    AddStop(glow, 0, Hex(colour, 0.55));
    AddStop(glow, 1, Hex(colour, 0.0));
    cairo_arc(cr, 100, 120, 80, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    GlossyDisc(cr, 100, 120, 52, Shade(Hex(colour), 1.4), Hex(colour), Shade(Hex(colour), 0.55), 0.5);
    // size() counts bytes, not characters. In UTF-8 an arrow takes three bytes and keeps the large
    // size, while most emoji take four or more and get the small one, as does a word of four
    // letters.
    DrawText(c, symbol, 100, 120, Style(symbol.size() > 3 ? 24 : 40, 0xFFFFFF, 0xF0F0F0, 2.5));
    // Under the disc the program writes the card's title in the player's language.
    return c;
}

// The small counterpart of DrawMlQuestionCard: the same disc shading from one colour, but no glow
// and no text outline, as the card is only 18 x 24.
Canvas DrawMlMiniCard(const std::string& symbol, uint32_t colour)
{
    Canvas c(18, 24);
    cairo_t* cr = c.Cr();
    Plate(cr, 1, 1, 16, 22, 3, 0xFFFDF4, 0xD8CCA8);
    GlossyDisc(cr, 9, 12, 6, Shade(Hex(colour), 1.4), Hex(colour), Shade(Hex(colour), 0.55), 0.4);
    DrawText(c, symbol, 9, 12, Style(7, 0xFFFFFF, 0xFFFFFF));
    return c;
}

Canvas DrawMlDesign()
{
    // Room for the game's name, which the program writes in the player's language.
    return Canvas(320, 50);
}

Canvas DrawMlSpace()
{
    Canvas c(600, 480);
    cairo_t* cr = c.Cr();
    // The corners are about 384 from the centre, just past the gradient's end at 380, so they take
    // the darkest colour.
    cairo_pattern_t* sky = cairo_pattern_create_radial(300, 240, 20, 300, 240, 380);
    AddStop(sky, 0, Hex(0x1A2A5A));
    AddStop(sky, 1, Hex(0x02040E));
    cairo_rectangle(cr, 0, 0, 600, 480);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // A linear congruential generator with a fixed seed, so the sky is the same in every run. Each
    // star uses three steps, for x, y and size; adding a step would move all the stars after it.
    uint32_t seed = 12345u;
    for (int k = 0; k < 260; ++k) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so the value is shifted
        // before the remainder is taken.
        const double x = (seed >> 8) % 600;
        seed = seed * 1664525u + 1013904223u;
        const double y = (seed >> 8) % 480;
        seed = seed * 1664525u + 1013904223u;
        // Radii run from 0.4 to about 1.8, and the opacity below from 0.4 to 0.99. The opacity
        // reuses the third number with a different shift instead of taking a fourth step.
        const double r = 0.4 + ((seed >> 8) % 100) / 70.0;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 0.9, 0.4 + ((seed >> 4) % 60) / 100.0);
        cairo_fill(cr);
    }
    return c;
}

// The text also decides the shape: exactly "X" gives a round 44 x 44 button, anything else a 76 x
// 40 plate. The size does not depend on pressed, so the two states can be swapped in place.
Canvas DrawMlCardButton(const std::string& text, uint32_t colour, bool pressed)
{
    const bool round = text == "X";
    Canvas c(round ? 44 : 76, round ? 44 : 40);
    cairo_t* cr = c.Cr();
    // A pressed button moves down by 1.5 pixels, label included. The room below allows for it: the
    // round face then ends at 42.5 and the plate at 37.5, plus 0.75 for the edge line.
    const double dy = pressed ? 1.5 : 0.0;
    const Rgba face = pressed ? Shade(Hex(colour), 0.8) : Hex(colour);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.Height());
    AddStop(p, 0, Shade(face, 1.35));
    AddStop(p, 1, Shade(face, 0.7));
    if (round)
        cairo_arc(cr, 22, 22 + dy, 19, 0, 2 * M_PI);
    else
        RoundedRectPath(cr, 2, 2 + dy, 72, 34, 10);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetSource(cr, Shade(face, 0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    DrawText(c, text, c.Width() / 2.0, c.Height() / 2.0 + dy, Style(round ? 20 : 14, 0xFFFFFF, 0xF0F0F0, 1.5));
    return c;
}

Canvas DrawMlRestartButton(bool pressed)
{
    Canvas c(64, 64);
    cairo_t* cr = c.Cr();
    DrawButtonPlate(cr, Hex(0x7AD07A), Hex(0x2A7A2A), pressed);
    SetIconStroke(cr, 4);
    const double dy = pressed ? 1 : 0;
    // Runs clockwise from the upper right, through the bottom, to the top, leaving a gap of a
    // tenth of a turn. The arrowhead below sits on the end at the top and points right into that
    // gap; dy moves both with the plate.
    cairo_arc(cr, 32, 32 + dy, 13, -M_PI * 0.3, M_PI * 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 32, 12 + dy);
    cairo_line_to(cr, 40, 19 + dy);
    cairo_line_to(cr, 31, 24 + dy);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return c;
}

// Returns pairs of id and English name in the order of the table, with repeated ids kept. If the
// table cannot be opened the loop never runs and the list is empty, with no error raised, so a
// caller that needs nations must check for that.
std::vector<std::pair<std::string, std::string>> ReadMlNationNames()
{
    std::vector<std::pair<std::string, std::string>> names;
    // The build names the source tree's data folder: a path derived from __FILE__ breaks when a
    // compiler cache rewrites source paths.
    std::ifstream table(std::string(MX_ASSETGEN_DATA_DIR) + "/string_table.txt");
    std::string line;
    while (std::getline(table, line)) {
        // Compares only the first seven characters; a shorter line simply does not match. The
        // prefix stays part of the id that is returned.
        if (line.compare(0, 7, "nation_") != 0)
            continue;
        std::istringstream fields(line);
        std::string id, korean, english;
        std::getline(fields, id, '\t');
        // The Korean column is read only to get past it to the English one.
        std::getline(fields, korean, '\t');
        std::getline(fields, english, '\t');
        // A line with a missing or empty English column falls back to the id, so the name is empty
        // only if the id is.
        names.emplace_back(id, english.empty() ? id : english);
    }
    return names;
}

} // namespace assetgen
