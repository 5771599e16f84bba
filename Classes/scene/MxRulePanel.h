#pragma once

#include "engine/events/Touch.h"
#include "engine/render/Layer.h"

#include <functional>
#include <string>

namespace eng {
class Label;
class LayerColor;
class ScrollListener;
class TouchListener;
}

// The game's rule text in the player's language on a dark, nearly opaque backdrop over the
// whole screen, faded in and out by the rule button. While it is shown it takes every touch:
// a drag or the mouse wheel scrolls a text taller than the screen, a tap asks to close it.
class MxRulePanel : public eng::Layer
{
public:
    // `ruleFile`: the game's English file; the text is that of the current language setting.
    static eng::Ptr<MxRulePanel> create(const std::string& ruleFile);
    const char* typeName() const override { return "MxRulePanel"; }

    // The face, size and colours the text is drawn with.
    static const char* GetFontName() { return "Arial"; }
    static constexpr float kFontSize = 20.0f;
    static constexpr unsigned char kBackAlpha = 245;
    static constexpr float kWheelStep = 40.0f;
    static constexpr float kDragThreshold = 10.0f;

    // Shows a hidden panel or hides a shown one over 1 s; ignored (false) while a fade runs.
    bool Toggle();
    // Shown or fading in: the state the last accepted press asked for.
    bool IsShown() const { return m_shown; }
    // Called when a tap or a closing key asks a shown panel to close.
    void SetCloseRequest(std::function<void()> request) { m_closeRequest = std::move(request); }
    // The keys of a shown panel: Enter and Back ask to close, Up and Down scroll. False when
    // the panel is hidden and the key is not its own.
    bool HandleKey(eng::KeyCode key);

    // How far the text has been pushed up (0: its top line shows), 0 .. GetMaxScrollOffset().
    float GetScrollOffset() const { return m_offset; }
    float GetMaxScrollOffset() const { return m_maxOffset; }
    void SetScrollOffset(float offset);

    void onEnter() override;
    void onExit() override;

private:
    MxRulePanel() = default;
    void Init(const std::string& ruleFile);
    void InitListeners();
    void RequestClose();
    void RenewScrollBar();

    eng::LayerColor* m_back = nullptr; // children
    eng::Label* m_text = nullptr;
    eng::LayerColor* m_scrollBar = nullptr;
    eng::Ptr<eng::TouchListener> m_touchListener;
    eng::Ptr<eng::ScrollListener> m_wheelListener;
    std::function<void()> m_closeRequest;
    float m_textTop = 0.0f;
    float m_viewHeight = 0.0f;
    float m_offset = 0.0f;
    float m_maxOffset = 0.0f;
    bool m_dragging = false;
    bool m_shown = false;
    bool m_fading = false;
};
