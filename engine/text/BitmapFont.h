#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// A font drawn from pictures: an AngelCode text .fnt file with its page pictures, or a
// character map (a grid of equal cells in code order).
class BitmapFont
{
public:
    struct Glyph
    {
        int x = 0, y = 0, width = 0, height = 0; // cell in the page, pixels, origin top-left
        int xOffset = 0, yOffset = 0;            // from the pen position and the line top
        int xAdvance = 0;
        int page = 0;
    };

    // Cached by path; null when the file or one of its pages cannot be read.
    static std::shared_ptr<const BitmapFont> loadFnt(const std::string& fntFile);
    // Null when the picture is missing or a cell size is not positive.
    static std::shared_ptr<const BitmapFont> makeCharMap(const std::string& pngFile, int itemWidth, int itemHeight,
                                                         char32_t startChar);
    // Parses .fnt text; pages are resolved relative to `folder`.
    static std::shared_ptr<BitmapFont> parseFnt(const std::string& text, const std::string& folder);
    static void clearCache();

    int lineHeight() const { return m_lineHeight; }
    int base() const { return m_base; }
    const Glyph* glyph(char32_t cp) const;
    int kerning(char32_t first, char32_t second) const;
    Texture2D* page(int index) const;
    size_t pageCount() const { return m_pages.size(); }

private:
    int m_lineHeight = 0;
    int m_base = 0;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::map<std::pair<char32_t, char32_t>, int> m_kerning;
    std::vector<Ptr<Texture2D>> m_pages;
};

} // namespace eng
