/*
 * Builds shared fonts, made of glyph metrics, kerning pairs and page textures, from a .fnt text or
 * from a picture cut into a grid. loadFnt() resolves the file, looks in a process-wide cache and
 * on a miss hands the text to parseFnt(), which splits each line into a tag and fields.
 * makeCharMap() computes its cells and uses the same cache under a different kind of key. Failures
 * return null and are not cached, so a later call tries again. Layout code then asks glyph(),
 * kerning() and page(), which answer null or 0 for anything absent.
 */
#include "engine/text/BitmapFont.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

#include <cstdlib>
#include <sstream>

namespace eng {

namespace {

// The map holds shared pointers, so a font stays loaded until clearCache() even when no label uses
// it.
std::map<std::string, std::shared_ptr<const BitmapFont>>& cache()
{
    static std::map<std::string, std::shared_ptr<const BitmapFont>> s_cache;
    return s_cache;
}

// key=value pairs of one .fnt line; values may be quoted.
std::map<std::string, std::string> fields(const std::string& line, std::string& tag)
{
    std::map<std::string, std::string> out;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n && line[i] == ' ')
        ++i;
    const size_t tagStart = i;
    while (i < n && line[i] != ' ')
        ++i;
    tag = line.substr(tagStart, i - tagStart);
    while (i < n)
    {
        while (i < n && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const size_t keyStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ')
            ++i;
        const std::string key = line.substr(keyStart, i - keyStart);
        // A word without '=' is dropped and scanning goes on after it.
        if (i >= n || line[i] != '=')
            continue;
        ++i;
        std::string value;
        if (i < n && line[i] == '"')
        {
            // A quoted value may contain spaces: file="my font.png" yields my font.png. Without a
            // closing quote the rest of the line is taken. There is no escape syntax.
            const size_t close = line.find('"', i + 1);
            value = line.substr(i + 1, (close == std::string::npos ? n : close) - i - 1);
            i = close == std::string::npos ? n : close + 1;
        }
        else
        {
            const size_t valueStart = i;
            while (i < n && line[i] != ' ' && line[i] != '\t')
                ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        // When a key is repeated, the last value wins.
        if (!key.empty())
            out[key] = value;
    }
    return out;
}

// A missing field and one that is not a number both read as 0, so callers must treat 0 as "not
// given" where that matters, as with lineHeight.
int number(const std::map<std::string, std::string>& f, const char* key)
{
    auto it = f.find(key);
    return it == f.end() ? 0 : std::atoi(it->second.c_str());
}

// Keeps the slash so that a file name can be appended: "fonts/a.fnt" gives "fonts/", and a bare
// "a.fnt" gives an empty string.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

std::shared_ptr<BitmapFont> BitmapFont::parseFnt(const std::string& text, const std::string& folder)
{
    auto font = std::make_shared<BitmapFont>();
    std::istringstream in(text);
    std::string line;
    bool sawCommon = false;
    while (std::getline(in, line))
    {
        // getline() leaves the '\r' of a Windows line ending, which would otherwise stick to the
        // last value, such as a page's file name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string tag;
        const auto f = fields(line, tag);
        if (tag == "common")
        {
            font->m_lineHeight = number(f, "lineHeight");
            font->m_base = number(f, "base");
            sawCommon = true;
        }
        else if (tag == "page")
        {
            const int id = number(f, "id");
            auto file = f.find("file");
            // The upper bound limits how far m_pages can be resized by a single line.
            if (id < 0 || id > 255 || file == f.end())
                return nullptr;
            // The picture is looked for beside the .fnt first, then under its bare name. If
            // neither loads, the whole font is rejected.
            Ptr<Texture2D> texture = TextureCache::instance().addImage(folder + file->second);
            if (!texture)
                texture = TextureCache::instance().addImage(file->second);
            if (!texture)
                return nullptr;
            // Pages may come in any order. If id 2 comes first, the vector grows to 3 and entries
            // 0 and 1 stay null until their lines are read.
            if (font->m_pages.size() <= static_cast<size_t>(id))
                font->m_pages.resize(static_cast<size_t>(id) + 1);
            font->m_pages[static_cast<size_t>(id)] = texture;
        }
        else if (tag == "char")
        {
            Glyph g;
            g.x = number(f, "x");
            g.y = number(f, "y");
            g.width = number(f, "width");
            g.height = number(f, "height");
            g.xOffset = number(f, "xoffset");
            g.yOffset = number(f, "yoffset");
            g.xAdvance = number(f, "xadvance");
            g.page = number(f, "page");
            const int id = number(f, "id");
            // Zero sizes are accepted, because a space often has no picture but still needs its
            // advance.
            if (id >= 0 && g.width >= 0 && g.height >= 0)
                font->m_glyphs[static_cast<char32_t>(id)] = g;
        }
        else if (tag == "kerning")
        {
            // The pair is ordered, so "AV" and "VA" are separate entries.
            font->m_kerning[{static_cast<char32_t>(number(f, "first")), static_cast<char32_t>(number(f, "second"))}] =
                number(f, "amount");
        }
    }
    // Tested after the loop because the lines may come in any order. A common line without
    // lineHeight reads as 0 and fails here too.
    if (!sawCommon || font->m_pages.empty() || font->m_lineHeight <= 0)
        return nullptr;
    // A glyph on a page that does not exist would draw from nothing.
    for (auto it = font->m_glyphs.begin(); it != font->m_glyphs.end();)
    {
        // This waits until the whole text is read, since a char line may precede its page line.
        // erase() returns the next iterator, so the loop steps forward itself only when it keeps a
        // glyph.
        if (it->second.page < 0 || static_cast<size_t>(it->second.page) >= font->m_pages.size() ||
            !font->m_pages[static_cast<size_t>(it->second.page)])
            it = font->m_glyphs.erase(it);
        else
            ++it;
    }
    return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::loadFnt(const std::string& fntFile)
{
    // The resolved path is the cache key, so different names for one file share a font.
    const std::string path = FileUtils::instance().fullPathForFilename(fntFile);
    if (path.empty())
        return nullptr;
    auto it = cache().find(path);
    if (it != cache().end())
        return it->second;
    std::shared_ptr<const BitmapFont> font = parseFnt(FileUtils::instance().getStringFromFile(path), folderOf(path));
    if (font)
        cache()[path] = font;
    return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::makeCharMap(const std::string& pngFile, int itemWidth, int itemHeight,
                                                          char32_t startChar)
{
    // Both sizes are divisors below, so zero has to be refused here.
    if (itemWidth <= 0 || itemHeight <= 0)
        return nullptr;
    // Every parameter that shapes the result is in the key, for example
    // "charmap:digits.png:16x24:48". The same picture cut differently is therefore a separate
    // font.
    const std::string key = "charmap:" + pngFile + ":" + std::to_string(itemWidth) + "x" +
                            std::to_string(itemHeight) + ":" + std::to_string(static_cast<uint32_t>(startChar));
    auto it = cache().find(key);
    if (it != cache().end())
        return it->second;
    Ptr<Texture2D> texture = TextureCache::instance().addImage(pngFile);
    if (!texture)
        return nullptr;
    auto font = std::make_shared<BitmapFont>();
    font->m_lineHeight = itemHeight;
    font->m_base = itemHeight;
    font->m_pages.push_back(texture);
    // Integer division ignores partial cells: a 100 pixel wide picture with 16 pixel cells has 6
    // columns. A picture smaller than one cell gives a font without glyphs, and the loop with its
    // division by columns does not run.
    const int columns = texture->getPixelsWide() / itemWidth;
    const int rows = texture->getPixelsHigh() / itemHeight;
    for (int i = 0; i < columns * rows; ++i)
    {
        Glyph g;
        // Cells are numbered row by row. With 6 columns, i = 7 is column 1 of row 1, so x is
        // itemWidth and y is itemHeight.
        g.x = (i % columns) * itemWidth;
        g.y = (i / columns) * itemHeight;
        g.width = itemWidth;
        g.height = itemHeight;
        g.xAdvance = itemWidth;
        font->m_glyphs[startChar + static_cast<char32_t>(i)] = g;
    }
    cache()[key] = font;
    return font;
}

void BitmapFont::clearCache()
{
    // Fonts still held elsewhere survive through their shared pointers; only the cache lets go of
    // them.
    cache().clear();
}

// The pointer leads into the font's own map, so it must not outlive the font.
const BitmapFont::Glyph* BitmapFont::glyph(char32_t cp) const
{
    auto it = m_glyphs.find(cp);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::kerning(char32_t first, char32_t second) const
{
    // Layout asks for each neighbouring pair, so a font without kerning skips the lookup.
    if (m_kerning.empty())
        return 0;
    auto it = m_kerning.find({first, second});
    return it == m_kerning.end() ? 0 : it->second;
}

Texture2D* BitmapFont::page(int index) const
{
    // Null covers both an index out of range and a gap left between page ids. The font keeps
    // ownership of the texture.
    return index >= 0 && static_cast<size_t>(index) < m_pages.size() ? m_pages[static_cast<size_t>(index)].get()
                                                                      : nullptr;
}

} // namespace eng
