/*
 * Finds a whole checkers turn for the computer. SetPosition stores the board, the side and any
 * chain under way; Search copies them into a root stCheckerPosition, runs the alpha-beta search on
 * it and passes the chosen turn through IsLegal before handing it out. The position type gives the
 * search its moves, scores and hashes, all built on the rule class. Rule methods that mark tiles
 * alter the board object, so they are run on copies.
 */
#include "checker/MxCheckerAi.h"

#include "core/MxAlphaBeta.h"

#include <cstdlib>
#include <vector>

namespace
{
using stMove = MxCheckerAi::stMove;
constexpr uint8_t kNations = MxCheckerRule::UNIT_WHITE | MxCheckerRule::UNIT_BLACK;

uint8_t OtherNation(uint8_t nation)
{
    return nation == MxCheckerRule::UNIT_WHITE ? MxCheckerRule::UNIT_BLACK : MxCheckerRule::UNIT_WHITE;
}

// A step shifts the column by one and a jump by two: 18 to 36 (columns 2 and 4) is a jump, 18 to
// 27 is not.
bool IsJump(int from, int to)
{
    return std::abs(from % 8 - to % 8) == 2;
}

// Every jump chain of the piece on `pos`, extended as long as the landing piece can capture.
void CollectChains(const MxCheckerRule& rule, stMove& path, std::vector<stMove>& out)
{
    const int pos = path.tile[path.count - 1];
    MxCheckerRule probe = rule;
    probe.ClearTileBit();
    // A path that cannot go on is complete, but one holding only its origin never jumped and is
    // dropped. The length test keeps the write below inside `tile`.
    if (!probe.IsAttack(pos) || path.count >= sizeof(path.tile))
    {
        if (path.count > 1)
            out.push_back(path);
        return;
    }
    for (int to = 0; to < MxCheckerRule::TILE_COUNT; ++to)
    {
        if (!probe.IsEnableMove(to))
            continue;
        // Each branch jumps on its own copy, where the captured piece is already gone and cannot
        // be jumped twice.
        MxCheckerRule next = rule;
        next.MoveUnit(pos, to);
        path.tile[path.count++] = static_cast<uint8_t>(to);
        CollectChains(next, path, out);
        --path.count;
    }
}

struct stCheckerPosition
{
    using Move = stMove;

    MxCheckerRule rule;
    uint8_t nation = MxCheckerRule::UNIT_BLACK;
    bool lastSkipped = false;
    int chainTile = MxCheckerRule::NO_TILE; // a chain under way at the root goes on with this piece

    void GenerateMoves(std::vector<Move>& out) const
    {
        out.clear();
        if (chainTile != MxCheckerRule::NO_TILE)
        {
            Move path;
            path.tile[0] = static_cast<uint8_t>(chainTile);
            path.count = 1;
            CollectChains(rule, path, out);
            return;
        }
        MxCheckerRule probe = rule;
        const uint64_t actable = probe.GetActableTile(nation);
        if (actable == 0)
        {
            out.push_back(Move()); // the turn is skipped
            return;
        }
        // GetActableTile returns either only capturing pieces or only stepping ones, so a single
        // capture found here means that all actable pieces must capture.
        bool capture = false;
        for (int pos = 0; pos < 64 && !capture; ++pos)
        {
            if ((actable >> pos) & 1u)
            {
                probe.ClearTileBit();
                capture = probe.IsAttack(pos);
            }
        }
        for (int pos = 0; pos < 64; ++pos)
        {
            if (!((actable >> pos) & 1u))
                continue;
            Move path;
            path.tile[0] = static_cast<uint8_t>(pos);
            path.count = 1;
            if (capture)
            {
                CollectChains(rule, path, out);
                continue;
            }
            // Marks add up, so without this the previous piece's targets would be taken for this
            // one's.
            probe.ClearTileBit();
            probe.CheckMovableTile(pos);
            for (int to = 0; to < 64; ++to)
            {
                if (probe.IsEnableMove(to))
                {
                    path.tile[1] = static_cast<uint8_t>(to);
                    path.count = 2;
                    out.push_back(path);
                }
            }
        }
    }

    // Crowning waits for the last landing, so a pawn makes its whole chain as a pawn. An empty
    // move leaves the board alone but still passes the turn.
    void Play(const Move& move)
    {
        for (int i = 1; i < move.count; ++i)
            rule.MoveUnit(move.tile[i - 1], move.tile[i]);
        if (move.count > 0)
            rule.CrownUnit(move.tile[move.count - 1]);
        lastSkipped = move.count == 0;
        chainTile = MxCheckerRule::NO_TILE;
        nation = OtherNation(nation);
    }

    // `outcome` is seen from the side to move: 1 when only it has pieces, -1 when it has none, 0
    // when both sides are blocked.
    bool IsTerminal(int& outcome) const
    {
        int own = 0, other = 0;
        for (int pos = 0; pos < 64; ++pos)
        {
            const uint8_t code = rule.GetUnit(pos);
            if (code & nation)
                ++own;
            else if (code & kNations)
                ++other;
        }
        if (own > 0 && other > 0)
        {
            // Both sides blocked: the turns pass back and forth for ever.
            if (lastSkipped && MxCheckerRule(rule).GetActableTile(nation) == 0)
            {
                outcome = 0;
                return true;
            }
            return false;
        }
        outcome = own > 0 ? 1 : -1;
        return true;
    }

    // The score is own value minus the other side's, seen from the side to move. A white pawn on
    // 36 (row 4, column 4) counts 100 + 16 + 3 = 119, a black one there 100 + 12 + 3 = 115. The
    // home-row bonus makes 106 there against 104 one row on.
    int Evaluate() const
    {
        int score = 0;
        for (int pos = 0; pos < 64; ++pos)
        {
            const uint8_t code = rule.GetUnit(pos);
            if (!(code & kNations))
                continue;
            const bool white = (code & MxCheckerRule::UNIT_WHITE) != 0;
            int value;
            if (code & MxCheckerRule::UNIT_KING)
                value = 250;
            else
            {
                const int advance = white ? pos / 8 : 7 - pos / 8;
                const bool backGuard = advance == 0;
                value = 100 + 4 * advance + (backGuard ? 6 : 0);
            }
            const int column = pos % 8;
            value += (column >= 2 && column <= 5) ? 3 : 0;
            score += (code & nation) ? value : -value;
        }
        return score;
    }

    // Covers all that move generation and the end test depend on, including the skip and the chain
    // tile. The mask 0xF0 drops the low bits that number the pieces, so boards differing only in
    // which pawn stands where share a hash.
    uint64_t GetHash() const
    {
        uint64_t hash = nation == MxCheckerRule::UNIT_WHITE ? MxZobristKey(64, 1) : 0;
        if (lastSkipped)
            hash ^= MxZobristKey(65, 1);
        if (chainTile != MxCheckerRule::NO_TILE)
            hash ^= MxZobristKey(66, static_cast<uint32_t>(chainTile));
        for (int pos = 0; pos < 64; ++pos)
        {
            const uint8_t code = rule.GetUnit(pos) & 0xF0;
            if (code)
                hash ^= MxZobristKey(pos, code);
        }
        return hash;
    }

    // A pawn's double jump ending on an edge row gives 100 * 2 + 50 = 250, a plain step to that
    // row 50, other steps 0.
    int GetOrderScore(const Move& move) const
    {
        if (move.count < 2)
            return 0;
        int score = IsJump(move.tile[0], move.tile[1]) ? 100 * (move.count - 1) : 0;
        if (rule.CheckCrownUnit(move.tile[move.count - 1]) ||
            (!(rule.GetUnit(move.tile[0]) & MxCheckerRule::UNIT_KING) &&
             (move.tile[move.count - 1] > 55 || move.tile[move.count - 1] <= 7)))
            score += 50;
        return score;
    }

    bool IsNoisy(const Move& move) const { return move.count >= 2 && IsJump(move.tile[0], move.tile[1]); }
};
} // namespace

// Tiles past `count` are ignored, because CollectChains leaves old landings there when it backs
// up.
bool MxCheckerAi::stMove::operator==(const stMove& other) const
{
    if (count != other.count)
        return false;
    for (int i = 0; i < count; ++i)
        if (tile[i] != other.tile[i])
            return false;
    return true;
}

struct MxCheckerAi::stSearch
{
    MxAlphaBeta<stCheckerPosition> search{16};
};

MxCheckerAi::MxCheckerAi() : m_search(std::make_unique<stSearch>()) {}

// Defaulted here, where stSearch is complete, as unique_ptr needs the full type to delete it.
MxCheckerAi::~MxCheckerAi() = default;

void MxCheckerAi::SetPosition(const MxCheckerRule& rule, uint8_t nation, int chainTile)
{
    m_rule = rule;
    m_nation = nation;
    m_chainTile = chainTile >= 0 && chainTile < MxCheckerRule::TILE_COUNT ? chainTile : MxCheckerRule::NO_TILE;
}

stMxAiLimits MxCheckerAi::GetLimits(MxAiLevel level)
{
    return MxAiLimitsFor(level, 2, 6, 40, 25);
}

// Replays the turn on a copy. With a white pawn on 18, black on 27 and 45, and 36 and 54 empty,
// {18, 36} is refused because the piece can still capture from 36; {18, 36, 54} passes if no
// further jump follows.
bool MxCheckerAi::IsLegal(const MxCheckerRule& rule, uint8_t nation, const stMove& move, int chainTile)
{
    if (move.count < 2 || move.count > static_cast<int>(sizeof(move.tile)))
        return false;
    if (chainTile != MxCheckerRule::NO_TILE && (move.tile[0] != chainTile || !IsJump(move.tile[0], move.tile[1])))
        return false;
    MxCheckerRule probe = rule;
    if (!((probe.GetActableTile(nation) >> move.tile[0]) & 1u))
        return false;
    for (int i = 1; i < move.count; ++i)
    {
        const int from = move.tile[i - 1];
        const int to = move.tile[i];
        probe.ClearTileBit();
        if (i == 1)
            probe.CheckMovableTile(from);
        else if (!probe.IsAttack(from))
            return false; // a chain goes on only while the piece can capture again
        if (!probe.IsEnableMove(to))
            return false;
        int captured = MxCheckerRule::NO_TILE;
        probe.MoveUnit(from, to, &captured);
        // A turn with several landings is a chain, so each of its hops must take a piece.
        if (captured == MxCheckerRule::NO_TILE && move.count > 2)
            return false;
    }
    // A chain may not stop while the landing piece can still capture.
    probe.ClearTileBit();
    const int last = move.tile[move.count - 1];
    return !(IsJump(move.tile[0], move.tile[1]) && probe.IsAttack(last));
}

bool MxCheckerAi::Search(MxAiLevel level, uint32_t seed, const std::atomic<bool>* cancel, stMove& move)
{
    return Search(GetLimits(level), seed, cancel, move);
}

// The result is kept even when no move is handed out. A skipped turn has count 0, which IsLegal
// refuses, so it ends as false; `move` is written only on success.
bool MxCheckerAi::Search(const stMxAiLimits& limits, uint32_t seed, const std::atomic<bool>* cancel, stMove& move)
{
    m_result = stMxAiResult();
    if (m_nation != MxCheckerRule::UNIT_WHITE && m_nation != MxCheckerRule::UNIT_BLACK)
        return false;
    stCheckerPosition root;
    root.rule = m_rule;
    root.nation = m_nation;
    root.chainTile = m_chainTile;
    stMove chosen;
    const bool found = m_search->search.Search(root, limits, seed, cancel, chosen);
    m_result = m_search->search.GetResult();
    if (!found || !IsLegal(m_rule, m_nation, chosen, m_chainTile))
        return false;
    move = chosen;
    return true;
}
