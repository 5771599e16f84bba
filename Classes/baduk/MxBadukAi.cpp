/*
 * Picks a move for one side of a Go position by growing a tree of moves and finishing each line
 * with a random game. Search expands the root, then loops: SelectChild walks down, Expand gives
 * children to a leaf visited often enough, Playout plays to the end, and the result is written
 * back along the path. RecordPlay notes who first played a point, which the write-back needs for
 * the all-moves-as-first values. Playout also tallies who owns each point; Search uses that to
 * pass, and GuessDeadStones relies on it alone, without a tree.
 */
#include "baduk/MxBadukAi.h"

#include "baduk/MxBadukRule.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace
{
constexpr int N = MxBadukBoard::BOARD_SIZE;
constexpr int g_BadukAiExpandAt = 6;
// All-moves-as-first values weigh like this many real visits.
constexpr float g_BadukAiRaveEquivalence = 1000.0f;
// The ko rule bars only the immediate retake, so longer capture cycles could repeat without end;
// this cap of 722 plies stops them.
constexpr int g_BadukAiMaxPlies = 2 * MxBadukBoard::POINT_COUNT;
// Late in a game a best move inside an area this surely owned is worth less than passing.
constexpr double g_BadukAiSettledShare = 0.9;
constexpr int g_BadukAiSettledFrom = 80;
constexpr int g_BadukAiResignFrom = 40;

// Hard stops at 1.5 s: with the scene's margin over the budget its move comes within 2 s even
// when the machine is busy.
const MxBadukAi::stLimits g_BadukAiLevels[3] = {
    {600, 120, 0.25, 0.02},
    {2500, 600, 0.0, 0.05},
    {24000, 1500, 0.0, 0.05},
};

uint8_t Other(uint8_t colour)
{
    return static_cast<uint8_t>(3 - colour);
}

int GetNeighbours(int point, int* out)
{
    const int x = point % N;
    const int y = point / N;
    int count = 0;
    if (x > 0)
        out[count++] = point - 1;
    if (x < N - 1)
        out[count++] = point + 1;
    if (y > 0)
        out[count++] = point - N;
    if (y < N - 1)
        out[count++] = point + N;
    return count;
}

// The gap is the larger of columns and rows: with distance 2, points 20 (1,1) and 60 (3,3) are
// near. A `b` of -1, no last move, is near nothing.
bool IsNear(int a, int b, int distance)
{
    return b >= 0 && std::abs(a % N - b % N) <= distance && std::abs(a / N - b / N) <= distance;
}

bool IsEmptyAround(const MxBadukBoard& board, int point, int distance)
{
    const int x = point % N;
    const int y = point / N;
    for (int yy = std::max(0, y - distance); yy <= std::min(N - 1, y + distance); ++yy)
        for (int xx = std::max(0, x - distance); xx <= std::min(N - 1, x + distance); ++xx)
            if (board.GetUnit(xx + N * yy) != MxBadukBoard::EMPTY)
                return false;
    return true;
}

// An own chain next to `point` is in atari and the stone there would give it room.
bool IsEscape(const MxBadukBoard& board, int point, uint8_t colour)
{
    int neighbours[4];
    const int count = GetNeighbours(point, neighbours);
    for (int i = 0; i < count; ++i)
    {
        // The first own chain in atari settles it, since CountLibertiesAfter already joins the own
        // chains around the point.
        if (board.GetUnit(neighbours[i]) == colour && board.IsInAtari(neighbours[i], nullptr))
            return board.CountLibertiesAfter(point, colour, 2) >= 2;
    }
    return false;
}

// A legal point, one of `colour`'s own eyes only when nothing else is left; -1 for none.
int GetAnyLegalPoint(const MxBadukBoard& board, uint8_t colour)
{
    int eye = -1;
    for (int p = 0; p < MxBadukBoard::POINT_COUNT; ++p)
    {
        if (!board.IsLegal(p))
            continue;
        if (!board.IsEye(p, colour))
            return p;
        eye = eye < 0 ? p : eye;
    }
    return eye;
}

uint64_t HashPosition(const stBadukAiPosition& position)
{
    uint64_t h = 1469598103934665603ull;
    for (uint8_t v : position.board)
        h = (h ^ v) * 1099511628211ull;
    h = (h ^ static_cast<uint64_t>(position.koPoint + 1)) * 1099511628211ull;
    return (h ^ position.toMove) * 1099511628211ull;
}
} // namespace

MxBadukAi::MxBadukAi(int level, uint32_t seed)
    : m_level(std::max(0, std::min(2, level))), m_limits(GetLevelLimits(level)), m_seed(seed), m_random(seed)
{
}

MxBadukAi::stLimits MxBadukAi::GetLevelLimits(int level)
{
    return g_BadukAiLevels[std::max(0, std::min(2, level))];
}

// A zero state would stay zero, so whoever sets m_random must leave it non-zero.
uint32_t MxBadukAi::NextRandom()
{
    // xorshift64*: fast, and the same stream for the same seed everywhere.
    m_random ^= m_random >> 12;
    m_random ^= m_random << 25;
    m_random ^= m_random >> 27;
    return static_cast<uint32_t>((m_random * 2685821657736338717ull) >> 32);
}

// turnCount must match the board in `rule`, as its parity picks the side: 40 gives black, 41
// white. mayPass stays true unless the caller clears it.
stBadukAiPosition MxBadukAi::MakePosition(const MxBadukRule& rule, int turnCount, int ruleSetting, bool opponentPassed)
{
    stBadukAiPosition position;
    std::memcpy(position.board, rule.GetBoard(), sizeof(position.board));
    position.koPoint = rule.GetKoPoint();
    position.toMove = turnCount % 2 == 0 ? MxBadukBoard::BLACK : MxBadukBoard::WHITE;
    position.lostBlack = rule.GetLostStoneBlack(turnCount, ruleSetting);
    position.lostWhite = rule.GetLostStoneWhite(turnCount);
    position.komi = ruleSetting == 0 ? 6.5 : 0.0;
    position.opponentPassed = opponentPassed;
    position.moveNumber = turnCount;
    return position;
}

bool MxBadukAi::IsReasonable(const MxBadukBoard& board, int point, uint8_t colour) const
{
    // Legality comes first because the later tests presume an empty point. Filling own eyes would
    // let living groups die in playouts.
    if (!board.IsLegal(point) || board.IsEye(point, colour))
        return false;
    // No self-capture and no self-atari unless the stone takes something.
    return board.IsCapture(point, colour) || board.CountLibertiesAfter(point, colour, 2) >= 2;
}

void MxBadukAi::RecordPlay(int point, uint8_t colour)
{
    // Only the first play at a point is kept. Passes don't come here, so m_ply counts stones and,
    // within the tree, equals the depth of the node played from.
    if (m_firstColour[point] == 0)
    {
        m_firstColour[point] = colour;
        m_firstPly[point] = static_cast<int16_t>(m_ply);
    }
    ++m_ply;
}

int MxBadukAi::ChoosePlayoutMove(const MxBadukBoard& board, uint8_t colour, int lastMove)
{
    // About 15 times in 16 the last move is answered locally if it can be; otherwise the random
    // pick below keeps playouts varied.
    if (lastMove >= 0 && NextRandom() % 16 != 0)
    {
        int liberty = -1;
        // Take the stone just played when it stands in atari.
        if (board.GetUnit(lastMove) == Other(colour) && board.IsInAtari(lastMove, &liberty) && board.IsLegal(liberty))
            return liberty;
        // Run with an own chain the last move put in atari.
        int neighbours[4];
        const int count = GetNeighbours(lastMove, neighbours);
        for (int i = 0; i < count; ++i)
        {
            const int n = neighbours[i];
            if (board.GetUnit(n) == colour && board.IsInAtari(n, &liberty) && board.IsLegal(liberty) &&
                board.CountLibertiesAfter(liberty, colour, 2) >= 2)
                return liberty;
        }
    }
    const int empty = board.GetEmptyCount();
    if (empty == 0)
        return -1;
    // Walks the empty list once around from a random start, so -1 means no reasonable point
    // exists. The pick isn't even: with five points of which 2 and 3 are refused, starts 2, 3 and
    // 4 all give 4.
    const int start = static_cast<int>(NextRandom() % static_cast<uint32_t>(empty));
    for (int i = 0; i < empty; ++i)
    {
        const int point = board.GetEmptyPoint((start + i) % empty);
        if (IsReasonable(board, point, colour))
            return point;
    }
    return -1;
}

// Changes `board` in place. `plies` counts the moves already made in the tree, so the cap covers
// the whole game.
float MxBadukAi::Playout(MxBadukBoard& board, uint8_t colour, int lastMove, int plies)
{
    int removed[MxBadukBoard::POINT_COUNT];
    int passes = 0;
    while (passes < 2 && plies < g_BadukAiMaxPlies)
    {
        const int point = ChoosePlayoutMove(board, colour, lastMove);
        if (point < 0)
            ++passes;
        else
        {
            passes = 0;
            board.Place(point, colour, removed);
            RecordPlay(point, colour);
        }
        lastMove = point;
        colour = Other(colour);
        ++plies;
    }
    int white = 0;
    int black = 0;
    board.CountArea(white, black);
    // An empty point looks only at its direct neighbours. ORed, they give 1 for white alone, 2 for
    // black alone, and 3 or 0 when both or neither touch it, which counts as shared.
    for (int p = 0; p < MxBadukBoard::POINT_COUNT; ++p)
    {
        uint8_t owner = board.GetUnit(p);
        if (owner == MxBadukBoard::EMPTY)
        {
            int neighbours[4];
            const int count = GetNeighbours(p, neighbours);
            int touches = 0;
            for (int i = 0; i < count; ++i)
                touches |= board.GetUnit(neighbours[i]);
            owner = touches == MxBadukBoard::WHITE || touches == MxBadukBoard::BLACK ? static_cast<uint8_t>(touches) : 0;
        }
        // Black adds 2, shared 1, white 0, so a share is the sum over twice the samples: 30 from
        // 20 playouts is 0.75.
        m_blackOwns[p] += owner == MxBadukBoard::BLACK ? 2 : owner == MxBadukBoard::WHITE ? 0 : 1;
    }
    ++m_ownerSamples;
    // Black 185, white 176 and an offset of 6.5 give 2.5, a black win. A tie needs a whole-number
    // offset.
    const double margin = static_cast<double>(black - white) - m_scoreOffset;
    return margin > 0.0 ? 1.0f : margin < 0.0 ? 0.0f : 0.5f;
}

// Children form one block at the end of m_nodes, so a node needs just a first index and a count.
// push_back may move the array: hold no reference into m_nodes across this call.
void MxBadukAi::Expand(int node, const MxBadukBoard& board, uint8_t colour, int lastMove)
{
    const int first = static_cast<int>(m_nodes.size());
    for (int p = 0; p < MxBadukBoard::POINT_COUNT; ++p)
    {
        if (!IsReasonable(board, p, colour))
            continue;
        // Knowledge as virtual all-moves-as-first results: (games, wins for the mover).
        float games = 10.0f;
        // Level at 5 of 10 unless a case below applies: a capture gets 17 of 20, an edge point in
        // an empty area 1 of 10. More games make the guess yield more slowly to playout results.
        float wins = 5.0f;
        const int x = p % N;
        const int y = p / N;
        const int line = std::min(std::min(x, y), std::min(N - 1 - x, N - 1 - y));
        if (board.IsCapture(p, colour))
        {
            games = 20.0f;
            wins = 17.0f;
        }
        else if (IsEscape(board, p, colour))
        {
            games = 20.0f;
            wins = 15.0f;
        }
        else if (line <= 1 && IsEmptyAround(board, p, 2))
            wins = line == 0 ? 1.0f : 3.0f;
        else if ((line == 2 || line == 3) && IsEmptyAround(board, p, 2))
            wins = 6.0f;
        // An ordinary point rises from 5/10 to 8.5/15, about 0.57.
        if (IsNear(p, lastMove, 2))
        {
            games += 5.0f;
            wins += 3.5f;
        }
        stNode child{};
        child.move = static_cast<int16_t>(p);
        child.raveVisits = static_cast<int32_t>(games);
        child.raveWins = wins;
        child.firstChild = -1;
        m_nodes.push_back(child);
    }
    m_nodes[node].firstChild = first;
    m_nodes[node].childCount = static_cast<int16_t>(m_nodes.size() - first);
}

// There is no exploration term: an unvisited child competes on its all-moves-as-first rate, which
// playouts through its siblings can change. Ties keep the earlier child; -1 comes back only for a
// node without children.
int MxBadukAi::SelectChild(int node) const
{
    const stNode& parent = m_nodes[node];
    int best = -1;
    float bestValue = -1.0f;
    for (int i = 0; i < parent.childCount; ++i)
    {
        const int index = parent.firstChild + i;
        const stNode& child = m_nodes[index];
        const float rave = child.raveVisits > 0 ? child.raveWins / static_cast<float>(child.raveVisits) : 0.5f;
        float value = rave;
        if (child.visits > 0)
        {
            // At 1000 visits beta is sqrt(1000 / 4000) = 0.5, so 600 wins and an
            // all-moves-as-first rate of 0.5 give 0.55.
            const float beta = std::sqrt(g_BadukAiRaveEquivalence /
                                         (3.0f * static_cast<float>(child.visits) + g_BadukAiRaveEquivalence));
            value = (1.0f - beta) * child.wins / static_cast<float>(child.visits) + beta * rave;
        }
        if (value > bestValue)
        {
            bestValue = value;
            best = index;
        }
    }
    return best;
}

stBadukAiMove MxBadukAi::Search(const stBadukAiPosition& position, const std::atomic<bool>* cancel)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + std::chrono::milliseconds(std::max(1, m_limits.timeMs));
    // Reseeding here keeps the random stream independent of earlier searches by this object.
    m_random = (m_seed * 0x9E3779B97F4A7C15ull) ^ HashPosition(position);
    if (m_random == 0)
        m_random = 1;
    std::memset(m_blackOwns, 0, sizeof(m_blackOwns));
    m_ownerSamples = 0;

    const uint8_t us = position.toMove == MxBadukBoard::WHITE ? MxBadukBoard::WHITE : MxBadukBoard::BLACK;
    MxBadukBoard root;
    root.Load(position.board, position.koPoint);
    // Black's area minus white's has to beat the stones black placed more than white, and komi.
    const int placedBlack = root.GetStoneCount(MxBadukBoard::BLACK) + position.lostBlack;
    // With 50 black stones on the board and 3 lost, against 52 and 1, each side placed 53 and only
    // komi remains.
    const int placedWhite = root.GetStoneCount(MxBadukBoard::WHITE) + position.lostWhite;
    m_scoreOffset = static_cast<double>(placedBlack - placedWhite) + position.komi;

    m_nodes.clear();
    m_nodes.reserve(1 << 16);
    m_nodes.push_back(stNode{0.0f, 0.0f, 0, 0, -1, 0, -1});
    Expand(0, root, us, -1);

    stBadukAiMove result;
    if (m_nodes[0].childCount == 0)
    {
        // Nothing reasonable is left; made to play, it takes any legal point, its own eyes last.
        result.point = position.mayPass ? -1 : GetAnyLegalPoint(root, us);
        result.pass = result.point < 0;
        return result;
    }

    int path[g_BadukAiMaxPlies + 2];
    int removed[MxBadukBoard::POINT_COUNT];
    int playouts = 0;
    while (playouts < m_limits.playouts)
    {
        // Cancelling still returns the best move so far, but skips the resign, pass and weakening
        // steps.
        if (cancel && cancel->load(std::memory_order_relaxed))
        {
            result.cancelled = true;
            break;
        }
        // The clock is read once in 16 playouts to save time, and first after 16, so even a tiny
        // time budget gets some playouts.
        if ((playouts & 15) == 0 && playouts > 0 && Clock::now() >= deadline)
            break;
        // Nodes store moves, not boards, so the path is replayed on a fresh copy. m_firstPly needs
        // no clearing, as it is read only where m_firstColour was set this round.
        MxBadukBoard board = root;
        std::memset(m_firstColour, 0, sizeof(m_firstColour));
        m_ply = 0;
        int depth = 0;
        int node = 0;
        uint8_t colour = us;
        int lastMove = -1;
        path[depth++] = 0;
        while (m_nodes[node].childCount > 0)
        {
            node = SelectChild(node);
            const int move = m_nodes[node].move;
            board.Place(move, colour, removed);
            RecordPlay(move, colour);
            lastMove = move;
            colour = Other(colour);
            path[depth++] = node;
            // The current visit is added only in the backup, hence the + 1: with 5 recorded, the
            // sixth visit expands the leaf. The playout then starts here, not from a child.
            if (m_nodes[node].firstChild < 0 && m_nodes[node].visits + 1 >= g_BadukAiExpandAt)
            {
                Expand(node, board, colour, lastMove);
                if (m_nodes[node].childCount == 0)
                    m_nodes[node].firstChild = 0; // nothing to play here: stays a leaf
                break;
            }
        }
        const float blackResult = Playout(board, colour, lastMove, depth - 1);
        // Back up: a node's wins are those of the side that played its move.
        uint8_t toMove = us;
        // path[d] is the node after d moves and toMove the side to play there, so wins go to the
        // other side.
        for (int d = 0; d < depth; ++d)
        {
            stNode& n = m_nodes[path[d]];
            ++n.visits;
            if (d > 0)
            {
                n.wins += toMove == MxBadukBoard::BLACK ? 1.0f - blackResult : blackResult;
            }
            const float moverResult = toMove == MxBadukBoard::BLACK ? blackResult : 1.0f - blackResult;
            for (int i = 0; i < n.childCount; ++i)
            {
                stNode& child = m_nodes[n.firstChild + i];
                // Credits moves this side first played at ply d or later. At d = 2 a point we took
                // at ply 0 doesn't count, as it was played before this node.
                if (m_firstColour[child.move] == toMove && m_firstPly[child.move] >= d)
                {
                    ++child.raveVisits;
                    child.raveWins += moverResult;
                }
            }
            toMove = Other(toMove);
        }
        ++playouts;
    }

    const stNode& rootNode = m_nodes[0];
    // The most visited child wins, as a high rate from few visits may be luck. Ties compare
    // all-moves-as-first rates by cross-multiplying: 17/20 beats 30/40 because 680 exceeds 600.
    int best = rootNode.firstChild;
    for (int i = 1; i < rootNode.childCount; ++i)
    {
        const stNode& child = m_nodes[rootNode.firstChild + i];
        const stNode& leader = m_nodes[best];
        if (child.visits > leader.visits || (child.visits == leader.visits && child.raveWins * leader.raveVisits >
                                                                                   leader.raveWins * child.raveVisits))
            best = rootNode.firstChild + i;
    }
    const stNode& chosen = m_nodes[best];
    result.playouts = playouts;
    result.point = chosen.move;
    // The choice can be unvisited, for instance when cancelled before the first playout.
    result.winRate = chosen.visits > 0 ? chosen.wins / static_cast<float>(chosen.visits)
                                       : chosen.raveWins / static_cast<float>(std::max(1, chosen.raveVisits));
    if (result.cancelled)
        return result;

    // Our expected margin at the end of play, from who owned what in the playouts.
    double blackShare = 0.0;
    for (int p = 0; p < MxBadukBoard::POINT_COUNT; ++p)
        blackShare += static_cast<double>(m_blackOwns[p]) / std::max(1, 2 * m_ownerSamples);
    // Both sides' shares sum to 361, so 190 for black means a lead of 19; an offset of 7.5 leaves
    // 11.5.
    const double blackMargin = 2.0 * blackShare - MxBadukBoard::POINT_COUNT - m_scoreOffset;
    const double ourMargin = us == MxBadukBoard::BLACK ? blackMargin : -blackMargin;
    if (position.moveNumber >= g_BadukAiResignFrom && result.winRate < m_limits.resignBelow)
    {
        result.resign = true;
        result.point = -1;
        return result;
    }
    // Late in a game, when every move left lies in an area one side surely owns, a winning side
    // ends the game instead of filling it (each such stone costs a point in the count).
    bool settled = position.moveNumber >= g_BadukAiSettledFrom && result.winRate >= 0.5;
    // One doubtful point keeps the game going: shares of 0.93 and 0.06 are settled, 0.5 isn't.
    for (int i = 0; i < rootNode.childCount && settled; ++i)
    {
        const int p = m_nodes[rootNode.firstChild + i].move;
        const double share = static_cast<double>(m_blackOwns[p]) / std::max(1, 2 * m_ownerSamples);
        settled = share >= g_BadukAiSettledShare || share <= 1.0 - g_BadukAiSettledShare;
    }
    // mayPass false blocks both reasons to pass, so play goes on.
    if (position.mayPass && ((position.opponentPassed && ourMargin > 0.0) || settled))
    {
        result.pass = true;
        result.point = -1;
        return result;
    }
    // A share of 0.25 takes draws below 2500. The pick can land on the best move, which isn't
    // marked weakened; winRate stays that of the searched move.
    if (m_limits.weakShare > 0.0 && static_cast<double>(NextRandom() % 10000) < m_limits.weakShare * 10000.0)
    {
        const int pick = static_cast<int>(NextRandom() % static_cast<uint32_t>(rootNode.childCount));
        const int move = m_nodes[rootNode.firstChild + pick].move;
        result.weakened = move != result.point;
        result.point = move;
    }
    return result;
}

std::vector<int> MxBadukAi::GuessDeadStones(const stBadukAiPosition& position, int playouts, uint32_t seed,
                                            const std::atomic<bool>* cancel)
{
    // No tree is built, so the level has no effect. Search normally seeds the generator; here it
    // is done by hand, with the low bit set to keep it non-zero.
    MxBadukAi ai(LEVEL_EASY, seed);
    ai.m_random = (static_cast<uint64_t>(seed) << 1) | 1u;
    MxBadukBoard root;
    root.Load(position.board, position.koPoint);
    // The first playout runs even when the flag is already set, so the division below has at least
    // one sample.
    for (int i = 0; i < std::max(1, playouts) && (i == 0 || !cancel || !cancel->load(std::memory_order_relaxed)); ++i)
    {
        MxBadukBoard board = root;
        std::memset(ai.m_firstColour, 0, sizeof(ai.m_firstColour));
        ai.m_ply = 0;
        // Either side may start, so neither gets the first say over a contested point.
        ai.Playout(board, i % 2 == 0 ? MxBadukBoard::BLACK : MxBadukBoard::WHITE, -1, 0);
    }
    std::vector<int> dead;
    for (int p = 0; p < MxBadukBoard::POINT_COUNT; ++p)
    {
        const uint8_t colour = position.board[p];
        // A sum of 120 over 200 playouts is 0.3: a black stone there is listed as dead, a white
        // one isn't. Exactly 0.5 lists neither.
        const double blackShare = static_cast<double>(ai.m_blackOwns[p]) / (2.0 * ai.m_ownerSamples);
        if ((colour == MxBadukBoard::BLACK && blackShare < 0.5) || (colour == MxBadukBoard::WHITE && blackShare > 0.5))
            dead.push_back(p);
    }
    return dead;
}
