/*
 * Measures each character of a range on a small probe canvas, paints those with ink on bitmaps of
 * their own, packs these into one page and writes the page PNG and then the .fnt text. The glyph
 * records and the packed frames are joined again through the character code, whose decimal form is
 * the frame name. A failed pack or PNG write returns at once, before the text is written.
 */
#include "fonts/BitmapFont.h"

#include "sheet/SpriteSheet.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

namespace assetgen {

namespace {

struct Glyph {
    int code = 0;
    int left = 0, top = 0, width = 0, height = 0; // bitmap box relative to pen and baseline
    int advance = 0;
};

} // namespace

bool WriteBitmapFont(const OutputDir& out, const BitmapFontSpec& spec)
{
    Canvas probe(4, 4);
    UseFont(probe.Cr(), spec.style.font, spec.size);
    cairo_font_extents_t fe;
    cairo_font_extents(probe.Cr(), &fe);
    const double margin = spec.style.Margin();
    const int base = static_cast<int>(std::ceil(fe.ascent + margin));
    const int lineHeight = static_cast<int>(std::ceil(fe.ascent + fe.descent + 2 * margin));
    const double gradTop = -fe.ascent * 0.75, gradBottom = 0.0; // cap height to baseline

    SpriteSheet page(1, SpriteSheet::Padding::Transparent);
    std::vector<Glyph> glyphs;
    for (int code = spec.firstChar; code <= spec.lastChar; ++code) {
        const std::string text(1, static_cast<char>(code));
        cairo_text_extents_t te;
        cairo_text_extents(probe.Cr(), text.c_str(), &te);
        Glyph g;
        g.code = code;
        g.advance = static_cast<int>(std::lround(te.x_advance + spec.style.outlineWidth));
        // A space has an advance but no ink: it gets no bitmap and keeps a zero box, yet its
        // record is still listed so that text keeps the gap.
        if (te.width > 0 && te.height > 0) {
            // Rounds outwards to whole pixels so that no ink is cut. With bearing 1.3, ink width
            // 10.2 and margin 3, left is floor(-1.7) = -2 and the right edge ceil(14.5) = 15,
            // which makes the width 17.
            g.left = static_cast<int>(std::floor(te.x_bearing - margin));
            g.top = static_cast<int>(std::floor(te.y_bearing - margin));
            g.width = static_cast<int>(std::ceil(te.x_bearing + te.width + margin)) - g.left;
            g.height = static_cast<int>(std::ceil(te.y_bearing + te.height + margin)) - g.top;
            Canvas bitmap(g.width, g.height);
            UseFont(bitmap.Cr(), spec.style.font, spec.size);
            // The pen goes to (-left, -top), which puts the box corner on pixel (0, 0). The
            // gradient ends shift by the same top, so every glyph has the same colour at the same
            // height above the baseline.
            PaintGlyphs(bitmap, text, -g.left, -g.top, gradTop - g.top, gradBottom - g.top, spec.style);
            page.Add(std::to_string(code), std::move(bitmap));
        }
        glyphs.push_back(g);
    }
    if (!page.Pack(2048))
        return false;
    std::map<std::string, FrameRect> rects;
    for (const FrameRect& r : page.Frames())
        rects[r.name] = r;

    const std::filesystem::path fntFull = out.Prepare(spec.fntPath);
    const std::string pageName = fntFull.stem().string() + ".png";
    if (!page.Texture().WritePng((fntFull.parent_path() / pageName).string()))
        return false;

    std::ostringstream os;
    os << "info face=\"" << spec.faceName << "\" size=" << static_cast<int>(std::lround(spec.size))
       << " bold=" << (spec.style.font == FontStyle::Bold ? 1 : 0)
       << " italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1 outline="
       << static_cast<int>(std::lround(spec.style.outlineWidth)) << "\n";
    os << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << page.Texture().Width()
       << " scaleH=" << page.Texture().Height() << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    os << "page id=0 file=\"" << pageName << "\"\n";
    os << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        FrameRect r;
        if (auto it = rects.find(std::to_string(g.code)); it != rects.end())
            r = it->second;
        // The y offset runs from the top of the line down to the bitmap: base 32 and top -26 give
        // 6.
        os << "char id=" << g.code << " x=" << r.x << " y=" << r.y << " width=" << r.width << " height=" << r.height
           << " xoffset=" << g.left << " yoffset=" << (base + g.top) << " xadvance=" << g.advance
           << " page=0 chnl=15\n";
    }
    return WriteText(fntFull.string(), os.str());
}

} // namespace assetgen
