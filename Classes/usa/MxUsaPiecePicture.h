#pragma once

// Frame names of the chess pieces in "chess_piece.plist", by unit code.
class MxUsaPiecePicture
{
public:
    // The slot's own picture ("white_king.png" .. "black_pawn08.png"); nullptr for no piece.
    static const char* GetName(int code);
    // True for a black piece, which is drawn turned by 180 degrees.
    static bool IsTurned(int code);
};
