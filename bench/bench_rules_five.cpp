#include "five/MxFiveRule.h"

#include <benchmark/benchmark.h>

namespace
{
// A crowded middle game: stones of both colours around the centre.
void FillMiddleGame(MxFiveRule& rule)
{
    const int stones[][3] = {{5, 7, 2}, {6, 7, 2}, {7, 5, 2}, {7, 6, 2}, {8, 8, 1}, {9, 9, 1}, {6, 6, 1},
                             {8, 6, 2}, {9, 5, 1}, {5, 5, 2}, {4, 7, 1}, {7, 9, 2}, {10, 7, 1}, {6, 9, 1}};
    for (const auto& s : stones)
        rule.SetUnit(s[0], s[1], static_cast<uint8_t>(s[2]));
}

// The double-three test the scene runs on every touch before placing black.
void BM_FiveIsExixt3x3(benchmark::State& state)
{
    MxFiveRule rule;
    FillMiddleGame(rule);
    const int point = 7 + 15 * 7;
    for (auto _ : state)
        benchmark::DoNotOptimize(rule.IsExixt3x3(point, MxFiveRule::UNIT_BLACK));
}
BENCHMARK(BM_FiveIsExixt3x3);

// Every empty point tested once, as a move-hint pass would.
void BM_FiveIsExixt3x3WholeBoard(benchmark::State& state)
{
    MxFiveRule rule;
    FillMiddleGame(rule);
    for (auto _ : state)
    {
        int forbidden = 0;
        for (int p = 0; p < MxFiveRule::POINT_COUNT; ++p)
            forbidden += !rule.IsExistUnit(p) && rule.IsExixt3x3(p, MxFiveRule::UNIT_BLACK);
        benchmark::DoNotOptimize(forbidden);
    }
}
BENCHMARK(BM_FiveIsExixt3x3WholeBoard);

void BM_FiveCheckWin(benchmark::State& state)
{
    MxFiveRule rule;
    FillMiddleGame(rule);
    for (int x = 0; x < 5; ++x)
        rule.SetUnit(x, 12, MxFiveRule::UNIT_BLACK);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rule.CheckWin(7 + 15 * 7));
        benchmark::DoNotOptimize(rule.CheckWin(2 + 15 * 12));
    }
}
BENCHMARK(BM_FiveCheckWin);
} // namespace
