#pragma once
// The pirate barrel's layout, pictures and sounds.
#include "core/OutputDir.h"

namespace assetgen {

bool MakePirateResources(const OutputDir& out);

} // namespace assetgen
