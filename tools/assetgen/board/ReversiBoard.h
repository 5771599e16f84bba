#pragma once
// The squares of the 8 x 8 boards.
#include "core/OutputDir.h"

namespace assetgen {

// "graphic/board_tile.plist" with "board_tile.png": "board_tile02.png" and "board_tile03.png",
// 70 x 70 felt squares in a darker and a lighter green (Reversi, odd and even squares). The
// scene turns each by a multiple of 90 degrees, so the nap runs both ways. "board_tile07.png" and
// "board_tile08.png": dark walnut and light maple squares (checkers, played on the dark ones);
// the dark one is turned by multiples of 90 degrees, so its bevel is even all round.
bool MakeBoardTileSheet(const OutputDir& out);

} // namespace assetgen
