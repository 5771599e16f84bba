#pragma once
// The 3D models with their textures and clips, under "3d/".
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

// All of the above.
bool MakeModels(const OutputDir& out);

} // namespace assetgen
