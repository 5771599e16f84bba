#pragma once
// Pictures of snakes and ladders: tiles, event marks, snake and ladder bodies, podium.
#include "core/Canvas.h"

#include <string>

namespace assetgen {

// A 60 x 60 floor tile; `dark` for the second shade.
Canvas DrawSnakeTile(bool dark);
// One of the board marks by frame name ("sd_bomb.png", ...); an empty canvas for unknown names.
Canvas DrawSnakeMark(const std::string& name);

} // namespace assetgen
