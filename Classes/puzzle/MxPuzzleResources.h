/*
 * Holds the path and name strings of the shape puzzle in one place, so code that lists a resource
 * and code that loads it can use the same text.
 */
#pragma once

// The resource names of the shape puzzle, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxPuzzleRes {

// inline gives the program one shared copy of each array however many sources include the header.
inline constexpr char kRuleFile[] = "data/puzzle_rule.txt";
// Used by both the game info and the scene config, so a change here reaches both.
inline constexpr char kSlotPrefix[] = "save_puzzle_slot";

// layout and data files
inline constexpr char kLayout[] = "puzzle_scene.csb";

// pictures
inline constexpr char kPictureSmallTile[] = "puzzle/small_tile.png";
inline constexpr char kPictureWall[] = "puzzle/wall.png";
// The colours run green, blue, purple, sky, the same order as the scene's flag and turn-text
// tables indexed by seat.
inline constexpr char kPictureSmallGreen[] = "puzzle/small_green.png";
inline constexpr char kPictureSmallBlue[] = "puzzle/small_blue.png";
inline constexpr char kPictureSmallPurple[] = "puzzle/small_purple.png";
inline constexpr char kPictureSmallSky[] = "puzzle/small_sky.png";
// The hex digits are the unturned shape code, in the order of g_PuzzlePiece: the first pattern, an
// x at the left of each row, converts to 0x8888.
inline constexpr char kPictureShape0x8888[] = "button/shape0x8888.png";
inline constexpr char kPictureShape0x8421[] = "button/shape0x8421.png";
inline constexpr char kPictureShape0x0C30[] = "button/shape0x0C30.png";
inline constexpr char kPictureShape0x03C0[] = "button/shape0x03C0.png";
inline constexpr char kPictureShape0x0F60[] = "button/shape0x0F60.png";
inline constexpr char kPictureShape0x0E70[] = "button/shape0x0E70.png";
inline constexpr char kPictureShape0x07E0[] = "button/shape0x07E0.png";
inline constexpr char kPictureShape0x8660[] = "button/shape0x8660.png";
inline constexpr char kPictureShape0x8887[] = "button/shape0x8887.png";
inline constexpr char kPictureShape0x4C32[] = "button/shape0x4C32.png";
inline constexpr char kPicturePuzzlePutNormal[] = "button/puzzle_put_normal.png";
inline constexpr char kPicturePuzzlePutPress[] = "button/puzzle_put_press.png";
inline constexpr char kPicturePuzzleRotationRNormal[] = "button/puzzle_rotation_r_normal.png";
inline constexpr char kPicturePuzzleRotationRPress[] = "button/puzzle_rotation_r_press.png";
inline constexpr char kPicturePuzzleRotationLNormal[] = "button/puzzle_rotation_l_normal.png";
inline constexpr char kPicturePuzzleRotationLPress[] = "button/puzzle_rotation_l_press.png";

// sound effects
inline constexpr char kSoundDoorLock[] = "sound/door_lock.mp3";

} // namespace MxPuzzleRes
