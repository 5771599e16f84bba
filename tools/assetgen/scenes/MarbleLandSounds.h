#pragma once
// Marble Land's own effects: the alarm of a disaster, the train, the airplane and the coin.
#include "core/OutputDir.h"

namespace assetgen {

bool MakeMarbleLandSounds(const OutputDir& out);

} // namespace assetgen
