#include <benchmark/benchmark.h>

#include "core/MxRandomMgr.h"
#include "snake_dice/MxSnakeDiceRule.h"

// A new board is generated every time the scene opens.
static void BM_SnakeDiceBoardGeneration(benchmark::State& state)
{
    MxRandomMgr::GetInstance()->SetFixedSeed(1);
    MxSnakeDiceRule rule;
    for (auto _ : state)
    {
        rule.Reset();
        benchmark::DoNotOptimize(rule.GetAttr(50));
    }
    MxRandomMgr::GetInstance()->SetSeedSource({});
}
BENCHMARK(BM_SnakeDiceBoardGeneration);

// Same, with the device's random source the program uses.
static void BM_SnakeDiceBoardGenerationDeviceSeed(benchmark::State& state)
{
    MxRandomMgr::GetInstance()->SetSeedSource({});
    MxSnakeDiceRule rule;
    for (auto _ : state)
    {
        rule.Reset();
        benchmark::DoNotOptimize(rule.GetAttr(50));
    }
}
BENCHMARK(BM_SnakeDiceBoardGenerationDeviceSeed);
