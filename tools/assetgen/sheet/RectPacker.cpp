/*
 * Tries power-of-two textures from the smallest area upwards and keeps the first one into which
 * stb_rect_pack fits every rectangle. PackRects lists and orders the candidate sizes, and TryPack
 * makes one attempt with its own context. Positions are copied back only after a complete fit, so
 * a failed attempt leaves the items untouched.
 */
#include "sheet/RectPacker.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <utility>

namespace assetgen {

namespace {

bool TryPack(std::vector<PackItem>& items, int w, int h)
{
    // With one node per pixel of width, stb_rect_pack can place rectangles without rounding their
    // widths up.
    std::vector<stbrp_node> nodes(static_cast<size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    std::vector<stbrp_rect> rects(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = items[i].width;
        rects[i].h = items[i].height;
    }
    if (!stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())))
        return false;
    for (const stbrp_rect& r : rects) {
        items[static_cast<size_t>(r.id)].x = r.x;
        items[static_cast<size_t>(r.id)].y = r.y;
    }
    return true;
}

} // namespace

bool PackRects(std::vector<PackItem>& items, int maxSide, int* textureWidth, int* textureHeight)
{
    long area = 0;
    for (const PackItem& it : items)
        area += static_cast<long>(it.width) * it.height;
    // Candidate sizes by area, square before wide before tall.
    std::vector<std::pair<int, int>> sizes;
    // For an area of 5000, 64x64 is too small and 256x32 is too elongated (sides may differ at
    // most 4:1), so 128x64 is tried first, then 64x128, then 128x128.
    for (int w = 16; w <= maxSide; w *= 2)
        for (int h = 16; h <= maxSide; h *= 2)
            if (static_cast<long>(w) * h >= area && h * 4 >= w && w * 4 >= h)
                sizes.emplace_back(w, h);
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        const long aa = static_cast<long>(a.first) * a.second, bb = static_cast<long>(b.first) * b.second;
        if (aa != bb)
            return aa < bb;
        if ((a.first == a.second) != (b.first == b.second))
            return a.first == a.second;
        return a.first > b.first;
    });
    for (const auto& [w, h] : sizes)
        if (TryPack(items, w, h)) {
            *textureWidth = w;
            *textureHeight = h;
            return true;
        }
    return false;
}

} // namespace assetgen
