#pragma once
// The board games' alert, punch and victory effects.
#include "core/OutputDir.h"

namespace assetgen {

bool MakeBoardSounds(const OutputDir& out);

} // namespace assetgen
