/*
 * Creates shape descriptions from simple measurements and tests them by building the real Box2D
 * shape. The factories store points, radius and flags without rejecting bad input. isValid and
 * getArea run the builder at scale 1, so both apply the builder's own limits.
 */
#include "engine/physics/PhysicsShape.h"

#include "engine/physics/PhysicsShapeBuilder.h"

#include <box2d/b2_shape.h>

namespace eng {

PhysicsShape PhysicsShape::circle(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    PhysicsShape shape(Kind::Circle, material);
    shape.m_radius = radius;
    shape.m_points.push_back(offset);
    return shape;
}

PhysicsShape PhysicsShape::box(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    const float hw = size.width * 0.5f;
    const float hh = size.height * 0.5f;
    // A 40 by 20 box gives corners from (-20, -10) to (20, 10); polygon then adds the offset to
    // each.
    return polygon({{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}, material, offset);
}

PhysicsShape PhysicsShape::polygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                   const Vec2& offset)
{
    PhysicsShape shape(Kind::Polygon, material);
    shape.m_points.reserve(points.size());
    for (const Vec2& p : points)
        shape.m_points.push_back(p + offset);
    shape.m_closed = true;
    return shape;
}

PhysicsShape PhysicsShape::segment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material)
{
    PhysicsShape shape(Kind::Segment, material);
    shape.m_points = {a, b};
    return shape;
}

PhysicsShape PhysicsShape::edgeBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    const float hw = size.width * 0.5f;
    const float hh = size.height * 0.5f;
    // chain takes no offset, so it is added to each corner here.
    return chain({offset + Vec2(-hw, -hh), offset + Vec2(hw, -hh), offset + Vec2(hw, hh), offset + Vec2(-hw, hh)},
                 true, material);
}

PhysicsShape PhysicsShape::chain(const std::vector<Vec2>& points, bool closed, const PhysicsMaterial& material)
{
    PhysicsShape shape(Kind::Chain, material);
    shape.m_points = points;
    shape.m_closed = closed;
    return shape;
}

bool PhysicsShape::isValid() const
{
    return !physics_shapes::build(*this, Vec2(1.0f, 1.0f)).empty();
}

float PhysicsShape::getArea() const
{
    if (m_kind != Kind::Circle && m_kind != Kind::Polygon)
        return 0.0f;
    const auto built = physics_shapes::build(*this, Vec2(1.0f, 1.0f));
    if (built.empty())
        return 0.0f;
    b2MassData mass;
    // At density 1 the mass equals the area in square metres. Multiplying by 32 twice turns it
    // into square design units, so 2 square metres give 2048.
    built.front()->ComputeMass(&mass, 1.0f);
    return mass.mass * kPhysicsUnitsPerMetre * kPhysicsUnitsPerMetre;
}

} // namespace eng
