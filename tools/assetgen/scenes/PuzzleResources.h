#pragma once
// The shape puzzle's layout, board, shapes and sounds.
#include "core/OutputDir.h"

namespace assetgen {

bool MakePuzzleResources(const OutputDir& out);

} // namespace assetgen
