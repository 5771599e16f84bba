#pragma once

// The resource names of Go, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxBadukRes {

inline constexpr char kRuleFile[] = "data/baduk_rule.txt";
inline constexpr char kSlotPrefix[] = "save_baduk_slot";

// pictures
inline constexpr char kPictureNumber2[] = "fonts/number2.png";
inline constexpr char kPictureBadukBoard[] = "board/baduk_board.png";
inline constexpr char kPictureHanzaSa[] = "hanza_sa.png";

} // namespace MxBadukRes
