#include "engine/text/FontCache.h"

#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <strings.h>
#include <sys/stat.h>

namespace eng {

namespace {

bool isFile(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "fonts/arial.ttf" -> "arial"
std::string familyFromFileName(const std::string& name)
{
    // Without a separator npos + 1 wraps to 0, so the whole name is kept.
    std::string base = name.substr(name.find_last_of("/\\") + 1);
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        base = base.substr(0, dot);
    return base;
}

// The order must match CjkStyle, because chainFor() stores the array index as the style.
const char* const kCjkFamilies[4] = {"Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC",
                                     "Noto Sans CJK TC"};

// The faces of the fallback chain as they ship in the resources (res/fonts/system), for systems
// without fontconfig; the face index of a collection is its language's face.
struct stShippedFont
{
    const char* family;
    const char* file;
    int index;
};
const stShippedFont g_ShippedFonts[] = {
    {"Liberation Sans", "fonts/system/LiberationSans-Regular.ttf", 0},
    {"Noto Sans CJK JP", "fonts/system/NotoSansCJK-Regular.ttc", 0},
    {"Noto Sans CJK KR", "fonts/system/NotoSansCJK-Regular.ttc", 1},
    {"Noto Sans CJK SC", "fonts/system/NotoSansCJK-Regular.ttc", 2},
    {"Noto Sans CJK TC", "fonts/system/NotoSansCJK-Regular.ttc", 3},
    {"DejaVu Sans", "fonts/system/DejaVuSans.ttf", 0},
    {"Noto Color Emoji", "fonts/system/NotoColorEmoji.ttf", 0},
};

FontFace shippedFace(const std::string& family)
{
    for (const stShippedFont& font : g_ShippedFonts)
        if (strcasecmp(font.family, family.c_str()) == 0)
        {
            const std::string path = FileUtils::instance().fullPathForFilename(font.file);
            return path.empty() ? FontFace() : FontFace{path, font.index};
        }
    return FontFace();
}

} // namespace

FontCache& FontCache::instance()
{
    static FontCache s_cache;
    return s_cache;
}

FontCache::FontCache()
{
    m_ttfReady = TTF_WasInit() > 0 || TTF_Init() == 0;
}

FontCache::~FontCache()
{
    clear();
}

void FontCache::clear()
{
    for (auto& entry : m_open)
        if (entry.second)
            TTF_CloseFont(entry.second);
    m_open.clear();
    m_bytes.clear(); // only after every face reading from them is closed
    m_resolved.clear(); // the resources may have moved (another folder, an archive)
}

const std::vector<unsigned char>* FontCache::bytesOf(const std::string& path)
{
    auto found = m_bytes.find(path);
    if (found == m_bytes.end())
    {
        // A font inside a resource archive has no file: SDL_ttf reads it from memory, lazily,
        // so the bytes stay for as long as any of its sizes is open.
        std::vector<unsigned char> bytes = FileUtils::instance().getDataFromFile(path);
        found = m_bytes.emplace(path, std::move(bytes)).first;
    }
    return found->second.empty() ? nullptr : &found->second;
}

FontFace FontCache::family(const std::string& name, bool exact)
{
    const std::string key = (exact ? "=" : "~") + name;
    auto it = m_resolved.find(key);
    if (it != m_resolved.end())
        return it->second;
    // Shipped fonts first, so the desktop draws what the Android package draws; a family that
    // is not shipped goes to fontconfig, or, without it, to the shipped Latin face.
    FontFace face = shippedFace(name);
    if (!face.valid())
        face = exact ? FontLocator::findExactFamily(name) : FontLocator::matchFamily(name);
    if (!face.valid() && !exact)
        face = shippedFace("Liberation Sans");
    m_resolved.emplace(key, face);
    return face;
}

FontFace FontCache::resolve(const std::string& fontNameOrFile)
{
    if (fontNameOrFile.empty())
        return family("Liberation Sans", false);
    const std::string path = FileUtils::instance().fullPathForFilename(fontNameOrFile);
    if (!path.empty())
        return FontFace{path, 0};
    if (isFile(fontNameOrFile))
        return FontFace{fontNameOrFile, 0};
    return family(familyFromFileName(fontNameOrFile), false);
}

FontChain FontCache::chainFor(const std::string& fontNameOrFile)
{
    FontChain chain;
    auto add = [&chain](const FontFace& face, int style) {
        if (!face.valid())
            return;
        for (const auto& e : chain.entries)
            if (e.face == face)
                return;
        chain.entries.push_back({face, style});
    };
    add(resolve(fontNameOrFile), -1);
    add(family("Liberation Sans", true), -1);
    for (int style = 0; style < 4; ++style)
        add(family(kCjkFamilies[style], true), style);
    add(family("DejaVu Sans", true), -1);
    const FontFace emoji = family("Noto Color Emoji", true);
    add(emoji, -1);
    for (auto& e : chain.entries)
        e.colorEmoji = emoji.valid() && e.face == emoji;
    return chain;
}

TTF_Font* FontCache::open(const FontFace& face, int pixelSize)
{
    if (!m_ttfReady || !face.valid() || pixelSize <= 0)
        return nullptr;
    const auto key = std::make_tuple(face.path, face.index, pixelSize);
    auto it = m_open.find(key);
    if (it != m_open.end())
        return it->second;
    TTF_Font* font = nullptr;
    if (isFile(face.path))
        font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    else if (const std::vector<unsigned char>* bytes = bytesOf(face.path))
        font = TTF_OpenFontIndexRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixelSize,
                                   face.index);
    m_open.emplace(key, font); // a failure is remembered too, so it is not retried every frame
    return font;
}

int FontCache::styleForCodepoint(char32_t cp)
{
    if ((cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
        (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xD7B0 && cp <= 0xD7FF))
        return static_cast<int>(CjkStyle::Korean);
    if ((cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0xFF66 && cp <= 0xFF9F))
        return static_cast<int>(CjkStyle::Japanese);
    // Han characters end up here, as they are shared between the languages.
    return -1;
}

bool FontCache::isEmoji(char32_t cp)
{
    return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x2B00 && cp <= 0x2BFF) ||
           (cp >= 0x2300 && cp <= 0x23FF);
}

CjkStyle FontCache::styleForText(const std::u32string& text) const
{
    bool korean = false;
    for (char32_t cp : text)
    {
        const int style = styleForCodepoint(cp);
        if (style == static_cast<int>(CjkStyle::Japanese))
            return CjkStyle::Japanese;
        if (style == static_cast<int>(CjkStyle::Korean))
            korean = true;
    }
    return korean ? CjkStyle::Korean : eng::getPreferredCjkStyle();
}

} // namespace eng
