// The game in progress kept in its game's autosave file: written after each move and when the
// scene is left, offered when the game is opened again, continued exactly or put aside for a new
// game; a damaged autosave is refused and never stands in the way of a new game.

#include "test_board_fixture.h"

#include "core/MxGameRegistry.h"
#include "core/MxSceneRegistry.h"

#include "engine/events/NotificationCenter.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace mxtest {
namespace {

const char kGoAutosave[] = "save_baduk_autosave.xml";

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Id(const char* id)
{
    return MxStringMgr::GetInstance()->GetString(id);
}

// Stone flicking's positions with every body off the table as "[off]": where an unused obstacle
// is parked is no part of the game.
std::string OnTableOnly(const std::string& positions)
{
    std::string out;
    for (size_t at = 0; at < positions.size();)
    {
        const size_t end = positions.find(']', at);
        if (positions[at] != '[' || end == std::string::npos)
            return positions;
        const std::string entry = positions.substr(at, end + 1 - at);
        out += std::atof(entry.c_str() + 1) > 1100.0 ? std::string("[off]") : entry;
        at = end + 1;
    }
    return out;
}

// A saved game's keys without the time it was written.
std::map<std::string, MxSaveValue> Keys(const std::string& file)
{
    MxSaveData data;
    std::string error;
    EXPECT_TRUE(MxSlotFile::Read(file, data, error)) << file << ": " << error;
    data.Set("time", MxSaveValue());
    if (file.rfind("save_hitstone", 0) == 0 && data.Find("curr"))
        data.SetText("curr", OnTableOnly(data.Find("curr")->GetText()));
    return data.GetValues();
}

// Equal, a clock's seconds to within a frame or two (it runs until the question opens).
bool IsSame(const MxSaveValue& a, const MxSaveValue& b)
{
    if (a.GetType() == MxSaveValue::Type::Real && b.GetType() == MxSaveValue::Type::Real)
        return std::fabs(a.GetReal() - b.GetReal()) < 0.05;
    return a == b;
}

bool IsSame(const std::map<std::string, MxSaveValue>& a, const std::map<std::string, MxSaveValue>& b)
{
    if (a.size() != b.size())
        return false;
    for (const auto& entry : a)
    {
        auto other = b.find(entry.first);
        if (other == b.end() || !IsSame(entry.second, other->second))
            return false;
    }
    return true;
}

// The keys whose values differ, for a readable failure.
std::string Differing(const std::map<std::string, MxSaveValue>& a, const std::map<std::string, MxSaveValue>& b)
{
    std::string keys;
    for (const auto& entry : a)
    {
        auto other = b.find(entry.first);
        if (other == b.end() || !IsSame(other->second, entry.second))
        {
            keys += entry.first + " ";
            if (entry.second.GetType() == MxSaveValue::Type::Text && other != b.end())
                keys += "(" + entry.second.GetText() + " / " + other->second.GetText() + ") ";
        }
    }
    for (const auto& entry : b)
        if (a.find(entry.first) == a.end())
            keys += entry.first + " ";
    return keys;
}

class AutosaveTest : public BoardSceneTest
{
protected:
    bool IsAsked() const { return m_driver->findVisible("ContinueBox") != nullptr; }
    bool HasAutosave() const { return MxSlotFile::IsExist(kGoAutosave); }
};

TEST_F(AutosaveTest, WrittenAfterEachMoveAndOnLeavingThenContinuedWhereItStood)
{
    RunBaduk();
    EXPECT_FALSE(IsAsked()) << "nothing to continue in a fresh folder";
    PressStart();
    Play(3, 3);
    SaveToSlot(1);
    EXPECT_TRUE(Keys(kGoAutosave) == Keys(SlotFile(1))) << "the autosave holds the game after the move";

    // Leaving through the to-main question writes it again.
    ASSERT_TRUE(MxSlotFile::Remove(kGoAutosave));
    Tap("ButtonToMain");
    Tap("MxMessageBox/MsgButtons/Ok");
    m_driver->advance(1.5f);
    ASSERT_NE(m_driver->find("MxMainScene"), nullptr);
    ASSERT_TRUE(HasAutosave());
    EXPECT_TRUE(Keys(kGoAutosave) == Keys(SlotFile(1)));

    // Opened again: the question in the player's language; continuing brings back the position.
    RunBaduk();
    ASSERT_TRUE(IsAsked());
    EXPECT_EQ(m_driver->textOf("ContinueBox/MsgText"), Id("ID_AUTOSAVE_ASK"));
    EXPECT_EQ(m_driver->textOf("ContinueBox/MsgButtons/Ok"), Id("ID_AUTOSAVE_CONTINUE"));
    EXPECT_EQ(m_driver->textOf("ContinueBox/MsgButtons/No"), Id("ID_AUTOSAVE_NEW_GAME"));
    ASSERT_TRUE(AnswerContinue(*m_driver, true));
    m_driver->advance(0.6f);
    EXPECT_EQ(StoneAt(3, 3), kBlack);
    SaveToSlot(2);
    EXPECT_TRUE(Keys(SlotFile(2)) == Keys(SlotFile(1))) << "the same game, the same side to move";
    // And play goes on: white's stone.
    Play(15, 15);
    EXPECT_EQ(StoneAt(15, 15), kWhite);
}

TEST_F(AutosaveTest, NewGameStartsFreshAndTheOldGameStaysUntilTheNewOneBegins)
{
    RunBaduk();
    PressStart();
    Play(3, 3);
    const std::string kept = Bytes(MxSlotFile::GetPath(kGoAutosave));
    RunBaduk();
    ASSERT_TRUE(AnswerContinue(*m_driver, false));
    EXPECT_EQ(StoneAt(3, 3), kEmpty);
    EXPECT_NE(m_driver->findVisible("ID_CTRL_START"), nullptr);
    EXPECT_EQ(Bytes(MxSlotFile::GetPath(kGoAutosave)), kept) << "left alone until the new game starts";
    PressStart();
    SaveToSlot(1);
    EXPECT_TRUE(Keys(kGoAutosave) == Keys(SlotFile(1))) << "the new game's empty board replaced it";
}

TEST_F(AutosaveTest, ADamagedAutosaveIsRefusedLeftAsItIsAndANewGameGoesOn)
{
    const std::string path = eng::FileUtils::instance().getWritablePath() + kGoAutosave;
    struct stCase
    {
        const char* what;
        std::string bytes;
    };
    const stCase cases[] = {
        {"not a property list", "<plist><dict><key>turn</key>"},
        {"a dictionary that is no Go game",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>turn</key><string>x</string></dict></plist>"},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Away from the last case's game first: leaving it writes its autosave.
        m_driver->runScene(eng::Scene::create());
        m_driver->frames(1);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        LoggedWarnings warnings;
        RunBaduk();
        EXPECT_FALSE(IsAsked());
        EXPECT_EQ(m_driver->textOf("SystemMessage"), Id("ID_AUTOSAVE_REFUSED"));
        EXPECT_NE(warnings.Text().find(kGoAutosave), std::string::npos) << warnings.Text();
        EXPECT_EQ(Bytes(path), c.bytes) << "the file is left as it was";
        PressStart();
        Play(3, 3);
        EXPECT_EQ(StoneAt(3, 3), kBlack);
        SaveToSlot(1);
        EXPECT_TRUE(Keys(kGoAutosave) == Keys(SlotFile(1))) << "the new game's first move replaced it";
    }
}

// Every game with saved games: a game begun is in its autosave, and a new scene continues it to
// the same saved keys (board, turn, seats, clocks, options); where the board offers them, white
// is the computer and the clocks run.
class EveryGameAutosaveTest : public BoardSceneTest, public ::testing::WithParamInterface<std::string>
{
protected:
    void Open(const stGameInfo& game)
    {
        m_driver->runScene(MxSceneRegistry::GetInstance()->Create(game.sceneClass));
        m_driver->frames(2);
    }
};

TEST_P(EveryGameAutosaveTest, ABegunGameIsContinuedToTheSameKeys)
{
    const stGameInfo* game = MxGameRegistry::GetInstance()->Find(GetParam());
    ASSERT_NE(game, nullptr);
    std::string autosave;
    ASSERT_TRUE(MxSlotFile::MakeAutosaveName(game->slotPrefix.c_str(), autosave));
    Open(*game);
    for (const char* option : {"ComputerSeat1", "TimeLimitToggle"})
    {
        if (m_driver->findVisible(option))
        {
            ASSERT_TRUE(m_driver->tapNode(option));
        }
    }
    // The set-up dialog's or the board's start.
    ASSERT_TRUE(m_driver->tapNode("ID_CTRL_START"));
    m_driver->advance(1.2f);
    ASSERT_TRUE(MxSlotFile::IsExist(autosave)) << "written when the game began";

    // Leaving wrote the game as it stood (clocks included); the new scene continues that.
    Open(*game);
    const auto begun = Keys(autosave);
    ASSERT_TRUE(AnswerContinue(*m_driver, true));
    std::string slot;
    ASSERT_TRUE(MxSlotFile::MakeFileName(game->slotPrefix.c_str(), 0, slot));
    eng::NotificationCenter::instance().post("notification", "execute_save:0");
    m_driver->frames(1);
    const auto continued = Keys(slot);
    EXPECT_TRUE(IsSame(continued, begun)) << Differing(continued, begun);
}

std::vector<std::string> GamesStartedByAStartButton()
{
    std::vector<std::string> scenes;
    for (const stGameInfo& game : MxGameRegistry::GetInstance()->GetGames())
        if (!game.slotPrefix.empty() && game.sceneClass != "MxPirateScene" &&
            MxSceneRegistry::GetInstance()->IsRegistered(game.sceneClass))
            scenes.push_back(game.sceneClass);
    return scenes;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, EveryGameAutosaveTest, ::testing::ValuesIn(GamesStartedByAStartButton()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace mxtest
