#pragma once

#include "engine/events/Touch.h"
#include "engine/render/LayerColor.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class MenuItem;
}
class MxFocusFrame;

// What the message box and the dialogs share: a colour layer over the whole visible area that
// pauses the listeners of the node that opened it, reports by posting on "notification" and
// removes itself when a button closes it. While live it hears the keys: Tab and the arrows
// move a focus frame through its buttons, Enter activates the focused one (or confirms),
// Escape cancels.
class MxModalLayer : public eng::LayerColor
{
public:
    // The name of the broadcast every dialog reports on.
    static const char* NotificationName() { return "notification"; }
    // Centre of the visible area, where dialogs are laid out.
    static eng::Vec2 GetVisibleCenter();

    // Resumes (true) or pauses (false) the touch and key listeners of the parent and all its
    // descendants; nothing without a parent. This dialog's own listeners stay active.
    void SetEnableParent(bool enable);
    eng::Node* GetParentNode() const { return m_parentNode.get(); }
    // Run once when a button closes the dialog, after the parent is live again and before the
    // command goes out; dropped unrun when the dialog is removed with its scene.
    void SetCloseHook(std::function<void()> hook) { m_closeHook = std::move(hook); }

    void cleanup() override;

    // The buttons the keyboard focus moves through, in order.
    void SetFocusItems(std::vector<eng::MenuItem*> items);
    MxFocusFrame* GetFocusFrame() const { return m_focusFrame; }

protected:
    MxModalLayer() = default;
    // Black with `darkAlpha` when a parent is given, clear otherwise; pauses the parent.
    void InitModal(eng::Node* parent, uint8_t darkAlpha);
    // Resumes the parent, posts `command` unless it is empty, then removes this dialog.
    // False when the dialog was already closed.
    bool CloseWith(const std::string& command);
    bool IsClosed() const { return m_closed; }
    // Enter with no button focused, and Escape.
    virtual void OnConfirmKey() {}
    virtual void OnCancelKey() {}

private:
    eng::Ptr<eng::Node> m_parentNode; // released in cleanup, so a dialog inside its parent leaks nothing
    bool m_closed = false;
    std::function<void()> m_closeHook;
    MxFocusFrame* m_focusFrame = nullptr; // child
    void OnKey(eng::KeyCode key);
};
