#include "core/MxAlphaBeta.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// Take 1, 2 or 3 from a pile; taking the last one wins. A pile of 4k is lost for the mover, so
// the only good move from any other pile leaves a multiple of 4.
struct stPile
{
    using Move = int;
    int left = 0;
    void GenerateMoves(std::vector<Move>& out) const
    {
        out.clear();
        for (int take = 1; take <= 3 && take <= left; ++take)
            out.push_back(take);
    }
    void Play(Move take) { left -= take; }
    bool IsTerminal(int& outcome) const
    {
        outcome = -1; // the other side took the last one
        return left == 0;
    }
    int Evaluate() const { return 0; }
    uint64_t GetHash() const { return MxZobristKey(static_cast<uint32_t>(left), 1); }
    int GetOrderScore(Move) const { return 0; }
    bool IsNoisy(Move) const { return false; }
};

// A tree too wide and deep to finish: every position is new and scores by its path.
struct stEndless
{
    using Move = int;
    uint64_t path = 1;
    void GenerateMoves(std::vector<Move>& out) const
    {
        out.clear();
        for (int m = 0; m < 8; ++m)
            out.push_back(m);
    }
    void Play(Move m) { path = path * 31 + static_cast<uint64_t>(m) + 7; }
    bool IsTerminal(int&) const { return false; }
    int Evaluate() const { return static_cast<int>(MxZobristKey(static_cast<uint32_t>(path), 3) % 201) - 100; }
    uint64_t GetHash() const { return MxZobristKey(static_cast<uint32_t>(path), static_cast<uint32_t>(path >> 32)); }
    int GetOrderScore(Move) const { return 0; }
    bool IsNoisy(Move) const { return false; }
};
} // namespace

TEST(AlphaBeta, PlaysEveryPileOfTheTakeAwayGamePerfectly)
{
    MxAlphaBeta<stPile> search(10);
    stMxAiLimits limits;
    limits.maxDepth = 40;
    for (int pile = 1; pile <= 30; ++pile)
    {
        stPile root;
        root.left = pile;
        int take = 0;
        ASSERT_TRUE(search.Search(root, limits, 1, nullptr, take));
        if (pile % 4 != 0)
        {
            EXPECT_EQ(take, pile % 4) << "pile " << pile;
            EXPECT_GE(search.GetResult().score, MxAlphaBeta<stPile>::WIN_SCORE - 40);
        }
        else
            EXPECT_LE(search.GetResult().score, -MxAlphaBeta<stPile>::WIN_SCORE + 40) << "pile " << pile;
    }
    stPile over;
    int take = 0;
    EXPECT_FALSE(search.Search(over, limits, 1, nullptr, take)) << "no move once the game is over";
}

TEST(AlphaBeta, StopsAtTheNodeLimit)
{
    MxAlphaBeta<stEndless> search(12);
    stMxAiLimits limits;
    limits.nodeLimit = 5000;
    int move = -1;
    ASSERT_TRUE(search.Search(stEndless(), limits, 1, nullptr, move));
    EXPECT_GE(move, 0);
    EXPECT_LT(search.GetResult().nodes, limits.nodeLimit + 300);
    EXPECT_GE(search.GetResult().depth, 2);
}

TEST(AlphaBeta, AnotherThreadCancelsAnUnboundedSearch)
{
    MxAlphaBeta<stEndless> search(12);
    stMxAiLimits limits; // no time, node or useful depth limit: only the flag ends it
    std::atomic<bool> cancel(false);
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        cancel.store(true);
    });
    int move = -1;
    const bool found = search.Search(stEndless(), limits, 1, &cancel, move);
    canceller.join();
    ASSERT_TRUE(found);
    EXPECT_GE(move, 0);
    EXPECT_LT(move, 8);
}

TEST(AlphaBeta, TheWeakShareFollowsTheSeedAndItsPercentage)
{
    MxAlphaBeta<stPile> search(10);
    stMxAiLimits limits;
    limits.maxDepth = 12;
    limits.weakPercent = 25;
    stPile root;
    root.left = 9; // take 1 is the only winning move
    int weakened = 0;
    const int runs = 400;
    for (int seed = 0; seed < runs; ++seed)
    {
        int take = 0;
        ASSERT_TRUE(search.Search(root, limits, static_cast<uint32_t>(seed), nullptr, take));
        if (search.GetResult().weakened)
        {
            ++weakened;
            EXPECT_NE(take, 1);
        }
        else
            EXPECT_EQ(take, 1);
        int again = 0;
        search.Search(root, limits, static_cast<uint32_t>(seed), nullptr, again);
        EXPECT_EQ(again, take) << "seed " << seed;
    }
    EXPECT_NEAR(100.0 * weakened / runs, 25.0, 6.0);
}
