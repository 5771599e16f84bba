/*
 * Gives each asset path of the race one compile-time constant, so the resource list in
 * MxRunmanInfo::Get() and the lookups in the scene cannot drift apart in spelling. The constants
 * are inline arrays with static lifetime, which lets several sources include them without
 * duplicate definitions and lets the scene's tables keep plain pointers to them.
 */
#pragma once

// The resource names of the wall race, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxRunmanRes {

inline constexpr char kRuleFile[] = "data/runman_rule.txt";
// MxRunmanInfo::Get() and the scene's RunmanGameConfig() both hand this prefix on, so the
// descriptor and the scene name the same slots.
inline constexpr char kSlotPrefix[] = "save_runman_slot";

// layout and data files
inline constexpr char kLayout[] = "runman_scene.csb";

// sprite sheets
inline constexpr char kSheetRunman[] = "runman/runman.plist";

// frames of the sheets
inline constexpr char kFrameWall007[] = "runman/wall007.png";
// The wall numbers equal ORs of MxRunmanRule's ATTR_SIDE_ masks in decimal: 073 is 0x049, the left
// side, and 295 is 0x127, top and right. Four sides give 15 combinations besides zero, one for
// each frame here.
inline constexpr char kFrameWall073[] = "runman/wall073.png";
inline constexpr char kFrameWall079[] = "runman/wall079.png";
inline constexpr char kFrameWall292[] = "runman/wall292.png";
inline constexpr char kFrameWall295[] = "runman/wall295.png";
inline constexpr char kFrameWall365[] = "runman/wall365.png";
inline constexpr char kFrameWall367[] = "runman/wall367.png";
inline constexpr char kFrameWall448[] = "runman/wall448.png";
inline constexpr char kFrameWall455[] = "runman/wall455.png";
inline constexpr char kFrameWall457[] = "runman/wall457.png";
inline constexpr char kFrameWall463[] = "runman/wall463.png";
inline constexpr char kFrameWall484[] = "runman/wall484.png";
inline constexpr char kFrameWall487[] = "runman/wall487.png";
inline constexpr char kFrameWall493[] = "runman/wall493.png";
inline constexpr char kFrameWall495[] = "runman/wall495.png";
inline constexpr char kFramePlayerBoard[] = "runman/player_board.png";
inline constexpr char kFrameBoardRim[] = "runman/board_rim.png";

// a wall frame by its shape number
inline constexpr char kFrameWallFormat[] = "runman/wall%03d.png";

// pictures
inline constexpr char kPictureGround01[] = "graphic/common/ground01.png";
inline constexpr char kPictureGround02[] = "graphic/common/ground02.png";
inline constexpr char kPictureCastle[] = "graphic/common/castle.png";
inline constexpr char kPictureMoveEnable[] = "graphic/common/move_enable.png";
// The shape numbers are not wall types. The scene's g_ShapePicture assigns shapes 11, 10, 20, 23,
// 21 and 22 to the types 0 to 5, which is the order they have here.
inline constexpr char kPictureTileShape11Normal[] = "button/tile_shape11_normal.png";
inline constexpr char kPictureTileShape11Press[] = "button/tile_shape11_press.png";
inline constexpr char kPictureTileShape10Normal[] = "button/tile_shape10_normal.png";
inline constexpr char kPictureTileShape10Press[] = "button/tile_shape10_press.png";
inline constexpr char kPictureTileShape20Normal[] = "button/tile_shape20_normal.png";
inline constexpr char kPictureTileShape20Press[] = "button/tile_shape20_press.png";
inline constexpr char kPictureTileShape23Normal[] = "button/tile_shape23_normal.png";
inline constexpr char kPictureTileShape23Press[] = "button/tile_shape23_press.png";
inline constexpr char kPictureTileShape21Normal[] = "button/tile_shape21_normal.png";
inline constexpr char kPictureTileShape21Press[] = "button/tile_shape21_press.png";
inline constexpr char kPictureTileShape22Normal[] = "button/tile_shape22_normal.png";
inline constexpr char kPictureTileShape22Press[] = "button/tile_shape22_press.png";
inline constexpr char kPictureRunmanPutNormal[] = "button/runman_put_normal.png";
inline constexpr char kPictureRunmanPutPress[] = "button/runman_put_press.png";
inline constexpr char kPictureRunmanCancelNormal[] = "button/runman_cancel_normal.png";
inline constexpr char kPictureRunmanCancelPress[] = "button/runman_cancel_press.png";

} // namespace MxRunmanRes
