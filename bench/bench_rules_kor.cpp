#include <benchmark/benchmark.h>

#include <vector>

#include "kor/MxKorRule.h"

// Movable tiles of all 32 pieces of the start position, one selection each.
static void BM_KorStartMovableTiles(benchmark::State& state)
{
    MxKorRule rule;
    std::vector<uint8_t> pieces;
    rule.GetLiveUnitPos(MX_KOR_HAN | MX_KOR_CHO, pieces);
    for (auto _ : state)
    {
        int targets = 0;
        for (uint8_t pos : pieces)
        {
            rule.CheckMovableTile(pos);
            for (int i = 0; i < MX_KOR_TILES; ++i)
                targets += rule.IsEnableMove(i);
        }
        benchmark::DoNotOptimize(targets);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pieces.size()));
}
BENCHMARK(BM_KorStartMovableTiles);

// The check test the scene runs after every move, for both sides of the start position.
static void BM_KorJangun(benchmark::State& state)
{
    MxKorRule rule;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rule.IsJangun(MX_KOR_CHO));
        benchmark::DoNotOptimize(rule.IsJangun(MX_KOR_HAN));
    }
}
BENCHMARK(BM_KorJangun);
