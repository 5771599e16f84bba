#pragma once

// Conversions between design units (y up, degrees clockwise) and Box2D (metres, radians
// counter-clockwise). Internal to engine/physics.

#include "engine/base/Types.h"
#include "engine/physics/PhysicsTypes.h"

#include <box2d/b2_math.h>

namespace eng::physics_units {

constexpr float kDegreesPerRadian = 57.29577951308232f;

inline b2Vec2 toMetres(const Vec2& v)
{
    return b2Vec2(v.x / kPhysicsUnitsPerMetre, v.y / kPhysicsUnitsPerMetre);
}

inline Vec2 toUnits(const b2Vec2& v)
{
    return Vec2(v.x * kPhysicsUnitsPerMetre, v.y * kPhysicsUnitsPerMetre);
}

// Node rotation (degrees, clockwise positive) to a Box2D angle and back.
inline float toAngle(float degreesClockwise)
{
    return -degreesClockwise / kDegreesPerRadian;
}

inline float toDegrees(float angle)
{
    return -angle * kDegreesPerRadian;
}

} // namespace eng::physics_units
