/*
 * Builds the descriptor that registers snakes and ladders with the game collection. Get fills a
 * fresh stGameInfo on each call and returns it by value, so no state is kept between calls. It
 * names the scene and set-up dialog by class name, takes the rule text and save prefix from the
 * game's own constants, and lists the sheets, sounds, pictures and frames the game uses.
 */
#include "snake_dice/MxSnakeDiceInfo.h"

#include "snake_dice/MxSnakeDiceResources.h"
#include "core/MxSharedResources.h"

MX_REGISTER_GAME(MxSnakeDiceInfo)

stGameInfo MxSnakeDiceInfo::Get()
{
    stGameInfo info;
    info.folder = "snake_dice";
    // Plain strings here, so the compiler doesn't notice if the scene class is renamed; the same
    // holds for setUpDialog below.
    info.sceneClass = "MxSnakeDiceScene";
    info.textId = "ID_GAME_SNAKE_DICE";
    info.menuOrder = 8;
    // SnakeGameConfig in the scene uses these same two constants, so the descriptor and the
    // running game agree on the rule text and the save slots.
    info.ruleFile = MxSnakeDiceRes::kRuleFile;
    info.slotPrefix = MxSnakeDiceRes::kSlotPrefix;
    info.setUpDialog = "MxSnakeDiceStartDlg";
    info.sheets = {
        MxRes::kSheetBoardTile,
        MxSnakeDiceRes::kSheetSnakeDice,
        MxSnakeDiceRes::kSheetSnakeDice2,
        MxRes::kSheetExplode,
    };
    // The same fifteen sounds as the effects list in SnakeGameConfig, in another order; a new
    // sound belongs in both.
    info.sounds = {
        MxRes::kSoundClick,
        MxRes::kSoundDiceThrow,
        MxRes::kSoundDiceEnd,
        MxRes::kSoundVictory,
        MxRes::kSoundThrow,
        MxRes::kSoundQuestion,
        MxRes::kSoundBomb,
        MxRes::kSoundJump,
        MxRes::kSoundIya,
        MxRes::kSoundAmbulance,
        MxRes::kSoundLeveldown,
        MxRes::kSoundLevelup,
        MxRes::kSoundQuestionMove,
        MxRes::kSoundBombFail,
        MxRes::kSoundShield,
    };
    // A Picture entry is a file path of its own, while a Frame entry is a bare name without a
    // folder.
    info.otherResources = {
        {eng::ResourceKind::Picture, MxSnakeDiceRes::kPictureNumber},
        {eng::ResourceKind::Picture, MxSnakeDiceRes::kPictureLabelatlas},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdBomb},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdQuestion},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdQuestionBoard},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdWing},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdShield},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdInjury},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdSnake},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdLaddder},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdSnakeBody},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdLadderBody},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdGoal},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdDiceZone},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdRankStand},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSd1st},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdLaurel},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdAmbulance},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameSdSelect},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameBoardTile01},
        {eng::ResourceKind::Frame, MxSnakeDiceRes::kFrameBoardTile04},
        {eng::ResourceKind::Picture, MxSnakeDiceRes::kPictureTrap},
        {eng::ResourceKind::Picture, MxSnakeDiceRes::kPictureSpear},
        {eng::ResourceKind::Picture, MxSnakeDiceRes::kPictureGripspear},
        {eng::ResourceKind::Picture, MxSnakeDiceRes::kPictureFlagWhite},
        {eng::ResourceKind::Picture, MxSnakeDiceRes::kPictureUnitWhite},
        {eng::ResourceKind::Picture, MxSnakeDiceRes::kPictureDice2},
    };
    return info;
}
