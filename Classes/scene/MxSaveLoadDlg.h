#pragma once

#include "scene/MxModalLayer.h"

#include <map>
#include <string>

namespace eng {
class Menu;
class MenuItem;
}

// The twenty saved-game slots of one game, for saving into or loading from. A chosen slot
// posts "execute_save:%d" or "execute_load:%d" on "notification", the close item
// "close_saveloaddlg"; the dialog never calls its opener back. Saving over a used slot asks
// first, naming the date of the game kept there.
class MxSaveLoadDlg : public MxModalLayer
{
public:
    enum : int
    {
        SLOT_TAG_BASE = 1000, // slot n carries 1000 + n and sits at z order 1000 + n
        Z_ORDER = 10000,      // where callers add the dialog
    };

    // The dialog, not yet added; none without a slot prefix.
    static eng::Ptr<MxSaveLoadDlg> create(eng::Node* parent, bool saveMode, const std::string& slotPrefix);

    const char* typeName() const override { return "MxSaveLoadDlg"; }
    bool IsSaveMode() const { return m_saveMode; }
    const std::string& GetSlotPrefix() const { return m_slotPrefix; }
    eng::Menu* GetSlotMenu() const { return m_slotMenu; }

    void DoSlot(eng::MenuItem* item);
    void DoClose();
    // The overwrite question open over the slots; none otherwise.
    bool IsAskingOverwrite() const { return m_askingOverwrite; }

protected:
    void OnCancelKey() override { DoClose(); }

private:
    MxSaveLoadDlg() = default;
    bool Init(eng::Node* parent, bool saveMode, const std::string& slotPrefix);
    void InitSlots();
    void InitFrame();
    void InitTitleAndClose();
    void AskOverwrite(int slot);
    std::string GetCommand(int slot) const;

    bool m_saveMode = true;
    std::string m_slotPrefix;
    eng::Menu* m_slotMenu = nullptr; // child
    eng::MenuItem* m_closeItem = nullptr; // child of a child
    std::map<int, std::string> m_usedSlots; // slot -> its saved date (empty when unknown)
    bool m_askingOverwrite = false;
};
