#pragma once

#include "engine/base/Node.h"
#include "engine/ui/MenuItem.h"

#include <vector>

namespace eng {

class TouchListener;

// Holds menu items and routes touches to them: the item under the finger is selected while
// the finger stays on it and activated when it is lifted there. Swallows the touches it takes.
class Menu : public Node
{
public:
    static Ptr<Menu> create();
    static Ptr<Menu> create(std::vector<Ptr<MenuItem>> items);
    template <typename... I>
    static Ptr<Menu> createWithItems(I... items)
    {
        return create(std::vector<Ptr<MenuItem>>{Ptr<MenuItem>(items)...});
    }

    const char* typeName() const override { return "Menu"; }
    void addItem(MenuItem* item, int z = 0, int tag = -1);
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const override { return m_enabled; }

    void alignItemsVertically(float padding = 5.0f);
    void alignItemsHorizontally(float padding = 5.0f);

    void onEnter() override;
    void onExit() override;

private:
    Menu();
    MenuItem* itemAt(const Vec2& worldPoint) const;

    Ptr<TouchListener> m_listener;
    MenuItem* m_active = nullptr; // a child while a touch is on it
    bool m_enabled = true;
    bool m_tracking = false;
};

} // namespace eng
