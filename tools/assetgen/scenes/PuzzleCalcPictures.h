#pragma once
// Pictures of the calculation puzzle.
#include "core/Canvas.h"

#include <string>

namespace assetgen {

// 100 x 100 block under a number: a bevelled ivory stone tile, greyed by the scene in a
// checker pattern.
Canvas DrawCalcBlock();
// 100 x 100 red cracks over a wrong result; turned by quarter turns so the ten look different.
Canvas DrawCalcCrash();
// 180 x 420 decoration left of the board: a slate with chalk sums.
Canvas DrawCalcDecoration();
// 64 x 64 round button with the icon of `kind` ("restart" or "view").
Canvas DrawCalcButton(const std::string& kind, bool pressed);

} // namespace assetgen
