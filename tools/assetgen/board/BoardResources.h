#pragma once
// The two-player board scenes' resources: the six picture buttons, the fireworks particle list,
// and the Go board with its magnifier, guide line and counter sign.
#include "core/OutputDir.h"

namespace assetgen {

// "graphic/button/{rule,to_main,save,load,mute,turn_text}_{normal,press}.png",
// "Particles/ExplodingRing.plist" with its texture, "graphic/board/baduk_board.png",
// "graphic/green_line.png", "graphic/minimap_tile.png", "graphic/minimap_circle.png",
// "graphic/hanza_sa.png".
bool MakeBoardResources(const OutputDir& out);

} // namespace assetgen
