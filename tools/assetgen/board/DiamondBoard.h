#pragma once
// The diamond game board and pieces.
#include "core/OutputDir.h"

namespace assetgen {

bool MakeDiamondBoardResources(const OutputDir& out);

} // namespace assetgen
