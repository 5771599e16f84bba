/*
 * Bends a flat grid of points over a slanted fold line and joins them into triangles. Each point
 * is projected on the curl direction, and its distance past the fold decides whether it stays
 * flat, wraps around the cylinder or lies folded back on top. Shading is baked into the vertex
 * colours.
 */
#include "engine/render/PageCurlMesh.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
}

PageCurlMesh PageCurlMesh::build(const Rect& rect, float progress, bool flippedV, int columns, int rows)
{
    PageCurlMesh mesh;
    // At least one cell each way avoids a division by zero below. Indices are 16-bit, so (columns
    // + 1) * (rows + 1) must not exceed 65536; the defaults give 33 * 21 = 693.
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    progress = std::clamp(progress, 0.0f, 1.0f);

    // The fold travels along d; points beyond the fold (larger s) are rolled up.
    const Vec2 d = Vec2(1.0f, -0.35f).normalized();
    const float radius = std::max(rect.size.width, rect.size.height) / 14.0f;
    const Vec2 corners[4] = {{rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()},
                             {rect.minX(), rect.maxY()}, {rect.maxX(), rect.maxY()}};
    float sMin = 1e9f, sMax = -1e9f;
    for (const Vec2& c : corners)
    {
        sMin = std::min(sMin, c.dot(d));
        sMax = std::max(sMax, c.dot(d));
    }
    // Runs from sMax, where no point is beyond the fold, to 1.05 radii before sMin. The cylinder
    // reaches at most one radius past the fold, so at progress 1 everything ends at least 0.05
    // radius outside.
    const float fold = sMax + (sMin - radius * 1.05f - sMax) * progress;

    mesh.vertices.reserve(static_cast<size_t>((columns + 1) * (rows + 1)));
    for (int j = 0; j <= rows; ++j)
    {
        for (int i = 0; i <= columns; ++i)
        {
            const float fx = static_cast<float>(i) / static_cast<float>(columns);
            const float fy = static_cast<float>(j) / static_cast<float>(rows);
            const Vec2 p(rect.minX() + fx * rect.size.width, rect.minY() + fy * rect.size.height);
            const float s = p.dot(d);
            float moved = s;
            float z = 0.0f;
            float shade = 1.0f;
            const float beyond = s - fold;
            if (beyond > 0.0f)
            {
                if (beyond < kPi * radius)
                {
                    // Arc length equals paper length, so the page does not stretch: half a turn
                    // past the fold gives moved = fold and z = 2 * radius, where the flat back
                    // part takes over.
                    const float angle = beyond / radius;
                    moved = fold + radius * std::sin(angle);
                    z = radius * (1.0f - std::cos(angle));
                    // Light from above: the page darkens as it turns edge-on, its back is dimmer.
                    shade = angle < kPi * 0.5f ? 0.55f + 0.45f * std::cos(angle) : 0.6f + 0.15f * -std::cos(angle);
                }
                else
                {
                    moved = fold - (beyond - kPi * radius);
                    z = 2.0f * radius;
                    shade = 0.75f;
                }
            }
            // Only the component along d changes, so points move at right angles to the fold.
            const Vec2 q = p + d * (moved - s);
            Vertex v;
            v.x = q.x;
            v.y = q.y;
            // Depth keeps the layers of the page in order; a flatter lift keeps the perspective
            // camera from magnifying the turned part too much.
            v.z = z * 0.3f;
            const auto level = static_cast<uint8_t>(std::lround(255.0f * shade));
            v.color = Color4B(level, level, level, 255);
            v.u = fx;
            v.v = flippedV ? fy : 1.0f - fy;
            mesh.vertices.push_back(v);
        }
    }
    const int stride = columns + 1;
    mesh.indices.reserve(static_cast<size_t>(columns * rows * 6));
    for (int j = 0; j < rows; ++j)
    {
        for (int i = 0; i < columns; ++i)
        {
            const auto a = static_cast<uint16_t>(j * stride + i);
            const auto b = static_cast<uint16_t>(a + 1);
            const auto c = static_cast<uint16_t>(a + stride);
            const auto e = static_cast<uint16_t>(c + 1);
            mesh.indices.insert(mesh.indices.end(), {a, b, c, c, b, e});
        }
    }
    return mesh;
}

} // namespace eng
