/*
 * Writes six drawn pictures and one copied font under the output directory, carrying on after a
 * failure and reporting it in the single result.
 */
#include "menus/MenuResources.h"

#include "menus/MenuPictures.h"

#include <cstdio>

namespace assetgen {

const char* const kDecorativeFont = "/usr/share/fonts/truetype/blankenburg/Blankenburg_UNZ1A.ttf";

bool MakeMenuResources(const OutputDir& out)
{
    bool ok = DrawSaveLoadQuarter().WritePng(out.Prepare("graphic/saveload.png"));
    // Each write stands to the left of "&& ok", so it runs even after an earlier one failed, while
    // a false result sticks.
    ok = DrawDialogButton().WritePng(out.Prepare("graphic/button/dialog_button.png")) && ok;
    ok = DrawSliderTrack().WritePng(out.Prepare("graphic/extensions/sliderTrack.png")) && ok;
    ok = DrawSliderProgress().WritePng(out.Prepare("graphic/extensions/sliderProgress.png")) && ok;
    ok = DrawSliderThumb().WritePng(out.Prepare("graphic/extensions/sliderThumb.png")) && ok;
    ok = DrawOptionBackground().WritePng(out.Prepare("graphic/option/option_back.png")) && ok;
    if (!CopyFile(kDecorativeFont, out.Prepare("fonts/Schwarzwald Regular.ttf"))) {
        std::fprintf(stderr, "assetgen: cannot read %s (package fonts-blankenburg)\n", kDecorativeFont);
        ok = false;
    }
    return ok;
}

} // namespace assetgen
