/*
 * Collects sprites, quads and triangles into batches, records the batches with clears, target and
 * scissor changes and custom callbacks as a list of operations, and plays that list through OpenGL
 * ES. Between beginFrame and endFrame the operations wait; endFrame then plays them, or skips the
 * frame when it would draw the same as the previous one. Outside a frame each operation is played
 * as soon as it is recorded. Anything that changes draw state, projection, target or scissor must
 * first flush the open batch, because a batch takes those settings when it is closed. The
 * m_targets stack describes the recording side, while the m_exec fields hold what playback last
 * set in GL.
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
// Below this many pixels a quad keeps the state of its neighbours: a split batch costs more
// than the fill it would save.
constexpr float kShortcutMinPixels = 128.0f * 128.0f;

// The tolerance absorbs float rounding from the matrix maths: 2.9995 counts as whole, 2.99 does
// not.
bool nearInteger(float value)
{
    return std::fabs(value - std::round(value)) < 1e-3f;
}

// Positions arrive already transformed by drawTriangles, so only the projection is left to apply.
// That is what lets nodes with different transforms share one draw call.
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

// With the white texel bound the product is just the vertex colour, so untextured shapes need no
// second program.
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

// Needs a current GL context. Its generation is remembered so that the destructor can tell whether
// the GL names made here still exist. If the shaders fail to build, m_valid stays false and
// drawTriangles drops its input.
Renderer::Renderer() : m_context(gl::contextGeneration())
{
    m_valid = buildShaders();
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);

    const uint8_t white[4] = {255, 255, 255, 255};
    // A single white texel that executeDraw binds whenever a batch has no usable texture.
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    // Room for 1024 quads at four vertices and six indices each before the vectors have to grow.
    m_record.vertices().reserve(4096);
    m_record.indices().reserve(6144);
    m_projection = Director::instance().getProjection();

    m_overlay = std::make_unique<StatsOverlay>();
}

Renderer::~Renderer()
{
    if (Director::isAlive())
        detachFromDirector();
    m_overlay.reset();
    // After a context loss the same numbers may name other objects in the new context, so they are
    // deleted only in the context that made them.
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
    // The callbacks capture this, so they must be removed before the renderer goes away; the
    // destructor does so through detachFromDirector.
    director.setRenderer(this, [this] { beginFrame(); }, [this] { endFrame(); });
    director.setStatsDrawer([this](Renderer& renderer) { m_overlay->draw(renderer); });
}

void Renderer::detachFromDirector()
{
    Director& director = Director::instance();
    // Another renderer may have been attached since; its callbacks must stay in place.
    if (director.getRenderer() != this)
        return;
    director.setRenderer(nullptr, nullptr, nullptr);
    director.setStatsDrawer(nullptr);
}

bool Renderer::buildShaders()
{
    // The order of the attribute names must agree with locations 0, 1 and 2, which executeDraw
    // fills with position, colour and texture coordinate.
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
    m_record.clear();
    m_executedOps = 0;
    m_batchFirstVertex = 0;
    m_batchFirstIndex = 0;
    m_batchTexture.reset();
    // Must be set before the first operation below is recorded, or record would play it at once
    // instead of keeping it for the frame.
    m_inFrame = true;

    GLint framebuffer = 0;
    // The screen's framebuffer is asked for rather than taken as 0, since some platforms draw the
    // screen through a framebuffer of their own.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    const Size frame = Director::instance().getFrameSize();
    m_targets.clear();
    m_targets.push_back(Target{static_cast<GLuint>(framebuffer), static_cast<int>(std::lround(frame.width)),
                               static_cast<int>(std::lround(frame.height)), {}});
    m_projection = Director::instance().getProjection();
    // Goes before the clear because glClear obeys the scissor: the fresh target has no scissor, so
    // this switches the test off and the whole surface is cleared.
    recordTargetState();
    clear(m_clearColor);
}

void Renderer::endFrame()
{
    // Closes the last batch. Outside a frame this already plays it, which is why the method can
    // return early below.
    flush();
    m_batchTexture.reset(); // so a scene that leaves can free its pictures
    m_lastStats = m_stats;
    if (!m_inFrame)
        return;
    // A frame can be skipped only if none of it has reached GL yet. When readPixels has played
    // some operations in mid-frame, the remaining ones must follow, even if the record matches the
    // previous frame.
    const bool unchanged = !m_forceNext && m_executedOps == 0 && m_record.drawsSameAs(m_previous);
    m_forceNext = false;
    if (unchanged)
    {
        m_lastFrameDrawn = false;
        ++m_framesSkipped;
    }
    else
    {
        execute();
        m_lastFrameDrawn = true;
        ++m_framesDrawn;
    }
    m_inFrame = false;
    m_record.keepForComparison();
    // The finished record becomes the one to compare with next time, and the older one is emptied
    // and reused for the next frame.
    std::swap(m_previous, m_record);
    m_record.clear();
    m_executedOps = 0;
    m_batchFirstVertex = 0;
    m_batchFirstIndex = 0;
}

void Renderer::record(FrameRecord::Op op)
{
    // Inside a frame the operation just joins the list and waits for endFrame or readPixels.
    m_record.add(std::move(op));
    if (!m_inFrame)
    {
        // Drawing outside a frame goes to GL at once, and may change what the next frame shows.
        execute();
        m_forceNext = true;
    }
}

void Renderer::clear(const Color4F& color)
{
    // Closes the open batch so that what was drawn earlier stays ahead of the clear in the list.
    flush();
    FrameRecord::Op op;
    op.kind = FrameRecord::Kind::Clear;
    op.color = color;
    record(std::move(op));
}

void Renderer::clearDepth()
{
    flush();
    FrameRecord::Op op;
    op.kind = FrameRecord::Kind::ClearDepth;
    record(std::move(op));
}

// ---------------------------------------------------------------- batching

Color4B Renderer::premultiplied(const Color3B& color, uint8_t opacity)
{
    const unsigned a = opacity;
    // Adding 127 before the division rounds to the nearest value instead of down. A channel of 200
    // at opacity 128 gives 25727 / 255 = 100, and 255 at opacity 255 stays 255.
    return {static_cast<uint8_t>((color.r * a + 127) / 255), static_cast<uint8_t>((color.g * a + 127) / 255),
            static_cast<uint8_t>((color.b * a + 127) / 255), opacity};
}

Color4B Renderer::premultiplied(Color4B straight)
{
    return premultiplied(straight.rgb(), straight.a);
}

// Draws that share texture, blend, depth test and sampling keep adding to the same batch; a
// difference in any of them starts a new one.
void Renderer::setDrawState(const DrawState& state)
{
    const bool same = m_batchTexture.get() == state.texture && m_batchBlend == state.blend &&
                      m_batchDepth == state.depthTest && m_batchNearest == state.nearest;
    if (same)
        return;
    // Has to run before the fields change, since flush copies them into the operation for the
    // batch being closed.
    flush();
    m_batchTexture = state.texture;
    m_batchBlend = state.blend;
    m_batchDepth = state.depthTest;
    m_batchNearest = state.nearest;
}

void Renderer::drawTriangles(const DrawState& state, const glm::mat4& transform, const Vertex* vertices,
                             size_t vertexCount, const uint16_t* indices, size_t indexCount)
{
    // The input is dropped whole if it could not fit even an empty batch.
    if (!m_valid || vertexCount == 0 || indexCount == 0 || vertexCount > kMaxBatchVertices)
        return;
    setDrawState(state);
    std::vector<Vertex>& batchVertices = m_record.vertices();
    std::vector<uint16_t>& batchIndices = m_record.indices();
    // With 65000 vertices in the batch, another 600 would pass the limit, so the batch is closed
    // and a new one goes on with the same draw state.
    if (batchVertices.size() - m_batchFirstVertex + vertexCount > kMaxBatchVertices)
        flush();

    // Counted after the possible flush, which moves the start of the batch. Indices are relative
    // to that start and not to the whole record: with 8 vertices already in the batch, index 2 is
    // stored as 10.
    const size_t base = batchVertices.size() - m_batchFirstVertex;
    for (size_t i = 0; i < vertexCount; ++i)
    {
        Vertex v = vertices[i];
        // Transforming here on the CPU costs some arithmetic per vertex but avoids a draw call for
        // each node.
        const glm::vec4 p = transform * glm::vec4(v.x, v.y, v.z, 1.0f);
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
        batchVertices.push_back(v);
    }
    const size_t firstNew = batchIndices.size();
    for (size_t i = 0; i < indexCount; ++i)
    {
        if (indices[i] >= vertexCount)
            continue; // a bad index would read outside the batch
        batchIndices.push_back(static_cast<uint16_t>(base + indices[i]));
    }
    // Keep whole triangles only.
    batchIndices.resize(batchIndices.size() - ((batchIndices.size() - firstNew) % 3));
    m_stats.vertices += static_cast<uint32_t>(vertexCount);
}

void Renderer::drawQuad(const DrawState& state, const glm::mat4& transform, const Rect& rect, const UvRect& uv,
                        Color4B color)
{
    // Texture rows run downwards while y runs up, so the bottom edge takes v1 and the top edge v0.
    // The colour must already be premultiplied, as the blend functions expect.
    const Vertex quad[4] = {
        {rect.minX(), rect.minY(), 0.0f, color, uv.u0, uv.v1},
        {rect.maxX(), rect.minY(), 0.0f, color, uv.u1, uv.v1},
        {rect.minX(), rect.maxY(), 0.0f, color, uv.u0, uv.v0},
        {rect.maxX(), rect.maxY(), 0.0f, color, uv.u1, uv.v0},
    };
    // Two triangles that share the diagonal between corners 1 and 2.
    static const uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(cheaperQuadState(state, transform, rect, uv, color), transform, quad, 4, kIndices, 6);
}

// Swaps the requested state for one that gives the same pixels with less work, for large quads
// only. Blending is switched off where nothing can show through, and nearest sampling replaces
// linear where both read the same texel.
DrawState Renderer::cheaperQuadState(const DrawState& state, const glm::mat4& transform, const Rect& rect,
                                     const UvRect& uv, Color4B color) const
{
    if (!m_fillShortcuts || state.depthTest || m_targets.empty())
        return state;
    const Target& target = m_targets.back();
    const glm::mat4 toClip = m_projection * transform;
    // Maps clip space, -1 to 1, to target pixels: with a width of 1280, a clip x of 0.5 becomes
    // 0.75 * 1280 = 960.
    auto toPixel = [&](float x, float y) {
        const glm::vec4 c = toClip * glm::vec4(x, y, 0.0f, 1.0f);
        const float w = c.w != 0.0f ? c.w : 1.0f;
        return glm::vec2((c.x / w * 0.5f + 0.5f) * static_cast<float>(target.width),
                         (c.y / w * 0.5f + 0.5f) * static_cast<float>(target.height));
    };
    const glm::vec2 p0 = toPixel(rect.minX(), rect.minY());
    const glm::vec2 p1 = toPixel(rect.maxX(), rect.minY());
    const glm::vec2 p2 = toPixel(rect.minX(), rect.maxY());
    const glm::vec2 across = p1 - p0;
    const glm::vec2 up = p2 - p0;
    // The cross product of two edges is the quad's area in pixels. A 200 x 50 quad covers 10000,
    // below the limit of 16384, and keeps its state; 200 x 100 covers 20000 and goes on.
    if (std::fabs(across.x * up.y - across.y * up.x) < kShortcutMinPixels)
        return state;

    DrawState cheaper = state;
    // At alpha 1 the normal blend multiplies the old pixel by zero, so blending can be left out.
    // Both the colour and the texture must be opaque for that; no texture counts as opaque because
    // the white texel is.
    const bool fullAlpha = color.a == 255 && (!state.texture || state.texture->isOpaque());
    if (state.blend == BlendMode::Normal && fullAlpha)
        cheaper.blend = BlendMode::Opaque;
    if (state.texture)
    {
        // Texel centres on pixel centres: nearest and linear sampling read the same texel.
        const float texelsAcross = std::fabs(uv.u1 - uv.u0) * static_cast<float>(state.texture->getPixelsWide());
        const float texelsUp = std::fabs(uv.v1 - uv.v0) * static_cast<float>(state.texture->getPixelsHigh());
        const bool axisAligned = std::fabs(across.y) < 1e-3f && std::fabs(up.x) < 1e-3f;
        // Lengths are compared without sign, so a mirrored quad qualifies too: 256 texels over 256
        // pixels in either direction.
        const bool oneToOne = std::fabs(std::fabs(across.x) - texelsAcross) < 1e-3f &&
                              std::fabs(std::fabs(up.y) - texelsUp) < 1e-3f;
        // One corner on a whole pixel and a whole texel is enough, because the one-to-one scale
        // carries it to the rest. Half a pixel off, linear sampling would mix neighbouring texels
        // and nearest would look different.
        const bool onPixels = nearInteger(p0.x) && nearInteger(p0.y) &&
                              nearInteger(uv.u0 * static_cast<float>(state.texture->getPixelsWide())) &&
                              nearInteger(uv.v0 * static_cast<float>(state.texture->getPixelsHigh()));
        if (axisAligned && oneToOne && onPixels)
            cheaper.nearest = true;
    }
    return cheaper;
}

void Renderer::drawSolidRect(const glm::mat4& transform, const Rect& rect, Color4B color, BlendMode blend)
{
    // The state has no texture, so the default texture coordinates read the white texel and only
    // the colour shows.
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
        // The source factor is one because colours are already multiplied by alpha; GL_SRC_ALPHA
        // here would apply the alpha twice and darken soft edges.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Keeps the old pixel whole and adds the new one to it, so overlaps get brighter.
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        break;
    }
}

// Closes the open batch as one Draw operation holding its range in the record and the settings in
// force now. With no indices waiting it records nothing, so calling it repeatedly costs little.
void Renderer::flush()
{
    std::vector<Vertex>& vertices = m_record.vertices();
    std::vector<uint16_t>& indices = m_record.indices();
    if (indices.size() == m_batchFirstIndex)
    {
        // Vertices whose indices were all rejected are dropped, so that the next batch starts
        // where this one did.
        vertices.resize(m_batchFirstVertex);
        return;
    }
    FrameRecord::Op op;
    op.kind = FrameRecord::Kind::Draw;
    op.texture = m_batchTexture;
    // A texture can keep its object while its pixels change; without the version both frames would
    // record the same operation.
    op.textureVersion = m_batchTexture ? m_batchTexture->getContentVersion() : 0;
    op.blend = static_cast<uint8_t>(m_batchBlend);
    op.depthTest = m_batchDepth;
    op.nearest = m_batchNearest;
    op.projection = m_projection;
    op.firstVertex = static_cast<uint32_t>(m_batchFirstVertex);
    op.vertexCount = static_cast<uint32_t>(vertices.size() - m_batchFirstVertex);
    op.firstIndex = static_cast<uint32_t>(m_batchFirstIndex);
    op.indexCount = static_cast<uint32_t>(indices.size() - m_batchFirstIndex);
    // The starts move before the operation is recorded, because outside a frame record plays it at
    // once, and execute empties the storage only when it finds no open batch.
    m_batchFirstVertex = vertices.size();
    m_batchFirstIndex = indices.size();
    ++m_stats.drawCalls;
    record(std::move(op));
}

// ---------------------------------------------------------------- execution

void Renderer::execute()
{
    std::vector<FrameRecord::Op>& ops = m_record.ops();
    // The counter outlives the call, so no operation is played twice in a frame: if readPixels has
    // played five, endFrame goes on with the sixth.
    for (; m_executedOps < ops.size(); ++m_executedOps)
        executeOp(ops[m_executedOps]);
    if (!m_inFrame)
    {
        // Nothing outside a frame is compared; keep only what the open batch still needs.
        ops.clear();
        m_record.customs().clear();
        m_executedOps = 0;
        if (m_batchFirstIndex == m_record.indices().size())
        {
            m_record.vertices().clear();
            m_record.indices().clear();
            m_batchFirstVertex = 0;
            m_batchFirstIndex = 0;
        }
    }
}

void Renderer::executeOp(const FrameRecord::Op& op)
{
    switch (op.kind)
    {
    case FrameRecord::Kind::Clear:
        // The target holds premultiplied colour, so the clear colour is multiplied too: red at
        // alpha 0.5 is written as (0.5, 0, 0, 0.5).
        glClearColor(op.color.r * op.color.a, op.color.g * op.color.a, op.color.b * op.color.a, op.color.a);
        // glClear obeys the depth mask; with writing off the depth buffer would keep its old
        // contents.
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
    case FrameRecord::Kind::ClearDepth:
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case FrameRecord::Kind::Draw:
        executeDraw(op);
        break;
    case FrameRecord::Kind::Target:
        // Remembered so that applyExecutedTarget can restore this point of the playback after
        // custom code.
        m_execFramebuffer = op.framebuffer;
        m_execWidth = op.width;
        m_execHeight = op.height;
        glBindFramebuffer(GL_FRAMEBUFFER, op.framebuffer);
        glViewport(0, 0, op.width, op.height);
        break;
    case FrameRecord::Kind::Scissor:
        m_execScissorOn = op.scissorOn;
        m_execScissor = op.scissor;
        if (op.scissorOn)
        {
            glEnable(GL_SCISSOR_TEST);
            glScissor(op.scissor.x, op.scissor.y, op.scissor.width, op.scissor.height);
        }
        else
        {
            glDisable(GL_SCISSOR_TEST);
        }
        break;
    case FrameRecord::Kind::Custom:
        executeCustom(m_record.customs()[op.custom]);
        break;
    }
}

// Uploads only this batch's slice of the record, so its indices, which count from the start of the
// batch, match the buffer from vertex 0.
void Renderer::executeDraw(const FrameRecord::Op& op)
{
    GLuint texture = op.texture ? op.texture->getName(op.nearest) : m_white;
    if (!texture)
        texture = m_white;

    m_program.use();
    // Uses the projection stored with the batch, since m_projection may have changed between
    // recording and playback.
    glUniformMatrix4fv(m_uProjection, 1, GL_FALSE, &op.projection[0][0]);
    glUniform1i(m_uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);

    const Vertex* vertices = m_record.vertices().data() + op.firstVertex;
    const uint16_t* indices = m_record.indices().data() + op.firstIndex;
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(op.vertexCount * sizeof(Vertex)), vertices, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    // The colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(op.indexCount * sizeof(uint16_t)), indices,
                 GL_STREAM_DRAW);

    applyBlend(static_cast<BlendMode>(op.blend));
    if (op.depthTest)
    {
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so of two surfaces at the same depth the one drawn later shows.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
    }
    else
    {
        glDisable(GL_DEPTH_TEST);
    }
    // The null pointer is an offset of zero into the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(op.indexCount), GL_UNSIGNED_SHORT, nullptr);
}

void Renderer::executeCustom(FrameRecord::Custom& custom)
{
    if (!custom.draw)
        return;
    if (custom.depthTest)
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
    custom.draw(custom.projection);

    // The custom code may have changed anything; put back what our batches rely on.
    glDisable(GL_DEPTH_TEST);
    // Blending, program, texture and buffers are not restored here because executeDraw sets them
    // itself for each batch.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    applyExecutedTarget();
}

// Works from the m_exec fields and not from m_targets: during playback that stack already stands
// where recording ended, which may be another target.
void Renderer::applyExecutedTarget()
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_execFramebuffer);
    glViewport(0, 0, m_execWidth, m_execHeight);
    if (m_execScissorOn)
    {
        glEnable(GL_SCISSOR_TEST);
        glScissor(m_execScissor.x, m_execScissor.y, m_execScissor.width, m_execScissor.height);
    }
    else
    {
        glDisable(GL_SCISSOR_TEST);
    }
}

// ---------------------------------------------------------------- projection, targets, scissor

void Renderer::setProjection(const glm::mat4& projection)
{
    // The open batch has to take the old projection before it is replaced.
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
        // No Target operation is recorded for this entry, so the playback fields are filled
        // directly; otherwise the restore after custom code would bind stale values.
        m_execFramebuffer = m_targets.back().framebuffer;
        m_execWidth = m_targets.back().width;
        m_execHeight = m_targets.back().height;
        m_execScissorOn = false;
    }
    // The reference points into the vector, so pushing another target makes it invalid.
    return m_targets.back();
}

int Renderer::getTargetWidth() const
{
    // Being const, this cannot add the base entry as currentTarget does, and falls back on the
    // frame size.
    return m_targets.empty() ? static_cast<int>(Director::instance().getFrameSize().width) : m_targets.back().width;
}

int Renderer::getTargetHeight() const
{
    return m_targets.empty() ? static_cast<int>(Director::instance().getFrameSize().height) : m_targets.back().height;
}

void Renderer::recordTargetState()
{
    const Target& target = currentTarget();
    FrameRecord::Op op;
    op.kind = FrameRecord::Kind::Target;
    op.framebuffer = target.framebuffer;
    op.width = target.width;
    op.height = target.height;
    record(std::move(op));
    // GL has one scissor for all framebuffers, while each target keeps its own stack, so changing
    // target has to set the scissor again.
    recordScissor();
}

void Renderer::recordScissor()
{
    const Target& target = currentTarget();
    FrameRecord::Op op;
    op.kind = FrameRecord::Kind::Scissor;
    op.scissorOn = !target.scissors.empty();
    if (op.scissorOn)
        op.scissor = target.scissors.back();
    record(std::move(op));
}

void Renderer::pushRenderTarget(GLuint framebuffer, int width, int height)
{
    flush();
    // Called for its side effect: the base entry must exist below the new one, or popRenderTarget
    // would have nothing to return to.
    currentTarget();
    m_targets.push_back(Target{framebuffer, width, height, {}});
    recordTargetState();
}

void Renderer::popRenderTarget()
{
    // What was batched so far belongs in the target being left.
    flush();
    // The base target stays even after one pop too many.
    if (m_targets.size() > 1)
        m_targets.pop_back();
    recordTargetState();
}

PixelRect Renderer::toPixels(const Rect& worldRect) const
{
    // The stack must not be empty; pushScissor ensures that by calling currentTarget first.
    const Target& target = m_targets.back();
    // All four corners are projected because a turned or mirrored projection can make any of them
    // the extreme one; the result is the upright box around them.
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
    // Edges are rounded, not the width, so neighbours meet without a gap. From 10.4 to 20.6 gives
    // x 10 and width 11, and a rectangle starting at 20.6 begins at pixel 21.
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
        const PixelRect& outer = target.scissors.back();
        // Nested scissors only narrow. An outer span of 0 to 100 and an inner one of 80 to 130
        // leave 80 to 100; spans that do not meet give width 0, which draws nothing, rather than a
        // negative size that glScissor rejects.
        const int x0 = std::max(r.x, outer.x);
        const int y0 = std::max(r.y, outer.y);
        const int x1 = std::min(r.x + r.width, outer.x + outer.width);
        const int y1 = std::min(r.y + r.height, outer.y + outer.height);
        r = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    target.scissors.push_back(r);
    recordScissor();
}

void Renderer::popScissor()
{
    flush();
    Target& target = currentTarget();
    // An extra pop is harmless: the stack stays empty and the scissor is recorded as off.
    if (!target.scissors.empty())
        target.scissors.pop_back();
    recordScissor();
}

// ---------------------------------------------------------------- 3D hook

void Renderer::drawCustom(bool depthTest, std::function<void(const glm::mat4& projection)> draw,
                          std::vector<uint8_t> signature)
{
    flush();
    if (!draw)
        return;
    FrameRecord::Custom custom;
    custom.depthTest = depthTest;
    // Copied now, since the projection may change before the callback is played.
    custom.projection = m_projection;
    // Inside a frame the callback runs only at playback, so whatever it captures must live until
    // then.
    custom.draw = std::move(draw);
    // Two std::function objects cannot be compared, so these bytes travel beside the callback.
    custom.signature = std::move(signature);
    FrameRecord::Op op;
    op.kind = FrameRecord::Kind::Custom;
    op.custom = m_record.addCustom(std::move(custom));
    record(std::move(op));
}

// ---------------------------------------------------------------- read back

Image Renderer::readPixels()
{
    const Target& target = currentTarget();
    return readPixels(0, 0, target.width, target.height);
}

Image Renderer::readPixels(int x, int y, int width, int height)
{
    // Everything recorded so far must reach GL before its pixels can be read. In a frame this also
    // means that endFrame will not skip it.
    flush();
    execute();
    const Target& target = currentTarget();
    x = std::clamp(x, 0, target.width);
    y = std::clamp(y, 0, target.height);
    // Cuts the size to what is left of the target: at x 90 in a target 100 wide, a width of 30
    // becomes 10.
    width = std::clamp(width, 0, target.width - x);
    height = std::clamp(height, 0, target.height - y);
    Image image(width, height);
    if (image.empty())
        return image;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The caller's y counts from the top, GL's from the bottom: for 100 rows from y 10 in a target
    // 600 high, reading starts at row 490.
    glReadPixels(x, target.height - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL returns the bottom row first, while the image is to start with the top one.
    image.flipVertically();
    return image;
}

} // namespace eng
