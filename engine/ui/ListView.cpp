#include "engine/ui/ListView.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"

#include <algorithm>

namespace eng {

ListView::ListView()
{
    setClippingEnabled(true);
    Ptr<Node> inner = Node::create();
    inner->setName("InnerContainer");
    // A plain pointer is enough because addChild() makes the container a child of this list.
    m_inner = inner.get();
    addChild(inner);
}

Ptr<ListView> ListView::create(const Size& viewSize)
{
    Ptr<ListView> list(new ListView());
    list->setContentSize(viewSize);
    return list;
}

void ListView::pushBackItem(Button* item)
{
    insertItem(item, m_items.size());
}

void ListView::insertItem(Button* item, size_t index)
{
    // A button that is already an item is ignored, so it is neither added twice nor moved.
    if (!item || getIndex(item) >= 0)
        return;
    index = std::min(index, m_items.size());
    // Leaving its old parent could drop the last reference to the button, so one is held here.
    Ptr<Button> keep(item);
    if (item->getParent())
        item->removeFromParent(false);
    item->setTouchEnabled(false);
    m_inner->addChild(item);
    m_items.insert(m_items.begin() + static_cast<long>(index), item);
    // Keeps the same button selected: with item 2 selected, inserting at 1 makes it 3. With no
    // selection, -1 is below every index and stays.
    if (m_selected >= static_cast<long>(index))
        ++m_selected;
    refreshView();
}

bool ListView::removeItem(size_t index)
{
    if (index >= m_items.size())
        return false;
    // This reference keeps the button usable after the vector and the container have let go of it.
    Ptr<Button> item = m_items[index];
    if (m_pressedItem == item)
        releasePressedItem(Button::TouchEvent::Cancelled);
    m_items.erase(m_items.begin() + static_cast<long>(index));
    if (m_selected == static_cast<long>(index))
        m_selected = -1;
    else if (m_selected > static_cast<long>(index))
        --m_selected;
    if (item->getParent() == m_inner)
        m_inner->removeChild(item);
    item->setTouchEnabled(true); // a button again, should it be used elsewhere
    refreshView();
    return true;
}

void ListView::removeLastItem()
{
    if (!m_items.empty())
        removeItem(m_items.size() - 1);
}

void ListView::removeAllItems()
{
    releasePressedItem(Button::TouchEvent::Cancelled);
    for (const Ptr<Button>& item : m_items)
        if (item->getParent() == m_inner)
            m_inner->removeChild(item);
    m_items.clear();
    m_selected = -1;
    refreshView();
}

Button* ListView::getItem(size_t index) const
{
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

long ListView::getIndex(const Button* item) const
{
    const auto it = std::find_if(m_items.begin(), m_items.end(), [item](const Ptr<Button>& b) { return b.get() == item; });
    return it == m_items.end() ? -1 : static_cast<long>(it - m_items.begin());
}

void ListView::setCurSelectedIndex(long index)
{
    // An index outside the list, including one equal to the item count, clears the selection.
    m_selected = (index >= 0 && index < static_cast<long>(m_items.size())) ? index : -1;
}

void ListView::setItemsMargin(float margin)
{
    m_margin = std::max(0.0f, margin);
    refreshView();
}

void ListView::setGravity(Gravity gravity)
{
    m_gravity = gravity;
    refreshView();
}

void ListView::setContentSize(const Size& size)
{
    Panel::setContentSize(size);
    refreshView();
}

float ListView::getMaxScrollOffset() const
{
    // Zero when the items fit: 500 of items in a window of 300 can scroll by 200, 100 of items by
    // nothing.
    return std::max(0.0f, m_innerHeight - getContentSize().height);
}

void ListView::setScrollOffset(float offset)
{
    m_offset = std::clamp(offset, 0.0f, getMaxScrollOffset());
    const float viewHeight = getContentSize().height;
    const float containerHeight = std::max(m_innerHeight, viewHeight);
    // With 500 of items in a window of 300, offset 0 puts the container at -200, its top edge
    // level with the window's top. Offset 200 puts it at 0, showing the bottom end.
    m_inner->setPosition(0.0f, viewHeight - containerHeight + m_offset);
}

void ListView::jumpToItem(size_t index)
{
    if (index >= m_items.size())
        return;
    // Sums the heights and margins above the item: with items 50 high and a margin of 10, item 2
    // starts at 120. setScrollOffset() then limits this near the end of the list.
    float top = 0.0f;
    for (size_t i = 0; i < index; ++i)
        top += m_items[i]->getContentSize().height * m_items[i]->getScaleY() + m_margin;
    setScrollOffset(top);
}

void ListView::refreshView()
{
    // Runs backwards so that erasing an entry does not shift those still to be checked. The
    // selection follows its button, or is cleared when that button is the one dropped.
    for (size_t i = m_items.size(); i-- > 0;)
    {
        if (m_items[i]->getParent() == m_inner)
            continue;
        m_items.erase(m_items.begin() + static_cast<long>(i));
        if (m_selected == static_cast<long>(i))
            m_selected = -1;
        else if (m_selected > static_cast<long>(i))
            --m_selected;
    }
    const Size view = getContentSize();
    float total = 0.0f;
    // Margins count only between items: three items of 50 with a margin of 10 give 170.
    for (size_t i = 0; i < m_items.size(); ++i)
        total += m_items[i]->getContentSize().height * m_items[i]->getScaleY() + (i > 0 ? m_margin : 0.0f);
    m_innerHeight = total;
    // At least as high as the window, so that a short list starts at the top instead of the
    // bottom.
    const float containerHeight = std::max(total, view.height);
    m_inner->setContentSize(Size(view.width, containerHeight));

    float top = containerHeight;
    for (const Ptr<Button>& item : m_items)
    {
        const float w = item->getContentSize().width * item->getScaleX();
        const float h = item->getContentSize().height * item->getScaleY();
        const Vec2 anchor = item->isIgnoreAnchorPointForPosition() ? Vec2() : item->getAnchorPoint();
        float left = 0.0f;
        if (m_gravity == Gravity::Center)
            left = (view.width - w) * 0.5f;
        else if (m_gravity == Gravity::Right)
            left = view.width - w;
        // Turns the item's lower left corner into the position of its anchor. With top at 300, a
        // height of 50 and an anchor of 0.5, y is 300 - 50 + 25 = 275.
        item->setPosition(left + anchor.x * w, top - h + anchor.y * h);
        top -= h + m_margin;
    }
    // Moves the container to suit its new height and pulls the offset back if the list became
    // shorter.
    setScrollOffset(m_offset);
}

Button* ListView::itemAt(const Vec2& worldPoint) const
{
    for (const Ptr<Button>& item : m_items)
        if (item->getParent() == m_inner && item->isVisible() && item->hitTest(worldPoint))
            return item.get();
    return nullptr;
}

void ListView::releasePressedItem(Button::TouchEvent event)
{
    if (!m_pressedItem)
        return;
    Ptr<Button> item = m_pressedItem;
    // Cleared before the handler runs, so a handler that disables the list or removes the item
    // does not cause a second event. The local reference keeps the button alive meanwhile.
    m_pressedItem.reset();
    item->setHighlighted(false);
    item->notify(event);
}

void ListView::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
    {
        // With no pressed item left, lifting the finger afterwards selects nothing.
        releasePressedItem(Button::TouchEvent::Cancelled);
        m_dragging = false;
    }
}

void ListView::onEnter()
{
    Panel::onEnter();
    if (m_listener && m_listener->isRegistered())
        return;
    m_listener = TouchListener::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch& touch) {
        const Vec2 p = touch.getLocation();
        if (!m_enabled || !hitTest(p) || Panel::isClippedAt(this, p))
            return false;
        m_dragging = false;
        Button* item = itemAt(p);
        if (item && item->isEnabled())
        {
            m_pressedItem = item;
            item->setHighlighted(true);
            item->notify(Button::TouchEvent::Began);
        }
        return true;
    };
    m_listener->onTouchMoved = [this](Touch& touch) {
        if (!m_dragging && touch.getLocation().distance(touch.getStartLocation()) > m_dragThreshold)
        {
            m_dragging = true;
            releasePressedItem(Button::TouchEvent::Cancelled);
        }
        if (!m_dragging)
            return;
        // Scroll by the finger's movement in the list's own units.
        const float dy = convertToNodeSpace(touch.getLocation()).y - convertToNodeSpace(touch.getPreviousLocation()).y;
        setScrollOffset(m_offset + dy);
    };
    m_listener->onTouchEnded = [this](Touch& touch) {
        const bool wasDrag = m_dragging;
        m_dragging = false;
        if (wasDrag || !m_pressedItem)
            return;
        Ptr<Button> item = m_pressedItem;
        const bool onItem = hitTest(touch.getLocation()) && itemAt(touch.getLocation()) == item.get();
        releasePressedItem(onItem ? Button::TouchEvent::Ended : Button::TouchEvent::Cancelled);
        if (!onItem)
            return;
        const long index = getIndex(item.get());
        if (index < 0)
            return; // the item's own handler removed it
        m_selected = index;
        if (m_callback)
        {
            Ptr<Node> keep(this);
            Callback callback = m_callback;
            callback(this, Event::ItemSelected);
        }
    };
    m_listener->onTouchCancelled = [this](Touch&) {
        m_dragging = false;
        releasePressedItem(Button::TouchEvent::Cancelled);
    };
    Director::instance().getEventDispatcher().addListener(m_listener, this);

    m_wheel = ScrollListener::create();
    m_wheel->onScroll = [this](const Vec2& at, float dy) {
        if (!m_enabled || !hitTest(at) || Panel::isClippedAt(this, at))
            return false;
        setScrollOffset(m_offset - dy * kWheelStep);
        return true;
    };
    Director::instance().getEventDispatcher().addListener(m_wheel, this);
}

void ListView::onExit()
{
    if (m_listener)
    {
        Director::instance().getEventDispatcher().removeListener(m_listener);
        m_listener.reset();
    }
    if (m_wheel)
    {
        Director::instance().getEventDispatcher().removeListener(m_wheel);
        m_wheel.reset();
    }
    m_dragging = false;
    if (m_pressedItem)
    {
        m_pressedItem->setHighlighted(false);
        m_pressedItem.reset();
    }
    Panel::onExit();
}

} // namespace eng
