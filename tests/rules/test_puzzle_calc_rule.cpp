/*
 * Tests the arithmetic puzzle rule, which keeps a play grid and an original grid of 12 by 12
 * characters with row 0 at the bottom. Reset lays a blank template in both, MakeStartBoard fills
 * one with digits and signs, and Scramble and SwapUnit move digits in the play grid only. IsSolved
 * and IsMatchResult then compare the play sums with the original ones. The helpers read whole
 * grids as strings, so a stray write anywhere shows up. A grid drawn with Write needs CopyToOrig
 * before its results can be compared.
 */
#include "puzzle_calc/MxPuzzleCalcRule.h"

#include "core/MxRandomMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Row 0 is the bottom line and holds the column results. Cell(2, 4) is 2 + 12 * 4 = 50.
int Cell(int column, int row)
{
    return column + 12 * row;
}

std::string PlayGrid(const MxPuzzleCalcRule& rule)
{
    std::string grid;
    for (int i = 0; i < 144; ++i)
        grid.push_back(static_cast<char>(rule.GetUnit(i)));
    return grid;
}

std::string OrigGrid(const MxPuzzleCalcRule& rule)
{
    std::string grid;
    for (int i = 0; i < 144; ++i)
        grid.push_back(static_cast<char>(rule.GetOrigUnit(i)));
    return grid;
}

// Writes rows of text into the play grid, top row first, the bottom one being row 0.
void Write(MxPuzzleCalcRule& rule, const std::vector<std::string>& rowsTopFirst)
{
    // Every cell is cleared first, since rows shorter than twelve would otherwise leave characters
    // of an earlier grid beside the new one.
    for (int i = 0; i < 144; ++i)
        rule.SetUnit(i, '#');
    // The first text row gets the highest row number: of five rows, r = 0 goes to row 4 and r = 4
    // to row 0. The SetUnit used here takes the row before the column, unlike Cell.
    const int top = static_cast<int>(rowsTopFirst.size()) - 1;
    for (int r = 0; r <= top; ++r)
        for (int c = 0; c < static_cast<int>(rowsTopFirst[r].size()); ++c)
            rule.SetUnit(top - r, c, rowsTopFirst[r][c]);
}

class PuzzleCalcRuleTest : public ::testing::Test
{
protected:
    void SetUp() override { MxRandomMgr::GetInstance()->SetFixedSeed(4242u); }
    // TearDown also runs when an ASSERT leaves a test early, which a call at the end of the test
    // body would not.
    void TearDown() override { MxRandomMgr::GetInstance()->SetSeedSource({}); }

    MxPuzzleCalcRule rule;
};

TEST_F(PuzzleCalcRuleTest, TemplatesLayNumbersSignsAndResults)
{
    // All sixteen sizes run on the same rule, so a small template after a larger one, such as 3x2
    // after 2x5, also shows that Reset clears the cells outside the new one.
    for (int w = 2; w <= 5; ++w)
    {
        for (int h = 2; h <= 5; ++h)
        {
            const std::string key = MxPuzzleCalcRule::MakeKey(w, h);
            SCOPED_TRACE(key);
            std::string expected(144, '#');
            for (int r = 0; r < h; ++r)
            {
                for (int c = 0; c < w; ++c)
                {
                    expected[Cell(2 * c, 2 * r + 2)] = 'n';
                    // No sign follows the last number, as the equal sign takes that cell: for w =
                    // 3 the signs are in columns 1 and 3, the equal sign in column 5 and the x in
                    // column 6.
                    if (c + 1 < w)
                        expected[Cell(2 * c + 1, 2 * r + 2)] = '+';
                    if (r + 1 < h)
                        expected[Cell(2 * c, 2 * r + 3)] = '+';
                }
                expected[Cell(2 * w - 1, 2 * r + 2)] = '=';
                expected[Cell(2 * w, 2 * r + 2)] = 'x';
            }
            for (int c = 0; c < w; ++c)
            {
                // Columns are read downwards, so the equal sign is under the lowest number and the
                // result below it. That is why the numbers begin at row 2.
                expected[Cell(2 * c, 1)] = '=';
                expected[Cell(2 * c, 0)] = 'y';
            }
            ASSERT_TRUE(rule.Reset(key));
            EXPECT_EQ(PlayGrid(rule), expected);
            EXPECT_EQ(OrigGrid(rule), expected);
        }
    }
    EXPECT_EQ(MxPuzzleCalcRule::MakeKey(3, 4), "3x4");
}

TEST_F(PuzzleCalcRuleTest, StartsOnTheLargestTemplate)
{
    MxPuzzleCalcRule fresh;
    MxPuzzleCalcRule five;
    five.Reset("5x5");
    EXPECT_EQ(OrigGrid(fresh), OrigGrid(five));
    // The top right number of a 5x5 template. Without this check two empty grids would pass as
    // equal.
    EXPECT_EQ(fresh.GetOrigUnit(Cell(8, 10)), 'n');
}

TEST_F(PuzzleCalcRuleTest, UnknownKeyLeavesBothGrids)
{
    ASSERT_TRUE(rule.Reset("3x3"));
    // The digit makes the two grids differ, so a refused key that still laid a template or copied
    // one grid to the other would be noticed.
    rule.SetUnit(Cell(0, 2), '7');
    const std::string play = PlayGrid(rule);
    const std::string orig = OrigGrid(rule);
    for (const char* key : {"", "1x1", "6x6", "5x6", "3X3", "3x3 "})
    {
        EXPECT_FALSE(rule.Reset(key)) << key;
        EXPECT_EQ(PlayGrid(rule), play);
        EXPECT_EQ(OrigGrid(rule), orig);
    }
}

// One grid with the sums expected from it. Lines go by their number in the grid, so the top row of
// five is row 4 and the numbers of a row are in columns 0, 2 and 4.
struct SumCase
{
    const char* name;
    std::vector<std::string> grid; // top row first
    std::vector<std::pair<int, int>> rows;    // row, sum
    std::vector<std::pair<int, int>> columns; // column, sum
};

// The direction matters once there is a minus: the first column of the second case is 9 - 5 = 4
// from the top, but would be 5 - 9 = -4 from the bottom.
TEST_F(PuzzleCalcRuleTest, RowsReadLeftToRightColumnsTopToBottom)
{
    // The third case has no sign between 2 and 3, so the minus before the 2 still applies and the
    // row is 8 - 2 - 3 = 3. Sums may be negative, as in 2 - 7 = -5.
    const std::vector<SumCase> cases = {
        {"all plus",
         {"3+4=x", "+#+##", "5+1=x", "=#=##", "y#y##"},
         {{4, 7}, {2, 6}},
         {{0, 8}, {2, 5}}},
        {"minus applies to the number after it",
         {"9-4-2=x", "-#+#-##", "5-1+7=x", "=#=#=##", "y#y#y##"},
         {{4, 3}, {2, 11}},
         {{0, 4}, {2, 5}, {4, -5}}},
        {"a sign holds until the next one",
         {"8-2#3=x", "-######", "1######", "=######", "y######"},
         {{4, 3}},
         {{0, 7}}},
        {"zeros count as numbers",
         {"0-0=x", "-#+##", "0+9=x", "=#=##", "y#y##"},
         {{4, 0}, {2, 9}},
         {{0, 0}, {2, 9}}},
    };
    for (const SumCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Write(rule, c.grid);
        // Write fills only the play grid; without the copy GetOrigSumX and GetOrigSumY would still
        // read what the original grid held before this case.
        rule.CopyToOrig();
        for (const auto& row : c.rows)
        {
            EXPECT_EQ(rule.GetPlaySumX(row.first), row.second) << "row " << row.first;
            EXPECT_EQ(rule.GetOrigSumX(row.first), row.second) << "row " << row.first;
        }
        for (const auto& column : c.columns)
        {
            EXPECT_EQ(rule.GetPlaySumY(column.first), column.second) << "column " << column.first;
            EXPECT_EQ(rule.GetOrigSumY(column.first), column.second) << "column " << column.first;
        }
    }
}

// Options for MakeStartBoard with the zeros they must give. In these cases zero 1 makes a quarter
// of the numbers 0 and zero 2 a half, rounded down: the 25 numbers of 5x5 give 6 or 12.
struct BuildCase
{
    int width;
    int height;
    int sign;
    int zero;
    int zeros; // how many numbers are 0
};

TEST_F(PuzzleCalcRuleTest, BuiltPuzzlesHoldTheirOptions)
{
    const std::vector<BuildCase> cases = {
        {2, 2, 1, 2, 2}, {2, 2, 0, 0, 0}, {2, 2, 2, 1, 1}, {3, 3, 0, 1, 2}, {3, 5, 2, 2, 7},
        {5, 5, 0, 0, 0}, {5, 5, 1, 1, 6}, {5, 5, 2, 2, 12}, {4, 2, 0, 2, 4}, {5, 3, 1, 1, 3},
    };
    for (const BuildCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " sign " +
                     std::to_string(c.sign) + " zero " + std::to_string(c.zero));
        ASSERT_TRUE(rule.MakeStartBoard(c.width, c.height, c.sign, c.zero));
        // The blank template serves as a map of the board: it tells which cells must hold a digit,
        // which a sign, and which must keep their template character.
        MxPuzzleCalcRule blank;
        blank.Reset(MxPuzzleCalcRule::MakeKey(c.width, c.height));

        int zeros = 0;
        std::set<char> signs;
        for (int i = 0; i < 144; ++i)
        {
            const int place = blank.GetUnit(i);
            const int unit = rule.GetUnit(i);
            if (place == 'n')
            {
                ASSERT_TRUE(unit >= '0' && unit <= '9') << i;
                zeros += unit == '0';
            }
            else if (place == '+')
            {
                ASSERT_TRUE(unit == '+' || unit == '-') << i;
                signs.insert(static_cast<char>(unit));
            }
            else
            {
                ASSERT_EQ(unit, place) << i;
            }
        }
        // The count is exact, so a 0 drawn by chance besides the chosen ones fails too.
        EXPECT_EQ(zeros, c.zeros);
        // Sign 1 gives only plus and sign 2 only minus. For 0 either may occur, and a small board
        // may happen to show just one, so nothing more is asked of it here.
        if (c.sign == 1)
        {
            EXPECT_EQ(signs, std::set<char>{'+'});
        }
        if (c.sign == 2)
        {
            EXPECT_EQ(signs, std::set<char>{'-'});
        }
        EXPECT_EQ(PlayGrid(rule), OrigGrid(rule));
        EXPECT_TRUE(rule.IsSolved());
        EXPECT_EQ(static_cast<int>(rule.GetNumberCells().size()), c.width * c.height);
        EXPECT_EQ(static_cast<int>(rule.GetResultCells().size()), c.width + c.height);
    }
}

TEST_F(PuzzleCalcRuleTest, MinusModeSubtractsFromTheFirstNumber)
{
    ASSERT_TRUE(rule.MakeStartBoard(4, 3, MxPuzzleCalcRule::SIGN_MINUS, 0));
    for (int r = 0; r < 3; ++r)
    {
        const int row = 2 * r + 2;
        int expected = rule.GetUnit(0, row) - '0';
        for (int c = 1; c < 4; ++c)
            expected -= rule.GetUnit(2 * c, row) - '0';
        EXPECT_EQ(rule.GetOrigResult(Cell(8, row)), expected);
    }
    for (int c = 0; c < 4; ++c)
    {
        // With a height of 3 the top number is in row 6, so a column is row 6 less row 4 less row
        // 2, and its result is in row 0.
        int expected = rule.GetUnit(2 * c, 6) - '0';
        for (int row : {4, 2})
            expected -= rule.GetUnit(2 * c, row) - '0';
        EXPECT_EQ(rule.GetOrigResult(Cell(2 * c, 0)), expected);
    }
}

TEST_F(PuzzleCalcRuleTest, RandomSignsUseBothOperators)
{
    std::set<char> signs;
    for (int n = 0; n < 5; ++n)
    {
        ASSERT_TRUE(rule.MakeStartBoard(5, 5, MxPuzzleCalcRule::SIGN_RANDOM, 0));
        for (int i = 0; i < 144; ++i)
            if (rule.GetUnit(i) == '+' || rule.GetUnit(i) == '-')
                signs.insert(static_cast<char>(rule.GetUnit(i)));
    }
    EXPECT_EQ(signs, (std::set<char>{'+', '-'}));
}

// Built, scrambled and solved again by undoing the swaps.
TEST_F(PuzzleCalcRuleTest, ScrambleSwapsDisjointPairsAndUndoingSolves)
{
    for (int size = 2; size <= 5; ++size)
    {
        for (uint32_t seed = 1; seed <= 10; ++seed)
        {
            // Runs through the heights 2 to 5 as the seed grows: size 2 with seed 1 gives 2 + 3 %
            // 4 = 5, and with seed 2 it gives 2 + 4 % 4 = 2.
            const int height = 2 + static_cast<int>(size + seed) % 4;
            SCOPED_TRACE(std::to_string(size) + "x" + std::to_string(height) + " seed " + std::to_string(seed));
            MxRandomMgr::GetInstance()->SetFixedSeed(seed);
            ASSERT_TRUE(rule.MakeStartBoard(size, height, MxPuzzleCalcRule::SIGN_RANDOM, seed % 3));
            const std::string solution = OrigGrid(rule);
            const std::vector<int> numbers = rule.GetNumberCells();
            const auto pairs = rule.Scramble();

            // An odd count leaves one number over: 15 numbers give 7 pairs.
            EXPECT_EQ(pairs.size(), numbers.size() / 2);
            std::set<int> used;
            for (const auto& p : pairs)
            {
                // A set refuses a cell it already has, so this fails if two pairs share a cell or
                // a pair names the same cell twice.
                EXPECT_TRUE(used.insert(p.first).second);
                EXPECT_TRUE(used.insert(p.second).second);
                EXPECT_EQ(rule.GetUnit(p.first), solution[p.second]);
                EXPECT_EQ(rule.GetUnit(p.second), solution[p.first]);
            }
            for (int cell : numbers)
            {
                if (!used.count(cell))
                {
                    EXPECT_EQ(rule.GetUnit(cell), solution[cell]) << "the odd one keeps its place";
                }
            }
            EXPECT_EQ(OrigGrid(rule), solution) << "the solution is not touched";

            std::string sortedPlay = PlayGrid(rule), sortedOrig = solution;
            std::sort(sortedPlay.begin(), sortedPlay.end());
            std::sort(sortedOrig.begin(), sortedOrig.end());
            EXPECT_EQ(sortedPlay, sortedOrig) << "the same digits, moved";

            // No cell is in two pairs, so repeating each swap undoes it and the order does not
            // matter.
            for (const auto& p : pairs)
                ASSERT_TRUE(rule.SwapUnit(p.first, p.second));
            EXPECT_EQ(PlayGrid(rule), solution);
            EXPECT_TRUE(rule.IsSolved());
        }
    }
}

TEST_F(PuzzleCalcRuleTest, AnyArrangementMeetingEveryResultSolves)
{
    Write(rule, {"1+2=x", "+#+##", "2+1=x", "=#=##", "y#y##"});
    rule.CopyToOrig();
    // 2 1 / 1 2 is not the solution but meets all four results.
    ASSERT_TRUE(rule.SwapUnit(Cell(0, 4), Cell(2, 4)));
    ASSERT_TRUE(rule.SwapUnit(Cell(0, 2), Cell(2, 2)));
    EXPECT_NE(PlayGrid(rule), OrigGrid(rule));
    EXPECT_TRUE(rule.IsSolved());

    // 2 2 / 1 1 meets the columns but not the rows.
    ASSERT_TRUE(rule.SwapUnit(Cell(2, 4), Cell(2, 2)));
    EXPECT_FALSE(rule.IsSolved());
    // The top row is now 2 + 2 = 4 and the bottom one 1 + 1 = 2, while both columns keep 2 + 1 =
    // 3, so just the two row results fail.
    EXPECT_FALSE(rule.IsMatchResult(Cell(4, 4)));
    EXPECT_FALSE(rule.IsMatchResult(Cell(4, 2)));
    EXPECT_TRUE(rule.IsMatchResult(Cell(0, 0)));
    EXPECT_TRUE(rule.IsMatchResult(Cell(2, 0)));
    EXPECT_EQ(rule.GetOrigResult(Cell(4, 4)), 3);
    EXPECT_EQ(rule.GetPlayResult(Cell(4, 4)), 4);

    // Two equal digits swapped change nothing.
    rule.CopyToPlay();
    const std::string before = PlayGrid(rule);
    ASSERT_TRUE(rule.SwapUnit(Cell(2, 4), Cell(0, 2)));
    EXPECT_EQ(PlayGrid(rule), before);
    EXPECT_TRUE(rule.IsSolved());
}

TEST_F(PuzzleCalcRuleTest, FiveByFiveHasTenResultsThatCanAllBeWrong)
{
    Write(rule, {
                    "1+2+3+4+5=x",
                    "+#+#+#+#+##",
                    "2+3+4+5+6=x",
                    "+#+#+#+#+##",
                    "3+4+5+6+7=x",
                    "+#+#+#+#+##",
                    "4+5+6+7+8=x",
                    "+#+#+#+#+##",
                    "5+6+7+8+9=x",
                    "=#=#=#=#=##",
                    "y#y#y#y#y##",
                });
    rule.CopyToOrig();
    ASSERT_EQ(rule.GetResultCells().size(), 10u);
    // Moving every number one place along its diagonal shifts every row and column sum.
    rule.SetUnit(Cell(0, 10), '9');
    // The five changed cells lie one to a row and one to a column, so each sum has exactly one new
    // term. The changes are +8, +6, +4, +2 and -8; none is 0, so no result can stay right.
    rule.SetUnit(Cell(2, 8), '9');
    rule.SetUnit(Cell(4, 6), '9');
    rule.SetUnit(Cell(6, 4), '9');
    rule.SetUnit(Cell(8, 2), '1');
    int wrong = 0;
    for (int cell : rule.GetResultCells())
        wrong += !rule.IsMatchResult(cell);
    EXPECT_EQ(wrong, 10);
}

TEST_F(PuzzleCalcRuleTest, TextDumpsAreTwelveLines)
{
    ASSERT_TRUE(rule.Reset("2x2"));
    rule.SetUnit(Cell(0, 2), '7');
    const std::string play = rule.GetTilePlayInfo();
    const std::string orig = rule.GetTileOrigInfo();
    // Twelve lines of twelve characters, each with its line feed: 12 * 13 = 156.
    ASSERT_EQ(play.size(), 156u);
    ASSERT_EQ(orig.size(), 156u);
    // The dump begins with row 0, so it is upside down against the text given to Write. Row 2
    // starts at 2 * 13 = 26.
    EXPECT_EQ(play.substr(0, 39), "y#y#########\n=#=#########\n7+n=x#######\n");
    EXPECT_EQ(orig.substr(26, 13), "n+n=x#######\n");
    EXPECT_EQ(std::count(play.begin(), play.end(), '\n'), 12);
    EXPECT_EQ(play.back(), '\n');
}

TEST_F(PuzzleCalcRuleTest, BadOptionsChangeNothing)
{
    ASSERT_TRUE(rule.MakeStartBoard(3, 3, 0, 0));
    const std::string play = PlayGrid(rule), orig = OrigGrid(rule);
    // Each entry breaks one option and keeps the others valid, so every limit is tested by itself:
    // 2 to 5 for the sizes, 0 to 2 for sign and zero.
    const std::vector<std::vector<int>> bad = {
        {1, 3, 0, 0}, {6, 3, 0, 0}, {3, 1, 0, 0}, {3, 6, 0, 0}, {3, 3, -1, 0},
        {3, 3, 3, 0}, {3, 3, 0, -1}, {3, 3, 0, 3}, {INT_MIN, 3, 0, 0}, {3, 3, 0, INT_MAX},
    };
    for (const auto& o : bad)
    {
        EXPECT_FALSE(rule.MakeStartBoard(o[0], o[1], o[2], o[3]));
        EXPECT_EQ(PlayGrid(rule), play);
        EXPECT_EQ(OrigGrid(rule), orig);
    }
}

TEST_F(PuzzleCalcRuleTest, OutOfRangeCalls)
{
    ASSERT_TRUE(rule.Reset("5x5"));
    // A cell an unchecked (row, column) would alias: column 12 of row 0 is cell 12 = (0, 1).
    rule.SetUnit(Cell(0, 1), '=');
    const std::string play = PlayGrid(rule), orig = OrigGrid(rule);

    for (int i : {-1, -12, INT_MIN, 144, 145, 1000, INT_MAX})
    {
        SCOPED_TRACE(i);
        // A bad single index reads as an unused cell, while the (column, row) form below gives -1.
        EXPECT_EQ(rule.GetUnit(i), '#');
        EXPECT_EQ(rule.GetOrigUnit(i), '#');
        EXPECT_FALSE(rule.SetUnit(i, '5'));
        EXPECT_FALSE(rule.SetOrigUnit(i, '5'));
        // Cell 24 is (0, 2), a real number cell, so only the other argument can cause the refusal.
        EXPECT_FALSE(rule.SwapUnit(i, 24));
        EXPECT_FALSE(rule.SwapUnit(24, i));
        EXPECT_EQ(rule.GetOrigResult(i), 0);
        EXPECT_EQ(rule.GetPlayResult(i), 0);
    }
    // Column + 12 * row would turn some of these into real cells, such as (-1, 11) into 131, so
    // both coordinates have to be checked before the index is formed.
    const std::vector<std::pair<int, int>> offGrid = {{-1, 0}, {12, 0}, {0, -1}, {0, 12}, {-1, -1},
                                                      {12, 12}, {-1, 11}, {11, 12}, {144, 0}, {INT_MIN, 0}};
    for (const auto& cr : offGrid)
    {
        SCOPED_TRACE(std::to_string(cr.first) + "," + std::to_string(cr.second));
        EXPECT_EQ(MxPuzzleCalcRule::GetIndex(cr.first, cr.second), -1);
        EXPECT_EQ(rule.GetUnit(cr.first, cr.second), -1);
        EXPECT_FALSE(rule.SetUnit(cr.second, cr.first, '5')) << "row first";
    }
    EXPECT_EQ(MxPuzzleCalcRule::GetIndex(11, 11), 143);
    EXPECT_EQ(rule.GetUnit(0, 1), '=');
    // Zero is also a possible sum, so a caller cannot tell a bad line number from the result.
    for (int line : {-1, 12, 100, INT_MIN})
    {
        EXPECT_EQ(rule.GetOrigSumX(line), 0);
        EXPECT_EQ(rule.GetPlaySumX(line), 0);
        EXPECT_EQ(rule.GetOrigSumY(line), 0);
        EXPECT_EQ(rule.GetPlaySumY(line), 0);
    }
    EXPECT_EQ(PlayGrid(rule), play);
    EXPECT_EQ(OrigGrid(rule), orig);

    // The (row, column) form writes where its name says.
    EXPECT_TRUE(rule.SetUnit(2, 4, '8'));
    // SetUnit was given row 2, column 4 and GetUnit takes column 4, row 2; the two forms have
    // opposite orders.
    EXPECT_EQ(rule.GetUnit(4, 2), '8');
    EXPECT_EQ(rule.GetOrigResult(Cell(3, 2)), 0) << "not a result cell";
}
} // namespace
