/*
 * A touchable node that shows one of three pictures under an optional title and reports touches
 * through a callback. The pictures and the title are plain pointers to child nodes, so a pointer
 * is cleared whenever its child is removed. Two steps bring the children in line with the state:
 * updateLooks picks the visible picture, and layoutChildren sets size, position and scale. A touch
 * listener made in onEnter turns touches into highlight changes and then callbacks; onExit drops
 * it.
 */
#include "engine/ui/Button.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Panel.h"

namespace eng {

namespace {

constexpr float kPressedZoom = 1.1f;

Ptr<Sprite> makeSprite(const std::string& name, Button::TextureSource source)
{
    // Each factory falls back to the other source, so a layout need not say which it is.
    return source == Button::TextureSource::File ? Sprite::create(name) : Sprite::createWithSpriteFrameName(name);
}

} // namespace

Button::Button()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Ptr<Button> Button::create()
{
    return Ptr<Button>(new Button());
}

Ptr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                           TextureSource source)
{
    Ptr<Button> button = create();
    button->setName(normal);
    if (!normal.empty())
        button->loadTextureNormal(normal, source);
    if (!pressed.empty())
        button->loadTexturePressed(pressed, source);
    if (!disabled.empty())
        button->loadTextureDisabled(disabled, source);
    return button;
}

// The old picture goes first, so an empty name or a failed load leaves the slot null and returns
// false; updateLooks then does without that picture.
bool Button::loadLook(Sprite*& slot, const std::string& name, TextureSource source, int z)
{
    if (slot)
    {
        removeChild(slot);
        slot = nullptr;
    }
    Ptr<Sprite> sprite = name.empty() ? nullptr : makeSprite(name, source);
    if (sprite)
    {
        slot = sprite.get();
        addChild(sprite, z);
    }
    layoutChildren();
    updateLooks();
    return sprite != nullptr;
}

bool Button::loadTextureNormal(const std::string& name, TextureSource source)
{
    m_normalName = name;
    return loadLook(m_normal, name, source, 0);
}

bool Button::loadTexturePressed(const std::string& name, TextureSource source)
{
    return loadLook(m_pressed, name, source, 0);
}

bool Button::loadTextureDisabled(const std::string& name, TextureSource source)
{
    return loadLook(m_disabled, name, source, 0);
}

// Makes the title on first use from the stored font, size and colour, so setters that go through
// here create an empty title if there is none.
Label* Button::getTitleLabel()
{
    if (!m_title)
    {
        Ptr<Label> label = Label::createWithTTF(std::string(), m_titleFont, m_titleSize);
        label->setColor(m_titleColor);
        m_title = label.get();
        addChild(label, 1);
        layoutChildren();
    }
    return m_title;
}

void Button::setTitleText(const std::string& text)
{
    getTitleLabel()->setString(text);
    layoutChildren();
}

std::string Button::getTitleText() const
{
    return m_title ? m_title->getString() : std::string();
}

void Button::setTitleFontName(const std::string& font)
{
    m_titleFont = font;
    if (!m_title)
        return;
    // Labels keep their font for life: make a new one with the same text.
    const std::string text = m_title->getString();
    // The text is copied above because getString() returns a reference into the label. The pointer
    // must be null before setTitleText, or getTitleLabel would hand back the removed label.
    removeChild(m_title);
    m_title = nullptr;
    setTitleText(text);
}

void Button::setTitleFontSize(float size)
{
    m_titleSize = size;
    getTitleLabel()->setFontSize(size);
    layoutChildren();
}

void Button::setTitleColor(const Color3B& color)
{
    m_titleColor = color;
    getTitleLabel()->setColor(color);
}

void Button::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        m_highlighted = false;
    updateLooks();
}

void Button::setSwallowTouches(bool swallow)
{
    m_swallow = swallow;
    if (m_listener)
        m_listener->setSwallowTouches(swallow);
}

void Button::setPressedActionEnabled(bool enabled)
{
    m_pressedAction = enabled;
    layoutChildren();
}

void Button::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    layoutChildren();
    updateLooks();
}

void Button::notify(TouchEvent event)
{
    if (!m_callback)
        return;
    // The handler may remove this button (a scene change): keep it alive until it returns.
    Ptr<Node> keep(this);
    // Running a copy lets the handler set another callback without destroying the function that is
    // executing.
    Callback callback = m_callback;
    callback(this, event);
}

void Button::setContentSize(const Size& size)
{
    m_explicitSize = true;
    Node::setContentSize(size);
    layoutChildren();
}

void Button::updateLooks()
{
    // A missing pressed or disabled picture leaves the normal one showing; with no normal one
    // either, shown is null and nothing is visible.
    Sprite* shown = m_normal;
    if (!m_enabled && m_disabled)
        shown = m_disabled;
    else if (m_enabled && m_highlighted && m_pressed)
        shown = m_pressed;
    for (Sprite* look : {m_normal, m_pressed, m_disabled})
        if (look)
            look->setVisible(look == shown);
}

void Button::layoutChildren()
{
    // The base version is needed here: the override would set m_explicitSize and call back into
    // layoutChildren without end.
    if (!m_explicitSize)
        Node::setContentSize(m_normal ? m_normal->getContentSize() : (m_title ? m_title->getContentSize() : Size()));
    const Size size = getContentSize();
    const Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    const float zoom = (m_pressedAction && m_highlighted) ? kPressedZoom : 1.0f;
    for (Sprite* look : {m_normal, m_pressed, m_disabled})
    {
        if (!look)
            continue;
        const Size picture = look->getContentSize();
        // With an explicit 200 x 50 and a picture of 100 x 50 the scales are 2 and 1, or 2.2 and
        // 1.1 when highlighted with the pressed action on. Without an explicit size, pictures keep
        // their own.
        const float sx = (m_explicitSize && picture.width > 0.0f) ? size.width / picture.width : 1.0f;
        const float sy = (m_explicitSize && picture.height > 0.0f) ? size.height / picture.height : 1.0f;
        look->setAnchorPoint(Vec2(0.5f, 0.5f));
        look->setPosition(centre);
        look->setScale(sx * zoom, sy * zoom);
    }
    if (m_title)
    {
        m_title->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_title->setPosition(centre);
        m_title->setScale(zoom);
    }
}

bool Button::acceptsPoint(const Vec2& worldPoint) const
{
    return hitTest(worldPoint) && !Panel::isClippedAt(this, worldPoint);
}

void Button::onEnter()
{
    Node::onEnter();
    // A listener dropped by removeAllListeners is replaced.
    if (m_listener && m_listener->isRegistered())
        return;
    m_listener = TouchListener::create();
    m_listener->setSwallowTouches(m_swallow);
    m_listener->onTouchBegan = [this](Touch& touch) {
        if (!m_enabled || !m_touchEnabled || !acceptsPoint(touch.getLocation()))
            return false;
        setHighlighted(true);
        notify(TouchEvent::Began);
        return true;
    };
    m_listener->onTouchMoved = [this](Touch& touch) {
        setHighlighted(m_enabled && acceptsPoint(touch.getLocation()));
        notify(TouchEvent::Moved);
    };
    m_listener->onTouchEnded = [this](Touch& touch) {
        // Ended means released over a button that is still enabled; any other release is
        // Cancelled. The highlight is cleared before notify, as the handler may drop the last
        // reference to the button; nothing here touches it afterwards.
        const bool inside = m_enabled && acceptsPoint(touch.getLocation());
        setHighlighted(false);
        notify(inside ? TouchEvent::Ended : TouchEvent::Cancelled);
    };
    m_listener->onTouchCancelled = [this](Touch&) {
        setHighlighted(false);
        notify(TouchEvent::Cancelled);
    };
    Director::instance().getEventDispatcher().addListener(m_listener, this);
}

void Button::onExit()
{
    if (m_listener)
    {
        Director::instance().getEventDispatcher().removeListener(m_listener);
        m_listener.reset();
    }
    // Clears a highlight left by a touch in progress, so the button comes back unlit and unzoomed;
    // the flag must change before the two calls below, which read it.
    m_highlighted = false;
    updateLooks();
    layoutChildren();
    Node::onExit();
}

} // namespace eng
