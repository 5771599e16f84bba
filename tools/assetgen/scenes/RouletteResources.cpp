/*
 * Writes the roulette's files under the output directory: the layout text, three board pictures, a
 * sprite sheet, the button and list item pictures and the sounds. Each step runs even if an
 * earlier one failed, and the result is true only if all succeeded.
 */
#include "scenes/RouletteResources.h"

#include "scenes/RouletteLayout.h"
#include "scenes/RoulettePictures.h"
#include "scenes/RouletteSounds.h"
#include "sheet/SpriteSheet.h"

#include <string>

namespace assetgen {

bool MakeRouletteResources(const OutputDir& out)
{
    bool ok = WriteText(out.Prepare("scene/roulette_scene.csb"), RouletteSceneLayout());
    // The write stands left of &&, so it is carried out even when ok is already false. Swapped,
    // the first failure would skip all later files.
    ok = DrawRouletteDisc().WritePng(out.Prepare("graphic/board/circle.png")) && ok;
    ok = DrawRoulettePaper().WritePng(out.Prepare("graphic/board/paper.png")) && ok;
    ok = DrawPatternTile().WritePng(out.Prepare("graphic/common/pattern1.png")) && ok;

    SpriteSheet sheet;
    sheet.Add("star.png", DrawRouletteStar());
    sheet.Add("pearl.png", DrawRoulettePearl());
    sheet.Add("sign_arrow.png", DrawRouletteArrow());
    for (int i = 1; i <= 3; ++i)
        sheet.Add("thunder0" + std::to_string(i) + ".jpg", DrawThunder(i));
    ok = sheet.Write(out, "graphic/roulette.plist", "roulette.png") && ok;

    // These names select tone and icon in DrawRouletteButton and form the file names that the
    // layout refers to.
    const char* const kinds[] = {"insert", "delete", "modify", "choose", "roulette", "restart", "tab"};
    for (const char* kind : kinds) {
        const std::string base = std::string("graphic/button/roulette_") + kind;
        ok = DrawRouletteButton(kind, false).WritePng(out.Prepare(base + "_normal.png")) && ok;
        ok = DrawRouletteButton(kind, true).WritePng(out.Prepare(base + "_press.png")) && ok;
    }
    ok = DrawRouletteItem(false).WritePng(out.Prepare("graphic/button/item_normal.png")) && ok;
    ok = DrawRouletteItem(true).WritePng(out.Prepare("graphic/button/item_checked.png")) && ok;
    return MakeRouletteSounds(out) && ok;
}

} // namespace assetgen
