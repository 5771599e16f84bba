/*
 * Drives the engine's process-wide singletons from a test: input goes straight to the Director's
 * event dispatcher, and virtual time passes only as frames() steps the main loop by kFrame. Hooks
 * on the notification centre and the device append what the program does to the record vectors,
 * while played sounds are read back from AudioEngine. Since this state is global, construction and
 * destruction both reset it, and two drivers alive at once would replace each other's hooks. With
 * no window the same input and frame path runs, and the pixel calls return empty images.
 */
#include "engine/testing/TestDriver.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Window.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/testing/NodeQuery.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace eng {

namespace {

std::string makeTemporaryFolder()
{
    // mkdtemp() overwrites the trailing X characters in place, so the pattern must be a mutable
    // string, and after the call it holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "boardgames-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern + "/";
}

} // namespace

TestDriver::TestDriver() : TestDriver(Options()) {}

TestDriver::TestDriver(Options options) : m_options(std::move(options))
{
    // Leftovers of an earlier test go before installHooks() runs, so nothing posted during this
    // clean-up lands in the new driver's records.
    Director::instance().reset();
    NotificationCenter::instance().removeEverything();

    m_writablePath = m_options.writablePath;
    if (m_writablePath.empty())
    {
        m_writablePath = makeTemporaryFolder();
        m_ownsWritablePath = true;
    }
    FileUtils::instance().setWritablePath(m_writablePath);
    // Read back so that getWritablePath() reports the path in the form FileUtils keeps it.
    m_writablePath = FileUtils::instance().getWritablePath();

    if (m_options.render)
    {
        WindowConfig config;
        config.title = "boardgames test";
        config.width = static_cast<int>(m_options.windowSize.width);
        config.height = static_cast<int>(m_options.windowSize.height);
        // Frames run as fast as the machine allows; waiting for the display's refresh would tie
        // virtual time to real time.
        config.vsync = false;
        config.allowHeadless = true;
        m_window = Window::open(config, nullptr, &m_windowError);
    }
    else
    {
        Director::instance().setFrameSize(m_options.windowSize);
    }
    installHooks();
}

TestDriver::~TestDriver()
{
    // Order matters here: the scene goes while the window and its GL context still exist, and the
    // hooks, which capture `this`, are removed before the record vectors they write to are
    // destroyed.
    Director::instance().reset();
    NotificationCenter::instance().removeEverything();
    AudioEngine::instance().stopAllEffects();
    AudioEngine::instance().stopMusic();
    AudioEngine::instance().clearPlayedEffects();
    removeHooks();
    m_window.reset();
    if (m_ownsWritablePath && !m_writablePath.empty())
    {
        // The error_code overload keeps a file that cannot be deleted from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_writablePath, ignored);
    }
}

void TestDriver::installHooks()
{
    NotificationCenter::instance().setPostHook(
        [this](const std::string& name, const std::string& payload) { m_notifications.push_back({name, payload}); });
    Device::setAlertHook([this](const std::string& title, const std::string& message) {
        m_alerts.push_back({title, message});
    });
    Device::setOpenURLHook([this](const std::string& url) { m_urls.push_back(url); });
    Device::setKeepScreenHook([this](bool on) { m_keepScreen.push_back(on); });
    if (!m_options.language.empty())
    {
        // Copied into the lambda by value, so this hook does not depend on the driver, unlike the
        // ones above.
        const std::string language = m_options.language;
        Device::setLanguageHook([language] { return language; });
    }
}

void TestDriver::removeHooks()
{
    NotificationCenter::instance().setPostHook(nullptr);
    Device::resetHooks();
}

// ---------------------------------------------------------------- time

void TestDriver::runScene(Scene* scene)
{
    Director::instance().runWithScene(scene);
    frames(1);
}

Scene* TestDriver::getScene() const
{
    return Director::instance().getRunningScene();
}

void TestDriver::frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (m_window)
            m_window->pollEvents();
        Director::instance().mainLoop(kFrame);
        m_drawnOnce = true;
        // Nothing presents a virtual frame, so Mesa would keep every frame's commands and
        // buffers queued (memory grew with each frame); finishing them keeps the run flat.
        if (m_window && m_window->hasContext() && m_window->getRenderer().wasLastFrameDrawn())
            glFinish();
    }
}

// Rounds up to whole frames. 0.04 s is 2.4 frames and gives 3. 0.05 s is 3 frames, but float error
// may put the quotient just above 3, which ceil would turn into 4; taking off 1e-4 of a frame
// first prevents that. Zero and negative times give 1.
int TestDriver::frameCount(float seconds)
{
    return std::max(1, static_cast<int>(std::ceil(seconds / kFrame - 1e-4f)));
}

void TestDriver::advance(float seconds)
{
    frames(frameCount(seconds));
}

// ---------------------------------------------------------------- input

void TestDriver::press(const Vec2& at)
{
    // press(), move() and release() all use touch id 0, so they describe one finger, and none of
    // them runs a frame; the caller decides how much time passes between them.
    Director::instance().getEventDispatcher().dispatchTouch(TouchPhase::Began, 0, at);
}

void TestDriver::move(const Vec2& to)
{
    Director::instance().getEventDispatcher().dispatchTouch(TouchPhase::Moved, 0, to);
}

void TestDriver::release(const Vec2& at)
{
    Director::instance().getEventDispatcher().dispatchTouch(TouchPhase::Ended, 0, at);
}

void TestDriver::tap(const Vec2& at)
{
    // The frame in between lets the program update with the finger down. The release goes to the
    // same point even if the node under it has moved meanwhile.
    press(at);
    frames(1);
    release(at);
    frames(1);
}

bool TestDriver::tapNode(const std::string& nameOrPath)
{
    Node* node = findVisible(nameOrPath);
    if (!node)
        return false;
    // The centre is worked out once, before the press, and the node is not used again, so the tap
    // may destroy it. True means the tap was sent, not that the node reacted.
    tap(worldCentre(node));
    return true;
}

void TestDriver::keyPress(KeyCode key)
{
    Director::instance().getEventDispatcher().dispatchKey(key, true);
}

void TestDriver::keyRelease(KeyCode key)
{
    Director::instance().getEventDispatcher().dispatchKey(key, false);
}

void TestDriver::key(KeyCode key)
{
    // Down and up are both dispatched before the frame, so no frame passes with the key held. To
    // hold a key, call keyPress(), then frames(), then keyRelease().
    keyPress(key);
    keyRelease(key);
    frames(1);
}

bool TestDriver::scroll(const Vec2& at, float dy)
{
    const bool taken = Director::instance().getEventDispatcher().dispatchScroll(at, dy);
    frames(1);
    return taken;
}

KeyCode TestDriver::keyFromName(const std::string& name)
{
    static const std::map<std::string, KeyCode> keys = {
        {"escape", KeyCode::Back}, {"back", KeyCode::Back},      {"enter", KeyCode::Enter},
        {"return", KeyCode::Enter}, {"backspace", KeyCode::Backspace}, {"space", KeyCode::Space},
        {"left", KeyCode::Left},   {"right", KeyCode::Right},    {"up", KeyCode::Up},
        {"down", KeyCode::Down},   {"tab", KeyCode::Tab},
    };
    // "7" becomes Digit0 + 7, which relies on the digit key codes being consecutive. Other names
    // must match the table exactly, in lower case, or the result is Unknown.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (name[0] - '0'));
    auto it = keys.find(name);
    return it == keys.end() ? KeyCode::Unknown : it->second;
}

// ---------------------------------------------------------------- reading

Node* TestDriver::find(const std::string& nameOrPath) const
{
    return findNode(getScene(), nameOrPath, false);
}

Node* TestDriver::findVisible(const std::string& nameOrPath) const
{
    return findNode(getScene(), nameOrPath, true);
}

Node* TestDriver::findByTag(int tag) const
{
    return findNodeByTag(getScene(), tag, false);
}

std::string TestDriver::textOf(const std::string& nameOrPath) const
{
    // An empty result can also mean a node that shows no text; find() tells the two apart.
    Node* node = find(nameOrPath);
    return node ? node->getDisplayedText() : std::string();
}

std::string TestDriver::dump() const
{
    return dumpTree(getScene());
}

bool TestDriver::loseContext()
{
    if (!m_window || !m_window->hasContext())
        return false;
    m_window->loseContext();
    return true;
}

bool TestDriver::restoreContext()
{
    return m_window && m_window->restoreContext();
}

Image TestDriver::readPixels()
{
    if (!m_window || !m_window->hasContext())
        return {};
    if (!m_drawnOnce)
        frames(1);
    // Draw the current state again so the back buffer holds it when read.
    Director& director = Director::instance();
    Renderer& renderer = m_window->getRenderer();
    // The scene is visited directly instead of through mainLoop(), so taking a picture does not
    // advance virtual time once a first frame has run. Identity transform, full opacity and white
    // leave the scene's own look unchanged. The pixels are read after flush(), so queued drawing
    // is included, and before endFrame() closes the frame.
    renderer.beginFrame();
    VisitContext context;
    context.renderer = &renderer;
    if (Scene* scene = director.getRunningScene())
        scene->visit(context, glm::mat4(1.0f), 255, Color3B::white());
    renderer.flush();
    Image image = renderer.readPixels();
    renderer.endFrame();
    return image;
}

Image TestDriver::readKeptPixels()
{
    if (!m_window || !m_window->hasContext())
        return {};
    if (!m_drawnOnce)
        frames(1);
    return m_window->getRenderer().readPixels();
}

uint64_t TestDriver::getFramesDrawn() const
{
    // Zero also stands for a missing context, so a count taken after loseContext() cannot be
    // compared with an earlier one.
    return m_window && m_window->hasContext() ? m_window->getRenderer().getFramesDrawn() : 0;
}

uint64_t TestDriver::getFramesSkipped() const
{
    return m_window && m_window->hasContext() ? m_window->getRenderer().getFramesSkipped() : 0;
}

bool TestDriver::screenshot(const std::string& pngPath)
{
    Image image = readPixels();
    if (image.empty())
        return false;
    // PNG stores straight alpha, while the rendered colours are multiplied by it: half-transparent
    // white is read as 128,128,128,128 and written as 255,255,255,128.
    image.unpremultiplyAlpha();
    return image.writePng(pngPath);
}

// ---------------------------------------------------------------- records

bool TestDriver::wasPosted(const std::string& name, const std::string& payload) const
{
    for (const auto& n : m_notifications)
        if (n.name == name && n.payload == payload)
            return true;
    return false;
}

std::vector<std::string> TestDriver::getPlayedEffects() const
{
    return AudioEngine::instance().getPlayedEffects();
}

bool TestDriver::isMusicPlaying() const
{
    return AudioEngine::instance().isMusicPlaying();
}

void TestDriver::clearRecords()
{
    m_notifications.clear();
    m_alerts.clear();
    m_urls.clear();
    m_keepScreen.clear();
    // Sounds are recorded in AudioEngine, not in this class, so they need their own call.
    AudioEngine::instance().clearPlayedEffects();
}

} // namespace eng
