/*
 * Plays random reversi games from fixed seeds and sets up small boards by hand, asks the search
 * for a tile, and judges the answer by trying placements with the rule itself. ForRandomPositions
 * hands each position and its legal tiles to a test's callback, OutcomeAfter and LosesInOne sort
 * those tiles into winning and losing ones, and Choose runs the search on the same position. The
 * helpers that try a tile take the rule by value, so the caller's position stays as it was.
 */
#include "reversi/MxReversiAi.h"
#include "reversi/MxReversiRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <vector>

namespace
{
constexpr uint8_t W = MxReversiRule::UNIT_WHITE;
constexpr uint8_t B = MxReversiRule::UNIT_BLACK;

// Works on its own copy because CheckMovableTile rewrites the tile marks. The tiles come out in
// ascending order, and the list is empty when the side has to pass.
std::vector<int> Placements(MxReversiRule rule, uint8_t side)
{
    rule.CheckMovableTile(side);
    std::vector<int> tiles;
    for (int t = 0; t < 64; ++t)
        if (rule.GetTileBit(t))
            tiles.push_back(t);
    return tiles;
}

// The mover's outcome right after placing on `tile`: +1 the game is over and won, -1 over and
// lost, 0 it goes on (or a tie).
int OutcomeAfter(MxReversiRule rule, uint8_t side, int tile, uint8_t* next = nullptr)
{
    rule.PlaceUnit(side, tile);
    const uint8_t following = rule.CheckNextTurnUnit(side);
    if (next)
        *next = following;
    if (following != 0)
        return 0;
    // The text is dropped; the call is made so that GetWinUnit, read next, speaks for the final
    // board.
    rule.GetScoreText();
    const uint8_t win = rule.GetWinUnit();
    return win == side ? 1 : win == 0 ? 0 : -1;
}

bool LosesInOne(MxReversiRule rule, uint8_t side, int tile)
{
    uint8_t next = 0;
    if (OutcomeAfter(rule, side, tile, &next) != 0 || next == 0 || next == side)
        return false;
    // OutcomeAfter placed on a copy, so the stone has to go down again here before the replies are
    // tried. The return above also covers a pass: with next equal to side, the opponent gets no
    // reply to win with.
    rule.PlaceUnit(side, tile);
    for (int reply : Placements(rule, next))
        if (OutcomeAfter(rule, next, reply) == 1)
            return true;
    return false;
}

// Positions of random games from a fixed seed, each with its side to move.
template <typename Visit>
void ForRandomPositions(uint32_t seed, int games, Visit visit)
{
    std::mt19937 random(seed);
    for (int game = 0; game < games; ++game)
    {
        MxReversiRule rule;
        uint8_t side = B;
        while (side != 0)
        {
            const std::vector<int> tiles = Placements(rule, side);
            visit(rule, side, tiles);
            // A side other than 0 has a placement, so the modulo has no zero divisor. Plain modulo
            // on mt19937 also gives the same games with every standard library, which a std
            // distribution does not promise.
            rule.PlaceUnit(side, tiles[random() % tiles.size()]);
            side = rule.CheckNextTurnUnit(side);
        }
    }
}

stMxAiLimits Depth(int depth)
{
    stMxAiLimits limits;
    limits.maxDepth = depth;
    return limits;
}

int Choose(const MxReversiRule& rule, uint8_t side, const stMxAiLimits& limits, uint32_t seed = 1)
{
    // A new object per call keeps one search from carrying anything into the next, which the
    // same-seed comparison needs.
    MxReversiAi ai;
    ai.SetPosition(rule, side);
    int tile = -1;
    EXPECT_TRUE(ai.Search(limits, seed, nullptr, tile));
    return tile;
}
} // namespace

// Positions from random games where one placement ends the game in the mover's favour and
// another does not: the search must take a winning one.
TEST(ReversiAi, FindsAWinInOne)
{
    int checked = 0;
    ForRandomPositions(7u, 1500, [&](const MxReversiRule& rule, uint8_t side, const std::vector<int>& tiles) {
        std::vector<int> winning;
        for (int tile : tiles)
            if (OutcomeAfter(rule, side, tile) == 1)
                winning.push_back(tile);
        // Positions where all tiles win, or none, say nothing about the choice. After 12 searches
        // the games play on without searching.
        if (winning.empty() || winning.size() == tiles.size() || checked >= 12)
            return;
        ++checked;
        const int chosen = Choose(rule, side, Depth(2));
        EXPECT_NE(std::find(winning.begin(), winning.end(), chosen), winning.end()) << "position " << checked;
    });
    EXPECT_GE(checked, 3);
}

TEST(ReversiAi, TakesTheCaptureThatLeavesTheOpponentNoStone)
{
    MxReversiRule rule;
    for (int t = 0; t < 64; ++t)
        rule.SetUnit(t, 0);
    // White on (1, 0) and (2, 1), black on (0, 0), (2, 2) and a far group where black can
    // also place: only (2, 0) turns both white stones at once.
    rule.SetUnit(0, 0, B);
    rule.SetUnit(2, 2, B);
    rule.SetUnit(1, 0, W);
    rule.SetUnit(2, 1, W);
    // Tile 2 is (2, 0): to its left white (1, 0) is closed by black (0, 0), and above it white (2,
    // 1) by black (2, 2).
    ASSERT_EQ(Placements(rule, B), std::vector<int>{2});
    EXPECT_EQ(Choose(rule, B, Depth(3)), 2);
    for (MxAiLevel level : {MxAiLevel::EASY, MxAiLevel::MEDIUM, MxAiLevel::HARD})
    {
        MxReversiAi ai;
        ai.SetPosition(rule, B);
        int tile = -1;
        ASSERT_TRUE(ai.Search(level, 3, nullptr, tile));
        EXPECT_EQ(tile, 2);
    }
}

// Positions where some placement lets the opponent win at once and another does not.
TEST(ReversiAi, AvoidsALossInOne)
{
    int checked = 0;
    ForRandomPositions(11u, 80, [&](const MxReversiRule& rule, uint8_t side, const std::vector<int>& tiles) {
        int losing = 0;
        for (int tile : tiles)
            losing += LosesInOne(rule, side, tile) ? 1 : 0;
        if (losing == 0 || losing == static_cast<int>(tiles.size()) || checked >= 12)
            return;
        ++checked;
        const int chosen = Choose(rule, side, Depth(3));
        EXPECT_FALSE(LosesInOne(rule, side, chosen)) << "position " << checked;
    });
    EXPECT_GE(checked, 3);
}

TEST(ReversiAi, SameSeedSameMoveAndEveryMoveLegal)
{
    std::mt19937 random(5u);
    int positions = 0;
    ForRandomPositions(3u, 3, [&](const MxReversiRule& rule, uint8_t side, const std::vector<int>& tiles) {
        // Searches one position in four; more than 40 positions therefore means at least ten
        // searches.
        if (++positions % 4 != 0)
            return;
        stMxAiLimits limits;
        limits.nodeLimit = 3000;
        limits.weakPercent = 30;
        const uint32_t seed = random();
        const int first = Choose(rule, side, limits, seed);
        EXPECT_EQ(Choose(rule, side, limits, seed), first);
        EXPECT_NE(std::find(tiles.begin(), tiles.end(), first), tiles.end());
    });
    EXPECT_GT(positions, 40);
}

TEST(ReversiAi, NoMoveWhenTheSideMustPassAndACancelledSearchStillAnswers)
{
    MxReversiRule rule;
    for (int t = 0; t < 64; ++t)
        rule.SetUnit(t, 0);
    rule.SetUnit(0, 0, B);
    // White could bracket the black corner stone only from (-1, 0), which is off the board, so
    // white has to pass.
    rule.SetUnit(1, 0, W);
    MxReversiAi ai;
    ai.SetPosition(rule, W);
    int tile = -1;
    EXPECT_FALSE(ai.Search(MxAiLevel::EASY, 1, nullptr, tile)) << "white has no placement";
    ai.SetPosition(rule, 0);
    EXPECT_FALSE(ai.Search(MxAiLevel::EASY, 1, nullptr, tile)) << "a code that is no side";

    // Set before the search starts, so even the first look at the flag sees a cancel.
    std::atomic<bool> cancel(true);
    MxReversiRule start;
    ai.SetPosition(start, B);
    ASSERT_TRUE(ai.Search(MxAiLevel::HARD, 1, &cancel, tile));
    const std::vector<int> legal = Placements(start, B);
    EXPECT_NE(std::find(legal.begin(), legal.end(), tile), legal.end());
    EXPECT_LT(ai.GetResult().seconds, 0.5);
}
