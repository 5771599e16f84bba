// The desktop program as a person starts it: its command line, and a picture drawn from the
// resource folder and from the resource archive.

#include "ProgramOptions.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds the argument array that main would get, with the program name put in front of the words.
// The words are taken by value because argv holds writable pointers into them. The insertion has
// to come before the pointers are collected, since it moves the strings.
ProgramOptions Parse(std::vector<std::string> words)
{
    words.insert(words.begin(), "boardgames");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // The closing null is not part of the count: one word such as "-h" gives a count of 2 and an
    // array of three pointers.
    argv.push_back(nullptr);
    return parseProgramOptions(static_cast<int>(words.size()), argv.data());
}

TEST(ProgramOptionsTest, ValuesComeAfterASpaceOrAnEqualsSign)
{
    const ProgramOptions spaced = Parse({"--writable", "/tmp/w", "--scene", "MxBadukScene", "--frames", "5"});
    const ProgramOptions joined = Parse({"--writable=/tmp/w", "--scene=MxBadukScene", "--frames=5"});
    for (const ProgramOptions& options : {spaced, joined})
    {
        EXPECT_EQ(options.error, "");
        EXPECT_EQ(options.writablePath, "/tmp/w");
        EXPECT_EQ(options.scene, "MxBadukScene");
        EXPECT_EQ(options.frames, 5);
    }
    const ProgramOptions window = Parse({"--window=800x480", "--resources", "res.zip", "--version", "-h"});
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 480);
    EXPECT_EQ(window.resourceRoot, "res.zip");
    EXPECT_TRUE(window.version);
    EXPECT_TRUE(window.help);
}

TEST(ProgramOptionsTest, BadCommandLinesSayWhatIsWrong)
{
    struct Case
    {
        std::vector<std::string> words;
        const char* error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--writable"}, "--writable needs a value"},
        {{"--frames=-1"}, "--frames needs a whole number"},
        {{"--frames=3x"}, "--frames needs a whole number"},
        {{"--window=800"}, "--window needs WIDTHxHEIGHT"},
        {{"--window=800x"}, "--window needs WIDTHxHEIGHT"},
        {{"--window=10x10"}, "--window size out of range"},
        {{"stray"}, "unexpected argument stray"},
        {{"--help=yes"}, "unknown option --help=yes"},
    };
    for (const Case& c : cases)
    {
        const ProgramOptions options = Parse(c.words);
        // rfind with position 0 can match at the very start only, so this tests for a prefix. The
        // message may go on after the expected words.
        EXPECT_EQ(options.error.rfind(c.error, 0), 0u) << c.words[0] << " gave: " << options.error;
    }
}

// What a finished command left behind. The status stays -1 when the command could not be started
// or did not exit normally, which matches none of the codes the tests expect.
struct ProgramRun
{
    int status = -1;
    std::string output;
};

// Declared ahead because RunProgram calls it before its definition.
ProgramRun RunCommand(const std::string& command);

// Runs the built program through the shell with SDL's offscreen video and dummy audio drivers, so
// no display or sound device is needed. The two assignments stand before the command and hold for
// that one process. The shell splits the string at spaces, which is how it carries several
// options.
ProgramRun RunProgram(const std::string& arguments)
{
    return RunCommand(std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + MX_PROGRAM_PATH + " " +
                      arguments);
}

// Runs a shell command to its end and collects its output. The appended redirection sends the last
// command's error output to wherever its standard output goes. There is no time limit here, so a
// command must end by itself, for example through --frames.
ProgramRun RunCommand(const std::string& shellCommand)
{
    ProgramRun run;
    const std::string command = shellCommand + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t got;
    // The pipe is read to its end before pclose. A child that fills the pipe would otherwise block
    // on writing while pclose waits for it to exit.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, got);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, from which the exit code has to be unpacked.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Loads a picture as tightly packed RGBA bytes. On failure the image comes back as constructed by
// default, so callers check the width before they look at pixels.
eng::Image ReadPng(const std::string& path)
{
    eng::Image image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return image;
    // The conversion makes a new surface, so the loaded one can be freed at once whether or not it
    // succeeded. RGBA32 means the byte order R, G, B, A on both little and big endian machines.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return image;
    image = eng::Image(rgba->w, rgba->h);
    // Rows are copied one at a time because a surface row may be padded: pitch can be larger than
    // width * 4, while the image has no gaps between its rows.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

// Gives each test a new temporary folder and removes it afterwards, so saves, logs and screenshots
// of one test cannot reach another.
class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mx-program-XXXXXX").string();
        // mkdtemp replaces the six X in place, so pattern holds the real folder name after the
        // call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        // With an error code argument remove_all reports a failure through it instead of throwing
        // out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

TEST_F(ProgramTest, VersionHelpAndUnknownOptions)
{
    const ProgramRun version = RunProgram("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("boardgames ", 0), 0u) << version.output;
    const ProgramRun help = RunProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--resources PATH"), std::string::npos);
    // A bad command line is expected to end with status 2 and to print the usage text after the
    // error. The missing archive further down has to give some status other than 0.
    const ProgramRun unknown = RunProgram("--colour=blue");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("unknown option --colour=blue"), std::string::npos) << unknown.output;
    EXPECT_NE(unknown.output.find("Usage: boardgames"), std::string::npos);
    const ProgramRun broken = RunProgram("--resources=" + folder + "/missing.zip --frames=1 --screenshot=" + folder + "/x.png");
    EXPECT_NE(broken.status, 0);
}

// Damages three files in a private copy of the resources and expects two different outcomes. The
// resource check reports them and ends with 1, while a normal start prints a line about a damaged
// file and still runs to a status of 0.
TEST_F(ProgramTest, DamagedResourcesAreNamedAtStartAndByTheResourceCheck)
{
    // A copy of the built resources with three of them replaced by garbage.
    const std::string res = folder + "/copy/res";
    std::filesystem::create_directories(folder + "/copy");
    ASSERT_EQ(RunCommand("cp -r " + std::string(MX_TEST_RESOURCE_ROOT) + "/res " + folder + "/copy/").status, 0);
    for (const char* name : {"scene/main_scene.csb", "data/string_table.txt", "data/roulette_motion.xml"})
    {
        // Removing the file first makes the stream create a new one, so the write cannot go
        // through a link to the built resources or fail on a read-only copy.
        std::filesystem::remove(res + "/" + name);
        // The escape \x89 ends before the g, which is no hex digit. The stream is a temporary, so
        // it is closed and the bytes are on disk when the statement ends.
        std::ofstream(res + "/" + name, std::ios::binary) << "\x89garbage{\n<plist>\t\x01";
    }
    const ProgramRun check = RunProgram("--resources=" + folder + "/copy --check-resources");
    EXPECT_EQ(check.status, 1) << check.output;
    for (const char* line : {"layout main_scene.csb: main_scene.csb: line 1", "data file data/string_table.txt: ",
                             "data file data/roulette_motion.xml: not a property list", "3 of "})
        EXPECT_NE(check.output.find(line), std::string::npos) << line << " in:\n" << check.output;

    // Starting names each damaged file it meets with one line.
    const ProgramRun menu = RunProgram("--resources=" + folder + "/copy --writable=" + folder + "/w --frames=2");
    EXPECT_EQ(menu.status, 0) << menu.output;
    const ProgramRun roulette =
        RunProgram("--resources=" + folder + "/copy --writable=" + folder + "/w --scene=MxRouletteScene --frames=2");
    EXPECT_EQ(roulette.status, 0) << roulette.output;
    const struct
    {
        const std::string* output;
        const char* named;
    } lines[] = {{&menu.output, "main_scene.csb: line 1"},
                 {&menu.output, "string table: data/string_table.txt is damaged"},
                 {&roulette.output, "data/roulette_motion.xml is damaged"}};
    for (const auto& l : lines)
    {
        // If the text is missing, at is npos and at + 1 wraps to 0. The second search then starts
        // at the beginning and finds nothing again, so just the first check fails.
        const size_t at = l.output->find(l.named);
        EXPECT_NE(at, std::string::npos) << l.named << " in:\n" << *l.output;
        EXPECT_EQ(l.output->find(l.named, at + 1), std::string::npos) << "once: " << l.named << " in:\n" << *l.output;
    }
}

// Draws the same scene twice and compares the pictures pixel by pixel. The two runs use separate
// writable folders, so settings saved by the first cannot change the second. They also pass their
// options in the two spellings, with an equals sign and with a space.
TEST_F(ProgramTest, TheMainMenuFromTheArchiveIsThePictureFromTheFolder)
{
    const std::string root = MX_TEST_RESOURCE_ROOT;
    const ProgramRun fromFolder = RunProgram("--resources=" + root + " --writable=" + folder + "/a --frames=20 --screenshot=" +
                                      folder + "/folder.png");
    ASSERT_EQ(fromFolder.status, 0) << fromFolder.output;
    const ProgramRun fromArchive = RunProgram("--resources " + root + "/res.zip --writable " + folder +
                                       "/b --frames 20 --screenshot " + folder + "/archive.png");
    ASSERT_EQ(fromArchive.status, 0) << fromArchive.output;
    const eng::Image a = ReadPng(folder + "/folder.png");
    const eng::Image b = ReadPng(folder + "/archive.png");
    // The sizes are asserted because the loop uses one index for both pictures and takes the row
    // length to be 1024.
    ASSERT_EQ(a.width, 1024);
    ASSERT_EQ(a.height, 600);
    ASSERT_EQ(b.width, a.width);
    ASSERT_EQ(b.height, a.height);
    size_t differing = 0;
    int firstX = -1, firstY = -1;
    std::set<uint32_t> colours;
    // i counts bytes, four to a pixel. For i = 4100 the pixel number is 1025, which is x 1 and y
    // 1. Alpha is not compared.
    for (size_t i = 0; i + 3 < a.pixels.size(); i += 4)
    {
        // The dice tray shows a throw of the device's random source: left out.
        const int x = static_cast<int>(i / 4 % 1024), y = static_cast<int>(i / 4 / 1024);
        // Skipped pixels are left out of the colour count below as well.
        if (x < 400 && y >= 150 && y < 540)
            continue;
        const bool differs =
            a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] || a.pixels[i + 2] != b.pixels[i + 2];
        // The count goes up for a differing pixel, and the value before the increment is 0 just
        // once, so the first position is kept for the message.
        if (differs && differing++ == 0)
        {
            firstX = x;
            firstY = y;
        }
        // The three channels are packed into one number: red 1, green 2, blue 3 become 0x010203.
        // Two equal blank pictures would pass the comparison, but they would leave a single colour
        // in the set.
        colours.insert(a.pixels[i] << 16 | a.pixels[i + 1] << 8 | a.pixels[i + 2]);
    }
    EXPECT_EQ(differing, 0u) << "first difference at " << firstX << "," << firstY;
    EXPECT_GT(colours.size(), 200u) << "the picture is a drawn menu, not a blank screen";
}

// Installs the build into a prefix inside the test folder and starts the program from there. The
// run begins in / and drops MX_RESOURCE_ROOT from its environment, so neither the current folder
// nor a variable set by the tester can stand in for the search from the program's own place.
TEST_F(ProgramTest, AnInstalledCopyRunsFromItsPrefixWithItsDesktopFiles)
{
    const std::string prefix = folder + "/prefix";
    const ProgramRun install =
        RunCommand(std::string("cmake --install ") + MX_BUILD_DIR + " --prefix " + prefix + " >/dev/null");
    ASSERT_EQ(install.status, 0) << install.output;
    for (const char* file : {"bin/boardgames", "share/boardgames/res/data/string_table.txt",
                             "share/applications/org.boardgames.app.desktop",
                             "share/metainfo/org.boardgames.app.metainfo.xml",
                             "share/icons/hicolor/48x48/apps/org.boardgames.app.png",
                             "share/icons/hicolor/256x256/apps/org.boardgames.app.png"})
        EXPECT_TRUE(std::filesystem::exists(prefix + "/" + file)) << file;
    EXPECT_FALSE(std::filesystem::exists(prefix + "/share/boardgames/res/.assetgen.stamp"));

    // From another folder, with no hint where the resources are: found from the program's place.
    const ProgramRun run = RunCommand("cd / && env -u MX_RESOURCE_ROOT SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                      prefix + "/bin/boardgames --verbose --writable " + folder +
                                      "/w --frames 10 --screenshot " + folder + "/installed.png");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("resources: " + prefix + "/share/boardgames"), std::string::npos) << run.output;
    const eng::Image shot = ReadPng(folder + "/installed.png");
    ASSERT_EQ(shot.width, 1024);
    // The title plate's dark wood at the upper left, the game list's dark panel at the right (between two rows).
    const eng::Color4B plate = shot.pixel(230, 60), panel = shot.pixel(900, 325);
    // The channels are promoted to int before they are added, so the sum cannot wrap at 255. A sum
    // below 200 means less than about 67 per channel.
    EXPECT_LT(plate.r + plate.g + plate.b, 200) << int(plate.r) << "," << int(plate.g) << "," << int(plate.b);
    EXPECT_LT(panel.r + panel.g + panel.b, 200);

    // A shell answers 127 for a command it cannot find, so this test fails where
    // desktop-file-validate or appstreamcli is not installed.
    const ProgramRun desktop =
        RunCommand("desktop-file-validate " + prefix + "/share/applications/org.boardgames.app.desktop");
    EXPECT_EQ(desktop.status, 0) << desktop.output;
    const ProgramRun metainfo =
        RunCommand("appstreamcli validate --no-net " + prefix + "/share/metainfo/org.boardgames.app.metainfo.xml");
    EXPECT_EQ(metainfo.status, 0) << metainfo.output;
}

// Changes to a new folder before starting the program, so that "rel" has to be resolved against
// it. The folder already holds a leftover temporary file, which must be gone after the run.
TEST_F(ProgramTest, ARelativeWritableFolderIsTheOneBesideWhereTheProgramStarted)
{
    const std::string cwd = folder + "/cwd";
    std::filesystem::create_directories(cwd + "/rel");
    std::ofstream(cwd + "/rel/save_baduk_slot_01.xml.tmp-Ab12Cd") << "left by a killed save";
    std::ofstream(folder + "/save.txt") << "wait 0.5\ntap-node ID_CTRL_START\nwait 1\ntap-node ButtonSave\nwait 0.5\n"
                                           "tap-node SLOT 03\nwait 0.5\n";
    // No frame limit is given: the test relies on the program ending by itself once the script has
    // run through.
    const ProgramRun run = RunCommand("cd " + cwd + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                      MX_PROGRAM_PATH + " --resources=" + MX_TEST_RESOURCE_ROOT +
                                      " --writable=rel --scene=MxBadukScene --script=" + folder + "/save.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(cwd + "/rel"))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so the names are sorted before the
    // comparison. Comparing the whole list also catches files that should not be there.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"save_baduk_autosave.xml", "save_baduk_slot_03.xml", "user_setting.xml"}))
        << "the slot, the game's autosave and the settings are written, the stale temporary file is gone";

    // A folder that cannot be made stops the program with a line that says why.
    std::ofstream(folder + "/plain") << "a regular file";
    // A regular file stands where the parent folder would have to be, so creating the folder fails
    // for a privileged user too, which taking away permissions would not ensure.
    const ProgramRun blocked =
        RunProgram("--resources=" + std::string(MX_TEST_RESOURCE_ROOT) + " --writable=" + folder + "/plain/w --frames=1");
    EXPECT_EQ(blocked.status, 1) << blocked.output;
    EXPECT_NE(blocked.output.find("not usable: " + folder + "/plain/w/ cannot be created"), std::string::npos)
        << blocked.output;
}

// A run started with its own environment; the child's output goes to `log`.
pid_t StartProgram(const std::vector<std::string>& arguments, const std::string& log)
{
    // The program is started without a shell in between, so the returned id is the program's own
    // and a signal sent to it reaches the program itself. The environment is changed after the
    // fork and so in the child alone.
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0)
    {
        ::dup2(out, 1);
        ::dup2(out, 2);
    }
    // The argument pointers refer to these strings, which must stay in place until execv replaces
    // the process.
    std::vector<std::string> words = arguments;
    words.insert(words.begin(), MX_PROGRAM_PATH);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // execv needs the closing null and returns only on failure. The child then leaves with _exit,
    // which does not run the exit handlers or flush the buffers it inherited from the test
    // process.
    argv.push_back(nullptr);
    ::execv(MX_PROGRAM_PATH, argv.data());
    ::_exit(127);
}

// Looks for the file about 50 times a second, so 60 seconds are 3000 tries 20 ms apart. Existence
// says nothing about complete content, so the scripts write their real dump first and a second
// file after it as the mark to wait for.
bool WaitForFile(const std::string& path, int seconds)
{
    for (int i = 0; i < seconds * 50; ++i)
    {
        if (std::filesystem::exists(path))
            return true;
        ::usleep(20000);
    }
    return false;
}

// The exit status, or -1 for a run ended by a signal or still going after `seconds`.
int WaitForExit(pid_t pid, int seconds, int* signal = nullptr)
{
    for (int i = 0; i < seconds * 50; ++i)
    {
        int status = 0;
        // With WNOHANG waitpid returns 0 while the child is still running, and its id once the
        // child has ended and been collected.
        if (::waitpid(pid, &status, WNOHANG) == pid)
        {
            // Tells a run killed by a signal from a normal exit, since the return value is -1 for
            // the first.
            if (signal)
                *signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        ::usleep(20000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // A run that overstays is killed and collected, so it is not left behind. The caller's signal
    // variable is not written on this path: one that started at 0 stays 0, which sets a timeout
    // apart from a death by signal.
    return -1;
}

// The opacity of a node in a dump, -1 when the dump has no node of that name.
int OpacityInDump(const std::string& dumpPath, const std::string& name)
{
    std::ifstream in(dumpPath);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The closing quote is part of the search, so BlackStone_6 does not match BlackStone_60.
    const size_t at = text.find("\"name\": \"" + name + "\"");
    if (at == std::string::npos)
        return -1;
    const size_t opacity = text.find("\"opacity\": ", at);
    // 11 is the length of the searched text, with its quotes, colon and space. atoi then reads the
    // digits and stops at the first character that is none.
    return opacity == std::string::npos ? -1 : std::atoi(text.c_str() + opacity + 11);
}

// Two runs share one writable folder, and the autosave in it carries the game from the first to
// the second. The first is killed outright after a move, so the move must already be on disk. The
// second continues that game and is asked to end with SIGTERM, which must lead to an orderly exit
// that saves again.
TEST_F(ProgramTest, AKilledRunLosesNoFinishedMoveAndATerminatedOneSavesItsGame)
{
    const std::string writable = folder + "/w";
    const std::string autosave = writable + "/save_baduk_autosave.xml";
    const std::vector<std::string> common = {"--resources=" + std::string(MX_TEST_RESOURCE_ROOT), "--writable=" + writable,
                                             "--scene=MxBadukScene"};
    // Copies the common arguments on each call, so the script of one run does not end up in the
    // other.
    auto with = [&](const std::string& script) {
        std::vector<std::string> arguments = common;
        arguments.push_back("--script=" + script);
        return arguments;
    };
    // Black's stone on (3, 3), then a very long wait in which the run is killed.
    std::ofstream(folder + "/play.txt") << "wait 0.5\ntap-node ID_CTRL_START\nwait 1\ntap 332 120\nwait 1\ndump " << folder
                                        << "/played.json\ndump " << folder << "/played.done\nwait 100000\n";
    const pid_t played = StartProgram(with(folder + "/play.txt"), folder + "/played.log");
    ASSERT_TRUE(WaitForFile(folder + "/played.done", 60)) << "the move was never made";
    ::kill(played, SIGKILL);
    int signal = 0;
    // -1 alone could also mean a timeout, so the signal is checked too.
    EXPECT_EQ(WaitForExit(played, 10, &signal), -1);
    EXPECT_EQ(signal, SIGKILL);
    ASSERT_EQ(OpacityInDump(folder + "/played.json", "BlackStone_60"), 255);

    // The next run is asked, continues, and the stone is there; then SIGTERM ends it in order
    // and the game goes to the autosave again.
    std::ofstream(folder + "/resume.txt") << "wait 0.5\ntap-node ContinueBox/MsgButtons/Ok\nwait 1\ndump " << folder
                                          << "/resumed.json\ndump " << folder << "/resumed.done\nwait 100000\n";
    const pid_t resumed = StartProgram(with(folder + "/resume.txt"), folder + "/resumed.log");
    ASSERT_TRUE(WaitForFile(folder + "/resumed.done", 60)) << "no question to continue";
    EXPECT_EQ(OpacityInDump(folder + "/resumed.json", "BlackStone_60"), 255);
    // remove returns true only if there was a file. Taking the autosave away here means that one
    // found after the exit was written while closing.
    ASSERT_TRUE(std::filesystem::remove(autosave));
    ::kill(resumed, SIGTERM);
    // A run that died from the signal itself would give -1, so 0 shows that it ended by a normal
    // exit.
    EXPECT_EQ(WaitForExit(resumed, 30), 0) << "a terminated run closes in order";
    EXPECT_TRUE(std::filesystem::exists(autosave)) << "closing wrote the game in play";
}

} // namespace
