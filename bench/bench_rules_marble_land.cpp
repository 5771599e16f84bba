#include <benchmark/benchmark.h>

#include "core/MxRandomMgr.h"
#include "marble_land/MxMarbleLandGame.h"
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

// One whole game of four computer seats on the plain game state, from the first throw to the
// last solvent seat, with every landing rule resolved as the scene would ask for it.
static void BM_MarbleLandComputerGame(benchmark::State& state)
{
    using Next = MxMarbleLandGame::Next;
    MxRandomMgr::GetInstance()->SetFixedSeed(4242);
    MxMarbleLandGame game;
    game.NewBoard();
    const int states[] = {MxMarbleLandGame::STATE_COMPUTER, MxMarbleLandGame::STATE_COMPUTER,
                          MxMarbleLandGame::STATE_COMPUTER, MxMarbleLandGame::STATE_COMPUTER, 5};
    long long turns = 0;
    for (auto _ : state)
    {
        game.Start(states);
        MxMarbleLandGame::stStep step;
        for (int turn = 0; turn < 5000 && step.next != Next::GameOver; ++turn, ++turns)
        {
            if (game.GetSeat(game.GetTurnSeat()).airplane)
                step = game.FlyTo(game.GetComputerAirplaneTile());
            else
            {
                game.BeginThrow();
                game.DrawDice(MxRandomMgr::GetInstance()->GetValue(1, 99));
                step = game.StartMove();
            }
            while (step.next != Next::NextTurn && step.next != Next::GameOver)
            {
                switch (step.next)
                {
                case Next::Walk:
                    while (game.GetSeat(step.seat).steps > 0)
                        game.Hop(step.seat);
                    step = game.AfterWalk();
                    break;
                case Next::Question: step = game.PlayQuestion(step.card); break;
                case Next::Ride:
                case Next::Move:
                case Next::Fly: step = game.Land(); break;
                default: step = game.Finish(); break;
                }
                game.TakeEvents();
            }
        }
        benchmark::DoNotOptimize(game.GetTurn());
    }
    state.counters["turns/game"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
    MxRandomMgr::GetInstance()->SetSeedSource({});
}
BENCHMARK(BM_MarbleLandComputerGame);
