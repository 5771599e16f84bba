#pragma once

// The resource names of the pirate barrel, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxPirateRes {

inline constexpr char kRuleFile[] = "data/pirate_rule.txt";
inline constexpr char kSlotPrefix[] = "save_pirate_slot";

// layout and data files
inline constexpr char kLayout[] = "pirate_scene.csb";

// pictures
inline constexpr char kPictureBtnTurnLeft[] = "pirate/btn_turn_left.png";
inline constexpr char kPictureBtnTurnLeftPress[] = "pirate/btn_turn_left_press.png";
inline constexpr char kPictureBtnTurnRight[] = "pirate/btn_turn_right.png";
inline constexpr char kPictureBtnTurnRightPress[] = "pirate/btn_turn_right_press.png";
inline constexpr char kPictureBtnRestart[] = "pirate/btn_restart.png";
inline constexpr char kPictureBtnRestartPress[] = "pirate/btn_restart_press.png";
inline constexpr char kPictureHole[] = "3d/hole.png";
inline constexpr char kPicturePirateTex[] = "3d/pirate_tex.png";
inline constexpr char kPictureBarrel[] = "3d/barrel.png";
inline constexpr char kPictureSword[] = "3d/sword.png";

// models
inline constexpr char kModelPirate[] = "3d/pirate.c3b";
inline constexpr char kModelBarrel[] = "3d/barrel.c3t";
inline constexpr char kModelSword[] = "3d/sword.c3b";

// skeletal clips of the pirate model
inline constexpr char kClipIdle1[] = "3d/pirate_idle1.c3b";
inline constexpr char kClipIdle2[] = "3d/pirate_idle2.c3b";
inline constexpr char kClipIdle3[] = "3d/pirate_idle3.c3b";
inline constexpr char kClipHit1[] = "3d/pirate_hit1.c3b";
inline constexpr char kClipHit2[] = "3d/pirate_hit2.c3b";
inline constexpr char kClipVictory[] = "3d/pirate_victory.c3b";
inline constexpr char kClipJump[] = "3d/pirate_jump.c3b";
inline constexpr char kClipFall[] = "3d/pirate_fall.c3b";
inline constexpr char kClipJumpLand[] = "3d/pirate_jumpland.c3b";
inline constexpr char kClipDeath[] = "3d/pirate_death.c3b";

// sound effects
inline constexpr char kSoundClap[] = "sound/clap.mp3";
inline constexpr char kSoundWhick[] = "sound/whick.mp3";
inline constexpr char kSoundLaugh[] = "sound/laugh.mp3";
inline constexpr char kSoundDie[] = "sound/die.mp3";

} // namespace MxPirateRes
