// Peak resident memory on virtual time: the main menu over many frames, and every registered
// scene started the way the program starts it. Each run is a child process of its own, so
// one run's peak (ru_maxrss) is not another's.

#include "core/MxAppDelegate.h"
#include "core/MxSceneRegistry.h"

#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/TestDriver.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kSceneFrames = 600;

struct stMemoryRun
{
    bool started = false;
    double warmKb = 0; // resident after the warm-up frames
    double endKb = 0;  // resident after the last frame
    double peakKb = 0; // ru_maxrss of the whole run
};

double ResidentKb()
{
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0 : 0;
}

stMemoryRun RunScene(const std::string& scene, int frames, int width, int height)
{
    stMemoryRun run;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::FileUtils::instance().setResourceRoot(MX_TEST_RESOURCE_ROOT);
    eng::FileUtils::instance().setSearchPaths({});
    eng::TestDriver::Options options;
    options.render = true;
    options.windowSize = eng::Size(static_cast<float>(width), static_cast<float>(height));
    eng::TestDriver driver(options);
    if (!driver.hasRenderer())
        return run;
    eng::Director::instance().setShowWholeDesign(true);
    run.started = MxAppDelegate::GetInstance()->ApplicationDidFinishLaunching(scene);
    if (!run.started)
        return run;
    driver.frames(kWarmUpFrames);
    run.warmKb = ResidentKb();
    driver.frames(frames - kWarmUpFrames);
    run.endKb = ResidentKb();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    run.peakKb = static_cast<double>(usage.ru_maxrss);
    MxAppDelegate::GetInstance()->ApplicationWillTerminate();
    return run;
}

// The run in a child, so the GL context, Mesa's threads and the peak all start fresh.
bool RunInChild(const std::string& scene, int frames, int width, int height, stMemoryRun& run)
{
    int channel[2];
    if (pipe(channel) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        close(channel[0]);
        const stMemoryRun result = RunScene(scene, frames, width, height);
        const bool written = write(channel[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    const bool read = ::read(channel[0], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ReportRun(benchmark::State& state, const std::string& scene, int frames, int width, int height)
{
    stMemoryRun run;
    for (auto _ : state)
        if (!RunInChild(scene, frames, width, height, run) || !run.started)
        {
            state.SkipWithError(("cannot start " + scene).c_str());
            return;
        }
    state.counters["peak_MB"] = run.peakKb / 1024.0;
    state.counters["rss_warm_MB"] = run.warmKb / 1024.0;
    state.counters["rss_end_MB"] = run.endKb / 1024.0;
    // Resident growth per thousand frames after the warm-up; about zero when flat.
    state.counters["growth_KB_per_1000_frames"] = (run.endKb - run.warmKb) * 1000.0 / (frames - kWarmUpFrames);
}

// Arguments: frames, window width, window height.
void BM_MainMenuPeakMemory(benchmark::State& state)
{
    ReportRun(state, MxAppDelegate::MainSceneName(), static_cast<int>(state.range(0)),
              static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
}
// 10^5 frames at 1024 x 600 take about 20 minutes, so that run uses the smallest window:
// what grows is the per-frame command stream, not the pixels.
BENCHMARK(BM_MainMenuPeakMemory)
    ->Args({10000, 1024, 600})
    ->Args({100000, 512, 300})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

void RegisterSceneBenchmarks()
{
    for (const std::string& scene : MxSceneRegistry::GetInstance()->GetNames())
        benchmark::RegisterBenchmark(("BM_ScenePeakMemory/" + scene).c_str(),
                                     [scene](benchmark::State& state) { ReportRun(state, scene, kSceneFrames, 1024, 600); })
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
}

} // namespace

// Scenes register themselves at start-up, so their benchmarks are added once main runs.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterSceneBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
