/*
 * Gathers the names the roulette hands to its loaders, grouped by how they are looked up: data
 * files, a layout, a sprite sheet, frames inside sheets, single pictures, a model and sounds.
 * Nothing runs here, and being inline constexpr each array is one object shared by the sources
 * that include it.
 */
#pragma once

// The resource names of the roulette, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxRouletteRes {

inline constexpr char kRuleFile[] = "data/roulette_rule.txt";

// layout and data files
inline constexpr char kLayout[] = "roulette_scene.csb";
// The scene passes this to MxRouletteMotion::Read; if the list is damaged the wheel falls back to
// the built-in steps.
inline constexpr char kDataRouletteMotion[] = "data/roulette_motion.xml";

// sprite sheets
inline constexpr char kSheetRoulette[] = "roulette.plist";

// frames of the sheets
inline constexpr char kFrameStar[] = "star.png";
// Frame names are keys among the loaded sheets, not file paths, so the sheet has to be loaded
// before a sprite is made from one.
inline constexpr char kFramePearl[] = "pearl.png";
inline constexpr char kFrameSignArrow[] = "sign_arrow.png";
// The ending is part of the key, so these three stay .jpg although the frames above end in .png.
inline constexpr char kFrameThunder01Jpg[] = "thunder01.jpg";
inline constexpr char kFrameThunder02Jpg[] = "thunder02.jpg";
inline constexpr char kFrameThunder03Jpg[] = "thunder03.jpg";

// pictures
inline constexpr char kPicturePaper[] = "board/paper.png";
// Used with the next name as a pair for one list row, normal picture first, checked picture
// second.
inline constexpr char kPictureItemNormal[] = "button/item_normal.png";
inline constexpr char kPictureItemChecked[] = "button/item_checked.png";
inline constexpr char kPictureRouletteTabNormal[] = "button/roulette_tab_normal.png";
inline constexpr char kPictureRouletteTabPress[] = "button/roulette_tab_press.png";
inline constexpr char kPictureRouletteInsertNormal[] = "button/roulette_insert_normal.png";
inline constexpr char kPictureRouletteInsertPress[] = "button/roulette_insert_press.png";
inline constexpr char kPictureRouletteDeleteNormal[] = "button/roulette_delete_normal.png";
inline constexpr char kPictureRouletteDeletePress[] = "button/roulette_delete_press.png";
inline constexpr char kPictureRouletteModifyNormal[] = "button/roulette_modify_normal.png";
inline constexpr char kPictureRouletteModifyPress[] = "button/roulette_modify_press.png";
inline constexpr char kPictureRouletteRouletteNormal[] = "button/roulette_roulette_normal.png";
inline constexpr char kPictureRouletteRoulettePress[] = "button/roulette_roulette_press.png";
inline constexpr char kPictureRouletteChooseNormal[] = "button/roulette_choose_normal.png";
inline constexpr char kPictureRouletteChoosePress[] = "button/roulette_choose_press.png";
inline constexpr char kPictureRouletteRestartNormal[] = "button/roulette_restart_normal.png";
inline constexpr char kPictureRouletteRestartPress[] = "button/roulette_restart_press.png";
inline constexpr char kPictureBomber[] = "3d/bomber/bomber.png";

// models
inline constexpr char kModelBomb[] = "3d/bomber/bomb.c3b";

// sound effects
inline constexpr char kSoundBombDrop[] = "sound/bomb_drop.mp3";
inline constexpr char kSoundThunder[] = "sound/thunder.mp3";
// Played when a spin starts; the next one plays when the result is shown, after any thunder or
// bomb.
inline constexpr char kSoundRouletteSpin[] = "sound/roulette_spin.mp3";
inline constexpr char kSoundRouletteStop[] = "sound/roulette_stop.mp3";

} // namespace MxRouletteRes
