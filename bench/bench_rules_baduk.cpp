#include "baduk/MxBadukRule.h"

#include <benchmark/benchmark.h>

namespace
{
// The scene's capture test after a touch: a full board with one white group of 360 stones
// and the black stone that fills its last liberty (the deepest fill there is).
void BM_BadukCheckDiedStoneFullBoard(benchmark::State& state)
{
    MxBadukRule rule;
    for (int p = 0; p < MxBadukRule::POINT_COUNT; ++p)
        rule.SetUnit(p, MxBadukRule::UNIT_WHITE);
    const int point = 9 + 19 * 9;
    rule.SetUnit(point, MxBadukRule::UNIT_BLACK);
    for (auto _ : state)
    {
        rule.CheckDiedStone(point);
        benchmark::DoNotOptimize(rule.GetTileBit(0));
    }
}
BENCHMARK(BM_BadukCheckDiedStoneFullBoard);

// A full board of alternating columns: every neighbour group is a whole column.
void BM_BadukCheckDiedStoneStripes(benchmark::State& state)
{
    MxBadukRule rule;
    for (int p = 0; p < MxBadukRule::POINT_COUNT; ++p)
        rule.SetUnit(p, (p % 19) % 2 == 0 ? MxBadukRule::UNIT_WHITE : MxBadukRule::UNIT_BLACK);
    const int point = 9 + 19 * 9;
    for (auto _ : state)
    {
        rule.CheckDiedStone(point);
        rule.CheckSelfDiedStone(point);
        benchmark::DoNotOptimize(rule.GetTileBit(point));
    }
}
BENCHMARK(BM_BadukCheckDiedStoneStripes);

// Territory of a counted board: walls split it into three regions.
void BM_BadukCheckHouse(benchmark::State& state)
{
    MxBadukRule rule;
    for (int y = 0; y < 19; ++y)
    {
        rule.SetUnit(3, y, MxBadukRule::UNIT_WHITE);
        rule.SetUnit(15, y, MxBadukRule::UNIT_BLACK);
    }
    for (auto _ : state)
    {
        rule.CheckHouse(true, false);
        benchmark::DoNotOptimize(rule.GetWhiteHouse().size());
    }
}
BENCHMARK(BM_BadukCheckHouse);
} // namespace
