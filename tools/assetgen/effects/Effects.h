#pragma once
// Frame animations played by sprites through the animation cache.
#include "core/OutputDir.h"

namespace assetgen {

// The sheets "animations/explode.plist" (frames "explode_01.png" .. "explode_09.png") and
// "animations/stick.plist" ("stick_01.png" .. "stick_08.png"), and the animation list
// "animations/animations.plist" with "ani_explode" and "ani_stick".
bool MakeFrameAnimations(const OutputDir& out);

} // namespace assetgen
