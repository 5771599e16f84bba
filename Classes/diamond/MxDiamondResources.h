#pragma once

// The resource names of the diamond game, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxDiamondRes {

inline constexpr char kRuleFile[] = "data/diamond_rule.txt";
inline constexpr char kSlotPrefix[] = "save_diamond_slot";

// sprite sheets
inline constexpr char kSheetDiamond[] = "diamond.plist";

// frames of the sheets
inline constexpr char kFrameDiamondBlack[] = "diamond_black.png";
inline constexpr char kFrameDiamondWhite[] = "diamond_white.png";

// pictures
inline constexpr char kPictureDiamondBoard[] = "board/diamond_board.png";
inline constexpr char kPictureDiamond[] = "diamond.png";

} // namespace MxDiamondRes
