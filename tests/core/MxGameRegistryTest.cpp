// The registered games, walked as the main menu and the resource check walk them: each game's
// scene, folder, set-up dialog, menu text, rule text, saved-game prefix and resources.
#include "core/MxGameRegistry.h"
#include "core/MxOption.h"
#include "core/MxResourceCatalog.h"
#include "core/MxRuleStringMgr.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "core/MxStringMgr.h"
#include "menus/MxGameMenuGrid.h"

#include "engine/platform/FileUtils.h"
#include "engine/testing/ResourceCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Climbs two levels from the fixtures folder, then goes down into Classes: /p/tests/fixtures gives
// /p/Classes. The macro must not end in a slash, or the first parent_path() would only remove
// that.
fs::path SourceFolder()
{
    return fs::path(MX_TEST_FIXTURES).parent_path().parent_path() / "Classes";
}

// The built resources as --check-resources sees them.
class GameRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng::FileUtils& files = eng::FileUtils::instance();
        // Kept for TearDown(), as FileUtils is shared with other suites. The root and search
        // folders must be set before the string table is opened, since its name is looked up
        // through them: data/string_table.txt is found under res.
        m_savedRoot = files.getResourceRoot();
        m_savedPaths = files.getSearchPaths();
        files.setResourceRoot(MX_TEST_RESOURCE_ROOT);
        files.setSearchPaths({"res", "res/graphic", "res/scene"});
        MxOption::GetInstance()->Reset();
        ASSERT_TRUE(MxStringMgr::GetInstance()->FileOpen("data/string_table.txt"));
    }

    void TearDown() override
    {
        // Replaces the shipped texts with a blank table, so later tests in this process don't
        // depend on this suite having run.
        MxStringMgr::GetInstance()->LoadFromText(std::string());
        MxOption::GetInstance()->Reset();
        eng::FileUtils& files = eng::FileUtils::instance();
        files.setResourceRoot(m_savedRoot);
        files.setSearchPaths(m_savedPaths);
    }

    static const std::vector<stGameInfo>& Games() { return MxGameRegistry::GetInstance()->GetGames(); }

    // Tells only whether the name is found through the search folders; whether the file loads is
    // left to EveryCataloguedResourceLoads.
    static bool Ships(const std::string& name) { return !eng::FileUtils::instance().fullPathForFilename(name).empty(); }

private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

TEST_F(GameRegistryTest, EveryGameStartsFromItsFolderWithItsTextsAndSavedGames)
{
    ASSERT_FALSE(Games().empty());
    // insert() reports false for a value already present, which is how a shared prefix or menu
    // place comes to light in one pass.
    std::set<std::string> slotPrefixes;
    std::set<int> orders;
    for (const stGameInfo& game : Games())
    {
        SCOPED_TRACE(game.sceneClass);
        EXPECT_TRUE(MxSceneRegistry::GetInstance()->IsRegistered(game.sceneClass)) << "its scene is not registered";
        const fs::path folder = SourceFolder() / game.folder;
        EXPECT_TRUE(fs::exists(folder / (game.sceneClass + ".h"))) << "its scene is not in " << folder;
        if (!game.setUpDialog.empty())
        {
            EXPECT_TRUE(fs::exists(folder / (game.setUpDialog + ".h"))) << "its set-up dialog is not in " << folder;
        }

        // The manager answers an unknown id with this text, so the contents are compared and not
        // the pointers.
        EXPECT_STRNE(MxStringMgr::GetInstance()->GetString(game.textId), "string not exist") << game.textId;

        MxRuleStringMgr* rules = MxRuleStringMgr::GetInstance();
        ASSERT_TRUE(rules->FileOpen(game.ruleFile.c_str())) << game.ruleFile;
        EXPECT_NE(std::string(rules->GetString()).find_first_not_of(" \t\r\n"), std::string::npos)
            << game.ruleFile << " is blank";

        if (!game.slotPrefix.empty())
        {
            std::string fileName;
            // Slots count from zero, so this is the highest one; a prefix that can't form a file
            // name fails here.
            EXPECT_TRUE(MxSlotFile::MakeFileName(game.slotPrefix.c_str(), MxSlotFile::kSlotCount - 1, fileName))
                << game.slotPrefix;
            EXPECT_TRUE(slotPrefixes.insert(game.slotPrefix).second) << "a second game saves as " << game.slotPrefix;
        }
        EXPECT_TRUE(orders.insert(game.menuOrder).second) << "menu place " << game.menuOrder << " is taken twice";
    }
    EXPECT_TRUE(std::is_sorted(Games().begin(), Games().end(), [](const stGameInfo& a, const stGameInfo& b) {
        return a.menuOrder < b.menuOrder;
    }));
}

TEST_F(GameRegistryTest, EveryGameSheetAndSoundIsCataloguedAndShips)
{
    const std::vector<MxResourceCatalog::Entry> all = MxResourceCatalog::GetAll();
    // A set drops repeats, so a size below the list's means an entry was listed twice. It also
    // serves the lookups by kind and name below.
    const std::set<MxResourceCatalog::Entry> catalogue(all.begin(), all.end());
    EXPECT_EQ(catalogue.size(), all.size()) << "the catalogue names a resource twice";
    for (const stGameInfo& game : Games())
    {
        SCOPED_TRACE(game.sceneClass);
        // Relies on the language values running without gaps from Korean to Turkish; one added
        // outside that range isn't covered until the bounds move.
        for (int language = MxOption::LANGUAGE_KOREAN; language <= MxOption::LANGUAGE_TURKISH; ++language)
        {
            const std::string ruleFile = MxRuleStringMgr::GetLanguageFile(game.ruleFile, language);
            EXPECT_TRUE(catalogue.count({eng::ResourceKind::DataFile, ruleFile})) << ruleFile;
        }
        for (const std::string& sheet : game.sheets)
        {
            EXPECT_TRUE(catalogue.count({eng::ResourceKind::SpriteSheet, sheet})) << sheet;
            EXPECT_TRUE(Ships(sheet)) << sheet << " is not in the built resources";
        }
        for (const std::string& sound : game.sounds)
        {
            EXPECT_TRUE(catalogue.count({eng::ResourceKind::Sound, sound})) << sound;
            EXPECT_TRUE(Ships(sound)) << sound << " is not in the built resources";
        }
        for (const MxResourceCatalog::Entry& entry : game.otherResources)
            EXPECT_TRUE(catalogue.count(entry)) << entry.second;
    }
}

// Check() returns its findings as a list and each becomes a failure of its own, so one run names
// them all; an empty list passes.
TEST_F(GameRegistryTest, EveryCataloguedResourceLoads)
{
    // What --check-resources does, so a missing or broken resource fails the suite.
    const std::vector<eng::ResourceProblem> problems = MxResourceCatalog::Check();
    for (const eng::ResourceProblem& problem : problems)
        ADD_FAILURE() << eng::resourceKindName(problem.kind) << " " << problem.name << ": " << problem.reason;
}

TEST_F(GameRegistryTest, TheGameRowsOfTheStringTableAreTheRegisteredGames)
{
    std::ifstream table(fs::path(MX_TEST_RESOURCE_ROOT) / "res/data/string_table.txt");
    ASSERT_TRUE(table);
    std::set<std::string> rows;
    // Keeps the part before the tab of each row that begins with ID_GAME_. A row without a tab
    // counts whole, since find() then gives npos.
    for (std::string line; std::getline(table, line);)
        if (line.rfind("ID_GAME_", 0) == 0)
            rows.insert(line.substr(0, line.find('\t')));
    std::set<std::string> registered;
    for (const stGameInfo& game : Games())
        EXPECT_TRUE(registered.insert(game.textId).second) << game.textId << " names two games";
    // Equality works in both directions, and a registered id without the ID_GAME_ prefix fails as
    // well, as it can't be among the rows.
    EXPECT_EQ(rows, registered) << "a menu text without its game, or a game without its menu text";
}

stGameInfo Game(const char* sceneClass, const char* textId, int order)
{
    stGameInfo game;
    game.sceneClass = sceneClass;
    game.textId = textId;
    game.menuOrder = order;
    return game;
}

TEST(GameRegistry, KeepsMenuOrderAndRefusesIncompleteOrRepeatedGames)
{
    // A registry of its own, so the program's registered games aren't touched.
    MxGameRegistry registry;
    EXPECT_TRUE(registry.Register(Game("MxCScene", "ID_C", 2)));
    EXPECT_TRUE(registry.Register(Game("MxAScene", "ID_A", 0)));
    EXPECT_TRUE(registry.Register(Game("MxBScene", "ID_B", 2))); // same place: by class name
    EXPECT_FALSE(registry.Register(Game("MxAScene", "ID_OTHER", 5)));
    EXPECT_FALSE(registry.Register(Game("", "ID_D", 3)));
    EXPECT_FALSE(registry.Register(Game("MxDScene", "", 3)));
    // The refused calls leave no trace. Places 2, 0 and 2 sort to A, then B and C, whose tie is
    // settled by class name although C came first.
    ASSERT_EQ(registry.GetCount(), 3);
    EXPECT_EQ(registry.GetGames()[0].sceneClass, "MxAScene");
    EXPECT_EQ(registry.GetGames()[1].sceneClass, "MxBScene");
    EXPECT_EQ(registry.GetGames()[2].sceneClass, "MxCScene");
    ASSERT_NE(registry.Find("MxAScene"), nullptr);
    // The first registration stands: the repeat with ID_OTHER didn't overwrite it.
    EXPECT_EQ(registry.Find("MxAScene")->textId, "ID_A");
    EXPECT_EQ(registry.Find("MxDScene"), nullptr);
}

TEST(GameMenuGrid, FillsTwoColumnsOfEightAtFullSizeThenMovesTheRowsCloser)
{
    struct stCase
    {
        int count, columns, rows;
        float scale;
        float lastX, lastY; // where the last entry goes
    };
    // Entries run down the first column, then the second, 50 apart at full size. Nine entries make
    // five rows, so index 8 is fourth in column two, at -3 * 50 = -150. Beyond eight rows the
    // scale is 7 / (rows - 1), which keeps the bottom row at -350: 24 entries give 12 rows and 11
    // * 50 * 7/11 = 350. With 17 the second column is one short and ends a row higher, at -306.25.
    const stCase cases[] = {
        {1, 1, 1, 1.0f, 0.0f, 0.0f},
        {8, 1, 8, 1.0f, 0.0f, -350.0f},
        {9, 2, 5, 1.0f, 235.0f, -150.0f},
        {16, 2, 8, 1.0f, 235.0f, -350.0f},
        {17, 2, 9, 7.0f / 8.0f, 235.0f, -50.0f * 7.0f / 8.0f * 7.0f},
        {24, 2, 12, 7.0f / 11.0f, 235.0f, -350.0f},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.count);
        const MxGameMenuGrid grid(c.count);
        EXPECT_EQ(grid.GetColumns(), c.columns);
        EXPECT_EQ(grid.GetRows(), c.rows);
        EXPECT_FLOAT_EQ(grid.GetScale(), c.scale);
        EXPECT_FLOAT_EQ(grid.GetX(c.count - 1), c.lastX);
        EXPECT_NEAR(grid.GetY(c.count - 1), c.lastY, 1e-3f);
        // The list never reaches below the eighth row of the full-size grid.
        for (int i = 0; i < c.count; ++i)
            EXPECT_GE(grid.GetY(i), -350.0f - 1e-3f) << i;
    }
    EXPECT_EQ(MxGameMenuGrid(0).GetRows(), 0);
}

} // namespace
