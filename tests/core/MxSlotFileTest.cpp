/*
 * Checks how saved games are named, addressed by dialog commands and stored. A prefix and a slot
 * number from 0 to 19 form a file name, a command such as "execute_save:3" is turned into the same
 * kind of name, and that name is then written, read or removed in the writable folder. The cases
 * without the fixture work on text alone. Output values are preset to odd contents, so a refused
 * call that still changes them is caught.
 */
#include "CoreFixture.h"

#include "core/MxSlotFile.h"

namespace {

using mxtest::CoreTest;

TEST(MxSlotFileNames, OnlySlotsZeroToNineteenFormAName)
{
    struct Case
    {
        long slot;
        bool ok;
        const char* name;
    };
    // The slot is padded to two digits. The rows test both ends of the range, 0 and 19, and the
    // values just beyond them, -1 and 20.
    const Case cases[] = {{0, true, "save_baduk_slot_00.xml"}, {3, true, "save_baduk_slot_03.xml"},
                          {19, true, "save_baduk_slot_19.xml"}, {20, false, ""},
                          {-1, false, ""},                       {100000, false, ""}};
    for (const auto& c : cases)
    {
        std::string name = "untouched";
        EXPECT_EQ(MxSlotFile::MakeFileName("save_baduk_slot", c.slot, name), c.ok) << c.slot;
        EXPECT_EQ(name, c.ok ? c.name : "untouched") << c.slot;
    }
    std::string name;
    // Slot 1 is valid, so the refusal can only come from the empty or null prefix.
    EXPECT_FALSE(MxSlotFile::MakeFileName("", 1, name));
    EXPECT_FALSE(MxSlotFile::MakeFileName(nullptr, 1, name));
}

TEST(MxSlotFileNames, EachGameHasOneAutosaveBesideItsSlots)
{
    std::string name = "untouched";
    // A trailing "_slot" is replaced: "save_baduk_slot" becomes "save_baduk" and then gains
    // "_autosave.xml". A prefix without that ending, such as "save_other", simply gains it.
    EXPECT_TRUE(MxSlotFile::MakeAutosaveName("save_baduk_slot", name));
    EXPECT_EQ(name, "save_baduk_autosave.xml");
    EXPECT_TRUE(MxSlotFile::MakeAutosaveName("save_other", name));
    EXPECT_EQ(name, "save_other_autosave.xml");
    EXPECT_TRUE(MxSlotFile::MakeAutosaveName("_slot", name));
    EXPECT_EQ(name, "_slot_autosave.xml") << "a prefix that is only the word is kept whole";
    // The name still holds the result of the last success, so it is preset again before the
    // refusals.
    name = "untouched";
    EXPECT_FALSE(MxSlotFile::MakeAutosaveName("", name));
    EXPECT_FALSE(MxSlotFile::MakeAutosaveName(nullptr, name));
    EXPECT_EQ(name, "untouched");
}

TEST(MxSlotFileCommands, DialogCommandsOutsideTheSlotsAreIgnored)
{
    struct Case
    {
        const char* command;
        bool ok;
        int slot;
    };
    // All of the text after the colon must be a number within the slots, so "3x" and an empty rest
    // fail. The twenty nines exceed a 64-bit integer and must be refused, not wrapped round to
    // some valid slot.
    const Case cases[] = {
        {"execute_save:0", true, 0},    {"execute_save:19", true, 19},  {"execute_save:20", false, 0},
        {"execute_save:-1", false, 0},  {"execute_save:", false, 0},    {"execute_save:3x", false, 0},
        {"execute_save:../../x", false, 0}, {"execute_load:3", false, 0}, {"execute_save", false, 0},
        {"execute_save:99999999999999999999", false, 0},
    };
    for (const auto& c : cases)
    {
        int slot = 0;
        EXPECT_EQ(MxSlotFile::ParseSlotCommand(c.command, "execute_save", slot), c.ok) << c.command;
        if (c.ok)
        {
            EXPECT_EQ(slot, c.slot) << c.command;
        }
    }
}

TEST(MxSlotFileCommands, SaveAndLoadCommandsGiveTheSlotFile)
{
    struct Case
    {
        const char* command;
        bool isCommand;
        bool ok;
        bool save;
        const char* file;
    };
    // Recognising a command is looser than parsing it. "execute_saves:1" and "execute_load:20"
    // count as save or load commands but yield no file, so a caller can tell a bad slot command
    // from one meant for something else, such as "goto_main_ok".
    const Case cases[] = {
        {"execute_save:3", true, true, true, "save_x_slot_03.xml"},
        {"execute_load:19", true, true, false, "save_x_slot_19.xml"},
        {"execute_load:20", true, false, false, ""},
        {"execute_save:../x", true, false, false, ""},
        {"execute_saves:1", true, false, false, ""},
        {"goto_main_ok", false, false, false, ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(MxSlotFile::IsSaveLoadCommand(c.command), c.isCommand) << c.command;
        // Starts as the opposite of the expected answer, so a success that never sets the flag
        // fails.
        bool save = !c.save;
        int slot = -7;
        std::string file = "untouched";
        ASSERT_EQ(MxSlotFile::ParseSaveLoadCommand(c.command, "save_x_slot", save, slot, file), c.ok) << c.command;
        if (c.ok)
        {
            EXPECT_EQ(save, c.save) << c.command;
            EXPECT_EQ(file, c.file) << c.command;
        }
        else
        {
            EXPECT_EQ(slot, -7) << c.command;
            EXPECT_EQ(file, "untouched") << c.command;
        }
    }
}

TEST_F(CoreTest, SlotFilesRoundTripTheirTypedValues)
{
    std::string name;
    ASSERT_TRUE(MxSlotFile::MakeFileName("save_five_slot", 7, name));
    EXPECT_FALSE(MxSlotFile::IsExist(name));
    eng::ValueMap missing;
    EXPECT_FALSE(MxSlotFile::Read(name, missing));

    eng::ValueMap values;
    // The minutes and seconds are unpadded on purpose: the text must come back exactly as stored.
    // The other values cover a whole number, a real one and a list.
    values["time"] = "2026-12-22 20:5:9";
    values["turn"] = 2;
    values["limit"] = 599.5;
    values["tile"] = eng::ValueVector{eng::Value(0), eng::Value(1), eng::Value(2)};
    ASSERT_TRUE(MxSlotFile::Write(name, values));
    EXPECT_EQ(mxtest::FolderEntries(m_writable), (std::vector<std::string>{"save_five_slot_07.xml"}));

    eng::ValueMap read;
    ASSERT_TRUE(MxSlotFile::Read(name, read));
    EXPECT_EQ(read["time"].asString(), "2026-12-22 20:5:9");
    EXPECT_EQ(read["turn"].asInt(), 2);
    EXPECT_DOUBLE_EQ(read["limit"].asDouble(), 599.5);
    ASSERT_EQ(read["tile"].asValueVector().size(), 3u);
    EXPECT_EQ(read["tile"].asValueVector()[2].asInt(), 2);

    mxtest::WriteFile(m_writable + name, "<plist><dict><key>time</key>"); // truncated
    // The map still holds the values of the good read above, so finding it empty proves that a
    // failed read clears it.
    EXPECT_FALSE(MxSlotFile::Read(name, read));
    EXPECT_TRUE(read.empty());
}

TEST_F(CoreTest, SlotFilesRoundTripThePlainSavedGameData)
{
    std::string name;
    ASSERT_TRUE(MxSlotFile::MakeFileName("save_bull_slot", 3, name));
    MxSaveData data;
    std::string error;
    // Read with an error text tells two failures apart: no file at all, here, and a file that
    // cannot be understood, further down.
    EXPECT_FALSE(MxSlotFile::Read(name, data, error));
    EXPECT_EQ(error, "missing");

    data.SetText("time", "2027-01-02 10:05:09");
    data.SetInt("turn", 5);
    // Halves are exact in binary, so the comparison of all values below needs no tolerance.
    data.SetReal("rotation", -12.5);
    data.SetBool("over", true);
    data.SetIntList("rank", {2, 0});
    data.SetTextList("unit", {"0,1,1,3,0,0,0", "2,0,2,7,0,0,0"});
    ASSERT_TRUE(MxSlotFile::Write(name, data));

    MxSaveData read;
    ASSERT_TRUE(MxSlotFile::Read(name, read, error));
    EXPECT_EQ(read.GetValues(), data.GetValues());

    mxtest::WriteFile(m_writable + name, "<plist><dict><key>turn</key><integer>5"); // cut short
    EXPECT_FALSE(MxSlotFile::Read(name, read, error));
    // As with the value map, the earlier contents must not survive a failed read and pass for a
    // loaded game.
    EXPECT_TRUE(read.IsEmpty());
    EXPECT_EQ(error, "not a readable saved game");
}

TEST_F(CoreTest, RemoveLeavesTheFileGone)
{
    ASSERT_TRUE(MxSlotFile::Write("save_x_autosave.xml", eng::ValueMap{{"turn", eng::Value(3)}}));
    ASSERT_TRUE(MxSlotFile::IsExist("save_x_autosave.xml"));
    // Success describes the end state, that no such file exists, and not that something was
    // deleted.
    EXPECT_TRUE(MxSlotFile::Remove("save_x_autosave.xml"));
    EXPECT_FALSE(MxSlotFile::IsExist("save_x_autosave.xml"));
    EXPECT_TRUE(MxSlotFile::Remove("save_x_autosave.xml")) << "a file never there is gone too";
}

} // namespace
