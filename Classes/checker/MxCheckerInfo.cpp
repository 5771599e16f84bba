/*
 * Fills the record that describes checkers to the game registry: its scene, menu place, rule text,
 * save prefix and the resources it uses. The scene class is given as a string, so the compiler
 * will not notice if that class is renamed.
 */
#include "checker/MxCheckerInfo.h"

#include "checker/MxCheckerResources.h"
#include "core/MxSharedResources.h"

MX_REGISTER_GAME(MxCheckerInfo)

stGameInfo MxCheckerInfo::Get()
{
    stGameInfo info;
    info.folder = "checker";
    info.sceneClass = "MxCheckerScene";
    info.textId = "ID_GAME_CHECKER";
    info.menuOrder = 9;
    info.ruleFile = MxCheckerRes::kRuleFile;
    info.slotPrefix = MxCheckerRes::kSlotPrefix;
    info.sheets = {
        MxRes::kSheetBoardTile,
    };
    info.sounds = {
        MxRes::kSoundClick,
        MxRes::kSoundTock,
        MxRes::kSoundLock,
        MxRes::kSoundWin,
        MxRes::kSoundVictory,
    };
    info.otherResources = {
        {eng::ResourceKind::Frame, MxCheckerRes::kFrameBoardTile07},
        {eng::ResourceKind::Frame, MxCheckerRes::kFrameBoardTile08},
        {eng::ResourceKind::Picture, MxCheckerRes::kPictureKingMark},
    };
    return info;
}
