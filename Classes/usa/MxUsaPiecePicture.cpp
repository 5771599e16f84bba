/*
 * Turns a unit code into a frame name by subtracting the first code of its nation and indexing one
 * of two tables.
 */
#include "usa/MxUsaPiecePicture.h"
#include "usa/MxUsaResources.h"

namespace {

// The order is fixed by the codes: entry 0 is code 16, the king, and entry 8 is code 24, the first
// pawn.
const char* const g_UsaWhitePicture[16] = {
    MxUsaRes::kFrameWhiteKing,    MxUsaRes::kFrameWhiteQueen,   MxUsaRes::kFrameWhiteRook01,   MxUsaRes::kFrameWhiteRook02,
    MxUsaRes::kFrameWhiteBishop01, MxUsaRes::kFrameWhiteBishop02, MxUsaRes::kFrameWhiteKnight01, MxUsaRes::kFrameWhiteKnight02,
    MxUsaRes::kFrameWhitePawn01,  MxUsaRes::kFrameWhitePawn02,  MxUsaRes::kFrameWhitePawn03,   MxUsaRes::kFrameWhitePawn04,
    MxUsaRes::kFrameWhitePawn05,  MxUsaRes::kFrameWhitePawn06,  MxUsaRes::kFrameWhitePawn07,   MxUsaRes::kFrameWhitePawn08,
};

const char* const g_UsaBlackPicture[16] = {
    MxUsaRes::kFrameBlackKing,    MxUsaRes::kFrameBlackQueen,   MxUsaRes::kFrameBlackRook01,   MxUsaRes::kFrameBlackRook02,
    MxUsaRes::kFrameBlackBishop01, MxUsaRes::kFrameBlackBishop02, MxUsaRes::kFrameBlackKnight01, MxUsaRes::kFrameBlackKnight02,
    MxUsaRes::kFrameBlackPawn01,  MxUsaRes::kFrameBlackPawn02,  MxUsaRes::kFrameBlackPawn03,   MxUsaRes::kFrameBlackPawn04,
    MxUsaRes::kFrameBlackPawn05,  MxUsaRes::kFrameBlackPawn06,  MxUsaRes::kFrameBlackPawn07,   MxUsaRes::kFrameBlackPawn08,
};

} // namespace

// Code 34 gives entry 2 of the black table, "black_rook01.png". An empty tile, 0, falls through to
// nullptr, so callers must test the result.
const char* MxUsaPiecePicture::GetName(int code)
{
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
