/*
 * Runs the main menu screen: side menus of which at most one is open, links, and a tray of dice
 * thrown by pressing and letting go. Init builds everything under m_root, and the node names of
 * the layout tie buttons and captions to their actions. Buttons, keys and touches check m_leaving,
 * which StartScene sets, so nothing new starts during a scene change. A throw goes from PressDice
 * through ReleaseDice and ThrowDie to LandDie; m_throwing stays set until the last die lands.
 * Listeners come and go with onEnter and onExit.
 */
#include "menus/MxMainScene.h"

#include "core/MxDiceFace.h"
#include "core/MxDiceTray.h"
#include "scene/MxFocusFrame.h"

#include "core/MxMisc.h"
#include "core/MxOnlineConfig.h"
#include "core/MxOption.h"
#include "core/MxRandomMgr.h"
#include "core/MxGameRegistry.h"
#include "core/MxSceneRegistry.h"
#include "core/MxStringMgr.h"
#include "menus/MxGameMenuGrid.h"
#include "scene/MxMessageBox.h"
#include "scene/MxModalLayer.h"
#include "scene/MxSceneLayout.h"
#include "scene/MxSceneSound.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/ProgressActions.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Transitions.h"
#include "engine/render3d/Model.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "core/MxSharedResources.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

const char* const kLayoutFile = MxRes::kLayoutMainScene;
const char kMenuFont[] = "Arial";
const float kMenuFontSize = 30.0f;
const float kMenuItemGap = 50.0f;
const float kMaxItemWidth = 205.0f;
const float kTransitionSeconds = 1.0f;

const char* const kDiceModel = MxRes::kModelDice;
const char* const kDiceTexture = MxRes::kPictureDice;
const char* const kShadowFrame = MxRes::kFrameInform05;
const char* const kGaugeFrame = MxRes::kFrameProgress;
const char* const kCheckFrame = MxRes::kFrameMarkCheck;
const float kDiceScale = 50.0f;
const float kShadowScale = 3.8f;
const float kGaugeScale = 2.0f;
// Aim points on this circle stay 30 units inside the tray's edge: half of the 300 side is 150,
// less 120.
const float kDiceRadius = 120.0f;
// Room a die takes on the tray, as a share of its size: square at rest, a little more tumbling.
const float kDiceRoom = 0.6f;
// From the distance to a die's aim to the speed it leaves the hand with.
const float kDicePush = 2.6f;
const float kDiceAreaSize = 300.0f;
// With a side of 300 the tray's middle lies at (-280, -70) from the centre: -430 + 150 and -220 +
// 150.
const eng::Vec2 kDiceAreaOffset(-430.0f, -220.0f); // lower left corner from the visible centre
const uint8_t kDisabledOpacity = 150;
// Drawing order among the root's children: shadows lie under the dice, the gauge covers the dice
// and the check mark comes last.
const int Z_MENU = 20;
const int Z_SHADOW = 40;
const int Z_DICE = 50;
const int Z_GAUGE = 60;
const int Z_CHECK = 70;

const char* const kSoundThrow = MxRes::kSoundDiceThrow;
const char* const kSoundLand = MxRes::kSoundDiceEnd;
const char* const kSoundTock = MxRes::kSoundTock;
const char* const kSoundClick = MxRes::kSoundClick;

// DoNotification compares incoming commands with these strings. The message boxes get kCmdDiceShow
// or kCmdAppClose as their OK command, so the answer to a box returns to this scene as text.
const char kCmdDiceHide[] = "dice_hide";
const char kCmdDiceShow[] = "dice_show";
const char kCmdAppClose[] = "app_close";

const char kOptionSceneName[] = "MxOptionScene";
const char kPuzzleSceneName[] = "MxPuzzleScene";
const char kOnlineTag[] = "POST test2";
const char kVersion[] = "2.16.28";

const char* const g_Captions[] = {"TextGame", "TextOption", "TextInfo", "TextExit", "TextOnline"};
// Both stand out on the dark button plates: gold for the open menu, pale for the others.
const eng::Color3B kCaptionActive(255, 222, 110);
const eng::Color3B kCaptionIdle(225, 215, 200);
const float kCaptionRoom = 124.0f; // inside the plate's rim

// The game list: one size for every entry, small enough that the widest one ends short of the
// board's divider (left column) and of the corner ornaments (right column).
const float kGameColumnRoom = 190.0f;

const eng::Color3B kTitleInk(255, 226, 130);
const eng::Color3B kSubtitleInk(246, 235, 210);

bool HasPrefix(const std::string& text, const char* prefix)
{
    // compare() cuts the range to the text's own length, so a text shorter than the prefix just
    // compares unequal and needs no length check.
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

stOnlineConfig ReadOnlineConfig()
{
    return MxOnlineConfig::Read();
}

// Link buttons open only what the online settings allow: http, https and the store's scheme.
void OpenLink(const std::string& url)
{
    if (MxOnlineConfig::IsOpenableLink(url, ReadOnlineConfig()))
        eng::Device::openURL(url);
    else
        eng::Log::warning("online", "the link \"%s\" is refused: only http, https and the store's own scheme open",
                          url.c_str());
}

// ---------------------------------------------------------------- dice

// Scales x, y and z together: a die grown by x and y only would turn into a slab.
class DiceScaleBy : public eng::ActionInterval
{
public:
    static eng::Ptr<DiceScaleBy> create(float duration, float by)
    {
        return eng::Ptr<DiceScaleBy>(new DiceScaleBy(duration, by));
    }
    eng::Ptr<eng::Action> clone() const override { return create(m_duration, m_by); }
    // The inverse factor brings the die back to the size it started with: 50 x 1.5 = 75, then 75 x
    // 1/1.5 = 50. A factor of 0 has no inverse, so the test keeps the division from being made.
    eng::Ptr<eng::Action> reverse() const override { return create(m_duration, m_by != 0.0f ? 1.0f / m_by : 0.0f); }
    void startWithTarget(eng::Node* target) override
    {
        eng::ActionInterval::startWithTarget(target);
        // Read when the action starts, not when it is made. In the grow and shrink sequence the
        // reverse action has to begin from the enlarged size that the first half leaves.
        m_start = target->getScaleX();
    }
    void update(float t) override
    {
        // Gives the start scale at t = 0 and the start scale times m_by at t = 1.
        if (m_target)
            m_target->setScale(m_start + (m_start * m_by - m_start) * t);
    }

private:
    DiceScaleBy(float duration, float by) : eng::ActionInterval(duration), m_by(by) {}
    float m_by;
    float m_start = 1.0f;
};

// One quarter-turn count from four bits of the throw value: 90, 180, 270 or 360 degrees.
float QuarterTurns(int value, int shift)
{
    // The shift by 2 drops the lower two of the four bits: 13 is 1101 in binary, which leaves 3,
    // plus 1 makes 4 quarter turns or 360 degrees. The plus 1 means that an axis turns by at least
    // 90 degrees.
    return static_cast<float>((((value >> shift) & 15) >> 2) + 1) * 90.0f;
}

float NextAngleStep()
{
    // The fixed 36 degrees keep two neighbouring dice apart however small the random part is. At a
    // radius of 120 that is about 74 units between their centres, more than the 50 of a die's
    // scale.
    return static_cast<float>(36 + MxRandomMgr::GetInstance()->GetValue(0, 36));
}

// Plays a die's sampled path across the tray back over the action's time.
class DicePath : public eng::ActionInterval
{
public:
    static eng::Ptr<DicePath> create(float duration, std::vector<eng::Vec2> path)
    {
        return eng::Ptr<DicePath>(new DicePath(duration, std::move(path)));
    }
    eng::Ptr<eng::Action> clone() const override { return create(m_duration, m_path); }
    eng::Ptr<eng::Action> reverse() const override
    {
        return create(m_duration, std::vector<eng::Vec2>(m_path.rbegin(), m_path.rend()));
    }
    void update(float t) override
    {
        // With no points size() - 1 would wrap round to a huge unsigned number, so an empty path
        // leaves the node where it is while the action's time still runs.
        if (!m_target || m_path.empty())
            return;
        // Maps the time to a place between two samples. With 5 points and t = 0.6 this is 2.4:
        // index 2 and share 0.4, so the die stands 40% of the way from point 2 to point 3.
        const float at = std::max(0.0f, std::min(1.0f, t)) * static_cast<float>(m_path.size() - 1);
        const size_t index = std::min(static_cast<size_t>(at), m_path.size() - 1);
        // At t = 1 index is already the last point, so next is held there too and the read stays
        // inside the path.
        const size_t next = std::min(index + 1, m_path.size() - 1);
        const float share = at - static_cast<float>(index);
        m_target->setPosition(m_path[index] + (m_path[next] - m_path[index]) * share);
    }

private:
    DicePath(float duration, std::vector<eng::Vec2> path) : eng::ActionInterval(duration), m_path(std::move(path)) {}
    std::vector<eng::Vec2> m_path;
};

eng::Vec2 OnCircle(const eng::Vec2& centre, float degrees)
{
    const float radians = degrees * static_cast<float>(M_PI) / 180.0f;
    return centre + eng::Vec2(std::cos(radians), std::sin(radians)) * kDiceRadius;
}

eng::Vec2 VisibleCentre()
{
    return MxModalLayer::GetVisibleCenter();
}

} // namespace

// Shared between the scene and the answer to its request. The callback holds only a weak pointer
// to it, so an answer that comes after the scene is gone finds nothing to write to.
struct MxMainScene::stOnlineState
{
    std::string sessionKey;
    bool pending = false;
};

MX_REGISTER_SCENE(MxMainScene, &MxMainScene::newScene)

// ---------------------------------------------------------------- creation

eng::Ptr<MxMainScene> MxMainScene::create()
{
    eng::Ptr<MxMainScene> layer(new MxMainScene());
    layer->Init();
    return layer;
}

eng::Ptr<eng::Scene> MxMainScene::newScene()
{
    auto scene = eng::Scene::create();
    scene->addChild(create());
    return scene;
}

MxMainScene::MxMainScene() : m_online(std::make_shared<stOnlineState>()) {}

MxMainScene::~MxMainScene()
{
    // onExit does this as well, but Init adds the observer before the scene is entered. A scene
    // that is built and dropped without entering still has to take its callback, which holds this,
    // out of the centre.
    eng::NotificationCenter::instance().removeAllObservers(this);
}

void MxMainScene::Init()
{
    setName("MxMainScene");
    eng::NotificationCenter::instance().addObserver(this, MxModalLayer::NotificationName(),
                                                    [this](const std::string& command) { DoNotification(command); });
    // The order matters. InitLayout sets m_root, under which the other steps look up and add their
    // nodes, and InitDice puts the check mark on a count button that InitButtons must have found
    // first.
    InitLayout();
    InitButtons();
    InitDice();
    InitMenus();
    InitSound();
}

void MxMainScene::InitLayout()
{
    // Without its layout the menus still work, on an empty design-sized root.
    m_root = MxSceneLayout::AddCentred(this, kLayoutFile);

    InitCaptions();
    InitTitle();
    for (const char* caption : g_Captions)
        SetCaptionColor(caption, std::string(caption) == "TextGame");
    for (const char* hidden : {"TextOnline", "ButtonOnline"})
        if (eng::Node* node = FindLayoutNode(hidden))
            node->setOpacity(0);
}

void MxMainScene::InitCaptions()
{
    struct stCaption
    {
        const char* name;
        const char* textId;
    };
    static const stCaption g_Texts[] = {
        {"TextGame", "ID_MENU_GAME"}, {"TextOption", "ID_MENU_OPTION"}, {"TextInfo", "ID_MENU_INFO"},
        {"TextExit", "ID_MENU_EXIT"}, {"TextOnline", "ID_MENU_ONLINE"}};
    for (const stCaption& caption : g_Texts)
    {
        // The cast gives null both for a missing node and for one that is not a label, so a
        // changed layout loses a caption but does not stop the screen.
        auto* label = dynamic_cast<eng::Label*>(FindLayoutNode(caption.name));
        if (!label)
            continue;
        label->setString(MxStringMgr::GetInstance()->GetString(caption.textId));
        // Measured after the text is set, because the width depends on the language. A caption 155
        // wide gets the scale 124 / 155 = 0.8; one that fits keeps its full size.
        const float width = label->getContentSize().width;
        label->setScale(width > kCaptionRoom ? kCaptionRoom / width : 1.0f);
    }
}

void MxMainScene::InitTitle()
{
    eng::Node* title = FindLayoutNode("Title");
    if (!title)
        return;
    MxStringMgr* strings = MxStringMgr::GetInstance();
    const eng::Size plate = title->getContentSize();
    struct stLine
    {
        const char* name;
        const char* textId;
        float size;
        float fromTop;
        float room;
        eng::Color3B ink;
    };
    // Where the plate leaves room for its two lines: the name above the gold rule, the motto under it.
    const stLine lines[] = {
        {"TitleName", "ID_TITLE_NAME", 42.0f, 62.0f, 296.0f, kTitleInk},
        {"TitleSubtitle", "ID_TITLE_SUBTITLE", 17.0f, 121.0f, 290.0f, kSubtitleInk},
    };
    for (const stLine& line : lines)
    {
        const std::string text = strings->GetString(line.textId);
        // fromTop counts downwards from the plate's upper edge while y grows upwards, hence the
        // subtraction.
        const eng::Vec2 at(plate.width * 0.5f, plate.height - line.fromTop);
        auto shadow = eng::Label::createWithTTF(text, kMenuFont, line.size);
        shadow->setColor(eng::Color3B(20, 10, 2));
        shadow->setPosition(at + eng::Vec2(1.5f, -2.0f));
        auto label = eng::Label::createWithTTF(text, kMenuFont, line.size);
        label->setName(line.name);
        label->setColor(line.ink);
        label->setPosition(at);
        const float width = label->getContentSize().width;
        const float scale = width > line.room ? line.room / width : 1.0f;
        // Shadow and text take the same scale, measured once, so that their letters stay lined up
        // when a long title is shrunk.
        shadow->setScale(scale);
        label->setScale(scale);
        title->addChild(shadow, 1);
        title->addChild(label, 2);
    }
}

void MxMainScene::InitButtons()
{
    static const char* const g_Buttons[] = {"ButtonGame", "ButtonOption", "ButtonInfo", "ButtonExit", "ButtonOnline",
                                            "ButtonIcon", "ButtonOtherApp1", "ButtonOtherApp2"};
    // One handler serves every button and acts only when the touch ends on it; DoButton tells the
    // buttons apart by name.
    auto handler = [this](eng::Button* button, eng::Button::TouchEvent event) {
        if (event == eng::Button::TouchEvent::Ended)
            DoButton(button);
    };
    for (const char* name : g_Buttons)
        if (auto* button = dynamic_cast<eng::Button*>(FindLayoutNode(name)))
            button->setCallback(handler);
    for (int i = 0; i < DICE_MAX; ++i)
    {
        char name[16];
        // Names count from 1 and the array from 0, so Button_1 goes to slot 0. A button the layout
        // lacks leaves null in its slot, and the loops over the array test for that.
        std::snprintf(name, sizeof name, "Button_%d", i + 1);
        m_countButtons[i] = dynamic_cast<eng::Button*>(FindLayoutNode(name));
        if (m_countButtons[i])
            m_countButtons[i]->setCallback(handler);
    }
}

void MxMainScene::InitDice()
{
    // The area sits at a fixed offset from the visible centre, which is the layout's centre.
    const eng::Vec2 corner = MxMisc::GetDesignCenter() + kDiceAreaOffset;
    auto area = eng::Layer::create();
    area->setName("DiceArea");
    area->setContentSize(eng::Size(kDiceAreaSize, kDiceAreaSize));
    area->setPosition(corner);
    m_root->addChild(area);
    m_diceArea = area;
    // Kept in m_root's coordinates, not in the world's, so a touch has to go through
    // convertToNodeSpace before it is tested against this rectangle.
    m_diceRect = eng::Rect(corner, eng::Size(kDiceAreaSize, kDiceAreaSize));

    MxRandomMgr* random = MxRandomMgr::GetInstance();
    for (int i = 0; i < DICE_MAX; ++i)
    {
        char name[24];
        // A model that does not load leaves its slot unfilled and the menu goes on without it. The
        // code that moves, hides or throws dice tests the slot first for this reason.
        if (eng::Ptr<eng::Model> die = eng::Model::create(kDiceModel, kDiceTexture))
        {
            std::snprintf(name, sizeof name, "Dice%d", i);
            die->setName(name);
            die->setScale(kDiceScale);
            // Whole quarter turns about each axis leave the die square to the tray while showing a
            // random side.
            die->setRotation3D(eng::Vec3(random->GetValue(0, 3) * 90.0f, random->GetValue(0, 3) * 90.0f,
                                         random->GetValue(0, 3) * 90.0f));
            m_root->addChild(die, Z_DICE);
            m_dice[i] = die;
        }
        if (eng::Ptr<eng::Sprite> shadow = eng::Sprite::createWithSpriteFrameName(kShadowFrame))
        {
            std::snprintf(name, sizeof name, "DiceShadow%d", i);
            shadow->setName(name);
            shadow->setScale(kShadowScale);
            m_root->addChild(shadow, Z_SHADOW);
            m_shadows[i] = shadow;
        }
    }
    ArrangeDice();

    if (eng::Ptr<eng::Sprite> ring = eng::Sprite::createWithSpriteFrameName(kGaugeFrame))
    {
        eng::Ptr<eng::ProgressTimer> gauge = eng::ProgressTimer::create(ring);
        gauge->setName("DiceGauge");
        gauge->setType(eng::ProgressTimer::Type::Radial);
        gauge->setScale(kGaugeScale);
        // More than looks: ReleaseDice takes a gauge with opacity 0 to mean that no press is being
        // held, and then throws nothing.
        gauge->setOpacity(0);
        gauge->setPosition(m_diceRect.center());
        m_root->addChild(gauge, Z_GAUGE);
        m_gauge = gauge;
    }

    if (eng::Ptr<eng::Sprite> mark = eng::Sprite::createWithSpriteFrameName(kCheckFrame))
    {
        mark->setName("CheckMark");
        mark->setScale(0.8f);
        m_root->addChild(mark, Z_CHECK);
        m_checkMark = mark;
        // Starts on the stored count, the same one ArrangeDice has just used to decide how many
        // dice lie on the tray.
        MoveCheckMark(MxOption::GetInstance()->GetDiceCount());
    }
}

// Adds an empty menu whose items are placed relative to its own position. m_root holds the menu,
// so the plain pointer returned is good for as long as the root keeps it. Without the button in
// the layout the fallback position is used.
eng::Menu* MxMainScene::InitSubMenu(const char* name, eng::Node* besideButton, const eng::Vec2& fallback)
{
    auto menu = eng::Menu::create();
    menu->setName(name);
    m_root->addChild(menu, Z_MENU);
    // The first item's left edge: half the button's width plus 10 to its right, 50 above it.
    eng::Vec2 start = fallback;
    if (besideButton)
    {
        // A button box that ends at x = 540 with its middle at y = 450 puts the first item at
        // (550, 500).
        const eng::Rect box = besideButton->getBoundingBox();
        start = eng::Vec2(box.maxX() + 10.0f, box.midY() + 30.0f + 20.0f);
    }
    menu->setPosition(start);
    return menu;
}

void MxMainScene::InitMenus()
{
    MxStringMgr* strings = MxStringMgr::GetInstance();
    auto addItem = [](eng::Menu* menu, const std::string& name, const std::string& text, float x, float y,
                      eng::MenuItem::Callback callback, float scale = 1.0f) {
        auto item = eng::MenuItemLabel::createWithText(text, kMenuFont, kMenuFontSize, std::move(callback));
        item->setName(name);
        // Anchored at the left edge, so texts of different lengths and scales line up on the left
        // and grow only to the right.
        item->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        // The content size does not include the scale, so it is multiplied in before the test. A
        // text 410 wide at scale 1 is shrunk to 205 / 410 = 0.5, which fills the room exactly.
        const float width = item->getContentSize().width * scale;
        item->setScale(width > kMaxItemWidth ? kMaxItemWidth / item->getContentSize().width : scale);
        item->setPosition(x, y);
        menu->addItem(item);
        return item;
    };
    const std::vector<stGameInfo>& games = MxGameRegistry::GetInstance()->GetGames();
    const MxGameMenuGrid grid(static_cast<int>(games.size()));
    // One scale for the whole list, set by its widest entry.
    float gameScale = grid.GetScale();
    for (const stGameInfo& game : games)
    {
        // This label is only measured and never joins the tree.
        auto probe = eng::Label::createWithTTF(strings->GetString(game.textId.c_str()), kMenuFont, kMenuFontSize);
        const float width = probe->getContentSize().width * grid.GetScale();
        // A text 250 wide at grid scale 1 is over the limit of 190 and asks for 190 / 250 = 0.76.
        // Taking the smaller value each time leaves the scale that fits the widest entry.
        if (width > kGameColumnRoom)
            gameScale = std::min(gameScale, kGameColumnRoom / probe->getContentSize().width);
    }

    // Item positions are relative to each menu's first item.
    m_gameMenu = InitSubMenu("GameMenu", FindLayoutNode("ButtonGame"), eng::Vec2(555.0f, 500.0f));
    MxSceneRegistry* registry = MxSceneRegistry::GetInstance();
    std::vector<eng::MenuItem*> gameItems;
    for (int i = 0; i < static_cast<int>(games.size()); ++i)
    {
        const stGameInfo& game = games[i];
        // The callback keeps the index, not the game, and DoGame looks the game up by it again.
        // The registry's order must therefore not change while this menu is alive.
        auto item = addItem(m_gameMenu, game.textId, strings->GetString(game.textId.c_str()), grid.GetX(i),
                            grid.GetY(i), [this, i](eng::MenuItem*) { DoGame(i); }, gameScale);
        // A game whose scene is not built into the program yet is shown and kept disabled.
        item->setEnabled(registry->IsRegistered(game.sceneClass));
        // Collected in the same order as the grid. These are plain pointers that the focus frame
        // uses later, so the items must stay in the menu while the frame does.
        gameItems.push_back(item.get());
    }
    if (eng::Node* host = m_gameMenu->getParent())
    {
        auto focus = MxFocusFrame::create();
        focus->setName("GameFocus");
        // Added beside the menu, not inside it, and one step higher, so the frame is drawn over
        // the items it marks.
        host->addChild(focus, m_gameMenu->getLocalZOrder() + 1);
        m_gameFocus = focus.get();
        m_gameFocus->SetItems(std::move(gameItems));
    }

    m_optionMenu = InitSubMenu("OptionMenu", FindLayoutNode("ButtonOption"), eng::Vec2(555.0f, 430.0f));
    auto option = addItem(m_optionMenu, "ID_CTRL_OPTION", strings->GetString("ID_CTRL_OPTION"), 0.0f, 0.0f,
                          [this](eng::MenuItem*) { DoOption(); });
    option->setEnabled(registry->IsRegistered(kOptionSceneName));
    addItem(m_optionMenu, "ID_CTRL_SCREEN_RATE_FIT_WIDTH", strings->GetString("ID_CTRL_SCREEN_RATE_FIT_WIDTH"), 0.0f,
            -kMenuItemGap, [this](eng::MenuItem*) { DoScreenRate(true); });
    addItem(m_optionMenu, "ID_CTRL_SCREEN_RATE_FIT_HEIGHT", strings->GetString("ID_CTRL_SCREEN_RATE_FIT_HEIGHT"), 0.0f,
            -2.0f * kMenuItemGap, [this](eng::MenuItem*) { DoScreenRate(false); });

    m_infoMenu = InitSubMenu("InfoMenu", FindLayoutNode("ButtonInfo"), eng::Vec2(555.0f, 360.0f));
    addItem(m_infoMenu, "ID_CTRL_DEVELOPER", strings->GetString("ID_CTRL_DEVELOPER"), 0.0f, 0.0f,
            [this](eng::MenuItem*) { DoDeveloper(); });
    addItem(m_infoMenu, "App", strings->GetString("ID_CTRL_APP"), 0.0f, -kMenuItemGap,
            [this](eng::MenuItem*) { DoApp(); });
    addItem(m_infoMenu, "Cafe", strings->GetString("ID_CTRL_CAFE"), 0.0f, -2.0f * kMenuItemGap,
            [this](eng::MenuItem*) { DoCafe(); });

    // Only the game list starts open, which matches the caption colours set in InitLayout:
    // TextGame is active and the others idle.
    ShowMenu(m_gameMenu, true);
    ShowMenu(m_optionMenu, false);
    ShowMenu(m_infoMenu, false);
}

void MxMainScene::InitSound()
{
    // The engine volumes follow the settings even at 0, so a silent setting stays silent.
    MxSceneSound::PrepareEffects({kSoundThrow, kSoundLand, kSoundTock, kSoundClick});
}

void MxMainScene::InitListeners()
{
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    // Each listener is made once and kept. onExit only takes it off the dispatcher, so entering
    // again adds the same object and does not build a second one.
    if (!m_touchListener)
    {
        m_touchListener = eng::TouchListener::create();
        m_touchListener->setSwallowTouches(true);
        m_touchListener->onTouchBegan = [this](eng::Touch& touch) { return OnTouchBegan(touch.getLocation()); };
        m_touchListener->onTouchEnded = [this](eng::Touch& touch) { OnTouchEnded(touch.getLocation()); };
        // A touch that is broken off ends the press without a throw and puts the dice back on
        // their circle.
        m_touchListener->onTouchCancelled = [this](eng::Touch&) { CancelDicePress(); };
    }
    if (!m_keyListener)
    {
        m_keyListener = eng::KeyListener::create();
        m_keyListener->onKeyReleased = [this](eng::KeyCode key) { DoKey(key); };
    }
    dispatcher.addListener(m_touchListener, this);
    dispatcher.addListener(m_keyListener, this);
}

// ---------------------------------------------------------------- life cycle

void MxMainScene::onEnter()
{
    eng::Layer::onEnter();
    InitListeners();
}

void MxMainScene::onEnterTransitionDidFinish()
{
    eng::Layer::onEnterTransitionDidFinish();
    // Updates start only when the transition is over, so m_elapsed leaves out the time the scene
    // spends sliding in.
    scheduleUpdate();
}

void MxMainScene::onExit()
{
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    dispatcher.removeListener(m_touchListener);
    dispatcher.removeListener(m_keyListener);
    unscheduleUpdate();
    MxSceneSound::ReleaseEffects({kSoundThrow, kSoundLand, kSoundTock, kSoundClick});
    eng::NotificationCenter::instance().removeAllObservers(this);
    // SelectDiceCount changes the count without calling Save, so the last choice is stored when
    // the scene is left.
    MxOption::GetInstance()->Save();
    eng::Layer::onExit();
}

void MxMainScene::update(float dt)
{
    m_elapsed += dt;
}

// ---------------------------------------------------------------- commands and buttons

void MxMainScene::DoNotification(const std::string& command)
{
    // Commands that match none of these are ignored, since the notification name belongs to modal
    // layers in general and not to this scene's boxes alone.
    if (command == kCmdDiceHide)
        SetDiceOpacity(0);
    else if (command == kCmdDiceShow)
        SetDiceOpacity(255);
    else if (command == kCmdAppClose)
        eng::Director::instance().end();
}

void MxMainScene::DoButton(eng::Button* button)
{
    if (!button || m_leaving)
        return;
    const std::string& name = button->getName();
    if (name == "ButtonGame")
    {
        // The other two captions go idle here, while ToggleMenu colours this one by whether its
        // menu ends up open. A second click on the same button closes the menu, and then no list
        // is open.
        SetCaptionColor("TextOption", false);
        SetCaptionColor("TextInfo", false);
        ToggleMenu(m_gameMenu, "TextGame");
        ShowMenu(m_optionMenu, false);
        ShowMenu(m_infoMenu, false);
        PlayEffect(kSoundClick);
    }
    else if (name == "ButtonOption")
    {
        SetCaptionColor("TextGame", false);
        SetCaptionColor("TextInfo", false);
        ToggleMenu(m_optionMenu, "TextOption");
        ShowMenu(m_gameMenu, false);
        ShowMenu(m_infoMenu, false);
        PlayEffect(kSoundClick);
    }
    else if (name == "ButtonInfo")
    {
        SetCaptionColor("TextGame", false);
        SetCaptionColor("TextOption", false);
        ToggleMenu(m_infoMenu, "TextInfo");
        ShowMenu(m_gameMenu, false);
        ShowMenu(m_optionMenu, false);
        PlayEffect(kSoundClick);
    }
    else if (name == "ButtonExit")
        DoExit();
    else if (name == "ButtonIcon")
        OpenLink(ReadOnlineConfig().storeUrl);
    else if (name == "ButtonOtherApp1")
        OpenLink(ReadOnlineConfig().otherAppUrls[0]);
    else if (name == "ButtonOtherApp2")
        OpenLink(ReadOnlineConfig().otherAppUrls[1]);
    else if (HasPrefix(name, "Button_") && name.size() == 8)
    {
        // The name has exactly one character after the seven of the prefix: for Button_3 it is '3'
        // - '0' = 3. Any character outside 1 to DICE_MAX is turned away by the range test, which
        // also protects the array access in MoveCheckMark.
        const int count = name[7] - '0';
        if (count < 1 || count > DICE_MAX || m_throwing)
            return;
        MoveCheckMark(count);
        SelectDiceCount(count);
    }
}

void MxMainScene::DoGame(int index)
{
    const std::vector<stGameInfo>& games = MxGameRegistry::GetInstance()->GetGames();
    if (index < 0 || index >= static_cast<int>(games.size()) || m_leaving)
        return;
    const std::string& className = games[index].sceneClass;
    // Tested before the menu closes and the dice vanish. Returning any later would leave the
    // player on this screen with both gone.
    if (!MxSceneRegistry::GetInstance()->IsRegistered(className))
        return;
    PlayEffect(kSoundClick);
    ShowMenu(m_gameMenu, false);
    SetDiceOpacity(0);
    StartScene(className, true);
}

void MxMainScene::DoOption()
{
    if (m_leaving)
        return;
    ShowMenu(m_optionMenu, false);
    StartScene(kOptionSceneName, false);
}

void MxMainScene::DoScreenRate(bool fitWidth)
{
    if (m_leaving)
        return;
    ShowMenu(m_optionMenu, false);
    SetCaptionColor("TextOption", false);
    MxOption* option = MxOption::GetInstance();
    // The setting is a number, not a flag: 1 stands for fitting the width and 0 for fitting the
    // height. It has to be set before ApplyDesignResolution is called.
    option->SetScale(fitWidth ? 1.0f : 0.0f);
    option->ApplyDesignResolution();
    option->CaptureFrameSize();
    // The visible area can change with the new resolution, so the root is put back on its centre.
    // The tray's rectangle needs no change, being relative to the root.
    m_root->setPosition(VisibleCentre());
    option->Save();
}

void MxMainScene::DoDeveloper()
{
    if (m_leaving)
        return;
    // The dice stay hidden while the box is up. Its OK command brings them back through
    // DoNotification; if no box can be made, the else branch at the end shows them at once.
    SetDiceOpacity(0);
    ShowMenu(m_infoMenu, false);
    SetCaptionColor("TextInfo", false);
    const stOnlineConfig config = ReadOnlineConfig();
    stMsgConfig box;
    MxStringMgr* strings = MxStringMgr::GetInstance();
    box.title = strings->GetString("ID_DEVELOPER_TITLE");
    box.text = std::string(strings->GetString("ID_DEVELOPER_TEXT")) + "\n" + config.feedbackMail + "\n" +
               strings->GetString("ID_VERSION") + " " + kVersion;
    box.size = eng::Size(448.0f, 256.0f);
    box.buttons = MxMessageBox::BUTTON_OK;
    box.parent = this;
    box.okCommand = kCmdDiceShow;
    if (eng::Ptr<MxMessageBox> dialog = MxMessageBox::create(box))
        addChild(dialog, Z_MESSAGE_BOX);
    else
        SetDiceOpacity(255);
}

void MxMainScene::DoApp()
{
    ShowMenu(m_infoMenu, false);
    SetCaptionColor("TextInfo", false);
    OpenLink(ReadOnlineConfig().storeUrl);
}

void MxMainScene::DoCafe()
{
    ShowMenu(m_infoMenu, false);
    SetCaptionColor("TextInfo", false);
    OpenLink(ReadOnlineConfig().communityUrl);
}

void MxMainScene::DoExit()
{
    PlayEffect(kSoundClick);
    eng::Director::instance().end();
}

void MxMainScene::DoAskClose()
{
    // A child of that name means a box is already open, so pressing Back again does not stack a
    // second question on it.
    if (m_leaving || getChildByName("MxMessageBox"))
        return;
    MxStringMgr* strings = MxStringMgr::GetInstance();
    stMsgConfig box;
    box.title = strings->GetString("ID_INFORM");
    box.text = strings->GetString("ID_STR_APP_CLOSE");
    box.size = eng::Size(384.0f, 192.0f);
    box.buttons = MxMessageBox::BUTTON_OK | MxMessageBox::BUTTON_NO;
    box.parent = this;
    // Only the OK answer is given a command here. DoNotification receives it and ends the
    // director, so this method itself closes nothing.
    box.okCommand = kCmdAppClose;
    if (eng::Ptr<MxMessageBox> dialog = MxMessageBox::create(box))
        addChild(dialog, Z_MESSAGE_BOX);
}

void MxMainScene::DoKey(eng::KeyCode key)
{
    if (m_leaving)
        return;
    // The keys of the game list while it is open; Enter opens the focused game.
    if (m_gameFocus && m_gameMenu && m_gameMenu->isEnabled() && m_gameFocus->DoKey(key))
        return;
    // Reached when the game list is closed or its focus frame had no use for the key. Digit0 does
    // the same as Back.
    switch (key)
    {
    case eng::KeyCode::Back:
    case eng::KeyCode::Digit0:
        DoAskClose();
        break;
    case eng::KeyCode::Digit1:
        if (MxSceneRegistry::GetInstance()->IsRegistered(kPuzzleSceneName))
        {
            SetDiceOpacity(0);
            StartScene(kPuzzleSceneName, true);
        }
        break;
    case eng::KeyCode::Digit2:
        SendOnlineTest();
        break;
    default:
        break;
    }
}

bool MxMainScene::StartScene(const std::string& className, bool pageTurn)
{
    // Created before any state changes: if the class gives no scene, m_leaving is still false and
    // the menu goes on working.
    eng::Ptr<eng::Scene> scene = MxSceneRegistry::GetInstance()->Create(className);
    if (!scene)
        return false;
    // Set before the scenes are swapped, because a page turn lasts a second and a second click in
    // that time would start another change. Without pageTurn the new scene takes over directly.
    m_leaving = true;
    if (pageTurn)
        eng::Director::instance().replaceScene(eng::TransitionPageTurn::create(kTransitionSeconds, scene));
    else
        eng::Director::instance().replaceScene(scene);
    return true;
}

void MxMainScene::PlayEffect(const char* effect) const
{
    // At volume 0 the engine is not called at all.
    if (MxOption::GetInstance()->GetSoundVolume() > 0.0f)
        eng::AudioEngine::instance().playEffect(effect);
}

// ---------------------------------------------------------------- menus

eng::Node* MxMainScene::FindLayoutNode(const char* name) const
{
    if (!m_root)
        return nullptr;
    // A direct child wins over a deeper node with the same name; the whole tree is searched only
    // when there is none. Callers must expect null, both for an unknown name and when there is no
    // root.
    if (eng::Node* child = m_root->getChildByName(name))
        return child;
    return m_root->findDescendantByName(name);
}

void MxMainScene::SetCaptionColor(const char* caption, bool active)
{
    if (eng::Node* label = FindLayoutNode(caption))
        label->setColor(active ? kCaptionActive : kCaptionIdle);
}

void MxMainScene::ShowMenu(eng::Menu* menu, bool shown)
{
    if (!menu)
        return;
    // Opacity alone would leave unseen items open to clicks, so both are set together. The enabled
    // flag also serves as the record of whether a menu is open: ToggleMenu and DoKey read it.
    menu->setEnabled(shown);
    menu->setOpacity(shown ? 255 : 0);
    // A hidden list keeps no focus.
    if (menu == m_gameMenu && m_gameFocus && !shown)
        m_gameFocus->SetFocusIndex(-1);
}

void MxMainScene::ToggleMenu(eng::Menu* menu, const char* caption)
{
    if (!menu)
        return;
    const bool shown = !menu->isEnabled();
    ShowMenu(menu, shown);
    SetCaptionColor(caption, shown);
}

// ---------------------------------------------------------------- dice

eng::Vec2 MxMainScene::GetParkedPosition() const
{
    // Dice that are not in play wait 1000 units left of and below the visible corner. They are
    // never removed, so a new count only moves nodes. The place is converted because the dice are
    // children of the root.
    const eng::Vec2 world = eng::Director::instance().getVisibleOrigin() - eng::Vec2(1000.0f, 1000.0f);
    return m_root ? m_root->convertToNodeSpace(world) : world;
}

void MxMainScene::ArrangeDice()
{
    const int count = MxOption::GetInstance()->GetDiceCount();
    const eng::Vec2 centre = m_diceRect.center();
    const eng::Vec2 parked = GetParkedPosition();
    float angle = 0.0f;
    for (int i = 0; i < DICE_MAX; ++i)
    {
        angle += NextAngleStep();
        // With a count of 2, dice 0 and 1 get points on the circle and the others go to the parked
        // place, each shadow with its die.
        const eng::Vec2 at = i < count ? OnCircle(centre, angle) : parked;
        if (m_dice[i])
        {
            // A running move would overwrite the new position on its next step, so it is stopped
            // first. The scale is reset too, since a die stopped while growing would otherwise
            // keep its odd size.
            m_dice[i]->stopAllActions();
            m_dice[i]->setScale(kDiceScale);
            m_dice[i]->setPosition(at);
        }
        if (m_shadows[i])
        {
            m_shadows[i]->stopAllActions();
            m_shadows[i]->setPosition(at);
        }
    }
}

void MxMainScene::SetDiceOpacity(uint8_t opacity)
{
    // Parked dice are included, so one that comes into play later has the same opacity as the
    // rest.
    for (int i = 0; i < DICE_MAX; ++i)
    {
        if (m_dice[i])
            m_dice[i]->setOpacity(opacity);
        if (m_shadows[i])
            m_shadows[i]->setOpacity(opacity);
    }
}

void MxMainScene::SetCountButtonsEnabled(bool enabled)
{
    for (eng::Button* button : m_countButtons)
        if (button)
        {
            button->setEnabled(enabled);
            button->setOpacity(enabled ? 255 : kDisabledOpacity);
        }
}

void MxMainScene::MoveCheckMark(int count)
{
    if (!m_checkMark || count < 1 || count > DICE_MAX || !m_countButtons[count - 1])
        return;
    // On the button's upper right corner, so its number stays readable.
    const eng::Rect box = m_countButtons[count - 1]->getBoundingBox();
    m_checkMark->setPosition(box.maxX() - 2.0f, box.maxY() - 2.0f);
}

void MxMainScene::SelectDiceCount(int count)
{
    MxOption* option = MxOption::GetInstance();
    // Refused during a throw because ArrangeDice stops the dice's actions. The LandDie calls at
    // their ends would then never come, and m_throwing would stay set.
    if (count == option->GetDiceCount() || count < 1 || count > DICE_MAX || m_throwing)
        return;
    // Stored before the next two calls, since both paths lay the dice out by the count they read
    // from the options.
    option->SetDiceCount(count);
    CancelDicePress();
    ArrangeDice();
}

bool MxMainScene::OnTouchBegan(const eng::Vec2& world)
{
    if (m_leaving)
        return false;
    const eng::Vec2 local = m_root->convertToNodeSpace(world);
    if (m_diceRect.containsPoint(local) && !m_throwing)
        PressDice(local);
    // A touch outside the tray is accepted as well but starts nothing; when it ends, ReleaseDice
    // sees that no press is held.
    return true;
}

void MxMainScene::OnTouchEnded(const eng::Vec2& world)
{
    if (m_leaving)
        return;
    const eng::Vec2 local = m_root->convertToNodeSpace(world);
    // Letting go outside the tray is the way to take a press back: the dice return to their circle
    // without being thrown.
    if (m_diceRect.containsPoint(local))
        ReleaseDice();
    else
        CancelDicePress();
}

void MxMainScene::PressDice(const eng::Vec2& at)
{
    const int count = MxOption::GetInstance()->GetDiceCount();
    // Only the dice in play are gathered under the finger, all at one point. Their shadows are
    // hidden while they are held there.
    for (int i = 0; i < count; ++i)
    {
        if (m_dice[i])
            m_dice[i]->setPosition(at);
        if (m_shadows[i])
        {
            m_shadows[i]->setPosition(at);
            m_shadows[i]->setOpacity(0);
        }
    }
    // Set even if there is no gauge picture; the dice can then still be thrown, with a strength of
    // 0 percent.
    m_pressing = true;
    if (!m_gauge)
        return;
    // The fade from the last throw may still be running and would go on hiding the gauge.
    m_gauge->stopAllActions();
    m_gauge->setPosition(at);
    m_gauge->setPercentage(0.0f);
    m_gauge->setOpacity(255);
    // Fills from 0 to 100 in two seconds and starts again until the press ends, and the value at
    // that moment is the strength. Holding for one second gives about 50, and so does holding for
    // three.
    m_gauge->runAction(eng::RepeatForever::create(eng::ProgressFromTo::create(2.0f, 0.0f, 100.0f)));
}

void MxMainScene::CancelDicePress()
{
    if (!m_pressing || m_throwing)
        return;
    m_pressing = false;
    if (m_gauge)
    {
        m_gauge->stopAllActions();
        m_gauge->setOpacity(0);
    }
    // The shadows were hidden by PressDice and now take the first die's opacity, not a plain 255,
    // because the dice may have been hidden by a command in the meantime.
    const uint8_t opacity = m_dice[0] ? m_dice[0]->getOpacity() : 255;
    for (eng::Sprite* shadow : m_shadows)
        if (shadow)
            shadow->setOpacity(opacity);
    ArrangeDice();
}

void MxMainScene::ReleaseDice()
{
    // Only a press that began in the area throws (the gauge is showing then).
    if (m_throwing || !m_pressing || (m_gauge && m_gauge->getOpacity() == 0))
        return;
    m_pressing = false;
    PlayEffect(kSoundThrow);
    const uint8_t opacity = m_dice[0] ? m_dice[0]->getOpacity() : 255;
    for (eng::Sprite* shadow : m_shadows)
        if (shadow)
            shadow->setOpacity(opacity);
    m_throwing = true;
    // The count has to stay fixed while dice are in flight; EndThrow enables the buttons again.
    SetCountButtonsEnabled(false);

    float percentage = 0.0f;
    if (m_gauge)
    {
        percentage = m_gauge->getPercentage();
        m_gauge->stopAllActions();
        m_gauge->runAction(eng::FadeOut::create(1.0f));
    }

    // Held to the array's size, so a larger stored count cannot lead past the last die.
    const int count = std::min(MxOption::GetInstance()->GetDiceCount(), static_cast<int>(DICE_MAX));
    float angle = static_cast<float>(MxRandomMgr::GetInstance()->GetValue(0, 360));
    // Each die is pushed towards its own point of a circle round the tray's middle; on the way
    // they knock into each other and the walls, and rest where the tray lets them.
    std::vector<int> thrown;
    std::vector<MxDiceTray::stPoint> pushes;
    eng::Vec2 from = m_diceRect.center();
    for (int i = 0; i < count; ++i)
    {
        // Moved on before the test for a missing die, so the other dice aim at the same spacing
        // whether or not a model is missing.
        angle += NextAngleStep();
        if (!m_dice[i])
            continue;
        // PressDice has put the dice in play on one point, so the last position read here can
        // serve as the common start for the whole throw.
        from = m_dice[i]->getPosition();
        const eng::Vec2 aim = OnCircle(m_diceRect.center(), angle);
        // An empty gauge gives 2.6 x 0.8 = 2.08 and a full one 2.6 x 1.2 = 3.12, so the strongest
        // throw is half as fast again as the weakest.
        const float strength = kDicePush * (0.8f + percentage / 250.0f);
        // Both lists grow together, which is what ties path k to die thrown[k] below. The index k
        // alone would be wrong once a die is missing.
        pushes.push_back({(aim.x - from.x) * strength, (aim.y - from.y) * strength});
        thrown.push_back(i);
    }
    // The walls are the tray's rectangle in root coordinates, and each die takes 50 x 0.6 = 30
    // units of room.
    const MxDiceTray tray(m_diceRect.origin.x, m_diceRect.origin.y, m_diceRect.size.width, m_diceRect.size.height,
                          kDiceScale * kDiceRoom);
    const MxDiceTray::stThrow paths = tray.Throw({from.x, from.y}, pushes);
    m_diceInFlight = 0;
    for (size_t k = 0; k < thrown.size(); ++k)
    {
        std::vector<eng::Vec2> path;
        for (const MxDiceTray::stPoint& p : paths.paths[k])
            path.emplace_back(p.x, p.y);
        // Counted up before the die starts, because LandDie counts down from this number.
        ++m_diceInFlight;
        ThrowDie(thrown[k], percentage, path);
    }
    // Without any die no LandDie call would come, so the throw is closed here; otherwise the tray
    // would stay locked.
    if (m_diceInFlight == 0)
        EndThrow();
}

// Starts three sets of actions on one die that run side by side: half a second of growing and
// shrinking, two turns, and two moves. Turns and moves both take 0.5 + 1.0 seconds, so the die
// stops turning as it stops moving. The caller must have checked that the die exists.
void MxMainScene::ThrowDie(int index, float percentage, const std::vector<eng::Vec2>& path)
{
    eng::Model* die = m_dice[index];
    // One random number feeds several choices: bits 0 to 11 give the first turn, the bits from 12
    // up the face, and those from 16 up are passed on for the resting rotation.
    int value = MxRandomMgr::GetInstance()->GetValue(0, 0xFFFFFF);
    // Adds one bit of the whole percentage, a different one for each die. A gauge at 37 is 100101
    // in binary, so dice 0 and 2 get 1 added and die 1 gets 0.
    value += (static_cast<int>(percentage) >> index) & 1;

    die->stopAllActions();
    // Needed before the growing action, which takes the current scale as its base.
    die->setScale(kDiceScale);
    // The factor runs from 1.5 with an empty gauge to 100 / 20 + 1.5 = 6.5 with a full one, so a
    // stronger throw makes the die swell more in the same time.
    auto grow = DiceScaleBy::create(0.25f, percentage / 20.0f + 1.5f);
    die->runAction(eng::Sequence::create(grow, grow->reverse()));

    // The second turn starts as the first ends and brings the die to rest on its face, square.
    const int face = (value >> 12) % MxDiceFace::FACE_COUNT;
    m_faces[index] = face;
    const eng::Vec3 first(QuarterTurns(value, 0), QuarterTurns(value, 4), QuarterTurns(value, 8));
    // The rotation the die will have after the first turn. It is worked out ahead because the
    // second turn is relative and must be known before either starts.
    const eng::Vec3 from = die->getRotation3D() + first;
    const eng::Vec3 to = MxDiceFace::GetThrowRotation(face, value >> 16);
    const auto onward = [](float start, float end) {
        // fmod keeps the sign of its first argument, so going from 300 to 90 gives -210, and
        // adding 360 makes it 150. The die thus turns onward and never back.
        const float turn = std::fmod(end - start, 360.0f);
        return turn < 0.0f ? turn + 360.0f : turn;
    };
    // The added full turns on x and z change nothing about where the die ends, but keep it
    // tumbling even when it is already close to its resting rotation.
    const eng::Vec3 second(onward(from.x, to.x) + 360.0f, onward(from.y, to.y), onward(from.z, to.z) + 360.0f);
    die->runAction(eng::Sequence::create(eng::RotateBy::create(0.5f, first), eng::RotateBy::create(1.0f, second)));

    // Out of the hand onto the tray in the first half second, then across it.
    const eng::Vec2 start = path.empty() ? die->getPosition() : path.front();
    // An empty path still works: the die moves to where it already is, DicePath lets its second
    // pass, and LandDie is called all the same. Without that call the throw would not end.
    die->runAction(eng::Sequence::create(eng::MoveTo::create(0.5f, start), DicePath::create(1.0f, path),
                                         eng::CallFunc::create([this] { LandDie(); })));
    if (eng::Sprite* shadow = m_shadows[index])
    {
        // The shadow stays on the table under the die.
        shadow->stopAllActions();
        // Same times and same path as the die, so the two stay together. It has no LandDie call,
        // which would count the die twice.
        shadow->runAction(eng::Sequence::create(eng::MoveTo::create(0.5f, start), DicePath::create(1.0f, path)));
    }
}

void MxMainScene::LandDie()
{
    // Each die in flight calls this once. With three dice the count goes 3, 2, 1, 0, and only the
    // last call ends the throw, so the landing sound plays a single time. The first test keeps the
    // count from going below 0.
    if (m_diceInFlight > 0 && --m_diceInFlight == 0)
        EndThrow();
}

void MxMainScene::EndThrow()
{
    // Cleared only here, after which the tray takes a new press and the dice count may change
    // again.
    m_throwing = false;
    SetCountButtonsEnabled(true);
    PlayEffect(kSoundLand);
}

// ---------------------------------------------------------------- online test

const std::string& MxMainScene::GetSessionKey() const
{
    return m_online->sessionKey;
}

void MxMainScene::SendOnlineTest()
{
    // One request at a time; a second key press while one is out is ignored.
    if (m_online->pending)
        return;
    const stOnlineConfig config = ReadOnlineConfig();
    // The callback captures this weak pointer and not the scene, since the answer may come after
    // the player has moved on.
    std::weak_ptr<stOnlineState> state = m_online;
    // The result of post is kept as the flag, so a request that it reports as not started leaves
    // the way open for another key press.
    m_online->pending = eng::HttpClient::instance().post(
        MxOnlineConfig::JoinUrl(config.server, config.servicePath), MxOnlineConfig::BuildRequestBody(config), {}, kOnlineTag,
        [state](const eng::HttpResponse& response) {
            std::shared_ptr<stOnlineState> online = state.lock();
            if (!online)
                return;
            // Cleared before the answer is looked at, so a failed request also allows the next
            // one. The session key is touched only after a success with a body.
            online->pending = false;
            if (response.succeeded && !response.body.empty())
                MxOnlineConfig::ReadSessionKey(response.body, online->sessionKey);
        });
}
