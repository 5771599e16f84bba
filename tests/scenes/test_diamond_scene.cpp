// The diamond game as two people play it on one device: selecting with the reach marks, steps
// and jump chains hopping along their route, refused touches, undo, the turn emblem, the win,
// restart, saved games and the screen.

#include "test_board_fixture.h"

#include "core/MxFactorySprite.h"
#include "diamond/MxDiamondScene.h"
#include "menus/MxMainScene.h"

#include "engine/render/Sprite.h"

#include <cmath>
#include <map>

namespace mxtest {
namespace {

constexpr int kNoPiece = 0;

class DiamondSceneTest : public BoardSceneTest
{
protected:
    MxDiamondScene* RunDiamond()
    {
        m_driver->runScene(MxDiamondScene::newScene());
        m_driver->frames(2);
        return static_cast<MxDiamondScene*>(m_driver->find("MxDiamondScene"));
    }

    static int Cell(int x, int y) { return x + 7 * y; }
    static eng::Vec2 CellPosition(int cell)
    {
        const int x = cell % 7;
        const int y = cell / 7;
        return eng::Vec2(92.0f + 70.0f * static_cast<float>(x + y), 300.0f + 35.0f * static_cast<float>(y - x));
    }

    void Touch(int cell)
    {
        m_driver->tap(CellPosition(cell));
        m_driver->frames(1);
    }

    // Select, touch the target and let the move run to its end (hops of 0.5 s) and the emblem.
    void Move(int from, int to, int hops = 1)
    {
        Touch(from);
        Touch(to);
        m_driver->advance(0.5f * static_cast<float>(hops) + 1.1f);
    }

    static std::string PieceName(int code)
    {
        return std::string((code & 0xF0) == 0x20 ? "BlackPiece_" : "WhitePiece_") + std::to_string(code & 0x0F);
    }

    const eng::Node* Piece(int code) const { return m_driver->find(PieceName(code)); }

    // The code of the piece the screen shows on a cell.
    int PieceAt(int cell) const
    {
        for (int nation : {0x10, 0x20})
            for (int n = 0; n < 10; ++n)
            {
                const eng::Node* piece = Piece(nation + n);
                if (piece && piece->isVisible() && piece->getPosition().distance(CellPosition(cell)) < 1.0f)
                    return nation + n;
            }
        return kNoPiece;
    }

    std::vector<int> Marks() const
    {
        std::vector<int> marks;
        for (int cell = 0; cell < 49; ++cell)
        {
            const eng::Node* mark = m_driver->find("Mark_" + std::to_string(cell));
            if (mark && mark->getOpacity() > 0)
                marks.push_back(cell);
        }
        return marks;
    }

    std::string Text(const std::string& name) const { return m_driver->textOf(name); }
    static std::string Id(const char* id) { return MxStringMgr::GetInstance()->GetString(id); }

    static std::string DiamondSlot(int slot)
    {
        std::string file;
        MxSlotFile::MakeFileName("save_diamond_slot", slot, file);
        return file;
    }

    // A saved game with the given cells (all others empty) and no moves behind it.
    static void WritePosition(int slot, const std::map<int, int>& units, const eng::ValueVector& turns = {})
    {
        eng::ValueMap values;
        values["time"] = eng::Value(std::string("2026-1-1 0:0:0"));
        eng::ValueVector tiles(49, eng::Value(0));
        for (const auto& unit : units)
            tiles[static_cast<size_t>(unit.first)] = eng::Value(unit.second);
        values["tile"] = eng::Value(tiles);
        values["turn"] = eng::Value(turns);
        ASSERT_TRUE(MxSlotFile::Write(DiamondSlot(slot), values));
    }

    static const eng::Node* Emblem(const char* name) { return MxFactorySprite::GetInstance()->GetSprite(name); }
};

TEST_F(DiamondSceneTest, TheBoardWaitsForTheStartAndBlackMovesFirst)
{
    RunDiamond();
    EXPECT_EQ(Text("SystemMessage"), Id("ID_MSG_START_CLICK"));
    EXPECT_EQ(PieceAt(Cell(0, 0)), 0x20);
    EXPECT_EQ(PieceAt(Cell(0, 3)), 0x29);
    EXPECT_EQ(PieceAt(Cell(6, 6)), 0x10);
    EXPECT_EQ(PieceAt(Cell(6, 3)), 0x19);
    EXPECT_EQ(PieceAt(Cell(3, 3)), kNoPiece);
    for (const char* copy : {"BoardQuarter", "board_rt.png", "board_ld.png", "board_rb.png"})
        EXPECT_TRUE(Driver().findVisible(copy)) << copy;

    Touch(Cell(2, 1));
    EXPECT_TRUE(Marks().empty()) << "the board waits for the start";

    PressStart();
    EXPECT_EQ(Text("SystemMessage"), Id("ID_DIAMOND_FIRST_TURN"));
    EXPECT_FALSE(Driver().find("ID_CTRL_START")->isEnabled());
    Driver().advance(1.0f);
    // Black's emblem came from the centre to its place by the board.
    const eng::Node* black = Emblem("black_emblem.png");
    ASSERT_TRUE(black);
    EXPECT_EQ(black->getPosition(), eng::Vec2(112.0f, 450.0f));
    EXPECT_EQ(black->getOpacity(), 255);
    EXPECT_FLOAT_EQ(black->getScale(), 0.8f);
    EXPECT_EQ(Emblem("white_emblem.png")->getOpacity(), 0);
    for (int i = 0; i < 10; ++i)
    {
        const eng::Node* star = Driver().find("Star_" + std::to_string(i));
        ASSERT_TRUE(star);
        EXPECT_NEAR(star->getPosition().x, 112.0f, 80.5f);
        EXPECT_GE(star->getPosition().y, 500.0f);
        EXPECT_LE(star->getPosition().y, 550.0f);
    }
}

TEST_F(DiamondSceneTest, SelectionMarksEveryReachableCellAndATouchElsewhereClearsThem)
{
    RunDiamond();
    PressStart();
    Touch(Cell(2, 1));
    EXPECT_EQ(Marks(), (std::vector<int>{Cell(2, 1), Cell(3, 1), Cell(2, 2)})) << "the piece's own cell is marked too";
    const eng::Node* ring = Driver().findVisible("SelectRing");
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->getPosition(), CellPosition(Cell(2, 1)));

    // Touching the selected piece again keeps it and its marks.
    Touch(Cell(2, 1));
    EXPECT_EQ(Marks(), (std::vector<int>{Cell(2, 1), Cell(3, 1), Cell(2, 2)}));
    EXPECT_TRUE(Driver().findVisible("SelectRing"));

    // Another own piece becomes the selection.
    Touch(Cell(3, 0));
    EXPECT_EQ(Marks(), (std::vector<int>{Cell(3, 0), Cell(4, 0), Cell(3, 1)}));
    EXPECT_EQ(ring->getPosition(), CellPosition(Cell(3, 0)));

    // A piece walled in by its own side reaches only its own cell.
    Touch(Cell(0, 0));
    EXPECT_EQ(Marks(), (std::vector<int>{Cell(0, 0)}));

    // An empty cell out of reach clears the selection.
    Touch(Cell(3, 3));
    EXPECT_TRUE(Marks().empty());
    EXPECT_FALSE(Driver().findVisible("SelectRing"));
    EXPECT_EQ(PieceAt(Cell(3, 3)), kNoPiece);

    // A touch between cells only refreshes the marks.
    Touch(Cell(2, 1));
    Driver().tap(CellPosition(Cell(2, 1)) + eng::Vec2(36.0f, 0.0f));
    Driver().frames(1);
    EXPECT_EQ(Marks().size(), 3u);
}

TEST_F(DiamondSceneTest, AStepMovesThePieceAndAPieceOfTheWaitingSideIsRefused)
{
    RunDiamond();
    PressStart();
    Driver().clearRecords();
    Touch(Cell(2, 1));
    Touch(Cell(2, 2));
    EXPECT_FALSE(Driver().find("ID_CTRL_BACK")->isEnabled()) << "no undo while the piece moves";
    Driver().advance(0.25f);
    const eng::Node* piece = Piece(0x26);
    EXPECT_GT(piece->getScale(), 1.2f) << "the piece lifts while it hops";
    EXPECT_GT(piece->getPosition().y, CellPosition(Cell(2, 1)).y);
    EXPECT_LT(piece->getPosition().y, CellPosition(Cell(2, 2)).y);
    Driver().advance(0.3f);
    EXPECT_EQ(PieceAt(Cell(2, 2)), 0x26);
    EXPECT_EQ(PieceAt(Cell(2, 1)), kNoPiece);
    EXPECT_FLOAT_EQ(piece->getScale(), 1.0f);
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 1);
    EXPECT_TRUE(Marks().empty());
    EXPECT_TRUE(Driver().find("ID_CTRL_BACK")->isEnabled());
    EXPECT_EQ(Text("SystemMessage"), Id("ID_TURN_IS_WHITE"));
    const eng::Node* marker = Driver().findVisible("LastMoveMarker");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->getPosition(), CellPosition(Cell(2, 2)));
    EXPECT_EQ(marker->getColor(), eng::Color3B(255, 0, 0));
    Driver().advance(1.0f);
    EXPECT_EQ(Emblem("white_emblem.png")->getOpacity(), 255);
    EXPECT_EQ(Emblem("black_emblem.png")->getOpacity(), 0);

    // Black is waiting now: its piece is refused with the lock sign.
    Driver().clearRecords();
    Touch(Cell(2, 2));
    EXPECT_EQ(PlayedCount("sound/lock.wav"), 1);
    const eng::Node* lock = Driver().find("LockSign");
    ASSERT_TRUE(lock);
    EXPECT_GT(lock->getOpacity(), 200);
    EXPECT_EQ(lock->getPosition(), CellPosition(Cell(2, 2)));
    EXPECT_TRUE(Marks().empty());

    // White moves; a white piece is refused in black's turn.
    Move(Cell(3, 6), Cell(3, 5));
    EXPECT_EQ(PieceAt(Cell(3, 5)), 0x13);
    EXPECT_EQ(Text("SystemMessage"), Id("ID_TURN_IS_BLACK"));
    Driver().clearRecords();
    Touch(Cell(3, 5));
    EXPECT_EQ(PlayedCount("sound/lock.wav"), 1);
    Touch(Cell(1, 2));
    EXPECT_EQ(PlayedCount("sound/lock.wav"), 1);
    EXPECT_FALSE(Marks().empty());
}

TEST_F(DiamondSceneTest, AJumpChainHopsThroughEveryCellAndUndoWaitsForItsEnd)
{
    // Black at the corner with stepping stones of both sides along the bottom edge.
    WritePosition(4, {{Cell(0, 0), 0x20}, {Cell(1, 0), 0x10}, {Cell(3, 0), 0x21}, {Cell(5, 0), 0x11},
                      {Cell(6, 6), 0x12}});
    RunDiamond();
    LoadFromSlot(4);
    Driver().advance(1.1f);
    EXPECT_FALSE(Driver().find("ID_CTRL_START")->isEnabled()) << "a loaded game is under way";

    Touch(Cell(0, 0));
    EXPECT_EQ(Marks(), (std::vector<int>{Cell(0, 0), Cell(2, 0), Cell(4, 0), Cell(6, 0), Cell(0, 1)}));
    Driver().clearRecords();
    Touch(Cell(6, 0));
    const eng::Node* piece = Piece(0x20);
    const eng::Node* smoke = Driver().find("Smoke");
    ASSERT_TRUE(smoke);
    // Follow the piece frame by frame: each landing puffs smoke on a hop cell, in turn, and
    // the piece travels between the cells instead of jumping to the end.
    std::vector<int> landed;
    for (int frame = 0; frame < 120; ++frame)
    {
        if (frame == 40)
        {
            Driver().tapNode("ID_CTRL_BACK"); // ignored: the move is still running
            EXPECT_EQ(PieceAt(Cell(0, 0)), kNoPiece);
            EXPECT_EQ(PieceAt(Cell(6, 0)), kNoPiece) << "still on its way";
            EXPECT_GT(piece->getPosition().x, CellPosition(Cell(2, 0)).x);
        }
        Driver().frames(1);
        if (smoke->getOpacity() < 250)
            continue;
        for (int hop = 0; hop < 49; ++hop)
            if (smoke->getPosition().distance(CellPosition(hop)) < 0.5f && (landed.empty() || landed.back() != hop))
                landed.push_back(hop);
    }
    EXPECT_EQ(landed, (std::vector<int>{Cell(2, 0), Cell(4, 0), Cell(6, 0)}));

    EXPECT_EQ(PlayedCount("sound/tock.wav"), 3) << "one landing per hop";
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 0);
    EXPECT_EQ(PieceAt(Cell(6, 0)), 0x20);
    EXPECT_EQ(PieceAt(Cell(1, 0)), 0x10) << "jumped pieces stay";
    EXPECT_EQ(PieceAt(Cell(3, 0)), 0x21);
    EXPECT_EQ(Text("SystemMessage"), Id("ID_TURN_IS_WHITE"));

    // After the move, undo puts the piece straight back.
    Tap("ID_CTRL_BACK");
    EXPECT_EQ(PieceAt(Cell(0, 0)), 0x20);
    EXPECT_EQ(PieceAt(Cell(6, 0)), kNoPiece);
    EXPECT_EQ(Text("SystemMessage"), Id("ID_TURN_IS_BLACK"));
    Driver().advance(1.1f);
    Touch(Cell(0, 0));
    EXPECT_EQ(Marks().size(), 5u) << "black moves again";

    // A neighbour also reached by a chain is walked to in one step.
    Touch(Cell(0, 1));
    Driver().advance(0.55f);
    EXPECT_EQ(PieceAt(Cell(0, 1)), 0x20);

    // Nothing left to undo after the loaded game's start.
    Tap("ID_CTRL_BACK");
    Tap("ID_CTRL_BACK");
    EXPECT_EQ(PieceAt(Cell(0, 0)), 0x20);
}

TEST_F(DiamondSceneTest, FillingTheOtherCornerWinsAndPlayGoesOn)
{
    // Nine black pieces home already; the tenth steps in.
    std::map<int, int> units = {{Cell(5, 3), 0x29}, {Cell(0, 0), 0x10}, {Cell(1, 0), 0x11}, {Cell(3, 3), 0x12}};
    const int goal[9] = {33, 34, 39, 40, 41, 45, 46, 47, 48};
    for (int i = 0; i < 9; ++i)
        units[goal[i]] = 0x20 + i;
    WritePosition(6, units);
    RunDiamond();
    LoadFromSlot(6);
    Driver().advance(1.1f);
    Driver().clearRecords();
    Touch(Cell(5, 3));
    Touch(Cell(6, 3));
    Driver().advance(0.4f);
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 0) << "the win test waits for the landing";
    Driver().advance(0.2f);
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 1);
    Driver().advance(0.6f);
    const eng::Node* win = Driver().find("WinPicture");
    ASSERT_TRUE(win);
    EXPECT_GT(win->getOpacity(), 100);
    const eng::Node* black = Emblem("black_emblem.png");
    EXPECT_EQ(black->getPosition(), eng::Vec2(512.0f, 300.0f)) << "the winner's emblem is in the centre";
    EXPECT_EQ(black->getOpacity(), 255);
    EXPECT_EQ(Emblem("white_emblem.png")->getOpacity(), 0);
    Driver().advance(0.5f);
    EXPECT_TRUE(Driver().find("Firework")) << "the celebration runs";

    // The board is not locked: white may still move.
    Move(Cell(3, 3), Cell(2, 3));
    EXPECT_EQ(PieceAt(Cell(2, 3)), 0x12);

    // Restart brings the start position back and waits for the start again.
    Tap("ID_CTRL_RESTART");
    Driver().advance(0.6f);
    EXPECT_EQ(win->getOpacity(), 0);
    EXPECT_TRUE(Driver().find("ID_CTRL_START")->isEnabled());
    EXPECT_EQ(Text("SystemMessage"), Id("ID_MSG_START_CLICK"));
    EXPECT_EQ(PieceAt(Cell(0, 0)), 0x20);
    EXPECT_EQ(PieceAt(Cell(6, 6)), 0x10);
    Touch(Cell(2, 1));
    EXPECT_TRUE(Marks().empty());
}

TEST_F(DiamondSceneTest, SaveAndLoadRestoreBoardHistoryAndTurn)
{
    RunDiamond();
    PressStart();
    Move(Cell(2, 1), Cell(2, 2));
    Move(Cell(3, 6), Cell(3, 5));
    SaveToSlot(3);
    EXPECT_NE(Text("SystemMessage").find("3"), std::string::npos);

    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(DiamondSlot(3), values));
    EXPECT_EQ(values["time"].asString(), Text("Clock"));
    const eng::ValueVector& tiles = values["tile"].asValueVector();
    ASSERT_EQ(tiles.size(), 49u);
    EXPECT_EQ(tiles[Cell(2, 2)].asInt(), 0x26);
    EXPECT_EQ(tiles[Cell(2, 1)].asInt(), 0);
    EXPECT_EQ(tiles[Cell(3, 5)].asInt(), 0x13);
    const eng::ValueVector& turns = values["turn"].asValueVector();
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0].asInt(), Cell(2, 1) | Cell(2, 2) << 8 | 0x26 << 16);
    EXPECT_EQ(turns[1].asInt(), Cell(3, 6) | Cell(3, 5) << 8 | 0x13 << 16);

    Tap("ID_CTRL_RESTART");
    Driver().advance(0.6f);
    EXPECT_EQ(PieceAt(Cell(2, 1)), 0x26);

    LoadFromSlot(3);
    EXPECT_NE(Text("SystemMessage").find("3"), std::string::npos);
    Driver().advance(1.1f);
    EXPECT_EQ(PieceAt(Cell(2, 2)), 0x26);
    EXPECT_EQ(PieceAt(Cell(3, 5)), 0x13);
    EXPECT_EQ(PieceAt(Cell(2, 1)), kNoPiece);
    EXPECT_EQ(Emblem("black_emblem.png")->getOpacity(), 255) << "black to move after two moves";
    EXPECT_FALSE(Driver().find("ID_CTRL_START")->isEnabled());

    // The loaded history can be undone, and play goes on without pressing start.
    Tap("ID_CTRL_BACK");
    EXPECT_EQ(PieceAt(Cell(3, 6)), 0x13);
    EXPECT_EQ(PieceAt(Cell(3, 5)), kNoPiece);
    Driver().advance(1.1f);
    Move(Cell(3, 6), Cell(2, 6));
    EXPECT_EQ(PieceAt(Cell(2, 6)), 0x13);

    // A slot without a file changes nothing.
    LoadFromSlot(7);
    Driver().advance(0.6f);
    EXPECT_EQ(PieceAt(Cell(2, 6)), 0x13);
}

TEST_F(DiamondSceneTest, ADamagedSaveNeverPutsAPieceOnTwoCells)
{
    WritePosition(8, {{Cell(0, 0), 0x20}, {Cell(1, 1), 0x20}, {Cell(2, 2), 0x2C}, {Cell(3, 3), 0x99},
                      {Cell(6, 6), 0x10}},
                  {eng::Value(200 | 3 << 8 | 0x20 << 16)});
    RunDiamond();
    LoadFromSlot(8);
    Driver().advance(1.1f);
    // Refused whole: the start position stays, waiting for the start.
    EXPECT_EQ(PieceAt(Cell(0, 0)), 0x20);
    EXPECT_EQ(PieceAt(Cell(1, 1)), 0x25);
    EXPECT_EQ(PieceAt(Cell(2, 2)), kNoPiece);
    EXPECT_EQ(PieceAt(Cell(3, 3)), kNoPiece);
    EXPECT_EQ(PieceAt(Cell(6, 6)), 0x10);
    EXPECT_TRUE(Driver().find("ID_CTRL_START")->isEnabled());
}

TEST_F(DiamondSceneTest, EffectsFollowTheSoundSettingNotTheMuteButton)
{
    Start(false, 0.0f);
    RunDiamond();
    PressStart();
    Driver().clearRecords();
    Move(Cell(2, 1), Cell(2, 2));
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 0);

    Start(false, 1.0f);
    RunDiamond();
    PressStart();
    Tap("ButtonMute");
    Driver().clearRecords();
    Move(Cell(2, 1), Cell(2, 2));
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 1) << "muting only turns the volume down";
    EXPECT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 0.0f);
}

TEST_F(DiamondSceneTest, TheMessageAndThePictureButtonsStandClearOfTheBoard)
{
    RunDiamond();
    // The board is a rhombus around the centre; its picture's upper left quarter (which
    // reaches past the centre lines) gives the left and the top tip.
    const eng::Rect quarter = WorldRect(Driver().find("BoardQuarter"));
    const eng::Vec2 c = MxGameScene::GetVisibleCenter();
    const float halfW = c.x - quarter.minX();
    const float halfH = quarter.maxY() - c.y;
    // How far a point lies outside the rim (negative: on the board).
    const auto outside = [&](const eng::Vec2& p) {
        const float dx = std::fabs(p.x - c.x) / halfW;
        const float dy = std::fabs(p.y - c.y) / halfH;
        return (dx + dy - 1.0f) / std::sqrt(1.0f / (halfW * halfW) + 1.0f / (halfH * halfH));
    };
    const eng::Rect message = WorldRect(Driver().find("SystemMessage"));
    for (const eng::Vec2& corner : {eng::Vec2(message.minX(), message.minY()), eng::Vec2(message.maxX(), message.minY()),
                                    eng::Vec2(message.minX(), message.maxY()), eng::Vec2(message.maxX(), message.maxY())})
        EXPECT_GT(outside(corner), 0.0f) << "the message's corner " << corner.x << "," << corner.y;
    EXPECT_LE(message.maxY(), 600.0f);
    for (const char* name : {"ButtonRule", "ButtonToMain", "ButtonSave", "ButtonLoad", "ButtonMute", "ButtonTurnText"})
    {
        const eng::Rect button = WorldRect(Driver().find(name));
        const eng::Vec2 centre(button.midX(), button.midY());
        // The rim is drawn inside the picture, some 25 px deep.
        EXPECT_GT(outside(centre), button.size.width * 0.5f + 40.0f) << name << " touches the rim";
        EXPECT_LE(button.maxY(), 600.0f);
        EXPECT_LE(button.maxX(), 1024.0f);
        EXPECT_GE(button.minY(), 0.0f);
    }
}

TEST_F(DiamondSceneTest, TheMainMenuOpensTheGame)
{
    m_driver->runScene(MxMainScene::newScene());
    m_driver->frames(2);
    ASSERT_TRUE(Driver().tapNode("ID_GAME_DIAMOND"));
    Driver().advance(1.5f);
    EXPECT_TRUE(Driver().find("MxDiamondScene"));
}

TEST_F(DiamondSceneTest, ScreenshotOfAGameInProgress)
{
    Start(true);
    if (!Driver().hasRenderer())
        GTEST_SKIP() << Driver().getWindowError();
    RunDiamond();
    PressStart();
    Move(Cell(2, 1), Cell(2, 2));
    Move(Cell(4, 5), Cell(4, 4));
    Move(Cell(1, 2), Cell(3, 2));
    Driver().advance(1.5f);
    Touch(Cell(5, 4));
    Driver().advance(0.3f);
    EXPECT_FALSE(Screenshot("diamond_play.png").empty());
}

TEST_F(DiamondSceneTest, ScreenshotOfTheWin)
{
    std::map<int, int> units = {{Cell(5, 3), 0x29}, {Cell(0, 0), 0x10}, {Cell(1, 0), 0x11}, {Cell(3, 3), 0x12}};
    const int goal[9] = {33, 34, 39, 40, 41, 45, 46, 47, 48};
    for (int i = 0; i < 9; ++i)
        units[goal[i]] = 0x20 + i;
    Start(true);
    if (!Driver().hasRenderer())
        GTEST_SKIP() << Driver().getWindowError();
    WritePosition(9, units);
    RunDiamond();
    LoadFromSlot(9);
    Driver().advance(1.1f);
    Move(Cell(5, 3), Cell(6, 3));
    const eng::Node* win = Driver().findVisible("WinPicture");
    ASSERT_NE(win, nullptr);
    EXPECT_GT(win->getOpacity(), 200);
    EXPECT_FALSE(Screenshot("diamond_win.png").empty());
}

} // namespace
} // namespace mxtest
