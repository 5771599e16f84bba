#pragma once
// Glossy Go stones, used by every stone and disc game at 64 x 64 (shown at scale 0.5 on
// the 30-unit Go grid, 0.6 in five in a row, 1.0 on 70-unit squares).
#include "core/Canvas.h"

namespace assetgen {

constexpr int kStoneSize = 64;

Canvas DrawBlackStone();
Canvas DrawWhiteStone();

} // namespace assetgen
