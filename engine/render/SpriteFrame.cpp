/*
 * Builds frames whose rectangle is cut to the texture's bounds, so they do not reach outside the
 * picture.
 */
#include "engine/render/SpriteFrame.h"

#include <algorithm>

namespace eng {

Ptr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const Rect& rect)
{
    if (!texture)
        return nullptr;
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    const float x0 = std::clamp(rect.minX(), 0.0f, w);
    const float y0 = std::clamp(rect.minY(), 0.0f, h);
    // With x0 as the lower bound the width cannot go negative: x -10 with width 30 becomes 0 to
    // 20, and a rectangle wholly past the right edge gets width 0.
    const float x1 = std::clamp(rect.maxX(), x0, w);
    const float y1 = std::clamp(rect.maxY(), y0, h);
    return Ptr<SpriteFrame>(new SpriteFrame(texture, Rect(x0, y0, x1 - x0, y1 - y0)));
}

Ptr<SpriteFrame> SpriteFrame::create(Texture2D* texture)
{
    if (!texture)
        return nullptr;
    return create(texture, Rect(Vec2(), texture->getContentSize()));
}

} // namespace eng
