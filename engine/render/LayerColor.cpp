/*
 * Splits the given colour between the node's colour and opacity, then at draw time rebuilds it
 * from the displayed values, so whatever changes those also changes the fill.
 */
#include "engine/render/LayerColor.h"

namespace eng {

Ptr<LayerColor> LayerColor::create(const Color4B& color)
{
    Ptr<LayerColor> layer(new LayerColor());
    layer->setColor(color.rgb());
    layer->setOpacity(color.a);
    return layer;
}

Ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height)
{
    Ptr<LayerColor> layer = create(color);
    // Replaces the design size that Layer's constructor has already set.
    layer->setContentSize(Size(width, height));
    return layer;
}

void LayerColor::draw(Renderer& renderer, const glm::mat4& transform)
{
    const Size size = getContentSize();
    if (getDisplayedOpacity() == 0 || size.width <= 0.0f || size.height <= 0.0f)
        return;
    renderer.drawSolidRect(transform, Rect(0, 0, size.width, size.height),
                           Color4B(getDisplayedColor(), getDisplayedOpacity()), m_blend);
}

} // namespace eng
