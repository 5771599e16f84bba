#pragma once

// The resource names of Reversi, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxReversiRes {

inline constexpr char kRuleFile[] = "data/reversi_rule.txt";
inline constexpr char kSlotPrefix[] = "save_reversi_slot";

// frames of the sheets
inline constexpr char kFrameBoardTile02[] = "board_tile02.png";
inline constexpr char kFrameBoardTile03[] = "board_tile03.png";

} // namespace MxReversiRes
