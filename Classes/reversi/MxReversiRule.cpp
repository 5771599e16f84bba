/*
 * Keeps a Reversi board as two 64-bit masks and works out placements, flips, turn order and score,
 * mostly by shifting whole masks. A turn runs through PlaceUnit, which uses SelectTile to find the
 * stones to turn, then CheckNextTurnUnit, which picks the next side. The methods share one
 * tile-bit set, holding legal placements or the stones of one selected move, depending on the last
 * call. CheckNextTurnUnit only notes its placements as pending, so code that changes stones or the
 * set must settle or drop them first.
 */
#include "reversi/MxReversiRule.h"

#include "core/MxBoardTable.h"
#include "reversi/MxReversiHistory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Masks for steps that change the column. A step right from tile 7 (x 7, row 0) lands on bit 8,
// which is x 0 of row 1; kNotColumn0 removes it. kNotColumn7 does the same for steps to the left.
constexpr uint64_t kNotColumn0 = 0xFEFEFEFEFEFEFEFEull;
constexpr uint64_t kNotColumn7 = 0x7F7F7F7F7F7F7F7Full;

// One step of every stone by S tiles, dropping those that would wrap to the other side.
template <int S, uint64_t M>
inline uint64_t Step(uint64_t b)
{
    return (S > 0 ? b << S : b >> -S) & M;
}

// Empty tiles that close a run of opponent stones grown from an own stone; six fit between.
template <int S, uint64_t M>
inline uint64_t MovesIn(uint64_t own, uint64_t opponent, uint64_t empty)
{
    // The first step demands an opponent stone beside an own one, so the last step cannot reach a
    // tile with nothing bracketed. Each step between lengthens the run by one, up to six.
    uint64_t run = Step<S, M>(own) & opponent;
    run |= Step<S, M>(run) & opponent;
    run |= Step<S, M>(run) & opponent;
    run |= Step<S, M>(run) & opponent;
    run |= Step<S, M>(run) & opponent;
    run |= Step<S, M>(run) & opponent;
    return Step<S, M>(run) & empty;
}

// The opponent stones a placement brackets in one direction.
template <int S, uint64_t M>
inline uint64_t FlipsIn(uint64_t own, uint64_t opponent, uint64_t placed)
{
    uint64_t flips = 0;
    // The walk ends at an own stone, at an empty tile or as 0 past the edge; only an own stone
    // makes the run count. In the opening, black placed on 29 walks left over white 28 to black 27
    // and turns 28.
    uint64_t walk = Step<S, M>(placed);
    for (; walk & opponent; walk = Step<S, M>(walk))
        flips |= walk;
    return (walk & own) ? flips : 0;
}

// Calls each(direction index, flips) in the bit order of the move table.
template <typename Each>
inline void ForEachFlipLine(uint64_t own, uint64_t opponent, uint64_t placed, Each each)
{
    // A direction that brackets nothing still calls back with 0, so the callback must cope with an
    // empty line.
    each(FlipsIn<-1, kNotColumn7>(own, opponent, placed));
    each(FlipsIn<1, kNotColumn0>(own, opponent, placed));
    each(FlipsIn<8, ~0ull>(own, opponent, placed));
    each(FlipsIn<-8, ~0ull>(own, opponent, placed));
    each(FlipsIn<7, kNotColumn7>(own, opponent, placed));
    each(FlipsIn<9, kNotColumn0>(own, opponent, placed));
    each(FlipsIn<-9, kNotColumn7>(own, opponent, placed));
    each(FlipsIn<-7, kNotColumn0>(own, opponent, placed));
}

inline int CountBits(uint64_t b)
{
    return __builtin_popcountll(b);
}

// Whether the side owning `own` has a placement, stopping at the first direction that has one.
bool HasMovable(uint64_t own, uint64_t opponent)
{
    const uint64_t empty = ~(own | opponent);
    return MovesIn<1, kNotColumn0>(own, opponent, empty) || MovesIn<-1, kNotColumn7>(own, opponent, empty) ||
           MovesIn<8, ~0ull>(own, opponent, empty) || MovesIn<-8, ~0ull>(own, opponent, empty) ||
           MovesIn<7, kNotColumn7>(own, opponent, empty) || MovesIn<9, kNotColumn0>(own, opponent, empty) ||
           MovesIn<-7, kNotColumn0>(own, opponent, empty) || MovesIn<-9, kNotColumn7>(own, opponent, empty);
}
} // namespace

uint8_t MxReversiRule::OpponentOf(uint8_t code)
{
    if (code == UNIT_WHITE)
        return UNIT_BLACK;
    if (code == UNIT_BLACK)
        return UNIT_WHITE;
    return UNIT_EMPTY;
}

uint64_t MxReversiRule::GetMovableMask(uint64_t own, uint64_t opponent)
{
    // From the starting position black gets tiles 20, 29, 34 and 43.
    const uint64_t empty = ~(own | opponent);
    return MovesIn<1, kNotColumn0>(own, opponent, empty) | MovesIn<-1, kNotColumn7>(own, opponent, empty) |
           MovesIn<8, ~0ull>(own, opponent, empty) | MovesIn<-8, ~0ull>(own, opponent, empty) |
           MovesIn<7, kNotColumn7>(own, opponent, empty) | MovesIn<9, kNotColumn0>(own, opponent, empty) |
           MovesIn<-7, kNotColumn0>(own, opponent, empty) | MovesIn<-9, kNotColumn7>(own, opponent, empty);
}

uint64_t MxReversiRule::GetFlipMask(uint64_t own, uint64_t opponent, int pos)
{
    if (!IsOnBoard(pos))
        return 0;
    const uint64_t placed = 1ull << pos;
    if ((own | opponent) & placed)
        return 0;
    uint64_t flips = 0;
    ForEachFlipLine(own, opponent, placed, [&flips](uint64_t line) { flips |= line; });
    return flips;
}

MxReversiRule::MxReversiRule()
{
    Reset();
}

void MxReversiRule::Reset()
{
    m_turn = UNIT_BLACK;
    m_white = 0;
    m_black = 0;
    m_black |= 1ull << (3 + 8 * 3);
    m_black |= 1ull << (4 + 8 * 4);
    m_white |= 1ull << (4 + 8 * 3);
    m_white |= 1ull << (3 + 8 * 4);
    m_tileBit = 0;
    m_movableCount = 0;
    m_pendingSide = 0;
    std::memset(m_scoreText, 0, sizeof(m_scoreText));
    m_blackCount = 0;
    m_whiteCount = 0;
}

bool MxReversiRule::SetUnit(int pos, uint8_t code)
{
    if (!IsOnBoard(pos) || code > UNIT_BLACK)
        return false;
    // Pending placements belong to the stones as they stand, so they are worked out before the
    // board changes.
    Settle();
    const uint64_t bit = 1ull << pos;
    // Clearing both colours first keeps a tile from holding two stones and makes UNIT_EMPTY a
    // removal.
    m_white &= ~bit;
    m_black &= ~bit;
    if (code != UNIT_EMPTY)
        StonesOf(code) |= bit;
    return true;
}

bool MxReversiRule::SetUnit(int x, int y, uint8_t code)
{
    // x and y are tested separately because x 8, y 0 would otherwise pass as tile 8, which is x 0,
    // y 1.
    return IsOnBoard(x, y) && SetUnit(x + BOARD_SIZE * y, code);
}

uint8_t MxReversiRule::GetUnit(int pos) const
{
    if (!IsOnBoard(pos))
        return UNIT_OFF_BOARD;
    if ((m_white >> pos) & 1u)
        return UNIT_WHITE;
    return ((m_black >> pos) & 1u) ? UNIT_BLACK : UNIT_EMPTY;
}

uint8_t MxReversiRule::GetUnit(int x, int y) const
{
    return IsOnBoard(x, y) ? GetUnit(x + BOARD_SIZE * y) : UNIT_OFF_BOARD;
}

uint8_t MxReversiRule::GetMove(int pos) const
{
    return IsOnBoard(pos) ? g_MoveTable8x8[pos] : 0;
}

uint64_t MxReversiRule::GetStones(uint8_t code) const
{
    if (code == UNIT_WHITE)
        return m_white;
    return code == UNIT_BLACK ? m_black : 0;
}

void MxReversiRule::SetTileBit(int x, int y, bool on)
{
    if (!IsOnBoard(x, y))
        return;
    // Without this a later settle would overwrite the changed bit.
    Settle();
    const uint64_t bit = 1ull << (x + BOARD_SIZE * y);
    if (on)
        m_tileBit |= bit;
    else
        m_tileBit &= ~bit;
}

// Walks from an empty tile and adds it to the set when a run of opponent stones ends at a stone of
// code. Earlier bits stay, so repeated calls can gather several directions.
bool MxReversiRule::CheckMovableTileDirection(uint8_t code, int x, int y, int dx, int dy)
{
    Settle();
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
            m_tileBit |= 1ull << (x + BOARD_SIZE * y);
            ++m_movableCount;
            return true;
        }
    }
    return false;
}

void MxReversiRule::CheckMovableTile(uint8_t code)
{
    const uint8_t opponent = OpponentOf(code);
    // The set and the count are both replaced below, so a pending side is dropped rather than
    // settled.
    m_pendingSide = 0;
    m_tileBit = opponent == UNIT_EMPTY ? 0 : GetMovableMask(GetStones(code), GetStones(opponent));
    m_movableCount = CountBits(m_tileBit);
}

void MxReversiRule::SelectTile(uint8_t code, int pos)
{
    Settle();
    m_tileBit = 0;
    const uint8_t opponent = OpponentOf(code);
    if (!IsOnBoard(pos) || opponent == UNIT_EMPTY)
        return;
    const uint64_t placed = 1ull << pos;
    const uint64_t own = GetStones(code);
    const uint64_t other = GetStones(opponent);
    if ((own | other) & placed)
        return;
    ForEachFlipLine(own, other, placed, [this, placed](uint64_t line) {
        if (line)
        {
            m_tileBit |= line | placed;
            ++m_movableCount;
        }
    });
}

// Marks the unbroken run of opponent stones beyond x, y without looking at what ends it, so it
// fits a direction already known to bracket.
void MxReversiRule::CollectVaildTile(uint8_t code, int x, int y, int dx, int dy)
{
    const uint8_t opponent = OpponentOf(code);
    if (opponent == UNIT_EMPTY)
        return;
    Settle();
    for (int step = 0; step < BOARD_SIZE; ++step)
    {
        x += dx;
        y += dy;
        if (GetUnit(x, y) != opponent)
            return;
        m_tileBit |= 1ull << (x + BOARD_SIZE * y);
    }
}

// Also refreshes the counts that GetWinUnit reads, so call it after the board changes and before
// asking for the winner. The text, 02 vs 02 at the start, lives in this object and is overwritten
// by the next call.
const char* MxReversiRule::GetScoreText()
{
    m_blackCount = CountBits(m_black);
    m_whiteCount = CountBits(m_white);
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
    // SelectTile leaves the turned stones in m_tileBit, or nothing when the move brackets none.
    // The stone is placed even then, so legality is for the caller to check.
    SelectTile(code, pos);
    const uint64_t turned = m_tileBit | (1ull << pos);
    StonesOf(code) |= turned;
    StonesOf(OpponentOf(code)) &= ~turned;
    return true;
}

uint8_t MxReversiRule::CheckNextTurnUnit(uint8_t code)
{
    const uint8_t opponent = OpponentOf(code);
    if (opponent == UNIT_EMPTY)
        return 0;
    // The opponent is asked first; code keeps the turn only when the opponent is stuck.
    const uint8_t order[2] = {opponent, code};
    for (uint8_t side : order)
    {
        if (HasMovable(GetStones(side), GetStones(OpponentOf(side))))
        {
            m_turn = side;
            m_pendingSide = side;
            return side;
        }
    }
    m_pendingSide = 0;
    m_tileBit = 0;
    m_movableCount = 0;
    return 0;
}

// Runs from const getters, hence the mutable fields.
void MxReversiRule::SettlePending() const
{
    const uint8_t side = m_pendingSide;
    m_pendingSide = 0;
    m_tileBit = GetMovableMask(GetStones(side), GetStones(OpponentOf(side)));
    m_movableCount = CountBits(m_tileBit);
}

void MxReversiRule::SetTurnUnit(uint8_t code)
{
    if (code == UNIT_WHITE || code == UNIT_BLACK)
        m_turn = code;
}

std::string MxReversiRule::CheckInvariant(const MxReversiHistory& history) const
{
    if ((m_white & m_black) != 0)
        return "a tile holds both colours";
    uint64_t placed = 0;
    for (int n = 0; n < history.GetCount(); ++n)
    {
        const MxReversiHistory::stElement* entry = history.GetTurnElement(n);
        const std::string where = "entry " + std::to_string(n) + " (tile " + std::to_string(entry->tile) + ")";
        if (OpponentOf(entry->code) == UNIT_EMPTY)
            return where + " has code " + std::to_string(entry->code);
        if (!IsOnBoard(entry->tile))
            return where + " is off the board";
        // The tile is a byte that can reach 255, so the board test must come before this shift.
        const uint64_t bit = 1ull << entry->tile;
        if ((placed & bit) != 0)
            return where + " repeats an earlier tile";
        placed |= bit;
        if (((m_white | m_black) & bit) == 0)
            return where + " is empty on the board";
    }
    // Turning a stone changes its colour, not the number of stones, so three placements must leave
    // seven.
    const int stones = CountBits(m_white | m_black);
    if (stones != 4 + history.GetCount())
        return std::to_string(stones) + " stones on the board for " + std::to_string(history.GetCount()) +
               " placements";
    return std::string();
}

void MxReversiRule::DebugCheck(const MxReversiHistory& history) const
{
#ifndef NDEBUG
    const std::string unsound = CheckInvariant(history);
    if (!unsound.empty())
    {
        std::fprintf(stderr, "reversi board broken: %s\n", unsound.c_str());
        std::abort();
    }
#else
    (void)history;
#endif
}
