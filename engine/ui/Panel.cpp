/*
 * Paints an optional solid rectangle behind a node's children and can limit their drawing to it.
 * visit wraps the base traversal in a scissor, and draw adds just the background. The scissor
 * affects pixels alone, so touch code asks isClippedAt, which walks up the ancestors, whether a
 * point is cut away.
 */
#include "engine/ui/Panel.h"

#include "engine/render/Renderer.h"

#include <glm/vec4.hpp>

#include <algorithm>

namespace eng {

Ptr<Panel> Panel::create(const Size& size)
{
    Ptr<Panel> panel(new Panel());
    panel->setContentSize(size);
    return panel;
}

// Transforms all four corners, since under rotation any of them can be the extreme one. A 100 by
// 50 size turned 90 degrees counterclockwise about the origin spans (-50, 0) to (0, 100), so the
// result is Rect(-50, 0, 50, 100).
Rect Panel::worldRectOf(const glm::mat4& transform, const Size& size)
{
    const glm::vec4 corners[4] = {
        transform * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f),
        transform * glm::vec4(size.width, 0.0f, 0.0f, 1.0f),
        transform * glm::vec4(0.0f, size.height, 0.0f, 1.0f),
        transform * glm::vec4(size.width, size.height, 0.0f, 1.0f),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners)
    {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect Panel::getWorldRect() const
{
    return worldRectOf(getNodeToWorldTransform(), getContentSize());
}

// Starts at the parent, so a panel's own clipping does not count against itself. A null node
// counts as not clipped.
bool Panel::isClippedAt(const Node* node, const Vec2& worldPoint)
{
    for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
    {
        const auto* panel = dynamic_cast<const Panel*>(n);
        if (panel && panel->m_clipping && !panel->hitTest(worldPoint))
            return true;
    }
    return false;
}

void Panel::visit(VisitContext& context, const glm::mat4& parentTransform, uint8_t parentOpacity,
                  const Color3B& parentColor)
{
    if (!isVisible())
        return;
    // One pointer decides both push and pop, so they stay paired.
    Renderer* renderer = m_clipping ? context.renderer : nullptr;
    if (renderer)
        renderer->pushScissor(worldRectOf(parentTransform * getNodeToParentTransform(), getContentSize()));
    Node::visit(context, parentTransform, parentOpacity, parentColor);
    if (renderer)
        renderer->popScissor();
}

void Panel::draw(Renderer& renderer, const glm::mat4& transform)
{
    const Size size = getContentSize();
    // Background and node opacity multiply: 128 and 128 give 16384 / 255 = 64.
    const auto alpha = static_cast<uint8_t>(m_backgroundOpacity * getDisplayedOpacity() / 255);
    if (alpha == 0 || size.width <= 0.0f || size.height <= 0.0f)
        return;
    const Color3B tint = getDisplayedColor();
    const Color3B color(static_cast<uint8_t>(m_backgroundColor.r * tint.r / 255),
                        static_cast<uint8_t>(m_backgroundColor.g * tint.g / 255),
                        static_cast<uint8_t>(m_backgroundColor.b * tint.b / 255));
    renderer.drawSolidRect(transform, Rect(0, 0, size.width, size.height), Color4B(color, alpha));
}

} // namespace eng
