#pragma once
// The calculation puzzle's layout, tiles and dialog pictures.
#include "core/OutputDir.h"

namespace assetgen {

bool MakePuzzleCalcResources(const OutputDir& out);

} // namespace assetgen
