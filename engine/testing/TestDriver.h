#pragma once

#include "engine/base/Types.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Node;
class Scene;
class Window;

// Runs the engine the way a person would use it, on virtual time: scripted touches and keys
// in design units, frames advanced at 1/60 s, nodes found by name, path or tag, and what the
// program did recorded (notifications, alerts, URLs, keep-screen calls, sounds). With a
// renderer it draws into a real (offscreen unless a display is there) GL ES 2 surface.
class TestDriver
{
public:
    struct Options
    {
        bool render = false;
        Size windowSize{1024, 600};
        // Empty: a fresh temporary folder, removed with the driver.
        std::string writablePath;
        // The device language the program sees ("en", "ko" ...); empty keeps the real one.
        std::string language = "en";
    };
    struct Notification
    {
        std::string name;
        std::string payload;
    };
    struct Alert
    {
        std::string title;
        std::string message;
    };

    static constexpr float kFrame = 1.0f / 60.0f;

    TestDriver();
    explicit TestDriver(Options options);
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    bool hasRenderer() const { return m_window != nullptr; }
    // Why the window could not be opened, when render was asked for.
    const std::string& getWindowError() const { return m_windowError; }
    const std::string& getWritablePath() const { return m_writablePath; }

    // --- time
    void runScene(Scene* scene);
    Scene* getScene() const;
    void frames(int count = 1);
    void advance(float seconds);
    // The frames `advance(seconds)` runs (at least one).
    static int frameCount(float seconds);

    // --- input (design units)
    void press(const Vec2& at);
    void move(const Vec2& to);
    void release(const Vec2& at);
    // Press, one frame, release, one frame.
    void tap(const Vec2& at);
    // Taps the centre of the first visible node of that name or path; false if there is none.
    bool tapNode(const std::string& nameOrPath);
    void keyPress(KeyCode key);
    void keyRelease(KeyCode key);
    void key(KeyCode key);
    // One wheel turn of `dy` notches at a point (dy > 0: away from the player), one frame.
    bool scroll(const Vec2& at, float dy);

    // --- the drawing surface
    // Drops the GL context as an Android app does in the background, and makes a new one; GL
    // objects are rebuilt from their sources on the next draw. False without a renderer.
    bool loseContext();
    bool restoreContext();

    // --- reading the screen
    Node* find(const std::string& nameOrPath) const;
    Node* findVisible(const std::string& nameOrPath) const;
    Node* findByTag(int tag) const;
    // The displayed text of the first node of that name or path; empty if none.
    std::string textOf(const std::string& nameOrPath) const;
    std::string dump() const;
    // The last drawn frame (draws one first when nothing is drawn yet); empty without renderer.
    Image readPixels();
    // The picture as the frames left it, without drawing again: after frames that drew nothing
    // new this is still the last one drawn. Empty without renderer.
    Image readKeptPixels();
    // Frames the renderer drew and frames it skipped as unchanged since the driver started.
    uint64_t getFramesDrawn() const;
    uint64_t getFramesSkipped() const;
    bool screenshot(const std::string& pngPath);

    // --- what the program did
    const std::vector<Notification>& getNotifications() const { return m_notifications; }
    bool wasPosted(const std::string& name, const std::string& payload) const;
    const std::vector<Alert>& getAlerts() const { return m_alerts; }
    const std::vector<std::string>& getOpenedUrls() const { return m_urls; }
    const std::vector<bool>& getKeepScreenCalls() const { return m_keepScreen; }
    std::vector<std::string> getPlayedEffects() const;
    bool isMusicPlaying() const;
    void clearRecords();

    static KeyCode keyFromName(const std::string& name);

private:
    void installHooks();
    void removeHooks();

    Options m_options;
    std::unique_ptr<Window> m_window;
    std::string m_windowError;
    std::string m_writablePath;
    bool m_ownsWritablePath = false;
    std::vector<Notification> m_notifications;
    std::vector<Alert> m_alerts;
    std::vector<std::string> m_urls;
    std::vector<bool> m_keepScreen;
    bool m_drawnOnce = false;
};

} // namespace eng
