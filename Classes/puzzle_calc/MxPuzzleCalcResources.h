#pragma once

// The resource names of the calculation puzzle, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxPuzzleCalcRes {

inline constexpr char kRuleFile[] = "data/puzzle_calc_rule.txt";
inline constexpr char kSlotPrefix[] = "save_puzzle_calc_slot";

// layout and data files
inline constexpr char kLayout[] = "puzzle_calc_scene.csb";

// pictures
inline constexpr char kPictureTILE45[] = "graphic/common/TILE45.png";
inline constexpr char kPictureTILE45Crash[] = "graphic/common/TILE45-Crash.png";
inline constexpr char kPictureNewnew[] = "newnew.png";
inline constexpr char kPictureCalcRestartNormal[] = "button/calc_restart_normal.png";
inline constexpr char kPictureCalcRestartPress[] = "button/calc_restart_press.png";
inline constexpr char kPictureCalcViewNormal[] = "button/calc_view_normal.png";
inline constexpr char kPictureCalcViewPress[] = "button/calc_view_press.png";

} // namespace MxPuzzleCalcRes
