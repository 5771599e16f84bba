/*
 * Tests the rule, the move history and their interplay on a 7 by 7 board where a piece takes one
 * step or a chain of jumps. Selecting a piece fills a reach map from each reachable cell to the
 * cell before it, and routes are read back from that map. The expected sets are written by hand or
 * come from a separate search. Whole games go through two helpers that select, route, record and
 * write the board in a fixed order, and undo from the recorded entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "diamond/MxDiamondHistory.h"
#include "diamond/MxDiamondRule.h"

namespace
{
// Makes a cell index with no range check: C(3, 3) is 24, but C(7, 0) gives 7, which is really (0,
// 1).
constexpr int C(int x, int y)
{
    return x + 7 * y;
}

// The six directions as (x, y) pairs read across both arrays. (1, 1) and (-1, -1) are absent, so
// cells on that diagonal are not neighbours. The order also matters, because the move table test
// pairs each index with a bit.
const int kDx[6] = {-1, 1, 0, 0, -1, 1};
const int kDy[6] = {0, 0, 1, -1, 1, -1};

bool On(int x, int y)
{
    return x >= 0 && x < 7 && y >= 0 && y < 7;
}

void Clear(MxDiamondRule& rule)
{
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(rule.SetTileUnit(std::vector<int>(49, 0)));
}

// Tests compare this list with sorted ones, so it relies on the reach map giving its keys in
// ascending order.
std::vector<int> Keys(const MxDiamondRule& rule)
{
    std::vector<int> keys;
    for (const auto& kv : rule.GetReachMap())
        keys.push_back(kv.first);
    return keys;
}

std::vector<int> Cells(std::initializer_list<std::pair<int, int>> xy)
{
    std::vector<int> cells;
    for (auto [x, y] : xy)
        cells.push_back(C(x, y));
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Independent reach set: breadth-first over jumps on the unchanged board, then the empty neighbours.
std::set<int> ReferenceReach(const MxDiamondRule& rule, int pos)
{
    // The start is marked as seen from the outset, and a cell is queued only when it is first
    // inserted. Each cell is therefore expanded at most once, and the search ends even on a ring
    // of pieces.
    std::set<int> seen = {pos};
    std::queue<int> open;
    open.push(pos);
    while (!open.empty())
    {
        const int c = open.front();
        open.pop();
        const int x = c % 7, y = c / 7;
        for (int d = 0; d < 6; ++d)
        {
            const int mx = x + kDx[d], my = y + kDy[d], tx = x + 2 * kDx[d], ty = y + 2 * kDy[d];
            // Testing the landing cell is enough for the board edge, because the jumped cell lies
            // between two cells that are both on the board.
            if (!On(tx, ty) || rule.GetUnit(mx, my) == 0 || rule.GetUnit(tx, ty) != 0)
                continue;
            if (seen.insert(C(tx, ty)).second)
                open.push(C(tx, ty));
        }
    }
    // Steps are added after the search has finished, so no jump is ever continued from a
    // stepped-to cell, and a step is never taken after a jump.
    const int x = pos % 7, y = pos / 7;
    for (int d = 0; d < 6; ++d)
        if (On(x + kDx[d], y + kDy[d]) && rule.GetUnit(x + kDx[d], y + kDy[d]) == 0)
            seen.insert(C(x + kDx[d], y + kDy[d]));
    return seen;
}

// One hop is a single step onto an empty neighbour (only as the whole move) or a jump over a piece.
bool IsHop(const MxDiamondRule& rule, int from, int to, bool single)
{
    // Columns and rows are compared apart because plain indices wrap: cells 6 and 7 differ by 1,
    // yet dx is -6 and dy is 1, which matches no direction.
    const int dx = to % 7 - from % 7, dy = to / 7 - from / 7;
    for (int d = 0; d < 6; ++d)
    {
        if (single && dx == kDx[d] && dy == kDy[d])
            return rule.GetUnit(to) == 0;
        if (dx == 2 * kDx[d] && dy == 2 * kDy[d])
            return rule.GetUnit(to) == 0 && rule.IsExistUnit(from % 7 + kDx[d], from / 7 + kDy[d]);
    }
    return false;
}

// The scene's move: select, route, history, board.
bool SceneMove(MxDiamondRule& rule, MxDiamondHistory& history, int from, int to, std::vector<uint8_t>& route)
{
    const uint8_t code = rule.GetUnit(from);
    // The reach map contains the piece's own cell, so from == to has to be refused here; otherwise
    // it would count as a move with an empty route. The turn is read before PushBackTurn, which
    // passes it to the other side.
    if (!rule.IsExistUnit(from) || (code & 0xF0) != history.GetTurnNation() || from == to)
        return false;
    // The order is fixed: CheckMovableTile fills the map that the other two calls read. A refusal
    // up to this point leaves board and history as they were, though the reach map and route may
    // have changed.
    if (!rule.CheckMovableTile(from) || !rule.IsEnableMove(to) || !rule.GetPath(to, route))
        return false;
    MxDiamondHistory::stElement element;
    element.from = static_cast<uint8_t>(from);
    element.to = static_cast<uint8_t>(to);
    element.unit = code;
    // The entry keeps the code read before the board is written, which is what lets an undo put
    // the piece back.
    history.PushBackTurn(element);
    rule.SetUnit(from, 0);
    rule.SetUnit(to, code);
#ifndef NDEBUG
    // Hand-made positions hold fewer than ten a side, so only the structural checks here.
    const std::string unsound = rule.CheckInvariant(history, false);
    if (!unsound.empty())
    {
        std::fprintf(stderr, "diamond game state broken: %s\n", unsound.c_str());
        std::abort();
    }
#endif
    return true;
}

// Restores the piece from the code in the entry, not from the board. Popping the entry also gives
// the turn back. With nothing to pop it returns false and writes nothing.
bool SceneUndo(MxDiamondRule& rule, MxDiamondHistory& history)
{
    MxDiamondHistory::stElement element;
    if (!history.PopBackTurn(element))
        return false;
    rule.SetUnit(element.from, element.unit);
    rule.SetUnit(element.to, 0);
    return true;
}
} // namespace

TEST(DiamondRuleTables, MoveTableInitialPositionAndGoals)
{
    MxDiamondRule rule;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
        {
            // One bit per direction, in the order of kDx and kDy. The corner (0, 0) has only (1,
            // 0) and (0, 1) on the board, which gives 2 + 4 = 6, while an inner cell has all six
            // and gives 159.
            static const int bits[6] = {1, 2, 4, 8, 16, 128};
            int expected = 0;
            for (int d = 0; d < 6; ++d)
                if (On(x + kDx[d], y + kDy[d]))
                    expected |= bits[d];
            EXPECT_EQ(rule.GetMove(x, y), expected) << x << "," << y;
        }
    const int black[10] = {0, 1, 2, 3, 7, 8, 9, 14, 15, 21};
    // Each white cell is 48 minus the black cell at the same index, so the two triangles mirror
    // each other through the centre.
    const int white[10] = {48, 47, 46, 45, 41, 40, 39, 34, 33, 27};
    int pieces = 0;
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(rule.GetUnit(black[i]), 32 + i);
        EXPECT_EQ(rule.GetUnit(white[i]), 16 + i);
        EXPECT_EQ(g_DiamondWhiteGoal[i], black[i]);
        // Only membership is tested for black's goal, while white's goal must also match in order.
        EXPECT_NE(std::find(std::begin(g_DiamondBlackGoal), std::end(g_DiamondBlackGoal), white[i]),
                  std::end(g_DiamondBlackGoal));
    }
    // Counting the whole board shows that no piece stands outside the twenty cells checked above.
    for (int c = 0; c < 49; ++c)
        pieces += rule.IsExistUnit(c) ? 1 : 0;
    EXPECT_EQ(pieces, 20);
    EXPECT_EQ(rule.GetWinNation(), 0);
}

// Reach sets at the start, by hand (the piece's own cell included).
TEST(DiamondRuleMoves, StartPositionReach)
{
    struct stCase
    {
        int cell;
        std::vector<int> reach;
    };
    const stCase cases[] = {
        {C(0, 3), {C(0, 3), C(1, 3), C(0, 4)}},
        {C(1, 2), {C(1, 2), C(2, 2), C(1, 3)}},
        {C(3, 0), {C(3, 0), C(4, 0), C(3, 1)}},
        {C(1, 1), {C(1, 1), C(3, 1), C(1, 3)}}, // boxed in, it jumps out over its own side
        {C(0, 0), {C(0, 0)}},                   // in the corner it cannot move
    };
    MxDiamondRule rule;
    for (const stCase& c : cases)
    {
        // True means that a piece stands there, not that it can move: the corner piece passes too,
        // with only its own cell in the map. One rule object serves all cases, so each call must
        // also drop the previous map.
        ASSERT_TRUE(rule.CheckMovableTile(c.cell));
        std::vector<int> expected = c.reach;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Keys(rule), expected) << c.cell;
    }
}

TEST(DiamondRuleMoves, SurroundedPieceOnlyHasItsOwnCell)
{
    MxDiamondRule rule;
    Clear(rule);
    rule.SetUnit(3, 3, 32);
    // Every neighbour taken, and every cell beyond them taken too.
    for (int d = 0; d < 6; ++d)
    {
        rule.SetUnit(3 + kDx[d], 3 + kDy[d], 16 + d);
        rule.SetUnit(3 + 2 * kDx[d], 3 + 2 * kDy[d], 33 + d);
    }
    ASSERT_TRUE(rule.CheckMovableTile(C(3, 3)));
    EXPECT_EQ(Keys(rule), std::vector<int>({C(3, 3)}));
    // Starts with a leftover value to show that GetPath empties the route, both for the piece's
    // own cell, where it succeeds, and for an unreachable cell, where it fails.
    std::vector<uint8_t> route = {7};
    EXPECT_TRUE(rule.GetPath(C(3, 3), route));
    EXPECT_TRUE(route.empty());
    EXPECT_FALSE(rule.GetPath(C(0, 0), route));
    EXPECT_TRUE(route.empty());
}

TEST(DiamondRuleMoves, JumpsOverEitherSideNeverOverEmptyOrEdge)
{
    MxDiamondRule rule;
    Clear(rule);
    rule.SetUnit(1, 3, 32);
    // From (1, 3) the landing would be x = -1. As a bare index that is 22 - 2 = 20, the cell (6,
    // 2), which is why that cell is tested below.
    rule.SetUnit(0, 3, 33); // jumping left would leave the board (index 20 if wrapped)
    rule.SetUnit(2, 3, 16); // over a white piece
    rule.SetUnit(1, 4, 34); // over a black piece
    rule.SetUnit(1, 2, 0);  // empty: a single step, no jump over it
    ASSERT_TRUE(rule.CheckMovableTile(C(1, 3)));
    EXPECT_EQ(Keys(rule), Cells({{1, 3}, {3, 3}, {1, 5}, {1, 2}, {0, 4}, {2, 2}}));
    EXPECT_FALSE(rule.IsEnableMove(C(6, 2)));
    EXPECT_FALSE(rule.IsEnableMove(C(1, 1)));

    // The piece now stands on row 1, so jumps over row 0 would land on y = -1. Both blocked
    // directions drop out, and the four free neighbours remain as single steps.
    Clear(rule);
    rule.SetUnit(3, 1, 32);
    rule.SetUnit(3, 0, 16); // downwards off the board
    rule.SetUnit(4, 0, 17); // (+1, -1) off the board
    ASSERT_TRUE(rule.CheckMovableTile(C(3, 1)));
    EXPECT_EQ(Keys(rule), Cells({{3, 1}, {2, 1}, {4, 1}, {3, 2}, {2, 2}}));
}

TEST(DiamondRuleMoves, ThreeJumpChainAndItsRoute)
{
    MxDiamondRule rule;
    Clear(rule);
    rule.SetUnit(0, 0, 32);
    rule.SetUnit(1, 0, 16); // (0,0) -> (2,0)
    rule.SetUnit(2, 1, 17); // (2,0) -> (2,2)
    rule.SetUnit(3, 2, 33); // (2,2) -> (4,2)
    ASSERT_TRUE(rule.CheckMovableTile(C(0, 0)));
    // The only step is (0, 1), because (1, 0) is taken. Cells next to the landing cells are
    // missing, as a chain may not end in a step.
    EXPECT_EQ(Keys(rule), Cells({{0, 0}, {2, 0}, {2, 2}, {4, 2}, {0, 1}}));
    std::vector<uint8_t> route;
    ASSERT_TRUE(rule.GetPath(C(4, 2), route));
    EXPECT_EQ(route, std::vector<uint8_t>({C(4, 2), C(2, 2), C(2, 0)})); // destination first, first hop last
    ASSERT_TRUE(rule.GetPath(C(0, 1), route));
    EXPECT_EQ(route, std::vector<uint8_t>({C(0, 1)}));
    // 255 marks the start of the chain. It cannot be mistaken for a cell, since cells run from 0
    // to 48.
    EXPECT_EQ(rule.GetReachMap().at(C(0, 0)), 255);
    EXPECT_FALSE(rule.GetPath(C(6, 6), route));
    EXPECT_FALSE(rule.GetPath(49, route));
}

// Keys are unique: a cell keeps the first predecessor recorded, the own cell keeps 255.
TEST(DiamondRuleMoves, FirstPredecessorIsKept)
{
    MxDiamondRule rule;
    Clear(rule);
    rule.SetUnit(3, 3, 32);
    for (int d = 0; d < 6; ++d)
        rule.SetUnit(3 + kDx[d], 3 + kDy[d], 16 + d); // a ring: every chain could come back round
    ASSERT_TRUE(rule.CheckMovableTile(C(3, 3)));
    // All six landing cells lie two cells from the start, and from each the only jump leads back
    // over the same ring piece.
    EXPECT_EQ(Keys(rule), Cells({{3, 3}, {1, 3}, {5, 3}, {3, 5}, {3, 1}, {1, 5}, {5, 1}}));
    EXPECT_EQ(rule.GetReachMap().at(C(3, 3)), 255);
    for (int c : Keys(rule))
    {
        if (c != C(3, 3))
        {
            // If a later jump could overwrite an entry, (3, 3) might name (5, 3) while (5, 3)
            // names (3, 3), and a walk back would never come to 255.
            EXPECT_EQ(rule.GetReachMap().at(c), C(3, 3));
        }
    }
    // Inserting again, by a jump or a step, neither adds nor changes a key.
    EXPECT_FALSE(rule.EachJumpTileDirection(C(3, 3), 3, 3, 1, 0));
    // Emptying the cell does not touch the map already built, so the next two calls work on the
    // old keys: the first adds (4, 3) as reached from (5, 3), the second finds it present.
    rule.SetUnit(4, 3, 0);
    EXPECT_TRUE(rule.EachWalkTileDirection(C(5, 3), 5, 3, -1, 0)); // (4,3) is new
    EXPECT_FALSE(rule.EachWalkTileDirection(C(3, 3), 3, 3, 1, 0)); // already a key
    EXPECT_EQ(rule.GetReachMap().at(C(4, 3)), C(5, 3));
    // A cell off the board yields no new entries.
    EXPECT_EQ(rule.JumpTileDirection(60), 0);
}

// On random crowded boards the reach set equals an independent breadth-first search, every
// route is a chain of legal hops, and jump landings lie at even offsets (so a neighbour of the
// piece is only ever reached by its single step).
TEST(DiamondRuleMoves, RandomBoardsMatchReference)
{
    std::mt19937 random(20240611u);
    MxDiamondRule rule;
    for (int round = 0; round < 300; ++round)
    {
        Clear(rule);
        // Between 20 and 44 in 49, so boards range from under half full to nearly full. Piece
        // codes may repeat, since reach depends only on whether a cell is taken.
        const int density = 20 + static_cast<int>(random() % 25);
        for (int c = 0; c < 49; ++c)
            if (static_cast<int>(random() % 49) < density)
                rule.SetUnit(c, (random() % 2 ? 0x10 : 0x20) | static_cast<int>(random() % 10));
        const int from = static_cast<int>(random() % 49);
        // Written last, so that the start cell holds a piece even if the random fill left it
        // empty.
        rule.SetUnit(from, 32);
        ASSERT_TRUE(rule.CheckMovableTile(from));
        const std::set<int> expected = ReferenceReach(rule, from);
        const std::vector<int> keys = Keys(rule);
        ASSERT_EQ(std::set<int>(keys.begin(), keys.end()), expected) << "round " << round;
        for (int to : keys)
        {
            std::vector<uint8_t> route;
            ASSERT_TRUE(rule.GetPath(to, route));
            int at = from;
            // Routes run from the destination back, so reverse order replays the move from its
            // first hop. For the piece's own cell the route is empty and at stays on from.
            for (auto it = route.rbegin(); it != route.rend(); ++it)
            {
                ASSERT_TRUE(IsHop(rule, at, *it, route.size() == 1)) << at << "->" << int(*it);
                at = *it;
            }
            EXPECT_EQ(at, to);
            const int dx = to % 7 - from % 7, dy = to / 7 - from / 7;
            bool neighbour = false;
            for (int d = 0; d < 6; ++d)
                neighbour = neighbour || (dx == kDx[d] && dy == kDy[d]);
            // A jump changes x and y by 0 or 2, so a chain keeps both offsets even. A neighbour
            // has an odd offset, and only the single step can reach it.
            if (neighbour)
            {
                EXPECT_EQ(route.size(), 1u);
            }
            else
            {
                EXPECT_TRUE(dx % 2 == 0 && dy % 2 == 0) << from << "->" << to;
            }
        }
    }
}

TEST(DiamondRuleQueries, WinNation)
{
    MxDiamondRule rule;
    Clear(rule);
    for (int i = 0; i < 10; ++i)
        rule.SetUnit(g_DiamondBlackGoal[i], 32 + i);
    EXPECT_EQ(rule.GetWinNation(), 32);
    for (int i = 0; i < 10; ++i)
        rule.SetUnit(g_DiamondWhiteGoal[i], 16 + i);
    EXPECT_EQ(rule.GetWinNation(), 32); // both at once: black is reported
    // A white piece on one black goal cell breaks black's win, so white's full goal is now the one
    // reported.
    rule.SetUnit(g_DiamondBlackGoal[0], 16);
    EXPECT_EQ(rule.GetWinNation(), 16);
    rule.SetUnit(g_DiamondWhiteGoal[3], 0);
    EXPECT_EQ(rule.GetWinNation(), 0);
}

TEST(DiamondRuleQueries, OffBoardAndUncheckedInput)
{
    MxDiamondRule rule;
    EXPECT_EQ(rule.GetUnit(49), 255);
    EXPECT_EQ(rule.GetUnit(-1), 255);
    // As a sum this would be cell 7, which holds a piece, so x and y must be checked separately
    // before they are combined.
    EXPECT_EQ(rule.GetUnit(7, 0), 255);
    EXPECT_EQ(rule.GetUnit(0, 7), 255);
    EXPECT_EQ(rule.GetMove(49), 0);
    EXPECT_EQ(rule.GetMove(-1, 3), 0);
    EXPECT_FALSE(rule.SetUnit(49, 32));
    EXPECT_FALSE(rule.SetUnit(7, 0, 32)); // would be cell 7 as a sum
    // Cell 7 is black's fifth start cell, so 32 + 4 shows that the refused write did not land
    // there.
    EXPECT_EQ(rule.GetUnit(7), 36);
    EXPECT_FALSE(rule.CheckMovableTile(C(3, 3)));
    EXPECT_FALSE(rule.CheckMovableTile(200));
    ASSERT_TRUE(rule.CheckMovableTile(C(0, 3)));
    // A failed selection must not clear the earlier one, so the keys below still belong to the
    // piece on (0, 3).
    EXPECT_FALSE(rule.CheckMovableTile(C(4, 4))); // empty: the map stays
    EXPECT_EQ(Keys(rule), Cells({{0, 3}, {1, 3}, {0, 4}}));
    EXPECT_FALSE(rule.IsEnableMove(255));

    // A list of the wrong length is refused before anything is written, so the start position is
    // still in place.
    EXPECT_FALSE(rule.SetTileUnit(std::vector<int>(48, 0)));
    EXPECT_EQ(rule.GetUnit(0), 32);
    std::vector<int> tiles(49, 0);
    // Cut down to one byte, 300 would become 44 and look like a piece. Values that are no piece
    // are stored as empty, and the call still succeeds.
    tiles[0] = 300;
    tiles[1] = 255;
    tiles[2] = 32;
    EXPECT_TRUE(rule.SetTileUnit(tiles));
    EXPECT_EQ(rule.GetUnit(0), 0);
    EXPECT_EQ(rule.GetUnit(1), 0);
    EXPECT_EQ(rule.GetUnit(2), 32);
}

TEST(DiamondHistory, EntriesAndIntegerForm)
{
    MxDiamondHistory history;
    MxDiamondHistory::stElement e;
    EXPECT_FALSE(history.PopBackTurn(e));
    EXPECT_EQ(history.GetLastTurnElement(), nullptr);
    // An empty history means black is to move, and each push or pop switches the side.
    EXPECT_EQ(history.GetTurnNation(), 32);
    history.PushBackTurn({21, 28, 41, 0});
    history.PushBackTurn({27, 20, 25, 0});
    EXPECT_EQ(history.GetCount(), 2);
    EXPECT_EQ(history.GetTurnElement(0)->to, 28);
    EXPECT_EQ(history.GetTurnElement(2), nullptr);
    EXPECT_EQ(history.GetTurnElement(-1), nullptr);
    EXPECT_EQ(history.GetLastTurnElement()->unit, 25);

    const int value = history.GetTurnElement(0)->ToInteger();
    // One byte per field: 21 + 28 * 256 + 41 * 65536 = 2694165. The top byte set in the next call
    // is dropped, so reserved reads back as 0.
    EXPECT_EQ(value, 21 | 28 << 8 | 41 << 16);
    const MxDiamondHistory::stElement back = MxDiamondHistory::stElement::FromInteger(value | 0x7F000000);
    EXPECT_EQ(back.from, 21);
    EXPECT_EQ(back.to, 28);
    EXPECT_EQ(back.unit, 41);
    EXPECT_EQ(back.reserved, 0);
    ASSERT_TRUE(history.PopBackTurn(e));
    EXPECT_EQ(e.from, 27);
    EXPECT_EQ(history.GetTurnNation(), 16);
    history.Reset();
    EXPECT_EQ(history.GetCount(), 0);
}

// Play as the scene does: black first, hop route, win test after the move, undo by history.
TEST(DiamondGame, MovesWinAndUndo)
{
    MxDiamondRule rule;
    MxDiamondHistory history;
    std::vector<uint8_t> route;
    EXPECT_FALSE(SceneMove(rule, history, C(6, 3), C(5, 3), route)); // white may not start
    ASSERT_TRUE(SceneMove(rule, history, C(1, 1), C(1, 3), route));  // a jump out of the triangle
    EXPECT_EQ(route, std::vector<uint8_t>({C(1, 3)}));
    EXPECT_EQ(rule.GetUnit(1, 1), 0);
    // The piece from (1, 1) is number 5, so its code is 32 + 5 = 37, and it keeps that code when
    // it moves.
    EXPECT_EQ(rule.GetUnit(1, 3), 37);
    EXPECT_FALSE(SceneMove(rule, history, C(0, 3), C(0, 4), route)); // black again: refused
    ASSERT_TRUE(SceneMove(rule, history, C(6, 3), C(5, 3), route));
    EXPECT_EQ(rule.GetWinNation(), 0);
    ASSERT_TRUE(SceneUndo(rule, history));
    ASSERT_TRUE(SceneUndo(rule, history));
    EXPECT_FALSE(SceneUndo(rule, history));
    // A newly built rule holds the start position and serves as the reference for a complete undo.
    MxDiamondRule fresh;
    for (int c = 0; c < 49; ++c)
        EXPECT_EQ(rule.GetUnit(c), fresh.GetUnit(c));

    // One hop from the win: nine black pieces home, the tenth jumps in.
    Clear(rule);
    history.Reset();
    // Index 0 is left out because that goal cell, (6, 3), is where the tenth piece lands after
    // jumping the white one on (6, 2).
    for (int i = 1; i < 10; ++i)
        rule.SetUnit(g_DiamondBlackGoal[i], 32 + i);
    rule.SetUnit(6, 1, 32);
    rule.SetUnit(6, 2, 16);
    ASSERT_EQ(g_DiamondBlackGoal[0], C(6, 3));
    ASSERT_TRUE(SceneMove(rule, history, C(6, 1), C(6, 3), route));
    EXPECT_EQ(rule.GetWinNation(), 32);
    ASSERT_TRUE(SceneUndo(rule, history));
    EXPECT_EQ(rule.GetWinNation(), 0);
    EXPECT_EQ(rule.GetUnit(6, 1), 32);
}

// A saved entry naming cells off the board is undone without writing anywhere.
TEST(DiamondGame, UndoOfCorruptEntryWritesNothing)
{
    MxDiamondRule rule;
    MxDiamondHistory history;
    // Packs from = 200, to = 201 and unit = 32. The undo still reports success because an entry
    // was popped, while SetUnit refuses both cells.
    history.PushBackTurn(MxDiamondHistory::stElement::FromInteger(200 | 201 << 8 | 32 << 16));
    ASSERT_TRUE(SceneUndo(rule, history));
    MxDiamondRule fresh;
    for (int c = 0; c < 49; ++c)
    {
        EXPECT_EQ(rule.GetUnit(c), fresh.GetUnit(c));
        // The move table is compared as well, so a stray write that landed there instead of in the
        // units would also show.
        EXPECT_EQ(rule.GetMove(c), fresh.GetMove(c));
    }
}

// The board and the history are checked against each other; each corruption is named.
TEST(DiamondInvariant, SoundGamePassesAndCorruptionsAreNamed)
{
    MxDiamondRule rule;
    MxDiamondHistory history;
    std::vector<uint8_t> route;
    EXPECT_EQ(rule.CheckInvariant(history), "");
    ASSERT_TRUE(SceneMove(rule, history, C(3, 0), C(4, 0), route));
    ASSERT_TRUE(SceneMove(rule, history, C(6, 3), C(5, 3), route));
    EXPECT_EQ(rule.CheckInvariant(history), "");

    struct stCase
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // board and history to damage as arguments.
        void (*corrupt)(MxDiamondRule&, MxDiamondHistory&);
        const char* expected;
    };
    const stCase cases[] = {
        {"piece removed", [](MxDiamondRule& r, MxDiamondHistory&) { r.SetUnit(C(0, 0), 0); },
         "10 white and 9 black units"},
        {"piece on two cells", [](MxDiamondRule& r, MxDiamondHistory&) { r.SetUnit(C(3, 3), 16); },
         "unit 16 on two cells"},
        {"piece number beyond ten", [](MxDiamondRule& r, MxDiamondHistory&) { r.SetUnit(C(3, 3), 42); },
         "invalid unit code 42"},
        {"entry off the board",
         [](MxDiamondRule&, MxDiamondHistory& h) {
             // The last entry is popped, changed and pushed back, so the count stays at 2 and only
             // its content is wrong. Entries are numbered from 0, which makes this one entry 1.
             MxDiamondHistory::stElement e;
             h.PopBackTurn(e);
             e.to = 60;
             h.PushBackTurn(e);
         },
         "entry 1 leaves the board"},
        {"entry of the wrong side",
         [](MxDiamondRule&, MxDiamondHistory& h) {
             MxDiamondHistory::stElement e;
             h.PopBackTurn(e);
             // Entry 1 belongs to white, while 33 is a black code.
             e.unit = 33;
             h.PushBackTurn(e);
         },
         "entry 1 moves unit 33 out of turn"},
        {"last move not on the board",
         [](MxDiamondRule& r, MxDiamondHistory&) {
             // Puts the white piece back on its old cell. All twenty pieces are still present
             // once, so only the comparison with the last entry can notice it.
             r.SetUnit(C(5, 3), 0);
             r.SetUnit(C(6, 3), 25);
         },
         "last move's unit 25 is not on cell 26"},
    };
    for (const stCase& c : cases)
    {
        // Each case damages its own copies, so one corruption cannot show up in the next case.
        MxDiamondRule broken = rule;
        MxDiamondHistory brokenHistory = history;
        c.corrupt(broken, brokenHistory);
        // Looks for the expected text anywhere in the message, so other wording around it does not
        // matter.
        EXPECT_NE(broken.CheckInvariant(brokenHistory).find(c.expected), std::string::npos)
            << c.name << ": " << broken.CheckInvariant(brokenHistory);
    }
}
