// Korean chess as two people play it on one device: the horse and elephant swaps before the
// start, moves and captures by touch, undo, refused touches, check, passing, the general's
// capture, the clocks, saved games and the screen.

#include "test_board_fixture.h"

#include "core/MxFactorySprite.h"
#include "engine/render/Sprite.h"
#include "kor/MxKorHistory.h"
#include "kor/MxKorRule.h"
#include "kor/MxKorScene.h"
#include "menus/MxMainScene.h"

#include <cmath>
#include <utility>

namespace mxtest {
namespace {

using Tile = std::pair<int, int>;
using Move = std::pair<Tile, Tile>;

constexpr int kHan = 16, kCho = 32;

// Cho opens the file of its left chariot and screens its cannon; the cannon takes a soldier,
// then the chariot takes another, comes down to row 1 with check and takes the general.
const Move kOpening[] = {
    {{0, 6}, {1, 6}}, // cho soldier aside
    {{2, 3}, {1, 3}}, // han soldier aside
    {{1, 7}, {1, 3}}, // cho cannon over its soldier takes the han soldier (28)
    {{8, 3}, {8, 4}}, // han soldier forward
    {{0, 9}, {0, 3}}, // cho chariot takes the han soldier (27)
};
const Move kToCheck[] = {
    {{8, 4}, {8, 5}}, // han soldier forward
    {{0, 3}, {0, 1}}, // cho chariot on row 1: check along the row
};
const Move kIgnoreCheck = {{6, 3}, {6, 4}};
const Move kTakeGeneral = {{0, 1}, {4, 1}};

class KorSceneTest : public BoardSceneTest
{
protected:
    MxKorScene* RunKor()
    {
        m_driver->runScene(MxKorScene::newScene());
        m_driver->frames(2);
        return static_cast<MxKorScene*>(m_driver->find("MxKorScene"));
    }

    static eng::Vec2 TilePosition(int x, int y) { return eng::Vec2(232.0f + 70.0f * x, 30.0f + 60.0f * y); }
    static eng::Vec2 TilePosition(const Tile& tile) { return TilePosition(tile.first, tile.second); }

    // The code of the piece the screen shows on a tile, 0 when none.
    int CodeAt(int x, int y) const
    {
        const eng::Vec2 at = TilePosition(x, y);
        for (int code = kHan; code < kHan + 32; ++code)
        {
            const eng::Node* unit = m_driver->find("Unit_" + std::to_string(code));
            if (unit && unit->getOpacity() > 0 && std::fabs(unit->getScale() - 1.0f) < 0.01f &&
                unit->getPosition().distance(at) < 0.5f)
                return code;
        }
        return 0;
    }

    // Captured pieces are shown at half size left of the board.
    bool IsShownCaptured(int code) const
    {
        const eng::Node* unit = m_driver->find("Unit_" + std::to_string(code));
        return unit && std::fabs(unit->getScale() - 0.5f) < 0.01f && unit->getPosition().x < 180.0f;
    }

    void TapTile(const Tile& tile)
    {
        m_driver->tap(TilePosition(tile));
        m_driver->frames(1);
    }

    // Select, move, the animation and the turn change.
    void Play(const Move& move)
    {
        TapTile(move.first);
        TapTile(move.second);
        m_driver->advance(1.1f);
    }

    template <size_t N> void PlayAll(const Move (&moves)[N])
    {
        for (const Move& move : moves)
            Play(move);
    }

    int MarkCount() const
    {
        int count = 0;
        for (int t = 0; t < 90; ++t)
        {
            const eng::Node* mark = m_driver->find("Mark_" + std::to_string(t));
            count += mark && mark->getOpacity() > 0 ? 1 : 0;
        }
        return count;
    }

    // The side whose emblem stands at its place (16 han, 32 cho; 0 when neither).
    int EmblemSide() const
    {
        MxFactorySprite* factory = MxFactorySprite::GetInstance();
        const eng::Sprite* han = factory->GetSprite("han_text.png");
        const eng::Sprite* cho = factory->GetSprite("cho_text.png");
        if (han && han->getOpacity() > 0 && (!cho || cho->getOpacity() == 0))
            return kHan;
        if (cho && cho->getOpacity() > 0 && (!han || han->getOpacity() == 0))
            return kCho;
        return 0;
    }

    std::string Text(const std::string& name) const { return m_driver->textOf(name); }
    static std::string Id(const char* id) { return MxStringMgr::GetInstance()->GetString(id); }

    static std::string KorSlot(int slot)
    {
        std::string file;
        MxSlotFile::MakeFileName("save_jangy_slot", slot, file);
        return file;
    }

    bool IsItemEnabled(const std::string& name) const
    {
        const auto* item = static_cast<const eng::MenuItem*>(m_driver->find(name));
        return item && item->isEnabled();
    }
};

TEST_F(KorSceneTest, TheMainMenuEntryOpensTheScene)
{
    m_driver->runScene(MxMainScene::newScene());
    m_driver->frames(2);
    ASSERT_TRUE(m_driver->tapNode("ID_GAME_KOR"));
    m_driver->advance(1.2f);
    ASSERT_NE(m_driver->find("MxKorScene"), nullptr);
    m_driver->frames(2);
    EXPECT_EQ(Text("SystemMessage"), Id("ID_MSG_START_CLICK"));
    EXPECT_FALSE(IsItemEnabled("ID_CTRL_BACK"));
    EXPECT_FALSE(IsItemEnabled("ID_CTRL_PASS"));
    EXPECT_TRUE(IsItemEnabled("ID_CTRL_START"));
    // The initial position, read off the screen.
    const int backRow9[] = {39, 35, 37, 33, 0, 34, 36, 38, 40};
    const int backRow0[] = {23, 21, 19, 17, 0, 18, 22, 20, 24};
    for (int x = 0; x < 9; ++x)
    {
        EXPECT_EQ(CodeAt(x, 9), backRow9[x]) << x;
        EXPECT_EQ(CodeAt(x, 0), backRow0[x]) << x;
    }
    EXPECT_EQ(CodeAt(4, 1), 16);
    EXPECT_EQ(CodeAt(4, 8), 32);
    EXPECT_EQ(EmblemSide(), kCho) << "cho moves first";
}

TEST_F(KorSceneTest, TheTurnMessageStandsBesideTheBoard)
{
    RunKor();
    const eng::Rect board = WorldRect(Driver().find("KorBoard"));
    const eng::Rect message = WorldRect(Driver().find("SystemMessage"));
    const eng::Rect menu = WorldRect(Driver().find("ID_CTRL_START"));
    EXPECT_GT(message.minX(), board.maxX()) << "clear of the board's right edge";
    EXPECT_LT(message.maxX(), menu.minX()) << "clear of the text menu";
}

TEST_F(KorSceneTest, ArrangementSwapsBeforeTheStartAndIsKeptForTheNextGame)
{
    RunKor();
    // Board touches wait for the start.
    TapTile({0, 6});
    EXPECT_EQ(MarkCount(), 0);

    Tap("ChoLeftArrange");
    Tap("ChoLeftArrange"); // still swapping: ignored
    m_driver->advance(0.6f);
    EXPECT_EQ(CodeAt(1, 9), 37);
    EXPECT_EQ(CodeAt(2, 9), 35);
    Tap("HanRightArrange");
    m_driver->advance(0.6f);
    Tap("HanLeftArrange");
    m_driver->advance(0.6f);
    Tap("HanLeftArrange");
    m_driver->advance(0.6f);
    EXPECT_EQ(CodeAt(6, 0), 20);
    EXPECT_EQ(CodeAt(7, 0), 22);
    EXPECT_EQ(CodeAt(1, 0), 21) << "swapped twice: back in place";

    PressStart();
    EXPECT_EQ(m_driver->findVisible("ChoRightArrange"), nullptr);
    EXPECT_TRUE(IsItemEnabled("ID_CTRL_PASS"));
    const uint8_t* rows = MxOption::GetInstance()->GetKorBackRows();
    EXPECT_EQ(rows[1], 37);
    EXPECT_EQ(rows[9 + 7], 22);
    // Where the button stood is now the board: the row stays as it is.
    m_driver->tap(eng::Vec2(512.0f + 176.0f, 540.0f));
    m_driver->advance(0.6f);
    EXPECT_EQ(CodeAt(6, 9), 36);
    EXPECT_EQ(CodeAt(7, 9), 38);

    // A new game starts from the remembered rows, and they can be changed again.
    Tap("ID_CTRL_RESTART");
    m_driver->advance(0.6f);
    EXPECT_EQ(CodeAt(1, 9), 37);
    EXPECT_EQ(CodeAt(6, 0), 20);
    EXPECT_NE(m_driver->findVisible("ChoLeftArrange"), nullptr);
    EXPECT_EQ(Text("SystemMessage"), Id("ID_MSG_START_CLICK"));
}

TEST_F(KorSceneTest, CannonAndChariotCapturesAndUndoRestoresBoth)
{
    RunKor();
    PressStart();
    TapTile({0, 6});
    EXPECT_EQ(MarkCount(), 2) << "a soldier on the edge: forward and one side";
    TapTile({0, 6}); // re-select
    Play(kOpening[0]);
    EXPECT_EQ(CodeAt(1, 6), 43);
    EXPECT_EQ(EmblemSide(), kHan);
    EXPECT_EQ(Text("SystemMessage"), Id("ID_TURN_IS_RED"));
    Play(kOpening[1]);
    // The cannon's targets: over its soldier, up to and including the han soldier.
    TapTile({1, 7});
    EXPECT_EQ(MarkCount(), 3);
    TapTile({1, 3});
    m_driver->advance(1.1f);
    EXPECT_EQ(CodeAt(1, 3), 41);
    EXPECT_TRUE(IsShownCaptured(28));
    EXPECT_GE(PlayedCount("sound/punch.mp3"), 1);
    Play(kOpening[3]);
    Play(kOpening[4]);
    EXPECT_EQ(CodeAt(0, 3), 39);
    EXPECT_EQ(CodeAt(0, 9), 0);
    EXPECT_TRUE(IsShownCaptured(27));
    EXPECT_EQ(PlayedCount("sound/punch.mp3"), 2);
    EXPECT_EQ(Text("HistoryText"), "[001]:[1,7]-[2,7]");

    Tap("ID_CTRL_BACK");
    EXPECT_EQ(CodeAt(0, 9), 39);
    EXPECT_EQ(CodeAt(0, 3), 27);
    EXPECT_FALSE(IsShownCaptured(27));
    EXPECT_TRUE(IsShownCaptured(28));
    EXPECT_EQ(EmblemSide(), kCho);
    Tap("ID_CTRL_BACK");
    Tap("ID_CTRL_BACK");
    EXPECT_EQ(CodeAt(1, 7), 41);
    EXPECT_EQ(CodeAt(1, 3), 28);
    EXPECT_FALSE(IsShownCaptured(28));
    EXPECT_EQ(EmblemSide(), kCho);
    // Play goes on from the restored position.
    Play(kOpening[2]);
    EXPECT_EQ(CodeAt(1, 3), 41);
}

TEST_F(KorSceneTest, RefusedTouchesShowTheLockSignAndKeepTheSelection)
{
    RunKor();
    PressStart();
    // Han's piece while cho is to move.
    TapTile({0, 3});
    EXPECT_GT(m_driver->find("LockSign")->getOpacity(), 200);
    EXPECT_EQ(PlayedCount("sound/lock.wav"), 1);
    EXPECT_EQ(MarkCount(), 0);
    m_driver->advance(1.1f);

    // The chariot cannot reach han's chariot: refused, the chariot stays selected.
    TapTile({0, 9});
    const int marks = MarkCount();
    EXPECT_EQ(marks, 2);
    TapTile({0, 0});
    EXPECT_EQ(PlayedCount("sound/lock.wav"), 2);
    EXPECT_EQ(MarkCount(), marks);
    EXPECT_EQ(m_driver->find("SelectRing")->getOpacity(), 255);
    // Another own piece re-selects; an empty tile out of reach clears the selection.
    TapTile({4, 8});
    EXPECT_GT(MarkCount(), 0);
    EXPECT_EQ(m_driver->find("SelectRing")->getPosition(), TilePosition(4, 8));
    TapTile({4, 4});
    EXPECT_EQ(MarkCount(), 0);
    EXPECT_EQ(m_driver->find("SelectRing")->getOpacity(), 0);
    EXPECT_EQ(CodeAt(0, 9), 39);
    EXPECT_EQ(CodeAt(4, 8), 32);
}

TEST_F(KorSceneTest, CheckIsAnnouncedAndTakingTheGeneralWins)
{
    RunKor();
    PressStart();
    PlayAll(kOpening);
    EXPECT_EQ(PlayedCount("sound/alert.mp3"), 0);
    Play(kToCheck[0]);
    TapTile(kToCheck[1].first);
    TapTile(kToCheck[1].second);
    m_driver->advance(0.6f);
    EXPECT_EQ(PlayedCount("sound/alert.mp3"), 1);
    EXPECT_GT(m_driver->find("Jangun")->getOpacity(), 200);
    EXPECT_GT(m_driver->find("Jangun")->getScale(), 1.0f);
    m_driver->advance(2.0f);
    EXPECT_EQ(m_driver->find("Jangun")->getOpacity(), 0);
    Play(kIgnoreCheck);
    TapTile(kTakeGeneral.first);
    TapTile(kTakeGeneral.second);
    m_driver->advance(1.5f);
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 1);
    m_driver->advance(0.6f); // the winner's emblem reaches the centre
    EXPECT_GT(m_driver->find("WinPicture")->getOpacity(), 200);
    EXPECT_TRUE(IsShownCaptured(16));
    EXPECT_EQ(MxFactorySprite::GetInstance()->GetSprite("cho_text.png")->getPosition(), eng::Vec2(512.0f, 300.0f));
    m_driver->advance(4.0f);

    // The game is over: the board takes no move, not even a pass.
    TapTile({0, 3});
    EXPECT_EQ(MarkCount(), 0);
    Tap("ID_CTRL_PASS");
    EXPECT_EQ(Text("HistoryText"), "[001]:[1,7]-[2,7]");

    // Undo brings the general back and play goes on.
    Tap("ID_CTRL_BACK");
    EXPECT_EQ(CodeAt(4, 1), 16);
    EXPECT_EQ(CodeAt(0, 1), 39);
    EXPECT_FALSE(IsShownCaptured(16));
    TapTile({4, 1});
    EXPECT_EQ(MarkCount(), 0) << "han is not to move";
    TapTile({0, 1});
    EXPECT_GT(MarkCount(), 0);
}

TEST_F(KorSceneTest, PassFollowsTheMatchRule)
{
    RunKor();
    PressStart();
    Tap("ID_CTRL_PASS"); // cho passes on an empty history
    m_driver->advance(1.1f);
    EXPECT_EQ(EmblemSide(), kHan);
    EXPECT_FALSE(m_driver->find("LastMoveMarker")->isVisible());
    Tap("ID_CTRL_PASS"); // a pass after a pass
    EXPECT_EQ(Text("SystemMessage"), Id("ID_STR_DISABLE_PASS"));
    EXPECT_EQ(EmblemSide(), kHan);
    Play({{0, 3}, {0, 4}});
    EXPECT_TRUE(m_driver->find("LastMoveMarker")->isVisible());
    Tap("ID_CTRL_PASS");
    m_driver->advance(1.1f);
    EXPECT_EQ(EmblemSide(), kHan) << "pass, move, pass";

    // Undo of a pass takes back only the pass.
    Tap("ID_CTRL_BACK");
    EXPECT_EQ(EmblemSide(), kCho);
    EXPECT_EQ(CodeAt(0, 4), 27);
}

TEST_F(KorSceneTest, TheHistoryColumnKeepsTheLastNineLines)
{
    MxKorScene* scene = RunKor();
    PressStart();
    const Move hanMoves[] = {{{2, 3}, {2, 4}}, {{4, 3}, {4, 4}}, {{6, 3}, {6, 4}}, {{8, 3}, {8, 4}}, {{0, 3}, {0, 4}}};
    for (const Move& move : hanMoves)
    {
        Tap("ID_CTRL_PASS");
        m_driver->advance(1.1f);
        Play(move);
    }
    auto lines = [scene] {
        std::vector<std::string> texts;
        for (const auto& child : scene->getChildren())
            if (child->getName() == "HistoryText")
                texts.push_back(static_cast<const eng::Label*>(child.get())->getString());
        return texts;
    };
    std::vector<std::string> shown = lines();
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown.front(), "[002]:[3,4]-[3,5]");
    EXPECT_EQ(shown.back(), "[010]:[1,4]-[1,5]");
    EXPECT_EQ(shown[2], "[004]:[5,4]-[5,5]");
    EXPECT_EQ(m_driver->find("HistoryText")->getOpacity(), 0) << "the column is kept out of sight";
    // Undo rebuilds the column from the last eight entries.
    Tap("ID_CTRL_BACK");
    shown = lines();
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown.front(), "[002]:[3,4]-[3,5]");
    EXPECT_EQ(shown.back(), "[009]:[1,1]-[1,1]") << "a pass";
}

TEST_F(KorSceneTest, RunningOutOfTimeAnnouncesTheOtherSide)
{
    RunKor();
    // A saved game in which cho, to move, is in the last two seconds of a one-minute countdown.
    eng::ValueMap values;
    values["time"] = eng::Value("2026-1-1 0:0:0");
    values["limit_control_remain"] = eng::Value(1);
    values["limit_control_countdown"] = eng::Value(1);
    values["limit_cho_remain"] = eng::Value(0.0f);
    values["limit_cho_countdown"] = eng::Value(2.0f);
    values["limit_han_remain"] = eng::Value(300.0f);
    values["limit_han_countdown"] = eng::Value(60.0f);
    ASSERT_TRUE(MxSlotFile::Write(KorSlot(4), values));
    LoadFromSlot(4);
    EXPECT_EQ(Text("TimeLabel0").substr(0, 4), "00:0");
    m_driver->advance(1.0f);
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 0);
    m_driver->advance(1.5f);
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 1);
    m_driver->advance(0.6f); // the winner's emblem reaches the centre
    EXPECT_EQ(Text("TimeLabel0"), "00:00 (0)");
    EXPECT_EQ(Text("TimeLabel1"), "05:00 (1)") << "han's clock stood still";
    const eng::Sprite* han = MxFactorySprite::GetInstance()->GetSprite("han_text.png");
    EXPECT_EQ(han->getOpacity(), 255);
    EXPECT_LT(han->getPosition().distance(eng::Vec2(512.0f, 300.0f)), 1.0f);
    // No more moves once the clock is out.
    TapTile({0, 6});
    EXPECT_EQ(MarkCount(), 0);
}

TEST_F(KorSceneTest, SaveAndLoadAGameInProgress)
{
    RunKor();
    Tap("TimeLimitToggle"); // 10 minutes
    PressStart();
    PlayAll(kOpening);
    m_driver->advance(30.0f); // han thinks
    const std::string hanClock = Text("TimeLabel1");
    const std::string choClock = Text("TimeLabel0");
    SaveToSlot(2);
    EXPECT_FALSE(IsDialogOpen());

    eng::ValueMap saved;
    ASSERT_TRUE(MxSlotFile::Read(KorSlot(2), saved));
    ASSERT_EQ(saved["tile"].asValueVector().size(), 90u);
    EXPECT_EQ(saved["tile"].asValueVector()[3 * 9].asInt(), 39);
    ASSERT_EQ(saved["turn"].asValueVector().size(), 5u);
    // Origin, destination, moving code, captured code from the low byte up.
    EXPECT_EQ(saved["turn"].asValueVector()[2].asInt(), (1 + 9 * 7) | (1 + 9 * 3) << 8 | 41 << 16 | 28 << 24);
    EXPECT_EQ(saved["limit_control_remain"].asInt(), 1);
    EXPECT_LT(saved["limit_han_remain"].asFloat(), 600.0f - 29.0f);
    EXPECT_FALSE(saved["time"].asString().empty());

    Tap("ID_CTRL_RESTART");
    m_driver->advance(0.6f);
    EXPECT_EQ(CodeAt(0, 9), 39);
    LoadFromSlot(2);
    EXPECT_EQ(Text("SystemMessage").find(Id("ID_LOAD_SLOT").substr(0, 4)), 0u);
    EXPECT_EQ(CodeAt(0, 3), 39);
    EXPECT_EQ(CodeAt(1, 3), 41);
    EXPECT_EQ(CodeAt(0, 9), 0);
    EXPECT_TRUE(IsShownCaptured(27));
    EXPECT_TRUE(IsShownCaptured(28));
    EXPECT_EQ(EmblemSide(), kHan);
    EXPECT_EQ(Text("TimeLabel1"), hanClock);
    EXPECT_EQ(Text("TimeLabel0"), choClock);
    EXPECT_EQ(m_driver->findVisible("ChoLeftArrange"), nullptr);
    EXPECT_EQ(m_driver->findVisible("ID_CTRL_START"), nullptr);
    EXPECT_FALSE(static_cast<eng::MenuItem*>(Driver().find("TimeLimitToggle"))->isEnabled());
    // Han's clock runs on from the saved time, and play continues.
    m_driver->advance(2.0f);
    EXPECT_NE(Text("TimeLabel1"), hanClock);
    Play(kToCheck[0]);
    EXPECT_EQ(CodeAt(8, 5), 31);
    EXPECT_EQ(EmblemSide(), kCho);
}

TEST_F(KorSceneTest, ScreenshotOfAGameInProgress)
{
    Start(true);
    if (!Driver().hasRenderer())
        GTEST_SKIP() << Driver().getWindowError();
    RunKor();
    Tap("ChoLeftArrange");
    m_driver->advance(0.2f);
    EXPECT_FALSE(Screenshot("kor_arrange.png").empty());
    m_driver->advance(0.5f);
    PressStart();
    // The opening comes from a saved game of the same moves on the arranged board.
    SaveToSlot(5);
    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(KorSlot(5), values));
    std::vector<int> arranged;
    for (const eng::Value& tile : values["tile"].asValueVector())
        arranged.push_back(tile.asInt());
    MxKorRule rule;
    ASSERT_TRUE(rule.SetTileUnit(arranged));
    eng::ValueVector turns;
    std::vector<Move> moves(std::begin(kOpening), std::end(kOpening));
    moves.push_back(kToCheck[0]);
    for (const Move& move : moves)
    {
        MxKorHistory::stElement element;
        element.from = static_cast<uint8_t>(move.first.first + 9 * move.first.second);
        element.to = static_cast<uint8_t>(move.second.first + 9 * move.second.second);
        element.unit = rule.GetUnit(element.from);
        ASSERT_TRUE(rule.CheckMovableTile(element.from));
        ASSERT_TRUE(rule.PlayTurn(element.from, element.to, element.captured));
        turns.emplace_back(element.ToInteger());
    }
    eng::ValueVector tiles;
    for (int t = 0; t < MX_KOR_TILES; ++t)
        tiles.emplace_back(static_cast<int>(rule.GetUnit(t)));
    values["tile"] = eng::Value(tiles);
    values["turn"] = eng::Value(turns);
    ASSERT_TRUE(MxSlotFile::Write(KorSlot(5), values));
    LoadFromSlot(5);
    m_driver->advance(1.1f);
    ASSERT_EQ(CodeAt(0, 3), 39) << "the chariot stands where the played opening puts it";
    TapTile({0, 3});
    m_driver->advance(0.3f);
    EXPECT_FALSE(Screenshot("kor_play.png").empty());
    TapTile(kToCheck[1].second);
    m_driver->advance(0.65f);
    EXPECT_FALSE(Screenshot("kor_check.png").empty());
}

} // namespace
} // namespace mxtest
