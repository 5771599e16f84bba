#pragma once
// Collects named pictures, packs them into one texture with padded edges and writes the
// texture and its frame list.
#include "core/Canvas.h"
#include "core/OutputDir.h"
#include "sheet/PlistWriter.h"

#include <string>
#include <vector>

namespace assetgen {

class SpriteSheet {
public:
    // Pixels of padding around every frame. Sheets extrude a frame's edge pixels into its
    // padding so bilinear filtering never picks up a neighbour; fonts keep it transparent.
    enum class Padding { Extrude, Transparent };

    explicit SpriteSheet(int padding = 2, Padding mode = Padding::Extrude) : m_padding(padding), m_mode(mode) {}

    void Add(const std::string& name, Canvas picture);

    // Packs the frames; the texture and frame rectangles are then available.
    bool Pack(int maxSide = 4096);
    const Canvas& Texture() const { return m_texture; }
    const std::vector<FrameRect>& Frames() const { return m_rects; }

    // Packs, then writes the texture beside the plist (`plistPath` relative to the output
    // root, `textureName` relative to the plist's folder).
    bool Write(const OutputDir& out, const std::string& plistPath, const std::string& textureName);

private:
    void Blit(const Canvas& picture, int x, int y);

    struct Entry {
        std::string name;
        Canvas picture;
    };
    int m_padding;
    Padding m_mode;
    std::vector<Entry> m_entries;
    std::vector<FrameRect> m_rects;
    Canvas m_texture{1, 1};
};

} // namespace assetgen
