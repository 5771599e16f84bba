// Start-up to the first presented frame, offscreen: settings, search folders, string table,
// shared sheets, music, first scene, one drawn frame.

#include "core/MxAppDelegate.h"

#include "engine/platform/FileUtils.h"
#include "engine/testing/TestDriver.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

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
