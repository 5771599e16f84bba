// The wall race as people play it: the set-up dialog, pawn steps by touch, wall previews and
// putting walls with the path rule, arrivals, ranking and the end, saved games, the screen.

#include "test_board_fixture.h"

#include "menus/MxMainScene.h"
#include "runman/MxRunmanRule.h"
#include "runman/MxRunmanScene.h"

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

#include <fstream>
#include <string>
#include <vector>

namespace mxtest {
namespace {

enum : int
{
    GREEN = 0,
    BLUE = 1,
    PURPLE = 2,
    SKY = 3,
};

class RunmanSceneTest : public BoardSceneTest
{
protected:
    MxRunmanScene* RunRunman()
    {
        m_driver->runScene(MxRunmanScene::newScene());
        m_driver->frames(2);
        // A second race in one test starts anew.
        AnswerContinue(*m_driver, false);
        m_scene = static_cast<MxRunmanScene*>(m_driver->find("MxRunmanScene"));
        return m_scene;
    }

    // Taps each seat toggle the given number of times, starts, and waits for the first flag.
    void StartWith(const std::vector<int>& taps)
    {
        for (size_t row = 0; row < taps.size(); ++row)
            for (int k = 0; k < taps[row]; ++k)
                Tap("RowToggle" + std::to_string(row));
        Tap("ID_CTRL_START");
        m_driver->advance(1.1f);
    }

    int Turn() const { return m_scene->GetNowTurnPlayerIndex(); }
    int PositionOf(int seat) const { return m_scene->GetGame().GetSeat(seat).position; }
    int WallsOf(int seat) const { return m_scene->GetGame().GetSeat(seat).walls; }
    const MxRunmanRule& Board() const { return m_scene->GetGame().GetRule(); }

    // A step: the touch on the cell, the hop and the next turn's flag.
    void StepTo(int cell)
    {
        m_driver->tap(MxRunmanScene::GetTilePosition(cell));
        m_driver->advance(0.5f);
        m_driver->advance(1.1f);
    }

    // The design point of the inner grid point at the lower-left corner of cell (gx, gy).
    static eng::Vec2 GridPoint(int gx, int gy) { return eng::Vec2(212.0f + 60.0f * gx, 60.0f * gy); }

    // Where the finger goes so that the seat's preview lands on the grid point (the preview
    // stands 100 units toward the board from the finger).
    static eng::Vec2 FingerFor(int seat, int gx, int gy)
    {
        const float shift = (seat == BLUE || seat == PURPLE) ? -100.0f : 100.0f;
        return GridPoint(gx, gy) + eng::Vec2(shift, 10.0f);
    }

    eng::ListView* List(int seat) const
    {
        return dynamic_cast<eng::ListView*>(m_driver->find("ListViewWallP" + std::to_string(seat + 1)));
    }

    void SelectShape(int seat, int type)
    {
        eng::ListView* list = List(seat);
        ASSERT_NE(list, nullptr);
        eng::Button* item = list->getItem(static_cast<size_t>(type));
        ASSERT_NE(item, nullptr);
        m_driver->tap(item->getParent()->convertToWorldSpace(item->getPosition()));
        m_driver->frames(1);
    }

    // Selects the shape and lifts the finger where its preview covers the grid point.
    void PreviewWall(int seat, int type, int gx, int gy)
    {
        SelectShape(seat, type);
        ASSERT_EQ(m_scene->GetSelectedWall(), type);
        m_driver->tap(FingerFor(seat, gx, gy));
        m_driver->frames(1);
    }

    eng::Node* Preview(int type) const { return m_driver->find("WallPreview_" + std::to_string(type)); }
    bool PutShown() const { return m_driver->findVisible("ButtonPut") != nullptr; }

    void PutWall(int seat, int type, int gx, int gy)
    {
        PreviewWall(seat, type, gx, gy);
        ASSERT_TRUE(PutShown());
        Tap("ButtonPut");
        m_driver->advance(1.1f);
    }

    bool FlagArrived(int seat) const
    {
        const eng::Node* flag = m_driver->find("TurnFlag_" + std::to_string(seat));
        return flag->getOpacity() == 255 && std::abs(flag->getPosition().x - 67.0f) < 1.0f;
    }

    int ShownStepMarkers() const
    {
        int shown = 0;
        for (int k = 0; k < 4; ++k)
            shown += m_driver->find("StepMarker_" + std::to_string(k))->getNumberOfRunningActions() > 0 ? 1 : 0;
        return shown;
    }

    std::string RunmanSlot(int slot) const
    {
        std::string file;
        MxSlotFile::MakeFileName("save_runman_slot", slot, file);
        return file;
    }

    MxRunmanScene* m_scene = nullptr;
};

TEST_F(RunmanSceneTest, DialogStartsTwoSeatsAndTheFirstTurnOffersSteps)
{
    ASSERT_NE(RunRunman(), nullptr);
    ASSERT_NE(m_driver->find("MxRunmanStartDlg"), nullptr);
    EXPECT_TRUE(m_scene->IsPaused());
    StartWith({});
    EXPECT_TRUE(m_driver->wasPosted("notification", "set_player: 1,1,0,0"));
    EXPECT_EQ(m_scene->GetGame().GetSeats(), (std::vector<int>{GREEN, BLUE}));
    EXPECT_EQ(Turn(), GREEN);
    EXPECT_EQ(m_driver->textOf("SystemMessage"), "Green's turn");
    EXPECT_TRUE(FlagArrived(GREEN));
    // Green stands on cell 9, the lower right corner: up or left.
    EXPECT_EQ(m_scene->GetOfferedTiles(), (std::vector<int>{19, 8}));
    EXPECT_EQ(ShownStepMarkers(), 2);
    EXPECT_EQ(m_driver->find("Pawn_0")->getOpacity(), 255);
    EXPECT_EQ(m_driver->find("Pawn_2")->getOpacity(), 0);
    EXPECT_EQ(m_driver->textOf("WallCount_0"), "10");
    EXPECT_TRUE(m_driver->find("WallCount_0")->isVisible());
    EXPECT_FALSE(m_driver->find("WallCount_3")->isVisible());
    EXPECT_TRUE(List(GREEN)->isEnabled());
    EXPECT_FALSE(List(BLUE)->isEnabled());
    EXPECT_EQ(m_driver->textOf("text_green_wall"), "Walls");
}

TEST_F(RunmanSceneTest, FourSeatsTakeTurnsInSeatOrderAndTouchesWaitForTheFlag)
{
    RunRunman();
    Tap("RowToggle2");
    Tap("RowToggle3");
    Tap("ID_CTRL_START");
    EXPECT_TRUE(m_driver->wasPosted("notification", "set_player: 1,1,1,1"));
    // The flag is still moving: the touch on a neighbour cell does nothing.
    m_driver->tap(MxRunmanScene::GetTilePosition(19));
    m_driver->advance(0.6f);
    EXPECT_EQ(PositionOf(GREEN), 9);
    m_driver->advance(0.6f);
    EXPECT_EQ(m_driver->find("CpuMark_0")->isVisible(), false);

    const int steps[][2] = {{GREEN, 19}, {BLUE, 10}, {PURPLE, 91}, {SKY, 89}, {GREEN, 29}};
    for (const auto& step : steps)
    {
        ASSERT_EQ(Turn(), step[0]);
        // A touch off the offered cells does nothing.
        m_driver->tap(MxRunmanScene::GetTilePosition(55));
        m_driver->frames(2);
        ASSERT_EQ(Turn(), step[0]);
        StepTo(step[1]);
        EXPECT_EQ(PositionOf(step[0]), step[1]);
        EXPECT_EQ(m_driver->find("Pawn_" + std::to_string(step[0]))->getPosition().distance(
                      MxRunmanScene::GetTilePosition(step[1])),
                  0.0f);
    }
    EXPECT_EQ(Turn(), BLUE);
    EXPECT_GE(PlayedCount("sound/jump.mp3"), 5);
}

TEST_F(RunmanSceneTest, WallPreviewTurnsGreenAndPutWallCostsOneWall)
{
    RunRunman();
    StartWith({});
    // Green: a straight vertical wall through the grid point (7, 5).
    PreviewWall(GREEN, 0, 7, 5);
    ASSERT_TRUE(PutShown());
    EXPECT_EQ(Preview(0)->getColor(), eng::Color3B(0, 255, 0));
    EXPECT_EQ(Preview(0)->getOpacity(), 180);
    EXPECT_EQ(Preview(0)->getPosition().distance(GridPoint(7, 5)), 0.0f);
    EXPECT_EQ(m_driver->find("ButtonPut")->getPosition().distance(GridPoint(7, 5) + eng::Vec2(-30, -30)), 0.0f);
    Tap("ButtonPut");
    EXPECT_EQ(Preview(0)->getOpacity(), 0);
    EXPECT_FALSE(PutShown());
    const MxRunmanRule* rule = &Board();
    // BL (6,4) and TL (6,5) get their right side, TR (7,5) and BR (7,4) their left side.
    EXPECT_EQ(rule->GetAttr(46), 0x124);
    EXPECT_EQ(rule->GetAttr(56), 0x124);
    EXPECT_EQ(rule->GetAttr(57), 0x049);
    EXPECT_EQ(rule->GetAttr(47), 0x049);
    EXPECT_NE(m_driver->find("Wall_46"), nullptr);
    EXPECT_EQ(WallsOf(GREEN), 9);
    EXPECT_EQ(m_driver->textOf("WallCount_0"), "9");
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 1);
    m_driver->advance(1.1f);
    EXPECT_EQ(Turn(), BLUE);

    // Blue: a horizontal wall across the same grid point crosses it and shows red.
    PreviewWall(BLUE, 1, 7, 5);
    EXPECT_FALSE(PutShown());
    EXPECT_EQ(m_scene->GetSelectedWall(), -1);
    EXPECT_EQ(Preview(1)->getOpacity(), 0);
    // Cancel drops a selected shape and its buttons.
    PreviewWall(BLUE, 1, 3, 3);
    ASSERT_TRUE(PutShown());
    Tap("ButtonCancel");
    EXPECT_EQ(m_scene->GetSelectedWall(), -1);
    EXPECT_FALSE(PutShown());
    EXPECT_EQ(rule->GetAttr(22), 0);
    EXPECT_EQ(Turn(), BLUE);
}

TEST_F(RunmanSceneTest, DraggingAwayFromPutDisablesItUntilTheNextRelease)
{
    RunRunman();
    StartWith({});
    PreviewWall(GREEN, 1, 4, 2);
    ASSERT_TRUE(PutShown());
    const eng::Vec2 finger = FingerFor(GREEN, 4, 2);
    m_driver->press(finger);
    m_driver->move(finger + eng::Vec2(0, 80));
    m_driver->frames(1);
    EXPECT_FALSE(PutShown());
    m_driver->release(finger + eng::Vec2(0, 80));
    m_driver->frames(1);
    // Released over another grid point: offered there instead.
    EXPECT_TRUE(PutShown());
    EXPECT_EQ(Preview(1)->getPosition().distance(GridPoint(4, 3)), 0.0f);
}

TEST_F(RunmanSceneTest, WallThatShutsAPawnOutIsRefusedAndTheBoardStays)
{
    RunRunman();
    StartWith({});
    const MxRunmanRule* rule = &Board();
    // A corner wall, arms down and right, at grid point (1, 1) closes the right side of blue's
    // corner cell 0, leaving only its top edge open.
    PutWall(GREEN, 4, 1, 1);
    ASSERT_EQ(rule->GetAttr(0), 0x124);
    ASSERT_EQ(Turn(), BLUE);
    StepTo(10); // blue goes up out of the corner
    ASSERT_EQ(Turn(), GREEN);
    StepTo(19);
    ASSERT_EQ(Turn(), BLUE);
    StepTo(0); // and back down into it
    ASSERT_EQ(Turn(), GREEN);
    std::vector<int> before;
    for (int i = 0; i < 100; ++i)
        before.push_back(rule->GetAttr(i));
    m_driver->clearRecords();
    // The straight one overlaps the first wall's right arm, arms left and down its lower arm.
    PreviewWall(GREEN, 1, 1, 1);
    EXPECT_FALSE(PutShown());
    PreviewWall(GREEN, 5, 1, 1);
    EXPECT_FALSE(PutShown());
    // Arms left and up fits back to back with the first wall, but closes cell 0's top edge:
    // blue would be shut in.
    PreviewWall(GREEN, 3, 1, 1);
    EXPECT_EQ(Preview(3)->getColor(), eng::Color3B(255, 0, 0));
    EXPECT_EQ(m_driver->textOf("SystemMessage"), "Not allowed here");
    EXPECT_FALSE(PutShown());
    std::vector<int> after;
    for (int i = 0; i < 100; ++i)
        after.push_back(rule->GetAttr(i));
    EXPECT_EQ(after, before);
    EXPECT_EQ(Turn(), GREEN);
    EXPECT_EQ(WallsOf(GREEN), 9);
}

TEST_F(RunmanSceneTest, ArrivalsAreRankedAndTheRaceEnds)
{
    RunRunman();
    StartWith({0, 0, 1}); // green, blue, purple
    // Green walks 9 -> 19 .. 49 -> 48 .. 45 (castle); blue and purple step back and forth.
    const int green[] = {19, 29, 39, 49, 48, 47, 46, 45};
    int blueAt = 0, purpleAt = 90;
    for (int cell : green)
    {
        ASSERT_EQ(Turn(), GREEN);
        StepTo(cell);
        if (cell == 45)
            break;
        ASSERT_EQ(Turn(), BLUE);
        blueAt = blueAt == 0 ? 1 : 0;
        StepTo(blueAt);
        ASSERT_EQ(Turn(), PURPLE);
        purpleAt = purpleAt == 90 ? 91 : 90;
        StepTo(purpleAt);
    }
    EXPECT_EQ(m_scene->GetRanking(), (std::vector<int>{GREEN}));
    EXPECT_EQ(PlayedCount("sound/victory.mp3"), 1);
    EXPECT_EQ(m_driver->find("RankMark_1st")->getOpacity(), 255);
    EXPECT_EQ(m_driver->find("RankMark_1st")->getPosition(), m_driver->find("player_board_1")->getPosition());
    EXPECT_FALSE(m_driver->find("WallCount_0")->isVisible());
    m_driver->advance(2.0f);
    EXPECT_EQ(m_driver->find("Pawn_0")->getOpacity(), 0);
    // Green has arrived: the turns go blue, purple, blue ...
    EXPECT_EQ(Turn(), BLUE);
    StepTo(blueAt == 0 ? 1 : 0);
    EXPECT_EQ(Turn(), PURPLE);
    StepTo(purpleAt == 90 ? 91 : 90);
    EXPECT_EQ(Turn(), BLUE);
    EXPECT_FALSE(m_scene->IsGameOver());

    // Save here, then load: the rank mark comes back and the next arrival takes "2nd".
    SaveToSlot(4);
    ASSERT_TRUE(MxSlotFile::IsExist(RunmanSlot(4)));
    m_scene->ExecuteLoad(RunmanSlot(4), 4);
    m_driver->advance(1.1f);
    EXPECT_EQ(m_driver->find("RankMark_1st")->getOpacity(), 255);
    EXPECT_EQ(m_scene->GetRanking(), (std::vector<int>{GREEN}));
    EXPECT_EQ(Turn(), BLUE);
}

TEST_F(RunmanSceneTest, SecondArrivalOfThreeEndsTheRace)
{
    RunRunman();
    StartWith({0, 0, 1});
    // Blue: 0 -> 10 .. 40 -> 41 .. 44; green and purple walk too, green arriving first.
    const int green[] = {19, 29, 39, 49, 48, 47, 46, 45};
    const int blue[] = {10, 20, 30, 40, 41, 42, 43, 44};
    int purpleAt = 90;
    for (int k = 0; k < 8; ++k)
    {
        ASSERT_EQ(Turn(), GREEN);
        StepTo(green[k]);
        ASSERT_EQ(Turn(), BLUE);
        StepTo(blue[k]);
        if (k == 7)
            break;
        ASSERT_EQ(Turn(), PURPLE);
        purpleAt = purpleAt == 90 ? 91 : 90;
        StepTo(purpleAt);
    }
    EXPECT_EQ(m_scene->GetRanking(), (std::vector<int>{GREEN, BLUE}));
    EXPECT_TRUE(m_scene->IsGameOver());
    EXPECT_EQ(m_driver->textOf("SystemMessage"), "Game over");
    EXPECT_GT(m_driver->find("GameOverMark")->getNumberOfRunningActions(), 0);
    EXPECT_EQ(m_driver->find("RankMark_2nd")->getOpacity(), 255);
    EXPECT_EQ(m_driver->find("RankMark_3rd")->getOpacity(), 0);
    m_driver->advance(1.0f);
    for (int seat = 0; seat < 4; ++seat)
    {
        EXPECT_FALSE(List(seat)->isEnabled());
        EXPECT_EQ(m_driver->find("TurnFlag_" + std::to_string(seat))->getOpacity(), 0) << "no flag after the end";
    }
    // Touches change nothing any more.
    m_driver->tap(MxRunmanScene::GetTilePosition(purpleAt == 90 ? 91 : 90));
    m_driver->advance(1.0f);
    EXPECT_EQ(PositionOf(PURPLE), purpleAt);
}

TEST_F(RunmanSceneTest, SaveAndLoadBringBackSeatsWallsAndTurn)
{
    RunRunman();
    StartWith({0, 0, 0, 1}); // green, blue, sky
    PutWall(GREEN, 2, 5, 7);
    StepTo(10);  // blue
    StepTo(89);  // sky
    ASSERT_EQ(Turn(), GREEN);
    SaveToSlot(2);
    EXPECT_EQ(m_driver->textOf("SystemMessage"), "Saved to slot 02");

    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(RunmanSlot(2), values));
    EXPECT_EQ(values["turn"].asInt(), 3);
    const eng::ValueVector& units = values["unit"].asValueVector();
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].asString(), "0,1,9,9,54,9");
    EXPECT_EQ(units[1].asString(), "1,1,10,0,55,10");
    EXPECT_EQ(units[2].asString(), "3,1,89,99,44,10");
    EXPECT_EQ(values["attr"].asValueVector().size(), 100u);
    EXPECT_TRUE(values["rank"].asValueVector().empty());
    EXPECT_FALSE(values["time"].asString().empty());
    const int walled = Board().GetAttr(75);
    ASSERT_NE(walled, 0);

    // A new game, then the load puts everything back.
    Tap("ButtonRestart");
    ASSERT_NE(m_driver->find("MxRunmanStartDlg"), nullptr);
    Tap("ID_CTRL_START");
    m_driver->advance(1.1f);
    EXPECT_EQ(Board().GetAttr(75), 0);
    EXPECT_EQ(m_driver->find("Wall_75"), nullptr);
    LoadFromSlot(2);
    m_driver->advance(1.1f);
    EXPECT_EQ(Board().GetAttr(75), walled);
    EXPECT_NE(m_driver->find("Wall_75"), nullptr);
    EXPECT_EQ(m_scene->GetGame().GetSeats(), (std::vector<int>{GREEN, BLUE, SKY}));
    EXPECT_EQ(PositionOf(BLUE), 10);
    EXPECT_EQ(WallsOf(GREEN), 9);
    EXPECT_EQ(m_driver->textOf("WallCount_0"), "9");
    EXPECT_EQ(m_driver->find("Pawn_2")->getOpacity(), 0);
    EXPECT_EQ(Turn(), GREEN);
    EXPECT_EQ(m_scene->GetOfferedTiles(), (std::vector<int>{19, 8}));

    // A missing slot loads nothing.
    m_scene->ExecuteLoad(RunmanSlot(9), 9);
    EXPECT_EQ(PositionOf(BLUE), 10);
}

TEST_F(RunmanSceneTest, DamagedSavedGameIsRefusedWithTheRaceInPlayKept)
{
    RunRunman();
    StartWith({});
    PutWall(GREEN, 0, 7, 5);
    StepTo(10);
    ASSERT_EQ(Turn(), GREEN);
    // A board mark no wall picture shows, and a file that is no property list at all.
    SaveToSlot(5);
    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(RunmanSlot(5), values));
    eng::ValueVector attr = values["attr"].asValueVector();
    attr[20] = eng::Value(2);
    values["attr"] = attr;
    ASSERT_TRUE(MxSlotFile::Write(RunmanSlot(5), values));
    {
        std::ofstream broken(MxSlotFile::GetPath(RunmanSlot(6)));
        broken << "<plist><dict><key>turn</key>";
    }
    for (int slot : {5, 6})
    {
        m_driver->advance(3.0f);
        LoadFromSlot(slot);
        EXPECT_EQ(m_driver->textOf("SystemMessage"), RefusedText(slot));
        EXPECT_EQ(Turn(), GREEN);
        EXPECT_EQ(PositionOf(BLUE), 10);
        EXPECT_EQ(WallsOf(GREEN), 9);
        EXPECT_EQ(Board().GetAttr(46), 0x124);
        EXPECT_NE(m_driver->find("Wall_46"), nullptr);
        EXPECT_EQ(m_scene->GetOfferedTiles(), (std::vector<int>{19, 8}));
    }
    StepTo(19);
    EXPECT_EQ(Turn(), BLUE);
}

TEST_F(RunmanSceneTest, LoadedRankingContinuesAndASeatWithoutWallsCanOnlyStep)
{
    RunRunman();
    StartWith({});
    // Green has arrived first; blue, on turn, has no wall left and stands next to the castle.
    eng::ValueMap values;
    values["time"] = "2026-1-1 0:0:0";
    values["turn"] = 1;
    values["unit"] = eng::ValueVector{eng::Value("0,1,54,9,54,7"), eng::Value("1,1,46,0,55,0"),
                                      eng::Value("2,1,90,90,45,10")};
    values["rank"] = eng::ValueVector{eng::Value(0)};
    // The thirteen walls the two seats have put: horizontal ones that leave every way open.
    MxRunmanRule board;
    int put = 0;
    for (int gy = 1; gy <= 9; gy += 2)
        for (int gx = 2; gx <= 8 && put < 13; gx += 2)
        {
            int cells[4];
            MxRunmanRule::GetWallCells(gx, gy, cells);
            put += board.PutWall(cells, 1, {46, 90}) ? 1 : 0;
        }
    ASSERT_EQ(put, 13);
    eng::ValueVector attr;
    for (int i = 0; i < 100; ++i)
        attr.emplace_back(board.GetAttr(i));
    values["attr"] = attr;
    ASSERT_TRUE(MxSlotFile::Write(RunmanSlot(7), values));
    LoadFromSlot(7);
    m_driver->advance(1.1f);
    ASSERT_EQ(Turn(), BLUE);
    EXPECT_EQ(m_driver->find("RankMark_1st")->getOpacity(), 255);
    EXPECT_EQ(m_driver->find("Pawn_0")->getOpacity(), 0);
    EXPECT_FALSE(List(BLUE)->isEnabled());
    EXPECT_EQ(List(BLUE)->getItem(0)->getColor(), eng::Color3B(100, 100, 100));
    SelectShape(BLUE, 0);
    EXPECT_EQ(m_scene->GetSelectedWall(), -1);

    StepTo(45);
    EXPECT_EQ(m_scene->GetRanking(), (std::vector<int>{GREEN, BLUE}));
    EXPECT_EQ(m_driver->find("RankMark_2nd")->getOpacity(), 255);
    EXPECT_EQ(m_driver->find("RankMark_2nd")->getPosition(), m_driver->find("player_board_2")->getPosition());
    EXPECT_TRUE(m_scene->IsGameOver());
}

TEST_F(RunmanSceneTest, CancellingTheFirstDialogGoesBackToTheMainMenuAndRestartCancelResumes)
{
    RunRunman();
    StartWith({});
    Tap("ButtonRestart");
    ASSERT_NE(m_driver->find("MxRunmanStartDlg"), nullptr);
    EXPECT_TRUE(m_scene->IsPaused());
    Tap("ID_CTRL_CANCEL");
    EXPECT_FALSE(m_scene->IsPaused());
    StepTo(19);
    EXPECT_EQ(Turn(), BLUE);

    RunRunman();
    Tap("ID_CTRL_CANCEL");
    m_driver->advance(1.5f);
    EXPECT_NE(m_driver->find("MxMainScene"), nullptr);
}

TEST_F(RunmanSceneTest, MainMenuOpensTheWallRace)
{
    m_driver->runScene(MxMainScene::newScene());
    m_driver->frames(2);
    ASSERT_TRUE(m_driver->tapNode("ID_GAME_RUN_MAN"));
    m_driver->advance(1.5f);
    EXPECT_NE(m_driver->find("MxRunmanScene"), nullptr);
    EXPECT_NE(m_driver->find("MxRunmanStartDlg"), nullptr);
}

TEST_F(RunmanSceneTest, ScreenshotsOfTheDialogAndAGame)
{
    Start(true);
    if (!m_driver->hasRenderer())
        GTEST_SKIP() << m_driver->getWindowError();
    RunRunman();
    EXPECT_FALSE(Screenshot("runman_dialog.png").empty());
    StartWith({0, 0, 1, 1});
    PutWall(GREEN, 0, 7, 5);
    StepTo(10);
    PutWall(PURPLE, 2, 3, 6);
    StepTo(98);
    PreviewWall(GREEN, 4, 5, 3);
    EXPECT_FALSE(Screenshot("runman_game.png").empty());
    const eng::Image image = m_driver->readPixels();
    ASSERT_FALSE(image.empty());
    auto at = [this, &image](const eng::Vec2& design) {
        const eng::Vec2 p = m_scene->convertToWorldSpace(design);
        return image.pixel(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    };
    auto text = [](const eng::Color4B& c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    };
    // Green's wall runs along the grid line x = 7 from row 4 to row 6; the same place on the
    // line x = 2 has none.
    const eng::Color4B wall = at(GridPoint(7, 5) + eng::Vec2(0.0f, -30.0f));
    const eng::Color4B open = at(GridPoint(2, 5) + eng::Vec2(0.0f, -30.0f));
    // Sky's pawn stands on cell 98, cell 33 is bare ground.
    const eng::Color4B pawn = at(MxRunmanScene::GetTilePosition(98));
    const eng::Color4B ground = at(MxRunmanScene::GetTilePosition(33));
    EXPECT_LT(wall.g + 30, open.g) << "wall " << text(wall) << " open " << text(open);
    EXPECT_GT(pawn.b, pawn.r + 50) << "pawn " << text(pawn);
    EXPECT_GT(pawn.b, ground.b + 20) << "pawn " << text(pawn) << " ground " << text(ground);
}

} // namespace
} // namespace mxtest
