/*
 * Checks the rules of a four-seat tile game on a 20 by 20 board, and the sprite set for its
 * shapes. A shape is a 16-bit code, one bit per square of a 4 by 4 box; a board square holds 0
 * when empty, 1 to 4 for a seat and 5 for a wall. Placement tests set up a board, name the seat to
 * move with SetEnableMoveTile, then ask about box squares. Answers are compared with helpers that
 * work from coordinates, so a slip in the bit arithmetic shows up as a disagreement. Random draws
 * come from one shared generator, which the fixture seeds before each test.
 */
#include "puzzle/MxPuzzlePieceSet.h"
#include "puzzle/MxPuzzleRule.h"

#include "core/MxRandomMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Row 0 is the bottom row. Nothing is range checked, so (20, 0) gives 20, the same index as (0,
// 1); callers must pass 0 to 19 for both.
int Square(int x, int y)
{
    return x + 20 * y;
}

// Box squares of a code as (column, row) from the box's lower-left corner.
std::vector<std::pair<int, int>> BoxCells(int code)
{
    std::vector<std::pair<int, int>> cells;
    // Bits run right to left along a row and then upward: bit 0 is (3, 0), bit 3 is (0, 0) and bit
    // 15 is (0, 3). So 0x8421 gives (3, 0), (2, 1), (1, 2), (0, 3).
    for (int k = 0; k < 16; ++k)
    {
        if (code & (1 << k))
            cells.push_back({3 - k % 4, k / 4});
    }
    return cells;
}

// Inverse of BoxCells. Columns and rows must lie in 0 to 3, or the shift would go negative or land
// on another square's bit. Cell order does not matter, since the bits are combined with OR.
int CodeOfCells(const std::vector<std::pair<int, int>>& cells)
{
    int code = 0;
    for (const auto& c : cells)
        code |= 1 << ((3 - c.first) + 4 * c.second);
    return code;
}

// A clockwise quarter turn inside the fixed box: (column, row) -> (row, 3 - column).
int TurnClockwise(int code)
{
    // Example: 0x8888 is column 0, rows 0 to 3; each (0, row) becomes (row, 3), which is the top
    // row, 0xF000.
    std::vector<std::pair<int, int>> cells;
    for (const auto& c : BoxCells(code))
        cells.push_back({c.second, 3 - c.first});
    return CodeOfCells(cells);
}

class PuzzleRuleTest : public ::testing::Test
{
protected:
    // The generator is a single instance shared by all tests, so seeding it here makes a test's
    // draws independent of which tests ran before it.
    void SetUp() override { MxRandomMgr::GetInstance()->SetFixedSeed(1234u); }
    void TearDown() override { MxRandomMgr::GetInstance()->SetSeedSource({}); }

    // An empty board with walls and squares drawn as text rows, top row first; rows not
    // given are empty.
    void Board(const std::vector<std::string>& rowsTopFirst)
    {
        // Every square is cleared first, because a test may have changed the board before calling
        // this.
        for (int i = 0; i < 400; ++i)
            rule.SetUnit(i, 0);
        // The last string is row 0, so text row r lands on y = top - r: with two strings the first
        // goes to y = 1. For an empty list top is -1 and the loop does not run.
        const int top = static_cast<int>(rowsTopFirst.size()) - 1;
        for (int r = 0; r <= top; ++r)
        {
            for (int x = 0; x < static_cast<int>(rowsTopFirst[r].size()); ++x)
                rule.SetUnit(Square(x, top - r), rowsTopFirst[r][x] - '0');
        }
    }

    // Independent placement test from coordinates.
    bool OracleFits(int x0, int y0, int code, int mover) const
    {
        // Contact is gathered over the whole shape while one blocked square rejects it at once.
        // The shape must not be on the board yet, since its own squares have to read 0. A code
        // without bits gives false, as nothing touches.
        bool touches = false;
        for (const auto& c : BoxCells(code))
        {
            const int x = x0 + c.first;
            const int y = y0 + c.second;
            if (x < 0 || x > 19 || y < 0 || y > 19 || rule.GetUnit(x, y) != 0)
                return false;
            // Four sides, no diagonals. A neighbour past the edge needs no check here: GetUnit
            // answers -1 for it, which equals no seat.
            const int side[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& s : side)
                touches = touches || rule.GetUnit(x + s[0], y + s[1]) == mover;
        }
        return touches;
    }

    MxPuzzleRule rule;
};

TEST_F(PuzzleRuleTest, PatternsReadAsCodes)
{
    // Text reads from the top row down and left to right, so the last character is bit 0. A short
    // text therefore fills the low end: "ooox" is 0x0001, not 0x1000. The five-row text gives 0
    // and not 0xF000, so its leading row does not survive.
    const std::vector<std::pair<const char*, int>> cases = {
        {"xooo|xooo|xooo|xooo", 0x8888}, {"xooo|oxoo|ooxo|ooox", 0x8421}, {"oooo|xxoo|ooxx|oooo", 0x0C30},
        {"oooo|ooxx|xxoo|oooo", 0x03C0}, {"oooo|xxxx|oxxo|oooo", 0x0F60}, {"oooo|xxxo|oxxx|oooo", 0x0E70},
        {"oooo|oxxx|xxxo|oooo", 0x07E0}, {"xooo|oxxo|oxxo|oooo", 0x8660}, {"xooo|xooo|xooo|oxxx", 0x8887},
        {"oxoo|xxoo|ooxx|ooxo", 0x4C32}, {"ooox", 0x0001}, {"", 0}, {"||||", 0},
        // Longer than a box: cells past the sixteenth are dropped.
        {"xxxx|oooo|oooo|oooo|oooo", 0x0000}, {"xooo|oooo|oooo|oooo|oooo|oooo", 0x0000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MxPuzzleRule::ConvertFromString(c.first), c.second) << c.first;
    EXPECT_EQ(MxPuzzleRule::ConvertFromString(nullptr), 0);
    // Ties the piece table to the text conversion; the two calls after the loop pin the limits,
    // where an index outside 0 to 9 gives code 0.
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(MxPuzzleRule::GetPieceCode(n), MxPuzzleRule::ConvertFromString(g_PuzzlePiece[n]));
    EXPECT_EQ(MxPuzzleRule::GetPieceCode(-1), 0);
    EXPECT_EQ(MxPuzzleRule::GetPieceCode(10), 0);
}

TEST_F(PuzzleRuleTest, EveryShapeTurnsInsideItsBox)
{
    // The turn is about the box and the result is not pushed back into a corner: the left column
    // becomes the top row, then the right column. Turned the other way, the left column becomes
    // the bottom row.
    EXPECT_EQ(MxPuzzleRule::RotationPiece(0x8888, true), 0xF000);
    EXPECT_EQ(MxPuzzleRule::RotationPiece(0xF000, true), 0x1111);
    EXPECT_EQ(MxPuzzleRule::RotationPiece(0x8888, false), 0x000F);

    std::set<int> expected;
    for (int n = 0; n < 10; ++n)
    {
        int code = MxPuzzleRule::GetPieceCode(n);
        const int squares = static_cast<int>(BoxCells(code).size());
        // Each quarter starts from the result of the one before, so a wrong turn would also spoil
        // the final comparison with the starting code.
        for (int quarter = 0; quarter < 4; ++quarter)
        {
            SCOPED_TRACE("shape " + std::to_string(n + 1) + " turn " + std::to_string(quarter));
            const int turned = MxPuzzleRule::RotationPiece(code, true);
            EXPECT_EQ(turned, TurnClockwise(code));
            EXPECT_EQ(MxPuzzleRule::RotationPiece(turned, false), code);
            EXPECT_EQ(static_cast<int>(BoxCells(turned).size()), squares);
            expected.insert(turned);
            code = turned;
        }
        EXPECT_EQ(code, MxPuzzleRule::GetPieceCode(n)) << "four turns come back";
    }

    const std::vector<int> list = MxPuzzleRule::MakeOrientationList();
    // Comparing as sets ignores the order of the list but would also hide repeats, which is why
    // the sizes are compared as well. The straight line counts four times: its half turn 0x1111
    // covers a different box column from 0x8888.
    EXPECT_EQ(std::set<int>(list.begin(), list.end()), expected);
    EXPECT_EQ(list.size(), expected.size()) << "no orientation twice";
    // Shapes symmetric under a half turn (the diagonal, both zigzags, both steps, the last
    // shape) have two orientations, the others four.
    EXPECT_EQ(list.size(), 4u * 4 + 2u * 6);
}

// Every orientation at every box position of a crafted board, against the coordinates.
TEST_F(PuzzleRuleTest, PlacementOfEveryOrientationEverywhere)
{
    // Values 3 and 4 block like walls and give no contact to movers 1 and 2. The border is open at
    // (19, 6) and (0, 5), so shapes can also reach the outer columns.
    Board({
        "55555555555555555555",
        "50000000000000000005",
        "50000100000000020005",
        "50000000000000000005",
        "50000000000000200005",
        "50001000500000000005",
        "50000000500000000005",
        "50000000500001000005",
        "50000000000000000005",
        "50020000000000000005",
        "50000000000000000005",
        "50000000003000000005",
        "50000000000000000005",
        "50000000000000000000",
        "00000100000000000001",
        "50000000000444000005",
        "50000000000000000005",
        "50000000000000000005",
        "50000000000000000015",
        "55555555555555555555",
    });
    for (int mover = 1; mover <= 2; ++mover)
    {
        // IsEnableUnit takes no seat; it judges for the seat named here, so this call has to come
        // before the queries.
        rule.SetEnableMoveTile(mover);
        int legal = 0;
        for (int code : MxPuzzleRule::MakeOrientationList())
        {
            // Box corners stop at 16 because 16 + 3 = 19 is the last row or column. This gives 17
            // x 17 = 289 positions per orientation, each with all sixteen squares on the board.
            for (int y0 = 0; y0 <= 16; ++y0)
            {
                for (int x0 = 0; x0 <= 16; ++x0)
                {
                    int squares[16];
                    ASSERT_EQ(MxPuzzleRule::GetBoxSquares(x0, y0, squares), 16);
                    const bool fits = OracleFits(x0, y0, code, mover);
                    ASSERT_EQ(rule.IsEnableUnit(squares, code), fits)
                        << "mover " << mover << " code " << std::hex << code << std::dec << " at " << x0 << "," << y0;
                    legal += fits;
                }
            }
        }
        // Guards against an empty success: if the rule and the coordinate check both refused
        // everything, the comparisons above would still agree.
        EXPECT_GT(legal, 100) << "the board leaves room to play";
    }
}

TEST_F(PuzzleRuleTest, SideContactCountsCornerContactDoesNot)
{
    // Mover square at (5, 5). The diagonal 0x8421 in the box at (6, 2) covers (6,5), (7,4),
    // (8,3), (9,2): (6, 5) shares a side with the mover.
    Board({});
    rule.SetUnit(Square(5, 5), 1);
    rule.SetEnableMoveTile(1);
    int squares[16];
    MxPuzzleRule::GetBoxSquares(6, 2, squares);
    EXPECT_TRUE(rule.IsEnableUnit(squares, 0x8421));
    // One row lower the diagonal starts at (6, 4): corner contact only.
    MxPuzzleRule::GetBoxSquares(6, 1, squares);
    EXPECT_FALSE(rule.IsEnableUnit(squares, 0x8421));
    // Another seat's colour beside the shape does not help.
    rule.SetEnableMoveTile(2);
    // The box goes back to (6, 2), where seat 1 had contact, so the refusal comes from the seat
    // alone. These squares are used again for the covering case below.
    MxPuzzleRule::GetBoxSquares(6, 2, squares);
    EXPECT_FALSE(rule.IsEnableUnit(squares, 0x8421));
    // Covering a coloured or wall square is refused.
    rule.SetEnableMoveTile(1);
    // (7, 4) is the second square of the diagonal, while (6, 5) still touches the mover, so only
    // the covered square can cause the refusal. The wall arrives after SetEnableMoveTile, so the
    // answer must follow the board as it is now.
    rule.SetUnit(Square(7, 4), 5);
    EXPECT_FALSE(rule.IsEnableUnit(squares, 0x8421));
}

TEST_F(PuzzleRuleTest, AttachMarksStopAtTheBoardEdge)
{
    Board({});
    // Squares whose neighbour past the edge would wrap onto another row: (19, 5) + 1 is
    // (0, 6) and (0, 10) - 1 is (19, 9).
    rule.SetUnit(Square(0, 0), 3);
    rule.SetUnit(Square(19, 19), 3);
    rule.SetUnit(Square(19, 5), 3);
    rule.SetUnit(Square(0, 10), 3);
    // A wall to the right of (0, 0) must stay unmarked, leaving (0, 1) as that corner's one marked
    // neighbour.
    rule.SetUnit(Square(1, 0), 5);
    rule.SetEnableMoveTile(3);
    std::set<int> marked;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (rule.GetTileBit(x, y))
                marked.insert(Square(x, y));
    // Exact equality also catches extra marks. A wrapped neighbour such as (0, 6), reached from
    // (19, 5), would be one element too many.
    EXPECT_EQ(marked, (std::set<int>{Square(0, 1), Square(18, 19), Square(19, 18), Square(18, 5), Square(19, 4),
                                     Square(19, 6), Square(1, 10), Square(0, 9), Square(0, 11)}));
}

// Only one place on the board accepts the shape: every random start finds it.
TEST_F(PuzzleRuleTest, ComputerFindsTheOnlyPlace)
{
    Board({});
    for (int i = 0; i < 400; ++i)
        rule.SetUnit(i, 5);
    // A vertical strip of four empty squares at x = 0, y = 10..13, above a mover square.
    rule.SetUnit(Square(0, 9), 2);
    for (int y = 10; y <= 13; ++y)
        rule.SetUnit(Square(0, y), 0);
    rule.SetEnableMoveTile(2);

    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        MxRandomMgr::GetInstance()->SetFixedSeed(seed);
        int squares[16];
        ASSERT_TRUE(rule.FindEnableTileForCPU(0x8888, squares)) << seed;
        // Squares come in rising bit order, which for the left column (bits 3, 7, 11, 15) means
        // from the bottom up. The box found has its lower-left corner at (0, 10).
        EXPECT_EQ(MxPuzzleRule::GetPieceSquares(squares, 0x8888),
                  (std::vector<int>{Square(0, 10), Square(0, 11), Square(0, 12), Square(0, 13)}));
        // The same line in the box's right column cannot reach x = 0.
        EXPECT_FALSE(rule.FindEnableTileForCPU(0x1111, squares));
        EXPECT_FALSE(rule.FindEnableTileForCPU(0xF000, squares));

        // With the whole list on offer, the strip still admits just the vertical line, so the
        // chosen code cannot depend on the seed.
        std::vector<int> codes = MxPuzzleRule::MakeOrientationList();
        int code = 0;
        ASSERT_TRUE(rule.FindEnablePieceForCPU(codes, &code, squares));
        EXPECT_EQ(code, 0x8888);
    }
}

// The search starts at a random box position and wraps: with the random draws replayed, the
// place found is the first legal one in that order.
TEST_F(PuzzleRuleTest, ComputerSearchWrapsFromARandomStart)
{
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    rule.Reset(0);
    rule.SetEnableMoveTile(1);
    const int code = 0x0F60;
    std::set<std::vector<int>> found;
    for (uint32_t seed = 100; seed < 140; ++seed)
    {
        random->SetFixedSeed(seed);
        // These draws must match the search's own in number, order and range: first the column
        // offset, then the row offset. If the search drew in another way, the replay would predict
        // another place.
        const int a = random->GetValueUnder(0, 17);
        const int b = random->GetValueUnder(0, 17);
        std::vector<int> expected;
        // Rows are the outer loop and columns the inner one, both wrapping at 17. With a = 15 the
        // columns go 15, 16, 0, 1 and on to 14. The break leaves the column loop, and the
        // expected.empty() test then ends the row loop.
        for (int i = b; i < b + 17 && expected.empty(); ++i)
        {
            for (int j = a; j < a + 17; ++j)
            {
                if (OracleFits(j % 17, i % 17, code, 1))
                {
                    int squares[16];
                    MxPuzzleRule::GetBoxSquares(j % 17, i % 17, squares);
                    expected.assign(squares, squares + 16);
                    break;
                }
            }
        }
        // Seeding again rewinds the generator, so the search receives the same two values that
        // were read above.
        random->SetFixedSeed(seed);
        int squares[16];
        ASSERT_EQ(rule.FindEnableTileForCPU(code, squares), !expected.empty());
        EXPECT_EQ(std::vector<int>(squares, squares + 16), expected) << "seed " << seed;
        // Collecting the places shows that the start really varies; a search from a fixed corner
        // would yield a single place for all seeds.
        found.insert(expected);
    }
    EXPECT_GT(found.size(), 3u) << "different starts find different places";
}

TEST_F(PuzzleRuleTest, NothingFitsOnAFullBoard)
{
    rule.Reset(0);
    for (int i = 0; i < 400; ++i)
    {
        // Walls and start squares are kept and just the empty squares are filled. Seat 2 then has
        // plenty of contact but nowhere to put a shape, so lack of space alone must stop it.
        if (rule.GetUnit(i) == 0)
            rule.SetUnit(i, 2);
    }
    for (int mover = 1; mover <= 4; ++mover)
    {
        rule.SetEnableMoveTile(mover);
        std::vector<int> codes = MxPuzzleRule::MakeOrientationList();
        // -7 is no valid code; finding it unchanged afterwards shows that a failed search leaves
        // the caller's code alone.
        int code = -7;
        int squares[16];
        EXPECT_FALSE(rule.FindEnablePieceForCPU(codes, &code, squares));
        EXPECT_EQ(code, -7);
    }
}

// Four computer seats play a whole game on each map; every placement is legal, colours are
// only ever added, and the game ends with every seat out.
TEST_F(PuzzleRuleTest, ComputerGameOnEveryMap)
{
    for (int map = 0; map < 3; ++map)
    {
        SCOPED_TRACE("map " + std::to_string(map));
        MxRandomMgr::GetInstance()->SetFixedSeed(77u + map);
        rule.Reset(map);
        std::vector<int> codes = MxPuzzleRule::MakeOrientationList();
        bool out[4] = {false, false, false, false};
        // Each seat begins with the four start squares it owns on every map, so the running totals
        // start at 4.
        int placed[4] = {4, 4, 4, 4};
        int turns = 0;
        for (unsigned counter = 0; !(out[0] && out[1] && out[2] && out[3]); ++counter)
        {
            // Each placement uses up empty squares, so the game is finite; the cap turns an
            // endless loop into a failure. Passes that skip a seat already out are counted too.
            ASSERT_LT(++turns, 2000) << "the game must end";
            const int seat = counter % 4;
            if (out[seat])
                continue;
            rule.SetEnableMoveTile(seat + 1);
            int code = 0;
            int squares[16];
            if (!rule.FindEnablePieceForCPU(codes, &code, squares))
            {
                // Being out is final: empty squares only get fewer, and a seat gains squares only
                // through its own placements, so no new place can open up for it later.
                out[seat] = true;
                continue;
            }
            // Entry 3 belongs to bit 3, the box's lower-left square, so it gives back the box
            // position: 47 would be x = 7, y = 2.
            const int x0 = squares[3] % 20;
            const int y0 = squares[3] / 20;
            // The coordinate check has to run before SetPiece, because once placed the shape's
            // squares are no longer empty.
            ASSERT_TRUE(OracleFits(x0, y0, code, seat + 1)) << std::hex << code;
            ASSERT_TRUE(rule.SetPiece(squares, code, seat + 1));
            placed[seat] += static_cast<int>(BoxCells(code).size());
        }
        int counts[4];
        rule.GetUnitTotal(counts);
        // counts is indexed by seat 0 to 3 while the board stores seat + 1. Equality also shows
        // that no seat lost a square to another, since placed only grows.
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(counts[seat], placed[seat]);
        MxPuzzleRule fresh;
        fresh.Reset(map);
        for (int i = 0; i < 400; ++i)
            ASSERT_EQ(rule.GetUnit(i) == 5, fresh.GetUnit(i) == 5) << "walls never change";
        // Out means out: no orientation fits anywhere for any seat.
        for (int seat = 0; seat < 4; ++seat)
            for (int code : codes)
                for (int y0 = 0; y0 <= 16; ++y0)
                    for (int x0 = 0; x0 <= 16; ++x0)
                        ASSERT_FALSE(OracleFits(x0, y0, code, seat + 1));
        EXPECT_GT(placed[0] + placed[1] + placed[2] + placed[3], 16 + 60) << "the seats got to play";

        const auto ranking = rule.GetRankSeats({0, 1, 2, 3});
        ASSERT_EQ(ranking.size(), 4u);
        for (size_t k = 1; k < ranking.size(); ++k)
            EXPECT_GE(ranking[k - 1].second, ranking[k].second);
    }
}

TEST_F(PuzzleRuleTest, EachMapGivesEverySeatOneSquarePerStartBlock)
{
    for (int map = 0; map < 3; ++map)
    {
        rule.Reset(map);
        int counts[4];
        rule.GetUnitTotal(counts);
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(counts[seat], 4) << "map " << map << " seat " << seat;
        for (int bx : {4, 14})
        {
            for (int by : {4, 14})
            {
                // Four squares yielding four different values means one per seat. With each seat's
                // total fixed at 4 and four such blocks, no start square can lie elsewhere.
                std::set<int> values;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        values.insert(rule.GetUnit(bx + dx, by + dy));
                EXPECT_EQ(values, (std::set<int>{1, 2, 3, 4})) << "map " << map << " block " << bx << "," << by;
            }
        }
        for (int i = 0; i < 400; ++i)
            EXPECT_TRUE(rule.GetUnit(i) >= 0 && rule.GetUnit(i) <= 5);
    }
    MxPuzzleRule other;
    other.Reset(1);
    // 7 is outside the maps tested above; the result must equal Reset(0), the map that the message
    // below counts as map 1.
    rule.Reset(7);
    MxPuzzleRule first;
    first.Reset(0);
    int differ = 0, same = 0;
    for (int i = 0; i < 400; ++i)
    {
        differ += other.GetUnit(i) != first.GetUnit(i);
        same += rule.GetUnit(i) == first.GetUnit(i);
    }
    EXPECT_GT(differ, 0);
    EXPECT_EQ(same, 400) << "an unknown map number gives map 1";
    // Fixed squares pin how the map text is laid out. The two top-left squares differ, and in row
    // 4 the value 1 stands at x = 5 right after the 2 at x = 4, so a mirrored or upside-down load
    // would show.
    EXPECT_EQ(first.GetUnit(0, 19), 0);
    EXPECT_EQ(first.GetUnit(1, 19), 5);
    EXPECT_EQ(first.GetUnit(5, 4), 1) << "row 4 reads 55502100...";
}

TEST_F(PuzzleRuleTest, RankingByScoreThenSeat)
{
    Board({});
    // Board indices per seat, padded with -1. Seats 0 to 3 get 3, 3, 5 and 1 squares, so seats 0
    // and 1 tie behind seat 2.
    const int squares[4][5] = {{0, 1, 2, -1, -1}, {20, 21, 22, -1, -1}, {40, 41, 42, 43, 44}, {60, -1, -1, -1, -1}};
    for (int seat = 0; seat < 4; ++seat)
        for (int i : squares[seat])
            if (i >= 0)
                rule.SetUnit(i, seat + 1);
    const std::vector<std::pair<int, int>> expected = {{2, 5}, {0, 3}, {1, 3}, {3, 1}};
    EXPECT_EQ(rule.GetRankSeats({0, 1, 2, 3}), expected);
    EXPECT_EQ(rule.GetRankSeats({3, 1, 0, 2}), expected) << "ties go by seat, not table order";
    // Seats not asked for are left out of the ranking even though they own squares, and seat
    // numbers outside 0 to 3 are dropped.
    EXPECT_EQ(rule.GetRankSeats({1, 3}), (std::vector<std::pair<int, int>>{{1, 3}, {3, 1}}));
    EXPECT_TRUE(rule.GetRankSeats({-1, 4}).empty());
}

// Records the shape sprites the piece set asks for.
class FakePieceLayer : public MxPuzzlePieceSet::Layer
{
public:
    struct Piece
    {
        std::string picture;
        float rotation;
        float x;
        float y;
        int z;
    };
    // AddPiece hands out pointers into this vector, so it must not reallocate while they are in
    // use. Room for 64 covers the 28 orientations; adding more than 64 pieces would leave earlier
    // pointers dangling.
    FakePieceLayer() { pieces.reserve(64); }
    void* AddPiece(const std::string& picture, float rotation, float x, float y, int z) override
    {
        pieces.push_back({picture, rotation, x, y, z});
        return &pieces.back();
    }
    void SetPiecePosition(void* piece, float x, float y) override
    {
        // The handle is the Piece address returned by AddPiece, so the cast back to Piece is valid
        // as long as the vector has not moved.
        static_cast<Piece*>(piece)->x = x;
        static_cast<Piece*>(piece)->y = y;
    }
    std::vector<Piece> pieces;
};

TEST(PuzzlePieceSet, OneSpritePerOrientationDrawnFromTheUnturnedPicture)
{
    MxPuzzlePieceSet pieces;
    FakePieceLayer layer;
    ASSERT_TRUE(pieces.MakePiece(&layer, 13));
    const std::vector<int> list = MxPuzzleRule::MakeOrientationList();
    EXPECT_EQ(layer.pieces.size(), list.size());

    std::map<std::string, int> unturned;
    for (int n = 0; n < 10; ++n)
    {
        char name[64];
        // Picture names are built from the unturned codes alone, so a sprite for a turned shape
        // must reuse one of these pictures and add an angle.
        std::snprintf(name, sizeof(name), "graphic/button/shape0x%04X.png", MxPuzzleRule::GetPieceCode(n));
        unturned[name] = MxPuzzleRule::GetPieceCode(n);
    }
    for (int code : list)
    {
        auto* piece = static_cast<FakePieceLayer::Piece*>(pieces.GetPiece(code));
        ASSERT_NE(piece, nullptr) << std::hex << code;
        // Asserted before the lookup below, because operator[] on an unknown name would insert
        // code 0 and blur the failure.
        ASSERT_EQ(unturned.count(piece->picture), 1u) << piece->picture;
        // The unturned picture turned by the sprite's angle shows this code.
        int turned = unturned[piece->picture];
        // The angle counts as clockwise degrees in steps of 90. The picture of 0x8888 at 90 takes
        // one turn and must stand for 0xF000.
        for (int q = 0; q < static_cast<int>(piece->rotation / 90.0f); ++q)
            turned = TurnClockwise(turned);
        EXPECT_EQ(turned, code) << piece->picture << " at " << piece->rotation;
        EXPECT_FLOAT_EQ(piece->x, -10000.0f);
        EXPECT_EQ(piece->z, 13);
    }
    EXPECT_EQ(unturned.count("graphic/button/shape0x0C30.png"), 1u) << "four upper-case hex digits";
    EXPECT_EQ(pieces.GetPiece(0x0001), nullptr);

    pieces.SetDefaultPositionAllPiece();
    for (const auto& piece : layer.pieces)
    {
        // 512 - 10000 = -9488: the default position is still far to the left, but differs from the
        // -10000 given at creation, so the move is visible.
        EXPECT_FLOAT_EQ(piece.x, 512.0f - 10000.0f);
        EXPECT_FLOAT_EQ(piece.y, 300.0f);
    }
    // A null layer makes the call fail and also forgets the earlier sprites, so a known code now
    // finds nothing. The last call checks that positioning with no sprites is accepted.
    EXPECT_FALSE(pieces.MakePiece(nullptr, 13));
    EXPECT_EQ(pieces.GetPiece(0x8888), nullptr);
    pieces.SetDefaultPositionAllPiece();
}

TEST_F(PuzzleRuleTest, BoxSquaresAtTheEdges)
{
    int squares[16];
    EXPECT_EQ(MxPuzzleRule::GetBoxSquares(0, 0, squares), 16);
    EXPECT_EQ(squares[0], Square(3, 0)) << "bit 0 is the bottom-right square";
    EXPECT_EQ(squares[15], Square(0, 3)) << "bit 15 is the top-left square";
    EXPECT_EQ(MxPuzzleRule::GetBoxSquares(16, 16, squares), 16);
    EXPECT_EQ(squares[15], Square(16, 19));
    // At x = 17 the box covers columns 17 to 20. Column 20 is off the board, which loses four
    // squares: 16 - 4 = 12. Lost squares hold -1 and the others keep their bit positions.
    EXPECT_EQ(MxPuzzleRule::GetBoxSquares(17, 0, squares), 12);
    EXPECT_EQ(squares[0], -1);
    EXPECT_EQ(squares[3], Square(17, 0));
    EXPECT_EQ(MxPuzzleRule::GetBoxSquares(-1, 0, squares), 12);
    EXPECT_EQ(squares[3], -1);
    EXPECT_EQ(MxPuzzleRule::GetBoxSquares(0, 17, squares), 12);
    // Columns -4 to -1 all miss the board, so the count is 0; a null output array gives 0 too.
    EXPECT_EQ(MxPuzzleRule::GetBoxSquares(-4, 0, squares), 0);
    EXPECT_EQ(MxPuzzleRule::GetBoxSquares(100, 100, squares), 0);
    EXPECT_EQ(MxPuzzleRule::GetBoxSquares(0, 0, nullptr), 0);
}

TEST_F(PuzzleRuleTest, OutOfRangeCalls)
{
    rule.Reset(0);
    // Squares an unchecked (x, y) would alias: x = 20 of row 0 is square 20 = (0, 1).
    rule.SetUnit(Square(0, 1), 0);
    rule.SetUnit(Square(0, 0), 1);
    rule.SetEnableMoveTile(1);
    ASSERT_TRUE(rule.GetTileBit(0, 1));
    // Snapshot of the board, compared at the end to show that none of the refused calls wrote
    // anything.
    std::vector<int> before;
    for (int i = 0; i < 400; ++i)
        before.push_back(rule.GetUnit(i));

    for (int i : {-1, -20, INT_MIN, 400, 401, 1000, INT_MAX})
    {
        EXPECT_EQ(rule.GetUnit(i), -1) << i;
        EXPECT_FALSE(rule.SetUnit(i, 3)) << i;
    }
    // Several of these pairs give an index inside 0 to 399: (-1, 19) is 379, which is really (19,
    // 18). Checking the combined index alone would let them through, so x and y must be checked
    // separately.
    const std::vector<std::pair<int, int>> offBoard = {{-1, 0}, {20, 0}, {0, -1}, {0, 20}, {-1, -1},
                                                       {20, 20}, {-1, 19}, {19, 20}, {400, 0}, {INT_MIN, 0}};
    for (const auto& xy : offBoard)
    {
        EXPECT_EQ(rule.GetUnit(xy.first, xy.second), -1) << xy.first << "," << xy.second;
        EXPECT_FALSE(rule.GetTileBit(xy.first, xy.second)) << xy.first << "," << xy.second;
    }
    EXPECT_EQ(rule.GetUnit(19, 19), rule.GetUnit(399));
    EXPECT_EQ(rule.GetUnit(0, 0), 1);

    // An off-board square under a set bit is never free; under a clear bit it is not looked at.
    int squares[16];
    MxPuzzleRule::GetBoxSquares(0, 0, squares);
    for (int bad : {-1, 400, 1000, INT_MIN})
    {
        int withBad[16];
        std::copy(squares, squares + 16, withBad);
        // Entry 15 belongs to bit 15 (0x8000), while 0x0800 is bit 11, whose square stays valid.
        // The same bad array is thus tried once with the bad entry in use and once without.
        withBad[15] = bad;
        EXPECT_FALSE(rule.IsEnableUnit(withBad, 0x8000 | 0x0800)) << bad;
        EXPECT_EQ(rule.IsEnableUnit(withBad, 0x0800), rule.IsEnableUnit(squares, 0x0800));
        EXPECT_FALSE(rule.SetPiece(withBad, 0x8000, 1));
    }
    EXPECT_FALSE(rule.IsEnableUnit(nullptr, 0x8888));
    // A code with no bits covers nothing and must be refused, not accepted for lack of obstacles.
    EXPECT_FALSE(rule.IsEnableUnit(squares, 0));
    EXPECT_FALSE(rule.FindEnableTileForCPU(0x8888, nullptr));
    // Seats are stored as 1 to 4, so 0 (empty) and 5 (wall) are refused; otherwise a placement
    // could erase squares or build walls.
    EXPECT_FALSE(rule.SetPiece(squares, 0x0800, 0));
    EXPECT_FALSE(rule.SetPiece(squares, 0x0800, 5));
    EXPECT_FALSE(rule.SetPiece(nullptr, 0x0800, 1));
    rule.GetUnitTotal(nullptr);

    std::vector<int> after;
    for (int i = 0; i < 400; ++i)
        after.push_back(rule.GetUnit(i));
    EXPECT_EQ(after, before);
}
} // namespace
