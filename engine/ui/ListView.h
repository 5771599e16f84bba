#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"

#include <functional>
#include <vector>

namespace eng {

class ScrollListener;
class TouchListener;

// A vertical list of buttons in a clipped window. Dragging scrolls it (no further than its ends);
// a tap selects the item under the finger. A touch that moves further than the drag threshold
// is a drag and selects nothing. The items get their own Began / Ended / Cancelled events as if
// they had been pressed directly, so a list item looks pressed under the finger. The mouse
// wheel over the list scrolls it by kWheelStep per notch.
// Item 0 is at the top; the scroll offset is how far the items have been pushed up (0 = top).
class ListView : public Panel
{
public:
    enum class Gravity { Left, Center, Right };
    enum class Event { ItemSelected };
    using Callback = std::function<void(ListView* sender, Event event)>;

    static constexpr float kDefaultDragThreshold = 10.0f;
    static constexpr float kWheelStep = 40.0f;

    static Ptr<ListView> create(const Size& viewSize = Size());
    const char* typeName() const override { return "ListView"; }

    // --- items (the list holds them; each stops listening to touches itself)
    void pushBackItem(Button* item);
    // At `index` (clamped to the item count).
    void insertItem(Button* item, size_t index);
    // False when there is no such item.
    bool removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    Button* getItem(size_t index) const;
    size_t getItemCount() const { return m_items.size(); }
    const std::vector<Ptr<Button>>& getItems() const { return m_items; }
    // -1 when the button is not an item of this list.
    long getIndex(const Button* item) const;

    // --- selection (-1 for none); setting it does not call the callback
    long getCurSelectedIndex() const { return m_selected; }
    void setCurSelectedIndex(long index);
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    // --- layout
    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_margin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return m_gravity; }
    void setContentSize(const Size& size) override;
    // Height of all items with their margins.
    float getInnerHeight() const { return m_innerHeight; }
    Node* getInnerContainer() const { return m_inner; }
    // Lays the items out again (after an item changed its size or scale); items taken out of
    // the list from outside are dropped.
    void refreshView();

    // --- scrolling
    float getScrollOffset() const { return m_offset; }
    // Clamped to 0 .. getMaxScrollOffset().
    void setScrollOffset(float offset);
    float getMaxScrollOffset() const;
    // Scrolls so that the item's top edge is at the top of the window, as far as the list allows.
    void jumpToItem(size_t index);
    void jumpToTop() { setScrollOffset(0.0f); }
    void jumpToBottom() { setScrollOffset(getMaxScrollOffset()); }
    bool isDragging() const { return m_dragging; }
    void setDragThreshold(float distance) { m_dragThreshold = distance; }

    void setEnabled(bool enabled);
    bool isEnabled() const override { return m_enabled; }

    void onEnter() override;
    void onExit() override;

protected:
    ListView();

private:
    Button* itemAt(const Vec2& worldPoint) const;
    void releasePressedItem(Button::TouchEvent event);

    Node* m_inner = nullptr; // child holding the items
    std::vector<Ptr<Button>> m_items; // children of m_inner, top first
    long m_selected = -1;
    float m_margin = 0.0f;
    Gravity m_gravity = Gravity::Center;
    float m_innerHeight = 0.0f;
    float m_offset = 0.0f;

    Ptr<TouchListener> m_listener;
    Ptr<ScrollListener> m_wheel;
    Callback m_callback;
    Ptr<Button> m_pressedItem; // the item under the finger until the touch is a drag
    bool m_dragging = false;
    float m_dragThreshold = kDefaultDragThreshold;
    bool m_enabled = true;
};

} // namespace eng
