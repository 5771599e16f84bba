// Yut as people play it: the set-up dialog, throws and moves by touch, captures and extra
// throws, the computer's turn, the end of a game, saved games and the screen.

#include "test_board_fixture.h"

#include "bull/MxBullRule.h"
#include "bull/MxBullScene.h"

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <cstdlib>

#include <string>
#include <vector>

namespace mxtest {
namespace {

// Seat indices in the order of the dialog's seats. The enum is unscoped so that the values convert
// to int when they are compared with turns and passed to the scene.
enum : int
{
    GREEN = 0,
    BLUE = 1,
};

// Drives the scene through keys, touches and its dialogs, and reads results from the scene object.
// Every test calls RunBull before other helpers, since they go through m_scene; positions that
// need a certain constellation are written as a save file and loaded.
class BullSceneTest : public BoardSceneTest
{
protected:
    MxBullScene* RunBull()
    {
        m_driver->runScene(MxBullScene::newScene());
        m_driver->frames(2);
        // The pointer is borrowed from the running scene. It is refreshed on each call, and a
        // pointer kept from before would refer to a scene that has been replaced.
        m_scene = static_cast<MxBullScene*>(m_driver->find("MxBullScene"));
        return m_scene;
    }

    // Person on seat 1, computer on seat 2 (the dialog's defaults); waits for the first flag.
    void StartDefault()
    {
        Tap("ID_CTRL_START");
        m_driver->advance(1.1f);
    }

    int Turn() const { return m_scene->GetNowTurnPlayerIndex(); }

    // The digit key fixes the result, then a touch and release on the board throws.
    void Throw(int result)
    {
        // The key code is computed as Digit0 plus the result, so the result has to be a single
        // digit. Without this key the throw would not be predictable.
        m_driver->key(static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::Digit0) + result));
        const eng::Vec2 at(512.0f, 120.0f);
        m_driver->press(at);
        m_driver->advance(0.1f);
        m_driver->release(at);
        m_driver->advance(1.1f);
    }

    eng::Vec2 WorldOf(int seat, int index) const
    {
        // Piece positions are relative to the scene, while the driver taps in world coordinates.
        return m_scene->convertToWorldSpace(m_scene->GetChar(seat, index).sprite->getPosition());
    }

    // The first tap selects the piece and must bring up the mark on the target; the second tap
    // goes on that target, and 2 s let the jumps finish. The assertion only leaves this helper, so
    // after a failure the calling test still runs on.
    void MovePiece(int seat, int index, int target)
    {
        m_driver->tap(WorldOf(seat, index));
        m_driver->frames(1);
        ASSERT_TRUE(m_driver->find("Target_" + std::to_string(target))->isVisible()) << target;
        m_driver->tap(m_scene->convertToWorldSpace(MxBullScene::PointPosition(target)));
        m_driver->advance(2.0f);
    }

    std::string Slot(int slot) const
    {
        std::string file;
        MxSlotFile::MakeFileName("save_bull_slot", slot, file);
        return file;
    }

    // A saved game: green (a person) and blue (the computer), each piece "point,arrived".
    void WriteGame(int slot, unsigned turn, const std::vector<std::pair<int, int>>& green,
                   const std::vector<std::pair<int, int>>& blue, const std::vector<int>& rank = {})
    {
        // Writes the format the scene loads: one line of text per piece, a turn counter and the
        // finished seats. Both lists must hold four pieces, because the loop reads indices 0 to 3
        // unchecked. A negative point stands for a piece not yet on the board, which is drawn at
        // its seat's place.
        eng::ValueMap values;
        values["time"] = std::string("12:00");
        values["turn"] = static_cast<long long>(turn);
        eng::ValueVector units;
        const std::vector<std::pair<int, int>>* seats[] = {&green, &blue};
        for (int seat = 0; seat < 2; ++seat)
            for (int k = 0; k < 4; ++k)
            {
                const auto& piece = (*seats[seat])[static_cast<size_t>(k)];
                const eng::Vec2 at = piece.first >= 0 ? MxBullScene::PointPosition(piece.first)
                                                       : MxBullScene::SeatPlace(seat);
                char text[96];
                // The fields are seat, piece, kind of player, point, x, y and arrived. The kind is
                // seat + 1, which gives 1 for the person and 2 for the computer, as in the set-up
                // dialog's message. Blue's first piece on point 3 starts "1,0,2,3". Seven ints of
                // at most 11 characters with their commas fit the buffer.
                std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d", seat, k, seat + 1, piece.first,
                              static_cast<int>(at.x), static_cast<int>(at.y), piece.second);
                units.emplace_back(std::string(text));
            }
        values["unit"] = units;
        eng::ValueVector ranks;
        for (int seat : rank)
            ranks.emplace_back(seat);
        values["rank"] = ranks;
        ASSERT_TRUE(MxSlotFile::Write(Slot(slot), values));
    }

    MxBullScene* m_scene = nullptr;
};

// Four pieces that have neither entered the board nor arrived.
const std::vector<std::pair<int, int>> kHome = {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}};

TEST_F(BullSceneTest, DialogStartsPersonAndComputerSeats)
{
    ASSERT_NE(RunBull(), nullptr);
    ASSERT_NE(m_driver->find("MxBullStartDlg"), nullptr);
    StartDefault();
    EXPECT_TRUE(m_driver->wasPosted("notification", "set_player: 1,2,0,0"));
    EXPECT_EQ(m_scene->GetGame().GetSeats(), (std::vector<int>{GREEN, BLUE}));
    EXPECT_EQ(Turn(), GREEN);
    EXPECT_TRUE(m_scene->GetChar(GREEN, 0).sprite->isVisible());
    EXPECT_FALSE(m_scene->GetChar(GREEN, 0).cpu->isVisible());
    EXPECT_TRUE(m_scene->GetChar(BLUE, 0).cpu->isVisible());
    EXPECT_FALSE(m_scene->GetChar(2, 0).sprite->isVisible());
    EXPECT_FALSE(m_scene->IsBusy());
}

TEST_F(BullSceneTest, ThrowMovesAPieceAndTheComputerPlaysItsTurn)
{
    RunBull();
    StartDefault();
    Throw(BULL_GUL);
    EXPECT_TRUE(m_scene->IsUnitMoveTime());
    EXPECT_EQ(m_scene->GetPending(), (std::vector<int>{BULL_GUL}));
    EXPECT_TRUE(m_driver->find("Sign_gul")->isVisible());
    EXPECT_EQ(m_driver->textOf("SignCount_gul"), "1");
    EXPECT_EQ(PlayedCount("sound/throw.mp3"), 1);
    // A touch beside every piece selects nothing.
    m_driver->tap(m_scene->convertToWorldSpace(eng::Vec2(512.0f, 300.0f)));
    EXPECT_FALSE(m_driver->find("SelectRing")->isVisible());
    MovePiece(GREEN, 0, 3);
    const MxBullScene::MxChar& piece = m_scene->GetChar(GREEN, 0);
    EXPECT_EQ(m_scene->GetGame().GetPiece(GREEN, 0).settled, 3);
    EXPECT_LT(piece.sprite->getPosition().distance(MxBullScene::PointPosition(3)), 1.0f);
    EXPECT_GE(PlayedCount("sound/jump.mp3"), 3);
    // The computer throws and moves by itself until the turn comes back.
    for (int k = 0; k < 40 && Turn() != GREEN; ++k)
        m_driver->advance(0.5f);
    EXPECT_EQ(Turn(), GREEN);
    EXPECT_GE(PlayedCount("sound/throw.mp3"), 2);
    EXPECT_EQ(m_scene->GetGame().GetTurn(), 2u);
}

TEST_F(BullSceneTest, PressesWhileBusyAreIgnoredAndTheNextThrowWorks)
{
    RunBull();
    const eng::Vec2 at(512.0f, 120.0f);
    const auto pressAndRelease = [this, &at] {
        m_driver->press(at);
        m_driver->advance(0.1f);
        m_driver->release(at);
        m_driver->frames(1);
    };
    Tap("ID_CTRL_START");
    // The first flag slides in: a press throws nothing.
    pressAndRelease();
    m_driver->advance(1.1f);
    EXPECT_EQ(PlayedCount("sound/throw.mp3"), 0);
    EXPECT_TRUE(m_scene->GetPending().empty());
    // A yut gives another throw; a press while the sticks fly is not that throw.
    m_driver->key(static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::Digit0) + BULL_YUT));
    pressAndRelease();
    ASSERT_EQ(PlayedCount("sound/throw.mp3"), 1);
    m_driver->advance(0.3f);
    pressAndRelease();
    m_driver->advance(1.1f);
    EXPECT_EQ(PlayedCount("sound/throw.mp3"), 1) << "no throw while the sticks fly";
    EXPECT_EQ(m_scene->GetPending(), (std::vector<int>{BULL_YUT}));
    // The extra throw the yut gave works.
    Throw(BULL_GAE);
    EXPECT_EQ(PlayedCount("sound/throw.mp3"), 2);
    EXPECT_EQ(m_scene->GetPending(), (std::vector<int>{BULL_YUT, BULL_GAE}));
    EXPECT_TRUE(m_scene->IsUnitMoveTime());
}

TEST_F(BullSceneTest, CaptureSendsThePieceHomeAndGivesAnotherThrow)
{
    RunBull();
    StartDefault();
    WriteGame(3, 0, {{2, 0}, {-1, 0}, {-1, 0}, {-1, 0}}, {{3, 0}, {-1, 0}, {-1, 0}, {-1, 0}});
    LoadFromSlot(3);
    m_driver->advance(1.1f);
    ASSERT_EQ(Turn(), GREEN);
    Throw(BULL_DO);
    MovePiece(GREEN, 0, 3);
    EXPECT_EQ(m_scene->GetGame().GetPiece(GREEN, 0).settled, 3);
    EXPECT_EQ(m_scene->GetGame().GetPiece(BLUE, 0).settled, BULL_POINT_HOME);
    EXPECT_EQ(PlayedCount("sound/punch.mp3"), 1);
    EXPECT_EQ(Turn(), GREEN);
    EXPECT_FALSE(m_scene->IsUnitMoveTime());
    EXPECT_FALSE(m_scene->IsBusy());
    // The extra throw.
    Throw(BULL_GAE);
    EXPECT_TRUE(m_scene->IsUnitMoveTime());
}

TEST_F(BullSceneTest, LastPieceHomeEndsTheGameWithARanking)
{
    RunBull();
    StartDefault();
    // Green's last piece one step before leaving the board.
    MxBullRule rule;
    int result = -1;
    // The rule itself is asked for the smallest result that takes a piece from point 0 off the
    // board, so the test does not depend on a particular throw.
    for (int r = BULL_DO; r < BULL_RESULT_COUNT && result < 0; ++r)
    {
        std::vector<int> targets;
        rule.GetMovableTarget(0, {r}, targets);
        if (!targets.empty() && targets[0] == BULL_POINT_ARRIVED)
            result = r;
    }
    ASSERT_GE(result, 0);
    WriteGame(4, 0, {{29, 1}, {29, 1}, {29, 1}, {0, 0}}, kHome);
    LoadFromSlot(4);
    m_driver->advance(1.1f);
    Throw(result);
    MovePiece(GREEN, 3, BULL_POINT_ARRIVED);
    EXPECT_TRUE(m_scene->IsGameOver());
    // Blue has no piece home yet but is ranked anyway: with two seats, the first to finish also
    // settles the last place.
    EXPECT_EQ(m_scene->GetRanking(), (std::vector<int>{GREEN, BLUE}));
    EXPECT_TRUE(m_driver->find("RankMark_1st")->isVisible());
    EXPECT_GT(m_driver->find("GameOverMark")->getNumberOfRunningActions(), 0);
    EXPECT_EQ(PlayedCount("sound/victory.mp3"), 1);
    // Touches no longer throw.
    Throw(BULL_DO);
    EXPECT_TRUE(m_scene->GetPending().empty());
}

TEST_F(BullSceneTest, SaveAndLoadRestorePiecesArrivalsRankAndTurn)
{
    RunBull();
    StartDefault();
    WriteGame(5, 1, {{7, 0}, {7, 0}, {29, 1}, {-1, 0}}, {{12, 0}, {-1, 0}, {-1, 0}, {-1, 0}});
    LoadFromSlot(5);
    m_driver->advance(1.1f);
    EXPECT_EQ(m_scene->GetChar(GREEN, 2).sprite->getColor(), eng::Color3B(0, 0, 0));
    // Loaded with the computer on turn: wait for it, then save on green's turn.
    for (int k = 0; k < 40 && Turn() != GREEN; ++k)
        m_driver->advance(0.5f);
    ASSERT_EQ(Turn(), GREEN);
    m_driver->advance(1.1f);
    const int blue0 = m_scene->GetGame().GetPiece(BLUE, 0).settled;
    const unsigned turn = m_scene->GetGame().GetTurn();
    SaveToSlot(6);
    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(Slot(6), values));
    EXPECT_EQ(values["unit"].asValueVector().size(), 8u);
    EXPECT_EQ(values["turn"].asInt(), static_cast<int>(turn));
    EXPECT_FALSE(values["time"].asString().empty());
    EXPECT_TRUE(values.count("rank"));
    // Play on (a thrown seat cannot save: its results would be lost), then load.
    Throw(BULL_DO);
    Tap("ButtonSave");
    EXPECT_FALSE(IsDialogOpen());
    EXPECT_EQ(m_driver->textOf("SystemMessage"), MxStringMgr::GetInstance()->GetString("ID_STR_ENABLE_PLAYER_TURN"));
    LoadFromSlot(6);
    m_driver->advance(1.1f);
    EXPECT_EQ(Turn(), GREEN);
    EXPECT_EQ(m_scene->GetGame().GetPiece(GREEN, 0).settled, 7);
    EXPECT_TRUE(m_scene->GetGame().GetPiece(GREEN, 2).arrived);
    EXPECT_EQ(m_scene->GetGame().GetPiece(BLUE, 0).settled, blue0);
    EXPECT_TRUE(m_scene->GetPending().empty());
    // An empty slot changes nothing.
    LoadFromSlot(19);
    EXPECT_EQ(m_scene->GetGame().GetPiece(GREEN, 0).settled, 7);
}

// A damaged slot is refused with a message, and the game on the board goes on untouched.
TEST_F(BullSceneTest, DamagedSlotIsRefusedAndTheGameKept)
{
    RunBull();
    StartDefault();
    WriteGame(7, 0, {{4, 0}, {-1, 0}, {-1, 0}, {-1, 0}}, kHome);
    LoadFromSlot(7);
    m_driver->advance(1.1f);
    ASSERT_EQ(m_scene->GetGame().GetPiece(GREEN, 0).settled, 4);
    // The same game with blue's first piece on a point that does not exist.
    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(Slot(7), values));
    values["unit"].asValueVector()[4] = eng::Value(std::string("1,0,2,31,0,0,0"));
    ASSERT_TRUE(MxSlotFile::Write(Slot(8), values));
    LoadFromSlot(8);
    m_driver->advance(0.1f);
    EXPECT_EQ(m_driver->textOf("SystemMessage"), RefusedText(8));
    EXPECT_EQ(m_scene->GetGame().GetPiece(GREEN, 0).settled, 4);
    EXPECT_EQ(m_scene->GetGame().GetPiece(BLUE, 0).settled, BULL_POINT_HOME);
    EXPECT_EQ(Turn(), GREEN);
    // Play goes on from where it was.
    Throw(BULL_DO);
    MovePiece(GREEN, 0, 5);
    EXPECT_EQ(m_scene->GetGame().GetPiece(GREEN, 0).settled, 5);
}

// A game saved on the second seat's turn comes back on that seat's turn: the computer on
// blue throws by itself rather than green being asked.
TEST_F(BullSceneTest, SavedTurnOfTheSecondSeatComesBack)
{
    RunBull();
    StartDefault();
    WriteGame(9, 3, {{6, 0}, {-1, 0}, {-1, 0}, {-1, 0}}, {{11, 0}, {-1, 0}, {-1, 0}, {-1, 0}});
    LoadFromSlot(9);
    EXPECT_EQ(m_scene->GetGame().GetTurn(), 3u);
    EXPECT_EQ(Turn(), BLUE);
    const int throws = PlayedCount("sound/throw.mp3");
    m_driver->advance(2.0f);
    EXPECT_EQ(PlayedCount("sound/throw.mp3"), throws + 1);
}

TEST_F(BullSceneTest, ScreenshotOfAGame)
{
    Start(true);
    if (!m_driver->hasRenderer())
        GTEST_SKIP() << m_driver->getWindowError();
    RunBull();
    StartDefault();
    // Green's third piece has come home (tinted black); its first waits untinted beside it.
    WriteGame(10, 0, {{-1, 0}, {-1, 0}, {29, 1}, {-1, 0}}, kHome);
    LoadFromSlot(10);
    m_driver->advance(1.1f);
    Throw(BULL_GUL);
    m_driver->tap(WorldOf(GREEN, 0));
    m_driver->frames(2);
    EXPECT_FALSE(Screenshot("bull_game.png").empty());
    const eng::Image image = m_driver->readPixels();
    ASSERT_FALSE(image.empty());
    auto at = [&image](const eng::Vec2& p) {
        return image.pixel(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    };
    auto brightness = [](const eng::Color4B& c) { return c.r + c.g + c.b; };
    const eng::Color4B arrived = at(WorldOf(GREEN, 2));
    const eng::Color4B waiting = at(WorldOf(GREEN, 3));
    EXPECT_LT(brightness(arrived), 40);
    EXPECT_GT(waiting.g, arrived.g + 50)
        << "arrived " << int(arrived.r) << "," << int(arrived.g) << "," << int(arrived.b) << " waiting "
        << int(waiting.r) << "," << int(waiting.g) << "," << int(waiting.b);
    // The marker of the chosen piece's destination (point 3) is drawn; point 13 has none.
    const eng::Color4B marked = at(m_scene->convertToWorldSpace(MxBullScene::PointPosition(3)));
    const eng::Color4B plain = at(m_scene->convertToWorldSpace(MxBullScene::PointPosition(13)));
    EXPECT_GT(std::abs(brightness(marked) - brightness(plain)) + std::abs(marked.r - plain.r), 30)
        << int(marked.r) << "," << int(marked.g) << "," << int(marked.b) << " vs " << int(plain.r) << ","
        << int(plain.g) << "," << int(plain.b);
}

} // namespace
} // namespace mxtest
