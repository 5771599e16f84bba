/*
 * Times the reversi rule class on two jobs, listing the legal placements of a middle-game position
 * and counting the move tree to a fixed depth, then times the same count on two plain 64-bit
 * masks. The rule version copies the board for every branch and asks the copy who moves next; the
 * plain version passes both masks down and works out turns and passes itself. Up to depth 7 the
 * two leaf counts are compared, so a difference in speed is not a difference in work.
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
        // Must run before the pick, which reads the marks and the count it leaves in the rule.
        rule.CheckMovableTile(side);
        int pick = -1;
        for (int t = 0, seen = 0; t < MxReversiRule::TILE_COUNT; ++t)
        {
            // Takes the marked tile whose rank is move modulo the count: move 7 with 3 legal tiles
            // gives 7 % 3 = 1, the second one. The short circuit keeps unmarked tiles out of seen.
            if (rule.GetTileBit(t) && seen++ == move % rule.GetMovableCount())
                pick = t;
        }
        rule.PlaceUnit(side, pick);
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

// Marks the legal tiles on one copy and plays each on a fresh copy of the untouched board, so
// sibling branches never see each other's stones.
uint64_t Perft(const MxReversiRule& rule, uint8_t side, int depth)
{
    if (depth == 0)
        return 1;
    MxReversiRule probe = rule;
    probe.CheckMovableTile(side);
    uint64_t total = 0;
    for (int tile = 0; tile < MxReversiRule::TILE_COUNT; ++tile)
    {
        if (!probe.GetTileBit(tile))
            continue;
        MxReversiRule next = rule;
        next.PlaceUnit(side, tile);
        // May be the same side again after a pass; 0 means neither side can move, which counts as
        // a leaf only when this was the last ply.
        const uint8_t following = next.CheckNextTurnUnit(side);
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
    const MxReversiRule start;
    const int depth = static_cast<int>(state.range(0));
    uint64_t leaves = 0;
    for (auto _ : state)
    {
        leaves = Perft(start, MxReversiRule::UNIT_BLACK, depth);
        benchmark::DoNotOptimize(leaves);
    }
    state.counters["leaves"] = static_cast<double>(leaves);
    // Leaves of one run times the runs, which the rate flag divides by the elapsed time.
    state.counters["leaves/s"] = benchmark::Counter(static_cast<double>(leaves) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReversiPerft)->DenseRange(1, 9)->Unit(benchmark::kMillisecond);

// The yardstick: the same count (a pass uses no ply, a finished game counts only at the last
// ply) on two bare bit boards with no rule class in between.
constexpr uint64_t kNotColumn0 = 0xFEFEFEFEFEFEFEFEull;
constexpr uint64_t kNotColumn7 = 0x7F7F7F7F7F7F7F7Full;

// Shifts every stone S bits at once and masks off those that wrapped into the neighbouring row.
// Bit 7 moved by +1 lands on bit 8, column 0 of the next row, and kNotColumn0 clears it. Steps
// that raise the column (+1, +9, -7) need that mask, those that lower it (-1, +7, -9) need
// kNotColumn7.
template <int S, uint64_t M>
uint64_t PlainStep(uint64_t b)
{
    return (S > 0 ? b << S : b >> -S) & M;
}

// Grows runs of the other side's stones outward from own stones; an empty square just past a run
// is a move. With own on bit 0 and other on bit 1, the run is bit 1 and the move bit 2. One first
// step and five more cover six stones, the longest run that fits between two end squares in a line
// of eight.
template <int S, uint64_t M>
uint64_t PlainMovesIn(uint64_t own, uint64_t other, uint64_t empty)
{
    uint64_t run = PlainStep<S, M>(own) & other;
    run |= PlainStep<S, M>(run) & other;
    run |= PlainStep<S, M>(run) & other;
    run |= PlainStep<S, M>(run) & other;
    run |= PlainStep<S, M>(run) & other;
    run |= PlainStep<S, M>(run) & other;
    return PlainStep<S, M>(run) & empty;
}

template <int S, uint64_t M>
uint64_t PlainFlipsIn(uint64_t own, uint64_t other, uint64_t placed)
{
    uint64_t line = 0;
    uint64_t walk = PlainStep<S, M>(placed);
    // Stops at an own stone, an empty square or, with walk at 0, the board edge; only the own
    // stone makes the collected line count.
    for (; walk & other; walk = PlainStep<S, M>(walk))
        line |= walk;
    return (walk & own) ? line : 0;
}

uint64_t PlainMoves(uint64_t own, uint64_t other)
{
    const uint64_t empty = ~(own | other);
    return PlainMovesIn<1, kNotColumn0>(own, other, empty) | PlainMovesIn<-1, kNotColumn7>(own, other, empty) |
           PlainMovesIn<8, ~0ull>(own, other, empty) | PlainMovesIn<-8, ~0ull>(own, other, empty) |
           PlainMovesIn<7, kNotColumn7>(own, other, empty) | PlainMovesIn<9, kNotColumn0>(own, other, empty) |
           PlainMovesIn<-7, kNotColumn0>(own, other, empty) | PlainMovesIn<-9, kNotColumn7>(own, other, empty);
}

uint64_t PlainFlips(uint64_t own, uint64_t other, uint64_t placed)
{
    return PlainFlipsIn<1, kNotColumn0>(own, other, placed) | PlainFlipsIn<-1, kNotColumn7>(own, other, placed) |
           PlainFlipsIn<8, ~0ull>(own, other, placed) | PlainFlipsIn<-8, ~0ull>(own, other, placed) |
           PlainFlipsIn<7, kNotColumn7>(own, other, placed) | PlainFlipsIn<9, kNotColumn0>(own, other, placed) |
           PlainFlipsIn<-7, kNotColumn0>(own, other, placed) | PlainFlipsIn<-9, kNotColumn7>(own, other, placed);
}

uint64_t PlainPerft(uint64_t own, uint64_t other, int depth)
{
    if (depth == 0)
        return 1;
    uint64_t total = 0;
    for (uint64_t moves = PlainMoves(own, other); moves; moves &= moves - 1)
    {
        // Isolates the lowest set bit, which the loop header then clears: moves 12 gives 4 first,
        // then 8.
        const uint64_t placed = moves & (~moves + 1);
        const uint64_t flips = PlainFlips(own, other, placed);
        const uint64_t mover = own | placed | flips;
        const uint64_t waiting = other & ~flips;
        // The masks swap roles when the opponent can answer; on a pass the mover keeps its role,
        // yet the depth still drops by the stone just placed.
        if (PlainMoves(waiting, mover))
            total += PlainPerft(waiting, mover, depth - 1);
        else if (PlainMoves(mover, waiting))
            total += PlainPerft(mover, waiting, depth - 1);
        else if (depth == 1)
            total += 1;
    }
    return total;
}

void BM_ReversiPlainBitboardPerft(benchmark::State& state)
{
    const MxReversiRule start;
    const int depth = static_cast<int>(state.range(0));
    uint64_t leaves = 0;
    for (auto _ : state)
    {
        leaves = PlainPerft(start.GetStones(MxReversiRule::UNIT_BLACK), start.GetStones(MxReversiRule::UNIT_WHITE), depth);
        benchmark::DoNotOptimize(leaves);
    }
    // Runs outside the timed loop. Depths 8 and 9 take the plain count itself, so nothing is
    // compared there.
    const uint64_t viaRule = depth <= 7 ? Perft(start, MxReversiRule::UNIT_BLACK, depth) : leaves;
    if (viaRule != leaves)
        state.SkipWithError("the plain count differs from the rule class");
    state.counters["leaves"] = static_cast<double>(leaves);
    state.counters["leaves/s"] = benchmark::Counter(static_cast<double>(leaves) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReversiPlainBitboardPerft)->DenseRange(1, 9)->Unit(benchmark::kMillisecond);
} // namespace
