#pragma once

// Matches between two computer players (or one and a random legal mover) for the strength
// benchmarks. A game adapter G provides:
//   void Reset(std::mt19937& random);     start position (random opening plies allowed)
//   int GetSideToMove() const;            0 for the side that moves first, 1 for the other
//   bool IsOver(int& winner);             winner 0 / 1, or -1 for a draw
//   bool PlayRandom(std::mt19937& r);     a random legal move (or the game's pass)
//   bool PlayAi(MxAiLevel, uint32_t seed, stMxAiResult& result);  false: no move or an illegal one
//   int Adjudicate();                     winner at the ply cap (0 / 1 / -1)
//   static constexpr int PLY_CAP;

#include "core/MxAiLevel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <time.h>

// How many games each match plays: MX_AI_GAMES overrides the default.
inline int MatchGameCount(int fallback)
{
    const char* text = std::getenv("MX_AI_GAMES");
    const int count = text ? std::atoi(text) : 0;
    return count > 0 ? count : fallback;
}

// CPU time of the calling thread: on a loaded machine the wall time of a move says little.
inline double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Player -1 is the random mover; otherwise a level.
template <class G>
void RunMatches(benchmark::State& state, int first, int second, int fallbackGames)
{
    const int games = MatchGameCount(fallbackGames);
    for (auto _ : state)
    {
        int wins = 0, losses = 0, draws = 0, illegal = 0, capped = 0;
        int moves[2] = {0, 0}, weakened[2] = {0, 0};
        double seconds[2] = {0, 0}, slowest[2] = {0, 0}, slowestCpu[2] = {0, 0};
        std::mt19937 random(12345u);
        for (int game = 0; game < games; ++game)
        {
            G play;
            play.Reset(random);
            const int firstSide = game % 2; // colours alternate
            int ply = 0, winner = -1;
            while (!play.IsOver(winner))
            {
                if (ply++ >= G::PLY_CAP)
                {
                    winner = play.Adjudicate();
                    ++capped;
                    break;
                }
                const int player = play.GetSideToMove() == firstSide ? 0 : 1;
                const int level = player == 0 ? first : second;
                if (level < 0)
                {
                    if (!play.PlayRandom(random))
                        ++illegal;
                    continue;
                }
                stMxAiResult result;
                const double cpuStart = ThreadCpuSeconds();
                const bool played = play.PlayAi(static_cast<MxAiLevel>(level), random(), result);
                slowestCpu[player] = std::max(slowestCpu[player], ThreadCpuSeconds() - cpuStart);
                if (!played)
                {
                    ++illegal;
                    winner = -1;
                    break;
                }
                ++moves[player];
                weakened[player] += result.weakened ? 1 : 0;
                seconds[player] += result.seconds;
                slowest[player] = std::max(slowest[player], result.seconds);
            }
            if (winner < 0)
                ++draws;
            else if (winner == firstSide)
                ++wins;
            else
                ++losses;
        }
        state.counters["games"] = games;
        state.counters["win%"] = 100.0 * wins / games;
        state.counters["loss%"] = 100.0 * losses / games;
        state.counters["draw%"] = 100.0 * draws / games;
        state.counters["capped"] = capped;
        state.counters["illegal"] = illegal;
        for (int p = 0; p < 2; ++p)
        {
            const char* tag = p == 0 ? "A" : "B";
            if (moves[p] == 0)
                continue;
            state.counters[std::string(tag) + "_ms/move"] = 1000.0 * seconds[p] / moves[p];
            state.counters[std::string(tag) + "_max_ms"] = 1000.0 * slowest[p];
            state.counters[std::string(tag) + "_max_cpu_ms"] = 1000.0 * slowestCpu[p];
            state.counters[std::string(tag) + "_weak%"] = 100.0 * weakened[p] / moves[p];
        }
    }
}

// The three matches of every game: hard against medium, medium and easy against random.
#define MX_AI_MATCHES(Game, hardGames, randomGames)                                                        \
    void BM_##Game##HardVsMedium(benchmark::State& state) { RunMatches<Game>(state, 2, 1, hardGames); }     \
    void BM_##Game##MediumVsRandom(benchmark::State& state) { RunMatches<Game>(state, 1, -1, randomGames); } \
    void BM_##Game##EasyVsRandom(benchmark::State& state) { RunMatches<Game>(state, 0, -1, randomGames); }   \
    BENCHMARK(BM_##Game##HardVsMedium)->Iterations(1)->Unit(benchmark::kSecond);                           \
    BENCHMARK(BM_##Game##MediumVsRandom)->Iterations(1)->Unit(benchmark::kSecond);                         \
    BENCHMARK(BM_##Game##EasyVsRandom)->Iterations(1)->Unit(benchmark::kSecond);
