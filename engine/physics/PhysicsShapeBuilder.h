#pragma once

// Turns shape descriptions into Box2D shapes. Internal to engine/physics.

#include "engine/physics/PhysicsShape.h"

#include <memory>
#include <vector>

class b2Shape;

namespace eng::physics_shapes {

// The Box2D shapes for `shape` scaled by `scale` (metres), none when the geometry is
// degenerate at that scale (Box2D would assert on it). A chain gives two: Box2D's chains
// collide on one side only, and walls must stop bodies from either side.
std::vector<std::unique_ptr<b2Shape>> build(const PhysicsShape& shape, const Vec2& scale);

} // namespace eng::physics_shapes
