#include "scene/MxRulePanel.h"

#include "core/MxRuleStringMgr.h"
#include "scene/MxModalLayer.h"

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

void MxRulePanel::Toggle()
{
    if (m_text->getNumberOfRunningActions() > 0 || m_shadow->getNumberOfRunningActions() > 0)
        return;
    if (m_text->getOpacity() == 0)
    {
        m_back->setOpacity(80);
        m_text->runAction(eng::FadeIn::create(1.0f));
        m_shadow->runAction(eng::FadeIn::create(1.0f));
    }
    else if (m_text->getOpacity() == 255)
    {
        m_back->setOpacity(0);
        m_text->runAction(eng::FadeOut::create(1.0f));
        m_shadow->runAction(eng::FadeOut::create(1.0f));
    }
}
