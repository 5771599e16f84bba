/*
 * Checks that the player's settings survive the trip between memory and user_setting.xml, and that
 * the file is written no more often than needed. Read either loads an existing file or, when it is
 * absent or damaged, picks values from the screen shape and device language and writes them.
 * Setters change memory alone and Save writes what changed. The option object is shared, so cases
 * call Reset before Read when the values must come from the file and not from earlier calls.
 */
#include "CoreFixture.h"

#include "engine/text/FontCache.h"

#include "core/MxXml.h"
#include "engine/base/Director.h"
#include "engine/platform/Log.h"

#include <functional>
#include <sys/stat.h>

#include <regex>

using mxtest::CoreTest;
using mxtest::FolderEntries;
using mxtest::ReadFile;
using mxtest::WriteFile;

namespace {

class MxOptionTest : public CoreTest
{
protected:
    // Gives each case a known screen and device language, since a first run derives its choices
    // from both. The base set-up comes first, and the cases then override what they need.
    void SetUp() override
    {
        CoreTest::SetUp();
        SetFrame(1024, 600);
        SetDeviceLanguage("en_US.UTF-8");
        // The opposite of what most cases expect, so that a policy left unset shows.
        eng::Director::instance().setDesignResolution(1024, 600, eng::FitPolicy::FitHeight);
    }

    static void SetFrame(float width, float height) { eng::Director::instance().setFrameSize(eng::Size(width, height)); }
    static void SetDeviceLanguage(const std::string& locale)
    {
        // The locale is captured by value because the hook is called later, when the caller's
        // string may be gone.
        eng::Device::setLanguageHook([locale] { return locale; });
    }
    std::string SettingsText() const { return ReadFile(Writable("user_setting.xml")); }

    MxOption* option = MxOption::GetInstance();
};

// The persisted keys, in file order, as written.
std::vector<std::string> KeysInFile(const std::string& text)
{
    std::vector<std::string> keys;
    // The back reference \1 makes the closing tag match the opening one, and [^<]* admits only
    // elements without children, so the root element is not listed. Names with an underscore, such
    // as Computer_reversi, do not match [A-Za-z]+ and are left out as well.
    const std::regex element("<([A-Za-z]+)>[^<]*</\\1>");
    // A default-constructed iterator marks the end. The matches point into the text, which the
    // caller's reference keeps alive for the whole loop.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it)
        keys.push_back((*it)[1]);
    return keys;
}

TEST_F(MxOptionTest, FirstRunOnAWideScreenFitsTheHeightAndWritesEveryKey)
{
    SetFrame(1280, 720); // 1.78 : 1
    ASSERT_FALSE(option->IsFileExist());
    ASSERT_TRUE(option->Read());

    // The scale doubles as the fit choice: 0 stands for fitting the height, 1 for fitting the
    // width.
    EXPECT_EQ(option->GetScale(), 0.0f);
    EXPECT_EQ(eng::Director::instance().getFitPolicy(), eng::FitPolicy::FitHeight);
    EXPECT_EQ(eng::Director::instance().getDesignSize(), eng::Size(1024, 600));
    EXPECT_EQ(option->GetFrameSize(), eng::Size(1280, 720));
    EXPECT_EQ(option->GetLanguage(), MxOption::LANGUAGE_ENGLISH);
    ASSERT_TRUE(option->IsFileExist());
    const std::string text = SettingsText();
    // Compared as an ordered list, so a key that is added, dropped or moved fails here.
    EXPECT_EQ(KeysInFile(text),
              (std::vector<std::string>{"Language", "Grid", "Scale", "Performance", "SoundVolume", "MusicVolume",
                                        "FullScreen"}))
        << text;
    EXPECT_NE(text.find("<Scale>0.000000</Scale>"), std::string::npos) << text;
    EXPECT_NE(text.find("<SoundVolume>0.500000</SoundVolume>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Grid>false</Grid>"), std::string::npos) << text;
    // The file is written under another name and renamed into place; a leftover temporary file
    // would show up in this listing.
    EXPECT_EQ(FolderEntries(m_writable), std::vector<std::string>{"user_setting.xml"});
}

TEST_F(MxOptionTest, FirstRunOnASixteenByTenScreenFitsTheWidth)
{
    SetFrame(1280, 800); // 1.6 : 1, truncated value 16
    ASSERT_TRUE(option->Read());
    EXPECT_EQ(option->GetScale(), 1.0f);
    EXPECT_EQ(eng::Director::instance().getFitPolicy(), eng::FitPolicy::FitWidth);
    EXPECT_NE(SettingsText().find("<Scale>1.000000</Scale>"), std::string::npos);
}

TEST_F(MxOptionTest, FirstRunTakesTheDeviceLanguage)
{
    // The part before the region decides: "zh-Hans", "ja_JP" and the bare "ru" are all understood.
    // Italian and "C" have no language of their own here and get 2, the same as "en_GB".
    const struct
    {
        const char* locale;
        int language;
    } cases[] = {{"it_IT.UTF-8", 2}, {"ko_KR.UTF-8", 1}, {"ja_JP", 4}, {"zh-Hans", 3}, {"ru", 5}, {"de_DE", 6},
                 {"fr_CA", 7},       {"es_ES", 8},       {"tr_TR", 9}, {"en_GB", 2},   {"C", 2}};
    for (const auto& c : cases)
    {
        // Without this, the second round would find the file of the first and read its language
        // instead of asking the device.
        std::filesystem::remove(Writable("user_setting.xml"));
        SetDeviceLanguage(c.locale);
        ASSERT_TRUE(option->Read());
        EXPECT_EQ(option->GetLanguage(), c.language) << c.locale;
        // Asks the store behind the options too, so the choice is known to be saved under its key
        // and not just held in memory.
        EXPECT_EQ(MxXml::GetInstance()->getIntegerForKey("Language"), c.language) << c.locale;
    }
}

TEST_F(MxOptionTest, TheLanguageChoosesTheGlyphFormsOfHanCharacters)
{
    // German has no Han forms of its own and takes the simplified Chinese ones. It follows Korean
    // in the list, so a style that was merely left over from the row before would fail.
    const struct
    {
        int language;
        eng::CjkStyle style;
    } cases[] = {{MxOption::LANGUAGE_JAPANESE, eng::CjkStyle::Japanese},
                 {MxOption::LANGUAGE_CHINESE, eng::CjkStyle::SimplifiedChinese},
                 {MxOption::LANGUAGE_KOREAN, eng::CjkStyle::Korean},
                 {MxOption::LANGUAGE_GERMAN, eng::CjkStyle::SimplifiedChinese}};
    for (const auto& c : cases)
    {
        option->SetLanguage(c.language);
        EXPECT_EQ(eng::FontCache::instance().getPreferredCjkStyle(), c.style) << c.language;
    }
}

TEST_F(MxOptionTest, AnExistingFileIsReadAndNotRewritten)
{
    // Each value differs from what a first run would choose, the grid uses a capital "True", and
    // the FullScreen key is absent.
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n    <Language>7</Language>\n"
                             "    <Grid>True</Grid>\n    <Scale>0.500000</Scale>\n    <Performance>true</Performance>\n"
                             "    <SoundVolume>0.250000</SoundVolume>\n    <MusicVolume>0.750000</MusicVolume>\n</root>\n";
    WriteFile(Writable("user_setting.xml"), text);
    // SetUp leaves the policy at FitHeight, which is also the result expected here, so it is
    // turned round first to prove that Read sets it.
    eng::Director::instance().setDesignResolution(1024, 600, eng::FitPolicy::FitWidth);
    // Korean on the device against 7 in the file: the file must win.
    SetDeviceLanguage("ko");

    ASSERT_TRUE(option->Read());
    EXPECT_EQ(option->GetLanguage(), 7);
    EXPECT_FALSE(option->IsGrid()) << "\"True\" is not \"true\"";
    EXPECT_FLOAT_EQ(option->GetScale(), 0.5f);
    EXPECT_EQ(eng::Director::instance().getFitPolicy(), eng::FitPolicy::FitHeight) << "only 1.0 or more fits the width";
    EXPECT_TRUE(option->IsPerformance());
    EXPECT_FLOAT_EQ(option->GetSoundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(option->GetMusicVolume(), 0.75f);
    EXPECT_FALSE(option->IsFullScreen()) << "a file from before the full-screen key opens a window";
    // The comparison covers the whole text, so not even the missing key may cause a rewrite.
    EXPECT_EQ(SettingsText(), text);
}

TEST_F(MxOptionTest, MissingKeysReadAsTheStoreDefaults)
{
    // This file is readable, so the first-run choices do not apply: the volume reads as 0 and not
    // as the 0.5 that a new file gets.
    WriteFile(Writable("user_setting.xml"), "<root><Scale>1.0</Scale></root>");
    ASSERT_TRUE(option->Read());
    EXPECT_EQ(option->GetLanguage(), 0);
    EXPECT_EQ(option->GetSoundVolume(), 0.0f);
    EXPECT_EQ(eng::Director::instance().getFitPolicy(), eng::FitPolicy::FitWidth);
}

TEST_F(MxOptionTest, SavedSettingsReadBack)
{
    option->SetLanguage(9);
    option->SetGrid(true);
    option->SetScale(0.0f);
    option->SetPerformance(true);
    option->SetSoundVolume(2.0f); // kept within 0..1
    option->SetMusicVolume(0.3f);
    option->SetFullScreen(true);
    ASSERT_TRUE(option->Save());

    // Clears the values in memory, so that what follows can only have come from the file.
    option->Reset();
    ASSERT_TRUE(option->Read());
    EXPECT_EQ(option->GetLanguage(), 9);
    EXPECT_TRUE(option->IsGrid());
    EXPECT_EQ(option->GetScale(), 0.0f);
    EXPECT_TRUE(option->IsPerformance());
    EXPECT_FLOAT_EQ(option->GetSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(option->GetMusicVolume(), 0.3f);
    EXPECT_TRUE(option->IsFullScreen());
    EXPECT_EQ(FolderEntries(m_writable), std::vector<std::string>{"user_setting.xml"});
}

TEST_F(MxOptionTest, SaveReportsAFolderThatCannotBeWritten)
{
    // A folder below a regular file cannot be created by any user, whereas missing write
    // permission would not stop an administrator.
    WriteFile(Resource("plain"), "a file, not a folder");
    eng::FileUtils::instance().setWritablePath(Resource("plain/settings"));
    EXPECT_FALSE(option->Save());
}

TEST_F(MxOptionTest, DamagedSettingsFilesGiveTheFirstRunChoices)
{
    // Language 5 and scale 0 both differ from the results expected below, so a value rescued from
    // the damaged text would be noticed.
    const std::string good = "<?xml version=\"1.0\"?>\n<root>\n    <Language>5</Language>\n    <Scale>0.0</Scale>\n</root>\n";
    SetFrame(1280, 800);
    SetDeviceLanguage("de");
    // The first 30 characters end just after the opening root tag. The second text carries its
    // length of 10 to keep the two nulls at its end, and the last is a declaration with no root
    // element.
    for (const std::string& damaged : {good.substr(0, 30), std::string("\x89PNG\r\n\x1a\n\0\0", 10), std::string(""),
                                       std::string("<?xml version=\"1.0\"?>")})
    {
        WriteFile(Writable("user_setting.xml"), damaged);
        // Otherwise the right values from the round before could hide a failed recovery.
        option->Reset();
        ASSERT_TRUE(option->Read());
        EXPECT_EQ(option->GetLanguage(), MxOption::LANGUAGE_GERMAN);
        EXPECT_EQ(option->GetScale(), 1.0f);
        EXPECT_FLOAT_EQ(option->GetSoundVolume(), 0.5f);
        // The file is whole again.
        EXPECT_EQ(KeysInFile(SettingsText()).size(), 7u) << SettingsText();
    }
}

TEST_F(MxOptionTest, ABatchOfChangesIsOneWriteAndNoChangeIsNone)
{
    const eng::FileUtils& files = eng::FileUtils::instance();
    const std::string path = Writable("user_setting.xml");
    // Counts the writes made while the step runs, as the difference between two readings of a
    // running total. An ASSERT inside a step leaves only that lambda; the count is still taken and
    // compared afterwards.
    const auto writesDuring = [&](const std::function<void()>& step) {
        const unsigned long before = files.getWriteCount();
        step();
        return files.getWriteCount() - before;
    };
    EXPECT_EQ(writesDuring([&] { ASSERT_TRUE(option->Read()); }), 1u) << "the first run writes the file once";
    WriteFile(path, "damaged");
    option->Reset();
    EXPECT_EQ(writesDuring([&] { ASSERT_TRUE(option->Read()); }), 1u) << "a damaged file is replaced in one write";

    // Every write renames a new file into place, so an unchanged inode means no write.
    const auto inode = [&] {
        // Gives 0 when the file cannot be examined, which no existing file is expected to have.
        struct stat info = {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    option->Reset();
    // Loading a sound file must not mark it as changed, or the first of the 25 saves would write.
    EXPECT_EQ(writesDuring([&] {
                  ASSERT_TRUE(option->Read());
                  for (int i = 0; i < 25; ++i)
                      ASSERT_TRUE(option->Save()); // the menus and the exit, with nothing changed
              }),
              0u);

    const ino_t before = inode();
    EXPECT_EQ(writesDuring([&] {
                  option->SetLanguage(MxOption::LANGUAGE_FRENCH);
                  option->SetGrid(true);
                  option->SetSoundVolume(0.25f);
                  option->SetComputerSeats("reversi", 5);
                  option->SetFullScreen(true);
              }),
              0u)
        << "setters only change the values";
    // The inode backs up the counter: it would also reveal a replacement that the counter missed.
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(writesDuring([&] { ASSERT_TRUE(option->Save()); }), 1u);
    // The save before it cleared the pending change, so a second one finds nothing to do.
    EXPECT_EQ(writesDuring([&] { ASSERT_TRUE(option->Save()); }), 0u);
    const std::string text = SettingsText();
    for (const char* part : {"<Language>7</Language>", "<Grid>true</Grid>", "<SoundVolume>0.250000</SoundVolume>",
                             "<Computer_reversi>5</Computer_reversi>", "<FullScreen>true</FullScreen>"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;

    // A settings file that vanished is written again even without a change.
    std::filesystem::remove(path);
    EXPECT_EQ(writesDuring([&] { ASSERT_TRUE(option->Save()); }), 1u);
    // The full text returns, including the values set before the removal, because memory still
    // holds them.
    EXPECT_EQ(SettingsText(), text);
}

TEST_F(MxOptionTest, AFailedBatchIsReportedAndWrittenByTheNextSave)
{
    ASSERT_TRUE(option->Read());
    std::vector<std::string> warnings;
    // The observer writes into the local list by reference, so it has to be taken off before this
    // case ends.
    eng::Log::setObserver([&](eng::LogLevel level, const std::string& line) {
        if (level >= eng::LogLevel::Warning)
            warnings.push_back(line);
    });
    // A folder where the file should be: the rename onto it fails.
    std::filesystem::remove(Writable("user_setting.xml"));
    WriteFile(Writable("user_setting.xml/inside"), "kept");
    option->SetLanguage(MxOption::LANGUAGE_SPANISH);
    EXPECT_FALSE(option->Save());
    eng::Log::setObserver(nullptr);
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.find("settings") != std::string::npos; }))
        << "the lost settings are reported";
    EXPECT_EQ(FolderEntries(m_writable), std::vector<std::string>{"user_setting.xml"}) << "no temporary file left";

    // The folder holds a file, so a plain remove would fail. No setter is called between the two
    // saves: the language must still count as unsaved after the failure.
    std::filesystem::remove_all(Writable("user_setting.xml"));
    ASSERT_TRUE(option->Save()) << "the change that failed is still to be written";
    EXPECT_NE(SettingsText().find("<Language>8</Language>"), std::string::npos) << SettingsText();
}

TEST_F(MxOptionTest, RunOnlyValuesStayInRange)
{
    // The count is held between 1 and 5: 9 becomes 5 and 0 becomes 1.
    EXPECT_EQ(option->GetDiceCount(), 1);
    option->SetDiceCount(9);
    EXPECT_EQ(option->GetDiceCount(), 5);
    option->SetDiceCount(0);
    EXPECT_EQ(option->GetDiceCount(), 1);

    const uint8_t* rows = option->GetKorBackRows();
    // The pointer carries no length, so KOR_BACK_ROW_COUNT sets the end of the copy. The list
    // below pins both the 18 entries and their order.
    const std::vector<uint8_t> initial(rows, rows + MxOption::KOR_BACK_ROW_COUNT);
    EXPECT_EQ(initial, (std::vector<uint8_t>{39, 35, 37, 33, 0, 34, 36, 38, 40, 23, 21, 19, 17, 0, 18, 22, 20, 24}));
}

} // namespace
