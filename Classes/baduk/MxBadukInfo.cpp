/*
 * Describes Go to the game collection: Get() builds one stGameInfo by value, and the macro
 * registers the class.
 */
#include "baduk/MxBadukInfo.h"

#include "baduk/MxBadukResources.h"
#include "core/MxSharedResources.h"

MX_REGISTER_GAME(MxBadukInfo)

stGameInfo MxBadukInfo::Get()
{
    stGameInfo info;
    info.folder = "baduk";
    info.sceneClass = "MxBadukScene";
    info.textId = "ID_GAME_BADUK";
    info.menuOrder = 4;
    // The rule file and slot prefix come from the shared constants, so a changed name reaches
    // their other users too.
    info.ruleFile = MxBadukRes::kRuleFile;
    info.slotPrefix = MxBadukRes::kSlotPrefix;
    info.sounds = {
        MxRes::kSoundClick,
        MxRes::kSoundTock,
        MxRes::kSoundLock,
        MxRes::kSoundWin,
    };
    info.otherResources = {
        {eng::ResourceKind::Picture, MxBadukRes::kPictureNumber2},
        {eng::ResourceKind::Picture, MxBadukRes::kPictureBadukBoard},
        {eng::ResourceKind::Picture, MxBadukRes::kPictureHanzaSa},
    };
    return info;
}
