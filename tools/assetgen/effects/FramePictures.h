#pragma once
// The pictures of the frame animations.
#include "core/Canvas.h"

namespace assetgen {

constexpr int kExplodeFrames = 9;
constexpr int kExplodeSize = 96;
// Frame 1 .. 9 of a blast: a white flash, a fireball that swells and darkens, then smoke
// that spreads and thins out.
Canvas DrawExplodeFrame(int frame);

constexpr int kStickFrames = 8;
constexpr int kStickWidth = 30, kStickHeight = 180;
// Frame 1 .. 8 of the lacquered roller of the turn scroll, turning about its upright axis
// by an eighth of a turn per frame (its bands and the paper's seal run across it).
Canvas DrawStickFrame(int frame);

} // namespace assetgen
