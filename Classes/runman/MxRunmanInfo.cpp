/*
 * Describes the wall race to the game registry: MxRunmanInfo::Get() fills a fresh stGameInfo and
 * returns it by value, so calls share no state. The record ties the menu entry to the scene, the
 * start dialog, the rule text and the save names, and lists the race's assets by kind. Rule file,
 * slot prefix, sheets and sounds are given again in the scene's own configuration, so a change to
 * one of them has to be made in both places.
 */
#include "runman/MxRunmanInfo.h"

#include "runman/MxRunmanResources.h"
#include "core/MxSharedResources.h"

MX_REGISTER_GAME(MxRunmanInfo)

stGameInfo MxRunmanInfo::Get()
{
    stGameInfo info;
    info.folder = "runman";
    // The class is given as text and has to match the name that MxRunmanScene.cpp passes to
    // MX_REGISTER_SCENE; the compiler does not notice when a rename leaves the two apart.
    info.sceneClass = "MxRunmanScene";
    info.textId = "ID_GAME_RUN_MAN";
    info.menuOrder = 6;
    info.ruleFile = MxRunmanRes::kRuleFile;
    info.slotPrefix = MxRunmanRes::kSlotPrefix;
    // Also a class name in text: the dialog that MxRunmanScene::CreateStartDialog() creates.
    info.setUpDialog = "MxRunmanStartDlg";
    info.sheets = {
        MxRes::kSheetBoardTile,
        MxRunmanRes::kSheetRunman,
    };
    info.sounds = {
        MxRes::kSoundClick,
        MxRes::kSoundTock,
        MxRes::kSoundLock,
        MxRes::kSoundVictory,
        MxRes::kSoundJump,
    };
    // Sheets and sounds have lists of their own above; everything else carries its kind here. The
    // wall frames are listed one by one because kFrameWallFormat is a pattern for building such
    // names, not a name that can be loaded.
    info.otherResources = {
        {eng::ResourceKind::Layout, MxRunmanRes::kLayout},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameWall007},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameWall073},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameWall079},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameWall292},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameWall295},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameWall365},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameWall367},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameWall448},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameWall455},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameWall457},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameWall463},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameWall484},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameWall487},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameWall493},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameWall495},
        {eng::ResourceKind::Frame, MxRunmanRes::kFramePlayerBoard},
        {eng::ResourceKind::Frame, MxRunmanRes::kFrameBoardRim},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureGround01},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureGround02},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureCastle},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureMoveEnable},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureTileShape11Normal},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureTileShape11Press},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureTileShape10Normal},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureTileShape10Press},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureTileShape20Normal},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureTileShape20Press},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureTileShape23Normal},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureTileShape23Press},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureTileShape21Normal},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureTileShape21Press},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureTileShape22Normal},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureTileShape22Press},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureRunmanPutNormal},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureRunmanPutPress},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureRunmanCancelNormal},
        {eng::ResourceKind::Picture, MxRunmanRes::kPictureRunmanCancelPress},
    };
    return info;
}
