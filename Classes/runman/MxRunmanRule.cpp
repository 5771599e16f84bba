/*
 * Keeps the walls of the board as bit marks per cell and answers whether a step, a wall or a whole
 * route is possible. A wall covers the four cells around a grid point; the tables turn its type
 * into the bits each cell receives. PutWall() first tests the shape, then tries the wall out and
 * searches from every racing pawn to the castle, and commits it when both pass. The searches share
 * the scratch set m_visited, so they must not overlap.
 */
#include "runman/MxRunmanRule.h"

#include <cstring>

// Row 0 (bottom) first; the board's edge takes away the outward directions.
const int g_RunmanTileMove[100] = {
    6,  7,  7,  7,  7,  7,  7,  7,  7,  5,
    14, 15, 15, 15, 15, 15, 15, 15, 15, 13,
    14, 15, 15, 15, 15, 15, 15, 15, 15, 13,
    14, 15, 15, 15, 15, 15, 15, 15, 15, 13,
    14, 15, 15, 15, 15, 15, 15, 15, 15, 13,
    14, 15, 15, 15, 15, 15, 15, 15, 15, 13,
    14, 15, 15, 15, 15, 15, 15, 15, 15, 13,
    14, 15, 15, 15, 15, 15, 15, 15, 15, 13,
    14, 15, 15, 15, 15, 15, 15, 15, 15, 13,
    10, 11, 11, 11, 11, 11, 11, 11, 11, 9,
};

namespace
{
// Per wall type, the marks ORed into BL, TL, TR, BR and the bits that must still be clear.
const int g_RunmanWallMark[6][4] = {
    {0x124, 0x124, 0x049, 0x049}, // straight, vertical
    {0x007, 0x1C0, 0x1C0, 0x007}, // straight, horizontal
    {0x000, 0x124, 0x1C9, 0x007}, // corner, arms up and right
    {0x007, 0x1E4, 0x049, 0x000}, // corner, arms left and up
    {0x124, 0x000, 0x1C0, 0x04F}, // corner, arms down and right
    {0x127, 0x1C0, 0x000, 0x049}, // corner, arms left and down
};
// These are the middle bits alone of the sides marked above. A vertical wall is refused when BL
// has 0x020, but not for 0x004 or 0x100, which walls touching its ends may have set.
const int g_RunmanWallRefuse[6][4] = {
    {0x020, 0x020, 0x008, 0x008},
    {0x002, 0x080, 0x080, 0x002},
    {0x000, 0x020, 0x088, 0x002},
    {0x002, 0x0A0, 0x008, 0x000},
    {0x020, 0x000, 0x080, 0x00A},
    {0x022, 0x080, 0x000, 0x008},
};
// The corner bits of BL, TL, TR, BR that meet at the grid point: all set means a wall runs
// through it, which a straight wall may not cross.
const int g_RunmanCrossing[4] = {0x004, 0x100, 0x040, 0x001};

const int g_RunmanCastle[4] = {54, 55, 45, 44};
const int g_RunmanStartTile[4] = {9, 0, 90, 99};
// The castle cell farthest along the diagonal: seat 0 starts at 9, bottom right, and gets 54.
// Arrival is not tied to it, since IsCastleTile() accepts all four cells.
const int g_RunmanGoalTile[4] = {54, 55, 45, 44};
} // namespace

MxRunmanRule::MxRunmanRule()
{
    Reset();
}

void MxRunmanRule::Reset()
{
    std::memcpy(m_move, g_RunmanTileMove, sizeof(m_move));
    std::memset(m_attr, 0, sizeof(m_attr));
    m_visited.reset();
}

int MxRunmanRule::GetMove(int i) const
{
    return IsTile(i) ? m_move[i] : -1;
}

int MxRunmanRule::GetMove(int x, int y) const
{
    return IsBoardXY(x, y) ? m_move[x + WIDTH * y] : -1;
}

int MxRunmanRule::GetAttr(int i) const
{
    return IsTile(i) ? m_attr[i] : -1;
}

int MxRunmanRule::GetAttr(int x, int y) const
{
    return IsBoardXY(x, y) ? m_attr[x + WIDTH * y] : -1;
}

bool MxRunmanRule::SetAttr(int i, int value)
{
    if (!IsTile(i))
        return false;
    m_attr[i] = value;
    return true;
}

bool MxRunmanRule::IsWallInput(const int* cells, int type)
{
    if (cells == nullptr || type < 0 || type >= WALL_TYPE_COUNT)
        return false;
    for (int k = 0; k < 4; ++k)
    {
        if (!IsTile(cells[k]))
            return false;
    }
    return true;
}

bool MxRunmanRule::SetWall(const int* cells, int type)
{
    if (!IsWallInput(cells, type))
        return false;
    // ORing keeps the bits of walls already there, as neighbouring walls share cells.
    for (int k = 0; k < 4; ++k)
        m_attr[cells[k]] |= g_RunmanWallMark[type][k];
    return true;
}

bool MxRunmanRule::IsEnableWall(const int* cells, int type) const
{
    if (!IsWallInput(cells, type))
        return false;
    for (int k = 0; k < 4; ++k)
    {
        if (m_attr[cells[k]] & g_RunmanWallRefuse[type][k])
            return false;
    }
    // A straight wall at right angles uses other edges, so the table above lets it through and the
    // corner bits have to decide. A corner wall has one upright and one level arm and so already
    // clashes with either straight wall at its point.
    if (type == 0 || type == 1)
    {
        bool crossed = true;
        for (int k = 0; k < 4; ++k)
            crossed = crossed && (m_attr[cells[k]] & g_RunmanCrossing[k]) != 0;
        if (crossed)
            return false;
    }
    return true;
}

void MxRunmanRule::CheckTile(int x, int y) const
{
    if (!IsBoardXY(x, y))
        return;
    const int i = x + WIDTH * y;
    if (m_visited.test(i))
        return;
    // Marked before the recursion: neighbours lead back here, and without the mark the search
    // would not end.
    m_visited.set(i);

    const int move = m_move[i];
    const int attr = m_attr[i];
    if ((move & MOVE_LEFT) && !(attr & ATTR_EDGE_LEFT))
        CheckTile(x - 1, y);
    if ((move & MOVE_RIGHT) && !(attr & ATTR_EDGE_RIGHT))
        CheckTile(x + 1, y);
    if ((move & MOVE_UP) && !(attr & ATTR_EDGE_TOP))
        CheckTile(x, y + 1);
    if ((move & MOVE_DOWN) && !(attr & ATTR_EDGE_BOTTOM))
        CheckTile(x, y - 1);
}

bool MxRunmanRule::IsEnableMove(int from, int to) const
{
    if (!IsTile(from) || !IsTile(to))
        return false;
    // Left-over marks would count as reached. The search then fills everything connected to the
    // start, so a cell can reach itself.
    m_visited.reset();
    CheckTile(from % WIDTH, from / WIDTH);
    return m_visited.test(to);
}

std::vector<int> MxRunmanRule::GetMovableTile(int i) const
{
    std::vector<int> tiles;
    if (!IsTile(i))
        return tiles;
    const int move = m_move[i];
    const int attr = m_attr[i];
    if ((move & MOVE_UP) && !(attr & ATTR_EDGE_TOP))
        tiles.push_back(i + WIDTH);
    if ((move & MOVE_DOWN) && !(attr & ATTR_EDGE_BOTTOM))
        tiles.push_back(i - WIDTH);
    if ((move & MOVE_LEFT) && !(attr & ATTR_EDGE_LEFT))
        tiles.push_back(i - 1);
    if ((move & MOVE_RIGHT) && !(attr & ATTR_EDGE_RIGHT))
        tiles.push_back(i + 1);
    return tiles;
}

bool MxRunmanRule::GetWallCells(int gx, int gy, int cells[4])
{
    if (cells == nullptr || gx < 1 || gx >= WIDTH || gy < 1 || gy >= WIDTH)
        return false;
    // For (1, 1) the list is 0, 10, 11, 1.
    cells[CELL_BL] = (gx - 1) + WIDTH * (gy - 1);
    cells[CELL_TL] = (gx - 1) + WIDTH * gy;
    cells[CELL_TR] = gx + WIDTH * gy;
    cells[CELL_BR] = gx + WIDTH * (gy - 1);
    return true;
}

bool MxRunmanRule::IsCastleTile(int i)
{
    return i == 44 || i == 45 || i == 54 || i == 55;
}

int MxRunmanRule::GetStartTile(int seat)
{
    return seat >= 0 && seat < SEAT_COUNT ? g_RunmanStartTile[seat] : -1;
}

int MxRunmanRule::GetGoalTile(int seat)
{
    return seat >= 0 && seat < SEAT_COUNT ? g_RunmanGoalTile[seat] : -1;
}

bool MxRunmanRule::IsEnableArrive(int cell) const
{
    // Each castle cell is tried because walls may separate them from one another.
    for (int castle : g_RunmanCastle)
    {
        if (IsEnableMove(cell, castle))
            return true;
    }
    return false;
}

bool MxRunmanRule::IsEnableMoveUnits(const std::vector<int>& pawnCells) const
{
    for (int cell : pawnCells)
    {
        if (!IsCastleTile(cell) && !IsEnableArrive(cell))
            return false;
    }
    return true;
}

bool MxRunmanRule::IsEnableWallPath(const int* cells, int type, const std::vector<int>& pawnCells)
{
    if (!IsWallInput(cells, type))
        return false;
    // Whole values are kept, since clearing the new wall's bits would also wipe bits it shares
    // with older walls.
    int saved[4];
    for (int k = 0; k < 4; ++k)
        saved[k] = m_attr[cells[k]];
    SetWall(cells, type);
    const bool open = IsEnableMoveUnits(pawnCells);
    // Restore in reverse so a list that names a cell twice gets its first value back.
    for (int k = 3; k >= 0; --k)
        m_attr[cells[k]] = saved[k];
    return open;
}

bool MxRunmanRule::PutWall(const int* cells, int type, const std::vector<int>& pawnCells)
{
    // The shape test comes first because the path test does not check for clashes, and it spares
    // the searches for a wall that cannot fit.
    if (!IsEnableWall(cells, type) || !IsEnableWallPath(cells, type, pawnCells))
        return false;
    return SetWall(cells, type);
}

bool MxRunmanRule::IsGameOver(const std::vector<int>& pawnCells)
{
    int racing = 0;
    for (int cell : pawnCells)
    {
        if (!IsCastleTile(cell))
            ++racing;
    }
    return racing < 2;
}
