#pragma once
// The chess squares, pieces, signs and promotion buttons.
#include "core/OutputDir.h"

namespace assetgen {

bool MakeChessBoardResources(const OutputDir& out);

} // namespace assetgen
