#pragma once

#include <cstdint>

namespace eng {

// Scale between design units and the simulation's metres. 32 units per metre puts the
// usual game pieces (radius 15..25) at about half a metre to a metre and a full 1024-unit
// screen at 32 m, the range Box2D's tolerances are tuned for.
constexpr float kPhysicsUnitsPerMetre = 32.0f;

// Default fixed step of the simulation; frame time is cut into steps of this length.
constexpr float kPhysicsDefaultTimeStep = 1.0f / 60.0f;

// Default gravity: 9.8 m/s^2 downwards, in design units per second squared.
constexpr float kPhysicsDefaultGravityY = -9.8f * kPhysicsUnitsPerMetre;

constexpr uint32_t kPhysicsAllBits = 0xFFFFFFFFu;

enum class PhysicsBodyType
{
    Static,    // never moves by itself; moving its node moves it
    Kinematic, // moves by its velocity only; pushes dynamic bodies, is not pushed
    Dynamic,   // moved by forces, impulses and contacts
};

// Surface and mass of a shape. Density is mass per square design unit, so a circle of
// radius 18 and density 1 weighs about 1018; an explicit body mass overrides it.
struct PhysicsMaterial
{
    float density = 1.0f;
    float restitution = 0.0f; // 0 = no bounce, 1 = perfectly elastic
    float friction = 0.2f;

    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float density_, float restitution_, float friction_)
        : density(density_), restitution(restitution_), friction(friction_)
    {
    }
};

} // namespace eng
