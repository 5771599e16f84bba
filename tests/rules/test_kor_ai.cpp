/*
 * Drives the computer player for Korean chess on small hand-made boards and in seeded random
 * games. A position is built as an MxKorRule, handed to MxKorAi with the side to move and whether
 * a pass is allowed, and searched under given limits; the move that comes back is then judged with
 * the rule object itself. The tests cover captures, escape from a threat, passing, repeatability
 * and legality.
 */
#include "kor/MxKorAi.h"
#include "kor/MxKorRule.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace
{
using stMove = MxKorAi::stMove;
// The bits under 0x30 hold the side, 16 for han and 32 for cho, so masking a tile's code with 0x30
// tells whose piece it is and gives 0 for an empty tile.
constexpr uint8_t HAN_GENERAL = 16, HAN_CHARIOT = 23, HAN_SOLDIER = 27;
constexpr uint8_t CHO_GENERAL = 32, CHO_CHARIOT = 39, CHO_SOLDIER = 43;

int T(int x, int y)
{
    return x + 9 * y;
}

// A new MxKorRule already holds the starting layout, so all tiles are emptied before the listed
// pieces are placed.
MxKorRule Board(const std::vector<std::pair<int, uint8_t>>& pieces)
{
    MxKorRule rule;
    for (int t = 0; t < MX_KOR_TILES; ++t)
        rule.SetUnit(t, 0);
    for (const auto& p : pieces)
        rule.SetUnit(p.first, p.second);
    return rule;
}

stMxAiLimits Depth(int depth)
{
    stMxAiLimits limits;
    limits.maxDepth = depth;
    return limits;
}

// A failed search is recorded but does not stop the caller, which then goes on with a default
// move.
stMove Choose(const MxKorRule& rule, uint8_t nation, const stMxAiLimits& limits, uint32_t seed = 1)
{
    MxKorAi ai;
    ai.SetPosition(rule, nation, true);
    stMove move;
    EXPECT_TRUE(ai.Search(limits, seed, nullptr, move));
    return move;
}

// Whether some piece of `attacker` can take the other side's general.
bool CanTakeGeneral(MxKorRule rule, uint8_t attacker)
{
    // The rule is taken by value because CheckMovableTile overwrites the movable set, which the
    // caller's board should keep.
    const uint8_t general = (attacker == MX_KOR_CHO ? MX_KOR_HAN : MX_KOR_CHO) | MX_KOR_JJANG;
    int target = -1;
    for (int t = 0; t < MX_KOR_TILES; ++t)
        if (rule.GetUnit(t) == general)
            target = t;
    // A missing general leaves target at -1, so the loop never starts and the answer is false.
    for (int t = 0; t < MX_KOR_TILES && target >= 0; ++t)
        if ((rule.GetUnit(t) & 0x30) == attacker && rule.CheckMovableTile(t) && rule.IsEnableMove(target))
            return true;
    return false;
}
} // namespace

TEST(KorAi, TakesTheGeneralLeftOpen)
{
    const MxKorRule rule = Board({{T(4, 1), HAN_GENERAL}, {T(4, 6), CHO_CHARIOT}, {T(4, 8), CHO_GENERAL}, {T(0, 3), HAN_CHARIOT}});
    const stMove move = Choose(rule, MX_KOR_CHO, Depth(1));
    EXPECT_EQ(std::make_pair(int(move.from), int(move.to)), std::make_pair(T(4, 6), T(4, 1)));
}

TEST(KorAi, TakesTheChariotRatherThanTheSoldier)
{
    // Cho's chariot on (2, 5) may take han's chariot on (2, 2) or its soldier on (6, 5).
    const MxKorRule rule = Board({{T(3, 0), HAN_GENERAL}, {T(2, 2), HAN_CHARIOT}, {T(6, 5), HAN_SOLDIER}, {T(2, 5), CHO_CHARIOT}, {T(5, 9), CHO_GENERAL}});
    for (int depth : {1, 3})
    {
        const stMove move = Choose(rule, MX_KOR_CHO, Depth(depth));
        EXPECT_EQ(std::make_pair(int(move.from), int(move.to)), std::make_pair(T(2, 5), T(2, 2))) << "depth " << depth;
    }
}

TEST(KorAi, GetsTheGeneralOutOfTheChariotsLine)
{
    // Han's chariot on (4, 4) faces cho's general on (4, 8) down an open column.
    const MxKorRule rule = Board({{T(3, 0), HAN_GENERAL}, {T(4, 4), HAN_CHARIOT}, {T(4, 8), CHO_GENERAL}, {T(0, 6), CHO_SOLDIER}});
    ASSERT_TRUE(CanTakeGeneral(rule, MX_KOR_HAN));
    // Depth 2 covers cho's move and han's reply, the reply being where the general would be lost.
    // More than one escape exists, so the outcome is tested and not a particular move.
    const stMove move = Choose(rule, MX_KOR_CHO, Depth(2));
    MxKorRule after = rule;
    uint8_t captured = 0;
    ASSERT_TRUE(after.PlayTurn(move.from, move.to, captured));
    EXPECT_FALSE(CanTakeGeneral(after, MX_KOR_HAN));
}

TEST(KorAi, NeverPassesWhileItHasAMove)
{
    MxKorAi ai;
    stMove move;
    for (bool passAllowed : {true, false})
    {
        ai.SetPosition(MxKorRule(), MX_KOR_CHO, passAllowed);
        ASSERT_TRUE(ai.Search(Depth(2), 1, nullptr, move));
        EXPECT_FALSE(move.IsPass());
    }
    ai.SetPosition(MxKorRule(), 0, true);
    EXPECT_FALSE(ai.Search(Depth(2), 1, nullptr, move)) << "a code that is no side";
}

TEST(KorAi, PassesWhenNoPieceCanMoveUnlessTheOtherSideJustPassed)
{
    // Cho's general is boxed in by its own guards, cannons, soldier and horse; han's cannons
    // give its cannons nothing to jump.
    const MxKorRule rule = Board({{T(4, 1), HAN_GENERAL}, {T(5, 6), 26}, {T(1, 8), 25}, {T(6, 9), 29},
                                  {T(4, 7), CHO_GENERAL}, {T(3, 7), 34}, {T(3, 8), 33}, {T(5, 7), 42},
                                  {T(5, 8), 41}, {T(4, 8), 45}, {T(3, 9), 36}});
    // Proves the premise before the search is asked: no cho piece has a target. The blockers
    // matter one by one; piece 36 on (3,9), for instance, is stopped upwards by 33 on (3,8), to
    // the left by han's cannon on (1,8) and to the right by 41 on (5,8). Moving any of them can
    // open a path.
    for (int t = 0; t < MX_KOR_TILES; ++t)
    {
        MxKorRule probe = rule;
        if ((rule.GetUnit(t) & 0x30) != MX_KOR_CHO || !probe.CheckMovableTile(t))
            continue;
        for (int to = 0; to < MX_KOR_TILES; ++to)
            ASSERT_FALSE(probe.IsEnableMove(to)) << "cho's piece on " << t << " moves to " << to;
    }
    MxKorAi ai;
    stMove move;
    for (int depth : {1, 3})
    {
        ai.SetPosition(rule, MX_KOR_CHO, true);
        ASSERT_TRUE(ai.Search(Depth(depth), 1, nullptr, move)) << depth;
        EXPECT_TRUE(move.IsPass()) << depth;
    }
    ai.SetPosition(rule, MX_KOR_CHO, false);
    EXPECT_FALSE(ai.Search(Depth(2), 1, nullptr, move)) << "a pass may not follow a pass";

    // Han, free to move, does not pass.
    ai.SetPosition(rule, MX_KOR_HAN, true);
    ASSERT_TRUE(ai.Search(Depth(2), 1, nullptr, move));
    EXPECT_FALSE(move.IsPass());
}

TEST(KorAi, SameSeedSameMoveAndEveryMoveLegalInRandomGames)
{
    // One generator feeds both the search seeds and the random moves, so an added or removed draw
    // changes every later position.
    std::mt19937 random(33u);
    int positions = 0;
    for (int game = 0; game < 3; ++game)
    {
        MxKorRule rule;
        uint8_t nation = MX_KOR_CHO;
        for (int ply = 0; ply < 80 && rule.IsLiveKings(); ++ply)
        {
            // Plies 3, 10, 17 and so on up to 73 are searched, at most 11 in a game.
            if (ply % 7 == 3)
            {
                ++positions;
                stMxAiLimits limits;
                // The effort is bounded by a node count and not by time, so that two runs with one
                // seed can be compared.
                limits.nodeLimit = 1500;
                limits.weakPercent = 30;
                const uint32_t seed = random();
                MxKorAi ai;
                ai.SetPosition(rule, nation, true);
                stMove first, second;
                ASSERT_TRUE(ai.Search(limits, seed, nullptr, first));
                ASSERT_TRUE(ai.Search(limits, seed, nullptr, second));
                EXPECT_TRUE(first == second);
                MxKorRule probe = rule;
                uint8_t captured = 0;
                EXPECT_TRUE(probe.PlayTurn(first.from, first.to, captured));
            }
            std::vector<std::pair<int, int>> moves;
            for (int from = 0; from < MX_KOR_TILES; ++from)
                if ((rule.GetUnit(from) & 0x30) == nation && rule.CheckMovableTile(from))
                    for (int to = 0; to < MX_KOR_TILES; ++to)
                        if (rule.IsEnableMove(to))
                            moves.push_back({from, to});
            if (moves.empty())
                break;
            // Taking the remainder of the raw mt19937 output gives the same game with every
            // standard library, which a distribution object would not promise.
            const auto move = moves[random() % moves.size()];
            uint8_t captured = 0;
            ASSERT_TRUE(rule.PlayTurn(move.first, move.second, captured));
            nation = nation == MX_KOR_CHO ? MX_KOR_HAN : MX_KOR_CHO;
        }
    }
    // Three full games would give 33 positions. Games may end early, so this makes sure that at
    // least 16 were really tested.
    EXPECT_GT(positions, 15);
}
