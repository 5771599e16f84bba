/*
 * Maps a chess unit code to the frame name of its picture through one 16-entry table per colour.
 */
#include "usa/MxUsaPiecePicture.h"

namespace {

// Indexed by the code minus 16, so the order must follow the unit codes: king, queen, rooks,
// bishops, knights, pawns.
const char* const g_UsaWhitePicture[16] = {
    "white_king.png",    "white_queen.png",   "white_rook01.png",   "white_rook02.png",
    "white_bishop01.png", "white_bishop02.png", "white_knight01.png", "white_knight02.png",
    "white_pawn01.png",  "white_pawn02.png",  "white_pawn03.png",   "white_pawn04.png",
    "white_pawn05.png",  "white_pawn06.png",  "white_pawn07.png",   "white_pawn08.png",
};

const char* const g_UsaBlackPicture[16] = {
    "black_king.png",    "black_queen.png",   "black_rook01.png",   "black_rook02.png",
    "black_bishop01.png", "black_bishop02.png", "black_knight01.png", "black_knight02.png",
    "black_pawn01.png",  "black_pawn02.png",  "black_pawn03.png",   "black_pawn04.png",
    "black_pawn05.png",  "black_pawn06.png",  "black_pawn07.png",   "black_pawn08.png",
};

} // namespace

const char* MxUsaPiecePicture::GetName(int code)
{
    // Code 18 gives index 2, the first white rook; code 0 matches neither range and ends at
    // nullptr.
    if (code >= 16 && code <= 31)
        return g_UsaWhitePicture[code - 16];
    if (code >= 32 && code <= 47)
        return g_UsaBlackPicture[code - 32];
    return nullptr;
}

bool MxUsaPiecePicture::IsTurned(int code)
{
    return code >= 32 && code <= 47;
}
