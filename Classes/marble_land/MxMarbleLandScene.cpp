#include "marble_land/MxMarbleLandScene.h"

#include "core/MxFactorySprite.h"
#include "core/MxMisc.h"
#include "core/MxOption.h"
#include "core/MxRandomMgr.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "core/MxStringMgr.h"
#include "marble_land/MxMarbleLandStartDlg.h"
#include "scene/MxMessageBox.h"
#include "scene/MxModalLayer.h"
#include "scene/MxRulePanel.h"
#include "scene/MxSaveLoadDlg.h"
#include "scene/MxSceneChange.h"
#include "scene/MxSceneSound.h"
#include "scene/MxSceneSprite.h"
#include "scene/MxSystemMessage.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/render/ProgressActions.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render3d/Model.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

MX_REGISTER_SCENE(MxMarbleLandScene, &MxMarbleLandScene::newScene)

namespace {

const char* const kSheet = "marble_land/marble_land.plist";
const char* const kFlagSheet = "marble_land/marble_land_flag.plist";
const char* const kSlotPrefix = "save_marbleland_slot";
const char* const kRuleFile = "data/marble_land_rule.txt";
const char* const kFont = "Arial";
const char* const kClick = "sound/click.wav";
const char* const kJump = "sound/jump.mp3";
const char* const kQuestion = "sound/question.mp3";
const char* const kDiceThrow = "sound/dice_throw.mp3";
const char* const kDiceEnd = "sound/dice_end.mp3";
const char* const kVictory = "sound/victory.mp3";
const char* const kAlert = "sound/alert2.mp3";
const char* const kAmbulance = "sound/ambulance.mp3";
const char* const kTrain = "sound/train.mp3";
const char* const kAirplane = "sound/airplane.mp3";
const char* const kSeagull = "sound/seagull.mp3";
const char* const kCoin = "sound/coin.mp3";
const char* const kBomb = "sound/bomb.mp3";
const char* const kDiceModel = "3d/dice.obj";
const char* const kDiceTexture = "3d/dice1.png";

const float g_one_jump_time = 0.4f;
const float kFigureScale = 0.7f;
const float kDiceScale = 50.0f;

const int kZTile = 2;
const int kZSign = 3;
const int kZPicture = 4;
const int kZMark = 5;
const int kZEvent = 6;
const int kZDisaster = 7;
const int kZDesign = 1;
const int kZPanel = 10;
const int kZSmoke = 20;
const int kZFigure = 24;
const int kZFlag = 27;
const int kZDice = 30;
const int kZGauge = 31;
const int kZCard = 40;
const int kZGameOver = 45;
const int kZGui = 50;
const int kZMessage = 60;
const int kZRulePanel = 70;

const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kGrey(100, 100, 100);
const eng::Color3B g_PlayerColor[] = {{0, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}};
const char* const g_FlagPicture[] = {"graphic/common/flag_green.png", "graphic/common/flag_blue.png",
                                     "graphic/common/flag_purple.png", "graphic/common/flag_sky.png"};
const char* const g_RankText[] = {"1st :", "2nd :", "3rd :", "4th :"};
const eng::Vec2 g_PanelPos[] = {{438.0f, -200.0f}, {-438.0f, -200.0f}, {-438.0f, 200.0f}, {438.0f, 200.0f}};
const float g_PanelRotation[] = {-90.0f, 90.0f, 90.0f, -90.0f};
const eng::Vec2 g_PlayerBoardPos[] = {{440.0f, -205.0f}, {-440.0f, -205.0f}, {-440.0f, 205.0f}, {440.0f, 205.0f}};
const eng::Vec2 g_DiceCorner[] = {{512.0f, -300.0f}, {-512.0f, -300.0f}, {-512.0f, 300.0f}, {512.0f, 300.0f}};
const eng::Vec2 g_ShareOffset[] = {{15.0f, 15.0f}, {15.0f, -15.0f}, {-15.0f, 15.0f}, {-15.0f, -15.0f}};
// Quarter turns about x, y, z that bring a face index to the top of the die model.
const int g_DiceRotation[6][3] = {{1, 2, 3}, {3, 1, 1}, {2, 4, 4}, {2, 2, 2}, {1, 3, 3}, {3, 2, 1}};
// Digit keys 0..9 fix the next pair of faces: totals 2 to 11.
const int g_ForceSelDiceIndex[][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5},
                                      {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};

const char* Text(const char* id)
{
    return MxStringMgr::GetInstance()->GetString(id);
}

// Fills the "%d" of a table text one by one; a table text is never used as a printf format.
std::string FormatInts(const std::string& text, std::initializer_list<int> values)
{
    std::string out;
    auto next = values.begin();
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 1 < text.size())
        {
            const char c = text[i + 1];
            if (text.compare(i, 4, "%02d") == 0 && next != values.end())
            {
                char padded[16];
                std::snprintf(padded, sizeof padded, "%02d", *next++);
                out += padded;
                i += 3;
                continue;
            }
            if (c == 'd' && next != values.end())
            {
                out += std::to_string(*next++);
                ++i;
                continue;
            }
            if (c == '%')
            {
                out += '%';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string Thousands(int value)
{
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

eng::Vec2 Centre()
{
    return MxMisc::GetDesignCenter();
}

bool IsTrainCode(int code)
{
    return code >= MARBLE_TRAIN1 && code <= MARBLE_TRAIN4;
}

} // namespace

eng::Ptr<MxMarbleLandScene> MxMarbleLandScene::create()
{
    eng::Ptr<MxMarbleLandScene> layer(new MxMarbleLandScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxMarbleLandScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

MxMarbleLandScene::~MxMarbleLandScene()
{
    eng::NotificationCenter::instance().removeAllObservers(this);
}

// --- geometry

eng::Vec2 MxMarbleLandScene::GetTilePosition(int tile)
{
    const eng::Vec2 c = Centre();
    tile = ((tile % MARBLE_TILE_COUNT) + MARBLE_TILE_COUNT) % MARBLE_TILE_COUNT;
    if (tile <= 11)
        return c + eng::Vec2(330.0f - 60.0f * tile, -270.0f);
    if (tile <= 19)
        return c + eng::Vec2(-330.0f, -270.0f + 60.0f * (tile - 11));
    if (tile <= 31)
        return c + eng::Vec2(-330.0f + 60.0f * (tile - 20), 270.0f);
    return c + eng::Vec2(330.0f, 270.0f - 60.0f * (tile - 31));
}

int MxMarbleLandScene::GetTileIndex(const eng::Vec2& point)
{
    for (int i = 0; i < MARBLE_TILE_COUNT; ++i)
    {
        const eng::Vec2 d = point - GetTilePosition(i);
        if (std::fabs(d.x) < 30.0f && std::fabs(d.y) < 30.0f)
            return i;
    }
    return -1;
}

float MxMarbleLandScene::GetLineRotation(int tile)
{
    switch (tile)
    {
    case MARBLE_TILE_START: return -45.0f;
    case MARBLE_TILE_AIRPORT: return 45.0f;
    case MARBLE_TILE_ISLAND: return 135.0f;
    case MARBLE_TILE_FUND: return 225.0f;
    default: break;
    }
    if (tile < 11)
        return 0.0f;
    if (tile < 20)
        return 90.0f;
    if (tile < 31)
        return 180.0f;
    return 270.0f;
}

static float GetSideRotation(int tile)
{
    if (tile < 11)
        return 0.0f;
    if (tile < 20)
        return 90.0f;
    if (tile < 31)
        return 180.0f;
    return 270.0f;
}

eng::Vec2 MxMarbleLandScene::GetSeatCorner(int seat) const
{
    return Centre() + g_DiceCorner[seat];
}

eng::Vec2 MxMarbleLandScene::GetFigurePosition(int /*seat*/, int tile) const
{
    return GetTilePosition(tile);
}

// --- building the screen

bool MxMarbleLandScene::Init()
{
    setName("MxMarbleLandScene");
    MxFactorySprite::GetInstance()->Clear();
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    m_sheet = frames.addSpriteFramesWithFile(kSheet);
    m_flagSheet = frames.addSpriteFramesWithFile(kFlagSheet);
    m_rule.Reset();
    auto board = eng::Node::create();
    board->setName("LayerMainBoard");
    addChild(board, 0);
    m_board = board.get();
    auto timer = eng::Node::create();
    timer->setName("Timer");
    addChild(timer, 0);
    m_timer = timer.get();
    InitListeners();
    InitTilePositionAndGrid();
    InitSprite();
    InitSpriteMarble();
    InitSpriteQuestionCard();
    InitSpriteNationCard(false);
    InitControl();
    InitQuestion();
    eng::NotificationCenter::instance().addObserver(this, MxModalLayer::NotificationName(),
                                                    [this](const std::string& text) { DoNotification(text); });
    m_observing = true;
    if (MxOption::GetInstance()->GetSoundVolume() > 0.0f)
        MxSceneSound::PrepareEffects({kAmbulance, kBomb, kJump, "sound/leveldown.mp3", "sound/levelup.mp3", kQuestion,
                                      "sound/question_move.mp3", "sound/throw.mp3", kDiceThrow, kDiceEnd, kVictory,
                                      "sound/bomb_fail.mp3", "sound/shield.mp3", kAlert, "sound/iya.mp3", kTrain,
                                      kAirplane, kSeagull, kCoin});
    return true;
}

void MxMarbleLandScene::InitListeners()
{
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    m_touchListener = eng::TouchListener::create();
    m_touchListener->onTouchBegan = [this](eng::Touch& touch) {
        OnTouchBegan(touch.getLocation());
        return true;
    };
    m_touchListener->onTouchEnded = [this](eng::Touch& touch) { OnTouchEnded(touch.getLocation()); };
    dispatcher.addListener(m_touchListener, this);

    m_keyListener = eng::KeyListener::create();
    m_keyListener->onKeyReleased = [this](eng::KeyCode key) {
        if (key == eng::KeyCode::Back)
        {
            DoToMain();
            return;
        }
        const int digit = eng::digitOfKey(key);
        if (digit >= 0 && digit <= 9)
            m_forceDice = digit;
    };
    dispatcher.addListener(m_keyListener, this);
}

void MxMarbleLandScene::InitTilePositionAndGrid()
{
    for (int i = 0; i < MARBLE_TILE_COUNT; ++i)
    {
        const std::string n = std::to_string(i);
        const eng::Vec2 at = GetTilePosition(i);
        eng::Sprite* base = MxSceneSprite::AddFrame(m_board, "ml_tile02.png", kZTile, at, 255);
        base->setName("Tile_" + n);
        base->setRotation(GetSideRotation(i));
        m_tileBase[i] = base;
        eng::Sprite* sign = MxSceneSprite::AddFrame(m_board, "ml_owner_sign.png", kZSign, at, 255);
        sign->setName("OwnerSign_" + n);
        sign->setRotation(GetSideRotation(i));
        m_tileSign[i] = sign;
        eng::Sprite* picture = MxSceneSprite::AddFrame(m_board, "ml_question.png", kZPicture, at, 255);
        picture->setName("TilePicture_" + n);
        m_tilePicture[i] = picture;
        eng::Sprite* city = MxSceneSprite::AddFrame(m_board, "ml_icon_city.png", kZMark, at + eng::Vec2(-14, -18), 255, 0.5f);
        city->setName("CityMark_" + n);
        eng::Sprite* village =
            MxSceneSprite::AddFrame(m_board, "ml_icon_village.png", kZMark, at + eng::Vec2(12, -18), 255, 0.5f);
        village->setName("VillageMark_" + n);
        auto cityCount = eng::Label::createWithTTF("", kFont, 13.0f);
        cityCount->setName("CityCount_" + n);
        cityCount->setPosition(at + eng::Vec2(-3, -20));
        m_board->addChild(cityCount, kZMark + 1);
        m_cityCount[i] = cityCount.get();
        auto villageCount = eng::Label::createWithTTF("", kFont, 13.0f);
        villageCount->setName("VillageCount_" + n);
        villageCount->setPosition(at + eng::Vec2(23, -20));
        m_board->addChild(villageCount, kZMark + 1);
        m_villageCount[i] = villageCount.get();
        eng::Sprite* event = MxSceneSprite::AddFrame(m_board, "ml_event_sign.png", kZEvent, at + eng::Vec2(0, 20), 0);
        event->setName("EventSign_" + n);
        m_tileEvent[i] = event;
        eng::Sprite* disaster = MxSceneSprite::AddFrame(m_board, "ml_event_earthquake.png", kZDisaster, at, 0, 0.6f);
        disaster->setName("Disaster_" + n);
        m_tileDisaster[i] = disaster;
        city->setVisible(false);
        village->setVisible(false);
    }
    RenewAllTiles();
}

void MxMarbleLandScene::InitSprite()
{
    const eng::Vec2 c = Centre();
    eng::Sprite* space = MxSceneSprite::AddPicture(m_board, "marble_land/earth_space.png", 0);
    space->setName("EarthSpace");
    space->setPosition(c);
    if (eng::Ptr<eng::Model> earth = eng::Model::create("marble_land/earth.c3b", "marble_land/earth_d.png"))
    {
        earth->setName("Earth");
        earth->setPosition(c + eng::Vec2(0, 20));
        earth->setScale(110.0f);
        earth->runAction(eng::RepeatForever::create(eng::RotateBy::create(20.0f, eng::Vec3(0, 360, 0))));
        m_board->addChild(earth, kZDesign);
    }
    eng::Sprite* design = MxSceneSprite::AddFrame(m_board, "ml_design01.png", kZDesign + 1, c + eng::Vec2(0, -150), 255);
    design->setName("Design");

    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        const std::string n = std::to_string(seat);
        MxChar& ch = m_char[seat];
        ch.color = g_PlayerColor[seat];
        eng::Sprite* panel = MxSceneSprite::AddFrame(m_board, "ml_player_board.png", kZPanel, c + g_PanelPos[seat], 255);
        panel->setName("PlayerBoard_" + n);
        panel->setRotation(g_PanelRotation[seat]);
        const eng::Vec2 p = c + g_PanelPos[seat];
        auto gold = eng::Label::createWithTTF("0", kFont, 18.0f);
        gold->setName("Gold_" + n);
        gold->setPosition(p + eng::Vec2(0, 40));
        gold->setColor(eng::Color3B(255, 230, 90));
        m_board->addChild(gold, kZPanel + 2);
        ch.goldLabel = gold.get();
        auto property = eng::Label::createWithTTF("0", kFont, 16.0f);
        property->setName("Property_" + n);
        property->setPosition(p + eng::Vec2(0, 15));
        m_board->addChild(property, kZPanel + 2);
        ch.propertyLabel = property.get();
        auto rank = eng::Label::createWithTTF("", kFont, 16.0f);
        rank->setName("Rank_" + n);
        rank->setPosition(p + eng::Vec2(0, -12));
        rank->setColor(ch.color);
        m_board->addChild(rank, kZPanel + 2);
        ch.rankLabel = rank.get();
        auto row = eng::Node::create();
        row->setName("HeldCards_" + n);
        row->setPosition(p + eng::Vec2(-36, -45));
        m_board->addChild(row, kZPanel + 2);
        ch.cardRow = row.get();
        ch.insolvency = MxSceneSprite::AddFrame(m_board, "ml_event_insolvency.png", kZPanel + 3, p, 0);
        ch.insolvency->setName("Insolvency_" + n);

        char frame[32];
        std::snprintf(frame, sizeof frame, "ml_player%d.png", seat + 1);
        ch.figure = MxSceneSprite::AddFrame(m_board, frame, kZFigure, GetTilePosition(0), 0, kFigureScale);
        ch.figure->setName("Figure_" + n);
        ch.figure->setCascadeOpacityEnabled(true);
        ch.cpu = MxSceneSprite::AddFrame(ch.figure, "ml_cpu.png", 2, eng::Vec2(40, 60), 255);
        ch.cpu->setName("CpuMark_" + n);
        ch.sleep = MxSceneSprite::AddFrame(ch.figure, "ml_sleep.png", 2, eng::Vec2(10, 64), 255);
        ch.sleep->setName("SleepMark_" + n);
        ch.injury = MxSceneSprite::AddFrame(ch.figure, "ml_injury.png", 2, eng::Vec2(30, 20), 255);
        ch.injury->setName("InjuryMark_" + n);
        ch.cpu->setVisible(false);
        ch.sleep->setVisible(false);
        ch.injury->setVisible(false);

        eng::Sprite* flag = MxSceneSprite::AddPicture(m_board, g_FlagPicture[seat], kZFlag);
        flag->setName("TurnFlag_" + n);
        flag->setScale(0.8f);
        flag->setRotation(90.0f);
        flag->setOpacity(0);
        flag->setPosition(c + eng::Vec2(440, 0));
        m_flag[seat] = flag;
    }
    eng::Sprite* flagBoard = MxSceneSprite::AddPicture(m_board, "graphic/common/flag_board.png", kZFlag - 1);
    flagBoard->setName("FlagBoard");
    flagBoard->setPosition(c - eng::Vec2(440, 0));
    flagBoard->setRotation(90.0f);
    flagBoard->setFlippedY(true);

    for (int i = 0; i < 2; ++i)
        if (eng::Ptr<eng::Model> die = eng::Model::create(kDiceModel, kDiceTexture))
        {
            die->setName("Dice" + std::to_string(i));
            die->setScale(kDiceScale);
            die->setPosition(c + eng::Vec2(0, i == 0 ? 40.0f : -40.0f));
            die->setRotation3D(eng::Vec3(static_cast<float>(g_DiceRotation[i][0]) * 90.0f,
                                         static_cast<float>(g_DiceRotation[i][1]) * 90.0f,
                                         static_cast<float>(g_DiceRotation[i][2]) * 90.0f));
            m_board->addChild(die, kZDice);
            m_diceModel[i] = die.get();
        }
    if (eng::Ptr<eng::Sprite> ring = eng::Sprite::createWithSpriteFrameName("Progress.png"))
    {
        eng::Ptr<eng::ProgressTimer> gauge = eng::ProgressTimer::create(ring.get());
        gauge->setName("DiceGauge");
        gauge->setType(eng::ProgressTimer::Type::Radial);
        gauge->setScale(2.0f);
        gauge->setOpacity(0);
        gauge->setPosition(c);
        m_board->addChild(gauge, kZGauge);
        m_gauge = gauge.get();
    }
    m_smoke = MxSceneSprite::AddFrame(m_board, "smoke.png", kZSmoke, c, 0);
    m_smoke->setName("Smoke");
    m_gameOver = MxSceneSprite::AddFrame(m_board, "game_over.png", kZGameOver, c, 0, 1.5f);
    m_gameOver->setName("GameOverMark");
}

void MxMarbleLandScene::InitSpriteMarble()
{
    RenewAllTiles();
}

void MxMarbleLandScene::InitSpriteQuestionCard()
{
    auto card = eng::Node::create();
    card->setName("QuestionCard");
    card->setPosition(Centre());
    card->setCascadeOpacityEnabled(true);
    card->setVisible(false);
    m_board->addChild(card, kZCard);
    m_questionCard = card.get();
    eng::Sprite* bg = MxSceneSprite::AddFrame(card.get(), "ml_card_bg.png", 0, eng::Vec2(0, 0), 255);
    bg->setName("QuestionCardBg");
    m_questionPicture = MxSceneSprite::AddFrame(card.get(), "ml_accident.png", 1, eng::Vec2(0, 0), 255);
    m_questionPicture->setName("QuestionCardPicture");
}

void MxMarbleLandScene::InitSpriteNationCard(bool show)
{
    auto card = eng::Node::create();
    card->setName("NationCard");
    card->setPosition(Centre());
    card->setVisible(show);
    m_board->addChild(card, kZCard);
    m_nationCard = card.get();
    eng::Sprite* bg = MxSceneSprite::AddFrame(card.get(), "ml_nation_card_bg.png", 0, eng::Vec2(0, 0), 255);
    bg->setName("NationCardBg");
    m_nationPicture = MxSceneSprite::AddFrame(card.get(), "ml_question.png", 1, eng::Vec2(-85, 150), 255);
    m_nationPicture->setName("NationCardPicture");
    auto title = eng::Label::createWithTTF("", kFont, 17.0f);
    title->setName("NationCardTitle");
    title->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    title->setPosition(eng::Vec2(-50, 150));
    title->setColor(eng::Color3B(60, 40, 20));
    card->addChild(title, 2);
    m_nationTitle = title.get();
    auto body = eng::Label::createWithTTF("", kFont, 14.0f);
    body->setName("NationCardBody");
    body->setMaxLineWidth(240.0f);
    body->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    body->setPosition(eng::Vec2(0, 115));
    body->setColor(eng::Color3B(40, 30, 20));
    card->addChild(body, 2);
    m_nationBody = body.get();
    const std::string base = "marble_land/btn_card_";
    m_btnClose = AddButton(card.get(), "ButtonCardClose", base + "close_normal.png", base + "close_press.png",
                           eng::Vec2(120, 175), &MxMarbleLandScene::DoCardClose);
    m_btnPurchase = AddButton(card.get(), "ButtonCardPurchase", base + "purchase_normal.png", base + "purchase_press.png",
                              eng::Vec2(0, -150), &MxMarbleLandScene::DoCardPurchase);
    m_btnVillage = AddButton(card.get(), "ButtonCardVillage", base + "village_purchase_normal.png",
                             base + "village_purchase_press.png", eng::Vec2(-80, -95), &MxMarbleLandScene::DoCardPurchaseVillage);
    m_btnCity = AddButton(card.get(), "ButtonCardCity", base + "city_purchase_normal.png", base + "city_purchase_press.png",
                          eng::Vec2(0, -95), &MxMarbleLandScene::DoCardPurchaseCity);
    m_btnCancel = AddButton(card.get(), "ButtonCardCancel", base + "cancel_normal.png", base + "cancel_press.png",
                            eng::Vec2(80, -95), &MxMarbleLandScene::DoCardCancel);
}

eng::Button* MxMarbleLandScene::AddButton(eng::Node* parent, const std::string& name, const std::string& normal,
                                          const std::string& pressed, const eng::Vec2& at,
                                          void (MxMarbleLandScene::*handler)())
{
    eng::Ptr<eng::Button> button = eng::Button::create(normal, pressed);
    if (!button)
        return nullptr;
    button->setName(name);
    button->setPosition(at);
    button->setCallback([this, handler](eng::Button*, eng::Button::TouchEvent event) {
        if (event == eng::Button::TouchEvent::Ended)
            (this->*handler)();
    });
    parent->addChild(button, 5);
    return button.get();
}

void MxMarbleLandScene::InitControl()
{
    const eng::Vec2 c = Centre();
    struct stControl
    {
        const char* name;
        const char* picture;
        float x, y;
        void (MxMarbleLandScene::*handler)();
    };
    const stControl controls[] = {
        {"ButtonRule", "rule", 410, -64, &MxMarbleLandScene::DoRuleDesc},
        {"ButtonToMain", "to_main", 474, -64, &MxMarbleLandScene::DoToMain},
        {"ButtonSave", "save", 410, 0, &MxMarbleLandScene::DoSave},
        {"ButtonLoad", "load", 474, 0, &MxMarbleLandScene::DoLoad},
        {"ButtonMute", "mute", 410, 64, &MxMarbleLandScene::DoMute},
        {"ButtonRestart", "restart", 474, 64, &MxMarbleLandScene::DoReStart},
    };
    auto gui = eng::Node::create();
    gui->setName("LayerGui");
    addChild(gui, kZGui);
    for (const stControl& control : controls)
    {
        const std::string picture = std::string("button/") + control.picture;
        eng::Button* button = AddButton(gui.get(), control.name, picture + "_normal.png", picture + "_press.png",
                                        c + eng::Vec2(control.x, control.y), control.handler);
        if (button && control.handler == &MxMarbleLandScene::DoMute)
        {
            m_muteIndicator = MxSceneSprite::AddFrame(gui.get(), "inform06.png", 6, button->getPosition(), 255);
            m_muteIndicator->setName("MuteIndicator");
            m_muteIndicator->setVisible(false);
        }
    }
    auto message = eng::Label::createWithTTF("", kFont, 26.0f);
    message->setName("SystemMessage");
    message->setOpacity(0);
    message->setPosition(c + eng::Vec2(0, 200));
    addChild(message, kZMessage);
    m_systemMessage = message.get();
    auto clock = eng::Label::createWithTTF("", kFont, 16.0f);
    clock->setName("Clock");
    clock->setPosition(c + eng::Vec2(442, 120));
    addChild(clock, kZMessage);
    m_clock = clock.get();
    char now[64];
    if (MxMisc::GetSystemTime(now, false))
        m_clock->setString(now);
    eng::Ptr<MxRulePanel> panel = MxRulePanel::create(kRuleFile);
    addChild(panel, kZRulePanel);
    m_rulePanel = panel.get();
}

void MxMarbleLandScene::InitQuestion()
{
    const Handler handlers[MARBLE_CARD_COUNT] = {
        &MxMarbleLandScene::QuestionAccident,     &MxMarbleLandScene::QuestionLottery,
        &MxMarbleLandScene::QuestionEscape,       &MxMarbleLandScene::QuestionDrift,
        &MxMarbleLandScene::QuestionTravel,       &MxMarbleLandScene::QuestionPenalty,
        &MxMarbleLandScene::QuestionMoveTwo,      &MxMarbleLandScene::QuestionMoveThree,
        &MxMarbleLandScene::QuestionBackTwo,      &MxMarbleLandScene::QuestionBackThree,
        &MxMarbleLandScene::QuestionFree1,        &MxMarbleLandScene::QuestionTax,
        &MxMarbleLandScene::QuestionNobelPrize,   &MxMarbleLandScene::QuestionTakeFund,
        &MxMarbleLandScene::QuestionAirplaneFree, &MxMarbleLandScene::QuestionEarthQuake,
        &MxMarbleLandScene::QuestionTyphoon,      &MxMarbleLandScene::QuestionAirplane,
        &MxMarbleLandScene::QuestionTrain1,       &MxMarbleLandScene::QuestionTrain2,
        &MxMarbleLandScene::QuestionTrain3,       &MxMarbleLandScene::QuestionTrain4,
        &MxMarbleLandScene::QuestionFree2,        &MxMarbleLandScene::QuestionContribution,
        &MxMarbleLandScene::QuestionHalfSale,     &MxMarbleLandScene::QuestionHarvest,
    };
    for (int i = 0; i < MARBLE_CARD_COUNT; ++i)
        m_question[g_mlCardName[i]] = handlers[i];
}

// --- tiles and labels

void MxMarbleLandScene::RenewTile(int tile)
{
    MxMarbleLandRule::stMarble* marble = m_rule.GetMarble(tile);
    if (!marble)
        return;
    if (!m_tilePicture[tile]->setSpriteFrame(marble->name))
        m_tilePicture[tile]->setSpriteFrame("ml_question.png");
    m_tilePicture[tile]->setScale(marble->code == MARBLE_NATION ? 0.75f : 0.9f);
    const int owner = marble->owner;
    m_tileSign[tile]->setColor(owner >= 1 && owner <= SEAT_COUNT ? m_char[owner - 1].color : kWhite);
    const MxMarbleLandRule::stNationCard* card = m_rule.GetNationCardFromTile(tile);
    const int cities = card ? card->cities : 0;
    const int villages = card ? card->villages : 0;
    m_cityCount[tile]->setString(cities > 0 ? std::to_string(cities) : "");
    m_villageCount[tile]->setString(villages > 0 ? std::to_string(villages) : "");
    if (eng::Node* mark = m_board->getChildByName("CityMark_" + std::to_string(tile)))
        mark->setVisible(cities > 0);
    if (eng::Node* mark = m_board->getChildByName("VillageMark_" + std::to_string(tile)))
        mark->setVisible(villages > 0);
}

void MxMarbleLandScene::RenewAllTiles()
{
    for (int i = 0; i < MARBLE_TILE_COUNT; ++i)
        RenewTile(i);
}

void MxMarbleLandScene::RenewHeldCards(int seat)
{
    MxChar& ch = m_char[seat];
    ch.cardRow->removeAllChildren();
    float x = 0.0f;
    for (MxMarbleLandRule::stCard* card : m_rule.GetOwnedCardVector(seat + 1))
    {
        eng::Sprite* mini = MxSceneSprite::AddFrame(ch.cardRow, card->miniName.c_str(), 1, eng::Vec2(x, 0), 255, 0.8f);
        mini->setName("HeldCard_" + card->name);
        x += 18.0f;
    }
}

void MxMarbleLandScene::RunEffectGold(int seat, int amount)
{
    if (amount == 0)
        return;
    MxChar& ch = m_char[seat];
    auto effect = eng::Label::createWithTTF((amount > 0 ? "+" : "") + std::to_string(amount), kFont, 22.0f);
    effect->setName("GoldEffect");
    effect->setColor(amount > 0 ? eng::Color3B(255, 230, 0) : eng::Color3B(255, 60, 60));
    effect->setPosition(ch.goldLabel->getPosition());
    m_board->addChild(effect, kZMessage);
    effect->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveBy::create(1.0f, eng::Vec2(0, 40)), eng::FadeOut::create(1.0f)),
        eng::RemoveSelf::create()));
}

void MxMarbleLandScene::RunEffectRestCounting(int seat, int rest)
{
    MxChar& ch = m_char[seat];
    auto effect = eng::Label::createWithTTF(std::to_string(rest), kFont, 30.0f);
    effect->setName("RestEffect");
    effect->setColor(eng::Color3B(255, 255, 255));
    effect->setPosition(ch.figure->getPosition() + eng::Vec2(0, 30));
    m_board->addChild(effect, kZMessage);
    effect->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(1.0f, 1.8f), eng::FadeOut::create(1.0f)), eng::RemoveSelf::create()));
}

void MxMarbleLandScene::ShowTileEvent(int tile, const char* picture)
{
    if (tile < 0 || tile >= MARBLE_TILE_COUNT)
        return;
    eng::Sprite* sign = m_tileEvent[tile];
    sign->stopAllActions();
    sign->setOpacity(255);
    sign->runAction(eng::Sequence::create(eng::DelayTime::create(10.0f), eng::FadeOut::create(0.2f)));
    if (picture)
    {
        eng::Sprite* disaster = m_tileDisaster[tile];
        disaster->stopAllActions();
        disaster->setSpriteFrame(picture);
        disaster->setOpacity(0);
        disaster->runAction(
            eng::Sequence::create(eng::FadeIn::create(0.5f), eng::DelayTime::create(5.0f), eng::FadeOut::create(0.5f)));
        return;
    }
    m_tileBase[tile]->stopAllActions();
    m_tileBase[tile]->runAction(eng::Repeat::create(
        eng::Sequence::create(eng::TintTo::create(1.0f, 100, 100, 100), eng::DelayTime::create(1.0f),
                              eng::TintTo::create(1.0f, 255, 255, 255))
            .get(),
        3));
}

void MxMarbleLandScene::MarbleBlink(bool on)
{
    for (int i = 0; i < MARBLE_TILE_COUNT; ++i)
    {
        const MxMarbleLandRule::stMarble* marble = m_rule.GetMarble(i);
        eng::Sprite* base = m_tileBase[i];
        if (!on || marble->code != MARBLE_NATION)
        {
            if (!on)
            {
                base->stopAllActions();
                base->setColor(kWhite);
            }
            continue;
        }
        base->stopAllActions();
        base->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::TintTo::create(0.2f, 100, 100, 100), eng::TintTo::create(1.8f, 255, 255, 255))
                .get()));
    }
}

void MxMarbleLandScene::ShowMessage(const std::string& text, float time)
{
    MxSystemMessage::Show(m_systemMessage, text, time, MxSystemMessage::SHOW_FADE);
}

bool MxMarbleLandScene::IsMuted() const
{
    return m_muteIndicator && m_muteIndicator->isVisible();
}

void MxMarbleLandScene::PlayEffect(const char* effect) const
{
    if (!IsMuted())
        eng::AudioEngine::instance().playEffect(effect);
}

void MxMarbleLandScene::Later(float seconds, std::function<void()> fn)
{
    m_timer->runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(fn))));
}

// --- showing and leaving

void MxMarbleLandScene::onEnter()
{
    eng::Layer::onEnter();
    scheduleUpdate();
    if (m_shown)
        return;
    m_shown = true;
    OpenStartDialog();
}

void MxMarbleLandScene::onExit()
{
    if (m_observing)
    {
        eng::NotificationCenter::instance().removeAllObservers(this);
        m_observing = false;
        MxSceneSound::ReleaseEffects({kAmbulance, kBomb, kJump, "sound/leveldown.mp3", "sound/levelup.mp3", kQuestion,
                                      "sound/question_move.mp3", "sound/throw.mp3", kDiceThrow, kDiceEnd, kVictory,
                                      "sound/bomb_fail.mp3", "sound/shield.mp3", kAlert, "sound/iya.mp3", kTrain,
                                      kAirplane, kSeagull, kCoin});
        eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
        if (m_sheet)
            frames.removeSpriteFramesFromFile(kSheet);
        if (m_flagSheet)
            frames.removeSpriteFramesFromFile(kFlagSheet);
        m_sheet = m_flagSheet = false;
    }
    eng::Layer::onExit();
}

void MxMarbleLandScene::update(float /*dt*/)
{
    char now[64];
    if (MxMisc::GetSystemTime(now, false) && m_clock->getString() != now)
        m_clock->setString(now);
}

void MxMarbleLandScene::OpenStartDialog()
{
    eng::Ptr<MxMarbleLandStartDlg> dialog = MxMarbleLandStartDlg::create(true, this);
    if (!dialog)
        return;
    addChild(dialog, Z_DIALOG);
    m_paused = true;
}

void MxMarbleLandScene::DoNotification(const std::string& text)
{
    if (text.compare(0, 10, "set_player") == 0)
    {
        int states[SEAT_COUNT + 1] = {};
        if (std::sscanf(text.c_str(), "set_player: %d,%d,%d,%d,%d", &states[0], &states[1], &states[2], &states[3],
                        &states[4]) == 5)
            SetStartPlayers(states);
    }
    else if (text == "start_cancel")
    {
        if (!m_cycle.IsEmpty())
            SetResumeGame();
        else if (isRunning())
        {
            MxSceneChange::LeaveForMainScene();
            return;
        }
    }
    else if (text == "goto_main_ok")
    {
        if (isRunning())
        {
            MxSceneChange::LeaveForMainScene();
        }
        return;
    }
    else if (text.compare(0, 13, "used_free_ok,") == 0 || text.compare(0, 13, "used_free_no,") == 0)
    {
        const bool use = text.compare(0, 13, "used_free_ok,") == 0;
        int seat = -1;
        char name[128] = {};
        if (std::sscanf(text.c_str() + 13, "%d,%127s", &seat, name) == 2 && seat == GetNowTurnPlayerIndex())
        {
            MxMarbleLandRule::stNationCard* card = m_rule.GetNationCard(std::string(name));
            MxMarbleLandRule::stCard* pass = m_rule.GetOwnedFreeCard(seat + 1);
            if (use && pass)
            {
                pass->holder = 0;
                RenewHeldCards(seat);
                ShowMessage(Text("ID_STR_USED_FREE_CARD"));
            }
            else if (card)
                ConsumeNationPassCost(seat, card);
            AfterLanding(1.0f);
        }
    }
    else if (text == "close_saveloaddlg")
    {
        for (eng::Model* die : m_diceModel)
            if (die)
                die->setVisible(true);
    }
    else if (MxSlotFile::IsSaveLoadCommand(text))
    {
        bool save = false;
        int slot = -1;
        std::string file;
        if (MxSlotFile::ParseSaveLoadCommand(text, kSlotPrefix, save, slot, file))
        {
            if (save)
                ExecuteSave(file, slot);
            else
                ExecuteLoad(file, slot);
        }
        for (eng::Model* die : m_diceModel)
            if (die)
                die->setVisible(true);
    }
    m_paused = false;
}

// --- a new game

void MxMarbleLandScene::SetStartPlayers(int* states)
{
    SetHideAllCard();
    SetGameOver(false);
    m_timer->stopAllActions();
    m_cycle.SetStartPlayers(states, SEAT_COUNT);
    const int gold = 500 + 100 * std::max(0, std::min(5, states[SEAT_COUNT]));
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        MxChar& ch = m_char[seat];
        const bool active = m_cycle.HasPlayer(seat);
        ch.figure->stopAllActions();
        ch.figure->resume();
        ch.figure->setOpacity(active ? 255 : 0);
        ch.figure->setVisible(active);
        ch.figure->setScale(kFigureScale);
        ch.figure->setRotation(GetLineRotation(0));
        ch.figure->setPosition(GetTilePosition(0));
        ch.gold = active ? gold : 0;
        ch.property = 0;
        ch.tile = ch.prevTile = 0;
        ch.steps = ch.rest = 0;
        ch.acting = ch.airplane = ch.injured = ch.freeAirplane = ch.bankrupt = false;
        ch.computer = m_cycle.IsComputer(seat);
        ch.cpu->stopAllActions();
        ch.cpu->setOpacity(255);
        ch.cpu->setVisible(ch.computer);
        ch.sleep->setVisible(false);
        ch.injury->setVisible(false);
        ch.insolvency->stopAllActions();
        ch.insolvency->setOpacity(0);
        ch.goldLabel->setVisible(active);
        ch.propertyLabel->setVisible(active);
        ch.rankLabel->setVisible(active);
        m_flag[seat]->stopAllActions();
        m_flag[seat]->resume();
        m_flag[seat]->setOpacity(0);
    }
    RestartGame();
    for (int seat : m_cycle.GetSeats())
        SetPlayerProperty(seat, true);
    RenewRank();
    RenewTrainRoad();
    m_flag[0]->setPosition(Centre() - eng::Vec2(440, 0));
    SetArrangePlayers(0);
    m_paused = false;
    NextTurnEvent(true);
    ShowMessage(Text("ID_MARBLE_LAND_START_INFO"), 1.0f);
}

void MxMarbleLandScene::RestartGame()
{
    m_rule.ClearMarble();
    m_rule.ClearCard();
    m_season = false;
    m_doubles = false;
    m_forceDice = -1;
    m_gaugeShown = false;
    m_cycle.SetTurn(0);
    MarbleBlink(false);
    RenewAllTiles();
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
        RenewHeldCards(seat);
}

// --- the turn

void MxMarbleLandScene::NextTurnEvent(bool /*newTurn*/)
{
    const int seat = GetNowTurnPlayerIndex();
    for (eng::Sprite* flag : m_flag)
    {
        flag->stopAllActions();
        flag->setOpacity(0);
    }
    if (seat < 0)
        return;
    if (m_char[seat].airplane)
    {
        MarbleBlink(true);
        ShowMessage(Text("ID_STR_SELECT_NATION"));
    }
    eng::Sprite* flag = m_flag[seat];
    const eng::Vec2 from = Centre() + eng::Vec2(440, 0);
    flag->setPosition(from);
    Later(0.5f, [this, flag, from] {
        MxTurnCycle::SlideFlag(flag, from, Centre() - eng::Vec2(440, 0), 0.5f, 0.5f, [this, flag] { TurnFlagFinish(flag); });
    });
}

void MxMarbleLandScene::TurnFlagFinish(eng::Node* /*flag*/)
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0 || IsGameOver())
        return;
    MxChar& ch = m_char[seat];
    if (!ch.computer)
        return;
    if (ch.airplane)
    {
        EventClickedMarbleFromAirplane(m_rule.GetAiAirplaneMarble(seat));
        return;
    }
    ch.acting = true;
    if (m_gauge)
    {
        m_gauge->stopAllActions();
        m_gauge->setPosition(Centre());
        m_gauge->setPercentage(static_cast<float>(MxRandomMgr::GetInstance()->GetValue(1, 99)));
        m_gauge->setOpacity(255);
    }
    DiceThrowBegin(Centre());
}

bool MxMarbleLandScene::CanThrow() const
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0 || m_paused || IsGameOver())
        return false;
    const MxChar& ch = m_char[seat];
    return !ch.computer && !ch.acting && !ch.airplane && !IsViewCard();
}

void MxMarbleLandScene::OnTouchBegan(const eng::Vec2& at)
{
    if (GetNowTurnPlayerIndex() < 0 || GetTileIndex(at) >= 0 || !CanThrow() || m_gaugeShown || !m_gauge)
        return;
    for (eng::Model* die : m_diceModel)
        if (die)
            die->setVisible(false);
    m_gaugeShown = true;
    m_gauge->stopAllActions();
    m_gauge->setPosition(at);
    m_gauge->setOpacity(255);
    m_gauge->runAction(eng::RepeatForever::create(eng::ProgressFromTo::create(2.0f, 0.0f, 100.0f).get()));
}

void MxMarbleLandScene::OnTouchEnded(const eng::Vec2& at)
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0 || m_paused)
        return;
    const int tile = GetTileIndex(at);
    if (tile >= 0 && !m_gaugeShown)
    {
        if (m_btnPurchase && m_btnPurchase->isVisibleInTree())
            return;
        const MxChar& ch = m_char[seat];
        if (ch.airplane && !ch.computer && !ch.acting && !IsGameOver())
            EventClickedMarbleFromAirplane(tile);
        else if (m_cardMode == CardMode::None || m_cardMode == CardMode::Inspect)
            EventClickedMarble(tile);
        return;
    }
    if (!m_gaugeShown)
        return;
    m_gaugeShown = false;
    if (!CanThrow())
        return;
    m_char[seat].acting = true;
    m_gauge->stopAllActions();
    DiceThrowBegin(at);
}

void MxMarbleLandScene::DiceThrowBegin(const eng::Vec2& /*at*/)
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0)
        return;
    PlayEffect(kDiceThrow);
    SetHideAllCard();
    const float gauge = m_gauge ? m_gauge->getPercentage() : 50.0f;
    if (m_forceDice >= 0)
    {
        m_dice[0] = g_ForceSelDiceIndex[m_forceDice][0];
        m_dice[1] = g_ForceSelDiceIndex[m_forceDice][1];
        m_forceDice = -1;
    }
    else
        for (int& face : m_dice)
            face = MxMarbleLandRule::GetDiceFace(static_cast<int>(gauge));
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    const eng::Vec2 corner = GetSeatCorner(seat);
    eng::Vec2 toward = Centre() - corner;
    const float length = std::sqrt(toward.x * toward.x + toward.y * toward.y);
    toward = eng::Vec2(toward.x * 300.0f / length, toward.y * 300.0f / length);
    for (int i = 0; i < 2; ++i)
    {
        eng::Model* die = m_diceModel[i];
        if (!die)
            continue;
        die->stopAllActions();
        die->setVisible(true);
        die->setRotation3D(eng::Vec3(0, 0, 0));
        die->setScale(kDiceScale);
        die->setPosition(corner);
        const int extra = random->GetValue(1, 7);
        const int* turn = g_DiceRotation[m_dice[i]];
        const eng::Vec3 by(90.0f * turn[0] + ((extra & 1) ? 360.0f : 0.0f), 90.0f * turn[1] + ((extra & 2) ? 360.0f : 0.0f),
                           90.0f * turn[2] + ((extra & 4) ? 360.0f : 0.0f));
        const eng::Vec2 end = corner + toward + eng::Vec2(0, i == 0 ? 40.0f : -40.0f);
        die->runAction(eng::Sequence::create(eng::ScaleTo::create(0.25f, kDiceScale * (1.5f + gauge / 20.0f)),
                                             eng::ScaleTo::create(0.25f, kDiceScale)));
        die->runAction(eng::RotateBy::create(1.0f, by));
        die->runAction(eng::JumpTo::create(1.0f, end, 50.0f, 3));
    }
    if (m_gauge)
        m_gauge->runAction(eng::FadeOut::create(1.0f));
    Later(1.0f, [this] { DiceThrowEnd(); });
}

void MxMarbleLandScene::DiceThrowEnd()
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0)
        return;
    PlayEffect(kDiceEnd);
    MxChar& ch = m_char[seat];
    m_doubles = m_dice[0] == m_dice[1];
    if (GetPropertyOfPlayer(seat) <= 0)
    {
        m_doubles = false;
        TurnFinish();
        return;
    }
    if (ch.rest > 0)
    {
        const bool moves = MxMarbleLandRule::CheckRestTurn(ch.rest, m_doubles);
        if (!moves)
        {
            RunEffectRestCounting(seat, ch.rest);
            if (ch.rest == 0)
            {
                ch.sleep->setVisible(false);
                ch.injured = false;
                ch.injury->setVisible(false);
            }
            m_doubles = false;
            Later(1.0f, [this] { TurnFinish(); });
            return;
        }
        ch.rest = 0;
        ch.sleep->setVisible(false);
        ch.injured = false;
        ch.injury->setVisible(false);
    }
    if (ch.rest == 0)
    {
        ch.injured = false;
        ch.injury->setVisible(false);
    }
    MoveFromDice(seat);
}

void MxMarbleLandScene::MoveFromDice(int seat)
{
    MxChar& ch = m_char[seat];
    ch.steps = m_dice[0] + 1 + m_dice[1] + 1;
    ch.prevTile = ch.tile;
    ch.figure->setLocalZOrder(kZFigure + 1);
    PlayerJumoMove(seat);
}

void MxMarbleLandScene::PlayerJumoMove(int seat)
{
    MxChar& ch = m_char[seat];
    if (ch.steps <= 0)
    {
        ch.figure->setRotation(GetLineRotation(ch.tile));
        ch.figure->setLocalZOrder(kZFigure);
        SetArrangePlayers(ch.tile);
        if (m_doubles)
        {
            TurnFinish();
            return;
        }
        EventMarble(ch.tile);
        return;
    }
    const int next = (ch.tile + 1) % MARBLE_TILE_COUNT;
    ch.figure->setRotation(GetSideRotation(next));
    ch.figure->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::JumpTo::create(g_one_jump_time, GetTilePosition(next), 30.0f, 1),
                           eng::Sequence::create(eng::ScaleTo::create(g_one_jump_time / 2, kFigureScale * 0.8f, kFigureScale * 1.3f),
                                                 eng::ScaleTo::create(g_one_jump_time / 2, kFigureScale))),
        eng::CallFunc::create([this, seat, next] {
            MxChar& c = m_char[seat];
            c.tile = next;
            --c.steps;
            m_smoke->stopAllActions();
            m_smoke->setPosition(GetTilePosition(next));
            m_smoke->setOpacity(255);
            m_smoke->setScale(1.0f);
            m_smoke->runAction(eng::Spawn::create(eng::ScaleBy::create(0.5f, 2.0f), eng::FadeOut::create(0.5f)));
            PlayEffect(kJump);
            m_tileBase[next]->runAction(
                eng::Sequence::create(eng::TintTo::create(0.2f, 100, 100, 100), eng::TintTo::create(1.8f, 255, 255, 255)));
            if (next == MARBLE_TILE_START)
            {
                ChangeGold(seat, MARBLE_START_BONUS);
                ShowMessage(FormatInts(Text("ID_STR_EVENT_START"), {MARBLE_START_BONUS}));
            }
            PlayerJumoMove(seat);
        })));
}

void MxMarbleLandScene::GotoMable(int seat, int tile)
{
    MxChar& ch = m_char[seat];
    ch.prevTile = ch.tile;
    ch.tile = tile;
    ch.figure->stopAllActions();
    ch.figure->setScale(kFigureScale);
    ch.figure->runAction(eng::Sequence::create(eng::MoveTo::create(0.5f, GetTilePosition(tile)),
                                               eng::CallFunc::create([this, seat, tile] {
                                                   MxChar& c = m_char[seat];
                                                   c.figure->setRotation(GetLineRotation(tile));
                                                   SetArrangePlayers(c.prevTile);
                                                   SetArrangePlayers(tile);
                                                   EventMarble(tile);
                                               })));
}

void MxMarbleLandScene::SetArrangePlayers(int tile)
{
    std::vector<int> sharing;
    for (int seat : m_cycle.GetSeats())
        if (!m_char[seat].bankrupt && m_char[seat].tile == tile)
            sharing.push_back(seat);
    if (sharing.size() == 1)
    {
        m_char[sharing[0]].figure->setPosition(GetTilePosition(tile));
        return;
    }
    const std::vector<int> seats = m_cycle.GetSeats();
    for (int seat : sharing)
        for (size_t k = 0; k < seats.size() && k < 4; ++k)
            if (seats[k] == seat)
                m_char[seat].figure->setPosition(GetTilePosition(tile) + g_ShareOffset[k]);
}

void MxMarbleLandScene::TurnFinish()
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat >= 0)
    {
        m_char[seat].acting = false;
        SetArrangePlayers(m_char[seat].tile);
    }
    SetHideAllCard();
    if (IsGameOver())
    {
        RenewRank();
        SetGameOver(true);
        return;
    }
    const bool again = m_doubles && seat >= 0 && GetPropertyOfPlayer(seat) > 0;
    m_doubles = false;
    if (!again)
        m_cycle.Advance([this](int next) { return GetPropertyOfPlayer(next) != 0; });
    RenewRank();
    NextTurnEvent(!again);
}

bool MxMarbleLandScene::IsGameOver() const
{
    if (m_cycle.IsEmpty())
        return false;
    std::vector<int> fortunes;
    for (int seat : m_cycle.GetSeats())
        fortunes.push_back(GetPropertyOfPlayer(seat));
    return MxMarbleLandRule::IsGameOver(fortunes);
}

void MxMarbleLandScene::SetGameOver(bool show)
{
    m_gameOver->stopAllActions();
    m_gameOver->setOpacity(0);
    if (!show)
        return;
    for (eng::Sprite* flag : m_flag)
    {
        flag->stopAllActions();
        flag->setOpacity(0);
    }
    PlayEffect(kVictory);
    m_gameOver->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeIn::create(1.0f), eng::DelayTime::create(1.0f), eng::FadeOut::create(1.0f)).get()));
    ShowMessage(Text("ID_STR_GAME_OVER"));
}

void MxMarbleLandScene::SetPauseGame()
{
    m_paused = true;
    m_timer->pause();
    for (const MxChar& ch : m_char)
        ch.figure->pause();
    for (eng::Sprite* flag : m_flag)
        flag->pause();
    for (eng::Model* die : m_diceModel)
        if (die)
            die->pause();
}

void MxMarbleLandScene::SetResumeGame()
{
    m_paused = false;
    m_timer->resume();
    for (const MxChar& ch : m_char)
        ch.figure->resume();
    for (eng::Sprite* flag : m_flag)
        flag->resume();
    for (eng::Model* die : m_diceModel)
        if (die)
        {
            die->resume();
            die->setVisible(true);
        }
    if (IsGameOver())
        SetGameOver(true);
}

// --- landing rules

void MxMarbleLandScene::AfterLanding(float delay)
{
    Later(delay, [this] { TurnFinish(); });
}

void MxMarbleLandScene::EventMarble(int tile)
{
    MxMarbleLandRule::stMarble* marble = m_rule.GetMarble(tile);
    if (!marble)
    {
        TurnFinish();
        return;
    }
    switch (marble->code)
    {
    case MARBLE_START: EventStart(); break;
    case MARBLE_ISLAND: EventIsland(); break;
    case MARBLE_FUND: EventFund(); break;
    case MARBLE_QUESTION: EventQuestion(); break;
    case MARBLE_AIRPORT: EventAirplane(); break;
    case MARBLE_NATION:
        if (m_char[GetNowTurnPlayerIndex()].computer)
            AiEventNation();
        else
            EventNation();
        break;
    default:
        if (IsTrainCode(marble->code))
            EventTrain();
        else
            TurnFinish();
        break;
    }
}

void MxMarbleLandScene::EventStart()
{
    TurnFinish();
}

void MxMarbleLandScene::EventIsland()
{
    const int seat = GetNowTurnPlayerIndex();
    MxChar& ch = m_char[seat];
    PlayEffect(kSeagull);
    if (MxMarbleLandRule::stCard* escape = m_rule.GetOwnedEscapeCard(seat + 1))
    {
        escape->holder = 0;
        RenewHeldCards(seat);
        ShowMessage(Text("ID_STR_UESD_ISLAND_ESCAPE"));
    }
    else
    {
        ch.rest = MARBLE_ISLAND_REST;
        ch.sleep->setVisible(true);
        ShowMessage(FormatInts(Text("ID_STR_EVENT_ISLAND"), {MARBLE_ISLAND_REST}));
    }
    AfterLanding(1.0f);
}

void MxMarbleLandScene::EventFund()
{
    const int seat = GetNowTurnPlayerIndex();
    m_fund += MARBLE_FUND_PAY;
    ShowMessage(FormatInts(Text("ID_ML_CARD_CONTRIBUTION"), {MARBLE_FUND_PAY}));
    ChangeGold(seat, -MARBLE_FUND_PAY);
    AfterLanding(1.0f);
}

void MxMarbleLandScene::EventAirplane()
{
    const int seat = GetNowTurnPlayerIndex();
    MxChar& ch = m_char[seat];
    PlayEffect(kAirplane);
    ch.airplane = true;
    MxMarbleLandRule::stMarble* airport = m_rule.GetMarble(MARBLE_TILE_AIRPORT);
    if (airport->owner != seat + 1)
    {
        const int fee = m_rule.GetFacilityFee(seat, MARBLE_TILE_AIRPORT, ch.freeAirplane);
        if (fee > 0 && airport->owner >= 1)
            ChangeGold(airport->owner - 1, fee);
        ChangeGold(seat, -fee);
        ch.freeAirplane = false;
        ShowMessage(FormatInts(Text("ID_STR_EVENT_AIRPORT"), {MARBLE_START_BONUS}));
    }
    AfterLanding(1.0f);
}

void MxMarbleLandScene::RenewTrainRoad()
{
    for (int station = 0; station < MARBLE_TRAIN_COUNT; ++station)
        m_trainRoad[station] = m_rule.GetTrainRoad(station);
}

void MxMarbleLandScene::EventTrain()
{
    const int seat = GetNowTurnPlayerIndex();
    MxChar& ch = m_char[seat];
    PlayEffect(kTrain);
    RenewTrainRoad();
    const MxMarbleLandRule::stMarble* station = m_rule.GetMarble(ch.tile);
    const int fee = m_rule.GetFacilityFee(seat, ch.tile, false);
    if (station->owner != seat + 1)
    {
        if (fee > 0 && station->owner >= 1)
            ChangeGold(station->owner - 1, fee);
        ChangeGold(seat, -fee);
    }
    if (GetPropertyOfPlayer(seat) <= 0)
    {
        AfterLanding(1.0f);
        return;
    }
    const int destination = m_trainRoad[station->code - MARBLE_TRAIN1];
    if (destination < 0)
    {
        AfterLanding(1.0f);
        return;
    }
    ch.prevTile = ch.tile;
    ch.tile = destination;
    ch.figure->runAction(eng::Sequence::create(eng::MoveTo::create(1.0f, GetTilePosition(destination)),
                                               eng::CallFunc::create([this, seat, destination] {
                                                   m_char[seat].figure->setRotation(GetLineRotation(destination));
                                                   SetArrangePlayers(m_char[seat].prevTile);
                                                   SetArrangePlayers(destination);
                                                   EventMarble(destination);
                                               })));
}

void MxMarbleLandScene::EventClickedMarble(int tile)
{
    SetHideAllCard();
    MxMarbleLandRule::stNationCard* card = m_rule.GetNationCardFromTile(tile);
    if (!card)
        return;
    ShowNationCard(card, CardMode::Inspect, Text("ID_NATION_COST_INFO"), -1);
    m_nationCard->setScale(0.3f);
    m_nationCard->runAction(eng::ScaleTo::create(0.2f, 1.0f));
}

void MxMarbleLandScene::EventClickedMarbleFromAirplane(int tile)
{
    const int seat = GetNowTurnPlayerIndex();
    const MxMarbleLandRule::stMarble* marble = m_rule.GetMarble(tile);
    if (seat < 0 || !marble || marble->code != MARBLE_NATION)
        return;
    MarbleBlink(false);
    MxChar& ch = m_char[seat];
    ch.acting = true;
    ch.airplane = false;
    m_doubles = false;
    ch.prevTile = ch.tile;
    ch.tile = tile;
    ch.figure->setRotation(GetLineRotation(tile));
    SetArrangePlayers(ch.prevTile);
    SetArrangePlayers(tile);
    EventMarble(tile);
}

void MxMarbleLandScene::RunCardFlyIn(eng::Node* card, int fromTile)
{
    card->stopAllActions();
    card->setOpacity(255);
    card->setVisible(true);
    if (fromTile < 0)
    {
        card->setPosition(Centre());
        card->setScale(1.0f);
        card->setRotation(0.0f);
        return;
    }
    card->setPosition(GetTilePosition(fromTile));
    card->setScale(0.3f);
    card->setRotation(0.0f);
    card->runAction(eng::RotateBy::create(0.5f, 720.0f));
    card->runAction(eng::ScaleTo::create(0.5f, 1.0f));
    card->runAction(eng::MoveTo::create(0.5f, Centre()));
}

void MxMarbleLandScene::ShowNationCard(MxMarbleLandRule::stNationCard* card, CardMode mode, const std::string& extra,
                                       int fromTile)
{
    m_openCard = card;
    m_cardMode = mode;
    g_PlusBuildCity = g_PlusBuildVillage = 0;
    m_nationPicture->setSpriteFrame(card->name);
    m_nationPicture->setScale(0.9f);
    char title[256];
    std::snprintf(title, sizeof title, "%s\n           %s:%d", Text(card->name.c_str()), Text("ID_MAX_BUILD"),
                  card->GetMaxBuild());
    m_nationTitle->setString(title);
    card->format = Text("ID_NATION_CARD_STRING");
    RenewNationCardText(extra);
    m_btnClose->setVisible(true);
    m_btnPurchase->setVisible(mode == CardMode::Buy || mode == CardMode::Build);
    m_btnVillage->setVisible(mode == CardMode::Build);
    m_btnCity->setVisible(mode == CardMode::Build);
    m_btnCity->setEnabled(m_season);
    m_btnCity->setOpacity(m_season ? 255 : 120);
    m_btnCancel->setVisible(mode == CardMode::Build);
    RunCardFlyIn(m_nationCard, fromTile);
}

void MxMarbleLandScene::RenewNationCardText(const std::string& extra)
{
    if (!m_openCard)
        return;
    m_openCard->Renew(extra, g_PlusBuildVillage, g_PlusBuildCity);
    m_nationBody->setString(m_openCard->description);
}

void MxMarbleLandScene::EventNation()
{
    const int seat = GetNowTurnPlayerIndex();
    MxChar& ch = m_char[seat];
    MxMarbleLandRule::stNationCard* card = m_rule.GetNationCardFromTile(ch.tile);
    if (!card)
    {
        TurnFinish();
        return;
    }
    if (card->owner == 0)
    {
        ShowNationCard(card, CardMode::Buy, "", ch.tile);
        return;
    }
    if (card->owner == seat + 1)
    {
        ShowNationCard(card, CardMode::Build, "", ch.tile);
        return;
    }
    const int toll = card->GetPassageCost();
    if (m_rule.GetOwnedFreeCard(seat + 1))
    {
        stMsgConfig config;
        config.title = Text("ml_free_1.png");
        char body[512];
        std::snprintf(body, sizeof body, "%s : %d Gold\n %s", Text("ID_PASSAGE_COST"), toll, Text("ID_STR_FREE_CARD_IS_USE"));
        config.text = body;
        config.size = eng::Size(384, 192);
        config.buttons = MxMessageBox::BUTTON_OK | MxMessageBox::BUTTON_NO;
        config.parent = this;
        char command[160];
        std::snprintf(command, sizeof command, "used_free_ok,%d,%s", seat, card->name.c_str());
        config.okCommand = command;
        std::snprintf(command, sizeof command, "used_free_no,%d,%s", seat, card->name.c_str());
        config.noCommand = command;
        if (eng::Ptr<MxMessageBox> box = MxMessageBox::create(config))
        {
            (getParent() ? getParent() : this)->addChild(box, MxMessageBox::Z_ORDER);
            return;
        }
    }
    ConsumeNationPassCost(seat, card);
    AfterLanding(1.0f);
}

void MxMarbleLandScene::AiEventNation()
{
    const int seat = GetNowTurnPlayerIndex();
    MxChar& ch = m_char[seat];
    MxMarbleLandRule::stNationCard* card = m_rule.GetNationCardFromTile(ch.tile);
    if (!card)
    {
        TurnFinish();
        return;
    }
    if (card->owner != 0 && card->owner != seat + 1)
    {
        MxMarbleLandRule::stCard* pass = m_rule.GetOwnedFreeCard(seat + 1);
        if (pass && MxMarbleLandRule::IsAiUseFreeCard(ch.gold, card->GetPassageCost()))
        {
            pass->holder = 0;
            RenewHeldCards(seat);
            ShowMessage(Text("ID_STR_USED_FREE_CARD"));
        }
        else
            ConsumeNationPassCost(seat, card);
    }
    else if (card->owner == seat + 1)
    {
        const int before = ch.gold;
        if (m_rule.AiBuildNation(seat, card, m_season, ch.gold))
            PlayEffect(kCoin);
        RunEffectGold(seat, ch.gold - before);
        RenewTile(ch.tile);
        SetPlayerProperty(seat, false);
    }
    else if (ch.gold >= card->landPrice)
    {
        const int before = ch.gold;
        if (m_rule.PurchaseNation(seat, card, ch.gold))
            PlayEffect(kCoin);
        RunEffectGold(seat, ch.gold - before);
        RenewTile(ch.tile);
        SetPlayerProperty(seat, false);
    }
    ShowNationCard(card, CardMode::Inspect, "", ch.tile);
    AfterLanding(1.5f);
}

// --- money

void MxMarbleLandScene::ChangeGold(int seat, int amount)
{
    if (seat < 0 || seat >= SEAT_COUNT || amount == 0)
        return;
    m_char[seat].gold += amount;
    RunEffectGold(seat, amount);
    SetPlayerProperty(seat, false);
}

void MxMarbleLandScene::ConsumeNationPassCost(int seat, MxMarbleLandRule::stNationCard* card)
{
    if (!card || card->owner < 1 || card->owner > SEAT_COUNT)
        return;
    const int owner = card->owner - 1;
    const int paid = m_rule.ConsumePassCost(seat, card, m_char[seat].gold, m_char[owner].gold);
    ShowMessage(std::string(Text("ID_PASSAGE_COST")) + " : " + std::to_string(paid));
    RunEffectGold(seat, -paid);
    RunEffectGold(owner, paid);
    SetPlayerProperty(seat, false);
    SetPlayerProperty(owner, false);
}

int MxMarbleLandScene::GetPropertyOfPlayer(int seat) const
{
    if (seat < 0 || seat >= SEAT_COUNT)
        return 0;
    return m_char[seat].gold + m_rule.GetPlayerNationProperty(seat);
}

void MxMarbleLandScene::SetPlayerProperty(int seat, bool quiet)
{
    if (seat < 0 || seat >= SEAT_COUNT)
        return;
    MxChar& ch = m_char[seat];
    if (!quiet)
    {
        for (int tile : m_rule.SettleDebt(seat, ch.gold))
        {
            RenewTile(tile);
            ShowTileEvent(tile, nullptr);
        }
        if (!ch.bankrupt && m_cycle.HasPlayer(seat) && m_rule.IsBankrupt(seat, ch.gold))
            Bankrupt(seat);
    }
    ch.property = m_rule.GetPlayerNationProperty(seat);
    ch.goldLabel->setString(Thousands(ch.gold));
    ch.propertyLabel->setString(Thousands(ch.property));
    RenewHeldCards(seat);
    CheckBuildSeason();
}

void MxMarbleLandScene::Bankrupt(int seat)
{
    MxChar& ch = m_char[seat];
    ch.gold = 0;
    ch.bankrupt = true;
    ch.insolvency->stopAllActions();
    ch.insolvency->runAction(eng::FadeIn::create(1.0f));
    ch.injury->setVisible(false);
    ch.sleep->setVisible(false);
    ch.figure->stopAllActions();
    ch.figure->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f),
                                               eng::MoveTo::create(0.5f, Centre() + g_PlayerBoardPos[seat]),
                                               eng::DelayTime::create(2.0f), eng::FadeOut::create(0.5f)));
    ch.cpu->runAction(eng::Sequence::create(eng::DelayTime::create(3.5f), eng::FadeOut::create(0.5f)));
    m_rule.ReleasePlayer(seat);
    RenewAllTiles();
    RenewHeldCards(seat);
    PlayEffect(kBomb);
}

void MxMarbleLandScene::CheckBuildSeason()
{
    if (m_season || !m_rule.IsAllNationOwned())
        return;
    m_season = true;
    ShowMessage(Text("ID_STR_BUILD_SEASON"));
}

void MxMarbleLandScene::RenewRank()
{
    std::vector<std::pair<int, int>> order;
    for (int seat : m_cycle.GetSeats())
        order.emplace_back(seat, GetPropertyOfPlayer(seat));
    std::stable_sort(order.begin(), order.end(), MxMarbleLandRule::CompareProperty);
    for (size_t k = 0; k < order.size() && k < 4; ++k)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%s %d", g_RankText[k], order[k].second);
        m_char[order[k].first].rankLabel->setString(text);
    }
}

// --- the nation card's buttons

bool MxMarbleLandScene::IsViewCard() const
{
    return (m_nationCard && m_nationCard->isVisible()) || (m_questionCard && m_questionCard->isVisible());
}

void MxMarbleLandScene::SetHideAllCard()
{
    m_nationCard->stopAllActions();
    m_nationCard->setVisible(false);
    m_questionCard->stopAllActions();
    m_questionCard->setVisible(false);
    m_openCard = nullptr;
    m_cardMode = CardMode::None;
}

void MxMarbleLandScene::DoCardPurchase()
{
    const int seat = GetNowTurnPlayerIndex();
    MxMarbleLandRule::stNationCard* card = m_openCard;
    if (seat < 0 || !card || m_char[seat].computer)
        return;
    MxChar& ch = m_char[seat];
    const int before = ch.gold;
    if (m_cardMode == CardMode::Buy)
    {
        if (!m_rule.PurchaseNation(seat, card, ch.gold))
        {
            ShowMessage(Text("ID_STR_LACK_GOLD"));
            return;
        }
    }
    else if (m_cardMode == CardMode::Build)
    {
        if (g_PlusBuildCity + g_PlusBuildVillage == 0)
        {
            DoCardClose();
            return;
        }
        if (!m_rule.PurchaseBuilding(seat, card, g_PlusBuildVillage, g_PlusBuildCity, m_season, ch.gold))
        {
            ShowMessage(Text("ID_STR_LACK_GOLD"));
            return;
        }
    }
    else
        return;
    PlayEffect(kCoin);
    RunEffectGold(seat, ch.gold - before);
    RenewTile(card->tile);
    SetPlayerProperty(seat, false);
    SetHideAllCard();
    TurnFinish();
}

void MxMarbleLandScene::DoCardPurchaseVillage()
{
    if (m_cardMode != CardMode::Build || !m_openCard)
        return;
    if (!MxMarbleLandRule::IsEnableBuild(m_openCard, g_PlusBuildVillage, g_PlusBuildCity))
    {
        ShowMessage(Text("ID_STR_FULL_BUILD"));
        return;
    }
    ++g_PlusBuildVillage;
    RenewNationCardText("");
}

void MxMarbleLandScene::DoCardPurchaseCity()
{
    if (m_cardMode != CardMode::Build || !m_openCard || !m_season)
        return;
    if (!MxMarbleLandRule::IsEnableBuild(m_openCard, g_PlusBuildVillage, g_PlusBuildCity))
    {
        ShowMessage(Text("ID_STR_FULL_BUILD"));
        return;
    }
    ++g_PlusBuildCity;
    RenewNationCardText("");
}

void MxMarbleLandScene::DoCardCancel()
{
    const int seat = GetNowTurnPlayerIndex();
    if (m_cardMode != CardMode::Build || !m_openCard || seat < 0)
        return;
    const int refund = MxMarbleLandRule::DemolishBuilding(m_openCard);
    g_PlusBuildCity = g_PlusBuildVillage = 0;
    ChangeGold(seat, refund);
    RenewTile(m_openCard->tile);
    RenewNationCardText("");
}

void MxMarbleLandScene::DoCardClose()
{
    const CardMode mode = m_cardMode;
    SetHideAllCard();
    if (mode == CardMode::Buy || mode == CardMode::Build)
        TurnFinish();
}

// --- question cards

void MxMarbleLandScene::EventQuestion()
{
    const int seat = GetNowTurnPlayerIndex();
    PlayEffect(kQuestion);
    MxMarbleLandRule::stCard* card = m_rule.PopCard();
    if (!card)
    {
        TurnFinish();
        return;
    }
    // The airport and station cards share their names with the tiles; their faces are kept apart.
    if (!m_questionPicture->setSpriteFrame("card_" + card->name))
        m_questionPicture->setSpriteFrame(card->name);
    RunCardFlyIn(m_questionCard, m_char[seat].tile);
    Later(2.0f, [this, card] { RunQuestion(card); });
}

void MxMarbleLandScene::RunQuestion(MxMarbleLandRule::stCard* card)
{
    const int seat = GetNowTurnPlayerIndex();
    m_questionCard->runAction(
        eng::Sequence::create(eng::FadeOut::create(0.5f), eng::CallFunc::create([this] { m_questionCard->setVisible(false); })));
    const auto handler = m_question.find(card->name);
    if (seat < 0 || handler == m_question.end())
    {
        AfterLanding(0.5f);
        return;
    }
    (this->*handler->second)(seat);
}

void MxMarbleLandScene::HoldCard(int seat, int card)
{
    if (MxMarbleLandRule::stCard* held = m_rule.GetCard(card))
        held->holder = static_cast<uint8_t>(seat + 1);
    RenewHeldCards(seat);
}

void MxMarbleLandScene::BuyFacility(int seat, int card)
{
    MxChar& ch = m_char[seat];
    const int before = ch.gold;
    if (!m_rule.PurchaseFacility(seat, m_rule.GetCard(card), ch.gold))
    {
        ShowMessage(Text("ID_STR_LACK_GOLD"));
        AfterLanding(1.0f);
        return;
    }
    PlayEffect(kCoin);
    RunEffectGold(seat, ch.gold - before);
    RenewAllTiles();
    SetPlayerProperty(seat, false);
    AfterLanding(1.0f);
}

void MxMarbleLandScene::QuestionAccident(int seat)
{
    MxChar& ch = m_char[seat];
    ShowMessage(FormatInts(Text("ID_ML_CARD_ACCIDENT"), {MARBLE_ACCIDENT_PAY}), 3.0f);
    PlayEffect(kAmbulance);
    ch.rest = MARBLE_ACCIDENT_REST;
    ch.injured = true;
    ch.injury->setVisible(true);
    ChangeGold(seat, -MARBLE_ACCIDENT_PAY);
    AfterLanding(1.0f);
}

void MxMarbleLandScene::QuestionLottery(int seat)
{
    ShowMessage(FormatInts(Text("ID_ML_CARD_LOTTERY"), {MARBLE_LOTTERY_GAIN}), 3.0f);
    ChangeGold(seat, MARBLE_LOTTERY_GAIN);
    AfterLanding(1.0f);
}

void MxMarbleLandScene::QuestionEscape(int seat)
{
    ShowMessage(Text("ID_ML_CARD_ESCAPE"), 3.0f);
    HoldCard(seat, ML_CARD_ESCAPE);
    AfterLanding(1.0f);
}

void MxMarbleLandScene::QuestionDrift(int seat)
{
    ShowMessage(Text("ID_ML_CARD_DRIFT"), 3.0f);
    GotoMable(seat, MARBLE_TILE_ISLAND);
}

void MxMarbleLandScene::QuestionTravel(int seat)
{
    ShowMessage(Text("ID_ML_CARD_TRAVEL"), 3.0f);
    GotoMable(seat, m_rule.GetIndexRandomNationMarble());
}

void MxMarbleLandScene::QuestionPenalty(int seat)
{
    ShowMessage(FormatInts(Text("ID_ML_CARD_PENALTY"), {MARBLE_PENALTY_PAY}), 3.0f);
    ChangeGold(seat, -MARBLE_PENALTY_PAY);
    AfterLanding(1.0f);
}

void MxMarbleLandScene::QuestionMoveTwo(int seat)
{
    ShowMessage(Text("ID_ML_CARD_MOVE_TWO"), 3.0f);
    GotoMable(seat, MxMarbleLandRule::GetNextTile(m_char[seat].tile, 2));
}

void MxMarbleLandScene::QuestionMoveThree(int seat)
{
    ShowMessage(Text("ID_ML_CARD_MOVE_THREE"), 3.0f);
    GotoMable(seat, MxMarbleLandRule::GetNextTile(m_char[seat].tile, 3));
}

void MxMarbleLandScene::QuestionBackTwo(int seat)
{
    ShowMessage(Text("ID_ML_CARD_BACK_TWO"), 3.0f);
    GotoMable(seat, MxMarbleLandRule::GetNextTile(m_char[seat].tile, -2));
}

void MxMarbleLandScene::QuestionBackThree(int seat)
{
    ShowMessage(Text("ID_ML_CARD_BACK_THREE"), 3.0f);
    GotoMable(seat, MxMarbleLandRule::GetNextTile(m_char[seat].tile, -3));
}

void MxMarbleLandScene::QuestionFree1(int seat)
{
    ShowMessage(Text("ID_ML_CARD_FREE1"), 3.0f);
    HoldCard(seat, ML_CARD_FREE1);
    AfterLanding(1.0f);
}

void MxMarbleLandScene::QuestionFree2(int seat)
{
    ShowMessage(Text("ID_ML_CARD_FREE1"), 3.0f);
    HoldCard(seat, ML_CARD_FREE2);
    AfterLanding(1.0f);
}

void MxMarbleLandScene::QuestionTax(int seat)
{
    ShowMessage(FormatInts(Text("ID_ML_CARD_TAX"), {MARBLE_TAX_PER_CITY, MARBLE_TAX_PER_VILLAGE}), 3.0f);
    ChangeGold(seat, -m_rule.GetTaxAmount(seat + 1));
    AfterLanding(1.0f);
}

void MxMarbleLandScene::QuestionNobelPrize(int seat)
{
    ShowMessage(FormatInts(Text("ID_ML_CARD_NOBEL_PRIZE"), {MARBLE_NOBEL_PRIZE_GAIN}), 3.0f);
    ChangeGold(seat, MARBLE_NOBEL_PRIZE_GAIN);
    AfterLanding(1.0f);
}

void MxMarbleLandScene::QuestionTakeFund(int seat)
{
    ShowMessage(FormatInts(Text("ID_ML_CARD_TAKE_PUND"), {MARBLE_TAKE_FUND_MAX}), 3.0f);
    ChangeGold(seat, MxMarbleLandRule::TakeFund(m_fund));
    AfterLanding(1.0f);
}

void MxMarbleLandScene::QuestionAirplaneFree(int seat)
{
    ShowMessage(Text("ID_ML_CARD_AIRPLANE_FREE"), 3.0f);
    m_char[seat].freeAirplane = true;
    GotoMable(seat, MARBLE_TILE_AIRPORT);
}

void MxMarbleLandScene::Disaster(const char* picture)
{
    PlayEffect(kAlert);
    for (int tile : m_rule.ApplyDisaster())
    {
        RenewTile(tile);
        ShowTileEvent(tile, picture);
    }
    for (int seat : m_cycle.GetSeats())
        SetPlayerProperty(seat, false);
    AfterLanding(1.0f);
}

void MxMarbleLandScene::QuestionEarthQuake(int /*seat*/)
{
    ShowMessage(Text("ID_ML_CARD_EARTH_QUAKE"), 3.0f);
    Disaster("ml_event_earthquake.png");
}

void MxMarbleLandScene::QuestionTyphoon(int /*seat*/)
{
    ShowMessage(Text("ID_ML_CARD_TYPHOON"), 3.0f);
    Disaster("ml_event_typhoon.png");
}

void MxMarbleLandScene::QuestionAirplane(int seat)
{
    ShowMessage(Text("ID_ML_CARD_AIRPLANE"), 3.0f);
    BuyFacility(seat, ML_CARD_AIRPLANE);
}

void MxMarbleLandScene::QuestionTrain1(int seat)
{
    ShowMessage(Text("ID_ML_CARD_TRAIN1"), 3.0f);
    BuyFacility(seat, ML_CARD_TRAIN1);
}

void MxMarbleLandScene::QuestionTrain2(int seat)
{
    ShowMessage(Text("ID_ML_CARD_TRAIN2"), 3.0f);
    BuyFacility(seat, ML_CARD_TRAIN2);
}

void MxMarbleLandScene::QuestionTrain3(int seat)
{
    ShowMessage(Text("ID_ML_CARD_TRAIN3"), 3.0f);
    BuyFacility(seat, ML_CARD_TRAIN3);
}

void MxMarbleLandScene::QuestionTrain4(int seat)
{
    ShowMessage(Text("ID_ML_CARD_TRAIN4"), 3.0f);
    BuyFacility(seat, ML_CARD_TRAIN4);
}

void MxMarbleLandScene::QuestionContribution(int seat)
{
    ShowMessage(FormatInts(Text("ID_ML_CARD_CONTRIBUTION"), {MARBLE_CONTRIBUTION_PAY}), 3.0f);
    m_fund += MARBLE_CONTRIBUTION_PAY;
    ChangeGold(seat, -MARBLE_CONTRIBUTION_PAY);
    AfterLanding(1.0f);
}

void MxMarbleLandScene::QuestionHalfSale(int seat)
{
    ShowMessage(Text("ID_ML_CARD_HALF_SALE"), 3.0f);
    int tile = -1;
    const int amount = m_rule.SellHalfNation(seat, tile);
    if (tile >= 0)
    {
        RenewTile(tile);
        ShowTileEvent(tile, nullptr);
        ChangeGold(seat, amount);
        SetPlayerProperty(seat, false);
    }
    AfterLanding(1.0f);
}

void MxMarbleLandScene::QuestionHarvest(int seat)
{
    ShowMessage(FormatInts(Text("ID_ML_CARD_HARVEST"), {MARBLE_HARVEST_PER_VILLAGE}), 3.0f);
    ChangeGold(seat, m_rule.GetHarvestAmount(seat + 1));
    AfterLanding(1.0f);
}

// --- controls

void MxMarbleLandScene::DoMute()
{
    PlayEffect(kClick);
    MxSceneSound::ToggleMute(m_muteIndicator);
}

void MxMarbleLandScene::DoRuleDesc()
{
    PlayEffect(kClick);
    m_rulePanel->Toggle();
}

void MxMarbleLandScene::DoToMain()
{
    PlayEffect(kClick);
    MxMessageBox::AskToMain(this, false);
}

void MxMarbleLandScene::DoReStart()
{
    PlayEffect(kClick);
    OpenStartDialog();
    SetPauseGame();
}

void MxMarbleLandScene::OpenSaveLoadDialog(bool save)
{
    PlayEffect(kClick);
    const int seat = GetNowTurnPlayerIndex();
    if (seat >= 0 && (m_char[seat].computer || m_char[seat].acting))
    {
        ShowMessage(Text("ID_STR_ENABLE_PLAYER_TURN"));
        return;
    }
    eng::Ptr<MxSaveLoadDlg> dialog = MxSaveLoadDlg::create(this, save, kSlotPrefix);
    if (!dialog)
        return;
    for (eng::Model* die : m_diceModel)
        if (die)
            die->setVisible(false);
    (getParent() ? getParent() : this)->addChild(dialog, Z_DIALOG);
    m_paused = true;
}

void MxMarbleLandScene::DoSave()
{
    OpenSaveLoadDialog(true);
}

void MxMarbleLandScene::DoLoad()
{
    OpenSaveLoadDialog(false);
}

// --- saved games

void MxMarbleLandScene::ExecuteSave(const std::string& fileName, int slot)
{
    eng::ValueMap values;
    values["time"] = m_clock->getString();
    values["turn"] = static_cast<long long>(m_cycle.GetTurn());
    values["season"] = m_season ? 1 : 0;
    values["fund"] = m_fund;
    char text[512];
    eng::ValueVector marbles;
    for (int i = 0; i < MARBLE_TILE_COUNT; ++i)
    {
        const MxMarbleLandRule::stMarble* marble = m_rule.GetMarble(i);
        std::snprintf(text, sizeof text, "%d,%d,%s", marble->owner, marble->code, marble->name.c_str());
        marbles.emplace_back(std::string(text));
    }
    values["marble"] = marbles;
    eng::ValueVector cards;
    for (int i = 0; i < MARBLE_CARD_COUNT; ++i)
    {
        const MxMarbleLandRule::stCard* card = m_rule.GetCard(i);
        std::snprintf(text, sizeof text, "%d, %s", card->holder, card->name.c_str());
        cards.emplace_back(std::string(text));
    }
    values["question_card"] = cards;
    eng::ValueVector nations;
    for (int i = 0; i < MARBLE_NATION_COUNT; ++i)
    {
        const MxMarbleLandRule::stNationCard* n = m_rule.GetNationCard(i);
        std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%s", n->owner, n->tile, n->cities, n->villages,
                      n->landPrice, n->cityPrice, n->villagePrice, n->landToll, n->cityToll, n->villageToll,
                      n->name.c_str());
        nations.emplace_back(std::string(text));
    }
    values["nation_card"] = nations;
    eng::ValueVector players;
    for (const auto& entry : m_cycle.GetPlayers())
    {
        const MxChar& ch = m_char[entry.first];
        std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d,%d", entry.first, entry.second, ch.tile, ch.gold, ch.rest,
                      ch.injured ? 1 : 0, ch.freeAirplane ? 1 : 0, ch.airplane ? 1 : 0);
        players.emplace_back(std::string(text));
    }
    values["player"] = players;
    MxSlotFile::Write(fileName, values);
    ShowMessage(FormatInts(Text("ID_SAVE_SLOT"), {slot}), 3.0f);
}

void MxMarbleLandScene::ExecuteLoad(const std::string& fileName, int slot)
{
    eng::ValueMap values;
    if (!MxSlotFile::IsExist(fileName) || !MxSlotFile::Read(fileName, values))
        return;
    const eng::ValueVector none;
    const auto list = [&values, &none](const char* key) -> const eng::ValueVector& {
        const auto found = values.find(key);
        return found == values.end() ? none : found->second.asValueVector();
    };
    const auto number = [&values](const char* key) {
        const auto found = values.find(key);
        return found == values.end() ? 0 : found->second.asInt();
    };
    // Every line is checked before anything is changed, so a damaged file leaves the game as it was.
    const eng::ValueVector& marbles = list("marble");
    const eng::ValueVector& cards = list("question_card");
    const eng::ValueVector& nations = list("nation_card");
    const eng::ValueVector& players = list("player");
    if (marbles.size() != MARBLE_TILE_COUNT || cards.size() != MARBLE_CARD_COUNT || nations.size() != MARBLE_NATION_COUNT)
        return;
    struct stTile
    {
        int owner, code;
        char name[128];
    };
    std::vector<stTile> tiles(MARBLE_TILE_COUNT);
    for (int i = 0; i < MARBLE_TILE_COUNT; ++i)
        if (std::sscanf(marbles[i].asString().c_str(), "%d,%d,%127s", &tiles[i].owner, &tiles[i].code, tiles[i].name) != 3 ||
            tiles[i].owner < 0 || tiles[i].owner > SEAT_COUNT)
            return;
    std::vector<MxMarbleLandRule::stNationCard> loaded(MARBLE_NATION_COUNT);
    for (int i = 0; i < MARBLE_NATION_COUNT; ++i)
    {
        int owner = 0;
        char name[128] = {};
        MxMarbleLandRule::stNationCard& n = loaded[i];
        if (std::sscanf(nations[i].asString().c_str(), "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%127s", &owner, &n.tile, &n.cities,
                        &n.villages, &n.landPrice, &n.cityPrice, &n.villagePrice, &n.landToll, &n.cityToll,
                        &n.villageToll, name) != 11 ||
            owner < 0 || owner > SEAT_COUNT || n.tile < 0 || n.tile >= MARBLE_TILE_COUNT)
            return;
        n.owner = static_cast<uint8_t>(owner);
        n.name = name;
    }
    SetHideAllCard();
    SetGameOver(false);
    MarbleBlink(false);
    m_timer->stopAllActions();
    m_cycle.Clear();
    m_cycle.SetTurn(static_cast<unsigned int>(std::max(0, number("turn"))));
    m_season = number("season") != 0;
    m_fund = number("fund");
    for (int i = 0; i < MARBLE_CARD_COUNT; ++i)
    {
        int holder = 0;
        if (std::sscanf(cards[i].asString().c_str(), "%d", &holder) == 1 && holder >= 0 && holder <= SEAT_COUNT)
            m_rule.GetCard(i)->holder = static_cast<uint8_t>(holder);
    }
    m_rule.ShuffleCard();
    for (int i = 0; i < MARBLE_NATION_COUNT; ++i)
    {
        MxMarbleLandRule::stNationCard* n = m_rule.GetNationCard(i);
        const std::string format = n->format;
        *n = loaded[i];
        n->format = format;
    }
    for (int i = 0; i < MARBLE_TILE_COUNT; ++i)
    {
        MxMarbleLandRule::stMarble* marble = m_rule.GetMarble(i);
        marble->owner = static_cast<uint8_t>(tiles[i].owner);
        marble->code = static_cast<uint8_t>(tiles[i].code);
        marble->name = tiles[i].name;
    }
    m_rule.RenewNameKey();
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        MxChar& ch = m_char[seat];
        ch.figure->stopAllActions();
        ch.figure->setVisible(false);
        ch.goldLabel->setVisible(false);
        ch.propertyLabel->setVisible(false);
        ch.rankLabel->setVisible(false);
        ch.insolvency->setOpacity(0);
        ch.cpu->setVisible(false);
        ch.gold = 0;
        ch.bankrupt = false;
    }
    for (const eng::Value& entry : players)
    {
        int seat = -1, state = 0, tile = 0, gold = 0, rest = 0, injured = 0, freeAirplane = 0, airplane = 0;
        if (std::sscanf(entry.asString().c_str(), "%d,%d,%d,%d,%d,%d,%d,%d", &seat, &state, &tile, &gold, &rest, &injured,
                        &freeAirplane, &airplane) != 8 ||
            tile < 0 || tile >= MARBLE_TILE_COUNT || rest < 0 || !m_cycle.AddPlayer(seat, state))
            continue;
        MxChar& ch = m_char[seat];
        ch.computer = state == MxTurnCycle::STATE_CPU;
        ch.tile = ch.prevTile = tile;
        ch.gold = gold;
        ch.rest = rest;
        ch.steps = 0;
        ch.acting = false;
        ch.injured = injured != 0;
        ch.freeAirplane = freeAirplane != 0;
        ch.airplane = airplane != 0;
        ch.figure->setVisible(true);
        ch.figure->setOpacity(255);
        ch.figure->setScale(kFigureScale);
        ch.figure->setRotation(GetLineRotation(tile));
        ch.cpu->setOpacity(255);
        ch.cpu->setVisible(ch.computer);
        ch.sleep->setVisible(rest > 0 && !ch.injured);
        ch.injury->setVisible(ch.injured);
        ch.goldLabel->setVisible(true);
        ch.propertyLabel->setVisible(true);
        ch.rankLabel->setVisible(true);
    }
    RenewAllTiles();
    for (int seat : m_cycle.GetSeats())
    {
        MxChar& ch = m_char[seat];
        SetPlayerProperty(seat, true);
        SetArrangePlayers(ch.tile);
        if (GetPropertyOfPlayer(seat) <= 0)
        {
            ch.bankrupt = true;
            ch.figure->setVisible(false);
            ch.cpu->setVisible(false);
            ch.insolvency->setOpacity(255);
        }
    }
    RenewRank();
    RenewTrainRoad();
    m_paused = false;
    if (IsGameOver())
        SetGameOver(true);
    else
        NextTurnEvent(true);
    ShowMessage(FormatInts(Text("ID_LOAD_SLOT"), {slot}), 3.0f);
}
