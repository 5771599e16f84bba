#pragma once
// "sound/roulette_spin.mp3", "sound/roulette_stop.mp3", "sound/question.mp3",
// "sound/roulette.mp3", "sound/thunder.mp3", "sound/bomb_drop.mp3", "sound/bomb.mp3".
#include "core/OutputDir.h"

namespace assetgen {

bool MakeRouletteSounds(const OutputDir& out);

} // namespace assetgen
