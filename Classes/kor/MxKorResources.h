#pragma once

// The resource names of Korean chess, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxKorRes {

inline constexpr char kRuleFile[] = "data/jangy_rule.txt";
inline constexpr char kSlotPrefix[] = "save_jangy_slot";

// sprite sheets
inline constexpr char kSheetJangyPiece[] = "jangy_piece.plist";

// frames of the sheets
inline constexpr char kFrameHanJjang[] = "_HAN_JJANG.png";
inline constexpr char kFrameHanJol05[] = "_HAN_JOL05.png";
inline constexpr char kFrameChoJjang[] = "_CHO_JJANG.png";
inline constexpr char kFrameChoJol05[] = "_CHO_JOL05.png";
inline constexpr char kFrameMovable2[] = "movable2.png";
// a piece's frame: side prefix, piece slot name, suffix
inline constexpr char kFrameHanPrefix[] = "_HAN_";
inline constexpr char kFrameChoPrefix[] = "_CHO_";
inline constexpr char kFrameSuffix[] = ".png";

// pictures
inline constexpr char kPictureJangyBoard[] = "board/jangy_board.png";
inline constexpr char kPictureDragon[] = "dragon.png";
inline constexpr char kPictureJangun[] = "jangun.png";
inline constexpr char kPicturePicture01[] = "picture01.png";
inline constexpr char kPictureHanText[] = "han_text.png";
inline constexpr char kPictureChoText[] = "cho_text.png";
inline constexpr char kPicturePaper[] = "paper.png";
inline constexpr char kPictureBtnChageNormal[] = "button/btn_chage_normal.png";
inline constexpr char kPictureBtnChagePress[] = "button/btn_chage_press.png";

} // namespace MxKorRes
