#pragma once

#include "engine/base/Types.h"

// The one table of how the shared die model is turned to show a face: every 3D die (the main
// menu's, snakes and ladders', Marble Land's) lands through it, whatever its texture.
class MxDiceFace
{
public:
    enum : int
    {
        FACE_COUNT = 6,
    };

    // The rotation (degrees about x, y, z) that shows face `face` (0 for one pip .. 5 for six)
    // to the player; face 0 for anything out of range.
    static eng::Vec3 GetRotation(int face);
    // The same end rotation with whole extra turns about the axes whose bit is set in `spin`
    // (bit 0: x, 1: y, 2: z), for a throw that tumbles before it shows the face.
    static eng::Vec3 GetThrowRotation(int face, int spin);
};
