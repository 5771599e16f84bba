#pragma once

#include "engine/base/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace eng {

// Shows part of a sprite: a radial sweep clockwise from twelve o'clock around the midpoint,
// or a bar growing from the midpoint. Drawn as a fan of triangles over the sprite's frame.
class ProgressTimer : public Node
{
public:
    enum class Type { Radial, Bar };

    static Ptr<ProgressTimer> create(Sprite* sprite);
    const char* typeName() const override { return "ProgressTimer"; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }
    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    // 0..100; clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    // Radial: counter-clockwise. Bar: grows from the other side of the midpoint.
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }
    // 0..1 in the sprite's rectangle: the radial centre, or where the bar grows from.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    // Bar only: how much each axis grows with the percentage ((1, 0) = horizontal bar).
    void setBarChangeRate(const Vec2& rate) { m_barChangeRate = rate; }
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }

    // The shape in the unit square (t up), as triangles: three points each.
    std::vector<Vec2> computeTriangles() const;

    void draw(Renderer& renderer, const glm::mat4& transform) override;

protected:
    ProgressTimer() = default;

private:
    std::vector<Vec2> radialTriangles() const;
    std::vector<Vec2> barTriangles() const;

    Ptr<Sprite> m_sprite;
    Type m_type = Type::Radial;
    float m_percentage = 0.0f;
    bool m_reverse = false;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.0f, 1.0f};
};

} // namespace eng
