#pragma once

#include <bitset>
#include <vector>

// Step directions of every cell of the 10 x 10 board: 1 left, 2 right, 4 up, 8 down.
extern const int g_RunmanTileMove[100];

// Board of the wall race: step directions, wall marks and the reachability search.
// A cell is i = x + 10 * y, row 0 at the bottom. Held by value by the game (MxRunmanGame).
class MxRunmanRule
{
public:
    enum : int
    {
        WIDTH = 10,
        TILE_COUNT = 100,
        WALL_TYPE_COUNT = 6,
        WALL_NONE = -1,
        SEAT_COUNT = 4,
    };

    // Step direction bits.
    enum : int
    {
        MOVE_LEFT = 1,
        MOVE_RIGHT = 2,
        MOVE_UP = 4,
        MOVE_DOWN = 8,
    };

    // Wall marks: a cell is a 3 x 3 grid of edge parts, one bit each. The middle bit of a side
    // blocks steps across it; the corner bits record a wall through that grid point.
    enum : int
    {
        ATTR_CORNER_TOP_LEFT = 0x001,
        ATTR_EDGE_TOP = 0x002,
        ATTR_CORNER_TOP_RIGHT = 0x004,
        ATTR_EDGE_LEFT = 0x008,
        ATTR_EDGE_RIGHT = 0x020,
        ATTR_CORNER_BOTTOM_LEFT = 0x040,
        ATTR_EDGE_BOTTOM = 0x080,
        ATTR_CORNER_BOTTOM_RIGHT = 0x100,

        ATTR_SIDE_TOP = 0x007,
        ATTR_SIDE_LEFT = 0x049,
        ATTR_SIDE_RIGHT = 0x124,
        ATTR_SIDE_BOTTOM = 0x1C0,
    };

    // Place of a cell around a wall's grid point, the order of every cell list.
    enum : int
    {
        CELL_BL = 0,
        CELL_TL = 1,
        CELL_TR = 2,
        CELL_BR = 3,
    };

    MxRunmanRule();

    void Reset();

    // -1 off the board.
    int GetMove(int i) const;
    int GetMove(int x, int y) const;
    int GetAttr(int i) const;
    int GetAttr(int x, int y) const;
    bool SetAttr(int i, int value);

    // cells: the four cells BL, TL, TR, BR around an inner grid point.
    // Both refuse a missing list, a type outside 0..5 and a cell outside the board.
    bool SetWall(const int* cells, int type);
    bool IsEnableWall(const int* cells, int type) const;

    // One step of the depth-first reachability search; off-board cells are ignored.
    void CheckTile(int x, int y) const;
    bool IsEnableMove(int from, int to) const;
    // Cells one step away, in the order up, down, left, right.
    std::vector<int> GetMovableTile(int i) const;

    // The four cells around the grid point at the lower-left corner of cell (gx, gy), in the
    // order BL, TL, TR, BR; false unless gx and gy are 1..9 (an inner grid point).
    static bool GetWallCells(int gx, int gy, int cells[4]);

    static bool IsCastleTile(int i);
    // The seat's corner and its castle cell; -1 for a seat outside 0..3.
    static int GetStartTile(int seat);
    static int GetGoalTile(int seat);

    // True when some castle cell can be reached from the cell (54, 55, 45, 44 tried in order).
    bool IsEnableArrive(int cell) const;
    // True when every pawn cell not in the castle can still reach it; arrived pawns do not count.
    bool IsEnableMoveUnits(const std::vector<int>& pawnCells) const;
    // The path rule for a wall preview: would every racing pawn still arrive with this wall
    // added? The wall marks are left unchanged.
    bool IsEnableWallPath(const int* cells, int type, const std::vector<int>& pawnCells);
    // Puts the wall when the shape fits and no racing pawn is shut out; otherwise the marks
    // stay exactly as they were and the result is false.
    bool PutWall(const int* cells, int type, const std::vector<int>& pawnCells);
    // Fewer than two pawns are still racing.
    static bool IsGameOver(const std::vector<int>& pawnCells);

private:
    static bool IsTile(int i) { return i >= 0 && i < TILE_COUNT; }
    static bool IsBoardXY(int x, int y) { return x >= 0 && x < WIDTH && y >= 0 && y < WIDTH; }
    static bool IsWallInput(const int* cells, int type);

    int m_move[TILE_COUNT];
    int m_attr[TILE_COUNT];
    // Scratch of the reachability search, not part of the board.
    mutable std::bitset<TILE_COUNT> m_visited;
};
