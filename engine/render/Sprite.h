#pragma once

#include "engine/base/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace eng {

// A textured rectangle: a whole picture or one frame of a sprite sheet. Its content size is the
// frame's size, its anchor the centre; colour and opacity come from the node (cascaded).
class Sprite : public Node
{
public:
    // An empty sprite that draws nothing until given a texture or a frame.
    static Ptr<Sprite> create();
    // A picture file; when no such file exists, a sprite-sheet frame of that name. Null if neither.
    static Ptr<Sprite> create(const std::string& file);
    static Ptr<Sprite> create(const std::string& file, const Rect& rect);
    // A frame of a loaded sheet; when no frame has the name, a picture file of that name.
    static Ptr<Sprite> createWithSpriteFrameName(const std::string& name);
    static Ptr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static Ptr<Sprite> createWithTexture(Texture2D* texture);
    // `rect` in texture pixels, origin top-left.
    static Ptr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect);

    const char* typeName() const override { return "Sprite"; }

    void setTexture(Texture2D* texture);
    // False (sprite unchanged) when the file cannot be loaded.
    bool setTexture(const std::string& file);
    Texture2D* getTexture() const { return m_texture.get(); }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }

    void setSpriteFrame(SpriteFrame* frame);
    // False (sprite unchanged) when no frame has the name.
    bool setSpriteFrame(const std::string& name);
    // The frame shown now (made from the texture and rectangle if set that way).
    Ptr<SpriteFrame> getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    void setBlendMode(BlendMode blend) { m_blend = blend; }
    BlendMode getBlendMode() const { return m_blend; }

    void draw(Renderer& renderer, const glm::mat4& transform) override;
    // Texture coordinates of the rectangle, flips applied.
    UvRect getUvRect() const;

protected:
    Sprite();

private:
    Ptr<Texture2D> m_texture;
    Ptr<SpriteFrame> m_frame; // the frame last set, so animations can compare frames
    Rect m_rect;
    bool m_flippedX = false;
    bool m_flippedY = false;
    BlendMode m_blend = BlendMode::Normal;
};

} // namespace eng
