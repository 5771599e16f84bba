#pragma once
// "pirate_scene.csb", the pirate barrel's layout.
#include <string>

namespace assetgen {

// The text of "scene/pirate_scene.csb" (the scene-layout JSON of engine/ui/LAYOUT_FORMAT.md).
std::string PirateSceneLayout();

} // namespace assetgen
