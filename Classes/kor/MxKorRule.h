#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MxKorHistory;

// Board of 9 columns by 10 rows; tile = x + 9 * y, row 0 is han's back row.
enum : uint8_t
{
    MX_KOR_WIDTH = 9,
    MX_KOR_HEIGHT = 10,
    MX_KOR_TILES = 90,
    MX_KOR_OFF_BOARD = 255
};

// Nation nibble of a unit code.
enum : uint8_t
{
    MX_KOR_HAN = 0x10,
    MX_KOR_CHO = 0x20
};

// Low nibble of a unit code: the piece slot.
enum : uint8_t
{
    MX_KOR_JJANG = 0,   // general
    MX_KOR_SHA01 = 1,   // guards 1, 2
    MX_KOR_SAN01 = 3,   // elephants 3, 4
    MX_KOR_MAL01 = 5,   // horses 5, 6
    MX_KOR_CHA01 = 7,   // chariots 7, 8
    MX_KOR_FOR01 = 9,   // cannons 9, 10
    MX_KOR_JOL01 = 11   // soldiers 11 .. 15
};

extern const uint8_t g_KorInitUnit[MX_KOR_TILES];   // unit board after Reset
extern const uint8_t g_KorMoveTable[MX_KOR_TILES];  // direction bits, palace diagonals included
extern const uint8_t g_KorCastleTable[MX_KOR_TILES]; // 1 on the two palaces
extern const uint8_t g_KorUnitPoint[16];            // piece value by slot

class MxKorRule
{
public:
    MxKorRule();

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
    bool IsCastle(int x, int y) const;
    bool IsSameNation(int x1, int y1, int x2, int y2) const;
    uint8_t GetPos(int code) const;
    void GetLiveUnitPos(int mask, std::vector<uint8_t>& list) const;
    bool IsLiveKings() const;
    void SetTileUnit(const uint8_t (&units)[MX_KOR_TILES]);
    // The "tile" array of a saved game: refused unless it has exactly 90 values.
    bool SetTileUnit(const std::vector<int>& units);

    // Movable set.
    bool SetTileBit(int x, int y, bool on);
    void SetTileBitAllOff();
    bool IsEnableMove(int pos) const;
    bool CheckMovableTile(int pos);
    void CheckPathForJJANG_SHA(int x, int y);
    void CheckPathForJOL(int x, int y);
    void CheckPathForMAL(int x, int y, int dir);
    void CheckPathForSAN(int x, int y, int dir);
    void CheckPathForCHA(int x, int y, int dir);
    void CheckPathForFOR(int x, int y, int dir);

    bool PlayTurn(int from, int to, uint8_t& captured);
    float GetUnitPointOfNation(int nation) const;

    // Check ("jangun") by the pieces of nation against the other general; leaves the movable set empty.
    bool IsJangun(int nation);

    // Back-row arrangement before the first move: han's row 0, cho's row 9.
    bool SwapUnit(int pos1, int pos2);
    bool SwapArrange(int nation, bool rightSide);
    bool GetBackRow(int nation, uint8_t (&row)[MX_KOR_WIDTH]) const;
    // Accepts only the four arrangements of the initial back row (horse and elephant swapped or not, per side).
    bool SetBackRow(int nation, const uint8_t (&row)[MX_KOR_WIDTH]);
    // Both back rows as the settings keep them: the nine codes of row 9, then the nine of row 0.
    void GetBackRows(uint8_t (&rows)[2 * MX_KOR_WIDTH]) const;
    // Writes both rows only when both are arrangements; rows may be nullptr (refused).
    bool SetBackRows(const uint8_t* rows);

    // Empty when the board agrees with the history, else what is wrong: every code valid and used
    // once across the board and the captured lists, each general on the board unless taken by the
    // last move, every entry of the side whose turn it was, the last move's piece on its destination.
    // fromStart also asks that board plus captured make the full 32 of a game begun at the start.
    std::string CheckInvariant(const MxKorHistory& history, bool fromStart = true) const;

private:
    static bool IsArrangement(int nation, const uint8_t* row);
    bool AddTarget(uint8_t nation, int x, int y);
    void WalkLine(int x, int y, int dir, bool cannon);
    int FindTile(int code) const;

    uint8_t m_Unit[MX_KOR_TILES];
    uint8_t m_Move[MX_KOR_TILES];
    uint8_t m_Castle[MX_KOR_TILES];
    uint32_t m_MovableBit[3];
};
