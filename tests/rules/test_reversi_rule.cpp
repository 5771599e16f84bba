/*
 * Checks the reversi rule and its history on hand-drawn boards, by counting move sequences, and in
 * whole random games that are undone again. SetRows draws a position, TileBits and Board read
 * marks and stones back for comparison, and ReversiGame joins rule, history and side on turn the
 * way a running game does. A side code of 0 stands for a finished game throughout. The marks
 * TileBits reads are whatever the last marking call left, so the tests call CheckMovableTile,
 * SelectTile or CheckNextTurnUnit first.
 */
#include "reversi/MxReversiHistory.h"
#include "reversi/MxReversiRule.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr uint8_t W = MxReversiRule::UNIT_WHITE;
constexpr uint8_t B = MxReversiRule::UNIT_BLACK;

// Tile index of column x and row y, with row 0 at the bottom: T(4, 2) is 4 + 8 * 2 = 20. There is
// no range check.
int T(int x, int y)
{
    return x + 8 * y;
}

// Lists the marked tiles in ascending order without refreshing the marks. The expected lists in
// the tests must therefore be sorted by tile index too.
std::vector<int> TileBits(const MxReversiRule& rule)
{
    std::vector<int> tiles;
    for (int t = 0; t < 64; ++t)
    {
        if (rule.GetTileBit(t))
            tiles.push_back(t);
    }
    return tiles;
}

std::array<uint8_t, 64> Board(const MxReversiRule& rule)
{
    std::array<uint8_t, 64> board{};
    for (int t = 0; t < 64; ++t)
        board[t] = rule.GetUnit(t);
    return board;
}

// Rows written top (y = 7) first: '.' empty, 'w' white, 'b' black.
void SetRows(MxReversiRule& rule, const std::vector<std::string>& rows)
{
    for (int t = 0; t < 64; ++t)
        rule.SetUnit(t, 0);
    for (int row = 0; row < 8; ++row)
    {
        for (int x = 0; x < 8; ++x)
        {
            // Expects eight rows of eight characters and does not check it. The first string is y
            // = 7 and the last y = 0, and a character other than 'w' or 'b' leaves the tile empty.
            const char c = rows[row][x];
            rule.SetUnit(x, 7 - row, c == 'w' ? W : c == 'b' ? B : 0);
        }
    }
}

// Plays the way the scene does: record, place, then hand the turn on.
struct ReversiGame
{
    MxReversiRule rule;
    MxReversiHistory history;
    uint8_t side = B; // 0 once the game is over

    bool Play(int tile)
    {
        // Refreshes the marks for the side on turn, since the test below reads them. A refused
        // tile returns before the history or the board has changed.
        rule.CheckMovableTile(side);
        if (side == 0 || !rule.GetTileBit(tile))
            return false;
        history.PushBackTurn(side, tile);
        rule.PlaceUnit(side, tile);
        rule.GetScoreText();
        // Comes after both the entry and the stone are in, because in between the history is one
        // placement ahead of the board.
        rule.DebugCheck(history);
        // Gives the same side again when the opponent has to pass, and 0 when neither side can
        // place.
        side = rule.CheckNextTurnUnit(side);
        return true;
    }

    void Back()
    {
        MxReversiHistory::stElement removed;
        if (!history.PopBackTurn(removed))
            return;
        // Undo rebuilds the board by replaying what is left of the history in order, since an
        // entry holds just side and tile, not the stones it turned. The replay begins at the start
        // position, so it fits only games that began there and not a board drawn with SetRows.
        rule.Reset();
        for (int n = 0; n < history.GetCount(); ++n)
        {
            const MxReversiHistory::stElement* entry = history.GetTurnElement(n);
            rule.PlaceUnit(entry->code, entry->tile);
        }
        // The turn goes to the side that made the removed placement. It can't be found by
        // alternating: after black, a white pass and black again, undoing the last placement must
        // leave black on turn.
        side = removed.code;
        rule.SetTurnUnit(side);
        rule.GetScoreText();
        rule.DebugCheck(history);
    }
};

// Leaf count to `depth` placements. A side without a placement passes without using a ply
// (the way the scene skips a turn); a finished game short of the depth adds nothing.
uint64_t Perft(const MxReversiRule& rule, uint8_t side, int depth)
{
    if (depth == 0)
        return 1;
    // The marks go onto a copy, because rule is const and each branch below starts from it afresh.
    MxReversiRule probe = rule;
    probe.CheckMovableTile(side);
    std::vector<int> tiles = TileBits(probe);
    uint64_t total = 0;
    for (int tile : tiles)
    {
        MxReversiRule next = rule;
        next.PlaceUnit(side, tile);
        const uint8_t following = next.CheckNextTurnUnit(side);
        // At depth 1 this call returns 1 at once, which counts the leaf. When the opponent passes,
        // following equals side and the depth still drops by just the one placement.
        if (following != 0)
            total += Perft(next, following, depth - 1);
        else if (depth == 1)
            total += 1;
    }
    return total;
}
} // namespace

TEST(ReversiRule, StartPosition)
{
    MxReversiRule rule;
    EXPECT_EQ(rule.GetTurnUnit(), B);
    EXPECT_EQ(rule.GetUnit(3, 3), B);
    EXPECT_EQ(rule.GetUnit(4, 4), B);
    EXPECT_EQ(rule.GetUnit(4, 3), W);
    EXPECT_EQ(rule.GetUnit(3, 4), W);
    rule.CheckMovableTile(B);
    EXPECT_EQ(rule.GetMovableCount(), 4);
    // In tile numbers 20, 29, 34 and 43, which is the ascending order TileBits returns.
    EXPECT_EQ(TileBits(rule), (std::vector<int>{T(4, 2), T(5, 3), T(2, 4), T(3, 5)}));
    EXPECT_STREQ(rule.GetScoreText(), "02 vs 02");
    EXPECT_EQ(rule.GetWinUnit(), 0);
    EXPECT_EQ(rule.GetMove(0), 38);
    EXPECT_EQ(rule.GetMove(63), 73);
}

TEST(ReversiRule, OffBoardReads255AndIsNeverWritten)
{
    MxReversiRule rule;
    // 255 is none of the stone codes 0, 1 and 2, so an off-board read can't be taken for an empty
    // tile or a stone.
    EXPECT_EQ(rule.GetUnit(64), 255);
    EXPECT_EQ(rule.GetUnit(-1), 255);
    // Without a check on x, (8, 0) would fold into tile 8, which is (0, 1).
    EXPECT_EQ(rule.GetUnit(8, 0), 255);
    EXPECT_EQ(rule.GetUnit(0, 8), 255);
    EXPECT_EQ(rule.GetUnit(-1, 0), 255);
    EXPECT_EQ(rule.GetMove(64), 0);
    EXPECT_FALSE(rule.SetUnit(64, W));
    EXPECT_FALSE(rule.SetUnit(8, 0, W));
    EXPECT_FALSE(rule.SetUnit(0, 3)) << "only 0, 1 and 2 are stone codes";
    rule.SetTileBit(8, 0, true); // would be tile 8 if x were not checked
    rule.SetTileBit(0, 8, true);
    rule.SetTileBit(-1, 0, true);
    EXPECT_TRUE(TileBits(rule).empty());
    EXPECT_FALSE(rule.GetTileBit(64));
    rule.SelectTile(B, 99);
    EXPECT_TRUE(TileBits(rule).empty());
    EXPECT_FALSE(rule.PlaceUnit(B, 64));
    EXPECT_FALSE(rule.PlaceUnit(B, T(3, 3))) << "occupied";
    EXPECT_FALSE(rule.PlaceUnit(0, T(4, 2)));
    EXPECT_FALSE(rule.PlaceUnit(7, T(4, 2)));
    EXPECT_FALSE(rule.CheckMovableTileDirection(B, 8, 0, -1, 0));
    EXPECT_EQ(rule.CheckNextTurnUnit(0), 0);
}

// One look from (x, y) in steps of (dx, dy), with black as the side that wants to place there. The
// last string of rows is y = 0, so most of the cases play out on the bottom row.
struct stDirectionCase
{
    const char* name;
    std::vector<std::string> rows;
    int x, y, dx, dy;
    bool legal;
};

TEST(ReversiRule, BracketingInOneDirection)
{
    // A line counts when one or more white stones are followed directly by a black one. In
    // ".wwwwwwb" the stones from x = 1 to 6 are closed by the one at x = 7, while in ".ww.b..."
    // the gap at x = 3 breaks the line. A step of (0, 0) would stay on the target for good, so it
    // has to be refused.
    const std::vector<stDirectionCase> cases = {
        {"one stone bracketed", {"........", "........", "........", "........", "........", "........", "........", ".wb....."}, 0, 0, 1, 0, true},
        {"several stones bracketed", {"........", "........", "........", "........", "........", "........", "........", ".wwwwwwb"}, 0, 0, 1, 0, true},
        {"own stone next to it", {"........", "........", "........", "........", "........", "........", "........", ".bw....."}, 0, 0, 1, 0, false},
        {"no own stone further on", {"........", "........", "........", "........", "........", "........", "........", ".www...."}, 0, 0, 1, 0, false},
        {"the edge first", {"........", "........", "........", "........", "........", "........", "........", ".wwwwwww"}, 0, 0, 1, 0, false},
        {"an empty tile first", {"........", "........", "........", "........", "........", "........", "........", ".ww.b..."}, 0, 0, 1, 0, false},
        {"occupied target", {"........", "........", "........", "........", "........", "........", "........", "bwb....."}, 0, 0, 1, 0, false},
        {"diagonal up-right", {"........", "........", "........", "........", "........", "..b.....", ".w......", "........"}, 0, 0, 1, 1, true},
        {"down from the top", {"........", "w.......", "b.......", "........", "........", "........", "........", "........"}, 0, 7, 0, -1, true},
        {"no step at all", {"........", "........", "........", "........", "........", "........", "........", ".wb....."}, 0, 0, 0, 0, false},
    };
    for (const stDirectionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MxReversiRule rule;
        SetRows(rule, c.rows);
        EXPECT_EQ(rule.CheckMovableTileDirection(B, c.x, c.y, c.dx, c.dy), c.legal);
        // The direction check also marks the target tile when it succeeds, and a failed check must
        // leave it unmarked.
        EXPECT_EQ(rule.GetTileBit(T(c.x, c.y)), c.legal);
    }
}

TEST(ReversiRule, PlacementTurnsEveryBracketedLineAndNothingBeyond)
{
    MxReversiRule rule;
    SetRows(rule, {
                    "........",
                    "...b....",
                    "...w....",
                    "bww.wwb.",
                    "..ww....",
                    ".b.w....",
                    "...b....",
                    "...w....",
                });
    // Black on (3, 4): left (2,4) (1,4) then b; right (4,4) (5,4) then b; up (3,5) then b;
    // down (3,3) (3,2) then b at (3,1) and white at (3,0) behind it; down-left (2,3) then b.
    rule.SelectTile(B, T(3, 4));
    // SelectTile marks the target together with the stones it would turn, and the placement below
    // then has to turn exactly these. The far closing stones, such as (0, 4), are not in the list.
    const std::vector<int> expected = {T(3, 2), T(2, 3), T(3, 3), T(1, 4), T(2, 4), T(3, 4), T(4, 4), T(5, 4), T(3, 5)};
    EXPECT_EQ(TileBits(rule), expected);
    ASSERT_TRUE(rule.PlaceUnit(B, T(3, 4)));
    for (int t : expected)
        EXPECT_EQ(rule.GetUnit(t), B) << "tile " << t;
    EXPECT_EQ(rule.GetUnit(3, 0), W) << "behind the closing stone";
    EXPECT_EQ(rule.GetUnit(6, 4), B);
    // Black has 5 stones before the move, turns 8 and adds 1, which makes 14; white drops from 9
    // to 1.
    EXPECT_STREQ(rule.GetScoreText(), "14 vs 01");
    EXPECT_EQ(rule.GetBlackCount(), 14);
    EXPECT_EQ(rule.GetWhiteCount(), 1);
    EXPECT_EQ(rule.GetWinUnit(), B);
}

TEST(ReversiRule, NextTurnPassesOrEndsTheGame)
{
    MxReversiRule rule;
    // White cannot place after black's move; black can: black goes again.
    SetRows(rule, {
                    "........",
                    "........",
                    "........",
                    "........",
                    "........",
                    "........",
                    "........",
                    "bbbbbw..",
                });
    // White's stone at (5, 0) faces five black stones and then the edge, so it brackets nothing.
    // Black can close it from (6, 0).
    EXPECT_EQ(rule.CheckNextTurnUnit(B), B);
    EXPECT_EQ(rule.GetTurnUnit(), B);
    // CheckNextTurnUnit leaves the marks of the side it returns, so no further CheckMovableTile is
    // needed.
    EXPECT_EQ(TileBits(rule), std::vector<int>{T(6, 0)});
    // Neither side can place, with empty tiles left: the game is over.
    SetRows(rule, {
                    "........",
                    "........",
                    "........",
                    "........",
                    "........",
                    "........",
                    "........",
                    "bbw.....",
                });
    rule.CheckMovableTile(W);
    EXPECT_EQ(rule.GetMovableCount(), 0);
    rule.CheckMovableTile(B);
    EXPECT_EQ(rule.GetMovableCount(), 1);
    // This turns the last white stone. With one colour on the board nobody has a stone to bracket,
    // which ends the game with 60 tiles still empty.
    rule.PlaceUnit(B, T(3, 0));
    EXPECT_EQ(rule.CheckNextTurnUnit(B), 0);
    EXPECT_TRUE(TileBits(rule).empty());
    rule.GetScoreText();
    EXPECT_EQ(rule.GetWinUnit(), B);
    // Equal counts: a tie.
    SetRows(rule, {
                    "bbww....",
                    "........",
                    "........",
                    "........",
                    "........",
                    "........",
                    "........",
                    "........",
                });
    EXPECT_STREQ(rule.GetScoreText(), "02 vs 02");
    EXPECT_EQ(rule.GetWinUnit(), 0);
}

// Perft from the start position, the published Othello figures. No side is without a
// placement within six plies, so the passing convention does not change them.
TEST(ReversiRule, PerftFromTheStartMatchesTheKnownCounts)
{
    // Entry n is for depth n + 1. The first two can be checked by hand: black has 4 openings, and
    // each leaves white 3 replies, which gives 12.
    const std::vector<uint64_t> expected = {4, 12, 56, 244, 1396, 8200};
    MxReversiRule rule;
    for (size_t depth = 1; depth <= expected.size(); ++depth)
        EXPECT_EQ(Perft(rule, B, static_cast<int>(depth)), expected[depth - 1]) << "depth " << depth;
}

TEST(ReversiGameFlow, UndoByReplayRestoresEveryPositionOfAWholeGame)
{
    std::mt19937 random(20240601u);
    int passes = 0;
    for (int game = 0; game < 20; ++game)
    {
        SCOPED_TRACE(game);
        ReversiGame play;
        std::vector<std::array<uint8_t, 64>> boards;
        std::vector<uint8_t> sides;
        while (play.side != 0)
        {
            play.rule.CheckMovableTile(play.side);
            const std::vector<int> tiles = TileBits(play.rule);
            ASSERT_FALSE(tiles.empty());
            // Taken before the placement, so boards[n] and sides[n] describe the position that
            // undoing placement n has to bring back.
            boards.push_back(Board(play.rule));
            sides.push_back(play.side);
            const uint8_t mover = play.side;
            ASSERT_TRUE(play.Play(tiles[random() % tiles.size()]));
            // The same side on turn again means that the opponent was skipped.
            if (play.side == mover)
                ++passes;
        }
        int stones = 0;
        for (uint8_t unit : Board(play.rule))
            stones += unit != 0;
        EXPECT_EQ(stones, 4 + play.history.GetCount()) << "every placement adds one stone";
        EXPECT_FALSE(play.Play(0));
        // The test comes before the decrement, so the unsigned n runs from the last index down to
        // 0 without wrapping.
        for (size_t n = boards.size(); n-- > 0;)
        {
            play.Back();
            ASSERT_EQ(Board(play.rule), boards[n]) << "after undoing placement " << n;
            ASSERT_EQ(play.side, sides[n]) << "the side that made the removed placement moves";
        }
        play.Back(); // empty history: no change
        EXPECT_EQ(Board(play.rule), boards.front());
    }
    EXPECT_GT(passes, 0) << "the games must include skipped turns for the undo check to cover them";
}

TEST(ReversiGameFlow, WhitePassesAndBlackMovesAgain)
{
    ReversiGame game;
    // Four stones, as many as at the start, keep the total at four plus the number of placements.
    // Black's move on the bottom row leaves white one stone at (1, 7), which would need (-1, 7) to
    // bracket its neighbour.
    SetRows(game.rule, {
                           "bw......",
                           "........",
                           "........",
                           "........",
                           "........",
                           "........",
                           "........",
                           "bw......",
                       });
    ASSERT_TRUE(game.Play(T(2, 0)));
    EXPECT_EQ(game.side, B) << "white's only stone cannot bracket black: black again";
    EXPECT_EQ(TileBits(game.rule), std::vector<int>{T(2, 7)});
    EXPECT_EQ(game.history.GetCount(), 1) << "a skipped turn leaves no entry";
    EXPECT_FALSE(game.Play(T(3, 3))) << "only a legal placement is accepted";
    ASSERT_TRUE(game.Play(T(2, 7)));
    EXPECT_EQ(game.side, 0) << "all black with empty tiles left: over";
    EXPECT_EQ(game.rule.GetWinUnit(), B);
}

TEST(ReversiRule, InvariantNamesABoardThatLeftTheHistory)
{
    ReversiGame game;
    ASSERT_TRUE(game.Play(T(4, 2)));
    ASSERT_TRUE(game.Play(T(3, 2)));
    EXPECT_EQ(game.rule.CheckInvariant(game.history), "");

    MxReversiRule removed = game.rule;
    // Entries count from 0, so entry 1 is white's stone on tile 19. The stone total is wrong here
    // as well, which shows that the empty tile is reported first.
    ASSERT_TRUE(removed.SetUnit(T(3, 2), 0));
    EXPECT_EQ(removed.CheckInvariant(game.history), "entry 1 (tile 19) is empty on the board");

    MxReversiRule extra = game.rule;
    // Both recorded tiles still hold stones, so the total gives it away: four at the start plus
    // two placements make 6, not 7.
    ASSERT_TRUE(extra.SetUnit(T(7, 7), B));
    EXPECT_EQ(extra.CheckInvariant(game.history), "7 stones on the board for 2 placements");

    // Two entries fit the six stones on the board, so here the total agrees and just the tile of
    // the second entry is wrong.
    MxReversiHistory altered;
    altered.PushBackTurn(B, T(4, 2));
    altered.PushBackTurn(W, T(0, 0));
    EXPECT_EQ(game.rule.CheckInvariant(altered), "entry 1 (tile 0) is empty on the board");

    MxReversiHistory repeated = game.history;
    repeated.PushBackTurn(B, T(4, 2));
    EXPECT_EQ(game.rule.CheckInvariant(repeated), "entry 2 (tile 20) repeats an earlier tile");
}

TEST(ReversiHistory, SavedIntegerFormAndBounds)
{
    MxReversiHistory history;
    EXPECT_TRUE(history.PushBackTurn(B, 20));
    EXPECT_FALSE(history.PushBackTurn(B, 64));
    EXPECT_FALSE(history.PushBackTurn(0, 3));
    ASSERT_EQ(history.GetCount(), 1);
    // The side sits in the low byte and the tile in the next one: black on tile 20 is 2 + 5120 =
    // 5122.
    EXPECT_EQ(history.GetLastTurnElement()->ToInteger(), 2 + 256 * 20);
    const MxReversiHistory::stElement loaded = MxReversiHistory::stElement::FromInteger(1 + 256 * 63);
    EXPECT_EQ(loaded.code, 1);
    EXPECT_EQ(loaded.tile, 63);
    // A corrupt entry names a tile off the board: the replay refuses it.
    const MxReversiHistory::stElement bad = MxReversiHistory::stElement::FromInteger(0x0000FF02);
    MxReversiRule rule;
    EXPECT_FALSE(rule.PlaceUnit(bad.code, bad.tile));
    EXPECT_EQ(history.GetTurnElement(1), nullptr);
    EXPECT_EQ(history.GetTurnElement(-1), nullptr);
    MxReversiHistory::stElement popped;
    EXPECT_TRUE(history.PopBackTurn(popped));
    EXPECT_EQ(popped.tile, 20);
    EXPECT_FALSE(history.PopBackTurn(popped));
    EXPECT_EQ(history.GetLastTurnElement(), nullptr);
}
