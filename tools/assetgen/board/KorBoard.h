#pragma once
// The Korean chess board, pieces and signs.
#include "core/OutputDir.h"

namespace assetgen {

bool MakeKorBoardResources(const OutputDir& out);

} // namespace assetgen
