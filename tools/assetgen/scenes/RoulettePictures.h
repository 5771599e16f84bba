#pragma once
// The roulette's pictures: wheel disc, paper backdrop, pattern tile, stars, pointer, jewel,
// thunderbolts and the buttons of its controls.
#include "core/Canvas.h"

#include <string>

namespace assetgen {

Canvas DrawRouletteDisc();      // "board/circle.png", white so each sector takes its colour
Canvas DrawRoulettePaper();     // "board/paper.png", upper-left quarter of the backdrop
Canvas DrawPatternTile();       // "common/pattern1.png", light motif tinted by the scenes
Canvas DrawRouletteStar();      // "star.png", pale so the colour tint shows
Canvas DrawRoulettePearl();     // "pearl.png", pale pearl tinted with the selected colour
Canvas DrawRouletteArrow();     // "sign_arrow.png", the pointer above the wheel, pointing down
Canvas DrawThunder(int variant); // "thunder0N.jpg", a bolt on black for additive blending
// Round 64 x 64 buttons: "insert", "delete", "modify", "choose", "roulette", "restart", "tab".
Canvas DrawRouletteButton(const std::string& kind, bool pressed);
// The list item plate, 200 x 36.
Canvas DrawRouletteItem(bool checked);

} // namespace assetgen
