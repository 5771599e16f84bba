/*
 * Fills in the descriptor through which the collection lists Korean chess, starts its scene and
 * finds its rule text, saves and resources. Names come from MxKorRes and the shared MxRes
 * constants, so a renamed resource is changed there and not here.
 */
#include "kor/MxKorInfo.h"

#include "kor/MxKorResources.h"
#include "core/MxSharedResources.h"

MX_REGISTER_GAME(MxKorInfo)

stGameInfo MxKorInfo::Get()
{
    stGameInfo info;
    info.folder = "kor";
    info.sceneClass = "MxKorScene";
    info.textId = "ID_GAME_KOR";
    info.menuOrder = 0;
    info.ruleFile = MxKorRes::kRuleFile;
    info.slotPrefix = MxKorRes::kSlotPrefix;
    info.sheets = {
        MxKorRes::kSheetJangyPiece,
    };
    info.sounds = {
        MxRes::kSoundClick,
        MxRes::kSoundTock,
        MxRes::kSoundLock,
        MxRes::kSoundWin,
        MxRes::kSoundAlert,
        MxRes::kSoundPunch,
    };
    // Of the piece frames, just the general and the fifth soldier of each side are listed; other
    // piece names are put together from the prefixes and suffix in MxKorRes.
    info.otherResources = {
        {eng::ResourceKind::Picture, MxKorRes::kPictureJangyBoard},
        {eng::ResourceKind::Frame, MxKorRes::kFrameHanJjang},
        {eng::ResourceKind::Frame, MxKorRes::kFrameHanJol05},
        {eng::ResourceKind::Frame, MxKorRes::kFrameChoJjang},
        {eng::ResourceKind::Frame, MxKorRes::kFrameChoJol05},
        {eng::ResourceKind::Frame, MxKorRes::kFrameMovable2},
        {eng::ResourceKind::Picture, MxKorRes::kPictureDragon},
        {eng::ResourceKind::Picture, MxKorRes::kPictureJangun},
        {eng::ResourceKind::Picture, MxKorRes::kPicturePicture01},
        {eng::ResourceKind::Picture, MxKorRes::kPictureHanText},
        {eng::ResourceKind::Picture, MxKorRes::kPictureChoText},
        {eng::ResourceKind::Picture, MxKorRes::kPicturePaper},
        {eng::ResourceKind::Picture, MxKorRes::kPictureBtnChageNormal},
        {eng::ResourceKind::Picture, MxKorRes::kPictureBtnChagePress},
    };
    return info;
}
