/*
 * Packs named pictures into one texture and writes it as a PNG with a plist of the frames. Pack
 * gets a padded cell for each picture from PackRects, lets Blit copy the pixels, and records the
 * rectangle without its padding. Write calls Pack itself, so a caller only has to Add the pictures
 * first.
 */
#include "sheet/SpriteSheet.h"

#include "sheet/RectPacker.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace assetgen {

void SpriteSheet::Add(const std::string& name, Canvas picture)
{
    m_entries.push_back(Entry{name, std::move(picture)});
}

bool SpriteSheet::Pack(int maxSide)
{
    std::vector<PackItem> items;
    // With padding 2 a 20x10 picture reserves 24x14; placed at (0, 0), its frame is then recorded
    // as (2, 2) with size 20x10.
    for (const Entry& e : m_entries)
        items.push_back(PackItem{e.picture.Width() + 2 * m_padding, e.picture.Height() + 2 * m_padding});
    int w = 0, h = 0;
    if (!PackRects(items, maxSide, &w, &h))
        return false;
    // Replaced only once packing has succeeded, so a failed Pack keeps the previous texture and
    // rectangles.
    m_texture = Canvas(w, h);
    m_rects.clear();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const int x = items[i].x + m_padding, y = items[i].y + m_padding;
        Blit(m_entries[i].picture, x, y);
        m_rects.push_back(FrameRect{m_entries[i].name, x, y, m_entries[i].picture.Width(),
                                    m_entries[i].picture.Height()});
    }
    m_texture.MarkDirty();
    return true;
}

void SpriteSheet::Blit(const Canvas& picture, int x0, int y0)
{
    picture.Flush();
    m_texture.Flush();
    const int w = picture.Width(), h = picture.Height();
    const uint32_t* src = picture.Pixels();
    const int ss = picture.Stride();
    uint32_t* dst = m_texture.Pixels();
    const int ds = m_texture.Stride();
    const int pad = m_padding;
    for (int y = -pad; y < h + pad; ++y)
        for (int x = -pad; x < w + pad; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < w && y < h;
            if (!inside && m_mode == Padding::Transparent)
                continue;
            // Outside the picture the nearest edge pixel is repeated: at width 20, x = -2 reads
            // column 0 and x = 21 reads column 19.
            const int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
            dst[(y0 + y) * ds + (x0 + x)] = src[sy * ss + sx];
        }
}

bool SpriteSheet::Write(const OutputDir& out, const std::string& plistPath, const std::string& textureName)
{
    if (!Pack())
        return false;
    const std::string plistFull = out.Prepare(plistPath);
    const std::string textureFull =
        (std::filesystem::path(plistFull).parent_path() / textureName).string();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(textureFull).parent_path(), ec);
    if (!m_texture.WritePng(textureFull))
        return false;
    // The plist stores the relative name, so it and the texture can be moved together.
    SheetDescription sheet{textureName, m_texture.Width(), m_texture.Height(), m_rects};
    return WriteText(plistFull, FormatSheetPlist(sheet));
}

} // namespace assetgen
