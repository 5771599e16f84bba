// "main_scene.csb": the main menu's table, title, dice tray, menu board, the column of menu
// buttons with their captions, the dice-count buttons and the three store icons. The scene
// adds the menus, the dice and the gauge itself; it finds everything here by name.
#include "layouts/MainMenu.h"

#include <cstdio>
#include <string>
#include "core/MxSharedResources.h"

namespace assetgen {

namespace {

std::string Sprite(const char* name, const char* file, int x, int y, int z)
{
    char text[256];
    std::snprintf(text, sizeof text, R"(    {"type": "Sprite", "name": "%s", "file": "%s", "position": [%d, %d], "z": %d},)"
                                     "\n",
                  name, file, x, y, z);
    return text;
}

std::string Button(const char* name, const char* normal, const char* pressed, int x, int y)
{
    char text[320];
    std::snprintf(text, sizeof text,
                  R"(    {"type": "Button", "name": "%s", "normal": "%s", "pressed": "%s", "position": [%d, %d], "z": 2, "pressedAction": true},)"
                  "\n",
                  name, normal, pressed, x, y);
    return text;
}

std::string Caption(const char* name, const char* text, int x, int y)
{
    char line[256];
    std::snprintf(line, sizeof line,
                  R"(    {"type": "Label", "name": "%s", "text": "%s", "font": "fonts/arial.ttf", "fontSize": 26, "hAlign": "center", "position": [%d, %d], "z": 3},)"
                  "\n",
                  name, text, x, y + 2);
    return line;
}

} // namespace

std::string MainSceneLayout()
{
    std::string nodes;
    nodes += Sprite("Background", MxRes::kPictureMainBack, 512, 300, -10);
    nodes += Sprite("Title", MxRes::kPictureMainTitle, 232, 492, 1);
    // The felt covers the 300 x 300 dice area, 430 left of and 220 below the centre.
    nodes += Sprite("DiceTray", MxRes::kPictureDiceTray, 232, 230, 1);
    nodes += Sprite("MenuBoard", MxRes::kPictureMenuBoard, 758, 324, 1);

    // The menu buttons hang over the board's left edge like tabs; the sub-menus start 10 units
    // right of them.
    struct Entry {
        const char* button;
        const char* caption;
        const char* text;
    };
    const Entry entries[] = {
        {"ButtonGame", "TextGame", "Game"},   {"ButtonOption", "TextOption", "Option"},
        {"ButtonInfo", "TextInfo", "Info"},   {"ButtonExit", "TextExit", "Exit"},
        {"ButtonOnline", "TextOnline", "Online"},
    };
    int y = 450;
    for (const Entry& e : entries) {
        nodes += Button(e.button, MxRes::kPictureMenuButton, MxRes::kPictureMenuButtonPress, 466, y);
        nodes += Caption(e.caption, e.text, 466, y);
        y -= 70;
    }

    // One button per dice count under the tray.
    for (int n = 1; n <= 5; ++n) {
        char name[16], file[48];
        std::snprintf(name, sizeof name, "Button_%d", n);
        std::snprintf(file, sizeof file, "main/dice_count_%d.png", n);
        nodes += Button(name, file, file, 132 + 50 * (n - 1), 40);
    }

    nodes += Button("ButtonIcon", MxRes::kPictureIcon, MxRes::kPictureIcon, 836, 562);
    nodes += Button("ButtonOtherApp1", MxRes::kPictureIconOther1, MxRes::kPictureIconOther1, 906, 562);
    nodes += Button("ButtonOtherApp2", MxRes::kPictureIconOther2, MxRes::kPictureIconOther2, 976, 562);

    return "// Made by assetgen (tools/assetgen/layouts/MainSceneLayout.cpp); edit it there.\n"
           "{\n"
           "  \"version\": 1,\n"
           "  \"root\": {\"name\": \"root\", \"children\": [\n" +
           nodes + "  ]}\n}\n";
}

} // namespace assetgen
