/*
 * Draws a rectangle of a texture as one tinted quad. A sprite is set up from a file, a texture or
 * a sheet frame, and these routes end by storing the texture and pixel rectangle and setting the
 * node's content size. draw() takes the quad's size from the content size but the texture
 * coordinates from the rectangle, so the picture stretches when the two differ. m_frame is kept
 * only while the picture came from a frame; a new texture or rectangle clears it.
 */
#include "engine/render/Sprite.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

Sprite::Sprite()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Ptr<Sprite> Sprite::create()
{
    return Ptr<Sprite>(new Sprite());
}

Ptr<Sprite> Sprite::create(const std::string& file)
{
    if (Ptr<Texture2D> texture = TextureCache::instance().addImage(file))
        return createWithTexture(texture);
    if (SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(file))
        return createWithSpriteFrame(frame);
    return nullptr;
}

Ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect)
{
    Ptr<Texture2D> texture = TextureCache::instance().addImage(file);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

Ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name)
{
    if (SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name))
        return createWithSpriteFrame(frame);
    if (Ptr<Texture2D> texture = TextureCache::instance().addImage(name))
        return createWithTexture(texture);
    return nullptr;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return nullptr;
    Ptr<Sprite> sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Ptr<Sprite> Sprite::createWithTexture(Texture2D* texture)
{
    if (!texture)
        return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

Ptr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!texture)
        return nullptr;
    Ptr<Sprite> sprite = create();
    // Assigned directly because setTexture() would first set the rectangle to the whole picture;
    // setTextureRect() below supplies the wanted one.
    sprite->m_texture = texture;
    sprite->setTextureRect(rect);
    return sprite;
}

void Sprite::setTexture(Texture2D* texture)
{
    // Setting the same texture again changes nothing: a partial rectangle or a frame already
    // chosen on it stays.
    if (texture == m_texture.get())
        return;
    m_texture = texture;
    m_frame.reset();
    setTextureRect(texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

bool Sprite::setTexture(const std::string& file)
{
    Ptr<Texture2D> texture = TextureCache::instance().addImage(file);
    if (!texture)
        return false;
    setTexture(texture);
    return true;
}

void Sprite::setTextureRect(const Rect& rect)
{
    m_rect = rect;
    m_frame.reset();
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    m_texture = frame->getTexture();
    m_rect = frame->getRect();
    m_frame = frame;
    setContentSize(frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!frame)
        return false;
    setSpriteFrame(frame);
    return true;
}

Ptr<SpriteFrame> Sprite::getSpriteFrame() const
{
    if (m_frame)
        return m_frame;
    // A new frame is made on each such call and not stored, so the pointers from two calls differ.
    return m_texture ? SpriteFrame::create(m_texture, m_rect) : nullptr;
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    if (!frame)
        return false;
    if (m_frame.get() == frame)
        return true;
    // Another frame object still counts when it has the same texture and rectangle, as one made by
    // getSpriteFrame() can.
    return frame->getTexture() == m_texture.get() && frame->getRect() == m_rect;
}

UvRect Sprite::getUvRect() const
{
    UvRect uv;
    if (!m_texture)
        return uv;
    const float w = static_cast<float>(m_texture->getPixelsWide());
    const float h = static_cast<float>(m_texture->getPixelsHigh());
    // For example, x 32 and width 16 in a texture 64 pixels wide give u from 0.5 to 0.75.
    uv.u0 = m_rect.minX() / w;
    uv.u1 = m_rect.maxX() / w;
    uv.v0 = m_rect.minY() / h;
    uv.v1 = m_rect.maxY() / h;
    bool flipY = m_flippedY;
    if (m_texture->isFlippedVertically())
    {
        // Render targets keep row 0 at the bottom.
        uv.v0 = 1.0f - uv.v0;
        // The top quarter of a target, v 0 to 0.25, becomes 1 to 0.75, which keeps the picture
        // upright.
        uv.v1 = 1.0f - uv.v1;
    }
    if (m_flippedX)
        std::swap(uv.u0, uv.u1);
    if (flipY)
        std::swap(uv.v0, uv.v1);
    return uv;
}

void Sprite::draw(Renderer& renderer, const glm::mat4& transform)
{
    if (!m_texture || getDisplayedOpacity() == 0)
        return;
    const Size size = getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f)
        return;
    DrawState state;
    state.texture = m_texture.get();
    state.blend = m_blend;
    renderer.drawQuad(state, transform, Rect(0, 0, size.width, size.height), getUvRect(),
                      Renderer::premultiplied(getDisplayedColor(), getDisplayedOpacity()));
}

} // namespace eng
