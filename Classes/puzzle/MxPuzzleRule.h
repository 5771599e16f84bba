#pragma once

#include <bitset>
#include <utility>
#include <vector>

// The ten shape patterns, four rows of a 4 x 4 box, top row first ("x" filled).
extern const char* const g_PuzzlePiece[10];
// Where a quarter turn sends bit k of a shape code.
extern const int g_Piece_Rotation_CW[16];
extern const int g_Piece_Rotation_CCW[16];
// The three start boards, one text row per board row, top row (y = 19) first.
extern const char* const g_PuzzleUnitMap00[20];
extern const char* const g_PuzzleUnitMap01[20];
extern const char* const g_PuzzleUnitMap02[20];

// Board, shapes, placement test and the computer's search of the shape puzzle.
// Square i = x + 20 * y, row 0 at the bottom; values 0 empty, 1..4 seat + 1, 5 wall.
// A shape code has bit k for the box square in column 3 - k % 4 and row k / 4 (from the bottom).
class MxPuzzleRule
{
public:
    enum : int
    {
        WIDTH = 20,
        TILE_COUNT = 400,
        BOX_WIDTH = 4,
        BOX_SQUARES = 16,
        BOX_POSITIONS = 17, // lower-left corners 0..16 keep the box on the board
        PIECE_COUNT = 10,
        SEAT_COUNT = 4,
        UNIT_EMPTY = 0,
        UNIT_WALL = 5,
    };

    MxPuzzleRule();

    // Map 1 for 0 and any unknown number, map 2 for 1, map 3 for 2.
    void Reset(int map);

    // -1 off the board.
    int GetUnit(int i) const;
    int GetUnit(int x, int y) const;
    bool SetUnit(int i, int value);

    static int ConvertFromString(const char* text);
    static int RotationPiece(int code, bool clockwise);

    // Attach marks: the empty squares sharing a side with a square of `value`.
    void SetEnableMoveTile(int value);
    // False off the board.
    bool GetTileBit(int x, int y) const;

    // Legal when every square of the shape is on the board and empty and one of them carries
    // an attach mark (built beforehand for the mover).
    bool IsEnableUnit(const int* squares, int code) const;
    // Tries every box position once from a random start; true with the 16 squares when found.
    bool FindEnableTileForCPU(int code, int* squares) const;
    void GetUnitTotal(int* counts) const;

    // The unturned code of shape n (0..9), 0 otherwise.
    static int GetPieceCode(int n);
    // Every distinct orientation of the ten shapes: each code turned clockwise four times.
    static std::vector<int> MakeOrientationList();
    // The 16 box squares of the box with lower-left square (x0, y0); squares off the board
    // are -1. Returns how many lie on the board.
    static int GetBoxSquares(int x0, int y0, int* squares);
    // The board squares a shape covers, in bit order.
    static std::vector<int> GetPieceSquares(const int* squares, int code);
    // Writes the seat value (1..4) on the squares the shape covers; false, changing nothing,
    // for another value or a covered square off the board.
    bool SetPiece(const int* squares, int code, int value);
    // Shuffles the orientation list and tries its codes with the computer search; true with
    // the first code that fits and its squares. Attach marks must be built for the mover.
    bool FindEnablePieceForCPU(std::vector<int>& codes, int* code, int* squares) const;
    // (seat, score) of the given seats, highest score first; equal scores keep seat order.
    std::vector<std::pair<int, int>> GetRankSeats(const std::vector<int>& seats) const;

private:
    static bool IsTile(int i) { return i >= 0 && i < TILE_COUNT; }
    static bool IsBoardXY(int x, int y) { return x >= 0 && x < WIDTH && y >= 0 && y < WIDTH; }

    int m_unit[TILE_COUNT];
    std::bitset<TILE_COUNT> m_tileBit;
};
