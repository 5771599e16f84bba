/*
 * Describes the calculation puzzle to the collection: one static method fills a stGameInfo with
 * names and resource lists, and the macro registers the class that supplies it. The entry is plain
 * data, so it can be had without building the scene.
 */
#include "puzzle_calc/MxPuzzleCalcInfo.h"

#include "puzzle_calc/MxPuzzleCalcResources.h"
#include "core/MxSharedResources.h"

MX_REGISTER_GAME(MxPuzzleCalcInfo)

stGameInfo MxPuzzleCalcInfo::Get()
{
    stGameInfo info;
    info.folder = "puzzle_calc";
    // Given as text, which the compiler can't check: it has to match the class that the scene's
    // source registers with MX_REGISTER_SCENE.
    info.sceneClass = "MxPuzzleCalcScene";
    info.textId = "ID_GAME_PUZZLE_CALCULATE";
    info.menuOrder = 15;
    info.ruleFile = MxPuzzleCalcRes::kRuleFile;
    info.slotPrefix = MxPuzzleCalcRes::kSlotPrefix;
    info.setUpDialog = "MxPuzzleCalcStartDlg";
    info.sheets = {
        MxRes::kSheetBoardTile,
    };
    info.sounds = {
        MxRes::kSoundClick,
        MxRes::kSoundTock,
        MxRes::kSoundWin,
    };
    info.otherResources = {
        {eng::ResourceKind::Layout, MxPuzzleCalcRes::kLayout},
        {eng::ResourceKind::Picture, MxPuzzleCalcRes::kPictureTILE45},
        {eng::ResourceKind::Picture, MxPuzzleCalcRes::kPictureTILE45Crash},
        {eng::ResourceKind::Picture, MxPuzzleCalcRes::kPictureNewnew},
        {eng::ResourceKind::Picture, MxPuzzleCalcRes::kPictureCalcRestartNormal},
        {eng::ResourceKind::Picture, MxPuzzleCalcRes::kPictureCalcRestartPress},
        {eng::ResourceKind::Picture, MxPuzzleCalcRes::kPictureCalcViewNormal},
        {eng::ResourceKind::Picture, MxPuzzleCalcRes::kPictureCalcViewPress},
    };
    return info;
}
