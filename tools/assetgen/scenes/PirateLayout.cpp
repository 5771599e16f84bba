// "pirate_scene.csb": the play layer (a dark deck under the scene's doubloons, colour wheel and
// models, and the stand that lifts the pirate) and the control layer with the eight buttons the
// scene finds by name.
#include "scenes/PirateLayout.h"

#include <cstdio>
#include "core/MxSharedResources.h"
#include "pirate/MxPirateResources.h"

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
    gui += Button("ButtonRule", MxRes::kPictureRuleNormal, MxRes::kPictureRulePress, 40, 36);
    gui += Button("ButtonToMain", MxRes::kPictureToMainNormal, MxRes::kPictureToMainPress, 104, 36);
    gui += Button("ButtonMute", MxRes::kPictureMuteNormal, MxRes::kPictureMutePress, 168, 36);
    gui += Button("ButtonSave", MxRes::kPictureSaveNormal, MxRes::kPictureSavePress, 856, 36);
    gui += Button("ButtonLoad", MxRes::kPictureLoadNormal, MxRes::kPictureLoadPress, 920, 36);
    gui += Button("ButtonRestart", MxPirateRes::kPictureBtnRestart, MxPirateRes::kPictureBtnRestartPress, 984, 36);
    // The scene moves the turn buttons beside the barrel.
    gui += Button("ButtonDelete", MxPirateRes::kPictureBtnTurnLeft, MxPirateRes::kPictureBtnTurnLeftPress, 312, 70);
    gui += Button("ButtonInsert", MxPirateRes::kPictureBtnTurnRight, MxPirateRes::kPictureBtnTurnRightPress, 712, 70);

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
