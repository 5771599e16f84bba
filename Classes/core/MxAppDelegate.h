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

    // The platform's drawing surface: destroyed when the app goes to the background (every GL
    // object is dropped, nodes and game state stay), created again on return, resized.
    void ApplicationSurfaceDestroyed();
    bool ApplicationSurfaceCreated();
    void ApplicationSurfaceChanged(int width, int height);
    // The platform's back key: the same path as Escape on the desktop.
    void ApplicationBackPressed();
    // Drops what can be rebuilt: open font faces and textures no node uses.
    void ApplicationLowMemory();
    // The writable folder the platform gives; false (nothing changed) for anything but an
    // absolute path. Also false, the folder taken all the same and the cause logged, for a
    // folder that cannot be created or written; stale temporary files in it are removed.
    bool ApplicationSetWritablePath(const std::string& folder);

    // The class name of the scene the application starts in.
    static const char* MainSceneName() { return "MxMainScene"; }

private:
    MxAppDelegate() = default;
};
