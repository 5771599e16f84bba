#pragma once

#include "engine/base/Scene.h"
#include "engine/render/RenderTexture.h"

namespace eng {

class Renderer;

// A scene that shows the change from the running scene to `incoming` over `duration` seconds,
// then hands over with Director::finishTransition. Hooks, in order: outgoing
// onExitTransitionDidStart and incoming onEnter when the transition starts; at the end outgoing
// onExit and cleanup, then incoming onEnterTransitionDidFinish. Both scenes are drawn into
// render targets each frame and composed by the subclass; without a renderer the transition
// still runs on the clock.
class TransitionScene : public Scene
{
public:
    bool isTransition() const override { return true; }
    const char* typeName() const override { return "TransitionScene"; }

    Scene* getInScene() const { return m_in.get(); }
    Scene* getOutScene() const { return m_out.get(); }
    float getDuration() const { return m_duration; }
    // 0..1 of the duration.
    float getProgress() const;
    bool isFinished() const { return m_finished; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(VisitContext& context, const glm::mat4& parentTransform, uint8_t parentOpacity,
               const Color3B& parentColor) override;

protected:
    TransitionScene(float duration, Scene* incoming);
    // Composes the two pictures (render-target textures over the visible area) at progress t.
    virtual void drawTransition(Renderer& renderer, float t, Texture2D* outgoing, Texture2D* incoming) = 0;

private:
    void finish();
    void abandon();
    bool renderScene(Renderer& renderer, VisitContext& context, Scene* scene, Ptr<RenderTexture>& target);

    Ptr<Scene> m_in;
    Ptr<Scene> m_out;
    float m_duration;
    float m_elapsed = 0.0f;
    bool m_started = false;
    bool m_finished = false;
    Ptr<RenderTexture> m_outTarget;
    Ptr<RenderTexture> m_inTarget;
};

// The outgoing scene turns away like a page, curling from its lower-right corner, and
// uncovers the incoming one. Backwards, the incoming page turns in over the outgoing one.
class TransitionPageTurn : public TransitionScene
{
public:
    static Ptr<TransitionPageTurn> create(float duration, Scene* incoming, bool backwards = false);
    const char* typeName() const override { return "TransitionPageTurn"; }

protected:
    void drawTransition(Renderer& renderer, float t, Texture2D* outgoing, Texture2D* incoming) override;

private:
    TransitionPageTurn(float duration, Scene* incoming, bool backwards)
        : TransitionScene(duration, incoming), m_backwards(backwards) {}
    bool m_backwards;
};

// The outgoing scene shrinks away towards the right, over the incoming one growing from the left.
class TransitionShrinkGrow : public TransitionScene
{
public:
    static Ptr<TransitionShrinkGrow> create(float duration, Scene* incoming);
    const char* typeName() const override { return "TransitionShrinkGrow"; }

protected:
    void drawTransition(Renderer& renderer, float t, Texture2D* outgoing, Texture2D* incoming) override;

private:
    TransitionShrinkGrow(float duration, Scene* incoming) : TransitionScene(duration, incoming) {}
};

} // namespace eng
