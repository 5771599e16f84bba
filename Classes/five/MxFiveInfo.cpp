/*
 * Fills in a new descriptor of five in a row on each call, joining shared sound names with the
 * game's own files, and registers the class with the collection.
 */
#include "five/MxFiveInfo.h"

#include "five/MxFiveResources.h"
#include "core/MxSharedResources.h"

MX_REGISTER_GAME(MxFiveInfo)

stGameInfo MxFiveInfo::Get()
{
    stGameInfo info;
    info.folder = "five";
    info.sceneClass = "MxFiveScene";
    info.textId = "ID_GAME_FIVE";
    info.menuOrder = 11;
    info.ruleFile = MxFiveRes::kRuleFile;
    info.slotPrefix = MxFiveRes::kSlotPrefix;
    info.sounds = {
        MxRes::kSoundClick,
        MxRes::kSoundTock,
        MxRes::kSoundLock,
        MxRes::kSoundWin,
    };
    info.otherResources = {
        {eng::ResourceKind::Picture, MxFiveRes::kPictureFiveBoard},
    };
    return info;
}
