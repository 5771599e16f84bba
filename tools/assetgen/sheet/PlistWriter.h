#pragma once
// Writes our sprite-sheet frame list as an XML property list (see README.md).
#include <string>
#include <vector>

namespace assetgen {

struct FrameRect {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0; // pixels in the texture, origin top-left
};

struct SheetDescription {
    std::string textureFileName; // relative to the plist's folder
    int textureWidth = 0, textureHeight = 0;
    std::vector<FrameRect> frames;
};

std::string XmlEscape(const std::string& text);
// The whole plist document; frames are listed in name order.
std::string FormatSheetPlist(const SheetDescription& sheet);

} // namespace assetgen
