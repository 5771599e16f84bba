#pragma once
// The sounds of the main menu's dice.
#include "core/OutputDir.h"

namespace assetgen {

// "sound/dice_throw.mp3" (the rattle and release of a throw) and "sound/dice_end.mp3" (the dice
// bouncing and settling on the felt), MP3 mono 44.1 kHz.
bool MakeDiceSounds(const OutputDir& out);

} // namespace assetgen
