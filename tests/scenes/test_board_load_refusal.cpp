// Damaged saved games of the two-player board games, loaded as a player loads them: each is
// refused whole with a message and a log line, the file stays as it was, and the game in play
// goes on unchanged (saved again, it gives the same keys as before the load).

#include "test_board_fixture.h"

#include "core/MxSaveData.h"
#include "core/MxSceneRegistry.h"
#include "five/MxFiveScene.h"

#include "engine/platform/Log.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <functional>
#include <sstream>

namespace mxtest {
namespace {

using Edit = std::function<void(MxSaveData&)>;

// Keeps the order of the list. A key the save lacks gives an empty list, so the size checks in the
// tests below also fail when the key is missing.
std::vector<long long> IntsOf(const MxSaveData& data, const std::string& key)
{
    std::vector<long long> out;
    if (const MxSaveValue* value = data.Find(key))
        for (const MxSaveValue& v : value->GetList())
            out.push_back(v.GetInteger());
    return out;
}

// An index past the end leaves the list as it was, so the copy in slot 2 would be undamaged and
// the case would prove nothing. That is why the tests check how many turns were recorded before
// they edit "turn" at index 1 or 2.
Edit SetListEntry(const std::string& key, size_t index, long long value)
{
    // Captures by value: the edit runs inside ExpectRefused, long after key has gone out of scope.
    return [=](MxSaveData& d) {
        std::vector<long long> list = IntsOf(d, key);
        if (index < list.size())
            list[index] = value;
        d.SetIntList(key, list);
    };
}

// Each test calls RunGame, makes a few moves by touch so that the save holds a history, then hands
// its list of damages to ExpectRefused. Slot 1 holds the good game, slot 2 the damaged copy and
// slot 3 the game as saved again after the refusal.
class BoardLoadRefusalTest : public BoardSceneTest
{
protected:
    // Must come before any slot helper, since File builds its names from the prefix kept here. The
    // two frames let the scene enter before it is looked up by name.
    void RunGame(const std::string& sceneName, const std::string& prefix)
    {
        m_prefix = prefix;
        m_driver->runScene(MxSceneRegistry::GetInstance()->Create(sceneName));
        m_driver->frames(2);
        ASSERT_NE(m_driver->find(sceneName), nullptr);
        // Only lines of level Warning are kept, so a refusal logged at another level counts as no
        // log line.
        eng::Log::setObserver([this](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Warning)
                m_warnings.push_back(line);
        });
    }

    void TearDown() override
    {
        // The observer holds a pointer to this fixture. Left in place, a log line written after
        // the test would push into a destroyed m_warnings.
        eng::Log::setObserver({});
        BoardSceneTest::TearDown();
    }

    // Gives the bare file name, which MxSlotFile::Read and Write take. Raw access through Bytes or
    // a stream needs MxSlotFile::GetPath around it.
    std::string File(int slot) const
    {
        std::string file;
        MxSlotFile::MakeFileName(m_prefix.c_str(), slot, file);
        return file;
    }

    // Saves through the dialog as a player does. The caption must match the button's text, so slot
    // 3 is looked up as "SLOT 03".
    void SaveSlot(int slot)
    {
        Tap("ButtonSave");
        char caption[16];
        std::snprintf(caption, sizeof caption, "SLOT %02d", slot);
        Tap(caption);
        // ExpectRefused saves to slot 3 once per case, so from the second case on the slot is in
        // use and the question has to be answered.
        if (m_driver->findVisible("OverwriteBox")) // a used slot asks first
            Tap("MxSaveLoadDlg/OverwriteBox/MsgButtons/Ok");
        m_driver->frames(2);
    }

    // Does not check the outcome, because a refusal is an expected result here; callers read
    // "SystemMessage" or the board afterwards.
    void LoadSlot(int slot)
    {
        Tap("ButtonLoad");
        char caption[16];
        std::snprintf(caption, sizeof caption, "SLOT %02d", slot);
        Tap(caption);
        m_driver->frames(2);
    }

    // Uses EXPECT rather than ASSERT because an ASSERT cannot stand in a function that returns a
    // value. After a failed read the caller gets whatever data then holds.
    MxSaveData ReadSlot(int slot) const
    {
        MxSaveData data;
        std::string error;
        EXPECT_TRUE(MxSlotFile::Read(File(slot), data, error)) << error;
        // The save time differs between two saves of the same game, so it is blanked to let
        // ExpectRefused compare all the values at once.
        data.Set("time", MxSaveValue());
        return data;
    }

    // Overwrites slot 1. The tests use it to confirm that their touches really became recorded
    // turns.
    MxSaveData ReadSlotAfterSave()
    {
        SaveSlot(1);
        return ReadSlot(1);
    }

    // Binary mode keeps line ends as they are, so a comparison sees each changed byte. A file that
    // cannot be opened gives an empty string.
    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // The game in play is saved in slot 1; each damaged copy goes to slot 2 and is loaded.
    // `byteCases` damage the file's bytes (truncation, garbage) instead of its keys.
    void ExpectRefused(const std::vector<std::pair<const char*, Edit>>& cases,
                       const std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>>&
                           byteCases = {})
    {
        // This save is the reference for the whole run: the damaged copies are made from it, and
        // the game in play is compared with it after each refusal.
        SaveSlot(1);
        const MxSaveData before = ReadSlot(1);
        const std::string good = Bytes(MxSlotFile::GetPath(File(1)));
        const std::string refused = MxStringMgr::GetInstance()->GetString("ID_LOAD_REFUSED");
        // The slot number splits the message text, and without the placeholder the substr below
        // would take the whole text.
        ASSERT_NE(refused.find("%02d"), std::string::npos);
        // Only the part up to and including the slot number is compared; wording after it may
        // change freely.
        const std::string expected = refused.substr(0, refused.find("%02d")) + "02";
        // Key edits and byte edits both become plain functions that write slot 2, so one loop
        // checks the two kinds alike.
        std::vector<std::pair<const char*, std::function<void()>>> writes;
        for (const auto& c : cases)
            writes.emplace_back(c.first, [this, c] {
                // Starts again from the good save for each case, so damages do not add up and a
                // refusal belongs to the one named.
                MxSaveData damaged = ReadSlot(1);
                c.second(damaged);
                ASSERT_TRUE(MxSlotFile::Write(File(2), damaged)) << c.first;
            });
        for (const auto& c : byteCases)
            writes.emplace_back(c.first, [this, c, good] {
                // Goes round MxSlotFile, because a cut or garbled file cannot be made by setting
                // keys. Truncating drops what the previous case left in slot 2.
                std::ofstream(MxSlotFile::GetPath(File(2)), std::ios::binary | std::ios::trunc) << c.second(good);
            });
        for (const auto& c : writes)
        {
            c.second();
            // Taken after the damage and before the load, so the later comparison shows whether
            // loading rewrote or repaired the file.
            const std::string bytes = Bytes(MxSlotFile::GetPath(File(2)));
            // Drops lines from earlier cases and saves; a warning found below must then come from
            // this load.
            m_warnings.clear();
            LoadSlot(2);
            // rfind with position 0 returns 0 only if the message starts with the expected text.
            EXPECT_EQ(m_driver->textOf("SystemMessage").rfind(expected, 0), 0u)
                << c.first << ": " << m_driver->textOf("SystemMessage");
            EXPECT_FALSE(m_warnings.empty()) << c.first << ": no log line";
            EXPECT_EQ(Bytes(MxSlotFile::GetPath(File(2))), bytes) << c.first << ": the file changed";
            SaveSlot(3);
            // Compares all keys except the blanked time, so even a half-applied load shows up,
            // such as a new board with the old turn list.
            EXPECT_TRUE(ReadSlot(3).GetValues() == before.GetValues()) << c.first << ": the game in play changed";
        }
        // The game's own file still loads.
        LoadSlot(1);
        EXPECT_NE(m_driver->textOf("SystemMessage").find("01"), std::string::npos);
        // Dropping the last two characters removes the "02", leaving the opening of the refusal
        // text for any slot.
        EXPECT_EQ(m_driver->textOf("SystemMessage").rfind(expected.substr(0, expected.size() - 2), 0), std::string::npos);
    }

    std::string m_prefix;
    // Filled by the observer set in RunGame and emptied before each damaged load.
    std::vector<std::string> m_warnings;
};

TEST_F(BoardLoadRefusalTest, FiveInARow)
{
    RunGame("MxFiveScene", "save_five_slot");
    PressStart();
    // With cells at 232 + 40 * x, 20 + 40 * y these are 7,7, then 8,8, then 6,7. Cell 0 stays
    // empty, so a stone code written there contradicts the three moves.
    for (const eng::Vec2& at : {eng::Vec2(512.0f, 300.0f), eng::Vec2(552.0f, 340.0f), eng::Vec2(472.0f, 300.0f)})
    {
        m_driver->tap(at);
        m_driver->advance(0.9f);
    }
    ExpectRefused({
        {"short tile list", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(100, 0)); }},
        {"code out of range", SetListEntry("tile", 0, 7)},
        {"board disagrees with the moves", SetListEntry("tile", 0, 2)},
        {"move word out of range", SetListEntry("turn", 1, 1 + 256 * 300)},
        {"100,000 turns", [](MxSaveData& d) { d.SetIntList("turn", std::vector<long long>(100000, 2)); }},
        {"option as text", [](MxSaveData& d) { d.SetText("white_33", "yes"); }},
    });
}

TEST_F(BoardLoadRefusalTest, FiveInARowSavedAfterItsWinLoadsFinished)
{
    RunGame("MxFiveScene", "save_five_slot");
    PressStart();
    // Black on the bottom row, white on row 5.
    for (int x = 0; x < 5; ++x)
    {
        m_driver->tap(eng::Vec2(232.0f + 40.0f * x, 20.0f));
        m_driver->advance(0.9f);
        // Black's fifth stone at x = 4 completes the row, so white answers only the first four.
        if (x < 4)
        {
            m_driver->tap(eng::Vec2(232.0f + 40.0f * x, 220.0f));
            m_driver->advance(0.9f);
        }
    }
    m_driver->advance(5.0f);
    SaveSlot(1);
    // A fresh game clears the finished one, so the win line and picture checked below must come
    // from the load.
    Tap("ID_CTRL_RESTART");
    PressStart();
    LoadSlot(1);
    m_driver->advance(1.5f);
    EXPECT_NE(m_driver->findVisible("WinMarker_0"), nullptr) << "the win line is shown";
    ASSERT_NE(m_driver->find("WinPicture"), nullptr);
    EXPECT_GT(m_driver->find("WinPicture")->getOpacity(), 0) << "the win picture is shown";
    // The board is closed: a touch puts no stone.
    m_driver->advance(4.0f);
    m_driver->tap(eng::Vec2(232.0f + 40.0f * 10, 20.0f + 40.0f * 10));
    m_driver->advance(0.9f);
    const eng::Node* white = m_driver->find("WhiteStone_" + std::to_string(10 + 15 * 10));
    const eng::Node* black = m_driver->find("BlackStone_" + std::to_string(10 + 15 * 10));
    // A stone node may be missing or present but fully transparent; both mean that no stone lies
    // on cell 10 + 15 * 10 = 160.
    EXPECT_TRUE((!white || white->getOpacity() == 0) && (!black || black->getOpacity() == 0));
}

TEST_F(BoardLoadRefusalTest, Reversi)
{
    RunGame("MxReversiScene", "save_reversi_slot");
    PressStart();
    for (const eng::Vec2& at : {eng::Vec2(267.0f + 70.0f * 4, 55.0f + 70.0f * 2), eng::Vec2(267.0f + 70.0f * 5, 55.0f + 70.0f * 2)})
    {
        m_driver->tap(at);
        m_driver->advance(1.1f);
    }
    ASSERT_EQ(IntsOf(ReadSlotAfterSave(), "turn").size(), 2u);
    // The cell sits above the low byte of a turn word: 256 * 70 names cell 70, past the last cell
    // 63, and 256 * 0 names the corner, which touches no disc this early.
    ExpectRefused({
        {"63-entry board", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(63, 0)); }},
        {"code out of range", SetListEntry("tile", 0, 9)},
        {"board disagrees with the placements", SetListEntry("tile", 0, 1)},
        {"placement off the board", SetListEntry("turn", 1, 1 + 256 * 70)},
        {"placement that brackets nothing", SetListEntry("turn", 1, 1 + 256 * 0)},
        {"100,000 turns", [](MxSaveData& d) { d.SetIntList("turn", std::vector<long long>(100000, 2)); }},
        {"computer side of no level", [](MxSaveData& d) { d.SetInt("computer_white", 7); }},
        {"computer side as text", [](MxSaveData& d) { d.SetText("computer_black", "hard"); }},
    });
}

TEST_F(BoardLoadRefusalTest, DiamondGame)
{
    RunGame("MxDiamondScene", "save_diamond_slot");
    PressStart();
    // The 7 by 7 board stands on its corner: x + y runs across and y - x runs up. Cell 9 is x 2, y
    // 1, so it lies at 302,265; cell 16 is x 2, y 2, at 372,300.
    auto at = [](int cell) {
        const int x = cell % 7;
        const int y = cell / 7;
        return eng::Vec2(92.0f + 70.0f * static_cast<float>(x + y), 300.0f + 35.0f * static_cast<float>(y - x));
    };
    m_driver->tap(at(2 + 7 * 1));
    m_driver->frames(1);
    m_driver->tap(at(2 + 7 * 2));
    m_driver->advance(1.6f);
    ASSERT_EQ(IntsOf(ReadSlotAfterSave(), "turn").size(), 1u);
    // The move played went from cell 9 to 16. The altered turn word still starts at 9 but ends at
    // 30, where the board shows no such move.
    ExpectRefused({
        {"short tile list", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(48, 0)); }},
        {"code out of range", SetListEntry("tile", 30, 0x99)},
        {"a piece twice", SetListEntry("tile", 30, 0x20)},
        {"a move the board does not show", SetListEntry("turn", 0, 9 | (30 << 8) | (0x22 << 16))},
        {"move word out of range", SetListEntry("turn", 0, 1LL << 40)},
        {"100,000 turns", [](MxSaveData& d) { d.SetIntList("turn", std::vector<long long>(100000, 0)); }},
    });
}

TEST_F(BoardLoadRefusalTest, Checkers)
{
    RunGame("MxCheckerScene", "save_checker_slot");
    PressStart();
    auto at = [](int x, int y) { return eng::Vec2(267.0f + 70.0f * x, 55.0f + 70.0f * y); };
    // Black 3,5 to 4,4; white 2,2 to 3,3; black jumps it to 2,2.
    for (const auto& move : {std::make_pair(at(3, 5), at(4, 4)), std::make_pair(at(2, 2), at(3, 3)),
                             std::make_pair(at(4, 4), at(2, 2))})
    {
        m_driver->tap(move.first);
        m_driver->frames(1);
        m_driver->tap(move.second);
        m_driver->advance(1.6f);
    }
    ASSERT_EQ(IntsOf(ReadSlotAfterSave(), "turn").size(), 3u);
    // The altered third turn packs cells 36 and 29, six bits apart. Black's jump really went from
    // 4 + 8 * 4 = 36 to 2 + 8 * 2 = 18, so the move and the board disagree.
    ExpectRefused(
        {
            {"63-entry board", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(63, 0)); }},
            {"board entry as text", [](MxSaveData& d) {
                 // Rebuilds the list by hand because SetIntList can write only integers; the other
                 // entries stay valid, so the one text entry is the sole damage.
                 MxSaveValue::List list = d.Find("tile")->GetList();
                 list[5] = MxSaveValue("x");
                 d.Set("tile", MxSaveValue(list));
             }},
            {"code out of range", SetListEntry("tile", 1, 300)},
            {"code of no piece", SetListEntry("tile", 1, 0x40 | 0x10 | 13)},
            {"a piece twice", [](MxSaveData& d) {
                 std::vector<long long> t = IntsOf(d, "tile");
                 t[1] = t[0];
                 d.SetIntList("tile", t);
             }},
            {"a move the board does not show", SetListEntry("turn", 2, 36 | (29 << 6))},
            {"a chain mark after a plain move", SetListEntry("turn", 1, 0)},
            {"move word out of range", SetListEntry("turn", 0, 1LL << 30)},
            {"turn as text", [](MxSaveData& d) { d.SetText("turn", "x"); }},
            {"100,000 turns", [](MxSaveData& d) { d.SetIntList("turn", std::vector<long long>(100000, 0)); }},
        },
        {
            {"truncated file", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
            {"garbage", [](const std::string&) { return std::string("\x01\xff<plist><dict><key>tile"); }},
        });
}

// The time-limit keys every board game with clocks shares.
std::vector<std::pair<const char*, Edit>> ClockCases(const std::string& side)
{
    const std::string remain = "limit_" + side + "_remain";
    // The entry and countdown keys are common to both sides, while the remaining time is stored
    // per side. NaN needs its own case because it compares false with any limit, so a plain "below
    // or above" check lets it pass.
    return {
        {"time-limit entry 7", [](MxSaveData& d) { d.SetInt("limit_control_remain", 7); }},
        {"time-limit entry -1", [](MxSaveData& d) { d.SetInt("limit_control_remain", -1); }},
        {"countdown entry 7", [](MxSaveData& d) { d.SetInt("limit_control_countdown", 7); }},
        {"huge remaining time", [=](MxSaveData& d) { d.SetReal(remain, 1e30); }},
        {"infinite remaining time", [=](MxSaveData& d) { d.SetReal(remain, std::numeric_limits<double>::infinity()); }},
        {"NaN remaining time", [=](MxSaveData& d) { d.SetReal(remain, std::nan("")); }},
        {"negative remaining time", [=](MxSaveData& d) { d.SetReal(remain, -30.0); }},
    };
}

TEST_F(BoardLoadRefusalTest, KoreanChess)
{
    RunGame("MxKorScene", "save_jangy_slot");
    PressStart();
    Tap("ID_CTRL_PASS"); // cho passes, han moves a soldier
    m_driver->advance(1.1f);
    m_driver->tap(eng::Vec2(232.0f, 30.0f + 60.0f * 3));
    m_driver->frames(1);
    m_driver->tap(eng::Vec2(232.0f, 30.0f + 60.0f * 4));
    m_driver->advance(1.1f);
    // The pass is recorded as a turn too, hence two entries after one moved piece.
    ASSERT_EQ(IntsOf(ReadSlotAfterSave(), "turn").size(), 2u);
    std::vector<std::pair<const char*, Edit>> cases = {
        {"89-entry board", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(89, 0)); }},
        {"code 99", SetListEntry("tile", 40, 99)},
        {"a piece twice", [](MxSaveData& d) {
             std::vector<long long> t = IntsOf(d, "tile");
             t[40] = t[0];
             d.SetIntList("tile", t);
         }},
        {"board shows the start while the history moved", [](MxSaveData& d) {
             std::vector<long long> t = IntsOf(d, "tile");
             // On a board 9 wide the soldier went from 9 * 3 = 27 to 9 * 4 = 36. The swap puts it
             // back while the turn list keeps the move.
             std::swap(t[27], t[36]);
             d.SetIntList("tile", t);
         }},
        {"100,000 turns", [](MxSaveData& d) { d.SetIntList("turn", std::vector<long long>(100000, 0)); }},
    };
    for (const auto& c : ClockCases("cho"))
        cases.push_back(c);
    ExpectRefused(cases);
}

TEST_F(BoardLoadRefusalTest, Chess)
{
    RunGame("MxUsaScene", "save_chess_slot");
    PressStart();
    m_driver->tap(eng::Vec2(267.0f + 70.0f * 4, 55.0f + 70.0f * 1));
    m_driver->frames(1);
    m_driver->tap(eng::Vec2(267.0f + 70.0f * 4, 55.0f + 70.0f * 3));
    m_driver->advance(1.6f);
    ASSERT_EQ(IntsOf(ReadSlotAfterSave(), "turn").size(), 1u);
    std::vector<std::pair<const char*, Edit>> cases = {
        {"63-entry board", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(63, 0)); }},
        {"code 60", SetListEntry("tile", 35, 60)},
        {"a piece twice", [](MxSaveData& d) {
             std::vector<long long> t = IntsOf(d, "tile");
             // Cell 35 is 3 + 8 * 4, empty after the single pawn move, so the copied corner piece
             // adds a second one instead of replacing another.
             t[35] = t[0];
             d.SetIntList("tile", t);
         }},
        {"board disagrees with the history", [](MxSaveData& d) {
             std::vector<long long> t = IntsOf(d, "tile");
             // The pawn moved from 4 + 8 * 1 = 12 to 4 + 8 * 3 = 28; the swap undoes it on the
             // board only.
             std::swap(t[12], t[28]);
             d.SetIntList("tile", t);
         }},
        {"100,000 turns", [](MxSaveData& d) { d.SetIntList("turn", std::vector<long long>(100000, 0)); }},
    };
    for (const auto& c : ClockCases("white"))
        cases.push_back(c);
    ExpectRefused(cases);
}

TEST_F(BoardLoadRefusalTest, Go)
{
    RunGame("MxBadukScene", "save_baduk_slot");
    PressStart();
    Play(3, 3);
    Play(15, 15);
    ASSERT_EQ(ReadSlotAfterSave().Find("turn")->GetList().size(), 2u);
    // Turns are saved as text in this game, so SetListEntry does not fit. The index is not checked
    // here: the two plays above must have given entries 0 and 1.
    auto setTurn = [](size_t index, const std::string& text) {
        return [=](MxSaveData& d) {
            MxSaveValue::List list = d.Find("turn")->GetList();
            list[index] = MxSaveValue(text);
            d.Set("turn", MxSaveValue(list));
        };
    };
    // A turn's text ends with one digit per point, 19 * 19 = 361 in all. The short case has 100
    // digits, "code 7" has 360 zeros and a 7, and point 400 lies past the last point.
    std::vector<std::pair<const char*, Edit>> cases = {
        {"short board", setTurn(1, "-1,1,300," + std::string(100, '0'))},
        {"code 7 on the board", setTurn(1, "-1,1,300," + std::string(360, '0') + "7")},
        {"point out of range", setTurn(1, "-1,1,400," + std::string(361, '0'))},
        {"wrong colour on turn", setTurn(1, "-1,2,300," + std::string(361, '0'))},
        {"turn entry a number", [](MxSaveData& d) { d.SetIntList("turn", {1, 2}); }},
        {"100,000 turns", [](MxSaveData& d) { d.SetTextList("turn", std::vector<std::string>(100000, "x")); }},
        {"rule 12", [](MxSaveData& d) { d.SetInt("rule", 12); }},
    };
    for (const auto& c : ClockCases("black"))
        cases.push_back(c);
    ExpectRefused(cases);
}

TEST_F(BoardLoadRefusalTest, StoneFlicking)
{
    RunGame("MxHitStoneScene", "save_hitstone_slot");
    PressStart();
    const MxSaveData saved = ReadSlotAfterSave();
    ASSERT_NE(saved.Find("curr"), nullptr);
    // No stone is flicked: the opening position already gives the list that the cases alter.
    const std::string curr = saved.Find("curr")->GetText();
    auto setCurr = [](const std::string& text) { return [=](MxSaveData& d) { d.SetText("curr", text); }; };
    // The first three cases replace only the first bracketed group and keep the rest from after
    // its "]", so the number of stones stays right. 1e999 is too large for a double, which tests
    // overflow in reading as well as the written words nan and inf.
    ExpectRefused({
        {"nan position", setCurr("[nan,300,0]" + curr.substr(curr.find(']') + 1))},
        {"inf position", setCurr("[inf,300,0]" + curr.substr(curr.find(']') + 1))},
        {"1e999 position", setCurr("[1e999,300,0]" + curr.substr(curr.find(']') + 1))},
        {"shortened list", setCurr(curr.substr(0, curr.size() / 2))},
        {"obstacle shape 3", [](MxSaveData& d) { d.SetInt("barrier_type", 3); }},
        {"obstacle count 9", [](MxSaveData& d) { d.SetInt("barrier_count", 9); }},
    });
}

} // namespace
} // namespace mxtest
