#include "scene/MxModalLayer.h"

#include "scene/MxFocusFrame.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"

eng::Vec2 MxModalLayer::GetVisibleCenter()
{
    const eng::Director& director = eng::Director::instance();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Size size = director.getVisibleSize();
    return eng::Vec2(origin.x + size.width * 0.5f, origin.y + size.height * 0.5f);
}

void MxModalLayer::InitModal(eng::Node* parent, uint8_t darkAlpha)
{
    m_parentNode = parent;
    const eng::Director& director = eng::Director::instance();
    // Cover what is on screen, also beyond the design area on other aspect ratios.
    setPosition(director.getVisibleOrigin());
    setContentSize(director.getVisibleSize());
    setColor(eng::Color3B::black());
    setOpacity(parent ? darkAlpha : 0);
    // The darkening belongs to the backdrop only, not to the frame and texts on it.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);

    auto frame = MxFocusFrame::create();
    m_focusFrame = frame.get();
    addChild(frame, 100);
    auto keys = eng::KeyListener::create();
    keys->onKeyReleased = [this](eng::KeyCode key) { OnKey(key); };
    eng::Director::instance().getEventDispatcher().addListener(keys, this);
    SetEnableParent(false);
}

void MxModalLayer::SetFocusItems(std::vector<eng::MenuItem*> items)
{
    if (m_focusFrame)
        m_focusFrame->SetItems(std::move(items));
}

void MxModalLayer::OnKey(eng::KeyCode key)
{
    if (m_closed)
        return;
    eng::Ptr<eng::Node> keep(this);
    if (m_focusFrame && m_focusFrame->DoKey(key))
        return;
    if (key == eng::KeyCode::Enter)
        OnConfirmKey();
    else if (key == eng::KeyCode::Back)
        OnCancelKey();
}

void MxModalLayer::SetEnableParent(bool enable)
{
    if (!m_parentNode)
        return;
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    if (enable)
    {
        dispatcher.resumeListenersForNode(m_parentNode, true);
        return;
    }
    dispatcher.pauseListenersForNode(m_parentNode, true);
    // A dialog added inside its parent keeps its own buttons.
    dispatcher.resumeListenersForNode(this, true);
}

bool MxModalLayer::CloseWith(const std::string& command)
{
    if (m_closed)
        return false;
    m_closed = true;
    eng::Ptr<eng::Node> keep(this);
    // The parent is live again before the observers hear the command, so one that opens the
    // next dialog in answer keeps its parent paused.
    SetEnableParent(true);
    if (std::function<void()> hook = std::move(m_closeHook))
        hook();
    if (!command.empty())
        eng::NotificationCenter::instance().post(NotificationName(), command);
    removeFromParent(true);
    return true;
}

void MxModalLayer::cleanup()
{
    eng::LayerColor::cleanup();
    m_parentNode.reset();
    m_closeHook = nullptr;
}
