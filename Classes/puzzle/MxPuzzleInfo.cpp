/*
 * Builds the record that describes the shape puzzle to the game registry, putting together a fresh
 * stGameInfo from literals and shared resource constants on each call, so no state is kept.
 */
#include "puzzle/MxPuzzleInfo.h"

#include "puzzle/MxPuzzleResources.h"
#include "core/MxSharedResources.h"

MX_REGISTER_GAME(MxPuzzleInfo)

stGameInfo MxPuzzleInfo::Get()
{
    stGameInfo info;
    info.folder = "puzzle";
    // The same class name is given to MX_REGISTER_SCENE in MxPuzzleScene.cpp; the two must stay
    // equal.
    info.sceneClass = "MxPuzzleScene";
    info.textId = "ID_GAME_PUZZLE_INCREASE";
    info.menuOrder = 7;
    // The rule file and the slot prefix are the constants the scene also puts in its own config,
    // so both sides name the same files.
    info.ruleFile = MxPuzzleRes::kRuleFile;
    info.slotPrefix = MxPuzzleRes::kSlotPrefix;
    info.setUpDialog = "MxPuzzleStartDlg";
    info.sheets = {
        MxRes::kSheetBoardTile,
    };
    info.sounds = {
        MxRes::kSoundClick,
        MxRes::kSoundTock,
        MxRes::kSoundVictory,
        MxPuzzleRes::kSoundDoorLock,
    };
    // Ten shape pictures are enough for all orientations: MxPuzzlePieceSet turns the sprite of the
    // unturned picture by 90, 180, 270 or 360 degrees instead of loading a picture per
    // orientation.
    info.otherResources = {
        {eng::ResourceKind::Layout, MxPuzzleRes::kLayout},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureSmallTile},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureWall},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureSmallGreen},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureSmallBlue},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureSmallPurple},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureSmallSky},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureShape0x8888},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureShape0x8421},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureShape0x0C30},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureShape0x03C0},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureShape0x0F60},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureShape0x0E70},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureShape0x07E0},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureShape0x8660},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureShape0x8887},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPictureShape0x4C32},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPicturePuzzlePutNormal},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPicturePuzzlePutPress},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPicturePuzzleRotationRNormal},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPicturePuzzleRotationRPress},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPicturePuzzleRotationLNormal},
        {eng::ResourceKind::Picture, MxPuzzleRes::kPicturePuzzleRotationLPress},
    };
    return info;
}
