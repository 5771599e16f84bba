// The fonts every scene may use: the TrueType face, the bitmap font and the digit strips.
#include "Generators.h"
#include "core/FontLibrary.h"
#include "fonts/BitmapFont.h"
#include "fonts/CharMapFont.h"
#include "baduk/MxBadukResources.h"
#include "core/MxSharedResources.h"
#include "snake_dice/MxSnakeDiceResources.h"

namespace assetgen {

namespace {

GlyphStyle Outlined(uint32_t top, uint32_t bottom, uint32_t outline, double width)
{
    GlyphStyle s;
    s.font = FontStyle::Bold;
    s.top = Hex(top);
    s.bottom = Hex(bottom);
    s.outline = Hex(outline);
    s.outlineWidth = width;
    s.shadow = Hex(0x000000, 0.45);
    s.shadowDx = 1;
    s.shadowDy = 2;
    return s;
}

} // namespace

bool MakeSharedFonts(const OutputDir& out)
{
    bool ok = CopyFile(kLiberationSansRegular, out.Prepare(MxRes::kFontArial));

    BitmapFontSpec bounds;
    bounds.fntPath = MxRes::kBitmapFontBoundsTestFont;
    bounds.faceName = "Liberation Sans";
    bounds.size = 32;
    bounds.style = Outlined(0xFFFFFF, 0xE4E8F0, 0x1A1E28, 2.0);
    ok = WriteBitmapFont(out, bounds) && ok;

    // Cell sizes and first characters as the scenes pass them (README.md lists them).
    const CharMapSpec maps[] = {
        {MxSnakeDiceRes::kPictureNumber, 20, 28, '.', '9', Outlined(0xFFF6A0, 0xFF9A1A, 0x4A1E00, 2.0)},
        {MxBadukRes::kPictureNumber2, 26, 32, '.', '9', Outlined(0xFFFBD8, 0xF0B020, 0x3A2400, 2.0)},
        {MxRes::kPictureNumber3, 26, 32, '.', '9', Outlined(0xFFFFFF, 0xA8D4FF, 0x0C2448, 2.0)},
        {MxSnakeDiceRes::kPictureLabelatlas, 16, 22, '.', '9', Outlined(0xFFFFFF, 0xE8E8E8, 0x303030, 1.0)},
    };
    for (const CharMapSpec& spec : maps)
        ok = WriteCharMapFont(out, spec) && ok;
    return ok;
}

} // namespace assetgen
