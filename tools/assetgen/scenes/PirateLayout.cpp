// "pirate_scene.csb": the play layer (a dark deck under the scene's doubloons, colour wheel and
// models, and the stand that lifts the pirate) and the control layer with the eight buttons the
// scene finds by name.
#include "scenes/PirateLayout.h"

#include <cstdio>

namespace assetgen {

namespace {

std::string Button(const char* name, const char* normal, const char* pressed, int x, int y)
{
    char text[320];
    std::snprintf(text, sizeof text,
                  R"(      {"type": "Button", "name": "%s", "normal": "%s", "pressed": "%s", "position": [%d, %d], "z": 2},)"
                  "\n",
                  name, normal, pressed, x, y);
    return text;
}

} // namespace

std::string PirateSceneLayout()
{
    std::string gui;
    // Shared controls in the bottom corners, clear of the racks (which start 180 units up).
    gui += Button("ButtonRule", "button/rule_normal.png", "button/rule_press.png", 40, 36);
    gui += Button("ButtonToMain", "button/to_main_normal.png", "button/to_main_press.png", 104, 36);
    gui += Button("ButtonMute", "button/mute_normal.png", "button/mute_press.png", 168, 36);
    gui += Button("ButtonSave", "button/save_normal.png", "button/save_press.png", 856, 36);
    gui += Button("ButtonLoad", "button/load_normal.png", "button/load_press.png", 920, 36);
    gui += Button("ButtonRestart", "pirate/btn_restart.png", "pirate/btn_restart_press.png", 984, 36);
    // The scene moves the turn buttons beside the barrel.
    gui += Button("ButtonDelete", "pirate/btn_turn_left.png", "pirate/btn_turn_left_press.png", 312, 70);
    gui += Button("ButtonInsert", "pirate/btn_turn_right.png", "pirate/btn_turn_right_press.png", 712, 70);

    // The stand raises the pirate by 75 inside the barrel: at the design camera the barrel's
    // front rim hides everything below 314 on the screen, so at the scene's own place (feet at
    // 200, shoulders at 281) only his hat would show; raised, his head, shoulders and the top
    // of his shirt clear the rim while his legs stay hidden in the barrel.
    const std::string play =
        R"(      {"type": "LayerColor", "name": "Deck", "color": [38, 24, 14], "z": -1},)"
        "\n"
        R"(      {"type": "Node", "name": "PirateStand", "position": [0, 75], "z": 7},)"
        "\n";

    return "// Made by assetgen (tools/assetgen/scenes/PirateLayout.cpp); edit it there.\n"
           "{\n"
           "  \"version\": 1,\n"
           "  \"root\": {\"name\": \"root\", \"children\": [\n"
           "    {\"type\": \"Layer\", \"name\": \"LayerPlay\", \"z\": 1, \"children\": [\n" +
           play +
           "    ]},\n"
           "    {\"type\": \"Layer\", \"name\": \"LayerGui\", \"z\": 2, \"children\": [\n" +
           gui + "    ]},\n  ]}\n}\n";
}

} // namespace assetgen
