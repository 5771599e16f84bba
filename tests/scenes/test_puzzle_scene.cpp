// The shape puzzle as people play it: the set-up dialog, choosing, previewing, turning and
// putting shapes by touch, refused places, the computer's turn, the countdown, seats going
// out and the ranking, saved games, the screen.

#include "test_board_fixture.h"

#include "menus/MxMainScene.h"
#include "puzzle/MxPuzzleRule.h"
#include "puzzle/MxPuzzleScene.h"

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace mxtest {
namespace {

// Plays the shape puzzle through the test driver: people's moves are real touches, while computer
// moves and the countdown run as the driver's time advances. A turn goes through fixed steps: the
// flag reaches the seat, a shape is chosen from the list, dragged to a preview, turned if wanted
// and put with a button, and then the turn passes. The fixture's helpers wrap these steps and read
// the result from the nodes and from the rule. Waits matter, because putting, saving and loading
// depend on the flag having arrived.
enum : int
{
    // Seats count from 0, but a square on the board holds the seat plus 1, because 0 is an empty
    // square. Green's squares therefore read 1, blue's 2, and a wall reads 5.
    GREEN = 0,
    BLUE = 1,
};

// A shape is a 4 x 4 box of bits, four for each row from the top, with the highest bit at the
// left. 0x8888 sets the left square in all four rows, an upright line.
const int kLine = 0x8888;

class PuzzleSceneTest : public BoardSceneTest
{
protected:
    // Sets m_scene, which the other helpers use without a check, so it comes first in a test and
    // again after a new Start.
    MxPuzzleScene* RunPuzzle()
    {
        m_driver->runScene(MxPuzzleScene::newScene());
        m_driver->frames(2);
        m_scene = static_cast<MxPuzzleScene*>(m_driver->find("MxPuzzleScene"));
        return m_scene;
    }

    // Taps each dialog row's toggle the given number of times, starts, and waits for the flag.
    void StartWith(const std::vector<int>& taps)
    {
        // Rows that are not listed keep the dialog's setting, so an empty list starts the default
        // game. Two taps on row 1 turn blue from the computer into a person.
        for (size_t row = 0; row < taps.size(); ++row)
            for (int k = 0; k < taps[row]; ++k)
                Tap("RowToggle" + std::to_string(row));
        Tap("ID_CTRL_START");
        m_driver->advance(1.1f);
    }

    int Turn() const { return m_scene->GetNowTurnPlayerIndex(); }
    int Unit(int x, int y) const { return m_scene->GetRule().GetUnit(x, y); }

    // The finger that puts the box's lower-left square on (x0, y0): the preview stands 160
    // units left of the finger.
    static eng::Vec2 FingerFor(int x0, int y0) { return eng::Vec2(30.0f * (x0 + 9) + 165.0f, 30.0f * (y0 + 2) + 5.0f); }

    // Its ASSERTs end only this helper and not the calling test, so a failed choice is reported
    // and the test runs on.
    void SelectShape(int n)
    {
        auto* list = dynamic_cast<eng::ListView*>(m_driver->find("ListViewPuzzleKind"));
        ASSERT_NE(list, nullptr);
        eng::Button* item = list->getItem(static_cast<size_t>(n));
        ASSERT_NE(item, nullptr);
        // The item's position is relative to its parent in the list, so it is converted before the
        // touch.
        m_driver->tap(item->getParent()->convertToWorldSpace(item->getPosition()));
        m_driver->frames(1);
        ASSERT_EQ(m_scene->GetSelectedIndex(), n);
    }

    void Drag(int x0, int y0)
    {
        // For the box at (6, 4) the finger ends at (615, 185): 30 * 15 + 165 and 30 * 6 + 5.
        const eng::Vec2 at = FingerFor(x0, y0);
        // Begins 8 units off and comes in by steps, so the scene gets a real drag with moves.
        // Lifting the finger leaves the preview in place for the buttons.
        m_driver->press(at + eng::Vec2(8.0f, 8.0f));
        m_driver->move(at + eng::Vec2(4.0f, 4.0f));
        m_driver->move(at);
        m_driver->release(at);
        m_driver->frames(1);
    }

    // Green means that the shape may be put where the preview stands, red that the place is
    // refused.
    eng::Color3B RingColor() const { return m_driver->find("PreviewRing")->getColor(); }
    bool Enabled(const std::string& name) const
    {
        auto* button = dynamic_cast<eng::Button*>(m_driver->find(name));
        // Also false when the node is missing or is no button, so a false answer alone does not
        // prove that the button exists.
        return button && button->isEnabled();
    }
    int Tiles() const
    {
        int tiles = 0;
        // A tile node exists only for a square that a seat holds. Walls and empty squares add
        // nothing to the count.
        for (int i = 0; i < MxPuzzleRule::TILE_COUNT; ++i)
            tiles += m_driver->find("Tile_" + std::to_string(i)) ? 1 : 0;
        return tiles;
    }
    int Count(int seat) const
    {
        // There is room for four seats, so the seat asked for must be from 0 to 3.
        int counts[4] = {};
        m_scene->GetRule().GetUnitTotal(counts);
        return counts[seat];
    }

    std::string PuzzleSlot(int slot) const
    {
        std::string file;
        MxSlotFile::MakeFileName("save_puzzle_slot", slot, file);
        return file;
    }

    MxPuzzleScene* m_scene = nullptr;
};

TEST_F(PuzzleSceneTest, DialogStartsTwoPeopleOnTheFirstMap)
{
    ASSERT_NE(RunPuzzle(), nullptr);
    ASSERT_NE(m_driver->find("MxPuzzleStartDlg"), nullptr);
    // The game stands still as long as the set-up dialog is open.
    EXPECT_TRUE(m_scene->IsPaused());
    StartWith({0, 2});
    // The six values follow the dialog's rows: four seats, with 1 a person, 2 the computer and 0
    // nobody, then the turn time and the map.
    EXPECT_TRUE(m_driver->wasPosted("notification", "set_player: 1,1,0,0,0,0"));
    EXPECT_EQ(m_scene->GetGame().GetSeats(), (std::vector<int>{GREEN, BLUE}));
    EXPECT_EQ(Turn(), GREEN);
    EXPECT_EQ(m_driver->textOf("SystemMessage"), "Green's turn");
    // Walls and the four start squares of every seat of map 1.
    EXPECT_EQ(m_driver->find("Wall_1")->getOpacity(), 255);
    EXPECT_EQ(m_driver->find("Wall_0")->getOpacity(), 0);
    // All four seats' start squares are laid out, 4 x 4 = 16, although only two seats play.
    EXPECT_EQ(Tiles(), 16);
    EXPECT_EQ(Unit(5, 4), GREEN + 1);
    // Green's attach marks: beside its start squares only.
    EXPECT_EQ(m_driver->find("Attach_" + std::to_string(6 + 20 * 4))->getOpacity(), 255);
    // Squares are numbered x + 20 * y on the 20 x 20 board, so (7, 7) is 147. None of its sides
    // touches a green square.
    EXPECT_EQ(m_driver->find("Attach_" + std::to_string(7 + 20 * 7))->getOpacity(), 0);
    EXPECT_EQ(m_driver->textOf("Rank_0"), "1st 4");
    // Two seats give two ranking lines, so the third stays hidden.
    EXPECT_EQ(m_driver->find("Rank_2")->getOpacity(), 0);
    EXPECT_EQ(m_driver->textOf("Countdown"), "");
    EXPECT_TRUE(Enabled("ButtonSave"));
    EXPECT_FALSE(Enabled("ButtonPut"));
}

TEST_F(PuzzleSceneTest, ShapeIsPreviewedTurnedAndPutByTouches)
{
    RunPuzzle();
    StartWith({0, 2});
    SelectShape(0);
    EXPECT_EQ(m_scene->GetCurrentCode(), kLine);
    // The straight line on column 6, rows 4..7: beside green's square (5, 4).
    Drag(6, 4);
    EXPECT_EQ(RingColor(), eng::Color3B(0, 255, 0));
    // The preview snaps to the squares: the finger at 615 less 160 gives 455, and the ring stands
    // on 452.
    EXPECT_EQ(m_driver->find("PreviewRing")->getPosition(), eng::Vec2(452.0f, 180.0f));
    EXPECT_EQ(m_driver->find("Piece_0x8888")->getPosition(), eng::Vec2(452.0f, 180.0f));
    EXPECT_EQ(m_driver->find("Piece_0x8888")->getOpacity(), 180);
    EXPECT_TRUE(Enabled("ButtonPut"));
    // The put button follows the preview, 100 units above its centre.
    EXPECT_EQ(m_driver->find("ButtonPut")->getPosition(), eng::Vec2(452.0f, 280.0f));

    // Turned clockwise it lies on row 7, touching nothing green: refused.
    Tap("ButtonRotationR");
    // The upright line has become the top row of the box, 0xF000. With the box's lower edge on row
    // 4, that is row 7.
    EXPECT_EQ(m_scene->GetCurrentCode(), 0xF000);
    EXPECT_EQ(RingColor(), eng::Color3B(255, 0, 0));
    EXPECT_FALSE(Enabled("ButtonPut"));
    Tap("ButtonRotationL");
    EXPECT_EQ(m_scene->GetCurrentCode(), kLine);
    EXPECT_TRUE(Enabled("ButtonPut"));

    Tap("ButtonPut");
    for (int y = 4; y < 8; ++y)
        EXPECT_EQ(Unit(6, y), GREEN + 1) << y;
    // The 16 start squares and the four of the line.
    EXPECT_EQ(Tiles(), 20);
    EXPECT_GE(PlayedCount("sound/tock.wav"), 1);
    // The turn passes a moment after the shape is put. This wait is enough for that, but not for
    // the flag to arrive.
    m_driver->advance(0.6f);
    EXPECT_EQ(Turn(), BLUE);
    EXPECT_EQ(m_driver->textOf("Rank_0"), "1st 8");
    EXPECT_EQ(m_driver->find("Rank_0")->getColor(), eng::Color3B(0, 255, 0));
}

TEST_F(PuzzleSceneTest, ShapesOffTheBoardOrOnlyAtACornerAreRefused)
{
    RunPuzzle();
    StartWith({0, 2});
    SelectShape(0);
    // Column 4, rows 6..9: nothing green along a side.
    Drag(4, 6);
    EXPECT_EQ(RingColor(), eng::Color3B(255, 0, 0));
    EXPECT_FALSE(Enabled("ButtonPut"));
    EXPECT_TRUE(Enabled("ButtonRotationR"));
    // Tapped although it is disabled: the square must stay empty and the turn must stay with
    // green.
    Tap("ButtonPut");
    EXPECT_EQ(Unit(4, 6), 0);
    EXPECT_EQ(Turn(), GREEN);
    // The right columns are reached from beyond the board's edge.
    Drag(16, 4);
    EXPECT_NE(RingColor(), eng::Color3B(0, 0, 0));
    // Ten columns right of column 6 is 10 * 30 = 300 units, so 452 becomes 752. The finger itself
    // is at 915, and the preview must still follow it there.
    EXPECT_EQ(m_driver->find("PreviewRing")->getPosition(), eng::Vec2(752.0f, 180.0f));
    // Part of the box below the bottom edge.
    Drag(6, -1);
    EXPECT_EQ(RingColor(), eng::Color3B(255, 0, 0));
    EXPECT_FALSE(Enabled("ButtonPut"));
}

TEST_F(PuzzleSceneTest, ComputerSeatPutsAShapeByItselfWithSavingLocked)
{
    RunPuzzle();
    StartWith({}); // green a person, blue the computer
    EXPECT_TRUE(m_driver->wasPosted("notification", "set_player: 1,2,0,0,0,0"));
    SelectShape(0);
    Drag(6, 4);
    Tap("ButtonPut");
    m_driver->advance(0.6f);
    ASSERT_EQ(Turn(), BLUE);
    // The locks are on as soon as the computer's turn begins, while its flag is still on the way,
    // so no save can fall into its move.
    EXPECT_FALSE(Enabled("ButtonSave"));
    EXPECT_FALSE(Enabled("ButtonLoad"));
    EXPECT_EQ(m_driver->find("ButtonSave")->getOpacity(), 150);
    Tap("ButtonSave");
    EXPECT_FALSE(IsDialogOpen());
    m_driver->advance(1.1f); // the flag arrives, the computer puts
    // The computer chooses its shape itself, so only growth beyond the four start squares can be
    // expected.
    EXPECT_GT(Count(BLUE), 4);
    m_driver->advance(1.1f);
    EXPECT_EQ(Turn(), GREEN);
    EXPECT_TRUE(Enabled("ButtonSave"));
}

TEST_F(PuzzleSceneTest, TurnCountdownRunsOutAndPassesTheTurn)
{
    RunPuzzle();
    // The dialog is handled tap by tap, because StartWith would wait for the flag and skip the
    // moment when no countdown is shown yet.
    Tap("RowToggle1");
    Tap("RowToggle1");
    Tap("RowToggle4"); // 20 s a turn
    Tap("ID_CTRL_START");
    EXPECT_TRUE(m_driver->wasPosted("notification", "set_player: 1,1,0,0,1,0"));
    m_driver->advance(0.5f);
    EXPECT_EQ(m_driver->textOf("Countdown"), ""); // the flag is still moving
    m_driver->advance(0.6f);
    EXPECT_EQ(m_driver->textOf("Countdown"), "20");
    m_driver->advance(10.0f);
    EXPECT_EQ(m_driver->textOf("Countdown"), "10");
    m_driver->advance(9.3f);
    // The seconds are rounded up. After 19.3 s about 0.7 s are left, shown as 1, and the turn is
    // still green's.
    EXPECT_EQ(m_driver->textOf("Countdown"), "1");
    EXPECT_EQ(Turn(), GREEN);
    m_driver->advance(0.7f);
    EXPECT_EQ(Turn(), BLUE);
    // The turn was lost without a move, so green still has only its start squares.
    EXPECT_EQ(Count(GREEN), 4);
}

TEST_F(PuzzleSceneTest, SavedGameComesBackWithEveryKey)
{
    RunPuzzle();
    StartWith({0, 2});
    SelectShape(0);
    Drag(6, 4);
    Tap("ButtonPut");
    // Covers both the passing of the turn and the arrival of the flag, after which blue can use
    // the hint.
    m_driver->advance(1.6f);
    ASSERT_EQ(Turn(), BLUE);
    Tap("ButtonView");
    EXPECT_EQ(m_driver->find("HintUsedMark")->getOpacity(), 255);
    EXPECT_NE(m_driver->findVisible("HintMarker_0"), nullptr);
    SaveToSlot(3);
    EXPECT_EQ(m_driver->textOf("SystemMessage").find("3") != std::string::npos, true);

    eng::ValueMap saved;
    ASSERT_TRUE(MxSlotFile::Read(PuzzleSlot(3), saved));
    EXPECT_EQ(saved["turn"].asInt(), 1);
    // The used hint is stored as 255, the same value as the opacity of its mark. The mark must
    // come back with the load.
    EXPECT_EQ(saved["horus"].asInt(), 255);
    EXPECT_EQ(saved["limit"].asFloat(), 0.0f);
    ASSERT_EQ(saved["unit"].asValueVector().size(), 2u);
    // The first number is the seat and the third its squares: green has 4 start squares and the 4
    // of the line.
    EXPECT_EQ(saved["unit"].asValueVector()[0].asString(), "0,1,8,0");
    ASSERT_EQ(saved["tile"].asValueVector().size(), 400u);
    // Square (6, 5) is 6 + 20 * 5 = 106, the second square of the line, and holds green's 1.
    EXPECT_EQ(saved["tile"].asValueVector()[6 + 20 * 5].asInt(), 1);
    EXPECT_FALSE(saved["time"].asString().empty());

    // Blue puts a line, then the saved game comes back.
    SelectShape(0);
    Drag(3, 4); // beside blue's (4, 4)
    Tap("ButtonPut");
    m_driver->advance(1.6f);
    // Blue's move has changed the turn and the counts, so the checks after the load cannot pass by
    // chance.
    ASSERT_EQ(Turn(), GREEN);
    LoadFromSlot(3);
    EXPECT_EQ(Turn(), BLUE);
    EXPECT_EQ(Count(BLUE), 4);
    EXPECT_EQ(Count(GREEN), 8);
    EXPECT_EQ(Tiles(), 20);
    EXPECT_EQ(m_driver->find("HintUsedMark")->getOpacity(), 255);
    // A missing slot changes nothing (saving and loading wait for the turn flag).
    m_driver->advance(1.1f);
    LoadFromSlot(9);
    EXPECT_EQ(Tiles(), 20);
}

TEST_F(PuzzleSceneTest, DamagedSavedGameIsRefusedWithTheGameInPlayKept)
{
    RunPuzzle();
    StartWith({0, 2});
    SelectShape(0);
    Drag(6, 4);
    Tap("ButtonPut");
    m_driver->advance(1.6f);
    ASSERT_EQ(Turn(), BLUE);
    // A good save is taken and one value changed, so that value alone is the reason for the
    // refusal.
    SaveToSlot(4);
    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(PuzzleSlot(4), values));
    // A turn time the set-up dialog does not offer.
    values["limit"] = 30.0f;
    ASSERT_TRUE(MxSlotFile::Write(PuzzleSlot(4), values));
    // Has to exist before the load, so that the warning given during it is collected.
    LoggedWarnings warnings;
    LoadFromSlot(4);
    EXPECT_EQ(m_driver->textOf("SystemMessage"), RefusedText(4));
    EXPECT_NE(warnings.Text().find("limit"), std::string::npos) << warnings.Text();
    EXPECT_EQ(Turn(), BLUE);
    EXPECT_EQ(Count(GREEN), 8);
    EXPECT_EQ(Tiles(), 20);
    // The refused 30 s must not slip into the running game, which has no turn time.
    EXPECT_FLOAT_EQ(m_scene->GetTimeLimit(), 0.0f);
    // Play goes on: blue puts beside its (4, 4).
    SelectShape(0);
    Drag(3, 4);
    Tap("ButtonPut");
    m_driver->advance(1.6f);
    EXPECT_EQ(Count(BLUE), 8);
    EXPECT_EQ(Turn(), GREEN);
}

TEST_F(PuzzleSceneTest, SeatsWithNoPlaceGoOutAndTheGameEndsWithTheRanking)
{
    // Everything walled up but green's one square and blue's three.
    eng::ValueMap values;
    // The board starts as 400 walls, and a few squares are then replaced.
    eng::ValueVector tiles(400, eng::Value(5));
    tiles[0] = eng::Value(1);
    // Squares (0, 5), (2, 5) and (4, 5), each with walls beside it, so blue has nowhere to grow
    // either.
    tiles[100] = tiles[102] = tiles[104] = eng::Value(2);
    values["tile"] = tiles;
    values["turn"] = 0;
    values["limit"] = 0.0f;
    values["horus"] = 0;
    // The third number in each entry matches the squares set above, one for green and three for
    // blue.
    values["unit"] = eng::ValueVector{eng::Value(std::string("0,1,1,0")), eng::Value(std::string("1,1,3,0"))};
    MxSlotFile::Write(PuzzleSlot(5), values);

    RunPuzzle();
    // Some game has to be running before the load button can be used. Its set-up is replaced by
    // the file.
    StartWith({0, 2});
    LoadFromSlot(5);
    EXPECT_EQ(Tiles(), 4);
    EXPECT_EQ(m_driver->find("Wall_1")->getOpacity(), 255);
    // The ranking goes by squares and not by seat: blue with 3 comes before green with 1, and the
    // line takes blue's colour.
    EXPECT_EQ(m_driver->textOf("Rank_0"), "1st 3");
    EXPECT_EQ(m_driver->find("Rank_0")->getColor(), eng::Color3B(0, 0, 255));
    EXPECT_EQ(m_driver->textOf("Rank_1"), "2nd 1");
    m_driver->advance(1.1f); // green's flag: no place, out
    EXPECT_TRUE(m_scene->GetGame().IsOut(GREEN));
    // Being out is known to the game first. The sound, the mark on green's square and the next
    // turn follow within this wait.
    m_driver->advance(1.1f);
    EXPECT_EQ(PlayedCount("sound/door_lock.mp3"), 1);
    EXPECT_EQ(Turn(), BLUE);
    EXPECT_EQ(m_driver->find("OutMark_0")->getOpacity(), 255);
    // Time for blue's flag to arrive, for blue to go out as well, and for the game to end.
    m_driver->advance(2.2f);
    EXPECT_TRUE(m_scene->IsGameOver());
    EXPECT_EQ(PlayedCount("sound/victory.mp3"), 1);
    EXPECT_TRUE(m_driver->find("GameOverMark")->isVisible());
    // Blue, the computer, went out last: its three squares are marked too.
    for (const char* mark : {"OutMark_0", "OutMark_100", "OutMark_102", "OutMark_104"})
        EXPECT_EQ(m_driver->find(mark)->getOpacity(), 255) << mark;
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(m_driver->find("TurnFlag_" + std::to_string(seat))->getOpacity(), 0) << "no flag after the end";
    // Save and load are open on the finished game, though the computer moved last.
    Tap("ButtonLoad");
    EXPECT_NE(m_driver->find("MxSaveLoadDlg"), nullptr);
}

TEST_F(PuzzleSceneTest, RestartBeginsAFreshGameAndCancelResumes)
{
    RunPuzzle();
    StartWith({0, 2});
    SelectShape(0);
    Drag(6, 4);
    Tap("ButtonPut");
    m_driver->advance(1.6f);
    ASSERT_EQ(Turn(), BLUE);
    Tap("ButtonRestart");
    ASSERT_NE(m_driver->find("MxPuzzleStartDlg"), nullptr);
    EXPECT_TRUE(m_scene->IsPaused());
    // Cancelling here returns to the running game. From the first dialog, with no game behind it,
    // cancel leads to the main menu.
    Tap("ID_CTRL_CANCEL");
    EXPECT_FALSE(m_scene->IsPaused());
    EXPECT_EQ(Tiles(), 20);

    Tap("ButtonRestart");
    Tap("RowToggle5"); // map 2
    // The dialog opens with its default seats again, so blue needs the same two taps as in the
    // first game.
    StartWith({0, 2});
    EXPECT_TRUE(m_driver->wasPosted("notification", "set_player: 1,1,0,0,0,1"));
    EXPECT_EQ(Tiles(), 16);
    EXPECT_EQ(Turn(), GREEN);
    EXPECT_EQ(Unit(0, 19), 0); // map 2's top-left corner is open
    // Row 19 is the top one. The 5 beside the open corner is a wall, which shows that the map
    // really changed.
    EXPECT_EQ(Unit(1, 19), 5);
    SelectShape(0);
    Drag(6, 4);
    Tap("ButtonPut");
    m_driver->advance(0.6f);
    EXPECT_EQ(Turn(), BLUE);
}

TEST_F(PuzzleSceneTest, MainMenuOpensThePuzzleAndCancelGoesBack)
{
    m_driver->runScene(MxMainScene::newScene());
    m_driver->frames(2);
    ASSERT_TRUE(m_driver->tapNode("ID_GAME_PUZZLE_INCREASE"));
    m_driver->advance(1.5f);
    EXPECT_NE(m_driver->find("MxPuzzleScene"), nullptr);
    ASSERT_NE(m_driver->find("MxPuzzleStartDlg"), nullptr);
    Tap("ID_CTRL_CANCEL");
    m_driver->advance(1.5f);
    EXPECT_NE(m_driver->find("MxMainScene"), nullptr);
}

TEST_F(PuzzleSceneTest, ScreenshotOfAGame)
{
    Start(true);
    if (!m_driver->hasRenderer())
        GTEST_SKIP() << m_driver->getWindowError();
    RunPuzzle();
    // Blue is left to the computer, so the picture also contains a shape that it put by itself.
    StartWith({});
    SelectShape(0);
    Drag(6, 4);
    Tap("ButtonPut");
    // The computer's turn, then green's flag has arrived.
    m_driver->advance(3.6f);
    SelectShape(4);
    // The finger is not lifted, so the picture catches the preview in the middle of a drag.
    m_driver->press(FingerFor(4, 0));
    m_driver->move(FingerFor(4, 1));
    m_driver->frames(1);
    EXPECT_FALSE(Screenshot("puzzle_game.png").empty());
    const eng::Image image = m_driver->readPixels();
    ASSERT_FALSE(image.empty());
    auto at = [this, &image](int square) {
        // Tile positions belong to the scene's coordinates, while picture rows count from the top,
        // so the point is converted first and its y turned over afterwards.
        const eng::Vec2 p = m_scene->convertToWorldSpace(MxPuzzleScene::GetTilePosition(square));
        return image.pixel(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    };
    // Green's line stands on (6, 4..7); (10, 16) is an empty square.
    const eng::Color4B placed = at(6 + 20 * 5);
    const eng::Color4B empty = at(10 + 20 * 16);
    // Green must lead both other channels by more than 60. A relative test like this allows for
    // the shading of the tile picture.
    EXPECT_GT(placed.g, placed.r + 60) << int(placed.r) << "," << int(placed.g) << "," << int(placed.b);
    EXPECT_GT(placed.g, placed.b + 60) << int(placed.r) << "," << int(placed.g) << "," << int(placed.b);
    EXPECT_LT(std::abs(int(empty.g) - int(empty.r)), 40) << int(empty.r) << "," << int(empty.g) << "," << int(empty.b);
}

} // namespace
} // namespace mxtest
