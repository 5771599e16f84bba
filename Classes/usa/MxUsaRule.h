#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "usa/MxUsaHistory.h"

// 8 x 8 board, tile = x + 8 * y, row 0 is white's back row.
enum : uint8_t
{
    MX_USA_WIDTH = 8,
    MX_USA_TILES = 64,
    MX_USA_OFF_BOARD = 255,
    MX_USA_NO_TILE = 255
};

// Nation nibble of a unit code.
enum : uint8_t
{
    MX_USA_WHITE = 0x10,
    MX_USA_BLACK = 0x20
};

// Low nibble of a unit code: the piece slot.
enum : uint8_t
{
    MX_USA_KING = 0,
    MX_USA_QUEEN = 1,
    MX_USA_ROOK01 = 2, // starts on column 0
    MX_USA_ROOK02 = 3, // starts on column 7
    MX_USA_BISHOP01 = 4,
    MX_USA_BISHOP02 = 5,
    MX_USA_KNIGHT01 = 6,
    MX_USA_KNIGHT02 = 7,
    MX_USA_PAWN01 = 8 // pawns 8 + x start on column x
};

// The promotion choices in the order of the promotion menu.
enum : int
{
    MX_USA_PROMOTE_QUEEN = 0,
    MX_USA_PROMOTE_BISHOP = 1,
    MX_USA_PROMOTE_KNIGHT = 2,
    MX_USA_PROMOTE_ROOK = 3
};

extern const uint8_t g_UsaInitUnit[MX_USA_TILES]; // unit board after Reset
extern const uint8_t g_UsaPromotionSlot[4];      // slot of each promotion choice

class MxUsaRule
{
public:
    MxUsaRule();

    void Reset();

    // Position access. Codes other than 0 and 16..47 are stored as an empty tile.
    bool SetUnit(int pos, int code);
    bool SetUnit(int x, int y, int code);
    uint8_t GetUnit(int pos) const;
    uint8_t GetUnit(int x, int y) const;
    uint8_t GetMove(int pos) const;
    uint8_t GetMove(int x, int y) const;
    bool IsExistUnit(int pos) const;
    bool IsExistUnit(int x, int y) const;
    bool IsSameNation(int x1, int y1, int x2, int y2) const;
    uint8_t GetPos(int code) const;
    bool IsLiveKings() const;
    static bool IsPawn(int code);
    // newCode is 0 (not promoted) or a queen, rook, bishop or knight of the pawn's nation.
    bool SetPawnPromotion(int code, int newCode);
    uint8_t GetPawnPromotion(int code) const;
    bool IsPawnPromotion(int pos) const;
    void CountingUnitAct(int code, int delta);
    int GetUnitActCount(int code) const;
    void SetTileUnit(const uint8_t (&units)[MX_USA_TILES]);
    // The "tile" array of a saved game: refused unless it has exactly 64 values.
    bool SetTileUnit(const std::vector<int>& units);

    // Movable set and enemy-attack set.
    bool SetTileBit(int x, int y, bool on);
    bool IsEnableMove(int pos) const;
    bool IsEnemyAttack(int pos) const;
    void SetTileBitAllOff();
    bool CheckMovableTile(int pos, int passTile);
    bool CheckMovableTileForEnemy(int pos);
    void GetLiveUnitPos(int mask, std::vector<uint8_t>& list, int exclude = 0) const;
    void GetMovableTile(int pos, std::vector<uint8_t>& list);
    void CheckPathForKing(int x, int y);
    void CheckPathForQueen(int x, int y);
    void CheckPathForRook(int x, int y, int dir);
    void CheckPathForBishop(int x, int y, int dir);
    void CheckPathForKnight(int x, int y, int dir);
    void CheckPathForPawn(int x, int y, int passTile);

    // Match-rule helpers for the scene.
    // Pass tile after the move {from, to, unit}: the pawn's destination after its double step, else 255.
    uint8_t GetPassTile(int from, int to, int unit) const;
    uint8_t GetPassTile(const MxUsaHistory::stElement& last) const;
    // Rook tiles of a castling move of the king unit; false when the move is no castling.
    bool GetCastlingRook(int unit, int from, int to, uint8_t& rookFrom, uint8_t& rookTo) const;
    // Selects from, tests to and makes the whole move: board, move counter, castled rook, pawn taken in
    // passing. element receives the history entry (extra code included). Both sets are left empty.
    bool PlayTurn(int from, int to, int passTile, MxUsaHistory::stElement& element);
    // Takes back an entry made by PlayTurn (and a promotion written into it).
    bool UndoTurn(const MxUsaHistory::stElement& element);
    // Rebuilds the move counter and promotion of one entry of a loaded game; the board is not touched.
    void ReplayTurn(const MxUsaHistory::stElement& element);
    // Promotes the pawn on pos to the choice; the new code, or 0 when no promotion is pending there.
    uint8_t PromotePawn(int pos, int choice);
    // Check and checkmate. All leave both sets empty.
    bool IsAttackEnemyKing(int nation);
    bool IsCheckmate(int pos);
    bool IsEscapeKing(int nation, int kingCode);

    // Empty when the board agrees with the history, else what is wrong: every code valid and used
    // once across the board and the captured lists, each king on the board unless taken by the last
    // move, every entry of the side whose turn it was, the last move's piece on its destination.
    // fromStart also asks that board plus captured make the full 32 of a game begun at the start.
    std::string CheckInvariant(const MxUsaHistory& history, bool fromStart = true) const;

private:
    bool AddTarget(uint8_t nation, int x, int y);
    void WalkLine(int x, int y, int dir);
    void CheckCastling(int x, int y);
    bool IsEnemyAttackAny(const int* tiles, int count) const;
    int FindTile(int code) const;
    static int SlotIndex(int code);

    uint8_t m_Unit[MX_USA_TILES];
    uint8_t m_Move[MX_USA_TILES];
    uint8_t m_Promotion[32];
    int16_t m_ActCount[32];
    uint32_t m_MovableBit[2];
    uint32_t m_EnemyBit[2];
};
