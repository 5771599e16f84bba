/*
 * Builds a modal box from tiles, labels and a row of buttons, then turns a click or key into one
 * answer. Init checks the size and runs InitModal before the other steps, since they subtract the
 * layer position set there and hand their buttons to the focus frame it creates. Buttons and keys
 * meet in DoOk, DoNo and DoCancel, which record the answer and let CloseWith resume the parent,
 * post the command and remove the box.
 */
#include "scene/MxMessageBox.h"

#include "core/MxRandomMgr.h"
#include "core/MxStringMgr.h"
#include "scene/MxButtonItem.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const char kFont[] = "Arial";
const float kFontSize = 24.0f;
const uint8_t kDarkAlpha = 100;
const float kButtonPadding = 60.0f;
const eng::Color3B kTextInk(40, 20, 4);

// The number is padded to two digits: "tile" and 3 give "tile03.png".
std::string TileName(const char* prefix, int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d.png", prefix, number);
    return name;
}

} // namespace

bool MxMessageBox::AskToMain(eng::Node* scene, bool reportNo)
{
    eng::Ptr<MxMessageBox> box = CreateToMain(scene, reportNo);
    if (!box)
        return false;
    // Preferably added beside the scene, above its contents, rather than inside it. The scene is
    // paused in both cases, because it is the config's parent.
    eng::Node* host = scene->getParent() ? scene->getParent() : scene;
    host->addChild(box, Z_ORDER);
    return true;
}

eng::Ptr<MxMessageBox> MxMessageBox::CreateToMain(eng::Node* scene, bool reportNo)
{
    MxStringMgr* strings = MxStringMgr::GetInstance();
    stMsgConfig config;
    config.title = strings->GetString("ID_INFORM");
    config.text = strings->GetString("ID_STR_TO_MAIN");
    // Twelve tiles by six.
    config.size = eng::Size(384.0f, 192.0f);
    config.buttons = BUTTON_OK | BUTTON_NO;
    config.parent = scene;
    config.okCommand = "goto_main_ok";
    // Otherwise the command stays empty, and "No" closes the box without posting anything.
    if (reportNo)
        config.noCommand = "goto_main_no";
    return create(config);
}

eng::Ptr<MxMessageBox> MxMessageBox::create(stMsgConfig config)
{
    eng::Ptr<MxMessageBox> box(new MxMessageBox());
    if (!box->Init(config))
        return nullptr;
    return box;
}

bool MxMessageBox::Init(const stMsgConfig& config)
{
    const eng::Size& size = config.size;
    // Checked before InitModal, so a refused box never pauses the parent. The negated comparisons
    // also reject NaN, and an infinite size must not reach the integer casts in InitFrame.
    if (!(size.width >= TILE_SIZE) || !(size.height >= TILE_SIZE) || !std::isfinite(size.width) ||
        !std::isfinite(size.height))
        return false;
    setName("MxMessageBox");
    m_okCommand = config.okCommand;
    m_noCommand = config.noCommand;
    // Unknown bits are dropped, so that m_buttons == 0 reliably means a box without buttons in
    // OnConfirmKey.
    m_buttons = config.buttons & (BUTTON_OK | BUTTON_NO | BUTTON_CANCEL);
    InitModal(config.parent, kDarkAlpha);
    InitFrame(size);
    InitLabels(config);
    InitButtons(config);
    return true;
}

void MxMessageBox::InitFrame(const eng::Size& size)
{
    // Whole tiles only: a width of 400 gives 12 columns, 384 units. The labels and buttons still
    // go by the full size, which is why sizes should be multiples of 32.
    const int columns = static_cast<int>(size.width) / TILE_SIZE;
    const int rows = static_cast<int>(size.height) / TILE_SIZE;
    // Children are placed relative to this layer, which InitModal moved to the visible origin, so
    // that offset is taken off again.
    const eng::Vec2 centre = GetVisibleCenter() - getPosition();
    const float left = centre.x - columns * TILE_SIZE * 0.5f;
    const float bottom = centre.y - rows * TILE_SIZE * 0.5f;
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
        {
            const eng::Vec2 at(left + TILE_SIZE / 2 + TILE_SIZE * c, bottom + TILE_SIZE / 2 + TILE_SIZE * r);
            if (auto tile = eng::Sprite::createWithSpriteFrameName(TileName("tile", random->GetValue(1, 8))))
            {
                tile->setPosition(at);
                addChild(tile, 3);
            }
            // Only the outer ring gets a shadow over its tile; in a frame one or two tiles high
            // that is every tile.
            const bool ring = c == 0 || r == 0 || c == columns - 1 || r == rows - 1;
            if (!ring)
                continue;
            if (auto shadow = eng::Sprite::createWithSpriteFrameName(TileName("tile_shadow", random->GetValue(5, 8))))
            {
                shadow->setPosition(at);
                addChild(shadow, 4);
            }
        }
}

void MxMessageBox::InitLabels(const stMsgConfig& config)
{
    const eng::Vec2 centre = GetVisibleCenter() - getPosition();
    // The title sits one tile below the top edge: for a height of 192 that is 96 - 32 = 64 above
    // the centre. InitButtons uses the same distance downwards.
    const float edge = config.size.height * 0.5f - TILE_SIZE;

    auto title = eng::Label::createWithTTF(config.title, kFont, kFontSize);
    title->setName("MsgTitle");
    title->setColor(eng::Color3B::black());
    title->setPosition(centre.x, centre.y + edge);
    addChild(title, 5);

    // Wrapped inside the frame, in dark ink: the wooden tiles are light.
    const eng::Size box(std::max(0.0f, config.size.width - 2.0f * TILE_SIZE), 0.0f);
    // The wrap width leaves a tile free on both sides, 320 for a box 384 wide; the clamp keeps a
    // box narrower than two tiles from asking for a negative width.
    auto text = eng::Label::createWithTTF(config.text, kFont, kFontSize, box, eng::TextHAlignment::Center);
    text->setName("MsgText");
    text->setColor(kTextInk);
    text->setPosition(centre);
    addChild(text, 5);
}

void MxMessageBox::InitButtons(const stMsgConfig& config)
{
    struct Button
    {
        int bit;
        const char* name; // kept whatever the language, for scripts and tests
        const char* captionId;
        void (MxMessageBox::*handler)();
    };
    // The order of this table is both the order on screen from left to right and the order of the
    // keyboard focus.
    static const Button g_Buttons[] = {
        {BUTTON_OK, "Ok", "ID_BTN_OK", &MxMessageBox::DoOk},
        {BUTTON_NO, "No", "ID_BTN_NO", &MxMessageBox::DoNo},
        {BUTTON_CANCEL, "Cancel", "ID_CTRL_CANCEL", &MxMessageBox::DoCancel},
    };
    MxStringMgr* strings = MxStringMgr::GetInstance();
    std::vector<eng::Ptr<eng::MenuItemLabel>> items;
    for (const Button& button : g_Buttons)
    {
        if (!(config.buttons & button.bit))
            continue;
        auto handler = button.handler;
        // "Cancel" has no caption of its own in the config, so it always takes the one from the
        // string table.
        const std::string own = button.bit == BUTTON_OK ? config.okText : button.bit == BUTTON_NO ? config.noText : "";
        items.push_back(MxButtonItem::Create(own.empty() ? std::string(strings->GetString(button.captionId)) : own, kFont,
                                             kFontSize, [this, handler](eng::MenuItem*) { (this->*handler)(); }));
        items.back()->setName(button.name);
    }
    // A box without buttons gets no menu or focus items, but Enter and Escape still close it
    // through DoOk.
    if (items.empty())
        return;

    // One row, the captions 60 units apart, centred.
    float width = -kButtonPadding;
    // The sum starts one padding below zero because n captions have only n - 1 gaps: 40 and 30
    // give -60 + 100 + 90 = 130.
    for (const auto& item : items)
        width += item->getLabel()->getContentSize().width + kButtonPadding;
    auto menu = eng::Menu::create();
    menu->setName("MsgButtons");
    menu->setPosition(GetVisibleCenter() - getPosition() - eng::Vec2(0.0f, config.size.height * 0.5f - TILE_SIZE));
    // Continuing with 130, x starts at -65, the captions are centred at -45 and 50, and the row
    // ends at 65.
    float x = -width * 0.5f;
    std::vector<eng::MenuItem*> focus;
    for (const auto& item : items)
    {
        focus.push_back(item.get());
        const float w = item->getLabel()->getContentSize().width;
        item->setPosition(x + w * 0.5f, 0.0f);
        x += w + kButtonPadding;
        menu->addItem(item);
    }
    addChild(menu, 6);
    // The focus list holds plain pointers; the items stay alive through the menu, which is a child
    // of this box.
    SetFocusItems(std::move(focus));
}

// With "No" and "Cancel" but no "Ok", Enter answers "No".
void MxMessageBox::OnConfirmKey()
{
    if (m_buttons & BUTTON_OK || m_buttons == 0)
        DoOk();
    else if (m_buttons & BUTTON_NO)
        DoNo();
    else
        DoCancel();
}

// In a box with "Ok" alone, Escape counts as "Ok" and posts its command too.
void MxMessageBox::OnCancelKey()
{
    if (m_buttons & BUTTON_NO)
        DoNo();
    else if (m_buttons & BUTTON_CANCEL)
        DoCancel();
    else
        DoOk();
}

void MxMessageBox::DoOk()
{
    // CloseWith refuses a second close by itself, but without this test a late click would already
    // have overwritten the answer.
    if (IsClosed())
        return;
    m_answer = BUTTON_OK;
    // The box may be destroyed when this returns, so no member may be touched after it; the same
    // holds for the other two answers.
    CloseWith(m_okCommand);
}

void MxMessageBox::DoNo()
{
    if (IsClosed())
        return;
    m_answer = BUTTON_NO;
    CloseWith(m_noCommand);
}

void MxMessageBox::DoCancel()
{
    if (IsClosed())
        return;
    m_answer = BUTTON_CANCEL;
    // Nothing is posted for "Cancel"; an opener can notice it only through the close hook and
    // GetAnswer.
    CloseWith(std::string());
}
