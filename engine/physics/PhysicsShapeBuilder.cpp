/*
 * Scales a shape's points, converts them to metres and checks them before any Box2D shape is
 * created. build picks the routine by kind, and geometry that is not finite or too small yields
 * null or an empty list. Polygons first pass through convexHull and polygonArea; chains are made
 * twice, once in each direction.
 */
#include "engine/physics/PhysicsShapeBuilder.h"

#include "engine/physics/PhysicsUnits.h"

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::physics_shapes {

namespace {

bool isFinite(const b2Vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

std::vector<b2Vec2> scaledPoints(const std::vector<Vec2>& points, const Vec2& scale)
{
    std::vector<b2Vec2> out;
    out.reserve(points.size());
    for (const Vec2& p : points)
        out.push_back(physics_units::toMetres(Vec2(p.x * scale.x, p.y * scale.y)));
    return out;
}

// Positive when o, a, b turn left, negative when they turn right, 0 when they lie on one line:
// (0,0), (1,0), (1,1) gives 1.
float cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull (counter-clockwise, no collinear corners) of points that Box2D would not weld.
std::vector<b2Vec2> convexHull(std::vector<b2Vec2> points)
{
    // Both sweeps below need the points ordered by x, then y, so that they run from one end of the
    // outline to the other.
    std::sort(points.begin(), points.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> unique;
    const float weld = 0.5f * b2_linearSlop;
    for (const b2Vec2& p : points)
    {
        const bool close = std::any_of(unique.begin(), unique.end(),
                                       [&](const b2Vec2& q) { return b2DistanceSquared(p, q) < weld * weld; });
        if (!close)
            unique.push_back(p);
    }
    if (unique.size() < 3)
        return {};
    // The first sweep pushes each point once and the second all but one, so twice the count is
    // room enough.
    std::vector<b2Vec2> hull(2 * unique.size());
    size_t k = 0;
    for (size_t i = 0; i < unique.size(); ++i)
    {
        // Lower side, left to right: the last corner is dropped while it makes a right turn or,
        // because of the <=, lies on a straight line.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0.0f)
            --k;
        hull[k++] = unique[i];
    }
    // Upper side, right to left. Starting t at k + 1 keeps this sweep from popping the point where
    // the lower side ended.
    for (size_t i = unique.size() - 1, t = k + 1; i > 0; --i)
    {
        while (k >= t && cross(hull[k - 2], hull[k - 1], unique[i - 1]) <= 0.0f)
            --k;
        hull[k++] = unique[i - 1];
    }
    // The second sweep ends on the starting point again, so the last entry is cut off. Points all
    // on one line leave two, which buildPolygon rejects.
    hull.resize(k - 1);
    return hull;
}

float polygonArea(const std::vector<b2Vec2>& hull)
{
    float twice = 0.0f;
    for (size_t i = 0; i < hull.size(); ++i)
    {
        const b2Vec2& a = hull[i];
        const b2Vec2& b = hull[(i + 1) % hull.size()];
        // Each edge adds twice the signed area of its triangle with the origin. A unit square sums
        // to 2 and so has area 1.
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * twice;
}

std::unique_ptr<b2Shape> buildCircle(const PhysicsShape& shape, const Vec2& scale)
{
    if (shape.getPoints().empty())
        return nullptr;
    // A circle cannot become an ellipse, so an uneven scale uses the mean of both magnitudes: 2
    // and -1 give 1.5. The centre still scales per axis, sign included.
    const float factor = 0.5f * (std::fabs(scale.x) + std::fabs(scale.y));
    const float radius = shape.getRadius() * factor / kPhysicsUnitsPerMetre;
    const b2Vec2 centre = scaledPoints(shape.getPoints(), scale).front();
    if (!std::isfinite(radius) || radius < b2_linearSlop || !isFinite(centre))
        return nullptr;
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = radius;
    circle->m_p = centre;
    return circle;
}

std::unique_ptr<b2Shape> buildPolygon(const PhysicsShape& shape, const Vec2& scale)
{
    std::vector<b2Vec2> points = scaledPoints(shape.getPoints(), scale);
    // Must come before the sort in convexHull, since a NaN would break the ordering std::sort
    // requires.
    if (!std::all_of(points.begin(), points.end(), isFinite))
        return nullptr;
    const std::vector<b2Vec2> hull = convexHull(std::move(points));
    // The corner limit applies to the finished hull, so a longer list passes when its extra points
    // are inside, on an edge or duplicates.
    if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices))
        return nullptr;
    // Corners far enough apart can still be almost in line, leaving a sliver with next to no area.
    if (polygonArea(hull) <= b2_linearSlop * b2_linearSlop)
        return nullptr;
    auto polygon = std::make_unique<b2PolygonShape>();
    polygon->Set(hull.data(), static_cast<int32>(hull.size()));
    return polygon;
}

std::unique_ptr<b2Shape> buildSegment(const PhysicsShape& shape, const Vec2& scale)
{
    const std::vector<b2Vec2> points = scaledPoints(shape.getPoints(), scale);
    if (points.size() != 2 || !isFinite(points[0]) || !isFinite(points[1]) ||
        b2DistanceSquared(points[0], points[1]) <= b2_linearSlop * b2_linearSlop)
        return nullptr;
    auto edge = std::make_unique<b2EdgeShape>();
    edge->SetTwoSided(points[0], points[1]);
    return edge;
}

std::unique_ptr<b2Shape> makeChain(const std::vector<b2Vec2>& points, bool closed)
{
    auto chain = std::make_unique<b2ChainShape>();
    if (closed)
    {
        chain->CreateLoop(points.data(), static_cast<int32>(points.size()));
    }
    else
    {
        // Ghost vertices continue the end segments straight on.
        const b2Vec2 before = 2.0f * points[0] - points[1];
        // For (0,0), (1,0), (3,0) the ghosts are (-1,0) and (5,0).
        const b2Vec2 after = 2.0f * points.back() - points[points.size() - 2];
        chain->CreateChain(points.data(), static_cast<int32>(points.size()), before, after);
    }
    return chain;
}

std::vector<std::unique_ptr<b2Shape>> buildChain(const PhysicsShape& shape, const Vec2& scale)
{
    std::vector<b2Vec2> points = scaledPoints(shape.getPoints(), scale);
    const size_t minimum = shape.isClosed() ? 3 : 2;
    if (points.size() < minimum || !std::all_of(points.begin(), points.end(), isFinite))
        return {};
    const float slop2 = b2_linearSlop * b2_linearSlop;
    for (size_t i = 1; i < points.size(); ++i)
        if (b2DistanceSquared(points[i - 1], points[i]) <= slop2)
            return {};
    // CreateLoop joins the last point to the first by itself, so that edge needs a length too. A
    // closed list that repeats its first corner at the end is rejected here.
    if (shape.isClosed() && b2DistanceSquared(points.back(), points.front()) <= slop2)
        return {};
    std::vector<std::unique_ptr<b2Shape>> shapes;
    shapes.push_back(makeChain(points, shape.isClosed()));
    // The order of the points decides which side of a chain collides, so the reversed copy covers
    // the other side.
    std::reverse(points.begin(), points.end());
    shapes.push_back(makeChain(points, shape.isClosed()));
    return shapes;
}

} // namespace

std::vector<std::unique_ptr<b2Shape>> build(const PhysicsShape& shape, const Vec2& scale)
{
    std::unique_ptr<b2Shape> single;
    switch (shape.getKind())
    {
    case PhysicsShape::Kind::Circle:
        single = buildCircle(shape, scale);
        break;
    case PhysicsShape::Kind::Polygon:
        single = buildPolygon(shape, scale);
        break;
    case PhysicsShape::Kind::Segment:
        single = buildSegment(shape, scale);
        break;
    case PhysicsShape::Kind::Chain:
        return buildChain(shape, scale);
    }
    std::vector<std::unique_ptr<b2Shape>> shapes;
    if (single)
        shapes.push_back(std::move(single));
    return shapes;
}

} // namespace eng::physics_shapes
