/*
 * Builds a modal set-up dialog in a fixed order, panel, rows, then buttons, and turns a confirmed
 * choice into one command. Each toggle writes its selection into m_rows as it changes, so the rows
 * are up to date when DoStart asks the subclass for the command. InitRows and InitButtons append
 * to the same focus list, which is why the rows have to come first.
 */
#include "scene/MxStartDlgBase.h"

#include "core/MxRandomMgr.h"
#include "core/MxStringMgr.h"
#include "scene/MxButtonItem.h"
#include "scene/MxReadableInk.h"

#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "core/MxSharedResources.h"

#include <cstdio>

namespace {

// A plain face: the rows are read at a glance, in every script.
const char kFont[] = "Arial";
// The lightest wood of the panel's tiles: every caption is inked to be read against it, with room
// to spare for the thin strokes' softened edges.
const eng::Color3B kPanelWood(224, 180, 119);
const float kInkContrast = 7.0f;
// The alpha of 215 out of 255 lets the tiles show faintly through the sheet.
const eng::Color4B kSheetColour(250, 240, 218, 215);
const float kCaptionSize = 24.0f;
const float kToggleSize = 28.0f;
const float kRowSpacing = 3.0f;
// Between the panel's top rim and the buttons: the rows are made smaller, all alike, only when
// their texts need more height than this.
const float kRowRoom = 400.0f;
const float kButtonSize = 24.0f;
const int kPanelColumns = 10;
const int kPanelRows = 16;
const float kCell = 32.0f;

} // namespace

bool MxStartDlgBase::InitStartDlg(eng::Node* owner, std::vector<stRow> rows, float buttonDrop)
{
    // Stored before anything is built, because InitRows reads captions, entries and start values
    // from m_rows.
    m_rows = std::move(rows);
    InitModal(owner, 200);
    // Laid out around the visible centre, but the layer itself starts at the visible origin.
    const eng::Vec2 centre = GetVisibleCenter() - getPosition();
    InitPanel(centre);
    InitRows(centre);
    InitButtons(centre, buttonDrop);
    return true;
}

void MxStartDlgBase::InitPanel(const eng::Vec2& centre)
{
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    // The panel is 10 by 16 cells of 32, so 320 by 512; its corner lies 160 left of the centre and
    // 256 below it.
    const float left = centre.x - kCell * kPanelColumns * 0.5f;
    const float bottom = centre.y - kCell * kPanelRows * 0.5f;
    for (int row = 0; row < kPanelRows; ++row)
        for (int column = 0; column < kPanelColumns; ++column)
        {
            // Sprites are placed by their middle, hence the half cell: column 0 sits at left + 16
            // and column 9 at left + 304.
            const eng::Vec2 at(left + kCell * 0.5f + kCell * column, bottom + kCell * 0.5f + kCell * row);
            char frame[32];
            std::snprintf(frame, sizeof frame, MxRes::kFrameTileFormat, random->GetValue(1, 8));
            // A tile whose frame is missing is left out, and the loop still goes on to the border
            // shadow of that cell.
            if (eng::Ptr<eng::Sprite> tile = eng::Sprite::createWithSpriteFrameName(frame))
            {
                tile->setPosition(at);
                addChild(tile, 1);
            }
            const bool border = row == 0 || column == 0 || row == kPanelRows - 1 || column == kPanelColumns - 1;
            if (!border)
                continue;
            std::snprintf(frame, sizeof frame, MxRes::kFrameTileShadowFormat, random->GetValue(5, 8));
            if (eng::Ptr<eng::Sprite> shadow = eng::Sprite::createWithSpriteFrameName(frame))
            {
                shadow->setPosition(at);
                addChild(shadow, 2);
            }
        }
    // A pale sheet inside the rim, so the rows read on an even ground instead of the grain.
    const float inset = kCell * 0.5f;
    // Half a cell comes off each side, leaving 288 by 480 of the panel's 320 by 512 and a rim 16
    // wide.
    auto sheet = eng::LayerColor::create(kSheetColour, kCell * kPanelColumns - 2.0f * inset, kCell * kPanelRows - 2.0f * inset);
    sheet->setName("RowSheet");
    sheet->setPosition(left + inset, bottom + inset);
    addChild(sheet, 3);
}

void MxStartDlgBase::InitRows(const eng::Vec2& centre)
{
    std::vector<eng::Ptr<eng::MenuItem>> items;
    for (size_t row = 0; row < m_rows.size(); ++row)
    {
        const stRow& entry = m_rows[row];
        eng::Ptr<eng::MenuItemLabel> caption = eng::MenuItemLabel::createWithText(entry.caption, kFont, kCaptionSize);
        // Left enabled: a disabled item would be greyed instead of showing the row's colour.
        caption->setColor(MxReadableInk::Darken(entry.color, kPanelWood, kInkContrast));
        caption->setName("RowCaption" + std::to_string(row));
        items.push_back(caption);

        std::vector<eng::Ptr<eng::MenuItem>> texts;
        for (const std::string& text : entry.entries)
        {
            eng::Ptr<eng::MenuItemLabel> choice = eng::MenuItemLabel::createWithText(text, kFont, kToggleSize);
            choice->setColor(MxReadableInk::Darken(entry.toggleColor, kPanelWood, kInkContrast));
            texts.push_back(choice);
        }
        eng::Ptr<eng::MenuItemToggle> toggle =
            eng::MenuItemToggle::create(std::move(texts), [this](eng::MenuItem* item) { DoPlayerToggle(item); });
        // The sign is tested before the cast, since -1 would become a huge index. With three
        // entries, -1 and 3 both leave the toggle on the entry it was created with.
        if (entry.value >= 0 && static_cast<size_t>(entry.value) < entry.entries.size())
            toggle->setSelectedIndex(static_cast<size_t>(entry.value));
        // StoreRowValue recovers the row from this tag: row 2 carries 0x20000002.
        toggle->setTag(TAG_ROW_BASE + static_cast<int>(row));
        toggle->setName("RowToggle" + std::to_string(row));
        m_focusItems.push_back(toggle.get());
        items.push_back(toggle);
    }
    // Starts one spacing below zero because n items have n - 1 gaps: two rows make four items, and
    // -3 + 4 * 3 leaves the 9 of their three gaps.
    float height = -kRowSpacing;
    for (const auto& item : items)
        height += item->getContentSize().height + kRowSpacing;
    auto menu = eng::Menu::create(items);
    menu->setName("RowMenu");
    menu->alignItemsVertically(kRowSpacing);
    menu->setPosition(centre.x, centre.y + 40.0f);
    // Shrinks but never enlarges: a height of 500 gives a scale of 0.8, applied to the texts and
    // the gaps alike.
    if (height > kRowRoom)
        menu->setScale(kRowRoom / height);
    addChild(menu, Z_MENU);
}

void MxStartDlgBase::InitButtons(const eng::Vec2& centre, float buttonDrop)
{
    MxStringMgr* texts = MxStringMgr::GetInstance();
    eng::Ptr<eng::MenuItemLabel> start = MxButtonItem::Create(texts->GetString("ID_CTRL_START"), kFont, kButtonSize,
                                                              [this](eng::MenuItem* item) { DoStart(item); });
    start->setName("ID_CTRL_START");
    eng::Ptr<eng::MenuItemLabel> cancel = MxButtonItem::Create(texts->GetString("ID_CTRL_CANCEL"), kFont, kButtonSize,
                                                               [this](eng::MenuItem* item) { DoCancel(item); });
    cancel->setName("ID_CTRL_CANCEL");
    m_focusItems.push_back(start.get());
    m_focusItems.push_back(cancel.get());
    // The list already holds the toggles from top to bottom, so the focus passes through the rows
    // before it reaches the buttons.
    SetFocusItems(m_focusItems);
    auto menu = eng::Menu::create({start, cancel});
    menu->setName("ButtonMenu");
    menu->alignItemsHorizontally(50.0f);
    menu->setPosition(centre.x, centre.y - buttonDrop);
    addChild(menu, Z_MENU);
}

void MxStartDlgBase::StoreRowValue(eng::MenuItem* sender)
{
    if (!sender)
        return;
    // Widened before subtracting, since a very negative tag minus the base would overflow an int.
    // The range check below also guards the cast to a toggle, so no other kind of item may carry a
    // tag in the row range.
    const long long row = static_cast<long long>(sender->getTag()) - TAG_ROW_BASE;
    if (row < 0 || row >= static_cast<long long>(m_rows.size()))
        return;
    m_rows[static_cast<size_t>(row)].value = static_cast<int>(static_cast<eng::MenuItemToggle*>(sender)->getSelectedIndex());
}

int MxStartDlgBase::GetRowValue(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return -1;
    return m_rows[static_cast<size_t>(row)].value;
}

void MxStartDlgBase::DoStart(eng::MenuItem* /*sender*/)
{
    // Tested before MakeStartCommand, so a second press on a closed dialog does not run the
    // subclass's checks again. The sender goes unused, which is why the Enter key can pass null.
    if (IsClosed())
        return;
    const std::string command = MakeStartCommand();
    if (!command.empty())
        CloseWith(command);
}

void MxStartDlgBase::DoCancel(eng::MenuItem* /*sender*/)
{
    CloseWith("start_cancel");
}
