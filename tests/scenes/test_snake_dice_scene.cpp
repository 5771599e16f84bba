// Snakes and ladders as people play it: the set-up dialog, thrown dice and walking figures,
// ladders and snakes, the event tiles, a computer seat, the goal and the podium, board edits,
// saved games, the screen.

#include "test_board_fixture.h"

#include "menus/MxMainScene.h"
#include "snake_dice/MxSnakeDiceScene.h"

#include "engine/events/Touch.h"
#include "engine/render/Image.h"

#include <cstdlib>

#include <string>
#include <vector>

namespace mxtest {
namespace {

enum : int
{
    WHITE = 0,
    BLUE = 1,
    PURPLE = 2,
};

// A board to load: tile codes, snakes and ladders, and seats.
struct stBoard
{
    std::vector<std::pair<int, int>> codes;        // tile, code
    std::vector<std::pair<int, int>> snakeLadders; // start, end (the start's code is set too)
    std::vector<std::string> players;
    int turn = 1;
};

class SnakeDiceSceneTest : public BoardSceneTest
{
protected:
    MxSnakeDiceScene* RunSnake()
    {
        m_driver->runScene(MxSnakeDiceScene::newScene());
        m_driver->frames(2);
        // A second game in one test starts anew.
        AnswerContinue(*m_driver, false);
        m_scene = static_cast<MxSnakeDiceScene*>(m_driver->find("MxSnakeDiceScene"));
        return m_scene;
    }

    std::string Slot(int slot) const
    {
        std::string file;
        MxSlotFile::MakeFileName("save_snakedice_slot", slot, file);
        return file;
    }

    // Writes the board to a slot and loads it as a player does.
    void LoadBoard(const stBoard& board, int slot = 5)
    {
        eng::ValueMap values;
        values["time"] = "2026-1-1 0:0:0";
        values["turn"] = board.turn;
        eng::ValueVector tiles(100, eng::Value(0));
        for (const auto& code : board.codes)
            tiles[static_cast<size_t>(code.first)] = eng::Value(code.second);
        eng::ValueVector snakeLadder;
        for (const auto& entry : board.snakeLadders)
        {
            tiles[static_cast<size_t>(entry.first)] = eng::Value(entry.second > entry.first ? 4 : 2);
            snakeLadder.emplace_back(std::to_string(entry.first) + "," + std::to_string(entry.second));
        }
        values["tile"] = tiles;
        values["snake_ladder"] = snakeLadder;
        eng::ValueVector players;
        for (const std::string& player : board.players)
            players.emplace_back(player);
        values["player"] = players;
        ASSERT_TRUE(MxSlotFile::Write(Slot(slot), values));
        LoadFromSlot(slot);
        m_driver->advance(1.1f);
    }

    eng::Vec2 Zone() const { return m_scene->GetDiceZone().center(); }

    // Fixes the die with its digit key, throws it from the die zone and waits for the walk,
    // the landing and the next flag.
    void Throw(int value, float wait)
    {
        m_driver->key(static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::Digit1) + value - 1));
        m_driver->press(Zone());
        m_driver->advance(0.3f);
        m_driver->release(Zone());
        m_driver->frames(1);
        m_driver->advance(wait);
    }

    int Turn() const { return m_scene->GetNowTurnPlayerIndex(); }
    int TileOf(int seat) const { return m_scene->GetFigure(seat).current; }

    MxSnakeDiceScene* m_scene = nullptr;
};

TEST_F(SnakeDiceSceneTest, SetUpStartsAGeneratedBoardAndAThrowWalksTheFigure)
{
    RunSnake();
    ASSERT_NE(m_driver->find("MxSnakeDiceStartDlg"), nullptr);
    // Seat 1 person, seat 2 computer, seat 3 person.
    Tap("RowToggle2");
    Tap("ID_CTRL_START");
    m_driver->frames(2);
    EXPECT_EQ(m_scene->GetGame().GetSeats(), (std::vector<int>{WHITE, BLUE, PURPLE}));
    EXPECT_TRUE(m_driver->find("CpuMark_1")->isVisible());
    EXPECT_FALSE(m_driver->find("CpuMark_0")->isVisible());
    EXPECT_EQ(m_driver->textOf("TurnLabel"), "turn : 0");
    EXPECT_EQ(m_driver->textOf("SystemMessage"), MxStringMgr::GetInstance()->GetString("ID_SNAKE_DICE_START_INFO"));
    // The generated board: eight snakes and eight ladders are drawn.
    int bodies = 0;
    for (int tile = 0; tile < 100; ++tile)
        bodies += m_driver->find("Body_" + std::to_string(tile)) ? 1 : 0;
    EXPECT_EQ(bodies, 16);
    EXPECT_NE(m_driver->find("Dice"), nullptr);

    // A release outside the die zone does not throw; the gauge keeps running.
    m_driver->press(Zone());
    m_driver->advance(0.5f);
    m_driver->release(eng::Vec2(5.0f, 590.0f));
    m_driver->advance(1.0f);
    EXPECT_EQ(TileOf(WHITE), -1);
    EXPECT_EQ(m_driver->find("DiceGauge")->getOpacity(), 255);

    // Tile 3 of a plain board after a throw of 3 from off the board.
    LoadBoard({{}, {}, {"0,1,-1,0,0,0,0", "1,1,-1,0,0,0,0"}, 0});
    Throw(3, 2.5f);
    EXPECT_EQ(TileOf(WHITE), 2);
    EXPECT_EQ(m_driver->textOf("SeatTile_0"), "3");
    EXPECT_EQ(m_driver->find("Figure_0")->getPosition(), MxSnakeDiceScene::GetTilePosition(2));
    EXPECT_EQ(m_scene->GetDiceFace(), 2);
    EXPECT_EQ(Turn(), BLUE);
    EXPECT_EQ(m_driver->textOf("TurnLabel"), "turn : 1");
    EXPECT_GE(PlayedCount("sound/jump.mp3"), 3);
}

TEST_F(SnakeDiceSceneTest, LadderClimbsAndSnakeSlidesDown)
{
    RunSnake();
    Tap("ID_CTRL_START");
    LoadBoard({{}, {{3, 40}, {30, 10}}, {"0,1,-1,0,0,0,0", "1,1,26,0,0,0,0"}});
    ASSERT_EQ(Turn(), BLUE);
    Throw(4, 3.5f);
    EXPECT_EQ(TileOf(BLUE), 10);
    EXPECT_EQ(PlayedCount("sound/leveldown.mp3"), 1);
    ASSERT_EQ(Turn(), WHITE);
    Throw(4, 4.0f);
    EXPECT_EQ(TileOf(WHITE), 40);
    EXPECT_EQ(PlayedCount("sound/levelup.mp3"), 1);
    EXPECT_EQ(m_driver->find("Figure_0")->getPosition(), MxSnakeDiceScene::GetTilePosition(40));
}

TEST_F(SnakeDiceSceneTest, WingDoublesSpearInjuresTrapHurtsAndTheAmbulanceTakesATurn)
{
    RunSnake();
    Tap("ID_CTRL_START");
    // White picks up a wing on tile 2, blue a spear on tile 12.
    LoadBoard({{{2, 64}, {12, 128}, {30, 32}}, {}, {"0,1,-1,0,0,0,0", "1,1,10,0,0,0,0"}});
    ASSERT_EQ(Turn(), BLUE);
    Throw(2, 2.5f);
    EXPECT_TRUE(m_scene->GetFigure(BLUE).spear);
    EXPECT_TRUE(m_driver->find("SpearMark_1")->isVisible());
    Throw(3, 3.0f);
    EXPECT_EQ(TileOf(WHITE), 2);
    EXPECT_TRUE(m_driver->find("WingMark_0")->isVisible());
    // With the wing a throw of 5 walks ten tiles.
    Throw(1, 2.0f); // blue 12 -> 13
    Throw(5, 7.0f);
    EXPECT_EQ(TileOf(WHITE), 12);
    EXPECT_FALSE(m_scene->GetFigure(WHITE).injured);

    // Blue carries its spear over white and purple, who holds a shield.
    LoadBoard({{{27, 32}}, {}, {"0,1,20,0,0,0,0", "1,1,18,0,0,1,0", "2,1,21,1,0,0,0"}}, 6);
    ASSERT_EQ(Turn(), BLUE);
    Throw(3, 3.5f); // 19, 20 (white), 21 (purple with a shield)
    EXPECT_TRUE(m_scene->GetFigure(WHITE).injured);
    EXPECT_TRUE(m_driver->find("InjuryMark_0")->isVisible());
    EXPECT_FALSE(m_scene->GetFigure(PURPLE).injured);
    EXPECT_TRUE(m_driver->find("ShieldMark_2")->isVisible());

    // Purple throws onto the trap: the blast uses up its shield.
    ASSERT_EQ(Turn(), PURPLE);
    Throw(6, 6.0f);
    EXPECT_EQ(TileOf(PURPLE), 27);
    EXPECT_FALSE(m_driver->find("ShieldMark_2")->isVisible());
    EXPECT_FALSE(m_scene->GetFigure(PURPLE).injured);
    EXPECT_FALSE(m_scene->GetFigure(PURPLE).shield);
    EXPECT_EQ(PlayedCount("sound/shield.mp3"), 1);

    // White's injured turn is lost to the ambulance.
    ASSERT_EQ(Turn(), WHITE);
    EXPECT_TRUE(m_driver->find("Ambulance")->isVisible());
    m_driver->advance(3.0f);
    EXPECT_FALSE(m_scene->GetFigure(WHITE).injured);
    EXPECT_EQ(TileOf(WHITE), 20);
    EXPECT_EQ(Turn(), BLUE);
    EXPECT_GE(PlayedCount("sound/ambulance.mp3"), 1);
}

TEST_F(SnakeDiceSceneTest, TrapInjuresItsOwnFigureAndASecondBlastKnocksItOff)
{
    RunSnake();
    Tap("ID_CTRL_START");
    LoadBoard({{{5, 32}, {8, 32}}, {}, {"0,1,3,0,0,1,1", "1,1,60,0,0,0,0"}, 2});
    ASSERT_EQ(Turn(), WHITE);
    Throw(1, 0.0f); // wing: 2 tiles, onto the trap on tile 5
    m_driver->advance(5.0f);
    EXPECT_TRUE(m_scene->GetFigure(WHITE).injured);
    EXPECT_FALSE(m_scene->GetFigure(WHITE).wing);
    EXPECT_FALSE(m_driver->find("SpearMark_0")->isVisible());
    EXPECT_EQ(PlayedCount("sound/bomb.mp3"), 1);

    // Blue lands on a trap where white stands injured: blue is hurt, white knocked off the board.
    LoadBoard({{{8, 32}}, {}, {"0,1,8,0,1,1,1", "1,1,6,0,0,0,0"}, 1}, 7);
    ASSERT_EQ(Turn(), BLUE);
    Throw(2, 3.0f);
    EXPECT_EQ(TileOf(WHITE), -1);
    EXPECT_FALSE(m_scene->GetFigure(WHITE).injured);
    EXPECT_FALSE(m_scene->GetFigure(WHITE).wing);
    EXPECT_FALSE(m_driver->find("WingMark_0")->isVisible());
    EXPECT_EQ(m_driver->find("Figure_0")->getPosition(), m_scene->GetChar(WHITE).startPos);
    EXPECT_TRUE(m_scene->GetFigure(BLUE).injured);
}

TEST_F(SnakeDiceSceneTest, BombAndQuestionTilesRunTheirEvents)
{
    RunSnake();
    Tap("ID_CTRL_START");
    LoadBoard({{{2, 16}, {44, 8}}, {}, {"0,1,-1,0,0,0,0", "1,1,40,0,0,0,0"}});
    ASSERT_EQ(Turn(), BLUE);
    Throw(4, 2.5f);
    EXPECT_EQ(TileOf(BLUE), 44);
    EXPECT_EQ(PlayedCount("sound/throw.mp3"), 1);
    m_driver->advance(4.0f);
    // The bomb either fizzled off the board or blew up on a tile.
    EXPECT_EQ(PlayedCount("sound/bomb.mp3") + PlayedCount("sound/bomb_fail.mp3"), 1);
    EXPECT_FALSE(m_driver->find("ThrownBomb")->isVisible());

    ASSERT_EQ(Turn(), WHITE);
    Throw(3, 2.3f);
    EXPECT_EQ(PlayedCount("sound/question.mp3"), 1);
    EXPECT_TRUE(m_driver->find("QuestionBoard")->isVisible());
    m_driver->advance(8.0f);
    EXPECT_FALSE(m_driver->find("QuestionBoard")->isVisible());
    EXPECT_EQ(Turn(), BLUE);
}

TEST_F(SnakeDiceSceneTest, ComputerSeatThrowsByItself)
{
    RunSnake();
    Tap("ID_CTRL_START"); // seat 1 person, seat 2 computer
    m_driver->frames(2);
    ASSERT_EQ(Turn(), WHITE);
    Throw(2, 1.0f);
    EXPECT_EQ(TileOf(WHITE), 1);
    // Saving is refused while the computer plays.
    Tap("ButtonSave");
    EXPECT_FALSE(IsDialogOpen());
    EXPECT_EQ(m_driver->textOf("SystemMessage"), MxStringMgr::GetInstance()->GetString("ID_STR_ENABLE_PLAYER_TURN"));
    // The computer's throw, steps and whatever its tile does, with no touch.
    m_driver->advance(12.0f);
    EXPECT_NE(TileOf(BLUE), -1);
    EXPECT_EQ(Turn(), WHITE);
    EXPECT_GE(m_scene->GetGame().GetTurn(), 2u);
}

TEST_F(SnakeDiceSceneTest, SaveLoadAndThrowsWaitForAPersonsTurn)
{
    RunSnake();
    Tap("ID_CTRL_START"); // seat 1 person, seat 2 computer
    m_driver->frames(2);
    ASSERT_EQ(Turn(), WHITE);
    // A throw press under an open dialog throws nothing.
    m_driver->key(eng::KeyCode::Back);
    m_driver->frames(1);
    ASSERT_TRUE(IsBoxOpen());
    m_driver->key(eng::KeyCode::Digit2);
    m_driver->press(Zone());
    m_driver->advance(0.3f);
    m_driver->release(Zone());
    m_driver->advance(2.0f);
    EXPECT_EQ(m_scene->GetGame().GetTurn(), 0u);
    EXPECT_EQ(TileOf(WHITE), -1);
    Tap("No");
    ASSERT_FALSE(IsBoxOpen());
    // Every moment of the computer's turn refuses save and load: the flag's slide, the wait
    // before it throws, the throw and the walk.
    Throw(2, 0.0f);
    int refusedMoments = 0;
    for (int step = 0; step < 150 && !(Turn() == WHITE && refusedMoments > 0); ++step)
    {
        m_driver->advance(0.1f);
        if (Turn() != BLUE)
            continue;
        for (const char* button : {"ButtonSave", "ButtonLoad"})
        {
            Tap(button);
            ASSERT_FALSE(IsDialogOpen()) << button << " at step " << step;
        }
        ++refusedMoments;
    }
    EXPECT_GT(refusedMoments, 10);
    ASSERT_EQ(Turn(), WHITE);
    m_driver->advance(1.5f); // white's flag
    Tap("ButtonSave");
    EXPECT_TRUE(IsDialogOpen()) << "the person's turn again";
}

TEST_F(SnakeDiceSceneTest, GoalRanksFiguresOnThePodiumAndEndsTheGame)
{
    RunSnake();
    Tap("ID_CTRL_START");
    LoadBoard({{}, {}, {"0,1,95,0,0,0,0", "1,1,97,0,0,0,0"}, 2});
    ASSERT_EQ(Turn(), WHITE);
    Throw(6, 3.5f); // overshoot stops on the goal
    EXPECT_TRUE(m_scene->GetFigure(WHITE).finished);
    EXPECT_EQ(m_scene->GetGame().GetRanking().at(1), WHITE);
    EXPECT_EQ(m_driver->find("Figure_0")->getPosition(), m_driver->find("RankStand")->getPosition() + eng::Vec2(0.0f, 54.0f));
    EXPECT_EQ(m_driver->find("Laurel")->getOpacity(), 255);
    EXPECT_FALSE(m_scene->IsGameOver());
    ASSERT_EQ(Turn(), BLUE);
    Throw(2, 3.0f);
    EXPECT_EQ(m_scene->GetGame().GetRanking().at(2), BLUE);
    EXPECT_TRUE(m_scene->IsGameOver());
    m_driver->advance(1.0f);
    EXPECT_GT(m_driver->find("GameOverMark")->getOpacity(), 0);
    EXPECT_EQ(PlayedCount("sound/victory.mp3"), 2);
}

TEST_F(SnakeDiceSceneTest, FirstTurnEditsMoveTilesAndRefuseADownwardLadder)
{
    RunSnake();
    Tap("ID_CTRL_START");
    LoadBoard({{{20, 64}}, {{3, 40}}, {"0,1,-1,0,0,0,0", "1,1,-1,0,0,0,0"}, 0});
    m_driver->tap(MxSnakeDiceScene::GetTilePosition(20));
    EXPECT_EQ(m_scene->GetSelectedTile(), 20);
    EXPECT_TRUE(m_driver->find("SelectMarker")->isVisible());
    m_driver->tap(MxSnakeDiceScene::GetTilePosition(25));
    EXPECT_EQ(m_scene->GetRule().GetAttr(25), 64);
    EXPECT_EQ(m_scene->GetRule().GetAttr(20), 0);
    EXPECT_NE(m_driver->find("TileMark_25"), nullptr);
    EXPECT_FALSE(m_driver->find("SelectMarker")->isVisible());
    // The ladder's top moved below its foot is refused.
    m_driver->tap(MxSnakeDiceScene::GetTilePosition(40));
    EXPECT_EQ(m_scene->GetSelectedTile(), 40);
    m_driver->tap(MxSnakeDiceScene::GetTilePosition(1));
    ASSERT_FALSE(m_driver->getAlerts().empty());
    EXPECT_EQ(m_scene->GetRule().GetSnakeLadderGoal(3), 40);
    // Its top moved up is fine.
    m_driver->tap(MxSnakeDiceScene::GetTilePosition(40));
    m_driver->tap(MxSnakeDiceScene::GetTilePosition(55));
    EXPECT_EQ(m_scene->GetRule().GetSnakeLadderGoal(3), 55);
    EXPECT_NE(m_driver->find("Goal_55"), nullptr);
}

TEST_F(SnakeDiceSceneTest, SaveAndLoadBringBackBoardMarksInjuriesAndThePodium)
{
    RunSnake();
    Tap("ID_CTRL_START");
    LoadBoard({{{50, 8}, {60, 16}}, {{3, 40}, {70, 33}},
               {"0,1,101,0,0,0,0", "1,1,45,1,0,1,1", "2,1,102,0,0,0,0", "3,2,12,0,1,0,0"}, 4});
    EXPECT_TRUE(m_driver->find("ShieldMark_1")->isVisible());
    EXPECT_TRUE(m_driver->find("WingMark_1")->isVisible());
    EXPECT_TRUE(m_driver->find("InjuryMark_3")->isVisible());
    EXPECT_EQ(m_scene->GetGame().GetRanking().at(2), PURPLE);
    ASSERT_EQ(Turn(), BLUE); // turn 4 of four seats: white (finished) is stepped over
    SaveToSlot(3);
    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(Slot(3), values));
    const eng::ValueVector& players = values["player"].asValueVector();
    ASSERT_EQ(players.size(), 4u);
    EXPECT_EQ(players[0].asString(), "0,1,101,0,0,0,0");
    EXPECT_EQ(players[1].asString(), "1,1,45,1,0,1,1");
    EXPECT_EQ(players[2].asString(), "2,1,102,0,0,0,0");
    EXPECT_EQ(players[3].asString(), "3,2,12,0,1,0,0");
    EXPECT_EQ(values["tile"].asValueVector()[50].asInt(), 8);
    EXPECT_EQ(values["snake_ladder"].asValueVector().size(), 2u);
    EXPECT_EQ(values["snake_ladder"].asValueVector()[1].asString(), "70,33");
    EXPECT_EQ(values["turn"].asInt(), 5);

    // A fresh game, then the load puts it back.
    Tap("ButtonRestart");
    Tap("ID_CTRL_START");
    m_driver->frames(2);
    EXPECT_FALSE(m_driver->find("ShieldMark_1")->isVisible());
    EXPECT_EQ(TileOf(BLUE), -1);
    // A restart keeps the board of the running scene.
    EXPECT_EQ(m_scene->GetRule().GetSnakeLadderGoal(70), 33);
    EXPECT_EQ(m_scene->GetRule().GetAttr(50), 8);
    LoadFromSlot(3);
    m_driver->advance(1.1f);
    EXPECT_EQ(TileOf(BLUE), 45);
    EXPECT_TRUE(m_scene->GetFigure(BLUE).wing);
    EXPECT_EQ(m_scene->GetRule().GetSnakeLadderGoal(70), 33);
    EXPECT_EQ(m_driver->find("Figure_2")->getPosition(), m_driver->find("RankStand")->getPosition() + eng::Vec2(-32.0f, 39.0f));
    // A missing slot loads nothing.
    m_scene->ExecuteLoad(Slot(9), 9);
    EXPECT_EQ(TileOf(BLUE), 45);
}

TEST_F(SnakeDiceSceneTest, MainMenuOpensTheGameAndCancelGoesBack)
{
    m_driver->runScene(MxMainScene::newScene());
    m_driver->frames(2);
    ASSERT_TRUE(m_driver->tapNode("ID_GAME_SNAKE_DICE"));
    m_driver->advance(1.5f);
    EXPECT_NE(m_driver->find("MxSnakeDiceScene"), nullptr);
    ASSERT_NE(m_driver->find("MxSnakeDiceStartDlg"), nullptr);
    Tap("ID_CTRL_CANCEL");
    m_driver->advance(1.5f);
    EXPECT_NE(m_driver->find("MxMainScene"), nullptr);
}

TEST_F(SnakeDiceSceneTest, ScreenshotOfAGame)
{
    Start(true);
    if (!m_driver->hasRenderer())
        GTEST_SKIP() << m_driver->getWindowError();
    RunSnake();
    EXPECT_FALSE(Screenshot("snake_dialog.png").empty());
    Tap("RowToggle2");
    Tap("ID_CTRL_START");
    m_driver->advance(1.0f);
    Throw(4, 3.0f);
    EXPECT_FALSE(Screenshot("snake_game.png").empty());
    // The computer is on turn now; a new scene for the loaded game with its podium and marks.
    RunSnake();
    Tap("ID_CTRL_START");
    LoadBoard({{{50, 8}, {60, 16}}, {{3, 40}, {70, 33}},
               {"0,1,101,0,0,0,0", "1,1,45,1,0,1,1", "2,1,102,0,0,0,0", "3,1,45,0,1,0,0"}, 4});
    EXPECT_FALSE(Screenshot("snake_loaded.png").empty());
    const eng::Image image = m_driver->readPixels();
    ASSERT_FALSE(image.empty());
    auto at = [&image](const eng::Vec2& p) {
        return image.pixel(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    };
    auto differ = [](const eng::Color4B& a, const eng::Color4B& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    // The loaded bomb lies on tile 51 (index 50), drawn below the tile's centre; tile 53 is plain.
    const eng::Vec2 below(0.0f, -15.0f);
    const eng::Color4B bomb = at(MxSnakeDiceScene::GetTilePosition(50) + below);
    const eng::Color4B plain = at(MxSnakeDiceScene::GetTilePosition(52) + below);
    EXPECT_GT(differ(bomb, plain), 60) << int(bomb.r) << "," << int(bomb.g) << "," << int(bomb.b) << " vs "
                                       << int(plain.r) << "," << int(plain.g) << "," << int(plain.b);
}

// A damaged slot is refused with a message; the board and the figures in play stay.
TEST_F(SnakeDiceSceneTest, DamagedSlotIsRefusedAndTheGameKept)
{
    RunSnake();
    Tap("ID_CTRL_START");
    LoadBoard({{{50, 8}}, {{3, 40}}, {"0,1,12,0,0,0,0", "1,2,30,0,0,0,0"}, 2});
    ASSERT_EQ(TileOf(WHITE), 12);
    // Two entries for one seat, on a board whose ladder is gone.
    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(Slot(5), values));
    values["player"].asValueVector().emplace_back(std::string("1,2,77,0,0,0,0"));
    values["snake_ladder"] = eng::ValueVector();
    ASSERT_TRUE(MxSlotFile::Write(Slot(6), values));
    LoadFromSlot(6);
    m_driver->advance(0.1f);
    EXPECT_EQ(m_driver->textOf("SystemMessage"), RefusedText(6));
    EXPECT_EQ(TileOf(WHITE), 12);
    EXPECT_EQ(TileOf(BLUE), 30);
    EXPECT_EQ(m_scene->GetRule().GetSnakeLadderGoal(3), 40);
    EXPECT_EQ(m_driver->find("Figure_0")->getPosition(), MxSnakeDiceScene::GetTilePosition(12));
    // Play goes on: white throws 2 and walks to tile 15 (index 14).
    ASSERT_EQ(Turn(), WHITE);
    Throw(2, 2.0f);
    EXPECT_EQ(TileOf(WHITE), 14);
}

} // namespace
} // namespace mxtest
