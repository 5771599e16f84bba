/*
 * Keeps the file, frame and picture names of chess in one namespace, so that code which lists a
 * resource and code which shows it use the same constant. Frame names are bare and belong to a
 * sprite sheet, while pictures, the rule file and the sheet itself are named by their own path.
 * The piece frames follow the order of the unit codes, king first and pawns last.
 */
#pragma once

// The resource names of chess, exactly as they are loaded. Plain constants with no engine
// include: the scene, its descriptor, the resource catalogue and assetgen share them.

namespace MxUsaRes {

inline constexpr char kRuleFile[] = "data/chess_rule.txt";
// A prefix and not a whole file name; MxUsaInfo passes it on as slotPrefix.
inline constexpr char kSlotPrefix[] = "save_chess_slot";

// sprite sheets
inline constexpr char kSheetChessPiece[] = "chess_piece.plist";

// frames of the sheets
inline constexpr char kFrameWhiteKing[] = "white_king.png";
inline constexpr char kFrameWhiteQueen[] = "white_queen.png";
// Rook01 is the picture of code 18, which starts on column 0, and Rook02 that of code 19 on column
// 7.
inline constexpr char kFrameWhiteRook01[] = "white_rook01.png";
inline constexpr char kFrameWhiteRook02[] = "white_rook02.png";
// Bishop01 is code 20 and starts on column 2; Bishop02 is code 21 on column 5.
inline constexpr char kFrameWhiteBishop01[] = "white_bishop01.png";
inline constexpr char kFrameWhiteBishop02[] = "white_bishop02.png";
inline constexpr char kFrameWhiteKnight01[] = "white_knight01.png";
inline constexpr char kFrameWhiteKnight02[] = "white_knight02.png";
// Pawns 01 to 08 belong to codes 24 to 31, which start on columns 0 to 7.
inline constexpr char kFrameWhitePawn01[] = "white_pawn01.png";
inline constexpr char kFrameWhitePawn02[] = "white_pawn02.png";
inline constexpr char kFrameWhitePawn03[] = "white_pawn03.png";
inline constexpr char kFrameWhitePawn04[] = "white_pawn04.png";
inline constexpr char kFrameWhitePawn05[] = "white_pawn05.png";
inline constexpr char kFrameWhitePawn06[] = "white_pawn06.png";
inline constexpr char kFrameWhitePawn07[] = "white_pawn07.png";
inline constexpr char kFrameWhitePawn08[] = "white_pawn08.png";
// The black frames repeat the white order, with each code 16 higher: king 32, queen 33, pawns 40
// to 47.
inline constexpr char kFrameBlackKing[] = "black_king.png";
inline constexpr char kFrameBlackQueen[] = "black_queen.png";
inline constexpr char kFrameBlackRook01[] = "black_rook01.png";
inline constexpr char kFrameBlackRook02[] = "black_rook02.png";
inline constexpr char kFrameBlackBishop01[] = "black_bishop01.png";
inline constexpr char kFrameBlackBishop02[] = "black_bishop02.png";
inline constexpr char kFrameBlackKnight01[] = "black_knight01.png";
inline constexpr char kFrameBlackKnight02[] = "black_knight02.png";
inline constexpr char kFrameBlackPawn01[] = "black_pawn01.png";
inline constexpr char kFrameBlackPawn02[] = "black_pawn02.png";
inline constexpr char kFrameBlackPawn03[] = "black_pawn03.png";
inline constexpr char kFrameBlackPawn04[] = "black_pawn04.png";
inline constexpr char kFrameBlackPawn05[] = "black_pawn05.png";
inline constexpr char kFrameBlackPawn06[] = "black_pawn06.png";
inline constexpr char kFrameBlackPawn07[] = "black_pawn07.png";
inline constexpr char kFrameBlackPawn08[] = "black_pawn08.png";
// This frame and the next belong to no unit code, so MxUsaPiecePicture never returns them.
inline constexpr char kFrameCheck[] = "check.png";
inline constexpr char kFrameCheckmate[] = "checkmate.png";

// pictures
inline constexpr char kPictureTileStone01[] = "common/TileStone01.png";
inline constexpr char kPictureTileStone02[] = "common/TileStone02.png";
inline constexpr char kPictureTileStone03[] = "common/TileStone03.png";
inline constexpr char kPictureTileStone04[] = "common/TileStone04.png";
inline constexpr char kPictureTileStone05[] = "common/TileStone05.png";
inline constexpr char kPictureTileStone06[] = "common/TileStone06.png";
inline constexpr char kPictureTileStone07[] = "common/TileStone07.png";
// Each button has a normal and a pressed picture, and both must be listed in MxUsaInfo.
inline constexpr char kPictureBtnQueenNormal[] = "button/btn_queen_normal.png";
inline constexpr char kPictureBtnQueenPress[] = "button/btn_queen_press.png";
inline constexpr char kPictureBtnBishopNormal[] = "button/btn_bishop_normal.png";
inline constexpr char kPictureBtnBishopPress[] = "button/btn_bishop_press.png";
inline constexpr char kPictureBtnKnightNormal[] = "button/btn_knight_normal.png";
inline constexpr char kPictureBtnKnightPress[] = "button/btn_knight_press.png";
inline constexpr char kPictureBtnRookNormal[] = "button/btn_rook_normal.png";
inline constexpr char kPictureBtnRookPress[] = "button/btn_rook_press.png";

} // namespace MxUsaRes
