#pragma once
// The yut board, pieces, sticks and sounds.
#include "core/OutputDir.h"

namespace assetgen {

bool MakeYutResources(const OutputDir& out);

} // namespace assetgen
