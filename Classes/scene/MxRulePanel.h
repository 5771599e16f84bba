#pragma once

#include "engine/render/Layer.h"

#include <string>

namespace eng {
class Label;
class LayerColor;
}

// The game's rule text over a darkened screen, faded in and out by the rule button.
class MxRulePanel : public eng::Layer
{
public:
    static eng::Ptr<MxRulePanel> create(const std::string& ruleFile);
    const char* typeName() const override { return "MxRulePanel"; }

    // Shows a hidden panel or hides a shown one over 1 s; ignored (false) while a fade runs.
    bool Toggle();
    // Shown or fading in: the state the last accepted press asked for.
    bool IsShown() const { return m_shown; }

private:
    MxRulePanel() = default;
    void Init(const std::string& ruleFile);

    eng::LayerColor* m_back = nullptr; // children
    eng::Label* m_text = nullptr;
    eng::Label* m_shadow = nullptr;
    bool m_shown = false;
    bool m_fading = false;
};
