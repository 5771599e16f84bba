#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/Shader.h"
#include "engine/render/Vertex.h"
#include "engine/render/FrameRecord.h"

#include <glm/mat4x4.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class StatsOverlay;
class Texture2D;

// Colours are premultiplied by alpha everywhere: textures on load, vertex colours when queued,
// render targets by construction. Blending therefore never needs the straight-alpha form.
enum class BlendMode : uint8_t
{
    Normal,   // src + dst * (1 - src alpha)
    Additive, // src + dst: straight-alpha "(source alpha, one)" blending (glow, flashes)
    Opaque,   // src replaces dst
};

struct DrawState
{
    Texture2D* texture = nullptr; // null draws solid colour
    BlendMode blend = BlendMode::Normal;
    bool depthTest = false;       // for bent meshes such as a turning page
    bool nearest = false;         // sample without filtering (set by the renderer for 1:1 quads)
};

struct RenderStats
{
    uint32_t drawCalls = 0;
    uint32_t vertices = 0;
};

// Texture coordinates of a quad's corners, as a rectangle in 0..1 (v down).
struct UvRect
{
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

// The GL ES 2 renderer: batches textured and solid triangles in draw order, flushing when the
// texture, the blend mode or the depth test changes. Positions are design units, multiplied by
// the projection (the director's, unless a render target sets another).
//
// Once attached, the director calls beginFrame(), visits the running scene, draws the statistics
// overlay and calls endFrame() every frame; the window swaps the buffers afterwards.
class Renderer
{
public:
    // Needs a current GL ES 2 context, and that context current whenever it draws.
    Renderer();
    ~Renderer();
    // Makes the director draw through this renderer, with its statistics overlay (undone by
    // detach or destruction).
    void attachToDirector();
    void detachFromDirector();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the shaders failed to build (then nothing is drawn); error() says why.
    bool isValid() const { return m_valid; }
    const std::string& error() const { return m_error; }

    // --- frame
    // Between beginFrame and endFrame everything is recorded; endFrame sends it to GL unless it
    // draws exactly what the last drawn frame drew (then nothing is drawn and nothing need be
    // presented). Outside a frame each call goes to GL at once.
    void beginFrame();
    void endFrame();
    // Whether the last endFrame drew (the window must then present the frame).
    bool wasLastFrameDrawn() const { return m_lastFrameDrawn; }
    // The next frame is drawn even if it equals the last (the window was exposed or resized,
    // or something drew outside the renderer's knowledge).
    void invalidate() { m_forceNext = true; }
    uint64_t getFramesDrawn() const { return m_framesDrawn; }
    uint64_t getFramesSkipped() const { return m_framesSkipped; }
    void setClearColor(const Color4F& color) { m_clearColor = color; }
    const Color4F& getClearColor() const { return m_clearColor; }
    // Clears the current render target (and its depth and stencil).
    void clear(const Color4F& color);
    void clearDepth();

    // --- drawing (positions in node space, moved into the world by `transform`)
    void drawTriangles(const DrawState& state, const glm::mat4& transform, const Vertex* vertices,
                       size_t vertexCount, const uint16_t* indices, size_t indexCount);
    // A rectangle of a texture; `color` is premultiplied (see premultiplied()).
    void drawQuad(const DrawState& state, const glm::mat4& transform, const Rect& rect, const UvRect& uv,
                  Color4B color);
    // A solid rectangle; `color` is straight alpha.
    void drawSolidRect(const glm::mat4& transform, const Rect& rect, Color4B color,
                       BlendMode blend = BlendMode::Normal);
    // Closes the batch being built (outside a frame: sends it to GL).
    void flush();

    // Large quads that land texel on pixel are sampled nearest, and opaque ones replace what lies
    // below unblended: the same picture for less fill work. Off draws every quad as asked.
    void setFillShortcuts(bool on) { m_fillShortcuts = on; }
    bool hasFillShortcuts() const { return m_fillShortcuts; }

    static Color4B premultiplied(const Color3B& color, uint8_t opacity);
    static Color4B premultiplied(Color4B straight);

    // --- projection and render targets
    const glm::mat4& getProjection() const { return m_projection; }
    void setProjection(const glm::mat4& projection);
    // Draws into a framebuffer of the given pixel size until the matching pop.
    void pushRenderTarget(GLuint framebuffer, int width, int height);
    void popRenderTarget();
    int getTargetWidth() const;
    int getTargetHeight() const;

    // --- clipping, in design units (world space); nested rectangles intersect
    void pushScissor(const Rect& worldRect);
    void popScissor();

    // --- 3D: sets up the depth test and lets `draw` issue its own GL calls with the current
    // projection, when the frame is sent (so `draw` must own what it uses). The renderer restores
    // its own state afterwards. `signature`: bytes that decide what `draw` draws; without them
    // the frame is always drawn.
    void drawCustom(bool depthTest, std::function<void(const glm::mat4& projection)> draw,
                    std::vector<uint8_t> signature = {});

    // --- read back: the current render target, top row first, alpha as stored (premultiplied)
    Image readPixels();
    Image readPixels(int x, int y, int width, int height);

    // Statistics of the frame being drawn and of the last finished frame.
    const RenderStats& getFrameStats() const { return m_stats; }
    const RenderStats& getLastFrameStats() const { return m_lastStats; }
    // Lets custom (3D) drawing count what it sends.
    void addStats(uint32_t drawCalls, uint32_t vertices)
    {
        m_stats.drawCalls += drawCalls;
        m_stats.vertices += vertices;
    }

private:
    struct Target
    {
        GLuint framebuffer = 0;
        int width = 0;
        int height = 0;
        std::vector<PixelRect> scissors; // innermost last
    };

    bool buildShaders();
    void setDrawState(const DrawState& state);
    void applyBlend(BlendMode blend);
    PixelRect toPixels(const Rect& worldRect) const;
    DrawState cheaperQuadState(const DrawState& state, const glm::mat4& transform, const Rect& rect,
                               const UvRect& uv, Color4B color) const;
    Target& currentTarget();
    // Records binding the current target and its scissor.
    void recordTargetState();
    void recordScissor();
    void record(FrameRecord::Op op);
    // Sends the operations recorded and not yet sent to GL.
    void execute();
    void executeOp(const FrameRecord::Op& op);
    void executeDraw(const FrameRecord::Op& op);
    void executeCustom(FrameRecord::Custom& custom);
    void applyExecutedTarget();

    uint32_t m_context = 0; // the GL context this renderer's objects live in
    bool m_valid = false;
    std::string m_error;
    ShaderProgram m_program;
    GLint m_uProjection = -1;
    GLint m_uTexture = -1;
    GLuint m_vbo = 0;
    GLuint m_ibo = 0;
    GLuint m_white = 0;

    FrameRecord m_record;   // the frame being built
    FrameRecord m_previous; // the last frame that ended
    size_t m_executedOps = 0;
    bool m_inFrame = false;
    bool m_forceNext = true;
    bool m_lastFrameDrawn = false;
    uint64_t m_framesDrawn = 0;
    uint64_t m_framesSkipped = 0;

    // The open batch: its vertices and indices are the record's from these on.
    size_t m_batchFirstVertex = 0;
    size_t m_batchFirstIndex = 0;
    Ptr<Texture2D> m_batchTexture;
    BlendMode m_batchBlend = BlendMode::Normal;
    bool m_batchDepth = false;
    bool m_batchNearest = false;
    bool m_fillShortcuts = true;

    // What the execution has bound, to restore after custom GL code.
    GLuint m_execFramebuffer = 0;
    int m_execWidth = 0, m_execHeight = 0;
    bool m_execScissorOn = false;
    PixelRect m_execScissor;

    glm::mat4 m_projection{1.0f};
    std::vector<Target> m_targets;
    Color4F m_clearColor{0.0f, 0.0f, 0.0f, 1.0f};

    RenderStats m_stats;
    RenderStats m_lastStats;
    std::unique_ptr<StatsOverlay> m_overlay;
};

} // namespace eng
