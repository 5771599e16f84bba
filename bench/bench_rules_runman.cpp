// The wall race's path test for a wall preview with four racing pawns: the shape test and
// the reachability search from every pawn, run each time the finger lifts.
#include "core/MxSaveData.h"
#include "runman/MxRunmanGame.h"
#include "runman/MxRunmanRule.h"

#include <string>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
const std::vector<int> g_Pawns = {9, 0, 90, 99};

struct Preview
{
    int cells[4];
    int type;
};

Preview At(int gx, int gy, int type)
{
    Preview preview;
    MxRunmanRule::GetWallCells(gx, gy, preview.cells);
    preview.type = type;
    return preview;
}

void PathTest(benchmark::State& state, MxRunmanRule* rule, const Preview& preview)
{
    bool open = false;
    for (auto _ : state)
    {
        open = rule->IsEnableWall(preview.cells, preview.type) &&
               rule->IsEnableWallPath(preview.cells, preview.type, g_Pawns);
        benchmark::DoNotOptimize(open);
    }
    state.counters["open"] = open ? 1 : 0;
}

void BM_RunmanWallPreview_EmptyBoard(benchmark::State& state)
{
    MxRunmanRule rule;
    PathTest(state, &rule, At(5, 5, 0));
}

// Forty walls that all keep the race open: long, winding paths to the castle.
void BM_RunmanWallPreview_Maze(benchmark::State& state)
{
    MxRunmanRule board;
    MxRunmanRule* rule = &board;
    std::mt19937 random(7u);
    int put = 0;
    for (int attempt = 0; put < 40 && attempt < 5000; ++attempt)
    {
        const Preview wall = At(1 + random() % 9, 1 + random() % 9, random() % 6);
        put += rule->PutWall(wall.cells, wall.type, g_Pawns);
    }
    // The last preview, in grid order, that may still be confirmed on this board.
    Preview preview = At(1, 1, 0);
    for (int gy = 1; gy < 10; ++gy)
    {
        for (int gx = 1; gx < 10; ++gx)
        {
            for (int type = 0; type < 6; ++type)
            {
                const Preview candidate = At(gx, gy, type);
                if (rule->IsEnableWall(candidate.cells, type) && rule->IsEnableWallPath(candidate.cells, type, g_Pawns))
                    preview = candidate;
            }
        }
    }
    state.counters["walls"] = put;
    PathTest(state, rule, preview);
}

// The preview closes the castle's last opening: the first pawn tries all four castle cells
// over the whole board before the wall is refused.
void BM_RunmanWallPreview_CastleClosed(benchmark::State& state)
{
    MxRunmanRule board;
    MxRunmanRule* rule = &board;
    for (const Preview& wall : {At(4, 4, 2), At(6, 4, 3), At(4, 6, 4)})
        rule->SetWall(wall.cells, wall.type);
    PathTest(state, rule, At(6, 6, 5));
}
// The same preview asked of the game, which answers on a copy of its board.
void BM_RunmanGameWallPreview(benchmark::State& state)
{
    const int states[4] = {1, 1, 1, 1};
    MxRunmanGame game;
    game.Start(states);
    const Preview preview = At(5, 5, 0);
    bool open = false;
    for (auto _ : state)
    {
        open = game.IsEnableWall(preview.cells, preview.type) && game.IsEnableWallPath(preview.cells, preview.type);
        benchmark::DoNotOptimize(open);
    }
    state.counters["open"] = open ? 1 : 0;
}

// Loading a saved race: every key read and checked, the path rule run for every pawn.
void BM_RunmanGameLoad(benchmark::State& state)
{
    const int states[4] = {1, 1, 1, 1};
    MxRunmanGame game;
    game.Start(states);
    std::mt19937 random(3u);
    for (int put = 0, attempt = 0; put < 30 && attempt < 5000; ++attempt)
    {
        const Preview wall = At(1 + random() % 9, 1 + random() % 9, random() % 6);
        if (game.PutWall(wall.cells, wall.type).type == stRunmanEvent::Type::WallPut)
        {
            ++put;
            game.FinishTurn();
        }
    }
    MxSaveData data;
    game.Save(data);
    MxRunmanGame loaded;
    std::string error;
    bool ok = false;
    for (auto _ : state)
    {
        ok = loaded.Load(data, error);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["loaded"] = ok ? 1 : 0;
}
} // namespace

BENCHMARK(BM_RunmanGameWallPreview)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunmanGameLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunmanWallPreview_EmptyBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunmanWallPreview_Maze)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunmanWallPreview_CastleClosed)->Unit(benchmark::kMicrosecond);
