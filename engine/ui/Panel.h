#pragma once

#include "engine/base/Node.h"

namespace eng {

// A rectangular container: an optional solid background and optional clipping of its children
// to its rectangle. The background's opacity is its own, so the children stay opaque under a
// translucent panel. Anchored at its lower-left corner, like a layer.
class Panel : public Node
{
public:
    static Ptr<Panel> create(const Size& size = Size());
    const char* typeName() const override { return "Panel"; }

    void setBackgroundColor(const Color3B& color) { m_backgroundColor = color; }
    const Color3B& getBackgroundColor() const { return m_backgroundColor; }
    // 0 (the default) draws no background.
    void setBackgroundOpacity(uint8_t opacity) { m_backgroundOpacity = opacity; }
    uint8_t getBackgroundOpacity() const { return m_backgroundOpacity; }

    void setClippingEnabled(bool clipping) { m_clipping = clipping; }
    bool isClippingEnabled() const { return m_clipping; }
    // The panel's rectangle in world space (the bounding box when it is rotated).
    Rect getWorldRect() const;
    // True when a clipping panel above `node` hides the world point, so a touch there must not
    // reach the node.
    static bool isClippedAt(const Node* node, const Vec2& worldPoint);
    // The bounding box in world space of a rectangle of `size` at a node's origin.
    static Rect worldRectOf(const glm::mat4& nodeToWorld, const Size& size);

    void visit(VisitContext& context, const glm::mat4& parentTransform, uint8_t parentOpacity,
               const Color3B& parentColor) override;
    void draw(Renderer& renderer, const glm::mat4& transform) override;

protected:
    Panel() = default;

private:
    Color3B m_backgroundColor = Color3B::white();
    uint8_t m_backgroundOpacity = 0;
    bool m_clipping = false;
};

} // namespace eng
