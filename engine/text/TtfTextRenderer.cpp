/*
 * Renders a UTF-8 string with SDL2_ttf, using a chain of fallback faces so that one text can mix
 * scripts. The text is cleaned and decoded, each character is assigned a face, lines are broken by
 * measured width, and neighbours sharing a face are joined into runs that are rendered and added
 * to a picture. Outline glyphs end up as white coverage in one image and colour glyphs in a second
 * of the same size, so a caller can tint the first alone. Layout holds references to the text and
 * to Faces, so both must outlive it and the text must not change meanwhile.
 */
#include "engine/text/TtfTextRenderer.h"

#include "engine/text/FontCache.h"
#include "engine/text/Utf8.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The colour emoji face has one bitmap size; its glyphs are scaled to the text, an emoji being
// this many em high.
constexpr float kEmojiEm = 1.17f;

// Variation selectors only choose between the text and the colour form: the face decides here.
bool isPresentationSelector(char32_t cp)
{
    return cp == 0xFE0E || cp == 0xFE0F;
}

// The zero width joiner and the enclosing keycap. They are not given a face of their own but
// follow the character before them, so a joined emoji sequence stays in one run.
bool isJoiner(char32_t cp)
{
    return cp == 0x200D || cp == 0x20E3;
}

bool isSpace(char32_t cp)
{
    // The no-break space U+00A0 is not listed, so it does not end a piece in segmentEnd().
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// Characters that a line may break between without a space. Hangul syllables lie outside these
// ranges, so Korean text breaks at spaces as Latin text does.
bool isHanOrKana(char32_t cp)
{
    return (cp >= 0x2E80 && cp <= 0x2FFF) || (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3100 && cp <= 0x312F) ||
           (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF) ||
           (cp >= 0x3001 && cp <= 0x303F);
}

// Punctuation that must not begin a line: it stays with the character before it.
bool isClosingPunctuation(char32_t cp)
{
    // Small kana and the long vowel mark are included, as isHanOrKana() alone would let a line
    // begin with them.
    static const std::u32string kClosing = U",.;:!?)]}%、。，．：；！？）」』】〉》〕ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
    return kClosing.find(cp) != std::u32string::npos;
}

// The faces of the chain, opened on first need.
class Faces
{
public:
    // m_fonts and m_opened run parallel to the chain's entries. They take their length from
    // m_chain, which must therefore stay declared before them.
    Faces(const std::string& font, int pixelSize, CjkStyle textStyle)
        : m_chain(FontCache::instance().chainFor(font)), m_size(pixelSize), m_textStyle(static_cast<int>(textStyle)),
          m_fonts(m_chain.entries.size(), nullptr), m_opened(m_chain.entries.size(), false)
    {
    }

    size_t count() const { return m_fonts.size(); }

    TTF_Font* font(size_t i)
    {
        // Also catches a face of -1 cast to size_t, which becomes a huge index.
        if (i >= m_fonts.size())
            return nullptr;
        // A null pointer alone could mean not tried or failed; the separate flag keeps a face that
        // failed to open from being tried for every character.
        if (!m_opened[i])
        {
            m_fonts[i] = FontCache::instance().open(m_chain.entries[i].face, m_size);
            m_opened[i] = true;
        }
        return m_fonts[i];
    }

    // First usable face, for metrics and for characters no face has.
    int primary()
    {
        for (size_t i = 0; i < count(); ++i)
            if (font(i))
                return static_cast<int>(i);
        return -1;
    }

    bool isColor(size_t i) const { return i < m_chain.entries.size() && m_chain.entries[i].colorEmoji; }

    // 1 for outline faces; the bitmap face's glyphs are scaled to the text's size.
    float scale(size_t i)
    {
        TTF_Font* f = font(i);
        // The height is tested because it is the divisor below.
        if (!f || !isColor(i) || TTF_FontHeight(f) <= 0)
            return 1.0f;
        // For a text size of 20 and a bitmap face 117 high: 20 * 1.17 / 117 = 0.2.
        return static_cast<float>(m_size) * kEmojiEm / static_cast<float>(TTF_FontHeight(f));
    }
    // The index must belong to a face that opened, since its font is passed on untested. Runs meet
    // this, as their faces come from pick() or primary().
    int ascent(size_t i) { return static_cast<int>(std::lround(TTF_FontAscent(font(i)) * scale(i))); }
    // SDL2_ttf reports the descent as a negative number, so it is negated into a distance below
    // the baseline.
    int descent(size_t i) { return static_cast<int>(std::lround(-TTF_FontDescent(font(i)) * scale(i))); }

    // The face for a character, or -1 when no face has it.
    int pick(char32_t cp)
    {
        // Colour faces come first for emoji, wherever they stand in the chain. If none has the
        // character, the general search below still runs.
        if (FontCache::isEmoji(cp))
            for (size_t i = 0; i < count(); ++i)
            {
                TTF_Font* f = isColor(i) ? font(i) : nullptr;
                if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)))
                    return static_cast<int>(i);
            }
        // A negative result means the character does not settle the style, so the style of the
        // whole text decides.
        int wanted = FontCache::styleForCodepoint(cp);
        if (wanted < 0)
            wanted = m_textStyle;
        // First pass keeps to the CJK face of the wanted style; the second takes any face.
        for (int pass = 0; pass < 2; ++pass)
        {
            for (size_t i = 0; i < count(); ++i)
            {
                // A negative style marks a face not tied to a CJK style, which takes part in both
                // passes. With faces of style -1, 0 and 1 and style 1 wanted, a Han character
                // found in the last two comes from the third; if only the second has it, the
                // second pass finds it.
                const int style = m_chain.entries[i].cjkStyle;
                if (pass == 0 && style >= 0 && style != wanted)
                    continue;
                TTF_Font* f = font(i);
                if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)))
                    return static_cast<int>(i);
            }
        }
        return -1;
    }

private:
    FontChain m_chain;
    int m_size;
    int m_textStyle;
    std::vector<TTF_Font*> m_fonts;
    std::vector<bool> m_opened;
};

// Neighbouring characters of one face, rendered by a single call. The width is in final pixels,
// after scaling.
struct Run
{
    int face;
    std::string utf8;
    int width = 0;
};

class Layout
{
public:
    Layout(const std::u32string& text, Faces& faces, bool& allFound) : m_text(text), m_faces(faces)
    {
        m_primary = faces.primary();
        // Starting from the primary face leaves no entry unset, even in a text made only of
        // spaces.
        m_face.assign(text.size(), m_primary);
        // Spaces take the face of the character before them, so they never split a run.
        std::vector<bool> decided(text.size(), false);
        for (size_t i = 0; i < text.size(); ++i)
        {
            const char32_t cp = text[i];
            if (isSpace(cp) || cp == '\n' || isJoiner(cp))
                continue;
            const int face = faces.pick(cp);
            // The flag is only ever cleared here, so the caller's starting value stands when every
            // character is found. The character itself stays undecided and takes a neighbour's
            // face below.
            if (face < 0)
                allFound = false;
            else
            {
                m_face[i] = face;
                decided[i] = true;
            }
        }
        int last = -1;
        // In "A 漢 B" with Latin in face 0 and Han in face 2, the faces become 0 0 2 2 0: each
        // space joins the run before it.
        for (size_t i = 0; i < text.size(); ++i)
        {
            if (decided[i])
                last = m_face[i];
            else if (last >= 0)
                m_face[i] = last;
        }
        // Leading spaces of the text: the face of the first decided character.
        int first = -1;
        for (size_t i = 0; i < text.size() && first < 0; ++i)
            if (decided[i])
                first = m_face[i];
        // Stops at the first decided character. If there is none, the primary face remains.
        for (size_t i = 0; i < text.size() && !decided[i]; ++i)
            if (first >= 0)
                m_face[i] = first;
    }

    int primary() const { return m_primary; }

    std::vector<Run> runs(size_t begin, size_t end)
    {
        std::vector<Run> out;
        for (size_t i = begin; i < end; ++i)
        {
            const int face = m_face[i];
            // A run ends only where the face changes, so later text in an earlier face starts a
            // new one.
            if (out.empty() || out.back().face != face)
                out.push_back(Run{face, std::string(), 0});
            out.back().utf8 += utf8::encode(m_text[i]);
        }
        for (Run& run : out)
        {
            int h = 0;
            TTF_Font* f = m_faces.font(static_cast<size_t>(run.face));
            // A run that cannot be measured counts as 0 wide, so the next one starts at the same
            // place.
            if (!f || TTF_SizeUTF8(f, run.utf8.c_str(), &run.width, &h) != 0)
                run.width = 0;
            // Uses the same factor that compositeColor() draws with, so the pen moves by the
            // shrunk width: 100 at a scale of 0.2 becomes 20.
            run.width = static_cast<int>(std::lround(run.width * m_faces.scale(static_cast<size_t>(run.face))));
        }
        return out;
    }

    int width(size_t begin, size_t end)
    {
        // Builds and measures the runs afresh on each call, which makes this the costly part of
        // wrapping.
        int w = 0;
        for (const Run& run : runs(begin, end))
            w += run.width;
        return w;
    }

    // End of the piece starting at i that a line may not be broken inside.
    size_t segmentEnd(size_t i, size_t paragraphEnd) const
    {
        // "Hello world" from 0 gives 6, the word and its space. In "你好，世" the piece at 1 ends at
        // 3, because the comma stays with 好.
        size_t j = i;
        if (isHanOrKana(m_text[j]))
            ++j;
        else
            while (j < paragraphEnd && !isSpace(m_text[j]) && !isHanOrKana(m_text[j]))
                ++j;
        // On a space the loop above does not move. wrap() relies on the result being greater than
        // i, or it would not advance.
        if (j == i)
            ++j;
        while (j < paragraphEnd && isClosingPunctuation(m_text[j]))
            ++j;
        // Trailing spaces belong to the piece, and wrap() trims them before measuring, so they
        // cannot push a word to the next line.
        while (j < paragraphEnd && isSpace(m_text[j]))
            ++j;
        return j;
    }

    size_t trimEnd(size_t begin, size_t end) const
    {
        while (end > begin && isSpace(m_text[end - 1]))
            --end;
        return end;
    }

    // Lines of one paragraph [begin, end) as index ranges.
    void wrap(size_t begin, size_t end, int maxWidth, std::vector<std::pair<size_t, size_t>>& lines)
    {
        // An empty paragraph still adds an empty range, which keeps blank lines between
        // paragraphs.
        if (maxWidth <= 0 || begin == end)
        {
            lines.emplace_back(begin, end);
            return;
        }
        size_t start = begin;
        while (start < end)
        {
            // Continuation lines lose their leading spaces, while the first line of a paragraph
            // keeps its indent.
            if (start > begin)
                while (start < end && isSpace(m_text[start]))
                    ++start;
            if (start >= end)
                break;
            size_t lineEnd = start;
            // Adds pieces while the line fits, measuring from its start each time because runs can
            // span pieces. If the widths add up to 40, 70 and 120 against a maximum of 100, the
            // line ends after the second piece.
            for (size_t i = start; i < end;)
            {
                const size_t j = segmentEnd(i, end);
                if (width(start, trimEnd(start, j)) > maxWidth)
                    break;
                lineEnd = j;
                i = j;
            }
            if (lineEnd == start)
            {
                // One piece wider than the line: cut it between characters.
                lineEnd = start + 1;
                while (lineEnd < end && width(start, lineEnd + 1) <= maxWidth)
                    ++lineEnd;
            }
            // The stored range is trimmed but `start` moves to the untrimmed end, so the spaces at
            // the break appear on neither line.
            lines.emplace_back(start, trimEnd(start, lineEnd));
            start = lineEnd;
        }
    }

    const std::vector<int>& faces() const { return m_face; }

private:
    const std::u32string& m_text;
    Faces& m_faces;
    std::vector<int> m_face;
    int m_primary = -1;
};

// Adds a run's glyph coverage to the picture.
void composite(Image& image, SDL_Surface* surface, int left, int top)
{
    // The conversion puts alpha in the top 8 bits of each pixel. It returns a new surface, freed
    // at the end; the one passed in remains the caller's to free.
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb)
        return;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y)
    {
        const int iy = top + y;
        // Text larger than its box can start at negative positions, so whatever falls outside the
        // picture is dropped.
        if (iy < 0 || iy >= image.height)
            continue;
        // The pitch is counted in bytes and may exceed four times the width, so rows are stepped
        // in bytes before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
        {
            const int ix = left + x;
            if (ix < 0 || ix >= image.width)
                continue;
            const unsigned a = row[x] >> 24;
            if (a == 0)
                continue;
            uint8_t* p = &image.pixels[(static_cast<size_t>(iy) * image.width + ix) * 4];
            const unsigned d = p[3];
            // Runs may overlap, so coverage accumulates without passing 255: 128 over 128 gives
            // 128 + 128 * 127 / 255 = 191.
            const auto out = static_cast<uint8_t>(a + d * (255 - a) / 255);
            // Equal channels make premultiplied white, which takes on the label's colour when it
            // is drawn.
            p[0] = p[1] = p[2] = p[3] = out;
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != surface)
        SDL_FreeSurface(argb);
}

// Lays a run's coloured glyphs over the colour picture, shrunk by `scale` (an area average).
void compositeColor(Image& image, SDL_Surface* surface, float scale, int left, int top)
{
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb || scale <= 0.0f)
        return;
    SDL_LockSurface(argb);
    // At least one pixel each way, as both sizes are divisors below.
    const int w = std::max(1, static_cast<int>(std::lround(argb->w * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(argb->h * scale)));
    for (int dy = 0; dy < h; ++dy)
    {
        const int iy = top + dy;
        if (iy < 0 || iy >= image.height)
            continue;
        // The source rows averaged into this row. Shrinking 10 rows to 4 gives the ranges 0-2,
        // 2-5, 5-7 and 7-10, each without its end. The max() keeps one row in the range when the
        // scale is above 1.
        const int sy0 = dy * argb->h / h, sy1 = std::max(sy0 + 1, (dy + 1) * argb->h / h);
        for (int dx = 0; dx < w; ++dx)
        {
            const int ix = left + dx;
            if (ix < 0 || ix >= image.width)
                continue;
            const int sx0 = dx * argb->w / w, sx1 = std::max(sx0 + 1, (dx + 1) * argb->w / w);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy)
            {
                const auto* row =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + sy * argb->pitch);
                for (int sx = sx0; sx < sx1; ++sx)
                {
                    const uint32_t p = row[sx];
                    const unsigned a = p >> 24;
                    // Colours are weighted by alpha before averaging, so hidden colours of
                    // transparent pixels do not bleed into the edges.
                    sum[0] += ((p >> 16) & 255) * a / 255;
                    sum[1] += ((p >> 8) & 255) * a / 255;
                    sum[2] += (p & 255) * a / 255;
                    sum[3] += a;
                }
            }
            const unsigned n = static_cast<unsigned>((sy1 - sy0) * (sx1 - sx0));
            const unsigned a = sum[3] / n;
            if (a == 0)
                continue;
            uint8_t* d = &image.pixels[(static_cast<size_t>(iy) * image.width + ix) * 4];
            // The sums are already premultiplied, so they are laid over the picture without
            // multiplying by alpha again.
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(std::min(255u, sum[c] / n + d[c] * (255 - a) / 255));
            d[3] = static_cast<uint8_t>(a + d[3] * (255 - a) / 255);
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != surface)
        SDL_FreeSurface(argb);
}

} // namespace

TtfTextResult renderTtfText(const TtfTextRequest& request)
{
    TtfTextResult result;
    std::u32string text = utf8::decode(request.text);
    // Carriage returns go first, so that "\r\n" counts as a single line break.
    text.erase(std::remove(text.begin(), text.end(), U'\r'), text.end());
    text.erase(std::remove_if(text.begin(), text.end(), isPresentationSelector), text.end());
    std::replace(text.begin(), text.end(), U'\t', U' ');

    // Faces are opened at whole pixel sizes: 19.6 becomes 20, and 0.4 rounds to 0 and is raised to
    // 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(request.size)));
    // A value outside the enum's range, such as the -1 of a label without a chosen style, lets the
    // text decide.
    const CjkStyle style = request.cjkStyle >= 0 && request.cjkStyle <= static_cast<int>(CjkStyle::TraditionalChinese)
                               ? static_cast<CjkStyle>(request.cjkStyle)
                               : FontCache::instance().styleForText(text);
    Faces faces(request.font, pixelSize, style);
    Layout layout(text, faces, result.allGlyphsFound);
    TTF_Font* primary = layout.primary() >= 0 ? faces.font(static_cast<size_t>(layout.primary())) : nullptr;
    // With no usable face there is nothing to measure or draw with, so only an empty text counts
    // as fully found.
    if (!primary)
    {
        result.allGlyphsFound = text.empty();
        return result;
    }

    // Lines.
    const int maxWidth = request.box.width > 0.0f ? static_cast<int>(std::floor(request.box.width)) : 0;
    std::vector<std::pair<size_t, size_t>> lines;
    size_t paragraph = 0;
    // Runs one step past the last character to close the final paragraph. "a\nb" gives [0,1) and
    // [2,3), and "a\n" ends with the empty [2,2), a blank last line.
    for (size_t i = 0; i <= text.size(); ++i)
    {
        if (i == text.size() || text[i] == '\n')
        {
            layout.wrap(paragraph, i, maxWidth, lines);
            paragraph = i + 1;
        }
    }
    // The loop adds one empty range even for an empty text, which must report zero lines.
    if (text.empty())
        lines.clear();

    struct LineInfo
    {
        std::vector<Run> runs;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };
    std::vector<LineInfo> infos;
    int textWidth = 0;
    int textHeight = 0;
    for (const auto& range : lines)
    {
        LineInfo info;
        info.runs = layout.runs(range.first, range.second);
        // Starting from the primary face's metrics gives a line without runs a normal height.
        int ascent = TTF_FontAscent(primary);
        int descent = -TTF_FontDescent(primary);
        for (const Run& run : info.runs)
        {
            info.width += run.width;
            ascent = std::max(ascent, faces.ascent(static_cast<size_t>(run.face)));
            descent = std::max(descent, faces.descent(static_cast<size_t>(run.face)));
        }
        info.ascent = ascent;
        // Tall fallback glyphs can need more than the line skip: a skip of 23 with an ascent of 18
        // and a descent of 6 gives 24.
        info.height = std::max(TTF_FontLineSkip(primary), ascent + descent);
        textWidth = std::max(textWidth, info.width);
        infos.push_back(std::move(info));
    }
    // One line height for the whole text, so a paragraph mixing scripts keeps an even rhythm.
    int lineAscent = 0, lineHeight = 0;
    for (const LineInfo& info : infos)
    {
        lineAscent = std::max(lineAscent, info.ascent);
        lineHeight = std::max(lineHeight, info.height);
    }
    for (LineInfo& info : infos)
    {
        info.ascent = lineAscent;
        info.height = lineHeight;
    }
    textHeight = lineHeight * static_cast<int>(infos.size());
    result.lineCount = static_cast<int>(infos.size());
    result.textSize = Size(static_cast<float>(textWidth), static_cast<float>(textHeight));

    const int width = request.box.width > 0.0f ? static_cast<int>(std::ceil(request.box.width)) : textWidth;
    const int height = request.box.height > 0.0f ? static_cast<int>(std::ceil(request.box.height)) : textHeight;
    if (width <= 0 || height <= 0)
        return result;
    result.image = Image(width, height);

    int top = 0;
    // A text taller than its box gets a negative start: 140 in a box of 100 gives -20 for Center
    // and -40 for Bottom, and the surplus is clipped.
    if (request.vAlign == TextVAlignment::Center)
        top = (height - textHeight) / 2;
    else if (request.vAlign == TextVAlignment::Bottom)
        top = height - textHeight;

    const SDL_Color white{255, 255, 255, 255};
    for (const LineInfo& line : infos)
    {
        int x = 0;
        if (request.hAlign == TextHAlignment::Center)
            x = (width - line.width) / 2;
        else if (request.hAlign == TextHAlignment::Right)
            x = width - line.width;
        // The runs of a line share this baseline. Each is placed higher by its own face's ascent,
        // which lines up faces of different heights.
        const int baseline = top + line.ascent;
        for (const Run& run : line.runs)
        {
            TTF_Font* f = faces.font(static_cast<size_t>(run.face));
            // Runs of plain spaces are not rendered and only move x.
            bool blank = true;
            for (char c : run.utf8)
                blank = blank && c == ' ';
            const size_t face = static_cast<size_t>(run.face);
            if (f && !blank && faces.isColor(face))
            {
                // If rendering fails the run is left out, but x still moves by its width, so the
                // rest of the line keeps its place.
                if (SDL_Surface* surface = TTF_RenderUTF8_Blended(f, run.utf8.c_str(), white))
                {
                    // Created at the first colour run, so a text without colour glyphs returns an
                    // empty picture and Label drops its colour texture.
                    if (result.colorImage.empty())
                        result.colorImage = Image(width, height);
                    compositeColor(result.colorImage, surface, faces.scale(face), x, baseline - faces.ascent(face));
                    SDL_FreeSurface(surface);
                }
            }
            else if (f && !blank)
            {
                if (SDL_Surface* surface = TTF_RenderUTF8_Blended(f, run.utf8.c_str(), white))
                {
                    composite(result.image, surface, x, baseline - TTF_FontAscent(f));
                    SDL_FreeSurface(surface);
                }
            }
            x += run.width;
        }
        top += line.height;
    }
    return result;
}

} // namespace eng
