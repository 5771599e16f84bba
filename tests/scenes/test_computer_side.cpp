// Playing against the computer in the two-player board games and stone flicking, as a player
// does it: the side toggles, the computer's answer through the board, undo of both moves, saving
// while it thinks, leaving while it thinks, and computer against computer.

#include "test_board_fixture.h"

#include "baduk/MxBadukScene.h"
#include "checker/MxCheckerScene.h"
#include "diamond/MxDiamondScene.h"
#include "five/MxFiveScene.h"
#include "hit_stone/MxHitStoneScene.h"
#include "kor/MxKorScene.h"
#include "usa/MxUsaScene.h"
#include "reversi/MxReversiRule.h"
#include "reversi/MxReversiScene.h"
#include "scene/MxComputerSearch.h"

#include "engine/render/Image.h"
#include "engine/ui/MenuItem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

namespace mxtest {
namespace {

// The position as the screen shows it, one character a point: '.', 'w' or 'b'. The stones are
// read in one pass over their layer, so a 19 x 19 board is read as fast as a small one.
std::string StonesOnScreen(const eng::TestDriver& driver, int points)
{
    std::string board(static_cast<size_t>(points), '.');
    const eng::Node* first = driver.find("WhiteStone_0");
    if (!first || !first->getParent())
        return board;
    for (const eng::Ptr<eng::Node>& node : first->getParent()->getChildren())
    {
        const std::string& name = node->getName();
        const bool white = name.rfind("WhiteStone_", 0) == 0;
        if ((!white && name.rfind("BlackStone_", 0) != 0) || node->getOpacity() != 255)
            continue;
        const int point = std::atoi(name.c_str() + 11);
        if (point >= 0 && point < points && board[static_cast<size_t>(point)] == '.')
            board[static_cast<size_t>(point)] = white ? 'w' : 'b';
    }
    return board;
}

// Pieces as the screen shows them: per piece code 16..47 its square as one character, '-' off the board.
std::string PiecesOnScreen(const eng::TestDriver& driver, const char* prefix, const eng::Vec2& origin,
                           const eng::Vec2& step)
{
    std::string board;
    for (int code = 16; code <= 47; ++code)
    {
        const eng::Node* piece = driver.find(prefix + std::to_string(code));
        if (!piece || !piece->isVisible())
        {
            board += '-';
            continue;
        }
        const int x = static_cast<int>(std::lround((piece->getPosition().x - origin.x) / step.x));
        const int y = static_cast<int>(std::lround((piece->getPosition().y - origin.y) / step.y));
        board += static_cast<char>('0' + x + 9 * y);
    }
    return board;
}

struct stComputerGame
{
    const char* name;
    std::function<eng::Ptr<eng::Scene>()> newScene;
    const char* slotPrefix;
    const char* settingsKey;
    int computerSide;          // the side the computer takes; the person moves first
    const char* computerSaveKey;
    // The person's first move: taps and the time of its animation.
    std::function<void(eng::TestDriver&)> personMove;
    std::function<std::string(const eng::TestDriver&)> board;
    // `after` is `before` with one legal move of the computer's side.
    std::function<bool(const std::string& before, const std::string& after)> isComputerMove;
    // From the computer's answer until the person may act again; empty: 1.7 s.
    std::function<void(eng::TestDriver&)> settle;
};

void PrintTo(const stComputerGame& game, std::ostream* out)
{
    *out << game.name;
}

bool IsReversiWhiteMove(const std::string& before, const std::string& after)
{
    MxReversiRule rule;
    int placed = -1;
    for (int t = 0; t < 64; ++t)
    {
        rule.SetUnit(t, before[t] == 'w' ? MxReversiRule::UNIT_WHITE
                        : before[t] == 'b' ? MxReversiRule::UNIT_BLACK
                                           : MxReversiRule::UNIT_EMPTY);
        if (before[t] == '.' && after[t] == 'w')
            placed = placed < 0 ? t : 99;
        else if (before[t] != after[t] && !(before[t] == 'b' && after[t] == 'w'))
            return false;
    }
    if (placed < 0 || placed >= 64)
        return false;
    rule.CheckMovableTile(MxReversiRule::UNIT_WHITE);
    return rule.GetTileBit(placed);
}

bool IsOneNewWhiteStone(const std::string& before, const std::string& after)
{
    int changed = 0;
    for (size_t p = 0; p < before.size(); ++p)
        if (before[p] != after[p])
        {
            if (before[p] != '.' || after[p] != 'w')
                return false;
            ++changed;
        }
    return changed == 1;
}

std::string ChessOnScreen(const eng::TestDriver& driver)
{
    return PiecesOnScreen(driver, "Piece_", eng::Vec2(267.0f, 55.0f), eng::Vec2(70.0f, 70.0f));
}

std::string KorOnScreen(const eng::TestDriver& driver)
{
    return PiecesOnScreen(driver, "Unit_", eng::Vec2(232.0f, 30.0f), eng::Vec2(70.0f, 60.0f));
}

// One piece of the computer's nation (codes 0x20..0x2F, or 0x10..0x1F) moved; one of the
// person's may have been taken (castling moves a rook too). A pass changes nothing.
bool IsPieceMoveOf(int nation, const std::string& before, const std::string& after, bool passAllowed)
{
    int moved = 0;
    for (int code = 16; code <= 47; ++code)
    {
        const size_t i = static_cast<size_t>(code - 16);
        if (before[i] == after[i])
            continue;
        const bool own = (code & 0xF0) == nation;
        if (own && after[i] != '-')
            ++moved;
        else if (own || after[i] != '-')
            return false;
    }
    return moved == 1 || moved == 2 || (passAllowed && moved == 0);
}

// One black piece moved (a white one may have been taken; castling moves a rook too).
bool IsBlackChessMove(const std::string& before, const std::string& after)
{
    return IsPieceMoveOf(0x20, before, after, false);
}

// The diamond board as the screen shows it: per piece (black 0..9, white 0..9) its cell.
std::string DiamondOnScreen(const eng::TestDriver& driver)
{
    std::string board;
    for (const char* prefix : {"BlackPiece_", "WhitePiece_"})
        for (int n = 0; n < 10; ++n)
        {
            const eng::Node* piece = driver.find(prefix + std::to_string(n));
            if (!piece || !piece->isVisible())
            {
                board += '-';
                continue;
            }
            const int sum = static_cast<int>(std::lround((piece->getPosition().x - 92.0f) / 70.0f));
            const int diff = static_cast<int>(std::lround((piece->getPosition().y - 300.0f) / 35.0f));
            board += static_cast<char>('0' + (sum - diff) / 2 + 7 * ((sum + diff) / 2));
        }
    return board;
}

// Exactly one white piece went elsewhere.
bool IsOneWhiteDiamondMove(const std::string& before, const std::string& after)
{
    int moved = 0;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
        {
            if (i < 10 || after[i] == '-')
                return false;
            ++moved;
        }
    return moved == 1;
}

// The stones as the screen shows them: per stone (black 0..4, white 0..4) its whole position,
// '-' when it is off the table.
std::string FlickStonesOnScreen(const eng::TestDriver& driver)
{
    std::string board;
    for (const char* prefix : {"BlackStone_", "WhiteStone_"})
        for (int i = 0; i < 5; ++i)
        {
            const eng::Node* stone = driver.find(prefix + std::to_string(i));
            if (!stone || stone->getOpacity() != 255)
                board += "-;";
            else
                board += std::to_string(static_cast<int>(stone->getPosition().x)) + "," +
                         std::to_string(static_cast<int>(stone->getPosition().y)) + ";";
        }
    return board;
}

std::vector<std::string> SplitStones(const std::string& board)
{
    std::vector<std::string> stones;
    size_t from = 0;
    for (size_t at = board.find(';'); at != std::string::npos; from = at + 1, at = board.find(';', from))
        stones.push_back(board.substr(from, at - from));
    return stones;
}

// White flicked: one of its stones on the table moved, and nothing off the table came back.
bool IsWhiteFlick(const std::string& before, const std::string& after)
{
    const std::vector<std::string> a = SplitStones(before);
    const std::vector<std::string> b = SplitStones(after);
    if (a.size() != 10 || b.size() != 10)
        return false;
    bool whiteMoved = false;
    for (size_t i = 0; i < 10; ++i)
    {
        if (a[i] == "-" && b[i] != "-")
            return false;
        whiteMoved = whiteMoved || (i >= 5 && a[i] != "-" && a[i] != b[i]);
    }
    return whiteMoved;
}

// Runs frames until the stones of the shot rest (the turn passes then).
void WaitForFlickRest(eng::TestDriver& driver)
{
    auto* scene = static_cast<MxHitStoneScene*>(driver.find("MxHitStoneScene"));
    for (int frame = 0; scene && frame < 60 * 15 && scene->IsShotMoving(); ++frame)
        driver.frames(1);
}

// Checkers as the screen shows it: per piece (black slots 0..11, white 0..11) its tile, '-' when gone.
std::string CheckersOnScreen(const eng::TestDriver& driver)
{
    std::string board;
    for (int colour : {0x50, 0x90})
        for (int slot = 0; slot < 12; ++slot)
        {
            const eng::Node* piece = driver.find("Piece_" + std::to_string(colour + slot));
            if (!piece || piece->getOpacity() == 0)
            {
                board += '-';
                continue;
            }
            const int x = static_cast<int>(std::lround((piece->getPosition().x - 267.0f) / 70.0f));
            const int y = static_cast<int>(std::lround((piece->getPosition().y - 55.0f) / 70.0f));
            board += static_cast<char>('0' + x + 8 * y);
        }
    return board;
}

// Exactly one white piece went elsewhere; black pieces stayed or were taken.
bool IsOneWhiteCheckersMove(const std::string& before, const std::string& after)
{
    int moved = 0;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
        {
            if (i < 12 ? after[i] != '-' : after[i] == '-')
                return false;
            moved += i < 12 ? 0 : 1;
        }
    return moved == 1;
}

const stComputerGame g_ComputerGames[] = {
    {"Go", [] { return MxBadukScene::newScene(); }, "save_baduk_slot", "baduk", 1, "computer_white",
     [](eng::TestDriver& driver) {
         driver.tap(eng::Vec2(242.0f + 30.0f * 3, 30.0f + 30.0f * 3));
         driver.advance(0.4f);
     },
     [](const eng::TestDriver& driver) { return StonesOnScreen(driver, 361); }, IsOneNewWhiteStone, {}},
    {"Reversi", [] { return MxReversiScene::newScene(); }, "save_reversi_slot", "reversi", 1, "computer_white",
     [](eng::TestDriver& driver) {
         driver.tap(eng::Vec2(267.0f + 70.0f * 4, 55.0f + 70.0f * 2));
         driver.advance(0.6f);
     },
     [](const eng::TestDriver& driver) { return StonesOnScreen(driver, 64); }, IsReversiWhiteMove, {}},
    {"Five", [] { return MxFiveScene::newScene(); }, "save_five_slot", "five", 1, "computer_white",
     [](eng::TestDriver& driver) {
         driver.tap(eng::Vec2(232.0f + 40.0f * 7, 20.0f + 40.0f * 7));
         driver.advance(0.4f);
     },
     [](const eng::TestDriver& driver) { return StonesOnScreen(driver, 225); }, IsOneNewWhiteStone, {}},
    {"Chess", [] { return MxUsaScene::newScene(); }, "save_chess_slot", "usa", 0, "computer_black",
     [](eng::TestDriver& driver) {
         driver.tap(eng::Vec2(267.0f + 70.0f * 4, 55.0f + 70.0f * 1));
         driver.frames(1);
         driver.tap(eng::Vec2(267.0f + 70.0f * 4, 55.0f + 70.0f * 3));
         driver.advance(1.0f);
     },
     ChessOnScreen, IsBlackChessMove, {}},
    {"KoreanChess", [] { return MxKorScene::newScene(); }, "save_jangy_slot", "kor", 1, "computer_han",
     [](eng::TestDriver& driver) {
         driver.tap(eng::Vec2(232.0f + 70.0f * 0, 30.0f + 60.0f * 6));
         driver.frames(1);
         driver.tap(eng::Vec2(232.0f + 70.0f * 1, 30.0f + 60.0f * 6));
         driver.advance(1.0f);
     },
     KorOnScreen, [](const std::string& before, const std::string& after) {
         return IsPieceMoveOf(0x10, before, after, false) && before != after;
     },
     {}},
    {"Checkers", [] { return MxCheckerScene::newScene(); }, "save_checker_slot", "checker", 1, "computer_white",
     [](eng::TestDriver& driver) {
         driver.tap(eng::Vec2(267.0f + 70.0f * 3, 55.0f + 70.0f * 5));
         driver.frames(1);
         driver.tap(eng::Vec2(267.0f + 70.0f * 4, 55.0f + 70.0f * 4));
         driver.advance(0.6f);
     },
     CheckersOnScreen, IsOneWhiteCheckersMove, {}},
    {"Diamond", [] { return MxDiamondScene::newScene(); }, "save_diamond_slot", "diamond", 1, "computer_white",
     [](eng::TestDriver& driver) {
         driver.tap(eng::Vec2(92.0f + 70.0f * 3, 300.0f + 35.0f * -1));
         driver.frames(1);
         driver.tap(eng::Vec2(92.0f + 70.0f * 4, 300.0f + 35.0f * 0));
         driver.advance(1.0f);
     },
     DiamondOnScreen, IsOneWhiteDiamondMove, {}},
    {"StoneFlicking", [] { return MxHitStoneScene::newScene(); }, "save_hitstone_slot", "hit_stone", 1, "computer_white",
     [](eng::TestDriver& driver) {
         // A gentle push of the lowest black stone to the right, clear of every other stone.
         driver.press(eng::Vec2(312.0f, 100.0f));
         driver.frames(1);
         driver.move(eng::Vec2(292.0f, 100.0f));
         driver.frames(1);
         driver.release(eng::Vec2(292.0f, 100.0f));
         driver.frames(1);
         WaitForFlickRest(driver);
     },
     FlickStonesOnScreen, IsWhiteFlick,
     [](eng::TestDriver& driver) {
         WaitForFlickRest(driver);
         driver.advance(0.6f);
     }},
};

class ComputerSideTest : public BoardSceneTest, public ::testing::WithParamInterface<stComputerGame>
{
protected:
    // Every search: at most 20 ms and two plies, its move handed over at its budget.
    static constexpr int kCapMs = 20;
    // From the start of the computer's turn: the board's delay, the search budget, a frame.
    static constexpr float kAnswerTime = 0.5f + kCapMs * 1.2f / 1000.0f + 0.05f + 0.05f;

    void SetUp() override
    {
        BoardSceneTest::SetUp();
        MxComputerSearch::SetTestCap(kCapMs, 2);
        MxOption::GetInstance()->Reset();
    }
    void TearDown() override
    {
        BoardSceneTest::TearDown();
        MxComputerSearch::SetTestCap(0, 0);
    }

    const stComputerGame& Game() const { return GetParam(); }

    void RunGame()
    {
        m_driver->runScene(Game().newScene().get());
        m_driver->frames(2);
    }

    int SeatShown(int side) const
    {
        auto* toggle = dynamic_cast<eng::MenuItemToggle*>(m_driver->find(side == 0 ? "ComputerSeat0" : "ComputerSeat1"));
        return toggle ? static_cast<int>(toggle->getSelectedIndex()) : -1;
    }

    // Taps the side's toggle until it shows `seat` (0 person, 1 easy .. 3 hard).
    void ChooseSeat(int side, int seat)
    {

        for (int i = 0; i < 4 && SeatShown(side) != seat; ++i)
            Tap(side == 0 ? "ComputerSeat0" : "ComputerSeat1");
        ASSERT_EQ(SeatShown(side), seat);
    }

    std::string Board() const { return Game().board(*m_driver); }
    bool IsThinking() const { return m_driver->findVisible("ComputerThinking") != nullptr; }

    // Advances until the thinking sign shows; false if it did not within `seconds`.
    bool AdvanceUntilThinking(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
        {
            if (IsThinking())
                return true;
            m_driver->frames(1);
        }
        return IsThinking();
    }

    // Advances until the board differs from `from`; the time it took, or -1.
    float AdvanceUntilChanged(const std::string& from, float seconds)
    {
        float t = 0.0f;
        for (; t < seconds; t += 1.0f / 60.0f)
        {
            if (Board() != from)
                return t;
            m_driver->frames(1);
        }
        return -1.0f;
    }

    std::string Slot(int slot) const
    {
        std::string file;
        MxSlotFile::MakeFileName(Game().slotPrefix, slot, file);
        return file;
    }

    // The person's move, then the computer's answer once its stones have settled.
    std::string PersonMoveAndAnswer(std::string& afterPerson)
    {
        Game().personMove(*m_driver);
        afterPerson = Board();
        EXPECT_TRUE(AdvanceUntilThinking(2.0f)) << "the screen shows that the computer thinks";
        const float took = AdvanceUntilChanged(afterPerson, 2.0f);
        EXPECT_GE(took, 0.0f) << "the computer answers";
        EXPECT_LT(took, kAnswerTime) << "within its budget";
        // Its pieces settle and the person's emblem slides in.
        if (Game().settle)
            Game().settle(*m_driver);
        else
            m_driver->advance(1.7f);
        EXPECT_FALSE(IsThinking());
        return Board();
    }
};

TEST_P(ComputerSideTest, TheComputerAnswersAPersonAndUndoTakesBackBoth)
{
    RunGame();
    EXPECT_EQ(SeatShown(0), 0) << "two people by default";
    EXPECT_EQ(SeatShown(1), 0);
    ChooseSeat(Game().computerSide, 1);
    PressStart();
    const std::string start = Board();
    std::string afterPerson;
    const std::string answered = PersonMoveAndAnswer(afterPerson);
    EXPECT_NE(afterPerson, start);
    EXPECT_TRUE(Game().isComputerMove(afterPerson, answered)) << afterPerson << "\n" << answered;
    EXPECT_EQ(MxOption::GetInstance()->GetComputerSeats(Game().settingsKey), Game().computerSide == 1 ? 4 : 1)
        << "the choice is kept in the settings";

    Tap("ID_CTRL_BACK");
    m_driver->advance(0.6f);
    EXPECT_EQ(Board(), start) << "the computer's reply and the person's move went back together";
    m_driver->advance(2.0f);
    EXPECT_EQ(Board(), start) << "the person is to move, the computer waits";
    EXPECT_FALSE(IsThinking());

    // The person moves again and the computer answers again.
    const std::string again = PersonMoveAndAnswer(afterPerson);
    EXPECT_TRUE(Game().isComputerMove(afterPerson, again));

    // The next scene of the game offers the last choice.
    RunGame();
    EXPECT_EQ(SeatShown(Game().computerSide), 1);
    EXPECT_EQ(SeatShown(1 - Game().computerSide), 0);
}

TEST_P(ComputerSideTest, UndoWhileTheComputerThinksTakesBackThePersonsMove)
{
    RunGame();
    ChooseSeat(Game().computerSide, 2);
    PressStart();
    const std::string start = Board();
    Game().personMove(*m_driver);
    ASSERT_TRUE(AdvanceUntilThinking(2.0f));
    Tap("ID_CTRL_BACK");
    EXPECT_FALSE(IsThinking()) << "the search stopped at once";
    m_driver->advance(2.0f);
    EXPECT_EQ(Board(), start) << "its result was never played";
}

TEST_P(ComputerSideTest, UndoWhileTheComputerThinksOfTheFirstMoveLetsItMove)
{
    // The computer takes the side that moves first; with nothing to take back, undo must not
    // stop its turn for good.
    RunGame();
    ChooseSeat(1 - Game().computerSide, 1);
    const std::string start = Board();
    Tap("ID_CTRL_START");
    ASSERT_TRUE(AdvanceUntilThinking(2.0f));
    Tap("ID_CTRL_BACK");
    EXPECT_TRUE(AdvanceUntilThinking(2.0f)) << "its turn begins again";
    ASSERT_GE(AdvanceUntilChanged(start, 2.0f), 0.0f) << "the computer moves";
    if (Game().settle)
        Game().settle(*m_driver);
    else
        m_driver->advance(1.7f);

    // Its first move taken back on the person's turn: the computer is to move and moves again.
    Tap("ID_CTRL_BACK");
    m_driver->advance(0.2f);
    EXPECT_EQ(Board(), start) << "its move went back";
    EXPECT_TRUE(AdvanceUntilThinking(2.0f)) << "its turn begins again";
    EXPECT_GE(AdvanceUntilChanged(start, 2.0f), 0.0f) << "the computer moves";
}

TEST_P(ComputerSideTest, ASaveWhileTheComputerThinksLoadsBackAndTheComputerMovesAgain)
{
    RunGame();
    ChooseSeat(Game().computerSide, 1);
    PressStart();
    Game().personMove(*m_driver);
    const std::string afterPerson = Board();
    ASSERT_TRUE(AdvanceUntilThinking(2.0f));
    SaveToSlot(1);
    eng::ValueMap saved;
    ASSERT_TRUE(MxSlotFile::Read(Slot(1), saved));
    ASSERT_TRUE(saved.count(Game().computerSaveKey));
    EXPECT_EQ(saved[Game().computerSaveKey].asInt(), 1);

    // The computer's move was held while the dialog was open and comes now.
    ASSERT_GE(AdvanceUntilChanged(afterPerson, 2.0f), 0.0f);
    m_driver->advance(1.0f);

    // Restarted as two people, the load brings back the computer side and its turn.
    Tap("ID_CTRL_RESTART");
    ChooseSeat(Game().computerSide, 0);
    LoadFromSlot(1);
    m_driver->frames(2);
    EXPECT_EQ(Board(), afterPerson) << "the position before the computer's move";
    EXPECT_EQ(SeatShown(Game().computerSide), 1);
    ASSERT_TRUE(AdvanceUntilThinking(2.0f)) << "loading resumes the computer's turn";
    ASSERT_GE(AdvanceUntilChanged(afterPerson, 2.0f), 0.0f);
    m_driver->advance(1.0f);
    EXPECT_TRUE(Game().isComputerMove(afterPerson, Board()));
}

TEST_P(ComputerSideTest, AFileWithoutComputerSidesLoadsAsTwoPeople)
{
    RunGame();
    PressStart();
    Game().personMove(*m_driver);
    m_driver->advance(1.0f);
    const std::string afterPerson = Board();
    SaveToSlot(2);
    eng::ValueMap saved;
    ASSERT_TRUE(MxSlotFile::Read(Slot(2), saved));
    saved.erase("computer_black");
    saved.erase("computer_white");
    saved.erase("computer_cho");
    saved.erase("computer_han");
    ASSERT_TRUE(MxSlotFile::Write(Slot(2), saved));

    Tap("ID_CTRL_RESTART");
    ChooseSeat(Game().computerSide, 3);
    LoadFromSlot(2);
    m_driver->advance(3.0f);
    EXPECT_EQ(SeatShown(0), 0);
    EXPECT_EQ(SeatShown(1), 0);
    EXPECT_FALSE(IsThinking());
    EXPECT_EQ(Board(), afterPerson) << "nobody moved for the person";
}

TEST_P(ComputerSideTest, LeavingWhileTheComputerThinksStopsTheSearch)
{
    RunGame();
    ChooseSeat(Game().computerSide, 3);
    PressStart();
    Game().personMove(*m_driver);
    ASSERT_TRUE(AdvanceUntilThinking(2.0f));
    m_driver->key(eng::KeyCode::Back);
    Tap("Ok");
    m_driver->advance(2.0f);
    // A new scene of the game plays on, with the last choice.
    RunGame();
    EXPECT_EQ(SeatShown(Game().computerSide), 3);
    EXPECT_FALSE(IsThinking());
}

INSTANTIATE_TEST_SUITE_P(Games, ComputerSideTest, ::testing::ValuesIn(g_ComputerGames),
                         [](const ::testing::TestParamInfo<stComputerGame>& info) { return std::string(info.param.name); });

class ComputerAgainstComputerTest : public BoardSceneTest
{
protected:
    void SetUp() override
    {
        BoardSceneTest::SetUp();
        MxComputerSearch::SetTestCap(5, 1);
        MxOption::GetInstance()->Reset();
    }
    void TearDown() override
    {
        BoardSceneTest::TearDown();
        MxComputerSearch::SetTestCap(0, 0);
    }
};

TEST_F(ComputerAgainstComputerTest, AReversiGameAtEasyRunsToItsEnd)
{
    m_driver->runScene(MxReversiScene::newScene().get());
    m_driver->frames(2);
    Tap("ComputerSeat0");
    Tap("ComputerSeat1");
    PressStart();
    auto* scene = static_cast<MxReversiScene*>(m_driver->find("MxReversiScene"));
    ASSERT_TRUE(scene);
    // At most 60 placements of about 1.6 s each.
    for (int step = 0; step < 200 && scene->GetPhase() != MxGameScene::ePhase::PHASE_GAME_OVER; ++step)
        m_driver->advance(1.0f);
    EXPECT_EQ(scene->GetPhase(), MxGameScene::ePhase::PHASE_GAME_OVER);
    const std::string board = StonesOnScreen(*m_driver, 64);
    EXPECT_GT(std::count(board.begin(), board.end(), 'w') + std::count(board.begin(), board.end(), 'b'), 10);
}

// Pixels in `box` (design units) of `image` that `wanted` accepts; `other`, when given, counts
// only those that also differ from it there.
int CountPixels(const eng::Image& image, const eng::Rect& box, const std::function<bool(const eng::Color4B&)>& wanted,
                const eng::Image* other = nullptr)
{
    const float scale = static_cast<float>(image.width) / 1024.0f;
    int count = 0;
    for (float y = box.minY(); y < box.maxY(); y += 1.0f)
        for (float x = box.minX(); x < box.maxX(); x += 1.0f)
        {
            const int px = static_cast<int>(x * scale);
            const int py = image.height - 1 - static_cast<int>(y * scale);
            if (px < 0 || py < 0 || px >= image.width || py >= image.height)
                continue;
            const eng::Color4B c = image.pixel(px, py);
            if (!wanted(c))
                continue;
            if (other)
            {
                const eng::Color4B o = other->pixel(px, py);
                if (std::abs(c.r - o.r) + std::abs(c.g - o.g) + std::abs(c.b - o.b) < 60)
                    continue;
            }
            ++count;
        }
    return count;
}

// The set-up's side toggle and the thinking sign, as drawn (Reversi's board for all).
class ComputerSideScreenTest : public ComputerAgainstComputerTest
{
};

TEST_F(ComputerSideScreenTest, TheSideToggleAndTheThinkingSignAreDrawn)
{
    Start(true);
    if (!m_driver->hasRenderer())
        GTEST_SKIP() << m_driver->getWindowError();
    MxComputerSearch::SetTestCap(20, 2);
    m_driver->runScene(MxReversiScene::newScene().get());
    m_driver->frames(2);
    const eng::Node* toggle = m_driver->find("ComputerSeat1");
    ASSERT_TRUE(toggle);
    const eng::Rect seatBox = WorldRect(toggle);
    const auto any = [](const eng::Color4B&) { return true; };
    const eng::Image person = m_driver->readPixels();
    ASSERT_FALSE(person.empty());
    Tap("ComputerSeat1");
    m_driver->frames(1);
    const eng::Image easy = m_driver->readPixels();
    EXPECT_GT(CountPixels(easy, seatBox, any, &person), 20) << "white's toggle shows its new entry";

    // The thinking sign is drawn in its warm yellow beside the board while the computer thinks,
    // and gone once it has moved.
    const auto yellow = [](const eng::Color4B& c) { return c.r > 200 && c.g > 160 && c.b < 170 && c.r > c.b + 60; };
    PressStart();
    m_driver->tap(eng::Vec2(267.0f + 70.0f * 4, 55.0f + 70.0f * 2));
    const eng::Node* thinking = nullptr;
    for (int frame = 0; frame < 120 && !thinking; ++frame)
    {
        m_driver->frames(1);
        thinking = m_driver->findVisible("ComputerThinking");
    }
    ASSERT_TRUE(thinking);
    const eng::Rect signBox = WorldRect(thinking);
    const eng::Image shown = m_driver->readPixels();
    m_driver->advance(2.0f);
    ASSERT_FALSE(m_driver->findVisible("ComputerThinking"));
    const eng::Image gone = m_driver->readPixels();
    EXPECT_GT(CountPixels(shown, signBox, yellow, &gone), 20) << "the sign's letters";
    EXPECT_LT(CountPixels(gone, signBox, yellow, &shown), 5);
}

} // namespace
} // namespace mxtest
