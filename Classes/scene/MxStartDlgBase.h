#pragma once

#include "scene/MxModalLayer.h"

#include "engine/base/Types.h"

#include <string>
#include <vector>

namespace eng {
class Menu;
class MenuItem;
}

// What the set-up dialogs before a game share: a tiled panel on a darkened screen, rows of a
// caption over a toggle, and a start and a cancel button. The dialog never calls its opener
// back; the result goes out on "notification" and cancel always posts "start_cancel".
class MxStartDlgBase : public MxModalLayer
{
public:
    enum : int
    {
        TAG_ROW_BASE = 0x20000000, // toggle of row n carries TAG_ROW_BASE + n
        Z_ORDER = 10000,           // where callers add the dialog
        Z_MENU = 10002,
    };

    // One row: its caption, the caption's colour, the texts the toggle cycles through, the
    // entry it starts on and the toggle's colour.
    struct stRow
    {
        std::string caption;
        eng::Color3B color;
        std::vector<std::string> entries;
        int value = 0;
        eng::Color3B toggleColor = eng::Color3B(255, 255, 255);
    };

    // Callback of every row's toggle: stores its selected entry as the row's value.
    virtual void DoPlayerToggle(eng::MenuItem* sender) { StoreRowValue(sender); }
    // Posts the result when the rows are acceptable; otherwise the dialog stays open.
    void DoStart(eng::MenuItem* sender);
    void DoCancel(eng::MenuItem* sender);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // The row's value; -1 for no such row.
    int GetRowValue(int row) const;

protected:
    MxStartDlgBase() = default;
    // Lays the dialog out over `owner` (dark when there is one) and pauses the owner's input;
    // the buttons stand `buttonDrop` below the visible centre.
    bool InitStartDlg(eng::Node* owner, std::vector<stRow> rows, float buttonDrop);
    // The command a confirmed dialog posts; empty keeps the dialog open (the member tells why).
    virtual std::string MakeStartCommand() = 0;
    // Tags of no row change nothing.
    void StoreRowValue(eng::MenuItem* sender);
    // Enter starts (as the start button does), Escape cancels.
    void OnConfirmKey() override { DoStart(nullptr); }
    void OnCancelKey() override { DoCancel(nullptr); }

private:
    void InitPanel(const eng::Vec2& centre);
    void InitRows(const eng::Vec2& centre);
    void InitButtons(const eng::Vec2& centre, float buttonDrop);

    std::vector<stRow> m_rows;
    // The row toggles, then start and cancel: where Tab and the arrows move the focus.
    std::vector<eng::MenuItem*> m_focusItems;
};
