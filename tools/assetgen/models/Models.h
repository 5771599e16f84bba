#pragma once
// The 3D models with their textures and clips, under "3d/" (the globe under "marble_land/").
#include "core/OutputDir.h"

namespace assetgen {

// "3d/dice.obj" (+ "dice.mtl"), its textures "3d/dice.png", "3d/dice1.png", "3d/dice2.png"
// and "3d/hole.png".
bool MakeDiceModel(const OutputDir& out);
// "3d/stick.obj" (+ "stick.mtl"), "3d/stick.png" and the marked stick's "3d/stick_b.png".
bool MakeStickModel(const OutputDir& out);
// "3d/pirate.c3b" (skinned, clips "idle1" and "jump"), "3d/pirate_tex.png" and the clip files
// "3d/pirate_<clip>.c3b".
bool MakePirateModel(const OutputDir& out);

// "3d/barrel.c3t" with "3d/barrel.png": the barrel with its 24 sword holes.
bool MakeBarrelModel(const OutputDir& out);
// "3d/sword.c3b" with "3d/sword.png" (pale, tinted by the scene).
bool MakeSwordModel(const OutputDir& out);
// "3d/bomber/bomb.c3b" with "3d/bomber/bomber.png".
bool MakeBombModel(const OutputDir& out);
// "marble_land/earth.c3b" with its map "marble_land/earth_d.png".
bool MakeEarthModel(const OutputDir& out);

// All of the above.
bool MakeModels(const OutputDir& out);

} // namespace assetgen
