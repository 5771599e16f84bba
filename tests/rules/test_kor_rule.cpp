/*
 * Tests the Korean chess board, MxKorRule, and its move list, MxKorHistory, by themselves and as a
 * pair. The board computes a movable set for one piece with CheckMovableTile, and IsEnableMove
 * then reads that set, so the two calls belong together in this order. SceneMove, ScenePass and
 * SceneUndo combine board and history into turns, with the history deciding whose turn it is.
 * Expected values are written by hand or worked out from the geometry, and the later tests cover
 * saved data, back-row arrangements and the check of board against history.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "kor/MxKorHistory.h"
#include "kor/MxKorRule.h"

namespace
{
// Tiles run row by row, nine to a row: T(4, 1) is 13 and T(4, 8) is 76. It is constexpr because
// SavedIntegerForm uses it for constants.
constexpr int T(int x, int y)
{
    return x + 9 * y;
}

// Codes used in hand-made positions.
const uint8_t HAN_JJANG = 16, HAN_SHA = 17, HAN_SAN = 19, HAN_MAL = 21, HAN_CHA = 23, HAN_FOR = 25, HAN_FOR2 = 26,
              HAN_JOL = 27;
const uint8_t CHO_JJANG = 32, CHO_SHA = 33, CHO_CHA = 39, CHO_FOR = 41, CHO_JOL = 43;

struct stPlace
{
    int x, y;
    uint8_t code;
};

// Empties the board before placing the pieces, so nothing of the starting layout remains.
// ASSERT_TRUE needs a void function and leaves only this helper on failure; the calling test
// continues.
void SetPosition(MxKorRule& rule, std::initializer_list<stPlace> places)
{
    const uint8_t empty[MX_KOR_TILES] = {};
    rule.SetTileUnit(empty);
    for (const stPlace& p : places)
        ASSERT_TRUE(rule.SetUnit(p.x, p.y, p.code));
}

// Reads whatever set the last successful CheckMovableTile left, in ascending tile order, which
// lets the result be compared directly with a sorted list.
std::vector<int> MovableTiles(const MxKorRule& rule)
{
    std::vector<int> tiles;
    for (int i = 0; i < MX_KOR_TILES; ++i)
        if (rule.IsEnableMove(i))
            tiles.push_back(i);
    return tiles;
}

// The expectation matters because a refused CheckMovableTile keeps the former set, and the tiles
// returned would then belong to another piece.
std::vector<int> Targets(MxKorRule& rule, int pos)
{
    EXPECT_TRUE(rule.CheckMovableTile(pos));
    return MovableTiles(rule);
}

std::vector<int> Tiles(std::initializer_list<std::pair<int, int>> xy)
{
    std::vector<int> tiles;
    for (auto [x, y] : xy)
        tiles.push_back(T(x, y));
    // Vectors compare element by element, so the hand-written order must be brought into tile
    // order.
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

// The scene's move: only the side to move, only into the movable set; history first, then the board.
bool SceneMove(MxKorRule& rule, MxKorHistory& history, int from, int to)
{
    const uint8_t code = rule.GetUnit(from);
    // An empty tile has code 0, and 0 & 0xF0 matches neither side, so this test also refuses a
    // move from an empty tile.
    if (!rule.IsLiveKings() || (code & 0xF0) != history.GetTurnNation())
        return false;
    if (!rule.CheckMovableTile(from) || !rule.IsEnableMove(to))
        return false;
    MxKorHistory::stElement element;
    element.from = static_cast<uint8_t>(from);
    element.to = static_cast<uint8_t>(to);
    element.unit = code;
    // The captured code has to be read before the target tile is overwritten below, as undo has no
    // other source for it.
    element.captured = rule.GetUnit(to);
    history.PushBackTurn(element);
    rule.SetUnit(from, 0);
    rule.SetUnit(to, code);
    // The set was computed for the position before the move, so it is dropped to keep a later
    // IsEnableMove from answering with old tiles.
    rule.SetTileBitAllOff();
#ifndef NDEBUG
    // Hand-made positions hold fewer than 32 units, so only the structural checks here.
    const std::string unsound = rule.CheckInvariant(history, false);
    if (!unsound.empty())
    {
        std::fprintf(stderr, "korean chess state broken: %s\n", unsound.c_str());
        std::abort();
    }
#endif
    return true;
}

bool ScenePass(MxKorHistory& history)
{
    if (!history.IsEnablePass())
        return false;
    // A default element counts as a pass. Pushing it hands the turn over while the board stays as
    // it is.
    history.PushBackTurn(MxKorHistory::stElement{});
    return true;
}

// Takes back the newest entry, so calls undo turns in reverse order. It returns false on an empty
// history.
bool SceneUndo(MxKorRule& rule, MxKorHistory& history)
{
    MxKorHistory::stElement element;
    if (!history.PopBackTurn(element))
        return false;
    if (!element.IsPass())
    {
        rule.SetUnit(element.from, element.unit);
        // After a move without capture the stored code is 0, so this same write empties the target
        // tile.
        rule.SetUnit(element.to, element.captured);
    }
    return true;
}
} // namespace

TEST(KorRuleTables, InitialPositionAsLaidOut)
{
    MxKorRule rule;
    // The middle of each back row is empty because the generals start one row further in, on (4,1)
    // and (4,8).
    const uint8_t hanBack[9] = {23, 21, 19, 17, 0, 18, 22, 20, 24};
    const uint8_t choBack[9] = {39, 35, 37, 33, 0, 34, 36, 38, 40};
    for (int x = 0; x < 9; ++x)
    {
        EXPECT_EQ(rule.GetUnit(x, 0), hanBack[x]) << x;
        EXPECT_EQ(rule.GetUnit(x, 9), choBack[x]) << x;
    }
    EXPECT_EQ(rule.GetUnit(4, 1), 16);
    EXPECT_EQ(rule.GetUnit(4, 8), 32);
    EXPECT_EQ(rule.GetUnit(1, 2), 25);
    EXPECT_EQ(rule.GetUnit(7, 2), 26);
    EXPECT_EQ(rule.GetUnit(1, 7), 41);
    EXPECT_EQ(rule.GetUnit(7, 7), 42);
    for (int i = 0; i < 5; ++i)
    {
        // Soldiers stand on every second column, with codes rising from left to right: 27 to 31
        // for han and 43 to 47 for cho.
        EXPECT_EQ(rule.GetUnit(2 * i, 3), 27 + i);
        EXPECT_EQ(rule.GetUnit(2 * i, 6), 43 + i);
    }
    std::vector<uint8_t> han, cho;
    rule.GetLiveUnitPos(MX_KOR_HAN, han);
    rule.GetLiveUnitPos(MX_KOR_CHO, cho);
    EXPECT_EQ(han.size(), 16u);
    EXPECT_EQ(cho.size(), 16u);
    EXPECT_TRUE(std::is_sorted(han.begin(), han.end()));
    EXPECT_TRUE(rule.IsLiveKings());
}

// The move table and palace flags, derived here from the board's geometry.
TEST(KorRuleTables, MoveTableAndPalaceFollowTheBoard)
{
    MxKorRule rule;
    const int centres[2][2] = {{4, 1}, {4, 8}};
    for (int y = 0; y < 10; ++y)
    {
        for (int x = 0; x < 9; ++x)
        {
            // Bits 1, 2, 4 and 8 stand for left, right, towards row 9 and towards row 0, each set
            // only if a neighbour exists there. Corner (0,0) gets 2 | 4 = 6.
            int bits = (x > 0 ? 1 : 0) | (x < 8 ? 2 : 0) | (y < 9 ? 4 : 0) | (y > 0 ? 8 : 0);
            bool palace = false;
            for (const auto& c : centres)
            {
                const int dx = c[0] - x, dy = c[1] - y;
                if (std::abs(dx) <= 1 && std::abs(dy) <= 1)
                    palace = true;
                // The palace centre has all four diagonals, so (4,1) comes to 15 + 240 = 255. A
                // palace corner has only the one that leads to the centre: (3,0) has dx = 1 and dy
                // = 1, which adds 32 to its 7 and gives 39. The middles of the palace edges get no
                // diagonal.
                if (dx == 0 && dy == 0)
                    bits |= 16 | 32 | 64 | 128;
                else if (std::abs(dx) == 1 && std::abs(dy) == 1)
                    bits |= dy > 0 ? (dx < 0 ? 16 : 32) : (dx < 0 ? 64 : 128);
            }
            EXPECT_EQ(rule.GetMove(x, y), bits) << x << "," << y;
            EXPECT_EQ(rule.IsCastle(x, y), palace) << x << "," << y;
        }
    }
}

// Movable tiles of every piece at the start, counted by hand.
TEST(KorRuleMoves, StartPositionPerPiece)
{
    struct stCase
    {
        int x, y, count;
    };
    // Han's general on (4,1), for example, has eight neighbours inside the palace, two of them
    // held by its own guards on (3,0) and (5,0), which leaves 6. The cannons have 0 because they
    // find no piece they may jump with a free or enemy tile behind it.
    const stCase cases[] = {
        // han: chariots, horses, elephants, guards, general, cannons, soldiers
        {0, 0, 2}, {8, 0, 2}, {1, 0, 2}, {6, 0, 1}, {2, 0, 0}, {7, 0, 1}, {3, 0, 2}, {5, 0, 2},
        {4, 1, 6}, {1, 2, 0}, {7, 2, 0}, {0, 3, 2}, {2, 3, 3}, {4, 3, 3}, {6, 3, 3}, {8, 3, 2},
        // cho: chariots, elephants, horses, guards, general, cannons, soldiers
        {0, 9, 2}, {8, 9, 2}, {1, 9, 1}, {6, 9, 0}, {2, 9, 1}, {7, 9, 2}, {3, 9, 2}, {5, 9, 2},
        {4, 8, 6}, {1, 7, 0}, {7, 7, 0}, {0, 6, 2}, {2, 6, 3}, {4, 6, 3}, {6, 6, 3}, {8, 6, 2},
    };
    MxKorRule rule;
    int han = 0, cho = 0;
    for (const stCase& c : cases)
    {
        const int n = static_cast<int>(Targets(rule, T(c.x, c.y)).size());
        EXPECT_EQ(n, c.count) << c.x << "," << c.y;
        (c.y < 5 ? han : cho) += n;
    }
    // The totals catch a case left out of the table as well as a wrong count; both sides have 31
    // moves.
    EXPECT_EQ(han, 31);
    EXPECT_EQ(cho, 31);
}

// One row of the move table: the pieces to place, the tile of the piece under test and the tiles
// it must reach. The targets may be listed in any order, since the test sorts them, but must be
// complete.
struct stMoveCase
{
    const char* name;
    std::vector<stPlace> places;
    int x, y;
    std::vector<std::pair<int, int>> targets;
};

// GoogleTest finds this overload by argument lookup and shows the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const stMoveCase& c, std::ostream* os)
{
    *os << c.name;
}

// Empty fixture whose only role is to carry the stMoveCase parameter to TEST_P.
class KorMoveTable : public ::testing::TestWithParam<stMoveCase>
{
};

TEST_P(KorMoveTable, TargetsOfOnePiece)
{
    const stMoveCase& c = GetParam();
    MxKorRule rule;
    const uint8_t empty[MX_KOR_TILES] = {};
    rule.SetTileUnit(empty);
    for (const stPlace& p : c.places)
        ASSERT_TRUE(rule.SetUnit(p.x, p.y, p.code));
    std::vector<int> expected;
    for (auto [x, y] : c.targets)
        expected.push_back(T(x, y));
    std::sort(expected.begin(), expected.end());
    // Compares the whole set, so a surplus target fails just as a missing one does.
    EXPECT_EQ(Targets(rule, T(c.x, c.y)), expected);
}

// Each name becomes part of the test's name and so must be unique and made of letters, digits or
// underscores. In HorseBlockedByOwnAndEnemy the piece on (3,4) closes (2,3) and (2,5) and the one
// on (4,5) closes (3,6) and (5,6), leaving four targets. In CannonJumpsOneScreen the cannon on
// (4,4) jumps (4,6) to reach (4,7) and take on (4,8); to the left it jumps (2,4), reaches (1,4)
// and stops before its own soldier on (0,4).
INSTANTIATE_TEST_SUITE_P(
    Pieces, KorMoveTable,
    ::testing::Values(
        stMoveCase{"HorseFree", {{4, 4, HAN_MAL}}, 4, 4, {{2, 5}, {2, 3}, {6, 5}, {6, 3}, {3, 6}, {5, 6}, {3, 2}, {5, 2}}},
        stMoveCase{"HorseBlockedByOwnAndEnemy",
                   {{4, 4, HAN_MAL}, {3, 4, HAN_JOL}, {4, 5, CHO_JOL}},
                   4, 4, {{6, 5}, {6, 3}, {3, 2}, {5, 2}}},
        stMoveCase{"HorseCapturesNotOwn", {{4, 4, HAN_MAL}, {6, 5, CHO_CHA}, {6, 3, HAN_CHA}}, 4, 4,
                   {{2, 5}, {2, 3}, {6, 5}, {3, 6}, {5, 6}, {3, 2}, {5, 2}}},
        stMoveCase{"HorseInCorner", {{0, 0, HAN_MAL}}, 0, 0, {{2, 1}, {1, 2}}},
        stMoveCase{"ElephantFree", {{4, 4, HAN_SAN}}, 4, 4, {{1, 6}, {1, 2}, {7, 6}, {7, 2}, {2, 7}, {6, 7}, {2, 1}, {6, 1}}},
        stMoveCase{"ElephantBlockedOnEitherIntermediate",
                   {{4, 4, HAN_SAN}, {5, 6, CHO_JOL}, {2, 3, HAN_JOL}, {4, 3, CHO_JOL}},
                   4, 4, {{1, 6}, {7, 6}, {7, 2}, {2, 7}}},
        stMoveCase{"ElephantBlockedOnFirstStep", {{4, 4, HAN_SAN}, {4, 5, HAN_JOL}, {4, 3, CHO_JOL}, {3, 4, HAN_JOL}},
                   4, 4, {{7, 6}, {7, 2}}},
        stMoveCase{"ChariotWalksAndCaptures", {{4, 4, CHO_CHA}, {4, 6, HAN_JOL}, {6, 4, CHO_JOL}}, 4, 4,
                   {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {5, 4}, {4, 5}, {4, 6}, {4, 3}, {4, 2}, {4, 1}, {4, 0}}},
        stMoveCase{"ChariotPalaceCornerEmptyCentre", {{3, 0, HAN_CHA}, {2, 0, HAN_JOL}, {4, 0, HAN_JOL}, {3, 1, HAN_JOL}},
                   3, 0, {{4, 1}, {5, 2}}},
        stMoveCase{"ChariotPalaceCornerEnemyCentre",
                   {{3, 0, HAN_CHA}, {2, 0, HAN_JOL}, {4, 0, HAN_JOL}, {3, 1, HAN_JOL}, {4, 1, CHO_JOL}},
                   3, 0, {{4, 1}}},
        stMoveCase{"ChariotOnPalaceCentreReachesCorners",
                   {{4, 8, CHO_CHA}, {3, 8, CHO_JOL}, {5, 8, CHO_JOL}, {4, 9, CHO_JOL}, {4, 7, CHO_JOL}},
                   4, 8, {{3, 9}, {5, 9}, {3, 7}, {5, 7}}},
        stMoveCase{"ChariotOffPalaceNoDiagonal", {{2, 2, HAN_CHA}, {1, 2, HAN_JOL}, {3, 2, HAN_JOL}, {2, 1, HAN_JOL}, {2, 3, HAN_JOL}},
                   2, 2, {}},
        stMoveCase{"CannonWithoutScreen", {{4, 4, HAN_FOR}}, 4, 4, {}},
        stMoveCase{"CannonJumpsOneScreen", {{4, 4, HAN_FOR}, {4, 6, HAN_JOL}, {4, 8, CHO_JOL}, {2, 4, CHO_JOL}, {0, 4, HAN_JOL}},
                   4, 4, {{4, 7}, {4, 8}, {1, 4}}},
        stMoveCase{"CannonNeverJumpsACannon", {{4, 4, HAN_FOR}, {4, 6, CHO_FOR}, {4, 2, HAN_FOR2}}, 4, 4, {}},
        stMoveCase{"CannonNeverCapturesACannon", {{4, 4, HAN_FOR}, {4, 6, HAN_JOL}, {4, 8, CHO_FOR}}, 4, 4, {{4, 7}}},
        stMoveCase{"CannonPalaceDiagonalOverCentre", {{3, 7, CHO_FOR}, {4, 8, HAN_JOL}}, 3, 7, {{5, 9}}},
        stMoveCase{"CannonPalaceDiagonalEmptyCentre", {{3, 7, CHO_FOR}, {5, 9, HAN_JOL}}, 3, 7, {}},
        stMoveCase{"CannonOffPalaceNoDiagonal", {{2, 6, CHO_FOR}, {3, 7, HAN_JOL}}, 2, 6, {}},
        stMoveCase{"GeneralOnPalaceEdgeNoDiagonal", {{4, 0, HAN_JJANG}}, 4, 0, {{3, 0}, {5, 0}, {4, 1}}},
        stMoveCase{"GeneralOnPalaceCornerStaysInside", {{3, 0, HAN_JJANG}}, 3, 0, {{4, 0}, {3, 1}, {4, 1}}},
        stMoveCase{"GuardOnPalaceCornerTop", {{5, 2, HAN_SHA}, {4, 2, CHO_JOL}}, 5, 2, {{4, 2}, {5, 1}, {4, 1}}},
        stMoveCase{"GuardInChoPalaceCentre", {{4, 8, CHO_SHA}, {3, 9, CHO_JOL}}, 4, 8,
                   {{3, 8}, {5, 8}, {4, 9}, {4, 7}, {5, 9}, {3, 7}, {5, 7}}},
        stMoveCase{"HanSoldierOpenField", {{4, 4, HAN_JOL}}, 4, 4, {{3, 4}, {5, 4}, {4, 5}}},
        stMoveCase{"HanSoldierEntersPalaceDiagonally", {{3, 7, HAN_JOL}}, 3, 7, {{2, 7}, {4, 7}, {3, 8}, {4, 8}}},
        stMoveCase{"HanSoldierOnEnemyCentre", {{4, 8, HAN_JOL}}, 4, 8, {{3, 8}, {5, 8}, {4, 9}, {3, 9}, {5, 9}}},
        stMoveCase{"HanSoldierOnLastRow", {{0, 9, HAN_JOL}}, 0, 9, {{1, 9}}},
        stMoveCase{"ChoSoldierEntersPalace", {{5, 2, CHO_JOL}, {4, 1, HAN_JJANG}}, 5, 2, {{4, 2}, {6, 2}, {5, 1}, {4, 1}}},
        stMoveCase{"ChoSoldierOwnBlocks", {{4, 4, CHO_JOL}, {4, 3, CHO_JOL}, {3, 4, HAN_JOL}}, 4, 4, {{3, 4}, {5, 4}}}),
    [](const ::testing::TestParamInfo<stMoveCase>& info) { return std::string(info.param.name); });

// Pins down what a refusal does: an empty tile and the two indexes just outside 0 to 89 return
// false and leave the general's set as it was.
TEST(KorRuleMoves, CheckMovableTileOnEmptyKeepsPreviousSet)
{
    MxKorRule rule;
    const std::vector<int> before = Targets(rule, T(4, 1));
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(rule.CheckMovableTile(T(4, 4)));
    EXPECT_FALSE(rule.CheckMovableTile(90));
    EXPECT_FALSE(rule.CheckMovableTile(-1));
    EXPECT_EQ(MovableTiles(rule), before);
}

TEST(KorRuleMoves, PlayTurnMovesCapturesAndRefuses)
{
    MxKorRule rule;
    SetPosition(rule, {{4, 1, HAN_JJANG}, {4, 8, CHO_JJANG}, {0, 0, HAN_CHA}, {0, 5, CHO_JOL}});
    // 99 is neither 0 nor a piece used here, so it shows that a refused turn does not write to
    // captured.
    uint8_t captured = 99;
    EXPECT_FALSE(rule.PlayTurn(T(0, 0), T(0, 6), captured)); // beyond the enemy piece
    EXPECT_EQ(captured, 99);
    EXPECT_EQ(rule.GetUnit(0, 0), HAN_CHA);
    EXPECT_TRUE(rule.PlayTurn(T(0, 0), T(0, 5), captured));
    EXPECT_EQ(captured, CHO_JOL);
    EXPECT_EQ(rule.GetUnit(0, 5), HAN_CHA);
    EXPECT_EQ(rule.GetUnit(0, 0), 0);
    EXPECT_TRUE(rule.PlayTurn(T(0, 5), T(1, 5), captured));
    EXPECT_EQ(captured, 0);
    // A stale movable set never lets an empty origin move.
    ASSERT_TRUE(rule.CheckMovableTile(T(1, 5)));
    // The set just computed for the chariot on (1,5) contains (2,5), so looking at the set alone
    // would let this through; the empty origin has to be noticed.
    EXPECT_FALSE(rule.PlayTurn(T(0, 5), T(2, 5), captured));
    EXPECT_FALSE(rule.PlayTurn(T(1, 5), 200, captured));
}

TEST(KorRuleQueries, OffBoardAndMissingCodes)
{
    MxKorRule rule;
    // x must be checked by itself: 9 + 9 * 0 is a valid index, but it is the tile (0,1).
    EXPECT_EQ(rule.GetUnit(9, 0), 255);
    EXPECT_EQ(rule.GetUnit(0, 10), 255);
    EXPECT_EQ(rule.GetUnit(-1, 0), 255);
    EXPECT_EQ(rule.GetUnit(255, 1), 255); // would wrap onto tile 8 as a byte sum
    EXPECT_EQ(rule.GetUnit(90), 255);
    EXPECT_EQ(rule.GetUnit(-1), 255);
    EXPECT_EQ(rule.GetMove(90), 0);
    EXPECT_EQ(rule.GetMove(9, 0), 0);
    EXPECT_FALSE(rule.IsExistUnit(9, 0));
    EXPECT_FALSE(rule.IsCastle(4, 10));
    // Code 0x30 belongs to no piece. The answer 0 for a missing piece is also the index of tile
    // (0,0), so a caller can't tell the two apart by this value.
    EXPECT_EQ(rule.GetPos(0x2F + 1), 0);
    EXPECT_EQ(rule.GetPos(CHO_JJANG), T(4, 8));

    // Writes off the board are refused and touch nothing.
    EXPECT_FALSE(rule.SetUnit(90, HAN_CHA));
    EXPECT_FALSE(rule.SetUnit(9, 0, HAN_CHA));
    EXPECT_FALSE(rule.SetUnit(255, 1, HAN_CHA));
    // These are the tiles that the refused writes would reach through a plain sum, 9 + 0 = 9, or
    // through a byte that wraps, 255 + 9 = 264, which becomes 8.
    EXPECT_EQ(rule.GetUnit(9), 0);
    EXPECT_EQ(rule.GetUnit(8), 24);
    EXPECT_FALSE(rule.SetTileBit(9, 0, true));
    EXPECT_FALSE(rule.SetTileBit(0, 10, true));
    EXPECT_TRUE(MovableTiles(rule).empty());
    EXPECT_FALSE(rule.IsEnableMove(95));
}

TEST(KorRuleQueries, SameNation)
{
    MxKorRule rule;
    EXPECT_TRUE(rule.IsSameNation(0, 0, 4, 1));
    EXPECT_FALSE(rule.IsSameNation(0, 0, 0, 9));
    // Both tiles carry nation 0, so comparing the nation bits alone would call them equal.
    EXPECT_FALSE(rule.IsSameNation(4, 4, 4, 5)); // two empty tiles
    EXPECT_FALSE(rule.IsSameNation(4, 4, 0, 0));
    EXPECT_FALSE(rule.IsSameNation(9, 0, 10, 0)); // both off the board
}

TEST(KorRuleQueries, UnitPoints)
{
    MxKorRule rule;
    // With the same set of pieces han counts 1.5 points more than cho. Removing one chariot takes
    // 13 points, from 72 to 59.
    EXPECT_FLOAT_EQ(rule.GetUnitPointOfNation(MX_KOR_HAN), 73.5f);
    EXPECT_FLOAT_EQ(rule.GetUnitPointOfNation(MX_KOR_CHO), 72.0f);
    rule.SetUnit(0, 9, 0); // a cho chariot gone
    EXPECT_FLOAT_EQ(rule.GetUnitPointOfNation(MX_KOR_CHO), 59.0f);
}

// IsJangun takes the side that gives check, not the side that stands in it.
TEST(KorRuleQueries, Jangun)
{
    MxKorRule rule;
    EXPECT_FALSE(rule.IsJangun(MX_KOR_CHO));
    EXPECT_FALSE(rule.IsJangun(MX_KOR_HAN));

    // A cannon gives check over a screen; without the screen it does not.
    SetPosition(rule, {{4, 1, HAN_JJANG}, {4, 8, CHO_JJANG}, {4, 5, CHO_FOR}, {4, 3, HAN_JOL}});
    EXPECT_TRUE(rule.IsJangun(MX_KOR_CHO));
    // The query tries out pieces to find a check, and must not leave their targets behind as a
    // movable set.
    EXPECT_TRUE(MovableTiles(rule).empty());
    EXPECT_FALSE(rule.IsJangun(MX_KOR_HAN));
    // Without the soldier on (4,3) the first piece in the cannon's column is the general itself,
    // which it may then not take.
    rule.SetUnit(4, 3, 0);
    EXPECT_FALSE(rule.IsJangun(MX_KOR_CHO));

    // A missing general is never in check, though a piece reaches tile 0.
    SetPosition(rule, {{4, 8, CHO_JJANG}, {0, 5, CHO_CHA}});
    // GetPos reports 0 for a missing piece, and the chariot on (0,5) does reach (0,0). Without a
    // test for the general's presence this would count as check.
    EXPECT_FALSE(rule.IsJangun(MX_KOR_CHO));
    EXPECT_FALSE(rule.IsJangun(0x30));
}

TEST(KorRuleSavedGame, TileArrayAndCodesAreChecked)
{
    MxKorRule rule;
    // 89 entries are one too few, and an array of the wrong size is refused before anything is
    // written.
    std::vector<int> tiles(89, 0);
    EXPECT_FALSE(rule.SetTileUnit(tiles));
    EXPECT_EQ(rule.GetUnit(0, 0), 23); // unchanged
    tiles.assign(90, 0);
    tiles[T(4, 1)] = HAN_JJANG;
    tiles[T(4, 8)] = CHO_JJANG;
    // Cut down to a byte, 300 would become 44, the code of a cho soldier, so the range must be
    // checked on the int.
    tiles[0] = 300;  // not a byte
    tiles[1] = 255;  // the off-board sentinel
    tiles[2] = 5;    // no nation
    tiles[3] = 0x35; // no such nation
    tiles[4] = -7;
    // A bad code does not refuse the array: it is stored as an empty tile and the rest is taken
    // over.
    EXPECT_TRUE(rule.SetTileUnit(tiles));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rule.GetUnit(i), 0) << i;
    EXPECT_TRUE(rule.IsLiveKings());
    EXPECT_FALSE(rule.SetUnit(5, 255));
    EXPECT_EQ(rule.GetUnit(5), 0);
}

TEST(KorHistory, PushPopAndCapturedLists)
{
    MxKorHistory history;
    EXPECT_EQ(history.GetLastTurnElement(), nullptr);
    EXPECT_EQ(history.GetTurnElement(0), nullptr);
    MxKorHistory::stElement dummy;
    // Popping from an empty history only returns false, so an undo at the start of a game changes
    // nothing.
    EXPECT_FALSE(history.PopBackTurn(dummy));
    EXPECT_EQ(history.GetTurnNation(), MX_KOR_CHO);

    // The fields are from, to, unit and captured. A captured code goes to the list of its own
    // side, so 27 lands in the han list although cho took it.
    history.PushBackTurn({1, 2, 39, 27});     // cho captures a han soldier
    history.PushBackTurn({3, 4, 23, 43});     // han captures a cho soldier
    history.PushBackTurn({5, 6, 255, 255});   // unchecked codes stored as 0
    history.PushBackTurn({7, 8, 39, 44});
    EXPECT_EQ(history.GetCount(), 4);
    // The turn follows from the number of entries, cho on an even count and han on an odd one,
    // whatever units the entries name.
    EXPECT_EQ(history.GetTurnNation(), MX_KOR_CHO);
    EXPECT_EQ(history.GetCapturedHan(), std::vector<uint8_t>({27}));
    EXPECT_EQ(history.GetCapturedCho(), std::vector<uint8_t>({43, 44}));
    ASSERT_NE(history.GetTurnElement(2), nullptr);
    EXPECT_EQ(history.GetTurnElement(2)->unit, 0);
    EXPECT_EQ(history.GetTurnElement(2)->captured, 0);
    EXPECT_EQ(history.GetTurnElement(4), nullptr);
    EXPECT_EQ(history.GetTurnElement(-1), nullptr);

    MxKorHistory::stElement e;
    ASSERT_TRUE(history.PopBackTurn(e));
    EXPECT_EQ(e.captured, 44);
    EXPECT_EQ(history.GetCapturedCho(), std::vector<uint8_t>({43}));
    // The first of these two pops removes the entry whose captured code was stored as 0 and must
    // leave the list alone; the second takes 43 off it.
    ASSERT_TRUE(history.PopBackTurn(e));
    ASSERT_TRUE(history.PopBackTurn(e));
    EXPECT_EQ(history.GetCapturedCho(), std::vector<uint8_t>());
    EXPECT_EQ(history.GetTurnNation(), MX_KOR_HAN);
    history.Reset();
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_TRUE(history.GetCapturedHan().empty());
}

TEST(KorHistory, SavedIntegerForm)
{
    constexpr uint8_t from = T(1, 7), to = T(1, 3);
    const MxKorHistory::stElement e{from, to, 41, 27};
    const int value = e.ToInteger();
    // One byte per field, lowest first: 64, 28, 41 and 27 give 0x1B291C40.
    EXPECT_EQ(value, T(1, 7) | T(1, 3) << 8 | 41 << 16 | 27 << 24);
    const MxKorHistory::stElement back = MxKorHistory::stElement::FromInteger(value);
    EXPECT_EQ(back.from, e.from);
    EXPECT_EQ(back.to, e.to);
    EXPECT_EQ(back.unit, e.unit);
    EXPECT_EQ(back.captured, e.captured);
    EXPECT_TRUE(MxKorHistory::stElement::FromInteger(0).IsPass());
    // The top byte 0xC8 makes this int negative, so unpacking must not let the sign spread into
    // captured. The bytes come back unchanged here; codes are checked later, when the entry is
    // pushed.
    const MxKorHistory::stElement high = MxKorHistory::stElement::FromInteger(static_cast<int>(0xC8FAF0E6u));
    EXPECT_EQ(high.from, 0xE6);
    EXPECT_EQ(high.captured, 0xC8);
}

TEST(KorHistory, PassRules)
{
    MxKorRule rule;
    MxKorHistory history;
    EXPECT_TRUE(ScenePass(history)); // cho may pass on an empty history
    EXPECT_EQ(history.GetTurnNation(), MX_KOR_HAN);
    EXPECT_FALSE(ScenePass(history)); // two passes in a row
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_TRUE(SceneMove(rule, history, T(0, 3), T(1, 3)));
    EXPECT_TRUE(ScenePass(history));
    // The han move in between is what allows cho to pass again, as only a pass directly after a
    // pass is refused.
    EXPECT_EQ(history.GetCount(), 3);
    // Undo of a pass removes only the pass; the board is untouched and the turn goes back.
    EXPECT_TRUE(SceneUndo(rule, history));
    EXPECT_EQ(history.GetTurnNation(), MX_KOR_CHO);
    // In saved form a pass is 0, which names tile 0 as both from and to. Undoing it like a move
    // would empty the corner of han's chariot, hence the look at (0,0).
    EXPECT_EQ(rule.GetUnit(0, 0), 23);
    EXPECT_EQ(rule.GetUnit(1, 3), 27);
}

// A short game as the scene plays it: a cannon capture over a screen, a chariot capture, undo of both.
TEST(KorGame, CapturesAndUndoByHistory)
{
    MxKorRule rule;
    MxKorHistory history;
    EXPECT_FALSE(SceneMove(rule, history, T(0, 3), T(0, 4))); // han may not move first
    ASSERT_TRUE(SceneMove(rule, history, T(2, 6), T(1, 6)));  // cho soldier becomes a screen
    ASSERT_TRUE(SceneMove(rule, history, T(0, 3), T(1, 3)));  // han soldier
    ASSERT_TRUE(rule.CheckMovableTile(T(1, 7)));
    // The soldier on (1,6) is the screen. Behind it (1,5) and (1,4) are free and (1,3) holds the
    // han soldier, where the cannon's path ends.
    EXPECT_EQ(MovableTiles(rule), Tiles({{1, 5}, {1, 4}, {1, 3}}));
    ASSERT_TRUE(SceneMove(rule, history, T(1, 7), T(1, 3)));  // cannon over the screen takes the soldier
    // The file is open because the soldier that stood on (0,3) left it two turns earlier.
    ASSERT_TRUE(SceneMove(rule, history, T(0, 0), T(0, 6)));  // chariot up the open file takes a soldier
    EXPECT_EQ(history.GetCapturedHan(), std::vector<uint8_t>({27}));
    EXPECT_EQ(history.GetCapturedCho(), std::vector<uint8_t>({43}));
    // 73.5 less the 2 points of one soldier.
    EXPECT_FLOAT_EQ(rule.GetUnitPointOfNation(MX_KOR_HAN), 71.5f);

    ASSERT_TRUE(SceneUndo(rule, history));
    ASSERT_TRUE(SceneUndo(rule, history));
    // Two undos take back first the chariot's capture and then the cannon's, so all four tiles
    // hold their former pieces and both captured lists are empty.
    EXPECT_EQ(rule.GetUnit(1, 7), 41);
    EXPECT_EQ(rule.GetUnit(1, 3), 27);
    EXPECT_EQ(rule.GetUnit(0, 0), 23);
    EXPECT_EQ(rule.GetUnit(0, 6), 43);
    EXPECT_TRUE(history.GetCapturedHan().empty());
    EXPECT_TRUE(history.GetCapturedCho().empty());
    ASSERT_TRUE(SceneUndo(rule, history));
    ASSERT_TRUE(SceneUndo(rule, history));
    // Four moves were made and four undone, so a fifth undo finds nothing.
    EXPECT_FALSE(SceneUndo(rule, history));
    MxKorRule fresh;
    for (int i = 0; i < MX_KOR_TILES; ++i)
        EXPECT_EQ(rule.GetUnit(i), fresh.GetUnit(i)) << i;
}

TEST(KorGame, GeneralCapturedEndsPlayUntilUndo)
{
    MxKorRule rule;
    MxKorHistory history;
    SetPosition(rule, {{4, 1, HAN_JJANG}, {4, 8, CHO_JJANG}, {4, 5, CHO_CHA}, {0, 0, HAN_CHA}});
    EXPECT_TRUE(rule.IsJangun(MX_KOR_CHO));
    ASSERT_TRUE(SceneMove(rule, history, T(4, 5), T(4, 1)));
    // A side without its general ends play. SceneMove tests this first, so han's otherwise legal
    // chariot move is refused below.
    EXPECT_FALSE(rule.IsLiveKings());
    EXPECT_EQ(history.GetLastTurnElement()->captured, HAN_JJANG);
    EXPECT_FALSE(SceneMove(rule, history, T(0, 0), T(0, 1))); // no move after a general is gone
    ASSERT_TRUE(SceneUndo(rule, history));
    EXPECT_TRUE(rule.IsLiveKings());
    EXPECT_EQ(rule.GetUnit(4, 1), HAN_JJANG);
    // Undo restores the general and the turn together: cho moves first again, then han.
    EXPECT_TRUE(SceneMove(rule, history, T(4, 5), T(3, 5)));
    EXPECT_TRUE(SceneMove(rule, history, T(0, 0), T(0, 1)));
}

// A saved entry with tiles off the board is undone without writing anywhere.
TEST(KorGame, UndoOfCorruptEntryWritesNothing)
{
    MxKorRule rule;
    MxKorHistory history;
    // Pushed directly because SceneMove would refuse such a move. The bytes are from 200, to 0,
    // unit 39 and captured 0.
    history.PushBackTurn(MxKorHistory::stElement::FromInteger(static_cast<int>(0x002700C8u))); // 200 -> 0
    SceneUndo(rule, history);
    MxKorRule fresh;
    for (int i = 0; i < MX_KOR_TILES; ++i)
    {
        // The write to tile 200 is refused. Tile 0 is on the board and receives the captured code
        // 0, so it is expected to be empty while every other tile is as at the start.
        EXPECT_EQ(rule.GetUnit(i), i == 0 ? 0 : fresh.GetUnit(i)) << i;
        // The move and palace data are compared too, since a write past the tiles could change
        // them and leave the pieces looking right.
        EXPECT_EQ(rule.GetMove(i), fresh.GetMove(i)) << i;
        EXPECT_EQ(rule.IsCastle(i % 9, i / 9), fresh.IsCastle(i % 9, i / 9)) << i;
    }
}

TEST(KorArrangement, SwapsAndRememberedBackRows)
{
    MxKorRule rule;
    // The flag picks the flank: false swaps columns 1 and 2, true swaps columns 6 and 7.
    EXPECT_TRUE(rule.SwapArrange(MX_KOR_CHO, false));
    EXPECT_EQ(rule.GetUnit(1, 9), 37);
    EXPECT_EQ(rule.GetUnit(2, 9), 35);
    EXPECT_TRUE(rule.SwapArrange(MX_KOR_HAN, true));
    EXPECT_EQ(rule.GetUnit(6, 0), 20);
    EXPECT_EQ(rule.GetUnit(7, 0), 22);
    EXPECT_FALSE(rule.SwapArrange(0x30, false));

    uint8_t cho[9], han[9];
    // The rows are copied out before Reset, which restores the default arrangement.
    ASSERT_TRUE(rule.GetBackRow(MX_KOR_CHO, cho));
    ASSERT_TRUE(rule.GetBackRow(MX_KOR_HAN, han));
    EXPECT_FALSE(rule.GetBackRow(0, han));

    // A new game: reset, then the remembered rows.
    rule.Reset();
    EXPECT_EQ(rule.GetUnit(1, 9), 35);
    EXPECT_TRUE(rule.SetBackRow(MX_KOR_CHO, cho));
    EXPECT_TRUE(rule.SetBackRow(MX_KOR_HAN, han));
    EXPECT_EQ(rule.GetUnit(1, 9), 37);
    EXPECT_EQ(rule.GetUnit(2, 9), 35);
    EXPECT_EQ(rule.GetUnit(6, 0), 20);
    EXPECT_EQ(rule.GetUnit(7, 0), 22);
    EXPECT_EQ(rule.GetUnit(1, 0), 21);

    // Swapping twice restores; rows that are no arrangement are refused.
    EXPECT_TRUE(rule.SwapArrange(MX_KOR_CHO, false));
    EXPECT_EQ(rule.GetUnit(1, 9), 35);
    uint8_t bad[9] = {39, 35, 37, 33, 0, 34, 36, 38, 40};
    // This puts the chariot on column 1 and piece 35 in the corner. Only the pieces of columns 1
    // and 2, or 6 and 7, may change places.
    std::swap(bad[0], bad[1]);
    EXPECT_FALSE(rule.SetBackRow(MX_KOR_CHO, bad));
    // A correct row for han, but its pieces belong to the wrong side.
    uint8_t hanInCho[9] = {23, 21, 19, 17, 0, 18, 22, 20, 24};
    EXPECT_FALSE(rule.SetBackRow(MX_KOR_CHO, hanInCho));
    // 35 appears twice and 37 is missing, so each piece looks plausible and only the row as a
    // whole is wrong.
    uint8_t twice[9] = {39, 35, 35, 33, 0, 34, 36, 38, 40};
    EXPECT_FALSE(rule.SetBackRow(MX_KOR_CHO, twice));
    // The refused rows must leave the board as the last swap made it.
    EXPECT_EQ(rule.GetUnit(0, 9), 39);
    EXPECT_EQ(rule.GetUnit(2, 9), 37);
}

// Both rows in the settings' form (row 9, then row 0): written only when both are arrangements.
TEST(KorArrangement, BothRowsAsTheSettingsKeepThem)
{
    MxKorRule rule;
    rule.SwapArrange(MX_KOR_CHO, true);
    rule.SwapArrange(MX_KOR_HAN, false);
    uint8_t rows[18];
    rule.GetBackRows(rows);
    // The first nine entries are row 9 by column, so cho's swapped right flank shows at 6 and 7;
    // han's row starts at offset 9 and its left flank is at 10 and 11.
    EXPECT_EQ(rows[6], 38);
    EXPECT_EQ(rows[7], 36);
    EXPECT_EQ(rows[9 + 1], 19);
    EXPECT_EQ(rows[9 + 2], 21);

    MxKorRule fresh;
    ASSERT_TRUE(fresh.SetBackRows(rows));
    for (int i = 0; i < MX_KOR_TILES; ++i)
        EXPECT_EQ(fresh.GetUnit(i), rule.GetUnit(i)) << i;

    uint8_t bad[18];
    std::copy(rows, rows + 18, bad);
    bad[9 + 4] = 16; // a general on han's back row
    MxKorRule other;
    EXPECT_FALSE(other.SetBackRows(bad));
    EXPECT_FALSE(other.SetBackRows(nullptr));
    // The cho half of bad holds 38 for this tile. Finding the default 36 shows that both rows are
    // checked before either is written.
    EXPECT_EQ(other.GetUnit(6, 9), 36); // nothing written, not even the good row
    EXPECT_EQ(other.GetUnit(4, 0), 0);
}

// The board and the history are checked against each other; each corruption is named.
TEST(KorInvariant, SoundGamePassesAndCorruptionsAreNamed)
{
    MxKorRule rule;
    MxKorHistory history;
    // Called with the history alone, the check also counts pieces, 32 on the board and captured
    // together, which needs a game begun from the full layout.
    EXPECT_EQ(rule.CheckInvariant(history), "");
    ASSERT_TRUE(SceneMove(rule, history, T(2, 6), T(1, 6)));
    ASSERT_TRUE(SceneMove(rule, history, T(0, 3), T(1, 3)));
    ASSERT_TRUE(SceneMove(rule, history, T(1, 7), T(1, 3))); // cannon takes a soldier
    EXPECT_EQ(rule.CheckInvariant(history), "");

    struct stCase
    {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing and get the board and
        // history to damage as arguments.
        void (*corrupt)(MxKorRule&, MxKorHistory&);
        const char* expected;
    };
    // After three moves 31 pieces are on the board and soldier 27 is captured. Removing the one on
    // (8,0) leaves 30, so 31 of 32 are accounted for. The copied general replaces a guard, which
    // keeps the total right and leaves only the duplicate to betray it. The last entry ends on
    // T(1, 3) = 28, where cannon 41 stands and not 42; entry 1 is han's turn, so cho's 43 is out
    // of turn.
    const stCase cases[] = {
        {"piece removed", [](MxKorRule& r, MxKorHistory&) { r.SetUnit(T(8, 0), 0); }, "31 units on the board"},
        {"captured piece back on the board", [](MxKorRule& r, MxKorHistory&) { r.SetUnit(T(0, 4), 27); },
         "unit 27 both on the board and captured"},
        {"duplicated general", [](MxKorRule& r, MxKorHistory&) { r.SetUnit(T(3, 0), HAN_JJANG); },
         "unit 16 twice on the board"},
        {"history entry altered",
         [](MxKorRule&, MxKorHistory& h) {
             MxKorHistory::stElement e;
             h.PopBackTurn(e);
             e.unit = 42;
             h.PushBackTurn(e);
         },
         "last move's unit 42 is not on tile 28"},
        {"earlier entry of the wrong side",
         [](MxKorRule&, MxKorHistory& h) {
             MxKorHistory::stElement last, middle;
             h.PopBackTurn(last);
             h.PopBackTurn(middle);
             middle.unit = 43;
             h.PushBackTurn(middle);
             h.PushBackTurn(last);
         },
         "entry 1 moves unit 43 out of turn"},
        {"general gone with no capture", [](MxKorRule& r, MxKorHistory&) { r.SetUnit(T(4, 1), 0); },
         "general 16 missing"},
    };
    for (const stCase& c : cases)
    {
        // Each case damages its own copies, so one corruption can't hide or cause the next.
        MxKorRule broken = rule;
        MxKorHistory brokenHistory = history;
        c.corrupt(broken, brokenHistory);
        // Only a part of the message is compared, which leaves its remaining wording free.
        EXPECT_NE(broken.CheckInvariant(brokenHistory).find(c.expected), std::string::npos)
            << c.name << ": " << broken.CheckInvariant(brokenHistory);
    }

}

TEST(KorInvariant, GeneralTakenOnlyByTheLastMove)
{
    MxKorRule rule;
    MxKorHistory history;
    SetPosition(rule, {{4, 1, HAN_JJANG}, {4, 8, CHO_JJANG}, {4, 5, CHO_CHA}, {0, 0, HAN_CHA}});
    ASSERT_TRUE(SceneMove(rule, history, T(4, 5), T(4, 1)));
    // The position has four pieces, so false leaves out the count of 32. A general captured by the
    // newest entry is a valid end of the game.
    EXPECT_EQ(rule.CheckInvariant(history, false), "");
    // Pushed straight into the history, this pass makes the capture the second newest entry, and
    // play after a lost general is what the check must report.
    history.PushBackTurn(MxKorHistory::stElement{});
    EXPECT_NE(rule.CheckInvariant(history, false).find("general 16 captured before the last move"), std::string::npos);
}
