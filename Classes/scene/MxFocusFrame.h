#pragma once

#include "engine/base/Node.h"
#include "engine/events/Touch.h"

#include <vector>

namespace eng {
class MenuItem;
}

// The keyboard focus shown as a bright frame around one control, and the order it moves in:
// Tab, Right and Down go to the next enabled item, Left and Up to the one before, Enter
// activates the focused one.
class MxFocusFrame : public eng::Node
{
public:
    static eng::Ptr<MxFocusFrame> create();

    const char* typeName() const override { return "MxFocusFrame"; }

    // The items the focus moves through, in order; the focus starts on none.
    void SetItems(std::vector<eng::MenuItem*> items);
    // True when the key moved or used the focus (Tab, arrows, Enter on a focused item).
    bool DoKey(eng::KeyCode key);
    eng::MenuItem* GetFocused() const;
    int GetFocusIndex() const { return m_focus; }
    void SetFocusIndex(int index);

private:
    MxFocusFrame() = default;
    void Move(int step);
    void Renew();

    std::vector<eng::MenuItem*> m_items; // children of the frame's siblings, alive with it
    int m_focus = -1;
    eng::Node* m_bars[4] = {};
};
