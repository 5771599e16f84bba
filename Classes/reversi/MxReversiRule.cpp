/*
 * Holds the board as 64 stone codes and works out legal placements and turned stones by walking
 * from a tile in up to eight directions. The two-word tile-bit set is shared: after
 * CheckMovableTile it holds the legal placements, after SelectTile the stones one placement
 * affects, and each call wipes the other's result. The winner is read from counts that
 * GetScoreText refreshes, so the score must be taken before the winner is asked for.
 */
#include "reversi/MxReversiRule.h"

#include "core/MxBoardTable.h"

#include <cstdio>
#include <cstring>

namespace
{
// Gives UNIT_EMPTY for a code that is neither white nor black, which the callers use as their
// validity test.
uint8_t OpponentOf(uint8_t code)
{
    if (code == MxReversiRule::UNIT_WHITE)
        return MxReversiRule::UNIT_BLACK;
    if (code == MxReversiRule::UNIT_BLACK)
        return MxReversiRule::UNIT_WHITE;
    return MxReversiRule::UNIT_EMPTY;
}
} // namespace

MxReversiRule::MxReversiRule()
{
    Reset();
}

void MxReversiRule::Reset()
{
    m_turn = UNIT_BLACK;
    std::memset(m_unit, 0, sizeof(m_unit));
    m_unit[3 + 8 * 3] = UNIT_BLACK;
    m_unit[4 + 8 * 4] = UNIT_BLACK;
    m_unit[4 + 8 * 3] = UNIT_WHITE;
    m_unit[3 + 8 * 4] = UNIT_WHITE;
    std::memcpy(m_move, g_MoveTable8x8, sizeof(m_move));
    m_tileBit[0] = m_tileBit[1] = 0;
    m_movableCount = 0;
    std::memset(m_scoreText, 0, sizeof(m_scoreText));
    m_blackCount = 0;
    m_whiteCount = 0;
}

bool MxReversiRule::SetUnit(int pos, uint8_t code)
{
    if (!IsOnBoard(pos) || code > UNIT_BLACK)
        return false;
    m_unit[pos] = code;
    return true;
}

bool MxReversiRule::SetUnit(int x, int y, uint8_t code)
{
    return IsOnBoard(x, y) && SetUnit(x + BOARD_SIZE * y, code);
}

uint8_t MxReversiRule::GetUnit(int pos) const
{
    // Off the board the answer is 255, which matches no stone code, so a walk can step over the
    // edge and stop there without a test of its own.
    return IsOnBoard(pos) ? m_unit[pos] : UNIT_OFF_BOARD;
}

uint8_t MxReversiRule::GetUnit(int x, int y) const
{
    return IsOnBoard(x, y) ? m_unit[x + BOARD_SIZE * y] : UNIT_OFF_BOARD;
}

uint8_t MxReversiRule::GetMove(int pos) const
{
    return IsOnBoard(pos) ? m_move[pos] : 0;
}

void MxReversiRule::SetTileBitAt(int pos)
{
    // Tile 35 lands in word 1, bit 3. The position must already be known to lie on the board.
    m_tileBit[pos / 32] |= 1u << (pos % 32);
}

void MxReversiRule::SetTileBit(int x, int y, bool on)
{
    if (!IsOnBoard(x, y))
        return;
    const int pos = x + BOARD_SIZE * y;
    if (on)
        SetTileBitAt(pos);
    else
        m_tileBit[pos / 32] &= ~(1u << (pos % 32));
}

bool MxReversiRule::GetTileBit(int pos) const
{
    return IsOnBoard(pos) && (m_tileBit[pos / 32] & (1u << (pos % 32))) != 0;
}

void MxReversiRule::ClearTileBit()
{
    m_tileBit[0] = m_tileBit[1] = 0;
}

// A direction counts when a run of other stones ends at a stone of `code`. From tile 29 in the
// opening, black walking left meets white on 28 and black on 27, so 29 is legal. A stone of `code`
// at step 0 encloses nothing. Success also marks the start tile and raises m_movableCount.
bool MxReversiRule::CheckMovableTileDirection(uint8_t code, int x, int y, int dx, int dy)
{
    if (GetUnit(x, y) != UNIT_EMPTY)
        return false;
    int walkX = x;
    int walkY = y;
    for (int step = 0; step < BOARD_SIZE; ++step)
    {
        walkX += dx;
        walkY += dy;
        const uint8_t unit = GetUnit(walkX, walkY);
        if (unit == UNIT_OFF_BOARD || unit == UNIT_EMPTY)
            return false;
        if (unit == code)
        {
            if (step == 0)
                return false;
            SetTileBitAt(x + BOARD_SIZE * y);
            ++m_movableCount;
            return true;
        }
    }
    return false;
}

void MxReversiRule::CheckMovableTile(uint8_t code)
{
    ClearTileBit();
    m_movableCount = 0;
    for (int pos = 0; pos < TILE_COUNT; ++pos)
    {
        // An occupied tile fails in every direction.
        if (m_unit[pos] != UNIT_EMPTY)
            continue;
        const int x = pos % BOARD_SIZE;
        const int y = pos / BOARD_SIZE;
        // The first direction that works ends the loop, so a tile is counted once. Bit n of the
        // m_move entry says whether direction n is worth walking.
        for (int dir = 0; dir < 8; ++dir)
        {
            if ((m_move[pos] & (1u << dir)) &&
                CheckMovableTileDirection(code, x, y, g_DirStepX[dir], g_DirStepY[dir]))
                break;
        }
    }
}

// The check of each direction marks `pos` itself, so the resulting set holds the placed tile along
// with the stones to turn, and is empty if nothing is bracketed. It also raises m_movableCount,
// which therefore means something only right after CheckMovableTile.
void MxReversiRule::SelectTile(uint8_t code, int pos)
{
    ClearTileBit();
    if (!IsOnBoard(pos))
        return;
    const int x = pos % BOARD_SIZE;
    const int y = pos / BOARD_SIZE;
    bool found[8] = {};
    for (int dir = 0; dir < 8; ++dir)
    {
        if (m_move[pos] & (1u << dir))
            found[dir] = CheckMovableTileDirection(code, x, y, g_DirStepX[dir], g_DirStepY[dir]);
    }
    for (int dir = 0; dir < 8; ++dir)
    {
        if (found[dir])
            CollectVaildTile(code, x, y, g_DirStepX[dir], g_DirStepY[dir]);
    }
}

// Marks stones before the end of the run is known, so it may be called only for a direction that
// CheckMovableTileDirection has confirmed.
void MxReversiRule::CollectVaildTile(uint8_t code, int x, int y, int dx, int dy)
{
    const uint8_t opponent = OpponentOf(code);
    if (opponent == UNIT_EMPTY)
        return;
    for (int step = 0; step < BOARD_SIZE; ++step)
    {
        x += dx;
        y += dy;
        if (GetUnit(x, y) != opponent)
            return;
        SetTileBitAt(x + BOARD_SIZE * y);
    }
}

const char* MxReversiRule::GetScoreText()
{
    m_blackCount = 0;
    m_whiteCount = 0;
    for (uint8_t unit : m_unit)
    {
        if (unit == UNIT_BLACK)
            ++m_blackCount;
        else if (unit == UNIT_WHITE)
            ++m_whiteCount;
    }
    std::snprintf(m_scoreText, sizeof(m_scoreText), "%02ld vs %02ld", static_cast<long>(m_blackCount),
                  static_cast<long>(m_whiteCount));
    return m_scoreText;
}

uint8_t MxReversiRule::GetWinUnit() const
{
    if (m_blackCount == m_whiteCount)
        return 0;
    return m_whiteCount > m_blackCount ? UNIT_WHITE : UNIT_BLACK;
}

bool MxReversiRule::PlaceUnit(uint8_t code, int pos)
{
    if (OpponentOf(code) == UNIT_EMPTY || GetUnit(pos) != UNIT_EMPTY)
        return false;
    // The stones must be collected while `pos` is still empty, because the direction check rejects
    // an occupied start tile.
    SelectTile(code, pos);
    m_unit[pos] = code;
    for (int tile = 0; tile < TILE_COUNT; ++tile)
    {
        if (GetTileBit(tile))
            m_unit[tile] = code;
    }
    return true;
}

uint8_t MxReversiRule::CheckNextTurnUnit(uint8_t code)
{
    const uint8_t opponent = OpponentOf(code);
    if (opponent == UNIT_EMPTY)
        return 0;
    const uint8_t order[2] = {opponent, code};
    for (uint8_t side : order)
    {
        CheckMovableTile(side);
        if (m_movableCount > 0)
        {
            m_turn = side;
            return side;
        }
    }
    ClearTileBit();
    return 0;
}

void MxReversiRule::SetTurnUnit(uint8_t code)
{
    if (code == UNIT_WHITE || code == UNIT_BLACK)
        m_turn = code;
}
