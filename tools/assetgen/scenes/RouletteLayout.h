#pragma once
// The text of "roulette_scene.csb".
#include <string>

namespace assetgen {

std::string RouletteSceneLayout();

} // namespace assetgen
