/*
 * Drives a group of menu items from one touch listener, added in onEnter() and removed in
 * onExit(). While a touch is held, m_tracking is set and m_active is the item under the finger, or
 * null when the finger has slid off. Moving passes the selected state from item to item, and
 * lifting activates the one still under the finger. The align methods lay the children out around
 * the menu's own origin.
 */
#include "engine/ui/Menu.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"

namespace eng {

Ptr<Menu> Menu::create()
{
    return Ptr<Menu>(new Menu());
}

Ptr<Menu> Menu::create(std::vector<Ptr<MenuItem>> items)
{
    Ptr<Menu> menu(new Menu());
    for (auto& item : items)
        if (item)
            menu->addItem(item);
    return menu;
}

Menu::Menu()
{
    // Items are placed relative to the screen's centre, like a full-screen layer.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getDesignSize());
    setPosition(Director::instance().getDesignSize().width * 0.5f, Director::instance().getDesignSize().height * 0.5f);
    setIgnoreAnchorPointForPosition(false);
    setContentSize(Size());
    setAnchorPoint(Vec2());
}

void Menu::addItem(MenuItem* item, int z, int tag)
{
    if (!item)
        return;
    // A tag of -1 means the item keeps the tag it has.
    if (tag != -1)
        item->setTag(tag);
    addChild(item, z);
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const
{
    // Topmost item first.
    for (auto it = getChildren().rbegin(); it != getChildren().rend(); ++it)
    {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        // Hidden and disabled items are passed over, so an enabled item beneath one can still be
        // hit.
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(worldPoint))
            return item;
    }
    return nullptr;
}

void Menu::onEnter()
{
    Node::onEnter();
    if (m_listener)
        return;
    m_listener = TouchListener::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch& touch) {
        // One touch at a time: a second finger is refused while the first is held.
        if (!m_enabled || m_tracking)
            return false;
        // itemAt() walks the children from the back, so they must be in drawing order first.
        sortChildren();
        m_active = itemAt(touch.getLocation());
        if (!m_active)
            return false;
        m_tracking = true;
        m_active->selected();
        return true;
    };
    m_listener->onTouchMoved = [this](Touch& touch) {
        // The finger may slide to another item, so the item activated need not be the one first
        // pressed.
        MenuItem* now = itemAt(touch.getLocation());
        if (now == m_active)
            return;
        if (m_active)
            m_active->unselected();
        m_active = now;
        if (m_active)
            m_active->selected();
    };
    m_listener->onTouchEnded = [this](Touch&) {
        // The touch state is cleared first, so the callback finds the menu ready for a new touch.
        // If the menu was disabled during the touch, the item is released but not activated.
        m_tracking = false;
        MenuItem* item = m_active;
        m_active = nullptr;
        if (item)
        {
            Ptr<Node> keepMenu(this);
            Ptr<Node> keepItem(item);
            item->unselected();
            if (m_enabled)
                item->activate();
        }
    };
    m_listener->onTouchCancelled = [this](Touch&) {
        m_tracking = false;
        if (m_active)
            m_active->unselected();
        m_active = nullptr;
    };
    Director::instance().getEventDispatcher().addListener(m_listener, this);
}

void Menu::onExit()
{
    if (m_listener)
    {
        Director::instance().getEventDispatcher().removeListener(m_listener);
        m_listener.reset();
    }
    m_tracking = false;
    if (m_active)
        m_active->unselected();
    m_active = nullptr;
    Node::onExit();
}

void Menu::alignItemsVertically(float padding)
{
    // Starting at -padding leaves one padding fewer than there are children. Three items 20 high
    // with a padding of 5 give 70, and their centres land at 25, 0 and -25, first child on top.
    // Hidden children take up room too.
    float height = -padding;
    for (const auto& child : getChildren())
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.0f;
    for (const auto& child : getChildren())
    {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0.0f, y - h / 2.0f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding)
{
    // Two items 30 wide with a padding of 10 give 70, so the centres are at -20 and 20. This
    // relies on centred anchors, which MenuItem sets by default.
    float width = -padding;
    for (const auto& child : getChildren())
        width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.0f;
    for (const auto& child : getChildren())
    {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2.0f, 0.0f);
        x += w + padding;
    }
}

} // namespace eng
