#pragma once

#include "engine/text/CjkStyle.h"
#include "engine/text/FontLocator.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// The faces a text is drawn with, in order: the requested font, Liberation Sans, the Noto Sans
// CJK faces, DejaVu Sans, Noto Color Emoji. A glyph comes from the first face that has it; among
// the CJK faces, Hangul prefers the Korean face, kana the Japanese one and Han the text's own
// style; an emoji prefers the colour face, so it is drawn in colour wherever that face exists.
struct FontChain
{
    struct Entry
    {
        FontFace face;
        int cjkStyle = -1; // a CjkStyle for the Noto faces, -1 otherwise
        bool colorEmoji = false;
    };
    std::vector<Entry> entries;
};

// Opens TrueType faces through SDL2_ttf once per size and keeps them for the run.
class FontCache
{
public:
    static FontCache& instance();
    ~FontCache();

    // A font name is a file found by FileUtils, an absolute path, or a family name for fontconfig
    // ("Arial", and "fonts/arial.ttf" when no such file ships).
    FontFace resolve(const std::string& fontNameOrFile);
    FontChain chainFor(const std::string& fontNameOrFile);
    // Null when the face cannot be opened.
    TTF_Font* open(const FontFace& face, int pixelSize);

    // Han-only text is drawn in this style (the device language decides; default Simplified).
    void setPreferredCjkStyle(CjkStyle style) { eng::setPreferredCjkStyle(style); }
    CjkStyle getPreferredCjkStyle() const { return eng::getPreferredCjkStyle(); }
    // Kana make a text Japanese, Hangul Korean; otherwise the preferred style.
    CjkStyle styleForText(const std::u32string& text) const;
    static int styleForCodepoint(char32_t cp); // -1 when the script does not decide
    // Pictographs that have a colour form (faces, objects, flags, the emoji symbols).
    static bool isEmoji(char32_t cp);

    // Closes every open font (between tests; fonts reopen on demand).
    void clear();

private:
    FontCache();
    FontFace family(const std::string& name, bool exact);
    const std::vector<unsigned char>* bytesOf(const std::string& path);

    std::map<std::string, FontFace> m_resolved;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> m_open;
    std::map<std::string, std::vector<unsigned char>> m_bytes; // fonts read from a resource archive
    bool m_ttfReady = false;
};

} // namespace eng
