/*
 * Describes the roulette for the game registry: Get fills an stGameInfo with the folder, scene,
 * menu place, rule file and resource lists, and the macro below hands the class to the registry.
 * Nothing is loaded here; the lists hold names.
 */
#include "roulette/MxRouletteInfo.h"

#include "roulette/MxRouletteResources.h"
#include "core/MxSharedResources.h"

MX_REGISTER_GAME(MxRouletteInfo)

stGameInfo MxRouletteInfo::Get()
{
    // Built anew on each call and returned by value, so a caller may change its copy. Fields not
    // set below keep whatever stGameInfo gives them.
    stGameInfo info;
    info.folder = "roulette";
    // Plain text, so the compiler does not notice when the scene class is renamed; both must be
    // changed together.
    info.sceneClass = "MxRouletteScene";
    info.textId = "ID_GAME_ROULETTE";
    info.menuOrder = 13;
    info.ruleFile = MxRouletteRes::kRuleFile;
    info.sheets = {
        MxRouletteRes::kSheetRoulette,
    };
    // Shared sounds come from MxRes, the roulette's own from MxRouletteRes. MxRouletteJolt plays
    // the bomb, bomb-drop and thunder sounds.
    info.sounds = {
        MxRes::kSoundClick,
        MxRes::kSoundQuestion,
        MxRes::kSoundRoulette,
        MxRes::kSoundBomb,
        MxRouletteRes::kSoundBombDrop,
        MxRouletteRes::kSoundThunder,
        MxRouletteRes::kSoundRouletteSpin,
        MxRouletteRes::kSoundRouletteStop,
    };
    // MxRouletteJolt takes the bomb model and its picture by these constants but puts the thunder
    // frame names together as text, so a search for the thunder constants does not lead there.
    info.otherResources = {
        {eng::ResourceKind::Layout, MxRouletteRes::kLayout},
        {eng::ResourceKind::Frame, MxRouletteRes::kFrameStar},
        {eng::ResourceKind::Frame, MxRouletteRes::kFramePearl},
        {eng::ResourceKind::Frame, MxRouletteRes::kFrameSignArrow},
        {eng::ResourceKind::Frame, MxRouletteRes::kFrameThunder01Jpg},
        {eng::ResourceKind::Frame, MxRouletteRes::kFrameThunder02Jpg},
        {eng::ResourceKind::Frame, MxRouletteRes::kFrameThunder03Jpg},
        {eng::ResourceKind::Picture, MxRouletteRes::kPicturePaper},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureItemNormal},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureItemChecked},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureRouletteTabNormal},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureRouletteTabPress},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureRouletteInsertNormal},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureRouletteInsertPress},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureRouletteDeleteNormal},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureRouletteDeletePress},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureRouletteModifyNormal},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureRouletteModifyPress},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureRouletteRouletteNormal},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureRouletteRoulettePress},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureRouletteChooseNormal},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureRouletteChoosePress},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureRouletteRestartNormal},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureRouletteRestartPress},
        {eng::ResourceKind::Model, MxRouletteRes::kModelBomb},
        {eng::ResourceKind::Picture, MxRouletteRes::kPictureBomber},
        {eng::ResourceKind::DataFile, MxRouletteRes::kDataRouletteMotion},
    };
    return info;
}
