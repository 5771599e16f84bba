/*
 * Produces the scene layout of the wall race as text, together with the pictures and the jump
 * sound used beside it. MakeRunmanResources runs the job: layout first, then a sprite sheet, then
 * single PNG files and an MP3. The text helpers return finished lines that RunmanLayout joins.
 * Layout and pictures are tied by name alone, so a renamed frame, button kind or shape has to
 * change on both sides. A failed write does not stop the later ones, but makes the final result
 * false.
 */
#include "scenes/RunmanResources.h"

#include "scenes/RunmanPictures.h"
#include "sheet/SpriteSheet.h"
#include "sound/Audio.h"
#include "sound/Synth.h"

#include <cmath>
#include <cstdio>
#include <string>
#include "core/MxSharedResources.h"
#include "runman/MxRunmanResources.h"

namespace assetgen {

namespace {

// The 15 non-empty unions of the four sides, as nine-bit marks. Neighbouring sides share a corner
// bit, so they are OR-ed, not added: top 7 with left 73 gives 79, not 80.
const int g_WallMarks[] = {7, 73, 79, 292, 295, 365, 367, 448, 455, 457, 463, 484, 487, 493, 495};
// The position here is the wall type, both for the list items and for the picture files, so the
// order must not change on one side alone.
const char* const g_ShapeNames[] = {"tile_shape11", "tile_shape10", "tile_shape20",
                                    "tile_shape23", "tile_shape21", "tile_shape22"};

// `extra` lands just before the closing brace, so it has to bring its own leading comma. Text
// beyond 499 characters would be cut and lose the end of the line.
std::string Button(const char* name, const char* kind, int x, int y, const char* extra = "")
{
    char text[500];
    std::snprintf(text, sizeof text,
                  R"(      {"type": "Button", "name": "%s", "normal": "button/%s_normal.png", "pressed": "button/%s_press.png", "position": [%d, %d], "z": 2, "pressedAction": true%s},)"
                  "\n",
                  name, kind, kind, x, y, extra);
    return text;
}

// One seat's shape list: the six wall shapes, list index = wall type.
std::string ShapeList(int seat, int x, int y)
{
    std::string items;
    // Six items of 44 and five gaps of 4 make 264 + 20 = 284, the list height below. A new shape
    // or margin has to change that height too.
    for (const char* shape : g_ShapeNames) {
        char text[300];
        std::snprintf(text, sizeof text,
                      R"(          {"type": "Button", "normal": "button/%s_normal.png", "pressed": "button/%s_press.png", "size": [44, 44]},)"
                      "\n",
                      shape, shape);
        items += text;
    }
    char head[300];
    std::snprintf(head, sizeof head,
                  R"(      {"type": "ListView", "name": "ListViewWallP%d", "position": [%d, %d], "size": [50, 284], "itemsMargin": 4, "z": 3, "items": [)"
                  "\n",
                  seat, x, y);
    return head + items + "      ]},\n";
}

// The seat's plate with its wall-count title.
std::string PlayerBoard(int seat, const char* colour, const char* rgb, int x, int y)
{
    // The label is named by colour and the plate by seat number, so the caller must pass a
    // matching pair.
    char text[600];
    std::snprintf(text, sizeof text,
                  R"(      {"type": "Sprite", "name": "player_board_%d", "frame": "runman/player_board.png", "position": [%d, %d], "z": 1},)"
                  "\n"
                  R"(      {"type": "Label", "name": "text_%s_wall", "text": "Walls", "fontSize": 18, "textColor": "%s", "position": [%d, %d], "z": 4},)"
                  "\n",
                  seat, x, y, colour, rgb, x, y + 45);
    return text;
}

std::string RunmanLayout()
{
    std::string gui;
    gui += PlayerBoard(1, "green", "#44ff44", 957, 75);
    gui += PlayerBoard(2, "blue", "#6688ff", 67, 75);
    gui += PlayerBoard(3, "purple", "#ff55ff", 67, 525);
    gui += PlayerBoard(4, "sky", "#55ffff", 957, 525);
    // Each list stands beside the board on its seat's side, the finger's preview offset away.
    gui += ShapeList(1, 820, 8);
    gui += ShapeList(2, 154, 8);
    gui += ShapeList(3, 154, 308);
    gui += ShapeList(4, 820, 308);
    gui += Button("ButtonRule", "rule", 926, 200);
    gui += Button("ButtonToMain", "to_main", 988, 200);
    gui += Button("ButtonSave", "save", 926, 270);
    gui += Button("ButtonLoad", "load", 988, 270);
    gui += Button("ButtonMute", "mute", 926, 340);
    gui += Button("ButtonRestart", "calc_restart", 988, 340);
    // Put and cancel both start disabled at the board rim's own position, so the layout alone does
    // not set them apart.
    gui += Button("ButtonPut", "runman_put", 512, 300, R"(, "size": [44, 44], "enabled": false)");
    gui += Button("ButtonCancel", "runman_cancel", 512, 300, R"(, "size": [44, 44], "enabled": false)");
    // Looser than strict JSON: the text opens with a comment, and the last entry of `gui` leaves a
    // comma before the closing bracket. Its reader has to accept both.
    return "// Made by assetgen (tools/assetgen/scenes/RunmanResources.cpp); edit it there.\n"
           "{\n"
           "  \"version\": 1,\n"
           "  \"spriteSheets\": [\"board_tile.plist\", \"runman/runman.plist\"],\n"
           "  \"root\": {\"name\": \"root\", \"children\": [\n"
           "    {\"type\": \"Layer\", \"name\": \"LayerMainBoard\", \"z\": 0, \"children\": [\n"
           "      {\"type\": \"LayerColor\", \"name\": \"Backdrop\", \"color\": \"#2a3b22\", \"z\": 0},\n"
           "      {\"type\": \"Sprite\", \"name\": \"BoardRim\", \"frame\": \"runman/board_rim.png\", \"position\": [512, 300], \"z\": 1}\n"
           "    ]},\n"
           "    {\"type\": \"Layer\", \"name\": \"LayerGui\", \"z\": 20, \"children\": [\n" +
           gui + "    ]}\n  ]}\n}\n";
}

// A wooden frame a little larger than the 600 x 600 board.
Canvas DrawBoardRim()
{
    Canvas c(624, 624);
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, 624, 624);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, 624, 624);
    AddStop(wood, 0, Hex(0x9A6A3A));
    AddStop(wood, 1, Hex(0x5A3818));
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    cairo_rectangle(cr, 12, 12, 600, 600);
    cairo_set_source_rgb(cr, 0.15, 0.1, 0.05);
    cairo_fill(cr);
    cairo_rectangle(cr, 1, 1, 622, 622);
    cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
}

// A pawn's hop: a short rising whistle with a soft landing knock.
AudioBuffer Jump()
{
    AudioBuffer out;
    const long frames = static_cast<long>(0.32 * kSampleRate);
    Track t(static_cast<size_t>(frames), false);
    double phase = 0;
    for (long i = 0; i < frames; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        if (time < 0.18) {
            // The pitch climbs from 380 to 1280 Hz. Phase is summed per sample because the pitch
            // keeps moving; sin(2 * pi * hz * time) would sweep up to about 2180 Hz instead.
            const double hz = 380 + 900 * (time / 0.18);
            phase += 2 * M_PI * hz / kSampleRate;
            const double env = std::sin(M_PI * time / 0.18);
            t.Add(i, 0.5 * env * (std::sin(phase) + 0.25 * std::sin(2 * phase)));
        }
        // The knock follows 0.04 s of silence. Its sine starts from zero at `k` = 0, which avoids
        // a click, and it has decayed below 1% by the end.
        if (time >= 0.22) {
            const double k = time - 0.22;
            t.Add(i, 0.6 * std::exp(-k / 0.02) * std::sin(2 * M_PI * 140 * k));
        }
    }
    out.samples = t.Data();
    Normalize(out, 0.8);
    FadeEdges(out, 0.002, 0.02);
    return out;
}

} // namespace

bool MakeRunmanResources(const OutputDir& out)
{
    bool ok = WriteText(out.Prepare("scene/runman_scene.csb"), RunmanLayout());

    SpriteSheet sheet;
    for (int mark : g_WallMarks) {
        char name[40];
        std::snprintf(name, sizeof name, MxRunmanRes::kFrameWallFormat, mark);
        sheet.Add(name, DrawRunmanWall(mark));
    }
    sheet.Add(MxRunmanRes::kFramePlayerBoard, DrawRunmanPlayerBoard());
    sheet.Add(MxRunmanRes::kFrameBoardRim, DrawBoardRim());
    // The write stands left of `&& ok` so that it runs even after an earlier failure; swapped, the
    // first false would skip every later file.
    ok = sheet.Write(out, std::string("graphic/") + MxRunmanRes::kSheetRunman, "runman.png") && ok;

    ok = DrawRunmanGround(false).WritePng(out.Prepare(MxRunmanRes::kPictureGround01)) && ok;
    ok = DrawRunmanGround(true).WritePng(out.Prepare(MxRunmanRes::kPictureGround02)) && ok;
    ok = DrawRunmanCastle().WritePng(out.Prepare(MxRunmanRes::kPictureCastle)) && ok;
    // The two arrays are read in step and follow the seat order of the PlayerBoard calls, green
    // for 1 up to sky for 4.
    const char* const seats[] = {"green", "blue", "purple", "sky"};
    const uint32_t colours[] = {0x22CC33, 0x2255EE, 0xCC33CC, 0x22CCDD};
    for (int k = 0; k < 4; ++k) {
        const std::string seat = seats[k];
        ok = DrawRunmanPawn(colours[k]).WritePng(out.Prepare("graphic/common/unit_" + seat + ".png")) && ok;
        ok = DrawRunmanFlag(colours[k]).WritePng(out.Prepare("graphic/common/flag_" + seat + ".png")) && ok;
    }
    ok = DrawRunmanCpuMark().WritePng(out.Prepare(MxRes::kPictureUnitCpu)) && ok;
    ok = DrawRunmanActive().WritePng(out.Prepare(MxRes::kPictureUnitActive)) && ok;
    ok = DrawRunmanMoveEnable().WritePng(out.Prepare(MxRunmanRes::kPictureMoveEnable)) && ok;
    ok = DrawRunmanFlagBoard().WritePng(out.Prepare(MxRes::kPictureFlagBoard)) && ok;
    for (int type = 0; type < 6; ++type) {
        const std::string base = std::string("graphic/button/") + g_ShapeNames[type];
        ok = DrawRunmanShape(type, false).WritePng(out.Prepare(base + "_normal.png")) && ok;
        ok = DrawRunmanShape(type, true).WritePng(out.Prepare(base + "_press.png")) && ok;
    }
    // The names must match the kinds runman_put and runman_cancel in RunmanLayout, where Button
    // adds the same two endings.
    for (bool put : {true, false}) {
        const std::string base = std::string("graphic/button/runman_") + (put ? "put" : "cancel");
        ok = DrawRunmanActionButton(put, false).WritePng(out.Prepare(base + "_normal.png")) && ok;
        ok = DrawRunmanActionButton(put, true).WritePng(out.Prepare(base + "_press.png")) && ok;
    }
    ok = WriteMp3(out.Prepare(MxRes::kSoundJump), Jump(), 96) && ok;
    return ok;
}

} // namespace assetgen
