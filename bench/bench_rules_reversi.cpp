/*
 * Times the reversi rules on a middle-game board and on a walk of the game tree. Both follow the
 * same cycle: mark the legal tiles for a side, place on one of them, then ask the rule whose turn
 * follows, where 0 means that the game is over. The tree walk gives each move its own copy of the
 * board, so nothing has to be undone.
 */
#include "reversi/MxReversiRule.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{
// A middle-game position reached from the start by a fixed line.
MxReversiRule MiddleGame()
{
    MxReversiRule rule;
    uint8_t side = MxReversiRule::UNIT_BLACK;
    for (int move = 0; move < 20 && side != 0; ++move)
    {
        rule.CheckMovableTile(side);
        int pick = -1;
        for (int t = 0, seen = 0; t < MxReversiRule::TILE_COUNT; ++t)
        {
            // Picks the marked tile whose rank is move % count: at move 7 with three legal tiles
            // it is rank 1, the second in tile order. The counter advances on marked tiles only,
            // because the test before it fails first.
            if (rule.GetTileBit(t) && seen++ == move % rule.GetMovableCount())
                pick = t;
        }
        rule.PlaceUnit(side, pick);
        // The rule names the next side, so the loop does not assume that the sides alternate.
        side = rule.CheckNextTurnUnit(side);
    }
    return rule;
}

// The legal placements the scene asks for at every turn start.
void BM_ReversiCheckMovableTile(benchmark::State& state)
{
    MxReversiRule rule = MiddleGame();
    for (auto _ : state)
    {
        rule.CheckMovableTile(MxReversiRule::UNIT_BLACK);
        benchmark::DoNotOptimize(rule.GetMovableCount());
    }
}
BENCHMARK(BM_ReversiCheckMovableTile);

uint64_t Perft(const MxReversiRule& rule, uint8_t side, int depth)
{
    if (depth == 0)
        return 1;
    // The marks are made on a separate copy, so placing on the other copies cannot disturb the
    // loop over them.
    MxReversiRule probe = rule;
    probe.CheckMovableTile(side);
    uint64_t total = 0;
    for (int tile = 0; tile < MxReversiRule::TILE_COUNT; ++tile)
    {
        if (!probe.GetTileBit(tile))
            continue;
        MxReversiRule next = rule;
        next.PlaceUnit(side, tile);
        const uint8_t following = next.CheckNextTurnUnit(side);
        // A game that ends on the last level counts as one leaf; one that ends earlier adds
        // nothing.
        if (following != 0)
            total += Perft(next, following, depth - 1);
        else if (depth == 1)
            total += 1;
    }
    return total;
}

// Whole-tree count from the start (depth 6: 8200 leaves).
void BM_ReversiPerft(benchmark::State& state)
{
    // The start board is never changed, so each pass counts the same tree.
    const MxReversiRule start;
    const int depth = static_cast<int>(state.range(0));
    uint64_t leaves = 0;
    for (auto _ : state)
    {
        leaves = Perft(start, MxReversiRule::UNIT_BLACK, depth);
        benchmark::DoNotOptimize(leaves);
    }
    state.counters["leaves"] = static_cast<double>(leaves);
    state.counters["leaves/s"] = benchmark::Counter(static_cast<double>(leaves) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReversiPerft)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);
} // namespace
