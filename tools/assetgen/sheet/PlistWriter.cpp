/*
 * Turns a sheet description into XML property list text, with one dictionary of frame rectangles
 * and one of texture metadata. FormatSheetPlist assembles it in memory, passing names through
 * XmlEscape and numbers through IntEntry. Storing the returned string is left to the caller.
 */
#include "sheet/PlistWriter.h"

#include <algorithm>
#include <sstream>

namespace assetgen {

// Goes through the input once, so the ampersands it writes are not escaped again. The bytes of
// multi-byte UTF-8 characters match none of the cases and pass unchanged.
std::string XmlEscape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

namespace {

// `key` is written unescaped, so it must be free of XML special characters.
void IntEntry(std::ostringstream& os, const char* indent, const char* key, int value)
{
    os << indent << "<key>" << key << "</key>\n" << indent << "<integer>" << value << "</integer>\n";
}

} // namespace

std::string FormatSheetPlist(const SheetDescription& sheet)
{
    // Sorting a copy leaves the caller's frames alone and makes the output independent of their
    // order, provided the names are unique.
    std::vector<FrameRect> frames = sheet.frames;
    std::sort(frames.begin(), frames.end(), [](const FrameRect& a, const FrameRect& b) { return a.name < b.name; });

    std::ostringstream os;
    os << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
       << "<plist version=\"1.0\">\n<dict>\n"
       << "  <key>frames</key>\n  <dict>\n";
    for (const FrameRect& f : frames) {
        os << "    <key>" << XmlEscape(f.name) << "</key>\n    <dict>\n";
        IntEntry(os, "      ", "x", f.x);
        IntEntry(os, "      ", "y", f.y);
        IntEntry(os, "      ", "width", f.width);
        IntEntry(os, "      ", "height", f.height);
        os << "    </dict>\n";
    }
    os << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
       << "    <key>textureFileName</key>\n    <string>" << XmlEscape(sheet.textureFileName) << "</string>\n";
    IntEntry(os, "    ", "width", sheet.textureWidth);
    IntEntry(os, "    ", "height", sheet.textureHeight);
    os << "  </dict>\n</dict>\n</plist>\n";
    return os.str();
}

} // namespace assetgen
