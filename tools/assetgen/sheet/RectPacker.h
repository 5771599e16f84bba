#pragma once
// Places rectangles into the smallest power-of-two texture that holds them all.
#include <vector>

namespace assetgen {

struct PackItem {
    int width = 0, height = 0; // in: size including any padding
    int x = 0, y = 0;          // out: top-left corner
};

// Fills x and y of every item and the texture size; false if nothing up to maxSide fits.
bool PackRects(std::vector<PackItem>& items, int maxSide, int* textureWidth, int* textureHeight);

} // namespace assetgen
