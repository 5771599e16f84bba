/*
 * Produces the files of the roulette scene: layout text, single pictures, one sprite sheet, button
 * pictures and sounds. The drawing, layout and sound code live elsewhere; here their results are
 * only tied to file names. Each step combines its result with those before it, so the function
 * returns true only if they all succeeded, yet a failure does not stop the steps that follow.
 */
#include "scenes/RouletteResources.h"

#include "scenes/RouletteLayout.h"
#include "scenes/RoulettePictures.h"
#include "scenes/RouletteSounds.h"
#include "sheet/SpriteSheet.h"

#include <string>
#include "core/MxSharedResources.h"
#include "roulette/MxRouletteResources.h"

namespace assetgen {

bool MakeRouletteResources(const OutputDir& out)
{
    bool ok = WriteText(out.Prepare("scene/roulette_scene.csb"), RouletteSceneLayout());
    ok = DrawRouletteDisc().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureCircle)) && ok;
    ok = DrawRoulettePaper().WritePng(out.Prepare(std::string("graphic/") + MxRouletteRes::kPicturePaper)) && ok;
    ok = DrawPatternTile().WritePng(out.Prepare(MxRes::kPicturePattern1)) && ok;

    // These pictures are collected first and written together by one Write call, under the sheet
    // name that the scene looks up.
    SpriteSheet sheet;
    sheet.Add(MxRouletteRes::kFrameStar, DrawRouletteStar());
    sheet.Add(MxRouletteRes::kFramePearl, DrawRoulettePearl());
    sheet.Add(MxRouletteRes::kFrameSignArrow, DrawRouletteArrow());
    // The names thunder01.jpg to thunder03.jpg are frame names inside the sheet; no separate files
    // are written for them.
    for (int i = 1; i <= 3; ++i)
        sheet.Add("thunder0" + std::to_string(i) + ".jpg", DrawThunder(i));
    ok = sheet.Write(out, std::string("graphic/") + MxRouletteRes::kSheetRoulette, "roulette.png") && ok;

    const char* const kinds[] = {"insert", "delete", "modify", "choose", "roulette", "restart", "tab"};
    for (const char* kind : kinds) {
        // The layout's Button helper builds the same roulette_ names, so a kind added there needs
        // an entry in `kinds`.
        const std::string base = std::string("graphic/button/roulette_") + kind;
        ok = DrawRouletteButton(kind, false).WritePng(out.Prepare(base + "_normal.png")) && ok;
        ok = DrawRouletteButton(kind, true).WritePng(out.Prepare(base + "_press.png")) && ok;
    }
    ok = DrawRouletteItem(false).WritePng(out.Prepare(std::string("graphic/") + MxRouletteRes::kPictureItemNormal)) && ok;
    ok = DrawRouletteItem(true).WritePng(out.Prepare(std::string("graphic/") + MxRouletteRes::kPictureItemChecked)) && ok;
    // The call comes first because `&&` would otherwise skip the sounds after a failed picture.
    return MakeRouletteSounds(out) && ok;
}

} // namespace assetgen
