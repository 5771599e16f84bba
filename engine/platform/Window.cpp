/*
 * Opens an SDL window with a GL ES 2 context and renderer, and turns SDL events into calls on the
 * Director and its event dispatcher. open creates the window and then calls restoreContext, which
 * is also the way back after loseContext, so context, id and renderer are made and dropped
 * together. pollEvents drains SDL's queue through handleEvent, which converts positions to design
 * units and leaves window events to handleWindowEvent. Size changes reach the Director as drawable
 * pixels. The renderer must be freed with its own context current, so teardown calls makeCurrent
 * first.
 */
#include "engine/platform/Window.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace eng {

namespace {
// The surface the platform's lifecycle calls act on.
Window* g_mainWindow = nullptr;
}


namespace {

bool isHeadlessDriver(const char* driver)
{
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// A substring is enough, because the variable may hold a list: "x11,offscreen" counts as a request
// for "offscreen".
bool driverRequested(const char* driver)
{
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted && driver && std::strstr(wanted, driver) != nullptr;
}

// Either pointer may be null, and that part of the report is then dropped. open also calls this
// with None to clear what the caller's variables held before.
void fail(WindowError* error, std::string* message, WindowError kind, const std::string& text)
{
    if (error)
        *error = kind;
    if (message)
        *message = text;
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, WindowError* error, std::string* message)
{
    fail(error, message, WindowError::None, std::string());
    // Touches come as fingers only, and the mouse as the mouse: no synthesised duplicates.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        fail(error, message, WindowError::NoDisplay,
             std::string("no display available (") + SDL_GetError() + "); set DISPLAY, or SDL_VIDEODRIVER=offscreen");
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headless = isHeadlessDriver(driver);
    // A headless driver shows the user nothing, so unless the config or the environment agreed to
    // it, it is reported as a missing display.
    if (headless && !config.allowHeadless && !driverRequested(driver))
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        fail(error, message, WindowError::NoDisplay,
             "no display available: set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=offscreen to draw offscreen");
        return nullptr;
    }

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    // From here the object's destructor releases the SDL subsystems, so the failure paths below
    // only drop the object, whereas the headless exit above has to quit them by hand.
    std::unique_ptr<Window> window(new Window());
    window->m_driver = driver ? driver : "";
    window->m_headless = headless;
    window->m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        config.width, config.height, flags);
    if (!window->m_window)
    {
        // The error text is copied before the object is destroyed, as the SDL calls in the
        // destructor could replace it.
        fail(error, message, WindowError::NoDisplay, std::string("cannot open a window: ") + SDL_GetError());
        window.reset();
        return nullptr;
    }
    // A headless driver has no screen refresh to wait for, so vsync is off there whatever the
    // config says. restoreContext reads this value for the swap interval, so it is set before that
    // call.
    window->m_vsync = config.vsync && !headless;
    std::string reason;
    if (!window->restoreContext(&reason))
    {
        fail(error, message, WindowError::NoContext, reason);
        window.reset();
        return nullptr;
    }
    Director::instance().setFrameSize(window->getDrawableSize());
    // Registered only once the context works, so getMain never returns a window that failed to
    // open.
    g_mainWindow = window.get();
    SDL_SetWindowMinimumSize(window->m_window, config.minWidth, config.minHeight);
    if (config.fullScreen)
        window->setFullScreen(true);
    SDL_StopTextInput(); // SDL starts with text input on; fields turn it on when they need it
    return window;
}

Window* Window::getMain()
{
    return g_mainWindow;
}

void Window::setFullScreen(bool fullScreen)
{
    SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Director::instance().setFrameSize(getDrawableSize());
}

bool Window::isFullScreen() const
{
    return (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::setSurfaceSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    SDL_SetWindowSize(m_window, width, height);
    Director::instance().setFrameSize(getDrawableSize());
}

bool Window::restoreContext(std::string* message)
{
    if (m_context)
        return true;
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context)
    {
        if (message)
            *message = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
        return false;
    }
    m_contextId = gl::contextCreated();
    SDL_GL_SetSwapInterval(m_vsync ? 1 : 0);
    m_renderer = std::make_unique<Renderer>();
    if (!m_renderer->isValid())
    {
        if (message)
            *message = "shaders failed: " + m_renderer->error();
        // Undoes the half-made state. If m_context stayed set, the next restoreContext would
        // return true at its first check without a valid renderer.
        loseContext();
        return false;
    }
    m_renderer->attachToDirector();
    return true;
}

// The order matters: the renderer goes while its context is current, then the id is retired and
// the context deleted. Clearing m_context lets restoreContext build a new one and turns a second
// call into a no-op.
void Window::loseContext()
{
    if (!m_context)
        return;
    makeCurrent();
    m_renderer.reset();
    gl::contextDestroyed(m_contextId);
    SDL_GL_DeleteContext(m_context);
    m_context = nullptr;
    m_contextId = 0;
}

Window::~Window()
{
    // A window opened later may have taken this place, so the pointer is cleared only by the
    // window it names.
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
    if (m_context)
        makeCurrent(); // the renderer frees its GL objects in its own context
    m_renderer.reset();
    if (m_context)
    {
        gl::contextDestroyed(m_contextId);
        SDL_GL_DeleteContext(m_context);
    }
    // m_window is null when SDL_CreateWindow failed; the subsystems are released even then, to
    // balance the init in open.
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Size Window::getDrawableSize() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

Size Window::getWindowSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void Window::makeCurrent()
{
    // The gl layer is told only after SDL made the switch, so its record of the current context
    // does not run ahead.
    if (m_context && SDL_GL_MakeCurrent(m_window, m_context) == 0)
        gl::contextMadeCurrent(m_contextId);
}

void Window::swapBuffers()
{
    SDL_GL_SwapWindow(m_window);
}

void Window::startTextInput()
{
    SDL_StartTextInput();
}

void Window::stopTextInput()
{
    SDL_StopTextInput();
}

Vec2 Window::windowToDesign(float x, float y) const
{
    // Window coordinates are points; the director speaks drawable pixels.
    const Size window = getWindowSize();
    const Size drawable = getDrawableSize();
    // With a window 1024 points wide and a drawable of 2048 pixels, sx is 2 and x = 100 becomes
    // pixel 200 before the Director converts it. A zero window size scales by 1, which avoids
    // dividing by zero.
    const float sx = window.width > 0.0f ? drawable.width / window.width : 1.0f;
    const float sy = window.height > 0.0f ? drawable.height / window.height : 1.0f;
    return Director::instance().convertFrameToDesign(Vec2(x * sx, y * sy));
}

KeyCode Window::keyCodeFor(int sdlKeycode)
{
    switch (sdlKeycode)
    {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    // Keypad 0 needs its own case because SDL numbers the keypad from 1 to 9 and puts 0 after 9,
    // outside the range tested below.
    case SDLK_KP_0:
        return KeyCode::Digit0;
    default:
        break;
    }
    // Both ranges rely on KeyCode's digits being consecutive: SDLK_7 lies 7 above SDLK_0 and gives
    // Digit0 + 7, while keypad 3 lies 2 above keypad 1 and gives Digit1 + 2.
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (sdlKeycode - SDLK_0));
    if (sdlKeycode >= SDLK_KP_1 && sdlKeycode <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit1) + (sdlKeycode - SDLK_KP_1));
    return KeyCode::Unknown;
}

void Window::pollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
}

void Window::touch(TouchPhase phase, int id, Vec2 design)
{
    Director::instance().getEventDispatcher().dispatchTouch(phase, id, design);
}

void Window::handleEvent(const SDL_Event& event)
{
    EventDispatcher& dispatcher = Director::instance().getEventDispatcher();
    switch (event.type)
    {
    case SDL_QUIT:
        Director::instance().end();
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        Director::instance().stopAnimation();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        Director::instance().startAnimation();
        break;

    case SDL_MOUSEBUTTONDOWN:
        // The mouse is touch id 0 and fingers start at 1, so the two cannot collide. Events SDL
        // made from a finger are skipped, as the finger is already reported itself. m_mouseDown
        // allows one press at a time.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || m_mouseDown)
            break;
        m_mouseDown = true;
        touch(TouchPhase::Began, 0,
              windowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown)
            break;
        touch(TouchPhase::Moved, 0,
              windowToDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
            break;
        m_mouseDown = false;
        touch(TouchPhase::Ended, 0,
              windowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;

    case SDL_MOUSEWHEEL:
    {
        if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0)
            break;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        // A flipped device reports the opposite sign, so 1 becomes -1 and the dispatcher gets one
        // convention for both kinds.
        const float dy = static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
        Director::instance().getEventDispatcher().dispatchScroll(
            windowToDesign(static_cast<float>(x), static_cast<float>(y)), dy);
        break;
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // Finger positions are fractions of the window.
        const Size window = getWindowSize();
        const Vec2 design = windowToDesign(event.tfinger.x * window.width, event.tfinger.y * window.height);
        const long long finger = static_cast<long long>(event.tfinger.fingerId);
        auto it = m_fingers.find(finger);
        if (event.type == SDL_FINGERDOWN)
        {
            // A second down for a finger already held is ignored, so its id does not change in the
            // middle of a touch.
            if (it != m_fingers.end())
                break;
            // The lowest free id, so ids stay small however many fingers come and go.
            auto used = [this](int candidate) {
                for (const auto& f : m_fingers)
                    if (f.second == candidate)
                        return true;
                return false;
            };
            int id = 1;
            // With ids 1 and 3 taken, the loop stops at 2.
            while (used(id))
                ++id;
            m_fingers[finger] = id;
            touch(TouchPhase::Began, id, design);
        }
        else if (it != m_fingers.end())
        {
            // Only a finger with a recorded down gets here; moves and releases of unknown fingers
            // are dropped. The id is copied because erasing the entry invalidates `it`.
            const int id = it->second;
            if (event.type == SDL_FINGERUP)
            {
                m_fingers.erase(it);
                touch(TouchPhase::Ended, id, design);
            }
            else
            {
                touch(TouchPhase::Moved, id, design);
            }
        }
        break;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        // Repeats are dropped before the full-screen test too, or holding F11 would keep switching
        // back and forth.
        if (event.key.repeat)
            break;
        const SDL_Keycode sym = event.key.keysym.sym;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)))
        {
            // The window's own key: games never see it (Enter with Alt is not an Enter).
            if (event.type == SDL_KEYDOWN)
            {
                setFullScreen(!isFullScreen());
                // The state is asked of SDL again, so the hook hears what the window really is,
                // even if the switch failed.
                if (m_fullScreenHook)
                    m_fullScreenHook(isFullScreen());
            }
            break;
        }
        const KeyCode key = keyCodeFor(sym);
        if (key != KeyCode::Unknown)
            dispatcher.dispatchKey(key, event.type == SDL_KEYDOWN);
        break;
    }
    case SDL_TEXTINPUT:
        if (m_textHook)
            m_textHook(event.text.text);
        break;
    default:
        break;
    }
}

void Window::handleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event)
    {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        Director::instance().setFrameSize(getDrawableSize());
        // There is no renderer between loseContext and restoreContext, yet window events can still
        // arrive.
        if (m_renderer)
            m_renderer->invalidate();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        // What the system showed meanwhile may have spoilt the kept picture.
        if (m_renderer)
            m_renderer->invalidate();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // A press that ends outside the window never comes back: end it now.
        m_mouseDown = false;
        // With the flag and the map cleared, a release that still arrives finds no press and sends
        // no Ended after the cancel.
        m_fingers.clear();
        Director::instance().getEventDispatcher().cancelAllTouches();
        break;
    default:
        break;
    }
}

} // namespace eng
