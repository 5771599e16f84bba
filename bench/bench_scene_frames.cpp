// CPU of all threads per frame (llvmpipe's fill threads and the GL work included) for every
// registered scene at 1024 x 600 on virtual time: idle, with nothing touched, and busy: the main
// menu's five dice thrown again and again, elsewhere a tap somewhere over the board every few
// frames. Each scene runs in a child process of its own
// so one scene's textures and GL state do not weigh on the next.

#include "core/MxAppDelegate.h"
#include "core/MxSceneRegistry.h"

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/TestDriver.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kSettleFrames = 180; // start-up animations and transitions end
constexpr int kMeasuredFrames = 240;
constexpr int kTapEvery = 12;
constexpr int kThrowEvery = 80; // a press held a third of a second, then the dice fly and land
const eng::Vec2 kDiceCentre(232.0f, 230.0f);

struct stFrameCosts
{
    bool started = false;
    bool leftScene = false; // a busy tap opened another scene
    double idleMedianMs = 0;
    double idleMeanMs = 0;
    double busyMedianMs = 0;
    double busyMeanMs = 0;
};

double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Points over the middle of the screen, where boards, wheels and dice lie; away from the edge
// buttons that would leave the scene.
const std::vector<eng::Vec2>& TapPoints()
{
    static const std::vector<eng::Vec2> s_points = [] {
        std::vector<eng::Vec2> points;
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 7; ++column)
                points.emplace_back(300.0f + 70.0f * static_cast<float>((column * 3 + row) % 7),
                                    140.0f + 80.0f * static_cast<float>((row * 2 + column) % 5));
        return points;
    }();
    return s_points;
}

void Summarise(std::vector<double> costs, double& median, double& mean)
{
    if (costs.empty())
        return;
    double sum = 0;
    for (double c : costs)
        sum += c;
    mean = sum / static_cast<double>(costs.size());
    std::nth_element(costs.begin(), costs.begin() + static_cast<long>(costs.size() / 2), costs.end());
    median = costs[costs.size() / 2];
}

stFrameCosts MeasureScene(const std::string& scene)
{
    stFrameCosts result;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::FileUtils::instance().setResourceRoot(MX_TEST_RESOURCE_ROOT);
    eng::FileUtils::instance().setSearchPaths({});
    eng::TestDriver::Options options;
    options.render = true;
    eng::TestDriver driver(options);
    if (!driver.hasRenderer())
        return result;
    eng::Director::instance().setShowWholeDesign(true);
    result.started = MxAppDelegate::GetInstance()->ApplicationDidFinishLaunching(scene);
    if (!result.started)
        return result;
    const bool mainMenu = scene == MxAppDelegate::MainSceneName();
    if (mainMenu)
        driver.tapNode("Button_5");
    driver.frames(kSettleFrames);
    const eng::Scene* started = driver.getScene();

    std::vector<double> idle, busy;
    for (int i = 0; i < kMeasuredFrames; ++i)
    {
        const double before = ProcessCpuMs();
        driver.frames(1);
        idle.push_back(ProcessCpuMs() - before);
    }
    for (int i = 0; i < kMeasuredFrames; ++i)
    {
        const double before = ProcessCpuMs();
        if (mainMenu && i % kThrowEvery == 0)
            driver.press(kDiceCentre);
        else if (mainMenu && i % kThrowEvery == 20)
            driver.release(kDiceCentre);
        else if (!mainMenu && i % kTapEvery == 0)
            driver.tap(TapPoints()[static_cast<size_t>(i / kTapEvery) % TapPoints().size()]);
        driver.frames(1);
        busy.push_back(ProcessCpuMs() - before);
    }
    result.leftScene = driver.getScene() != started;
    Summarise(idle, result.idleMedianMs, result.idleMeanMs);
    Summarise(busy, result.busyMedianMs, result.busyMeanMs);
    MxAppDelegate::GetInstance()->ApplicationWillTerminate();
    return result;
}

bool MeasureInChild(const std::string& scene, stFrameCosts& costs)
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
        const stFrameCosts result = MeasureScene(scene);
        const bool written = write(channel[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    const bool read = ::read(channel[0], &costs, sizeof costs) == static_cast<ssize_t>(sizeof costs);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ReportScene(benchmark::State& state, const std::string& scene)
{
    stFrameCosts costs;
    for (auto _ : state)
        if (!MeasureInChild(scene, costs) || !costs.started)
        {
            state.SkipWithError(("cannot start " + scene).c_str());
            return;
        }
    state.counters["idle_ms_median"] = costs.idleMedianMs;
    state.counters["idle_ms_mean"] = costs.idleMeanMs;
    state.counters["busy_ms_median"] = costs.busyMedianMs;
    state.counters["busy_ms_mean"] = costs.busyMeanMs;
    state.counters["left_scene"] = costs.leftScene ? 1 : 0;
}

} // namespace

// Scenes register themselves at start-up, so their benchmarks are added once main runs.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const std::string& scene : MxSceneRegistry::GetInstance()->GetNames())
        benchmark::RegisterBenchmark(("BM_SceneFrameCpu/" + scene).c_str(),
                                     [scene](benchmark::State& state) { ReportScene(state, scene); })
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
