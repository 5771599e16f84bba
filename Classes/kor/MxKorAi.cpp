/*
 * Adapts the Korean chess rules to the shared alpha-beta search and guards what comes back.
 * stKorPosition is the node: a board copy, the side to move and whether it may pass, together with
 * move generation, scoring, hashing and move ordering. SetPosition must load the board first;
 * Search then builds the root from those members, runs the search and replays the chosen move on a
 * fresh copy of the board before handing it out. Scores and outcomes are seen from the side to
 * move.
 */
#include "kor/MxKorAi.h"

#include "core/MxAlphaBeta.h"

#include <vector>

namespace
{
using stMove = MxKorAi::stMove;
constexpr uint8_t kNationMask = MX_KOR_HAN | MX_KOR_CHO;

int ValueOf(uint8_t code)
{
    // The low four bits are the piece slot, the high ones the side. The general counts 0 here
    // because its loss is settled by IsTerminal; slot 7, worth 13 points, gives 1300.
    const int slot = code & 0x0F;
    return slot == MX_KOR_JJANG ? 0 : 100 * g_KorUnitPoint[slot];
}

bool IsChariot(uint8_t code)
{
    const int slot = code & 0x0F;
    return slot == MX_KOR_CHA01 || slot == MX_KOR_CHA01 + 1;
}

// Open tiles along the four lines from a chariot: a cheap stand-in for its movable set.
int ChariotReach(const MxKorRule& rule, int pos, uint8_t nation)
{
    static const int rays[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const int x = pos % MX_KOR_WIDTH, y = pos / MX_KOR_WIDTH;
    int count = 0;
    for (const auto& r : rays)
    {
        // Nine steps cover the longest line of the 9 by 10 board, and the edge ends shorter ones.
        // An enemy piece is counted as a reachable tile before it stops the ray; an own piece is
        // not.
        for (int step = 1; step < 10; ++step)
        {
            const uint8_t code = rule.GetUnit(x + r[0] * step, y + r[1] * step);
            if (code == MX_KOR_OFF_BOARD || (code & kNationMask) == nation)
                break;
            ++count;
            if (code != 0)
                break;
        }
    }
    return count;
}

struct stKorPosition
{
    using Move = stMove;

    MxKorRule rule;
    uint8_t nation = MX_KOR_CHO;
    bool passAllowed = true;

    void GenerateMoves(std::vector<Move>& out) const
    {
        out.clear();
        // CheckMovableTile writes its marks into the rule object, so a copy is used to keep this
        // method const. Each successful call wipes the marks of the piece before, so targets are
        // collected before going on to the next tile.
        MxKorRule probe = rule;
        for (int pos = 0; pos < MX_KOR_TILES; ++pos)
        {
            if ((rule.GetUnit(pos) & kNationMask) != nation || !probe.CheckMovableTile(pos))
                continue;
            for (int to = 0; to < MX_KOR_TILES; ++to)
            {
                if (probe.IsEnableMove(to))
                {
                    Move move;
                    move.from = static_cast<uint8_t>(pos);
                    move.to = static_cast<uint8_t>(to);
                    out.push_back(move);
                }
            }
        }
        // A pass is offered only to a side without any move. If the previous turn was a pass too,
        // the list stays empty.
        if (out.empty() && passAllowed)
            out.push_back(Move());
    }

    void Play(const Move& move)
    {
        if (!move.IsPass())
        {
            // Writing the destination first makes the capture: the victim is simply overwritten.
            // Legality is not tested here, so moves must come from GenerateMoves.
            rule.SetUnit(move.to, rule.GetUnit(move.from));
            rule.SetUnit(move.from, 0);
        }
        passAllowed = !move.IsPass();
        nation = nation == MX_KOR_CHO ? MX_KOR_HAN : MX_KOR_CHO;
    }

    bool IsTerminal(int& outcome) const
    {
        bool own = false, other = false;
        for (int pos = 0; pos < MX_KOR_TILES; ++pos)
        {
            const uint8_t code = rule.GetUnit(pos);
            if (code != 0 && (code & 0x0F) == MX_KOR_JJANG)
                ((code & kNationMask) == nation ? own : other) = true;
        }
        if (own && other)
            return false;
        // Reached when at least one general is gone. After a normal capture the turn has passed to
        // the side that lost its general, hence -1.
        outcome = own ? 1 : -1;
        return true;
    }

    int Evaluate() const
    {
        int score = 0;
        for (int pos = 0; pos < MX_KOR_TILES; ++pos)
        {
            const uint8_t code = rule.GetUnit(pos);
            if (code == 0)
                continue;
            const uint8_t side = code & kNationMask;
            int value = ValueOf(code);
            const int slot = code & 0x0F;
            if (slot >= MX_KOR_JOL01)
            {
                const int y = pos / MX_KOR_WIDTH;
                // Counts rows beyond the soldiers' starting row, 3 for han and 6 for cho. A han
                // soldier on row 5 is 2 rows on and scores 200 + 30.
                const int advance = side == MX_KOR_HAN ? y - 3 : 6 - y;
                value += advance > 0 ? 15 * advance : 0;
            }
            else if (IsChariot(code))
                value += 5 * ChariotReach(rule, pos, side);
            score += side == nation ? value : -value;
        }
        return score;
    }

    uint64_t GetHash() const
    {
        // Tiles use key indexes 0 to 89, so 90 and 91 are free for the side and the pass right.
        // Both belong in the hash because the same board offers different moves when they differ.
        uint64_t hash = (nation == MX_KOR_HAN ? MxZobristKey(90, 1) : 0) ^ (passAllowed ? MxZobristKey(91, 1) : 0);
        for (int pos = 0; pos < MX_KOR_TILES; ++pos)
        {
            const uint8_t code = rule.GetUnit(pos);
            if (code != 0)
                hash ^= MxZobristKey(pos, code);
        }
        return hash;
    }

    int GetOrderScore(const Move& move) const
    {
        if (move.IsPass())
            return -100000;
        const uint8_t victim = rule.GetUnit(move.to);
        if (victim == 0)
            return 0;
        // A general outranks any other victim; otherwise the victim's value dominates and a
        // cheaper capturer breaks ties. A soldier taking a chariot gets 13000 - 20, a chariot
        // taking one 13000 - 130.
        const int gain = (victim & 0x0F) == MX_KOR_JJANG ? 200000 : 10 * ValueOf(victim);
        return gain - ValueOf(rule.GetUnit(move.from)) / 10;
    }

    bool IsNoisy(const Move& move) const { return !move.IsPass() && rule.GetUnit(move.to) != 0; }
};
} // namespace

struct MxKorAi::stSearch
{
    MxAlphaBeta<stKorPosition> search{16};
};

MxKorAi::MxKorAi() : m_search(std::make_unique<stSearch>()) {}

// Defined here because unique_ptr needs the complete stSearch to destroy it.
MxKorAi::~MxKorAi() = default;

void MxKorAi::SetPosition(const MxKorRule& rule, const MxKorHistory& history)
{
    SetPosition(rule, history.GetTurnNation(), history.IsEnablePass());
}

void MxKorAi::SetPosition(const MxKorRule& rule, uint8_t nation, bool passAllowed)
{
    m_rule = rule;
    m_nation = nation;
    m_passAllowed = passAllowed;
}

stMxAiLimits MxKorAi::GetLimits(MxAiLevel level)
{
    return MxAiLimitsFor(level, 1, 3, 30, 20);
}

bool MxKorAi::Search(MxAiLevel level, uint32_t seed, const std::atomic<bool>* cancel, stMove& move)
{
    return Search(GetLimits(level), seed, cancel, move);
}

bool MxKorAi::Search(const stMxAiLimits& limits, uint32_t seed, const std::atomic<bool>* cancel, stMove& move)
{
    // Cleared first, so a refused position does not leave the figures of an earlier search behind.
    m_result = stMxAiResult();
    if (m_nation != MX_KOR_CHO && m_nation != MX_KOR_HAN)
        return false;
    stKorPosition root;
    root.rule = m_rule;
    root.nation = m_nation;
    root.passAllowed = m_passAllowed;
    stMove chosen;
    const bool found = m_search->search.Search(root, limits, seed, cancel, chosen);
    m_result = m_search->search.GetResult();
    if (!found)
        return false;
    if (chosen.IsPass())
    {
        if (!m_passAllowed)
            return false;
    }
    else
    {
        MxKorRule probe = m_rule;
        uint8_t captured = 0;
        // PlayTurn does not look at whose turn it is, so the owner of the piece is compared
        // separately. On failure `move` stays untouched.
        if ((m_rule.GetUnit(chosen.from) & kNationMask) != m_nation || !probe.PlayTurn(chosen.from, chosen.to, captured))
            return false;
    }
    move = chosen;
    return true;
}
