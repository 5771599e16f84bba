/*
 * Measures the frame rate and draws it, with the renderer's counters, as text over a dark box. The
 * first draw() creates the nodes. Every call counts a frame, refreshes the rate and the text when
 * their timers allow, then places and draws the box and the label.
 */
#include "engine/render/StatsOverlay.h"

#include "engine/base/Director.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"

#include <cstdio>

namespace eng {

namespace {
constexpr float kMargin = 4.0f;
}

StatsOverlay::StatsOverlay() = default;
StatsOverlay::~StatsOverlay() = default;

void StatsOverlay::draw(Renderer& renderer)
{
    using clock = std::chrono::steady_clock;
    const clock::time_point now = clock::now();
    if (!m_label)
    {
        m_label = Label::createWithTTF("", "Liberation Mono", 14.0f);
        m_label->setAnchorPoint(Vec2(0.0f, 0.0f));
        m_background = LayerColor::create(Color4B(0, 0, 0, 160));
        m_background->setIgnoreAnchorPointForPosition(true);
        m_windowStart = now;
        // Set back a second so that the 250 ms test below passes on the first draw and the label
        // is not left empty.
        m_lastText = now - std::chrono::seconds(1);
    }

    ++m_framesInWindow;
    const float window = std::chrono::duration<float>(now - m_windowStart).count();
    // Average over half a second; until the first half second, what there is.
    if (window >= 0.5f || (m_fps == 0.0f && window > 0.0f))
    {
        // 30 frames in 0.5 s give 60. On the first draw the window is 0 and this is skipped, which
        // avoids a division by zero.
        m_fps = static_cast<float>(m_framesInWindow) / window;
        m_framesInWindow = 0;
        m_windowStart = now;
    }
    // Re-rendering the text every frame would cost more than it shows.
    if (now - m_lastText >= std::chrono::milliseconds(250))
    {
        renderer.flush(); // count what the scene has queued too
        const RenderStats& stats = renderer.getFrameStats();
        char text[128];
        std::snprintf(text, sizeof text, "FPS %.1f\nDraw calls %u\nVertices %u", static_cast<double>(m_fps),
                      stats.drawCalls, stats.vertices);
        m_text = text;
        m_label->setString(m_text);
        m_lastText = now;
    }

    const Vec2 origin = Director::instance().getVisibleOrigin();
    const Size size = m_label->getContentSize();
    m_label->setPosition(origin + Vec2(kMargin * 2.0f, kMargin * 2.0f));
    m_background->setPosition(origin + Vec2(kMargin, kMargin));
    // A label of 100 by 40 gets a box of 108 by 48, one margin wider than the text on each side.
    m_background->setContentSize(Size(size.width + kMargin * 2.0f, size.height + kMargin * 2.0f));

    VisitContext context;
    context.renderer = &renderer;
    const glm::mat4 identity(1.0f);
    // The box is visited first so that the text lands on top of it.
    m_background->visit(context, identity, 255, Color3B::white());
    m_label->visit(context, identity, 255, Color3B::white());
    renderer.flush();
}

} // namespace eng
