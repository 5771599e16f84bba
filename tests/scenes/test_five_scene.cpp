// Five in a row as two people play it on one device: the win by five, the double-three refusal,
// six in a row under each option, undo, saved games, restart, and the screen in play.

#include "test_board_fixture.h"

#include "core/MxSceneRegistry.h"
#include "five/MxFiveScene.h"

#include <utility>

namespace mxtest {
namespace {

using Move = std::pair<int, int>;

const char kAutosave[] = "save_five_autosave.xml";

class FiveSceneTest : public BoardSceneTest
{
protected:
    MxFiveScene* RunFive()
    {
        m_driver->runScene(MxFiveScene::newScene());
        m_driver->frames(2);
        // A second game in one test starts anew.
        AnswerContinue(*m_driver, false);
        return static_cast<MxFiveScene*>(m_driver->find("MxFiveScene"));
    }

    static int FivePoint(int x, int y) { return x + 15 * y; }
    // The board is 600 x 600 centred on the 1024 x 600 screen, 40 units a point.
    static eng::Vec2 FivePosition(int x, int y) { return eng::Vec2(232.0f + 40.0f * x, 20.0f + 40.0f * y); }

    int FiveStoneAt(int x, int y) const
    {
        const std::string suffix = "_" + std::to_string(FivePoint(x, y));
        const eng::Node* white = m_driver->find("WhiteStone" + suffix);
        const eng::Node* black = m_driver->find("BlackStone" + suffix);
        if (white && white->getOpacity() > 0)
            return kWhite;
        if (black && black->getOpacity() > 0)
            return kBlack;
        return kEmpty;
    }

    int FiveStoneCount() const
    {
        int count = 0;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x)
                count += FiveStoneAt(x, y) != kEmpty ? 1 : 0;
        return count;
    }

    void PlayFive(int x, int y)
    {
        m_driver->tap(FivePosition(x, y));
        m_driver->advance(0.9f);
    }

    void PlayAll(std::initializer_list<Move> moves)
    {
        for (const Move& move : moves)
            PlayFive(move.first, move.second);
    }

    int VisibleWinMarkers() const
    {
        int count = 0;
        for (int i = 0; i < MxFiveScene::kMaxWinLine; ++i)
            count += m_driver->findVisible("WinMarker_" + std::to_string(i)) ? 1 : 0;
        return count;
    }

    std::string Text(const std::string& name) const { return m_driver->textOf(name); }

    // Black builds 0,1,2 and 4,5 on the bottom row while white scatters on row 2; the next
    // black stone at (3, 0) makes six.
    void PlayToSixInARow()
    {
        PlayAll({{0, 0}, {0, 2}, {1, 0}, {2, 2}, {2, 0}, {4, 2}, {4, 0}, {6, 2}, {5, 0}, {8, 2}});
    }
};

TEST_F(FiveSceneTest, OpensFromTheRegistryByItsName)
{
    ASSERT_TRUE(MxSceneRegistry::GetInstance()->IsRegistered("MxFiveScene"));
    m_driver->runScene(MxSceneRegistry::GetInstance()->Create("MxFiveScene"));
    m_driver->frames(2);
    EXPECT_TRUE(m_driver->find("MxFiveScene"));
    EXPECT_TRUE(m_driver->findVisible("BoardQuarterBoth"));
}

TEST_F(FiveSceneTest, FiveInARowWinsLocksTheBoardAndUndoResumes)
{
    RunFive();
    // Before the start the board ignores touches; undo on an empty game changes nothing.
    PlayFive(7, 7);
    EXPECT_EQ(FiveStoneAt(7, 7), kEmpty);
    PressStart();
    Tap("ID_CTRL_BACK");
    EXPECT_EQ(FiveStoneCount(), 0);

    PlayAll({{0, 0}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 2}, {3, 0}, {3, 2}});
    EXPECT_EQ(VisibleWinMarkers(), 0);
    EXPECT_TRUE(MxSlotFile::IsExist(kAutosave)) << "the game in progress is kept";
    PlayFive(4, 0);
    EXPECT_EQ(FiveStoneAt(4, 0), kBlack);
    EXPECT_EQ(VisibleWinMarkers(), 5);
    EXPECT_FALSE(MxSlotFile::IsExist(kAutosave)) << "a finished game is not offered again";
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 1);
    EXPECT_TRUE(m_driver->findVisible("LastMoveMarker"));
    EXPECT_EQ(m_driver->find("SystemMessage")->getOpacity(), 0) << "no turn text fades beside the win";
    EXPECT_EQ(m_driver->textOf("ResultLine"), "Black wins");

    // White may not play on after the win.
    PlayFive(4, 2);
    EXPECT_EQ(FiveStoneAt(4, 2), kEmpty);

    // Undoing the winning stone gives black the move again.
    Tap("ID_CTRL_BACK");
    m_driver->advance(0.6f);
    EXPECT_EQ(FiveStoneAt(4, 0), kEmpty);
    EXPECT_EQ(VisibleWinMarkers(), 0);
    EXPECT_EQ(m_driver->findVisible("ResultLine"), nullptr);
    EXPECT_TRUE(MxSlotFile::IsExist(kAutosave)) << "the game goes on, and is kept again";
    PlayFive(10, 10);
    EXPECT_EQ(FiveStoneAt(10, 10), kBlack);
    PlayFive(4, 2); // white completes five on row 2
    EXPECT_EQ(FiveStoneAt(4, 2), kWhite);
    EXPECT_EQ(VisibleWinMarkers(), 5);
}

TEST_F(FiveSceneTest, DoubleThreeIsRefusedWithABoxUntilTheOptionAllowsIt)
{
    RunFive();
    PressStart();
    // Black pairs on row 7 and column 7 meet at (7, 7); white plays along the top edge.
    PlayAll({{5, 7}, {0, 14}, {6, 7}, {2, 14}, {7, 5}, {4, 14}, {7, 6}, {6, 14}});
    PlayFive(7, 7);
    ASSERT_TRUE(IsBoxOpen());
    EXPECT_EQ(Text("MsgText"), "3 x 3");
    EXPECT_EQ(FiveStoneAt(7, 7), kEmpty);
    Tap("Ok");
    EXPECT_FALSE(IsBoxOpen());

    // The turn stayed with black.
    PlayFive(12, 0);
    EXPECT_EQ(FiveStoneAt(12, 0), kBlack);
    // The same point is fine for white, whose double three is allowed by default.
    PlayFive(7, 7);
    EXPECT_FALSE(IsBoxOpen());
    EXPECT_EQ(FiveStoneAt(7, 7), kWhite);
    Tap("ID_CTRL_BACK");
    m_driver->advance(0.6f);
    PlayFive(8, 14); // white again, elsewhere

    // Allowing black's double three during play takes effect at once.
    EXPECT_EQ(Text("Black3x3Toggle"), "Not allowed");
    Tap("Black3x3Toggle");
    EXPECT_EQ(Text("Black3x3Toggle"), "Allowed");
    PlayFive(7, 7);
    EXPECT_FALSE(IsBoxOpen());
    EXPECT_EQ(FiveStoneAt(7, 7), kBlack);
}

TEST_F(FiveSceneTest, SixInARowWinsOnlyWithTheOptionOn)
{
    struct stCase
    {
        bool sixWins;
        int markers;
        int nextColour; // who a touch on (10, 10) then gives a stone, kEmpty after a win
    };
    for (const stCase& c : {stCase{false, 0, kWhite}, stCase{true, 6, kEmpty}})
    {
        SCOPED_TRACE(c.sixWins ? "black six wins" : "black six does not win");
        RunFive();
        PressStart();
        PlayToSixInARow();
        if (c.sixWins)
            Tap("Black6ArrangeToggle");
        PlayFive(3, 0);
        EXPECT_EQ(FiveStoneAt(3, 0), kBlack);
        EXPECT_EQ(VisibleWinMarkers(), c.markers);
        EXPECT_FALSE(IsBoxOpen());
        PlayFive(10, 10);
        EXPECT_EQ(FiveStoneAt(10, 10), c.nextColour);
    }
}

TEST_F(FiveSceneTest, RestartClearsTheBoardAndKeepsTheOptions)
{
    RunFive();
    PressStart();
    Tap("Black6ArrangeToggle");
    Tap("White3x3Toggle");
    PlayAll({{1, 1}, {2, 2}, {3, 3}});
    Tap("ID_CTRL_RESTART");
    EXPECT_EQ(FiveStoneCount(), 0);
    EXPECT_FALSE(m_driver->findVisible("LastMoveMarker"));
    EXPECT_EQ(Text("Black6ArrangeToggle"), "Allowed");
    EXPECT_EQ(Text("White3x3Toggle"), "Not allowed");
    EXPECT_EQ(Text("Black3x3Toggle"), "Not allowed");
    EXPECT_EQ(Text("White6ArrangeToggle"), "Allowed");
    PlayFive(7, 7);
    EXPECT_EQ(FiveStoneAt(7, 7), kEmpty) << "restart waits for the start";

    PressStart();
    PlayToSixInARow();
    PlayFive(3, 0);
    EXPECT_EQ(VisibleWinMarkers(), 6) << "the kept option still lets black win by six";
}

TEST_F(FiveSceneTest, SavedGameRestoresStonesTurnAndOptions)
{
    RunFive();
    PressStart();
    Tap("White3x3Toggle");
    PlayAll({{7, 7}, {8, 8}, {6, 7}});
    SaveToSlot(2);
    ASSERT_TRUE(MxSlotFile::IsExist("save_five_slot_02.xml"));
    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read("save_five_slot_02.xml", values));
    EXPECT_FALSE(values["time"].asString().empty());
    EXPECT_EQ(values["black_33"].asInt(), 0);
    EXPECT_EQ(values["black_6arrange"].asInt(), 0);
    EXPECT_EQ(values["white_33"].asInt(), 0);
    EXPECT_EQ(values["white_6arrange"].asInt(), 1);
    const eng::ValueVector& tiles = values["tile"].asValueVector();
    ASSERT_EQ(tiles.size(), 225u);
    EXPECT_EQ(tiles[FivePoint(7, 7)].asInt(), kBlack);
    EXPECT_EQ(tiles[FivePoint(8, 8)].asInt(), kWhite);
    EXPECT_EQ(tiles[FivePoint(0, 0)].asInt(), kEmpty);
    const eng::ValueVector& turns = values["turn"].asValueVector();
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_EQ(turns[0].asInt(), kBlack + 256 * FivePoint(7, 7));
    EXPECT_EQ(turns[1].asInt(), kWhite + 256 * FivePoint(8, 8));

    // A different game with other options, then the load.
    Tap("ID_CTRL_RESTART");
    Tap("White3x3Toggle");
    Tap("Black6ArrangeToggle");
    PressStart();
    PlayAll({{0, 0}, {1, 1}});
    LoadFromSlot(2);
    EXPECT_EQ(FiveStoneAt(0, 0), kEmpty);
    EXPECT_EQ(FiveStoneAt(1, 1), kEmpty);
    EXPECT_EQ(FiveStoneAt(7, 7), kBlack);
    EXPECT_EQ(FiveStoneAt(8, 8), kWhite);
    EXPECT_EQ(FiveStoneAt(6, 7), kBlack);
    EXPECT_EQ(Text("White3x3Toggle"), "Not allowed");
    EXPECT_EQ(Text("Black6ArrangeToggle"), "Not allowed");
    EXPECT_FALSE(static_cast<eng::MenuItem*>(m_driver->find("ID_CTRL_START"))->isEnabled());

    // White moves next, and undo walks back through the loaded moves.
    m_driver->advance(0.6f);
    PlayFive(9, 9);
    EXPECT_EQ(FiveStoneAt(9, 9), kWhite);
    Tap("ID_CTRL_BACK");
    Tap("ID_CTRL_BACK");
    m_driver->advance(0.6f);
    EXPECT_EQ(FiveStoneAt(6, 7), kEmpty);
    EXPECT_EQ(FiveStoneAt(7, 7), kBlack);
}

TEST_F(FiveSceneTest, ScreenshotOfAGameInProgress)
{
    Start(true);
    if (!Driver().hasRenderer())
        GTEST_SKIP() << Driver().getWindowError();
    RunFive();
    PressStart();
    PlayAll({{7, 7}, {8, 8}, {6, 7}, {8, 7}, {5, 7}, {8, 6}, {4, 7}, {3, 3}});
    Driver().press(FivePosition(10, 9));
    Driver().move(FivePosition(11, 9));
    Driver().frames(2);
    EXPECT_FALSE(Screenshot("five_play.png").empty());
    Driver().release(eng::Vec2(1010.0f, 590.0f));
    Driver().frames(2);
}

} // namespace
} // namespace mxtest
