/*
 * Derives everything about a hole from its number: hole / 2 is one of 12 places 30 degrees apart,
 * even numbers lie in the upper ring and odd ones in the lower.
 */
#include "pirate/MxPirateHoles.h"

#include <cmath>
#include <map>

namespace {

const float kDegree = 3.14159265358979f / 180.0f;
const float kMarkerRadius = 40.0f;
const float kHitRadius = 150.0f;
const float kHitHalf = 18.0f;
const float kBarrelAxisX = 512.0f;

int RingPlace(int hole) { return hole / 2; }
bool IsUpper(int hole) { return hole % 2 == 0; }

} // namespace

eng::Vec3 MxPirateHoles::GetMarkerPosition(int hole)
{
    // The scene tips the barrel by -90 degrees about x, which turns model z into height and
    // negates model y into depth; hence the minus here and the plus in GetHitBox.
    const float angle = -30.0f * RingPlace(hole) * kDegree;
    return eng::Vec3(kMarkerRadius * std::cos(angle), kMarkerRadius * std::sin(angle), IsUpper(hole) ? 68.0f : 36.0f);
}

eng::Vec3 MxPirateHoles::GetMarkerRotation(int hole)
{
    return eng::Vec3(0.0f, 0.0f, 30.0f * RingPlace(hole) - 90.0f);
}

eng::AABB MxPirateHoles::GetHitBox(int hole, float turnDegrees)
{
    // Hole 7 is place 3, lower ring: at a turn of 90 the angle is 90 - 90 = 0, so the box centre
    // is (662, 180, 0).
    const float angle = (30.0f * RingPlace(hole) - turnDegrees) * kDegree;
    const eng::Vec3 centre(kBarrelAxisX + kHitRadius * std::cos(angle), IsUpper(hole) ? 280.0f : 180.0f,
                           kHitRadius * std::sin(angle));
    const eng::Vec3 half(kHitHalf, kHitHalf, kHitHalf);
    return eng::AABB(centre - half, centre + half);
}

int MxPirateHoles::PickHole(const eng::Ray& ray, float turnDegrees)
{
    std::map<int, int> byDistance;
    for (int hole = 0; hole < kHoleCount; ++hole)
    {
        float distance = 0.0f;
        if (ray.intersects(GetHitBox(hole, turnDegrees), &distance))
            byDistance.emplace(static_cast<int>(distance), hole);
    }
    return byDistance.empty() ? -1 : byDistance.begin()->second;
}
