/*
 * Describes Marble Land to the collection: Get fills one stGameInfo with the menu data, the names
 * of the scene and the start dialog, the rule and save names, and the resources the game needs.
 * The names come from MxRes for the shared sounds, from MxMarbleLandRes for the game's own files
 * and from the rule's g_NationName table for the nation pictures. Get reads constants only and
 * keeps no state, so each call builds the same description anew.
 */
#include "marble_land/MxMarbleLandInfo.h"

#include "marble_land/MxMarbleLandResources.h"
#include "marble_land/MxMarbleLandRule.h"
#include "core/MxSharedResources.h"

// The macro takes the class, not an object, which is why Get is static. It stands in this source
// file rather than in the header so that it expands once, however many files include the header.
MX_REGISTER_GAME(MxMarbleLandInfo)

stGameInfo MxMarbleLandInfo::Get()
{
    // Filled field by field and returned by value, so the caller owns its copy and may change it
    // without touching the constants behind it.
    stGameInfo info;
    // The same folder name that starts the sheet and picture paths in MxMarbleLandResources.h.
    info.folder = "marble_land";
    // A class name held as text: the compiler does not check it, so renaming the scene class means
    // changing this string by hand.
    info.sceneClass = "MxMarbleLandScene";
    // The ID of a string, not the words to show, so the title can differ by language.
    info.textId = "ID_GAME_MARBLE_LAND";
    info.menuOrder = 12;
    // The rule file and the slot prefix come from the resource constants, which keeps their
    // spelling in one place.
    info.ruleFile = MxMarbleLandRes::kRuleFile;
    info.slotPrefix = MxMarbleLandRes::kSlotPrefix;
    // Also a class name held as text, with the same need to follow a rename by hand.
    info.setUpDialog = "MxMarbleLandStartDlg";
    // The sheets hold the pictures that are listed below as ResourceKind::Frame. A frame is named
    // without a folder, so it can be found only through its sheet.
    info.sheets = {
        MxMarbleLandRes::kSheetMarbleLand,
        MxMarbleLandRes::kSheetMarbleLandFlag,
    };
    // The MxRes entries are sounds from the shared resource header; the last four belong to Marble
    // Land and are declared with its own resources. A sound newly played by the game has to be
    // added here as well to be part of the description.
    info.sounds = {
        MxRes::kSoundClick,
        MxRes::kSoundDiceThrow,
        MxRes::kSoundDiceEnd,
        MxRes::kSoundVictory,
        MxRes::kSoundThrow,
        MxRes::kSoundSeagull,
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
        MxMarbleLandRes::kSoundAlert2,
        MxMarbleLandRes::kSoundTrain,
        MxMarbleLandRes::kSoundAirplane,
        MxMarbleLandRes::kSoundCoin,
    };
    // Each entry pairs a kind with a name, because the name alone does not tell how it is loaded:
    // a Frame is a picture inside a sheet, a Picture is a file with its own path and a Model is a
    // 3D file. The four player frames are listed one by one, since kFrameMlPlayerFormat is only a
    // pattern and names no picture. The nation frames are missing from this list because the loop
    // after it appends them from the rule's table.
    info.otherResources = {
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlTile02},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlOwnerSign},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlStart},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlIsland},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlFund},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlQuestion},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlIconCity},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlIconVillage},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlEventSign},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlCpu},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlSleep},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlInjury},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlBalloon},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlPlayer1},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlPlayer2},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlPlayer3},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlPlayer4},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlPlayerBoard},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlEventInsolvency},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlEventEarthquake},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlEventTyphoon},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlEventHalfsale},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlNationCardBg},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlCardBg},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlDesign01},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlAccident},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlLottery},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlEscape},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlDrift},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlTravel},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlPenalty},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlMoveTwo},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlMoveThree},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlBackTwo},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlBackThree},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlFree1},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlTax},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlNobelPrize},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlTakeFund},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlAirplaneFree},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlEarthquake},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlTyphoon},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlAirplane},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlTrain1},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlTrain2},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlTrain3},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlTrain4},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlFree2},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlContribution},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlHalfSale},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlHarvest},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameCardMlAirplane},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameCardMlTrain1},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameCardMlTrain2},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameCardMlTrain3},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameCardMlTrain4},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlMiniEscape},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlMiniFree1},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlMiniFree2},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlMiniAirplane},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlMiniTrain1},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlMiniTrain2},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlMiniTrain3},
        {eng::ResourceKind::Frame, MxMarbleLandRes::kFrameMlMiniTrain4},
        {eng::ResourceKind::Picture, MxMarbleLandRes::kPictureEarthSpace},
        {eng::ResourceKind::Picture, MxMarbleLandRes::kPictureBtnCardCloseNormal},
        {eng::ResourceKind::Picture, MxMarbleLandRes::kPictureBtnCardClosePress},
        {eng::ResourceKind::Picture, MxMarbleLandRes::kPictureBtnCardPurchaseNormal},
        {eng::ResourceKind::Picture, MxMarbleLandRes::kPictureBtnCardPurchasePress},
        {eng::ResourceKind::Picture, MxMarbleLandRes::kPictureBtnCardVillagePurchaseNormal},
        {eng::ResourceKind::Picture, MxMarbleLandRes::kPictureBtnCardVillagePurchasePress},
        {eng::ResourceKind::Picture, MxMarbleLandRes::kPictureBtnCardCityPurchaseNormal},
        {eng::ResourceKind::Picture, MxMarbleLandRes::kPictureBtnCardCityPurchasePress},
        {eng::ResourceKind::Picture, MxMarbleLandRes::kPictureBtnCardCancelNormal},
        {eng::ResourceKind::Picture, MxMarbleLandRes::kPictureBtnCardCancelPress},
        {eng::ResourceKind::Picture, MxMarbleLandRes::kPictureRestartNormal},
        {eng::ResourceKind::Picture, MxMarbleLandRes::kPictureRestartPress},
        {eng::ResourceKind::Picture, MxMarbleLandRes::kPictureDice1},
        {eng::ResourceKind::Model, MxMarbleLandRes::kModelEarth},
        {eng::ResourceKind::Picture, MxMarbleLandRes::kPictureEarthD},
    };
    // The nation cards' pictures are named by the rule table.
    for (const char* nation : g_NationName)
        info.otherResources.emplace_back(eng::ResourceKind::Frame, nation);
    // By now the whole of g_NationName has been appended, the last name included, although
    // MxMarbleLandRule::ShuffleMarble leaves that one out when it draws the nations of a board. A
    // nation added to the table is therefore described here without a change to this function.
    return info;
}
