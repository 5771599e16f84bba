/*
 * Animates the turn flag and reports the end of the slide through a callback. Without a flag, the
 * callback is not called.
 */
#include "scene/MxTurnCycle.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Node.h"

void MxTurnCycle::SlideFlag(eng::Node* flag, const eng::Vec2& from, const eng::Vec2& to, float seconds, float delay,
                            std::function<void()> done)
{
    if (!flag)
        return;
    // This also discards the callback of a slide still under way.
    flag->stopAllActions();
    flag->setOpacity(255);
    flag->setPosition(from);
    flag->runAction(eng::Sequence::create(eng::MoveTo::create(seconds, to), eng::DelayTime::create(delay),
                                          eng::CallFunc::create(std::move(done))));
}
