#pragma once
// The checkers king mark.
#include "core/OutputDir.h"

namespace assetgen {

// "graphic/king_mark.png": a small gold crown with jewels, laid on a crowned piece. The board
// squares are in the 8 x 8 sheet (ReversiBoard.h); stones, emblems and marks are shared.
bool MakeCheckerBoardResources(const OutputDir& out);

} // namespace assetgen
