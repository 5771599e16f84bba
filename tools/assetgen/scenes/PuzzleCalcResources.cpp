/*
 * Writes the calculation puzzle's scene description and its pictures below the output directory.
 * The scene text is joined from one-line node strings: small helpers format the buttons and the
 * rim squares, and the layout function wraps them in two layers. The layout refers to the restart
 * and view pictures by name and the maker writes PNG files under those same names, so both places
 * have to change together.
 */
#include "scenes/PuzzleCalcResources.h"

#include "scenes/PuzzleCalcPictures.h"

#include <cstdio>
#include <string>
#include "puzzle_calc/MxPuzzleCalcResources.h"

namespace assetgen {

namespace {

// `kind` names both looks: "calc_view" gives button/calc_view_normal.png and
// button/calc_view_press.png. The line ends in a comma and a newline so that nodes can simply be
// appended to one another.
std::string Button(const char* name, const char* kind, int x, int y)
{
    char text[400];
    std::snprintf(text, sizeof text,
                  R"(      {"type": "Button", "name": "%s", "normal": "button/%s_normal.png", "pressed": "button/%s_press.png", "position": [%d, %d], "z": 2, "pressedAction": true},)"
                  "\n",
                  name, kind, kind, x, y);
    return text;
}

// The wooden surround of the board: 70-unit squares of the board sheet behind the 600 x 600
// board, showing through the dimmed blocks and around the rim.
std::string BoardRim()
{
    std::string nodes;
    // Centre of the first square: the board's left edge 512 - 300 = 212, 10 units further out,
    // plus half a square, which gives 237. Nine squares then span 202 to 832, past the board's 212
    // to 812 on both sides.
    const int first = 512 - 300 - 10 + 35;
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column) {
            // Names count row by row, so column 2 of row 1 becomes Rim_11.
            char text[200];
            std::snprintf(text, sizeof text,
                          R"(      {"type": "Sprite", "name": "Rim_%d", "frame": "board_tile07.png", "position": [%d, %d], "z": 3},)"
                          "\n",
                          column + 9 * row, first + 70 * column, 300 - 300 - 10 + 35 + 70 * row);
            nodes += text;
        }
    return nodes;
}

std::string PuzzleCalcLayout()
{
    std::string gui;
    // The shared controls in the right margin, as in the board scenes; the give-up button on top.
    gui += Button("ButtonRule", "rule", 882, 50);
    gui += Button("ButtonToMain", "to_main", 946, 50);
    gui += Button("ButtonSave", "save", 882, 114);
    gui += Button("ButtonLoad", "load", 946, 114);
    gui += Button("ButtonMute", "mute", 882, 178);
    gui += Button("ButtonRestart", "calc_restart", 946, 178);
    gui += Button("ButtonView", "calc_view", 914, 520);
    return "// Made by assetgen (tools/assetgen/scenes/PuzzleCalcResources.cpp); edit it there.\n"
           "{\n"
           "  \"version\": 1,\n"
           "  \"spriteSheets\": [\"board_tile.plist\"],\n"
           "  \"root\": {\"name\": \"root\", \"children\": [\n"
           "    {\"type\": \"Layer\", \"name\": \"LayerMainBoard\", \"z\": 0, \"children\": [\n" +
           BoardRim() +
           "    ]},\n"
           "    {\"type\": \"Layer\", \"name\": \"LayerGui\", \"z\": 20, \"children\": [\n" +
           gui + "    ]}\n  ]}\n}\n";
}

} // namespace

bool MakePuzzleCalcResources(const OutputDir& out)
{
    bool ok = WriteText(out.Prepare("scene/puzzle_calc_scene.csb"), PuzzleCalcLayout());
    // The write stands left of `&& ok`, so it still runs after an earlier failure; one failed file
    // makes the result false but leaves the others written.
    ok = DrawCalcBlock().WritePng(out.Prepare(MxPuzzleCalcRes::kPictureTILE45)) && ok;
    ok = DrawCalcCrash().WritePng(out.Prepare(MxPuzzleCalcRes::kPictureTILE45Crash)) && ok;
    ok = DrawCalcDecoration().WritePng(out.Prepare(std::string("graphic/") + MxPuzzleCalcRes::kPictureNewnew)) && ok;
    for (const char* kind : {"restart", "view"}) {
        const std::string base = std::string("graphic/button/calc_") + kind;
        ok = DrawCalcButton(kind, false).WritePng(out.Prepare(base + "_normal.png")) && ok;
        ok = DrawCalcButton(kind, true).WritePng(out.Prepare(base + "_press.png")) && ok;
    }
    return ok;
}

} // namespace assetgen
