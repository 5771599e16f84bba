/*
 * Exercises the five item lists of the roulette, held by a singleton: how they are saved to and
 * read from a dictionary file in the writable folder, and how unusable content is replaced.
 * Because the lists live in the singleton, the fixture resets them by reading a file that does not
 * exist. The round-trip tests edit a list in place through the pointer from GetTab, save, edit it
 * again and read, so a match can only come from the file. A separate test at the end checks the
 * data file that holds the wheel's motion steps.
 */
#include "CoreFixture.h"

#include "roulette/MxRouletteSetFile.h"

using mxtest::CoreTest;
using mxtest::FolderEntries;
using mxtest::ReadFile;
using mxtest::WriteFile;

namespace {

using ItemList = MxRouletteSetFile::ItemList;

class MxRouletteSetFileTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // The singleton outlives every test: start each one from the default lists.
        ASSERT_TRUE(file->Read("fresh.xml"));
        // Reading a missing file also writes it, so it is deleted again; otherwise the first test
        // would find a second entry in the writable folder.
        std::filesystem::remove(Writable("fresh.xml"));
    }

    // Gives name0, name1 and so on up to count - 1. Varying the count or the prefix lets a test
    // tell a stored list from the one that was in memory.
    static ItemList Items(int count, const std::string& prefix = "name")
    {
        ItemList items;
        for (int i = 0; i < count; ++i)
            items.push_back(prefix + std::to_string(i));
        return items;
    }

    MxRouletteSetFile* file = MxRouletteSetFile::GetInstance();
};

TEST_F(MxRouletteSetFileTest, AMissingFileGivesTheDefaultListsOnceAndIsWritten)
{
    ASSERT_FALSE(file->IsFileExist("roulette.xml"));
    // The second visit starts with the lists already filled. Defaults that were appended instead
    // of replacing the old items would give ten entries there.
    for (int visit = 0; visit < 2; ++visit)
    {
        std::filesystem::remove(Writable("roulette.xml"));
        EXPECT_TRUE(file->Read("roulette.xml"));
        for (int tab = 0; tab < MxRouletteSetFile::TAB_COUNT; ++tab)
            EXPECT_EQ(*file->GetTab(tab), (ItemList{"item1", "item2", "item3", "item4", "item5"})) << visit;
    }
    EXPECT_TRUE(file->IsFileExist("roulette.xml"));
    // Keys in the file count from 1 while GetTab counts from 0, so GetTab(4) is stored as "tab5".
    const eng::ValueMap map = eng::FileUtils::instance().getValueMapFromFile(Writable("roulette.xml"));
    ASSERT_EQ(map.size(), 5u);
    EXPECT_EQ(map.at("tab5").asValueVector(), (eng::ValueVector{"item1", "item2", "item3", "item4", "item5"}));
    EXPECT_EQ(FolderEntries(m_writable), std::vector<std::string>{"roulette.xml"});
}

TEST_F(MxRouletteSetFileTest, ASavedTabReadsBackAndTheOthersKeepTheirLists)
{
    *file->GetTab(1) = Items(3, "b");
    ASSERT_TRUE(file->Save("roulette.xml"));
    *file->GetTab(1) = Items(4, "changed");
    *file->GetTab(3) = Items(6, "d");
    // Tab 3 still had its five default items when the file was saved, so reading must shrink it
    // from six items back to five.
    ASSERT_TRUE(file->Read("roulette.xml"));
    EXPECT_EQ(*file->GetTab(1), Items(3, "b"));
    EXPECT_EQ(file->GetTab(3)->size(), 5u) << "the stored list replaces the one in memory";

    // This file holds one key only, so reading it may replace list 0 and nothing else.
    WriteFile(Writable("partial.xml"),
              eng::FileUtils::instance().valueMapToString({{"tab1", eng::ValueVector{"x", "y"}}}));
    *file->GetTab(2) = Items(7, "c");
    ASSERT_TRUE(file->Read("partial.xml"));
    EXPECT_EQ(*file->GetTab(0), (ItemList{"x", "y"}));
    EXPECT_EQ(*file->GetTab(2), Items(7, "c")) << "a tab absent from the file keeps its list";
}

TEST_F(MxRouletteSetFileTest, TabsOutsideTwoToThirtySixItemsAreMended)
{
    // The map is written directly, because it needs contents of the wrong size or type. One item,
    // no items and a plain string each lead to the default list, 40 items are cut to the first 36,
    // and exactly 36 pass unchanged.
    eng::ValueMap map;
    map["tab1"] = eng::ValueVector{"only"};
    map["tab3"] = eng::ValueVector{};
    map["tab4"] = eng::Value("not a list");
    const ItemList forty = Items(40);
    const ItemList thirtySix = Items(36);
    map["tab5"] = eng::ValueVector(thirtySix.begin(), thirtySix.end());
    map["tab2"] = eng::ValueVector(forty.begin(), forty.end());
    ASSERT_TRUE(eng::FileUtils::instance().writeValueMapToFile(map, Writable("roulette.xml")));
    *file->GetTab(3) = Items(1);

    // Tab 3 was set to a single item just before, so finding the defaults there proves that the
    // read replaced it and that they are not left over from SetUp.
    ASSERT_TRUE(file->Read("roulette.xml"));
    EXPECT_EQ(*file->GetTab(0), MxRouletteSetFile::DefaultList());
    EXPECT_EQ(*file->GetTab(1), ItemList(forty.begin(), forty.begin() + 36));
    EXPECT_EQ(*file->GetTab(2), MxRouletteSetFile::DefaultList());
    EXPECT_EQ(*file->GetTab(3), MxRouletteSetFile::DefaultList());
    EXPECT_EQ(*file->GetTab(4), thirtySix);
}

TEST_F(MxRouletteSetFileTest, OnlyFiveTabsExist)
{
    EXPECT_EQ(file->GetTab(-1), nullptr);
    EXPECT_EQ(file->GetTab(5), nullptr);
    EXPECT_NE(file->GetTab(0), nullptr);
    EXPECT_NE(file->GetTab(4), nullptr);
}

TEST_F(MxRouletteSetFileTest, TitlesAreStoredExactly)
{
    // Covers markup characters, text that already looks like an entity, blanks only, every kind of
    // line end, multi-byte UTF-8 and an empty title. The 14 titles stay within 2 to 36, so the
    // list is not cut or replaced.
    const ItemList titles = {"<b>&amp;</b>", "\"quoted\" 'x'", "   ", "\t", " lead", "trail ", "two\nlines", "cr\r\nlf\r",
                             "\xea\xb9\x80\xec\xb9\x98", "\xf0\x9f\x8e\xb2 dice", "", "]]>", "&#13;", "tab\tinside"};
    *file->GetTab(2) = titles;
    ASSERT_TRUE(file->Save("roulette.xml"));
    *file->GetTab(2) = Items(3);
    ASSERT_TRUE(file->Read("roulette.xml"));
    EXPECT_EQ(*file->GetTab(2), titles) << ReadFile(Writable("roulette.xml"));
}

TEST_F(MxRouletteSetFileTest, FailuresAreReported)
{
    // A plain file stands where the path needs a folder, so nothing can be created below it. Save
    // fails directly; Read finds no file and then fails to write the defaults.
    WriteFile(Resource("plain"), "a file, not a folder");
    eng::FileUtils::instance().setWritablePath(Resource("plain/writable"));
    EXPECT_FALSE(file->Save("roulette.xml"));
    EXPECT_FALSE(file->Read("roulette.xml")) << "the new file could not be written";
    EXPECT_EQ(*file->GetTab(0), MxRouletteSetFile::DefaultList()) << "the lists are usable all the same";
    EXPECT_FALSE(file->Save(""));
    EXPECT_FALSE(file->Read(nullptr));
}

TEST_F(MxRouletteSetFileTest, DamagedFilesReadAsTheDefaults)
{
    *file->GetTab(0) = Items(1);
    const std::string good = eng::FileUtils::instance().valueMapToString({{"tab1", eng::ValueVector{"a", "b", "c"}}});
    // The first text loses its last ten characters and so its complete closing tag, the second is
    // no XML and the third is an empty file.
    for (const std::string& damaged : {good.substr(0, good.size() - 10), std::string("garbage"), std::string("")})
    {
        WriteFile(Writable("roulette.xml"), damaged);
        // A damaged file is reported as a failure, whereas a missing one that can be created
        // counts as success.
        EXPECT_FALSE(file->Read("roulette.xml"));
        for (int tab = 0; tab < MxRouletteSetFile::TAB_COUNT; ++tab)
        {
            // List 0 enters the first pass with one item, so this lower limit fails if Read leaves
            // the lists untouched.
            EXPECT_GE(file->GetTab(tab)->size(), 2u);
            EXPECT_LE(file->GetTab(tab)->size(), 36u);
        }
    }
}

} // namespace

namespace {

// The wheel's motion steps are read with the same dictionary reader as the item lists.
TEST(RouletteMotionFile, IsAListOfSteps)
{
    const std::string path = std::string(MX_TEST_FIXTURES) + "/../../data/roulette_motion.xml";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no roulette motion in data/";
    eng::ValueMap map;
    ASSERT_TRUE(eng::FileUtils::instance().readValueMapFromFile(path, map));
    const eng::ValueVector& steps = map["motion"].asValueVector();
    // Step 100 is an index counted from 0, so at least 101 entries are needed.
    EXPECT_GT(steps.size(), 100u) << "the spin's offset is added at step 100";
    for (const eng::Value& step : steps)
        EXPECT_TRUE(step.getType() == eng::Value::Type::Real || step.getType() == eng::Value::Type::Integer);
}

} // namespace
