/*
 * Plays an Animation as a timed action. The constructor turns the frames' delays into start points
 * within one loop, update maps the action's progress to a point in the current loop and picks the
 * frame there, and show hands it to the sprite. A target that is not a Sprite makes the action run
 * without showing anything.
 */
#include "engine/render/Animate.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Reads the animation at once, so it must not be null; create checks that. Delay units of 1, 2 and
// 1 give the splits 0, 0.25 and 0.75.
Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration() * static_cast<float>(animation->getLoops())), m_animation(animation)
{
    const float total = animation->getTotalDelayUnits();
    float units = 0.0f;
    for (const auto& frame : animation->getFrames())
    {
        // Frames of zero delay share the start of the next one; with no delay at all, even steps.
        m_splits.push_back(total > 0.0f ? units / total
                                        : static_cast<float>(m_splits.size()) / animation->getFrames().size());
        units += frame.delayUnits;
    }
}

Ptr<Animate> Animate::create(Animation* animation)
{
    if (!animation || animation->getFrames().empty())
        return nullptr;
    return Ptr<Animate>(new Animate(animation));
}

Ptr<Action> Animate::clone() const
{
    // The copy gets its own Animation, so later changes to one action's settings do not reach the
    // other.
    return create(m_animation->clone());
}

Ptr<Action> Animate::reverse() const
{
    Ptr<Animation> animation = Animation::create();
    const auto& frames = m_animation->getFrames();
    // Each delay travels with its frame, so a long frame stays long when played backwards.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        animation->addSpriteFrame(it->spriteFrame, it->delayUnits);
    animation->setDelayPerUnit(m_animation->getDelayPerUnit());
    animation->setLoops(m_animation->getLoops());
    animation->setRestoreOriginalFrame(m_animation->getRestoreOriginalFrame());
    return create(animation);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    // With -1 as the current index, show(0) below is not skipped as a repeat.
    m_current = -1;
    m_original.reset();
    if (!m_sprite)
        return;
    // Must be read before show(0) replaces the sprite's frame.
    if (m_animation->getRestoreOriginalFrame())
        m_original = m_sprite->getSpriteFrame();
    show(0);
}

void Animate::show(int index)
{
    if (!m_sprite || index == m_current)
        return;
    m_current = index;
    m_sprite->setSpriteFrame(m_animation->getFrames()[static_cast<size_t>(index)].spriteFrame);
}

void Animate::update(float t)
{
    if (!m_sprite || !m_target)
        return;
    const unsigned loops = m_animation->getLoops();
    // The end is handled apart: at t = 1 the fraction would wrap to 0 and show the first frame
    // instead of the last. With 2 loops, t = 0.75 gives progress 1.5 and local 0.5.
    float local = 1.0f;
    if (t < 1.0f)
    {
        const float progress = t * static_cast<float>(loops);
        local = progress - std::floor(progress);
    }
    // The last frame whose start has come.
    const auto it = std::upper_bound(m_splits.begin(), m_splits.end(), local);
    // With splits 0, 0.25 and 0.75, local 0.5 stops at the third split, so the index is 1.
    const int index = std::max(0, static_cast<int>(it - m_splits.begin()) - 1);
    show(index);
}

void Animate::stop()
{
    if (m_sprite && m_target && m_animation->getRestoreOriginalFrame())
        m_sprite->setSpriteFrame(m_original ? m_original : m_animation->getFrames().front().spriteFrame);
    // Makes later update calls do nothing and keeps a second stop from restoring the frame again.
    m_sprite = nullptr;
    ActionInterval::stop();
}

} // namespace eng
