/*
 * Draws a keyboard focus frame from four thin colour bars and moves it through a list of menu
 * items. Keys arrive in DoKey, which steps the index or activates the focused item; changes of
 * list or index end in Renew, which measures the item again and places the bars. The frame has to
 * share a parent space with its bars' coordinates, so it stays hidden until it has a parent.
 */
#include "scene/MxFocusFrame.h"

#include "engine/render/LayerColor.h"
#include "engine/ui/MenuItem.h"

#include <algorithm>

namespace {

const float kThickness = 3.0f;
const float kMargin = 6.0f;
const eng::Color4B kFrameColor(255, 240, 120, 255);

} // namespace

eng::Ptr<MxFocusFrame> MxFocusFrame::create()
{
    eng::Ptr<MxFocusFrame> frame(new MxFocusFrame());
    frame->setName("FocusFrame");
    for (eng::Node*& bar : frame->m_bars)
    {
        auto layer = eng::LayerColor::create(kFrameColor);
        // The raw pointer stays valid because the frame holds the bar as its child.
        bar = layer.get();
        frame->addChild(layer);
    }
    frame->setVisible(false);
    return frame;
}

void MxFocusFrame::SetItems(std::vector<eng::MenuItem*> items)
{
    m_items = std::move(items);
    m_focus = -1;
    Renew();
}

eng::MenuItem* MxFocusFrame::GetFocused() const
{
    if (m_focus < 0 || m_focus >= static_cast<int>(m_items.size()))
        return nullptr;
    return m_items[m_focus];
}

void MxFocusFrame::SetFocusIndex(int index)
{
    // An index outside the list means no focus, which hides the frame.
    m_focus = index >= 0 && index < static_cast<int>(m_items.size()) ? index : -1;
    Renew();
}

bool MxFocusFrame::DoKey(eng::KeyCode key)
{
    switch (key)
    {
    case eng::KeyCode::Tab:
    case eng::KeyCode::Right:
    case eng::KeyCode::Down:
        Move(1);
        return !m_items.empty();
    case eng::KeyCode::Left:
    case eng::KeyCode::Up:
        Move(-1);
        return !m_items.empty();
    case eng::KeyCode::Enter:
        if (eng::MenuItem* item = GetFocused())
        {
            // A disabled item still uses up the key, though it is not activated.
            if (item->isEnabled())
                item->activate();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void MxFocusFrame::Move(int step)
{
    const int count = static_cast<int>(m_items.size());
    if (count == 0)
        return;
    // With no focus yet, a forward step lands on item 0 and a backward step on the last one.
    int at = m_focus < 0 ? (step > 0 ? -1 : 0) : m_focus;
    // One full round at most; if no item is enabled and visible, the focus stays where it was.
    for (int tries = 0; tries < count; ++tries)
    {
        // Adding count keeps the value from going negative: with 3 items, 0 - 1 + 3 gives 2.
        at = (at + step + count) % count;
        if (m_items[at]->isEnabled() && m_items[at]->isVisible())
        {
            m_focus = at;
            break;
        }
    }
    Renew();
}

void MxFocusFrame::Renew()
{
    eng::MenuItem* item = GetFocused();
    eng::Node* parent = getParent();
    if (!item || !parent)
    {
        setVisible(false);
        return;
    }
    // The item's box in the frame parent's space, a little larger.
    const eng::Size size = item->getContentSize();
    eng::Vec2 low = parent->convertToNodeSpace(item->convertToWorldSpace(eng::Vec2(0.0f, 0.0f)));
    eng::Vec2 high = parent->convertToNodeSpace(item->convertToWorldSpace(eng::Vec2(size.width, size.height)));
    // A mirrored item can swap its corners, so the edges are sorted before the margin is added.
    const float left = std::min(low.x, high.x) - kMargin, right = std::max(low.x, high.x) + kMargin;
    const float bottom = std::min(low.y, high.y) - kMargin, top = std::max(low.y, high.y) + kMargin;
    setPosition(eng::Vec2(0.0f, 0.0f));
    const float w = right - left, h = top - bottom;
    const struct
    {
        float x, y, w, h;
    } g_Bars[4] = {{left, bottom, w, kThickness},
                   {left, top - kThickness, w, kThickness},
                   {left, bottom, kThickness, h},
                   {right - kThickness, bottom, kThickness, h}};
    for (int i = 0; i < 4; ++i)
    {
        m_bars[i]->setPosition(eng::Vec2(g_Bars[i].x, g_Bars[i].y));
        m_bars[i]->setContentSize(eng::Size(g_Bars[i].w, g_Bars[i].h));
    }
    setVisible(true);
}
