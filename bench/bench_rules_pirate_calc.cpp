// The pirate barrel's and the calculation puzzle's game states: a whole pirate game, and each
// game's saved file checked whole and loaded, which a player waits for after picking a slot.
#include "core/MxRandomMgr.h"
#include "core/MxSaveData.h"
#include "pirate/MxPirateGame.h"
#include "puzzle_calc/MxPuzzleCalcGame.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

void BM_PirateWholeGame(benchmark::State& state)
{
    MxRandomMgr::GetInstance()->SetFixedSeed(7u);
    for (auto _ : state)
    {
        MxPirateGame game;
        game.DrawSecretHole();
        for (int hole = 0; hole < MxPirateGame::kHoleCount && !game.IsOver(); ++hole)
            benchmark::DoNotOptimize(game.PushSword(hole));
        benchmark::DoNotOptimize(game.IsConsistent());
    }
    MxRandomMgr::GetInstance()->SetSeedSource({});
}
BENCHMARK(BM_PirateWholeGame);

void BM_PirateLoad(benchmark::State& state)
{
    MxRandomMgr::GetInstance()->SetFixedSeed(7u);
    MxPirateGame played;
    for (int hole = 0; hole < 23; ++hole)
        played.PushSword(hole); // no secret hole drawn: every push is an ordinary one
    MxSaveData data;
    played.Write(data);
    for (auto _ : state)
    {
        MxPirateGame game;
        std::string error;
        benchmark::DoNotOptimize(game.Load(data, error));
    }
    MxRandomMgr::GetInstance()->SetSeedSource({});
}
BENCHMARK(BM_PirateLoad);

void BM_PuzzleCalcLoad(benchmark::State& state)
{
    MxRandomMgr::GetInstance()->SetFixedSeed(7u);
    MxPuzzleCalcGame played;
    played.NewPuzzle(5, 5, MxPuzzleCalcRule::SIGN_RANDOM, 1);
    MxSaveData data;
    played.Write(data);
    for (auto _ : state)
    {
        MxPuzzleCalcGame game;
        std::string error;
        benchmark::DoNotOptimize(game.Load(data, error));
    }
    MxRandomMgr::GetInstance()->SetSeedSource({});
}
BENCHMARK(BM_PuzzleCalcLoad);

} // namespace
