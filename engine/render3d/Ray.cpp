/*
 * Provides the geometry for picking in 3D: boxes that can be grown and transformed, and rays that
 * are tested against them. A screen point becomes a ray by going through the projection and back
 * through its inverse, and the ray is then clipped against the three pairs of planes of a box.
 * Boxes that hold nothing pass through transformed unchanged and are not hit by a ray.
 */
#include "engine/render3d/Ray.h"

#include "engine/base/Director.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

// The faces count as inside.
bool AABB::containsPoint(const Vec3& p) const
{
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

AABB AABB::empty()
{
    // With min at the largest float and max at the smallest, the first merged point replaces both.
    const float big = std::numeric_limits<float>::max();
    return AABB(Vec3(big, big, big), Vec3(-big, -big, -big));
}

void AABB::merge(const Vec3& p)
{
    min = Vec3(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
    max = Vec3(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
}

AABB AABB::transformed(const glm::mat4& m) const
{
    // The corners of an empty box would otherwise merge into a huge valid one.
    if (!isValid())
        return *this;
    AABB out = empty();
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i choose min or max for each axis: i = 5 takes max.x, min.y and max.z. The w
        // of the result is dropped, so the matrix should be affine.
        const glm::vec4 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z, 1.0f);
        const glm::vec4 p = m * corner;
        out.merge(Vec3(p.x, p.y, p.z));
    }
    return out;
}

Ray::Ray(const Vec3& origin_, const Vec3& direction_) : origin(origin_)
{
    const float length = std::sqrt(direction_.x * direction_.x + direction_.y * direction_.y + direction_.z * direction_.z);
    // A zero direction cannot be scaled to unit length, so it becomes the default, -z.
    direction = length > 0.0f ? direction_ * (1.0f / length) : Vec3(0.0f, 0.0f, -1.0f);
}

bool Ray::intersects(const AABB& box, float* distance) const
{
    if (!box.isValid())
        return false;
    // Slab test: the ray is inside the box between the latest entry and the earliest exit.
    float tMin = 0.0f;
    // Starting tMin at 0 rules out boxes behind the origin. From z = 10 looking along -z, a box
    // from z = -1 to 1 gives 11 and 9, swapped to 9 and 11, so the distance is 9.
    float tMax = std::numeric_limits<float>::max();
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z};
    const float hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        // A ray parallel to this pair of planes does not cross them, so it misses unless it
        // already lies between them. This also avoids dividing by almost zero.
        if (std::fabs(d[axis]) < 1e-12f)
        {
            if (o[axis] < lo[axis] || o[axis] > hi[axis])
                return false;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax)
            return false;
    }
    // Written on a hit only; after a miss the caller's value is unchanged.
    if (distance)
        *distance = tMin;
    return true;
}

Ray screenPointToRay(const Vec2& designPoint, const glm::mat4& projection)
{
    // Where the point lands in clip space on the z = 0 plane gives its normalised x and y;
    // unprojecting that at the near and far depth gives the ray.
    const glm::vec4 onPlane = projection * glm::vec4(designPoint.x, designPoint.y, 0.0f, 1.0f);
    const float w = std::fabs(onPlane.w) > 1e-12f ? onPlane.w : 1.0f;
    const float nx = onPlane.x / w;
    const float ny = onPlane.y / w;
    const glm::mat4 inverse = glm::inverse(projection);
    glm::vec4 nearPoint = inverse * glm::vec4(nx, ny, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(nx, ny, 1.0f, 1.0f);
    // The inverse of a perspective projection leaves w different from 1, so both points need the
    // division before they can be subtracted.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray(Vec3(nearPoint.x, nearPoint.y, nearPoint.z),
               Vec3(farPoint.x - nearPoint.x, farPoint.y - nearPoint.y, farPoint.z - nearPoint.z));
}

Ray screenPointToRay(const Vec2& designPoint)
{
    return screenPointToRay(designPoint, Director::instance().getProjection());
}

} // namespace eng
