// Go as two people play it on one device: captures, ko, self-capture, undo, handicap, saved
// games, counting with dead stones and territory, and the screen at each stage.

#include "test_board_fixture.h"

#include "scene/MxComputerSearch.h"

#include "engine/render/Image.h"

#include <chrono>
#include <functional>
#include <thread>

namespace mxtest {
namespace {

class BadukSceneTest : public BoardSceneTest
{
protected:
    std::string Text(const std::string& name) const { return m_driver->textOf(name); }

    // Black and white walls on columns 3 and 5, then a black pair and a white pair on the right.
    void PlayWalls()
    {
        // Black moves first in each pair, so column 3 turns black and column 5 white. With the
        // four stones after the loop that makes 38 + 4 = 42 moves, an even number, so black is to
        // move afterwards.
        for (int y = 0; y < 19; ++y)
        {
            Play(3, y);
            Play(5, y);
        }
        Play(10, 10);
        Play(12, 12);
        Play(10, 11);
        Play(12, 13);
    }

    // The game PlayWalls plays, written as a saved game (no stone is taken on the way).
    void WriteWalls(int slot) const
    {
        std::vector<int> points;
        for (int y = 0; y < 19; ++y)
        {
            points.push_back(Point(3, y));
            points.push_back(Point(5, y));
        }
        for (int point : {Point(10, 10), Point(12, 12), Point(10, 11), Point(12, 13)})
            points.push_back(point);
        std::string board(19 * 19, '0');
        eng::ValueVector history;
        for (size_t n = 0; n < points.size(); ++n)
        {
            const int colour = n % 2 == 0 ? kBlack : kWhite;
            board[static_cast<size_t>(points[n])] = static_cast<char>('0' + colour);
            history.emplace_back("-1," + std::to_string(colour) + "," + std::to_string(points[n]) + "," + board);
        }
        eng::ValueMap values;
        values["rule"] = eng::Value(0);
        values["turn"] = eng::Value(history);
        ASSERT_TRUE(MxSlotFile::Write(SlotFile(slot), values));
    }
};

TEST_F(BadukSceneTest, KoIsRefusedOnceAndAllowedAfterAnotherMove)
{
    RunBaduk();
    PressStart();
    // Black surrounds (2, 2) on three sides, white surrounds (3, 2) on three sides.
    Play(1, 2);
    Play(3, 1);
    Play(2, 1);
    Play(3, 3);
    Play(2, 3);
    Play(4, 2);
    // Black spends a move elsewhere so that it is white's turn to fill (2, 2), whose last liberty
    // is then (3, 2).
    Play(10, 10);
    Play(2, 2); // white steps into the mouth
    EXPECT_EQ(StoneAt(2, 2), kWhite);
    Play(3, 2); // black captures the single stone
    EXPECT_EQ(StoneAt(3, 2), kBlack);
    EXPECT_EQ(StoneAt(2, 2), kEmpty);
    EXPECT_EQ(Text("LostWhite"), "1");
    EXPECT_EQ(Text("LostBlack"), "0");
    EXPECT_TRUE(Driver().findVisible("LastMoveMarker"));

    // White may not retake at once.
    Play(2, 2);
    ASSERT_TRUE(IsBoxOpen());
    EXPECT_EQ(Text("MsgText"), "Not allowed here");
    EXPECT_EQ(StoneAt(2, 2), kEmpty);
    Tap("Ok");
    EXPECT_FALSE(IsBoxOpen());

    // The turn stayed with white; after one move each the retake is allowed.
    Play(15, 15);
    EXPECT_EQ(StoneAt(15, 15), kWhite);
    Play(15, 3);
    EXPECT_EQ(StoneAt(15, 3), kBlack);
    Play(2, 2);
    EXPECT_FALSE(IsBoxOpen());
    EXPECT_EQ(StoneAt(2, 2), kWhite);
    EXPECT_EQ(StoneAt(3, 2), kEmpty) << "white took back the ko";
    EXPECT_EQ(Text("LostBlack"), "1");
}

TEST_F(BadukSceneTest, UndoRestoresTheCapturedStoneAndTheStoredKoPoint)
{
    RunBaduk();
    PressStart();
    // The same nine moves as in the ko test, ending with black's capture at (3, 2), so white is to
    // move.
    for (auto [x, y] : {std::pair{1, 2}, {3, 1}, {2, 1}, {3, 3}, {2, 3}, {4, 2}, {10, 10}, {2, 2}, {3, 2}})
        Play(x, y);
    ASSERT_EQ(StoneAt(2, 2), kEmpty);
    Play(16, 16); // white plays away: the ko is over

    Tap("ID_CTRL_BACK");
    Driver().advance(0.6f);
    EXPECT_EQ(StoneAt(16, 16), kEmpty);
    // The entry before held the ko point again: white is refused at (2, 2).
    Play(2, 2);
    ASSERT_TRUE(IsBoxOpen());
    Tap("Ok");

    // This undo takes back the capture itself: the refused tap added no entry, so the newest one
    // is black's (3, 2).
    Tap("ID_CTRL_BACK");
    Driver().advance(0.6f);
    EXPECT_EQ(StoneAt(2, 2), kWhite) << "the captured stone is back";
    EXPECT_EQ(StoneAt(3, 2), kEmpty);
    EXPECT_EQ(Text("LostWhite"), "0");
    // Black to move again, and nothing forbids (3, 2).
    Play(3, 2);
    EXPECT_EQ(StoneAt(3, 2), kBlack);
    EXPECT_EQ(StoneAt(2, 2), kEmpty);
}

TEST_F(BadukSceneTest, CapturingTwoStonesSetsNoKo)
{
    RunBaduk();
    PressStart();
    Play(0, 1);
    Play(0, 0);
    Play(1, 1);
    Play(1, 0);
    Play(2, 0); // black takes both white stones in the corner
    EXPECT_EQ(StoneAt(0, 0), kEmpty);
    EXPECT_EQ(StoneAt(1, 0), kEmpty);
    EXPECT_EQ(Text("LostWhite"), "2");
    // White plays back into the emptied corner. The stone has a liberty at (0, 0), and because two
    // stones were taken, the point is not forbidden.
    Play(1, 0);
    EXPECT_FALSE(IsBoxOpen());
    EXPECT_EQ(StoneAt(1, 0), kWhite);
}

TEST_F(BadukSceneTest, SelfCaptureRemovesTheGroupAndPassesTheTurn)
{
    RunBaduk();
    PressStart();
    Play(0, 1);
    Play(10, 10);
    Play(1, 0);
    Play(0, 0); // white plays where it has no liberty and captures nothing
    // Both neighbours of the corner, (1, 0) and (0, 1), are black and have liberties of their own,
    // so the white stone is the one that comes off.
    EXPECT_EQ(StoneAt(0, 0), kEmpty);
    EXPECT_EQ(Text("LostWhite"), "1");
    Play(5, 5);
    EXPECT_EQ(StoneAt(5, 5), kBlack) << "the turn passed to black";
}

TEST_F(BadukSceneTest, HandicapGameIsSavedLoadedAndItsStonesCannotBeUndone)
{
    RunBaduk();
    for (int i = 0; i < 4; ++i)
        Tap("RuleToggle");
    EXPECT_EQ(Text("RuleToggle"), "4 stones");
    PressStart();
    for (auto [x, y] : {std::pair{3, 3}, {3, 15}, {15, 3}, {15, 15}})
        EXPECT_EQ(StoneAt(x, y), kBlack);
    EXPECT_EQ(StoneCount(kBlack), 4);
    Play(9, 9);
    EXPECT_EQ(StoneAt(9, 9), kWhite) << "white moves after the handicap";
    SaveToSlot(3);
    EXPECT_NE(Text("SystemMessage").find("Saved to slot 03"), std::string::npos);

    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(SlotFile(3), values));
    for (const char* key : {"time", "limit_control_remain", "limit_control_countdown", "limit_black_remain",
                            "limit_black_countdown", "limit_white_remain", "limit_white_countdown", "rule", "turn"})
        EXPECT_EQ(values.count(key), 1u) << key;
    EXPECT_EQ(values["time"].asString(), Text("Clock"));
    EXPECT_EQ(values["rule"].asInt(), 4);
    // One entry holds the whole handicap and one holds white's (9, 9). The size check is fatal
    // because element 0 is read next.
    ASSERT_EQ(values["turn"].asValueVector().size(), 2u);
    // 60 equals Point(3, 3), that is 3 + 19 * 3, the first of the handicap points checked above.
    EXPECT_EQ(values["turn"].asValueVector()[0].asString().substr(0, 8), "-1,2,60,");

    // Empties the board first, so the stones seen after the load must come from the file.
    Tap("ID_CTRL_RESTART");
    EXPECT_EQ(StoneCount(kBlack), 0);
    LoadFromSlot(3);
    EXPECT_NE(Text("SystemMessage").find("Loaded slot 03"), std::string::npos);
    EXPECT_EQ(StoneCount(kBlack), 4);
    EXPECT_EQ(StoneAt(9, 9), kWhite);
    EXPECT_EQ(Text("RuleToggle"), "4 stones");
    EXPECT_FALSE(static_cast<eng::MenuItem*>(Driver().find("RuleToggle"))->isEnabled());

    Tap("ID_CTRL_BACK");
    Driver().advance(0.6f);
    EXPECT_EQ(StoneAt(9, 9), kEmpty);
    // Only the handicap entry is left now. This undo must leave it in place with white still to
    // move, as the stone at (10, 10) then shows.
    Tap("ID_CTRL_BACK");
    Driver().advance(0.6f);
    EXPECT_EQ(StoneCount(kBlack), 4) << "the handicap entry stays";
    Play(10, 10);
    EXPECT_EQ(StoneAt(10, 10), kWhite);
}

TEST_F(BadukSceneTest, EmptyGameLoadsWithBlackToMove)
{
    RunBaduk();
    PressStart();
    SaveToSlot(0);
    EXPECT_TRUE(MxSlotFile::IsExist("save_baduk_slot_00.xml"));
    Play(4, 4);
    Play(5, 5);
    LoadFromSlot(0);
    EXPECT_EQ(StoneCount(kBlack) + StoneCount(kWhite), 0);
    EXPECT_FALSE(Driver().findVisible("LastMoveMarker"));
    Play(6, 6);
    EXPECT_EQ(StoneAt(6, 6), kBlack);
}

TEST_F(BadukSceneTest, CountingMarksDeadGroupsScoresAndCanBeLeft)
{
    RunBaduk();
    PressStart();
    PlayWalls();
    Tap("ID_ACCOUNTS");
    EXPECT_EQ(Text("ID_ACCOUNTS"), "Confirm");
    EXPECT_FALSE(static_cast<eng::MenuItem*>(Driver().find("ID_CTRL_BACK"))->isEnabled());
    EXPECT_EQ(HouseAt(0, 0), kBlack);
    EXPECT_EQ(HouseAt(2, 18), kBlack);
    EXPECT_EQ(HouseAt(4, 4), kEmpty) << "between the walls: both colours";
    EXPECT_EQ(HouseAt(18, 18), kEmpty) << "the right side still holds black stones";

    // Saving is refused while counting.
    Tap("ButtonSave");
    EXPECT_FALSE(IsDialogOpen());

    // One tap marks the whole black pair dead.
    Play(10, 10);
    EXPECT_EQ(StoneAt(10, 10), kEmpty);
    EXPECT_EQ(StoneAt(10, 11), kEmpty);
    EXPECT_EQ(Text("LostBlack"), "2");
    EXPECT_EQ(HouseAt(18, 18), kWhite);
    EXPECT_EQ(HouseAt(10, 10), kWhite);
    EXPECT_EQ(HouseAt(12, 12), kEmpty) << "a stone is not territory";

    eng::AudioEngine::instance().clearPlayedEffects();
    Tap("ID_ACCOUNTS");
    EXPECT_EQ(Text("SystemMessage"), "White 251.5 : Black 55.0");
    Driver().advance(1.0f);
    EXPECT_GT(Driver().find("WinPicture")->getOpacity(), 200);
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 1);
    Driver().advance(0.5f);
    EXPECT_TRUE(Driver().find("Firework")) << "fireworks while the win picture is up";

    Tap("ID_ACCOUNTS_NO");
    EXPECT_EQ(Text("ID_ACCOUNTS"), "Count");
    EXPECT_EQ(StoneAt(10, 10), kBlack);
    EXPECT_EQ(StoneAt(10, 11), kBlack);
    EXPECT_EQ(HouseAt(0, 0), kEmpty);
    EXPECT_EQ(HouseAt(18, 18), kEmpty);
    EXPECT_EQ(Text("LostBlack"), "0");
    EXPECT_EQ(Driver().find("WinPicture")->getOpacity(), 0);
    EXPECT_TRUE(static_cast<eng::MenuItem*>(Driver().find("ID_CTRL_BACK"))->isEnabled());
    // Play goes on: black to move.
    Play(17, 1);
    EXPECT_EQ(StoneAt(17, 1), kBlack);
}

TEST_F(BadukSceneTest, EvenCountGivesWhiteTheKomi)
{
    RunBaduk();
    PressStart();
    // Mirror-image walls: both sides hold 8 x 19 points.
    for (int y = 0; y < 19; ++y)
    {
        Play(8, y);
        Play(10, y);
    }
    Tap("ID_ACCOUNTS");
    Tap("ID_ACCOUNTS");
    EXPECT_EQ(Text("SystemMessage"), "White 158.5 : Black 152.0");
    EXPECT_EQ(Text("ResultLine"), "White wins\nBlack 152.0 : 158.5 White");
}

// The finger's point sits in the middle (5, 5) of the 11 x 11 magnifier window.
TEST_F(BadukSceneTest, GuideLinesAndMagnifierFollowTheFinger)
{
    RunBaduk();
    PressStart();
    Play(10, 10); // black
    Play(0, 0);   // white, in the corner

    // The finger stays down from here to the release, so the checks in between see the scene in
    // mid-touch.
    Driver().press(PointPosition(11, 10));
    EXPECT_FALSE(Driver().findVisible("GuideLineH")) << "the lines wait for the finger to move";
    // A window cell is board point minus finger point plus 5 on each axis: black's (10, 10) under
    // a finger at (11, 10) gives 10 - 11 + 5 = 4 and 10 - 10 + 5 = 5.
    const eng::Node* black = Driver().find("MiniMapStone_4_5");
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->getOpacity(), 255);
    EXPECT_EQ(black->getColor(), eng::Color3B(20, 20, 20));
    EXPECT_EQ(Driver().find("MiniMapStone_5_5")->getOpacity(), 0);

    Driver().move(PointPosition(2, 1));
    const eng::Node* lineH = Driver().findVisible("GuideLineH");
    const eng::Node* lineV = Driver().findVisible("GuideLineV");
    ASSERT_TRUE(lineH && lineV);
    EXPECT_FLOAT_EQ(lineH->getPosition().y, PointPosition(2, 1).y);
    EXPECT_FLOAT_EQ(lineV->getPosition().x, PointPosition(2, 1).x);
    // White's (0, 0) seen from (2, 1) lands in cell 0 - 2 + 5 = 3, 0 - 1 + 5 = 4.
    const eng::Node* white = Driver().find("MiniMapStone_3_4");
    EXPECT_EQ(white->getOpacity(), 255);
    EXPECT_EQ(white->getColor(), eng::Color3B::white());
    // Off the board's lower left edge the window stays empty: no squares, no stones.
    EXPECT_FALSE(Driver().findVisible("MiniMapSquare_0_0"));
    EXPECT_FALSE(Driver().findVisible("MiniMapSquare_2_3"));
    EXPECT_TRUE(Driver().findVisible("MiniMapSquare_3_4"));
    EXPECT_EQ(Driver().find("MiniMapStone_2_4")->getOpacity(), 0);

    Driver().release(PointPosition(2, 1));
    Driver().advance(0.9f);
    EXPECT_FALSE(Driver().findVisible("GuideLineH"));
    EXPECT_FALSE(Driver().findVisible("GuideLineV"));
    EXPECT_EQ(StoneAt(2, 1), kBlack) << "releasing on a free point places the stone";
    // The window still centres on (2, 1) after the release, so its middle cell shows the stone
    // just placed.
    EXPECT_EQ(Driver().find("MiniMapStone_5_5")->getOpacity(), 255);
}

TEST_F(BadukSceneTest, ScreenshotsOfPlayCountingAndAWin)
{
    Start(true);
    if (!Driver().hasRenderer())
        GTEST_SKIP() << Driver().getWindowError();
    RunBaduk();
    PressStart();
    {
        // The board's lower frame, under its last line, carries no text: the clocks stand in
        // the right column, clear of the board, and show there.
        const eng::Image image = Driver().readPixels();
        ASSERT_FALSE(image.empty());
        const float scale = static_cast<float>(image.width) / 1024.0f;
        auto brightness = [&](float x, float y) {
            const eng::Color4B c = image.pixel(static_cast<int>(x * scale), image.height - 1 - static_cast<int>(y * scale));
            return c.r + c.g + c.b;
        };
        int dark = 0;
        int darkest = 765;
        for (float y = 2.0f; y <= 11.0f; y += 1.0f)
            for (float x = 232.0f; x <= 792.0f; x += 1.0f)
            {
                darkest = std::min(darkest, brightness(x, y));
                dark += brightness(x, y) < 240;
            }
        EXPECT_EQ(dark, 0) << "darkest " << darkest;
        for (const char* name : {"TimeLabel0", "TimeLabel1"})
        {
            const eng::Node* clock = Driver().find(name);
            ASSERT_TRUE(clock);
            const eng::Rect box = clock->getBoundingBox();
            EXPECT_GE(box.minX(), 850.0f) << name << " beside the board and the message strip";
            int lit = 0;
            for (float y = box.minY(); y < box.maxY(); y += 1.0f)
                for (float x = box.minX(); x < box.maxX(); x += 1.0f)
                    lit += brightness(x, y) > 450;
            EXPECT_GT(lit, 20) << name << " is drawn";
        }
    }
    // The position of PlayWalls, loaded rather than played move by move.
    WriteWalls(3);
    LoadFromSlot(3);
    Driver().advance(1.0f);
    ASSERT_EQ(StoneAt(5, 18), kWhite);
    ASSERT_EQ(StoneAt(12, 13), kWhite);
    Driver().move(PointPosition(12, 9));
    Driver().press(PointPosition(12, 9));
    Driver().move(PointPosition(13, 9));
    Driver().frames(2);
    const std::string play = Screenshot("baduk_play.png");
    EXPECT_FALSE(play.empty());
    Driver().release(eng::Vec2(1010.0f, 590.0f));
    Driver().frames(2);

    Tap("ID_ACCOUNTS");
    Play(10, 10);
    EXPECT_FALSE(Screenshot("baduk_counting.png").empty());
    Tap("ID_ACCOUNTS");
    Driver().advance(1.6f);
    EXPECT_FALSE(Screenshot("baduk_win.png").empty());
    eng::Image image = Driver().readPixels();
    EXPECT_FALSE(image.empty());
}

// The computer's ways to end a game the rules have no pass for: it resigns a lost game, and
// where it would pass it asks to count, with the stones it holds dead marked.
class BadukComputerTest : public BadukSceneTest
{
protected:
    void SetUp() override
    {
        BadukSceneTest::SetUp();
        MxComputerSearch::SetTestCap(20, 2);
    }
    void TearDown() override
    {
        BadukSceneTest::TearDown();
        MxComputerSearch::SetTestCap(0, 0);
    }

    // A saved even game of `turns` entries from black, each showing `board` ('.', 'b', 'w' per
    // point), the last one `last`; each entry's point is the empty (1, 1) unless `lastPoint`.
    void WriteGame(int slot, int turns, const std::string& board, const std::string& last, int lastPoint,
                   int computerBlack, int computerWhite)
    {
        auto entry = [](int colour, int point, const std::string& stones) {
            std::string text = "-1," + std::to_string(colour) + "," + std::to_string(point) + ",";
            for (char c : stones)
                text += c == 'w' ? '1' : c == 'b' ? '2' : '0';
            return text;
        };
        eng::ValueVector history;
        for (int n = 0; n < turns; ++n)
        {
            const bool final = n == turns - 1;
            history.emplace_back(entry(n % 2 == 0 ? kBlack : kWhite, final ? lastPoint : Point(1, 1), final ? last : board));
        }
        eng::ValueMap values;
        values["rule"] = eng::Value(0);
        values["turn"] = eng::Value(history);
        values["computer_black"] = eng::Value(computerBlack);
        values["computer_white"] = eng::Value(computerWhite);
        ASSERT_TRUE(MxSlotFile::Write(SlotFile(slot), values));
    }

    // Until the computer's move is played: its search is left to end by itself in real time, so
    // a slow machine gives the same answer.
    void AwaitComputerMove(MxBadukScene* scene)
    {
        for (int frame = 0; frame < 120 && !scene->IsComputerThinking(); ++frame)
            Driver().frames(1);
        ASSERT_TRUE(scene->IsComputerThinking());
        for (int wait = 0; wait < 1000 && !scene->IsComputerSearchDone(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(scene->IsComputerSearchDone());
        for (int frame = 0; frame < 60 && scene->IsComputerThinking(); ++frame)
            Driver().frames(1);
        Driver().frames(1);
    }

    static std::string Board(const std::function<char(int x, int y)>& at)
    {
        std::string board;
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 19; ++x)
                board += at(x, y);
        return board;
    }
};

TEST_F(BadukComputerTest, ALostGameIsResignedAndUndoTakesBackTheMoveBeforeIt)
{
    // Black walls on every third column, a lone white stone; black has just played (9, 9).
    const std::string walls = Board([](int x, int y) { return x == 0 && y == 0 ? 'w' : x % 3 == 2 ? 'b' : '.'; });
    std::string last = walls;
    last[static_cast<size_t>(Point(9, 9))] = 'b';
    WriteGame(3, 41, walls, last, Point(9, 9), 0, 2);
    MxBadukScene* scene = RunBaduk();
    LoadFromSlot(3);
    AwaitComputerMove(scene);
    EXPECT_EQ(Text("SystemMessage"), "White resigns: Black wins");
    EXPECT_EQ(scene->GetPhase(), MxGameScene::ePhase::PHASE_GAME_OVER);
    EXPECT_FALSE(scene->IsComputerThinking());

    Tap("ID_CTRL_BACK");
    Driver().advance(0.6f);
    EXPECT_EQ(StoneAt(9, 9), kEmpty) << "black's move went back";
    EXPECT_EQ(scene->GetPhase(), MxGameScene::ePhase::PHASE_PERSON);
    EXPECT_FALSE(scene->IsComputerThinking());
    Play(4, 4);
    EXPECT_EQ(StoneAt(4, 4), kBlack) << "black plays on";
}

TEST_F(BadukComputerTest, WithNothingLeftToPlayTheComputerAsksToCountAndPlaysOnWhenRefused)
{
    // Black's wall with an eye on every point of even row and column: black has no move worth a stone.
    const std::string eyes = Board([](int x, int y) { return x % 2 == 0 && y % 2 == 0 ? '.' : 'b'; });
    WriteGame(4, 2, eyes, eyes, Point(0, 0), 1, 0);
    MxBadukScene* scene = RunBaduk();
    LoadFromSlot(4);
    AwaitComputerMove(scene);
    ASSERT_TRUE(scene->IsCounting()) << "the computer asks to count";
    EXPECT_EQ(Text("ID_ACCOUNTS"), "Confirm");
    EXPECT_EQ(Text("SystemMessage").rfind("The computer asks to count:", 0), 0u) << Text("SystemMessage");
    EXPECT_EQ(HouseAt(0, 0), kBlack);
    EXPECT_EQ(scene->GetPhase(), MxGameScene::ePhase::PHASE_PERSON) << "the person decides";
    const int blackStones = StoneCount(kBlack);

    // White refuses: black must play, and fills one of its own eyes rather than ask again.
    Tap("ID_ACCOUNTS_NO");
    EXPECT_FALSE(scene->IsCounting());
    AwaitComputerMove(scene);
    Driver().advance(0.9f);
    EXPECT_FALSE(scene->IsCounting());
    EXPECT_EQ(StoneCount(kBlack), blackStones + 1);
    EXPECT_EQ(scene->GetPhase(), MxGameScene::ePhase::PHASE_PERSON) << "white's turn";

    // Both sides computer: the count is confirmed after a while and the result stays up.
    WriteGame(5, 2, eyes, eyes, Point(0, 0), 1, 1);
    LoadFromSlot(5);
    AwaitComputerMove(scene);
    ASSERT_TRUE(scene->IsCounting());
    Driver().advance(2.1f);
    EXPECT_EQ(scene->GetPhase(), MxGameScene::ePhase::PHASE_GAME_OVER);
    EXPECT_EQ(Text("SystemMessage").rfind("White ", 0), 0u) << Text("SystemMessage");
}

} // namespace
} // namespace mxtest
