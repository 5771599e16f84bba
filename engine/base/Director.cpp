/*
 * Drives the frame loop: each mainLoop call swaps in a pending scene, advances the scheduler and
 * then the actions, visits the scene tree, and finally drops textures left by a scene that went
 * away. replaceScene only stores its argument; setNextScene does the swap and calls the life-cycle
 * hooks, unless the newcomer is a transition, which hands over through finishTransition. The
 * resolution methods all derive from getVisibleSize, so touch conversion and the camera agree on
 * what is on screen.
 */
#include "engine/base/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/TextureCache.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace eng {

namespace {
bool g_directorAlive = false;
constexpr float kFieldOfViewDegrees = 60.0f;
}

Director& Director::instance()
{
    static Director g_Director;
    return g_Director;
}

bool Director::isAlive()
{
    return g_directorAlive;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>())
{
    g_directorAlive = true;
}

Director::~Director()
{
    // The services still exist here, as members are destroyed after this body, and isAlive() stays
    // true while the scene's exit hooks run.
    reset();
    g_directorAlive = false;
}

// ---------------------------------------------------------------- resolution

void Director::setDesignResolution(float width, float height, FitPolicy policy)
{
    m_designSize = Size(width, height);
    m_fitPolicy = policy;
}

void Director::setFrameSize(const Size& pixels)
{
    // Keeps the last good size when either side is zero or negative, because getVisibleSize
    // divides by the height and by the aspect.
    if (pixels.width > 0 && pixels.height > 0)
        m_frameSize = pixels;
}

Size Director::getVisibleSize() const
{
    const float aspect = m_frameSize.width / m_frameSize.height;
    const Size byWidth(m_designSize.width, m_designSize.width / aspect);
    const Size byHeight(m_designSize.height * aspect, m_designSize.height);
    // Picks the candidate that contains the whole design. For a 1024x600 design, a 2000x1000 frame
    // gives 1024x512 by width, which is too low, so 1200x600 is used.
    if (m_showWholeDesign)
        return byWidth.height >= m_designSize.height ? byWidth : byHeight;
    return m_fitPolicy == FitPolicy::FitWidth ? byWidth : byHeight;
}

Vec2 Director::getVisibleOrigin() const
{
    const Size visible = getVisibleSize();
    // Centres the visible area on the design; the origin goes negative where more than the design
    // shows, e.g. (1024 - 1200) / 2 = -88.
    return Vec2((m_designSize.width - visible.width) * 0.5f, (m_designSize.height - visible.height) * 0.5f);
}

float Director::getPixelsPerUnit() const
{
    return m_frameSize.width / getVisibleSize().width;
}

Vec2 Director::convertFrameToDesign(const Vec2& pixel) const
{
    const float unitsPerPixel = 1.0f / getPixelsPerUnit();
    const Vec2 origin = getVisibleOrigin();
    return Vec2(origin.x + pixel.x * unitsPerPixel, origin.y + (m_frameSize.height - pixel.y) * unitsPerPixel);
}

Vec2 Director::convertDesignToFrame(const Vec2& design) const
{
    const float ppu = getPixelsPerUnit();
    const Vec2 origin = getVisibleOrigin();
    return Vec2((design.x - origin.x) * ppu, m_frameSize.height - (design.y - origin.y) * ppu);
}

float Director::getCameraDistance() const
{
    // Distance at which the field of view spans exactly the visible height at z = 0: for 600
    // units, 300 / tan(30°), about 520.
    return getVisibleSize().height * 0.5f / std::tan(glm::radians(kFieldOfViewDegrees * 0.5f));
}

glm::mat4 Director::getProjection() const
{
    const Size visible = getVisibleSize();
    const Vec2 origin = getVisibleOrigin();
    const float distance = getCameraDistance();
    const glm::vec3 centre(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f, 0.0f);
    const glm::mat4 projection =
        glm::perspective(glm::radians(kFieldOfViewDegrees), visible.width / visible.height, 10.0f, distance + 2000.0f);
    const glm::mat4 view = glm::lookAt(centre + glm::vec3(0.0f, 0.0f, distance), centre, glm::vec3(0.0f, 1.0f, 0.0f));
    return projection * view;
}

// ---------------------------------------------------------------- scenes

void Director::runWithScene(Scene* scene)
{
    replaceScene(scene);
    setNextScene();
}

void Director::replaceScene(Scene* scene)
{
    // Null is ignored, and a second call before the swap replaces the pending scene, which is then
    // never entered.
    if (scene)
        m_nextScene = scene;
}

bool Director::isInTransition() const
{
    return m_runningScene && m_runningScene->isTransition();
}

void Director::setNextScene()
{
    if (!m_nextScene)
        return;
    // Emptying m_nextScene first lets a hook below request another scene for a later frame.
    Ptr<Scene> incoming = std::move(m_nextScene);
    // This reference keeps the old scene alive through its exit hooks once m_runningScene points
    // elsewhere.
    Ptr<Scene> outgoing = m_runningScene;
    m_eventDispatcher->cancelAllTouches();
    m_runningScene = incoming;
    if (incoming->isTransition())
    {
        // The transition runs the hooks of both scenes; it only needs to be entered.
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
        return;
    }
    if (outgoing)
    {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
        m_sceneLeft = true;
    }
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::releaseLeftTextures()
{
    // Once a frame without the scene that left is drawn, nothing holds its pictures any more;
    // what the running scene shows is held by its nodes.
    if (!m_sceneLeft)
        return;
    m_sceneLeft = false;
    TextureCache::instance().removeUnusedTextures();
}

void Director::finishTransition(Scene* incoming)
{
    // Holds the transition, which may be the caller, so that reassigning m_runningScene cannot
    // destroy it midway. The incoming scene gets no enter hooks here.
    Ptr<Scene> transition = m_runningScene;
    m_runningScene = incoming;
    if (transition && transition.get() != incoming)
    {
        transition->onExit();
        transition->cleanup();
        m_sceneLeft = true;
    }
}

// ---------------------------------------------------------------- frame loop

void Director::setRenderer(Renderer* renderer, std::function<void()> beginFrame, std::function<void()> endFrame)
{
    m_renderer = renderer;
    m_beginFrame = std::move(beginFrame);
    m_endFrame = std::move(endFrame);
}

void Director::mainLoop(float dt)
{
    if (!m_animating)
        return;
    setNextScene();
    ++m_totalFrames;
    m_elapsed += dt;
    // Checked after the swap, so a transition that starts this frame blocks input at once; one
    // that ends during the updates below unblocks it next frame.
    m_eventDispatcher->setEnabled(!isInTransition());
    m_scheduler->update(dt);
    // Actions get scaled time, while m_elapsed above counts unscaled dt: at scale 0.5, a dt of
    // 0.02 moves actions by 0.01.
    m_actionManager->update(dt * m_scheduler->getTimeScale());
    drawScene();
    releaseLeftTextures();
}

void Director::drawScene()
{
    VisitContext context;
    context.renderer = m_renderer;
    if (m_renderer && m_beginFrame)
        m_beginFrame();
    if (m_runningScene)
    {
        // Keeps the scene alive for the whole visit even if m_runningScene changes meanwhile.
        Ptr<Scene> scene = m_runningScene;
        scene->visit(context, glm::mat4(1.0f), 255, Color3B::white());
    }
    if (m_renderer)
    {
        if (m_displayStats && m_statsDrawer)
            m_statsDrawer(*m_renderer);
        if (m_endFrame)
            m_endFrame();
    }
}

void Director::reset()
{
    // A pending scene was never entered, so it is dropped without exit hooks.
    m_nextScene.reset();
    if (m_runningScene)
    {
        Ptr<Scene> scene = std::move(m_runningScene);
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
    // Cleared after the hooks, so whatever they register goes too. Resolution, renderer and stats
    // settings survive a reset.
    m_eventDispatcher->removeAllListeners();
    m_actionManager->removeAll();
    m_scheduler->clear();
    m_ending = false;
    m_animating = true;
    m_totalFrames = 0;
    m_elapsed = 0.0;
}

} // namespace eng
