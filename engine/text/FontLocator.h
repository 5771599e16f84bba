#pragma once

#include <string>

namespace eng {

// One face of a font file (a .ttc holds several).
struct FontFace
{
    std::string path;
    int index = 0;

    bool valid() const { return !path.empty(); }
    bool operator==(const FontFace& o) const { return path == o.path && index == o.index; }
};

// Finds installed fonts through fontconfig (the desktop's way; Android has none).
class FontLocator
{
public:
    // Off: every look-up finds nothing, as on a system without fontconfig. On by default unless
    // MX_NO_FONTCONFIG=1 is set.
    static void setEnabled(bool enabled);
    static bool isEnabled();
    // How many look-ups reached fontconfig (a test checks that shipped fonts need none).
    static int lookupCount();

    // The best installed match for a family name ("Arial" gives its metric twin, Liberation
    // Sans); invalid when fontconfig knows no font at all.
    static FontFace matchFamily(const std::string& family);
    // The face whose family is exactly `family`; invalid when that family is not installed.
    static FontFace findExactFamily(const std::string& family);
};

} // namespace eng
