/*
 * Describes the diamond game to the collection by filling one stGameInfo with its scene, texts,
 * files and resource names, most of them taken from the shared constants.
 */
#include "diamond/MxDiamondInfo.h"

#include "diamond/MxDiamondResources.h"
#include "core/MxSharedResources.h"

MX_REGISTER_GAME(MxDiamondInfo)

stGameInfo MxDiamondInfo::Get()
{
    stGameInfo info;
    info.folder = "diamond";
    // The class that MxDiamondScene.cpp registers with MX_REGISTER_SCENE; a rename there has to be
    // made here too.
    info.sceneClass = "MxDiamondScene";
    info.textId = "ID_GAME_DIAMOND";
    info.menuOrder = 3;
    info.ruleFile = MxDiamondRes::kRuleFile;
    info.slotPrefix = MxDiamondRes::kSlotPrefix;
    info.sheets = {
        MxDiamondRes::kSheetDiamond,
    };
    info.sounds = {
        MxRes::kSoundClick,
        MxRes::kSoundTock,
        MxRes::kSoundLock,
        MxRes::kSoundWin,
    };
    info.otherResources = {
        {eng::ResourceKind::Picture, MxDiamondRes::kPictureDiamondBoard},
        {eng::ResourceKind::Picture, MxDiamondRes::kPictureDiamond},
        {eng::ResourceKind::Frame, MxDiamondRes::kFrameDiamondBlack},
        {eng::ResourceKind::Frame, MxDiamondRes::kFrameDiamondWhite},
    };
    return info;
}
