/*
 * Builds the shape puzzle's scene text, square and wall tiles, shape pictures, control buttons and
 * lock sound, and writes them below the output directory. One table of 16-bit shape codes drives
 * both the list in the layout and the picture files, so a code added there appears in both. The
 * tiles share one bevelled square that each variant paints over. The sound is computed sample by
 * sample from sines and a small noise generator, then normalised and faded before it is encoded.
 */
#include "scenes/PuzzleResources.h"

#include "pictures/Drawing.h"
#include "sound/Audio.h"
#include "sound/Synth.h"

#include <cmath>
#include <cstdio>
#include <string>
#include "puzzle/MxPuzzleResources.h"

namespace assetgen {

namespace {

// The ten shapes' unturned codes, in list order.
const int g_Codes[] = {0x8888, 0x8421, 0x0C30, 0x03C0, 0x0F60, 0x0E70, 0x07E0, 0x8660, 0x8887, 0x4C32};

// `extra` is pasted directly behind the value of "pressedAction", so it has to bring its own
// leading comma, as in `, "enabled": false`. The default empty text adds nothing.
std::string Button(const char* name, const char* kind, int x, int y, const char* extra = "")
{
    char text[500];
    std::snprintf(text, sizeof text,
                  R"(      {"type": "Button", "name": "%s", "normal": "button/%s_normal.png", "pressed": "button/%s_press.png", "position": [%d, %d], "size": [40, 40], "z": 2, "pressedAction": true%s},)"
                  "\n",
                  name, kind, kind, x, y, extra);
    return text;
}

// Each item refers to a picture by its code in four upper-case hex digits, for example
// shape0x0C30.png. MakePuzzleResources builds the file names with the same format, leading zero
// included; if only one of them changed, the list would point at files that are not there.
std::string ShapeList()
{
    std::string items;
    for (int code : g_Codes) {
        char text[300];
        std::snprintf(text, sizeof text,
                      R"(          {"type": "Button", "normal": "button/shape0x%04X.png", "size": [60, 60]},)"
                      "\n",
                      code);
        items += text;
    }
    return R"(      {"type": "ListView", "name": "ListViewPuzzleKind", "position": [952, 90], "size": [68, 506], "itemsMargin": 4, "backgroundColor": "#1c2030", "backgroundOpacity": 160, "z": 3, "items": [)"
           "\n" +
           items + "      ]},\n";
}

std::string PuzzleLayout()
{
    std::string gui;
    gui += ShapeList();
    // The finger works up to 160 units right of the board, so the right side stays clear
    // but for the narrow list at the edge.
    gui += Button("ButtonRule", "rule", 966, 45);
    gui += Button("ButtonToMain", "to_main", 1006, 45);
    gui += Button("ButtonSave", "save", 24, 28);
    gui += Button("ButtonLoad", "load", 66, 28);
    gui += Button("ButtonView", "calc_view", 108, 28);
    gui += Button("ButtonMute", "mute", 150, 28);
    gui += Button("ButtonRestart", "calc_restart", 192, 28);
    // Put and the rotate buttons come next to the preview once the finger is lifted.
    gui += Button("ButtonPut", "puzzle_put", 512, -200, R"(, "enabled": false)");
    // A y of -200 lies outside the screen, and the button starts disabled as well, so it can be
    // neither seen nor pressed until the scene moves and enables it.
    gui += Button("ButtonRotationR", "puzzle_rotation_r", 442, -200, R"(, "enabled": false)");
    gui += Button("ButtonRotationL", "puzzle_rotation_l", 582, -200, R"(, "enabled": false)");
    // Every node ends in a comma and a newline, so the character at size - 2 is the comma and the
    // newline stays. Whatever is appended last has to keep that ending, or a different character
    // would be removed.
    gui.erase(gui.size() - 2, 1); // the last comma
    return "// Made by assetgen (tools/assetgen/scenes/PuzzleResources.cpp); edit it there.\n"
           "{\n"
           "  \"version\": 1,\n"
           "  \"spriteSheets\": [\"board_tile.plist\"],\n"
           "  \"root\": {\"name\": \"root\", \"children\": [\n"
           "    {\"type\": \"Layer\", \"name\": \"LayerMainBoard\", \"z\": 0, \"children\": []},\n"
           "    {\"type\": \"Layer\", \"name\": \"LayerGui\", \"z\": 21, \"children\": [\n" +
           gui + "    ]}\n  ]}\n}\n";
}

// A bevelled 30 x 30 square from `light` to `dark`.
Canvas DrawSquare(const Rgba& light, const Rgba& dark)
{
    // The face covers 1 to 29 and leaves a one-pixel clear border, so a thin gap shows between
    // neighbouring squares.
    Canvas c(30, 30);
    cairo_t* cr = c.Cr();
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 0, 30, 30);
    AddStop(face, 0, light);
    AddStop(face, 1, dark);
    cairo_rectangle(cr, 1, 1, 28, 28);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // Light top-left edge, dark bottom-right edge.
    cairo_set_line_width(cr, 2);
    // The edge lines are 2 wide and centred on 2 and 28, so they cover 1 to 3 and 27 to 29 and end
    // flush with the face.
    SetSource(cr, Shade(light, 1.3));
    cairo_move_to(cr, 2, 28);
    cairo_line_to(cr, 2, 2);
    cairo_line_to(cr, 28, 2);
    cairo_stroke(cr);
    SetSource(cr, Shade(dark, 0.6));
    cairo_move_to(cr, 28, 2);
    cairo_line_to(cr, 28, 28);
    cairo_line_to(cr, 2, 28);
    cairo_stroke(cr);
    return c;
}

// An empty board square: pale stone with a faint inner groove (tinted grey by the scene).
Canvas DrawBoardSquare()
{
    Canvas c = DrawSquare(Hex(0xF4F1E8), Hex(0xC9C3B3));
    cairo_t* cr = c.Cr();
    // With whole-number coordinates the 1-wide line straddles two pixel rows and is smoothed over
    // both, which keeps the groove soft.
    cairo_rectangle(cr, 6, 6, 18, 18);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return c;
}

// A wall: dark slate blocks with mortar lines.
Canvas DrawWall()
{
    Canvas c = DrawSquare(Hex(0x5A5E6A), Hex(0x24262E));
    cairo_t* cr = c.Cr();
    cairo_set_source_rgba(cr, 0.75, 0.75, 0.8, 0.35);
    cairo_set_line_width(cr, 1);
    // The half coordinates put each 1-wide line on a single pixel row or column, so it stays
    // crisp. One joint above and two below the middle line give the staggered pattern of
    // brickwork.
    cairo_move_to(cr, 2, 15.5);
    cairo_line_to(cr, 28, 15.5);
    cairo_move_to(cr, 15.5, 2);
    cairo_line_to(cr, 15.5, 15);
    cairo_move_to(cr, 8.5, 16);
    cairo_line_to(cr, 8.5, 28);
    cairo_move_to(cr, 22.5, 16);
    cairo_line_to(cr, 22.5, 28);
    cairo_stroke(cr);
    return c;
}

// A seat's square: a glossy gem tile in the seat colour.
Canvas DrawSeatTile(uint32_t rgb)
{
    const Rgba base = Hex(rgb);
    Canvas c = DrawSquare(Shade(base, 1.35), Shade(base, 0.65));
    cairo_t* cr = c.Cr();
    // The highlight fades to zero alpha at radius 12, which is also the radius of the disc filled
    // below, so no rim shows on the tile.
    cairo_pattern_t* gloss = cairo_pattern_create_radial(10, 9, 1, 10, 9, 12);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
    cairo_arc(cr, 10, 9, 12, 0, 2 * M_PI);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    return c;
}

// A shape in its 4 x 4 box of 30-unit squares, white so the scene can tint it.
Canvas DrawShape(int code)
{
    Canvas c(120, 120);
    cairo_t* cr = c.Cr();
    // Bit 15 is the top left square and bit 0 the bottom right, so the four hex digits read as
    // rows from top to bottom. 0x0C30, for example, has an empty first row, C = 1100 fills the two
    // left squares of the second, 3 = 0011 the two right squares of the third, and the last row is
    // empty.
    for (int k = 0; k < 16; ++k) {
        if ((code & (1 << k)) == 0)
            continue;
        const double x = 30.0 * (3 - k % 4);
        const double y = 30.0 * (3 - k / 4); // picture rows run downward
        cairo_pattern_t* face = cairo_pattern_create_linear(x, y, x + 30, y + 30);
        cairo_pattern_add_color_stop_rgb(face, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(face, 1, 0.68, 0.68, 0.72);
        // The square is inset by 1.5 and its outline reaches 0.75 further out, so 1.5 clear pixels
        // remain between adjacent squares.
        cairo_rectangle(cr, x + 1.5, y + 1.5, 27, 27);
        cairo_set_source(cr, face);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(face);
        cairo_set_source_rgba(cr, 0.2, 0.2, 0.25, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, x + 5, y + 5, 8, 5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
    }
    return c;
}

Canvas DrawPutButton(bool pressed)
{
    Canvas c(64, 64);
    cairo_t* cr = c.Cr();
    DrawButtonPlate(cr, Hex(0x8EF07A), Hex(0x1E7A12), pressed);
    SetIconStroke(cr, 6);
    // A pressed button moves its tick down by one pixel along with the changed plate.
    const double dy = pressed ? 1 : 0;
    cairo_move_to(cr, 20, 33 + dy);
    cairo_line_to(cr, 29, 42 + dy);
    cairo_line_to(cr, 45, 23 + dy);
    cairo_stroke(cr);
    return c;
}

// A round arrow: clockwise, or its mirror image for counter-clockwise.
Canvas DrawRotationButton(bool clockwise, bool pressed)
{
    Canvas c(64, 64);
    cairo_t* cr = c.Cr();
    DrawButtonPlate(cr, Hex(0x8ACBFF), Hex(0x1A4E9A), pressed);
    // Maps x to 64 - x, so the arrow is mirrored about the middle of the button. The plate is
    // drawn before this, so its shading keeps the same direction on both buttons.
    if (!clockwise) {
        cairo_translate(cr, 64, 0);
        cairo_scale(cr, -1, 1);
    }
    SetIconStroke(cr, 5);
    const double cx = 32, cy = 32 + (pressed ? 1 : 0), r = 13;
    // Screen angles run clockwise from the right (cairo's y points down): from lower left
    // over the top round to the lower right, where the head points down and left.
    const double from = M_PI * 0.8, to = M_PI * 2.25;
    // Runs from 144 to 405 degrees, which leaves a gap at the bottom. The end is the same
    // direction as 45 degrees, the lower right.
    cairo_arc(cr, cx, cy, r, from, to);
    cairo_stroke(cr);
    const double ex = cx + r * std::cos(to), ey = cy + r * std::sin(to);
    // Adding a quarter turn to the end angle gives the direction of travel along the arc: 405 + 90
    // = 495, or 135 degrees, down and left on the screen. The tip lies 9 pixels ahead and the two
    // rear corners 8 pixels out, 2.3 radians to either side.
    const double dir = to + M_PI / 2;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, ex + 9 * std::cos(dir), ey + 9 * std::sin(dir));
    cairo_line_to(cr, ex + 8 * std::cos(dir + 2.3), ey + 8 * std::sin(dir + 2.3));
    cairo_line_to(cr, ex + 8 * std::cos(dir - 2.3), ey + 8 * std::sin(dir - 2.3));
    cairo_close_path(cr);
    cairo_fill(cr);
    return c;
}

// A seat that is out: a heavy bolt sliding home, then a metallic clunk.
AudioBuffer DoorLock()
{
    AudioBuffer out;
    const long frames = static_cast<long>(0.45 * kSampleRate);
    Track t(static_cast<size_t>(frames), false);
    // The fixed seed makes the noise, and so the sound, repeat from run to run.
    uint32_t noise = 12345u;
    for (long i = 0; i < frames; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        noise = noise * 1664525u + 1013904223u;
        // The unsigned product wraps modulo 2^32 by design. Dropping the low 8 bits, the least
        // random ones in such a generator, leaves 24 bits; dividing by 2^23 and subtracting 1 maps
        // them to -1 up to just below 1.
        const double white = static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
        // The slide is noise under half a sine wave, silent at 0 and at 0.2 seconds and loudest in
        // the middle. A pause of 0.02 seconds separates it from the clunk.
        if (time < 0.2)
            t.Add(i, 0.25 * white * std::sin(M_PI * time / 0.2));
        if (time >= 0.22) {
            // Time restarts at zero for the clunk, so its sines begin at zero and its decay at
            // full strength. The noise in it carries a second, faster decay and is heard only as
            // the first contact.
            const double k = time - 0.22;
            const double env = std::exp(-k / 0.05);
            t.Add(i, env * (0.7 * std::sin(2 * M_PI * 180 * k) + 0.35 * std::sin(2 * M_PI * 1270 * k) +
                            0.2 * std::sin(2 * M_PI * 2630 * k) + 0.3 * white * std::exp(-k / 0.01)));
        }
    }
    out.samples = t.Data();
    Normalize(out, 0.8);
    // Comes after the level is set, so that the last samples really end at zero and the cut at
    // 0.45 seconds does not click.
    FadeEdges(out, 0.002, 0.03);
    return out;
}

} // namespace

bool MakePuzzleResources(const OutputDir& out)
{
    bool ok = WriteText(out.Prepare("scene/puzzle_scene.csb"), PuzzleLayout());
    ok = DrawBoardSquare().WritePng(out.Prepare(std::string("graphic/") + MxPuzzleRes::kPictureSmallTile)) && ok;
    ok = DrawWall().WritePng(out.Prepare(std::string("graphic/") + MxPuzzleRes::kPictureWall)) && ok;
    const char* const seats[] = {"green", "blue", "purple", "sky"};
    // Paired with `seats` by index: the second colour belongs to small_blue.png. A new seat needs
    // an entry in both arrays and a higher loop limit.
    const uint32_t colours[] = {0x33DD44, 0x3366F0, 0xD040D0, 0x30D8E8};
    for (int k = 0; k < 4; ++k)
        ok = DrawSeatTile(colours[k]).WritePng(out.Prepare(std::string("graphic/puzzle/small_") + seats[k] + ".png")) && ok;
    for (int code : g_Codes) {
        char name[64];
        std::snprintf(name, sizeof name, "graphic/button/shape0x%04X.png", code);
        ok = DrawShape(code).WritePng(out.Prepare(name)) && ok;
    }
    // One pass per look; `look` supplies the file ending that the layout's button nodes expect.
    for (bool pressed : {false, true}) {
        const char* look = pressed ? "_press.png" : "_normal.png";
        ok = DrawPutButton(pressed).WritePng(out.Prepare(std::string("graphic/button/puzzle_put") + look)) && ok;
        ok = DrawRotationButton(true, pressed).WritePng(out.Prepare(std::string("graphic/button/puzzle_rotation_r") + look)) && ok;
        ok = DrawRotationButton(false, pressed).WritePng(out.Prepare(std::string("graphic/button/puzzle_rotation_l") + look)) && ok;
    }
    ok = WriteMp3(out.Prepare(MxPuzzleRes::kSoundDoorLock), DoorLock(), 96) && ok;
    return ok;
}

} // namespace assetgen
