/*
 * Chooses the computer's move in the diamond game. SetPosition stores a board and a side; Search
 * wraps them in an stDiamondPosition, which gives the alpha-beta search its moves, scores and
 * hashes, and checks the answer against the rule once more before the caller gets it. Scores rest
 * on how far each side has advanced along the board's long axis, which ShapeOf measures for
 * Evaluate and GetProgress alike.
 */
#include "diamond/MxDiamondAi.h"

#include "core/MxAlphaBeta.h"

#include <algorithm>
#include <vector>

namespace
{
using stMove = MxDiamondAi::stMove;
constexpr uint8_t kNationMask = MX_DIAMOND_WHITE | MX_DIAMOND_BLACK;

// Steps from the piece's own corner along the board's long axis: black runs from (0, 0) to
// (6, 6), white the other way; every neighbour is at most one step nearer.
int Advance(int cell, uint8_t nation)
{
    // Cell 10 is (3, 1): a black piece there has advanced 4, a white one 12 - 4 = 8.
    const int sum = cell % MX_DIAMOND_WIDTH + cell / MX_DIAMOND_WIDTH;
    return nation == MX_DIAMOND_BLACK ? sum : 12 - sum;
}

struct stSideShape
{
    int progress = 0;
    int last = 12; // the advance of the piece furthest behind
};

stSideShape ShapeOf(const MxDiamondRule& rule, uint8_t nation)
{
    stSideShape shape;
    for (int cell = 0; cell < MX_DIAMOND_CELLS; ++cell)
    {
        if ((rule.GetUnit(cell) & kNationMask) != nation || rule.GetUnit(cell) == MX_DIAMOND_OFF_BOARD)
            continue;
        const int advance = Advance(cell, nation);
        shape.progress += advance;
        shape.last = std::min(shape.last, advance);
    }
    return shape;
}

struct stDiamondPosition
{
    using Move = stMove;

    MxDiamondRule rule;
    uint8_t nation = MX_DIAMOND_BLACK;

    void GenerateMoves(std::vector<Move>& out) const
    {
        out.clear();
        // CheckMovableTile overwrites the reach map, so this const method works on a copy of the
        // board.
        MxDiamondRule probe = rule;
        for (int cell = 0; cell < MX_DIAMOND_CELLS; ++cell)
        {
            if ((rule.GetUnit(cell) & kNationMask) != nation || !probe.CheckMovableTile(cell))
                continue;
            for (const auto& reached : probe.GetReachMap())
            {
                // The reach map also holds the piece's own cell, as the root of its routes;
                // staying put is no move.
                if (reached.first == cell)
                    continue;
                Move move;
                move.from = static_cast<uint8_t>(cell);
                move.to = reached.first;
                out.push_back(move);
            }
        }
    }

    void Play(const Move& move)
    {
        rule.SetUnit(move.to, rule.GetUnit(move.from));
        rule.SetUnit(move.from, 0);
        nation = nation == MX_DIAMOND_BLACK ? MX_DIAMOND_WHITE : MX_DIAMOND_BLACK;
    }

    // The outcome is seen from the side to move: when black's last move has won, white is to move
    // and gets -1.
    bool IsTerminal(int& outcome) const
    {
        const uint8_t winner = rule.GetWinNation();
        if (winner == 0)
            return false;
        outcome = winner == nation ? 1 : -1;
        return true;
    }

    // Scored for the side to move. With progress 30 against 28 and last pieces at 2 and 3, the
    // score is 10 x 2 - 6 x 1 = 14.
    int Evaluate() const
    {
        const uint8_t other = nation == MX_DIAMOND_BLACK ? MX_DIAMOND_WHITE : MX_DIAMOND_BLACK;
        const stSideShape own = ShapeOf(rule, nation);
        const stSideShape them = ShapeOf(rule, other);
        // Stragglers cost extra: the last piece home decides the race.
        return 10 * (own.progress - them.progress) + 6 * (own.last - them.last);
    }

    // Only the nation enters the key, so boards that differ just in which piece of a side stands
    // where share a hash. The side to move uses index 49, one past the last cell.
    uint64_t GetHash() const
    {
        uint64_t hash = nation == MX_DIAMOND_WHITE ? MxZobristKey(MX_DIAMOND_CELLS, 1) : 0;
        for (int cell = 0; cell < MX_DIAMOND_CELLS; ++cell)
        {
            const uint8_t code = rule.GetUnit(cell);
            if (code != 0)
                hash ^= MxZobristKey(cell, code & kNationMask);
        }
        return hash;
    }

    // Steps gained toward the goal: black from cell 2 to cell 16 goes from 2 to 4 and scores 2, a
    // sideways step 0.
    int GetOrderScore(const Move& move) const { return Advance(move.to, nation) - Advance(move.from, nation); }
    bool IsNoisy(const Move&) const { return false; }
};
} // namespace

struct MxDiamondAi::stSearch
{
    MxAlphaBeta<stDiamondPosition> search{16};
};

MxDiamondAi::MxDiamondAi() : m_search(std::make_unique<stSearch>()) {}

// Defined here because unique_ptr can only delete stSearch where the type is complete.
MxDiamondAi::~MxDiamondAi() = default;

void MxDiamondAi::SetPosition(const MxDiamondRule& rule, uint8_t nation)
{
    m_rule = rule;
    m_nation = nation;
}

int MxDiamondAi::GetProgress(const MxDiamondRule& rule, uint8_t nation)
{
    // At the start the ten pieces stand 1 x 0 + 2 x 1 + 3 x 2 + 4 x 3 = 20 steps from their corner.
    return ShapeOf(rule, nation).progress - 20;
}

stMxAiLimits MxDiamondAi::GetLimits(MxAiLevel level)
{
    return MxAiLimitsFor(level, 1, 3, 30, 20);
}

bool MxDiamondAi::Search(MxAiLevel level, uint32_t seed, const std::atomic<bool>* cancel, stMove& move)
{
    return Search(GetLimits(level), seed, cancel, move);
}

bool MxDiamondAi::Search(const stMxAiLimits& limits, uint32_t seed, const std::atomic<bool>* cancel, stMove& move)
{
    // Cleared first, so a refused position does not show the result of an earlier search.
    m_result = stMxAiResult();
    if (m_nation != MX_DIAMOND_BLACK && m_nation != MX_DIAMOND_WHITE)
        return false;
    stDiamondPosition root;
    root.rule = m_rule;
    root.nation = m_nation;
    stMove chosen;
    const bool found = m_search->search.Search(root, limits, seed, cancel, chosen);
    m_result = m_search->search.GetResult();
    // A move left at its defaults fails here too: cell 255 reads as 255, and its masked bits match
    // neither side alone.
    if (!found || (m_rule.GetUnit(chosen.from) & kNationMask) != m_nation)
        return false;
    MxDiamondRule probe = m_rule;
    // The equality test is needed because IsEnableMove accepts the piece's own cell.
    if (chosen.to == chosen.from || !probe.CheckMovableTile(chosen.from) || !probe.IsEnableMove(chosen.to))
        return false;
    move = chosen;
    return true;
}
