/*
 * Turns a string into something drawable: one rendered texture for TrueType, or a list of glyph
 * quads for the bitmap-font kinds. The factories fill in the fields first and call refresh() last,
 * because the layout reads kind, font, dimensions and text together. Setters that affect layout
 * return early when nothing changes and otherwise call refresh() again, which replaces the stored
 * size, line count and picture or quads that draw() reads. Colour and opacity stay out of the
 * layout and are combined at draw time, so changing them costs no new layout.
 */
#include "engine/text/Label.h"

#include "engine/text/BitmapFont.h"
#include "engine/text/TtfTextRenderer.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace eng {

Label::Label()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Ptr<Label> Label::createWithTTF(const std::string& text, const std::string& font, float size, const Size& dimensions,
                                TextHAlignment hAlign, TextVAlignment vAlign)
{
    Ptr<Label> label(new Label());
    label->m_kind = Kind::TrueType;
    label->m_font = font;
    // A size that is not positive becomes 1, and so does NaN, since the comparison fails for it.
    label->m_fontSize = size > 0.0f ? size : 1.0f;
    label->m_dimensions = dimensions;
    label->m_hAlign = hAlign;
    label->m_vAlign = vAlign;
    label->m_text = text;
    label->refresh();
    return label;
}

Ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    // The label gets the TrueType kind, so setFontSize() and setCjkStyle() work on it too.
    return createWithTTF(text, font, size, dimensions, hAlign, vAlign);
}

Ptr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                                   float maxLineWidth)
{
    std::shared_ptr<const BitmapFont> font = BitmapFont::loadFnt(fntFile);
    // This test must stay ahead of the label: layoutBitmap() dereferences m_bitmapFont unchecked.
    if (!font)
        return nullptr;
    Ptr<Label> label(new Label());
    label->m_kind = Kind::BitmapFont;
    label->m_font = fntFile;
    label->m_bitmapFont = font;
    label->m_hAlign = hAlign;
    // Only the width is limited, and a height of 0 lets the label grow with its lines. A negative
    // maximum counts as 0, which means no wrapping.
    label->m_dimensions = Size(std::max(0.0f, maxLineWidth), 0.0f);
    label->m_text = text;
    label->refresh();
    return label;
}

Ptr<Label> Label::createWithCharMap(const std::string& pngFile, int itemWidth, int itemHeight, int startChar)
{
    // The start is clamped before the cast because char32_t is unsigned: -1 would turn into a huge
    // code point.
    std::shared_ptr<const BitmapFont> font =
        BitmapFont::makeCharMap(pngFile, itemWidth, itemHeight, static_cast<char32_t>(std::max(0, startChar)));
    if (!font)
        return nullptr;
    Ptr<Label> label(new Label());
    label->m_kind = Kind::CharMap;
    label->m_font = pngFile;
    label->m_bitmapFont = font;
    // The text is still empty here, so this yields no quads and zero lines until setString() is
    // called.
    label->refresh();
    return label;
}

void Label::setString(const std::string& text)
{
    // Worth testing first, since a TrueType refresh renders the whole string and updates its
    // texture.
    if (text == m_text)
        return;
    m_text = text;
    refresh();
}

void Label::setDimensions(float width, float height)
{
    // Clamped before the comparison, so a width of -5 on a label that already has 0 causes no new
    // layout.
    const Size dims(std::max(0.0f, width), std::max(0.0f, height));
    if (dims == m_dimensions)
        return;
    m_dimensions = dims;
    refresh();
}

void Label::setAlignment(TextHAlignment hAlign)
{
    setAlignment(hAlign, m_vAlign);
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign)
{
    if (hAlign == m_hAlign && vAlign == m_vAlign)
        return;
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    refresh();
}

void Label::setFontSize(float size)
{
    // Glyphs of the bitmap kinds come at the size of their picture. A size of 0 or less is ignored
    // here, while createWithTTF() turns it into 1.
    if (m_kind != Kind::TrueType || size <= 0.0f || size == m_fontSize)
        return;
    m_fontSize = size;
    refresh();
}

void Label::setCjkStyle(CjkStyle style)
{
    // The field is an int so that it can hold -1, no style chosen, in which case renderTtfText()
    // derives one from the text.
    if (m_kind != Kind::TrueType || m_cjkStyle == static_cast<int>(style))
        return;
    m_cjkStyle = static_cast<int>(style);
    refresh();
}

void Label::refresh()
{
    if (m_kind == Kind::TrueType)
        layoutTrueType();
    else
        layoutBitmap();
}

void Label::layoutTrueType()
{
    // Everything the renderer needs travels in the request. An existing texture object is updated
    // in place and a new one is made only when there is none.
    TtfTextRequest request;
    request.text = m_text;
    request.font = m_font;
    request.size = m_fontSize;
    request.box = m_dimensions;
    request.hAlign = m_hAlign;
    request.vAlign = m_vAlign;
    request.cjkStyle = m_cjkStyle;
    TtfTextResult result = renderTtfText(request);

    m_allGlyphsFound = result.allGlyphsFound;
    m_renderedSize = result.textSize;
    m_lineCount = result.lineCount;
    // Handled apart from the main picture: when the new string has no colour glyphs the old
    // texture must go, or draw() would keep showing the previous emoji.
    if (result.colorImage.empty())
        m_colorTexture.reset();
    else if (m_colorTexture)
        m_colorTexture->updatePremultiplied(std::move(result.colorImage));
    else
        m_colorTexture = Texture2D::createWithPremultipliedImage(std::move(result.colorImage));
    if (result.image.empty())
        m_texture.reset();
    else if (m_texture)
        m_texture->updatePremultiplied(std::move(result.image));
    else
        m_texture = Texture2D::createWithPremultipliedImage(std::move(result.image));

    // Each axis falls back on its own: dimensions of 200 x 0 with a text of 150 x 48 give a
    // content size of 200 x 48.
    const float width = m_dimensions.width > 0.0f ? m_dimensions.width : m_renderedSize.width;
    const float height = m_dimensions.height > 0.0f ? m_dimensions.height : m_renderedSize.height;
    setContentSize(Size(width, height));
}

void Label::layoutBitmap()
{
    // Works in three passes: break the text into lines, measure each line, then place a quad per
    // glyph. The quads are rebuilt from nothing every time.
    m_quads.clear();
    m_allGlyphsFound = true;
    const BitmapFont& font = *m_bitmapFont;
    const std::u32string text = utf8::decode(m_text);
    const float lineHeight = static_cast<float>(font.lineHeight());
    const float maxWidth = m_dimensions.width;

    auto advanceOf = [&font](char32_t cp) {
        if (const BitmapFont::Glyph* g = font.glyph(cp))
            return static_cast<float>(g->xAdvance);
        // Whitespace without a glyph still takes room.
        return cp == ' ' ? static_cast<float>(font.lineHeight()) / 3.0f : 0.0f;
    };

    // Break into lines: '\n', and at spaces when a line would pass the maximum width.
    std::vector<std::u32string> lines(1);
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char32_t cp = text[i];
        if (cp == '\r')
            continue;
        if (cp == '\n')
        {
            lines.emplace_back();
            continue;
        }
        lines.back().push_back(cp);
        if (maxWidth > 0.0f)
        {
            // The character is already in the line, so the line is measured whole, including the
            // one that may overflow it.
            float w = 0.0f;
            for (char32_t c : lines.back())
                w += advanceOf(c);
            // A lone character stays even when it is too wide; moving it on would leave an empty
            // line behind.
            if (w > maxWidth && lines.back().size() > 1)
            {
                std::u32string& line = lines.back();
                const size_t space = line.find_last_of(U' ');
                std::u32string rest;
                // With "aa bb" overflowing at the last b, the line becomes "aa" and "bb" moves on,
                // the space being dropped. A space at index 0 does not count, as breaking there
                // would leave an empty line.
                if (space != std::u32string::npos && space > 0)
                {
                    rest = line.substr(space + 1);
                    line.erase(space);
                }
                else
                {
                    rest = line.substr(line.size() - 1);
                    line.pop_back();
                }
                // This may reallocate the vector and leave `line` dangling, so `rest` is cut out
                // beforehand and `line` is not used afterwards.
                lines.push_back(rest);
            }
        }
    }

    std::vector<float> widths;
    float textWidth = 0.0f;
    for (const std::u32string& line : lines)
    {
        float w = 0.0f;
        for (size_t i = 0; i < line.size(); ++i)
        {
            w += advanceOf(line[i]);
            // Kerning belongs to a pair, so the last character of a line adds none.
            if (i + 1 < line.size())
                w += static_cast<float>(font.kerning(line[i], line[i + 1]));
        }
        widths.push_back(w);
        textWidth = std::max(textWidth, w);
    }
    const float textHeight = lineHeight * static_cast<float>(lines.size());
    const float width = maxWidth > 0.0f ? maxWidth : textWidth;
    const float height = m_dimensions.height > 0.0f ? m_dimensions.height : textHeight;

    // The upper edge of the first line, with y pointing up. For a height of 100 and a text height
    // of 60, Top gives 100, Center 80 and Bottom 60.
    float top = height;
    if (m_vAlign == TextVAlignment::Center)
        top = height - (height - textHeight) / 2.0f;
    else if (m_vAlign == TextVAlignment::Bottom)
        top = textHeight;

    for (size_t l = 0; l < lines.size(); ++l)
    {
        const std::u32string& line = lines[l];
        float pen = 0.0f;
        if (m_hAlign == TextHAlignment::Center)
            pen = (width - widths[l]) / 2.0f;
        else if (m_hAlign == TextHAlignment::Right)
            pen = width - widths[l];
        const float lineTop = top - lineHeight * static_cast<float>(l);
        for (size_t i = 0; i < line.size(); ++i)
        {
            const char32_t cp = line[i];
            const BitmapFont::Glyph* g = font.glyph(cp);
            // No quad is made, but the pen still moves by advanceOf(). Spaces and tabs do not
            // count as missing glyphs.
            if (!g)
            {
                if (cp != ' ' && cp != '\t')
                    m_allGlyphsFound = false;
                pen += advanceOf(cp);
                continue;
            }
            Texture2D* page = font.page(g->page);
            // A glyph without area, such as a space, only moves the pen. Testing the page here
            // also means that draw() finds no quad that lacked one at layout time.
            if (g->width > 0 && g->height > 0 && page)
            {
                Quad q;
                const float x = pen + static_cast<float>(g->xOffset);
                // The offset counts downwards from the line's top, while the rectangle starts at
                // its lower edge: a line top of 80, an offset of 5 and a height of 20 give y = 55.
                const float glyphTop = lineTop - static_cast<float>(g->yOffset);
                q.rect = Rect(x, glyphTop - static_cast<float>(g->height), static_cast<float>(g->width),
                              static_cast<float>(g->height));
                // Texture coordinates are fractions of the page: a glyph at x = 32, 16 wide, on a
                // page of 256 spans 0.125 to 0.1875.
                const float pw = static_cast<float>(page->getPixelsWide());
                const float ph = static_cast<float>(page->getPixelsHigh());
                q.uv = UvRect{static_cast<float>(g->x) / pw, static_cast<float>(g->y) / ph,
                              static_cast<float>(g->x + g->width) / pw, static_cast<float>(g->y + g->height) / ph};
                q.page = g->page;
                m_quads.push_back(q);
            }
            pen += static_cast<float>(g->xAdvance);
            if (i + 1 < line.size())
                pen += static_cast<float>(font.kerning(cp, line[i + 1]));
        }
    }

    // Even an empty text leaves one empty line in `lines`, so count and size are set to zero
    // explicitly and the content size falls back to the dimensions.
    m_lineCount = m_text.empty() ? 0 : static_cast<int>(lines.size());
    m_renderedSize = m_text.empty() ? Size() : Size(textWidth, textHeight);
    if (m_text.empty())
        m_quads.clear();
    setContentSize(m_text.empty() ? m_dimensions : Size(width, height));
}

Color4B Label::drawColor() const
{
    const Color3B& node = getDisplayedColor();
    // Channels multiply as fractions of 255: 128 with 128 gives 128 * 128 / 255 = 64. The tint
    // comes first, then the result is premultiplied by the combined alpha.
    const Color3B tinted(static_cast<uint8_t>(m_textColor.r * node.r / 255),
                         static_cast<uint8_t>(m_textColor.g * node.g / 255),
                         static_cast<uint8_t>(m_textColor.b * node.b / 255));
    return Renderer::premultiplied(tinted, static_cast<uint8_t>(m_textColor.a * getDisplayedOpacity() / 255));
}

void Label::draw(Renderer& renderer, const glm::mat4& transform)
{
    const Color4B color = drawColor();
    if (color.a == 0)
        return;
    DrawState state;
    state.blend = m_blend;
    if (m_kind == Kind::TrueType)
    {
        if (!m_texture)
            return;
        // The quad takes the picture's own pixel size, not the content size, so the text is not
        // stretched. A height of 50.5 is rendered as 51 rows, and the rectangle then starts at y =
        // -0.5.
        const float w = static_cast<float>(m_texture->getPixelsWide());
        const float h = static_cast<float>(m_texture->getPixelsHigh());
        state.texture = m_texture.get();
        // Top-aligned: the picture is as high as the text, or as the dimensions.
        const Rect rect(0.0f, getContentSize().height - h, w, h);
        renderer.drawQuad(state, transform, rect, UvRect(), color);
        if (m_colorTexture)
        {
            // Emoji keep their colours: only the label's transparency applies to them.
            state.texture = m_colorTexture.get();
            // The same rectangle fits because renderTtfText() makes both pictures equally large.
            // The alpha in `color` already combines the text's and the node's.
            renderer.drawQuad(state, transform, rect, UvRect(), Renderer::premultiplied(Color3B::white(), color.a));
        }
        return;
    }
    for (const Quad& q : m_quads)
    {
        state.texture = m_bitmapFont->page(q.page);
        renderer.drawQuad(state, transform, q.rect, q.uv, color);
    }
}

} // namespace eng
