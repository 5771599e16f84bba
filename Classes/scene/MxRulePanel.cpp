#include "scene/MxRulePanel.h"

#include "core/MxRuleStringMgr.h"
#include "scene/MxModalLayer.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/render/LayerColor.h"
#include "engine/text/Label.h"

eng::Ptr<MxRulePanel> MxRulePanel::create(const std::string& ruleFile)
{
    eng::Ptr<MxRulePanel> panel(new MxRulePanel());
    panel->Init(ruleFile);
    return panel;
}

void MxRulePanel::Init(const std::string& ruleFile)
{
    setName("RulePanel");
    const eng::Vec2 c = MxModalLayer::GetVisibleCenter();
    auto back = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    back->setName("RuleBack");
    back->setPosition(eng::Director::instance().getVisibleOrigin());
    addChild(back, 0);
    m_back = back.get();

    MxRuleStringMgr* rules = MxRuleStringMgr::GetInstance();
    const std::string text = rules->FileOpen(ruleFile.c_str()) ? rules->GetString() : "";
    const eng::Size box(880.0f, 0.0f);
    auto shadow = eng::Label::createWithTTF(text, "Arial", 20.0f, box, eng::TextHAlignment::Center);
    shadow->setColor(eng::Color3B::black());
    shadow->setPosition(c.x, c.y - 1.0f);
    shadow->setOpacity(0);
    addChild(shadow, 1);
    m_shadow = shadow.get();
    auto label = eng::Label::createWithTTF(text, "Arial", 20.0f, box, eng::TextHAlignment::Center);
    label->setName("RuleText");
    label->setColor(eng::Color3B(255, 255, 0));
    label->setPosition(c);
    label->setOpacity(0);
    addChild(label, 2);
    m_text = label.get();
}

bool MxRulePanel::Toggle()
{
    if (m_fading)
        return false;
    m_shown = !m_shown;
    m_fading = true;
    m_back->setOpacity(m_shown ? 80 : 0);
    auto fade = [](bool in) -> eng::Ptr<eng::FiniteTimeAction> {
        if (in)
            return eng::FadeIn::create(1.0f);
        return eng::FadeOut::create(1.0f);
    };
    m_text->runAction(eng::Sequence::create(fade(m_shown), eng::CallFunc::create([this] { m_fading = false; })));
    m_shadow->runAction(fade(m_shown));
    return true;
}
