#pragma once

// The resource names of checkers, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxCheckerRes {

inline constexpr char kRuleFile[] = "data/checker_rule.txt";
inline constexpr char kSlotPrefix[] = "save_checker_slot";

// frames of the sheets
inline constexpr char kFrameBoardTile07[] = "board_tile07.png";
inline constexpr char kFrameBoardTile08[] = "board_tile08.png";

// pictures
inline constexpr char kPictureKingMark[] = "king_mark.png";

} // namespace MxCheckerRes
