#pragma once
// The pirate barrel's own pictures.
#include "core/Canvas.h"

namespace assetgen {

// Round 72-unit buttons: the barrel's turn to the left / right, and a new game.
enum class PirateButton { TurnLeft, TurnRight, Restart };
Canvas DrawPirateButton(PirateButton kind, bool pressed);

} // namespace assetgen
