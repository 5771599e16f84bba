#pragma once

#include "engine/base/Node.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <string>

namespace eng {

class Renderer;

// An offscreen framebuffer. Between begin() and end() everything drawn goes into its texture,
// with the renderer's current projection (the director's: the visible area fills the target).
// The node shows the result through its sprite, stretched over its content size.
// GL objects are made on the first begin(), so building one needs no GL context.
class RenderTexture : public Node
{
public:
    // `pixelWidth` x `pixelHeight` pixels shown over `designSize` units (default: one per pixel).
    static Ptr<RenderTexture> create(int pixelWidth, int pixelHeight, Size designSize = Size());
    // The frame's pixels over the visible area, placed on it (transitions, screenshots).
    static Ptr<RenderTexture> createForScreen();
    ~RenderTexture() override;
    const char* typeName() const override { return "RenderTexture"; }

    // False when there is no GL context or the framebuffer is incomplete; then end() is a no-op.
    bool begin(Renderer& renderer);
    bool beginWithClear(Renderer& renderer, const Color4F& color);
    void end(Renderer& renderer);
    bool isDrawing() const { return m_drawing; }

    Sprite* getSprite() const { return m_sprite.get(); }
    Texture2D* getTexture() const { return m_texture.get(); }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }

    // The texture's pixels, straight alpha, top row first (renders nothing new).
    Image newImage(Renderer& renderer);
    bool saveToFile(Renderer& renderer, const std::string& pngPath);

    void visit(VisitContext& context, const glm::mat4& parentTransform, uint8_t parentOpacity,
               const Color3B& parentColor) override;

protected:
    RenderTexture(int width, int height, Size designSize);
    void onContentChanged() override;

private:
    bool ensureFramebuffer();
    void releaseGL();

    int m_width;
    int m_height;
    Ptr<Texture2D> m_texture;
    Ptr<Sprite> m_sprite;
    GLuint m_framebuffer = 0;
    GLuint m_depth = 0;
    uint32_t m_generation = 0;
    bool m_drawing = false;
};

} // namespace eng
