/*
 * Shows the save slots in a modal dialog and closes it with a command string naming the chosen
 * action. Init builds the slots and the close button first, because the focus list is gathered
 * from both. InitSlots looks at each slot's file once and notes the used ones with their dates in
 * m_usedSlots; DoSlot and AskOverwrite later work from that map and not from the files. Saving to
 * a used slot takes the detour through a question box, whose close hook then ends the dialog.
 */
#include "scene/MxSaveLoadDlg.h"

#include "core/MxSlotFile.h"
#include "core/MxStringMgr.h"
#include "scene/MxButtonItem.h"
#include "scene/MxMessageBox.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "core/MxSharedResources.h"

#include <cstdio>

namespace {

const char kFont[] = "Arial";
const uint8_t kDarkAlpha = 200;
const char* const kFramePicture = MxRes::kPictureSaveload;
const eng::Color3B kSlotColor(255, 226, 150);
const eng::Color3B kDateColor(235, 235, 235);
const float kSlotSize = 30.0f;
// The date sits under its caption, clear of it and of the row below (rows are 60 apart).
const float kDateDrop = 28.0f;

} // namespace

eng::Ptr<MxSaveLoadDlg> MxSaveLoadDlg::create(eng::Node* parent, bool saveMode, const std::string& slotPrefix)
{
    eng::Ptr<MxSaveLoadDlg> dialog(new MxSaveLoadDlg());
    if (!dialog->Init(parent, saveMode, slotPrefix))
        return nullptr;
    return dialog;
}

bool MxSaveLoadDlg::Init(eng::Node* parent, bool saveMode, const std::string& slotPrefix)
{
    // Tried before anything is built, so a prefix that yields no file name makes create return
    // null. InitSlots does not test its own calls and leans on this one.
    std::string probe;
    if (!MxSlotFile::MakeFileName(slotPrefix.c_str(), 0, probe))
        return false;
    setName("MxSaveLoadDlg");
    m_saveMode = saveMode;
    m_slotPrefix = slotPrefix;
    InitModal(parent, kDarkAlpha);
    InitSlots();
    InitFrame();
    InitTitleAndClose();
    std::vector<eng::MenuItem*> focus;
    for (int n = 0; n < MxSlotFile::kSlotCount; ++n)
        if (auto* item = dynamic_cast<eng::MenuItem*>(m_slotMenu->getChildByTag(SLOT_TAG_BASE + n)))
            focus.push_back(item);
    // Last in the focus order, after the slots by number; InitTitleAndClose must have set it by
    // now.
    focus.push_back(m_closeItem);
    SetFocusItems(std::move(focus));
    return true;
}

void MxSaveLoadDlg::InitSlots()
{
    // Children are placed relative to the dialog, so its own position is taken off the centre.
    const eng::Vec2 centre = GetVisibleCenter() - getPosition();
    const eng::Vec2 origin = centre + eng::Vec2(-400.0f, -90.0f);

    auto menu = eng::Menu::create();
    menu->setName("SlotMenu");
    menu->setPosition(origin);
    for (int n = 0; n < MxSlotFile::kSlotCount; ++n)
    {
        char caption[24]; // the item's name, the same in every language; room for any long
        std::snprintf(caption, sizeof caption, "SLOT %02ld", static_cast<long>(n));
        auto item = eng::MenuItemLabel::createWithText(MxStringMgr::GetInstance()->GetFilled("ID_SLOT_CAPTION", {n}),
                                                       kFont, kSlotSize, [this](eng::MenuItem* sender) { DoSlot(sender); });
        item->setName(caption);
        item->setColor(kSlotColor);
        // Five slots to a row, with the rows going upwards: slot 7 is column 2 of row 1, so it
        // sits at (400, 60) from the menu's origin.
        const eng::Vec2 offset(200.0f * (n % 5), 60.0f * (n / 5));
        item->setPosition(offset);

        std::string fileName;
        MxSlotFile::MakeFileName(m_slotPrefix.c_str(), n, fileName);
        const bool exists = MxSlotFile::IsExist(fileName);
        // Saving may go to any slot, loading only to one whose file exists.
        item->setEnabled(m_saveMode || exists);
        menu->addItem(item, SLOT_TAG_BASE + n, SLOT_TAG_BASE + n);

        if (!exists)
            continue;
        // The bare index enters the slot with an empty date. A file that cannot be read, or holds
        // no usable time, thus still counts as used and is asked about before it is overwritten.
        m_usedSlots[n];
        eng::ValueMap values;
        if (!MxSlotFile::Read(fileName, values))
            continue;
        auto time = values.find("time");
        // The type is tested before the text is taken, so a time stored as anything but a string
        // leaves the slot without a date.
        if (time == values.end() || time->second.getType() != eng::Value::Type::String || time->second.asString().empty())
            continue;
        m_usedSlots[n] = time->second.asString();
        auto label = eng::Label::createWithTTF(time->second.asString(), kFont, 16.0f, eng::Size(),
                                               eng::TextHAlignment::Center);
        label->setName(std::string(caption) + " time");
        label->setColor(kDateColor);
        // The date is a child of the dialog and not of the menu, so the menu's origin has to be
        // added here.
        label->setPosition(origin + offset - eng::Vec2(0.0f, kDateDrop));
        addChild(label, 5);
    }
    m_slotMenu = menu.get();
    addChild(menu, 5);
}

void MxSaveLoadDlg::InitFrame()
{
    const eng::Vec2 centre = GetVisibleCenter() - getPosition();
    struct Quarter
    {
        float x, y;
        bool flipX, flipY;
    };
    // One corner picture serves all four quarters, mirrored to suit; the table runs clockwise from
    // the upper left.
    static const Quarter g_Quarters[] = {
        {-256.0f, 110.0f, false, false},
        {256.0f, 110.0f, true, false},
        {256.0f, -110.0f, true, true},
        {-256.0f, -110.0f, false, true},
    };
    for (const Quarter& quarter : g_Quarters)
    {
        auto frame = eng::Sprite::create(kFramePicture);
        // Without the picture the dialog just has no frame; its slots and buttons work the same.
        if (!frame)
            return;
        frame->setFlippedX(quarter.flipX);
        frame->setFlippedY(quarter.flipY);
        frame->setPosition(centre + eng::Vec2(quarter.x, quarter.y));
        addChild(frame, 2);
    }
}

void MxSaveLoadDlg::InitTitleAndClose()
{
    const eng::Vec2 centre = GetVisibleCenter() - getPosition();
    MxStringMgr* strings = MxStringMgr::GetInstance();

    auto title = eng::Label::createWithTTF(strings->GetString(m_saveMode ? "ID_CTRL_SAVE" : "ID_CTRL_LOAD"), kFont, 30.0f);
    title->setName("SaveLoadTitle");
    title->setScale(1.3f);
    title->setPosition(centre + eng::Vec2(0.0f, 165.0f));
    addChild(title, 4);

    auto close = MxButtonItem::Create(strings->GetString("ID_CTRL_CLOSE2"), kFont, 30.0f,
                                      [this](eng::MenuItem*) { DoClose(); });
    close->setName("ID_CTRL_CLOSE2");
    close->setScale(1.3f);
    auto menu = eng::Menu::create();
    menu->setName("CloseMenu");
    menu->setPosition(centre + eng::Vec2(0.0f, -165.0f));
    // Kept for the focus list that Init puts together afterwards.
    m_closeItem = close.get();
    menu->addItem(close);
    addChild(menu, 5);
}

void MxSaveLoadDlg::DoSlot(eng::MenuItem* item)
{
    if (!item || IsClosed())
        return;
    // The tag carries the slot number, as InitSlots set it; the range test turns away an item that
    // is no slot.
    const int slot = item->getTag() - SLOT_TAG_BASE;
    if (slot < 0 || slot >= MxSlotFile::kSlotCount)
        return;
    // Only saving asks first, as loading leaves the file as it is.
    if (m_saveMode && m_usedSlots.count(slot))
    {
        AskOverwrite(slot);
        return;
    }
    CloseWith(GetCommand(slot));
}

std::string MxSaveLoadDlg::GetCommand(int slot) const
{
    // Room enough: the 13 characters of "execute_save:", at most 11 for an int and the closing
    // zero make 25.
    char command[32];
    std::snprintf(command, sizeof command, m_saveMode ? "execute_save:%d" : "execute_load:%d", slot);
    return command;
}

void MxSaveLoadDlg::AskOverwrite(int slot)
{
    // One question at a time: a further call while the box is open would put a second one over it.
    if (m_askingOverwrite)
        return;
    MxStringMgr* strings = MxStringMgr::GetInstance();
    // The date is put in by hand: the table's text is no format string to trust.
    std::string text = strings->GetString("ID_SAVE_OVERWRITE");
    // DoSlot has found the slot in the map, so the index adds no entry. The date may be empty, and
    // then a question mark stands in for it.
    const std::string& date = m_usedSlots[slot];
    const size_t mark = text.find("%s");
    // Only the first mark is replaced, and a text without one is shown as it stands.
    if (mark != std::string::npos)
        text.replace(mark, 2, date.empty() ? std::string("?") : date);

    stMsgConfig config;
    config.title = strings->GetString("ID_CTRL_SAVE");
    config.text = text;
    config.size = eng::Size(512.0f, 224.0f);
    config.buttons = MxMessageBox::BUTTON_OK | MxMessageBox::BUTTON_NO;
    config.parent = this;
    eng::Ptr<MxMessageBox> box = MxMessageBox::create(config);
    if (!box)
    {
        CloseWith(GetCommand(slot));
        return;
    }
    box->setName("OverwriteBox");
    box->setPosition(eng::Vec2(0.0f, 0.0f)); // the dialog already sits at the visible origin
    MxMessageBox* asked = box.get(); // alive while its hook runs inside its own close
    box->SetCloseHook([this, asked, slot] {
        // Cleared whatever the answer, so that after a refusal the player can choose a slot again.
        m_askingOverwrite = false;
        if (asked->GetAnswer() == MxMessageBox::BUTTON_OK)
            CloseWith(GetCommand(slot));
    });
    // Set only once the box exists, since nothing but the box's close hook clears it.
    m_askingOverwrite = true;
    // Inside the dialog, so it goes with it and pauses only the slots.
    addChild(box, MxMessageBox::Z_ORDER);
}

// Leaves through CloseWith like a chosen slot, but with a command that carries no slot number.
void MxSaveLoadDlg::DoClose()
{
    CloseWith("close_saveloaddlg");
}
