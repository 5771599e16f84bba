// The desktop program: a window on SDL2 and GL ES 2 running the collection, or, with
// --frames/--script/--screenshot, the same start-up on virtual time.

#include "ProgramOptions.h"

#include "core/MxAppDelegate.h"
#include "core/MxOption.h"
#include "core/MxResourceCatalog.h"
#include "core/MxSceneRegistry.h"

#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/testing/ResourceCheck.h"
#include "engine/testing/ScriptPlayer.h"
#include "engine/testing/TestDriver.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Set by SIGTERM; the loops end at the next frame and the program closes in order (the game in
// play goes to its autosave).
volatile std::sig_atomic_t g_terminateRequested = 0;

extern "C" void requestTermination(int)
{
    g_terminateRequested = 1;
}

void installTerminationHandler()
{
    struct sigaction action = {};
    action.sa_handler = requestTermination;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
}

bool isTerminationRequested()
{
    return g_terminateRequested != 0;
}

// Picks the folder for settings and saves when --writable is not given: XDG_DATA_HOME first, then
// the usual place under HOME, then a folder in the current directory. A variable that is set but
// empty counts as unset; otherwise the path would start at the file system root.
std::string defaultWritablePath()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/boardgames/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/boardgames/";
    return "./boardgames-data/";
}

bool holdsResources(const std::string& folder)
{
    return eng::FileUtils::instance().isFileExist(folder + "/res/data/string_table.txt");
}

// Found from where the program is, so a build or an install runs from anywhere: beside the
// program (a build folder), then the installed share folder, then where it was built.
std::string defaultResourceRoot()
{
    if (const char* root = std::getenv("MX_RESOURCE_ROOT"); root && *root)
        return root;
    if (char* base = SDL_GetBasePath())
    {
        std::string folder = base;
        SDL_free(base);
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        if (holdsResources(folder))
            return folder;
        const std::string installed = folder.substr(0, folder.find_last_of('/')) + "/share/boardgames";
        if (holdsResources(installed))
            return installed;
    }
    return MX_DEFAULT_RESOURCE_ROOT;
}

bool setUpFiles(const ProgramOptions& options)
{
    eng::FileUtils& files = eng::FileUtils::instance();
    std::string error;
    if (!files.setResourceRoot(options.resourceRoot.empty() ? defaultResourceRoot() : options.resourceRoot, &error))
    {
        std::fprintf(stderr, "boardgames: cannot read the resources: %s\n", error.c_str());
        return false;
    }
    // Made absolute here, so that a relative folder means the one the program started in.
    files.setWritablePath(options.writablePath.empty() ? defaultWritablePath() : options.writablePath);
    eng::Log::info("start", "resources: %s", files.getResourceRoot().c_str());
    eng::Log::info("start", "writable folder: %s", files.getWritablePath().c_str());
    return true;
}

// Settings and saved games would be lost without a word: the program does not start instead.
bool prepareWritableFolder()
{
    std::string error;
    if (eng::FileUtils::instance().prepareWritablePath(error))
        return true;
    eng::Log::error("start", "the folder for settings and saved games is not usable: %s", error.c_str());
    return false;
}

int checkResources()
{
    if (!std::getenv("SDL_AUDIODRIVER"))
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::FileUtils& files = eng::FileUtils::instance();
    for (const char* folder : {"res", "res/graphic", "res/scene"})
        files.addSearchPath(folder);
    const auto resources = MxResourceCatalog::GetAll();
    const auto problems = MxResourceCatalog::Check();
    for (const auto& p : problems)
        std::printf("%s %s: %s\n", eng::resourceKindName(p.kind), p.name.c_str(), p.reason.c_str());
    if (!problems.empty())
    {
        std::printf("%zu of %zu resources are missing or broken.\n", problems.size(), resources.size());
        return 1;
    }
    std::printf("All %zu resources load.\n", resources.size());
    return 0;
}

// Both run modes call this only after their window or driver is up. On failure it lists the known
// scene names, and the callers return 2, the same status as for a bad command line.
bool startCollection(const ProgramOptions& options)
{
    if (MxAppDelegate::GetInstance()->ApplicationDidFinishLaunching(options.scene))
        return true;
    std::fprintf(stderr, "boardgames: no scene named %s; known:", options.scene.c_str());
    for (const auto& name : MxSceneRegistry::GetInstance()->GetNames())
        std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return false;
}

// Virtual time: every frame advances the clocks by 1/60 s, whatever the wall clock says.
int runOnVirtualTime(const ProgramOptions& options)
{
    eng::TestDriver::Options driverOptions;
    driverOptions.render = true;
    driverOptions.windowSize = eng::Size(static_cast<float>(options.width), static_cast<float>(options.height));
    driverOptions.writablePath = eng::FileUtils::instance().getWritablePath();
    driverOptions.language.clear();
    eng::TestDriver driver(driverOptions);
    if (!driver.hasRenderer())
    {
        std::fprintf(stderr, "boardgames: %s\n", driver.getWindowError().c_str());
        return 1;
    }
    eng::Director::instance().setShowWholeDesign(true);
    if (!startCollection(options))
        return 2;

    int status = 0;
    if (!options.scriptPath.empty())
    {
        eng::ScriptPlayer player(driver);
        player.setStopCheck(isTerminationRequested);
        if (!player.runFile(options.scriptPath))
        {
            std::fprintf(stderr, "boardgames: %s\n", player.error().c_str());
            status = 1;
        }
    }
    for (int frame = 0; frame < options.frames && !isTerminationRequested(); ++frame)
        driver.frames(1);
    if (status == 0 && !options.screenshotPath.empty() && !driver.screenshot(options.screenshotPath))
    {
        std::fprintf(stderr, "boardgames: cannot write %s\n", options.screenshotPath.c_str());
        status = 1;
    }
    MxAppDelegate::GetInstance()->ApplicationWillTerminate();
    return status;
}

int runInWindow(const ProgramOptions& options)
{
    eng::WindowConfig config;
    config.title = "quollet boardgame";
    config.width = options.width;
    config.height = options.height;
    std::string message;
    auto window = eng::Window::open(config, nullptr, &message);
    if (!window)
    {
        std::fprintf(stderr, "boardgames: %s\n", message.c_str());
        return 1;
    }
    if (!startCollection(options))
        return 2;
    // A desktop window of any shape shows the whole design area; full screen as last time.
    eng::Director::instance().setShowWholeDesign(true);
    window->setFullScreen(MxOption::GetInstance()->IsFullScreen());
    window->setFullScreenHook([](bool fullScreen) {
        MxOption* option = MxOption::GetInstance();
        option->SetFullScreen(fullScreen);
        if (!option->Save())
            eng::Log::warning("settings", "the full-screen choice could not be saved");
    });

    eng::Director& director = eng::Director::instance();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool foreground = true;
    while (!director.isEnding() && !isTerminationRequested())
    {
        window->pollEvents();
        // The window stops the frame loop when it is minimised; that is going to the background.
        if (director.isAnimating() != foreground)
        {
            foreground = director.isAnimating();
            if (foreground)
                MxAppDelegate::GetInstance()->ApplicationWillEnterForeground();
            else
                MxAppDelegate::GetInstance()->ApplicationDidEnterBackground();
        }
        if (!foreground)
        {
            SDL_Delay(50);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / frequency;
        last = now;
        // A stall (a dragged window, a breakpoint) must not jump the game forward.
        if (dt > 0.25)
            dt = director.getAnimationInterval();
        director.mainLoop(static_cast<float>(dt));
        // A frame that drew nothing new is not presented; the wait then ends early on input.
        const bool drawn = window->hasContext() && window->getRenderer().wasLastFrameDrawn();
        if (drawn)
            window->swapBuffers();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        const double wait = director.getAnimationInterval() - spent;
        if (wait > 0.001)
        {
            if (drawn)
                SDL_Delay(static_cast<Uint32>(wait * 1000.0));
            else
                SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000.0));
        }
    }
    MxAppDelegate::GetInstance()->ApplicationWillTerminate();
    director.reset();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const ProgramOptions options = parseProgramOptions(argc, argv);
    if (!options.error.empty())
    {
        std::fprintf(stderr, "boardgames: %s\n%s", options.error.c_str(), programUsage());
        return 2;
    }
    if (options.help)
    {
        std::printf("%s", programUsage());
        return 0;
    }
    eng::Log::setVerbose(options.verbose);
    if (options.version)
    {
        std::printf("%s", programVersion());
        return 0;
    }
    if (!setUpFiles(options))
        return 1;
    if (options.checkResources)
        return checkResources();
    if (!prepareWritableFolder())
        return 1;
    installTerminationHandler();
    const bool virtualTime = !options.scriptPath.empty() || options.frames >= 0 || !options.screenshotPath.empty();
    return virtualTime ? runOnVirtualTime(options) : runInWindow(options);
}
