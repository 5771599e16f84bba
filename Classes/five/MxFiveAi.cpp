/*
 * Picks a point for one side of five in a row by alpha-beta search. SetPosition copies the board
 * and the side to move; Search turns that copy into a root position with its stone count and hash
 * and hands it to the search. The position type then supplies what the search works with: a short
 * sorted list of candidate points, the play of a stone, the test for an ended game and a score of
 * the board. The chosen point is tested against the copied board once more before it reaches the
 * caller.
 */
#include "five/MxFiveAi.h"

#include "core/MxAlphaBeta.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int N = MxFiveRule::BOARD_SIZE;
// One step per axis is enough, as LineWorth walks both signs and WindowScores slides a window. No
// x step is negative, so WindowScores needs only an upper bound for x.
constexpr int kAxes[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
// Points weighed per node: enough to hold every make-or-block move of a real threat.
constexpr size_t kBranching = 12;

uint8_t OtherColour(uint8_t colour)
{
    return colour == MxFiveRule::UNIT_WHITE ? MxFiveRule::UNIT_BLACK : MxFiveRule::UNIT_WHITE;
}

// The worth of the line a stone of `colour` on (x, y) would make along one axis: its run
// through the point and how many ends of the run stay open.
int LineWorth(const MxFiveRule& rule, int x, int y, int dx, int dy, uint8_t colour)
{
    // The point itself is not read but taken as holding the stone, so an empty point can be
    // weighed for either colour. Next to two own stones, with both ends of the row empty, this
    // gives run 3, open 2 and 6000.
    int run = 1, open = 0;
    for (int sign = -1; sign <= 1; sign += 2)
    {
        int cx = x + sign * dx, cy = y + sign * dy;
        while (rule.GetUnit(cx, cy) == colour)
        {
            ++run;
            cx += sign * dx;
            cy += sign * dy;
        }
        open += rule.GetUnit(cx, cy) == MxFiveRule::UNIT_EMPTY ? 1 : 0;
    }
    if (run >= 5)
        return 1000000;
    if (run == 4)
        return open == 2 ? 100000 : open == 1 ? 12000 : 0;
    if (run == 3)
        return open == 2 ? 6000 : open == 1 ? 500 : 0;
    if (run == 2)
        return open == 2 ? 200 : open == 1 ? 40 : 0;
    return 8 * open;
}

int PointWorth(const MxFiveRule& rule, int point, uint8_t colour)
{
    const int x = point % N, y = point / N;
    int own = 0, block = 0;
    for (const auto& a : kAxes)
    {
        own += LineWorth(rule, x, y, a[0], a[1], colour);
        block += LineWorth(rule, x, y, a[0], a[1], OtherColour(colour));
    }
    // Blocking counts nine tenths of making: completing an own five adds 1000000, stopping the
    // other side's five 900000, so the win comes first.
    return own + block * 9 / 10;
}

// Over every five-point window that holds stones of one colour only, a weight by their
// number: `mover` gets the windows of the side to move, `waiting` those of the other.
void WindowScores(const MxFiveRule& rule, uint8_t colour, int& mover, int& waiting)
{
    // Indexed by the stones in a window. Five weigh 0 because a win is reported through
    // IsTerminal, not through this score.
    static const int weight[6] = {0, 1, 10, 100, 1500, 0};
    uint8_t cells[MxFiveRule::POINT_COUNT];
    for (int p = 0; p < MxFiveRule::POINT_COUNT; ++p)
        cells[p] = rule.GetUnit(p);
    mover = waiting = 0;
    for (const auto& a : kAxes)
    {
        const int step = a[0] + N * a[1];
        for (int y = 0; y < N; ++y)
        {
            // The window can run down in y as well: on axis {1, -1} with y = 3 it would end at -1,
            // so that row is skipped.
            const int ey = y + 4 * a[1];
            if (ey < 0 || ey >= N)
                continue;
            for (int x = 0; x + 4 * a[0] < N; ++x)
            {
                int counts[3] = {0, 0, 0};
                for (int k = 0, p = x + N * y; k < 5; ++k, p += step)
                    ++counts[cells[p]];
                const int own = counts[colour];
                // Cell values index counts directly, and 3 - colour gives the opponent because the
                // colours are 1 and 2. A window holding both colours can become a five for neither
                // and scores nothing.
                const int other = counts[3 - colour];
                if (other == 0)
                    mover += weight[own];
                else if (own == 0)
                    waiting += weight[other];
            }
        }
    }
}

struct stFiveMove
{
    int16_t point = -1;
    int worth = 0;
    // Worth depends on the board at the time of listing; the point alone tells which move it is.
    bool operator==(const stFiveMove& other) const { return point == other.point; }
};

struct stFivePosition
{
    using Move = stFiveMove;

    MxFiveRule rule;
    uint8_t colour = MxFiveRule::UNIT_BLACK;
    bool lastWon = false;
    int stones = 0;
    uint64_t hash = 0;

    void GenerateMoves(std::vector<Move>& out) const
    {
        out.clear();
        // The double-three test writes working state into the rule, so this const method runs it
        // on a copy.
        MxFiveRule probe = rule;
        if (stones == 0)
        {
            // Without stones no point passes IsNearStone, so the centre is the one move: 7 + 15 *
            // 7 = 112.
            Move centre;
            centre.point = static_cast<int16_t>(N / 2 + N * (N / 2));
            out.push_back(centre);
            return;
        }
        for (int point = 0; point < MxFiveRule::POINT_COUNT; ++point)
        {
            if (rule.GetUnit(point) != MxFiveRule::UNIT_EMPTY || !IsNearStone(point))
                continue;
            if (probe.IsExixt3x3(point, colour))
                continue;
            Move move;
            move.point = static_cast<int16_t>(point);
            move.worth = PointWorth(rule, point, colour);
            out.push_back(move);
        }
        // Equal worths stay in ascending point order, so the cut to kBranching keeps the same
        // points for the same position.
        std::stable_sort(out.begin(), out.end(), [](const Move& a, const Move& b) { return a.worth > b.worth; });
        if (out.size() > kBranching)
            out.resize(kBranching);
    }

    // Searches the square reaching two steps each way; neighbours off the board count as empty.
    bool IsNearStone(int point) const
    {
        const int x = point % N, y = point / N;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (rule.IsExistUnit(x + dx, y + dy))
                    return true;
        return false;
    }

    void Play(const Move& move)
    {
        rule.SetUnit(move.point, colour);
        // Exclusive or makes the hash independent of the order in which the same stones were
        // played. The second key flips with each move to mark the side to move; its index, one
        // past the last point, belongs to no stone. This must run before colour changes hands.
        hash ^= MxZobristKey(move.point, colour) ^ MxZobristKey(MxFiveRule::POINT_COUNT, 1);
        lastWon = rule.CheckWin(move.point);
        ++stones;
        colour = OtherColour(colour);
    }

    bool IsTerminal(int& outcome) const
    {
        // Tested before the full board, so a five made on the last free point is a win and not a
        // draw.
        if (lastWon)
        {
            outcome = -1; // the side that just moved has five
            return true;
        }
        if (stones >= MxFiveRule::POINT_COUNT)
        {
            outcome = 0;
            return true;
        }
        return false;
    }

    int Evaluate() const
    {
        // The side to move gets the next stone: its threats weigh more.
        int mover = 0, waiting = 0;
        WindowScores(rule, colour, mover, waiting);
        // Equal threats favour the side to move: 100 against 100 gives 120 - 100 = 20.
        return mover * 6 / 5 - waiting;
    }

    uint64_t GetHash() const { return hash; }
    int GetOrderScore(const Move& move) const { return move.worth; }
    bool IsNoisy(const Move&) const { return false; }
};
} // namespace

struct MxFiveAi::stSearch
{
    MxAlphaBeta<stFivePosition> search{15};
};

MxFiveAi::MxFiveAi() : m_search(std::make_unique<stSearch>()) {}

// Defined here, where stSearch is complete, because unique_ptr needs the full type to delete it.
MxFiveAi::~MxFiveAi() = default;

void MxFiveAi::SetPosition(const MxFiveRule& rule, uint8_t colour)
{
    m_rule = rule;
    m_colour = colour;
}

stMxAiLimits MxFiveAi::GetLimits(MxAiLevel level)
{
    return MxAiLimitsFor(level, 1, 3, 20, 15);
}

bool MxFiveAi::Search(MxAiLevel level, uint32_t seed, const std::atomic<bool>* cancel, int& point)
{
    return Search(GetLimits(level), seed, cancel, point);
}

bool MxFiveAi::Search(const stMxAiLimits& limits, uint32_t seed, const std::atomic<bool>* cancel, int& point)
{
    // Cleared first, so an early return does not leave the result of a previous search.
    m_result = stMxAiResult();
    if (m_colour != MxFiveRule::UNIT_WHITE && m_colour != MxFiveRule::UNIT_BLACK)
        return false;
    stFivePosition root;
    root.rule = m_rule;
    root.rule.ClearWinner();
    root.colour = m_colour;
    // Play only adds to the count and the hash, so both must start from the stones already on the
    // board.
    for (int p = 0; p < MxFiveRule::POINT_COUNT; ++p)
    {
        const uint8_t unit = m_rule.GetUnit(p);
        if (unit != MxFiveRule::UNIT_EMPTY)
        {
            ++root.stones;
            root.hash ^= MxZobristKey(p, unit);
        }
    }
    stFiveMove chosen;
    const bool found = m_search->search.Search(root, limits, seed, cancel, chosen);
    m_result = m_search->search.GetResult();
    if (!found)
        return false;
    MxFiveRule probe = m_rule;
    if (probe.GetUnit(chosen.point) != MxFiveRule::UNIT_EMPTY || probe.IsExixt3x3(chosen.point, m_colour))
        return false;
    // Written on success alone; after false the caller's value is unchanged.
    point = chosen.point;
    return true;
}
