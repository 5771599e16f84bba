// "roulette_scene.csb": the green table with its paper square, the item editor on the left
// (tabs, item list, name field, insert / delete / modify) and the mode and shared buttons on
// the right. The scene adds the wheel, the stars, the effects and the labels itself.
#include "scenes/RouletteLayout.h"

#include <cstdio>
#include <string>

namespace assetgen {

namespace {

std::string Button(const char* name, const char* kind, int x, int y, int size = 0, const char* title = nullptr)
{
    char text[640];
    char extra[256] = "";
    if (size > 0)
        std::snprintf(extra, sizeof extra, R"(, "size": [%d, %d])", size, size);
    std::string titled;
    if (title)
        titled = std::string(R"(, "title": ")") + title +
                 R"(", "titleFont": "fonts/arial.ttf", "titleFontSize": 24, "titleColor": [70, 40, 10])";
    std::snprintf(text, sizeof text,
                  R"(        {"type": "Button", "name": "%s", "normal": "button/roulette_%s_normal.png", "pressed": "button/roulette_%s_press.png", "position": [%d, %d]%s%s, "pressedAction": true},)"
                  "\n",
                  name, kind, kind, x, y, extra, titled.c_str());
    return text;
}

std::string SharedButton(const char* name, const char* kind, int x, int y)
{
    char text[400];
    std::snprintf(text, sizeof text,
                  R"(        {"type": "Button", "name": "%s", "normal": "button/%s_normal.png", "pressed": "button/%s_press.png", "position": [%d, %d], "pressedAction": true},)"
                  "\n",
                  name, kind, kind, x, y);
    return text;
}

std::string Paper(const char* name, int x, int y, bool flipX, bool flipY)
{
    char text[320];
    std::snprintf(text, sizeof text,
                  R"(        {"type": "Sprite", "name": "%s", "file": "board/paper.png", "position": [%d, %d], "flipX": %s, "flipY": %s, "z": 4},)"
                  "\n",
                  name, x, y, flipX ? "true" : "false", flipY ? "true" : "false");
    return text;
}

} // namespace

std::string RouletteSceneLayout()
{
    // The screen centre C is (512, 300); the paper square spans C +- 256.
    std::string board;
    board += R"(        {"type": "LayerColor", "name": "TableColor", "color": [0, 88, 38], "z": 1},)"
             "\n";
    board += Paper("PaperUpperLeft", 384, 428, false, false);
    board += Paper("PaperUpperRight", 640, 428, true, false);
    board += Paper("PaperLowerLeft", 384, 172, false, true);
    board += Paper("PaperLowerRight", 640, 172, true, true);

    std::string gui;
    // The item editor: a dark panel behind the tabs, the list and the name field.
    gui += R"(        {"type": "Panel", "name": "EditorPanel", "position": [14, 96], "size": [232, 494], "backgroundColor": [0, 40, 18], "backgroundOpacity": 150},)"
           "\n";
    for (int i = 0; i < 5; ++i) {
        char name[16], title[4];
        std::snprintf(name, sizeof name, "ButtonTab%d", i + 1);
        std::snprintf(title, sizeof title, "%d", i + 1);
        gui += Button(name, "tab", 38 + 46 * i, 560, 44, title);
    }
    gui += R"(        {"type": "ListView", "name": "ListViewItem", "position": [26, 172], "size": [208, 356], "itemsMargin": 4, "gravity": "center", "backgroundColor": [0, 0, 0], "backgroundOpacity": 60},)"
           "\n";
    gui += R"(        {"type": "Panel", "name": "NameBox", "position": [26, 130], "size": [208, 34], "backgroundColor": [255, 250, 235], "backgroundOpacity": 235},)"
           "\n";
    gui += R"(        {"type": "TextField", "name": "TextFieldName", "position": [130, 147], "size": [200, 30], "textColor": [40, 25, 10], "placeholder": "...", "fontSize": 20, "maxLength": 64, "z": 1},)"
           "\n";
    gui += Button("ButtonInsert", "insert", 60, 64, 0);
    gui += Button("ButtonDelete", "delete", 130, 64, 0);
    gui += Button("ButtonModify", "modify", 200, 64, 0);

    // The right column: the two modes and restart, then the shared rule, to-main and mute.
    gui += Button("ButtonRoulette", "roulette", 882, 420, 0);
    gui += Button("ButtonChoose", "choose", 946, 420, 0);
    gui += Button("ButtonRestart", "restart", 914, 356, 0);
    gui += SharedButton("ButtonRule", "rule", 882, 50);
    gui += SharedButton("ButtonToMain", "to_main", 946, 50);
    gui += SharedButton("ButtonMute", "mute", 882, 114);

    std::string text = "{\n  \"version\": 1,\n  \"spriteSheets\": [\"roulette.plist\"],\n  \"root\": {\"name\": \"root\", \"children\": [\n";
    text += "    {\"type\": \"Layer\", \"name\": \"LayerMainBoard\", \"z\": 0, \"children\": [\n" + board + "    ]},\n";
    text += "    {\"type\": \"Layer\", \"name\": \"LayerGui\", \"z\": 15, \"children\": [\n" + gui + "    ]},\n";
    text += "  ]}\n}\n";
    return text;
}

} // namespace assetgen
