// A save that cannot be written says so in every game, and leaves the slot as it was.

#include "test_board_fixture.h"

#include "core/MxGameRegistry.h"
#include "core/MxSceneRegistry.h"

#include "engine/events/NotificationCenter.h"

#include <filesystem>
#include <fstream>

namespace mxtest {
namespace {

namespace fs = std::filesystem;

// The writable folder's entries, for "nothing was added or left behind".
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// A folder where the slot file should be: the rename of the written file onto it fails.
void BlockSlot(const std::string& writable, const std::string& file)
{
    fs::create_directories(writable + file);
    std::ofstream(writable + file + "/keep") << "kept";
}

class SaveFailureTest : public BoardSceneTest,
                        public ::testing::WithParamInterface<std::string>
{
};

TEST_P(SaveFailureTest, ASaveThatCannotBeWrittenShowsTheFailureAndChangesNoFile)
{
    const stGameInfo* game = MxGameRegistry::GetInstance()->Find(GetParam());
    ASSERT_NE(game, nullptr);
    eng::Ptr<eng::Scene> scene = MxSceneRegistry::GetInstance()->Create(game->sceneClass);
    ASSERT_TRUE(scene);
    m_driver->runScene(scene);
    m_driver->frames(2);
    const std::string writable = m_driver->getWritablePath();
    std::string blocked, good;
    ASSERT_TRUE(MxSlotFile::MakeFileName(game->slotPrefix.c_str(), 5, blocked));
    ASSERT_TRUE(MxSlotFile::MakeFileName(game->slotPrefix.c_str(), 4, good));
    BlockSlot(writable, blocked);
    const std::vector<std::string> before = Entries(writable);

    eng::NotificationCenter::instance().post("notification", "execute_save:5");
    m_driver->frames(2);
    EXPECT_EQ(m_driver->textOf("SystemMessage"), "Could not save to slot 05");
    EXPECT_EQ(Entries(writable), before) << "no slot file, no temporary file";

    // The same game saves where it can, and only then says so.
    eng::NotificationCenter::instance().post("notification", "execute_save:4");
    m_driver->frames(2);
    EXPECT_EQ(m_driver->textOf("SystemMessage"), "Saved to slot 04");
    eng::ValueMap values;
    EXPECT_TRUE(MxSlotFile::Read(good, values));
}

std::vector<std::string> GamesWithSavedGames()
{
    std::vector<std::string> scenes;
    for (const stGameInfo& game : MxGameRegistry::GetInstance()->GetGames())
        if (!game.slotPrefix.empty() && MxSceneRegistry::GetInstance()->IsRegistered(game.sceneClass))
            scenes.push_back(game.sceneClass);
    return scenes;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, SaveFailureTest, ::testing::ValuesIn(GamesWithSavedGames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// As a player does it: the save button, a slot, the message; the old game in the slot kept.
TEST_F(BoardSceneTest, AFailedSaveThroughTheDialogKeepsTheOldSlotAndSaysSo)
{
    RunBaduk();
    PressStart();
    Play(3, 3);
    SaveToSlot(2);
    ASSERT_EQ(m_driver->textOf("SystemMessage"), "Saved to slot 02");
    const std::string writable = m_driver->getWritablePath();
    std::ifstream in(writable + SlotFile(2), std::ios::binary);
    const std::string oldGame((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // The slot becomes unwritable: its folder is swapped for a regular file's place.
    const std::string moved = writable.substr(0, writable.size() - 1) + "-moved";
    fs::rename(writable, moved);
    std::ofstream(writable.substr(0, writable.size() - 1)) << "not a folder";
    Play(4, 4);
    SaveToSlot(2);
    EXPECT_EQ(m_driver->textOf("SystemMessage"), "Could not save to slot 02");
    fs::remove(writable.substr(0, writable.size() - 1));
    fs::rename(moved, writable);

    std::ifstream again(writable + SlotFile(2), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), oldGame);
    // Beside the slot only the game's autosave, written when the folder could be written.
    EXPECT_EQ(Entries(writable), (std::vector<std::string>{"save_baduk_autosave.xml", SlotFile(2)}));
}

} // namespace
} // namespace mxtest
