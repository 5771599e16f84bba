/*
 * Describes the pirate game to the game registry in one record: menu data, rule text, prefix of
 * the saved games and the resources with their kinds. Its names come from the same constants that
 * the scene and the pirate load by, so a renamed file is changed in one place.
 */
#include "pirate/MxPirateInfo.h"

#include "pirate/MxPirateResources.h"
#include "core/MxSharedResources.h"

MX_REGISTER_GAME(MxPirateInfo)

stGameInfo MxPirateInfo::Get()
{
    stGameInfo info;
    info.folder = "pirate";
    // The scene is named as text here, so the compiler doesn't notice when the class is renamed.
    info.sceneClass = "MxPirateScene";
    info.textId = "ID_GAME_PIRATE";
    info.menuOrder = 14;
    info.ruleFile = MxPirateRes::kRuleFile;
    // The scene's configuration uses this same prefix, which keeps both pointing at the same saved
    // games.
    info.slotPrefix = MxPirateRes::kSlotPrefix;
    // These are the same nine sounds as the effects in MxPirateScene::MakeConfig, in another
    // order; a sound added to one list belongs in the other too.
    info.sounds = {
        MxRes::kSoundClick,
        MxPirateRes::kSoundClap,
        MxRes::kSoundThrow,
        MxPirateRes::kSoundWhick,
        MxPirateRes::kSoundLaugh,
        MxRes::kSoundSeagull,
        MxPirateRes::kSoundDie,
        MxRes::kSoundQuestion,
        MxRes::kSoundRoulette,
    };
    // Each entry pairs a name with its kind, because the name alone doesn't tell a model from a
    // clip: both can end in .c3b.
    info.otherResources = {
        {eng::ResourceKind::Layout, MxPirateRes::kLayout},
        {eng::ResourceKind::Picture, MxPirateRes::kPictureBtnTurnLeft},
        {eng::ResourceKind::Picture, MxPirateRes::kPictureBtnTurnLeftPress},
        {eng::ResourceKind::Picture, MxPirateRes::kPictureBtnTurnRight},
        {eng::ResourceKind::Picture, MxPirateRes::kPictureBtnTurnRightPress},
        {eng::ResourceKind::Picture, MxPirateRes::kPictureBtnRestart},
        {eng::ResourceKind::Picture, MxPirateRes::kPictureBtnRestartPress},
        {eng::ResourceKind::Picture, MxPirateRes::kPictureHole},
        {eng::ResourceKind::Model, MxPirateRes::kModelPirate},
        {eng::ResourceKind::Picture, MxPirateRes::kPicturePirateTex},
        {eng::ResourceKind::Model, MxPirateRes::kModelBarrel},
        {eng::ResourceKind::Picture, MxPirateRes::kPictureBarrel},
        {eng::ResourceKind::Model, MxPirateRes::kModelSword},
        {eng::ResourceKind::Picture, MxPirateRes::kPictureSword},
        {eng::ResourceKind::ModelClip, MxPirateRes::kClipIdle1},
        {eng::ResourceKind::ModelClip, MxPirateRes::kClipIdle2},
        {eng::ResourceKind::ModelClip, MxPirateRes::kClipIdle3},
        {eng::ResourceKind::ModelClip, MxPirateRes::kClipHit1},
        {eng::ResourceKind::ModelClip, MxPirateRes::kClipHit2},
        {eng::ResourceKind::ModelClip, MxPirateRes::kClipVictory},
        {eng::ResourceKind::ModelClip, MxPirateRes::kClipJump},
        {eng::ResourceKind::ModelClip, MxPirateRes::kClipFall},
        {eng::ResourceKind::ModelClip, MxPirateRes::kClipJumpLand},
        {eng::ResourceKind::ModelClip, MxPirateRes::kClipDeath},
    };
    return info;
}
