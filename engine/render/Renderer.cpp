/*
 * Collects triangles into one batch in world space and sends it to GL when something the batch
 * depends on changes. Draw calls go through drawTriangles(), which applies the node transform on
 * the CPU and appends to the shared vertex and index arrays; flush() uploads and draws them.
 * Projection, target, scissor, clear and read-back calls flush first, so queued geometry is drawn
 * under the state it was queued with. A stack of targets, each with its own scissor stack, decides
 * where output lands. With a director attached, beginFrame() resets this state and endFrame()
 * sends the last batch.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Director.h"
#include "engine/render/GLContext.h"
#include "engine/render/StatsOverlay.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {

namespace {

constexpr size_t kMaxBatchVertices = 65535; // 16-bit indices, all GL ES 2 guarantees

// Positions arrive already in world space, so only the projection is left to apply. That is what
// lets nodes with different transforms share one draw call.
const char* const kVertexShader = R"(#version 100
attribute vec3 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_projection * vec4(a_position, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Both factors are premultiplied, so their product is too, as the blend functions expect.
const char* const kFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

} // namespace

Renderer::Renderer() : m_context(gl::contextGeneration())
{
    m_valid = buildShaders();
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);

    // A single white pixel lets solid shapes use the textured shader: white times the vertex
    // colour is the vertex colour, so no second program is needed.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    // Room for 1024 quads before the arrays have to grow.
    m_vertices.reserve(4096);
    m_indices.reserve(6144);
    m_projection = Director::instance().getProjection();

    m_overlay = std::make_unique<StatsOverlay>();
}

Renderer::~Renderer()
{
    // The director's callbacks capture this object, so they have to go before it does. At shutdown
    // the director may already be gone.
    if (Director::isAlive())
        detachFromDirector();
    m_overlay.reset();
    // Names from an earlier context generation mean nothing in the current one, or belong to other
    // objects there.
    if (gl::hasContext() && gl::contextGeneration() == m_context)
    {
        glDeleteBuffers(1, &m_vbo);
        glDeleteBuffers(1, &m_ibo);
        glDeleteTextures(1, &m_white);
    }
}

void Renderer::attachToDirector()
{
    Director& director = Director::instance();
    director.setRenderer(this, [this] { beginFrame(); }, [this] { endFrame(); });
    director.setStatsDrawer([this](Renderer& renderer) { m_overlay->draw(renderer); });
}

void Renderer::detachFromDirector()
{
    Director& director = Director::instance();
    // Another renderer may have attached since; its callbacks must stay.
    if (director.getRenderer() != this)
        return;
    director.setRenderer(nullptr, nullptr, nullptr);
    director.setStatsDrawer(nullptr);
}

bool Renderer::buildShaders()
{
    // flush() feeds attributes 0, 1 and 2 as position, colour and texture coordinates, so this
    // list has to keep that order.
    if (!m_program.build(kVertexShader, kFragmentShader, {"a_position", "a_color", "a_texCoord"}))
    {
        m_error = m_program.error();
        return false;
    }
    m_uProjection = m_program.uniform("u_projection");
    m_uTexture = m_program.uniform("u_texture");
    return true;
}

// ---------------------------------------------------------------- frame

void Renderer::beginFrame()
{
    m_stats = RenderStats();
    // Anything queued since the last flush is dropped, not drawn, so drawing between frames needs
    // its own flush().
    m_vertices.clear();
    m_indices.clear();
    m_batchTexture.reset();

    // The window's framebuffer is not 0 on every platform, so the current binding is taken as the
    // base target.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    const Size frame = Director::instance().getFrameSize();
    m_targets.clear();
    m_targets.push_back(Target{static_cast<GLuint>(framebuffer), static_cast<int>(std::lround(frame.width)),
                               static_cast<int>(std::lround(frame.height)), {}});
    m_projection = Director::instance().getProjection();
    // Must precede the clear: the new base target has no scissors, so this turns clipping off and
    // the clear reaches the whole frame.
    restoreTargetState();
    clear(m_clearColor);
}

void Renderer::endFrame()
{
    flush();
    m_lastStats = m_stats;
}

void Renderer::clear(const Color4F& color)
{
    // Queued triangles were drawn before the clear in program order, so they have to reach GL
    // before it.
    flush();
    // Targets hold premultiplied colour: red at alpha 0.5 clears to (0.5, 0, 0, 0.5).
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    // glClear obeys the depth mask, so the depth buffer would keep its old values if writes were
    // off. It obeys the scissor as well, so inside pushScissor() only that rectangle is cleared.
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::clearDepth()
{
    flush();
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
}

// ---------------------------------------------------------------- batching

Color4B Renderer::premultiplied(const Color3B& color, uint8_t opacity)
{
    // Adding 127 rounds to nearest instead of down: 101 at opacity 128 is 12928 / 255 = 50.7 and
    // gives 51.
    const unsigned a = opacity;
    return {static_cast<uint8_t>((color.r * a + 127) / 255), static_cast<uint8_t>((color.g * a + 127) / 255),
            static_cast<uint8_t>((color.b * a + 127) / 255), opacity};
}

Color4B Renderer::premultiplied(Color4B straight)
{
    return premultiplied(straight.rgb(), straight.a);
}

void Renderer::setDrawState(const DrawState& state)
{
    const bool same = m_batchTexture.get() == state.texture && m_batchBlend == state.blend &&
                      m_batchDepth == state.depthTest;
    if (same)
        return;
    // The waiting triangles need the old state, so they are sent before it is overwritten.
    flush();
    m_batchTexture = state.texture;
    m_batchBlend = state.blend;
    m_batchDepth = state.depthTest;
}

void Renderer::drawTriangles(const DrawState& state, const glm::mat4& transform, const Vertex* vertices,
                             size_t vertexCount, const uint16_t* indices, size_t indexCount)
{
    // A mesh too large for one batch is dropped whole, not split.
    if (!m_valid || vertexCount == 0 || indexCount == 0 || vertexCount > kMaxBatchVertices)
        return;
    setDrawState(state);
    // The state stays the same, so the mesh just opens a new batch: with 65000 vertices queued,
    // another 1000 would pass the limit and start again at zero.
    if (m_vertices.size() + vertexCount > kMaxBatchVertices)
        flush();

    const size_t base = m_vertices.size();
    for (size_t i = 0; i < vertexCount; ++i)
    {
        Vertex v = vertices[i];
        // Only x, y and z are kept, so the transform has to be affine; perspective belongs in the
        // projection.
        const glm::vec4 p = transform * glm::vec4(v.x, v.y, v.z, 1.0f);
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
        m_vertices.push_back(v);
    }
    // Indices count from the mesh's own first vertex and are shifted to its place in the batch:
    // with 100 vertices queued, index 2 becomes 102. The size check above keeps the sum within 16
    // bits. Each call leaves a multiple of three behind, so the trim after the loop cuts only from
    // this mesh; 8 valid indices keep 6.
    for (size_t i = 0; i < indexCount; ++i)
    {
        if (indices[i] >= vertexCount)
            continue; // a bad index would read outside the batch
        m_indices.push_back(static_cast<uint16_t>(base + indices[i]));
    }
    // Keep whole triangles only.
    m_indices.resize(m_indices.size() - (m_indices.size() % 3));
    m_stats.vertices += static_cast<uint32_t>(vertexCount);
}

void Renderer::drawQuad(const DrawState& state, const glm::mat4& transform, const Rect& rect, const UvRect& uv,
                        Color4B color)
{
    // World y points up and v points down, so the lower edge takes v1.
    const Vertex quad[4] = {
        {rect.minX(), rect.minY(), 0.0f, color, uv.u0, uv.v1},
        {rect.maxX(), rect.minY(), 0.0f, color, uv.u1, uv.v1},
        {rect.minX(), rect.maxY(), 0.0f, color, uv.u0, uv.v0},
        {rect.maxX(), rect.maxY(), 0.0f, color, uv.u1, uv.v0},
    };
    // Both triangles share the diagonal from 1 to 2 and wind the same way.
    static const uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(state, transform, quad, 4, kIndices, 6);
}

void Renderer::drawSolidRect(const glm::mat4& transform, const Rect& rect, Color4B color, BlendMode blend)
{
    DrawState state;
    state.blend = blend;
    drawQuad(state, transform, rect, UvRect(), premultiplied(color));
}

void Renderer::applyBlend(BlendMode blend)
{
    switch (blend)
    {
    case BlendMode::Normal:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        break;
    }
}

// Draws the batch and empties it, keeping its texture, blend mode and depth flag for the next one.
// Program, texture, buffers, blending and depth test are set on each draw, so other code may
// change them in between. Framebuffer, viewport and scissor are not; they rely on
// restoreTargetState() and applyScissor().
void Renderer::flush()
{
    // Vertices can be queued without indices when a mesh had no valid ones; they are discarded
    // too.
    if (m_indices.empty())
    {
        m_vertices.clear();
        return;
    }
    const GLuint texture = m_batchTexture ? m_batchTexture->getName() : m_white;

    m_program.use();
    glUniformMatrix4fv(m_uProjection, 1, GL_FALSE, &m_projection[0][0]);
    glUniform1i(m_uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    // A texture object without a GL name also falls back to white.
    glBindTexture(GL_TEXTURE_2D, texture ? texture : m_white);

    // The attribute pointers below are offsets into whichever buffer is bound here, so the binding
    // comes first. New storage on each flush spares the driver from waiting for draws still using
    // the old contents.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * sizeof(uint16_t)),
                 m_indices.data(), GL_STREAM_DRAW);

    applyBlend(m_batchBlend);
    if (m_batchDepth)
    {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
    }
    else
    {
        // With the test disabled GL writes no depth either, so flat sprites leave the depth buffer
        // untouched.
        glDisable(GL_DEPTH_TEST);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_SHORT, nullptr);
    ++m_stats.drawCalls;

    m_vertices.clear();
    m_indices.clear();
}

// ---------------------------------------------------------------- projection, targets, scissor

void Renderer::setProjection(const glm::mat4& projection)
{
    // The projection is read only at flush time, so waiting triangles would otherwise be drawn
    // with the new one.
    flush();
    m_projection = projection;
}

Renderer::Target& Renderer::currentTarget()
{
    if (m_targets.empty())
    {
        // Drawing outside beginFrame (a screenshot of a node): the bound framebuffer at frame size.
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        const Size frame = Director::instance().getFrameSize();
        m_targets.push_back(Target{static_cast<GLuint>(framebuffer), static_cast<int>(std::lround(frame.width)),
                                   static_cast<int>(std::lround(frame.height)), {}});
    }
    return m_targets.back();
}

int Renderer::getTargetWidth() const
{
    return m_targets.empty() ? static_cast<int>(Director::instance().getFrameSize().width) : m_targets.back().width;
}

int Renderer::getTargetHeight() const
{
    return m_targets.empty() ? static_cast<int>(Director::instance().getFrameSize().height) : m_targets.back().height;
}

// Scissors belong to a target, so changing the framebuffer also means switching to that target's
// own clipping, or to none.
void Renderer::restoreTargetState()
{
    Target& target = currentTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    applyScissor();
}

void Renderer::pushRenderTarget(GLuint framebuffer, int width, int height)
{
    flush();
    // Creates the base entry if the stack is empty. This has to happen while the outer framebuffer
    // is still bound, or the matching pop would have nothing to return to.
    currentTarget();
    m_targets.push_back(Target{framebuffer, width, height, {}});
    restoreTargetState();
}

void Renderer::popRenderTarget()
{
    flush();
    // The base target stays, so an unmatched pop only restores it.
    if (m_targets.size() > 1)
        m_targets.pop_back();
    restoreTargetState();
}

// Projects a world rectangle to pixels of the current target, counted from the lower left as GL
// does. All four corners are used because the projection may flip or turn them; a turned rectangle
// yields its bounding box. The target stack must not be empty, which pushScissor() ensures through
// currentTarget().
Renderer::PixelRect Renderer::toPixels(const Rect& worldRect) const
{
    const Target& target = m_targets.back();
    const glm::vec4 corners[4] = {
        m_projection * glm::vec4(worldRect.minX(), worldRect.minY(), 0.0f, 1.0f),
        m_projection * glm::vec4(worldRect.maxX(), worldRect.minY(), 0.0f, 1.0f),
        m_projection * glm::vec4(worldRect.minX(), worldRect.maxY(), 0.0f, 1.0f),
        m_projection * glm::vec4(worldRect.maxX(), worldRect.maxY(), 0.0f, 1.0f),
    };
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const glm::vec4& c : corners)
    {
        const float w = c.w != 0.0f ? c.w : 1.0f;
        // Maps -1..1 to pixels: x = -0.5 on a target 800 wide gives 0.25 * 800 = 200.
        const float px = (c.x / w * 0.5f + 0.5f) * static_cast<float>(target.width);
        const float py = (c.y / w * 0.5f + 0.5f) * static_cast<float>(target.height);
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
    PixelRect r;
    r.x = static_cast<int>(std::lround(minX));
    r.y = static_cast<int>(std::lround(minY));
    // Rounding the edges, not the width, makes neighbouring rectangles meet without a gap. Edges
    // 10.4 and 20.6 become 10 and 21, so the width is 11.
    r.width = std::max(0, static_cast<int>(std::lround(maxX)) - r.x);
    r.height = std::max(0, static_cast<int>(std::lround(maxY)) - r.y);
    return r;
}

void Renderer::pushScissor(const Rect& worldRect)
{
    flush();
    Target& target = currentTarget();
    PixelRect r = toPixels(worldRect);
    if (!target.scissors.empty())
    {
        // The top entry already includes the ones below it, so one intersection is enough. An
        // outer span of 0 to 100 and an inner one of 80 to 150 leave 80 to 100. Rectangles that do
        // not meet get zero size and clip everything.
        const PixelRect& outer = target.scissors.back();
        const int x0 = std::max(r.x, outer.x);
        const int y0 = std::max(r.y, outer.y);
        const int x1 = std::min(r.x + r.width, outer.x + outer.width);
        const int y1 = std::min(r.y + r.height, outer.y + outer.height);
        r = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    target.scissors.push_back(r);
    applyScissor();
}

void Renderer::popScissor()
{
    // What was queued under the inner rectangle must be drawn before it goes.
    flush();
    Target& target = currentTarget();
    if (!target.scissors.empty())
        target.scissors.pop_back();
    applyScissor();
}

void Renderer::applyScissor()
{
    const Target& target = m_targets.back();
    if (target.scissors.empty())
    {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& r = target.scissors.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.width, r.height);
}

// ---------------------------------------------------------------- 3D hook

void Renderer::drawCustom(bool depthTest, const std::function<void(const glm::mat4& projection)>& draw)
{
    // Sends the 2D content queued so far, so the custom drawing lands on top of it.
    flush();
    if (!draw)
        return;
    if (depthTest)
    {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
    }
    else
    {
        glDisable(GL_DEPTH_TEST);
    }
    applyBlend(BlendMode::Normal);
    draw(m_projection);

    // The custom code may have changed anything; put back what our batches rely on.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Nothing in flush() touches culling, and a mirrored node reverses its triangles' winding, so
    // culling left on would make it vanish.
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    restoreTargetState();
}

// ---------------------------------------------------------------- read back

Image Renderer::readPixels()
{
    const Target& target = currentTarget();
    return readPixels(0, 0, target.width, target.height);
}

Image Renderer::readPixels(int x, int y, int width, int height)
{
    // Makes queued triangles part of the picture.
    flush();
    const Target& target = currentTarget();
    // The origin is limited first, then the size to what remains: x = 700 with width 200 on a
    // target 800 wide reads 100 columns.
    x = std::clamp(x, 0, target.width);
    y = std::clamp(y, 0, target.height);
    width = std::clamp(width, 0, target.width - x);
    height = std::clamp(height, 0, target.height - y);
    Image image(width, height);
    if (image.empty())
        return image;
    // RGBA rows are a multiple of four bytes, so this alignment adds no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL counts rows from the bottom, while y counts from the top: y = 100 and height 50 on a
    // target 600 high start at row 450. The rows arrive bottom first, hence the flip.
    glReadPixels(x, target.height - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    image.flipVertically();
    return image;
}

} // namespace eng
