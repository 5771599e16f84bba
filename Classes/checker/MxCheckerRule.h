#pragma once

#include "checker/MxCheckerHistory.h"

#include <cstdint>
#include <string>
#include <vector>

// Checkers on the 8 x 8 board (tile = x + 8 y, row 0 at the bottom). White starts on rows
// 0..2 and moves up, black on rows 5..7 and moves down; pawns move and capture forward only,
// kings one step in all four diagonals. Off the board reads as empty (0).
class MxCheckerRule
{
public:
    static constexpr uint8_t UNIT_EMPTY = 0;
    static constexpr uint8_t UNIT_WHITE = 0x80;
    static constexpr uint8_t UNIT_BLACK = 0x40;
    static constexpr uint8_t UNIT_KING = 0x20;
    static constexpr uint8_t UNIT_PIECE = 0x10;
    static constexpr uint8_t UNIT_SLOT = 0x0F;
    static constexpr int NO_TILE = 255;
    static constexpr int BOARD_SIZE = 8;
    static constexpr int TILE_COUNT = 64;
    static constexpr int PIECE_COUNT = 12;

    MxCheckerRule();

    void Reset();

    // A code is refused (false) unless it is 0 or a piece of one colour with a slot 0..11.
    bool SetUnit(int pos, uint8_t code);
    bool SetUnit(int x, int y, uint8_t code);
    uint8_t GetUnit(int pos) const;
    uint8_t GetUnit(int x, int y) const;
    uint8_t GetMove(int pos) const;
    uint8_t GetMove(int x, int y) const;
    bool IsExistUnit(int pos) const;
    bool IsExistUnit(int x, int y) const;
    bool IsSameNation(int x1, int y1, int x2, int y2) const;

    void SetTileBit(int x, int y, bool on);
    bool IsEnableMove(int pos) const;
    void ClearTileBit();

    void CheckPathForPawn(int x, int y);
    void CheckPathForKing(int x, int y);
    bool CheckMovableTile(int pos);
    bool OnlyCheckMovableTile(int pos);
    bool IsAttackOfPawn(int pos);
    bool IsAttackOfKing(int pos);
    bool IsAttack(int pos);
    int GetUnitPosFromBetween(int from, int to) const;

    static bool IsValidCode(uint8_t code);

    // Tiles of the pieces of one colour (0x40 or 0x80) in ascending order.
    std::vector<int> GetUnitTiles(uint8_t nation) const;
    // Bit i set when the piece on tile i may act this turn: the pieces that can capture if
    // any can, else those with a plain move. Leaves the movable set empty.
    uint64_t GetActableTile(uint8_t nation);

    // The history entry of a move from `from` to `to` on the current board.
    MxCheckerHistory::stElement MakeMoveElement(int from, int to) const;
    // Moves the piece and removes the piece it jumps; false, with no change, unless `from`
    // holds a piece and `to` is another empty tile.
    bool MoveUnit(int from, int to, int* capturedTile = nullptr);

    // An uncrowned pawn on its far row (white above 55, black 7 or below).
    bool CheckCrownUnit(int pos) const;
    bool CrownUnit(int pos);
    // Crowns the piece on the last entry's destination when it qualifies and flags the entry.
    bool CheckCrownLastTurn(MxCheckerHistory& history);

    // Puts one entry's move back on the board; markers change nothing.
    void UndoTurnElement(const MxCheckerHistory::stElement& element);
    // Takes back one whole turn: a trailing skip marker, then the move and every jump before
    // it joined by continuation markers. Returns how many entries were removed.
    int UndoTurn(MxCheckerHistory& history);

    // Empty when the board and the history's captured lists hold each of a side's twelve
    // pieces exactly once and there are no more kings than crowned entries; otherwise what is
    // wrong. Only a game played from the start position passes.
    std::string CheckInvariant(const MxCheckerHistory& history) const;
    // Debug builds stop with the message when CheckInvariant finds a fault; release builds do nothing.
    void DebugCheck(const MxCheckerHistory& history) const;

private:
    static bool IsOnBoard(int pos) { return pos >= 0 && pos < TILE_COUNT; }
    static bool IsOnBoard(int x, int y) { return x >= 0 && x < BOARD_SIZE && y >= 0 && y < BOARD_SIZE; }
    bool CheckCapture(int x, int y, int dir, int& target) const;
    bool MarkCaptures(int x, int y, const int* dirs, int count);
    void MarkSteps(int x, int y, const int* dirs, int count);
    void SetTileBitAt(int pos) { m_movable[pos / 32] |= 1u << (pos % 32); }

    uint8_t m_unit[TILE_COUNT];
    uint8_t m_move[TILE_COUNT];
    uint32_t m_movable[2];
};

// The start position, row 0 first.
extern const uint8_t g_CheckerInitUnit[64];
