/*
 * Turns a percentage into triangles in the unit square and draws them with the sprite's texture.
 * The setters only store state, with percentage and midpoint clamped, so they can be called in any
 * order. Each draw() calls computeTriangles(), which builds either a radial fan or a bar rectangle
 * from that state. The points are then scaled to the content size, mapped into the sprite's UV
 * rectangle and queued in the Renderer.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Angle of a direction measured from straight up, clockwise (or counter-clockwise), 0..2pi.
float sweepAngle(Vec2 d, bool counterClockwise)
{
    // Passing x before y puts zero straight up and makes angles grow clockwise; negating x mirrors
    // that. For (1, 0) the result is pi/2 clockwise, or -pi/2, wrapped to 3pi/2,
    // counter-clockwise.
    float a = std::atan2(counterClockwise ? -d.x : d.x, d.y);
    if (a < 0.0f)
        a += kTwoPi;
    return a;
}

// Inverse of sweepAngle(), so both need the same direction flag.
Vec2 directionAt(float angle, bool counterClockwise)
{
    const float s = std::sin(angle);
    return {counterClockwise ? -s : s, std::cos(angle)};
}

// Where a ray from `m` (inside the unit square) leaves the square.
Vec2 boundaryPoint(Vec2 m, Vec2 d)
{
    // Ends up as the distance to the nearest side the ray faces. Components near zero are skipped
    // to avoid dividing by them. From (0.5, 0.5) towards (1, 0), t is 0.5 and the exit is (1,
    // 0.5).
    float t = 1e9f;
    if (d.x > 1e-6f)
        t = std::min(t, (1.0f - m.x) / d.x);
    else if (d.x < -1e-6f)
        t = std::min(t, -m.x / d.x);
    if (d.y > 1e-6f)
        t = std::min(t, (1.0f - m.y) / d.y);
    else if (d.y < -1e-6f)
        t = std::min(t, -m.y / d.y);
    if (t > 1e8f)
        t = 0.0f;
    // Clamping absorbs rounding, which could otherwise push texture coordinates outside the
    // sprite's frame.
    return {std::clamp(m.x + d.x * t, 0.0f, 1.0f), std::clamp(m.y + d.y * t, 0.0f, 1.0f)};
}

} // namespace

Ptr<ProgressTimer> ProgressTimer::create(Sprite* sprite)
{
    Ptr<ProgressTimer> timer(new ProgressTimer());
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    timer->setSprite(sprite);
    return timer;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage)
{
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    m_midpoint = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

std::vector<Vec2> ProgressTimer::computeTriangles() const
{
    return m_type == Type::Radial ? radialTriangles() : barTriangles();
}

std::vector<Vec2> ProgressTimer::radialTriangles() const
{
    std::vector<Vec2> out;
    const float sweep = m_percentage / 100.0f * kTwoPi;
    if (sweep <= 0.0f)
        return out;
    const Vec2 m = m_midpoint;

    struct Corner
    {
        Vec2 point;
        float angle;
    };
    std::vector<Corner> corners;
    for (const Vec2 c : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)})
    {
        const Vec2 d = c - m;
        if (d.length() < 1e-6f)
            continue; // the midpoint sits on this corner
        corners.push_back({c, sweepAngle(d, m_reverse)});
    }
    // Corner angles depend on the midpoint and direction, so only sorting gives the order in which
    // the sweep meets them.
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });

    std::vector<Vec2> rim;
    // The rim runs from twelve o'clock through the swept corners to the current angle. At 25
    // percent around the centre it is (0.5, 1), (1, 1), (1, 0.5), giving two triangles. A corner
    // at angle zero is left out below because it is already this first point.
    rim.push_back(boundaryPoint(m, directionAt(0.0f, m_reverse)));
    for (const Corner& c : corners)
        if (c.angle > 1e-6f && c.angle < sweep)
            rim.push_back(c.point);
    rim.push_back(boundaryPoint(m, directionAt(std::min(sweep, kTwoPi), m_reverse)));

    for (size_t i = 0; i + 1 < rim.size(); ++i)
    {
        out.push_back(m);
        out.push_back(rim[i]);
        out.push_back(rim[i + 1]);
    }
    return out;
}

std::vector<Vec2> ProgressTimer::barTriangles() const
{
    std::vector<Vec2> out;
    const float alpha = m_percentage / 100.0f;
    if (alpha <= 0.0f)
        return out;
    const Vec2 m = m_reverse ? Vec2(1.0f - m_midpoint.x, 1.0f - m_midpoint.y) : m_midpoint;
    // A rate of 0 keeps the axis at full extent, and a rate of 1 makes it follow the percentage.
    // The midpoint then splits the unfilled rest between both sides. At 25 percent with rate (1,
    // 0) and a centred midpoint, ex is 0.25 and x0 is 0.375, so the bar spans 0.375 to 0.625 at
    // full height.
    const float ex = alpha * m_barChangeRate.x + (1.0f - m_barChangeRate.x);
    const float ey = alpha * m_barChangeRate.y + (1.0f - m_barChangeRate.y);
    const float x0 = m.x * (1.0f - ex);
    const float y0 = m.y * (1.0f - ey);
    const Vec2 a(x0, y0), b(x0 + ex, y0), c(x0, y0 + ey), d(x0 + ex, y0 + ey);
    out = {a, b, c, c, b, d};
    return out;
}

void ProgressTimer::draw(Renderer& renderer, const glm::mat4& transform)
{
    if (!m_sprite || !m_sprite->getTexture())
        return;
    const uint8_t opacity = static_cast<uint8_t>(getDisplayedOpacity() * m_sprite->getOpacity() / 255);
    if (opacity == 0)
        return;
    const std::vector<Vec2> triangles = computeTriangles();
    if (triangles.empty())
        return;

    const Size size = getContentSize();
    const UvRect uv = m_sprite->getUvRect();
    const Color3B& own = getDisplayedColor();
    const Color3B& tint = m_sprite->getColor();
    const Color3B mixed(static_cast<uint8_t>(own.r * tint.r / 255), static_cast<uint8_t>(own.g * tint.g / 255),
                        static_cast<uint8_t>(own.b * tint.b / 255));
    const Color4B color = Renderer::premultiplied(mixed, opacity);

    // Points are not shared between triangles, so the indices simply count up. A radial rim has at
    // most six points, hence 15 vertices.
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    vertices.reserve(triangles.size());
    indices.reserve(triangles.size());
    for (const Vec2& p : triangles)
    {
        Vertex v;
        v.x = p.x * size.width;
        v.y = p.y * size.height;
        v.color = color;
        // The same unit-square point drives position and texture coordinate, so the picture is
        // uncovered rather than squeezed. Since p.y points up and v points down, p.y = 0 takes v1.
        v.u = uv.u0 + p.x * (uv.u1 - uv.u0);
        v.v = uv.v1 + p.y * (uv.v0 - uv.v1);
        indices.push_back(static_cast<uint16_t>(vertices.size()));
        vertices.push_back(v);
    }
    DrawState state;
    state.texture = m_sprite->getTexture();
    state.blend = m_sprite->getBlendMode();
    renderer.drawTriangles(state, transform, vertices.data(), vertices.size(), indices.data(), indices.size());
}

} // namespace eng
