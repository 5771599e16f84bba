#pragma once

#include "engine/base/Types.h"

#include <glm/mat4x4.hpp>

namespace eng {

// An axis-aligned box in the scene's 3D space (design units, z towards the viewer).
struct AABB
{
    Vec3 min;
    Vec3 max;

    AABB() = default;
    AABB(const Vec3& min_, const Vec3& max_) : min(min_), max(max_) {}

    // False for a box that holds nothing (min above max on some axis).
    bool isValid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    Vec3 center() const { return (min + max) * 0.5f; }
    bool containsPoint(const Vec3& p) const;
    // Grows to hold the point; an invalid box becomes the point itself.
    void merge(const Vec3& p);
    // The box around the eight transformed corners.
    AABB transformed(const glm::mat4& m) const;

    // A box that holds nothing, to grow with merge().
    static AABB empty();
};

// A half line: origin plus t * direction for t >= 0; direction has unit length.
struct Ray
{
    Vec3 origin;
    Vec3 direction{0.0f, 0.0f, -1.0f};

    Ray() = default;
    Ray(const Vec3& origin_, const Vec3& direction_);

    Vec3 pointAt(float t) const { return origin + direction * t; }
    // Whether the ray meets the box; `distance` gets the length along the ray to where it
    // enters (0 when the origin is inside).
    bool intersects(const AABB& box, float* distance = nullptr) const;
};

// The ray from the camera through a design point, through the inverse of the director's
// projection: it starts on the near plane and passes through the point on the z = 0 plane.
Ray screenPointToRay(const Vec2& designPoint);
// The same through any projection (clip space from the scene's 3D space).
Ray screenPointToRay(const Vec2& designPoint, const glm::mat4& projection);

} // namespace eng
