#pragma once

#include "engine/base/Types.h"
#include "engine/events/Touch.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace eng {

class Renderer;
enum class TouchPhase;

struct WindowConfig
{
    std::string title;
    int width = 1024;
    int height = 600;
    bool resizable = true;
    bool vsync = true;
    // Accept SDL's offscreen driver when no display is there (screenshots). Naming the driver
    // in SDL_VIDEODRIVER also accepts it.
    bool allowHeadless = false;
    // Smaller windows would make the text unreadable.
    int minWidth = 512;
    int minHeight = 300;
    bool fullScreen = false;
};

enum class WindowError
{
    None,
    NoDisplay, // no X11 or Wayland display (and no offscreen driver asked for)
    NoContext, // the window opened but GL ES 2 did not
};

// The SDL2 window with its GL ES 2 context and renderer. It feeds SDL's events to the engine:
// mouse and fingers as touches in design units, keys, text input, size changes and quit.
class Window
{
public:
    // Null on failure, with the reason in `error` and one line of text in `message`.
    static std::unique_ptr<Window> open(const WindowConfig& config, WindowError* error = nullptr,
                                        std::string* message = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event.
    void pollEvents();
    // Handles one event (tests inject events this way).
    void handleEvent(const SDL_Event& event);
    void swapBuffers();
    // Makes this window's GL context the current one (when several windows exist, as in tests).
    void makeCurrent();

    // The drawing surface is gone (an Android app sent to the background loses its context):
    // the renderer and the context are dropped; nodes, actions and game state stay. Until
    // restoreContext nothing is drawn.
    void loseContext();
    // A new surface: a new context and renderer; every texture, render target, shader, buffer and
    // model is made again from its source on the next draw. False, with a reason, on failure.
    bool restoreContext(std::string* message = nullptr);
    bool hasContext() const { return m_context != nullptr; }
    // The surface the platform's lifecycle calls act on: the window opened last, while it lives.
    static Window* getMain();
    // The whole screen (the desktop's resolution) or the window; F11 and Alt+Enter toggle it.
    void setFullScreen(bool fullScreen);
    bool isFullScreen() const;
    // Told after F11 or Alt+Enter changed it (the program keeps it in the settings).
    void setFullScreenHook(std::function<void(bool fullScreen)> hook) { m_fullScreenHook = std::move(hook); }

    // The platform gave the surface a new size in pixels.
    void setSurfaceSize(int width, int height);

    Renderer& getRenderer() { return *m_renderer; }
    SDL_Window* getSdlWindow() const { return m_window; }
    // Pixels of the GL drawable (more than the window size on high-density screens).
    Size getDrawableSize() const;
    Size getWindowSize() const;
    const std::string& getVideoDriver() const { return m_driver; }
    bool isHeadless() const { return m_headless; }

    // Typed text (SDL_TEXTINPUT), for text fields.
    void setTextInputHook(std::function<void(const std::string& text)> hook) { m_textHook = std::move(hook); }
    void startTextInput();
    void stopTextInput();

    // SDL key code to the engine's keys; Unknown for keys the engine does not use.
    static KeyCode keyCodeFor(int sdlKeycode);
    // A point in window coordinates (y down) to design units.
    Vec2 windowToDesign(float x, float y) const;

private:
    Window() = default;
    void handleWindowEvent(const SDL_Event& event);
    void touch(TouchPhase phase, int id, Vec2 design);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    uint32_t m_contextId = 0;
    bool m_vsync = true;
    std::unique_ptr<Renderer> m_renderer;
    std::string m_driver;
    bool m_headless = false;
    bool m_mouseDown = false;
    std::map<long long, int> m_fingers; // SDL finger id -> touch id (1, 2, ...)
    std::function<void(const std::string&)> m_textHook;
    std::function<void(bool)> m_fullScreenHook;
};

} // namespace eng
