/*
 * Ties the platform's life-cycle events to the engine's singletons and to the game scene on show.
 * Start-up reads the settings first, because the statistics display and the music volume come from
 * them, and builds the first scene only after the search folders, string table and shared sheets
 * are in place. Going to the background and terminating both autosave the shown game before
 * anything is stopped or released. The delegate keeps no state of its own.
 */
#include "core/MxAppDelegate.h"

#include "core/MxFactorySprite.h"
#include "core/MxJniExport.h"
#include "core/MxOption.h"
#include "core/MxSceneRegistry.h"
#include "core/MxStringMgr.h"
#include "scene/MxGameScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Layer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/FontCache.h"

#include <SDL.h>

namespace {

// Start-up loads these by index, because only the first is given its picture by name, while
// termination releases them in a loop. A sheet added here therefore also needs its own load call.
const char* const kSharedSheets[] = {"tile_pattern.plist", "stone.plist", "common/common.plist"};
const char* const kMusic = "sound/nature.mp3";

// Until the main menu exists the collection opens on an empty full-screen layer.
eng::Ptr<eng::Scene> EmptyFirstScene()
{
    auto scene = eng::Scene::create();
    scene->addChild(eng::Layer::create());
    return scene;
}

} // namespace

MxAppDelegate* MxAppDelegate::GetInstance()
{
    // Built on the first call and kept until the program exits.
    static MxAppDelegate g_MxAppDelegate;
    return &g_MxAppDelegate;
}

bool MxAppDelegate::ApplicationDidFinishLaunching(const std::string& firstScene)
{
    SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "main: application starting");

    eng::Director& director = eng::Director::instance();
    MxOption* option = MxOption::GetInstance();
    option->Read();
    director.setDisplayStats(option->IsPerformance());

    eng::FileUtils& files = eng::FileUtils::instance();
    // The names opened from here on are relative, so the search folders have to be known first.
    for (const char* folder : {"res", "res/graphic", "res/scene"})
        files.addSearchPath(folder);

    MxStringMgr::GetInstance()->FileOpen("data/string_table.txt");

    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile(kSharedSheets[0], "tile_pattern.png");
    frames.addSpriteFramesWithFile(kSharedSheets[1]);
    frames.addSpriteFramesWithFile(kSharedSheets[2]);

    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.preloadMusic(kMusic);
    audio.setMusicVolume(option->GetMusicVolume());
    // Only a volume of exactly 0 leaves the track stopped; a very low one still starts it.
    if (option->GetMusicVolume() == 0.0f)
        audio.stopMusic();
    else
        audio.playMusic(kMusic, true);

    director.setAnimationInterval(1.0 / 60.0);

    MxSceneRegistry* registry = MxSceneRegistry::GetInstance();
    const std::string name = firstScene.empty() ? std::string(MainSceneName()) : firstScene;
    eng::Ptr<eng::Scene> scene = registry->Create(name);
    if (!scene)
    {
        // A missing scene is an error only if the caller asked for it by a name other than the
        // main scene's. The main scene, named or by default, falls back to the empty scene when it
        // is not registered.
        if (!firstScene.empty() && firstScene != MainSceneName())
            return false;
        scene = EmptyFirstScene();
    }
    director.runWithScene(scene);
    return true;
}

void MxAppDelegate::ApplicationDidEnterBackground()
{
    // The system may end the app at any time from here on.
    if (MxGameScene* scene = MxGameScene::GetShown())
        scene->AutosaveNow();
    // Frames and sound stop only after the autosave; ApplicationWillEnterForeground reverses these
    // three calls.
    eng::Director::instance().stopAnimation();
    eng::AudioEngine::instance().pauseAll();
    jni_setKeepScreenOff();
}

void MxAppDelegate::ApplicationWillEnterForeground()
{
    eng::Director::instance().startAnimation();
    eng::AudioEngine::instance().resumeAll();
    jni_setKeepScreenOn();
}

void MxAppDelegate::ApplicationWillTerminate()
{
    // The game is saved while its scene and sheets are still loaded, since the steps below start
    // releasing them.
    if (MxGameScene* scene = MxGameScene::GetShown())
        scene->AutosaveNow();
    eng::AudioEngine::instance().end();
    MxFactorySprite::GetInstance()->Clear();
    for (const char* sheet : kSharedSheets)
        eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
    MxOption::GetInstance()->Save();
}

void MxAppDelegate::ApplicationSurfaceDestroyed()
{
    if (eng::Window* window = eng::Window::getMain())
        window->loseContext();
}

bool MxAppDelegate::ApplicationSurfaceCreated()
{
    eng::Window* window = eng::Window::getMain();
    // False covers both a missing window and a context that could not be restored.
    return window && window->restoreContext();
}

void MxAppDelegate::ApplicationSurfaceChanged(int width, int height)
{
    if (eng::Window* window = eng::Window::getMain())
        window->setSurfaceSize(width, height);
}

void MxAppDelegate::ApplicationBackPressed()
{
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    // Press and release are sent as a pair, so listeners for either half of the keystroke respond.
    dispatcher.dispatchKey(eng::KeyCode::Back, true);
    dispatcher.dispatchKey(eng::KeyCode::Back, false);
}

void MxAppDelegate::ApplicationLowMemory()
{
    // Faces reopen on the next text change; drawn labels keep their pictures.
    eng::FontCache::instance().clear();
    eng::TextureCache::instance().removeUnusedTextures();
}

bool MxAppDelegate::ApplicationSetWritablePath(const std::string& folder)
{
    // A zero byte inside the string would cut the path short in any C call that takes it.
    if (folder.empty() || folder[0] != '/' || folder.find('\0') != std::string::npos)
        return false;
    eng::FileUtils& files = eng::FileUtils::instance();
    files.setWritablePath(folder);
    std::string error;
    if (files.prepareWritablePath(error))
        return true;
    eng::Log::error("start", "the folder for settings and saved games is not usable: %s", error.c_str());
    return false;
}
