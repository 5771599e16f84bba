/*
 * Holds the yut resource names as compile-time strings, grouped by kind. MxBullInfo lists them in
 * the game's descriptor, and MxBullMarks takes three of its marks from here but builds the names
 * of its signs and result marks itself. A renamed file may therefore need a change in both places.
 */
#pragma once

// The resource names of yut, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxBullRes {

// Being inline, each array is a single object shared by every source file that includes this
// header.
inline constexpr char kRuleFile[] = "data/bull_rule.txt";
// Only the beginning of a name, with no slot number or extension, unlike the complete names around
// it.
inline constexpr char kSlotPrefix[] = "save_bull_slot";

// sprite sheets
inline constexpr char kSheetBull[] = "bull/bull.plist";

// frames of the sheets
inline constexpr char kFrameSpring[] = "graphic/bull/spring.png";
// Written like file paths, but the season names are listed in MxBullInfo as frames, not as
// pictures.
inline constexpr char kFrameSummer[] = "graphic/bull/summer.png";
inline constexpr char kFrameAutumn[] = "graphic/bull/autumn.png";
inline constexpr char kFrameWinter[] = "graphic/bull/winter.png";
// pictures
inline constexpr char kPictureBoard[] = "graphic/bull/board.png";
inline constexpr char kPictureMoveGoal[] = "graphic/bull/move_goal.png";
inline constexpr char kPictureSignStart[] = "graphic/bull/sign_start.png";
inline constexpr char kPictureSignArrived[] = "graphic/bull/sign_arrived.png";
inline constexpr char kPictureUnitBoard[] = "graphic/bull/unit_board.png";
// Lit signs, one for each throw result. MxBullMarks forms the same names from
// "graphic/bull/sign_", a word from its table and ".png".
inline constexpr char kPictureSignBackDo[] = "graphic/bull/sign_back_do.png";
inline constexpr char kPictureSignDo[] = "graphic/bull/sign_do.png";
inline constexpr char kPictureSignGae[] = "graphic/bull/sign_gae.png";
inline constexpr char kPictureSignGul[] = "graphic/bull/sign_gul.png";
inline constexpr char kPictureSignYoux[] = "graphic/bull/sign_youx.png";
inline constexpr char kPictureSignMo[] = "graphic/bull/sign_mo.png";
// Each unlit name is the lit one with "_off" before the extension: sign_do.png becomes
// sign_do_off.png. MxBullMarks relies on this pattern.
inline constexpr char kPictureSignBackDoOff[] = "graphic/bull/sign_back_do_off.png";
inline constexpr char kPictureSignDoOff[] = "graphic/bull/sign_do_off.png";
inline constexpr char kPictureSignGaeOff[] = "graphic/bull/sign_gae_off.png";
inline constexpr char kPictureSignGulOff[] = "graphic/bull/sign_gul_off.png";
inline constexpr char kPictureSignYouxOff[] = "graphic/bull/sign_youx_off.png";
inline constexpr char kPictureSignMoOff[] = "graphic/bull/sign_mo_off.png";
// Result marks, also formed from a word table in MxBullMarks. The fourth result is spelled "yut"
// here and "youx" in the signs, so the two sets cannot share one table.
inline constexpr char kPictureMarkBackDo[] = "graphic/bull/mark_back_do.png";
inline constexpr char kPictureMarkDo[] = "graphic/bull/mark_do.png";
inline constexpr char kPictureMarkGae[] = "graphic/bull/mark_gae.png";
inline constexpr char kPictureMarkGul[] = "graphic/bull/mark_gul.png";
inline constexpr char kPictureMarkYut[] = "graphic/bull/mark_yut.png";
inline constexpr char kPictureMarkMo[] = "graphic/bull/mark_mo.png";
inline constexpr char kPictureMarkOnemoretime[] = "graphic/bull/mark_onemoretime.png";
inline constexpr char kPictureMarkArrived[] = "graphic/bull/mark_arrived.png";
inline constexpr char kPictureMarkComplete[] = "graphic/bull/mark_complete.png";
// Lies in the common picture folder, not in the yut folder like the pictures above.
inline constexpr char kPictureMoveTarget[] = "graphic/common/move_target.png";
inline constexpr char kPictureStick[] = "3d/stick.png";
inline constexpr char kPictureStickB[] = "3d/stick_b.png";

// models
inline constexpr char kModelStick[] = "3d/stick.obj";

// sound effects
inline constexpr char kSoundStickThrow[] = "sound/stick_throw.mp3";
// A sound added here reaches the descriptor only when it is also listed in MxBullInfo::Get.
inline constexpr char kSoundPig[] = "sound/pig.mp3";
inline constexpr char kSoundDog[] = "sound/dog.mp3";
inline constexpr char kSoundCow[] = "sound/cow.mp3";
inline constexpr char kSoundHorse[] = "sound/horse.mp3";

} // namespace MxBullRes
