/*
 * Describes chess to the game collection: Get() fills one stGameInfo with the scene, menu, rule
 * text and save names and with the resource lists, and the macro above it registers the class.
 * Names come from two places, MxRes for what is shared and MxUsaRes for what belongs to chess.
 * Nothing is loaded here; the lists only carry names.
 */
#include "usa/MxUsaInfo.h"

#include "usa/MxUsaResources.h"
#include "core/MxSharedResources.h"

MX_REGISTER_GAME(MxUsaInfo)

stGameInfo MxUsaInfo::Get()
{
    // Built afresh on each call and returned by value, so a caller may change its copy without
    // touching another one.
    stGameInfo info;
    info.folder = "usa";
    // A class name given as a string, which the compiler cannot check: a renamed scene class has
    // to be changed here by hand.
    info.sceneClass = "MxUsaScene";
    info.textId = "ID_GAME_USA";
    info.menuOrder = 1;
    info.ruleFile = MxUsaRes::kRuleFile;
    // Only the start of a name. Games saved under the old prefix would no longer match if it
    // changed.
    info.slotPrefix = MxUsaRes::kSlotPrefix;
    info.sheets = {
        MxRes::kSheetBoardTile,
        MxUsaRes::kSheetChessPiece,
    };
    // All six sounds come from MxRes, so chess brings no sound of its own.
    info.sounds = {
        MxRes::kSoundClick,
        MxRes::kSoundTock,
        MxRes::kSoundLock,
        MxRes::kSoundWin,
        MxRes::kSoundAlert,
        MxRes::kSoundPunch,
    };
    // Each entry pairs a name with its kind: a Frame is a bare name inside a sheet, a Picture is a
    // path of its own. The 32 piece frames are the ones MxUsaPiecePicture returns, so a frame
    // changed in its tables has to be changed here too. The button pictures come in pairs for
    // queen, bishop, knight and rook, the same order as g_UsaPromotionSlot.
    info.otherResources = {
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhiteKing},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhiteQueen},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhiteRook01},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhiteRook02},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhiteBishop01},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhiteBishop02},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhiteKnight01},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhiteKnight02},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhitePawn01},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhitePawn02},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhitePawn03},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhitePawn04},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhitePawn05},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhitePawn06},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhitePawn07},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameWhitePawn08},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackKing},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackQueen},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackRook01},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackRook02},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackBishop01},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackBishop02},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackKnight01},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackKnight02},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackPawn01},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackPawn02},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackPawn03},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackPawn04},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackPawn05},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackPawn06},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackPawn07},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameBlackPawn08},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameCheck},
        {eng::ResourceKind::Frame, MxUsaRes::kFrameCheckmate},
        {eng::ResourceKind::Picture, MxUsaRes::kPictureTileStone01},
        {eng::ResourceKind::Picture, MxUsaRes::kPictureTileStone02},
        {eng::ResourceKind::Picture, MxUsaRes::kPictureTileStone03},
        {eng::ResourceKind::Picture, MxUsaRes::kPictureTileStone04},
        {eng::ResourceKind::Picture, MxUsaRes::kPictureTileStone05},
        {eng::ResourceKind::Picture, MxUsaRes::kPictureTileStone06},
        {eng::ResourceKind::Picture, MxUsaRes::kPictureTileStone07},
        {eng::ResourceKind::Picture, MxUsaRes::kPictureBtnQueenNormal},
        {eng::ResourceKind::Picture, MxUsaRes::kPictureBtnQueenPress},
        {eng::ResourceKind::Picture, MxUsaRes::kPictureBtnBishopNormal},
        {eng::ResourceKind::Picture, MxUsaRes::kPictureBtnBishopPress},
        {eng::ResourceKind::Picture, MxUsaRes::kPictureBtnKnightNormal},
        {eng::ResourceKind::Picture, MxUsaRes::kPictureBtnKnightPress},
        {eng::ResourceKind::Picture, MxUsaRes::kPictureBtnRookNormal},
        {eng::ResourceKind::Picture, MxUsaRes::kPictureBtnRookPress},
    };
    return info;
}
