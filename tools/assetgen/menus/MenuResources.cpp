/*
 * Writes the dialog, slider and options pictures and copies in the options' decorative font. A
 * failure does not stop the files after it, but makes the result false.
 */
#include "menus/MenuResources.h"

#include "menus/MenuPictures.h"

#include <cstdio>
#include "core/MxSharedResources.h"

namespace assetgen {

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to this file.
const char* const kDecorativeFont = "/usr/share/fonts/truetype/blankenburg/Blankenburg_UNZ1A.ttf";

bool MakeMenuResources(const OutputDir& out)
{
    bool ok = DrawSaveLoadQuarter().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureSaveload));
    ok = DrawDialogButton().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureDialogButton)) && ok;
    ok = DrawSliderTrack().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureSliderTrack)) && ok;
    ok = DrawSliderProgress().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureSliderProgress)) && ok;
    ok = DrawSliderThumb().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureSliderThumb)) && ok;
    ok = DrawOptionBackground().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureOptionBack)) && ok;
    // The font comes from an installed package, so its failure gets a message of its own naming
    // that package.
    if (!CopyFile(kDecorativeFont, out.Prepare(MxRes::kFontSchwarzwaldRegular))) {
        std::fprintf(stderr, "assetgen: cannot read %s (package fonts-blankenburg)\n", kDecorativeFont);
        ok = false;
    }
    return ok;
}

} // namespace assetgen
