/*
 * Writes the main menu's layout text, its pictures and its dice sounds, and reports whether all of
 * them were written.
 */
#include "layouts/MainMenu.h"

#include "pictures/MainMenuPictures.h"
#include "sound/DiceSounds.h"

#include <string>
#include "core/MxSharedResources.h"

namespace assetgen {

bool MakeMainMenu(const OutputDir& out)
{
    // Each later line makes its call before it tests ok, so one failed file leaves the rest still
    // written and the result false.
    bool ok = WriteText(out.Prepare("scene/main_scene.csb"), MainSceneLayout());
    ok = DrawMainBackground().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureMainBack)) && ok;
    ok = DrawMainTitle().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureMainTitle)) && ok;
    ok = DrawDiceTray().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureDiceTray)) && ok;
    ok = DrawMenuBoard().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureMenuBoard)) && ok;
    ok = DrawMenuButton(false).WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureMenuButton)) && ok;
    ok = DrawMenuButton(true).WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureMenuButtonPress)) && ok;
    // The names must match those MainSceneLayout builds for Button_1 to Button_5: it refers to
    // "main/dice_count_3.png", which is written here under "graphic/".
    for (int n = 1; n <= 5; ++n)
        ok = DrawDiceCountButton(n).WritePng(out.Prepare("graphic/main/dice_count_" + std::to_string(n) + ".png")) && ok;
    ok = DrawCollectionIcon().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureIcon)) && ok;
    ok = DrawCardsIcon().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureIconOther1)) && ok;
    ok = DrawDominoIcon().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureIconOther2)) && ok;
    ok = MakeDiceSounds(out) && ok;
    return ok;
}

} // namespace assetgen
