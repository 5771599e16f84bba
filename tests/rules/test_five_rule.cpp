/*
 * Pins down the five-in-a-row rules: wins, the double-three ban, the six-stone options, and how
 * the board and the move history stay in step. The table tests fill a fresh MxFiveRule for each
 * row and ask it one question. FiveGame joins a rule and a history to play and undo whole moves,
 * which the flow tests use. The history is the reference for the board: CheckInvariant compares
 * the two and returns an empty text when they agree, otherwise a message naming the mismatch.
 */
#include "five/MxFiveHistory.h"
#include "five/MxFiveRule.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr uint8_t W = MxFiveRule::UNIT_WHITE;
constexpr uint8_t B = MxFiveRule::UNIT_BLACK;

// Row by row, 15 points to a row: (7, 7) is 7 + 15 * 7 = 112 and the last point, (14, 14), is 224.
int P(int x, int y)
{
    return x + 15 * y;
}

using Points = std::vector<std::pair<int, int>>;

struct stSetup
{
    Points mine;
    Points theirs;
};

// A failed ASSERT leaves only this helper, which is why it returns void; the calling test records
// the failure and goes on.
void Put(MxFiveRule& rule, const Points& points, uint8_t colour)
{
    for (const auto& xy : points)
        ASSERT_TRUE(rule.SetUnit(xy.first, xy.second, colour));
}

// Plays the way the scene does: refuse an occupied point or a forbidden double three, else
// place, record and test the win.
struct FiveGame
{
    MxFiveRule rule;
    MxFiveHistory history;

    enum Result { OCCUPIED, REFUSED_3X3, PLACED, WON };

    // The order matters. The colour to move comes from the history, so it is read before the push,
    // and both refusals return before anything changes, so the same side stays on turn. The
    // double-three test comes before the win test, so a five that also makes a forbidden double
    // three is refused, not won.
    Result Play(int x, int y)
    {
        const int point = P(x, y);
        if (rule.IsExistUnit(point))
            return OCCUPIED;
        const uint8_t colour = history.GetTurnColour();
        if (rule.IsExixt3x3(point, colour))
            return REFUSED_3X3;
        rule.SetUnit(point, colour);
        history.PushBackTurn(colour, point);
        // Stone and entry must both be in by now; checking between the two steps would find a
        // stone without its move.
        rule.DebugCheck(history);
        // CheckWin does more than answer: on a win it also stores the winner that GetWinner
        // returns.
        return rule.CheckWin(point) ? WON : PLACED;
    }

    // The winner is cleared before the pop, so it goes even when the history is empty and no stone
    // is taken off.
    void Back()
    {
        rule.ClearWinner();
        MxFiveHistory::stElement last;
        if (!history.PopBackTurn(last))
            return;
        rule.SetUnit(last.point, 0);
        rule.DebugCheck(history);
    }
};
} // namespace

// ClearBoard takes the stones off and leaves the four options as set, while Reset puts the options
// back to their defaults: 1 for white, 0 for black.
TEST(FiveRule, ResetRestoresDefaultsAndClearBoardKeepsOptions)
{
    MxFiveRule rule;
    EXPECT_EQ(rule.GetWhite3x3(), 1);
    EXPECT_EQ(rule.GetWhite6Arrange(), 1);
    EXPECT_EQ(rule.GetBlack3x3(), 0);
    EXPECT_EQ(rule.GetBlack6Arrange(), 0);
    rule.SetBlack3x3(1);
    rule.SetWhite6Arrange(0);
    rule.SetUnit(3, 3, B);
    rule.ClearBoard();
    EXPECT_EQ(rule.GetUnit(3, 3), 0);
    EXPECT_EQ(rule.GetBlack3x3(), 1);
    EXPECT_EQ(rule.GetWhite6Arrange(), 0);
    rule.Reset();
    EXPECT_EQ(rule.GetBlack3x3(), 0);
    EXPECT_EQ(rule.GetWhite6Arrange(), 1);
}

// The two-number form has to check x and y before folding them into one index. (15, 0) would fold
// to 15, which is the real point (0, 1), and (-1, 3) would fold to 44, yet both must read as 255.
TEST(FiveRule, OffBoardReads255AndIsNeverWritten)
{
    MxFiveRule rule;
    EXPECT_EQ(rule.GetUnit(225), 255);
    EXPECT_EQ(rule.GetUnit(-1), 255);
    EXPECT_EQ(rule.GetUnit(15, 0), 255);
    EXPECT_EQ(rule.GetUnit(0, 15), 255);
    EXPECT_EQ(rule.GetUnit(-1, 3), 255);
    EXPECT_FALSE(rule.SetUnit(225, B));
    EXPECT_FALSE(rule.SetUnit(15, 0, B));
    EXPECT_FALSE(rule.SetUnit(0, 9)) << "only 0, 1 and 2 are stone values";
    EXPECT_FALSE(rule.IsExistUnit(300));
    EXPECT_EQ(rule.GetMove(300), 0);
    EXPECT_EQ(rule.GetMove(7, 7), 0);
    EXPECT_FALSE(rule.CheckWin(225));
    EXPECT_FALSE(rule.CheckWin(-1));
    EXPECT_FALSE(rule.IsExixt3x3(225, B));
    EXPECT_FALSE(rule.CheckWin(P(7, 7))) << "an empty point wins nothing";
}

// The stone in placed goes down last and is the one CheckWin is asked about; blackSix and whiteSix
// are the option values for that row.
struct stWinCase
{
    const char* name;
    uint8_t colour;
    Points others; // further stones of the same colour
    Points opponent;
    std::pair<int, int> placed;
    int blackSix;
    int whiteSix;
    bool wins;
};

TEST(FiveRule, CheckWinTable)
{
    // Five in a row wins for either colour, six only when that colour's option is 1, and seven not
    // even then. In "black six allowed" the stones run from x = 2 to 7 on row 7, which is six;
    // adding x = 1 makes the losing seven.
    const std::vector<stWinCase> cases = {
        {"black exact five", B, {{3, 7}, {4, 7}, {5, 7}, {6, 7}}, {}, {7, 7}, 0, 1, true},
        {"black five, stone in the middle", B, {{3, 7}, {4, 7}, {6, 7}, {7, 7}}, {}, {5, 7}, 0, 1, true},
        {"black six with the defaults", B, {{2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}}, {}, {7, 7}, 0, 1, false},
        {"black six allowed", B, {{2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}}, {}, {7, 7}, 1, 1, true},
        {"white six with the defaults", W, {{2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}}, {}, {7, 7}, 0, 1, true},
        {"white six switched off", W, {{2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}}, {}, {7, 7}, 0, 0, false},
        {"white seven", W, {{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}}, {}, {7, 7}, 1, 1, false},
        {"black seven", B, {{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}}, {}, {7, 7}, 1, 1, false},
        {"four only", B, {{4, 7}, {5, 7}, {6, 7}}, {}, {7, 7}, 0, 1, false},
        {"five broken by a gap", B, {{2, 7}, {4, 7}, {5, 7}, {6, 7}}, {}, {7, 7}, 0, 1, false},
        {"five broken by an opponent", B, {{3, 7}, {5, 7}, {6, 7}, {8, 7}}, {{4, 7}}, {7, 7}, 0, 1, false},
        {"vertical", B, {{7, 0}, {7, 1}, {7, 2}, {7, 3}}, {}, {7, 4}, 0, 1, true},
        {"diagonal", W, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, {}, {5, 5}, 0, 1, true},
        {"anti-diagonal", B, {{10, 0}, {9, 1}, {8, 2}, {7, 3}}, {}, {6, 4}, 0, 1, true},
        {"five ending at the edge", B, {{10, 14}, {11, 14}, {12, 14}, {13, 14}}, {}, {14, 14}, 0, 1, true},
        {"five at the corner diagonal", W, {{14, 14}, {13, 13}, {12, 12}, {11, 11}}, {}, {10, 10}, 0, 1, true},
        {"five and six on two axes: the five wins", B,
         {{3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}}, {}, {7, 7}, 0, 1, true},
    };
    for (const stWinCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MxFiveRule rule;
        rule.SetBlack6Arrange(c.blackSix);
        rule.SetWhite6Arrange(c.whiteSix);
        Put(rule, c.others, c.colour);
        // Black is 2 and white is 1, so 3 minus a colour gives the other one.
        Put(rule, c.opponent, static_cast<uint8_t>(3 - c.colour));
        ASSERT_TRUE(rule.SetUnit(c.placed.first, c.placed.second, c.colour));
        EXPECT_EQ(rule.CheckWin(P(c.placed.first, c.placed.second)), c.wins);
        // The winner is checked on the losing rows too, where it must stay 0.
        EXPECT_EQ(rule.GetWinner(), c.wins ? c.colour : 0);
    }
}

TEST(FiveRule, WinningLineStartsWithThePlacedStone)
{
    MxFiveRule rule;
    Put(rule, {{3, 3}, {4, 4}, {6, 6}, {7, 7}}, W);
    Put(rule, {{5, 6}, {5, 7}}, W); // a shorter vertical run is not part of the line
    rule.SetUnit(5, 5, W);
    ASSERT_TRUE(rule.CheckWin(P(5, 5)));
    // The order is part of the contract: the placed stone, then outward along the rising
    // direction, then outward along the falling one. The column through (5, 5) holds only three
    // stones, so it adds nothing.
    EXPECT_EQ(rule.GetWinLine(), (std::vector<int>{P(5, 5), P(6, 6), P(7, 7), P(4, 4), P(3, 3)}));
}

// The placed point is still empty when the question is asked; forbidden is the expected answer
// under the default options.
struct st3x3Case
{
    const char* name;
    uint8_t colour;
    Points mine;
    Points theirs;
    std::pair<int, int> placed;
    bool forbidden;
};

TEST(FiveRule, DoubleThreeTable)
{
    // Each line counts the asked point plus its stones on both sides, with one empty gap allowed
    // per line. In the split three, x = 4 and 5, a gap at 6 and the new stone at 7 make three;
    // with x = 3 and 4 there are two gaps, so the walk stops first. A white stone met just past
    // the gap cancels that side: in that row only x = 8 is left, and two stones are no three.
    const std::vector<st3x3Case> cases = {
        {"black open double three", B, {{5, 7}, {6, 7}, {7, 5}, {7, 6}}, {}, {7, 7}, true},
        {"white may make a double three", W, {{5, 7}, {6, 7}, {7, 5}, {7, 6}}, {}, {7, 7}, false},
        {"one three only", B, {{5, 7}, {6, 7}}, {}, {7, 7}, false},
        {"two twos", B, {{6, 7}, {7, 6}}, {}, {7, 7}, false},
        {"four and three is not a double three", B, {{4, 7}, {5, 7}, {6, 7}, {7, 5}, {7, 6}}, {}, {7, 7}, false},
        {"diagonal and anti-diagonal", B, {{5, 5}, {6, 6}, {8, 6}, {9, 5}}, {}, {7, 7}, true},
        {"split three with one gap counts", B, {{4, 7}, {5, 7}, {7, 5}, {7, 6}}, {}, {7, 7}, true},
        {"two gaps do not", B, {{3, 7}, {4, 7}, {7, 5}, {7, 6}}, {}, {7, 7}, false},
        // The gap is shared by the axis and the first direction (x - 1) walks first: its empty
        // neighbour uses the gap, so the mirrored split three is not seen.
        {"mirrored split three loses the gap to the first side", B, {{9, 7}, {10, 7}, {7, 5}, {7, 6}}, {}, {7, 7},
         false},
        {"mirrored split three when the first side is closed", B, {{9, 7}, {10, 7}, {7, 5}, {7, 6}}, {{6, 7}},
         {7, 7}, true},
        {"gap shared across the axis", B, {{4, 7}, {5, 7}, {9, 7}, {7, 5}, {7, 6}}, {}, {7, 7}, true},
        {"without the opponent: a three", B, {{6, 7}, {8, 7}, {7, 5}, {7, 6}}, {}, {7, 7}, true},
        {"opponent beyond the gap zeroes that side", B, {{6, 7}, {8, 7}, {7, 5}, {7, 6}}, {{4, 7}}, {7, 7}, false},
        {"the other side still counts", B, {{8, 7}, {9, 7}, {7, 5}, {7, 6}}, {{6, 7}}, {7, 7}, true},
        {"five that is also a double three is refused", B,
         {{3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 5}, {7, 6}, {5, 5}, {6, 6}}, {}, {7, 7}, true},
        {"three against the edge still counts", B, {{0, 1}, {0, 2}, {1, 0}, {2, 0}}, {}, {0, 0}, true},
    };
    for (const st3x3Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MxFiveRule rule;
        Put(rule, c.mine, c.colour);
        Put(rule, c.theirs, static_cast<uint8_t>(3 - c.colour));
        EXPECT_EQ(rule.IsExixt3x3(P(c.placed.first, c.placed.second), c.colour), c.forbidden);
    }
}

// An option of 1 allows the double three and 0 forbids it, so white starts out free and black does
// not. Colour 0 has no option to look up and gets false.
TEST(FiveRule, DoubleThreeOptionPerColour)
{
    MxFiveRule rule;
    Put(rule, {{5, 7}, {6, 7}, {7, 5}, {7, 6}}, W);
    EXPECT_FALSE(rule.IsExixt3x3(P(7, 7), W));
    rule.SetWhite3x3(0);
    EXPECT_TRUE(rule.IsExixt3x3(P(7, 7), W));
    rule.Reset();
    Put(rule, {{5, 7}, {6, 7}, {7, 5}, {7, 6}}, B);
    EXPECT_TRUE(rule.IsExixt3x3(P(7, 7), B));
    rule.SetBlack3x3(1);
    EXPECT_FALSE(rule.IsExixt3x3(P(7, 7), B));
    EXPECT_FALSE(rule.IsExixt3x3(P(7, 7), 0)) << "no colour, no double three";
}

// Both walks begin one step beyond the given point and leave that point out of the count.
// CheckLine stops at the first empty point: 8 and 9 count, 10 is empty, so the answer is 2.
// CheckLineEx steps over that gap, reaches 11, then meets white at 12 and drops the whole side to
// 0.
TEST(FiveRule, LineWalksStopWhereTheyShould)
{
    MxFiveRule rule;
    Put(rule, {{8, 7}, {9, 7}, {11, 7}}, B);
    rule.SetUnit(12, 7, W);
    EXPECT_EQ(rule.CheckLine(B, 7, 7, 1, 0), 2);
    EXPECT_EQ(rule.CheckLine(B, 7, 7, -1, 0), 0);
    EXPECT_EQ(rule.CheckLine(B, 14, 7, 1, 0), 0) << "off the board at once";
    // The walk skips the first gap and then meets white: nothing counts.
    EXPECT_EQ(rule.CheckLineEx(B, 7, 7, 1, 0), 0);
    // Nothing stands below (7, 7): the first empty point uses up the gap and the second ends the
    // walk.
    EXPECT_EQ(rule.CheckLineEx(B, 7, 7, 0, 1), 0);
}

TEST(FiveGameFlow, RefusedDoubleThreeKeepsTheTurn)
{
    FiveGame game;
    // Black 5,7 / 6,7 / 7,5 / 7,6 with white's answers far away.
    const std::vector<std::pair<int, int>> moves = {{5, 7}, {0, 0}, {6, 7}, {0, 2}, {7, 5}, {0, 4}, {7, 6}, {0, 6}};
    for (const auto& m : moves)
        ASSERT_EQ(game.Play(m.first, m.second), FiveGame::PLACED);
    // Row 7 would hold x = 5, 6, 7 and column 7 would hold y = 5, 6, 7, two open threes at once.
    EXPECT_EQ(game.Play(7, 7), FiveGame::REFUSED_3X3);
    EXPECT_EQ(game.history.GetCount(), 8) << "no entry for a refused move";
    EXPECT_EQ(game.history.GetTurnColour(), B);
    EXPECT_EQ(game.Play(5, 7), FiveGame::OCCUPIED);

    ASSERT_EQ(game.Play(8, 7), FiveGame::PLACED);
    EXPECT_EQ(game.Play(0, 8), FiveGame::PLACED) << "white's stones two apart make no line";
    EXPECT_EQ(game.rule.GetWinner(), 0);
}

TEST(FiveGameFlow, UndoOfTheWinningMoveClearsTheWinner)
{
    FiveGame game;
    const std::vector<std::pair<int, int>> moves = {{3, 3}, {0, 0}, {4, 3}, {0, 1}, {5, 3}, {0, 2}, {6, 3}, {0, 3}};
    for (const auto& m : moves)
        ASSERT_EQ(game.Play(m.first, m.second), FiveGame::PLACED);
    ASSERT_EQ(game.Play(7, 3), FiveGame::WON);
    EXPECT_EQ(game.rule.GetWinner(), B);
    game.Back();
    EXPECT_EQ(game.rule.GetWinner(), 0);
    EXPECT_EQ(game.rule.GetUnit(7, 3), 0);
    EXPECT_EQ(game.history.GetTurnColour(), B);
    // With the stone at (7, 3) gone, x = 3 to 6 remain, and (2, 3) completes the five from the
    // other end.
    ASSERT_EQ(game.Play(2, 3), FiveGame::WON);
    EXPECT_EQ(game.history.GetCount(), 9);
    game.history.Reset();
    game.Back(); // empty history: nothing to undo
    EXPECT_EQ(game.rule.GetUnit(2, 3), B);
}

// A saved entry is colour + 256 * point, so black on 112 is 2 + 28672 = 28674. A push with a point
// past 224 or a colour other than 1 or 2 is refused and leaves the count alone.
TEST(FiveHistory, SavedIntegerFormAndBounds)
{
    MxFiveHistory history;
    EXPECT_TRUE(history.PushBackTurn(B, 112));
    EXPECT_FALSE(history.PushBackTurn(B, 225));
    EXPECT_FALSE(history.PushBackTurn(3, 5));
    ASSERT_EQ(history.GetCount(), 1);
    const MxFiveHistory::stElement* entry = history.GetLastTurnElement();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ToInteger(), 2 + 256 * 112);
    const MxFiveHistory::stElement loaded = MxFiveHistory::stElement::FromInteger(1 + 256 * 224);
    EXPECT_EQ(loaded.colour, 1);
    EXPECT_EQ(loaded.point, 224);
    EXPECT_EQ(loaded.ToInteger(), 1 + 256 * 224);

    // A corrupt saved entry reads a point off the board; the board refuses it.
    const MxFiveHistory::stElement bad = MxFiveHistory::stElement::FromInteger(0x7FFFFFFF);
    MxFiveRule rule;
    EXPECT_FALSE(rule.SetUnit(bad.point, bad.colour));
    EXPECT_EQ(rule.GetUnit(bad.point), 255);

    EXPECT_EQ(history.GetTurnElement(1), nullptr);
    EXPECT_EQ(history.GetTurnElement(-1), nullptr);
    MxFiveHistory::stElement popped;
    EXPECT_TRUE(history.PopBackTurn(popped));
    EXPECT_EQ(popped.point, 112);
    EXPECT_FALSE(history.PopBackTurn(popped));
    EXPECT_EQ(history.GetLastTurnElement(), nullptr);
}

// Entries in the messages count from 0 and points use the folded index: (8, 8) is 128, (10, 7) is
// 115. Each damaged board or history is a copy, so the good game serves all four checks.
TEST(FiveRule, InvariantNamesABoardThatLeftTheHistory)
{
    FiveGame game;
    ASSERT_EQ(game.Play(7, 7), FiveGame::PLACED);
    ASSERT_EQ(game.Play(8, 8), FiveGame::PLACED);
    ASSERT_EQ(game.Play(9, 7), FiveGame::PLACED);
    EXPECT_EQ(game.rule.CheckInvariant(game.history), "");

    MxFiveRule removed = game.rule;
    removed.SetUnit(8, 8, 0);
    EXPECT_EQ(removed.CheckInvariant(game.history), "entry 1 (point 128) holds 0 instead of colour 1");

    MxFiveRule extra = game.rule;
    extra.SetUnit(0, 0, B);
    EXPECT_EQ(extra.CheckInvariant(game.history), "stone at point 0 is not in the history");

    MxFiveHistory altered = game.history;
    MxFiveHistory::stElement last;
    ASSERT_TRUE(altered.PopBackTurn(last));
    altered.PushBackTurn(B, P(10, 7));
    // Two things are wrong here, since the stone at (9, 7) has also lost its entry. The entries
    // are compared before stray stones are looked for, so the entry is reported.
    EXPECT_EQ(game.rule.CheckInvariant(altered), "entry 2 (point 115) holds 0 instead of colour 2");

    MxFiveHistory repeated = game.history;
    repeated.PushBackTurn(W, P(7, 7));
    // Black's stone on 112 does not match white's entry either, but the repeat is tested before
    // the colour.
    EXPECT_EQ(game.rule.CheckInvariant(repeated), "entry 3 (point 112) repeats an earlier point");
}
