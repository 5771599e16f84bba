#pragma once
// The roulette's layout, wheel, stars and sounds.
#include "core/OutputDir.h"

namespace assetgen {

bool MakeRouletteResources(const OutputDir& out);

} // namespace assetgen
