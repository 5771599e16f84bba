#include <benchmark/benchmark.h>

#include <vector>

#include "diamond/MxDiamondRule.h"

namespace
{
// Pieces everywhere except the cells with both coordinates even: a jump chain reaches every one of them.
void SetLattice(MxDiamondRule& rule)
{
    std::vector<int> tiles(MX_DIAMOND_CELLS, 0);
    int number = 0;
    for (int c = 0; c < MX_DIAMOND_CELLS; ++c)
    {
        if ((c % 7) % 2 || (c / 7) % 2)
        {
            tiles[c] = ((number % 2) ? MX_DIAMOND_WHITE : MX_DIAMOND_BLACK) | (number % 10);
            ++number;
        }
    }
    tiles[0] = MX_DIAMOND_BLACK;
    rule.SetTileUnit(tiles);
}

// Both sides' twenty pieces met in the middle of the board; the black piece on 30 reaches 17 other cells.
void SetMidgame(MxDiamondRule& rule)
{
    const int black[10] = {9, 12, 15, 17, 21, 26, 30, 35, 38, 43};
    const int white[10] = {3, 5, 10, 19, 23, 25, 27, 28, 39, 45};
    std::vector<int> tiles(MX_DIAMOND_CELLS, 0);
    for (int i = 0; i < 10; ++i)
    {
        tiles[black[i]] = MX_DIAMOND_BLACK | i;
        tiles[white[i]] = MX_DIAMOND_WHITE | i;
    }
    rule.SetTileUnit(tiles);
}

// Reach map of one piece and the route to every cell in it.
void RouteSearch(benchmark::State& state, MxDiamondRule& rule, int pos)
{
    std::vector<uint8_t> route;
    size_t keys = 0;
    for (auto _ : state)
    {
        rule.CheckMovableTile(pos);
        keys = rule.GetReachMap().size();
        for (const auto& kv : rule.GetReachMap())
            benchmark::DoNotOptimize(rule.GetPath(kv.first, route));
    }
    state.counters["cells"] = static_cast<double>(keys);
}
} // namespace

static void BM_DiamondRouteLattice(benchmark::State& state)
{
    MxDiamondRule rule;
    SetLattice(rule);
    RouteSearch(state, rule, 0);
}
BENCHMARK(BM_DiamondRouteLattice);

static void BM_DiamondRouteMidgame(benchmark::State& state)
{
    MxDiamondRule rule;
    SetMidgame(rule);
    RouteSearch(state, rule, 30);
}
BENCHMARK(BM_DiamondRouteMidgame);

// Every piece of both sides in the midgame position, as a turn of selections would ask.
static void BM_DiamondAllPiecesMidgame(benchmark::State& state)
{
    MxDiamondRule rule;
    SetMidgame(rule);
    for (auto _ : state)
        for (int c = 0; c < MX_DIAMOND_CELLS; ++c)
            benchmark::DoNotOptimize(rule.CheckMovableTile(c));
}
BENCHMARK(BM_DiamondAllPiecesMidgame);
