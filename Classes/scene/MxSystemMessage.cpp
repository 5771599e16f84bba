/*
 * Shows a scene's message by running engine actions on its label, so no per-frame code is needed.
 * A later call replaces the earlier one, and a null label is ignored.
 */
#include "scene/MxSystemMessage.h"

#include "engine/actions/IntervalActions.h"
#include "engine/text/Label.h"

void MxSystemMessage::Show(eng::Label* label, const std::string& text, float x, int mode)
{
    if (!label)
        return;
    // BLINK and PULSE repeat without end and would otherwise go on working against the new mode.
    label->stopAllActions();
    if (mode == HIDE)
    {
        label->setOpacity(0);
        return;
    }
    label->setString(text);
    // A PULSE stopped midway leaves the label enlarged, up to 1.2.
    label->setScale(1.0f);
    switch (mode)
    {
    case SHOW_FADE:
        label->setOpacity(255);
        label->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::FadeOut::create(x)));
        break;
    case FADE_IN:
        label->setOpacity(0);
        label->runAction(eng::FadeIn::create(x));
        break;
    case BLINK:
        label->setOpacity(0);
        // With x at 0.5, one round lasts 0.5 + 1 + 0.5 = 2 seconds.
        label->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeIn::create(x), eng::DelayTime::create(1.0f), eng::FadeOut::create(x))));
        break;
    case PULSE:
        label->setOpacity(255);
        label->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(x, 1.2f), eng::ScaleTo::create(x, 1.0f))));
        break;
    default:
        break;
    }
}
