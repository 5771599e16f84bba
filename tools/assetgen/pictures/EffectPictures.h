#pragma once
// Effect sprites: the smoke puff and collision burst of a landing piece, the twinkling
// star, the radial press gauge and the hint-used eye.
#include "core/Canvas.h"

namespace assetgen {

Canvas DrawSmoke();     // "smoke.png", shown at scale 2 and growing
Canvas DrawCollision(); // "collision.png", growing x3 on a capture
Canvas DrawStar();      // "star.jpg", drawn additively
Canvas DrawProgress();  // "Progress.png", revealed clockwise from the top
Canvas DrawHorus();     // "horus.png", marks a game where a hint or give-up was used

} // namespace assetgen
