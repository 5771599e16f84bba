/*
 * Decides whether two recorded frames would draw the same pixels. A frame is filled through add
 * and addCustom, then drawsSameAs compares it with another, cheapest checks first: counts, custom
 * calls, operations, and last the raw vertex and index bytes. After a frame has been executed,
 * keepForComparison strips it down to what a later drawsSameAs reads.
 */
#include "engine/render/FrameRecord.h"

#include <cstring>

namespace eng {

namespace {

// Bitwise, so 0.0 and -0.0 count as different: that costs a redraw but never skips one.
bool sameMatrix(const glm::mat4& a, const glm::mat4& b)
{
    return std::memcmp(&a[0][0], &b[0][0], sizeof(glm::mat4)) == 0;
}

bool sameColor(const Color4F& a, const Color4F& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

template <typename T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b)
{
    // The empty test keeps a possibly null data() away from memcmp.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

} // namespace

bool FrameRecord::Op::sameAs(const Op& o) const
{
    if (kind != o.kind)
        return false;
    switch (kind)
    {
    case Kind::Clear:
        return sameColor(color, o.color);
    case Kind::ClearDepth:
        return true;
    case Kind::Draw:
        // The op holds a reference to its texture, so equal pointers mean the same object; the
        // version tells apart changes to its contents.
        return texture.get() == o.texture.get() && textureVersion == o.textureVersion && blend == o.blend &&
               depthTest == o.depthTest && nearest == o.nearest && sameMatrix(projection, o.projection) && firstVertex == o.firstVertex &&
               vertexCount == o.vertexCount && firstIndex == o.firstIndex && indexCount == o.indexCount;
    case Kind::Target:
        return framebuffer == o.framebuffer && width == o.width && height == o.height;
    case Kind::Scissor:
        // With the scissor off in both, leftover rectangles don't matter.
        return scissorOn == o.scissorOn && (!scissorOn || scissor == o.scissor);
    case Kind::Custom:
        return custom == o.custom;
    }
    return false;
}

void FrameRecord::clear()
{
    m_ops.clear();
    m_vertices.clear();
    m_indices.clear();
    m_customs.clear();
}

// The returned index goes into Op::custom and holds until clear.
uint32_t FrameRecord::addCustom(Custom custom)
{
    m_customs.push_back(std::move(custom));
    return static_cast<uint32_t>(m_customs.size() - 1);
}

bool FrameRecord::drawsSameAs(const FrameRecord& other) const
{
    if (m_ops.size() != other.m_ops.size() || m_customs.size() != other.m_customs.size())
        return false;
    for (size_t i = 0; i < m_customs.size(); ++i)
    {
        const Custom& a = m_customs[i];
        const Custom& b = other.m_customs[i];
        // Testing one side for an empty signature is enough, since sameBytes refuses unequal
        // lengths.
        if (a.signature.empty() || a.depthTest != b.depthTest || !sameMatrix(a.projection, b.projection) ||
            !sameBytes(a.signature, b.signature))
            return false;
    }
    for (size_t i = 0; i < m_ops.size(); ++i)
        if (!m_ops[i].sameAs(other.m_ops[i]))
            return false;
    // Vertex positions are floats: compared bit for bit, which is what GL receives.
    return sameBytes(m_vertices, other.m_vertices) && sameBytes(m_indices, other.m_indices);
}

void FrameRecord::keepForComparison()
{
    for (Custom& custom : m_customs)
        custom.draw = nullptr;
}

} // namespace eng
