#pragma once
// Pictures of the wall race: ground, castle, pawns, marks, flags, walls, shape buttons.
#include "core/Canvas.h"

namespace assetgen {

Canvas DrawRunmanGround(bool dark);
Canvas DrawRunmanCastle();
Canvas DrawRunmanPawn(uint32_t rgb);
Canvas DrawRunmanCpuMark();
Canvas DrawRunmanActive();
Canvas DrawRunmanMoveEnable();
Canvas DrawRunmanFlag(uint32_t rgb);
Canvas DrawRunmanFlagBoard();
Canvas DrawRunmanPlayerBoard();
// A cell picture with the walled sides of `mark` (top 0x007, left 0x049, right 0x124, bottom 0x1C0).
Canvas DrawRunmanWall(int mark);
// The shape of wall type 0..5 around the picture's centre.
Canvas DrawRunmanShape(int type, bool pressed);
// "put" (a check) or "cancel" (a cross).
Canvas DrawRunmanActionButton(bool put, bool pressed);

} // namespace assetgen
