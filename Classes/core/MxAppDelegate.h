#pragma once

#include <string>

// The application's hooks into the engine: the start-up sequence, going to the background
// and back, and the end of the run.
class MxAppDelegate
{
public:
    static MxAppDelegate* GetInstance();

    // Settings, screen fit, statistics, search folders, string table, shared sheets, music,
    // frame interval, then the first scene: `firstScene` when registered, else the main menu.
    // The window and its GL surface exist already. False when `firstScene` is unknown.
    bool ApplicationDidFinishLaunching(const std::string& firstScene = std::string());
    void ApplicationDidEnterBackground();
    void ApplicationWillEnterForeground();
    // Audio off, named sprites forgotten, the shared sheets released, settings saved.
    void ApplicationWillTerminate();

    // The class name of the scene the application starts in.
    static const char* MainSceneName() { return "MxMainScene"; }

private:
    MxAppDelegate() = default;
};
