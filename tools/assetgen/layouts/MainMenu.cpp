/*
 * Writes the menu's layout text, then draws and saves its pictures, and last makes the dice
 * sounds. Each call stands to the left of "&& ok", so one failure makes the result false but does
 * not keep the later files from being written.
 */
#include "layouts/MainMenu.h"

#include "pictures/MainMenuPictures.h"
#include "sound/DiceSounds.h"

#include <string>

namespace assetgen {

bool MakeMainMenu(const OutputDir& out)
{
    bool ok = WriteText(out.Prepare("scene/main_scene.csb"), MainSceneLayout());
    // The layout names these pictures without the leading "graphic/", so a renamed file must be
    // changed there as well.
    ok = DrawMainBackground().WritePng(out.Prepare("graphic/main/main_back.png")) && ok;
    ok = DrawMainTitle().WritePng(out.Prepare("graphic/main/main_title.png")) && ok;
    ok = DrawDiceTray().WritePng(out.Prepare("graphic/main/dice_tray.png")) && ok;
    ok = DrawMenuBoard().WritePng(out.Prepare("graphic/main/menu_board.png")) && ok;
    ok = DrawMenuButton(false).WritePng(out.Prepare("graphic/main/menu_button.png")) && ok;
    ok = DrawMenuButton(true).WritePng(out.Prepare("graphic/main/menu_button_press.png")) && ok;
    for (int n = 1; n <= 5; ++n)
        ok = DrawDiceCountButton(n).WritePng(out.Prepare("graphic/main/dice_count_" + std::to_string(n) + ".png")) && ok;
    ok = DrawCollectionIcon().WritePng(out.Prepare("graphic/button/icon.png")) && ok;
    ok = DrawCardsIcon().WritePng(out.Prepare("graphic/button/icon_other1.png")) && ok;
    ok = DrawDominoIcon().WritePng(out.Prepare("graphic/button/icon_other2.png")) && ok;
    ok = MakeDiceSounds(out) && ok;
    return ok;
}

} // namespace assetgen
