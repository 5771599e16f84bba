#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

// A rectangle in a render target's pixels, origin bottom-left.
struct PixelRect
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// Everything a frame asks of GL, in order, kept until the frame ends. Two records that compare
// equal draw the same pixels, so a frame equal to the last one drawn need not be drawn at all.
class FrameRecord
{
public:
    enum class Kind : uint8_t
    {
        Clear,      // colour, depth and stencil
        ClearDepth,
        Draw,       // one batch of triangles
        Target,     // binds a framebuffer and its viewport
        Scissor,    // sets the scissor (or turns it off)
        Custom,     // code that issues its own GL calls (3D models)
    };

    struct Op
    {
        Kind kind = Kind::Clear;
        Color4F color;
        // Draw
        Ptr<Texture2D> texture; // null: solid colour
        uint64_t textureVersion = 0;
        uint8_t blend = 0;
        bool depthTest = false;
        bool nearest = false;
        glm::mat4 projection{1.0f};
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        // Target
        GLuint framebuffer = 0;
        int width = 0, height = 0;
        // Scissor
        bool scissorOn = false;
        PixelRect scissor;
        // Custom: index into customs()
        uint32_t custom = 0;

        bool sameAs(const Op& other) const;
    };

    struct Custom
    {
        bool depthTest = false;
        glm::mat4 projection{1.0f};
        std::function<void(const glm::mat4& projection)> draw;
        // What decides the pixels this call draws; empty when unknown (the frame is then
        // always drawn).
        std::vector<uint8_t> signature;
    };

    void clear();
    void add(Op op) { m_ops.push_back(std::move(op)); }
    uint32_t addCustom(Custom custom);

    std::vector<Op>& ops() { return m_ops; }
    const std::vector<Op>& ops() const { return m_ops; }
    std::vector<Vertex>& vertices() { return m_vertices; }
    const std::vector<Vertex>& vertices() const { return m_vertices; }
    std::vector<uint16_t>& indices() { return m_indices; }
    const std::vector<uint16_t>& indices() const { return m_indices; }
    std::vector<Custom>& customs() { return m_customs; }

    // True when both records draw the same pixels: the same operations, vertices, indices and
    // texture contents, and every custom call has a known signature equal to the other's.
    bool drawsSameAs(const FrameRecord& other) const;
    // Drops what only the execution needed (custom draw calls), keeping what comparison needs.
    void keepForComparison();

private:
    std::vector<Op> m_ops;
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
    std::vector<Custom> m_customs;
};

} // namespace eng
