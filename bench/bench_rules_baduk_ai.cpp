#include "baduk/MxBadukAi.h"
#include "baduk/MxBadukRule.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// Strength and speed of the Go opponent: whole games between levels and against a random legal
// mover, through the rule class, ended as the scene ends them: by a resignation or by counting
// once a side asks to count. MX_AI_GAMES sets the number of games per pairing (default 2;
// a full game at hard takes minutes) and MX_AI_FIRST_GAME the first game's number.
namespace
{
constexpr int RANDOM_MOVER = -1;
constexpr int MAX_PLIES = 500;
constexpr int SURE_COUNT_FROM = 150;
constexpr double SURE_WIN_RATE = 0.98;

int GamesPerPairing()
{
    const char* text = std::getenv("MX_AI_GAMES");
    const int games = text ? std::atoi(text) : 2;
    return std::max(1, games);
}

// Where the game numbers (and so the seeds and colours) start, to spread games over processes.
int FirstGame()
{
    const char* text = std::getenv("MX_AI_FIRST_GAME");
    return text ? std::max(0, std::atoi(text)) : 0;
}

// MX_AI_PLAYOUTS_ONLY=1 lifts the time budgets, so each level's playout limit alone ends its
// searches: the strength of an idle machine, whatever else runs; cpu_ms_* then tell whether an
// idle machine reaches those limits within the time budget.
bool IsPlayoutsOnly()
{
    const char* text = std::getenv("MX_AI_PLAYOUTS_ONLY");
    return text && std::atoi(text) != 0;
}

struct stGameStats
{
    int wins = 0;  // of the first player
    int games = 0;
    int illegal = 0;
    int moves = 0; // of the first player
    int weakened = 0;
    int plies = 0;
    int resignations = 0;
    double seconds = 0.0;
    double slowest = 0.0;
    // The searching thread's own processor time: what the move costs on an idle machine.
    double cpuSlowest = 0.0;
    double cpuSeconds = 0.0;
};

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

struct stRandomMover
{
    uint32_t state;
    int Pick(const stBadukAiPosition& position)
    {
        MxBadukBoard board;
        board.Load(position.board, position.koPoint);
        std::vector<int> moves;
        for (int p = 0; p < MxBadukBoard::POINT_COUNT; ++p)
            if (board.IsLegal(p) && !board.IsEye(p, position.toMove))
                moves.push_back(p);
        if (moves.empty())
            return -1;
        state = state * 1664525u + 1013904223u;
        return moves[(state >> 8) % moves.size()];
    }
};

// One game; returns true when `first` wins. `first` plays black in even games.
bool PlayGame(int first, int second, int game, stGameStats& stats)
{
    MxBadukRule rule;
    int placed[3] = {};
    const uint8_t firstColour = game % 2 == 0 ? MxBadukBoard::BLACK : MxBadukBoard::WHITE;
    std::unique_ptr<MxBadukAi> ai[3];
    stRandomMover random[3] = {{static_cast<uint32_t>(game * 7 + 1)}, {static_cast<uint32_t>(game * 7 + 2)},
                               {static_cast<uint32_t>(game * 7 + 3)}};
    const int levels[3] = {0, firstColour == MxBadukBoard::WHITE ? first : second,
                           firstColour == MxBadukBoard::BLACK ? first : second};
    for (int c = 1; c <= 2; ++c)
        if (levels[c] != RANDOM_MOVER)
        {
            ai[c] = std::make_unique<MxBadukAi>(levels[c], static_cast<uint32_t>(1000 + game * 10 + c));
            if (IsPlayoutsOnly())
            {
                MxBadukAi::stLimits limits = ai[c]->GetLimits();
                limits.timeMs = 1 << 30;
                ai[c]->SetLimits(limits);
            }
        }
    uint8_t toMove = MxBadukBoard::BLACK;
    int removed[MxBadukBoard::POINT_COUNT];
    int resigned = 0;
    stBadukAiPosition position;
    for (int ply = 0; ply < MAX_PLIES; ++ply)
    {
        std::copy(rule.GetBoard(), rule.GetBoard() + MxBadukBoard::POINT_COUNT, position.board);
        position.koPoint = rule.GetKoPoint();
        position.toMove = toMove;
        position.lostBlack = placed[MxBadukBoard::BLACK] - rule.GetCountUnitBlack();
        position.lostWhite = placed[MxBadukBoard::WHITE] - rule.GetCountUnitWhite();
        position.moveNumber = ply;
        stBadukAiMove move;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadSeconds();
        if (ai[toMove])
            move = ai[toMove]->Search(position);
        else
        {
            move.point = random[toMove].Pick(position);
            move.pass = move.point < 0;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (toMove == firstColour)
        {
            ++stats.moves;
            stats.seconds += seconds;
            stats.slowest = std::max(stats.slowest, seconds);
            const double cpu = ThreadSeconds() - cpuStart;
            stats.cpuSlowest = std::max(stats.cpuSlowest, cpu);
            stats.cpuSeconds += cpu;
            stats.weakened += move.weakened;
        }
        if (move.resign)
        {
            resigned = toMove;
            break;
        }
        // The game has no pass: a side that would pass asks to count, and the other computer
        // (or the random mover) accepts, as computer against computer does in the scene. Late in
        // a game a computer sure of its win counts too, so the random mover cannot drag a game
        // on to the last point; the count still decides it.
        if (move.pass || move.point < 0 || (ai[toMove] && ply >= SURE_COUNT_FROM && move.winRate >= SURE_WIN_RATE))
            break;
        if (!rule.IsEnablePlace(move.point))
        {
            ++stats.illegal;
            resigned = toMove;
            break;
        }
        rule.PlaceStone(move.point, toMove, removed);
        ++placed[toMove];
        toMove = static_cast<uint8_t>(3 - toMove);
    }
    stats.plies += placed[MxBadukBoard::BLACK] + placed[MxBadukBoard::WHITE];
    stats.resignations += resigned != 0;
    uint8_t winner = 0;
    if (resigned)
        winner = static_cast<uint8_t>(3 - resigned);
    else
    {
        // Count as the scene does, with the dead stones the computer proposes.
        std::copy(rule.GetBoard(), rule.GetBoard() + MxBadukBoard::POINT_COUNT, position.board);
        for (int p : MxBadukAi::GuessDeadStones(position, 200, static_cast<uint32_t>(game + 1)))
            if (rule.IsExistUnit(p))
                rule.DiedStoneForAccount(p);
        rule.RemoveDiedStoneForAccount();
        rule.CheckHouse(true, false);
        const int lostBlack = placed[MxBadukBoard::BLACK] - rule.GetCountUnitBlack();
        const int lostWhite = placed[MxBadukBoard::WHITE] - rule.GetCountUnitWhite();
        const double black = static_cast<double>(rule.GetBlackHouse().size()) - lostBlack;
        const double white = static_cast<double>(rule.GetWhiteHouse().size()) - lostWhite + 6.5;
        winner = black > white ? MxBadukBoard::BLACK : MxBadukBoard::WHITE;
    }
    ++stats.games;
    const bool won = winner == firstColour;
    stats.wins += won;
    // One line a game, so a long run can be read before it ends.
    std::fprintf(stderr, "game %d: %s, %d moves, %s, first player's slowest move %.0f ms (cpu %.0f ms)\n", game,
                 won ? "won" : "lost", placed[MxBadukBoard::BLACK] + placed[MxBadukBoard::WHITE],
                 resigned ? "resigned" : "counted", 1000.0 * stats.slowest, 1000.0 * stats.cpuSlowest);
    return won;
}

void BM_BadukAiMatch(benchmark::State& state)
{
    const int first = static_cast<int>(state.range(0));
    const int second = static_cast<int>(state.range(1));
    stGameStats stats;
    for (auto _ : state)
    {
        for (int game = FirstGame(); game < FirstGame() + GamesPerPairing(); ++game)
            PlayGame(first, second, game, stats);
    }
    state.counters["games"] = stats.games;
    state.counters["win_share"] = static_cast<double>(stats.wins) / std::max(1, stats.games);
    state.counters["illegal"] = stats.illegal;
    state.counters["ms_per_move"] = 1000.0 * stats.seconds / std::max(1, stats.moves);
    state.counters["ms_slowest"] = 1000.0 * stats.slowest;
    state.counters["cpu_ms_slowest"] = 1000.0 * stats.cpuSlowest;
    state.counters["cpu_ms_per_move"] = 1000.0 * stats.cpuSeconds / std::max(1, stats.moves);
    state.counters["moves_per_game"] = static_cast<double>(stats.plies) / std::max(1, stats.games);
    state.counters["resigned_share"] = static_cast<double>(stats.resignations) / std::max(1, stats.games);
    state.counters["weak_share"] = static_cast<double>(stats.weakened) / std::max(1, stats.moves);
}
// Hard against medium, medium against random, easy against random.
BENCHMARK(BM_BadukAiMatch)
    ->Args({MxBadukAi::LEVEL_HARD, MxBadukAi::LEVEL_MEDIUM})
    ->Args({MxBadukAi::LEVEL_MEDIUM, RANDOM_MOVER})
    ->Args({MxBadukAi::LEVEL_EASY, RANDOM_MOVER})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
} // namespace
