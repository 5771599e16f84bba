/*
 * Maps a touch position to a value in a range and moves the pictures to match. Touches go through
 * valueForWorldPoint to setValue, which clamps, lays the pictures out again and then calls the
 * callback; changes to the range end in setValue too. The touch listener is added in onEnter and
 * removed in onExit, because its lambdas hold a bare this.
 */
#include "engine/ui/Slider.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace eng {

Ptr<Slider> Slider::create(const std::string& trackFile, const std::string& progressFile, const std::string& thumbFile)
{
    Ptr<Slider> slider(new Slider());
    auto track = Sprite::create(trackFile);
    auto progress = Sprite::create(progressFile);
    auto thumb = Sprite::create(thumbFile);
    slider->setAnchorPoint(Vec2(0.5f, 0.5f));
    // A picture that yields no sprite is skipped: its member stays null and layout passes over it.
    // The members do not own the sprites; the child list does.
    if (track)
    {
        slider->m_track = track.get();
        slider->addChild(track, 0);
        slider->setContentSize(track->getContentSize());
    }
    if (progress)
    {
        slider->m_progress = progress.get();
        slider->addChild(progress, 1);
    }
    if (thumb)
    {
        slider->m_thumb = thumb.get();
        slider->addChild(thumb, 2);
    }
    slider->layout();
    return slider;
}

// A minimum above the maximum pulls the maximum up with it, because std::clamp needs an ordered
// range. With 0 to 1 and a value of 0.5, a minimum of 5 makes all three 5 and calls the callback.
void Slider::setMinimumValue(float v)
{
    m_min = v;
    m_max = std::max(m_max, m_min);
    setValue(m_value);
}

void Slider::setMaximumValue(float v)
{
    m_max = v;
    m_min = std::min(m_min, m_max);
    setValue(m_value);
}

void Slider::setValue(float value)
{
    const float clamped = std::clamp(value, m_min, m_max);
    const bool changed = clamped != m_value;
    m_value = clamped;
    layout();
    if (changed && m_callback)
    {
        // The callback may release the slider or replace m_callback, so both are held here until
        // it returns.
        Ptr<Node> keep(this);
        auto callback = m_callback;
        callback(this);
    }
}

void Slider::layout()
{
    const Size size = getContentSize();
    const float range = m_max - m_min;
    // An empty range would divide by zero, so it counts as the left end. In a range of 10 to 20 a
    // value of 15 gives 0.5, and on a 200 wide slider the thumb sits at 100.
    const float fraction = range > 0.0f ? (m_value - m_min) / range : 0.0f;
    if (m_track)
    {
        m_track->setAnchorPoint(Vec2(0.0f, 0.5f));
        m_track->setPosition(0.0f, size.height * 0.5f);
    }
    if (m_progress)
    {
        // The bar grows from the left edge up to the value.
        m_progress->setAnchorPoint(Vec2(0.0f, 0.5f));
        m_progress->setPosition(0.0f, size.height * 0.5f);
        m_progress->setScaleX(fraction);
    }
    if (m_thumb)
    {
        m_thumb->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_thumb->setPosition(size.width * fraction, size.height * 0.5f);
    }
}

// Inverse of the thumb placement in layout. Positions past either end give that end's value, so a
// drag may run off the track.
float Slider::valueForWorldPoint(const Vec2& worldPoint) const
{
    const Vec2 local = convertToNodeSpace(worldPoint);
    const float width = getContentSize().width;
    const float fraction = width > 0.0f ? std::clamp(local.x / width, 0.0f, 1.0f) : 0.0f;
    return m_min + (m_max - m_min) * fraction;
}

void Slider::onEnter()
{
    Node::onEnter();
    if (m_listener)
        return;
    m_listener = TouchListener::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch& touch) {
        if (!m_enabled)
            return false;
        const Vec2 local = convertToNodeSpace(touch.getLocation());
        const Size size = getContentSize();
        // The thumb stands out of the track: accept touches on it too.
        const float slack = m_thumb ? m_thumb->getContentSize().height * 0.5f : 0.0f;
        const bool inside = local.x >= -slack && local.x <= size.width + slack && local.y >= -slack &&
                            local.y <= size.height + slack;
        if (!inside)
            return false;
        setValue(valueForWorldPoint(touch.getLocation()));
        return true;
    };
    m_listener->onTouchMoved = [this](Touch& touch) { setValue(valueForWorldPoint(touch.getLocation())); };
    m_listener->onTouchEnded = [this](Touch& touch) { setValue(valueForWorldPoint(touch.getLocation())); };
    Director::instance().getEventDispatcher().addListener(m_listener, this);
}

void Slider::onExit()
{
    if (m_listener)
    {
        Director::instance().getEventDispatcher().removeListener(m_listener);
        m_listener.reset();
    }
    Node::onExit();
}

} // namespace eng
