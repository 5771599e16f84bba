#include "baduk/MxBadukRule.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
// A fixed 300-move game with captures, drawn once by a seeded generator that plays the way the
// scene does (place, resolve, honour the ko point) and prefers moves next to the last one, so
// groups meet and die.
struct stReplayGame
{
    std::vector<int> moves;
    int captured = 0;
};

const stReplayGame& GetReplayGame()
{
    static const stReplayGame game = [] {
        stReplayGame g;
        MxBadukRule rule;
        uint32_t state = 12345u;
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        };
        std::vector<int> removed;
        int last = 180;
        int ko = -1;
        while (g.moves.size() < 300)
        {
            int point = -1;
            for (int tries = 0; tries < 64 && point < 0; ++tries)
            {
                const int x = static_cast<int>(last % 19) + static_cast<int>(next() % 7) - 3;
                const int y = static_cast<int>(last / 19) + static_cast<int>(next() % 7) - 3;
                if (tries >= 32)
                    point = static_cast<int>(next() % 361);
                else if (x >= 0 && x < 19 && y >= 0 && y < 19)
                    point = x + 19 * y;
                if (point >= 0 && (rule.IsExistUnit(point) || point == ko))
                    point = -1;
            }
            if (point < 0)
                break;
            const uint8_t colour = g.moves.size() % 2 == 0 ? MxBadukRule::UNIT_BLACK : MxBadukRule::UNIT_WHITE;
            rule.SetUnit(point, colour);
            ko = rule.ResolveCapture(point, &removed);
            g.captured += static_cast<int>(removed.size());
            g.moves.push_back(point);
            last = point;
        }
        return g;
    }();
    return game;
}

// The scene's road for every move of a whole game: place the stone, resolve captures and ko.
void BM_BadukReplayGame(benchmark::State& state)
{
    const stReplayGame& game = GetReplayGame();
    MxBadukRule rule;
    std::vector<int> removed;
    int captured = 0;
    for (auto _ : state)
    {
        rule.Reset();
        captured = 0;
        for (std::size_t i = 0; i < game.moves.size(); ++i)
        {
            const int point = game.moves[i];
            rule.SetUnit(point, i % 2 == 0 ? MxBadukRule::UNIT_BLACK : MxBadukRule::UNIT_WHITE);
            rule.ResolveCapture(point, &removed);
            captured += static_cast<int>(removed.size());
        }
        benchmark::DoNotOptimize(captured);
    }
    if (captured != game.captured)
        state.SkipWithError("the replay captured other stones than the recorded game");
    state.counters["moves"] = static_cast<double>(game.moves.size());
    state.counters["captured"] = static_cast<double>(captured);
}
BENCHMARK(BM_BadukReplayGame)->Unit(benchmark::kMicrosecond);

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
