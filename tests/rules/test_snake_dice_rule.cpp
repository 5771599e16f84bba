/*
 * Checks a hundred-tile dice race: board generation, dice and question draws, bomb and spear
 * effects, and editing of a board. Random draws come from a shared manager that the fixture seeds
 * before each test, so results repeat. Board tests go through a rule object that holds units, tile
 * codes and the map of snake and ladder pairs. Movement and combat tests use static functions,
 * some of which change a caller's list of figures. Tile numbers run in a serpentine over rows of
 * ten, so distances are measured in columns and rows and not in tile numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "core/MxRandomMgr.h"
#include "snake_dice/MxSnakeDiceRule.h"

namespace
{
using Figure = MxSnakeDiceRule::stFigure;

class SnakeDiceRuleTest : public ::testing::Test
{
protected:
    // The random manager is shared, so without a new seed here the draws of a test would depend on
    // which tests ran before it.
    void SetUp() override { MxRandomMgr::GetInstance()->SetFixedSeed(7331); }
    void TearDown() override { MxRandomMgr::GetInstance()->SetSeedSource({}); }

    // Flattens the board to unit and code in turn: tile t has its unit at index 2t and its code at
    // 2t + 1. The snake and ladder map is not included and is compared separately where needed.
    std::vector<uint8_t> Cells() const
    {
        std::vector<uint8_t> cells;
        for (int t = 0; t < SNAKE_TILE_COUNT; ++t)
        {
            cells.push_back(rule.GetUnit(t));
            cells.push_back(rule.GetAttr(t));
        }
        return cells;
    }

    MxSnakeDiceRule rule;
};

TEST_F(SnakeDiceRuleTest, EveryNewBoardHasItsSnakesLaddersAndEvents)
{
    // A set keeps equal boards once, so its final size is the number of different boards.
    std::set<std::vector<uint8_t>> boards;
    for (int board = 0; board < 300; ++board)
    {
        SCOPED_TRACE(testing::Message() << "board " << board);
        rule.Reset();
        int snakes = 0;
        int ladders = 0;
        std::set<int> used;
        for (const auto& [start, end] : rule.GetSnakeLadder())
        {
            // Tiles 0 and 99 are closed to generated snakes and ladders, although a later edit may
            // bring a ladder top to 99.
            EXPECT_GE(std::min(start, end), 1);
            EXPECT_LE(std::max(start, end), 98);
            // Starts and ends share one set, so a tile can serve only one snake or ladder, and
            // only as one of its ends.
            EXPECT_TRUE(used.insert(start).second) << start;
            EXPECT_TRUE(used.insert(end).second) << end;
            EXPECT_EQ(rule.GetAttr(end), SNAKE_ATTR_NONE) << "ends carry no code";
            // The direction alone tells the two apart: a pair that goes up is a ladder, one that
            // goes down is a snake. The code on the start tile must agree with it.
            if (start < end)
            {
                ++ladders;
                EXPECT_EQ(rule.GetAttr(start), SNAKE_ATTR_LADDER);
            }
            else
            {
                ++snakes;
                EXPECT_EQ(rule.GetAttr(start), SNAKE_ATTR_SNAKE);
            }
        }
        EXPECT_EQ(snakes, SNAKE_SNAKE_COUNT);
        EXPECT_EQ(ladders, SNAKE_LADDER_COUNT);

        std::map<int, int> count;
        for (int t = 0; t < SNAKE_TILE_COUNT; ++t)
        {
            const uint8_t code = rule.GetAttr(t);
            ++count[code];
            EXPECT_EQ(rule.GetUnit(t), 0);
            if (code == SNAKE_ATTR_QUESTION)
            {
                EXPECT_LE(t, SNAKE_QUESTION_MAX_TILE);
            }
            const bool start = code == SNAKE_ATTR_SNAKE || code == SNAKE_ATTR_LADDER;
            // Goal lookup and code must tell the same story: a goal exists for exactly those tiles
            // that carry a snake or ladder code.
            EXPECT_EQ(rule.GetSnakeLadderGoal(t) >= 0, start) << t;
            if (code != SNAKE_ATTR_NONE && !start)
            {
                EXPECT_EQ(used.count(t), 0u) << "event on a snake or ladder tile " << t;
            }
        }
        EXPECT_EQ(count[SNAKE_ATTR_BOMB], SNAKE_BOMB_COUNT);
        EXPECT_EQ(count[SNAKE_ATTR_QUESTION], SNAKE_QUESTION_COUNT);
        EXPECT_EQ(count[SNAKE_ATTR_TRAP], SNAKE_TRAP_COUNT);
        EXPECT_EQ(count[SNAKE_ATTR_WING], SNAKE_WING_COUNT);
        EXPECT_EQ(count[SNAKE_ATTR_SPEAR], SNAKE_SPEAR_COUNT);
        // The eight are no code, snake, ladder and the five events. Reading with [] adds an absent
        // key, so a missing event fails its own count above, and this line catches a ninth code.
        EXPECT_EQ(count.size(), 8u) << "no other codes";
        EXPECT_EQ(rule.GetAttr(0), SNAKE_ATTR_NONE);
        EXPECT_EQ(rule.GetAttr(SNAKE_GOAL_TILE), SNAKE_ATTR_NONE);
        EXPECT_FALSE(used.count(0) || used.count(SNAKE_GOAL_TILE));
        boards.insert(Cells());
    }
    // At least 291 of the 300 boards must be different, which leaves room for a few chance
    // repeats.
    EXPECT_GT(boards.size(), 290u) << "boards should differ";
}

TEST_F(SnakeDiceRuleTest, SameSeedSameBoard)
{
    MxRandomMgr::GetInstance()->SetFixedSeed(99);
    rule.Reset();
    const std::vector<uint8_t> first = Cells();
    const std::map<int, int> firstMap = rule.GetSnakeLadder();
    // The first Reset used up draws, so the seed has to be set again for the second board to start
    // from the same point.
    MxRandomMgr::GetInstance()->SetFixedSeed(99);
    MxSnakeDiceRule other;
    other.Reset();
    // Cells reads the fixture's rule, so the second board is copied into it before the comparison.
    rule = other;
    EXPECT_EQ(Cells(), first);
    EXPECT_EQ(rule.GetSnakeLadder(), firstMap);
}

TEST_F(SnakeDiceRuleTest, OutOfRangeTilesAreRefused)
{
    rule.Reset();
    // Gives the tiles the values 1 to 100, all different, so a stray write or a read from the
    // wrong tile can be seen.
    for (int t = 0; t < SNAKE_TILE_COUNT; ++t)
        rule.SetUnit(t, static_cast<uint8_t>(t + 1));
    const std::vector<uint8_t> before = Cells();

    for (int tile : { INT_MIN, -1000, -1, 100, 101, 1000, INT_MAX })
    {
        SCOPED_TRACE(testing::Message() << "tile " << tile);
        // Units and codes are unsigned bytes, so a refused read returns 255; functions that return
        // a tile, column or row use -1.
        EXPECT_EQ(rule.GetUnit(tile), 255);
        EXPECT_EQ(rule.GetAttr(tile), 255);
        EXPECT_FALSE(rule.IsExistUnit(tile));
        EXPECT_FALSE(rule.SetUnit(tile, 7));
        EXPECT_FALSE(rule.SetAttr(tile, SNAKE_ATTR_BOMB));
        EXPECT_EQ(rule.GetSnakeLadderGoal(tile), -1);
        EXPECT_EQ(rule.GetSnakeLadderStart(tile), -1);
        // A bad number is tried at either end of the pair, with the valid tile 50 at the other, so
        // each argument needs its own check.
        EXPECT_FALSE(rule.SetSnakeLadder(tile, 50));
        EXPECT_FALSE(rule.SetSnakeLadder(50, tile));
        EXPECT_FALSE(rule.IsSelectableTile(tile));
        EXPECT_FALSE(rule.IsFreeTile(tile));
        EXPECT_EQ(MxSnakeDiceRule::GetTileColumn(tile), -1);
        EXPECT_EQ(MxSnakeDiceRule::GetTileRow(tile), -1);
        EXPECT_TRUE(MxSnakeDiceRule::GetBlastTiles(tile).empty());
        EXPECT_EQ(MxSnakeDiceRule::GetBombTile(tile, 0), -1);
    }

    // (x, y) just off each edge: these would alias a real cell as x + 10 y.
    const int cells[][2] = { { -1, 0 }, { 10, 0 }, { 0, -1 }, { 0, 10 }, { -1, 5 }, { 10, 5 },
                             { 5, -1 }, { 5, 10 }, { 10, 9 }, { -1, 10 }, { 9, 10 }, { 100, 0 },
                             { INT_MIN, 0 }, { 0, INT_MAX } };
    // Column and row must be checked separately before they are combined. (10, 5) would become the
    // valid number 60, and 10 * INT_MAX would overflow.
    for (const auto& cell : cells)
    {
        SCOPED_TRACE(testing::Message() << "cell " << cell[0] << "," << cell[1]);
        EXPECT_EQ(rule.GetUnit(cell[0], cell[1]), 255);
        EXPECT_EQ(rule.GetAttr(cell[0], cell[1]), 255);
        EXPECT_FALSE(rule.IsExistUnit(cell[0], cell[1]));
        EXPECT_FALSE(rule.SetUnit(cell[0], cell[1], 9));
        EXPECT_EQ(MxSnakeDiceRule::GetTileFromCell(cell[0], cell[1]), -1);
    }
    EXPECT_EQ(Cells(), before) << "a refused write changed a cell";

    // The corners themselves are on the board.
    EXPECT_EQ(rule.GetUnit(0, 0), rule.GetUnit(0));
    // The two-argument accessors use the plain index x + 10 y, so (9, 9) is tile 99.
    // GetTileFromCell follows the serpentine instead and gives 99 for (0, 9); the two kinds of
    // coordinates must not be mixed.
    EXPECT_EQ(rule.GetUnit(9, 9), rule.GetUnit(99));
    EXPECT_EQ(rule.GetAttr(9, 0), rule.GetAttr(9));
    EXPECT_TRUE(rule.SetUnit(9, 9, 3));
    EXPECT_EQ(rule.GetUnit(99), 3);
}

TEST_F(SnakeDiceRuleTest, SerpentineRows)
{
    // Column and row followed by the way back must return the same tile for the whole board, which
    // also proves that no two tiles share a cell.
    for (int t = 0; t < SNAKE_TILE_COUNT; ++t)
        EXPECT_EQ(MxSnakeDiceRule::GetTileFromCell(MxSnakeDiceRule::GetTileColumn(t), MxSnakeDiceRule::GetTileRow(t)), t);
    EXPECT_EQ(MxSnakeDiceRule::GetTileFromCell(0, 1), 19); // odd rows run right to left
    EXPECT_EQ(MxSnakeDiceRule::GetTileFromCell(9, 1), 10);
    EXPECT_EQ(MxSnakeDiceRule::GetTileFromCell(0, 9), 99);
    // Tile 9 ends row 0, which runs left to right, and tile 10 starts row 1, which runs back, so
    // the flip begins between them.
    EXPECT_FALSE(MxSnakeDiceRule::IsFlipTile(9));
    EXPECT_TRUE(MxSnakeDiceRule::IsFlipTile(10));
}

TEST_F(SnakeDiceRuleTest, ThrowTargets)
{
    struct Case
    {
        int current;
        // Counted from 0, so face 5 is a six. The target is current + face + 1, with the throw
        // doubled by a wing and the result capped at 99.
        int face;
        bool wing;
        int target;
    } cases[] = {
        { 95, 5, false, 99 },  // a six from 95 stops on the goal
        { 93, 5, false, 99 },
        { 10, 2, true, 16 },   // a wing doubles a three
        { -1, 0, false, 0 },   // entering the board
        { -1, 5, false, 5 },
        { -1, 5, true, 11 },
        { 98, 0, false, 99 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MxSnakeDiceRule::GetTargetTile(c.current, c.face, c.wing), c.target)
            << c.current << " + " << c.face + 1 << (c.wing ? " with wing" : "");
}

TEST_F(SnakeDiceRuleTest, DieFacesFollowTheHundredAndOneDraws)
{
    const int rounds = 150;
    // 15150 draws, so a face with 17 chances in 101 averages 2550.
    const int draws = 101 * rounds;
    for (int gauge : { 0, 55, 100 })
    {
        int count[6] = {};
        for (int i = 0; i < draws; ++i)
        {
            const int face = MxSnakeDiceRule::GetDiceFace(gauge);
            // Fatal on purpose: a face outside 0 to 5 would index past the end of count on the
            // next lines.
            ASSERT_GE(face, 0);
            ASSERT_LT(face, 6);
            ++count[face];
        }
        for (int f = 0; f < 6; ++f)
        {
            const double p = 17.0 / 101.0;
            // The band is five standard deviations, about 230 draws. That also covers a face with
            // 16 chances in 101, which averages 2400. One band for all three gauges means that the
            // gauge must not favour a face noticeably.
            EXPECT_NEAR(count[f], draws * p, 5 * std::sqrt(draws * p * (1 - p))) << "gauge " << gauge << " face " << f;
        }
    }
    // For gauges outside 0 to 100 only the range of the face is checked, not how often each one
    // comes.
    for (int gauge : { -7, INT_MIN, INT_MAX })
    {
        const int face = MxSnakeDiceRule::GetDiceFace(gauge);
        EXPECT_GE(face, 0);
        EXPECT_LT(face, 6);
    }
}

TEST_F(SnakeDiceRuleTest, QuestionMoves)
{
    struct Case
    {
        int tile;
        // The value picks both event and distance. Forward moves go value - 2 tiles, so 3 gives 1
        // and 7 gives 5; backward moves go value - 7, so 8 gives 1 and 12 gives 5. Results stay
        // within 0 and 99: from 97, value 7 would reach 102 and stops at 99.
        int value;
        MxSnakeDiceRule::eQuestion event;
        int target;
    } cases[] = {
        { 40, 1, MxSnakeDiceRule::QUESTION_BOMB, 40 },
        { 40, 2, MxSnakeDiceRule::QUESTION_SHIELD, 40 },
        { 40, 3, MxSnakeDiceRule::QUESTION_FORWARD, 41 },
        { 40, 7, MxSnakeDiceRule::QUESTION_FORWARD, 45 },
        { 97, 7, MxSnakeDiceRule::QUESTION_FORWARD, 99 },
        { 40, 8, MxSnakeDiceRule::QUESTION_BACK, 39 },
        { 40, 12, MxSnakeDiceRule::QUESTION_BACK, 35 },
        { 2, 12, MxSnakeDiceRule::QUESTION_BACK, 0 }, // back 5 from tile 2 ends on tile 0
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(MxSnakeDiceRule::GetQuestionEvent(c.value), c.event) << c.value;
        EXPECT_EQ(MxSnakeDiceRule::GetQuestionTarget(c.tile, c.value), c.target) << c.tile << " v " << c.value;
    }
    std::set<int> seen;
    for (int i = 0; i < 600; ++i)
    {
        const int v = MxSnakeDiceRule::GetQuestionValue();
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 12);
        seen.insert(v);
    }
    // All values seen lie within 1 to 12, so a size of twelve means that each came up at least
    // once.
    EXPECT_EQ(seen.size(), 12u);
}

TEST_F(SnakeDiceRuleTest, BombsLandThreeStepsAwayAndNeverHitTheThrower)
{
    for (int tile = 0; tile < SNAKE_TILE_COUNT; ++tile)
    {
        int onBoard = 0;
        for (int k = 0; k < SNAKE_BOMB_TARGET_COUNT; ++k)
        {
            const int landed = MxSnakeDiceRule::GetBombTile(tile, k);
            // A landing point off the board is reported as -1 and has no column, row or blast to
            // check.
            if (landed < 0)
                continue;
            ++onBoard;
            const int dx = MxSnakeDiceRule::GetTileColumn(landed) - MxSnakeDiceRule::GetTileColumn(tile);
            const int dy = MxSnakeDiceRule::GetTileRow(landed) - MxSnakeDiceRule::GetTileRow(tile);
            // Column and row distance add up to 3, while a blast reaches only 2. This gap keeps
            // the thrower out of its own bomb, so changing either distance can break the check
            // below.
            EXPECT_EQ(std::abs(dx) + std::abs(dy), 3);
            const std::vector<int> hit = MxSnakeDiceRule::GetBlastTiles(landed);
            EXPECT_EQ(std::count(hit.begin(), hit.end(), tile), 0) << tile << " hit by its own bomb";
        }
        // Tile 45 is column 5, row 4, with at least three tiles of room on every side, so none of
        // the twelve landing points is lost.
        if (tile == 45)
        {
            EXPECT_EQ(onBoard, 12);
        }
    }
    EXPECT_EQ(MxSnakeDiceRule::GetBombTile(0, 6), -1); // (-3, 0) off the left edge
    EXPECT_EQ(MxSnakeDiceRule::GetBombTile(0, 0), 3);
    // Row 3 runs right to left, so its column 0 holds the last number of the row, 39 and not 30.
    EXPECT_EQ(MxSnakeDiceRule::GetBombTile(0, 3), 39); // three rows up, column 0
    EXPECT_EQ(MxSnakeDiceRule::GetBombTile(45, -1), -1);
    EXPECT_EQ(MxSnakeDiceRule::GetBombTile(45, 12), -1);
    std::set<int> offsets;
    for (int i = 0; i < 500; ++i)
        offsets.insert(MxSnakeDiceRule::GetBombOffsetIndex());
    // Comparing whole sets shows both that each index can be drawn and that nothing outside 0 to
    // 11 is.
    EXPECT_EQ(offsets, (std::set<int>{ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
}

TEST_F(SnakeDiceRuleTest, BlastReachesThirteenTilesAroundItsCentre)
{
    const int centre = MxSnakeDiceRule::GetTileFromCell(4, 4);
    const std::vector<int> hit = MxSnakeDiceRule::GetBlastTiles(centre);
    // All tiles whose column and row distances add up to at most 2: the centre, four at distance 1
    // and eight at distance 2.
    EXPECT_EQ(hit.size(), 13u);
    auto contains = [&](int dx, int dy) {
        // Requires exactly one match, so a tile listed twice would fail too. A duplicate would hit
        // a figure twice in one blast.
        return std::count(hit.begin(), hit.end(), MxSnakeDiceRule::GetTileFromCell(4 + dx, 4 + dy)) == 1;
    };
    EXPECT_TRUE(contains(0, -2)); // two tiles straight below
    EXPECT_TRUE(contains(2, 0));
    EXPECT_TRUE(contains(1, 1));
    EXPECT_FALSE(contains(2, 1));
    EXPECT_FALSE(contains(3, 0));
    // Cut by the corner of the board.
    EXPECT_EQ(MxSnakeDiceRule::GetBlastTiles(0), (std::vector<int>{ 0, 1, 2, 18, 19, 20 }));
}

std::vector<Figure> FiguresOn(std::initializer_list<int> tiles)
{
    std::vector<Figure> figures;
    for (int t : tiles)
    {
        Figure f;
        f.active = true;
        // With all three positions equal the figure counts as standing still; tests that need a
        // move set previous afterwards.
        f.previous = f.current = f.target = t;
        figures.push_back(f);
    }
    return figures;
}

TEST_F(SnakeDiceRuleTest, SpearInjuresEveryUnshieldedFigureItPasses)
{
    // Seat 0 has moved from 27 to 30, where seats 1 to 3 stand, and seat 4 is one tile further.
    // The result lists the injured seats and leaves out the attacker and the shielded figure.
    std::vector<Figure> figures = FiguresOn({ 30, 30, 30, 30, 31 });
    figures[0].spear = true;
    figures[0].previous = 27;
    figures[3].shield = true;
    EXPECT_EQ(MxSnakeDiceRule::ApplyAttack(figures, 0), (std::vector<int>{ 1, 2 }));
    EXPECT_TRUE(figures[1].injured);
    EXPECT_TRUE(figures[2].injured);
    EXPECT_FALSE(figures[3].injured);
    EXPECT_TRUE(figures[3].shield) << "a spear does not use up a shield";
    EXPECT_FALSE(figures[4].injured);
    EXPECT_FALSE(figures[0].injured);

    // Standing still, without a spear, or for a seat outside the table: nothing.
    std::vector<Figure> still = FiguresOn({ 30, 30 });
    still[0].spear = true;
    // Previous and current are both 30, so there was no move and the spear does nothing. The next
    // two checks restore this and then take away the victim or the spear, one condition at a time.
    EXPECT_TRUE(MxSnakeDiceRule::ApplyAttack(still, 0).empty());
    still[0].previous = 20;
    still[1].active = false;
    EXPECT_TRUE(MxSnakeDiceRule::ApplyAttack(still, 0).empty());
    still[1].active = true;
    still[0].spear = false;
    EXPECT_TRUE(MxSnakeDiceRule::ApplyAttack(still, 0).empty());
    EXPECT_TRUE(MxSnakeDiceRule::ApplyAttack(still, -1).empty());
    EXPECT_TRUE(MxSnakeDiceRule::ApplyAttack(still, 5).empty());
}

TEST_F(SnakeDiceRuleTest, SecondBlastSendsAFigureBackOffTheBoard)
{
    // Three figures share tile 52: one unprotected, one with a shield and one finished. The
    // fourth, on 60, must stay untouched.
    std::vector<Figure> figures = FiguresOn({ 52, 52, 52, 60 });
    figures[0].wing = figures[0].spear = true;
    figures[1].shield = true;
    figures[1].wing = true;
    figures[2].finished = true;
    figures[2].current = 52; // finished figures are out of reach even if left on a tile

    auto first = MxSnakeDiceRule::ApplyBlast(figures, 52);
    // The finished figure has no entry at all, so the index in this list is not the seat number;
    // the seat is stored in each entry.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].seat, 0);
    EXPECT_EQ(first[0].blast, MxSnakeDiceRule::BLAST_INJURED);
    EXPECT_EQ(first[1].blast, MxSnakeDiceRule::BLAST_SHIELD);
    EXPECT_TRUE(figures[0].injured);
    // An injury also costs the wing and the spear, whereas a shield that takes the blast saves
    // them.
    EXPECT_FALSE(figures[0].wing || figures[0].spear);
    EXPECT_FALSE(figures[1].shield);
    EXPECT_FALSE(figures[1].injured);
    EXPECT_TRUE(figures[1].wing) << "the shield took the whole blast";

    auto second = MxSnakeDiceRule::ApplyBlast(figures, 52);
    ASSERT_EQ(second.size(), 2u);
    // An injured figure that is hit again is knocked out. The shielded figure is one stage behind:
    // it lost its shield first and is only now injured.
    EXPECT_EQ(second[0].blast, MxSnakeDiceRule::BLAST_KNOCKOUT);
    // All three positions are reset together. A leftover previous or target would make the figure
    // look as if it were still moving on the board.
    EXPECT_EQ(figures[0].current, SNAKE_OFF_BOARD);
    EXPECT_EQ(figures[0].previous, SNAKE_OFF_BOARD);
    EXPECT_EQ(figures[0].target, SNAKE_OFF_BOARD);
    // The injury is cleared with the knockout, so the figure re-enters healthy and the next blast
    // injures it instead of removing it at once.
    EXPECT_FALSE(figures[0].injured);
    EXPECT_EQ(second[1].blast, MxSnakeDiceRule::BLAST_INJURED);
    EXPECT_FALSE(figures[1].wing);
    EXPECT_FALSE(figures[3].injured);

    // A bomb landing two tiles straight below a figure reaches it.
    std::vector<Figure> above = FiguresOn({ MxSnakeDiceRule::GetTileFromCell(3, 5) });
    // One bomb takes one ApplyBlast call for each tile in reach. The tiles are distinct, so the
    // figure on 56 is hit once by the bomb on 36; a second hit would knock it out and clear
    // injured.
    for (int t : MxSnakeDiceRule::GetBlastTiles(MxSnakeDiceRule::GetTileFromCell(3, 3)))
        MxSnakeDiceRule::ApplyBlast(above, t);
    EXPECT_TRUE(above[0].injured);
}

TEST_F(SnakeDiceRuleTest, GameOverWhenEverySeatOfTheTableFinished)
{
    // Fresh figures are inactive and stand for empty seats, which neither hold the game open nor
    // end it.
    std::vector<Figure> figures(5);
    EXPECT_FALSE(MxSnakeDiceRule::IsGameOver(figures)) << "no seat in the table";
    figures[2].active = true;
    EXPECT_FALSE(MxSnakeDiceRule::IsGameOver(figures));
    figures[2].finished = true;
    EXPECT_TRUE(MxSnakeDiceRule::IsGameOver(figures)) << "a solo game ends at the goal";
    figures[4].active = true;
    // A new active seat that has not finished reopens the question, so every active seat must be
    // done, not just one.
    EXPECT_FALSE(MxSnakeDiceRule::IsGameOver(figures));
}

class SnakeDiceEditTest : public SnakeDiceRuleTest
{
protected:
    void SetUp() override
    {
        // The override replaces the base version, so it must be called here or these tests would
        // run without the fixed seed.
        SnakeDiceRuleTest::SetUp();
        // The pair and the code on its start tile are both set, the same state a generated board
        // has. A failed ASSERT in SetUp keeps the test body from running on a half-built board.
        ASSERT_TRUE(rule.SetSnakeLadder(20, 45)); // ladder
        ASSERT_TRUE(rule.SetAttr(20, SNAKE_ATTR_LADDER));
        ASSERT_TRUE(rule.SetSnakeLadder(70, 33)); // snake
        ASSERT_TRUE(rule.SetAttr(70, SNAKE_ATTR_SNAKE));
        ASSERT_TRUE(rule.SetAttr(50, SNAKE_ATTR_BOMB));
    }
};

TEST_F(SnakeDiceEditTest, SelectableAndFreeTiles)
{
    // Tiles 45 and 33 are ends and carry no code, so both questions have to look at the snake and
    // ladder pairs as well as the codes.
    for (int t : { 20, 45, 70, 33, 50 })
    {
        EXPECT_TRUE(rule.IsSelectableTile(t)) << t;
        EXPECT_FALSE(rule.IsFreeTile(t)) << t;
    }
    EXPECT_FALSE(rule.IsSelectableTile(51));
    EXPECT_TRUE(rule.IsFreeTile(51));
}

TEST_F(SnakeDiceEditTest, MovesKeepLaddersUpAndSnakesDown)
{
    // This table is for refused moves only, since the loop requires map and codes to stay as they
    // were. Moving 20 to 60 would put the foot above the top at 45 and turn the ladder into a
    // snake.
    struct Case
    {
        int from;
        int to;
        bool moved;
    } cases[] = {
        { 20, 60, false }, // ladder foot above its top
        { 45, 10, false }, // ladder top below its foot
        { 70, 30, false }, // snake head below its tail
        { 33, 80, false }, // snake tail above its head
        { 70, 99, false }, // snake head on the goal
        { 50, 99, false }, // event on the goal
        { 50, 45, false }, // onto a ladder end
        { 50, 70, false }, // onto a snake head
        { 51, 52, false }, // nothing to move
        { 50, 50, false },
    };
    for (const Case& c : cases)
    {
        // Each case works on its own copy, so a move that wrongly succeeds cannot disturb the
        // cases after it.
        MxSnakeDiceRule copy = rule;
        EXPECT_EQ(copy.MoveTileAttr(c.from, c.to), c.moved) << c.from << " -> " << c.to;
        EXPECT_EQ(copy.GetSnakeLadder(), rule.GetSnakeLadder());
        for (int t = 0; t < SNAKE_TILE_COUNT; ++t)
            EXPECT_EQ(copy.GetAttr(t), rule.GetAttr(t));
    }

    // From here the moves build on each other: the ladder is now 5 to 45, and the next step moves
    // that same top to 99.
    ASSERT_TRUE(rule.MoveTileAttr(20, 5)); // ladder foot down
    EXPECT_EQ(rule.GetSnakeLadderGoal(5), 45);
    EXPECT_EQ(rule.GetSnakeLadderGoal(20), -1);
    EXPECT_EQ(rule.GetAttr(5), SNAKE_ATTR_LADDER);
    EXPECT_EQ(rule.GetAttr(20), SNAKE_ATTR_NONE);

    ASSERT_TRUE(rule.MoveTileAttr(45, 99)); // a ladder may end on the goal
    EXPECT_EQ(rule.GetSnakeLadderGoal(5), 99);

    ASSERT_TRUE(rule.MoveTileAttr(33, 2)); // snake tail further down
    EXPECT_EQ(rule.GetSnakeLadderGoal(70), 2);
    // The reverse lookup from end to start has to follow the move as well.
    EXPECT_EQ(rule.GetSnakeLadderStart(2), 70);
    EXPECT_EQ(rule.GetAttr(33), SNAKE_ATTR_NONE);

    // An event may go to tile 0, although generated boards leave that tile empty.
    ASSERT_TRUE(rule.MoveTileAttr(50, 0));
    EXPECT_EQ(rule.GetAttr(0), SNAKE_ATTR_BOMB);
    EXPECT_EQ(rule.GetAttr(50), SNAKE_ATTR_NONE);
}

TEST_F(SnakeDiceRuleTest, EditsOnAGeneratedBoardKeepItConsistent)
{
    rule.Reset();
    for (int i = 0; i < 400; ++i)
    {
        const int from = MxRandomMgr::GetInstance()->GetValueUnder(0, SNAKE_TILE_COUNT);
        const int to = MxRandomMgr::GetInstance()->GetValueUnder(0, SNAKE_TILE_COUNT);
        // The result is ignored because many random pairs are refused; only the state after all
        // 400 tries counts.
        rule.MoveTileAttr(from, to);
    }
    int starts = 0;
    for (const auto& [start, end] : rule.GetSnakeLadder())
    {
        ++starts;
        // The code must still match the direction, which would fail if an edit had carried one end
        // past the other.
        EXPECT_EQ(rule.GetAttr(start), start < end ? SNAKE_ATTR_LADDER : SNAKE_ATTR_SNAKE);
        EXPECT_EQ(rule.GetAttr(end), SNAKE_ATTR_NONE);
    }
    EXPECT_EQ(starts, SNAKE_SNAKE_COUNT + SNAKE_LADDER_COUNT);
    // Holds even if a ladder top was moved to 99, because ends carry no code and events are
    // refused there.
    EXPECT_EQ(rule.GetAttr(SNAKE_GOAL_TILE), SNAKE_ATTR_NONE);
    int events = 0;
    for (int t = 0; t < SNAKE_TILE_COUNT; ++t)
        if (rule.GetAttr(t) != SNAKE_ATTR_NONE && rule.GetSnakeLadderGoal(t) < 0)
            ++events;
    // The total equals that of a new board, so no edit lost an event, doubled one or wrote over
    // it.
    EXPECT_EQ(events, SNAKE_BOMB_COUNT + SNAKE_QUESTION_COUNT + SNAKE_TRAP_COUNT + SNAKE_WING_COUNT + SNAKE_SPEAR_COUNT);
}
} // namespace
