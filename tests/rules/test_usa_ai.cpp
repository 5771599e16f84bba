/*
 * Tests the move search of MxUsaAi on small set-up positions and in random games. Board() builds a
 * position, Choose() runs one search on it, and the result is compared with the expected tiles.
 * PlayRandom() supplies varied positions by playing moves the rule engine offers, with the pass
 * tile carried from ply to ply. Search limits and seeds are fixed, so the results can be repeated.
 */
#include "usa/MxUsaAi.h"
#include "usa/MxUsaRule.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace
{
using stMove = MxUsaAi::stMove;
// White codes start at 16 and black codes at 32, so the bits 0x30 give the nation and the low four
// bits the piece. Pawns take the low values 8 to 15, which is why BP + 5 is another pawn of the
// same side.
constexpr uint8_t WK = 16, WR = 18, WN = 22, WP = 24;
constexpr uint8_t BK = 32, BQ = 33, BR = 34, BP = 40;

// Column plus eight times row: T(3, 1) is 3 + 8 = 11.
int T(int x, int y)
{
    return x + 8 * y;
}

MxUsaRule Board(const std::vector<std::pair<int, uint8_t>>& pieces)
{
    MxUsaRule rule;
    for (int t = 0; t < 64; ++t)
        rule.SetUnit(t, 0);
    for (const auto& p : pieces)
        rule.SetUnit(p.first, p.second);
    // Pieces set up off their start tiles have moved: no castling.
    for (const auto& p : pieces)
        rule.CountingUnitAct(p.second, 1);
    return rule;
}

stMxAiLimits Depth(int depth)
{
    stMxAiLimits limits;
    limits.maxDepth = depth;
    return limits;
}

std::pair<int, int> Choose(const MxUsaRule& rule, uint8_t nation, const stMxAiLimits& limits, uint32_t seed = 1)
{
    MxUsaAi ai;
    // No pass tile is given, so these positions hold no capture in passing.
    ai.SetPosition(rule, nation, MX_USA_NO_TILE);
    stMove move;
    EXPECT_TRUE(ai.Search(limits, seed, nullptr, move));
    return {move.from, move.to};
}

// One random move as the scene offers it: enemy-attack set, the piece's movable set, the move.
bool PlayRandom(MxUsaRule& rule, uint8_t nation, uint8_t& passTile, std::mt19937& random)
{
    std::vector<std::pair<int, int>> moves;
    for (int from = 0; from < 64; ++from)
    {
        if ((rule.GetUnit(from) & 0x30) != nation)
            continue;
        // The attack set comes first because the movable set depends on it: a king may not castle
        // over attacked tiles.
        rule.CheckMovableTileForEnemy(from);
        rule.CheckMovableTile(from, passTile);
        for (int to = 0; to < 64; ++to)
            if (rule.IsEnableMove(to))
                moves.push_back({from, to});
        // Clears the marks before the next piece, whose targets would otherwise mix with these.
        rule.SetTileBitAllOff();
    }
    if (moves.empty())
        return false;
    const auto move = moves[random() % moves.size()];
    MxUsaHistory::stElement element;
    if (!rule.PlayTurn(move.first, move.second, passTile, element))
        return false;
    if (rule.IsPawnPromotion(move.second))
        rule.PromotePawn(move.second, static_cast<int>(random() % 4));
    // Derived from the move just played, so the right to capture in passing lasts for exactly one
    // ply.
    passTile = rule.GetPassTile(element);
    return true;
}
} // namespace

TEST(UsaAi, TakesTheKingLeftAttacked)
{
    // Black left its king on (4, 7) open to the rook on (4, 0); a queen is on offer too.
    const MxUsaRule rule = Board({{T(4, 0), WR}, {T(0, 0), WK}, {T(4, 7), BK}, {T(3, 1), BQ}, {T(7, 6), BP}});
    EXPECT_EQ(Choose(rule, MX_USA_WHITE, Depth(1)), std::make_pair(T(4, 0), T(4, 7)));
}

TEST(UsaAi, FindsTheMateInOne)
{
    // Back-row mate: the rook to (0, 7) while black's king is shut in by its own pawns.
    const MxUsaRule rule = Board({{T(0, 0), WR}, {T(6, 0), WK}, {T(6, 7), BK}, {T(5, 6), BP + 5}, {T(6, 6), BP + 6}, {T(7, 6), BP + 7}, {T(5, 1), WP + 5}, {T(6, 1), WP + 6}, {T(7, 1), WP + 7}});
    EXPECT_EQ(Choose(rule, MX_USA_WHITE, Depth(3)), std::make_pair(T(0, 0), T(0, 7)));
}

TEST(UsaAi, TakesTheUndefendedQueenRatherThanAPawn)
{
    const MxUsaRule rule = Board({{T(3, 3), WN}, {T(0, 0), WK}, {T(4, 5), BQ}, {T(2, 5), BP + 2}, {T(7, 7), BK}});
    // Both depths must agree: the gain is visible at once, and looking two plies further must not
    // talk the search out of it.
    for (int depth : {1, 3})
        EXPECT_EQ(Choose(rule, MX_USA_WHITE, Depth(depth)), std::make_pair(T(3, 3), T(4, 5))) << "depth " << depth;
}

TEST(UsaAi, MovesItsKingOutOfAttack)
{
    // Black's rook on (0, 4) attacks white's king on (4, 4); leaving it there loses at once.
    const MxUsaRule rule = Board({{T(4, 4), WK}, {T(0, 4), BR}, {T(7, 7), BK}, {T(1, 1), WP + 1}});
    const auto move = Choose(rule, MX_USA_WHITE, Depth(2));
    EXPECT_EQ(move.first, T(4, 4));
    // Dividing the tile by 8 gives its row, and any tile on row 4 would still be in the rook's
    // line.
    EXPECT_NE(move.second / 8, 4) << "off the rook's row";
}

TEST(UsaAi, SameSeedSameMoveAndEveryMoveLegalInRandomGames)
{
    std::mt19937 random(21u);
    int positions = 0;
    for (int game = 0; game < 3; ++game)
    {
        MxUsaRule rule;
        uint8_t nation = MX_USA_WHITE;
        uint8_t passTile = MX_USA_NO_TILE;
        for (int ply = 0; ply < 80 && rule.IsLiveKings(); ++ply)
        {
            // Samples plies 3, 10, 17 and so on up to 73, at most 11 in each game and 33 in all.
            // The count at the end demands more than 15, so games that stop early cannot empty the
            // test.
            if (ply % 7 == 3)
            {
                ++positions;
                stMxAiLimits limits;
                limits.nodeLimit = 1500;
                // A search that may play weaker moves depends on its seed, which makes the repeat
                // with the same seed worth testing.
                limits.weakPercent = 30;
                const uint32_t seed = random();
                MxUsaAi ai;
                ai.SetPosition(rule, nation, passTile);
                stMove first, second;
                ASSERT_TRUE(ai.Search(limits, seed, nullptr, first));
                ASSERT_TRUE(ai.Search(limits, seed, nullptr, second));
                EXPECT_TRUE(first == second);
                // The chosen move is tried on a copy, because the game itself goes on with a
                // random move.
                MxUsaRule probe = rule;
                MxUsaHistory::stElement element;
                EXPECT_TRUE(probe.PlayTurn(first.from, first.to, passTile, element));
            }
            if (!PlayRandom(rule, nation, passTile, random))
                break;
            nation = nation == MX_USA_WHITE ? MX_USA_BLACK : MX_USA_WHITE;
        }
    }
    EXPECT_GT(positions, 15);
}

TEST(UsaAi, TheSideAndPassTileComeFromTheHistory)
{
    MxUsaRule rule = Board({{T(1, 0), WK}, {T(4, 4), WP + 4}, {T(7, 7), BK}});
    rule.SetUnit(T(3, 6), BP + 3); // unmoved: it may step twice
    MxUsaHistory history;
    MxUsaHistory::stElement element;
    // White's king moves first, so that black's double step is the second entry and the history
    // puts white on turn.
    ASSERT_TRUE(rule.PlayTurn(T(1, 0), T(0, 0), MX_USA_NO_TILE, element));
    history.PushBackTurn(element);
    ASSERT_TRUE(rule.PlayTurn(T(3, 6), T(3, 4), MX_USA_NO_TILE, element)); // beside white's pawn
    history.PushBackTurn(element);
    // Taking in passing wins the pawn; the search knows of it only through the pass tile.
    MxUsaAi ai;
    ai.SetPosition(rule, history);
    stMove move;
    ASSERT_TRUE(ai.Search(Depth(1), 1, nullptr, move));
    // The target (3, 5) is empty. The pawn that gets taken stands beside the mover, on (3, 4).
    EXPECT_EQ(std::make_pair(int(move.from), int(move.to)), std::make_pair(T(4, 4), T(3, 5)));
}
