#pragma once
// The pirate barrel's effects: "sound/clap.mp3", "sound/throw.mp3", "sound/whick.mp3",
// "sound/laugh.mp3", "sound/seagull.mp3" and "sound/die.mp3".
#include "core/OutputDir.h"

namespace assetgen {

bool MakePirateSounds(const OutputDir& out);

} // namespace assetgen
