/*
 * Plays matches between two shot choosers and times single searches with Google Benchmark.
 * StartPosition builds the table from the game number; PlayGame then gets a shot from the AI or
 * from RandomShot, checks it with IsValidShot and feeds it to Simulate, whose resulting position
 * is the input of the next shot. Results and timings gather in one stMatchStats per pairing, which
 * becomes counters after the loop. Seeds, sides and obstacles derive from the game number, so
 * separate runs can cover separate ranges of games.
 */
#include "hit_stone/MxHitStoneAi.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdlib>
#include <memory>

// Strength and speed of the stone-flicking opponent: whole games between levels and against a
// random flicker, played out in the same physics copy. MX_AI_GAMES sets the number of games per
// pairing (default 20), MX_AI_FIRST_GAME the first game's number, MX_AI_UNTIMED=1 lifts the time
// budget so a loaded machine measures the same strength as a quiet one.
namespace
{
using Rule = MxHitStoneRule;
// Stands in for a level in the benchmark arguments. PlayGame creates no AI for it, and the null
// pointer is what selects RandomShot.
constexpr int RANDOM_FLICKER = -1;
// Counts the shots of both sides together; at the limit the stones left in play decide the game.
constexpr int MAX_SHOTS = 80;

int EnvNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    // The fallback applies only when the variable is unset: text that is not a number gives 0, and
    // so does a negative number.
    return text ? std::max(0, std::atoi(text)) : fallback;
}

// Totals over all games of a pairing. Shots, times and weakened cover the first player only, while
// invalid counts either side's shots.
struct stMatchStats
{
    int games = 0;
    int wins = 0; // of the first player
    int draws = 0;
    int invalid = 0;
    int shots = 0; // of the first player
    int weakened = 0;
    double seconds = 0.0;
    double slowest = 0.0;
    // The searching thread's own processor time: what the move costs on an idle machine.
    double cpuSlowest = 0.0;
};

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

stHitStoneAiPosition StartPosition(int game)
{
    stHitStoneAiPosition position;
    for (int i = 0; i < Rule::STONE_COUNT; ++i)
    {
        const Rule::stPoint b = Rule::GetBlackStart(i);
        const Rule::stPoint w = Rule::GetWhiteStart(i);
        position.black[i] = {b.x, b.y, 0.0f, true};
        position.white[i] = {w.x, w.y, 0.0f, true};
    }
    // Games differ in their obstacles: none to three of each shape.
    const int count = game % 4;
    // The shape changes every four games and the count every game: game 6 has two obstacles of
    // shape 1, and the combinations repeat after twelve games.
    position.obstacleShape = (game / 4) % 3;
    for (int i = 0; i < count; ++i)
    {
        const Rule::stPoint p = Rule::GetBarrierPlace(i, count);
        position.obstacles[i] = {p.x, p.y, static_cast<float>((game * 37 + i * 71) % 360), true};
    }
    return position;
}

stHitStoneAiShot RandomShot(const stHitStoneAiPosition& position, uint32_t& state)
{
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are dropped before
        // the remainders are taken.
        return state >> 8;
    };
    const stHitStoneAiBody* own = position.side == Rule::SIDE_WHITE ? position.white : position.black;
    stHitStoneAiShot shot;
    int stones[Rule::STONE_COUNT];
    int count = 0;
    for (int i = 0; i < Rule::STONE_COUNT; ++i)
        if (own[i].inPlay)
            stones[count++] = i;
    // The side to move must have a stone in play, otherwise this divides by zero.
    shot.stone = stones[next() % static_cast<uint32_t>(count)];
    // Tenths of a degree turned into radians: a draw of 900 gives a quarter turn.
    const float angle = static_cast<float>(next() % 3600) * 3.14159265f / 1800.0f;
    shot.dx = std::cos(angle);
    shot.dy = std::sin(angle);
    // Draws of 0 to 25 give strengths from 0.5 to 3.0 in steps of 0.1.
    shot.strength = 0.5f + static_cast<float>(next() % 26) * 0.1f;
    return shot;
}

void PlayGame(int first, int second, int game, stMatchStats& stats)
{
    stHitStoneAiPosition position = StartPosition(game);
    const int firstSide = game % 2 == 0 ? Rule::SIDE_BLACK : Rule::SIDE_WHITE;
    // Indexed by side, black first, so levels[s] and ai[side] rely on the side constants being 0
    // and 1. In game 3 the first player is white and its level lands in levels[1].
    const int levels[2] = {firstSide == Rule::SIDE_BLACK ? first : second, firstSide == Rule::SIDE_WHITE ? first : second};
    std::unique_ptr<MxHitStoneAi> ai[2];
    for (int s = 0; s < 2; ++s)
        if (levels[s] != RANDOM_FLICKER)
        {
            // Each side of each game gets its own seed: game 3 uses 506 and 507, game 4 starts at
            // 508.
            ai[s] = std::make_unique<MxHitStoneAi>(levels[s], static_cast<uint32_t>(500 + game * 2 + s));
            // Strength apart from the machine's load: every candidate list runs to its end.
            if (EnvNumber("MX_AI_UNTIMED", 0) > 0)
            {
                MxHitStoneAi::stLimits limits = ai[s]->GetLimits();
                limits.timeMs = 1000000;
                ai[s]->SetLimits(limits);
            }
        }
    uint32_t random = static_cast<uint32_t>(game * 7919 + 17);
    int result = Rule::NO_RESULT;
    for (int shotNumber = 0; shotNumber < MAX_SHOTS && result == Rule::NO_RESULT; ++shotNumber)
    {
        const int side = position.side;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadSeconds();
        const stHitStoneAiShot shot = ai[side] ? ai[side]->Search(position) : RandomShot(position, random);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (side == firstSide)
        {
            ++stats.shots;
            stats.seconds += seconds;
            stats.slowest = std::max(stats.slowest, seconds);
            stats.cpuSlowest = std::max(stats.cpuSlowest, ThreadSeconds() - cpuStart);
            stats.weakened += shot.weakened;
        }
        if (!MxHitStoneAi::IsValidShot(position, shot))
        {
            ++stats.invalid;
            // An invalid shot loses the game at once and never reaches Simulate.
            result = side == Rule::SIDE_BLACK ? Rule::RESULT_WHITE : Rule::RESULT_BLACK;
            break;
        }
        const stHitStoneAiOutcome outcome = MxHitStoneAi::Simulate(position, shot);
        position = outcome.after;
        result = outcome.result;
    }
    if (result == Rule::NO_RESULT)
    {
        // Out of shots: more stones on the table wins.
        int black = 0;
        int white = 0;
        for (int i = 0; i < Rule::STONE_COUNT; ++i)
        {
            black += position.black[i].inPlay;
            white += position.white[i].inPlay;
        }
        result = black > white ? Rule::RESULT_BLACK : white > black ? Rule::RESULT_WHITE : Rule::RESULT_DRAW;
    }
    ++stats.games;
    // Draws must be taken out first: the comparison below is also true when both sides of it are
    // false, which is right for a white win by a white first player but would count a draw as one.
    if (result == Rule::RESULT_DRAW)
        ++stats.draws;
    else if ((result == Rule::RESULT_BLACK) == (firstSide == Rule::SIDE_BLACK))
        ++stats.wins;
}

void BM_HitStoneAiMatch(benchmark::State& state)
{
    const int first = static_cast<int>(state.range(0));
    const int second = static_cast<int>(state.range(1));
    const int games = std::max(1, EnvNumber("MX_AI_GAMES", 20));
    const int from = EnvNumber("MX_AI_FIRST_GAME", 0);
    stMatchStats stats;
    for (auto _ : state)
        for (int game = from; game < from + games; ++game)
            PlayGame(first, second, game, stats);
    state.counters["games"] = stats.games;
    // A draw adds to games but not to wins, so 10 wins and 4 draws in 20 games give 0.5.
    state.counters["win_share"] = static_cast<double>(stats.wins) / std::max(1, stats.games);
    state.counters["draws"] = stats.draws;
    state.counters["invalid"] = stats.invalid;
    state.counters["ms_per_shot"] = 1000.0 * stats.seconds / std::max(1, stats.shots);
    state.counters["ms_slowest"] = 1000.0 * stats.slowest;
    state.counters["cpu_ms_slowest"] = 1000.0 * stats.cpuSlowest;
    state.counters["weak_share"] = static_cast<double>(stats.weakened) / std::max(1, stats.shots);
}
// Hard against medium, medium against random, easy against random.
BENCHMARK(BM_HitStoneAiMatch)
    ->Args({MxHitStoneAi::LEVEL_HARD, MxHitStoneAi::LEVEL_MEDIUM})
    ->Args({MxHitStoneAi::LEVEL_MEDIUM, RANDOM_FLICKER})
    ->Args({MxHitStoneAi::LEVEL_EASY, RANDOM_FLICKER})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// One search from the start position per level.
void BM_HitStoneAiSearch(benchmark::State& state)
{
    const stHitStoneAiPosition position = StartPosition(1);
    for (auto _ : state)
    {
        // Built anew with the same seed in each iteration, so no search inherits state from the
        // one before; the construction is part of the measured time.
        MxHitStoneAi ai(static_cast<int>(state.range(0)), 1u);
        benchmark::DoNotOptimize(ai.Search(position).score);
    }
}
BENCHMARK(BM_HitStoneAiSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
} // namespace
