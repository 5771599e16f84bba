#pragma once
// The snakes-and-ladders board, figures, events and sounds.
#include "core/OutputDir.h"

namespace assetgen {

bool MakeSnakeDiceResources(const OutputDir& out);

} // namespace assetgen
