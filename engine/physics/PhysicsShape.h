#pragma once

#include "engine/base/Types.h"
#include "engine/physics/PhysicsTypes.h"

#include <vector>

namespace eng {

// Geometry of one part of a body, in the body's own frame (design units, origin at the
// node's anchor point). Kept as a description so the body can rebuild its collision shapes
// when its node is scaled.
class PhysicsShape
{
public:
    enum class Kind
    {
        Circle,
        Polygon, // convex, at most 8 corners once merged
        Segment, // one two-sided wall segment
        Chain,   // connected wall segments, open or closed
    };

    static PhysicsShape circle(float radius, const PhysicsMaterial& material = {}, const Vec2& offset = {});
    static PhysicsShape box(const Size& size, const PhysicsMaterial& material = {}, const Vec2& offset = {});
    static PhysicsShape polygon(const std::vector<Vec2>& points, const PhysicsMaterial& material = {},
                                const Vec2& offset = {});
    static PhysicsShape segment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material = {});
    // The four sides of a rectangle centred on the origin (plus offset), as a closed chain.
    static PhysicsShape edgeBox(const Size& size, const PhysicsMaterial& material = {}, const Vec2& offset = {});
    static PhysicsShape chain(const std::vector<Vec2>& points, bool closed, const PhysicsMaterial& material = {});

    Kind getKind() const { return m_kind; }
    // Circle: the centre. Polygon, segment, chain: the corners in order.
    const std::vector<Vec2>& getPoints() const { return m_points; }
    float getRadius() const { return m_radius; }
    bool isClosed() const { return m_closed; }
    const PhysicsMaterial& getMaterial() const { return m_material; }
    void setMaterial(const PhysicsMaterial& material) { m_material = material; }

    // Whether the simulation can use this geometry at scale 1 (a polygon with fewer than three
    // distinct corners, a zero radius or a zero-length wall cannot).
    bool isValid() const;
    // Area in square design units (0 for walls).
    float getArea() const;

private:
    PhysicsShape(Kind kind, const PhysicsMaterial& material) : m_kind(kind), m_material(material) {}

    Kind m_kind;
    PhysicsMaterial m_material;
    std::vector<Vec2> m_points;
    float m_radius = 0.0f;
    bool m_closed = false;
};

} // namespace eng
