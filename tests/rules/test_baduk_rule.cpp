/*
 * Tests the Go board rules and the turn history, alone and together: captures, ko, handicap,
 * territory, scoring, undo and the saved text form. The rule tests write stones straight onto a
 * board and look at the outcome, while the flow tests go through BadukGame, which keeps a rule
 * object, a history and a ko point in step. A move there is pushed to the history first, then its
 * captures are resolved, and only then are the resulting board and ko copied into the new entry.
 * Undo depends on that order, because it restores whatever the previous entry stored. A longer
 * seeded test compares the captures made by ResolveCapture with the marks of the separate checking
 * methods.
 */
#include "baduk/MxBadukHistory.h"
#include "baduk/MxBadukRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
// White is 1 and black is 2, with 0 for an empty point. The tests also write these as plain
// numbers in boards and saved text, so the values cannot change freely.
constexpr uint8_t W = MxBadukRule::UNIT_WHITE;
constexpr uint8_t B = MxBadukRule::UNIT_BLACK;

// Points run along the rows, 0 to 360: P(5, 5) is 5 + 19 * 5 = 100. Nothing is range-checked here,
// so P(19, 0) would give the same point as P(0, 1).
int P(int x, int y)
{
    return x + 19 * y;
}

struct stStone
{
    int x;
    int y;
    uint8_t colour;
};

// Writes stones without resolving captures, so a group may be left with no liberties. A failed
// ASSERT leaves only this helper; the calling test goes on.
void PutStones(MxBadukRule& rule, const std::vector<stStone>& stones)
{
    for (const stStone& s : stones)
        ASSERT_TRUE(rule.SetUnit(s.x, s.y, s.colour));
}

// Plays the way the Go scene does: place, record, resolve captures, store the board and ko.
struct BadukGame
{
    MxBadukRule rule;
    MxBadukHistory history;
    int ko = -1;
    bool setUp = false; // stones put behind the history's back: the board cannot match it

    // Adds stones that no turn accounts for, which switches Check() off until the next Start().
    // They still reach the stored boards, since Play() copies the whole board into each entry.
    void Put(const std::vector<stStone>& stones)
    {
        PutStones(rule, stones);
        setUp = true;
    }

    void Check() const
    {
        if (!setUp)
            rule.DebugCheck(history);
    }

    enum Result { PLACED, OCCUPIED, KO_REFUSED };

    void Start(int setting)
    {
        rule.Reset();
        history.Reset();
        ko = -1;
        setUp = false;
        // Only settings that place stones get an entry. All the stones share one black turn,
        // recorded at point 60, which is P(3, 3), a stone each of these settings has. That single
        // entry is what gives white the next move; with no stones the history stays empty and
        // black begins.
        if (rule.SetHandicapStone(setting) > 0)
        {
            MxBadukHistory::stElement entry;
            entry.SetMove(B, 60);
            std::memcpy(entry.board, rule.GetBoard(), sizeof(entry.board));
            history.PushBackTurn(entry);
        }
        Check();
    }

    // Both refusals come before anything is changed, so a refused move leaves the board, the
    // history and the turn as they were. A self-capture is not refused: it returns PLACED and uses
    // up the turn.
    Result Play(int x, int y, std::vector<int>* removed = nullptr)
    {
        const int point = P(x, y);
        if (rule.IsExistUnit(point))
            return OCCUPIED;
        if (point == ko)
            return KO_REFUSED;
        // Has to be read before the push, because the new entry hands the turn to the other
        // colour.
        const uint8_t colour = history.GetTurnColour();
        rule.SetUnit(point, colour);
        MxBadukHistory::stElement entry;
        entry.SetMove(colour, point);
        history.PushBackTurn(entry);
        ko = rule.ResolveCapture(point, removed);
        // The entry was pushed without its board and ko, which are known only after the captures.
        // Filling them in here makes the stored board the position after the move, with captured
        // stones already gone.
        MxBadukHistory::stElement* last = history.GetLastTurnElement();
        last->koPoint = ko;
        std::memcpy(last->board, rule.GetBoard(), sizeof(last->board));
        Check();
        return PLACED;
    }

    // Each entry holds the position after its own move, so undoing one means dropping it and
    // loading the entry beneath. With none beneath, the board is emptied, which also removes
    // stones added by Put(). On an empty history nothing happens.
    void Back()
    {
        if (!history.PopBackTurn())
            return;
        const MxBadukHistory::stElement* last = history.GetLastTurnElement();
        if (!last)
        {
            rule.Reset();
            ko = -1;
            return;
        }
        rule.SetBoard(last->board);
        // The ko lives both here and in the rule, and both copies must go back with the board.
        // Otherwise Play() would refuse by the ko of the move just undone.
        ko = last->koPoint;
        rule.SetKoPoint(ko);
        Check();
    }
};

// Returns a copy, so that a position can be kept and compared after the rule has moved on.
std::vector<uint8_t> Board(const MxBadukRule& rule)
{
    return std::vector<uint8_t>(rule.GetBoard(), rule.GetBoard() + 361);
}
} // namespace

TEST(BadukRule, NeighbourTableHasOnlyOnBoardNeighbours)
{
    MxBadukRule rule;
    // Each expected value is a sum of direction bits: 1 for x - 1, 2 for x + 1, 4 for y + 1 and 8
    // for y - 1. The corner (0, 0) has only x + 1 and y + 1, giving 6, and a point away from the
    // edges has all four, giving 15.
    const std::vector<std::pair<int, int>> cases = {
        {P(0, 0), 2 | 4},     {P(18, 0), 1 | 4},      {P(0, 18), 2 | 8},     {P(18, 18), 1 | 8},
        {P(5, 0), 1 | 2 | 4}, {P(0, 7), 2 | 4 | 8},   {P(18, 7), 1 | 4 | 8}, {P(7, 18), 1 | 2 | 8},
        {P(9, 9), 15},        {361, 0},               {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rule.GetMove(c.first), c.second) << "point " << c.first;
    // By arithmetic alone (19, 0) would become point 19, which is (0, 1) on the board. The form
    // with two coordinates must therefore check each one before joining them.
    EXPECT_EQ(rule.GetMove(19, 0), 0);
    EXPECT_EQ(rule.GetMove(0, -1), 0);
}

TEST(BadukRule, OffBoardReadsEmptyAndIsNeverWritten)
{
    MxBadukRule rule;
    EXPECT_FALSE(rule.SetUnit(361, W));
    EXPECT_FALSE(rule.SetUnit(-1, W));
    EXPECT_FALSE(rule.SetUnit(19, 0, W));
    EXPECT_FALSE(rule.SetUnit(0, 19, W));
    EXPECT_FALSE(rule.SetUnit(0, 3)) << "only 0, 1 and 2 are stone values";
    EXPECT_EQ(rule.GetUnit(0), 0);
    EXPECT_EQ(rule.GetUnit(361), 0);
    EXPECT_EQ(rule.GetUnit(-5), 0);
    EXPECT_EQ(rule.GetUnit(19, 0), 0);
    EXPECT_EQ(rule.GetUnit(0, 19), 0);
    EXPECT_EQ(rule.GetUnit(-1, 0), 0);
    rule.SetTileBit(400, true);
    rule.SetTileBit(-1, true);
    EXPECT_TRUE(rule.GetDiedStone().empty());
    // An off-board point must not pass for an empty one in a territory fill.
    EXPECT_FALSE(rule.CheckTile(19, 0, 0, 1));
    EXPECT_FALSE(rule.CheckTile(-1, 0, 0, 1));
    EXPECT_FALSE(rule.DiedStoneForAccount(400));
    // Starts with a leftover value to show that ResolveCapture empties the list even when it
    // refuses the point.
    std::vector<int> removed = {1};
    EXPECT_EQ(rule.ResolveCapture(400, &removed), -1);
    EXPECT_TRUE(removed.empty());
}

TEST(BadukRule, CheckTileFillsOneColourIntoItsDirectionGroup)
{
    MxBadukRule rule;
    // The first three white stones touch along rows and columns. The one on (2, 2) meets them only
    // diagonally, so the fill must leave it out.
    PutStones(rule, {{0, 0, W}, {1, 0, W}, {1, 1, W}, {2, 2, W}, {0, 1, B}});
    EXPECT_TRUE(rule.CheckTile(0, 0, W, 1));
    EXPECT_FALSE(rule.CheckTile(1, 0, W, 1)) << "already marked";
    EXPECT_FALSE(rule.CheckTile(0, 1, W, 2)) << "wrong colour";
    EXPECT_EQ(rule.GetDiedStone(), (std::vector<int>{P(0, 0), P(1, 0), P(1, 1)}));
    // Marks last from one call to the next, which is why the second fill from (1, 0) was refused.
    // They have to be cleared before a new search.
    rule.ClearCondition();
    EXPECT_TRUE(rule.GetDiedStone().empty());
}

TEST(BadukRule, LibertyAndNeighbourCounts)
{
    MxBadukRule rule;
    PutStones(rule, {{1, 0, W}, {0, 1, B}});
    EXPECT_TRUE(rule.IsExistUnit4Diretion(P(0, 0))) << "the corner has only two neighbours";
    EXPECT_FALSE(rule.IsExistUnit4Diretion(P(1, 1)));
    int white = 0;
    int black = 0;
    // The counters are added to, not set. Each of the two points has one white and one black
    // neighbour, so after both calls each counter holds 2; a caller wanting a single point must
    // start from zero.
    rule.GetUnit4Diretion(P(0, 0), white, black);
    rule.GetUnit4Diretion(P(1, 1), white, black);
    EXPECT_EQ(white, 2);
    EXPECT_EQ(black, 2);
}

// One position with the move that is played into it. The removed points are compared as an exact
// list, so they must stand in ascending order, and a ko of -1 means there is none.
struct stCaptureCase
{
    const char* name;
    std::vector<stStone> stones;
    stStone move;
    std::vector<int> removed;
    int ko;
};

TEST(BadukRule, ResolveCaptureTable)
{
    // Exactly one captured enemy stone sets the ko point, even where the capturing stone has other
    // liberties, as in the first row. Two captured stones set none, whether joined or apart, and
    // neither does a lone stone that removes itself. Enemy stones are taken before the mover's own
    // liberties count, so a move that captures is not a self-capture.
    const std::vector<stCaptureCase> cases = {
        {"corner single stone sets ko", {{0, 0, W}, {1, 0, B}}, {0, 1, B}, {P(0, 0)}, P(0, 0)},
        {"two stones in a row: no ko", {{0, 0, W}, {1, 0, W}, {2, 0, B}, {0, 1, B}}, {1, 1, B}, {P(0, 0), P(1, 0)}, -1},
        {"two separate single stones: no ko",
         {{0, 0, W}, {2, 0, W}, {3, 0, B}, {0, 1, B}, {2, 1, B}},
         {1, 0, B},
         {P(0, 0), P(2, 0)},
         -1},
        {"group touching the stone on two sides is taken once",
         {{4, 4, W}, {4, 5, W}, {5, 5, W}, {3, 4, B}, {4, 3, B}, {3, 5, B}, {4, 6, B}, {5, 6, B}, {6, 5, B}},
         {5, 4, B},
         {P(4, 4), P(4, 5), P(5, 5)},
         -1},
        {"group with a liberty survives", {{0, 0, W}, {1, 0, W}, {2, 0, B}}, {0, 1, B}, {}, -1},
        {"single stone into no liberty removes itself", {{1, 0, W}, {0, 1, W}}, {0, 0, B}, {P(0, 0)}, -1},
        {"self-capture takes the mover's whole group",
         {{0, 0, B}, {0, 1, B}, {1, 0, W}, {1, 1, W}, {1, 2, W}, {0, 3, W}},
         {0, 2, B},
         {P(0, 0), P(0, 1), P(0, 2)},
         -1},
        {"a capturing move without liberty is not self-capture",
         {{1, 0, W}, {0, 1, W}, {2, 0, B}, {1, 1, B}, {0, 2, B}},
         {0, 0, B},
         {P(1, 0), P(0, 1)},
         -1},
        {"ko shape: single capture into no liberty",
         {{1, 0, W}, {0, 1, W}, {2, 1, W}, {1, 2, W}, {2, 0, B}, {3, 1, B}, {2, 2, B}},
         {1, 1, B},
         {P(2, 1)},
         P(2, 1)},
    };
    for (const stCaptureCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MxBadukRule rule;
        PutStones(rule, c.stones);
        ASSERT_TRUE(rule.SetUnit(c.move.x, c.move.y, c.move.colour));
        std::vector<int> removed;
        EXPECT_EQ(rule.ResolveCapture(P(c.move.x, c.move.y), &removed), c.ko);
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(rule.GetKoPoint(), c.ko);
        for (int p : c.removed)
            EXPECT_EQ(rule.GetUnit(p), 0);
        // After a self-capture the played point is itself among the removed ones, so it must read
        // empty instead of holding the mover's stone.
        const bool selfCaptured = std::find(c.removed.begin(), c.removed.end(), P(c.move.x, c.move.y)) != c.removed.end();
        EXPECT_EQ(rule.GetUnit(c.move.x, c.move.y), selfCaptured ? 0 : c.move.colour);
    }
}

TEST(BadukRule, CheckDiedStoneMarksOnlyOpponentStones)
{
    MxBadukRule rule;
    PutStones(rule, {{0, 0, W}, {1, 0, B}, {0, 1, B}});
    rule.CheckDiedStone(P(0, 1));
    EXPECT_EQ(rule.GetDiedStone(), std::vector<int>{P(0, 0)});
    EXPECT_EQ(rule.GetUnit(0, 0), W) << "marking alone removes nothing";
    // Starts a fresh set of marks. Black's stone on (0, 1) still has liberties, so the white stone
    // marked before disappears from the list and nothing takes its place.
    rule.CheckSelfDiedStone(P(0, 1));
    EXPECT_TRUE(rule.GetDiedStone().empty());
    rule.CheckDiedStone(P(5, 5));
    EXPECT_TRUE(rule.GetDiedStone().empty()) << "an empty point captures nothing";
}

TEST(BadukRule, FullBoardCaptureRecursesOverTheWholeBoard)
{
    MxBadukRule rule;
    // SetUnit neither captures nor refuses an occupied point, so the board can be filled
    // completely and one white stone then replaced by a black one. That leaves 360 joined white
    // stones without a liberty, the largest group a move can take.
    for (int p = 0; p < 361; ++p)
        rule.SetUnit(p, W);
    rule.SetUnit(P(9, 9), B);
    std::vector<int> removed;
    EXPECT_EQ(rule.ResolveCapture(P(9, 9), &removed), -1);
    EXPECT_EQ(removed.size(), 360u);
    EXPECT_EQ(rule.GetCountUnitWhite(), 0);
    EXPECT_EQ(rule.GetCountUnitBlack(), 1);
}

TEST(BadukGameFlow, KoIsRefusedOnceThenAllowedAgain)
{
    BadukGame game;
    game.Start(0);
    // Black to move (empty history); white's ko stone at (2, 1), black's ring ready.
    game.Put({{1, 0, W}, {0, 1, W}, {2, 1, W}, {1, 2, W}, {2, 0, B}, {3, 1, B}, {2, 2, B}});
    // Black's stone fills the last liberty of white's stone on (2, 1). It has no open neighbour of
    // its own until that stone is removed, which is the classic ko shape.
    ASSERT_EQ(game.Play(1, 1), BadukGame::PLACED);
    EXPECT_EQ(game.ko, P(2, 1));
    EXPECT_EQ(game.history.GetLastTurnElement()->koPoint, P(2, 1));
    EXPECT_FALSE(game.rule.IsEnablePlace(P(2, 1)));

    EXPECT_EQ(game.Play(2, 1), BadukGame::KO_REFUSED) << "white may not retake at once";
    EXPECT_EQ(game.history.GetCount(), 1) << "a refused move leaves the turn with white";
    EXPECT_EQ(game.Play(1, 1), BadukGame::OCCUPIED);

    // Two moves elsewhere are needed: white's ends the ko, and black's gives the turn back to
    // white, who may then retake.
    ASSERT_EQ(game.Play(10, 10), BadukGame::PLACED); // white elsewhere clears the ko
    EXPECT_EQ(game.ko, -1);
    ASSERT_EQ(game.Play(11, 10), BadukGame::PLACED); // black elsewhere
    std::vector<int> removed;
    ASSERT_EQ(game.Play(2, 1, &removed), BadukGame::PLACED); // white retakes
    EXPECT_EQ(removed, std::vector<int>{P(1, 1)});
    // The retake captures a single stone as well, so the ko passes to the point black has just
    // lost.
    EXPECT_EQ(game.ko, P(1, 1));
}

TEST(BadukGameFlow, SelfCaptureRemovesTheGroupAndPassesTheTurn)
{
    BadukGame game;
    game.Start(0);
    game.Put({{1, 0, W}, {0, 1, W}});
    std::vector<int> removed;
    // Black fills the corner between two white stones, captures nothing and has no liberty, so the
    // stone is removed again. The move still counts as a turn.
    ASSERT_EQ(game.Play(0, 0, &removed), BadukGame::PLACED);
    EXPECT_EQ(removed, std::vector<int>{0});
    EXPECT_EQ(game.rule.GetUnit(0, 0), 0);
    EXPECT_EQ(game.history.GetTurnColour(), W);
    EXPECT_EQ(game.history.GetLastTurnElement()->board[0], 0) << "the stored board has the group removed";
}

TEST(BadukGameFlow, UndoRestoresCapturedStoneAndPreviousKo)
{
    BadukGame game;
    game.Start(0);
    // These stones have no entries of their own. Undo brings back the captured one on (2, 1) only
    // because each entry stores the whole board.
    game.Put({{1, 0, W}, {0, 1, W}, {2, 1, W}, {1, 2, W}, {2, 0, B}, {3, 1, B}, {2, 2, B}});
    ASSERT_EQ(game.Play(15, 15), BadukGame::PLACED); // black
    const std::vector<uint8_t> firstBoard = Board(game.rule);
    ASSERT_EQ(game.Play(16, 16), BadukGame::PLACED); // white
    const std::vector<uint8_t> whiteBoard = Board(game.rule);
    ASSERT_EQ(game.Play(1, 1), BadukGame::PLACED); // black takes the ko stone
    ASSERT_EQ(game.ko, P(2, 1));

    // Loads the entry of white's move on (16, 16), stored before the capture. Two entries remain,
    // so black is to move again.
    game.Back();
    EXPECT_EQ(Board(game.rule), whiteBoard);
    EXPECT_EQ(game.rule.GetUnit(2, 1), W) << "the captured stone is back";
    EXPECT_EQ(game.ko, -1);
    EXPECT_EQ(game.history.GetTurnColour(), B);
    game.Back();
    EXPECT_EQ(Board(game.rule), firstBoard);
    EXPECT_EQ(game.rule.GetUnit(15, 15), B);
    EXPECT_EQ(game.rule.GetUnit(16, 16), 0);
    game.Back();
    EXPECT_EQ(game.rule.GetCountUnitBlack() + game.rule.GetCountUnitWhite(), 0) << "empty history: empty board";
    game.Back(); // nothing left: no effect
    EXPECT_EQ(game.history.GetCount(), 0);
}

TEST(BadukGameFlow, InvariantNamesABoardThatLeftTheHistory)
{
    BadukGame game;
    game.Start(2);
    // White's stone on (0, 0) is taken by black's (0, 1) and (1, 0); black's (18, 18) takes itself.
    const std::vector<std::pair<int, int>> moves = {{0, 0}, {0, 1}, {18, 17}, {1, 0}, {17, 18}, {18, 18}, {5, 5}};
    for (const auto& xy : moves)
        ASSERT_EQ(game.Play(xy.first, xy.second), BadukGame::PLACED);
    ASSERT_EQ(game.rule.GetUnit(0, 0), 0);
    ASSERT_EQ(game.rule.GetUnit(18, 18), 0) << "black's stone took itself";
    ASSERT_EQ(game.rule.GetUnit(5, 5), W);
    // An empty text means that the board and the history agree. The cases below each damage a
    // copy, so one fault cannot affect the next.
    EXPECT_EQ(game.rule.CheckInvariant(game.history), "");

    MxBadukRule removed = game.rule;
    ASSERT_TRUE(removed.SetUnit(5, 5, 0));
    EXPECT_EQ(removed.CheckInvariant(game.history), "point 100 holds empty, the history says white");

    // Entry 2 is black's move on (0, 1), point 19. With white written there, the stone added since
    // entry 1 no longer has the mover's colour. Entry 3 would then differ as well, but the
    // earliest faulty entry is the one named.
    MxBadukHistory recoloured = game.history;
    recoloured.GetTurnElement(2)->board[P(0, 1)] = W;
    EXPECT_EQ(game.rule.CheckInvariant(recoloured),
              "entry 2 adds a white stone on point 19 for a black move on 19");

    // White's corner stone has been on the board since entry 1 and is still there in entry 3. A
    // stone may appear or be removed between two entries, but not change its colour.
    MxBadukHistory turned = game.history;
    turned.GetTurnElement(3)->board[P(0, 0)] = B;
    EXPECT_EQ(game.rule.CheckInvariant(turned), "entry 3 turns point 0 from white to black");

    // Here the stored board is right and the move is wrong: the stone appeared on point 0, while
    // the move now names (9, 9), which is 9 + 19 * 9 = 180.
    MxBadukHistory moved = game.history;
    moved.GetTurnElement(1)->SetMove(W, P(9, 9));
    EXPECT_EQ(game.rule.CheckInvariant(moved), "entry 1 adds a white stone on point 0 for a white move on 180");
}

TEST(BadukRule, HandicapStonesFollowTheTable)
{
    // The index is the handicap setting. Settings 0 and 1 place no stones.
    const std::vector<std::vector<std::pair<int, int>>> expected = {
        {},
        {},
        {{3, 3}, {15, 15}},
        {{3, 3}, {3, 15}, {15, 15}},
        {{3, 3}, {3, 15}, {15, 3}, {15, 15}},
        {{3, 3}, {3, 15}, {15, 3}, {15, 15}, {9, 9}},
        {{3, 3}, {3, 15}, {15, 3}, {15, 15}, {3, 9}, {15, 9}},
        {{3, 3}, {3, 15}, {15, 3}, {15, 15}, {3, 9}, {15, 9}, {9, 9}},
        {{3, 3}, {3, 15}, {15, 3}, {15, 15}, {3, 9}, {15, 9}, {9, 9}, {9, 3}},
        {{3, 3}, {3, 15}, {15, 3}, {15, 15}, {3, 9}, {15, 9}, {9, 3}, {9, 15}, {9, 9}},
    };
    for (int setting = 0; setting < 10; ++setting)
    {
        SCOPED_TRACE(setting);
        MxBadukRule rule;
        EXPECT_EQ(rule.SetHandicapStone(setting), static_cast<int>(expected[setting].size()));
        // The total has to match as well as the listed points, or an extra stone elsewhere would
        // go unnoticed.
        EXPECT_EQ(rule.GetCountUnitBlack(), static_cast<int>(expected[setting].size()));
        for (const auto& xy : expected[setting])
            EXPECT_EQ(rule.GetUnit(xy.first, xy.second), B);
    }
    MxBadukRule rule;
    // Settings outside the table place nothing and return 0.
    EXPECT_EQ(rule.SetHandicapStone(10), 0);
    EXPECT_EQ(rule.SetHandicapStone(-3), 0);
}

TEST(BadukGameFlow, HandicapIsBlacksFirstTurnAndWhiteMovesNext)
{
    BadukGame game;
    game.Start(4);
    ASSERT_EQ(game.history.GetCount(), 1);
    // However many stones were placed, the history holds one entry for them, and its point is that
    // of the stone on (3, 3).
    const MxBadukHistory::stElement* first = game.history.GetTurnElement(0);
    EXPECT_EQ(first->GetColour(), B);
    EXPECT_EQ(first->GetPoint(), 60);
    EXPECT_EQ(first->koPoint, -1);
    EXPECT_EQ(game.history.GetTurnColour(), W);
    // Stone counters with 2 handicap stones and two more moves (d = 3).
    game.Start(2);
    ASSERT_EQ(game.Play(10, 10), BadukGame::PLACED);
    EXPECT_EQ(game.rule.GetUnit(10, 10), W);
    ASSERT_EQ(game.Play(11, 10), BadukGame::PLACED);
    // Three turns are recorded, two of them black's. The handicap turn stands for two stones and
    // the other for one, so three are due and three are on the board. White has had one turn and
    // has one stone.
    EXPECT_EQ(game.rule.GetLostStoneBlack(game.history.GetCount(), 2), 0);
    EXPECT_EQ(game.rule.GetLostStoneWhite(game.history.GetCount()), 0);
    game.rule.SetUnit(11, 10, 0); // as if captured
    EXPECT_EQ(game.rule.GetLostStoneBlack(3, 2), 1) << "2 + 1 - black stones on the board";
}

TEST(BadukRule, TerritoryBelongsToTheOnlyColourAroundIt)
{
    MxBadukRule rule;
    rule.CheckHouse(true, true);
    EXPECT_TRUE(rule.GetWhiteHouse().empty());
    EXPECT_TRUE(rule.GetBlackHouse().empty()) << "an empty board has no territory";

    // Two full columns split the board. White closes off columns 0 to 2 and black columns 16 to
    // 18, 3 * 19 = 57 points each, while the area between touches both walls and belongs to
    // nobody.
    for (int y = 0; y < 19; ++y)
    {
        rule.SetUnit(3, y, W);
        rule.SetUnit(15, y, B);
    }
    rule.CheckHouse(true, true);
    EXPECT_EQ(rule.GetWhiteHouse().size(), 57u);
    EXPECT_EQ(rule.GetBlackHouse().size(), 57u);
    EXPECT_EQ(rule.GetWhiteHouse().count(P(0, 0)), 1u);
    EXPECT_EQ(rule.GetBlackHouse().count(P(18, 18)), 1u);
    EXPECT_EQ(rule.GetWhiteHouse().count(P(9, 9)), 0u) << "touches both colours";
    EXPECT_EQ(rule.GetBlackHouse().count(P(9, 9)), 0u);

    // A black group inside white's area makes it nobody's until it is marked dead.
    rule.SetUnit(1, 1, B);
    rule.SetUnit(1, 2, B);
    rule.CheckHouse(true, true);
    EXPECT_TRUE(rule.GetWhiteHouse().empty());
    EXPECT_FALSE(rule.DiedStoneForAccount(P(0, 0))) << "an empty point marks nothing";
    // Naming one stone marks its whole group, so both black stones count as dead.
    ASSERT_TRUE(rule.DiedStoneForAccount(P(1, 1)));
    EXPECT_EQ(rule.GetDiedBlackStone().size(), 2u);
    // Territory is judged from the stones on the board, so the dead ones must come off before the
    // recount. White then gets all 57 points back, including the two they stood on.
    rule.RemoveDiedStoneForAccount();
    rule.CheckHouse(true, false);
    EXPECT_EQ(rule.GetWhiteHouse().size(), 57u);
    EXPECT_EQ(rule.GetDiedBlackStone().size(), 2u) << "the dead set survives a territory recount";

    rule.RestoreDiedStoneForAccount();
    EXPECT_EQ(rule.GetUnit(1, 1), B);
    EXPECT_EQ(rule.GetUnit(1, 2), B);
    EXPECT_TRUE(rule.GetDiedBlackStone().empty());
}

// The rule field is the handicap setting passed to the scoring calls, and a winner of 0 means an
// even score.
struct stScoreCase
{
    int rule;
    const char* text;
    int winner;
};

TEST(BadukRule, ScoreAddsKomiOnlyInTheEvenGameWithKomi)
{
    MxBadukRule rule;
    for (int y = 0; y < 19; ++y)
    {
        rule.SetUnit(3, y, W);
        rule.SetUnit(15, y, B);
    }
    rule.CheckHouse(true, true);
    const int turns = 38; // 19 stones each, none lost
    // Both sides have 57 points and no lost stones, so only komi can separate them. Setting 0
    // gives white 57 + 6.5 = 63.5, and setting 1 gives no komi and ends level.
    const std::vector<stScoreCase> cases = {
        {0, "[white : 63.5] vs [black : 57.0]", W},
        {1, "[white : 57.0] vs [black : 57.0]", 0},
    };
    for (const stScoreCase& c : cases)
    {
        EXPECT_EQ(rule.GetAccountText(turns, c.rule), c.text);
        EXPECT_EQ(rule.GetAccountWinner(turns, c.rule), c.winner);
    }
    // Two black stones lost (two more black turns than stones) hand the even game to white.
    EXPECT_EQ(rule.GetLostStoneBlack(turns + 3, 1), 2);
    // Of 41 turns black has had 21 and white 20, with 19 stones each on the board. Black has lost
    // two and white one, and that difference decides the game. One more turn makes it two each.
    EXPECT_EQ(rule.GetAccountWinner(turns + 3, 1), W);
    EXPECT_EQ(rule.GetAccountWinner(turns + 4, 1), 0) << "two lost on each side: even again";
    EXPECT_FALSE(rule.CheckWin(W));
    EXPECT_FALSE(rule.CheckWin(B));
}

TEST(BadukHistory, TextFormRoundTrip)
{
    MxBadukHistory::stElement entry;
    entry.SetMove(W, 200);
    entry.koPoint = 5;
    entry.board[0] = 1;
    entry.board[1] = 2;
    entry.board[360] = 2;
    const std::string text = MxBadukHistory::ToString(entry);
    // The text starts with the ko point, the colour and the point, each followed by a comma. That
    // is 8 characters here, and the 361 board digits follow without separators.
    ASSERT_EQ(text.substr(0, 8), "5,1,200,");
    ASSERT_EQ(text.size(), 8u + 361u);
    EXPECT_EQ(text.substr(8, 3), "120");

    MxBadukHistory history;
    ASSERT_TRUE(history.PushBackTurn(text));
    const MxBadukHistory::stElement* back = history.GetLastTurnElement();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->move, entry.move);
    EXPECT_EQ(back->koPoint, 5);
    EXPECT_EQ(std::memcmp(back->board, entry.board, 361), 0);
    EXPECT_EQ(history.GetTurnElementString(0), text);
    EXPECT_EQ(history.GetTurnElementString(1), "");
    EXPECT_EQ(history.GetTurnElementString(-1), "");
}

// Only as many points as boardStart lists are compared, so a row can show just the part of the
// board it is about.
struct stTextCase
{
    const char* name;
    std::string text;
    bool accepted;
    std::vector<uint8_t> boardStart; // expected first points when accepted
};

TEST(BadukHistory, SavedTextIsReadDefensively)
{
    // The three leading numbers must be in range and each needs its comma, or nothing is stored.
    // The board is read more loosely. In "9x1" the first two characters count as empty but still
    // take up a point each, so the 1 lands on point 2. In "21 2" reading stops at the space and
    // the rest stays empty.
    const std::vector<stTextCase> cases = {
        {"empty", "", false, {}},
        {"too few numbers", "-1,2", false, {}},
        {"not numbers", "a,b,c,", false, {}},
        {"missing comma after point", "-1,2,60", false, {}},
        {"colour out of range", "-1,3,60,000", false, {}},
        {"point above 360", "-1,2,361,000", false, {}},
        {"negative point", "-1,2,-4,000", false, {}},
        {"ko out of range", "400,2,60,000", false, {}},
        {"overflowing number", "99999999999999,2,60,000", false, {}},
        {"no board: empty board", "-1,2,60,", true, {0, 0, 0}},
        {"short board", "-1,2,60,12", true, {1, 2, 0}},
        {"other characters are empty", "-1,1,0,9x1", true, {0, 0, 1}},
        {"board ends at whitespace", "-1,1,0,21 2", true, {2, 1, 0}},
        {"overlong board is cut", "-1,1,0," + std::string(1000, '1'), true, {1, 1, 1}},
    };
    for (const stTextCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MxBadukHistory history;
        EXPECT_EQ(history.PushBackTurn(c.text), c.accepted);
        EXPECT_EQ(history.GetCount(), c.accepted ? 1 : 0);
        // A refused text adds no entry, so there is no board to look at.
        if (!c.accepted)
            continue;
        const MxBadukHistory::stElement* entry = history.GetTurnElement(0);
        for (size_t i = 0; i < c.boardStart.size(); ++i)
            EXPECT_EQ(entry->board[i], c.boardStart[i]) << "point " << i;
    }
    MxBadukHistory history;
    // Point 360 is the last one. It must be filled from the long text, and the digits after the
    // first 361 are dropped.
    ASSERT_TRUE(history.PushBackTurn("-1,1,0," + std::string(1000, '1')));
    EXPECT_EQ(history.GetTurnElement(0)->board[360], 1);
}

TEST(BadukHistory, EmptyAndOutOfRangeAccess)
{
    MxBadukHistory history;
    MxBadukHistory::stElement entry;
    EXPECT_FALSE(history.PopBackTurn(entry));
    EXPECT_FALSE(history.PopBackTurn());
    EXPECT_EQ(history.GetLastTurnElement(), nullptr);
    EXPECT_EQ(history.GetTurnElement(0), nullptr);
    entry.SetMove(B, 7);
    history.PushBackTurn(entry);
    entry.SetMove(W, 8);
    history.PushBackTurn(entry);
    // With two entries the valid indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(history.GetTurnElement(2), nullptr);
    EXPECT_EQ(history.GetTurnElement(-1), nullptr);
    MxBadukHistory::stElement popped;
    ASSERT_TRUE(history.PopBackTurn(popped));
    EXPECT_EQ(popped.GetColour(), W);
    EXPECT_EQ(popped.GetPoint(), 8);
    history.Reset();
    EXPECT_EQ(history.GetCount(), 0);
    // An empty history means black to move, so a reset also resets the turn.
    EXPECT_EQ(history.GetTurnColour(), B);
}

TEST(BadukRule, SetBoardReadsUnknownValuesAsEmpty)
{
    uint8_t board[361] = {};
    board[0] = 1;
    board[1] = 2;
    board[2] = 7;
    board[3] = 255;
    MxBadukRule rule;
    // A whole-board write turns any value other than 1 or 2 into an empty point instead of
    // refusing the board.
    rule.SetBoard(board);
    EXPECT_EQ(rule.GetUnit(0), W);
    EXPECT_EQ(rule.GetUnit(1), B);
    EXPECT_EQ(rule.GetUnit(2), 0);
    EXPECT_EQ(rule.GetUnit(3), 0);
    rule.SetKoPoint(999);
    EXPECT_EQ(rule.GetKoPoint(), -1);
}

// The chains behind ResolveCapture must give what the flood fills give, through long games with
// captures, self-captures, ko, undo by whole-board writes and stray stone writes between moves.
TEST(BadukRule, ChainCapturesAgreeWithTheFloodFillOverSeededGames)
{
    uint32_t state = 99u;
    // A fixed seed gives the same games on each run, so a failure can be repeated. The shift drops
    // the low bits, which follow short cycles in this kind of generator.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    int captured = 0;
    int selfCaptured = 0;
    for (int game = 0; game < 12; ++game)
    {
        MxBadukRule rule;
        MxBadukRule reference;
        std::vector<std::vector<uint8_t>> boards;
        int last = 180;
        for (int move = 0; move < 600; ++move)
        {
            // Mostly next to the last move, so groups meet and die.
            const int x = std::min(18, std::max(0, last % 19 + static_cast<int>(next() % 5) - 2));
            // Each coordinate moves by -2 to 2 from the last point and is held within 0 to 18.
            // From column 0, for example, the offsets -2, -1 and 0 all give column 0.
            const int y = std::min(18, std::max(0, last / 19 + static_cast<int>(next() % 5) - 2));
            const int point = next() % 8 == 0 ? static_cast<int>(next() % 361) : x + 19 * y;
            // Set even when the point is then skipped, so the walk goes on from there. One point
            // in eight is drawn from the whole board.
            last = point;
            if (rule.IsExistUnit(point) || point == rule.GetKoPoint())
                continue;
            const uint8_t colour = move % 2 == 0 ? B : W;
            // The reference takes over the board before each move, so a difference always belongs
            // to the move being compared and never to an earlier one.
            reference.SetBoard(rule.GetBoard());
            reference.SetUnit(point, colour);
            reference.CheckDiedStone(point);
            std::vector<int> expected = reference.GetDiedStone();
            // The ko is worked out from the enemy stones alone, before the list may be replaced by
            // a self-capture. A lone stone that removes itself must not set one.
            int expectedKo = expected.size() == 1 ? expected.front() : -1;
            if (expected.empty())
            {
                // Looked at only when nothing was captured, since taking a stone gives the mover a
                // liberty.
                reference.CheckSelfDiedStone(point);
                expected = reference.GetDiedStone();
            }
            std::vector<int> removed;
            rule.SetUnit(point, colour);
            ASSERT_EQ(rule.ResolveCapture(point, &removed), expectedKo) << "game " << game << " move " << move;
            ASSERT_EQ(removed, expected) << "game " << game << " move " << move;
            captured += static_cast<int>(removed.size());
            selfCaptured += std::count(removed.begin(), removed.end(), point) > 0;
            boards.push_back(Board(rule));
            // One roll in sixteen goes back one board, once more than two are stored. Another
            // writes a random value from 0 to 2 on a random point, which may add, recolour or
            // remove a stone without resolving captures. Both change the board outside normal
            // play.
            const uint32_t roll = next() % 16;
            if (roll == 0 && boards.size() > 2)
            {
                boards.pop_back();
                rule.SetBoard(boards.back().data());
                // The saved boards carry no ko, so it is cleared instead of being left over from
                // the move taken back.
                rule.SetKoPoint(-1);
            }
            else if (roll == 1)
                rule.SetUnit(static_cast<int>(next() % 361), static_cast<uint8_t>(next() % 3));
        }
    }
    EXPECT_GT(captured, 200) << "the games must capture for the comparison to mean anything";
    EXPECT_GT(selfCaptured, 0);
}

TEST(BadukRule, PlaceStoneReturnsTheCapturesWithoutAVector)
{
    MxBadukRule rule;
    PutStones(rule, {{0, 0, W}, {1, 0, W}, {2, 0, B}, {0, 1, B}});
    // The array must have room for a whole board. The return value tells how many entries at its
    // start were filled.
    int removed[361];
    EXPECT_EQ(rule.PlaceStone(P(1, 1), B, removed), 2);
    EXPECT_EQ(removed[0], P(0, 0));
    EXPECT_EQ(removed[1], P(1, 0));
    EXPECT_EQ(rule.GetKoPoint(), -1);
    EXPECT_EQ(rule.GetUnit(0, 0), 0);
    // The 0 for a refused point is also what a move without captures gives, so a caller who needs
    // to tell them apart must check the point first.
    EXPECT_EQ(rule.PlaceStone(P(1, 1), W, removed), 0) << "an occupied point is refused";
    EXPECT_EQ(rule.GetUnit(1, 1), B);
    EXPECT_EQ(rule.PlaceStone(400, W, removed), 0);
}
