/*
 * Tests the move search on small hand-made positions with a known good answer, and on random games
 * where only legality and repeatability can be checked. Legal moves are listed through the rule's
 * own reach map, and a move is tried by writing it to a copy of the board, so a position under
 * test is not altered by looking ahead. Wins are judged by the rule, not by the search.
 */
#include "diamond/MxDiamondAi.h"
#include "diamond/MxDiamondRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace
{
using stMove = MxDiamondAi::stMove;
constexpr uint8_t BLACK = MX_DIAMOND_BLACK;
constexpr uint8_t WHITE = MX_DIAMOND_WHITE;

// The list index becomes the piece number in the low bits, so a list may hold at most 16 pieces
// before the number runs into the 0x30 nation bits.
MxDiamondRule Board(const std::vector<int>& black, const std::vector<int>& white)
{
    MxDiamondRule rule;
    for (int c = 0; c < MX_DIAMOND_CELLS; ++c)
        rule.SetUnit(c, 0);
    for (size_t n = 0; n < black.size(); ++n)
        rule.SetUnit(black[n], BLACK | static_cast<int>(n));
    for (size_t n = 0; n < white.size(); ++n)
        rule.SetUnit(white[n], WHITE | static_cast<int>(n));
    return rule;
}

stMxAiLimits Depth(int depth)
{
    stMxAiLimits limits;
    limits.maxDepth = depth;
    return limits;
}

stMove Choose(const MxDiamondRule& rule, uint8_t nation, const stMxAiLimits& limits, uint32_t seed = 1)
{
    MxDiamondAi ai;
    ai.SetPosition(rule, nation);
    stMove move;
    // EXPECT is used because the ASSERT macros return no value and do not compile in a function
    // that returns a move.
    EXPECT_TRUE(ai.Search(limits, seed, nullptr, move));
    return move;
}

std::vector<std::pair<int, int>> Moves(const MxDiamondRule& rule, uint8_t nation)
{
    std::vector<std::pair<int, int>> moves;
    // CheckMovableTile rebuilds the reach map, so it runs on a copy. That map also holds the
    // piece's own cell, which is no move and is left out below.
    MxDiamondRule probe = rule;
    for (int from = 0; from < MX_DIAMOND_CELLS; ++from)
        if ((rule.GetUnit(from) & 0x30) == nation && probe.CheckMovableTile(from))
            for (const auto& reached : probe.GetReachMap())
                if (reached.first != from)
                    moves.push_back({from, reached.first});
    return moves;
}

MxDiamondRule After(MxDiamondRule rule, int from, int to)
{
    // The board is a by-value copy. The destination is written first, while the source still holds
    // the code; from and to must differ, or the piece would be erased.
    rule.SetUnit(to, rule.GetUnit(from));
    rule.SetUnit(from, 0);
    return rule;
}

bool CanWinAtOnce(const MxDiamondRule& rule, uint8_t nation)
{
    for (const auto& m : Moves(rule, nation))
        if (After(rule, m.first, m.second).GetWinNation() == nation)
            return true;
    return false;
}

const std::vector<int> kWhiteHome = {0, 1, 2, 3, 7, 8, 9, 14, 15, 21};
const std::vector<int> kMiddle = {16, 17, 18, 23, 24, 30, 31, 36, 37};
} // namespace

TEST(DiamondAi, MovesTheLastPieceHome)
{
    // Nine black pieces home, the tenth on (5, 3) one step from the free home cell (6, 3).
    const MxDiamondRule rule = Board({33, 34, 39, 40, 41, 45, 46, 47, 48, 26}, {0, 1, 2, 3, 7, 8, 9, 14, 15, 29});
    for (int depth : {1, 3})
    {
        const stMove move = Choose(rule, BLACK, Depth(depth));
        EXPECT_EQ(After(rule, move.from, move.to).GetWinNation(), BLACK) << "depth " << depth;
    }
}

TEST(DiamondAi, PrefersTheLongJumpChainToAStep)
{
    // Black on (0, 0) hops over (0, 1) and (0, 3) to (0, 4); every other piece is boxed in or far.
    const MxDiamondRule rule = Board({0, 7, 21}, {48, 47, 46});
    const stMove move = Choose(rule, BLACK, Depth(1));
    EXPECT_EQ(std::make_pair(int(move.from), int(move.to)), std::make_pair(0, 28));
}

TEST(DiamondAi, BlocksTheCellTheOpponentNeedsToWin)
{
    // White lacks only (0, 3) and has a piece on (0, 4) beside it; black's piece on (1, 3) can
    // step into that cell first.
    std::vector<int> white = {0, 1, 2, 3, 7, 8, 9, 14, 15, 28};
    std::vector<int> black = kMiddle;
    black.push_back(22);
    const MxDiamondRule rule = Board(black, white);
    // Without a real threat here, the check below would pass whatever move the search returned.
    ASSERT_TRUE(CanWinAtOnce(rule, WHITE));
    for (int depth : {2, 3})
    {
        const stMove move = Choose(rule, BLACK, Depth(depth));
        EXPECT_FALSE(CanWinAtOnce(After(rule, move.from, move.to), WHITE)) << "depth " << depth;
    }
}

TEST(DiamondAi, SameSeedSameMoveAndEveryMoveLegalInRandomGames)
{
    std::mt19937 random(17u);
    int positions = 0;
    for (int game = 0; game < 3; ++game)
    {
        MxDiamondRule rule;
        uint8_t nation = BLACK;
        for (int ply = 0; ply < 60; ++ply)
        {
            // Plies 2, 8 and so on up to 56 are searched, ten per game and thirty in all. These
            // plies are even, so black is to move in each.
            if (ply % 6 == 2)
            {
                ++positions;
                stMxAiLimits limits;
                limits.nodeLimit = 1500;
                limits.weakPercent = 30;
                const uint32_t seed = random();
                MxDiamondAi ai;
                ai.SetPosition(rule, nation);
                stMove first, second;
                ASSERT_TRUE(ai.Search(limits, seed, nullptr, first));
                // Runs on the same object as the first search, so nothing left over from that one
                // may change the choice.
                ASSERT_TRUE(ai.Search(limits, seed, nullptr, second));
                EXPECT_TRUE(first == second);
                const auto legal = Moves(rule, nation);
                EXPECT_NE(std::find(legal.begin(), legal.end(), std::make_pair(int(first.from), int(first.to))), legal.end());
            }
            const auto moves = Moves(rule, nation);
            ASSERT_FALSE(moves.empty());
            const auto move = moves[random() % moves.size()];
            rule = After(rule, move.first, move.second);
            nation = nation == BLACK ? WHITE : BLACK;
        }
    }
    EXPECT_GT(positions, 15);
}

TEST(DiamondAi, ProgressCountsFromTheStart)
{
    MxDiamondRule rule;
    EXPECT_EQ(MxDiamondAi::GetProgress(rule, BLACK), 0);
    EXPECT_EQ(MxDiamondAi::GetProgress(rule, WHITE), 0);
    // The ten start cells of black add up to 20 in x + y and its ten home cells to 100. The
    // difference is the 80 expected here, and white's way is the mirror image.
    const MxDiamondRule home = Board({27, 33, 34, 39, 40, 41, 45, 46, 47, 48}, kWhiteHome);
    EXPECT_EQ(MxDiamondAi::GetProgress(home, BLACK), 80);
    EXPECT_EQ(MxDiamondAi::GetProgress(home, WHITE), 80);
}
