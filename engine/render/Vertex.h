#pragma once

#include "engine/base/Types.h"

namespace eng {

// One vertex of a 2D batch: position in node space (world space once queued), premultiplied
// colour, texture coordinates (v = 0 at the top row of a picture).
struct Vertex
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    Color4B color;
    float u = 0.0f, v = 0.0f;
};

} // namespace eng
