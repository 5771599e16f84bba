#pragma once
// Turn emblems of the two sides and the shield that turns behind them.
#include "core/Canvas.h"

namespace assetgen {

constexpr int kEmblemSize = 128;

// Go, Reversi and stone flicking: a medallion holding a stone of the side.
Canvas DrawStoneEmblem(bool white);
// Chess, checkers and the diamond game: a medallion with a crown.
Canvas DrawCrownEmblem(bool white);
// A heraldic shield split white | black; turning it about its vertical axis swaps the halves.
Canvas DrawShield();

} // namespace assetgen
