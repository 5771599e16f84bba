/*
 * Checks the rules of a board race driven by stick throws: odds, routes, stacking, captures and
 * the computer's choice. A throw result joins a pending list, GetAIMove picks a piece and target
 * from it, and GetMovePath turns these into a path and the index of the result to spend.
 * GetMoveTogether and GetCaptureUnits then name the other pieces affected. The rule gives answers
 * while the tests change the units themselves, so the order of these steps is up to the caller.
 * Randomness comes from one shared manager, which the fixture seeds before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "bull/MxBullRule.h"
#include "core/MxRandomMgr.h"

namespace
{
using Unit = MxBullRule::stUnit;

// The random manager is a single shared instance, so a fixed seed makes each test repeatable, and
// TearDown replaces the seed source so that it does not carry over into later tests.
class BullRuleTest : public ::testing::Test
{
protected:
    void SetUp() override { MxRandomMgr::GetInstance()->SetFixedSeed(20240611); }
    void TearDown() override { MxRandomMgr::GetInstance()->SetSeedSource({}); }

    // The result is indexed by throw: entry r is where result r leads from this point.
    std::vector<int> Destinations(int point)
    {
        std::vector<int> d;
        std::vector<int> a;
        rule.GetMove(point, d, a);
        return d;
    }

    MxBullRule rule;
};

// Measures in the coordinates used to draw the board. Both arguments index the position table
// directly, so callers must check them first; home, which is -1, must not be passed.
double Distance(int a, int b)
{
    const double dx = g_BullPointPosition[a][0] - g_BullPointPosition[b][0];
    const double dy = g_BullPointPosition[a][1] - g_BullPointPosition[b][1];
    return std::sqrt(dx * dx + dy * dy);
}

// Every throw from every point: the path ends on the table's destination, walks only between
// neighbouring points of the drawn board, takes one step per stick count (fewer only when it
// leaves the board) and reaches the exit 29 only as its last step.
TEST_F(BullRuleTest, EveryThrowFromEveryPointWalksNeighbouringPoints)
{
    for (int point = BULL_POINT_HOME; point < BULL_POINT_ARRIVED; ++point)
    {
        const std::vector<int> list = Destinations(point);
        ASSERT_EQ(list.size(), 6u) << "point " << point;
        for (int r = BULL_BACK_DO; r <= BULL_MO; ++r)
        {
            SCOPED_TRACE(testing::Message() << "point " << point << " result " << r);
            std::vector<int> path;
            int used = -1;
            const bool ok = rule.GetMovePath(point, list[r], { r }, path, used);
            // Home lists a sixth destination for back-do as well, which keeps the list indexed by
            // result, but GetMovePath refuses to walk it.
            if (point == BULL_POINT_HOME && r == BULL_BACK_DO)
            {
                EXPECT_FALSE(ok);
                continue;
            }
            ASSERT_TRUE(ok);
            EXPECT_EQ(used, 0);
            // The path is stored with the final point first, so that a caller can take steps from
            // its back. It is reversed here to read in walking order.
            std::vector<int> steps(path.rbegin(), path.rend());
            ASSERT_FALSE(steps.empty());
            EXPECT_EQ(steps.back(), list[r]);
            if (point == BULL_POINT_HOME)
            {
                // Pieces enter the board so that a result and its landing point are the same
                // number: do lands on 1 and mo on 5.
                EXPECT_EQ(list[r], r);
            }
            const size_t expected = r == BULL_BACK_DO ? 1u : static_cast<size_t>(r);
            // Leaving the board cuts a move short, so the number of steps may be below the throw,
            // as with 19 and gul: 0, then 29, two steps of three.
            if (steps.back() == BULL_POINT_ARRIVED)
            {
                EXPECT_LE(steps.size(), expected);
            }
            else
            {
                EXPECT_EQ(steps.size(), expected);
            }
            for (size_t k = 0; k + 1 < steps.size(); ++k)
                EXPECT_NE(steps[k], BULL_POINT_ARRIVED);
            // Home has no drawn position, so the first step from there is not measured.
            int from = point == BULL_POINT_HOME ? -1 : point;
            for (int to : steps)
            {
                ASSERT_GE(to, 0);
                ASSERT_LT(to, BULL_POINT_COUNT);
                if (from >= 0)
                {
                    // A repeated point would give a distance of 0 and fail the lower bound, while
                    // the upper one catches jumps across the board. The limits follow the drawn
                    // spacing, so a changed layout needs new ones.
                    const double d = Distance(from, to);
                    EXPECT_GT(d, 90.0) << from << " -> " << to;
                    EXPECT_LT(d, 125.0) << from << " -> " << to;
                }
                from = to;
            }
        }
    }
}

// Pins down the points where routes branch. Whether a throw starts on a branching point or merely
// passes it decides the way: from 5 the next step is 20, but from 3 the piece goes 4, 5, 6.
// Back-do also has to choose where two routes meet: 0 goes back to 28, although 19 leads to 0 too.
TEST_F(BullRuleTest, RoutesThatMatter)
{
    struct Case
    {
        int point;
        int result;
        int target;
        std::vector<int> steps;
    } cases[] = {
        { 5, BULL_GUL, 22, { 20, 21, 22 } },           // corner 5 turns onto its diagonal
        { 5, BULL_MO, 24, { 20, 21, 22, 23, 24 } },    // and crosses the centre, not the top
        { 3, BULL_MO, 8, { 4, 5, 6, 7, 8 } },          // passing a corner stays outside
        { 10, BULL_GUL, 22, { 25, 26, 22 } },
        { 22, BULL_GAE, 28, { 27, 28 } },              // the centre takes the short way home
        { 21, BULL_GAE, 23, { 22, 23 } },              // passing the centre goes on to 15
        { 0, BULL_BACK_DO, 28, { 28 } },
        { 15, BULL_BACK_DO, 24, { 24 } },
        { 0, BULL_DO, 29, { 29 } },                    // any forward throw from 0 leaves
        { 19, BULL_GUL, 29, { 0, 29 } },
        { 27, BULL_MO, 29, { 28, 0, 29 } },
        { BULL_POINT_HOME, BULL_YUT, 4, { 1, 2, 3, 4 } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "point " << c.point << " result " << c.result);
        std::vector<int> path;
        int used = -1;
        ASSERT_TRUE(rule.GetMovePath(c.point, c.target, { c.result }, path, used));
        EXPECT_EQ(std::vector<int>(path.rbegin(), path.rend()), c.steps);
    }
}

TEST_F(BullRuleTest, ExitUsesTheSmallestThrowThatReachesIt)
{
    // The expected value is a position in the pending list, not a throw result. From 19 one step
    // reaches 0 and a second reaches the exit, so gae is enough; with gul and gae pending, index 1
    // is spent and the larger throw is kept.
    struct Case
    {
        int point;
        std::vector<int> pending;
        int usedIndex;
    } cases[] = {
        { 19, { BULL_GUL }, 0 },
        { 19, { BULL_GAE, BULL_GUL }, 0 },
        { 19, { BULL_GUL, BULL_GAE }, 1 },
        { 19, { BULL_MO, BULL_GUL }, 1 },             // not the first larger one in the list
        { 19, { BULL_DO, BULL_YUT, BULL_GUL }, 2 },   // do stops on 0, it does not leave
        { 0, { BULL_MO, BULL_DO }, 1 },
    };
    for (const Case& c : cases)
    {
        std::vector<int> path;
        int used = -1;
        ASSERT_TRUE(rule.GetMovePath(c.point, BULL_POINT_ARRIVED, c.pending, path, used));
        EXPECT_EQ(used, c.usedIndex) << "point " << c.point;
        // The path runs backwards, so its front is the point where the piece ends.
        EXPECT_EQ(path.front(), BULL_POINT_ARRIVED);
    }
}

// A target is accepted only if a pending result ends exactly there; lying on the route is not
// enough. From 5, mo passes 21 but stops on 24.
TEST_F(BullRuleTest, MoveRequestsThatNoPendingThrowOffersAreRefused)
{
    struct Case
    {
        int point;
        int target;
        std::vector<int> pending;
    } cases[] = {
        { 5, 21, { BULL_MO } },                    // on the route of mo, but mo ends on 24
        { 5, 24, {} },                             // nothing pending
        { BULL_POINT_HOME, 0, { BULL_BACK_DO } },  // no back-do from home
        { 3, 17, { BULL_DO, BULL_GAE } },          // not a destination at all
        { 29, 29, { BULL_DO } },                   // an arrived piece does not move
        { -2, 1, { BULL_DO } },
        { 7, 9, { 6, -1 } },                       // results that do not exist
    };
    for (const Case& c : cases)
    {
        // The odd starting values reveal any write: a refused request must leave both the path and
        // the used index as the caller had them.
        std::vector<int> path = { 99 };
        int used = 42;
        EXPECT_FALSE(rule.GetMovePath(c.point, c.target, c.pending, path, used)) << c.point << " -> " << c.target;
        EXPECT_EQ(path, std::vector<int>{ 99 });
        EXPECT_EQ(used, 42);
    }
}

TEST_F(BullRuleTest, GetMoveOutOfRange)
{
    struct Case
    {
        int point;
        size_t destinations;
    } cases[] = {
        { INT_MIN, 0 }, { -1000, 0 }, { -2, 0 }, { -1, 6 }, { 0, 6 },
        { 28, 6 },      { 29, 0 },    { 30, 0 }, { 1000, 0 }, { INT_MAX, 0 },
    };
    for (const Case& c : cases)
    {
        std::vector<int> d;
        std::vector<int> a;
        rule.GetMove(c.point, d, a);
        EXPECT_EQ(d.size(), c.destinations) << "point " << c.point;
        EXPECT_TRUE(a.empty()) << "point " << c.point;
    }
    // Appends: the caller's earlier entries stay.
    std::vector<int> d = { 7 };
    std::vector<int> a;
    rule.GetMove(BULL_POINT_HOME, d, a);
    EXPECT_EQ(d, (std::vector<int>{ 7, 0, 1, 2, 3, 4, 5 }));
}

TEST_F(BullRuleTest, ThrowOddsDoNotDependOnTheGauge)
{
    // Four sticks fall in 16 equally likely ways. One turned stick happens in 4 of them: once it
    // is the marked stick, giving back-do, and three times another, giving do. Two turned give 6,
    // three give 4, and four or none give 1 each.
    const double expected[BULL_RESULT_COUNT] = { 1 / 16.0, 3 / 16.0, 6 / 16.0, 4 / 16.0, 1 / 16.0, 1 / 16.0 };
    const int draws = 16000;
    for (int gauge : { 0, 37, 100 })
    {
        int count[BULL_RESULT_COUNT] = {};
        for (int i = 0; i < draws; ++i)
        {
            const int r = rule.GetJockbo(gauge);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, BULL_RESULT_COUNT);
            ++count[r];
        }
        for (int r = 0; r < BULL_RESULT_COUNT; ++r)
        {
            // The tolerance is five standard deviations. For a 1 in 16 result 1000 hits are
            // expected with a deviation of about 31, so counts from roughly 847 to 1153 pass.
            const double sigma = std::sqrt(draws * expected[r] * (1 - expected[r]));
            EXPECT_NEAR(count[r], draws * expected[r], 5 * sigma) << "gauge " << gauge << " result " << r;
        }
    }
    // Gauge values outside 0..100 still give a result.
    for (int gauge : { -5, INT_MIN, INT_MAX })
        for (int i = 0; i < 100; ++i)
        {
            const int r = rule.GetJockbo(gauge);
            EXPECT_GE(r, 0);
            EXPECT_LT(r, BULL_RESULT_COUNT);
        }
}

TEST_F(BullRuleTest, SticksShowTheirResult)
{
    // Number of turned sticks for each result, in the order back-do, do, gae, gul, yut, mo. The
    // first two both turn one stick and differ by which one: stick 0 is the marked one.
    const int turnedCount[BULL_RESULT_COUNT] = { 1, 1, 2, 3, 4, 0 };
    for (int r = 0; r < BULL_RESULT_COUNT; ++r)
    {
        bool markedSeen = false;
        for (int i = 0; i < 200; ++i)
        {
            const std::array<bool, 4> face = rule.GetStickFace(r);
            EXPECT_EQ(std::count(face.begin(), face.end(), true), turnedCount[r]) << "result " << r;
            if (r == BULL_BACK_DO)
            {
                EXPECT_TRUE(face[0]);
            }
            if (r == BULL_DO)
            {
                EXPECT_FALSE(face[0]) << "a lone marked stick reads as back-do";
            }
            markedSeen = markedSeen || face[0];
        }
        // The marked stick takes part in the other results.
        if (r == BULL_GAE || r == BULL_GUL)
        {
            EXPECT_TRUE(markedSeen);
        }
    }
}

TEST_F(BullRuleTest, HomePiecesAreNotOfferedBackDo)
{
    std::vector<int> targets;
    rule.GetMovableTarget(BULL_POINT_HOME, { BULL_BACK_DO, BULL_GAE, BULL_MO }, targets);
    EXPECT_EQ(targets, (std::vector<int>{ 2, 5 }));
    // Cleared between the calls so that the second comparison sees just the targets from point 7:
    // one back to 6 and two on to 9.
    targets.clear();
    rule.GetMovableTarget(7, { BULL_BACK_DO, BULL_GAE }, targets);
    EXPECT_EQ(targets, (std::vector<int>{ 6, 9 }));

    // The second argument says whether the seat has a piece on the board. Back-do is useless when
    // it is the sole pending result and no piece is there; with another result beside it, that one
    // can bring a piece in first.
    EXPECT_TRUE(MxBullRule::IsUselessBackDo({ BULL_BACK_DO }, false));
    EXPECT_FALSE(MxBullRule::IsUselessBackDo({ BULL_BACK_DO }, true));
    EXPECT_FALSE(MxBullRule::IsUselessBackDo({ BULL_BACK_DO, BULL_DO }, false));
    EXPECT_TRUE(MxBullRule::IsOneMoreTime(BULL_YUT));
    EXPECT_TRUE(MxBullRule::IsOneMoreTime(BULL_MO));
    EXPECT_FALSE(MxBullRule::IsOneMoreTime(BULL_GUL));
}

// The position in the vector is what the rule calls take and return as a unit. Four pieces a seat
// are laid out in the order of the seats given, so with seats 0 and 1, unit 6 is seat 1, piece 2.
std::vector<Unit> HomeUnits(std::initializer_list<int> seats)
{
    std::vector<Unit> units;
    for (int seat : seats)
        for (int i = 0; i < BULL_PIECE_COUNT; ++i)
            units.push_back({ seat, i, BULL_POINT_HOME, BULL_POINT_HOME, false });
    return units;
}

// Keeps point and settled equal, as for a piece that is not in the middle of a move. A seat or
// index that is not in the list changes nothing.
void Place(std::vector<Unit>& units, int seat, int index, int point)
{
    for (Unit& u : units)
        if (u.seat == seat && u.index == index)
            u.point = u.settled = point;
}

TEST_F(BullRuleTest, StackedPiecesMoveTogetherAndAreCapturedTogether)
{
    std::vector<Unit> units = HomeUnits({ 0, 1 });
    Place(units, 1, 0, 7);
    Place(units, 1, 2, 7);
    Place(units, 1, 3, 9);
    Place(units, 0, 1, 7); // the mover has just settled on 7

    // Unit 1 is the piece of seat 0 on 7. Units 4 and 6 of seat 1 share that point and are both
    // taken, while unit 7 on 9 is not. GetMoveTogether leaves out the piece asked about, so a
    // caller moves that one itself.
    EXPECT_EQ(MxBullRule::GetCaptureUnits(units, 1), (std::vector<int>{ 4, 6 }));
    EXPECT_EQ(MxBullRule::GetMoveTogether(units, 4), (std::vector<int>{ 6 }));
    // Pieces at home never travel along, and nobody is captured off the board.
    EXPECT_TRUE(MxBullRule::GetMoveTogether(units, 0).empty());
    Place(units, 0, 1, BULL_POINT_ARRIVED);
    EXPECT_TRUE(MxBullRule::GetCaptureUnits(units, 1).empty());
    EXPECT_TRUE(MxBullRule::GetCaptureUnits(units, -1).empty());
    EXPECT_TRUE(MxBullRule::GetCaptureUnits(units, 99).empty());
}

// A seat is finished once all its pieces have the arrived flag; their points still say home here
// and do not matter. With three seats the first finisher does not end the game, the second does.
TEST_F(BullRuleTest, GameEndsWhenOneSeatIsLeft)
{
    std::vector<Unit> units = HomeUnits({ 0, 1, 2 });
    EXPECT_FALSE(MxBullRule::IsGameOver(units));
    for (Unit& u : units)
        if (u.seat == 0)
            u.arrived = true;
    EXPECT_TRUE(MxBullRule::IsTeamArrived(units, 0));
    EXPECT_FALSE(MxBullRule::IsTeamArrived(units, 1));
    EXPECT_FALSE(MxBullRule::IsGameOver(units));
    for (Unit& u : units)
        if (u.seat == 2)
            u.arrived = true;
    EXPECT_TRUE(MxBullRule::IsGameOver(units));
}

// A position for seat 0 to move in; pieces not listed stay at home. The expected piece is named by
// its point, because several pieces at home are equally good choices and their indexes may differ
// between seeds.
struct AiCase
{
    const char* name;
    std::vector<std::pair<int, int>> mine;   // (index, point)
    std::vector<std::pair<int, int>> theirs; // (index, point) of seat 1
    std::vector<int> pending;
    int from; // point of the seat-0 piece that must move
    int target;
};

TEST_F(BullRuleTest, ComputerPrefersCaptureThenShortcutThenStacking)
{
    // In the first row gae could bring the piece on 3 to corner 5, but a piece from home lands on
    // the opponent at 2 and that must win. The back-do row has three pieces at home, which cannot
    // use the throw, so the one on 7 has to move.
    const AiCase cases[] = {
        { "capture beats shortcut", { { 1, 3 } }, { { 0, 2 } }, { BULL_GAE }, BULL_POINT_HOME, 2 },
        { "shortcut", { { 1, 3 }, { 2, 12 } }, {}, { BULL_GAE }, 3, 5 },
        { "stack on own piece", { { 0, 11 }, { 1, 13 } }, {}, { BULL_GAE }, 11, 13 },
        { "capture with the second result", { { 0, 16 } }, { { 0, 18 } }, { BULL_DO, BULL_GAE }, 16, 18 },
        { "back-do moves the piece on the board", { { 3, 7 } }, {}, { BULL_BACK_DO }, 7, 6 },
    };
    // Twenty seeds give different piece orders, so a choice that merely depended on which piece
    // came first would fail in some of them.
    for (const AiCase& c : cases)
        for (uint32_t seed = 1; seed <= 20; ++seed) // the piece order is shuffled
        {
            SCOPED_TRACE(testing::Message() << c.name << " seed " << seed);
            MxRandomMgr::GetInstance()->SetFixedSeed(seed);
            std::vector<Unit> units = HomeUnits({ 0, 1 });
            for (auto [index, point] : c.mine)
                Place(units, 0, index, point);
            for (auto [index, point] : c.theirs)
                Place(units, 1, index, point);
            int unit = -1;
            int target = -1;
            // The assertion has to stop the test on failure, because unit would still be -1 and is
            // used as an index right below.
            ASSERT_TRUE(rule.GetAIMove(units, 0, c.pending, unit, target));
            EXPECT_EQ(units[unit].seat, 0);
            EXPECT_EQ(units[unit].point, c.from);
            EXPECT_EQ(target, c.target);
        }
}

TEST_F(BullRuleTest, ComputerMoveIsAlwaysPlayable)
{
    std::vector<Unit> units = HomeUnits({ 0, 1 });
    Place(units, 0, 0, 14);
    Place(units, 0, 1, 17);
    // This piece still has home as its point, so the flag is the one thing that keeps it from
    // being picked as a piece waiting to enter.
    units[2].arrived = true;
    const std::vector<int> pending = { BULL_GUL, BULL_DO };
    for (uint32_t seed = 1; seed <= 50; ++seed)
    {
        MxRandomMgr::GetInstance()->SetFixedSeed(seed);
        int unit = -1;
        int target = -1;
        ASSERT_TRUE(rule.GetAIMove(units, 0, pending, unit, target));
        EXPECT_FALSE(units[unit].arrived);
        std::vector<int> path;
        int used = -1;
        // The chosen target is fed back through GetMovePath with the same pending list, which ties
        // the two together: whatever the computer picks must be a move the rule accepts.
        EXPECT_TRUE(rule.GetMovePath(units[unit].point, target, pending, path, used)) << "seed " << seed;
    }

    // Nothing to move: a lone back-do with every piece at home or arrived.
    std::vector<Unit> idle = HomeUnits({ 0, 1 });
    int unit = -1;
    int target = -1;
    EXPECT_FALSE(rule.GetAIMove(idle, 0, { BULL_BACK_DO }, unit, target));
    EXPECT_FALSE(rule.GetAIMove(idle, 0, {}, unit, target));
}

// Two computer seats play a whole game through the rule operations, as the scene sequences
// them: it must end, every move must be playable and captured pieces must go home.
TEST_F(BullRuleTest, ComputerGameRunsToTheEnd)
{
    int total = 0;
    for (uint32_t seed : { 3u, 17u, 101u })
    {
        MxRandomMgr::GetInstance()->SetFixedSeed(seed);
        std::vector<Unit> units = HomeUnits({ 0, 2 });
        // Seats 0 and 2 leave a gap on purpose for the unit layout: seat 2 starts at position 4,
        // so a seat number cannot serve as a place in the vector.
        const int seats[] = { 0, 2 };
        int turn = 0;
        int captures = 0;
        // The limit makes a game that cannot finish fail the checks after the loop instead of
        // running on without end.
        for (; turn < 2000 && !MxBullRule::IsGameOver(units); ++turn)
        {
            const int seat = seats[turn % 2];
            if (MxBullRule::IsTeamArrived(units, seat))
                continue;
            std::vector<int> pending;
            bool throwAgain = true;
            while (throwAgain)
            {
                throwAgain = false;
                int r;
                // Yut and mo earn another throw at once, so all results are collected before any
                // piece moves.
                do
                {
                    r = rule.GetJockbo(MxRandomMgr::GetInstance()->GetValue(0, 100));
                    pending.push_back(r);
                } while (MxBullRule::IsOneMoreTime(r));
                while (!pending.empty())
                {
                    // The remaining back-do cannot be used, so the turn ends here. The pending
                    // list is local to the turn and the result is dropped with it.
                    if (MxBullRule::IsUselessBackDo(pending, MxBullRule::IsExistUnitInBoard(units, seat)))
                        break;
                    int unit = -1;
                    int target = -1;
                    ASSERT_TRUE(rule.GetAIMove(units, seat, pending, unit, target));
                    std::vector<int> path;
                    int used = -1;
                    ASSERT_TRUE(rule.GetMovePath(units[unit].point, target, pending, path, used));
                    // The index from GetMovePath fits the list exactly as it was passed in, so the
                    // result is removed before the list changes in any other way.
                    pending.erase(pending.begin() + used);
                    // The stack is looked up while the lead piece still stands on its old point.
                    // Moving that piece first would leave its companions behind.
                    for (int i : MxBullRule::GetMoveTogether(units, unit))
                        units[i].point = units[i].settled = path.front();
                    units[unit].point = units[unit].settled = path.front();
                    // Captures are judged at the new point, so this comes after the move and
                    // before arrived pieces are sent home below.
                    const std::vector<int> captured = MxBullRule::GetCaptureUnits(units, unit);
                    for (int i : captured)
                    {
                        EXPECT_NE(units[i].seat, seat);
                        units[i].point = units[i].settled = BULL_POINT_HOME;
                    }
                    // Arrival becomes a flag and the point goes back to home, so later code has to
                    // test arrived before treating a piece as one waiting to enter.
                    for (Unit& u : units)
                        if (u.point == BULL_POINT_ARRIVED)
                        {
                            u.arrived = true;
                            u.point = u.settled = BULL_POINT_HOME;
                        }
                    // A finished seat gives up its remaining results, which ends the inner loop,
                    // and this is tested ahead of the capture so that it gets no further throw.
                    if (MxBullRule::IsTeamArrived(units, seat))
                        pending.clear();
                    else if (!captured.empty())
                    {
                        // Another throw; the results still pending wait for it.
                        ++captures;
                        throwAgain = true;
                        break;
                    }
                }
            }
        }
        EXPECT_TRUE(MxBullRule::IsGameOver(units)) << "seed " << seed;
        EXPECT_LT(turn, 2000);
        EXPECT_TRUE(MxBullRule::IsTeamArrived(units, 0) || MxBullRule::IsTeamArrived(units, 2));
        total += captures;
    }
    // Without a capture in any of the three games, the branch that sends pieces home and grants
    // another throw would go untested while the other checks still passed.
    EXPECT_GT(total, 0) << "the games should have seen captures";
}
} // namespace
