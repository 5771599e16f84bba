/*
 * Keeps the board of the diamond game and answers where a piece may go and who has won.
 * CheckMovableTile fills the reach map for one piece, first with jump chains and then with single
 * steps; IsEnableMove and GetPath read that map. SetUnit changes cells without touching the map,
 * so the map has to be rebuilt or cleared after a change. Turn order and the record of moves stay
 * with the callers; CheckInvariant compares the board with a history passed in.
 */
#include "diamond/MxDiamondRule.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "diamond/MxDiamondHistory.h"

// clang-format off
const uint8_t g_DiamondMoveTable[MX_DIAMOND_CELLS] = {
      6,  23,  23,  23,  23,  23,  21,
    142, 159, 159, 159, 159, 159,  29,
    142, 159, 159, 159, 159, 159,  29,
    142, 159, 159, 159, 159, 159,  29,
    142, 159, 159, 159, 159, 159,  29,
    142, 159, 159, 159, 159, 159,  29,
    138, 139, 139, 139, 139, 139,   9,
};

const uint8_t g_DiamondInitUnit[MX_DIAMOND_CELLS] = {
    32, 33, 34, 35,  0,  0,  0,
    36, 37, 38,  0,  0,  0,  0,
    39, 40,  0,  0,  0,  0,  0,
    41,  0,  0,  0,  0,  0, 25,
     0,  0,  0,  0,  0, 24, 23,
     0,  0,  0,  0, 22, 21, 20,
     0,  0,  0, 19, 18, 17, 16,
};
// clang-format on

const uint8_t g_DiamondBlackGoal[MX_DIAMOND_PIECES] = {27, 33, 34, 39, 40, 41, 45, 46, 47, 48};
const uint8_t g_DiamondWhiteGoal[MX_DIAMOND_PIECES] = {0, 1, 2, 3, 7, 8, 9, 14, 15, 21};

namespace
{
// Direction bits in search order with their steps; bits 32 and 64 are no hexagon neighbours.
const uint8_t kDirBit[6] = {1, 2, 4, 8, 16, 128};
// Read by column with kDirY: index 4 is (-1, +1) and index 5 its opposite (+1, -1), the two
// diagonals that join neighbouring hexagons in these coordinates.
const int kDirX[6] = {-1, +1, 0, 0, -1, +1};
const int kDirY[6] = {0, 0, +1, -1, +1, -1};

bool IsOnBoard(int x, int y)
{
    return x >= 0 && x < MX_DIAMOND_WIDTH && y >= 0 && y < MX_DIAMOND_WIDTH;
}

bool IsPieceCode(int code)
{
    return (code >> 4) == 1 || (code >> 4) == 2;
}

// Accepts 16..47, so a piece number of 10..15 still passes, as in code 26; CheckInvariant is what
// reports it.
uint8_t SanitizeCode(int code)
{
    return IsPieceCode(code) ? static_cast<uint8_t>(code) : 0;
}

int CountInGoal(const uint8_t* unit, const uint8_t (&goal)[MX_DIAMOND_PIECES], uint8_t nation)
{
    int count = 0;
    for (uint8_t cell : goal)
        if (unit[cell] & nation)
            ++count;
    return count;
}
} // namespace

MxDiamondRule::MxDiamondRule()
{
    Reset();
}

void MxDiamondRule::Reset()
{
    std::memcpy(m_Unit, g_DiamondInitUnit, sizeof(m_Unit));
    std::memcpy(m_Move, g_DiamondMoveTable, sizeof(m_Move));
    m_Reach.clear();
}

// False means a cell off the board, where nothing is written, or a code that was replaced:
// SetUnit(5, 99) empties cell 5 and returns false because 0 differs from 99.
bool MxDiamondRule::SetUnit(int pos, int code)
{
    if (pos < 0 || pos >= MX_DIAMOND_CELLS)
        return false;
    m_Unit[pos] = SanitizeCode(code);
    return m_Unit[pos] == code;
}

bool MxDiamondRule::SetUnit(int x, int y, int code)
{
    if (!IsOnBoard(x, y))
        return false;
    return SetUnit(x + MX_DIAMOND_WIDTH * y, code);
}

uint8_t MxDiamondRule::GetUnit(int pos) const
{
    // The answer off the board is not 0, so a place outside cannot pass for an empty cell.
    if (pos < 0 || pos >= MX_DIAMOND_CELLS)
        return MX_DIAMOND_OFF_BOARD;
    return m_Unit[pos];
}

uint8_t MxDiamondRule::GetUnit(int x, int y) const
{
    if (!IsOnBoard(x, y))
        return MX_DIAMOND_OFF_BOARD;
    return m_Unit[x + MX_DIAMOND_WIDTH * y];
}

uint8_t MxDiamondRule::GetMove(int pos) const
{
    if (pos < 0 || pos >= MX_DIAMOND_CELLS)
        return 0;
    return m_Move[pos];
}

uint8_t MxDiamondRule::GetMove(int x, int y) const
{
    if (!IsOnBoard(x, y))
        return 0;
    return m_Move[x + MX_DIAMOND_WIDTH * y];
}

bool MxDiamondRule::IsExistUnit(int pos) const
{
    const uint8_t code = GetUnit(pos);
    return code != 0 && code != MX_DIAMOND_OFF_BOARD;
}

bool MxDiamondRule::IsExistUnit(int x, int y) const
{
    const uint8_t code = GetUnit(x, y);
    return code != 0 && code != MX_DIAMOND_OFF_BOARD;
}

bool MxDiamondRule::SetTileUnit(const std::vector<int>& units)
{
    if (units.size() != MX_DIAMOND_CELLS)
        return false;
    for (int i = 0; i < MX_DIAMOND_CELLS; ++i)
        m_Unit[i] = SanitizeCode(units[i]);
    return true;
}

// Records the landing cell with its predecessor and returns true only if the cell is new. emplace
// leaves an existing entry alone, so the first route found stays and the passes in
// CheckMovableTile can run dry. Coordinates are tested as x and y because the index alone would
// wrap: one step right of (6, 0) is index 7, which is (0, 1) in the next row.
bool MxDiamondRule::EachJumpTileDirection(int from, int x, int y, int dx, int dy)
{
    // Over a piece of either side onto the empty cell beyond it.
    if (!IsExistUnit(x + dx, y + dy))
        return false;
    const int tx = x + 2 * dx;
    const int ty = y + 2 * dy;
    if (!IsOnBoard(tx, ty) || GetUnit(tx, ty) != 0)
        return false;
    return m_Reach.emplace(static_cast<uint8_t>(tx + MX_DIAMOND_WIDTH * ty), static_cast<uint8_t>(from)).second;
}

bool MxDiamondRule::EachWalkTileDirection(int from, int x, int y, int dx, int dy)
{
    const int tx = x + dx;
    const int ty = y + dy;
    if (!IsOnBoard(tx, ty) || GetUnit(tx, ty) != 0)
        return false;
    return m_Reach.emplace(static_cast<uint8_t>(tx + MX_DIAMOND_WIDTH * ty), static_cast<uint8_t>(from)).second;
}

// Tries the directions that the cell's bits in m_Move allow and counts the calls that returned
// true. The callback decides whether a direction means a jump or a step.
template <typename Each>
int MxDiamondRule::ForEachDirection(int pos, Each each)
{
    if (pos < 0 || pos >= MX_DIAMOND_CELLS)
        return 0;
    const int x = pos % MX_DIAMOND_WIDTH;
    const int y = pos / MX_DIAMOND_WIDTH;
    int added = 0;
    for (int i = 0; i < 6; ++i)
        if ((m_Move[pos] & kDirBit[i]) && each(pos, x, y, kDirX[i], kDirY[i]))
            ++added;
    return added;
}

int MxDiamondRule::JumpTileDirection(int pos)
{
    return ForEachDirection(pos, [this](int from, int x, int y, int dx, int dy) {
        return EachJumpTileDirection(from, x, y, dx, dy);
    });
}

int MxDiamondRule::WalkTileDirection(int pos)
{
    return ForEachDirection(pos, [this](int from, int x, int y, int dx, int dy) {
        return EachWalkTileDirection(from, x, y, dx, dy);
    });
}

// Fills the reach map for the piece on this cell. Its own cell goes in first without a
// predecessor, so the routes all lead back to it. For an empty cell or one off the board it
// returns false and leaves the earlier map as it was.
bool MxDiamondRule::CheckMovableTile(int pos)
{
    if (!IsExistUnit(pos))
        return false;
    m_Reach.clear();
    m_Reach.emplace(static_cast<uint8_t>(pos), MX_DIAMOND_NO_CELL);

    // Map iterators stay valid on insertion, so keys added after the current one join this pass.
    for (int pass = 0; pass < 20; ++pass)
    {
        int added = 0;
        // The map is sorted by cell, so a landing on a lower cell than the current one has to wait
        // for the next pass; a pass that adds nothing ends the search.
        for (auto it = m_Reach.begin(); it != m_Reach.end(); ++it)
            added += JumpTileDirection(it->first);
        if (added == 0)
            break;
    }
    // Steps come last and only from the starting cell. Added before the jumps, they would serve as
    // starting points for jumps, and a step followed by a jump would count as one move.
    WalkTileDirection(pos);
    return true;
}

bool MxDiamondRule::IsEnableMove(int pos) const
{
    return pos >= 0 && pos < MX_DIAMOND_CELLS && m_Reach.count(static_cast<uint8_t>(pos)) != 0;
}

// Follows the predecessors back, so the route begins with the destination, ends with the first hop
// and leaves out the start. With the map 0: 255, 2: 0, 4: 2, asking for cell 4 gives 4, 2. The
// piece's own cell gives true with an empty route, an unreached cell false with an empty route.
bool MxDiamondRule::GetPath(int pos, std::vector<uint8_t>& route) const
{
    route.clear();
    if (pos < 0 || pos >= MX_DIAMOND_CELLS)
        return false;
    route.push_back(static_cast<uint8_t>(pos));
    uint8_t current = static_cast<uint8_t>(pos);
    for (int step = 0; step < 20; ++step)
    {
        const auto it = m_Reach.find(current);
        if (it == m_Reach.end())
            break;
        if (it->second == MX_DIAMOND_NO_CELL)
        {
            route.pop_back();
            return true;
        }
        if (std::find(route.begin(), route.end(), it->second) == route.end())
            route.push_back(it->second);
        current = it->second;
    }
    route.clear();
    return false;
}

// All ten goal cells must hold the nation's bit; which numbered piece stands on which of them does
// not matter.
uint8_t MxDiamondRule::GetWinNation() const
{
    if (CountInGoal(m_Unit, g_DiamondBlackGoal, MX_DIAMOND_BLACK) == MX_DIAMOND_PIECES)
        return MX_DIAMOND_BLACK;
    if (CountInGoal(m_Unit, g_DiamondWhiteGoal, MX_DIAMOND_WHITE) == MX_DIAMOND_PIECES)
        return MX_DIAMOND_WHITE;
    return 0;
}

std::string MxDiamondRule::CheckInvariant(const MxDiamondHistory& history, bool fullSides) const
{
    bool seen[2][MX_DIAMOND_PIECES] = {};
    int count[2] = {};
    for (int i = 0; i < MX_DIAMOND_CELLS; ++i)
    {
        const uint8_t code = m_Unit[i];
        if (code == 0)
            continue;
        const int number = code & 0x0F;
        if (!IsPieceCode(code) || number >= MX_DIAMOND_PIECES)
            return "invalid unit code " + std::to_string(code) + " on cell " + std::to_string(i);
        // White's 16 becomes 1 - 1 = 0 and black's 32 becomes 2 - 1 = 1, the slots of seen and
        // count.
        const int side = (code >> 4) - 1;
        if (seen[side][number])
            return "unit " + std::to_string(code) + " on two cells";
        seen[side][number] = true;
        ++count[side];
    }
    if (fullSides && (count[0] != MX_DIAMOND_PIECES || count[1] != MX_DIAMOND_PIECES))
        return std::to_string(count[0]) + " white and " + std::to_string(count[1]) + " black units, not 10 each";

    for (int n = 0; n < history.GetCount(); ++n)
    {
        const MxDiamondHistory::stElement& entry = *history.GetTurnElement(n);
        const uint8_t side = n % 2 == 0 ? MX_DIAMOND_BLACK : MX_DIAMOND_WHITE;
        if (entry.from >= MX_DIAMOND_CELLS || entry.to >= MX_DIAMOND_CELLS || entry.from == entry.to)
            return "entry " + std::to_string(n) + " leaves the board or stays";
        if (!IsPieceCode(entry.unit) || (entry.unit & 0xF0) != side || (entry.unit & 0x0F) >= MX_DIAMOND_PIECES)
            return "entry " + std::to_string(n) + " moves unit " + std::to_string(entry.unit) + " out of turn";
    }
    // Only the last entry is compared with the board, since later moves may have changed the cells
    // of the earlier ones.
    if (const MxDiamondHistory::stElement* last = history.GetLastTurnElement())
    {
        if (m_Unit[last->to] != last->unit)
            return "last move's unit " + std::to_string(last->unit) + " is not on cell " + std::to_string(last->to);
        if (m_Unit[last->from] != 0)
            return "last move's origin cell " + std::to_string(last->from) + " is not empty";
    }
    return std::string();
}
