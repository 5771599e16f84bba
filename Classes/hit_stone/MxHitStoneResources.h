#pragma once

// The resource names of stone flicking, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxHitStoneRes {

inline constexpr char kRuleFile[] = "data/hit_stone_rule.txt";
inline constexpr char kSlotPrefix[] = "save_hitstone_slot";

// sprite sheets
inline constexpr char kSheetHitStone[] = "hit_stone.plist";

// frames of the sheets
inline constexpr char kFrameHsCircleBlack[] = "hs_circle_black.png";
inline constexpr char kFrameHsCircleWhite[] = "hs_circle_white.png";
inline constexpr char kFrameHsCircleBarrier[] = "hs_circle_barrier.png";
inline constexpr char kFrameHsTriangleBarrier[] = "hs_triangle_barrier.png";
inline constexpr char kFrameHsRectangleBarrier[] = "hs_rectangle_barrier.png";
inline constexpr char kFrameBlueRing[] = "blue_ring.png";
inline constexpr char kFrameArrow[] = "arrow.png";

// pictures
inline constexpr char kPictureHitStoneBoard[] = "board/hit_stone_board.png";
inline constexpr char kPictureHitStone[] = "hit_stone.png";

} // namespace MxHitStoneRes
