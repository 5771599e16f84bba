/*
 * Times the checkers rules in two ways: the single scan for pieces that may act, and a walk of the
 * whole game tree. The walk first lists every turn as a path of squares, trying captures on copies
 * of the board, then plays each path on one shared rule and history, descends, and undoes it. The
 * tile bits are scratch marks kept inside the rule, so they are cleared before each new question
 * about movable tiles.
 */
#include "checker/MxCheckerHistory.h"
#include "checker/MxCheckerRule.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
using Element = MxCheckerHistory::stElement;

// The compulsory-capture scan of every turn start, on the start position.
void BM_CheckerGetActableTileStart(benchmark::State& state)
{
    MxCheckerRule rule;
    for (auto _ : state)
        benchmark::DoNotOptimize(rule.GetActableTile(MxCheckerRule::UNIT_BLACK));
}
BENCHMARK(BM_CheckerGetActableTileStart);

// The same scan when a capture exists: it stops after the capture pass.
void BM_CheckerGetActableTileCapture(benchmark::State& state)
{
    MxCheckerRule rule;
    // Tiles are numbered column + 8 * row. The two moves, 18 to 27 and 43 to 36, leave the pieces
    // on diagonal neighbours.
    rule.MoveUnit(2 + 8 * 2, 3 + 8 * 3);
    rule.MoveUnit(3 + 8 * 5, 4 + 8 * 4);
    for (auto _ : state)
        benchmark::DoNotOptimize(rule.GetActableTile(MxCheckerRule::UNIT_BLACK));
}
BENCHMARK(BM_CheckerGetActableTileCapture);

// Extends a capture path that already ends at pos, where rule is the board after the jumps so far.
// Only finished chains go to out. The caller must have seen IsAttack(pos) succeed, because with no
// further target nothing is added and the path would be lost.
void CollectChains(const MxCheckerRule& rule, int pos, std::vector<int>& path, std::vector<std::vector<int>>& out)
{
    MxCheckerRule probe = rule;
    probe.ClearTileBit();
    probe.IsAttack(pos);
    for (int to = 0; to < MxCheckerRule::TILE_COUNT; ++to)
    {
        if (!probe.IsEnableMove(to))
            continue;
        // Starts from rule and not from probe, so each branch has the board before this jump.
        MxCheckerRule next = rule;
        next.MoveUnit(pos, to);
        path.push_back(to);
        next.ClearTileBit();
        if (next.IsAttack(to))
            CollectChains(next, to, path, out);
        else
            out.push_back(path);
        // Takes the square off again so that the next target extends the same prefix.
        path.pop_back();
    }
}

// Counts the positions depth turns below this one. The side to move comes from the history, so
// rule and history must stay in step; both are put back before the return.
uint64_t Perft(MxCheckerRule& rule, MxCheckerHistory& history, int depth)
{
    if (depth == 0)
        return 1;
    const uint64_t actable = rule.GetActableTile(history.GetTurnNation());
    std::vector<std::vector<int>> paths;
    for (int from = 0; from < MxCheckerRule::TILE_COUNT; ++from)
    {
        // The mask has one bit for each tile. The 64-bit one is needed because shifting a plain
        // int would not reach the upper tiles.
        if (!(actable & (uint64_t{1} << from)))
            continue;
        rule.ClearTileBit();
        rule.CheckMovableTile(from);
        MxCheckerRule targets = rule;
        for (int to = 0; to < MxCheckerRule::TILE_COUNT; ++to)
        {
            if (!targets.IsEnableMove(to))
                continue;
            std::vector<int> path = {from, to};
            // With no piece between the two squares the turn is a plain step and ends here.
            // Otherwise it is a capture, which may have to go on.
            if (rule.GetUnitPosFromBetween(from, to) == MxCheckerRule::NO_TILE)
            {
                paths.push_back(path);
                continue;
            }
            MxCheckerRule next = rule;
            next.MoveUnit(from, to);
            // The copy also took over the marks of the selected piece, which would mix with those
            // of the next capture test.
            next.ClearTileBit();
            if (next.IsAttack(to))
                CollectChains(next, to, path, paths);
            else
                paths.push_back(path);
        }
    }
    rule.ClearTileBit();
    if (paths.empty())
    {
        // A side without a move passes, and the pass uses up one level, so the recursion ends even
        // if neither side can move.
        history.PushBackTurn(Element(MxCheckerHistory::SKIP_MARKER));
        const uint64_t count = Perft(rule, history, depth - 1);
        history.PopBackTurn();
        return count;
    }
    uint64_t total = 0;
    for (const std::vector<int>& path : paths)
    {
        // A path of three squares is two moves with a continue marker between them, which makes
        // them one turn. Each element is made before its move, while the piece still stands on its
        // starting square.
        for (size_t i = 0; i + 1 < path.size(); ++i)
        {
            if (i > 0)
                history.PushBackTurn(Element(MxCheckerHistory::CONTINUE_MARKER));
            history.PushBackTurn(rule.MakeMoveElement(path[i], path[i + 1]));
            rule.MoveUnit(path[i], path[i + 1]);
        }
        rule.CheckCrownLastTurn(history);
        total += Perft(rule, history, depth - 1);
        // One call takes back the whole path. The remaining paths were listed for the board before
        // it and would be wrong on any other.
        rule.UndoTurn(history);
    }
    return total;
}

// Whole-tree count from the start through the scene's operations: moves recorded in the
// history, chains, crowning and whole-turn undo (depth 6: 36768 leaves).
void BM_CheckerPerft(benchmark::State& state)
{
    MxCheckerRule rule;
    MxCheckerHistory history;
    const int depth = static_cast<int>(state.range(0));
    uint64_t leaves = 0;
    for (auto _ : state)
    {
        leaves = Perft(rule, history, depth);
        benchmark::DoNotOptimize(leaves);
    }
    state.counters["leaves"] = static_cast<double>(leaves);
    // Leaves of one pass times the number of passes; the rate flag divides this by the elapsed
    // time.
    state.counters["leaves/s"] = benchmark::Counter(static_cast<double>(leaves) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CheckerPerft)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);
} // namespace
