/*
 * Checks the rules of a 10 by 10 wall and pawn board, and the manager that turns cell marks into
 * wall pictures. The rule tests name a wall by grid point and shape, convert the point to four
 * cell indices, and compare the rule's answers with tables or with WallModel, which works on
 * blocked edges instead of marks. Where a call must refuse or only preview, Marks() snapshots
 * taken before and after show that the board did not change. Walls pile up on a board, so the
 * fixture resets it before a test and the table loops reset it again for each case. The manager
 * tests run against FakeWallLayer, whose recorded entries serve as templates and sprites.
 */
#include "runman/MxRunmanRule.h"
#include "runman/MxRunmanWallMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A wall put at grid point (gx, gy): the lower-left corner of cell (gx, gy).
struct Wall
{
    // Both coordinates must be 1 to 9, because a point on the outer border does not have four
    // cells around it.
    int gx;
    int gy;
    // Index into g_ShapeArms, 0 to 5; 0 and 1 are the straight walls.
    int type;
};

// Arms of each shape, seen from its grid point: an arm blocks the step between two of the
// four cells around the point (BL 0, TL 1, TR 2, BR 3).
enum Arm
{
    ARM_UP,    // TL | TR
    ARM_DOWN,  // BL | BR
    ARM_LEFT,  // BL | TL
    ARM_RIGHT, // BR | TR
};
// The row order is the rule's own type numbering, and the straight shapes must stay first because
// WallModel::Fits picks them out with type <= 1. A corner has one vertical and one horizontal arm.
const std::vector<std::vector<Arm>> g_ShapeArms = {
    {ARM_UP, ARM_DOWN},    // straight, vertical
    {ARM_LEFT, ARM_RIGHT}, // straight, horizontal
    {ARM_UP, ARM_RIGHT},   // corner, arms up and right
    {ARM_LEFT, ARM_UP},    // corner, arms left and up
    {ARM_DOWN, ARM_RIGHT}, // corner, arms down and right
    {ARM_LEFT, ARM_DOWN},  // corner, arms left and down
};

// Rows hold ten cells, so (4, 5) is 54. There is no range check: (10, 0) would give 10, which is
// really cell (0, 1), so coordinates must be tested before they get here.
int Cell(int x, int y)
{
    return x + 10 * y;
}

// Returns the cells in the order BL, TL, TR, BR, which ArmEdge relies on; point (5, 5) gives 44,
// 54, 55, 45. The check is an EXPECT because gtest's ASSERT macros need a function that returns
// void.
std::vector<int> WallCells(int gx, int gy)
{
    int cells[4];
    EXPECT_TRUE(MxRunmanRule::GetWallCells(gx, gy, cells));
    return {cells[0], cells[1], cells[2], cells[3]};
}

// The blocked edge of an arm as an ordered pair of neighbouring cells.
std::pair<int, int> ArmEdge(int gx, int gy, Arm arm)
{
    // For point (5, 5) the arms give up 54|55, down 44|45, left 44|54 and right 45|55. The up arm
    // here is the same edge as the down arm of point (5, 6), which is how overlaps between
    // neighbouring points are found.
    const std::vector<int> c = WallCells(gx, gy);
    std::pair<int, int> edge;
    switch (arm)
    {
    case ARM_UP: edge = {c[1], c[2]}; break;
    case ARM_DOWN: edge = {c[0], c[3]}; break;
    case ARM_LEFT: edge = {c[0], c[1]}; break;
    case ARM_RIGHT: edge = {c[3], c[2]}; break;
    }
    // Smaller cell first, so that one edge has one key whichever side it is seen from. minmax
    // yields references to the local pair, but the return type copies the values before the pair
    // goes away.
    return std::minmax(edge.first, edge.second);
}

// Walls as geometry, kept apart from the rule's bit marks: the blocked edges, and for every
// grid point the arms that meet there.
class WallModel
{
public:
    // A wall fits when neither of its arms lies on a blocked edge and, for a straight wall, when
    // no wall already runs through its point.
    bool Fits(const Wall& wall) const
    {
        for (Arm arm : g_ShapeArms[wall.type])
        {
            if (m_edges.count(ArmEdge(wall.gx, wall.gy, arm)))
                return false;
        }
        // Only straight walls need this test. A wall running through the point holds two opposite
        // arms, and a corner has one arm on each axis, so it would already have failed the overlap
        // test above.
        if (wall.type <= 1 && IsWallThrough(wall.gx, wall.gy))
            return false;
        return true;
    }

    // Does not test the fit itself; call Fits first, since the set would silently merge an
    // overlapping edge.
    void Add(const Wall& wall)
    {
        for (Arm arm : g_ShapeArms[wall.type])
            m_edges.insert(ArmEdge(wall.gx, wall.gy, arm));
    }

    // Cells reachable from `from` by steps that cross no wall.
    std::set<int> Reach(int from) const
    {
        // Breadth-first search. A cell enters seen when it is queued, not when it is taken out, so
        // it is queued once only, and the start cell counts as reachable.
        std::set<int> seen = {from};
        std::queue<int> open;
        open.push(from);
        while (!open.empty())
        {
            const int i = open.front();
            open.pop();
            const int x = i % 10;
            const int y = i / 10;
            const int steps[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
            for (const auto& step : steps)
            {
                const int nx = x + step[0];
                const int ny = y + step[1];
                // Must come before Cell(), or a step right from cell 9 would wrap to cell 10 on
                // the next row.
                if (nx < 0 || nx > 9 || ny < 0 || ny > 9)
                    continue;
                const int n = Cell(nx, ny);
                // The key needs the same smaller-first order as ArmEdge, otherwise steps down or
                // left would miss their walls.
                if (m_edges.count(std::minmax(i, n)) || seen.count(n))
                    continue;
                seen.insert(n);
                open.push(n);
            }
        }
        return seen;
    }

private:
    // Each of the four cells around the point has a walled side ending at the point.
    bool IsWallThrough(int gx, int gy) const
    {
        auto has = [&](Arm arm) { return m_edges.count(ArmEdge(gx, gy, arm)) != 0; };
        const bool left = has(ARM_LEFT), right = has(ARM_RIGHT), up = has(ARM_UP), down = has(ARM_DOWN);
        // The four terms stand for BL, TL, TR and BR. Together they hold exactly when left and
        // right are both present, or up and down are: with left and up only, the BR term fails.
        // The two arms may come from different walls.
        return (left || down) && (left || up) && (up || right) && (right || down);
    }

    // Blocked edges as cell pairs, smaller index first.
    std::set<std::pair<int, int>> m_edges;
};

class RunmanRuleTest : public ::testing::Test
{
protected:
    void SetUp() override { rule->Reset(); }

    // Places a wall after the fit test but without asking the path rule, so tests can build boards
    // that shut a region off.
    bool Put(const Wall& wall)
    {
        const std::vector<int> cells = WallCells(wall.gx, wall.gy);
        if (!rule->IsEnableWall(cells.data(), wall.type))
            return false;
        return rule->SetWall(cells.data(), wall.type);
    }

    // Snapshot of the 100 cell marks in index order, for comparing a board before and after a
    // call.
    std::vector<int> Marks() const
    {
        std::vector<int> marks;
        for (int i = 0; i < 100; ++i)
            marks.push_back(rule->GetAttr(i));
        return marks;
    }

    MxRunmanRule board;
    MxRunmanRule* rule = &board;
};

TEST_F(RunmanRuleTest, StepDirectionsAreTheOnBoardNeighbours)
{
    for (int y = 0; y < 10; ++y)
    {
        for (int x = 0; x < 10; ++x)
        {
            // The vectors are compared element by element, so the order up, down, left, right is
            // part of what is tested. Cell 0 has no cell below or to its left, which leaves 10 and
            // 1.
            std::vector<int> expected;
            if (y < 9)
                expected.push_back(Cell(x, y + 1));
            if (y > 0)
                expected.push_back(Cell(x, y - 1));
            if (x > 0)
                expected.push_back(Cell(x - 1, y));
            if (x < 9)
                expected.push_back(Cell(x + 1, y));
            EXPECT_EQ(rule->GetMovableTile(Cell(x, y)), expected) << "cell " << Cell(x, y);
            EXPECT_EQ(rule->GetMove(x, y), rule->GetMove(Cell(x, y)));
        }
    }
    EXPECT_EQ(rule->GetMovableTile(0), (std::vector<int>{10, 1}));
}

// Each shape blocks exactly the two steps of its arms, from both sides, and leaves every
// cell with a mark that has a wall picture.
TEST_F(RunmanRuleTest, EachShapeBlocksItsTwoArms)
{
    for (int type = 0; type < 6; ++type)
    {
        SCOPED_TRACE("type " + std::to_string(type));
        rule->Reset();
        // Cells 24, 34, 35, 25. The vertical shape must block 34|35 and 24|25 and leave 24|34 and
        // 25|35 open.
        const std::vector<int> cells = WallCells(5, 3);
        ASSERT_TRUE(rule->IsEnableWall(cells.data(), type));
        ASSERT_TRUE(rule->SetWall(cells.data(), type));

        std::set<std::pair<int, int>> blocked;
        for (Arm arm : g_ShapeArms[type])
            blocked.insert(ArmEdge(5, 3, arm));
        for (int a : cells)
        {
            for (int b : cells)
            {
                // Leaves out the diagonal pairs, at distance 2, and a cell paired with itself, at
                // 0. Both loops run over the four cells, so each edge is tried in both directions.
                const bool neighbours = std::abs(a % 10 - b % 10) + std::abs(a / 10 - b / 10) == 1;
                if (!neighbours)
                    continue;
                const std::vector<int> steps = rule->GetMovableTile(a);
                const bool canStep = std::find(steps.begin(), steps.end(), b) != steps.end();
                EXPECT_EQ(canStep, blocked.count(std::minmax(a, b)) == 0) << a << " -> " << b;
            }
        }

        std::set<int> pictured;
        for (int n = 0; n < MxRunmanWallMgr::PICTURE_COUNT; ++n)
            pictured.insert(MxRunmanWallMgr::GetMarkValue(n));
        for (int i = 0; i < 100; ++i)
        {
            const int mark = rule->GetAttr(i);
            EXPECT_TRUE(mark == 0 || pictured.count(mark)) << "cell " << i << " mark " << mark;
        }
    }
}

// The walls in first are placed in order and must themselves be legal; accepted is the expected
// answer for second on that board.
struct WallCase
{
    const char* name;
    std::vector<Wall> first;
    Wall second;
    bool accepted;
};

TEST_F(RunmanRuleTest, WallLegality)
{
    // Two verticals at (5, 4) and (5, 6) block 44|45 and 54|55, the down and up arms of (5, 5). A
    // horizontal there overlaps neither edge and is refused only because it would cross the line.
    // The T-junction at (5, 6) passes, as just the down arm is present.
    const std::vector<WallCase> cases = {
        {"empty board, vertical", {}, {5, 5, 0}, true},
        {"empty board, corner", {}, {1, 1, 4}, true},
        {"same straight wall twice", {{5, 5, 0}}, {5, 5, 0}, false},
        {"same corner twice", {{5, 5, 3}}, {5, 5, 3}, false},
        {"vertical then horizontal crosses", {{5, 5, 0}}, {5, 5, 1}, false},
        {"horizontal then vertical crosses", {{5, 5, 1}}, {5, 5, 0}, false},
        {"vertical overlaps half of a vertical above", {{5, 5, 0}}, {5, 6, 0}, false},
        {"verticals end to end", {{5, 5, 0}}, {5, 7, 0}, true},
        {"horizontals end to end", {{3, 5, 1}}, {5, 5, 1}, true},
        {"T-junction at the end of a vertical", {{5, 5, 0}}, {5, 6, 1}, true},
        {"corner arm overlaps a vertical", {{5, 5, 2}}, {5, 6, 0}, false},
        {"back to back corners", {{5, 5, 2}}, {5, 5, 5}, true},
        {"other back to back corners", {{5, 5, 3}}, {5, 5, 4}, true},
        {"vertical after back to back corners", {{5, 5, 2}, {5, 5, 5}}, {5, 5, 0}, false},
        {"horizontal after back to back corners", {{5, 5, 2}, {5, 5, 5}}, {5, 5, 1}, false},
        {"straight across two verticals meeting end to end", {{5, 4, 0}, {5, 6, 0}}, {5, 5, 1}, false},
        {"corner arm overlaps a horizontal", {{4, 5, 2}}, {5, 5, 1}, false},
        {"vertical next to a corner's end", {{5, 5, 2}}, {6, 5, 0}, true},
        {"corner on the board's edge point", {}, {9, 9, 5}, true},
    };
    for (const WallCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rule->Reset();
        for (const Wall& wall : c.first)
            ASSERT_TRUE(Put(wall));
        // IsEnableWall is a question only, so the marks must be the same afterwards whether the
        // answer is yes or no.
        const std::vector<int> before = Marks();
        const std::vector<int> cells = WallCells(c.second.gx, c.second.gy);
        EXPECT_EQ(rule->IsEnableWall(cells.data(), c.second.type), c.accepted);
        EXPECT_EQ(Marks(), before);
    }
}

// Random legal walls, checked against the geometric model: the same walls fit, the same
// cells are reachable, and reachability is symmetric.
TEST_F(RunmanRuleTest, RandomWallsAgreeWithGeometry)
{
    // The standard fixes the output of mt19937 for a given seed, so a failing game can be repeated
    // on any platform.
    std::mt19937 random(20240611u);
    for (int game = 0; game < 20; ++game)
    {
        rule->Reset();
        WallModel model;
        for (int attempt = 0; attempt < 80; ++attempt)
        {
            // The values in a braced list are drawn from left to right, which keeps the sequence
            // of walls reproducible. The +1 turns 0 to 8 into the valid grid range 1 to 9.
            const Wall wall = {static_cast<int>(random() % 9) + 1, static_cast<int>(random() % 9) + 1,
                               static_cast<int>(random() % 6)};
            const std::vector<int> cells = WallCells(wall.gx, wall.gy);
            const bool fits = model.Fits(wall);
            ASSERT_EQ(rule->IsEnableWall(cells.data(), wall.type), fits)
                << "game " << game << " wall (" << wall.gx << "," << wall.gy << ") type " << wall.type;
            // Model and rule receive the same walls, and only after both agreed on the fit, so
            // they stay in step for the rest of the game.
            if (fits)
            {
                ASSERT_TRUE(rule->SetWall(cells.data(), wall.type));
                model.Add(wall);
            }
        }
        // Fifteen start cells, 0 to 98, spread over rows and columns. Edges have no direction in
        // the model, so one reach set serves for both ways of asking.
        for (int from = 0; from < 100; from += 7)
        {
            const std::set<int> reach = model.Reach(from);
            for (int to = 0; to < 100; ++to)
            {
                ASSERT_EQ(rule->IsEnableMove(from, to), reach.count(to) != 0) << from << " -> " << to;
                ASSERT_EQ(rule->IsEnableMove(to, from), reach.count(to) != 0) << to << " -> " << from;
            }
        }
    }
}

// Walls that shut cells 0 and 1 off: the tops of both and the right side of cell 1.
const Wall g_CornerBoxTop = {1, 1, 1};
// Blocks 1|2, and also 11|12 above the box. The top wall blocks 0|10 and 1|11, so cells 0 and 1
// can then reach only each other.
const Wall g_CornerBoxSide = {2, 1, 0};
// Four corners round the castle.
const std::vector<Wall> g_CastleRing = {{4, 4, 2}, {6, 4, 3}, {4, 6, 4}, {6, 6, 5}};

// board is built without the path rule, then wall is tried with these pawns; open tells whether
// the path rule should let it through.
struct PathCase
{
    const char* name;
    std::vector<Wall> board;
    Wall wall;
    std::vector<int> pawns;
    bool open;
};

TEST_F(RunmanRuleTest, PathRuleForAWallPreview)
{
    // The first three ring corners leave cell 55 as the castle's one way in, and the fourth closes
    // it. With pawns at 44 and 0 the pawn at 0 is cut off, so the wall is refused; with 44 and 55
    // nobody is still outside. A sealed region without a pawn is likewise no reason to refuse.
    const std::vector<PathCase> cases = {
        {"four pawns on an empty board", {}, {5, 5, 0}, {9, 0, 90, 99}, true},
        {"closing a corner with a pawn inside", {g_CornerBoxTop}, g_CornerBoxSide, {0, 99}, false},
        {"closing a corner with the pawn on its second cell", {g_CornerBoxTop}, g_CornerBoxSide, {1, 99}, false},
        {"closing an empty corner", {g_CornerBoxTop}, g_CornerBoxSide, {9, 90, 99}, true},
        {"closing the castle on a racing pawn",
         {g_CastleRing[0], g_CastleRing[1], g_CastleRing[2]}, g_CastleRing[3], {44, 0}, false},
        {"closing the castle when every pawn has arrived",
         {g_CastleRing[0], g_CastleRing[1], g_CastleRing[2]}, g_CastleRing[3], {44, 55}, true},
        {"no pawns", {g_CornerBoxTop}, g_CornerBoxSide, {}, true},
        {"two pawns on one cell", {}, {1, 1, 1}, {0, 0}, true},
        {"off-board pawn", {}, {5, 5, 0}, {100}, false},
    };
    for (const PathCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rule->Reset();
        for (const Wall& wall : c.board)
            ASSERT_TRUE(Put(wall));
        const std::vector<int> before = Marks();
        const std::vector<int> cells = WallCells(c.wall.gx, c.wall.gy);
        // Makes sure that the shape fits, so a refusal below can come only from the path rule.
        ASSERT_TRUE(rule->IsEnableWall(cells.data(), c.wall.type));
        EXPECT_EQ(rule->IsEnableWallPath(cells.data(), c.wall.type, c.pawns), c.open);
        EXPECT_EQ(Marks(), before) << "the preview test must leave the marks alone";

        // Must agree with the preview; the difference is that an accepted wall now stays on the
        // board.
        EXPECT_EQ(rule->PutWall(cells.data(), c.wall.type, c.pawns), c.open);
        if (c.open)
            EXPECT_NE(Marks(), before);
        else
            EXPECT_EQ(Marks(), before) << "a refused wall leaves the board exactly as before";
    }
}

TEST_F(RunmanRuleTest, RegionWithoutACastleCountsToo)
{
    // A pawn shut in a corner that holds no castle cell cannot arrive.
    ASSERT_TRUE(Put(g_CornerBoxTop));
    ASSERT_TRUE(Put(g_CornerBoxSide));
    EXPECT_FALSE(rule->IsEnableArrive(0));
    // Cell 2 lies just outside the box's side wall, so it still has a way to the castle.
    EXPECT_TRUE(rule->IsEnableArrive(2));
    // One pawn that cannot arrive is enough to fail the whole group, although 99 has a free way.
    EXPECT_FALSE(rule->IsEnableMoveUnits({99, 0}));
    EXPECT_TRUE(rule->IsEnableMoveUnits({99, 44}));
}

TEST_F(RunmanRuleTest, PutWallRefusesAShapeThatDoesNotFit)
{
    const std::vector<int> cells = WallCells(5, 5);
    // The pawn at 0 keeps its path with either wall, so the refusal below is due to the crossing
    // at (5, 5).
    ASSERT_TRUE(rule->PutWall(cells.data(), 0, {0}));
    const std::vector<int> before = Marks();
    EXPECT_FALSE(rule->PutWall(cells.data(), 1, {0}));
    EXPECT_EQ(Marks(), before);
}

// Racing means not yet on a castle cell. Pawns are counted one by one, not by cell: {45, 0, 0} has
// two still racing and goes on, while {44, 55, 0} has one and is over. An empty list is over too.
TEST_F(RunmanRuleTest, GameOverWhenFewerThanTwoRace)
{
    const std::vector<std::pair<std::vector<int>, bool>> cases = {
        {{}, true},
        {{0}, true},
        {{0, 9}, false},
        {{0, 44}, true},
        {{44, 55, 0}, true},
        {{45, 0, 0}, false},
        {{44, 45, 54, 55}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MxRunmanRule::IsGameOver(c.first), c.second);
}

TEST(RunmanSeats, StartAndGoalCells)
{
    // Each seat crosses the board diagonally: 9 at the bottom right heads for 54, the castle's top
    // left cell, and 0 at the bottom left heads for 55.
    const int start[4] = {9, 0, 90, 99};
    const int goal[4] = {54, 55, 45, 44};
    for (int seat = 0; seat < 4; ++seat)
    {
        EXPECT_EQ(MxRunmanRule::GetStartTile(seat), start[seat]);
        EXPECT_EQ(MxRunmanRule::GetGoalTile(seat), goal[seat]);
        EXPECT_TRUE(MxRunmanRule::IsCastleTile(goal[seat]));
        EXPECT_FALSE(MxRunmanRule::IsCastleTile(start[seat]));
    }
    for (int seat : {-1, 4, INT_MAX})
    {
        EXPECT_EQ(MxRunmanRule::GetStartTile(seat), -1);
        EXPECT_EQ(MxRunmanRule::GetGoalTile(seat), -1);
    }
    // 34, 43, 46, 56 and 65 touch the castle from outside; -1 and 100 are just off the board.
    for (int i : {-1, 34, 43, 46, 56, 65, 100})
        EXPECT_FALSE(MxRunmanRule::IsCastleTile(i));
}

TEST_F(RunmanRuleTest, OutOfRangeCalls)
{
    // Marks on the cells an unchecked (x, y) would alias.
    ASSERT_TRUE(rule->SetAttr(10, 0x007));
    // Cells 9 and 90 get different marks so that the corner comparison further down would notice x
    // and y being swapped.
    ASSERT_TRUE(rule->SetAttr(9, 0x049));
    ASSERT_TRUE(rule->SetAttr(90, 0x124));
    const std::vector<int> before = Marks();

    for (int i : {-1, -10, INT_MIN, 100, 101, 1000, INT_MAX})
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(rule->GetMove(i), -1);
        EXPECT_EQ(rule->GetAttr(i), -1);
        EXPECT_FALSE(rule->SetAttr(i, 0x007));
        EXPECT_TRUE(rule->GetMovableTile(i).empty());
        EXPECT_FALSE(rule->IsEnableMove(i, 0));
        EXPECT_FALSE(rule->IsEnableMove(0, i));
        EXPECT_FALSE(rule->IsEnableArrive(i));
    }
    // (10, 0) is the telling case: without a check it would become index 10 and return the mark
    // 0x007 set above instead of -1.
    const std::vector<std::pair<int, int>> offBoard = {{-1, 0}, {10, 0}, {0, -1}, {0, 10}, {-1, -1},
                                                       {10, 10}, {-1, 9}, {9, 10}, {100, 0}};
    for (const auto& xy : offBoard)
    {
        SCOPED_TRACE(std::to_string(xy.first) + "," + std::to_string(xy.second));
        EXPECT_EQ(rule->GetMove(xy.first, xy.second), -1);
        EXPECT_EQ(rule->GetAttr(xy.first, xy.second), -1);
        // No result is checked here; the call must simply return, and the later Marks() comparison
        // shows that it changed nothing.
        rule->CheckTile(xy.first, xy.second);
    }
    for (const auto& corner : std::vector<std::pair<int, int>>{{0, 0}, {9, 0}, {0, 9}, {9, 9}})
        EXPECT_EQ(rule->GetAttr(corner.first, corner.second), rule->GetAttr(Cell(corner.first, corner.second)));
    EXPECT_EQ(rule->GetMove(9, 9), 9);

    // The valid cells of point (5, 5), so only the type can be the reason for refusal.
    const int good[4] = {44, 54, 55, 45};
    for (int type : {-1, 6, 7, 100, INT_MIN})
    {
        EXPECT_FALSE(rule->IsEnableWall(good, type)) << type;
        EXPECT_FALSE(rule->SetWall(good, type)) << type;
    }
    EXPECT_FALSE(rule->IsEnableWall(nullptr, 0));
    EXPECT_FALSE(rule->SetWall(nullptr, 0));
    // The first four rows put one bad index in each position in turn, so a check that skips a
    // position is caught. The last row starts with two valid cells and then runs off the board.
    const std::vector<std::vector<int>> badCells = {
        {-1, 0, 1, 10}, {0, 100, 1, 10}, {0, 1, 1000, 10}, {0, 1, 10, INT_MIN}, {98, 99, 100, 101}};
    for (const auto& cells : badCells)
    {
        EXPECT_FALSE(rule->IsEnableWall(cells.data(), 0));
        EXPECT_FALSE(rule->SetWall(cells.data(), 0));
        EXPECT_FALSE(rule->IsEnableWallPath(cells.data(), 0, {0}));
        EXPECT_FALSE(rule->PutWall(cells.data(), 0, {0}));
    }
    // Covers the refused calls above in one go: none of them may have left a partial mark.
    EXPECT_EQ(Marks(), before);

    int cells[4] = {7, 7, 7, 7};
    for (const auto& g : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {10, 5}, {5, 10}, {-1, 5}})
        EXPECT_FALSE(MxRunmanRule::GetWallCells(g.first, g.second, cells));
    EXPECT_FALSE(MxRunmanRule::GetWallCells(5, 5, nullptr));
    // The highest and lowest valid points, (9, 9) and (1, 1), also pin down the order BL, TL, TR,
    // BR.
    ASSERT_TRUE(MxRunmanRule::GetWallCells(9, 9, cells));
    EXPECT_EQ(std::vector<int>(cells, cells + 4), (std::vector<int>{88, 98, 99, 89}));
    ASSERT_TRUE(MxRunmanRule::GetWallCells(1, 1, cells));
    EXPECT_EQ(std::vector<int>(cells, cells + 4), (std::vector<int>{0, 10, 11, 1}));
}

TEST_F(RunmanRuleTest, ResetClearsWallsAndBoardsAreIndependentValues)
{
    ASSERT_TRUE(Put({5, 5, 0}));
    // Taken while the wall stands, so that the Reset below shows whether the two boards share any
    // state. Cell 44 lies beside the wall's lower half.
    MxRunmanRule copy = *rule;
    MxRunmanRule fresh;
    EXPECT_EQ(fresh.GetAttr(44), 0) << "a new board has no walls";
    rule->Reset();
    EXPECT_EQ(Marks(), std::vector<int>(100, 0));
    EXPECT_NE(copy.GetAttr(44), 0) << "a copy keeps its own walls";
}

// Records what the manager asks of its layer.
class FakeWallLayer : public MxRunmanWallMgr::Layer
{
public:
    void* AddTemplate(const std::string& picture, int z) override
    {
        if (picture == missing)
            return nullptr;
        templates.push_back({picture, z});
        return &templates.back();
    }
    // templ must be a pointer handed out by AddTemplate. The copy takes over the picture name but
    // has its own z.
    void* AddCopy(void* templ, int z) override
    {
        copies.push_back({static_cast<Entry*>(templ)->picture, z});
        return &copies.back();
    }

    struct Entry
    {
        std::string picture;
        int z;
    };
    // Deques would do; reserve keeps the handed-out pointers stable.
    FakeWallLayer()
    {
        // The pointers hold only while the vectors stay within these sizes, as growing further
        // would move the entries. A full Init adds 15 templates, so there is room for two on one
        // layer.
        templates.reserve(32);
        copies.reserve(64);
    }
    std::vector<Entry> templates;
    std::vector<Entry> copies;
    std::string missing;
};

class RunmanWallMgrTest : public ::testing::Test
{
protected:
    MxRunmanWallMgr manager;
    MxRunmanWallMgr* mgr = &manager;
};

TEST_F(RunmanWallMgrTest, EveryUnionOfSidesHasItsPicture)
{
    FakeWallLayer layer;
    ASSERT_TRUE(mgr->Init(&layer, 8));
    ASSERT_EQ(layer.templates.size(), 15u);
    for (const auto& entry : layer.templates)
        EXPECT_EQ(entry.z, 8);

    // Each side has a bit that the others lack, so the 15 non-empty subsets give 15 different
    // marks. Sides may share bits: 0x007 | 0x049 is 0x04F, not the sum 0x050.
    const int sides[4] = {0x007, 0x049, 0x124, 0x1C0};
    for (int subset = 1; subset < 16; ++subset)
    {
        int mark = 0;
        for (int s = 0; s < 4; ++s)
        {
            if (subset & (1 << s))
                mark |= sides[s];
        }
        auto* sprite = static_cast<FakeWallLayer::Entry*>(mgr->GetSprite(mark, 8));
        ASSERT_NE(sprite, nullptr) << mark;
        EXPECT_EQ(sprite->picture, MxRunmanWallMgr::GetPictureName(mark));
        EXPECT_EQ(sprite->z, 8);
    }
    EXPECT_EQ(MxRunmanWallMgr::GetPictureName(0x049), "runman/wall073.png");
    // None of these is a union of whole sides: 0 has no side, 0x002 is only part of 0x007, and
    // 0x010 belongs to no side, which also rules out 0x1FF and -1.
    for (int mark : {0, 0x002, 0x010, 0x1FF, -1})
        EXPECT_EQ(mgr->GetSprite(mark, 8), nullptr) << mark;
}

TEST_F(RunmanWallMgrTest, MissingPictureFailsAndClearForgets)
{
    FakeWallLayer layer;
    layer.missing = "runman/wall365.png";
    EXPECT_FALSE(mgr->Init(&layer, 8));
    EXPECT_FALSE(mgr->Init(nullptr, 8));
    // The layer did not refuse the picture for 0x007, yet no sprite may come from a manager whose
    // Init failed.
    EXPECT_EQ(mgr->GetSprite(0x007, 8), nullptr);

    layer.missing.clear();
    ASSERT_TRUE(mgr->Init(&layer, 8));
    EXPECT_NE(mgr->GetSprite(0x007, 8), nullptr);
    mgr->Clear();
    EXPECT_EQ(mgr->GetSprite(0x007, 8), nullptr);
    // Valid picture numbers are 0 to 14; the neighbours on both ends give -1.
    EXPECT_EQ(MxRunmanWallMgr::GetMarkValue(-1), -1);
    EXPECT_EQ(MxRunmanWallMgr::GetMarkValue(15), -1);
}
} // namespace
