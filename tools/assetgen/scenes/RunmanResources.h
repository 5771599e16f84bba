#pragma once
// The wall race's layout, board, pawns, walls and set-up dialog pictures.
#include "core/OutputDir.h"

namespace assetgen {

bool MakeRunmanResources(const OutputDir& out);

} // namespace assetgen
