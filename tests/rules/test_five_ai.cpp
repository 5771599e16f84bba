/*
 * Sets up small five-in-a-row boards and checks which point the computer player picks on them.
 * Board places the stones, Depth caps the search, and Choose runs one search with a fixed seed and
 * hands back the point. The last test instead plays random legal games and searches from positions
 * along the way, looking at repeatability and legality rather than at one best move.
 */
#include "five/MxFiveAi.h"
#include "five/MxFiveRule.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace
{
constexpr uint8_t W = MxFiveRule::UNIT_WHITE;
constexpr uint8_t B = MxFiveRule::UNIT_BLACK;

int P(int x, int y)
{
    return x + 15 * y;
}

MxFiveRule Board(const std::vector<std::pair<int, uint8_t>>& stones)
{
    MxFiveRule rule;
    for (const auto& s : stones)
        rule.SetUnit(s.first, s.second);
    return rule;
}

stMxAiLimits Depth(int depth)
{
    stMxAiLimits limits;
    limits.maxDepth = depth;
    return limits;
}

// The point starts at -1, which is off the board, so a search that leaves it unset cannot match an
// expected point.
int Choose(const MxFiveRule& rule, uint8_t colour, const stMxAiLimits& limits, uint32_t seed = 1)
{
    MxFiveAi ai;
    ai.SetPosition(rule, colour);
    int point = -1;
    EXPECT_TRUE(ai.Search(limits, seed, nullptr, point));
    return point;
}
} // namespace

TEST(FiveAi, CompletesItsFiveRatherThanBlocking)
{
    // Black has four on row 7 with (7, 7) open; white has four on row 3 with (4, 3) open.
    const MxFiveRule rule = Board({{P(3, 7), B}, {P(4, 7), B}, {P(5, 7), B}, {P(6, 7), B}, {P(0, 3), W}, {P(1, 3), W}, {P(2, 3), W}, {P(3, 3), W}, {P(2, 7), W}, {P(9, 9), W}});
    // White's stone at (2, 7) and the left edge close the far ends, so each four has a single
    // completing point.
    for (int depth : {1, 3})
        EXPECT_EQ(Choose(rule, B, Depth(depth)), P(7, 7)) << "depth " << depth;
}

TEST(FiveAi, BlocksTheOpponentsFour)
{
    // White's four on the diagonal from (2, 2) to (5, 5) closes at (6, 6) only; black has nothing.
    const MxFiveRule rule = Board({{P(1, 1), B}, {P(2, 2), W}, {P(3, 3), W}, {P(4, 4), W}, {P(5, 5), W}, {P(8, 3), B}, {P(10, 10), B}});
    for (int depth : {1, 2, 4})
        EXPECT_EQ(Choose(rule, B, Depth(depth)), P(6, 6)) << "depth " << depth;
}

TEST(FiveAi, NeverPlaysADoubleThreeForbiddenToItsColour)
{
    // (7, 7) would make two open threes for black, row and column: refused by default.
    const MxFiveRule rule = Board({{P(5, 7), B}, {P(6, 7), B}, {P(7, 5), B}, {P(7, 6), B}, {P(0, 0), W}, {P(14, 14), W}});
    MxFiveRule probe = rule;
    ASSERT_TRUE(probe.IsExixt3x3(P(7, 7), B));
    for (int depth : {1, 3})
        EXPECT_NE(Choose(rule, B, Depth(depth)), P(7, 7)) << "depth " << depth;
    MxFiveRule allowed = rule;
    allowed.SetBlack3x3(1);
    EXPECT_EQ(Choose(allowed, B, Depth(1)), P(7, 7)) << "with the option on it is the best point";
}

TEST(FiveAi, SameSeedSamePointAndEveryPointLegalInRandomGames)
{
    std::mt19937 random(4u);
    int positions = 0;
    for (int game = 0; game < 3; ++game)
    {
        MxFiveRule rule;
        uint8_t colour = B;
        for (int ply = 0; ply < 40; ++ply)
        {
            // Plies 1, 6, 11 and so on are searched: white on the odd ones, black on the even
            // ones, at most 8 in a game of 40.
            if (ply % 5 == 1)
            {
                ++positions;
                stMxAiLimits limits;
                limits.nodeLimit = 400;
                limits.weakPercent = 30;
                const uint32_t seed = random();
                MxFiveAi ai;
                ai.SetPosition(rule, colour);
                int first = -1, second = -1;
                ASSERT_TRUE(ai.Search(limits, seed, nullptr, first));
                // The same object searches again, so nothing kept from the first search may change
                // the answer.
                ASSERT_TRUE(ai.Search(limits, seed, nullptr, second));
                EXPECT_EQ(first, second);
                MxFiveRule probe = rule;
                EXPECT_EQ(probe.GetUnit(first), 0);
                EXPECT_FALSE(probe.IsExixt3x3(first, colour));
            }
            int point;
            // Draws points until one is empty and not a forbidden double three; the game follows
            // these random moves, not the computer's choice.
            do
                point = static_cast<int>(random() % 225);
            while (rule.GetUnit(point) != 0 || rule.IsExixt3x3(point, colour));
            rule.SetUnit(point, colour);
            if (rule.CheckWin(point))
                break;
            colour = colour == B ? W : B;
        }
    }
    // Guards against games that end so early that hardly any position is searched; the most
    // possible is 3 x 8 = 24.
    EXPECT_GT(positions, 15);
}
