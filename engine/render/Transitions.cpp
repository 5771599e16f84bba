/*
 * Carries one scene over into another on a clock. onEnter sends the starting hooks and schedules
 * update, update adds up the time, and visit draws both scenes into their own targets and passes
 * the textures to the subclass's drawTransition. When the time is up, finish closes the outgoing
 * scene and gives the incoming one to the director. m_finished decides who takes the scenes down:
 * until it is set, onExit and cleanup do so for both, and afterwards they leave them alone.
 */
#include "engine/render/Transitions.h"

#include "engine/base/Director.h"
#include "engine/render/PageCurlMesh.h"
#include "engine/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

Rect visibleRect()
{
    const Director& director = Director::instance();
    return Rect(director.getVisibleOrigin(), director.getVisibleSize());
}

// A render target's picture over the visible area (targets keep row 0 at the bottom).
const UvRect kTargetUv{0.0f, 1.0f, 1.0f, 0.0f};

} // namespace

// ---------------------------------------------------------------- TransitionScene

TransitionScene::TransitionScene(float duration, Scene* incoming)
    : m_in(incoming), m_duration(std::max(0.0f, duration))
{
    Scene* running = Director::instance().getRunningScene();
    // If the incoming scene is already the running one, m_out stays null, so finish does not exit
    // and clean up the very scene it hands over.
    if (running != incoming)
        m_out = running;
}

float TransitionScene::getProgress() const
{
    if (m_finished)
        return 1.0f;
    // A duration of zero counts as complete, which also avoids dividing by zero.
    return m_duration > 0.0f ? std::clamp(m_elapsed / m_duration, 0.0f, 1.0f) : 1.0f;
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    // Only the first entry sends the hooks and starts the incoming scene. A later onEnter just
    // schedules the update again.
    if (!m_started)
    {
        m_started = true;
        // Replacing a transition that is still running: it ends here, without handing over,
        // and the scene it was bringing in is the one we take away.
        if (auto* previous = dynamic_cast<TransitionScene*>(m_out.get()); previous && !previous->m_finished)
        {
            // Held here because assigning m_out can release the previous transition, and with it
            // that transition's hold on the scene.
            Ptr<Scene> carried = previous->m_in;
            // abandon sets m_finished before it exits, so the previous transition leaves the
            // carried scene running. That scene then plays the outgoing part here and gets its
            // onExit from our own finish.
            previous->abandon();
            m_out = carried.get() == m_in.get() ? nullptr : carried;
            // The same scene is wanted again and is still running from the previous transition.
            // Exiting it first keeps its onEnter and onExit calls in pairs.
            if (!m_out && m_in && m_in->isRunning())
                m_in->onExit(); // entered again just below
        }
        if (m_out)
            m_out->onExitTransitionDidStart();
        if (m_in)
            m_in->onEnter();
    }
    scheduleUpdate();
}

void TransitionScene::update(float dt)
{
    if (m_finished)
        return;
    m_elapsed += dt;
    if (m_elapsed >= m_duration)
        finish();
}

void TransitionScene::finish()
{
    if (m_finished)
        return;
    // The director drops its hold on this scene while we are still in here.
    Ptr<TransitionScene> self(this);
    // Set before any hook runs, so a nested call to finish returns at once and an onExit or
    // cleanup reached from here leaves the incoming scene alone.
    m_finished = true;
    unscheduleUpdate();
    if (m_out)
    {
        m_out->onExit();
        m_out->cleanup();
    }
    m_out.reset();
    m_outTarget.reset();
    m_inTarget.reset();
    Ptr<Scene> incoming = m_in;
    if (incoming)
    {
        incoming->onEnterTransitionDidFinish();
        Director::instance().finishTransition(incoming);
    }
}

// Ends the transition early: the outgoing scene is exited and cleaned up as in finish, but the
// incoming scene gets no hook and the director is not called.
void TransitionScene::abandon()
{
    Ptr<TransitionScene> self(this);
    m_finished = true;
    if (m_out)
    {
        m_out->onExit();
        m_out->cleanup();
    }
    m_out.reset();
    m_outTarget.reset();
    m_inTarget.reset();
    if (isRunning())
        onExit();
    cleanup();
}

void TransitionScene::onExit()
{
    Scene::onExit();
    // Torn down before the end (the director was reset): leave no scene running.
    if (!m_finished)
    {
        if (m_out && m_out->isRunning())
            m_out->onExit();
        if (m_in && m_in->isRunning())
            m_in->onExit();
    }
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (!m_finished)
    {
        if (m_out)
            m_out->cleanup();
        if (m_in)
            m_in->cleanup();
        // Marks the scenes as dealt with, so a second cleanup does not reach them again.
        m_finished = true;
    }
    m_outTarget.reset();
    m_inTarget.reset();
}

bool TransitionScene::renderScene(Renderer& renderer, VisitContext& context, Scene* scene,
                                  Ptr<RenderTexture>& target)
{
    const Size frame = Director::instance().getFrameSize();
    // At least one pixel each way, so a frame size of zero does not ask for an empty target.
    const int w = std::max(1, static_cast<int>(std::lround(frame.width)));
    const int h = std::max(1, static_cast<int>(std::lround(frame.height)));
    // The target is kept from frame to frame and made anew only when the frame's pixel size
    // changes.
    if (!target || target->getPixelsWide() != w || target->getPixelsHigh() != h)
        target = RenderTexture::createForScreen();
    if (!target || !target->beginWithClear(renderer, renderer.getClearColor()))
        return false;
    // The scene is drawn untransformed and fully opaque. Without a scene the target just holds the
    // clear colour, so a transition with no outgoing scene starts from a plain background.
    if (scene)
        scene->visit(context, glm::mat4(1.0f), 255, Color3B::white());
    target->end(renderer);
    return true;
}

void TransitionScene::visit(VisitContext& context, const glm::mat4& parentTransform, uint8_t parentOpacity,
                            const Color3B& parentColor)
{
    if (!isVisible())
        return;
    if (!context.renderer || m_finished)
    {
        // Walk both trees anyway: transforms and draw order stay current.
        if (m_out)
            m_out->visit(context, parentTransform, parentOpacity, parentColor);
        if (m_in)
            m_in->visit(context, parentTransform, parentOpacity, parentColor);
        return;
    }
    Renderer& renderer = *context.renderer;
    // Each scene has its own target because drawTransition needs both pictures at once.
    const bool outOk = renderScene(renderer, context, m_out.get(), m_outTarget);
    const bool inOk = renderScene(renderer, context, m_in.get(), m_inTarget);
    if (!outOk || !inOk)
    {
        // No framebuffer objects: show the incoming scene plainly.
        if (m_in)
            m_in->visit(context, parentTransform, parentOpacity, parentColor);
        return;
    }
    drawTransition(renderer, getProgress(), m_outTarget->getTexture(), m_inTarget->getTexture());
}

// ---------------------------------------------------------------- page turn

Ptr<TransitionPageTurn> TransitionPageTurn::create(float duration, Scene* incoming, bool backwards)
{
    if (!incoming)
        return nullptr;
    return Ptr<TransitionPageTurn>(new TransitionPageTurn(duration, incoming, backwards));
}

void TransitionPageTurn::drawTransition(Renderer& renderer, float t, Texture2D* outgoing, Texture2D* incoming)
{
    const Rect area = visibleRect();
    const glm::mat4 identity(1.0f);
    const Color4B white(255, 255, 255, 255);
    // Forwards the old page leaves the new one; backwards the new page comes back over the old.
    Texture2D* under = m_backwards ? outgoing : incoming;
    Texture2D* page = m_backwards ? incoming : outgoing;
    // Backwards runs the same curl in reverse: at t = 0.25 the progress is 0.75, and at t = 1 the
    // page lies flat.
    const float progress = m_backwards ? 1.0f - t : t;
    // Starts and ends slowly: progress 0.25 gives 0.0625 * 2.5 = 0.156, 0.5 stays 0.5, and 0.75
    // gives 0.844.
    const float eased = progress * progress * (3.0f - 2.0f * progress);

    DrawState flat;
    flat.texture = under;
    renderer.drawQuad(flat, identity, area, kTargetUv, white);

    const PageCurlMesh mesh = PageCurlMesh::build(area, eased, true);
    DrawState bent;
    bent.texture = page;
    bent.depthTest = true;
    // The page is depth tested, so depth values left by earlier drawing could hide parts of it.
    renderer.clearDepth();
    renderer.drawTriangles(bent, identity, mesh.vertices.data(), mesh.vertices.size(), mesh.indices.data(),
                           mesh.indices.size());
    renderer.flush();
}

// ---------------------------------------------------------------- shrink and grow

Ptr<TransitionShrinkGrow> TransitionShrinkGrow::create(float duration, Scene* incoming)
{
    if (!incoming)
        return nullptr;
    return Ptr<TransitionShrinkGrow>(new TransitionShrinkGrow(duration, incoming));
}

void TransitionShrinkGrow::drawTransition(Renderer& renderer, float t, Texture2D* outgoing, Texture2D* incoming)
{
    const Rect area = visibleRect();
    // Fast at first, then slowing down: at t = 0.5 this is 0.75, so the incoming scene is drawn at
    // three quarters of its size and the outgoing one at a quarter.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // Scales about a point given as a fraction of the area. The matrices apply from right to left:
    // the pivot moves to the origin, the scale acts, and the pivot moves back. With an area from 0
    // to 900 and anchor 1/3, the pivot is 300, and at scale 0.5 the edges land on 150 and 600.
    auto scaledAbout = [&area](Vec2 anchor, float scale) {
        const glm::vec3 pivot(area.minX() + anchor.x * area.size.width, area.minY() + anchor.y * area.size.height,
                              0.0f);
        glm::mat4 m = glm::translate(glm::mat4(1.0f), pivot);
        m = glm::scale(m, glm::vec3(scale, scale, 1.0f));
        return glm::translate(m, -pivot);
    };
    // The shrinking scene stays on top, so both are seen all the way through.
    DrawState state;
    // At scale 0 the quad has no area, so the incoming scene is skipped at the very start and the
    // outgoing one at the very end.
    if (eased > 0.0f)
    {
        state.texture = incoming;
        renderer.drawQuad(state, scaledAbout(Vec2(1.0f / 3.0f, 0.5f), eased), area, kTargetUv,
                          Color4B(255, 255, 255, 255));
    }
    const float outScale = 1.0f - eased;
    if (outScale > 0.0f)
    {
        state.texture = outgoing;
        renderer.drawQuad(state, scaledAbout(Vec2(2.0f / 3.0f, 0.5f), outScale), area, kTargetUv,
                          Color4B(255, 255, 255, 255));
    }
}

} // namespace eng
