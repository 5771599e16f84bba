/*
 * Chooses a chess move by giving the generic alpha-beta search a stUsaPosition: a board, the side
 * to move and the pass tile. That struct supplies the moves, scores, hash keys and end test, all
 * of which depend on whose turn it is. SetPosition stores the board that a later Search copies
 * into the root position. The move found is then played once more through the rule's own PlayTurn,
 * and is handed out only if that accepts it.
 */
#include "usa/MxUsaAi.h"

#include "core/MxAlphaBeta.h"

#include <vector>

namespace
{
using stMove = MxUsaAi::stMove;
constexpr uint8_t kNationMask = MX_USA_WHITE | MX_USA_BLACK;

enum : int
{
    KIND_KING,
    KIND_QUEEN,
    KIND_ROOK,
    KIND_BISHOP,
    KIND_KNIGHT,
    KIND_PAWN
};
// Indexed by the KIND_ constants, so both must keep the same order. The king counts 0 because
// losing it is settled by IsTerminal, not by material.
constexpr int g_KindValue[6] = {0, 900, 500, 330, 320, 100};

// How the piece with this code moves now: a promoted pawn moves as its promotion.
int KindOf(const MxUsaRule& rule, uint8_t code)
{
    const uint8_t promoted = MxUsaRule::IsPawn(code) ? rule.GetPawnPromotion(code) : 0;
    const int slot = (promoted ? promoted : code) & 0x0F;
    // The order of these tests matters, as each upper bound also takes in the slots below it. A
    // knight is recognised only after king, queen, rooks and bishops have been ruled out.
    if (slot == MX_USA_KING)
        return KIND_KING;
    if (slot == MX_USA_QUEEN)
        return KIND_QUEEN;
    if (slot <= MX_USA_ROOK02)
        return KIND_ROOK;
    if (slot <= MX_USA_BISHOP02)
        return KIND_BISHOP;
    if (slot <= MX_USA_KNIGHT02)
        return KIND_KNIGHT;
    return KIND_PAWN;
}

// Tiles a piece reaches on an otherwise frozen board: a cheap stand-in for its movable set.
int Reach(const MxUsaRule& rule, int pos, int kind, uint8_t nation)
{
    static const int rays[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    static const int jumps[8][2] = {{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};
    const int x = pos % 8, y = pos / 8;
    int count = 0;
    if (kind == KIND_KNIGHT)
    {
        for (const auto& j : jumps)
        {
            const uint8_t code = rule.GetUnit(x + j[0], y + j[1]);
            count += code != MX_USA_OFF_BOARD && (code & kNationMask) != nation;
        }
        return count;
    }
    // Rays 0 to 3 are straight and 4 to 7 diagonal, so a rook uses the first half, a bishop the
    // second and a queen all eight.
    const int first = kind == KIND_BISHOP ? 4 : 0;
    const int last = kind == KIND_ROOK ? 4 : 8;
    for (int r = first; r < last; ++r)
    {
        for (int step = 1; step < 8; ++step)
        {
            const uint8_t code = rule.GetUnit(x + rays[r][0] * step, y + rays[r][1] * step);
            if (code == MX_USA_OFF_BOARD || (code & kNationMask) == nation)
                break;
            // An enemy piece counts as reached and then ends the ray, while an own piece ends it
            // uncounted. A rook at x 0, y 0 with an own piece at x 3 and an enemy at y 2 gets 2 +
            // 2 = 4.
            ++count;
            if (code != 0)
                break;
        }
    }
    return count;
}

struct stUsaPosition
{
    using Move = stMove;

    MxUsaRule rule;
    uint8_t nation = MX_USA_WHITE;
    uint8_t passTile = MX_USA_NO_TILE;

    void GenerateMoves(std::vector<Move>& out) const
    {
        out.clear();
        // The movable tiles are marked inside the rule object, so the work is done on a copy and
        // the position itself stays unchanged.
        MxUsaRule probe = rule;
        for (int pos = 0; pos < MX_USA_TILES; ++pos)
        {
            const uint8_t code = rule.GetUnit(pos);
            if ((code & kNationMask) != nation)
                continue;
            // Castling reads the enemy-attack set; only an unmoved king needs it.
            if ((code & 0x0F) == MX_USA_KING && rule.GetUnitActCount(code) == 0)
                probe.CheckMovableTileForEnemy(pos);
            else
                probe.SetTileBitAllOff();
            probe.CheckMovableTile(pos, passTile);
            for (int to = 0; to < MX_USA_TILES; ++to)
            {
                if (probe.IsEnableMove(to))
                {
                    // The promotion field keeps its default, the queen, so a promoting pawn yields
                    // one move per target tile instead of one per possible piece.
                    Move move;
                    move.from = static_cast<uint8_t>(pos);
                    move.to = static_cast<uint8_t>(to);
                    out.push_back(move);
                }
            }
        }
    }

    // The scene's whole move: counter, castled rook, pawn taken in passing, queen promotion.
    void Play(const Move& move)
    {
        // Both tiles are read before either is overwritten; died is needed again below, where a
        // capture in passing requires an empty target.
        const uint8_t unit = rule.GetUnit(move.from);
        const uint8_t died = rule.GetUnit(move.to);
        rule.SetUnit(move.from, 0);
        rule.SetUnit(move.to, unit);
        // GenerateMoves and GetHash read this count to see whether a king has moved, so skipping
        // it would leave castling on offer afterwards.
        rule.CountingUnitAct(unit, 1);
        uint8_t rookFrom = 0, rookTo = 0;
        if (rule.GetCastlingRook(unit, move.from, move.to, rookFrom, rookTo))
        {
            rule.SetUnit(rookTo, rule.GetUnit(rookFrom));
            rule.SetUnit(rookFrom, 0);
        }
        else if (MxUsaRule::IsPawn(unit) && rule.GetPawnPromotion(unit) == 0 && died == 0 && passTile < MX_USA_TILES)
        {
            // The pass tile is where the passed pawn stands, not the tile it skipped. A white pawn
            // going from 36 to 43 takes the pawn on 35, because 43 - 8 = 35.
            const int behind = (unit & kNationMask) == MX_USA_WHITE ? move.to - 8 : move.to + 8;
            const uint8_t passed = rule.GetUnit(passTile);
            if (behind == passTile && MxUsaRule::IsPawn(passed) && (passed & kNationMask) != (unit & kNationMask))
                rule.SetUnit(passTile, 0);
        }
        if (rule.IsPawnPromotion(move.to))
            rule.PromotePawn(move.to, move.promotion);
        // Replaced only now, because the capture in passing above needs the value left by the
        // previous turn.
        passTile = rule.GetPassTile(move.from, move.to, unit);
        nation = nation == MX_USA_WHITE ? MX_USA_BLACK : MX_USA_WHITE;
    }

    bool IsTerminal(int& outcome) const
    {
        bool own = false, other = false;
        for (int pos = 0; pos < MX_USA_TILES; ++pos)
        {
            const uint8_t code = rule.GetUnit(pos);
            // An empty tile is code 0; the second test keeps it from passing as a king on its slot
            // bits alone.
            if ((code & 0x0F) == MX_USA_KING && code != 0)
                ((code & kNationMask) == nation ? own : other) = true;
        }
        if (own && other)
            return false;
        // Seen from the side to move: 1 if its king still stands, otherwise -1, also when both are
        // gone. Play has already switched sides, so after a king is captured the loser is to move
        // and gets -1. While both kings stand, outcome is not written.
        outcome = own ? 1 : -1;
        return true;
    }

    int Evaluate() const
    {
        int score = 0;
        for (int pos = 0; pos < MX_USA_TILES; ++pos)
        {
            const uint8_t code = rule.GetUnit(pos);
            if (code == 0)
                continue;
            const uint8_t side = code & kNationMask;
            const int kind = KindOf(rule, code);
            int value = g_KindValue[kind];
            const int x = pos % 8, y = pos / 8;
            if (kind == KIND_PAWN)
            {
                // Counts rows from the pawn's starting row, 1 for White and 6 for Black. A white
                // pawn on tile 27 (x 3, y 3) has advanced 2 and is worth 100 + 2 * 8 = 116; on the
                // edge file it would be 108.
                const int advance = side == MX_USA_WHITE ? y - 1 : 6 - y;
                value += advance * (x >= 2 && x <= 5 ? 8 : 4);
            }
            else if (kind == KIND_KING)
                value += (y == 0 || y == 7) ? 10 : -10; // stay home while the board is full
            else
                value += 4 * Reach(rule, pos, kind, side);
            // The total is relative to the side to move, so the same board with the other side to
            // move scores exactly the negative.
            score += side == nation ? value : -value;
        }
        return score;
    }

    uint64_t GetHash() const
    {
        // Indices 64 and 65 lie beyond the tiles 0 to 63, so the side and the pass tile do not
        // draw on the keys of pieces.
        uint64_t hash = nation == MX_USA_BLACK ? MxZobristKey(64, 1) : 0;
        if (passTile < MX_USA_TILES)
            hash ^= MxZobristKey(65, passTile);
        for (int pos = 0; pos < MX_USA_TILES; ++pos)
        {
            const uint8_t code = rule.GetUnit(pos);
            if (code == 0)
                continue;
            // Hashing the kind instead of the code gives a side's two rooks the same key, and a
            // promoted pawn that of its new piece.
            const int kind = KindOf(rule, code);
            // Unmoved kings and rooks keep their castling, which the key must tell apart.
            const bool fresh = (kind == KIND_KING || kind == KIND_ROOK) && rule.GetUnitActCount(code) == 0;
            hash ^= MxZobristKey(pos, (code & kNationMask) | kind | (fresh ? 0x100 : 0));
        }
        return hash;
    }

    int GetOrderScore(const Move& move) const
    {
        const uint8_t victim = rule.GetUnit(move.to);
        const uint8_t mover = rule.GetUnit(move.from);
        int score = 0;
        if (victim != 0)
        {
            const int kind = KindOf(rule, victim);
            // Ranks valuable victims first and cheap attackers next: pawn takes queen gives 9000 -
            // 10 = 8990, queen takes pawn 1000 - 90 = 910. The king needs its own figure here,
            // since its table value of 0 would put its capture last.
            score += 10 * (kind == KIND_KING ? 20000 : g_KindValue[kind]) - g_KindValue[KindOf(rule, mover)] / 10;
        }
        if (MxUsaRule::IsPawn(mover) && rule.GetPawnPromotion(mover) == 0 && (move.to >= 56 || move.to < 8))
            score += 8000;
        return score;
    }

    bool IsNoisy(const Move& move) const { return rule.GetUnit(move.to) != 0; }
};
} // namespace

struct MxUsaAi::stSearch
{
    MxAlphaBeta<stUsaPosition> search{16};
};

MxUsaAi::MxUsaAi() : m_search(std::make_unique<stSearch>()) {}

// Defined here because unique_ptr needs the complete stSearch to delete it, and the header only
// declares that type.
MxUsaAi::~MxUsaAi() = default;

void MxUsaAi::SetPosition(const MxUsaRule& rule, const MxUsaHistory& history)
{
    const MxUsaHistory::stElement* last = history.GetLastTurnElement();
    // White begins, so an even count means White is to move: 0 and 2 give White, 3 gives Black.
    // Without a last turn there is no pawn to take in passing.
    SetPosition(rule, history.GetCount() % 2 == 0 ? MX_USA_WHITE : MX_USA_BLACK,
                last ? rule.GetPassTile(*last) : static_cast<uint8_t>(MX_USA_NO_TILE));
}

void MxUsaAi::SetPosition(const MxUsaRule& rule, uint8_t nation, uint8_t passTile)
{
    m_rule = rule;
    m_nation = nation;
    m_passTile = passTile;
}

stMxAiLimits MxUsaAi::GetLimits(MxAiLevel level)
{
    return MxAiLimitsFor(level, 1, 3, 30, 20);
}

bool MxUsaAi::Search(MxAiLevel level, uint32_t seed, const std::atomic<bool>* cancel, stMove& move)
{
    return Search(GetLimits(level), seed, cancel, move);
}

bool MxUsaAi::Search(const stMxAiLimits& limits, uint32_t seed, const std::atomic<bool>* cancel, stMove& move)
{
    // Cleared first, so a call that returns early does not leave the figures of the previous
    // search in GetResult.
    m_result = stMxAiResult();
    if (m_nation != MX_USA_WHITE && m_nation != MX_USA_BLACK)
        return false;
    stUsaPosition root;
    root.rule = m_rule;
    root.nation = m_nation;
    root.passTile = m_passTile;
    stMove chosen;
    const bool found = m_search->search.Search(root, limits, seed, cancel, chosen);
    m_result = m_search->search.GetResult();
    if (!found || (m_rule.GetUnit(chosen.from) & kNationMask) != m_nation)
        return false;
    // PlayTurn changes the board, so it runs on a copy and m_rule can be searched again. The
    // caller's move is written only after it succeeds and keeps its old value on false.
    MxUsaRule probe = m_rule;
    MxUsaHistory::stElement element;
    if (!probe.PlayTurn(chosen.from, chosen.to, m_passTile, element))
        return false;
    move = chosen;
    return true;
}
