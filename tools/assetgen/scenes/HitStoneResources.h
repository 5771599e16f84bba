#pragma once
// The stone-flicking table, stones, obstacles and sounds.
#include "core/OutputDir.h"

namespace assetgen {

bool MakeHitStoneResources(const OutputDir& out);

} // namespace assetgen
