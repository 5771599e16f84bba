#include "bull/MxBullScene.h"

#include "core/MxMisc.h"
#include "core/MxOption.h"
#include "core/MxRandomMgr.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "core/MxStringMgr.h"
#include "bull/MxBullStartDlg.h"
#include "scene/MxMessageBox.h"
#include "scene/MxModalLayer.h"
#include "scene/MxRulePanel.h"
#include "scene/MxSaveLoadDlg.h"
#include "scene/MxSceneChange.h"
#include "scene/MxSceneSound.h"
#include "scene/MxSceneSprite.h"
#include "scene/MxSystemMessage.h"

#include "engine/actions/EaseActions.h"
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
#include <cstdio>

MX_REGISTER_SCENE(MxBullScene, &MxBullScene::newScene)

int g_ForceStick = -1;

namespace {

const char* const kSheet = "bull/bull.plist";
const char* const kSlotPrefix = "save_bull_slot";
const char* const kRuleFile = "data/bull_rule.txt";
const char* const kFont = "Arial";
const char* const kTock = "sound/tock.wav";
const char* const kClick = "sound/click.wav";
const char* const kLock = "sound/lock.wav";
const char* const kStickThrow = "sound/stick_throw.mp3";
const char* const kThrow = "sound/throw.mp3";
const char* const kJump = "sound/jump.mp3";
const char* const kVictory = "sound/victory.mp3";
const char* const kPunch = "sound/punch.mp3";
const char* const g_Animal[] = {"sound/pig.mp3", "sound/dog.mp3", "sound/cow.mp3", "sound/horse.mp3"};
#define BULL_EFFECTS                                                                                          \
    {                                                                                                         \
        kTock, kClick, kLock, kStickThrow, kThrow, kJump, kVictory, "sound/cow.mp3", "sound/dog.mp3",        \
            "sound/horse.mp3", "sound/pig.mp3", kPunch                                                        \
    }

const eng::Vec2 kCentre(512.0f, 300.0f);
const eng::Vec2 g_SeatPlace[] = {{405.0f, -95.0f}, {405.0f, 175.0f}, {-405.0f, 175.0f}, {-405.0f, -95.0f}};
const eng::Vec2 g_HomeOffset[] = {{-35.0f, 35.0f}, {35.0f, 35.0f}, {-35.0f, -35.0f}, {35.0f, -35.0f}};
const eng::Vec2 g_SignPlace[] = {{-342.0f, -264.0f}, {-470.0f, -200.0f}, {-406.0f, -200.0f},
                                 {-342.0f, -200.0f}, {-470.0f, -264.0f}, {-406.0f, -264.0f}};
const char* const g_SignName[] = {"back_do", "do", "gae", "gul", "youx", "mo"};
const char* const g_MarkName[] = {"back_do", "do", "gae", "gul", "yut", "mo"};
const eng::Color3B g_SeatColour[] = {{0, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}};
const char* const g_UnitPicture[] = {"graphic/common/unit_green.png", "graphic/common/unit_blue.png",
                                     "graphic/common/unit_purple.png", "graphic/common/unit_sky.png"};
const char* const g_FlagPicture[] = {"graphic/common/flag_green.png", "graphic/common/flag_blue.png",
                                     "graphic/common/flag_purple.png", "graphic/common/flag_sky.png"};
const char* const g_TurnText[] = {"ID_STR_TURN_GREEN", "ID_STR_TURN_BLUE", "ID_STR_TURN_PURPLE", "ID_STR_TURN_SKY"};
const char* const g_RankText[] = {"1st", "2nd", "3rd", "4th"};
const eng::Vec2 kFlagFrom(512.0f, 640.0f);
const eng::Vec2 kFlagTo(512.0f, 572.0f);

const int kZBoard = 1, kZTarget = 5, kZUnit = 11, kZMoving = 15, kZRing = 12, kZEffect = 20, kZStick = 25,
          kZMark = 30, kZGui = 35, kZMessage = 40, kZRulePanel = 50;

struct stButton
{
    const char* name;
    const char* picture;
    float x, y;
    void (MxBullScene::*handler)();
};
const stButton g_Buttons[] = {
    {"ButtonRule", "rule", 342, 8, &MxBullScene::DoRuleDesc},   {"ButtonToMain", "to_main", 342, 72, &MxBullScene::DoToMain},
    {"ButtonSave", "save", 406, 8, &MxBullScene::DoSave},       {"ButtonLoad", "load", 406, 72, &MxBullScene::DoLoad},
    {"ButtonMute", "mute", 470, 8, &MxBullScene::DoMute},       {"ButtonRestart", "restart", 470, 72, &MxBullScene::DoReStart},
};

const char* Text(const char* id)
{
    return MxStringMgr::GetInstance()->GetString(id);
}

std::string SlotText(const char* id, int slot)
{
    const std::string format = Text(id);
    const size_t at = format.find('%');
    if (at == std::string::npos || format.find('%', at + 1) != std::string::npos || format.compare(at, 4, "%02d") != 0)
        return format + " " + std::to_string(slot);
    char text[512];
    std::snprintf(text, sizeof text, format.c_str(), slot);
    return text;
}

eng::Label* AddLabel(eng::Node* parent, const std::string& text, float size, int z)
{
    eng::Ptr<eng::Label> label = eng::Label::createWithTTF(text, kFont, size);
    parent->addChild(label, z);
    return label.get();
}

} // namespace

eng::Ptr<MxBullScene> MxBullScene::create()
{
    eng::Ptr<MxBullScene> layer(new MxBullScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxBullScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

MxBullScene::~MxBullScene()
{
    eng::NotificationCenter::instance().removeAllObservers(this);
}

eng::Vec2 MxBullScene::PointPosition(int point)
{
    if (point < 0 || point >= BULL_POINT_COUNT)
        return kCentre;
    return kCentre + eng::Vec2(static_cast<float>(g_BullPointPosition[point][0]),
                               static_cast<float>(g_BullPointPosition[point][1]));
}

eng::Vec2 MxBullScene::SeatPlace(int seat)
{
    return kCentre + g_SeatPlace[seat >= 0 && seat < SEAT_COUNT ? seat : 0];
}

eng::Vec2 MxBullScene::HomeOf(const MxChar& piece) const
{
    return SeatPlace(piece.seat) + g_HomeOffset[piece.index];
}

bool MxBullScene::Init()
{
    setName("MxBullScene");
    m_sheet = eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    InitSprites();
    InitButtons();
    InitLabels();
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    m_touchListener = eng::TouchListener::create();
    m_touchListener->onTouchBegan = [this](eng::Touch& touch) {
        if (m_paused || m_moveTime || IsGameOver() || m_busy || m_throwsLeft <= 0 || m_gauge->isVisible())
            return true;
        const int seat = GetNowTurnPlayerIndex();
        if (seat < 0 || m_cycle.IsComputer(seat))
            return true;
        m_gauge->setPosition(convertToNodeSpace(touch.getLocation()));
        m_gauge->setVisible(true);
        m_gauge->setOpacity(255);
        m_gauge->setPercentage(0.0f);
        m_gauge->runAction(eng::RepeatForever::create(eng::ProgressFromTo::create(2.0f, 0.0f, 100.0f)));
        ShowStick(true);
        const float xs[] = {-30.0f, -10.0f, 10.0f, 30.0f};
        for (int k = 0; k < 4; ++k)
            if (m_stick[k])
            {
                m_stick[k]->stopAllActions();
                m_stick[k]->setPosition(SeatPlace(seat) + eng::Vec2(xs[k], 0.0f));
                m_stick[k]->setRotation3D(eng::Vec3(0.0f, 0.0f, 0.0f));
                m_stick[k]->setScale(3.0f);
            }
        return true;
    };
    m_touchListener->onTouchEnded = [this](eng::Touch& touch) {
        if (m_paused || IsGameOver())
            return;
        if (m_moveTime && !m_busy)
        {
            const eng::Vec2 at = convertToNodeSpace(touch.getLocation());
            if (!SelMovePoint(at))
                UnitSelectEffect(at);
            return;
        }
        if (m_gauge->isVisible() && !m_busy)
            StickThrowBegin(SeatPlace(GetNowTurnPlayerIndex()));
    };
    dispatcher.addListener(m_touchListener, this);
    m_keyListener = eng::KeyListener::create();
    m_keyListener->onKeyReleased = [this](eng::KeyCode key) {
        if (key == eng::KeyCode::Back)
            DoToMain();
        const int digit = static_cast<int>(key) - static_cast<int>(eng::KeyCode::Digit0);
        if (digit >= 0 && digit < BULL_RESULT_COUNT)
            g_ForceStick = digit;
    };
    dispatcher.addListener(m_keyListener, this);
    eng::NotificationCenter::instance().addObserver(this, MxModalLayer::NotificationName(),
                                                    [this](const std::string& text) { DoNotification(text); });
    m_observing = true;
    if (MxOption::GetInstance()->GetSoundVolume() > 0.0f)
        MxSceneSound::PrepareEffects(BULL_EFFECTS);
    ClearGame();
    return true;
}

void MxBullScene::InitSprites()
{
    eng::Sprite* board = MxSceneSprite::AddPicture(this, "graphic/bull/board.png", kZBoard);
    board->setName("Board");
    board->setPosition(kCentre);
    const char* const seasons[] = {"graphic/bull/spring.png", "graphic/bull/summer.png", "graphic/bull/autumn.png",
                                   "graphic/bull/winter.png"};
    const eng::Vec2 seasonAt[] = {{-100, 100}, {100, 100}, {100, -100}, {-100, -100}};
    for (int k = 0; k < 4; ++k)
    {
        eng::Sprite* season = MxSceneSprite::AddFrame(this, seasons[k], kZBoard + 1, kCentre, 150);
        season->setPosition(kCentre + seasonAt[k]);
        season->setOpacity(150);
        season->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::TintTo::create(4.0f, 90, 90, 90), eng::TintTo::create(4.0f, 255, 255, 255))));
    }
    for (int p = 0; p < BULL_POINT_COUNT; ++p)
    {
        m_target[p] = MxSceneSprite::AddPicture(this, "graphic/common/move_target.png", kZTarget);
        m_target[p]->setName("Target_" + std::to_string(p));
        m_target[p]->setPosition(PointPosition(p));
        m_target[p]->setVisible(false);
    }
    eng::Sprite* goal = MxSceneSprite::AddPicture(this, "graphic/bull/move_goal.png", kZBoard + 2);
    goal->setPosition(kCentre + eng::Vec2(360.0f, -250.0f));
    const char* const signs[] = {"graphic/bull/sign_start.png", "graphic/bull/sign_arrived.png"};
    const eng::Vec2 signAt[] = {{250.0f, -170.0f}, {360.0f, -270.0f}};
    for (int k = 0; k < 2; ++k)
    {
        eng::Sprite* sign = MxSceneSprite::AddPicture(this, signs[k], kZBoard + 3);
        sign->setPosition(kCentre + signAt[k]);
        sign->setScale(0.7f);
        sign->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(1.0f, 0.8f), eng::ScaleTo::create(1.0f, 0.7f))));
    }
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        eng::Sprite* plate = MxSceneSprite::AddPicture(this, "graphic/bull/unit_board.png", kZBoard + 2);
        plate->setPosition(SeatPlace(seat));
        plate->setColor(g_SeatColour[seat]);
        for (int k = 0; k < BULL_PIECE_COUNT; ++k)
        {
            MxChar& piece = m_char[seat][k];
            piece.seat = seat;
            piece.index = k;
            piece.sprite = MxSceneSprite::AddPicture(this, g_UnitPicture[seat], kZUnit);
            piece.sprite->setName("Unit_" + std::to_string(seat) + "_" + std::to_string(k));
            piece.sprite->setScale(0.6f);
            piece.cpu = MxSceneSprite::AddPicture(piece.sprite, "graphic/common/unit_cpu.png", 2);
            piece.cpu->setPosition(32.0f, 10.0f);
            piece.active = MxSceneSprite::AddPicture(piece.sprite, "graphic/common/unit_active.png", 1);
            piece.active->setName("Active_" + std::to_string(seat) + "_" + std::to_string(k));
            piece.active->setPosition(32.0f, 32.0f);
            piece.active->runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, 360.0f)));
        }
        eng::Sprite* flag = MxSceneSprite::AddPicture(this, g_FlagPicture[seat], kZGui + 1);
        flag->setName("TurnFlag_" + std::to_string(seat));
        flag->setOpacity(0);
        m_flag[seat] = flag;
    }
    eng::Sprite* flagBoard = MxSceneSprite::AddPicture(this, "graphic/common/flag_board.png", kZGui);
    flagBoard->setPosition(kFlagTo);
    for (int r = 0; r < BULL_RESULT_COUNT; ++r)
    {
        const std::string base = std::string("graphic/bull/sign_") + g_SignName[r];
        eng::Sprite* off = MxSceneSprite::AddPicture(this, (base + "_off.png").c_str(), kZGui);
        off->setPosition(kCentre + g_SignPlace[r]);
        m_signOn[r] = MxSceneSprite::AddPicture(this, (base + ".png").c_str(), kZGui + 1);
        m_signOn[r]->setName(std::string("Sign_") + g_SignName[r]);
        m_signOn[r]->setPosition(kCentre + g_SignPlace[r]);
        m_signCount[r] = AddLabel(this, "", 22.0f, kZGui + 2);
        m_signCount[r]->setName(std::string("SignCount_") + g_SignName[r]);
        m_signCount[r]->setPosition(kCentre + g_SignPlace[r] + eng::Vec2(18.0f, -18.0f));
        m_resultMark[r] = MxSceneSprite::AddPicture(this, (std::string("graphic/bull/mark_") + g_MarkName[r] + ".png").c_str(), kZMark);
        m_resultMark[r]->setName(std::string("ResultMark_") + g_MarkName[r]);
        m_resultMark[r]->setOpacity(0);
    }
    m_oneMore = MxSceneSprite::AddPicture(this, "graphic/bull/mark_onemoretime.png", kZMark);
    m_arrivedMark = MxSceneSprite::AddPicture(this, "graphic/bull/mark_arrived.png", kZMark);
    m_completeMark = MxSceneSprite::AddPicture(this, "graphic/bull/mark_complete.png", kZMark);
    for (eng::Sprite* mark : {m_oneMore, m_arrivedMark, m_completeMark})
    {
        mark->setPosition(kCentre + eng::Vec2(0.0f, 150.0f));
        mark->setOpacity(0);
    }
    m_oneMore->setName("MarkOneMoreTime");
    m_ring = MxSceneSprite::AddFrame(this, "selected.png", kZRing, kCentre, 255, 1.3f);
    m_ring->setName("SelectRing");
    m_ring->setVisible(false);
    m_ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, 360.0f)));
    m_smoke = MxSceneSprite::AddFrame(this, "smoke.png", kZEffect, kCentre, 0);
    m_collision = MxSceneSprite::AddFrame(this, "collision.png", kZEffect, kCentre, 0);
    m_gameOver = MxSceneSprite::AddFrame(this, "game_over.png", kZMark, kCentre + eng::Vec2(0.0f, 100.0f), 0, 1.5f);
    m_gameOver->setName("GameOverMark");

    eng::Ptr<eng::Sprite> gaugeSprite = eng::Sprite::createWithSpriteFrameName("Progress.png");
    if (!gaugeSprite)
        gaugeSprite = eng::Sprite::create();
    eng::Ptr<eng::ProgressTimer> gauge = eng::ProgressTimer::create(gaugeSprite.get());
    gauge->setType(eng::ProgressTimer::Type::Radial);
    gauge->setName("Gauge");
    gauge->setVisible(false);
    addChild(gauge, kZStick + 1);
    m_gauge = gauge.get();
    for (int k = 0; k < 4; ++k)
    {
        eng::Ptr<eng::Model> stick = eng::Model::create("3d/stick.obj", k == 0 ? "3d/stick_b.png" : "3d/stick.png");
        if (!stick)
            continue;
        stick->setName("Stick_" + std::to_string(k));
        stick->setScale(7.0f);
        stick->setVisible(false);
        addChild(stick, kZStick);
        m_stick[k] = stick.get();
    }
}

void MxBullScene::InitButtons()
{
    for (const stButton& entry : g_Buttons)
    {
        const std::string base = std::string("button/") + entry.picture;
        eng::Ptr<eng::Button> button = eng::Button::create(base + "_normal.png", base + "_press.png");
        button->setName(entry.name);
        button->setPosition(kCentre + eng::Vec2(entry.x, entry.y));
        const auto handler = entry.handler;
        button->setCallback([this, handler](eng::Button*, eng::Button::TouchEvent event) {
            if (event == eng::Button::TouchEvent::Ended)
                (this->*handler)();
        });
        addChild(button, kZGui);
        if (handler == &MxBullScene::DoMute)
        {
            m_muteIndicator = MxSceneSprite::AddFrame(this, "inform06.png", kZGui + 1, button->getPosition(), 255);
            m_muteIndicator->setName("MuteIndicator");
            m_muteIndicator->setVisible(false);
        }
    }
}

void MxBullScene::InitLabels()
{
    for (int k = 0; k < SEAT_COUNT; ++k)
    {
        eng::Ptr<eng::Label> rank = eng::Label::createWithBMFont("fonts/boundsTestFont.fnt", g_RankText[k]);
        if (!rank)
            rank = eng::Label::createWithTTF(g_RankText[k], kFont, 30.0f);
        rank->setName(std::string("RankMark_") + g_RankText[k]);
        rank->setVisible(false);
        addChild(rank, kZMark);
        m_rankMark[k] = rank.get();
    }
    m_systemMessage = AddLabel(this, "", 32.0f, kZMessage);
    m_systemMessage->setName("SystemMessage");
    m_systemMessage->setOpacity(0);
    m_clock = AddLabel(this, "", 18.0f, kZMessage);
    m_clock->setName("Clock");
    m_clock->setPosition(kCentre + eng::Vec2(406.0f, 270.0f));
    eng::Ptr<MxRulePanel> panel = MxRulePanel::create(kRuleFile);
    addChild(panel, kZRulePanel);
    m_rulePanel = panel.get();
}

void MxBullScene::onEnter()
{
    eng::Layer::onEnter();
    scheduleUpdate();
    if (m_shown)
        return;
    m_shown = true;
    OpenStartDialog();
}

void MxBullScene::onExit()
{
    ShowStick(false);
    if (m_observing)
    {
        eng::NotificationCenter::instance().removeAllObservers(this);
        m_observing = false;
        MxSceneSound::ReleaseEffects(BULL_EFFECTS);
        if (m_sheet)
            eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(kSheet);
        m_sheet = false;
    }
    eng::Layer::onExit();
}

void MxBullScene::update(float)
{
    char now[64];
    if (MxMisc::GetSystemTime(now, false) && m_clock->getString() != now)
        m_clock->setString(now);
}

void MxBullScene::OpenStartDialog()
{
    eng::Ptr<MxBullStartDlg> dialog = MxBullStartDlg::create(true, this);
    if (!dialog)
        return;
    addChild(dialog, Z_DIALOG);
    m_paused = true;
    ShowStick(false);
}

void MxBullScene::DoNotification(const std::string& text)
{
    if (text.compare(0, 10, "set_player") == 0)
    {
        int states[SEAT_COUNT] = {};
        if (std::sscanf(text.c_str(), "set_player: %d,%d,%d,%d", &states[0], &states[1], &states[2], &states[3]) == 4)
        {
            m_paused = false;
            SetStartPlayers(states);
            return;
        }
    }
    else if (text == "start_cancel" && m_cycle.IsEmpty())
    {
        if (isRunning())
        {
            MxSceneChange::LeaveForMainScene();
        }
        return;
    }
    else if (text == "goto_main_ok")
    {
        if (isRunning())
        {
            MxSceneChange::LeaveForMainScene();
        }
        return;
    }
    else if (MxSlotFile::IsSaveLoadCommand(text))
    {
        bool save = false;
        int slot = -1;
        std::string file;
        if (MxSlotFile::ParseSaveLoadCommand(text, kSlotPrefix, save, slot, file))
        {
            m_paused = false;
            if (save)
                ExecuteSave(file, slot);
            else
                ExecuteLoad(file, slot);
        }
    }
    m_paused = false;
    ShowStick(true);
}

// --- game state

void MxBullScene::ClearGame()
{
    SetMarkGameOver(false);
    ClearEffect();
    m_cycle.Clear();
    m_rank.clear();
    m_pending.clear();
    m_path.clear();
    m_moving.clear();
    m_busy = m_moveTime = false;
    m_throwsLeft = 0;
    for (auto& seat : m_char)
        for (MxChar& piece : seat)
        {
            piece.sprite->stopAllActions();
            piece.sprite->setVisible(false);
            piece.sprite->setColor(eng::Color3B::white());
            piece.sprite->setLocalZOrder(kZUnit);
            piece.cpu->setVisible(false);
            piece.point = piece.settled = BULL_POINT_HOME;
            piece.arrived = false;
            piece.sprite->setPosition(HomeOf(piece));
        }
    for (eng::Label* rank : m_rankMark)
        rank->setVisible(false);
    for (eng::Sprite* flag : m_flag)
    {
        flag->stopAllActions();
        flag->setOpacity(0);
    }
    RenewJockBoSign(m_pending);
}

void MxBullScene::SetStartPlayers(const int* states)
{
    ClearGame();
    m_cycle.SetStartPlayers(states, SEAT_COUNT);
    for (int seat : m_cycle.GetSeats())
        for (MxChar& piece : m_char[seat])
        {
            piece.sprite->setVisible(true);
            piece.cpu->setVisible(m_cycle.IsComputer(seat));
        }
    NextTurnEvent(true);
}

std::vector<MxBullRule::stUnit> MxBullScene::Snapshot() const
{
    std::vector<MxBullRule::stUnit> units;
    for (int seat : m_cycle.GetSeats())
        for (const MxChar& piece : m_char[seat])
        {
            MxBullRule::stUnit unit;
            unit.seat = seat;
            unit.index = piece.index;
            unit.point = piece.point;
            unit.settled = piece.settled;
            unit.arrived = piece.arrived;
            units.push_back(unit);
        }
    return units;
}

MxBullScene::MxChar* MxBullScene::FromSnapshot(const std::vector<MxBullRule::stUnit>& units, int position)
{
    if (position < 0 || position >= static_cast<int>(units.size()))
        return nullptr;
    return &m_char[units[position].seat][units[position].index];
}

bool MxBullScene::IsGameOver() const
{
    return !m_cycle.IsEmpty() && MxBullRule::IsGameOver(Snapshot());
}

MxBullScene::MxChar* MxBullScene::GetCharFromSprite(eng::Node* sprite)
{
    for (auto& seat : m_char)
        for (MxChar& piece : seat)
            if (piece.sprite == sprite)
                return &piece;
    return nullptr;
}

// --- turns

void MxBullScene::NextTurnEvent(bool)
{
    ClearEffect();
    m_pending.clear();
    RenewJockBoSign(m_pending);
    m_moveTime = false;
    m_throwsLeft = 1;
    const int seat = GetNowTurnPlayerIndex();
    for (eng::Sprite* flag : m_flag)
    {
        flag->stopAllActions();
        flag->setOpacity(0);
    }
    if (seat < 0)
        return;
    ShowSystemMessage(Text(g_TurnText[seat]));
    m_busy = true;
    MxTurnCycle::SlideFlag(m_flag[seat], kFlagFrom, kFlagTo, 0.5f, 0.5f, [this] { TurnFlagFinish(); });
}

void MxBullScene::TurnFlagFinish()
{
    m_busy = false;
    if (IsGameOver())
        return;
    WaitThrow();
}

void MxBullScene::WaitThrow()
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0 || !m_cycle.IsComputer(seat))
        return;
    m_busy = true;
    runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([this, seat] {
        m_gauge->setPercentage(static_cast<float>(MxRandomMgr::GetInstance()->GetValue(0, 100)));
        m_gauge->setVisible(true);
        StickThrowBegin(SeatPlace(seat));
    })));
}

void MxBullScene::ForceNextTurnEvent()
{
    const std::vector<MxBullRule::stUnit> units = Snapshot();
    m_cycle.Advance([&units](int seat) { return !MxBullRule::IsTeamArrived(units, seat); });
    NextTurnEvent(true);
}

void MxBullScene::StickThrowBegin(const eng::Vec2& position)
{
    PlayEffect(kThrow);
    m_busy = true;
    --m_throwsLeft;
    m_gauge->stopAllActions();
    const int gauge = static_cast<int>(m_gauge->getPercentage());
    m_gauge->runAction(eng::Sequence::create(eng::FadeOut::create(1.0f), eng::Hide::create()));
    int result = g_ForceStick;
    g_ForceStick = -1;
    if (result < 0 || result >= BULL_RESULT_COUNT)
        result = m_rule.GetJockbo(gauge);
    m_lastResult = result;
    m_pending.push_back(result);
    const std::array<bool, 4> faces = m_rule.GetStickFace(result);
    float xs[] = {-150.0f, -50.0f, 50.0f, 150.0f};
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    for (int k = 3; k > 0; --k)
        std::swap(xs[k], xs[random->GetValue(0, k)]);
    const float starts[] = {-48.0f, -16.0f, 16.0f, 48.0f};
    ShowStick(true);
    for (int k = 0; k < 4; ++k)
    {
        eng::Model* stick = m_stick[k];
        if (!stick)
            continue;
        stick->stopAllActions();
        stick->setPosition(position + eng::Vec2(starts[k], 0.0f));
        stick->setRotation3D(eng::Vec3(0.0f, 0.0f, 0.0f));
        const eng::Vec3 turn(360.0f * static_cast<float>(random->GetValue(2, 5)), faces[k] ? 180.0f : 0.0f,
                             static_cast<float>(random->GetValue(-20, 20)));
        stick->runAction(eng::Spawn::create(eng::ScaleTo::create(1.0f, 7.0f),
                                            eng::JumpTo::create(1.0f, kCentre + eng::Vec2(xs[k], 0.0f), 50.0f, 3),
                                            eng::RotateTo::create(1.0f, turn)));
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { StickThrowEnd(0.0f); })));
}

void MxBullScene::StickThrowEnd(float)
{
    PlayEffect(kStickThrow);
    SetMarkEffect(m_resultMark[m_lastResult]);
    RenewJockBoSign(m_pending);
    const int seat = GetNowTurnPlayerIndex();
    if (MxBullRule::IsOneMoreTime(m_lastResult))
    {
        ++m_throwsLeft;
        SetMarkOneMoreTime();
    }
    if (m_throwsLeft > 0)
    {
        m_busy = false;
        WaitThrow();
        return;
    }
    if (MxBullRule::IsUselessBackDo(m_pending, MxBullRule::IsExistUnitInBoard(Snapshot(), seat)))
    {
        m_pending.clear();
        runAction(eng::Sequence::create(eng::DelayTime::create(1.5f),
                                        eng::CallFunc::create([this] { ForceNextTurnEvent(); })));
        return;
    }
    StartMovePhase();
}

void MxBullScene::StartMovePhase()
{
    const int seat = GetNowTurnPlayerIndex();
    int unit = -1, target = -1;
    if (m_pending.empty() || !m_rule.GetAIMove(Snapshot(), seat, m_pending, unit, target))
    {
        m_pending.clear();
        RenewJockBoSign(m_pending);
        m_busy = true;
        runAction(eng::Sequence::create(eng::DelayTime::create(1.5f),
                                        eng::CallFunc::create([this] { ForceNextTurnEvent(); })));
        return;
    }
    if (m_cycle.IsComputer(seat))
    {
        m_busy = true;
        runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { PlayAI(); })));
        return;
    }
    m_busy = false;
    m_moveTime = true;
    SetActiveUnit();
    ShowSystemMessage(Text("ID_STR_TURN_UNIT"));
}

void MxBullScene::PlayAI()
{
    const int seat = GetNowTurnPlayerIndex();
    const std::vector<MxBullRule::stUnit> units = Snapshot();
    int unit = -1, target = -1;
    MxChar* piece = nullptr;
    if (!m_rule.GetAIMove(units, seat, m_pending, unit, target) || !(piece = FromSnapshot(units, unit)))
    {
        ForceNextTurnEvent();
        return;
    }
    m_selected = piece;
    m_moveTime = true;
    SelMovePoint(PointPosition(target));
}

void MxBullScene::SetActiveUnit()
{
    const int seat = GetNowTurnPlayerIndex();
    for (auto& row : m_char)
        for (MxChar& piece : row)
        {
            std::vector<int> targets;
            if (piece.seat == seat && !piece.arrived)
                m_rule.GetMovableTarget(piece.settled, m_pending, targets);
            piece.active->setVisible(!targets.empty());
        }
}

void MxBullScene::ClearEffect()
{
    for (auto& row : m_char)
        for (MxChar& piece : row)
            piece.active->setVisible(false);
    for (eng::Sprite* target : m_target)
    {
        target->stopAllActions();
        target->setVisible(false);
    }
    m_ring->setVisible(false);
    m_selected = nullptr;
}

bool MxBullScene::UnitSelectEffect(const eng::Vec2& position)
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0)
        return false;
    for (MxChar& piece : m_char[seat])
    {
        if (piece.arrived || piece.sprite->getPosition().distance(position) > 32.0f)
            continue;
        std::vector<int> targets;
        m_rule.GetMovableTarget(piece.settled, m_pending, targets);
        ClearEffect();
        SetActiveUnit();
        PlayEffect(g_Animal[seat]);
        m_selected = &piece;
        m_ring->setPosition(piece.sprite->getPosition());
        m_ring->setVisible(true);
        for (int target : targets)
            if (target >= 0 && target < BULL_POINT_COUNT)
            {
                m_target[target]->setVisible(true);
                m_target[target]->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0f, 360.0f)));
            }
        return true;
    }
    return false;
}

bool MxBullScene::SelMovePoint(const eng::Vec2& position)
{
    if (!m_selected)
        return false;
    int target = -1;
    const bool computer = m_cycle.IsComputer(m_selected->seat);
    for (int p = 0; p < BULL_POINT_COUNT; ++p)
        if ((computer || m_target[p]->isVisible()) && PointPosition(p).distance(position) <= 40.0f)
            target = p;
    int pendingIndex = -1;
    m_path.clear();
    if (target < 0 || !m_rule.GetMovePath(m_selected->settled, target, m_pending, m_path, pendingIndex))
        return false;
    m_pending.erase(m_pending.begin() + pendingIndex);
    RenewJockBoSign(m_pending);
    const std::vector<MxBullRule::stUnit> units = Snapshot();
    int mover = -1;
    for (size_t k = 0; k < units.size(); ++k)
        if (units[k].seat == m_selected->seat && units[k].index == m_selected->index)
            mover = static_cast<int>(k);
    m_moving.clear();
    m_moving.push_back(m_selected);
    if (m_selected->settled != BULL_POINT_HOME)
        for (int k : MxBullRule::GetMoveTogether(units, mover))
            if (MxChar* other = FromSnapshot(units, k))
                m_moving.push_back(other);
    ClearEffect();
    m_moveTime = false;
    m_busy = true;
    for (MxChar* piece : m_moving)
        piece->sprite->setLocalZOrder(kZMoving);
    StepNext();
    return true;
}

void MxBullScene::StepNext()
{
    if (m_path.empty())
    {
        MovedUnit(nullptr);
        return;
    }
    const int point = m_path.back();
    m_path.pop_back();
    for (size_t k = 0; k < m_moving.size(); ++k)
    {
        MxChar* piece = m_moving[k];
        const eng::Vec2 shift(6.0f * static_cast<float>(k), 6.0f * static_cast<float>(k));
        // The previous hop ends exactly on its point before the next one starts from there.
        piece->sprite->stopAllActions();
        piece->sprite->setScale(0.6f);
        if (piece->point != BULL_POINT_HOME)
            piece->sprite->setPosition(PointPosition(piece->point) + shift);
        piece->point = point;
        const eng::Vec2 to = PointPosition(point) + shift;
        piece->sprite->runAction(eng::Spawn::create(
            eng::MoveTo::create(0.5f, to),
            eng::Sequence::create(eng::ScaleTo::create(0.25f, 0.9f), eng::ScaleTo::create(0.25f, 0.6f))));
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([this] {
        PlayEffect(kJump);
        m_smoke->setPosition(m_moving.front()->sprite->getPosition());
        m_smoke->setScale(2.0f);
        m_smoke->setOpacity(255);
        m_smoke->runAction(eng::Spawn::create(eng::ScaleTo::create(0.5f, 4.0f), eng::FadeOut::create(0.5f)));
        if (m_path.empty())
            MovedUnit(m_moving.front()->sprite);
        else
            StepNext();
    })));
}

void MxBullScene::SendHome(MxChar& piece)
{
    piece.point = piece.settled = BULL_POINT_HOME;
    piece.sprite->stopAllActions();
    piece.sprite->runAction(eng::MoveTo::create(0.5f, HomeOf(piece)));
}

void MxBullScene::MovedUnit(eng::Node*)
{
    if (m_moving.empty())
        return;
    const int seat = m_moving.front()->seat;
    const int point = m_moving.front()->point;
    for (size_t k = 0; k < m_moving.size(); ++k)
    {
        MxChar* piece = m_moving[k];
        piece->sprite->stopAllActions();
        piece->sprite->setScale(0.6f);
        piece->sprite->setPosition(PointPosition(point) + eng::Vec2(6.0f * static_cast<float>(k), 6.0f * static_cast<float>(k)));
        piece->settled = point;
        piece->sprite->setLocalZOrder(kZUnit);
        if (point == BULL_POINT_ARRIVED)
        {
            piece->arrived = true;
            piece->sprite->setColor(eng::Color3B(0, 0, 0));
            piece->sprite->runAction(eng::MoveTo::create(0.5f, HomeOf(*piece)));
        }
    }
    const std::vector<MxBullRule::stUnit> units = Snapshot();
    int mover = -1;
    for (size_t k = 0; k < units.size(); ++k)
        if (units[k].seat == seat && units[k].index == m_moving.front()->index)
            mover = static_cast<int>(k);
    const std::vector<int> captured = MxBullRule::GetCaptureUnits(units, mover);
    for (int k : captured)
        if (MxChar* other = FromSnapshot(units, k))
            SendHome(*other);
    if (!captured.empty())
    {
        PlayEffect(kPunch);
        m_collision->setPosition(PointPosition(point));
        m_collision->setScale(1.0f);
        m_collision->setOpacity(255);
        m_collision->runAction(eng::Spawn::create(eng::ScaleTo::create(0.5f, 3.0f), eng::FadeOut::create(0.5f)));
        ++m_throwsLeft;
        SetMarkOneMoreTime();
    }
    m_moving.clear();
    if (point == BULL_POINT_ARRIVED)
    {
        const std::vector<MxBullRule::stUnit> after = Snapshot();
        if (MxBullRule::IsTeamArrived(after, seat))
        {
            PlayEffect(kVictory);
            SetMarkComplete();
            m_pending.clear();
            m_throwsLeft = 0;
            RenewJockBoSign(m_pending);
            ShowRank(seat);
        }
        else
            SetMarkArrived();
    }
    AfterMove();
}

void MxBullScene::AfterMove()
{
    if (IsGameOver())
    {
        FinishGame();
        return;
    }
    if (m_throwsLeft > 0)
    {
        m_busy = false;
        WaitThrow();
        return;
    }
    if (!m_pending.empty())
    {
        StartMovePhase();
        return;
    }
    ForceNextTurnEvent();
}

void MxBullScene::ShowRank(int seat)
{
    if (std::find(m_rank.begin(), m_rank.end(), seat) != m_rank.end() || m_rank.size() >= SEAT_COUNT)
        return;
    eng::Label* label = m_rankMark[m_rank.size()];
    label->setPosition(SeatPlace(seat));
    label->setVisible(true);
    m_rank.push_back(seat);
}

void MxBullScene::FinishGame()
{
    // The last seat still racing takes the last place.
    for (int seat : m_cycle.GetSeats())
        if (!MxBullRule::IsTeamArrived(Snapshot(), seat))
            ShowRank(seat);
    m_busy = false;
    m_moveTime = false;
    SetMarkGameOver(true);
}

// --- marks

void MxBullScene::SetMarkEffect(eng::Sprite* sprite)
{
    sprite->stopAllActions();
    sprite->setScale(3.0f);
    sprite->setOpacity(255);
    sprite->setPosition(kCentre - eng::Vec2(0.0f, 150.0f));
    sprite->runAction(eng::Sequence::create(eng::ease::bounceOut(eng::ScaleTo::create(1.0f, 6.0f).get()),
                                            eng::DelayTime::create(0.5f), eng::FadeOut::create(0.5f)));
}

void MxBullScene::SetMarkOneMoreTime()
{
    m_oneMore->stopAllActions();
    m_oneMore->setOpacity(0);
    m_oneMore->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::FadeIn::create(1.0f),
                                               eng::FadeOut::create(1.0f)));
}

void MxBullScene::SetMarkArrived()
{
    m_arrivedMark->stopAllActions();
    m_arrivedMark->setOpacity(0);
    m_arrivedMark->runAction(eng::Sequence::create(eng::FadeIn::create(1.0f), eng::FadeOut::create(1.0f)));
}

void MxBullScene::SetMarkComplete()
{
    m_completeMark->stopAllActions();
    m_completeMark->setOpacity(0);
    m_completeMark->runAction(eng::Sequence::create(eng::FadeIn::create(1.0f), eng::FadeOut::create(1.0f)));
}

void MxBullScene::SetMarkGameOver(bool show)
{
    m_gameOver->stopAllActions();
    m_gameOver->setOpacity(0);
    if (!show)
        return;
    m_gameOver->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeIn::create(1.0f), eng::DelayTime::create(1.0f), eng::FadeOut::create(1.0f))));
    ShowSystemMessage(Text("ID_STR_GAME_OVER"));
    ShowStick(false);
}

void MxBullScene::RenewJockBoSign(const std::vector<int>& results)
{
    for (int r = 0; r < BULL_RESULT_COUNT; ++r)
    {
        const long count = std::count(results.begin(), results.end(), r);
        m_signOn[r]->setVisible(count > 0);
        m_signCount[r]->setVisible(count > 0);
        m_signCount[r]->setString(std::to_string(count));
    }
}

void MxBullScene::ShowStick(bool show)
{
    for (eng::Model* stick : m_stick)
        if (stick)
            stick->setVisible(show && !m_cycle.IsEmpty() && !IsGameOver());
}

void MxBullScene::ShowSystemMessage(const std::string& text)
{
    m_systemMessage->setPosition(kCentre + eng::Vec2(0.0f, 220.0f));
    MxSystemMessage::Show(m_systemMessage, text, 2.0f, MxSystemMessage::SHOW_FADE);
}

// --- buttons

bool MxBullScene::IsMuted() const
{
    return m_muteIndicator && m_muteIndicator->isVisible();
}

void MxBullScene::PlayEffect(const char* effect) const
{
    if (!IsMuted())
        eng::AudioEngine::instance().playEffect(effect);
}

void MxBullScene::DoMute()
{
    PlayEffect(kClick);
    MxSceneSound::ToggleMute(m_muteIndicator);
}

void MxBullScene::DoRuleDesc()
{
    PlayEffect(kClick);
    m_rulePanel->Toggle();
}

void MxBullScene::DoToMain()
{
    PlayEffect(kClick);
    ShowStick(false);
    MxMessageBox::AskToMain(this, true);
}

void MxBullScene::DoReStart()
{
    PlayEffect(kClick);
    const int seat = GetNowTurnPlayerIndex();
    if (m_busy || (seat >= 0 && m_cycle.IsComputer(seat)))
    {
        ShowSystemMessage(Text("ID_STR_ENABLE_PLAYER_TURN"));
        return;
    }
    OpenStartDialog();
}

void MxBullScene::OpenSaveLoadDialog(bool save)
{
    PlayEffect(kClick);
    const int seat = GetNowTurnPlayerIndex();
    // Pending results are not stored, so a seat saves only before it throws.
    const bool thrown = save && !m_pending.empty();
    if (m_busy || thrown || (seat >= 0 && m_cycle.IsComputer(seat) && !IsGameOver()))
    {
        ShowSystemMessage(Text("ID_STR_ENABLE_PLAYER_TURN"));
        return;
    }
    eng::Ptr<MxSaveLoadDlg> dialog = MxSaveLoadDlg::create(this, save, kSlotPrefix);
    if (!dialog)
        return;
    (getParent() ? getParent() : this)->addChild(dialog, Z_DIALOG);
    m_paused = true;
    ShowStick(false);
}

void MxBullScene::DoSave()
{
    OpenSaveLoadDialog(true);
}

void MxBullScene::DoLoad()
{
    OpenSaveLoadDialog(false);
}

// --- saved games

void MxBullScene::ExecuteSave(const std::string& fileName, int slot)
{
    eng::ValueMap values;
    values["time"] = m_clock->getString();
    values["turn"] = static_cast<long long>(m_cycle.GetTurn());
    eng::ValueVector units;
    for (const auto& entry : m_cycle.GetPlayers())
        for (const MxChar& piece : m_char[entry.first])
        {
            char text[128];
            const eng::Vec2 at = piece.sprite->getPosition();
            std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d", entry.first, piece.index, entry.second,
                          piece.settled, static_cast<int>(at.x), static_cast<int>(at.y), piece.arrived ? 1 : 0);
            units.emplace_back(std::string(text));
        }
    values["unit"] = units;
    eng::ValueVector rank;
    for (int seat : m_rank)
        rank.emplace_back(seat);
    values["rank"] = rank;
    MxSlotFile::Write(fileName, values);
    ShowSystemMessage(SlotText("ID_SAVE_SLOT", slot));
}

void MxBullScene::ExecuteLoad(const std::string& fileName, int)
{
    eng::ValueMap values;
    if (!MxSlotFile::IsExist(fileName) || !MxSlotFile::Read(fileName, values))
        return;
    stopAllActions();
    ClearGame();
    const auto turn = values.find("turn");
    if (turn != values.end() && turn->second.asInt64() >= 0)
        m_cycle.SetTurn(static_cast<unsigned int>(turn->second.asInt64()));
    const eng::ValueVector none;
    const auto read = [&values, &none](const char* key) -> const eng::ValueVector& {
        const auto found = values.find(key);
        return found == values.end() ? none : found->second.asValueVector();
    };
    for (const eng::Value& entry : read("unit"))
    {
        int seat = -1, index = -1, state = 0, settled = 0, x = 0, y = 0, arrived = 0;
        if (std::sscanf(entry.asString().c_str(), "%d,%d,%d,%d,%d,%d,%d", &seat, &index, &state, &settled, &x, &y,
                        &arrived) != 7 ||
            index < 0 || index >= BULL_PIECE_COUNT || settled < BULL_POINT_HOME || settled > BULL_POINT_ARRIVED ||
            (!m_cycle.HasPlayer(seat) && !m_cycle.AddPlayer(seat, state)))
            continue;
        MxChar& piece = m_char[seat][index];
        piece.sprite->setVisible(true);
        piece.cpu->setVisible(state == MxTurnCycle::STATE_CPU);
        piece.sprite->setPosition(eng::Vec2(static_cast<float>(x), static_cast<float>(y)));
        piece.point = piece.settled = settled;
        piece.arrived = arrived != 0 || settled == BULL_POINT_ARRIVED;
        piece.sprite->setColor(piece.arrived ? eng::Color3B(0, 0, 0) : eng::Color3B::white());
    }
    for (const eng::Value& entry : read("rank"))
        if (m_cycle.HasPlayer(entry.asInt()))
            ShowRank(entry.asInt());
    if (IsGameOver())
    {
        SetMarkGameOver(true);
        return;
    }
    NextTurnEvent(true);
}
