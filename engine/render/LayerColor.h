#pragma once

#include "engine/render/Layer.h"
#include "engine/render/Renderer.h"

namespace eng {

// A layer filled with one colour; the colour's alpha becomes the node's opacity.
class LayerColor : public Layer
{
public:
    // Full design size.
    static Ptr<LayerColor> create(const Color4B& color = Color4B(0, 0, 0, 0));
    static Ptr<LayerColor> create(const Color4B& color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }

    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }
    void setBlendMode(BlendMode blend) { m_blend = blend; }

    void draw(Renderer& renderer, const glm::mat4& transform) override;

protected:
    LayerColor() = default;

private:
    BlendMode m_blend = BlendMode::Normal;
};

} // namespace eng
