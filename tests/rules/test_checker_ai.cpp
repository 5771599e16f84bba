/*
 * Tests the checkers search on small boards with a known best turn, on a blocked side, in the
 * middle of a jump chain and in random games. Board lays pieces on an emptied rule object, and
 * Choose hands that position to a new search and returns the chosen tile path for comparison. The
 * random games advance through PlayRandomTurn, which uses the rule class alone, so the positions
 * reached do not depend on what the search picks.
 */
#include "checker/MxCheckerAi.h"
#include "checker/MxCheckerRule.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
using stMove = MxCheckerAi::stMove;
constexpr uint8_t BLACK = MxCheckerRule::UNIT_BLACK;
constexpr uint8_t WHITE = MxCheckerRule::UNIT_WHITE;

constexpr uint8_t WP(int slot) { return static_cast<uint8_t>(0x90 + slot); }
constexpr uint8_t BP(int slot) { return static_cast<uint8_t>(0x50 + slot); }
constexpr uint8_t WK(int slot) { return static_cast<uint8_t>(0xB0 + slot); }

int T(int x, int y)
{
    return x + 8 * y;
}

struct stPiece
{
    int x, y;
    uint8_t code;
};

MxCheckerRule Board(const std::vector<stPiece>& pieces)
{
    MxCheckerRule rule;
    // A new rule object already holds the starting pieces, so every tile is emptied before the
    // listed ones are placed.
    for (int t = 0; t < 64; ++t)
        rule.SetUnit(t, 0);
    for (const stPiece& p : pieces)
        rule.SetUnit(p.x, p.y, p.code);
    return rule;
}

stMxAiLimits Depth(int depth)
{
    stMxAiLimits limits;
    limits.maxDepth = depth;
    return limits;
}

std::vector<int> Tiles(const stMove& move)
{
    return std::vector<int>(move.tile, move.tile + move.count);
}

// A failed search is reported but does not stop the test; the returned path then comes from
// whatever the search left in move.
std::vector<int> Choose(const MxCheckerRule& rule, uint8_t nation, const stMxAiLimits& limits, uint32_t seed = 1)
{
    MxCheckerAi ai;
    ai.SetPosition(rule, nation);
    stMove move;
    EXPECT_TRUE(ai.Search(limits, seed, nullptr, move));
    return Tiles(move);
}

// One random turn through the rule class alone, the way the scene offers it: a marked piece,
// a target of its movable set, and further jumps while the landing piece can capture.
bool PlayRandomTurn(MxCheckerRule& rule, uint8_t nation, std::mt19937& random)
{
    const uint64_t actable = rule.GetActableTile(nation);
    std::vector<int> pieces;
    for (int t = 0; t < 64; ++t)
        if ((actable >> t) & 1u)
            pieces.push_back(t);
    if (pieces.empty())
        return false;
    int from = pieces[random() % pieces.size()];
    rule.ClearTileBit();
    rule.CheckMovableTile(from);
    for (;;)
    {
        std::vector<int> targets;
        for (int t = 0; t < 64; ++t)
            if (rule.IsEnableMove(t))
                targets.push_back(t);
        // The list cannot be empty here: the first piece came from the actable set, and later
        // rounds start only after IsAttack found another jump. An empty list would make this a
        // modulo by zero.
        const int to = targets[random() % targets.size()];
        int captured = MxCheckerRule::NO_TILE;
        rule.MoveUnit(from, to, &captured);
        rule.ClearTileBit();
        // IsAttack also fills the movable set with the next jumps, which the following round
        // reads. Crowning waits until the chain is over, so a pawn landing on its far row does not
        // go on capturing as a king.
        if (captured == MxCheckerRule::NO_TILE || !rule.IsAttack(to))
        {
            rule.ClearTileBit();
            rule.CrownUnit(to);
            return true;
        }
        from = to;
    }
}

int Count(const MxCheckerRule& rule, uint8_t nation)
{
    int count = 0;
    for (int t = 0; t < 64; ++t)
        count += (rule.GetUnit(t) & nation) ? 1 : 0;
    return count;
}
} // namespace

TEST(CheckerAi, FindsTheDoubleJumpThatTakesTheLastPieces)
{
    // Black (moving down) on (3, 5) jumps (2, 4) and then (2, 2); black on (3, 3) could only
    // take (2, 2).
    const MxCheckerRule rule = Board({{3, 5, BP(0)}, {3, 3, BP(1)}, {2, 4, WP(0)}, {2, 2, WP(1)}});
    EXPECT_EQ(Choose(rule, BLACK, Depth(1)), (std::vector<int>{T(3, 5), T(1, 3), T(3, 1)}));
    EXPECT_EQ(Choose(rule, BLACK, Depth(4)), (std::vector<int>{T(3, 5), T(1, 3), T(3, 1)}));
}

TEST(CheckerAi, TakesTheKingRatherThanThePawn)
{
    // Both captures are open to (3, 5): over the pawn to (1, 3) or over the king to (5, 3). The
    // pieces on (0, 0) and (7, 7) keep both sides on the board after either one.
    const MxCheckerRule rule = Board({{3, 5, BP(0)}, {2, 4, WP(0)}, {4, 4, WK(1)}, {0, 0, WP(2)}, {7, 7, BP(1)}});
    EXPECT_EQ(Choose(rule, BLACK, Depth(3)), (std::vector<int>{T(3, 5), T(5, 3)}));
}

TEST(CheckerAi, AvoidsSteppingIntoTheCaptureOfItsLastPiece)
{
    // Black's last pawn on (3, 5): to (4, 4) white's (5, 3) jumps it; to (2, 4) it is safe.
    const MxCheckerRule rule = Board({{3, 5, BP(0)}, {5, 3, WP(0)}});
    // The loss appears only in white's reply, so the depths start at 2. After a step to (4, 4),
    // white jumps from (5, 3) to (3, 5), the tile black just left.
    for (int depth : {2, 3, 6})
        EXPECT_EQ(Choose(rule, BLACK, Depth(depth)), (std::vector<int>{T(3, 5), T(2, 4)})) << "depth " << depth;
}

TEST(CheckerAi, InTheMiddleOfAJumpChainOnlyTheJumpingPieceGoesOn)
{
    // Black's (4, 4) has just landed and can jump (3, 3); black's (6, 5) could take a king instead.
    const MxCheckerRule rule = Board({{4, 4, BP(0)}, {3, 3, WP(0)}, {6, 5, BP(1)}, {5, 4, WK(1)}, {0, 0, WP(2)}});
    MxCheckerAi ai;
    // The third argument names the piece that must continue the chain.
    ai.SetPosition(rule, BLACK, T(4, 4));
    stMove move;
    ASSERT_TRUE(ai.Search(Depth(3), 1, nullptr, move));
    EXPECT_EQ(Tiles(move), (std::vector<int>{T(4, 4), T(2, 2)}));
    stMove king;
    king.count = 2;
    king.tile[0] = static_cast<uint8_t>(T(6, 5));
    king.tile[1] = static_cast<uint8_t>(T(4, 3));
    // Without a chain tile the jump over (5, 4) is an ordinary legal capture; only the chain
    // argument makes it illegal.
    EXPECT_TRUE(MxCheckerAi::IsLegal(rule, BLACK, king));
    EXPECT_FALSE(MxCheckerAi::IsLegal(rule, BLACK, king, T(4, 4))) << "another piece may not take over the chain";
}

TEST(CheckerAi, ABlockedSideHasNoMove)
{
    // White's pawn on (0, 6) faces black's on (1, 7): no step and no jump.
    const MxCheckerRule rule = Board({{0, 6, WP(0)}, {1, 7, BP(0)}, {5, 5, BP(1)}});
    MxCheckerAi ai;
    ai.SetPosition(rule, WHITE);
    stMove move;
    EXPECT_FALSE(ai.Search(MxAiLevel::EASY, 1, nullptr, move));
}

TEST(CheckerAi, SameSeedSameTurnAndEveryTurnLegalInRandomGames)
{
    std::mt19937 random(9u);
    int positions = 0;
    for (int game = 0; game < 4; ++game)
    {
        MxCheckerRule rule;
        uint8_t nation = BLACK;
        for (int turn = 0; turn < 120 && Count(rule, WHITE) > 0 && Count(rule, BLACK) > 0; ++turn)
        {
            // Samples turns 2, 7, 12 and so on. The step is odd, so the samples alternate between
            // black and white.
            if (turn % 5 == 2)
            {
                ++positions;
                stMxAiLimits limits;
                limits.nodeLimit = 2000;
                limits.weakPercent = 30;
                const uint32_t seed = random();
                MxCheckerAi ai;
                ai.SetPosition(rule, nation);
                stMove first, second;
                const bool found = ai.Search(limits, seed, nullptr, first);
                // The actable tiles are computed on a copy, so this check cannot disturb the board
                // that the game continues on.
                EXPECT_EQ(found, MxCheckerRule(rule).GetActableTile(nation) != 0);
                if (found)
                {
                    EXPECT_TRUE(MxCheckerAi::IsLegal(rule, nation, first));
                    // The same object searches again, so anything the first search left in it must
                    // not change the answer.
                    ASSERT_TRUE(ai.Search(limits, seed, nullptr, second));
                    EXPECT_EQ(Tiles(first), Tiles(second));
                }
            }
            PlayRandomTurn(rule, nation, random);
            nation = nation == BLACK ? WHITE : BLACK;
        }
    }
    // A game gives at most 24 samples in 120 turns. The lower bound keeps the test from passing on
    // games that ended almost at once.
    EXPECT_GT(positions, 30);
}
