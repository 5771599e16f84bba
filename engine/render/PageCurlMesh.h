#pragma once

#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace eng {

// A page lying on `rect` curling away around a cylinder that rolls from the lower-right corner
// to the upper-left one. At progress 0 the page is flat; at 1 it has left the rectangle.
// Texture coordinates cover 0..1 over the rectangle with v = 0 at the top (flippedV: at the bottom,
// as render targets store it).
struct PageCurlMesh
{
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    static PageCurlMesh build(const Rect& rect, float progress, bool flippedV, int columns = 32, int rows = 20);
};

} // namespace eng
