/*
 * Reshapes the progress of a wrapped interval action and supplies the usual curves. The wrapper
 * runs the clock; the inner action is started and stopped with it but receives only update()
 * calls, never step(). Curves may leave the range 0..1 on the way, yet the end is forced to
 * exactly 1.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
}

Ptr<ActionEase> ActionEase::create(ActionInterval* inner, Curve curve)
{
    return Ptr<ActionEase>(new ActionEase(inner, std::move(curve)));
}

Ptr<Action> ActionEase::clone() const
{
    // The temporary Ptr lives until the end of the statement, so the new wrapper has its own
    // reference before the copy could be freed.
    return ActionEase::create(static_cast<ActionInterval*>(m_inner->clone().get()), m_curve);
}

Ptr<Action> ActionEase::reverse() const
{
    Curve curve = m_curve;
    // Mirrors the curve as well as the action, so the same path is replayed backwards. With t
    // squared, 0.25 gives 1 - 0.5625 = 0.4375.
    return ActionEase::create(static_cast<ActionInterval*>(m_inner->reverse().get()),
                              [curve](float t) { return 1.0f - curve(1.0f - t); });
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop()
{
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    // Curves need not end at 1: exponentialOut gives about 0.999 there.
    m_inner->update(t >= 1.0f ? 1.0f : m_curve(t));
}

namespace ease {

float bounceOutCurve(float t)
{
    if (t < 1.0f / 2.75f)
        return 7.5625f * t * t;
    if (t < 2.0f / 2.75f)
    {
        // Each later arc is a parabola centred on its own low point; t = 0.5 gives 0.0156 + 0.75 =
        // 0.7656.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f)
    {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticOutCurve(float t, float period)
{
    if (t <= 0.0f || t >= 1.0f)
        return t;
    // A quarter-period shift makes the sine start at -1, so the curve leaves from 0 without a
    // jump.
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

Ptr<ActionEase> in(ActionInterval* a, float rate)
{
    return ActionEase::create(a, [rate](float t) { return std::pow(t, rate); });
}

Ptr<ActionEase> out(ActionInterval* a, float rate)
{
    return ActionEase::create(a, [rate](float t) { return std::pow(t, 1.0f / rate); });
}

Ptr<ActionEase> inOut(ActionInterval* a, float rate)
{
    return ActionEase::create(a, [rate](float t) {
        t *= 2.0f;
        if (t < 1.0f)
            return 0.5f * std::pow(t, rate);
        return 1.0f - 0.5f * std::pow(2.0f - t, rate);
    });
}

Ptr<ActionEase> sineIn(ActionInterval* a)
{
    return ActionEase::create(a, [](float t) { return 1.0f - std::cos(t * kPi / 2.0f); });
}

Ptr<ActionEase> sineOut(ActionInterval* a)
{
    return ActionEase::create(a, [](float t) { return std::sin(t * kPi / 2.0f); });
}

Ptr<ActionEase> sineInOut(ActionInterval* a)
{
    return ActionEase::create(a, [](float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); });
}

Ptr<ActionEase> exponentialIn(ActionInterval* a)
{
    return ActionEase::create(a, [](float t) { return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); });
}

Ptr<ActionEase> exponentialOut(ActionInterval* a)
{
    return ActionEase::create(a, [](float t) { return 1.0f - std::pow(2.0f, -10.0f * t); });
}

Ptr<ActionEase> backIn(ActionInterval* a)
{
    return ActionEase::create(a, [](float t) {
        const float s = 1.70158f;
        // Dips below zero first: t = 0.5 gives about -0.088.
        return t * t * ((s + 1.0f) * t - s);
    });
}

Ptr<ActionEase> backOut(ActionInterval* a)
{
    return ActionEase::create(a, [](float t) {
        const float s = 1.70158f;
        t -= 1.0f;
        return t * t * ((s + 1.0f) * t + s) + 1.0f;
    });
}

Ptr<ActionEase> bounceOut(ActionInterval* a)
{
    return ActionEase::create(a, bounceOutCurve);
}

Ptr<ActionEase> elasticOut(ActionInterval* a, float period)
{
    return ActionEase::create(a, [period](float t) { return elasticOutCurve(t, period); });
}

} // namespace ease
} // namespace eng
