/*
 * Implements the actions that change a node over time and the ones that combine other actions.
 * Starting an action reads the node's present state, and update() then computes the new state from
 * the progress t, so startWithTarget() must come before update(). Containers hold their children
 * by reference and drive them with the same start, update and stop calls. Since a child may call
 * outside code that stops the whole container, they check m_target again after running one.
 */
#include "engine/actions/IntervalActions.h"

#include "engine/base/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

// ---------------------------------------------------------------- move

Ptr<MoveBy> MoveBy::create(float duration, const Vec2& delta)
{
    return Ptr<MoveBy>(new MoveBy(duration, delta));
}

Ptr<Action> MoveBy::clone() const { return MoveBy::create(m_duration, m_delta); }
Ptr<Action> MoveBy::reverse() const { return MoveBy::create(m_duration, -m_delta); }

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // m_previous is the position this action last wrote; comparing it with the node's position
    // later reveals moves made by others.
    m_start = m_previous = target->getPosition();
}

void MoveBy::update(float t)
{
    if (!m_target)
        return;
    // Moves made by others while this runs are kept (actions stack).
    const Vec2 current = m_target->getPosition();
    // Shifts the start by whatever others moved. With start 0 and delta 100, this action writes 50
    // at t = 0.5; if another then adds 10, the start becomes 10 and t = 0.6 gives 70.
    m_start += current - m_previous;
    m_previous = m_start + m_delta * t;
    m_target->setPosition(m_previous);
}

Ptr<MoveTo> MoveTo::create(float duration, const Vec2& position)
{
    return Ptr<MoveTo>(new MoveTo(duration, position));
}

Ptr<Action> MoveTo::clone() const { return MoveTo::create(m_duration, m_end); }

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // The distance is measured at start rather than at creation, so inside a sequence the move
    // departs from where the previous action left the node.
    m_delta = m_end - target->getPosition();
}

// ---------------------------------------------------------------- jump

Ptr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    return Ptr<JumpBy>(new JumpBy(duration, delta, height, jumps));
}

Ptr<Action> JumpBy::clone() const { return JumpBy::create(m_duration, m_delta, m_height, m_jumps); }
Ptr<Action> JumpBy::reverse() const { return JumpBy::create(m_duration, -m_delta, m_height, m_jumps); }

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void JumpBy::update(float t)
{
    if (!m_target)
        return;
    const float frac = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    // Each hop is a parabola, with 4 * frac * (1 - frac) peaking at 1 halfway through. With two
    // jumps of height 40, t = 0.25 gives frac 0.5 and y = 40, and t = 0.375 gives frac 0.75 and y
    // = 30.
    const float y = (t >= 1.0f) ? 0.0f : m_height * 4.0f * frac * (1.0f - frac);
    const Vec2 current = m_target->getPosition();
    m_start += current - m_previous;
    m_previous = m_start + Vec2(m_delta.x * t, m_delta.y * t + y);
    m_target->setPosition(m_previous);
}

Ptr<JumpTo> JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    return Ptr<JumpTo>(new JumpTo(duration, position, height, jumps));
}

Ptr<Action> JumpTo::clone() const { return JumpTo::create(m_duration, m_end, m_height, m_jumps); }

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Must follow the base start, which records the start position but leaves the delta alone; the
    // delta depends on where the node is now.
    m_delta = m_end - target->getPosition();
}

// ---------------------------------------------------------------- scale

Ptr<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
Ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy)
{
    return Ptr<ScaleTo>(new ScaleTo(duration, sx, sy));
}

Ptr<Action> ScaleTo::clone() const { return ScaleTo::create(m_duration, m_endX, m_endY); }

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    // Writes an absolute scale from the values read at start, so scale changes made by others
    // during the run are overwritten, unlike in MoveBy.
    if (m_target)
        m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}

Ptr<ScaleBy> ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
Ptr<ScaleBy> ScaleBy::create(float duration, float sx, float sy)
{
    return Ptr<ScaleBy>(new ScaleBy(duration, sx, sy));
}

// Copies the factors, not the end values, which depend on the node and are worked out again at
// each start.
Ptr<Action> ScaleBy::clone() const { return ScaleBy::create(m_duration, m_byX, m_byY); }
Ptr<Action> ScaleBy::reverse() const
{
    // The inverse of growing by 4 is shrinking by 0.25. A factor of 0 has no inverse and stays 0,
    // which avoids the division.
    return ScaleBy::create(m_duration, m_byX != 0 ? 1.0f / m_byX : 0.0f, m_byY != 0 ? 1.0f / m_byY : 0.0f);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // The base start must run first, as it fills m_startX and m_startY. A node at scale 2 with
    // factor 1.5 ends at 3.
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}

// ---------------------------------------------------------------- rotate

Ptr<RotateBy> RotateBy::create(float duration, float degrees) { return create(duration, Vec3(0, 0, degrees)); }
Ptr<RotateBy> RotateBy::create(float duration, const Vec3& degrees3D)
{
    return Ptr<RotateBy>(new RotateBy(duration, degrees3D));
}

Ptr<Action> RotateBy::clone() const { return RotateBy::create(m_duration, m_by); }
Ptr<Action> RotateBy::reverse() const { return RotateBy::create(m_duration, m_by * -1.0f); }

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation3D();
}

void RotateBy::update(float t)
{
    if (m_target)
        m_target->setRotation3D(m_start + m_by * t);
}

Ptr<RotateTo> RotateTo::create(float duration, float degrees)
{
    // A plain angle turns about z only; the false flag makes startWithTarget() leave x and y as
    // they are.
    return Ptr<RotateTo>(new RotateTo(duration, Vec3(0, 0, degrees), false));
}

Ptr<RotateTo> RotateTo::create(float duration, const Vec3& degrees3D)
{
    return Ptr<RotateTo>(new RotateTo(duration, degrees3D, true));
}

// Calls the constructor directly so that m_is3D is carried over; the Vec3 form of create() would
// always set it.
Ptr<Action> RotateTo::clone() const { return Ptr<RotateTo>(new RotateTo(m_duration, m_to, m_is3D)); }

namespace {
// The short way round, in (-180, 180].
float shortestTurn(float from, float to)
{
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough.
    // From 350 to 10 gives -340, then 20; from 10 to 350 gives 340, then -20. A half turn comes
    // out as 180 in either direction.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d <= -180.0f)
        d += 360.0f;
    return d;
}
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation3D();
    // The node ends at start plus delta, which may differ from m_to by full turns: from 350
    // towards 10 it finishes at 370.
    m_delta = Vec3(m_is3D ? shortestTurn(m_start.x, m_to.x) : 0.0f, m_is3D ? shortestTurn(m_start.y, m_to.y) : 0.0f,
                   shortestTurn(m_start.z, m_to.z));
}

void RotateTo::update(float t)
{
    if (m_target)
        m_target->setRotation3D(m_start + m_delta * t);
}

// ---------------------------------------------------------------- fade and tint

Ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return Ptr<FadeTo>(new FadeTo(duration, opacity)); }
Ptr<Action> FadeTo::clone() const { return FadeTo::create(m_duration, m_to); }

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t)
{
    // Rounds to the nearest step instead of cutting off: from 255 to 0, t = 0.5 gives 127.5 and so
    // 128.
    if (m_target)
        m_target->setOpacity(static_cast<uint8_t>(std::lround(m_from + (m_to - m_from) * t)));
}

Ptr<FadeIn> FadeIn::create(float duration) { return Ptr<FadeIn>(new FadeIn(duration)); }
Ptr<Action> FadeIn::clone() const { return FadeIn::create(m_duration); }
Ptr<Action> FadeIn::reverse() const { return FadeOut::create(m_duration); }
Ptr<FadeOut> FadeOut::create(float duration) { return Ptr<FadeOut>(new FadeOut(duration)); }
Ptr<Action> FadeOut::clone() const { return FadeOut::create(m_duration); }
Ptr<Action> FadeOut::reverse() const { return FadeIn::create(m_duration); }

Ptr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b)
{
    return Ptr<TintTo>(new TintTo(duration, Color3B(r, g, b)));
}

Ptr<Action> TintTo::clone() const { return TintTo::create(m_duration, m_to.r, m_to.g, m_to.b); }

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t)
{
    if (!m_target)
        return;
    // The subtraction is done in int, so fading to a darker channel gives a negative difference
    // rather than wrapping.
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
    m_target->setColor(Color3B(mix(m_from.r, m_to.r), mix(m_from.g, m_to.g), mix(m_from.b, m_to.b)));
}

Ptr<DelayTime> DelayTime::create(float duration) { return Ptr<DelayTime>(new DelayTime(duration)); }
Ptr<Action> DelayTime::clone() const { return DelayTime::create(m_duration); }

// ---------------------------------------------------------------- sequence

Ptr<Sequence> Sequence::create(std::vector<Ptr<FiniteTimeAction>> actions)
{
    // Dropping null entries here lets the other methods use the children without checking them.
    actions.erase(std::remove_if(actions.begin(), actions.end(), [](const Ptr<FiniteTimeAction>& a) { return !a; }),
                  actions.end());
    float total = 0.0f;
    for (const auto& a : actions)
        total += a->getDuration();
    // A sequence of instants keeps the tiny positive duration and finishes on its first step.
    return Ptr<Sequence>(new Sequence(std::move(actions), total));
}

Ptr<Action> Sequence::clone() const
{
    std::vector<Ptr<FiniteTimeAction>> copies;
    // The copy is held by a temporary Ptr until emplace_back() has stored its own reference.
    for (const auto& a : m_actions)
        copies.emplace_back(static_cast<FiniteTimeAction*>(a->clone().get()));
    return Sequence::create(std::move(copies));
}

Ptr<Action> Sequence::reverse() const
{
    std::vector<Ptr<FiniteTimeAction>> copies;
    // Both the order and each child are reversed: A then B becomes reversed B, then reversed A.
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it)
        copies.emplace_back(static_cast<FiniteTimeAction*>((*it)->reverse().get()));
    return Sequence::create(std::move(copies));
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // m_current is -1 before the first child, an index while that child runs, and the child count
    // when all are finished. Children are not started here but when their turn comes, so that each
    // reads the node as its predecessor left it.
    m_current = -1;
    m_currentStart = 0.0f;
}

void Sequence::stop()
{
    // Only the current child can be started and not yet stopped; those before it were stopped by
    // update(), those after it never began.
    if (m_current >= 0 && m_current < static_cast<int>(m_actions.size()))
        m_actions[static_cast<size_t>(m_current)]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    if (!m_target)
        return;
    Node* target = m_target;
    // Progress is turned back into seconds to compare with the children's durations. With children
    // of 1, 0 and 2 seconds, a first call at t = 0.5 gives 1.5: the first two are started and
    // finished in this one call, and the third gets (1.5 - 1) / 2 = 0.25.
    const float now = t * m_duration;
    const int count = static_cast<int>(m_actions.size());
    // Finish the current action, then start and finish every action whose time has come.
    while (m_current < count)
    {
        if (m_current >= 0)
        {
            auto& action = m_actions[static_cast<size_t>(m_current)];
            const float d = action->getDuration();
            const float end = m_currentStart + d;
            // The test on t makes every remaining child finish on the last update, whatever
            // rounding does to the two times.
            if (now < end && t < 1.0f)
            {
                action->update((now - m_currentStart) / d);
                return;
            }
            // A child gets its final value before the next one starts, even if a long frame
            // skipped over all of it.
            action->update(1.0f);
            action->stop();
            if (m_target != target)
                return; // a completion callback stopped this sequence
            m_currentStart = end;
        }
        if (m_current + 1 >= count)
        {
            // Marks the sequence as finished, so further updates do nothing and stop() does not
            // stop the last child again. An empty sequence gets here on its first update.
            m_current = count;
            return;
        }
        ++m_current;
        m_actions[static_cast<size_t>(m_current)]->startWithTarget(target);
    }
}

// ---------------------------------------------------------------- spawn

Ptr<Spawn> Spawn::create(std::vector<Ptr<FiniteTimeAction>> actions)
{
    actions.erase(std::remove_if(actions.begin(), actions.end(), [](const Ptr<FiniteTimeAction>& a) { return !a; }),
                  actions.end());
    // Children run side by side, so the longest one sets the duration.
    float longest = 0.0f;
    for (const auto& a : actions)
        longest = std::max(longest, a->getDuration());
    return Ptr<Spawn>(new Spawn(std::move(actions), longest));
}

Ptr<Action> Spawn::clone() const
{
    std::vector<Ptr<FiniteTimeAction>> copies;
    for (const auto& a : m_actions)
        copies.emplace_back(static_cast<FiniteTimeAction*>(a->clone().get()));
    return Spawn::create(std::move(copies));
}

Ptr<Action> Spawn::reverse() const
{
    std::vector<Ptr<FiniteTimeAction>> copies;
    for (const auto& a : m_actions)
        copies.emplace_back(static_cast<FiniteTimeAction*>(a->reverse().get()));
    return Spawn::create(std::move(copies));
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Sizes one flag per child; update() and stop() index this list, so a start has to come before
    // either.
    m_finished.assign(m_actions.size(), false);
    for (auto& a : m_actions)
        a->startWithTarget(target);
}

void Spawn::stop()
{
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (!m_finished[i])
            m_actions[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    const float now = t * m_duration;
    for (size_t i = 0; i < m_actions.size(); ++i)
    {
        // The target is checked for each child, because an earlier one may have stopped the whole
        // group.
        if (m_finished[i] || !m_target)
            continue;
        const float d = m_actions[i]->getDuration();
        // Each child runs at its own speed. With durations 2 and 4, t = 0.25 is 1 second, giving
        // 0.5 and 0.25; at t = 0.5 the shorter one reaches 1 and is stopped. A child without
        // duration gets 1 on the first update.
        const float local = (d > 0.0f && t < 1.0f) ? std::min(1.0f, now / d) : 1.0f;
        m_actions[i]->update(local);
        if (local >= 1.0f)
        {
            m_finished[i] = true;
            m_actions[i]->stop();
        }
    }
}

// ---------------------------------------------------------------- repeat

Ptr<Repeat> Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return Ptr<Repeat>(new Repeat(action, times));
}

Ptr<Action> Repeat::clone() const
{
    return Repeat::create(static_cast<FiniteTimeAction*>(m_inner->clone().get()), m_times);
}

Ptr<Action> Repeat::reverse() const
{
    return Repeat::create(static_cast<FiniteTimeAction*>(m_inner->reverse().get()), m_times);
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_done = 0;
    // With zero repeats the inner action is never started, and stop() and update() leave it alone
    // as well.
    if (m_times > 0)
        m_inner->startWithTarget(target);
}

void Repeat::stop()
{
    // After the last round update() has stopped the inner action and not started it again, so
    // there is nothing left to stop.
    if (m_done < m_times)
        m_inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (m_times == 0 || !m_target)
        return;
    const float d = m_inner->getDuration();
    // Counts time in rounds: with three repeats, t = 0.5 gives 1.5, so one round is completed and
    // the next gets progress 0.5. A long frame may complete several rounds in the loop.
    const float now = t * static_cast<float>(m_times);
    const unsigned whole = t >= 1.0f ? m_times : static_cast<unsigned>(now);
    while (m_done < whole && m_target)
    {
        m_inner->update(1.0f);
        m_inner->stop();
        ++m_done;
        // Restarting makes the inner action read the node again, so a relative move continues from
        // where the last round ended.
        if (m_done < m_times && m_target)
            m_inner->startWithTarget(m_target);
    }
    // An inner action without duration has no partial progress and runs only in the loop above.
    if (m_done < m_times && d > 0.0f)
        m_inner->update(now - static_cast<float>(m_done));
}

Ptr<RepeatForever> RepeatForever::create(ActionInterval* action)
{
    return Ptr<RepeatForever>(new RepeatForever(action));
}

Ptr<Action> RepeatForever::clone() const
{
    return RepeatForever::create(static_cast<ActionInterval*>(m_inner->clone().get()));
}

Ptr<Action> RepeatForever::reverse() const
{
    return RepeatForever::create(static_cast<ActionInterval*>(m_inner->reverse().get()));
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt)
{
    // Remembered because a callback inside the inner action may stop this one, which clears
    // m_target and must end the loop.
    Node* target = m_target;
    // The inner action keeps its own clock here, so it is stepped with seconds rather than updated
    // with a fraction.
    m_inner->step(dt);
    // Carry the time past the end into the next round, so the rhythm does not drift.
    int guard = 0;
    // The limit bounds the work of one frame when the inner duration is tiny, where a normal frame
    // could hold thousands of rounds.
    while (m_inner->isDone() && m_target == target && target && guard++ < 1000)
    {
        // Read before the restart, which resets the elapsed time. With a duration of 1 and a first
        // step of 2.5, 1.5 is carried into round two and 0.5 into round three.
        const float overflow = m_inner->getElapsed() - m_inner->getDuration();
        m_inner->startWithTarget(target);
        // The zero step applies the new round's starting state and uses up its first tick, even
        // when no time is left over.
        m_inner->step(0.0f);
        if (overflow > 0.0f)
            m_inner->step(overflow);
        else
            break;
    }
}

} // namespace eng
