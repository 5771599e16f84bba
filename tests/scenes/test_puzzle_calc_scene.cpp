// The calculation puzzle as one person plays it: the options dialog, swapping tiles by touches,
// the wrong-result markers, solving, giving up, restarting, saved games and the screen.

#include "test_board_fixture.h"

#include "menus/MxMainScene.h"
#include "puzzle_calc/MxPuzzleCalcRule.h"
#include "puzzle_calc/MxPuzzleCalcScene.h"

#include "engine/render/Sprite.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include <unistd.h>

namespace mxtest {
namespace {

// Plays the calculation puzzle through the test driver and compares what the screen shows with the
// rule object that the scene exposes. A test opens the scene, answers the options dialog, then
// touches tiles by position or buttons by name. The helpers translate between the two views:
// Cell_n is the tile whose place in the solution is cell n, while PlaceOf tells which cell that
// tile stands on now. They share m_scene, so the scene must be open before they are used.
// Movements run on the driver's time, so a check on where tiles end up needs an advance after the
// touch.
class PuzzleCalcSceneTest : public BoardSceneTest
{
protected:
    // Must come before any helper that uses Rule(), since this is where m_scene is set. After a
    // new Start it has to be called again.
    MxPuzzleCalcScene* RunCalc()
    {
        m_driver->runScene(MxPuzzleCalcScene::newScene());
        m_driver->frames(2);
        m_scene = static_cast<MxPuzzleCalcScene*>(m_driver->find("MxPuzzleCalcScene"));
        return m_scene;
    }

    bool IsOptionsOpen() const { return m_driver->find("MxPuzzleCalcStartDlg") != nullptr; }

    // Taps each row's toggle the given number of times, then start.
    void ChooseOptions(const int (&taps)[4])
    {
        // Rows 0 to 3 are the width, the height, the sign and the share of zeros. Each row is a
        // cycle: the width opens at 3 and goes 4, 5, 2 with further taps, so three taps give 2.
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < taps[row]; ++k)
                Tap("RowToggle" + std::to_string(row));
        Tap("ID_CTRL_START");
    }

    // The index names the tile and not the place. After a swap, Cell(i) is still the same node,
    // standing on another cell.
    eng::Node* Cell(int i) const { return m_driver->find("Cell_" + std::to_string(i)); }
    const MxPuzzleCalcRule& Rule() const { return m_scene->GetRule(); }

    // The number cell a tile stands on now.
    int PlaceOf(int tile) const
    {
        // Places are found by comparing coordinates with a tolerance of one unit. A tile halfway
        // through its movement matches no cell and gives -1, so call this when the tiles have come
        // to rest.
        const eng::Vec2 at = Cell(tile)->getPosition();
        for (int cell : Rule().GetNumberCells())
            if (MxPuzzleCalcScene::GetCellPosition(cell).distance(at) < 1.0f)
                return cell;
        return -1;
    }

    // The inverse of PlaceOf, found by asking every tile where it stands. It gives -1 when no
    // resting tile is on the cell.
    int TileAt(int cell) const
    {
        for (int tile : Rule().GetNumberCells())
            if (PlaceOf(tile) == cell)
                return tile;
        return -1;
    }

    // Touches the place, whichever tile is there, so the same call works before and after a swap.
    void TouchCell(int cell) { m_driver->tap(MxPuzzleCalcScene::GetCellPosition(cell)); }

    // Touches the tile on `from`, then the one on `to`, and waits for the movement.
    void Swap(int from, int to)
    {
        TouchCell(from);
        TouchCell(to);
        // The movement takes a little over half a second at most, so 0.6 s leaves the scene ready
        // for the next touch.
        m_driver->advance(0.6f);
    }

    int ShownMarkers() const
    {
        int count = 0;
        // Marker nodes exist even when unused, so opacity and not presence decides whether one
        // counts as shown.
        for (int k = 0; k < MxPuzzleCalcScene::MARKER_COUNT; ++k)
            count += m_driver->find("WrongMarker_" + std::to_string(k))->getOpacity() > 0 ? 1 : 0;
        return count;
    }

    // Counts from the rule alone. Comparing it with ShownMarkers therefore checks the screen
    // against the grid in play.
    int WrongResults() const
    {
        int count = 0;
        for (int cell : Rule().GetResultCells())
            count += Rule().IsMatchResult(cell) ? 0 : 1;
        return count;
    }

    // Two tiles with different digits, on their places.
    std::pair<int, int> TwoDifferentTiles() const
    {
        // The result holds cells and not tile numbers. No test is needed for a == b, because a
        // cell cannot differ from itself. If all digits are equal the pair is -1, -1, which
        // callers can check before touching.
        const std::vector<int> cells = Rule().GetNumberCells();
        for (int a : cells)
            for (int b : cells)
                if (Rule().GetUnit(a) != Rule().GetUnit(b))
                    return {a, b};
        return {-1, -1};
    }

    // Borrowed from the running scene tree. The helpers use it without a null check.
    MxPuzzleCalcScene* m_scene = nullptr;
};

TEST_F(PuzzleCalcSceneTest, TheMainMenuEntryOpensThePuzzleWithItsOptions)
{
    m_driver->runScene(MxMainScene::newScene());
    m_driver->frames(2);
    ASSERT_TRUE(m_driver->tapNode("ID_GAME_PUZZLE_CALCULATE"));
    m_driver->advance(1.2f);
    // RunCalc is bypassed here, so m_scene has to be set by hand once the menu's transition is
    // over.
    m_scene = static_cast<MxPuzzleCalcScene*>(m_driver->find("MxPuzzleCalcScene"));
    ASSERT_NE(m_scene, nullptr);
    EXPECT_TRUE(IsOptionsOpen());
    EXPECT_TRUE(m_scene->IsDialogOpen());
}

TEST_F(PuzzleCalcSceneTest, OptionsBuildAPuzzleOfTheChosenSize)
{
    struct Case
    {
        // Taps for each row of the dialog, counted from its opening state, in the order that
        // ChooseOptions expects.
        int taps[4];
        int width, height;
        char sign; // 0: either
        // The number of zero digits expected in the solution: 2 x 2 with two taps gives 2 of 4,
        // and 5 x 2 with one tap gives 2 of 10, a quarter rounded down.
        int zeros;
    } const cases[] = {
        {{0, 0, 0, 0}, 3, 3, '+', 0}, // as the dialog opens
        {{3, 3, 1, 2}, 2, 2, '-', 2}, // toggles wrap round
        {{2, 3, 2, 1}, 5, 2, 0, 2},
        {{1, 1, 0, 0}, 4, 4, '+', 0},
    };
    for (const Case& c : cases)
    {
        // Labels a failure with the size as two digits, for example 52 for 5 x 2.
        SCOPED_TRACE(c.width * 10 + c.height);
        // Every case begins from a fresh start, so the toggles count from the dialog's opening
        // state and not from the previous case.
        Start(false);
        RunCalc();
        ASSERT_TRUE(IsOptionsOpen());
        EXPECT_TRUE(m_scene->IsDialogOpen());
        m_driver->clearRecords();
        ChooseOptions(c.taps);
        EXPECT_FALSE(IsOptionsOpen());
        EXPECT_FALSE(m_scene->IsDialogOpen());

        const std::vector<int> numbers = Rule().GetNumberCells();
        EXPECT_EQ(numbers.size(), static_cast<size_t>(c.width * c.height));
        // There is one result for each row and one for each column, so 3 x 3 has 9 numbers and 6
        // results.
        EXPECT_EQ(Rule().GetResultCells().size(), static_cast<size_t>(c.width + c.height));
        int zeros = 0;
        // Multisets keep repeated digits. With plain sets, a grid showing 1, 1, 2 would pass for
        // one holding 1, 2, 2.
        std::multiset<int> shown, solution;
        for (int cell : numbers)
        {
            // Zeros are counted in the solution. Units are character codes, hence the comparison
            // with '0' and not with 0.
            zeros += Rule().GetOrigUnit(cell) == '0' ? 1 : 0;
            EXPECT_EQ(Cell(cell)->getOpacity(), 255);
            shown.insert(m_driver->textOf("Cell_" + std::to_string(cell))[0]);
            // The tile's label went into one multiset above, and the digit the rule holds at the
            // tile's present place goes into the other. The comparison is of the whole
            // collections, not tile by tile.
            solution.insert(Rule().GetUnit(PlaceOf(cell)));
        }
        EXPECT_EQ(zeros, c.zeros);
        EXPECT_EQ(shown, solution) << "the tiles on screen are the grid in play";
        std::set<char> signs;
        for (int i = 0; i < MxPuzzleCalcRule::TILE_COUNT; ++i)
        {
            const int unit = Rule().GetOrigUnit(i);
            if (unit == '+' || unit == '-')
            {
                signs.insert(static_cast<char>(unit));
                EXPECT_EQ(m_driver->textOf("Cell_" + std::to_string(i)), std::string(1, static_cast<char>(unit)));
            }
            // The codes 'x' and 'y' mark result cells. Their label is the solution's result, the
            // target to reach, so it is right to compare it with GetOrigResult even though the
            // tiles are still scrambled.
            if (unit == 'x' || unit == 'y')
            {
                EXPECT_EQ(m_driver->textOf("Cell_" + std::to_string(i)), std::to_string(Rule().GetOrigResult(i)));
            }
        }
        // With the either setting there is no fixed set to expect: one sign or both may turn up.
        if (c.sign)
        {
            EXPECT_EQ(signs, std::set<char>{c.sign});
        }
        // Cells outside the chosen size stay hidden, and so do their blocks.
        EXPECT_EQ(Cell(MxPuzzleCalcRule::GetIndex(10, 10))->getOpacity(), c.width == 5 && c.height == 5 ? 255 : 0);
        // None of the four cases is 5 x 5, so the last block is at opacity 100 in each of them,
        // while block 6 is at full opacity even for 2 x 2.
        EXPECT_EQ(m_driver->find("Block_35")->getOpacity(), 100);
        EXPECT_EQ(m_driver->find("Block_6")->getOpacity(), 255);
    }
}

TEST_F(PuzzleCalcSceneTest, TheGridOptionTintsEveryBlock)
{
    for (bool grid : {false, true})
    {
        Start(false);
        // The option is set before the scene is created, so the board is built with it.
        MxOption::GetInstance()->SetGrid(grid);
        RunCalc();
        int tints = 0;
        // Looks at direct children of the board layer only. The expected 36 matches the blocks
        // numbered from 0 to 35.
        for (const eng::Ptr<eng::Node>& child : m_driver->find("LayerMainBoard")->getChildren())
            tints += child->getName() == "GridCell" ? 1 : 0;
        EXPECT_EQ(tints, grid ? 36 : 0);
    }
}

TEST_F(PuzzleCalcSceneTest, CancellingTheOptionsLeavesForTheMainMenu)
{
    // The dialog is reached in two ways, at the opening and from the restart button, and cancel
    // must leave the scene in both.
    for (bool fromRestart : {false, true})
    {
        SCOPED_TRACE(fromRestart);
        Start(false);
        RunCalc();
        if (fromRestart)
        {
            // Start without any toggles runs a 3 x 3 puzzle, which has to exist before restart can
            // be tapped.
            Tap("ID_CTRL_START");
            Tap("ButtonRestart");
            ASSERT_TRUE(IsOptionsOpen());
        }
        m_driver->clearRecords();
        Tap("ID_CTRL_CANCEL");
        // The change to the main menu takes time, so the scenes are looked up only after 1.5 s.
        // From here on m_scene is not used until RunCalc sets it again.
        m_driver->advance(1.5f);
        EXPECT_NE(m_driver->find("MxMainScene"), nullptr);
        EXPECT_EQ(m_driver->find("MxPuzzleCalcScene"), nullptr);
    }
}

TEST_F(PuzzleCalcSceneTest, TwoTouchesSwapTilesWithTheirAnimation)
{
    RunCalc();
    Tap("ID_CTRL_START");
    const auto [a, b] = TwoDifferentTiles();
    // Stops the test when all digits are equal, as -1 is not a cell that could be touched.
    ASSERT_GE(a, 0);
    // Tiles and digits are noted before the swap, because TileAt and GetUnit answer for the
    // present state and would give the exchanged values later.
    const int tileA = TileAt(a), tileB = TileAt(b);
    const int digitA = Rule().GetUnit(a), digitB = Rule().GetUnit(b);

    // A touch between the tiles clears the selection.
    TouchCell(a);
    eng::Node* marker = m_driver->find("SelectMarker");
    EXPECT_EQ(marker->getOpacity(), 255);
    EXPECT_EQ(marker->getPosition(), MxPuzzleCalcScene::GetCellPosition(a));
    // This point is 50 units off in both directions, about 71 from the tile's centre.
    m_driver->tap(MxPuzzleCalcScene::GetCellPosition(a) + eng::Vec2(50.0f, 50.0f));
    EXPECT_EQ(marker->getOpacity(), 0);
    TouchCell(a);
    TouchCell(a); // the same tile again stays selected
    EXPECT_EQ(marker->getOpacity(), 255);

    // Drops earlier sounds, so that the count further down covers the swap alone.
    m_driver->clearRecords();
    TouchCell(b);
    EXPECT_TRUE(m_scene->IsBusy());
    EXPECT_EQ(marker->getOpacity(), 0);
    // The rule exchanges the digits at the second touch, before the tiles have moved. Until the
    // animation ends, the grid and the screen disagree, and IsBusy reports that span.
    EXPECT_EQ(Rule().GetUnit(b), digitA);
    EXPECT_EQ(Rule().GetUnit(a), digitB);
    // A quarter of a second falls in the middle of the movement: the tile has left its place and
    // is enlarged.
    m_driver->advance(0.25f);
    EXPECT_GT(Cell(tileA)->getScale(), 1.3f) << "the tile grows on its way";
    EXPECT_GT(Cell(tileA)->getPosition().distance(MxPuzzleCalcScene::GetCellPosition(a)), 5.0f);
    TouchCell(a); // ignored while the tiles move
    // Together with the 0.25 s above this makes 0.55 s, after which the movement must be over.
    m_driver->advance(0.3f);
    EXPECT_FALSE(m_scene->IsBusy());
    EXPECT_EQ(PlaceOf(tileA), b);
    EXPECT_EQ(PlaceOf(tileB), a);
    EXPECT_FLOAT_EQ(Cell(tileA)->getScale(), 1.0f);
    EXPECT_GT(m_driver->find("Smoke_0")->getOpacity(), 100);
    EXPECT_GT(m_driver->find("Smoke_1")->getOpacity(), 100);
    // Also shows that the touch during the movement was dropped: had it been taken, the marker
    // would now be visible.
    EXPECT_EQ(marker->getOpacity(), 0);
    // The swap may happen to solve the puzzle, and then the winning sound is heard in place of the
    // ordinary one. Exactly one of the two must have been played.
    EXPECT_EQ(PlayedCount("sound/tock.wav") + PlayedCount("sound/win.mp3"), 1);
    m_driver->advance(0.6f);
    EXPECT_EQ(m_driver->find("Smoke_0")->getOpacity(), 0);
}

TEST_F(PuzzleCalcSceneTest, SwapsToTheSolutionSolveThePuzzle)
{
    RunCalc();
    ChooseOptions({2, 2, 0, 0}); // 5 x 5: ten results
    ASSERT_EQ(Rule().GetResultCells().size(), 10u);
    ASSERT_FALSE(m_scene->IsSolved());

    int swaps = 0;
    // Each swap brings one more tile home and moves none away from its home, so 25 tiles need at
    // most 24 swaps. The limit of 30 only ends the loop if the scene stops reacting.
    while (!m_scene->IsSolved() && swaps < 30)
    {
        // Before every swap: red results carry the markers, green ones none.
        EXPECT_EQ(ShownMarkers(), std::min(10, WrongResults()));
        for (int cell : Rule().GetResultCells())
            EXPECT_EQ(Cell(cell)->getColor(),
                      Rule().IsMatchResult(cell) ? eng::Color3B(0, 255, 0) : eng::Color3B(255, 0, 0));
        // A tile away from home goes home; the solution is read off the rule only to choose.
        int away = -1;
        // Both conditions matter. A tile may be away while an equal digit fills its home, and
        // moving it would not mend that cell. While the puzzle is unsolved some cell holds a wrong
        // digit, so a tile is found.
        for (int tile : Rule().GetNumberCells())
            if (PlaceOf(tile) != tile && Rule().GetUnit(tile) != Rule().GetOrigUnit(tile))
            {
                away = tile;
                break;
            }
        ASSERT_GE(away, 0);
        // Cleared before each swap, so after the loop the records hold only what the last, solving
        // swap played.
        m_driver->clearRecords();
        Swap(PlaceOf(away), away);
        ++swaps;
    }
    EXPECT_TRUE(m_scene->IsSolved());
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 1);
    EXPECT_EQ(ShownMarkers(), 0);
    EXPECT_EQ(WrongResults(), 0);
    for (int cell : Rule().GetResultCells())
        EXPECT_EQ(Cell(cell)->getColor(), eng::Color3B(0, 255, 0));
    eng::Node* gameOver = m_driver->find("GameOverMark");
    m_driver->advance(1.5f);
    EXPECT_EQ(gameOver->getOpacity(), 255) << "the game-over mark blinks";
    m_driver->advance(1.5f);
    // The mark is at full opacity after 1.5 s and below it at 3 s, which tells blinking from a
    // mark that is simply shown.
    EXPECT_LT(gameOver->getOpacity(), 255);
    // A solved puzzle takes no more touches.
    TouchCell(Rule().GetNumberCells()[0]);
    EXPECT_EQ(m_driver->find("SelectMarker")->getOpacity(), 0);
}

TEST_F(PuzzleCalcSceneTest, GivingUpMovesEveryTileHome)
{
    RunCalc();
    ChooseOptions({2, 2, 0, 0});
    eng::Node* view = m_driver->find("ButtonView");
    eng::Node* gaveUp = m_driver->find("GaveUpPicture");
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(gaveUp->getOpacity(), 0);
    // The selection is left open on purpose: giving up must work while a tile is selected.
    TouchCell(Rule().GetNumberCells()[3]); // a selected tile goes home too
    m_driver->clearRecords();
    Tap("ButtonView");
    EXPECT_TRUE(m_scene->IsBusy());
    // The button goes at once, not at the end of the movement, so giving up cannot be asked for
    // twice.
    EXPECT_FALSE(view->isVisible());
    m_driver->advance(0.6f);
    EXPECT_TRUE(m_scene->IsSolved());
    for (int tile : Rule().GetNumberCells())
    {
        // Stricter than comparing digits: even two tiles with the same digit must each reach their
        // own cell.
        EXPECT_EQ(PlaceOf(tile), tile);
        EXPECT_EQ(Rule().GetUnit(tile), Rule().GetOrigUnit(tile));
    }
    EXPECT_EQ(ShownMarkers(), 0);
    EXPECT_EQ(PlayedCount("sound/click.wav"), 1);
    // The picture is not expected at once. By this time, 3.1 s after the tap, it must be at full
    // opacity.
    m_driver->advance(2.5f);
    EXPECT_EQ(gaveUp->getOpacity(), 255);
    m_driver->clearRecords();
    // The spot is touched by coordinates, since the question is whether the invisible button still
    // answers there.
    m_driver->tap(view->getPosition()); // gone: nothing happens
    EXPECT_FALSE(m_scene->IsBusy());
    EXPECT_EQ(PlayedCount("sound/click.wav"), 0);
}

TEST_F(PuzzleCalcSceneTest, RestartOpensTheOptionsForANewPuzzle)
{
    RunCalc();
    ChooseOptions({2, 2, 0, 0});
    // Giving up is the quick way to a finished game, so that restart has a game-over mark to take
    // away.
    Tap("ButtonView");
    m_driver->advance(1.0f);
    ASSERT_TRUE(m_scene->IsSolved());

    Tap("ButtonRestart");
    EXPECT_TRUE(IsOptionsOpen());
    EXPECT_TRUE(m_scene->IsDialogOpen());
    // The mark is gone as soon as the dialog opens, before new options are chosen.
    EXPECT_EQ(m_driver->find("GameOverMark")->getOpacity(), 0);
    ChooseOptions({3, 3, 0, 1}); // 2 x 2 with a quarter of zeros
    EXPECT_FALSE(IsOptionsOpen());
    EXPECT_EQ(Rule().GetNumberCells().size(), 4u);
    EXPECT_TRUE(m_driver->find("ButtonView")->isVisible());
    EXPECT_EQ(m_driver->find("GaveUpPicture")->getOpacity(), 0);
    EXPECT_EQ(Cell(MxPuzzleCalcRule::GetIndex(8, 8))->getOpacity(), 0) << "the old, larger puzzle is gone";
    // The new puzzle may already be solved when it has only four tiles, and a solved one takes no
    // touches. The selection is tried only when the puzzle is open.
    if (!m_scene->IsSolved())
    {
        TouchCell(Rule().GetNumberCells()[0]);
        EXPECT_EQ(m_driver->find("SelectMarker")->getOpacity(), 255);
    }
}

TEST_F(PuzzleCalcSceneTest, SavedPuzzleComesBackAsItWas)
{
    RunCalc();
    ChooseOptions({1, 1, 0, 0});
    const auto [a, b] = TwoDifferentTiles();
    // Moves the puzzle away from its opening state, so the file must carry the play and not just
    // the solution.
    Swap(a, b);
    // Positions are kept for each tile. Equal digits look the same in the grid text, so only this
    // shows that the very same tiles return to their places.
    std::map<int, eng::Vec2> places;
    for (int tile : Rule().GetNumberCells())
        places[tile] = Cell(tile)->getPosition();
    const std::string play = Rule().GetTilePlayInfo();
    const std::string orig = Rule().GetTileOrigInfo();
    SaveToSlot(3);

    std::string file;
    MxSlotFile::MakeFileName("save_puzzle_calc_slot", 3, file);
    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(file, values));
    for (const char* key : {"time", "tile_orig", "tile_play", "unit", "enable_horus"})
        EXPECT_EQ(values.count(key), 1u) << key;
    // Both grids are saved whole, 144 cells each, whatever the puzzle's size. The unit list has
    // one entry for each number tile, so 16 for 4 x 4.
    EXPECT_EQ(values["tile_orig"].asValueVector().size(), 144u);
    EXPECT_EQ(values["tile_play"].asValueVector().size(), 144u);
    EXPECT_EQ(values["unit"].asValueVector().size(), 16u);
    // True as long as the view button is on offer. After giving up, the second save below holds
    // false.
    EXPECT_TRUE(values["enable_horus"].asBool());
    EXPECT_EQ(values["time"].asString(), m_driver->textOf("Clock"));

    // Play on, then load: the grid and every tile are back.
    Swap(b, a);
    // The game is given up before loading, so the load also has to bring back the button and hide
    // the picture.
    Tap("ButtonView");
    m_driver->advance(1.0f);
    LoadFromSlot(3);
    EXPECT_EQ(Rule().GetTilePlayInfo(), play);
    EXPECT_EQ(Rule().GetTileOrigInfo(), orig);
    // The places are compared with a small tolerance, because the coordinates are stored as text
    // in the unit entries.
    for (const auto& [tile, at] : places)
        EXPECT_LT(Cell(tile)->getPosition().distance(at), 0.01f) << tile;
    EXPECT_TRUE(m_driver->find("ButtonView")->isVisible());
    EXPECT_EQ(m_driver->find("GaveUpPicture")->getOpacity(), 0);
    EXPECT_EQ(m_scene->IsSolved(), WrongResults() == 0);
    EXPECT_EQ(ShownMarkers(), std::min(10, WrongResults()));
    EXPECT_FALSE(m_scene->IsDialogOpen());

    // Given up and saved: the load shows the gave-up picture and no view button.
    Tap("ButtonView");
    m_driver->advance(1.0f);
    SaveToSlot(4);
    // Turns the name for slot 3 into the one for slot 4. This needs the slot to be written with
    // two digits: if "03" were not in the name, find would give npos and replace would throw.
    ASSERT_TRUE(MxSlotFile::Read(file.replace(file.find("03"), 2, "04"), values));
    EXPECT_FALSE(values["enable_horus"].asBool());
    Tap("ButtonRestart");
    // A 3 x 3 puzzle runs in between, so the 16 numbers at the end can only have come from the
    // file.
    ChooseOptions({0, 0, 0, 0});
    LoadFromSlot(4);
    EXPECT_TRUE(m_scene->IsSolved());
    EXPECT_FALSE(m_driver->find("ButtonView")->isVisible());
    EXPECT_EQ(m_driver->find("GaveUpPicture")->getOpacity(), 255);
    EXPECT_EQ(Rule().GetNumberCells().size(), 16u);
}

TEST_F(PuzzleCalcSceneTest, MissingOrDamagedSlotLoadsNothing)
{
    RunCalc();
    ChooseOptions({0, 0, 0, 0});
    SaveToSlot(1);
    std::string good;
    MxSlotFile::MakeFileName("save_puzzle_calc_slot", 1, good);
    eng::ValueMap saved;
    ASSERT_TRUE(MxSlotFile::Read(good, saved));
    Tap("ButtonRestart");
    // The sizes differ on purpose: 16 numbers mean that the running puzzle was kept, 9 that the
    // saved one was loaded.
    ChooseOptions({1, 1, 0, 0}); // another puzzle is running when the damaged file is loaded
    const std::string play = Rule().GetTilePlayInfo();

    // Taken from the running 4 x 4 puzzle but used as an index into the saved 3 x 3 grid. The
    // cases below rely on the first number being on the same cell in both sizes.
    const int number = Rule().GetNumberCells()[0];
    const int sign = number + 1; // the operator right of the first number
    struct Case
    {
        const char* what;
        // Gets a copy of the good values and spoils one thing in it, so each refusal has a single
        // cause.
        std::function<void(eng::ValueMap&)> damage;
    } const cases[] = {
        {"short grid", [](eng::ValueMap& v) { v["tile_orig"].asValueVector().resize(10); }},
        {"unknown character", [](eng::ValueMap& v) { v["tile_play"].asValueVector()[0] = eng::Value(int('Q')); }},
        {"a number where the solution has a sign",
         [sign](eng::ValueMap& v) { v["tile_play"].asValueVector()[static_cast<size_t>(sign)] = eng::Value(int('5')); }},
        {"digits that are not the solution's", [number](eng::ValueMap& v) {
             eng::Value& cell = v["tile_play"].asValueVector()[static_cast<size_t>(number)];
             // The new value is still a digit, '4' becoming '5' and '9' becoming '1', so the grid
             // looks well formed and only the comparison with the solution's digits can refuse it.
             cell = eng::Value(cell.asInt() == '9' ? int('1') : cell.asInt() + 1);
         }},
        {"no grid in play", [](eng::ValueMap& v) { v.erase("tile_play"); }},
        {"two tiles on one place", [](eng::ValueMap& v) {
             eng::ValueVector& units = v["unit"].asValueVector();
             const std::string first = units[0].asString();
             const std::string second = units[1].asString();
             // A unit is text of the form tile,x,y. The second entry keeps its tile number and
             // takes everything from the first comma on from the first entry: "3,10,20" and
             // "5,30,40" would give "5,10,20".
             units[1] = eng::Value(second.substr(0, second.find(',')) + first.substr(first.find(',')));
         }},
        {"a tile between two places", [](eng::ValueMap& v) {
             eng::ValueVector& units = v["unit"].asValueVector();
             const std::string first = units[0].asString();
             // Keeps the tile number and replaces the coordinates with numbers that parse well but
             // belong to no cell.
             units[0] = eng::Value(first.substr(0, first.find(',')) + ",287.0,50.0");
         }},
        {"a unit that is no place", [](eng::ValueMap& v) { v["unit"].asValueVector()[0] = eng::Value("3,x,y"); }},
    };
    // Damaged versions go to slot 8, so the good file in slot 1 stays intact for the last check.
    std::string file;
    MxSlotFile::MakeFileName("save_puzzle_calc_slot", 8, file);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        eng::ValueMap values = saved;
        c.damage(values);
        ASSERT_TRUE(MxSlotFile::Write(file, values));
        LoadFromSlot(8);
        // A refused load must leave everything as it was: the grid, its size, the visible tiles
        // and a closed dialog.
        EXPECT_EQ(Rule().GetTilePlayInfo(), play);
        EXPECT_EQ(Rule().GetNumberCells().size(), 16u);
        EXPECT_EQ(Cell(Rule().GetNumberCells()[0])->getOpacity(), 255);
        EXPECT_FALSE(m_scene->IsDialogOpen());
    }

    // The file goes away while the dialog is open.
    Tap("ButtonLoad");
    ASSERT_TRUE(IsDialogOpen());
    // The last damaged case left a file in slot 8. It is removed only after the dialog has opened,
    // so its entry can still be tapped though nothing is behind it.
    std::remove(MxSlotFile::GetPath(file).c_str());
    Tap("SLOT 08");
    EXPECT_FALSE(IsDialogOpen());
    EXPECT_EQ(Rule().GetTilePlayInfo(), play);
    EXPECT_FALSE(m_scene->IsDialogOpen());

    // The intact file still loads over the running puzzle.
    LoadFromSlot(1);
    // Nine numbers belong to the saved 3 x 3 puzzle, so the refusals above did not block later
    // loads.
    EXPECT_EQ(Rule().GetNumberCells().size(), 9u);
}

TEST_F(PuzzleCalcSceneTest, SharedControlsShowRulesMuteAndLeave)
{
    RunCalc();
    ChooseOptions({0, 0, 0, 0});
    Tap("ButtonRule");
    m_driver->advance(1.1f);
    EXPECT_EQ(m_driver->find("RuleText")->getOpacity(), 255);
    EXPECT_FALSE(m_driver->textOf("RuleText").empty());
    Tap("ButtonRule");
    m_driver->advance(1.1f);
    EXPECT_EQ(m_driver->find("RuleText")->getOpacity(), 0);

    Tap("ButtonMute");
    EXPECT_TRUE(m_scene->IsMuted());
    EXPECT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 0.0f);
    // The mute tap is left out of the records, so the count of clicks concerns the save button
    // only.
    m_driver->clearRecords();
    Tap("ButtonSave"); // no click while muted
    EXPECT_EQ(PlayedCount("sound/click.wav"), 0);
    // Closes the save dialog, which would otherwise lie over the mute button.
    Tap("ID_CTRL_CLOSE2");
    Tap("ButtonMute");
    EXPECT_FALSE(m_scene->IsMuted());
    EXPECT_GT(eng::AudioEngine::instance().getEffectsVolume(), 0.0f);

    Tap("ButtonToMain");
    ASSERT_TRUE(IsBoxOpen());
    Tap("No");
    EXPECT_FALSE(IsBoxOpen());
    m_driver->key(eng::KeyCode::Back); // the back key asks the same
    ASSERT_TRUE(IsBoxOpen());
    Tap("Ok");
    m_driver->advance(1.5f);
    EXPECT_NE(m_driver->find("MxMainScene"), nullptr);
}

TEST_F(PuzzleCalcSceneTest, ScreenshotsOfTheDialogAndAPuzzle)
{
    Start(true);
    // Pictures need a real renderer. Where no window can be opened, the test is skipped with the
    // reason and does not fail.
    if (!Driver().hasRenderer())
        GTEST_SKIP() << Driver().getWindowError();
    // Pictures of this test go to a folder of its own, apart from other tests running at once.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mx_puzzle_calc_shots_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto shoot = [this, &folder](const char* name) {
        // Two frames let the latest state be drawn before the pixels are read.
        m_driver->frames(2);
        const std::string path = (folder / name).string();
        EXPECT_TRUE(m_driver->screenshot(path)) << path;
        return m_driver->readPixels();
    };
    // Red and green pixels in the box round a result, in screen rows from the top.
    struct stCount
    {
        int red = 0;
        int green = 0;
    };
    auto countAround = [this](const eng::Image& image, int cell) {
        // GetCellPosition is in the coordinates of the tile's parent, so the point is converted to
        // world space before it can be looked up in the picture.
        const eng::Vec2 at = Cell(cell)->getParent()->convertToWorldSpace(MxPuzzleCalcScene::GetCellPosition(cell));
        stCount count;
        for (int dy = -14; dy <= 14; ++dy)
            for (int dx = -28; dx <= 28; ++dx)
            {
                const int x = static_cast<int>(at.x) + dx;
                // World y grows upwards while picture rows count from the top. With a height of
                // 600, a y of 100 becomes row 499.
                const int y = image.height - 1 - static_cast<int>(at.y) + dy;
                // A result close to the edge has part of its box outside the picture, and those
                // points are left out.
                if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                    continue;
                const eng::Color4B c = image.pixel(x, y);
                // The limits accept strong red and fairly pure green only, so white text, grey and
                // softened edges count for neither.
                count.red += c.r > 180 && c.g < 70 && c.b < 70 ? 1 : 0;
                count.green += c.g > 180 && c.r < 110 && c.b < 110 ? 1 : 0;
            }
        return count;
    };

    RunCalc();
    m_driver->advance(0.5f);
    EXPECT_FALSE(shoot("puzzle_calc_dialog.png").empty());
    ChooseOptions({3, 2, 0, 0}); // 5 x 4, signs at random
    const auto [a, b] = TwoDifferentTiles();
    Swap(a, b);
    TouchCell(Rule().GetNumberCells()[2]);
    const eng::Image play = shoot("puzzle_calc_play.png");
    ASSERT_FALSE(play.empty());
    ASSERT_GT(WrongResults(), 0) << "two different tiles swapped in a scrambled puzzle";
    for (int cell : Rule().GetResultCells())
    {
        SCOPED_TRACE(cell);
        const stCount count = countAround(play, cell);
        // The expected colour must lead by more than 15 pixels, so a few stray ones from the
        // background do not decide: with 5 red pixels, a right result needs at least 21 green.
        if (Rule().IsMatchResult(cell))
            EXPECT_GT(count.green, 15 + count.red) << "a right result is green";
        else
            EXPECT_GT(count.red, 15 + count.green) << "a wrong result is red";
    }

    Tap("ButtonView");
    // Long enough for the tiles to get home and for the gave-up picture to appear in full.
    m_driver->advance(3.5f);
    const eng::Image givenUp = shoot("puzzle_calc_given_up.png");
    ASSERT_FALSE(givenUp.empty());
    for (int cell : Rule().GetResultCells())
    {
        SCOPED_TRACE(cell);
        const stCount count = countAround(givenUp, cell);
        EXPECT_GT(count.green, 15);
        EXPECT_LT(count.red, 3) << "no wrong result, no crack left";
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace mxtest
