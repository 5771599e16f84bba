#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <glm/mat4x4.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class StatsOverlay;

enum class FitPolicy
{
    FitWidth,  // the full design width spans the screen; visible height follows the aspect
    FitHeight, // the full design height spans the screen; visible width follows the aspect
};

// Runs one scene at a time: frame loop, scene replacement, design resolution and the
// clock the scheduler and actions run on.
class Director
{
public:
    static Director& instance();

    // --- resolution
    void setDesignResolution(float width, float height, FitPolicy policy);
    Size getDesignSize() const { return m_designSize; }
    FitPolicy getFitPolicy() const { return m_fitPolicy; }
    // On: a frame whose shape the fit policy would crop shows the whole design area instead,
    // with bars beside or above it (a desktop window of any shape). Off: the policy alone, as
    // on a device's fixed screen.
    void setShowWholeDesign(bool whole) { m_showWholeDesign = whole; }
    bool isShowWholeDesign() const { return m_showWholeDesign; }
    // Drawable size in pixels (the device's frame size).
    void setFrameSize(const Size& pixels);
    Size getFrameSize() const { return m_frameSize; }
    // The part of the design plane that is on screen.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Design units per pixel and back.
    float getPixelsPerUnit() const;
    // Window pixels (origin top-left, y down) to design units (origin bottom-left, y up).
    Vec2 convertFrameToDesign(const Vec2& pixel) const;
    Vec2 convertDesignToFrame(const Vec2& design) const;
    // Projection of design units to clip space: a perspective camera that maps the z = 0
    // plane one to one onto the visible area.
    glm::mat4 getProjection() const;
    float getCameraDistance() const;

    // --- scenes
    void runWithScene(Scene* scene);
    // Replaces the running scene at the start of the next frame. A transition scene (one
    // whose isTransition() is true) takes the running scene at its creation as the outgoing
    // one, drives the life-cycle hooks of both itself, and calls finishTransition at its end.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene.get(); }
    bool isInTransition() const;
    // Called by a transition scene when it is done.
    void finishTransition(Scene* incoming);

    // --- frame loop
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    // Advances every clock by dt seconds and, with a renderer, draws one frame.
    void mainLoop(float dt);
    uint64_t getTotalFrames() const { return m_totalFrames; }
    double getElapsedTime() const { return m_elapsed; }
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Asks the program to close after the current frame.
    void end() { m_ending = true; }
    bool isEnding() const { return m_ending; }

    // --- services
    Scheduler& getScheduler() { return *m_scheduler; }
    ActionManager& getActionManager() { return *m_actionManager; }
    EventDispatcher& getEventDispatcher() { return *m_eventDispatcher; }
    // With a renderer, each frame calls beginFrame, visits the running scene with the
    // renderer in the VisitContext, draws the statistics when shown, and calls endFrame.
    // Without one the tree is still visited (transforms and draw order for touches).
    void setRenderer(Renderer* renderer, std::function<void()> beginFrame, std::function<void()> endFrame);
    Renderer* getRenderer() const { return m_renderer; }
    void setDisplayStats(bool show) { m_displayStats = show; }
    bool isDisplayStats() const { return m_displayStats; }
    // Draws the overlay of frame rate and draw statistics; installed by the renderer.
    void setStatsDrawer(std::function<void(Renderer&)> drawer) { m_statsDrawer = std::move(drawer); }

    // Drops every scene, timer, action and listener (between tests, at exit).
    void reset();
    // False once the director is destroyed at process exit.
    static bool isAlive();

private:
    Director();
    ~Director();
    void setNextScene();
    void releaseLeftTextures();
    void drawScene();

    Size m_designSize{1024.0f, 600.0f};
    FitPolicy m_fitPolicy = FitPolicy::FitWidth;
    bool m_showWholeDesign = false;
    bool m_sceneLeft = false; // its textures go once the next frame is drawn
    Size m_frameSize{1024.0f, 600.0f};

    Ptr<Scene> m_runningScene;
    Ptr<Scene> m_nextScene;

    double m_animationInterval = 1.0 / 60.0;
    uint64_t m_totalFrames = 0;
    double m_elapsed = 0.0;
    bool m_animating = true;
    bool m_ending = false;

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    Renderer* m_renderer = nullptr;
    std::function<void()> m_beginFrame;
    std::function<void()> m_endFrame;
    bool m_displayStats = false;
    std::function<void(Renderer&)> m_statsDrawer;
};

} // namespace eng
