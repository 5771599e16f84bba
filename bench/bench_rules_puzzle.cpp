// The shape puzzle's computer turn: attach marks, shuffle of the orientation list and the
// search over every box position, on boards taken from a fixed-seed four-computer game.
// A person waits for this on every computer turn and for every hint.
#include "core/MxRandomMgr.h"
#include "puzzle/MxPuzzleGame.h"
#include "puzzle/MxPuzzleRule.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
struct Position
{
    MxPuzzleRule rule;
    int mover = 1;
};

// Plays map 1 with four computer seats and keeps the board after `placements` placements,
// or the final board when the game ends first (then nothing fits for anyone).
Position PlayUntil(int placements)
{
    MxRandomMgr::GetInstance()->SetFixedSeed(2024u);
    Position position;
    position.rule.Reset(0);
    std::vector<int> codes = MxPuzzleRule::MakeOrientationList();
    bool out[4] = {false, false, false, false};
    int done = 0;
    for (unsigned counter = 0; done < placements && !(out[0] && out[1] && out[2] && out[3]); ++counter)
    {
        const int seat = counter % 4;
        position.mover = seat + 1;
        if (out[seat])
            continue;
        position.rule.SetEnableMoveTile(seat + 1);
        int code = 0;
        int squares[16];
        if (position.rule.FindEnablePieceForCPU(codes, &code, squares))
        {
            position.rule.SetPiece(squares, code, seat + 1);
            ++done;
        }
        else
        {
            out[seat] = true;
        }
    }
    MxRandomMgr::GetInstance()->SetSeedSource({});
    return position;
}

void ComputerTurn(benchmark::State& state, int placements)
{
    Position position = PlayUntil(placements);
    std::vector<int> codes = MxPuzzleRule::MakeOrientationList();
    bool found = false;
    for (auto _ : state)
    {
        position.rule.SetEnableMoveTile(position.mover);
        int code = 0;
        int squares[16];
        found = position.rule.FindEnablePieceForCPU(codes, &code, squares);
        benchmark::DoNotOptimize(squares);
    }
    state.counters["found"] = found ? 1 : 0;
}

void BM_PuzzleComputerTurn_Early(benchmark::State& state)
{
    ComputerTurn(state, 0);
}
// The seed's game ends after 32 placements.
void BM_PuzzleComputerTurn_Middle(benchmark::State& state)
{
    ComputerTurn(state, 16);
}
// Every seat is out: every orientation is tried at every box position.
void BM_PuzzleComputerTurn_Crowded(benchmark::State& state)
{
    ComputerTurn(state, 100000);
}
// A whole game of four computer seats on map 1, played on the game class.
void BM_PuzzleGameComputerGame(benchmark::State& state)
{
    MxRandomMgr::GetInstance()->SetFixedSeed(77u);
    const int states[4] = {2, 2, 2, 2};
    int turns = 0;
    for (auto _ : state)
    {
        MxPuzzleGame game;
        game.Start(states, 0, 0);
        turns = 0;
        while (!game.IsGameOver())
        {
            game.BeginTurn();
            game.FinishTurn();
            ++turns;
        }
        benchmark::DoNotOptimize(game.GetScore(0));
    }
    MxRandomMgr::GetInstance()->SetSeedSource({});
    state.counters["turns"] = turns;
}
} // namespace

BENCHMARK(BM_PuzzleComputerTurn_Early)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuzzleComputerTurn_Middle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuzzleComputerTurn_Crowded)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PuzzleGameComputerGame)->Unit(benchmark::kMillisecond);
