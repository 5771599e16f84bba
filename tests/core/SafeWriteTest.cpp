// Writes into the writable folder: a failed one is reported and changes nothing, an interrupted
// one leaves the old file or the new one, and start-up clears what interrupted writes left.

#include "CoreFixture.h"

#include "core/MxSlotFile.h"
#include "core/MxXml.h"
#include "engine/platform/Log.h"

#include <chrono>
#include <csignal>
#include <random>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using mxtest::CoreTest;
using mxtest::FolderEntries;
using mxtest::ReadFile;
using mxtest::WriteFile;

namespace {

namespace fs = std::filesystem;

class SafeWriteTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // The observer captures this, so TearDown has to remove it before the fixture goes away.
        eng::Log::setObserver([this](eng::LogLevel level, const std::string& line) {
            if (level >= eng::LogLevel::Warning)
                m_warnings.push_back(line);
        });
    }

    void TearDown() override
    {
        eng::Log::setObserver(nullptr);
        // Unmounted before the base class tears down. MNT_DETACH works even while a file in the
        // mount is still open.
        if (!m_mounted.empty())
            ::umount2(m_mounted.c_str(), MNT_DETACH);
        CoreTest::TearDown();
    }

    // A 64 KiB file system under the test folder; false when this machine does not allow it.
    bool MountSmallFolder(const std::string& folder)
    {
        fs::create_directories(folder);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
            return false;
        // Set only once the mount has succeeded, because TearDown unmounts whatever is named here.
        m_mounted = folder;
        return true;
    }

    // Whether a warning names `text`.
    bool Warned(const std::string& text) const
    {
        for (const std::string& line : m_warnings)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    eng::FileUtils& files = eng::FileUtils::instance();
    std::vector<std::string> m_warnings;
    std::string m_mounted;
};

// Builds a game whose every move repeats the turn number, so games with different turns differ in
// every value. `moves` sets how large the file becomes.
MxSaveData Game(int turn, size_t moves)
{
    MxSaveData data;
    data.SetInt("turn", turn);
    MxSaveValue::List list(moves, MxSaveValue(static_cast<long long>(turn)));
    data.Set("moves", MxSaveValue(std::move(list)));
    return data;
}

TEST_F(SafeWriteTest, AWriteThatCannotBePutInPlaceIsFalseLeavesTheOldFileAndNoTemporary)
{
    WriteFile(Writable("old.xml"), "the old game");
    WriteFile(Writable("plain"), "a regular file");
    fs::create_directories(Writable("folder.xml"));
    WriteFile(Writable("folder.xml/inside"), "kept");
    const std::vector<std::string> before = FolderEntries(m_writable);
    // The first case gets as far as the rename; the other two have no folder to put a file in.
    // Each goes through both the plain string write and the slot write.
    const struct
    {
        const char* name;
        const char* why;
    } cases[] = {
        {"folder.xml", "the rename onto an existing folder fails"},
        {"plain/slot.xml", "a folder that is a regular file"},
        {"missing/slot.xml", "a folder that does not exist"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Cleared so that a warning from the previous case cannot satisfy this one.
        m_warnings.clear();
        EXPECT_FALSE(files.writeStringToFile("new", Writable(c.name)));
        EXPECT_FALSE(MxSlotFile::Write(c.name, Game(1, 3)));
        EXPECT_TRUE(Warned(Writable(c.name))) << "the failure is logged with its path";
        EXPECT_EQ(FolderEntries(m_writable), before) << "no temporary file is left";
    }
    EXPECT_EQ(ReadFile(Writable("folder.xml/inside")), "kept");
    EXPECT_EQ(ReadFile(Writable("plain")), "a regular file");
    EXPECT_EQ(ReadFile(Writable("old.xml")), "the old game");

    // The temporary file carries a name that start-up recognises, and is gone after success.
    ASSERT_TRUE(MxSlotFile::Write("old.xml", Game(2, 3)));
    EXPECT_EQ(FolderEntries(m_writable), before);
}

TEST_F(SafeWriteTest, AFullFileSystemFailsEveryWriteAndKeepsWhatWasThere)
{
    const std::string small = m_root + "/small/";
    if (!MountSmallFolder(small))
        GTEST_SKIP() << "cannot mount a small file system here";
    files.setWritablePath(small);
    std::string error;
    ASSERT_TRUE(files.prepareWritablePath(error)) << error;
    MxOption* option = MxOption::GetInstance();
    ASSERT_TRUE(option->Save());
    ASSERT_TRUE(MxSlotFile::Write("save_five_slot_00.xml", Game(1, 10)));
    const std::string settings = ReadFile(small + "user_setting.xml");
    const std::string slot = ReadFile(small + "save_five_slot_00.xml");

    // Too big for what is left: the write itself fails.
    EXPECT_FALSE(MxSlotFile::Write("save_five_slot_00.xml", Game(2, 20000)));
    // Then nothing is left at all.
    {
        // Up to 32 blocks of 4096 bytes are 128 KiB, twice the size of the file system, so the
        // space runs out before the blocks do. The inner scope closes the file before the checks
        // go on.
        std::ofstream filler(small + "filler", std::ios::binary);
        const std::string block(4096, 'f');
        for (int i = 0; i < 32 && filler; ++i)
            filler << block;
    }
    m_warnings.clear();
    // As small as the first save, yet it fails: the new copy needs room of its own while the old
    // file is kept.
    EXPECT_FALSE(MxSlotFile::Write("save_five_slot_00.xml", Game(3, 10)));
    // A changed language makes the new settings differ from the saved ones, so an overwrite would
    // show in the comparison below.
    option->SetLanguage(MxOption::LANGUAGE_TURKISH);
    EXPECT_FALSE(option->Save());
    EXPECT_TRUE(Warned("settings")) << "the lost settings are reported";
    EXPECT_FALSE(files.prepareWritablePath(error));
    EXPECT_NE(error.find(small), std::string::npos) << error;

    EXPECT_EQ(ReadFile(small + "user_setting.xml"), settings);
    EXPECT_EQ(ReadFile(small + "save_five_slot_00.xml"), slot);
    EXPECT_EQ(FolderEntries(small), (std::vector<std::string>{"filler", "save_five_slot_00.xml", "user_setting.xml"}));
}

TEST_F(SafeWriteTest, ARelativeWritableFolderIsTakenFromTheFolderTheProgramStartedIn)
{
    // The previous folder is restored before the first assertion, so a failing check cannot leave
    // later tests running in another folder.
    const fs::path previous = fs::current_path();
    fs::create_directories(m_root + "/cwd");
    fs::current_path(m_root + "/cwd");
    files.setWritablePath("rel");
    fs::current_path(previous); // later moves of the current folder change nothing

    EXPECT_EQ(files.getWritablePath(), m_root + "/cwd/rel/");
    ASSERT_TRUE(MxSlotFile::Write("save_kor_slot_07.xml", Game(4, 2)));
    EXPECT_TRUE(fs::is_regular_file(m_root + "/cwd/rel/save_kor_slot_07.xml"));
    MxSaveData back;
    std::string error;
    EXPECT_TRUE(MxSlotFile::Read("save_kor_slot_07.xml", back, error)) << error;
    ASSERT_NE(back.Find("turn"), nullptr);
    EXPECT_EQ(back.Find("turn")->GetInteger(), 4);
    ASSERT_TRUE(MxOption::GetInstance()->Save());
    EXPECT_TRUE(fs::is_regular_file(m_root + "/cwd/rel/user_setting.xml"));
    EXPECT_EQ(FolderEntries(m_root + "/cwd/rel"),
              (std::vector<std::string>{"save_kor_slot_07.xml", "user_setting.xml"}));
}

TEST_F(SafeWriteTest, StartUpRemovesOnlyTheTemporaryFilesOfInterruptedWrites)
{
    // The names that go are an .xml name followed by a dot, an optional tmp- and six letters or
    // digits. The near misses stay: notes.tmp-123 and photo.png.Ab12Cd lack the .xml, and Ab12C!
    // ends in a character that is neither letter nor digit.
    for (const char* name : {"save_baduk_slot_03.xml", "save_baduk_slot_03.xml.tmp-Ab12Cd", "user_setting.xml.tmp-zzzzzz",
                             "save_five_slot_11.xml.q1W2e3", "roulette.xml", "notes.tmp-123", "photo.png.Ab12Cd",
                             "save_baduk_slot_04.xml.tmp-Ab12C!"})
        WriteFile(Writable(name), "x");
    // A folder stays even when its name matches.
    fs::create_directories(Writable("kept.xml.tmp-Ab12Cd"));
    std::string error;
    ASSERT_TRUE(files.prepareWritablePath(error)) << error;
    EXPECT_EQ(FolderEntries(m_writable),
              (std::vector<std::string>{"kept.xml.tmp-Ab12Cd", "notes.tmp-123", "photo.png.Ab12Cd", "roulette.xml",
                                        "save_baduk_slot_03.xml", "save_baduk_slot_04.xml.tmp-Ab12C!"}));

    // A folder that cannot be made is a clear error.
    WriteFile(Resource("plain"), "a regular file");
    files.setWritablePath(Resource("plain/data"));
    EXPECT_FALSE(files.prepareWritablePath(error));
    EXPECT_NE(error.find(Resource("plain/data")), std::string::npos) << error;
}

// A child saves in a loop and is killed at random moments: every slot is always a whole game,
// the one before or the one after, and the next start leaves no temporary file.
TEST_F(SafeWriteTest, KillsDuringSavesLeaveWholeGamesAndStartUpClearsTheRest)
{
    // The games differ in turn and length, so a file mixed from both or cut short equals neither.
    const MxSaveData games[2] = {Game(1, 500), Game(2, 1000)};
    const char* const slots[] = {"save_usa_slot_00.xml", "save_usa_slot_01.xml"};
    // Kills land anywhere within about two writes, however fast this build writes.
    std::chrono::microseconds writeTime = std::chrono::seconds(1);
    // The fastest of three writes is taken, so one slow sample does not stretch the delay. These
    // writes also make sure that the first slot exists before any kill.
    for (int sample = 0; sample < 3; ++sample)
    {
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(MxSlotFile::Write(slots[0], games[1]));
        writeTime = std::min(writeTime, std::chrono::duration_cast<std::chrono::microseconds>(
                                            std::chrono::steady_clock::now() - started));
    }
    std::mt19937 random(13);
    int sawTemporary = 0;
    for (int kill = 0; kill < 30; ++kill)
    {
        // The child sends one byte when it is about to save, so the random delay does not run out
        // during the fork.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(ready[0]);
            if (::write(ready[1], "r", 1) != 1)
                ::_exit(1);
            // Runs until killed. Slots alternate with n and the game changes after every two
            // writes: with kill 0, n = 0 and 1 write game 0 to both slots, n = 2 and 3 write game
            // 1. Each child thus keeps replacing a slot's game with the other one.
            for (unsigned n = 0;; ++n)
                MxSlotFile::Write(slots[n % 2], games[(n / 2 + kill) % 2]);
        }
        ::close(ready[1]);
        char byte = 0;
        // Blocks until the child is ready. If the child dies first, read returns 0, because the
        // parent has closed its own write end, and the test fails instead of hanging.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(random() % (2 * writeTime.count() + 1)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child's end makes sure that it no longer writes while the slots are
        // read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        for (const char* slot : slots)
        {
            // The second slot may not exist yet when an early kill comes before its first finished
            // write.
            if (!MxSlotFile::IsExist(slot))
                continue;
            MxSaveData data;
            std::string error;
            ASSERT_TRUE(MxSlotFile::Read(slot, data, error)) << slot << " after kill " << kill << ": " << error;
            const bool whole = data.GetValues() == games[0].GetValues() || data.GetValues() == games[1].GetValues();
            EXPECT_TRUE(whole) << slot << " after kill " << kill;
        }
        // This loop removes nothing, so a leftover that stays is counted again after later kills;
        // only a sum above zero matters.
        for (const std::string& name : FolderEntries(m_writable))
            sawTemporary += eng::FileUtils::isTemporaryFileName(name);
    }
    std::string error;
    ASSERT_TRUE(files.prepareWritablePath(error)) << error;
    for (const std::string& name : FolderEntries(m_writable))
        EXPECT_FALSE(eng::FileUtils::isTemporaryFileName(name)) << name;
    EXPECT_TRUE(MxSlotFile::IsExist(slots[0]));
    EXPECT_GT(sawTemporary, 0) << "some kills landed inside a write";
}

} // namespace
