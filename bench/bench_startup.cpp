// Start-up to the first presented frame, offscreen: settings, search folders, string table,
// shared sheets, music, first scene, one drawn frame; in this process (warm) and as a fresh
// program run (cold).

#include "core/MxAppDelegate.h"

#include "engine/platform/FileUtils.h"
#include "engine/testing/TestDriver.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

static void BM_StartupToFirstFrame(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::FileUtils::instance().setResourceRoot(MX_TEST_RESOURCE_ROOT);
    for (auto _ : state)
    {
        eng::FileUtils::instance().setSearchPaths({});
        eng::TestDriver::Options options;
        options.render = true;
        eng::TestDriver driver(options);
        MxAppDelegate::GetInstance()->ApplicationDidFinishLaunching();
        driver.frames(1);
        benchmark::DoNotOptimize(driver.readPixels().width);
        MxAppDelegate::GetInstance()->ApplicationWillTerminate();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

#ifdef MX_PROGRAM_PATH
// The program started as a person starts it, in a fresh process: dynamic linking, window and GL
// set-up, settings, the main menu built and its first frame drawn and finished; the process then
// ends. Wall time from fork to exit.
static void BM_ColdStartToFirstFrame(benchmark::State& state)
{
    char folder[] = "/tmp/bench-cold-start-XXXXXX";
    if (!mkdtemp(folder))
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state)
    {
        const pid_t child = fork();
        if (child == 0)
        {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            execl(MX_PROGRAM_PATH, MX_PROGRAM_PATH, "--frames", "1", "--writable", folder,
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("the program did not run to its first frame");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
#endif
