/*
 * Gives each file, sheet frame and sound of Marble Land one named constant, so that a misspelt
 * name fails at compile time instead of at loading. Sheets, pictures, models and sounds carry a
 * path, while frames carry only the bare name they have inside a sheet. MxMarbleLandInfo::Get
 * gathers the constants into the game's resource list. The rule tables in MxMarbleLandRule.cpp
 * spell the card, tile and nation frames out as literals of their own, so renaming a card or tile
 * frame means changing both places.
 */
#pragma once

// The resource names of Marble Land, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxMarbleLandRes {

// Being inline, a constant is one object in the whole program even though several source files
// include this header. As char arrays they convert to const char* or std::string where they are
// used.
inline constexpr char kRuleFile[] = "data/marble_land_rule.txt";
// Only the beginning of a save name: it holds neither a slot number nor a file extension.
inline constexpr char kSlotPrefix[] = "save_marbleland_slot";

// sprite sheets
inline constexpr char kSheetMarbleLand[] = "marble_land/marble_land.plist";
// A second sheet beside the main one. Both have to be in the game's sheet list, since a bare frame
// name does not say which of them holds it.
inline constexpr char kSheetMarbleLandFlag[] = "marble_land/marble_land_flag.plist";

// frames of the sheets
inline constexpr char kFrameMlTile02[] = "ml_tile02.png";
inline constexpr char kFrameMlOwnerSign[] = "ml_owner_sign.png";
// The start, island, fund and question frames are also the tile names that SpecialName in the rule
// returns, so they have to stay equal letter by letter.
inline constexpr char kFrameMlStart[] = "ml_start.png";
inline constexpr char kFrameMlIsland[] = "ml_island.png";
inline constexpr char kFrameMlFund[] = "ml_fund.png";
inline constexpr char kFrameMlQuestion[] = "ml_question.png";
inline constexpr char kFrameMlIconCity[] = "ml_icon_city.png";
inline constexpr char kFrameMlIconVillage[] = "ml_icon_village.png";
inline constexpr char kFrameMlEventSign[] = "ml_event_sign.png";
inline constexpr char kFrameMlCpu[] = "ml_cpu.png";
inline constexpr char kFrameMlSleep[] = "ml_sleep.png";
inline constexpr char kFrameMlInjury[] = "ml_injury.png";
inline constexpr char kFrameMlBalloon[] = "ml_balloon.png";
// The four figures are spelt out for the resource list, which needs real names; code that has a
// seat number can build the same names from kFrameMlPlayerFormat.
inline constexpr char kFrameMlPlayer1[] = "ml_player1.png";
inline constexpr char kFrameMlPlayer2[] = "ml_player2.png";
inline constexpr char kFrameMlPlayer3[] = "ml_player3.png";
inline constexpr char kFrameMlPlayer4[] = "ml_player4.png";
// A printf pattern and not a frame, so it must not go into a resource list. It counts from 1 while
// the seats count from 0: seat 0 needs the value 1 and gives ml_player1.png.
inline constexpr char kFrameMlPlayerFormat[] = "ml_player%d.png"; // seat 1 to 4
inline constexpr char kFrameMlPlayerBoard[] = "ml_player_board.png";
inline constexpr char kFrameMlEventInsolvency[] = "ml_event_insolvency.png";
inline constexpr char kFrameMlEventEarthquake[] = "ml_event_earthquake.png";
inline constexpr char kFrameMlEventTyphoon[] = "ml_event_typhoon.png";
inline constexpr char kFrameMlEventHalfsale[] = "ml_event_halfsale.png";
inline constexpr char kFrameMlNationCardBg[] = "ml_nation_card_bg.png";
inline constexpr char kFrameMlCardBg[] = "ml_card_bg.png";
inline constexpr char kFrameMlDesign01[] = "ml_design01.png";
// From here to kFrameMlHarvest stand the 26 card pictures, in the same order as g_mlCardName in
// the rule.
inline constexpr char kFrameMlAccident[] = "ml_accident.png";
inline constexpr char kFrameMlLottery[] = "ml_lottery.png";
inline constexpr char kFrameMlEscape[] = "ml_escape.png";
inline constexpr char kFrameMlDrift[] = "ml_drift.png";
inline constexpr char kFrameMlTravel[] = "ml_travel.png";
inline constexpr char kFrameMlPenalty[] = "ml_penalty.png";
inline constexpr char kFrameMlMoveTwo[] = "ml_move_two.png";
inline constexpr char kFrameMlMoveThree[] = "ml_move_three.png";
inline constexpr char kFrameMlBackTwo[] = "ml_back_two.png";
inline constexpr char kFrameMlBackThree[] = "ml_back_three.png";
inline constexpr char kFrameMlFree1[] = "ml_free_1.png";
inline constexpr char kFrameMlTax[] = "ml_tax.png";
inline constexpr char kFrameMlNobelPrize[] = "ml_nobel_prize.png";
inline constexpr char kFrameMlTakeFund[] = "ml_take_fund.png";
inline constexpr char kFrameMlAirplaneFree[] = "ml_airplane_free.png";
inline constexpr char kFrameMlEarthquake[] = "ml_earthquake.png";
inline constexpr char kFrameMlTyphoon[] = "ml_typhoon.png";
// This frame and the four train frames after it serve twice: as the picture of a card and as the
// name of the airport or station tile it belongs to.
inline constexpr char kFrameMlAirplane[] = "ml_airplane.png";
inline constexpr char kFrameMlTrain1[] = "ml_train_1.png";
inline constexpr char kFrameMlTrain2[] = "ml_train_2.png";
inline constexpr char kFrameMlTrain3[] = "ml_train_3.png";
inline constexpr char kFrameMlTrain4[] = "ml_train_4.png";
inline constexpr char kFrameMlFree2[] = "ml_free_2.png";
inline constexpr char kFrameMlContribution[] = "ml_contribution.png";
inline constexpr char kFrameMlHalfSale[] = "ml_half_sale.png";
inline constexpr char kFrameMlHarvest[] = "ml_harvest.png";
// Frames of their own, not to be confused with ml_airplane.png and ml_train_1.png, whose names
// differ only by the missing card_ prefix.
inline constexpr char kFrameCardMlAirplane[] = "card_ml_airplane.png";
inline constexpr char kFrameCardMlTrain1[] = "card_ml_train_1.png";
inline constexpr char kFrameCardMlTrain2[] = "card_ml_train_2.png";
inline constexpr char kFrameCardMlTrain3[] = "card_ml_train_3.png";
inline constexpr char kFrameCardMlTrain4[] = "card_ml_train_4.png";
// From here to kFrameMlMiniTrain4 are the small pictures named in g_mlMiniCardName. Only the
// escape card, the two free cards, the airplane and the four trains have one, eight in all.
inline constexpr char kFrameMlMiniEscape[] = "ml_mini_escape.png";
inline constexpr char kFrameMlMiniFree1[] = "ml_mini_free_1.png";
inline constexpr char kFrameMlMiniFree2[] = "ml_mini_free_2.png";
inline constexpr char kFrameMlMiniAirplane[] = "ml_mini_airplane.png";
inline constexpr char kFrameMlMiniTrain1[] = "ml_mini_train_1.png";
inline constexpr char kFrameMlMiniTrain2[] = "ml_mini_train_2.png";
inline constexpr char kFrameMlMiniTrain3[] = "ml_mini_train_3.png";
inline constexpr char kFrameMlMiniTrain4[] = "ml_mini_train_4.png";

// pictures
inline constexpr char kPictureEarthSpace[] = "marble_land/earth_space.png";
inline constexpr char kPictureBtnCardCloseNormal[] = "marble_land/btn_card_close_normal.png";
inline constexpr char kPictureBtnCardClosePress[] = "marble_land/btn_card_close_press.png";
inline constexpr char kPictureBtnCardPurchaseNormal[] = "marble_land/btn_card_purchase_normal.png";
inline constexpr char kPictureBtnCardPurchasePress[] = "marble_land/btn_card_purchase_press.png";
inline constexpr char kPictureBtnCardVillagePurchaseNormal[] = "marble_land/btn_card_village_purchase_normal.png";
inline constexpr char kPictureBtnCardVillagePurchasePress[] = "marble_land/btn_card_village_purchase_press.png";
inline constexpr char kPictureBtnCardCityPurchaseNormal[] = "marble_land/btn_card_city_purchase_normal.png";
inline constexpr char kPictureBtnCardCityPurchasePress[] = "marble_land/btn_card_city_purchase_press.png";
inline constexpr char kPictureBtnCardCancelNormal[] = "marble_land/btn_card_cancel_normal.png";
inline constexpr char kPictureBtnCardCancelPress[] = "marble_land/btn_card_cancel_press.png";
// The restart button and the dice picture lie outside the marble_land folder, so their paths start
// with another folder than the pictures above.
inline constexpr char kPictureRestartNormal[] = "button/restart_normal.png";
inline constexpr char kPictureRestartPress[] = "button/restart_press.png";
inline constexpr char kPictureDice1[] = "3d/dice1.png";
inline constexpr char kPictureEarthD[] = "marble_land/earth_d.png";

// models
inline constexpr char kModelEarth[] = "marble_land/earth.c3b";

// sound effects
inline constexpr char kSoundAlert2[] = "sound/alert2.mp3";
// The sounds share one sound folder with no part for the game, so a new file name has to be unique
// among all the sounds there.
inline constexpr char kSoundTrain[] = "sound/train.mp3";
inline constexpr char kSoundAirplane[] = "sound/airplane.mp3";
inline constexpr char kSoundCoin[] = "sound/coin.mp3";

} // namespace MxMarbleLandRes
