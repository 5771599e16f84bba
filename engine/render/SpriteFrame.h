#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Texture2D.h"

namespace eng {

// A rectangle of a texture: one picture of a sprite sheet, or a whole file.
class SpriteFrame : public Ref
{
public:
    // `rect` in texture pixels, origin at the top-left corner of the picture; clamped to it.
    static Ptr<SpriteFrame> create(Texture2D* texture, const Rect& rect);
    // The whole texture.
    static Ptr<SpriteFrame> create(Texture2D* texture);

    Texture2D* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    Size getOriginalSize() const { return m_rect.size; }

private:
    SpriteFrame(Texture2D* texture, const Rect& rect) : m_texture(texture), m_rect(rect) {}

    Ptr<Texture2D> m_texture;
    Rect m_rect;
};

} // namespace eng
