#pragma once

#include "engine/base/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontCache.h"
#include "engine/text/TextAlignment.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class BitmapFont;

// A text node. TrueType labels draw through SDL2_ttf with a fallback chain (Latin, Cyrillic,
// Hangul, kana and Han in one label) and are rendered to a texture once per change; bitmap-font
// and character-map labels draw glyph quads from their pictures. The content size is the
// dimensions when given, else the size of the text; the anchor is the centre.
class Label : public Node
{
public:
    enum class Kind { TrueType, BitmapFont, CharMap };

    // `font`: a file found through the search folders, or a family name ("Arial").
    // A zero width in `dimensions` means no wrapping; a zero height, as high as the text.
    static Ptr<Label> createWithTTF(const std::string& text, const std::string& font, float size,
                                    const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Left,
                                    TextVAlignment vAlign = TextVAlignment::Top);
    static Ptr<Label> createWithSystemFont(const std::string& text, const std::string& font, float size,
                                           const Size& dimensions = Size(),
                                           TextHAlignment hAlign = TextHAlignment::Left,
                                           TextVAlignment vAlign = TextVAlignment::Top);
    // AngelCode text .fnt; null when the font cannot be read.
    static Ptr<Label> createWithBMFont(const std::string& fntFile, const std::string& text,
                                       TextHAlignment hAlign = TextHAlignment::Left, float maxLineWidth = 0.0f);
    // A picture of equal cells holding the characters from `startChar` on, row by row.
    static Ptr<Label> createWithCharMap(const std::string& pngFile, int itemWidth, int itemHeight, int startChar);

    const char* typeName() const override { return "Label"; }
    std::string getDisplayedText() const override { return m_text; }
    Kind getKind() const { return m_kind; }

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    // Multiplies with the node colour; default white.
    void setTextColor(const Color4B& color) { m_textColor = color; }
    const Color4B& getTextColor() const { return m_textColor; }

    void setDimensions(float width, float height);
    Size getDimensions() const { return m_dimensions; }
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    void setMaxLineWidth(float width) { setDimensions(width, 0.0f); }
    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }

    // TrueType labels only.
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    const std::string& getFontName() const { return m_font; }
    // The glyph forms of Han characters for this label alone (a language's own name in a list
    // of languages); otherwise they follow the text's script or the preferred style.
    void setCjkStyle(CjkStyle style);

    // Whether every character was found in some font (TrueType: the chain; bitmap: the glyphs).
    bool allGlyphsFound() const { return m_allGlyphsFound; }
    // The extent of the text itself, whatever the dimensions.
    Size getRenderedSize() const { return m_renderedSize; }
    int getStringNumLines() const { return m_lineCount; }
    // TrueType: the rendered text; null for an empty text and for bitmap labels.
    Texture2D* getTexture() const { return m_texture.get(); }
    // TrueType: the glyphs drawn in their own colours (colour emoji), untinted; null when none.
    Texture2D* getColorTexture() const { return m_colorTexture.get(); }

    void setBlendMode(BlendMode blend) { m_blend = blend; }

    void draw(Renderer& renderer, const glm::mat4& transform) override;

protected:
    Label();

private:
    struct Quad
    {
        Rect rect;   // in the label, y up
        UvRect uv;
        int page = 0;
    };

    void refresh();
    void layoutTrueType();
    void layoutBitmap();
    Color4B drawColor() const;

    Kind m_kind = Kind::TrueType;
    std::string m_text;
    std::string m_font;
    float m_fontSize = 20.0f;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    Color4B m_textColor{255, 255, 255, 255};
    BlendMode m_blend = BlendMode::Normal;
    int m_cjkStyle = -1;

    Ptr<Texture2D> m_texture;                 // TrueType
    Ptr<Texture2D> m_colorTexture;            // TrueType glyphs in their own colours (emoji)
    std::shared_ptr<const BitmapFont> m_bitmapFont;
    std::vector<Quad> m_quads;                // bitmap and character-map fonts

    Size m_renderedSize;
    int m_lineCount = 0;
    bool m_allGlyphsFound = true;
};

} // namespace eng
