#pragma once
// Everything the main menu loads that assetgen makes: its layout, its pictures and the dice
// sounds.
#include "core/OutputDir.h"

#include <string>

namespace assetgen {

// The text of "scene/main_scene.csb" (the scene-layout JSON of engine/ui/LAYOUT_FORMAT.md).
std::string MainSceneLayout();

// "scene/main_scene.csb", the pictures under "graphic/main/" and "graphic/button/icon*.png",
// "sound/dice_throw.mp3" and "sound/dice_end.mp3".
bool MakeMainMenu(const OutputDir& out);

} // namespace assetgen
