/*
 * Redirects a Renderer into a texture between begin() and end(), and shows that texture through an
 * internal sprite. The framebuffer and depth buffer are built by the first begin() and rebuilt
 * when the GL context generation changes. m_drawing marks an open target: it makes a repeated
 * begin() harmless, lets newImage() reuse the open target, and keeps visit() from sampling the
 * texture being drawn into.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Director.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"

#include <cmath>

namespace eng {

Ptr<RenderTexture> RenderTexture::create(int pixelWidth, int pixelHeight, Size designSize)
{
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return nullptr;
    // One unusable side replaces the whole size, not just that side.
    if (designSize.width <= 0.0f || designSize.height <= 0.0f)
        designSize = Size(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    return Ptr<RenderTexture>(new RenderTexture(pixelWidth, pixelHeight, designSize));
}

Ptr<RenderTexture> RenderTexture::createForScreen()
{
    const Director& director = Director::instance();
    const Size frame = director.getFrameSize();
    // At least one pixel per side, since create() rejects zero and a frame size may round down to
    // it.
    Ptr<RenderTexture> rt = create(std::max(1, static_cast<int>(std::lround(frame.width))),
                                   std::max(1, static_cast<int>(std::lround(frame.height))),
                                   director.getVisibleSize());
    if (rt)
    {
        // The visible origin is a corner, so the centred anchor set in the constructor must not
        // shift the node.
        rt->setIgnoreAnchorPointForPosition(true);
        rt->setPosition(director.getVisibleOrigin());
    }
    return rt;
}

RenderTexture::RenderTexture(int width, int height, Size designSize) : m_width(width), m_height(height)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_texture = Texture2D::createRenderTarget(width, height);
    m_sprite = Sprite::createWithTexture(m_texture);
    m_sprite->setAnchorPoint(Vec2(0.0f, 0.0f));
    setContentSize(designSize);
    // Scales the sprite here at the latest, whether or not setContentSize() has already triggered
    // it.
    onContentChanged();
}

RenderTexture::~RenderTexture()
{
    releaseGL();
}

// Fits the pixel-sized sprite to the node: 1920 pixels over 960 units give a scale of 0.5. The
// null check covers a call made before the constructor has created the sprite.
void RenderTexture::onContentChanged()
{
    const Size size = getContentSize();
    if (m_sprite)
        m_sprite->setScale(size.width / static_cast<float>(m_width), size.height / static_cast<float>(m_height));
}

// Deletes the GL objects only in the context generation that made them; in a newer one the same
// names could belong to other objects. The names are zeroed either way, so a second call does
// nothing.
void RenderTexture::releaseGL()
{
    if (gl::hasContext() && m_generation == gl::contextGeneration())
    {
        if (m_framebuffer)
            glDeleteFramebuffers(1, &m_framebuffer);
        if (m_depth)
            glDeleteRenderbuffers(1, &m_depth);
    }
    m_framebuffer = 0;
    m_depth = 0;
}

bool RenderTexture::ensureFramebuffer()
{
    if (!gl::hasContext())
        return false;
    if (m_framebuffer && m_generation == gl::contextGeneration())
        return true;
    releaseGL();
    // Recorded before anything is generated, so that the releaseGL() on the failure path
    // recognises the new objects and deletes them.
    m_generation = gl::contextGeneration();

    // The binding is put back afterwards because pushRenderTarget() may read it to learn which
    // framebuffer lies beneath this one.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    const GLuint color = m_texture->getName();
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    // Depth for the bent meshes of transitions and 3D models drawn into the target.
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, m_width, m_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Leaving no framebuffer behind makes the next begin() try again.
    if (!complete)
    {
        releaseGL();
        return false;
    }
    return true;
}

bool RenderTexture::begin(Renderer& renderer)
{
    // Pairs do not nest: a second begin() pushes nothing, and the first end() closes the target.
    if (m_drawing)
        return true;
    renderer.flush();
    if (!ensureFramebuffer())
        return false;
    renderer.pushRenderTarget(m_framebuffer, m_width, m_height);
    m_drawing = true;
    return true;
}

bool RenderTexture::beginWithClear(Renderer& renderer, const Color4F& color)
{
    if (!begin(renderer))
        return false;
    renderer.clear(color);
    return true;
}

void RenderTexture::end(Renderer& renderer)
{
    if (!m_drawing)
        return;
    renderer.popRenderTarget();
    m_drawing = false;
}

Image RenderTexture::newImage(Renderer& renderer)
{
    const bool wasDrawing = m_drawing;
    // Opening the target does not clear it, so the earlier drawing is still there to read.
    if (!wasDrawing && !begin(renderer))
        return Image();
    Image image = renderer.readPixels();
    if (!wasDrawing)
        end(renderer);
    // The renderer returns premultiplied colours, while PNG stores straight alpha.
    image.unpremultiplyAlpha();
    return image;
}

bool RenderTexture::saveToFile(Renderer& renderer, const std::string& pngPath)
{
    const Image image = newImage(renderer);
    return !image.empty() && image.writePng(pngPath);
}

void RenderTexture::visit(VisitContext& context, const glm::mat4& parentTransform, uint8_t parentOpacity,
                          const Color3B& parentColor)
{
    if (!isVisible())
        return;
    // Runs first because the sprite below is placed with the world transform of this visit.
    Node::visit(context, parentTransform, parentOpacity, parentColor);
    // Never show a target inside its own drawing.
    if (!m_drawing)
        m_sprite->visit(context, getWorldTransformOfLastVisit(),
                        isCascadeOpacityEnabled() ? getDisplayedOpacity() : 255,
                        isCascadeColorEnabled() ? getDisplayedColor() : Color3B::white());
}

} // namespace eng
