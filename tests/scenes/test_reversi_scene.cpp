// Reversi as two people play it on one device: marked placements, turning, refused touches,
// passing, the score line, undo, saved games, the end with its winner and the screen.

#include "test_board_fixture.h"

#include "core/MxFactorySprite.h"
#include "engine/render/Sprite.h"
#include "reversi/MxReversiScene.h"

#include <utility>

namespace mxtest {
namespace {

using Tile = std::pair<int, int>;

// A real game in which black has no placement after white's eighth move: white plays twice.
const Tile kToPass[] = {{4, 2}, {5, 2}, {6, 2}, {6, 1}, {2, 4}, {7, 2}, {7, 0}, {5, 0}};
// The ninth placement, made by white directly after white's eighth, because black is skipped.
// Tiles are written as column, then row.
const Tile kAfterPass = {3, 2};
// The shortest game: black takes every stone on its fifth move.
const Tile kWipeOut[] = {{4, 2}, {3, 2}, {2, 1}, {5, 1}, {4, 1}, {5, 2}, {2, 4}, {3, 1}, {6, 1}};

// Plays through the driver as a person would: RunReversi shows the scene, PressStart opens the
// board and Place touches a tile and waits. The results are then read from named nodes, such as
// the discs, marks and score line, or from the slot file, so the tests depend on node names and
// timings rather than on the scene's own methods.
class ReversiSceneTest : public BoardSceneTest
{
protected:
    MxReversiScene* RunReversi()
    {
        m_driver->runScene(MxReversiScene::newScene());
        // Two frames pass before the lookup, which finds the scene by its name.
        m_driver->frames(2);
        return static_cast<MxReversiScene*>(m_driver->find("MxReversiScene"));
    }

    // Row by row numbering of the 8 by 8 board, used for node names and for the saved tile list:
    // (4, 2) is 4 + 8 * 2 = 20.
    static int TileOf(int x, int y) { return x + 8 * y; }
    // Tiles are 70 apart, so (4, 2) lies at 267 + 280 = 547 and 55 + 140 = 195. The last-move
    // marker is expected at exactly these points.
    static eng::Vec2 TilePosition(int x, int y) { return eng::Vec2(267.0f + 70.0f * x, 55.0f + 70.0f * y); }

    // The touch, the turning and the next side's emblem.
    void Place(const Tile& tile)
    {
        m_driver->tap(TilePosition(tile.first, tile.second));
        // Long enough for the score and the marks to have followed the turning; with a shorter
        // wait the next touch could meet a board that is still changing.
        m_driver->advance(1.1f);
    }

    // Reads the colour from what is visible: a tile may have a node for either colour, and the one
    // with opacity above zero counts. A missing or fully transparent node means an empty tile.
    int DiscAt(int x, int y) const
    {
        const std::string suffix = "_" + std::to_string(TileOf(x, y));
        const eng::Node* white = m_driver->find("WhiteStone" + suffix);
        const eng::Node* black = m_driver->find("BlackStone" + suffix);
        if (white && white->getOpacity() > 0)
            return kWhite;
        if (black && black->getOpacity() > 0)
            return kBlack;
        return kEmpty;
    }

    // The marked tiles and the colour they are tinted with (0 when none is marked).
    std::vector<Tile> Marks(int& colour) const
    {
        std::vector<Tile> marks;
        // Reset on each call, so a colour from an earlier call cannot survive when no tile is
        // marked.
        colour = kEmpty;
        // Going up by tile number returns the marks row by row, which is why the expected lists in
        // the tests are written in that order.
        for (int t = 0; t < 64; ++t)
        {
            const eng::Node* mark = m_driver->find("Mark_" + std::to_string(t));
            if (!mark || mark->getOpacity() == 0)
                continue;
            // The reverse of TileOf: 20 gives column 20 % 8 = 4 and row 20 / 8 = 2.
            marks.emplace_back(t % 8, t / 8);
            colour = mark->getColor() == eng::Color3B::white() ? kWhite : kBlack;
        }
        return marks;
    }

    std::string Text(const std::string& name) const { return m_driver->textOf(name); }
    static std::string Id(const char* id) { return MxStringMgr::GetInstance()->GetString(id); }

    // Builds the file name for a slot, so a test can read or write the saved game without going
    // through the scene.
    static std::string ReversiSlot(int slot)
    {
        std::string file;
        MxSlotFile::MakeFileName("save_reversi_slot", slot, file);
        return file;
    }
};

TEST_F(ReversiSceneTest, BlacksPlacementsAreMarkedAndTouchesWaitForTheStart)
{
    RunReversi();
    Driver().advance(0.6f);
    int colour = kEmpty;
    // The start has black on (3, 3) and (4, 4) and white on (4, 3) and (3, 4). Black may play (4,
    // 2), for instance, because it encloses (4, 3) against (4, 4).
    EXPECT_EQ(Marks(colour), (std::vector<Tile>{{4, 2}, {5, 3}, {2, 4}, {3, 5}}));
    EXPECT_EQ(colour, kBlack);
    EXPECT_EQ(Text("ScoreLabel"), "02 vs 02");
    EXPECT_EQ(Text("SystemMessage"), Id("ID_MSG_START_CLICK"));

    Place({4, 2});
    EXPECT_EQ(DiscAt(4, 2), kEmpty) << "the board waits for the start";

    PressStart();
    EXPECT_EQ(Text("SystemMessage"), Id("ID_REVERSI_FIRST_TURN"));
    Place({4, 2});
    EXPECT_EQ(DiscAt(4, 2), kBlack);
}

TEST_F(ReversiSceneTest, APlacementTurnsTheBracketedDiscsAndHandsOverTheTurn)
{
    RunReversi();
    PressStart();
    Driver().clearRecords();
    // A bare tap instead of Place, so the score can be looked at 0.2 s into the turning.
    Driver().tap(TilePosition(4, 2));
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 1);
    Driver().advance(0.2f);
    EXPECT_EQ(Text("ScoreLabel"), "02 vs 02") << "the score waits for the turning";
    Driver().advance(0.9f);

    EXPECT_EQ(DiscAt(4, 2), kBlack);
    EXPECT_EQ(DiscAt(4, 3), kBlack) << "the white disc between was turned";
    EXPECT_EQ(DiscAt(3, 3), kBlack);
    EXPECT_EQ(DiscAt(4, 4), kBlack);
    EXPECT_EQ(DiscAt(3, 4), kWhite) << "a disc not bracketed stays";
    // Black's count stands first: two discs at the start, one placed and one turned make 4, and
    // white drops from 2 to 1.
    EXPECT_EQ(Text("ScoreLabel"), "04 vs 01");
    EXPECT_EQ(Text("SystemMessage"), Id("ID_TURN_IS_WHITE"));
    int colour = kEmpty;
    // White's one disc on (3, 4) is the anchor of all three: (3, 2) encloses (3, 3), (5, 2)
    // encloses (4, 3) on the diagonal, and (5, 4) encloses (4, 4).
    EXPECT_EQ(Marks(colour), (std::vector<Tile>{{3, 2}, {5, 2}, {5, 4}}));
    EXPECT_EQ(colour, kWhite);
    const eng::Node* marker = Driver().findVisible("LastMoveMarker");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->getPosition(), TilePosition(4, 2));

    // White's placement turns two lines at once.
    Place({5, 4});
    EXPECT_EQ(DiscAt(5, 4), kWhite);
    EXPECT_EQ(DiscAt(4, 4), kWhite);
    // White gains the placed disc and (4, 4), going from 1 to 3, while black falls from 4 to 3.
    EXPECT_EQ(Text("ScoreLabel"), "03 vs 03");
    // Marks also fills in the colour, so this call has to come before the check on the next line.
    EXPECT_FALSE(Marks(colour).empty());
    EXPECT_EQ(colour, kBlack);
}

TEST_F(ReversiSceneTest, TouchesOnUnmarkedSquaresAreRefusedWithoutEffect)
{
    RunReversi();
    PressStart();
    Driver().clearRecords();
    // Four different refusals: a far corner, black's own disc, a white disc, and an empty tile
    // that touches only black's disc at (4, 4) and so encloses nothing.
    for (const Tile& tile : {Tile{0, 0}, Tile{3, 3}, Tile{4, 3}, Tile{5, 5}})
        Place(tile);
    // The first column is centred at x = 267 with tiles 70 wide, so x = 100 is well to the left of
    // the board.
    Driver().tap(eng::Vec2(100.0f, 300.0f)); // off the board
    Driver().frames(2);
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 0);
    EXPECT_EQ(PlayedCount("sound/lock.wav"), 0);
    EXPECT_EQ(DiscAt(0, 0), kEmpty);
    EXPECT_EQ(DiscAt(4, 3), kWhite);
    EXPECT_EQ(DiscAt(5, 5), kEmpty);
    EXPECT_EQ(Text("ScoreLabel"), "02 vs 02");
    int colour = kEmpty;
    EXPECT_EQ(Marks(colour).size(), 4u);
    EXPECT_EQ(colour, kBlack) << "still black's turn";
}

TEST_F(ReversiSceneTest, ASideWithoutPlacementIsSkippedAndUndoReturnsTheTurnToTheMover)
{
    RunReversi();
    PressStart();
    for (const Tile& tile : kToPass)
        Place(tile);
    int colour = kEmpty;
    // Kept for the comparison after the undo, which has to bring back the same set of tiles.
    const std::vector<Tile> marks = Marks(colour);
    EXPECT_EQ(colour, kWhite) << "black has no placement, white moves again";
    EXPECT_FALSE(marks.empty());
    EXPECT_EQ(Text("SystemMessage"), Id("ID_TURN_IS_WHITE"));
    const std::string scoreBefore = Text("ScoreLabel");

    Place(kAfterPass);
    EXPECT_EQ(DiscAt(3, 2), kWhite);
    // Called for the colour alone; the list of tiles is not needed here.
    Marks(colour);
    EXPECT_EQ(colour, kBlack);

    Tap("ID_CTRL_BACK");
    Driver().advance(0.6f);
    EXPECT_EQ(DiscAt(3, 2), kEmpty);
    EXPECT_EQ(Text("ScoreLabel"), scoreBefore);
    // Eight placements remain, and with strict alternation an even number would mean black. The
    // turn has to come from who made the undone placement, which was white.
    EXPECT_EQ(Marks(colour), marks) << "the turn is white's again, not the parity's";
    EXPECT_EQ(colour, kWhite);
    Place(kAfterPass);
    EXPECT_EQ(DiscAt(3, 2), kWhite);
}

TEST_F(ReversiSceneTest, UndoStepsBackToTheStart)
{
    RunReversi();
    PressStart();
    Place({4, 2});
    Place({5, 4});
    Tap("ID_CTRL_BACK");
    Driver().advance(0.6f);
    EXPECT_EQ(DiscAt(5, 4), kEmpty);
    // The disc that white's placement had turned is black again, so undo reverses the turning as
    // well as the placement.
    EXPECT_EQ(DiscAt(4, 4), kBlack);
    EXPECT_EQ(Text("ScoreLabel"), "04 vs 01");
    int colour = kEmpty;
    EXPECT_EQ(Marks(colour), (std::vector<Tile>{{3, 2}, {5, 2}, {5, 4}}));
    EXPECT_EQ(colour, kWhite);

    Tap("ID_CTRL_BACK");
    Driver().advance(0.6f);
    EXPECT_EQ(DiscAt(4, 2), kEmpty);
    EXPECT_EQ(DiscAt(4, 3), kWhite);
    EXPECT_EQ(Text("ScoreLabel"), "02 vs 02");
    EXPECT_EQ(Marks(colour).size(), 4u);
    EXPECT_EQ(colour, kBlack);
    // With no placement left there is no last move to mark.
    EXPECT_FALSE(Driver().findVisible("LastMoveMarker"));

    Tap("ID_CTRL_BACK"); // nothing left to undo
    Driver().advance(0.6f);
    EXPECT_EQ(Text("ScoreLabel"), "02 vs 02");
    // A different opening from the first one, so the board is shown to be playable again and not
    // merely to look like the start.
    Place({5, 3});
    EXPECT_EQ(DiscAt(5, 3), kBlack);
}

TEST_F(ReversiSceneTest, SaveAndLoadRestoreBoardHistoryAndTurn)
{
    RunReversi();
    PressStart();
    Place({4, 2});
    Place({5, 4});
    SaveToSlot(3);
    EXPECT_NE(Text("SystemMessage").find("3"), std::string::npos);

    eng::ValueMap values;
    // Reads the slot file directly, so the saved format is checked apart from the scene's own
    // loading.
    ASSERT_TRUE(MxSlotFile::Read(ReversiSlot(3), values));
    ASSERT_TRUE(values.count("time"));
    EXPECT_EQ(values["time"].asString(), Text("Clock"));
    ASSERT_EQ(values["tile"].asValueVector().size(), 64u);
    EXPECT_EQ(values["tile"].asValueVector()[TileOf(5, 4)].asInt(), kWhite);
    EXPECT_EQ(values["tile"].asValueVector()[TileOf(4, 2)].asInt(), kBlack);
    const eng::ValueVector& turns = values["turn"].asValueVector();
    ASSERT_EQ(turns.size(), 2u);
    // A turn packs the colour into the low byte and the tile number above it: tile 20 contributes
    // 20 * 256 = 5120, to which the colour is added. The list runs from the oldest placement to
    // the newest.
    EXPECT_EQ(turns[0].asInt(), kBlack | (TileOf(4, 2) << 8));
    EXPECT_EQ(turns[1].asInt(), kWhite | (TileOf(5, 4) << 8));

    // Clears the board first, so what is seen after loading must come from the slot.
    Tap("ID_CTRL_RESTART");
    Driver().advance(0.6f);
    EXPECT_EQ(Text("ScoreLabel"), "02 vs 02");
    EXPECT_TRUE(Driver().find("ID_CTRL_START")->isVisible());

    LoadFromSlot(3);
    Driver().advance(0.6f);
    EXPECT_EQ(DiscAt(5, 4), kWhite);
    EXPECT_EQ(DiscAt(4, 4), kWhite);
    EXPECT_EQ(DiscAt(4, 2), kBlack);
    EXPECT_EQ(Text("ScoreLabel"), "03 vs 03");
    int colour = kEmpty;
    EXPECT_FALSE(Marks(colour).empty());
    EXPECT_EQ(colour, kBlack);
    const eng::Node* marker = Driver().findVisible("LastMoveMarker");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->getPosition(), TilePosition(5, 4));

    // Play goes on without pressing start, and the loaded history can be undone.
    Tap("ID_CTRL_BACK");
    Driver().advance(0.6f);
    // This placement was made before the restart, so its undo can only work from the history kept
    // in the slot.
    EXPECT_EQ(DiscAt(5, 4), kEmpty);
    EXPECT_EQ(Text("ScoreLabel"), "04 vs 01");

    // A slot without a file changes nothing.
    LoadFromSlot(7);
    Driver().advance(0.6f);
    EXPECT_EQ(Text("ScoreLabel"), "04 vs 01");
}

TEST_F(ReversiSceneTest, AGameEndsWhenNeitherSideCanPlaceAndNamesTheWinner)
{
    RunReversi();
    PressStart();
    for (const Tile& tile : kWipeOut)
        Place(tile);
    // Four discs at the start and nine placements make 13, and not one of them is white any more.
    EXPECT_EQ(Text("ScoreLabel"), "13 vs 00");
    int colour = kEmpty;
    EXPECT_TRUE(Marks(colour).empty()) << "the marks are cleared at the end";
    const eng::Node* win = Driver().find("WinPicture");
    ASSERT_TRUE(win);
    EXPECT_GT(win->getOpacity(), 0);
    // The emblems are the factory's sprites of their pictures.
    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    const eng::Node* black = factory->GetSprite("black_emblem_east.png");
    const eng::Node* white = factory->GetSprite("white_emblem_east.png");
    ASSERT_TRUE(black && white);
    EXPECT_EQ(black->getPosition(), eng::Vec2(512.0f, 300.0f)) << "black's emblem moved to the centre";
    EXPECT_EQ(white->getOpacity(), 0);
    EXPECT_EQ(Text("ResultLine"), "Black wins\nBlack 13 : 0 White");

    // Touches find nothing to play.
    Driver().clearRecords();
    Place({0, 0});
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 0);
    EXPECT_EQ(Text("ScoreLabel"), "13 vs 00");

    // A restarted game begins with black to move.
    Tap("ID_CTRL_RESTART");
    Driver().advance(0.6f);
    EXPECT_EQ(Marks(colour).size(), 4u);
    EXPECT_EQ(colour, kBlack);
    // The pointer was taken before the restart, so restarting has to keep this node and make it
    // transparent instead of replacing it.
    EXPECT_EQ(win->getOpacity(), 0);
    EXPECT_EQ(Driver().findVisible("ResultLine"), nullptr);
}

TEST_F(ReversiSceneTest, ALoadedFinishedGameWithEqualCountsShowsBothEmblems)
{
    eng::ValueMap values;
    values["time"] = eng::Value(std::string("2026-1-1 0:0:0"));
    // Zero is the empty tile; the list needs 64 entries, one for each number TileOf can give.
    eng::ValueVector tiles(64, eng::Value(0));
    // One disc of each colour in opposite corners, with empty tiles around them: no line can be
    // enclosed, so neither side can play and the game is already over when it is loaded.
    tiles[TileOf(0, 0)] = eng::Value(kBlack);
    tiles[TileOf(7, 7)] = eng::Value(kWhite);
    values["tile"] = eng::Value(tiles);
    values["turn"] = eng::Value(eng::ValueVector{});
    ASSERT_TRUE(MxSlotFile::Write(ReversiSlot(5), values));

    RunReversi();
    LoadFromSlot(5);
    Driver().advance(0.7f);
    EXPECT_EQ(Text("ScoreLabel"), "01 vs 01");
    int colour = kEmpty;
    EXPECT_TRUE(Marks(colour).empty());
    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    const eng::Node* black = factory->GetSprite("black_emblem_east.png");
    const eng::Node* white = factory->GetSprite("white_emblem_east.png");
    ASSERT_TRUE(black && white);
    EXPECT_EQ(black->getOpacity(), 255);
    EXPECT_EQ(white->getOpacity(), 255);
    // In a draw the emblems stand 50 to either side of the centre at x = 512, where a single
    // winner's emblem would go.
    EXPECT_EQ(black->getPosition(), eng::Vec2(462.0f, 300.0f));
    EXPECT_EQ(white->getPosition(), eng::Vec2(562.0f, 300.0f));
    EXPECT_GT(Driver().find("WinPicture")->getOpacity(), 0);
    ASSERT_NE(Driver().findVisible("ResultLine"), nullptr);
    EXPECT_EQ(Text("ResultLine"), "Draw\nBlack 1 : 1 White");
}

TEST_F(ReversiSceneTest, EffectsFollowTheSoundSettingNotTheMuteButton)
{
    Start(false, 0.0f);
    RunReversi();
    PressStart();
    Driver().clearRecords();
    Place({4, 2});
    // The tile is a legal opening, so the missing sound comes from the setting and not from a
    // refused touch.
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 0);

    Start(false, 1.0f);
    RunReversi();
    PressStart();
    Tap("ButtonMute");
    Driver().clearRecords();
    Place({4, 2});
    // The effect is still recorded as played after muting, and it is the engine's volume, checked
    // next, that silences it. With the setting at zero it is not played at all.
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 1) << "muting only turns the volume down";
    EXPECT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 0.0f);
}

TEST_F(ReversiSceneTest, ScreenshotOfAGameInProgress)
{
    Start(true);
    // Without a window there is nothing to capture, so the test is skipped with the driver's
    // reason.
    if (!Driver().hasRenderer())
        GTEST_SKIP() << Driver().getWindowError();
    RunReversi();
    PressStart();
    // Stops after six of the eight placements, so the picture shows a normal turn before black has
    // to pass.
    for (int i = 0; i < 6; ++i)
        Place(kToPass[i]);
    EXPECT_FALSE(Screenshot("reversi_play.png").empty());
}

} // namespace
} // namespace mxtest
