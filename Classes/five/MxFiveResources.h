#pragma once

// The resource names of five in a row, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxFiveRes {

inline constexpr char kRuleFile[] = "data/five_rule.txt";
inline constexpr char kSlotPrefix[] = "save_five_slot";

// pictures
inline constexpr char kPictureFiveBoard[] = "board/five_board.png";

} // namespace MxFiveRes
