#pragma once

#include "engine/base/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// An RGBA8 picture in memory, top row first.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, Color4B c);

    void flipVertically();
    void premultiplyAlpha();
    void unpremultiplyAlpha();

    // PNG through libpng; false when the file cannot be written.
    bool writePng(const std::string& path) const;
};

} // namespace eng
