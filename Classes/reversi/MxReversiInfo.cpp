/*
 * Describes Reversi to the game registry: Get fills one stGameInfo with the scene class, menu
 * position, rule file, save prefix and the sheets, sounds and frames it uses, taking resource
 * names from shared constants so they match those used elsewhere.
 */
#include "reversi/MxReversiInfo.h"

#include "reversi/MxReversiResources.h"
#include "core/MxSharedResources.h"

MX_REGISTER_GAME(MxReversiInfo)

stGameInfo MxReversiInfo::Get()
{
    stGameInfo info;
    info.folder = "reversi";
    info.sceneClass = "MxReversiScene";
    info.textId = "ID_GAME_REVERSI";
    info.menuOrder = 2;
    info.ruleFile = MxReversiRes::kRuleFile;
    info.slotPrefix = MxReversiRes::kSlotPrefix;
    info.sheets = {
        MxRes::kSheetBoardTile,
    };
    info.sounds = {
        MxRes::kSoundClick,
        MxRes::kSoundTock,
        MxRes::kSoundLock,
        MxRes::kSoundWin,
    };
    info.otherResources = {
        {eng::ResourceKind::Frame, MxReversiRes::kFrameBoardTile02},
        {eng::ResourceKind::Frame, MxReversiRes::kFrameBoardTile03},
    };
    return info;
}
