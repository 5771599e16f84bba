/*
 * Describes yut to the game collection as plain data. Get fills a fresh stGameInfo with names and
 * resource lists and returns it by value, keeping no state between calls. The class is handed to
 * the registration macro at file scope. The resource names come from MxBullRes, or from MxRes for
 * those not particular to yut.
 */
#include "bull/MxBullInfo.h"

#include "bull/MxBullResources.h"
#include "core/MxSharedResources.h"

MX_REGISTER_GAME(MxBullInfo)

stGameInfo MxBullInfo::Get()
{
    // The scene and the set-up dialog are given as strings, so the compiler does not notice when
    // one of those classes is renamed.
    stGameInfo info;
    info.folder = "bull";
    info.sceneClass = "MxBullScene";
    info.textId = "ID_GAME_BULL";
    info.menuOrder = 5;
    info.ruleFile = MxBullRes::kRuleFile;
    info.slotPrefix = MxBullRes::kSlotPrefix;
    info.setUpDialog = "MxBullStartDlg";
    info.sheets = {
        MxBullRes::kSheetBull,
        MxRes::kSheetStick,
    };
    info.sounds = {
        MxRes::kSoundClick,
        MxRes::kSoundTock,
        MxRes::kSoundLock,
        MxRes::kSoundPunch,
        MxRes::kSoundVictory,
        MxRes::kSoundThrow,
        MxRes::kSoundJump,
        MxBullRes::kSoundStickThrow,
        MxBullRes::kSoundPig,
        MxBullRes::kSoundDog,
        MxBullRes::kSoundCow,
        MxBullRes::kSoundHorse,
    };
    // Each entry pairs a name with its kind, and the two have to agree: the seasons are frames of
    // a sheet, the stick is a model with two pictures. MxBullMarks puts the sign and result mark
    // names together at run time, so a search for those constants does not find that use; an entry
    // that seems unused may still be needed here.
    info.otherResources = {
        {eng::ResourceKind::Frame, MxBullRes::kFrameSpring},
        {eng::ResourceKind::Frame, MxBullRes::kFrameSummer},
        {eng::ResourceKind::Frame, MxBullRes::kFrameAutumn},
        {eng::ResourceKind::Frame, MxBullRes::kFrameWinter},
        {eng::ResourceKind::Picture, MxBullRes::kPictureBoard},
        {eng::ResourceKind::Picture, MxBullRes::kPictureMoveGoal},
        {eng::ResourceKind::Picture, MxBullRes::kPictureSignStart},
        {eng::ResourceKind::Picture, MxBullRes::kPictureSignArrived},
        {eng::ResourceKind::Picture, MxBullRes::kPictureUnitBoard},
        {eng::ResourceKind::Picture, MxBullRes::kPictureSignBackDo},
        {eng::ResourceKind::Picture, MxBullRes::kPictureSignDo},
        {eng::ResourceKind::Picture, MxBullRes::kPictureSignGae},
        {eng::ResourceKind::Picture, MxBullRes::kPictureSignGul},
        {eng::ResourceKind::Picture, MxBullRes::kPictureSignYoux},
        {eng::ResourceKind::Picture, MxBullRes::kPictureSignMo},
        {eng::ResourceKind::Picture, MxBullRes::kPictureSignBackDoOff},
        {eng::ResourceKind::Picture, MxBullRes::kPictureSignDoOff},
        {eng::ResourceKind::Picture, MxBullRes::kPictureSignGaeOff},
        {eng::ResourceKind::Picture, MxBullRes::kPictureSignGulOff},
        {eng::ResourceKind::Picture, MxBullRes::kPictureSignYouxOff},
        {eng::ResourceKind::Picture, MxBullRes::kPictureSignMoOff},
        {eng::ResourceKind::Picture, MxBullRes::kPictureMarkBackDo},
        {eng::ResourceKind::Picture, MxBullRes::kPictureMarkDo},
        {eng::ResourceKind::Picture, MxBullRes::kPictureMarkGae},
        {eng::ResourceKind::Picture, MxBullRes::kPictureMarkGul},
        {eng::ResourceKind::Picture, MxBullRes::kPictureMarkYut},
        {eng::ResourceKind::Picture, MxBullRes::kPictureMarkMo},
        {eng::ResourceKind::Picture, MxBullRes::kPictureMarkOnemoretime},
        {eng::ResourceKind::Picture, MxBullRes::kPictureMarkArrived},
        {eng::ResourceKind::Picture, MxBullRes::kPictureMarkComplete},
        {eng::ResourceKind::Picture, MxBullRes::kPictureMoveTarget},
        {eng::ResourceKind::Model, MxBullRes::kModelStick},
        {eng::ResourceKind::Picture, MxBullRes::kPictureStick},
        {eng::ResourceKind::Picture, MxBullRes::kPictureStickB},
    };
    return info;
}
