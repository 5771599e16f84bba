/*
 * Holds the names that the descriptor and the scene of this game both load by, so that each string
 * is written once. Being inline constexpr arrays, they can be included in several source files
 * without duplicate definitions. The compiler can't check the text inside them, so a wrong name
 * shows up only when the resource is looked up.
 */
#pragma once

// The resource names of snakes and ladders, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxSnakeDiceRes {

inline constexpr char kRuleFile[] = "data/snake_dice_rule.txt";
// Changing this text changes the slot names the game asks for, so games saved under the old prefix
// would no longer be found.
inline constexpr char kSlotPrefix[] = "save_snakedice_slot";

// sprite sheets
inline constexpr char kSheetSnakeDice[] = "snake_dice/snake_dice.plist";
inline constexpr char kSheetSnakeDice2[] = "snake_dice/snake_dice2.plist";

// frames of the sheets
inline constexpr char kFrameSdBomb[] = "sd_bomb.png";
inline constexpr char kFrameSdQuestion[] = "sd_question.png";
inline constexpr char kFrameSdQuestionBoard[] = "sd_question_board.png";
inline constexpr char kFrameSdWing[] = "sd_wing.png";
inline constexpr char kFrameSdShield[] = "sd_shield.png";
inline constexpr char kFrameSdInjury[] = "sd_injury.png";
inline constexpr char kFrameSdSnake[] = "sd_snake.png";
// The value has three d's just as the constant does, and it must stay equal to the frame's name in
// the sheet.
inline constexpr char kFrameSdLaddder[] = "sd_laddder.png";
inline constexpr char kFrameSdSnakeBody[] = "sd_snake_body.png";
inline constexpr char kFrameSdLadderBody[] = "sd_ladder_body.png";
inline constexpr char kFrameSdGoal[] = "sd_goal.png";
inline constexpr char kFrameSdDiceZone[] = "sd_dice_zone.png";
inline constexpr char kFrameSdRankStand[] = "sd_rank_stand.png";
inline constexpr char kFrameSd1st[] = "sd_1st.png";
inline constexpr char kFrameSdLaurel[] = "sd_laurel.png";
inline constexpr char kFrameSdAmbulance[] = "sd_ambulance.png";
inline constexpr char kFrameSdSelect[] = "sd_select.png";
inline constexpr char kFrameBoardTile01[] = "board_tile01.png";
inline constexpr char kFrameBoardTile04[] = "board_tile04.png";

// pictures
inline constexpr char kPictureNumber[] = "fonts/number.png";
inline constexpr char kPictureLabelatlas[] = "fonts/labelatlas.png";
inline constexpr char kPictureTrap[] = "graphic/snake_dice/trap.png";
inline constexpr char kPictureSpear[] = "graphic/snake_dice/spear.png";
inline constexpr char kPictureGripspear[] = "graphic/snake_dice/gripspear.png";
// This flag and the white unit below are the pictures of seat 0, first in the scene's seat tables.
inline constexpr char kPictureFlagWhite[] = "graphic/snake_dice/flag_white.png";
inline constexpr char kPictureUnitWhite[] = "graphic/common/unit_white.png";
inline constexpr char kPictureDice2[] = "3d/dice2.png";

} // namespace MxSnakeDiceRes
