#pragma once

#include <cstdint>

// A saved board holds each piece once at most. `pieceAt(tile)` gives the piece on a tile (0 for
// none, any other 8-bit code naming one piece); the result is the tile of the first second copy,
// or -1 when every piece stands once.
template <typename PieceAt>
int MxFindRepeatedPiece(int tileCount, PieceAt pieceAt)
{
    bool seen[256] = {};
    for (int t = 0; t < tileCount; ++t)
    {
        const uint8_t piece = pieceAt(t);
        if (piece == 0)
            continue;
        if (seen[piece])
            return t;
        seen[piece] = true;
    }
    return -1;
}
