/*
 * Times the chess rules on three tasks: marking the targets of every starting piece, counting the
 * game tree, and testing a mate. Selecting a piece takes two calls in a fixed order, the enemy's
 * attack set and then the piece's own targets, and leaves the answer as marks in the rule. The
 * tree count plays on one rule and one history, so each turn must be undone in both before the
 * next is tried.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "usa/MxUsaHistory.h"
#include "usa/MxUsaRule.h"

// Movable tiles of every piece of the start position, selected as the scene selects:
// enemy-attack set first, then the piece's own targets.
static void BM_UsaStartMovableTiles(benchmark::State& state)
{
    MxUsaRule rule;
    std::vector<uint8_t> pieces;
    rule.GetLiveUnitPos(MX_USA_WHITE | MX_USA_BLACK, pieces);
    for (auto _ : state)
    {
        int targets = 0;
        for (uint8_t pos : pieces)
        {
            rule.CheckMovableTileForEnemy(pos);
            rule.CheckMovableTile(pos, MX_USA_NO_TILE);
            for (int i = 0; i < MX_USA_TILES; ++i)
                targets += rule.IsEnableMove(i);
        }
        benchmark::DoNotOptimize(targets);
    }
    // One item is one selected piece, so the reported rate is selections per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pieces.size()));
}
BENCHMARK(BM_UsaStartMovableTiles);

// Whole-tree count through the public operations: selection, move, each promotion choice,
// undo by history; a position without both kings has no moves.
static uint64_t CountTree(MxUsaRule& rule, MxUsaHistory& history, int depth)
{
    // Depth is tested before the kings, so a position on the last level counts as one even if a
    // king is gone.
    if (depth == 0)
        return 1;
    if (!rule.IsLiveKings())
        return 0;
    const MxUsaHistory::stElement* last = history.GetLastTurnElement();
    // Before the first turn there is no last element, so no pass tile exists. The tile depends on
    // the turn just played and must be worked out anew at each node.
    const int pass = last ? rule.GetPassTile(*last) : int(MX_USA_NO_TILE);
    std::vector<uint8_t> pieces;
    rule.GetLiveUnitPos(history.GetTurnNation(), pieces);
    uint64_t count = 0;
    std::vector<uint8_t> targets;
    for (uint8_t from : pieces)
    {
        rule.CheckMovableTileForEnemy(from);
        rule.CheckMovableTile(from, pass);
        // The targets are copied out of the marks because the recursion selects other pieces on
        // the same rule and overwrites them.
        targets.clear();
        for (int i = 0; i < MX_USA_TILES; ++i)
            if (rule.IsEnableMove(i))
                targets.push_back(static_cast<uint8_t>(i));
        rule.SetTileBitAllOff();
        for (uint8_t to : targets)
        {
            // A promotion is played four times, once for each choice, and counts as four different
            // moves. Any other move leaves the loop after its first pass.
            for (int choice = 0; choice < 4; ++choice)
            {
                MxUsaHistory::stElement element;
                if (!rule.PlayTurn(from, to, pass, element))
                    return 0;
                history.PushBackTurn(element);
                const bool promotion = rule.IsPawnPromotion(to);
                // The turn must already be in the history, since the result of the promotion is
                // attached to its last entry.
                if (promotion)
                    history.SetLastTurnExtra(rule.PromotePawn(to, choice));
                count += CountTree(rule, history, depth - 1);
                // Undo runs in reverse order: the history gives up its last turn, then the rule
                // takes the move back. The list of pieces stays valid only because of this.
                history.PopBackTurn(element);
                rule.UndoTurn(element);
                if (!promotion)
                    break;
            }
        }
    }
    return count;
}

static void BM_UsaTreeCount(benchmark::State& state)
{
    // Both live outside the timed loop, which works because each count leaves them at the start
    // position.
    MxUsaRule rule;
    MxUsaHistory history;
    uint64_t nodes = 0;
    for (auto _ : state)
    {
        nodes = CountTree(rule, history, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["leaves"] = static_cast<double>(nodes);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(nodes));
}
BENCHMARK(BM_UsaTreeCount)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// The checkmate test of a mated king (fool's mate), which tries every defending move.
static void BM_UsaCheckmate(benchmark::State& state)
{
    MxUsaRule rule;
    // Squares are column + 8 * row from a1 = 0, so f2 is 5 + 8 * 1 = 13. Each move is made by
    // hand, as an emptied square and a filled one, without any history.
    rule.SetUnit(13, 0);
    rule.SetUnit(21, 29); // f2-f3
    rule.SetUnit(14, 0);
    rule.SetUnit(30, 30); // g2-g4
    rule.SetUnit(52, 0);
    rule.SetUnit(36, 44); // e7-e5
    rule.SetUnit(59, 0);
    rule.SetUnit(31, 33); // queen to h4
    // Checks the position once before timing. After an error the library does not enter the timed
    // loop, so a wrong setup gives no figures.
    if (!rule.IsCheckmate(31))
        state.SkipWithError("the position is no mate");
    for (auto _ : state)
        benchmark::DoNotOptimize(rule.IsCheckmate(31));
}
BENCHMARK(BM_UsaCheckmate);
