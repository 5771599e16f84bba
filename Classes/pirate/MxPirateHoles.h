#pragma once

#include "engine/base/Types.h"
#include "engine/render3d/Ray.h"

// The barrel's 24 holes: where their markers sit inside the barrel model and where their hit
// boxes are in the scene's 3D space for the barrel's current turn.
class MxPirateHoles
{
public:
    static constexpr int kHoleCount = 24;

    // Marker position and rotation in the barrel's own (model) units.
    static eng::Vec3 GetMarkerPosition(int hole);
    static eng::Vec3 GetMarkerRotation(int hole);
    // The 36-unit cube of a hole for a barrel turned by `turnDegrees` about its vertical axis.
    static eng::AABB GetHitBox(int hole, float turnDegrees);
    // The nearest hole the ray meets (distances compared as whole units, the first hole of a
    // distance kept); -1 when it meets none.
    static int PickHole(const eng::Ray& ray, float turnDegrees);
};
