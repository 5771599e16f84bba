#pragma once
// The five-in-a-row board picture.
#include "core/OutputDir.h"

namespace assetgen {

// "graphic/board/five_board.png": the upper left 300 x 300 quarter of the 600 x 600 board with
// 15 lines 40 apart; the scene completes it with three mirrored copies.
bool MakeFiveBoardResources(const OutputDir& out);

} // namespace assetgen
