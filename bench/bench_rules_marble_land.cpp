#include <benchmark/benchmark.h>

#include "core/MxRandomMgr.h"
#include "marble_land/MxMarbleLandRule.h"

// The whole generation when the scene opens: question deck plus board.
static void BM_MarbleLandReset(benchmark::State& state)
{
    MxRandomMgr::GetInstance()->SetFixedSeed(1);
    MxMarbleLandRule rule;
    for (auto _ : state)
    {
        rule.Reset();
        benchmark::DoNotOptimize(rule.GetNationCard(0)->landPrice);
    }
    MxRandomMgr::GetInstance()->SetSeedSource({});
}
BENCHMARK(BM_MarbleLandReset);

// The board alone: names, special tiles, prices and tolls (about 160 draws).
static void BM_MarbleLandBoardGeneration(benchmark::State& state)
{
    MxRandomMgr::GetInstance()->SetFixedSeed(1);
    MxMarbleLandRule rule;
    for (auto _ : state)
    {
        rule.ShuffleMarble();
        benchmark::DoNotOptimize(rule.GetNationCard(0)->landPrice);
    }
    MxRandomMgr::GetInstance()->SetSeedSource({});
}
BENCHMARK(BM_MarbleLandBoardGeneration);

// Same, with the device's random source the program uses.
static void BM_MarbleLandBoardGenerationDeviceSeed(benchmark::State& state)
{
    MxRandomMgr::GetInstance()->SetSeedSource({});
    MxMarbleLandRule rule;
    for (auto _ : state)
    {
        rule.ShuffleMarble();
        benchmark::DoNotOptimize(rule.GetNationCard(0)->landPrice);
    }
}
BENCHMARK(BM_MarbleLandBoardGenerationDeviceSeed);
