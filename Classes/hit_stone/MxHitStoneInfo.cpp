#include "hit_stone/MxHitStoneInfo.h"

#include "hit_stone/MxHitStoneResources.h"
#include "core/MxSharedResources.h"

MX_REGISTER_GAME(MxHitStoneInfo)

stGameInfo MxHitStoneInfo::Get()
{
    stGameInfo info;
    info.folder = "hit_stone";
    info.sceneClass = "MxHitStoneScene";
    info.textId = "ID_GAME_STONE_HIT";
    info.menuOrder = 10;
    info.ruleFile = MxHitStoneRes::kRuleFile;
    info.slotPrefix = MxHitStoneRes::kSlotPrefix;
    info.sheets = {
        MxHitStoneRes::kSheetHitStone,
    };
    info.sounds = {
        MxRes::kSoundClick,
        MxRes::kSoundTock,
        MxRes::kSoundLock,
        MxRes::kSoundWin,
    };
    info.otherResources = {
        {eng::ResourceKind::Picture, MxHitStoneRes::kPictureHitStoneBoard},
        {eng::ResourceKind::Picture, MxHitStoneRes::kPictureHitStone},
        {eng::ResourceKind::Frame, MxHitStoneRes::kFrameHsCircleBlack},
        {eng::ResourceKind::Frame, MxHitStoneRes::kFrameHsCircleWhite},
        {eng::ResourceKind::Frame, MxHitStoneRes::kFrameHsCircleBarrier},
        {eng::ResourceKind::Frame, MxHitStoneRes::kFrameHsTriangleBarrier},
        {eng::ResourceKind::Frame, MxHitStoneRes::kFrameHsRectangleBarrier},
        {eng::ResourceKind::Frame, MxHitStoneRes::kFrameBlueRing},
        {eng::ResourceKind::Frame, MxHitStoneRes::kFrameArrow},
    };
    return info;
}
