#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class MxDiamondHistory;

// 7 x 7 rhombus of hexagons in axial coordinates, cell = x + 7 * y.
enum : uint8_t
{
    MX_DIAMOND_WIDTH = 7,
    MX_DIAMOND_CELLS = 49,
    MX_DIAMOND_OFF_BOARD = 255,
    MX_DIAMOND_NO_CELL = 255,
    MX_DIAMOND_PIECES = 10
};

// Nation bits of a unit code; the low nibble is the piece's number 0..9.
enum : uint8_t
{
    MX_DIAMOND_WHITE = 0x10,
    MX_DIAMOND_BLACK = 0x20
};

extern const uint8_t g_DiamondMoveTable[MX_DIAMOND_CELLS];
extern const uint8_t g_DiamondInitUnit[MX_DIAMOND_CELLS];
extern const uint8_t g_DiamondBlackGoal[MX_DIAMOND_PIECES]; // white's starting triangle
extern const uint8_t g_DiamondWhiteGoal[MX_DIAMOND_PIECES]; // black's starting triangle

class MxDiamondRule
{
public:
    MxDiamondRule();

    void Reset();

    // Position access. Codes other than 0 and 16..47 are stored as an empty cell.
    bool SetUnit(int pos, int code);
    bool SetUnit(int x, int y, int code);
    uint8_t GetUnit(int pos) const;
    uint8_t GetUnit(int x, int y) const;
    uint8_t GetMove(int pos) const;
    uint8_t GetMove(int x, int y) const;
    bool IsExistUnit(int pos) const;
    bool IsExistUnit(int x, int y) const;
    // The "tile" array of a saved game: refused unless it has exactly 49 values.
    bool SetTileUnit(const std::vector<int>& units);

    // Reach map: cell -> predecessor on the route there; the piece's own cell has 255.
    bool CheckMovableTile(int pos);
    bool IsEnableMove(int pos) const;
    bool GetPath(int pos, std::vector<uint8_t>& route) const;
    const std::map<uint8_t, uint8_t>& GetReachMap() const { return m_Reach; }
    void ClearReachMap() { m_Reach.clear(); }
    int JumpTileDirection(int pos);
    bool EachJumpTileDirection(int from, int x, int y, int dx, int dy);
    int WalkTileDirection(int pos);
    bool EachWalkTileDirection(int from, int x, int y, int dx, int dy);

    // 32 black has won, 16 white has won, 0 none.
    uint8_t GetWinNation() const;

    // Empty when the board agrees with the history, else what is wrong: every code a piece 0..9 of
    // one side and on one cell only, every history entry on the board and of the side whose turn it
    // was, the last move's piece on its destination. fullSides also asks for all ten of each side.
    std::string CheckInvariant(const MxDiamondHistory& history, bool fullSides = true) const;

private:
    template <typename Each>
    int ForEachDirection(int pos, Each each);

    uint8_t m_Unit[MX_DIAMOND_CELLS];
    uint8_t m_Move[MX_DIAMOND_CELLS];
    std::map<uint8_t, uint8_t> m_Reach;
};
