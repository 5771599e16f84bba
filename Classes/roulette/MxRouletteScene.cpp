/*
 * Runs a roulette with two ways to pick from a list of names: a wheel spun by a charged touch, and
 * a board of shuffled stars that show their names when touched. Edits go to m_listItems and
 * RenewGame copies them to m_items, which the wheel, stars and result read. A touch on the wheel
 * fills m_motion, update feeds it step by step to FrameMove, and the spin ends in EndSpinEvent,
 * directly or after a thunder or bomb. SelectedColor must follow a change of the wheel's rotation
 * or of the list, as the result is taken from m_pointed.
 */
#include "roulette/MxRouletteScene.h"

#include "core/MxMisc.h"
#include "core/MxRandomMgr.h"
#include "core/MxSceneRegistry.h"
#include "roulette/MxRouletteMotion.h"
#include "roulette/MxRouletteSetFile.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgressActions.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "core/MxSharedResources.h"
#include "roulette/MxRouletteResources.h"

#include <algorithm>
#include <cmath>
#include <numeric>

MX_REGISTER_SCENE(MxRouletteScene, &MxRouletteScene::newScene)

namespace {

const char* const kLayout = MxRouletteRes::kLayout;
const char* const kSheet = MxRouletteRes::kSheetRoulette;
const char* const kItemFile = "roulette.xml";
const char* const kMotionFile = MxRouletteRes::kDataRouletteMotion;
const char* const kRuleFile = MxRouletteRes::kRuleFile;
const char* const kFont = "Arial";

const char* const kClick = MxRes::kSoundClick;
const char* const kQuestion = MxRes::kSoundQuestion;
const char* const kFanfare = MxRes::kSoundRoulette;
const char* const kSpin = MxRouletteRes::kSoundRouletteSpin;
const char* const kStop = MxRouletteRes::kSoundRouletteStop;

const float kWheelReach = 256.0f;
// Stars stand 80 apart, more than twice this reach, so one touch can never hit two of them.
const float kStarReach = 32.0f;
const float kStepSeconds = 0.016f;
// Degrees per step of the tail that StartSpin puts after the steps of the motion list.
const float kTailStep = -0.5f;
const int kTailExtra = 20;
// Index of the motion step at which FrameMove adds the spin's random offset, in one jump.
const size_t kOffsetStep = 100;
// Sector names lie between these distances from the hub, shrunk to fit.
const float kNameOuter = 240.0f;
const float kNameInner = 110.0f;
// 240 - 110 = 130 units of length for a name along its sector.
const float kNameRoom = kNameOuter - kNameInner;
const float kDisabledOpacity = 150.0f;

// Depths inside the main board layer, the GUI layer and this layer.
const int kZPattern = 2;
const int kZWheel = 6;
const int kZSector = 7;
const int kZNameBack = 8;
const int kZName = 9;
const int kZPearl = 10;
const int kZArrow = 11;
const int kZStar = 12;
const int kZTabMark = 16;
const int kZRoot = 0;
const int kZResult = 20;
const int kZGauge = 25;
const int kZIndicator = 26;
const int kZMessage = 27;

const eng::Vec2 kMuteAt(882.0f, 114.0f);
const eng::Vec2 kTabMarkOffset(15.0f, 15.0f);

const eng::Color3B g_RouletteColor[18] = {
    {136, 0, 21},    {237, 28, 36},   {255, 127, 39},  {255, 242, 0},   {34, 177, 76},   {0, 162, 232},
    {63, 72, 204},   {163, 73, 164},  {255, 255, 255}, {195, 195, 195}, {185, 122, 87},  {255, 174, 201},
    {255, 201, 14},  {239, 228, 176}, {181, 230, 29},  {153, 217, 234}, {112, 146, 190}, {200, 191, 231},
};

eng::Vec2 Center()
{
    return MxMisc::GetDesignCenter();
}

// Clockwise turn of a point about the origin, as a node turned by `degrees` carries it.
eng::Vec2 TurnClockwise(const eng::Vec2& p, float degrees)
{
    const float r = degrees * 3.14159265f / 180.0f;
    // With y pointing up, a point straight above the origin goes to the right: (0, 175) turned by
    // 90 gives (175, 0).
    return eng::Vec2(p.x * std::cos(r) + p.y * std::sin(r), -p.x * std::sin(r) + p.y * std::cos(r));
}

// Relative luminance, as contrast between two colours is judged.
float GetLuminance(const eng::Color3B& c)
{
    // Undoes the sRGB curve, since the weights below apply to linear light and not to the stored
    // byte values.
    const auto linear = [](unsigned char v) {
        const float f = static_cast<float>(v) / 255.0f;
        return f <= 0.03928f ? f / 12.92f : std::pow((f + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// Black or white, whichever stands out more against the given colour.
eng::Color3B GetInkOn(const eng::Color3B& back)
{
    const float l = GetLuminance(back);
    // The left side is the contrast ratio against black, the right side against white. A white
    // back gives 21 against 1 and so black ink; the dark red (136, 0, 21) has a luminance near
    // 0.05, about 2 against 10, and gets white.
    return (l + 0.05f) / 0.05f >= 1.05f / (l + 0.05f) ? eng::Color3B::black() : eng::Color3B::white();
}

float Normalised(float degrees)
{
    // fmod keeps the sign of its argument, so -10 stays -10 here and becomes 350 below.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in a float; returning 0 keeps the
    // result below a whole turn.
    return r >= 360.0f ? 0.0f : r;
}

} // namespace

eng::Color3B MxRouletteScene::GetItemColor(int i)
{
    // The double remainder brings a negative index into range before the table is read: -1 becomes
    // ITEM_MAX - 1. The 18 colours then repeat for higher indices.
    return g_RouletteColor[((i % ITEM_MAX) + ITEM_MAX) % ITEM_MAX % 18];
}

eng::Vec2 MxRouletteScene::GetStarPlace(int k)
{
    // Six columns by six rows, 80 apart, counted from the lower left. Place 0 lies at (-200, -200)
    // from the centre, place 7 at (-120, -120) and place 35 at (200, 200).
    return Center() + eng::Vec2(80.0f * static_cast<float>(k % 6) - 200.0f, 80.0f * static_cast<float>(k / 6) - 200.0f);
}

// MakeConfig runs before the base class is constructed, so it must not rely on any state of the
// scene.
MxRouletteScene::MxRouletteScene() : MxGameScene(MakeConfig()) {}

stGameSceneConfig MxRouletteScene::MakeConfig()
{
    stGameSceneConfig config;
    config.ruleFile = kRuleFile;
    config.sheets = {kSheet};
    config.effects = {kClick, kQuestion, kFanfare, MxRes::kSoundBomb, MxRouletteRes::kSoundBombDrop, MxRouletteRes::kSoundThunder,
                      kSpin, kStop};
    config.swallowTouches = true;
    config.autosaveName = "roulette_autosave.xml";
    // The wheel keeps turning behind the to-main question, as it always did.
    config.pauseLayerUnderDialog = false;
    // Along the bottom edge of the visible area.
    config.messageOffset = eng::Vec2(0.0f, 30.0f - eng::Director::instance().getVisibleSize().height * 0.5f);
    return config;
}

eng::Ptr<MxRouletteScene> MxRouletteScene::create()
{
    eng::Ptr<MxRouletteScene> layer(new MxRouletteScene());
    // A scene that fails to set itself up is dropped with the local pointer, and the caller gets
    // null.
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxRouletteScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

bool MxRouletteScene::Init()
{
    setName("MxRouletteScene");
    // Both must succeed before anything else is built: the steps below use m_board, m_gui, m_list
    // and m_name without checking them.
    if (!InitGameScene() || !InitLayout())
        return false;
    // The result can be ignored, because on failure m_motionFile holds the built-in steps.
    RoadMotion(kMotionFile);
    MxRouletteSetFile* file = MxRouletteSetFile::GetInstance();
    file->Read(kItemFile);
    if (const MxRouletteSetFile::ItemList* items = file->GetTab(0))
        m_items = *items;
    // Sprites, labels and controls have to exist before RenewGame, which goes through all sectors
    // and stars unchecked. FillItemList comes first as well, so that the visible list matches
    // m_items.
    InitSprite();
    InitLabel();
    InitControl();
    AddRulePanel();
    FillItemList();
    RenewGame(false);
    SetPhase(ePhase::PHASE_PERSON);
    ShowSystemMessage(Text("ID_STR_TOUCH_ROULETTE"), 1.0f, MSG_BLINK);
    return true;
}

bool MxRouletteScene::InitLayout()
{
    eng::Ptr<eng::Node> root = eng::LayoutLoader::load(kLayout);
    if (!root)
        return false;
    root->setName("RouletteLayout");
    addChild(root, kZRoot);
    // A plain pointer is enough, as the scene graph owns the node once it is a child; the board,
    // GUI and list pointers below rest on the same ownership.
    m_root = root.get();
    m_board = eng::LayoutLoader::findChildByPath(m_root, "LayerMainBoard");
    m_gui = eng::LayoutLoader::findChildByPath(m_root, "LayerGui");
    m_list = eng::LayoutLoader::findChild<eng::ListView>(m_root, "LayerGui/ListViewItem");
    m_name = eng::LayoutLoader::findChild<eng::TextField>(m_root, "LayerGui/TextFieldName");
    if (m_name)
        m_name->setMaxLength(MxRouletteSetFile::NAME_MAX);
    // These four are required. The buttons are looked up in InitControl, where a missing one is
    // just skipped.
    return m_board && m_gui && m_list && m_name;
}

void MxRouletteScene::InitSprite()
{
    const eng::Vec2 c = Center();
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    // 16 columns by 9 rows of 64 unit tiles, 1024 by 576 in all. Tile 0 is centred at (-480, -256)
    // from the middle of the design area; the faint tiles get a random turn each.
    for (int i = 0; i < 144; ++i)
    {
        eng::Ptr<eng::Sprite> tile = eng::Sprite::create(MxRes::kPicturePattern1);
        if (!tile)
            break;
        tile->setName("PatternTile");
        tile->setPosition(c - eng::Vec2(512.0f, 300.0f) +
                          eng::Vec2(64.0f * static_cast<float>(i % 16) + 32.0f, 64.0f * static_cast<float>(i / 16) + 44.0f));
        tile->setOpacity(30);
        tile->setRotation(static_cast<float>(random->GetValue(0, 360)));
        m_board->addChild(tile, kZPattern);
    }

    // Sectors and names are children of this one layer, so turning it carries them all and
    // FrameMove has a single rotation to set.
    auto wheel = eng::Layer::create();
    wheel->setName("Wheel");
    m_board->addChild(wheel, kZWheel);
    m_wheel = wheel.get();
    // One pattern for all the shadow labels, each of which runs its own clone: a second to black,
    // two seconds held, a second back to white.
    const eng::Ptr<eng::Action> blink = eng::RepeatForever::create(eng::Sequence::create(
        eng::TintTo::create(1.0f, 0, 0, 0), eng::DelayTime::create(2.0f), eng::TintTo::create(1.0f, 255, 255, 255)));
    for (int i = 0; i < ITEM_MAX; ++i)
    {
        const std::string suffix = "_" + std::to_string(i);
        eng::Ptr<eng::Sprite> disc = eng::Sprite::create(MxRes::kPictureCircle);
        // Without the circle picture an empty sprite stands in, so that m_sector[i] is set for
        // every i, as RenewGame and RenewRoulette expect.
        eng::Ptr<eng::ProgressTimer> sector = eng::ProgressTimer::create(disc ? disc.get() : eng::Sprite::create().get());
        sector->setName("Sector" + suffix);
        sector->setType(eng::ProgressTimer::Type::Radial);
        sector->setPosition(c);
        sector->setColor(GetItemColor(i));
        sector->setVisible(false);
        m_wheel->addChild(sector, kZSector);
        m_sector[i] = sector.get();

        auto back = eng::Label::createWithTTF("", kFont, 20.0f);
        back->setName("SectorNameBack" + suffix);
        back->setColor(eng::Color3B::white());
        back->setVisible(false);
        back->runAction(blink->clone());
        m_wheel->addChild(back, kZNameBack);
        m_sectorNameBack[i] = back.get();
        auto name = eng::Label::createWithTTF("", kFont, 20.0f);
        name->setName("SectorName" + suffix);
        name->setColor(eng::Color3B::black());
        name->setVisible(false);
        m_wheel->addChild(name, kZName);
        m_sectorName[i] = name.get();
    }

    // The pearl and the arrow are optional: if the frame is missing the pointer is not set here,
    // which is why later uses test it.
    if (eng::Ptr<eng::Sprite> pearl = eng::Sprite::createWithSpriteFrameName(MxRouletteRes::kFramePearl))
    {
        pearl->setName("Pearl");
        pearl->setPosition(c + eng::Vec2(0.0f, 280.0f));
        pearl->setScale(1.2f);
        m_board->addChild(pearl, kZPearl);
        m_pearl = pearl.get();
    }
    if (eng::Ptr<eng::Sprite> arrow = eng::Sprite::createWithSpriteFrameName(MxRouletteRes::kFrameSignArrow))
    {
        arrow->setName("Pointer");
        arrow->setPosition(c + eng::Vec2(0.0f, 270.0f));
        m_board->addChild(arrow, kZArrow);
        m_arrow = arrow.get();
    }
    for (int k = 0; k < STAR_COUNT; ++k)
    {
        eng::Ptr<eng::Sprite> star = eng::Sprite::createWithSpriteFrameName(MxRouletteRes::kFrameStar);
        // A blank sprite keeps the array complete; touches work by distance from the position, so
        // such a star can still be opened.
        if (!star)
            star = eng::Sprite::create();
        star->setName("Star_" + std::to_string(k));
        star->setPosition(GetStarPlace(k));
        // Transparent until PlaceStars gives the star an item; stars beyond the end of the list
        // stay that way.
        star->setOpacity(0);
        // The name keeps its own black, whatever colour the star takes.
        star->setCascadeColorEnabled(false);
        auto label = eng::Label::createWithTTF("", kFont, 20.0f);
        label->setName("Name");
        label->setColor(eng::Color3B::black());
        // A child's position counts from its parent's lower left corner, so half the size puts the
        // name in the middle.
        label->setPosition(eng::Vec2(star->getContentSize().width * 0.5f, star->getContentSize().height * 0.5f));
        label->setVisible(false);
        star->addChild(label);
        m_board->addChild(star, kZStar);
        m_star[k] = star.get();
        m_starName[k] = label.get();
    }

    // Without this frame m_gauge is not set, and OnTouchBegan then refuses touches on the wheel,
    // so no spin can start.
    if (eng::Ptr<eng::Sprite> ring = eng::Sprite::createWithSpriteFrameName(MxRes::kFrameProgress))
    {
        eng::Ptr<eng::ProgressTimer> gauge = eng::ProgressTimer::create(ring);
        gauge->setName("PowerGauge");
        gauge->setType(eng::ProgressTimer::Type::Radial);
        gauge->setPosition(c);
        gauge->setScale(2.0f);
        gauge->setVisible(false);
        addChild(gauge, kZGauge);
        m_gauge = gauge.get();
    }
    m_jolt.Init(this, m_board, c, [this](const char* effect) { PlayEffect(effect); });
}

void MxRouletteScene::InitLabel()
{
    AddSystemMessage(kZMessage);
    auto result = eng::Label::createWithTTF("", kFont, 26.0f, eng::Size(200.0f, 0.0f), eng::TextHAlignment::Center);
    result->setName("ResultLabel");
    result->setPosition(914.0f, 270.0f);
    addChild(result, kZResult);
    m_result = result.get();
    AddClock(Center() + eng::Vec2(-400.0f, -288.0f), 20.0f, kZMessage);
}

void MxRouletteScene::InitControl()
{
    for (int tab = 0; tab < 5; ++tab)
    {
        // The layout numbers the tabs from 1 and the code from 0: ButtonTab1 is tab 0. A missing
        // button leaves null in m_tabButton, which LoadGame checks before using it.
        eng::Button* button =
            eng::LayoutLoader::findChild<eng::Button>(m_root, "LayerGui/ButtonTab" + std::to_string(tab + 1));
        m_tabButton[tab] = button;
        if (!button)
            continue;
        button->setCallback([this, tab](eng::Button* sender, eng::Button::TouchEvent event) {
            if (event == eng::Button::TouchEvent::Ended)
                DoTab(sender, tab);
        });
        // m_controls collects what EnableControl switches off during a spin. Tabs belong there,
        // because changing the list under a turning wheel would change what the pointer lands on.
        m_controls.push_back(button);
    }
    struct stControl
    {
        const char* path;
        void (MxRouletteScene::*handler)();
        bool locked; // disabled while the wheel turns
    };
    // One row per button, with its path, its handler and whether a spin disables it. Rule, to-main
    // and mute stay usable while the wheel turns.
    const stControl controls[] = {
        {"LayerGui/ButtonInsert", &MxRouletteScene::DoInsert, true},
        {"LayerGui/ButtonDelete", &MxRouletteScene::DoDelete, true},
        {"LayerGui/ButtonModify", &MxRouletteScene::DoModify, true},
        {"LayerGui/ButtonRoulette", &MxRouletteScene::DoRoulette, true},
        {"LayerGui/ButtonChoose", &MxRouletteScene::DoChoose, true},
        {"LayerGui/ButtonRestart", &MxRouletteScene::DoReStart, true},
        {"LayerGui/ButtonRule", &MxRouletteScene::DoRuleDesc, false},
        {"LayerGui/ButtonToMain", &MxRouletteScene::DoToMain, false},
        {"LayerGui/ButtonMute", &MxRouletteScene::DoMute, false},
    };
    for (const stControl& control : controls)
    {
        eng::Button* button = eng::LayoutLoader::findChild<eng::Button>(m_root, control.path);
        if (!button)
            continue;
        // Copied so that the callback can hold it by value; the table is local and gone by the
        // time a button is pressed.
        auto handler = control.handler;
        button->setCallback([this, handler](eng::Button*, eng::Button::TouchEvent event) {
            if (event == eng::Button::TouchEvent::Ended)
                (this->*handler)();
        });
        if (control.locked)
            m_controls.push_back(button);
    }

    m_list->setCallback([this](eng::ListView* list, eng::ListView::Event event) {
        if (event == eng::ListView::Event::ItemSelected)
            SelectedItemEvent(list->getCurSelectedIndex());
    });

    if (eng::Ptr<eng::Sprite> mark = eng::Sprite::createWithSpriteFrameName(MxRes::kFrameMarkCheck))
    {
        mark->setName("TabMark");
        mark->setScale(0.7f);
        if (m_tabButton[0])
            mark->setPosition(m_tabButton[0]->getPosition() + kTabMarkOffset);
        m_gui->addChild(mark, kZTabMark);
        m_tabMark = mark.get();
    }
    AddMuteIndicator(kMuteAt, kZIndicator);
}

bool MxRouletteScene::RoadMotion(const std::string& name)
{
    // Either way m_motionFile ends up filled; the return value only tells whether the steps came
    // from the file.
    std::string error;
    if (MxRouletteMotion::Read(name, m_motionFile, error))
        return true;
    // The wheel still spins, with the built-in motion.
    eng::Log::error("roulette", "the motion file %s is damaged (%s); the built-in spin is used", name.c_str(),
                    error.c_str());
    m_motionFile = MxRouletteMotion::GetBuiltInSteps();
    return false;
}

// --- the item list

void MxRouletteScene::FillItemList()
{
    // m_listItems is the working copy behind the visible rows and must match them index for index,
    // since a row's index is used directly to find its name.
    m_listItems = m_items;
    m_list->removeAllItems();
    for (const std::string& title : m_listItems)
        m_list->pushBackItem(MakeListItem(title));
    RenameListItems();
    m_list->setCurSelectedIndex(-1);
    // The old index could point at another name, or past the end, in the new list.
    m_selected = -1;
    SelectedItemColor();
}

eng::Ptr<eng::Button> MxRouletteScene::MakeListItem(const std::string& title)
{
    eng::Ptr<eng::Button> item = eng::Button::create(MxRouletteRes::kPictureItemNormal, MxRouletteRes::kPictureItemChecked);
    item->setTitleFontSize(20.0f);
    item->setTitleColor(eng::Color3B(60, 35, 10));
    item->setTitleText(title);
    return item;
}

void MxRouletteScene::RenameListItems()
{
    // Names carry the row index, so this has to run again after an insert or a delete has shifted
    // the rows.
    for (size_t i = 0; i < m_list->getItemCount(); ++i)
        m_list->getItem(i)->setName("ListItem_" + std::to_string(i));
}

void MxRouletteScene::DoTab(eng::Button* sender, int tab)
{
    MxRouletteSetFile::ItemList* items = MxRouletteSetFile::GetInstance()->GetTab(tab);
    if (!items)
        return;
    PlayEffect(kClick);
    if (m_tabMark && sender)
        m_tabMark->setPosition(sender->getPosition() + kTabMarkOffset);
    // ShowTab does not move the check mark, so its callers do: here from the pressed button, in
    // LoadGame from the stored one.
    ShowTab(tab);
    // Saved after ShowTab, so the autosave holds the new tab and the board drawn for it.
    Autosave();
}

void MxRouletteScene::ShowTab(int tab)
{
    MxRouletteSetFile::ItemList* items = MxRouletteSetFile::GetInstance()->GetTab(tab);
    if (!items)
        return;
    m_tab = tab;
    // A copy is taken, and the tab's own list changes only when RenewGame(true) writes it back.
    m_items = *items;
    FillItemList();
    RenewGame(false);
    // RenewGame does this only in wheel mode; calling it here keeps m_pointed in step with the new
    // list in star mode too.
    SelectedColor();
}

void MxRouletteScene::SelectedItemEvent(long index)
{
    // Rejects an index without a name behind it, including the -1 used for no selection.
    if (index < 0 || static_cast<size_t>(index) >= m_listItems.size())
        return;
    m_selected = index;
    SelectedItemColor();
    // The field must hold the whole name, or Modify would cut it without a word.
    const std::string& title = m_listItems[static_cast<size_t>(index)];
    // Counts UTF-8 characters by leaving out continuation bytes, those of the form 10xxxxxx. A
    // letter stored as C3 A9 counts once, for the C3.
    const size_t letters = static_cast<size_t>(
        std::count_if(title.begin(), title.end(), [](char b) { return (static_cast<unsigned char>(b) & 0xC0) != 0x80; }));
    m_name->setMaxLength(std::max<size_t>(MxRouletteSetFile::NAME_MAX, letters));
    m_name->setString(title);
}

void MxRouletteScene::SelectedItemColor()
{
    // With m_selected at -1 no index matches, so the rows all turn white.
    for (size_t i = 0; i < m_list->getItemCount(); ++i)
        m_list->getItem(i)->setColor(static_cast<long>(i) == m_selected ? eng::Color3B(0, 255, 0) : eng::Color3B::white());
}

void MxRouletteScene::DoInsert()
{
    PlayEffect(kClick);
    // The wheel has ITEM_MAX sectors, so a longer list could not be shown in full.
    if (m_listItems.size() >= static_cast<size_t>(ITEM_MAX))
    {
        ShowSystemMessage(Text("ID_STR_DISABLE_INSERT_ITEM"), 1.0f, MSG_SHOW_FADE);
        return;
    }
    // The name and its row both go in at the front, which keeps the two lists aligned; the new
    // entry then becomes the selection.
    m_listItems.insert(m_listItems.begin(), m_name->getString());
    m_list->insertItem(MakeListItem(m_listItems.front()), 0);
    RenameListItems();
    m_list->setCurSelectedIndex(0);
    m_selected = 0;
    SelectedItemColor();
    m_list->jumpToTop();
    // True makes the edit count: it is copied to the list in play and to the tab, and the file is
    // saved.
    RenewGame(true);
}

void MxRouletteScene::DoDelete()
{
    PlayEffect(kClick);
    if (m_selected < 0 || static_cast<size_t>(m_selected) >= m_listItems.size())
        return;
    // Refused at two entries, so a delete always leaves at least two to choose between.
    if (m_listItems.size() < 3)
    {
        ShowSystemMessage(Text("ID_STR_DISABLE_DELETE_ITEM"), 1.0f, MSG_SHOW_FADE);
        return;
    }
    // The name and its row go by the same index, so both removals must come before m_selected is
    // cleared.
    m_listItems.erase(m_listItems.begin() + m_selected);
    m_list->removeItem(static_cast<size_t>(m_selected));
    RenameListItems();
    m_list->setCurSelectedIndex(-1);
    m_selected = -1;
    SelectedItemColor();
    RenewGame(true);
}

void MxRouletteScene::DoModify()
{
    PlayEffect(kClick);
    if (m_selected < 0 || static_cast<size_t>(m_selected) >= m_listItems.size())
        return;
    // The selection stays, so the same entry can be changed again at once.
    m_listItems[static_cast<size_t>(m_selected)] = m_name->getString();
    m_list->getItem(static_cast<size_t>(m_selected))->setTitleText(m_listItems[static_cast<size_t>(m_selected)]);
    RenewGame(true);
}

// --- wheel and stars

void MxRouletteScene::RenewGame(bool save)
{
    // Callers pass true after an edit and false when only the display has to be rebuilt. An edit
    // in star mode therefore also reshuffles the stars and closes their names.
    if (save)
    {
        // The wheel and the stars show the list as edited, and the file keeps it.
        m_items = m_listItems;
        if (MxRouletteSetFile::ItemList* tab = MxRouletteSetFile::GetInstance()->GetTab(m_tab))
            *tab = m_items;
    }
    // Everything is hidden first, because the steps below show only as many as the list has;
    // leftovers of a longer list would otherwise stay.
    for (int i = 0; i < ITEM_MAX; ++i)
    {
        m_sector[i]->setVisible(false);
        m_sectorName[i]->setVisible(false);
        m_sectorNameBack[i]->setVisible(false);
    }
    for (int k = 0; k < STAR_COUNT; ++k)
    {
        // A star may still be growing from a touch; left running, the action would overwrite the
        // scale set next.
        m_star[k]->stopAllActions();
        m_star[k]->setScale(1.0f);
        m_star[k]->setOpacity(0);
        m_starName[k]->setVisible(false);
    }
    if (m_mode == MODE_CHOOSE)
    {
        RenewChoose();
        if (m_arrow)
            m_arrow->setVisible(false);
        if (m_pearl)
            m_pearl->setVisible(false);
    }
    else
    {
        RenewRoulette();
        const eng::Vec2 c = Center();
        if (m_arrow)
        {
            m_arrow->setPosition(c + eng::Vec2(0.0f, 270.0f));
            m_arrow->setVisible(true);
        }
        if (m_pearl)
        {
            m_pearl->setPosition(c + eng::Vec2(0.0f, 280.0f));
            m_pearl->setScale(1.2f);
            m_pearl->setVisible(true);
        }
        // The same rotation can fall on another sector once the number of items has changed.
        SelectedColor();
    }
    if (save)
        MxRouletteSetFile::GetInstance()->Save(kItemFile);
}

void MxRouletteScene::RenewRoulette()
{
    m_wheel->setVisible(true);
    const int n = static_cast<int>(std::min<size_t>(m_items.size(), ITEM_MAX));
    // An empty list leaves the sectors hidden and avoids the division by zero below.
    if (n <= 0)
        return;
    const float share = 360.0f / static_cast<float>(n);
    const eng::Vec2 c = Center();
    for (int i = 0; i < n; ++i)
    {
        const float turn = share * static_cast<float>(i);
        // Each sector is a pie slice of 100 / n percent, turned to where the one before it ends.
        // With 8 items a slice is 45 degrees, so sector 2 covers 90 to 135 clockwise from the top
        // and its middle is 112.5.
        m_sector[i]->setPercentage(100.0f / static_cast<float>(n));
        m_sector[i]->setRotation(turn);
        m_sector[i]->setColor(GetItemColor(i));
        m_sector[i]->setVisible(true);
        // Names run along the outer part of their sector's middle; on a crowded wheel all of them
        // shrink alike so that each stays inside its sector at the inner end.
        const float middle = turn + share * 0.5f;
        eng::Label* labels[2] = {m_sectorName[i], m_sectorNameBack[i]};
        for (int k = 0; k < 2; ++k)
        {
            eng::Label* label = labels[k];
            label->setString(m_items[static_cast<size_t>(i)]);
            const eng::Size size = label->getContentSize();
            // Width of the sector at the inner end of the names, less a tenth as margin. With 8
            // items it is 220 * sin(22.5) * 0.9, about 76; with 36 items it is about 17, so a
            // label 24 high shrinks to roughly 0.72.
            const float across = 2.0f * kNameInner * std::sin(share * 0.5f * 3.14159265f / 180.0f) * 0.9f;
            float scale = size.height > across ? across / size.height : 1.0f;
            // This scale is smaller than the one before it, so the height still fits after the
            // length has been cut to 130.
            if (size.width * scale > kNameRoom)
                scale = kNameRoom / size.width;
            label->setScale(scale);
            // Puts the outer end of the name at 240 whatever its length: at a drawn width of 100
            // the centre lies at 190 and the inner end at 140.
            const float reach = kNameOuter - size.width * scale * 0.5f;
            const eng::Vec2 shadow = k == 1 ? eng::Vec2(1.0f, 1.0f) : eng::Vec2();
            // The shadow's shift is added before the turn, so it keeps the same side of the name
            // all round the wheel.
            label->setPosition(c + TurnClockwise(eng::Vec2(0.0f, reach) + shadow, middle));
            // Turns the text along the radius, reading outwards from the hub: a sector whose
            // middle is at 90, on the right, has its name level.
            label->setRotation(middle - 90.0f);
            label->setVisible(true);
        }
    }
}

void MxRouletteScene::RenewChoose()
{
    m_wheel->setVisible(false);
    std::vector<int> places(STAR_COUNT);
    // Starting from 0..35 and shuffling gives every star a place of its own, the property the save
    // reader demands of star_place.
    std::iota(places.begin(), places.end(), 0);
    MxRandomMgr::GetInstance()->Shuffle(places);
    m_starPlace = places;
    PlaceStars();
}

void MxRouletteScene::PlaceStars()
{
    // Guards all three lengths: the items, the places and the star sprites. LoadGame uses this
    // method too, with places taken from a save.
    const size_t n = std::min<size_t>({m_items.size(), m_starPlace.size(), static_cast<size_t>(STAR_COUNT)});
    for (size_t i = 0; i < n; ++i)
    {
        // Index i is the item and the value is where its star stands. With m_starPlace[0] at 7,
        // the first item lies at place 7 in colour 7, so colours belong to places and give no hint
        // of the item.
        const int place = m_starPlace[i];
        m_star[i]->setPosition(GetStarPlace(place));
        m_star[i]->setColor(GetItemColor(place));
        m_star[i]->setOpacity(255);
        m_starName[i]->setString(m_items[i]);
        m_starName[i]->setColor(GetInkOn(GetItemColor(place)));
    }
}

void MxRouletteScene::SelectedColor()
{
    const int n = static_cast<int>(std::min<size_t>(m_items.size(), ITEM_MAX));
    if (n <= 0)
        return;
    // The pointer stands at the top, so on a wheel turned clockwise by x it meets the wheel's own
    // angle 360 - x. With 8 items and x at 100 that is 260 / 45 = 5.78, sector 5.
    const float x = Normalised(m_wheel->getRotation());
    int a = static_cast<int>(std::floor((360.0f - x) / (360.0f / static_cast<float>(n))));
    // At rotation 0 the division gives n itself, one past the last sector; the pointer is then at
    // the start of sector 0.
    if (a >= n || a < 0)
        a = 0;
    // ShowResult reads the winner from here, so the pearl's colour and the result name the same
    // item.
    m_pointed = a;
    if (m_pearl)
        m_pearl->setColor(GetItemColor(a));
}

eng::Node* MxRouletteScene::GetWheel() const
{
    return m_wheel;
}

// --- touches, the gauge and the spin

bool MxRouletteScene::OnTouchBegan(const eng::Vec2& at)
{
    // Star touches are accepted anywhere, and OnTouchEnded decides whether one was hit.
    if (m_mode == MODE_CHOOSE)
        return true;
    // m_spinning stays set until the result is shown, so the wait before a thunder or bomb is
    // covered too. m_charging keeps a second finger from restarting the gauge.
    if (m_jolt.IsBombShown() || m_spinning || !m_gauge || m_charging)
        return false;
    const eng::Vec2 d = at - Center();
    if (std::sqrt(d.x * d.x + d.y * d.y) > kWheelReach)
        return false;
    // The fade and hide of the previous release may still be running and would make the new gauge
    // vanish.
    m_gauge->stopAllActions();
    m_gauge->setPosition(at);
    m_gauge->setOpacity(255);
    m_gauge->setPercentage(0.0f);
    m_gauge->setVisible(true);
    // Fills from 0 to 100 in two seconds and starts over, so the charge depends on when the finger
    // lifts and not on how long it was held.
    m_gauge->runAction(eng::RepeatForever::create(eng::ProgressFromTo::create(2.0f, 0.0f, 100.0f)));
    m_charging = true;
    return true;
}

void MxRouletteScene::OnTouchEnded(const eng::Vec2& at)
{
    if (m_mode == MODE_CHOOSE)
    {
        for (size_t i = 0; i < std::min<size_t>(m_items.size(), STAR_COUNT); ++i)
        {
            eng::Sprite* star = m_star[i];
            const eng::Vec2 d = star->getPosition() - at;
            if (std::sqrt(d.x * d.x + d.y * d.y) >= kStarReach)
                continue;
            // Back to normal size before growing, or quick repeated touches would multiply the 1.5
            // each time.
            star->stopAllActions();
            star->setScale(1.0f);
            eng::Ptr<eng::ScaleBy> grow = eng::ScaleBy::create(0.25f, 1.5f);
            eng::Ptr<eng::Action> shrink = grow->reverse();
            // reverse() hands back a plain Action while a sequence takes finite ones; the cast
            // holds because the reverse of a ScaleBy also has a fixed duration.
            star->runAction(eng::Sequence::create(
                grow, eng::Ptr<eng::FiniteTimeAction>(static_cast<eng::FiniteTimeAction*>(shrink.get())),
                eng::CallFunc::create([this, star] { StarTouchEnd(star); })));
            // A visible name is the only mark of an opened star: WriteGame collects the open stars
            // from it.
            m_starName[i]->setVisible(true);
            ShowSystemMessage(m_items[i], 3.0f, MSG_SHOW_FADE);
            PlayEffect(kQuestion);
            m_roundPlayed = true;
            Autosave();
        }
        return;
    }
    if (m_jolt.IsBombShown() || m_spinning || !m_gauge || !m_charging)
        return;
    m_charging = false;
    m_gauge->stopAllActions();
    // Read once the gauge has stopped; the fraction is dropped, so 37.9 counts as 37.
    const int percentage = static_cast<int>(m_gauge->getPercentage());
    m_gauge->runAction(eng::Sequence::create(eng::FadeOut::create(1.0f), eng::Hide::create()));
    StartSpin(percentage);
}

void MxRouletteScene::StartSpin(int percentage)
{
    // The spin works on a copy, since it is cleared at the end and the loaded steps are needed for
    // the next one.
    m_motion = m_motionFile;
    // A stronger charge makes a longer tail: 37 gives 57 steps of -0.5, or -28.5 degrees, and a
    // charge of 0 still gives 20 steps.
    m_motion.insert(m_motion.end(), static_cast<size_t>(std::max(0, percentage) + kTailExtra), kTailStep);
    m_motionIndex = 0;
    // Chosen once for each spin; without it the resting place would follow from the start angle
    // and the charge alone, apart from a thunder or bomb.
    m_offset = MxRandomMgr::GetInstance()->GetValueUnder(0, 360);
    m_spinning = true;
    m_result->setString("");
    // Stays off until EndSpinEvent, so the list and the mode cannot change while the wheel turns.
    EnableControl(false);
    PlayEffect(kSpin);
    ShowSystemMessage("", 0.0f, MSG_HIDE);
}

void MxRouletteScene::FrameMove()
{
    // An empty m_motion means no spin is under way, the usual case as this runs every frame.
    if (m_motion.empty())
        return;
    float rotation = m_wheel->getRotation() + m_motion[m_motionIndex];
    // Applies only if the spin, tail included, has more than 100 steps.
    if (m_motionIndex == kOffsetStep)
        rotation += static_cast<float>(m_offset);
    m_wheel->setRotation(Normalised(rotation));
    ++m_motionIndex;
    // Called on each step, so the pearl takes the colour of the sector passing under the pointer.
    SelectedColor();
    if (m_motionIndex < m_motion.size())
        return;
    // Emptying the list stops the stepping, while m_spinning stays set and keeps touches and
    // buttons blocked until EndSpinEvent.
    m_motion.clear();
    m_motionIndex = 0;
    switch (MxRandomMgr::GetInstance()->GetValue(0, 3))
    {
    case 0:
        // The jolt has the wheel from here on; its callback leads through FinishJolt to
        // EndSpinEvent, so the round ends once on each path.
        scheduleOnce([this](float) { m_jolt.Thunder(m_wheel, [this] { FinishJolt(); }); }, 0.5f, "thunder");
        break;
    case 1:
        scheduleOnce(
            [this](float) {
                EnableControl(false);
                m_jolt.Bomb(m_wheel, [this] { FinishJolt(); });
            },
            0.5f, "bomb");
        break;
    default:
        EndSpinEvent();
        break;
    }
}

void MxRouletteScene::EndSpinEvent()
{
    m_spinning = false;
    EnableControl(true);
    PlayEffect(kStop);
    // Must come before Autosave: WriteGame tells from the label's text whether a result is
    // showing.
    ShowResult();
    ShowSystemMessage(Text("ID_STR_TOUCH_ROULETTE"), 1.0f, MSG_BLINK);
    m_roundPlayed = true;
    Autosave();
}

void MxRouletteScene::ShowResult()
{
    // Leaves the label as it is when no item is under the pointer, as with an empty list.
    if (m_pointed < 0 || static_cast<size_t>(m_pointed) >= m_items.size())
        return;
    m_result->setString(m_items[static_cast<size_t>(m_pointed)]);
    const eng::Color3B colour = GetItemColor(m_pointed);
    // The darkest colours would vanish on the green table.
    const int light = colour.r + colour.g + colour.b;
    // Of the 18 colours only the first falls below the limit, with 136 + 0 + 21 = 157, and its
    // name is drawn in pale yellow instead.
    m_result->setColor(light < 250 ? eng::Color3B(255, 235, 160) : colour);
    // A pop still running from an earlier result would fight over the scale with the new one.
    m_result->stopAllActions();
    m_result->setScale(0.5f);
    m_result->runAction(eng::ease::backOut(eng::ScaleTo::create(0.4f, 1.0f)));
}

void MxRouletteScene::FinishJolt()
{
    // Brings the wheel back to a whole degree within 0..359 after the jolt: -30.7 is cut to -30
    // and becomes 330.
    const int whole = static_cast<int>(m_wheel->getRotation());
    m_wheel->setRotation(static_cast<float>(((whole % 360) + 360) % 360));
    // The jolt can leave another sector under the pointer, so it is worked out again before
    // EndSpinEvent shows the result.
    SelectedColor();
    EndSpinEvent();
}

void MxRouletteScene::EnableControl(bool enable)
{
    // Covers the tabs and the buttons marked locked in InitControl; the dimmed opacity shows that
    // they are off.
    for (eng::Button* button : m_controls)
    {
        button->setEnabled(enable);
        button->setOpacity(enable ? 255 : static_cast<uint8_t>(kDisabledOpacity));
    }
}

void MxRouletteScene::StarTouchEnd(eng::Node* star)
{
    // Growing and shrinking multiply floats, so the scale is set back to exactly 1.
    if (star)
        star->setScale(1.0f);
}

// --- modes

void MxRouletteScene::DoRoulette()
{
    PlayEffect(kClick);
    // Set before RenewGame, which picks wheel or stars by it. The wheel's rotation is kept, so it
    // returns as it was left.
    m_mode = MODE_ROULETTE;
    ShowSystemMessage(Text("ID_STR_TOUCH_ROULETTE"), 1.0f, MSG_BLINK);
    RenewGame(false);
    Autosave();
}

void MxRouletteScene::DoChoose()
{
    PlayEffect(kClick);
    m_mode = MODE_CHOOSE;
    m_result->setString("");
    ShowSystemMessage(Text("ID_STR_TOUCH_STAR"), 1.0f, MSG_BLINK);
    // Deals the stars anew even when this mode was already on, so pressing the button again
    // reshuffles them.
    RenewGame(false);
    Autosave();
}

void MxRouletteScene::DoReStart()
{
    PlayEffect(kClick);
    // Back to angle 0, where the pointer meets the start of the first sector.
    m_wheel->setRotation(0.0f);
    SelectedColor();
    m_result->setString("");
    // The opened stars are closed again but keep their places; only RenewGame deals new ones.
    for (int k = 0; k < STAR_COUNT; ++k)
        m_starName[k]->setVisible(false);
    Autosave();
}

// --- the round kept in the autosave

bool MxRouletteScene::WriteGame(MxSaveData& data) const
{
    stRouletteRound round;
    round.mode = m_mode;
    round.tab = m_tab;
    // Brings the angle into the range the save reader accepts, so that -90 is stored as 270.
    const double turn = std::fmod(static_cast<double>(m_wheel->getRotation()), 360.0);
    round.rotation = turn < 0.0 ? turn + 360.0 : turn;
    // A tiny negative turn plus 360 can round to 360, which the reader would reject.
    if (round.rotation >= 360.0)
        round.rotation = 0.0;
    round.resultShown = !m_result->getString().empty();
    round.starPlace = m_starPlace;
    for (int k = 0; k < STAR_COUNT; ++k)
        if (m_starName[k]->isVisible())
            round.openStars.push_back(k);
    MxRouletteSaveData::Write(round, data);
    return true;
}

bool MxRouletteScene::CheckGame(const MxSaveData& data, std::string& error) const
{
    stRouletteRound round;
    // The same checks as loading, into a round that is thrown away, so the scene itself does not
    // change.
    return MxRouletteSaveData::Read(data, round, error);
}

bool MxRouletteScene::LoadGame(const MxSaveData& data, std::string& error)
{
    stRouletteRound round;
    // The whole round is read before anything is touched, so a refused save leaves the current
    // game as it was.
    if (!MxRouletteSaveData::Read(data, round, error))
        return false;
    // Must precede ShowTab, whose RenewGame builds the wheel or the stars according to the mode.
    m_mode = round.mode;
    if (m_tabMark && m_tabButton[round.tab])
        m_tabMark->setPosition(m_tabButton[round.tab]->getPosition() + kTabMarkOffset);
    ShowTab(round.tab);
    // Nothing in ShowTab turns the wheel, so the saved angle is set here, and SelectedColor then
    // finds the sector that ShowResult names.
    m_wheel->setRotation(static_cast<float>(round.rotation));
    SelectedColor();
    m_result->setString("");
    // The save holds only that a result was showing; its text is derived again from the angle and
    // the tab's present list.
    if (m_mode == MODE_ROULETTE && round.resultShown)
        ShowResult();
    if (m_mode == MODE_CHOOSE && !round.starPlace.empty())
    {
        // Replaces the fresh shuffle ShowTab has just made, and PlaceStars moves the same stars to
        // their saved places.
        m_starPlace = round.starPlace;
        PlaceStars();
        for (int k : round.openStars)
            if (static_cast<size_t>(k) < std::min<size_t>(m_items.size(), STAR_COUNT))
                m_starName[k]->setVisible(true);
    }
    m_roundPlayed = true;
    return true;
}

// --- shared controls

// --- per frame

void MxRouletteScene::onEnter()
{
    MxGameScene::onEnter();
    // Asks for update on each frame, which is what drives the wheel.
    scheduleUpdate();
}

void MxRouletteScene::update(float dt)
{
    // About one motion step every 0.016 s, whatever the frame time.
    int steps = 0;
    // Runs at least one step and goes on until the steps cover dt: 0.05 s takes four, as three
    // cover only 0.048. It also ends when FrameMove empties m_motion, so a finished spin is not
    // stepped further in the same frame.
    do
    {
        FrameMove();
        ++steps;
    } while (!m_motion.empty() && dt - kStepSeconds * static_cast<float>(steps) > 0.0f);
}
