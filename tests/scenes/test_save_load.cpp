// The save/load dialog as a player uses it: twenty slots with the time of each save, empty
// slots closed for loading, a chosen slot posted as a command, the game behind it paused.

#include "test_options_dialogs_fixture.h"

#include "core/MxSlotFile.h"
#include "scene/MxFocusFrame.h"
#include "scene/MxSaveLoadDlg.h"

#include "engine/ui/MenuItem.h"

#include <cstdio>
#include <fstream>

namespace mxtest {
namespace {

// Each test writes slot files under this prefix, opens the dialog for the same prefix over a probe
// layer, then taps or presses keys as a player would. What the dialog did is read from the posted
// commands and from the probe, which counts the touches and keys that reach it. Files are written
// before the dialog is opened, so keep that order in new tests.
const char kPrefix[] = "save_baduk_slot";

// Gives both the node name and the caption of a slot. The number is padded to two digits, so 3
// becomes "SLOT 03", and the date's node is found by adding " time" to it.
std::string SlotName(int n)
{
    char name[16];
    std::snprintf(name, sizeof name, "SLOT %02d", n);
    return name;
}

class SaveLoadTest : public MenuSceneTest
{
protected:
    // A null time leaves the "time" key out, which makes a used slot with no known date. A failed
    // ASSERT here ends only this helper; the calling test runs on.
    void SaveSlot(int slot, const char* time)
    {
        std::string file;
        ASSERT_TRUE(MxSlotFile::MakeFileName(kPrefix, slot, file));
        eng::ValueMap values;
        values["turn"] = 12;
        if (time)
            values["time"] = time;
        ASSERT_TRUE(MxSlotFile::Write(file, values));
    }

    // The returned pointer does not own the dialog. The scene holds it once it is added, so the
    // pointer is good only until the dialog closes; after that ask IsOpen, which searches by name.
    MxSaveLoadDlg* Open(ProbeLayer* parent, bool saveMode)
    {
        auto dialog = MxSaveLoadDlg::create(parent, saveMode, kPrefix);
        // EXPECT with a plain return, because ASSERT can only be used in functions that return
        // void.
        EXPECT_TRUE(dialog);
        if (!dialog)
            return nullptr;
        Driver().getScene()->addChild(dialog, MxSaveLoadDlg::Z_ORDER);
        Driver().frames(1);
        return dialog.get();
    }

    bool IsOpen() const { return m_driver->find("MxSaveLoadDlg") != nullptr; }
    // Call only while the dialog is open, since the slot's node is used directly.
    bool IsEnabled(int slot) const { return m_driver->find(SlotName(slot))->isEnabled(); }
};

TEST_F(SaveLoadTest, SaveModeOffersAllTwentySlotsOnAFiveColumnGrid)
{
    ProbeLayer* probe = RunProbeScene();
    MxSaveLoadDlg* dialog = Open(probe, true);
    EXPECT_EQ(Driver().textOf("SaveLoadTitle"), "Save");
    EXPECT_EQ(Driver().textOf("ID_CTRL_CLOSE2"), "Close");
    EXPECT_EQ(dialog->getOpacity(), 200);
    for (int n = 0; n < 20; ++n)
    {
        SCOPED_TRACE(n);
        eng::Node* item = Driver().findVisible(SlotName(n));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getDisplayedText(), SlotName(n));
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(item->getTag(), 1000 + n);
        EXPECT_EQ(item->getLocalZOrder(), 1000 + n);
        const eng::Vec2 at = eng::worldCentre(item);
        // Five columns 200 apart, centred on 512. Slot 7 is column 2 of row 1, so x is 112 + 400 =
        // 512 and y is 210 + 60 = 270. Y grows upwards here, so slots 0 to 4 form the lowest row.
        EXPECT_NEAR(at.x, 512.0f - 400.0f + 200.0f * (n % 5), 0.5f);
        EXPECT_NEAR(at.y, 300.0f - 90.0f + 60.0f * (n / 5), 0.5f);
        // No slot file was written in this test, so no slot may carry a date.
        EXPECT_EQ(Driver().find(SlotName(n) + " time"), nullptr);
    }
}

TEST_F(SaveLoadTest, ChoosingASlotPostsItsCommandAndFreesTheGame)
{
    struct Choice
    {
        bool save;
        int slot;
        const char* command;
    };
    // Free slots for saving: a used one asks first (below).
    const Choice choices[] = {{true, 3, "execute_save:3"}, {true, 19, "execute_save:19"},
                              {false, 7, "execute_load:7"}, {false, 0, "execute_load:0"}};
    for (const Choice& choice : choices)
    {
        SCOPED_TRACE(choice.command);
        // Slots 7 and 0 are filled so that they can be loaded. The saving rounds pick 3 and 19,
        // which are not filled here and so post at once.
        SaveSlot(7, "2024-6-1 9:5:3");
        SaveSlot(0, "2024-6-2 10:0:0");
        ProbeLayer* probe = RunProbeScene();
        // The list of commands is compared as a whole below, so records of the round before must
        // be gone.
        Driver().clearRecords();
        Open(probe, choice.save);

        TapBackground();
        Driver().key(eng::KeyCode::Space);
        EXPECT_EQ(probe->touches, 0) << "the game must not hear touches while the dialog is open";
        EXPECT_EQ(probe->keys, 0);

        ASSERT_TRUE(Driver().tapNode(SlotName(choice.slot)));
        EXPECT_EQ(Commands(), std::vector<std::string>{choice.command});
        EXPECT_FALSE(IsOpen());
        TapBackground();
        Driver().key(eng::KeyCode::Back);
        // Exactly one: the background tap made while the dialog was open and the tap on the slot
        // never reached the probe, only this last one did.
        EXPECT_EQ(probe->touches, 1);
        EXPECT_EQ(probe->keys, 1);
    }
}

TEST_F(SaveLoadTest, SavingOverAUsedSlotAsksFirstWithItsDate)
{
    SaveSlot(7, "2024-6-1 9:5:3");
    SaveSlot(8, nullptr); // used, but its date is unknown
    ProbeLayer* probe = RunProbeScene();
    Driver().clearRecords();
    MxSaveLoadDlg* dialog = Open(probe, true);

    // "No" keeps the slot list open and the slot untouched.
    ASSERT_TRUE(Driver().tapNode(SlotName(7)));
    EXPECT_TRUE(Commands().empty());
    ASSERT_NE(Driver().findVisible("OverwriteBox"), nullptr);
    EXPECT_TRUE(dialog->IsAskingOverwrite());
    EXPECT_NE(Driver().textOf("MxSaveLoadDlg/OverwriteBox/MsgText").find("2024-6-1 9:5:3"), std::string::npos)
        << Driver().textOf("MxSaveLoadDlg/OverwriteBox/MsgText");
    // Slot 12 is empty, so if it still answered it would post its save command without asking. A
    // true result from tapNode does not mean the slot reacted; the empty command list below shows
    // that it did not.
    ASSERT_TRUE(Driver().tapNode(SlotName(12))) << "the slots must not answer while the question is open";
    EXPECT_TRUE(Commands().empty());
    ASSERT_TRUE(Driver().tapNode("No"));
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Driver().find("OverwriteBox"), nullptr);
    EXPECT_EQ(probe->touches, 0) << "the game stays paused behind the slot list";

    // "Ok" saves over it, once, and frees the game.
    ASSERT_TRUE(Driver().tapNode(SlotName(8)));
    EXPECT_NE(Driver().textOf("MxSaveLoadDlg/OverwriteBox/MsgText").find('?'), std::string::npos);
    ASSERT_TRUE(Driver().tapNode("No"));
    ASSERT_TRUE(Driver().tapNode(SlotName(7)));
    ASSERT_TRUE(Driver().tapNode("Ok"));
    // One command in all, although slots were tapped several times and "No" twice: only "Ok"
    // posts.
    EXPECT_EQ(Commands(), std::vector<std::string>{"execute_save:7"});
    EXPECT_FALSE(IsOpen());
    TapBackground();
    EXPECT_EQ(probe->touches, 1);

    // Loading a used slot never asks.
    Driver().clearRecords();
    Open(RunProbeScene(), false);
    ASSERT_TRUE(Driver().tapNode(SlotName(7)));
    EXPECT_EQ(Commands(), std::vector<std::string>{"execute_load:7"});
}

TEST_F(SaveLoadTest, OverwriteQuestionInEveryLanguage)
{
    SaveSlot(2, "2025-1-2 3:4:5");
    for (int language = 1; language <= 9; ++language)
    {
        SCOPED_TRACE(language);
        const std::string text = MxStringMgr::GetInstance()->GetString("ID_SAVE_OVERWRITE", language);
        // The date takes the place of "%s", so each translation needs it.
        EXPECT_NE(text.find("%s"), std::string::npos) << text;
        // The search starts just after the "%" that was found, so a second placeholder later in
        // the text fails, as there is only one value to fill in.
        EXPECT_EQ(text.find('%', text.find("%s") + 1), std::string::npos) << text;
    }
    MxOption::GetInstance()->SetLanguage(MxOption::LANGUAGE_GERMAN);
    Open(RunProbeScene(), true);
    ASSERT_TRUE(Driver().tapNode(SlotName(2)));
    EXPECT_EQ(Driver().textOf("MxSaveLoadDlg/OverwriteBox/MsgText"), "Hier liegt ein Spiel vom 2025-1-2 3:4:5. \nÜberschreiben?");
}

TEST_F(SaveLoadTest, KeysMoveThroughTheSlotsAndEscapeCloses)
{
    SaveSlot(1, "2024-6-1 9:5:3");
    ProbeLayer* probe = RunProbeScene();
    Driver().clearRecords();
    MxSaveLoadDlg* dialog = Open(probe, true);
    MxFocusFrame* focus = dialog->GetFocusFrame();
    ASSERT_NE(focus, nullptr);
    EXPECT_FALSE(focus->isVisible()) << "no focus before the first key";

    // Tab to slot 01 (used): Enter asks, Escape answers no, the slot list stays.
    Driver().key(eng::KeyCode::Tab);
    // Tab brings up the focus and Right moves it on to slot 01.
    Driver().key(eng::KeyCode::Right);
    ASSERT_TRUE(focus->isVisible());
    EXPECT_EQ(focus->GetFocused(), Driver().find(SlotName(1)));
    const eng::Vec2 frame = eng::worldCentre(focus->getChildren().front().get());
    EXPECT_NEAR(frame.x, eng::worldCentre(Driver().find(SlotName(1))).x, 1.0f) << "the frame sits on the focused slot";
    Driver().key(eng::KeyCode::Enter);
    ASSERT_NE(Driver().findVisible("OverwriteBox"), nullptr);
    // Back goes to the question first, and the slot list under it stays open.
    Driver().key(eng::KeyCode::Back);
    EXPECT_EQ(Driver().find("OverwriteBox"), nullptr);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(Commands().empty());

    // Enter on the question is yes.
    Driver().key(eng::KeyCode::Enter);
    // The focus is still on slot 01 after the refusal, so the first Enter asks again and this one
    // confirms.
    Driver().key(eng::KeyCode::Enter);
    EXPECT_EQ(Commands(), std::vector<std::string>{"execute_save:1"});
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(probe->keys, 0) << "the keys that answered the dialog are not the game's";

    // Left from the first slot wraps to Close; Escape closes as Close does.
    Driver().clearRecords();
    MxSaveLoadDlg* again = Open(RunProbeScene(), true);
    // This is the first key the new dialog gets, and it already moves from the first slot round to
    // Close.
    Driver().key(eng::KeyCode::Left);
    EXPECT_EQ(again->GetFocusFrame()->GetFocused(), Driver().find("ID_CTRL_CLOSE2"));
    Driver().key(eng::KeyCode::Back);
    EXPECT_EQ(Commands(), std::vector<std::string>{"close_saveloaddlg"});
    EXPECT_FALSE(IsOpen());
}

TEST_F(SaveLoadTest, LoadModeWithoutSavesOnlyCloses)
{
    ProbeLayer* probe = RunProbeScene();
    Open(probe, false);
    EXPECT_EQ(Driver().textOf("SaveLoadTitle"), "Load");
    for (int n = 0; n < 20; ++n)
        EXPECT_FALSE(IsEnabled(n)) << n;
    // A closed slot still takes the tap: nothing is posted, the dialog stays, and the probe behind
    // it hears nothing.
    ASSERT_TRUE(Driver().tapNode(SlotName(4)));
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(probe->touches, 0);

    ASSERT_TRUE(Driver().tapNode("ID_CTRL_CLOSE2"));
    EXPECT_EQ(Commands(), std::vector<std::string>{"close_saveloaddlg"});
    EXPECT_FALSE(IsOpen());
    TapBackground();
    EXPECT_EQ(probe->touches, 1);
}

TEST_F(SaveLoadTest, SlotsShowTheTimeTheyWereSavedAt)
{
    SaveSlot(3, "2024-5-6 7:8:9");
    SaveSlot(17, "2025-12-31 23:59:58");
    SaveSlot(8, nullptr); // no "time" key
    {
        std::string file;
        MxSlotFile::MakeFileName(kPrefix, 11, file);
        // The temporary stream is closed at the end of this statement, so the broken file is on
        // disk before the dialog looks at it.
        std::ofstream(MxSlotFile::GetPath(file)) << "<plist><dict><key>time"; // cut short
    }
    for (bool save : {false, true})
    {
        SCOPED_TRACE(save ? "save" : "load");
        ProbeLayer* probe = RunProbeScene();
        Open(probe, save);
        EXPECT_EQ(Driver().textOf("SLOT 03 time"), "2024-5-6 7:8:9");
        EXPECT_EQ(Driver().textOf("SLOT 17 time"), "2025-12-31 23:59:58");
        const eng::Vec2 slot = eng::worldCentre(Driver().find("SLOT 03"));
        const eng::Vec2 time = eng::worldCentre(Driver().find("SLOT 03 time"));
        EXPECT_NEAR(time.x, slot.x, 0.5f);
        // Under its caption and clear of it: the date's box starts below the caption's.
        const eng::Rect slotBox = Driver().find("SLOT 03")->getBoundingBox();
        const eng::Node* date = Driver().find("SLOT 03 time");
        EXPECT_LT(time.y, slot.y);
        // The date's upper edge may not be above the caption's lower edge, give or take half a
        // unit. With a caption 20 high centred at 210, the date must end at 200.5 or lower.
        EXPECT_LE(time.y + date->getContentSize().height * 0.5f, slot.y - slotBox.size.height * 0.5f + 0.5f);
        // Slot 8 has no time key, 11 is cut short, 0 and 19 have no file.
        for (int n : {8, 11, 0, 19})
            EXPECT_EQ(Driver().find(SlotName(n) + " time"), nullptr) << n;
        for (int n = 0; n < 20; ++n)
        {
            // A file is enough to make a slot used: 8 and 11 can be chosen for loading although
            // neither shows a date.
            const bool saved = n == 3 || n == 17 || n == 8 || n == 11;
            EXPECT_EQ(IsEnabled(n), save || saved) << n;
        }
    }
}

// Slot 2 is filled under another prefix, so it must stay closed and undated in this game's dialog.
TEST_F(SaveLoadTest, OtherGamesSavesDoNotCount)
{
    std::string other;
    ASSERT_TRUE(MxSlotFile::MakeFileName("save_five_slot", 2, other));
    ASSERT_TRUE(MxSlotFile::Write(other, eng::ValueMap{{"time", eng::Value("2024-1-1 0:0:0")}}));
    Open(RunProbeScene(), false);
    EXPECT_FALSE(IsEnabled(2));
    EXPECT_EQ(Driver().find("SLOT 02 time"), nullptr);
}

TEST_F(SaveLoadTest, TitleAndCloseFollowTheLanguage)
{
    MxOption::GetInstance()->SetLanguage(MxOption::LANGUAGE_GERMAN);
    Open(RunProbeScene(), true);
    EXPECT_EQ(Driver().textOf("SaveLoadTitle"), "Speichern");
    EXPECT_EQ(Driver().textOf("ID_CTRL_CLOSE2"), "Schließen");
    ASSERT_TRUE(Driver().tapNode("ID_CTRL_CLOSE2"));
    // Only the captions are translated; node names and the posted command stay the same in German.
    EXPECT_EQ(Commands(), std::vector<std::string>{"close_saveloaddlg"});
}

TEST_F(SaveLoadTest, NoDialogWithoutASlotPrefix)
{
    RunProbeScene();
    EXPECT_FALSE(MxSaveLoadDlg::create(nullptr, true, ""));
}

TEST_F(SaveLoadTest, ScreenshotsOfBothModes)
{
    Start(true);
    // Pictures need a renderer, so without one the test is skipped with the window's error instead
    // of failing.
    if (!Driver().hasRenderer())
        GTEST_SKIP() << Driver().getWindowError();
    SaveSlot(1, "2024-6-1 21:4:30");
    SaveSlot(12, "2024-6-3 8:15:2");
    for (bool save : {true, false})
    {
        ProbeLayer* probe = RunProbeScene();
        auto backdrop = eng::Sprite::create("option/option_back.png");
        ASSERT_TRUE(backdrop);
        backdrop->setPosition(512, 300);
        // The backdrop hangs under the probe layer, so it is drawn behind the dialog.
        probe->addChild(backdrop);
        Open(probe, save);
        EXPECT_FALSE(Screenshot(save ? "mx_save_dialog.png" : "mx_load_dialog.png").empty());
    }
}

} // namespace
} // namespace mxtest
