/*
 * Holds the board of five in a row with its rule options, and decides which stones win and which
 * points are a forbidden double three. Both checks walk outward from one point along four axes and
 * add up the two opposite directions. They leave working state in the object, the cells of the
 * line or the gaps passed, so they are not const and a new check overwrites the last. SetUnit only
 * stores a value; CheckWin has to follow it for a winner to be recorded.
 */
#include "five/MxFiveRule.h"

#include "five/MxFiveHistory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// The four axes as pairs of opposite steps, in the order every check uses.
constexpr int g_FiveAxisStep[4][2][2] = {
    {{0, +1}, {0, -1}},
    {{-1, 0}, {+1, 0}},
    {{+1, +1}, {-1, -1}},
    {{-1, +1}, {+1, -1}},
};
} // namespace

MxFiveRule::MxFiveRule()
{
    Reset();
}

void MxFiveRule::Reset()
{
    ClearBoard();
    std::memset(m_move, 0, sizeof(m_move));
    // A nonzero 3x3 option lifts the ban on double threes; a nonzero 6Arrange option lets a row of
    // six win. White starts with both, black with neither.
    m_white3x3 = 1;
    m_white6Arrange = 1;
    m_black3x3 = 0;
    m_black6Arrange = 0;
}

// Leaves the options and m_move as they are, unlike Reset.
void MxFiveRule::ClearBoard()
{
    std::memset(m_board, 0, sizeof(m_board));
    m_winner = 0;
    m_winLine.clear();
    m_gapCount = 0;
}

// The empty value is accepted too and takes a stone away; an occupied point is overwritten.
bool MxFiveRule::SetUnit(int point, uint8_t value)
{
    if (!IsOnBoard(point) || value > UNIT_BLACK)
        return false;
    m_board[point] = value;
    return true;
}

bool MxFiveRule::SetUnit(int x, int y, uint8_t value)
{
    // The coordinates are tested before they are joined, since x = 15, y = 0 would otherwise
    // become point 15, which is (0, 1).
    return IsOnBoard(x, y) && SetUnit(x + BOARD_SIZE * y, value);
}

uint8_t MxFiveRule::GetUnit(int point) const
{
    return IsOnBoard(point) ? m_board[point] : UNIT_OFF_BOARD;
}

uint8_t MxFiveRule::GetUnit(int x, int y) const
{
    return IsOnBoard(x, y) ? m_board[x + BOARD_SIZE * y] : UNIT_OFF_BOARD;
}

bool MxFiveRule::IsExistUnit(int point) const
{
    return IsOnBoard(point) && m_board[point] != UNIT_EMPTY;
}

bool MxFiveRule::IsExistUnit(int x, int y) const
{
    return IsOnBoard(x, y) && m_board[x + BOARD_SIZE * y] != UNIT_EMPTY;
}

uint8_t MxFiveRule::GetMove(int point) const
{
    return IsOnBoard(point) ? m_move[point] : 0;
}

uint8_t MxFiveRule::GetMove(int x, int y) const
{
    return IsOnBoard(x, y) ? m_move[x + BOARD_SIZE * y] : 0;
}

// The start point is not counted. Cells are appended to m_winLine without clearing it, so two
// opposite walks gather one line.
int MxFiveRule::CheckLine(uint8_t colour, int x, int y, int dx, int dy)
{
    int count = 0;
    for (int i = 0; i < BOARD_SIZE; ++i)
    {
        x += dx;
        y += dy;
        const uint8_t value = GetUnit(x, y);
        if (value == UNIT_OFF_BOARD || value == UNIT_EMPTY || value != colour)
            break;
        m_winLine.push_back(x + BOARD_SIZE * y);
        ++count;
    }
    return count;
}

// Counts like CheckLine but may step over one empty point. m_gapCount carries over to the opposite
// walk, so both directions share that single gap. A second empty point or the edge ends the walk
// and keeps the count; meeting another colour gives 0 for this direction.
int MxFiveRule::CheckLineEx(uint8_t colour, int x, int y, int dx, int dy)
{
    int count = 0;
    for (int i = 0; i < BOARD_SIZE; ++i)
    {
        x += dx;
        y += dy;
        const uint8_t value = GetUnit(x, y);
        if (value == UNIT_OFF_BOARD)
            return count;
        if (value == UNIT_EMPTY)
        {
            if (m_gapCount == 0)
            {
                m_gapCount = 1;
                continue;
            }
            ++m_gapCount;
            return count;
        }
        if (value != colour)
            return 0;
        ++count;
    }
    return count;
}

bool MxFiveRule::IsExixt3x3(int point, uint8_t colour)
{
    if (!IsOnBoard(point))
        return false;
    // A value that is neither colour is also answered with false here.
    if (colour == UNIT_WHITE ? m_white3x3 != 0 : colour == UNIT_BLACK ? m_black3x3 != 0 : true)
        return false;
    const int x = point % BOARD_SIZE;
    const int y = point / BOARD_SIZE;
    int threes = 0;
    for (const auto& axis : g_FiveAxisStep)
    {
        // Cleared per axis and not per direction, because the two walks share one gap.
        m_gapCount = 0;
        const int total = CheckLineEx(colour, x, y, axis[0][0], axis[0][1]) +
                          CheckLineEx(colour, x, y, axis[1][0], axis[1][1]);
        // The stone to be placed is not in the total, so two others make a three. With one stone
        // on each side and empty points beyond, the walks return 1 + 1 = 2.
        if (total == 2)
            ++threes;
    }
    return threes >= 2;
}

// The match is exact and total leaves out the stone at (x, y): 4 stands for a row of five, 5 for
// six. m_winLine describes a found row only after true, since each axis starts it afresh.
bool MxFiveRule::CheckRunLength(uint8_t colour, int x, int y, int total)
{
    const int point = x + BOARD_SIZE * y;
    for (const auto& axis : g_FiveAxisStep)
    {
        m_winLine.clear();
        m_winLine.push_back(point);
        const int run = CheckLine(colour, x, y, axis[0][0], axis[0][1]) +
                        CheckLine(colour, x, y, axis[1][0], axis[1][1]);
        if (run == total)
            return true;
    }
    return false;
}

bool MxFiveRule::CheckWin(int point)
{
    if (!IsOnBoard(point))
        return false;
    const uint8_t colour = m_board[point];
    if (colour != UNIT_WHITE && colour != UNIT_BLACK)
        return false;
    const int x = point % BOARD_SIZE;
    const int y = point / BOARD_SIZE;
    // Five is tried on all axes before six, so a five wins even if another axis holds a longer
    // row. A row of seven matches neither length.
    if (CheckRunLength(colour, x, y, 4))
    {
        m_winner = colour;
        return true;
    }
    const int sixWins = colour == UNIT_WHITE ? m_white6Arrange : m_black6Arrange;
    if (sixWins == 0)
        return false;
    if (CheckRunLength(colour, x, y, 5))
    {
        m_winner = colour;
        return true;
    }
    return false;
}

std::string MxFiveRule::CheckInvariant(const MxFiveHistory& history) const
{
    // An empty string means board and history agree. The range test comes before the array is
    // indexed, as a stored point can be as high as 255.
    bool recorded[POINT_COUNT] = {};
    for (int n = 0; n < history.GetCount(); ++n)
    {
        const MxFiveHistory::stElement* entry = history.GetTurnElement(n);
        const std::string where = "entry " + std::to_string(n) + " (point " + std::to_string(entry->point) + ")";
        if (!IsOnBoard(entry->point))
            return where + " is off the board";
        if (recorded[entry->point])
            return where + " repeats an earlier point";
        recorded[entry->point] = true;
        if (m_board[entry->point] != entry->colour)
            return where + " holds " + std::to_string(m_board[entry->point]) + " instead of colour " +
                   std::to_string(entry->colour);
    }
    // The first pass proves that each entry has its stone; this one finds stones without an entry.
    for (int point = 0; point < POINT_COUNT; ++point)
        if (m_board[point] != UNIT_EMPTY && !recorded[point])
            return "stone at point " + std::to_string(point) + " is not in the history";
    return std::string();
}

// Does its work only in builds without NDEBUG, where a mismatch ends the program.
void MxFiveRule::DebugCheck(const MxFiveHistory& history) const
{
#ifndef NDEBUG
    const std::string unsound = CheckInvariant(history);
    if (!unsound.empty())
    {
        std::fprintf(stderr, "five in a row board broken: %s\n", unsound.c_str());
        std::abort();
    }
#else
    (void)history;
#endif
}
