#pragma once
// The Marble Land board, cards, buildings and sounds.
#include "core/OutputDir.h"

namespace assetgen {

bool MakeMarbleLandResources(const OutputDir& out);

} // namespace assetgen
