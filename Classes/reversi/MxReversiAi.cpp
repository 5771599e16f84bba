/*
 * Chooses the computer's Reversi placement. SetPosition must come first: it copies the rule and
 * the side. Search turns them into two bit boards seen from the mover, runs the alpha-beta search
 * over stReversiPosition and checks the answer against the rule before handing it out. Play swaps
 * the two boards after each move, so own is the side to move at every depth.
 */
#include "reversi/MxReversiAi.h"

#include "core/MxAlphaBeta.h"

#include <array>
#include <vector>

namespace
{
constexpr uint64_t kCorners = 0x8100000000000081ull;
// The diagonal neighbours of the corners: taking one early usually hands the corner over.
constexpr uint64_t kCornerDiagonals = 0x0042000000004200ull;

int CountBits(uint64_t b)
{
    return __builtin_popcountll(b);
}

// Keys 0 to 63 stand for the mover's stones, 64 to 127 for the other side's and 128 for black to
// move. The table is built once, on first use, and C++ makes that initialisation thread-safe.
const std::array<uint64_t, 129>& ZobristTable()
{
    static const std::array<uint64_t, 129> table = [] {
        std::array<uint64_t, 129> keys{};
        for (uint32_t n = 0; n < keys.size(); ++n)
            keys[n] = MxZobristKey(n, 1);
        return keys;
    }();
    return table;
}

// A position as the search sees it: the mover's stones, the other side's, and who moves.
struct stReversiPosition
{
    using Move = int; // a tile, or -1 for a pass

    uint64_t own = 0;
    uint64_t other = 0;
    bool blackToMove = true;

    // A pass is offered only when the mover is stuck but the opponent is not; with both stuck the
    // list stays empty.
    void GenerateMoves(std::vector<Move>& out) const
    {
        out.clear();
        uint64_t moves = MxReversiRule::GetMovableMask(own, other);
        if (moves == 0)
        {
            if (MxReversiRule::GetMovableMask(other, own) != 0)
                out.push_back(-1);
            return;
        }
        for (; moves; moves &= moves - 1)
            out.push_back(__builtin_ctzll(moves));
    }

    void Play(Move tile)
    {
        if (tile >= 0)
        {
            // The flips must be read before own gains the new stone, since an occupied tile yields
            // none.
            const uint64_t flips = MxReversiRule::GetFlipMask(own, other, tile);
            own |= flips | (1ull << tile);
            other &= ~flips;
        }
        std::swap(own, other);
        blackToMove = !blackToMove;
    }

    // The outcome is from the mover's view and is written only when the game is over. A full board
    // skips both move generations.
    bool IsTerminal(int& outcome) const
    {
        if ((own | other) != ~0ull &&
            (MxReversiRule::GetMovableMask(own, other) != 0 || MxReversiRule::GetMovableMask(other, own) != 0))
            return false;
        const int diff = CountBits(own) - CountBits(other);
        outcome = diff > 0 ? 1 : diff < 0 ? -1 : 0;
        return true;
    }

    // Positive favours the mover. With one corner more, three placements fewer, no risky tiles and
    // 45 stones split 23 to 22, the score is 80 - 30 + 2 = 52.
    int Evaluate() const
    {
        const int mobility = CountBits(MxReversiRule::GetMovableMask(own, other)) -
                             CountBits(MxReversiRule::GetMovableMask(other, own));
        const int corners = CountBits(own & kCorners) - CountBits(other & kCorners);
        // A corner-diagonal tile counts against its owner only while its corner is empty.
        const uint64_t empty = ~(own | other);
        uint64_t openDiagonals = 0;
        if (empty & (1ull << 0)) openDiagonals |= 1ull << 9;
        if (empty & (1ull << 7)) openDiagonals |= 1ull << 14;
        if (empty & (1ull << 56)) openDiagonals |= 1ull << 49;
        if (empty & (1ull << 63)) openDiagonals |= 1ull << 54;
        const int risky = CountBits(own & openDiagonals & kCornerDiagonals) - CountBits(other & openDiagonals & kCornerDiagonals);
        const int stones = CountBits(own) - CountBits(other);
        const int filled = CountBits(own | other);
        const int stoneWeight = filled > 50 ? 8 : filled > 40 ? 2 : 0;
        return 10 * mobility + 80 * corners - 30 * risky + stoneWeight * stones;
    }

    // The boards are stored by mover, not by colour, so the side key separates a layout from the
    // same one with colours exchanged.
    uint64_t GetHash() const
    {
        const auto& keys = ZobristTable();
        uint64_t hash = blackToMove ? keys[128] : 0;
        for (uint64_t b = own; b; b &= b - 1)
            hash ^= keys[__builtin_ctzll(b)];
        for (uint64_t b = other; b; b &= b - 1)
            hash ^= keys[64 + __builtin_ctzll(b)];
        return hash;
    }

    int GetOrderScore(Move tile) const
    {
        if (tile < 0)
            return 0;
        const uint64_t bit = 1ull << tile;
        return (bit & kCorners) ? 100 : (bit & kCornerDiagonals) ? -100 : 0;
    }

    bool IsNoisy(Move) const { return false; }
};
} // namespace

struct MxReversiAi::stSearch
{
    MxAlphaBeta<stReversiPosition> search{16};
};

MxReversiAi::MxReversiAi() : m_search(std::make_unique<stSearch>()) {}

MxReversiAi::~MxReversiAi() = default;

void MxReversiAi::SetPosition(const MxReversiRule& rule, uint8_t side)
{
    m_rule = rule;
    m_side = side;
}

stMxAiLimits MxReversiAi::GetLimits(MxAiLevel level)
{
    return MxAiLimitsFor(level, 2, 6, 60, 25);
}

bool MxReversiAi::Search(MxAiLevel level, uint32_t seed, const std::atomic<bool>* cancel, int& tile)
{
    return Search(GetLimits(level), seed, cancel, tile);
}

bool MxReversiAi::Search(const stMxAiLimits& limits, uint32_t seed, const std::atomic<bool>* cancel, int& tile)
{
    m_result = stMxAiResult();
    const uint8_t opponent = MxReversiRule::OpponentOf(m_side);
    if (opponent == MxReversiRule::UNIT_EMPTY)
        return false;
    stReversiPosition root;
    root.own = m_rule.GetStones(m_side);
    root.other = m_rule.GetStones(opponent);
    root.blackToMove = m_side == MxReversiRule::UNIT_BLACK;
    int chosen = -1;
    const bool found = m_search->search.Search(root, limits, seed, cancel, chosen);
    m_result = m_search->search.GetResult();
    // A pass comes back as -1 and counts as no placement; tile stays untouched on each false
    // return.
    if (!found || chosen < 0)
        return false;
    MxReversiRule probe = m_rule;
    probe.CheckMovableTile(m_side);
    if (!probe.GetTileBit(chosen))
        return false;
    tile = chosen;
    return true;
}
