#include "bull/MxBullScene.h"

#include "core/MxMisc.h"
#include "core/MxOption.h"
#include "core/MxRandomMgr.h"
#include "core/MxSaveData.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "core/MxStringMgr.h"
#include "bull/MxBullMarks.h"
#include "bull/MxBullStartDlg.h"
#include "bull/MxBullSticks.h"
#include "scene/MxMessageBox.h"
#include "scene/MxModalLayer.h"
#include "scene/MxRulePanel.h"
#include "scene/MxSaveLoadDlg.h"
#include "scene/MxSceneChange.h"
#include "scene/MxSceneSound.h"
#include "scene/MxSceneSprite.h"
#include "scene/MxSystemMessage.h"
#include "scene/MxTurnCycle.h"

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

bool MxBullScene::Init()
{
    setName("MxBullScene");
    m_sheet = eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    InitSprites();
    InitPieces();
    m_marks.Create(this, kCentre, kZGui, kZMark);
    InitButtons();
    InitLabels();
    InitListeners();
    eng::NotificationCenter::instance().addObserver(this, MxModalLayer::NotificationName(),
                                                    [this](const std::string& text) { DoNotification(text); });
    m_observing = true;
    if (MxOption::GetInstance()->GetSoundVolume() > 0.0f)
        MxSceneSound::PrepareEffects(BULL_EFFECTS);
    ClearView();
    return true;
}

void MxBullScene::InitListeners()
{
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    m_touchListener = eng::TouchListener::create();
    m_touchListener->onTouchBegan = [this](eng::Touch& touch) {
        OnTouchBegan(convertToNodeSpace(touch.getLocation()));
        return true;
    };
    m_touchListener->onTouchEnded = [this](eng::Touch& touch) { OnTouchEnded(convertToNodeSpace(touch.getLocation())); };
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
}

void MxBullScene::OnTouchBegan(const eng::Vec2& at)
{
    if (m_paused || m_moveTime || m_busy || m_gaugeRunning || !m_game.CanThrow())
        return;
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0 || m_game.IsComputer(seat))
        return;
    m_gaugeRunning = true;
    m_gauge->setPosition(at);
    m_gauge->setVisible(true);
    m_gauge->setOpacity(255);
    m_gauge->setPercentage(0.0f);
    m_gauge->runAction(eng::RepeatForever::create(eng::ProgressFromTo::create(2.0f, 0.0f, 100.0f)));
    ShowStick(true);
    m_sticks.Lay(SeatPlace(seat));
}

void MxBullScene::OnTouchEnded(const eng::Vec2& at)
{
    if (m_paused || IsGameOver())
        return;
    if (m_moveTime && !m_busy)
    {
        if (!SelMovePoint(at))
            UnitSelectEffect(at);
        return;
    }
    if (m_gaugeRunning && !m_busy)
        StickThrowBegin(SeatPlace(GetNowTurnPlayerIndex()));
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
    m_sticks.Create(this, kZStick);
}

void MxBullScene::InitPieces()
{
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        eng::Sprite* plate = MxSceneSprite::AddPicture(this, "graphic/bull/unit_board.png", kZBoard + 2);
        plate->setPosition(SeatPlace(seat));
        plate->setColor(g_SeatColour[seat]);
        for (int k = 0; k < BULL_PIECE_COUNT; ++k)
        {
            MxChar& piece = m_char[seat][k];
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
            m_muteIndicator->setVisible(m_muted);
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
    else if (text == "start_cancel" && m_game.GetPlayers().empty())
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

// --- the game on screen

void MxBullScene::ClearView()
{
    SetMarkGameOver(false);
    ClearEffect();
    m_moving.clear();
    m_busy = m_moveTime = m_gaugeRunning = false;
    for (auto& seat : m_char)
        for (MxChar& piece : seat)
        {
            piece.sprite->stopAllActions();
            piece.sprite->setScale(0.6f);
            piece.sprite->setLocalZOrder(kZUnit);
        }
    for (eng::Sprite* flag : m_flag)
    {
        flag->stopAllActions();
        flag->setOpacity(0);
    }
    RenewPieces();
    RenewRanks();
    RenewJockBoSign(m_game.GetPending());
}

// Every piece where the game has it, in its seat's tint.
void MxBullScene::RenewPieces()
{
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
        for (int k = 0; k < BULL_PIECE_COUNT; ++k)
        {
            MxChar& piece = m_char[seat][k];
            const bool playing = m_game.HasPlayer(seat);
            piece.sprite->setVisible(playing);
            piece.cpu->setVisible(playing && m_game.IsComputer(seat));
            piece.sprite->setColor(m_game.GetPiece(seat, k).arrived ? eng::Color3B(0, 0, 0) : eng::Color3B::white());
            piece.sprite->setPosition(PlaceOf(seat, k));
        }
}

void MxBullScene::RenewRanks()
{
    const std::vector<int>& ranking = m_game.GetRanking();
    for (size_t k = 0; k < SEAT_COUNT; ++k)
    {
        m_rankMark[k]->setVisible(k < ranking.size());
        if (k < ranking.size())
            m_rankMark[k]->setPosition(SeatPlace(ranking[k]));
    }
}

eng::Vec2 MxBullScene::PlaceOf(int seat, int index) const
{
    eng::Vec2 at;
    m_game.GetPiecePlace(seat, index, at.x, at.y);
    return at;
}

eng::Vec2 MxBullScene::HomeOf(int seat, int index) const
{
    eng::Vec2 at;
    MxBullGame::GetPiecePlace(seat, index, BULL_POINT_HOME, 0, at.x, at.y);
    return at;
}

void MxBullScene::SetStartPlayers(const int* states)
{
    m_game.Start(states);
    ClearView();
    NextTurnEvent(true);
}

// --- turns

void MxBullScene::NextTurnEvent(bool)
{
    ClearEffect();
    m_game.BeginTurn();
    RenewJockBoSign(m_game.GetPending());
    m_moveTime = false;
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
    if (seat < 0 || !m_game.IsComputer(seat))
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
    m_game.PassTurn();
    NextTurnEvent(true);
}

void MxBullScene::StickThrowBegin(const eng::Vec2& position)
{
    PlayEffect(kThrow);
    m_busy = true;
    m_gaugeRunning = false;
    m_gauge->stopAllActions();
    const int gauge = static_cast<int>(m_gauge->getPercentage());
    m_gauge->runAction(eng::Sequence::create(eng::FadeOut::create(1.0f), eng::Hide::create()));
    int result = g_ForceStick;
    g_ForceStick = -1;
    if (result < 0 || result >= BULL_RESULT_COUNT)
        result = m_rule.GetJockbo(gauge);
    // The counters show the result with the others still pending until the sticks land.
    std::vector<int> shown = m_game.GetPending();
    shown.push_back(result);
    m_throw = m_game.Throw(result);
    m_shownPending = shown;
    const std::array<bool, 4> faces = m_rule.GetStickFace(result);
    ShowStick(true);
    m_sticks.Throw(position, kCentre, faces);
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { StickThrowEnd(0.0f); })));
}

void MxBullScene::StickThrowEnd(float)
{
    PlayEffect(kStickThrow);
    SetMarkEffect(m_throw.result);
    RenewJockBoSign(m_shownPending);
    if (m_throw.oneMore)
        SetMarkOneMoreTime();
    switch (m_throw.next)
    {
    case eBullNext::THROW:
        m_busy = false;
        WaitThrow();
        return;
    case eBullNext::MOVE:
        StartMovePhase();
        return;
    default:
        runAction(eng::Sequence::create(eng::DelayTime::create(1.5f),
                                        eng::CallFunc::create([this] { ForceNextTurnEvent(); })));
        return;
    }
}

void MxBullScene::StartMovePhase()
{
    const int seat = GetNowTurnPlayerIndex();
    if (m_game.IsComputer(seat))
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
    int index = -1, target = -1;
    if (!m_game.GetComputerMove(index, target) || !ApplyMove(index, target))
        ForceNextTurnEvent();
}

void MxBullScene::SetActiveUnit()
{
    const int seat = GetNowTurnPlayerIndex();
    for (int s = 0; s < SEAT_COUNT; ++s)
        for (int k = 0; k < BULL_PIECE_COUNT; ++k)
            m_char[s][k].active->setVisible(s == seat && !m_game.GetTargets(s, k).empty());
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
    m_selected = -1;
}

bool MxBullScene::UnitSelectEffect(const eng::Vec2& position)
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0)
        return false;
    for (int k = 0; k < BULL_PIECE_COUNT; ++k)
    {
        if (m_game.GetPiece(seat, k).arrived || PlaceOf(seat, k).distance(position) > 32.0f)
            continue;
        ClearEffect();
        SetActiveUnit();
        PlayEffect(g_Animal[seat]);
        m_selected = k;
        m_ring->setPosition(PlaceOf(seat, k));
        m_ring->setVisible(true);
        for (int target : m_game.GetTargets(seat, k))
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
    const int seat = GetNowTurnPlayerIndex();
    if (m_selected < 0 || seat < 0)
        return false;
    int target = -1;
    for (int p : m_game.GetTargets(seat, m_selected))
        if (PointPosition(p).distance(position) <= 40.0f)
            target = p;
    return target >= 0 && ApplyMove(m_selected, target);
}

bool MxBullScene::ApplyMove(int index, int target)
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0 || index < 0 || index >= BULL_PIECE_COUNT)
        return false;
    const int from = m_game.GetPiece(seat, index).settled;
    stBullMoveEvent move;
    if (!m_game.Move(index, target, move))
        return false;
    m_move = move;
    m_moveFrom = from;
    m_step = 0;
    m_moving = move.together;
    m_moving.insert(m_moving.begin(), index);
    RenewJockBoSign(m_game.GetPending());
    ClearEffect();
    m_moveTime = false;
    m_busy = true;
    for (int k : m_moving)
        m_char[seat][k].sprite->setLocalZOrder(kZMoving);
    StepNext();
    return true;
}

void MxBullScene::StepNext()
{
    if (m_step >= m_move.steps.size())
    {
        MovedUnit(nullptr);
        return;
    }
    const int previous = m_step == 0 ? m_moveFrom : m_move.steps[m_step - 1];
    const int point = m_move.steps[m_step++];
    for (size_t k = 0; k < m_moving.size(); ++k)
    {
        eng::Sprite* sprite = m_char[m_move.seat][m_moving[k]].sprite;
        const eng::Vec2 shift(6.0f * static_cast<float>(k), 6.0f * static_cast<float>(k));
        // The previous hop ends exactly on its point before the next one starts from there.
        sprite->stopAllActions();
        sprite->setScale(0.6f);
        if (previous != BULL_POINT_HOME)
            sprite->setPosition(PointPosition(previous) + shift);
        sprite->runAction(eng::Spawn::create(
            eng::MoveTo::create(0.5f, PointPosition(point) + shift),
            eng::Sequence::create(eng::ScaleTo::create(0.25f, 0.9f), eng::ScaleTo::create(0.25f, 0.6f))));
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([this] {
        PlayEffect(kJump);
        m_smoke->setPosition(m_char[m_move.seat][m_moving.front()].sprite->getPosition());
        m_smoke->setScale(2.0f);
        m_smoke->setOpacity(255);
        m_smoke->runAction(eng::Spawn::create(eng::ScaleTo::create(0.5f, 4.0f), eng::FadeOut::create(0.5f)));
        if (m_step >= m_move.steps.size())
            MovedUnit(m_char[m_move.seat][m_moving.front()].sprite);
        else
            StepNext();
    })));
}

void MxBullScene::MovedUnit(eng::Node*)
{
    if (m_moving.empty())
        return;
    const int seat = m_move.seat;
    const int point = m_move.steps.back();
    for (int k : m_moving)
    {
        eng::Sprite* sprite = m_char[seat][k].sprite;
        sprite->stopAllActions();
        sprite->setScale(0.6f);
        sprite->setLocalZOrder(kZUnit);
        if (m_move.arrived)
        {
            sprite->setColor(eng::Color3B(0, 0, 0));
            sprite->runAction(eng::MoveTo::create(0.5f, HomeOf(seat, k)));
        }
    }
    if (!m_move.arrived)
        for (int k = 0; k < BULL_PIECE_COUNT; ++k)
            if (m_game.GetPiece(seat, k).settled == point)
                m_char[seat][k].sprite->setPosition(PlaceOf(seat, k));
    for (int k : m_move.captured)
    {
        eng::Sprite* sprite = m_char[m_move.capturedSeat][k].sprite;
        sprite->stopAllActions();
        sprite->runAction(eng::MoveTo::create(0.5f, HomeOf(m_move.capturedSeat, k)));
    }
    if (!m_move.captured.empty())
    {
        PlayEffect(kPunch);
        m_collision->setPosition(PointPosition(point));
        m_collision->setScale(1.0f);
        m_collision->setOpacity(255);
        m_collision->runAction(eng::Spawn::create(eng::ScaleTo::create(0.5f, 3.0f), eng::FadeOut::create(0.5f)));
        SetMarkOneMoreTime();
    }
    m_moving.clear();
    if (m_move.teamComplete)
    {
        PlayEffect(kVictory);
        SetMarkComplete();
        RenewJockBoSign(m_game.GetPending());
    }
    else if (m_move.arrived)
        SetMarkArrived();
    RenewRanks();
    AfterMove();
}

void MxBullScene::AfterMove()
{
    switch (m_move.next)
    {
    case eBullNext::GAME_OVER:
        FinishGame();
        return;
    case eBullNext::THROW:
        m_busy = false;
        WaitThrow();
        return;
    case eBullNext::MOVE:
        StartMovePhase();
        return;
    case eBullNext::PASS_TURN:
        if (!m_move.discarded)
        {
            ForceNextTurnEvent();
            return;
        }
        RenewJockBoSign(m_game.GetPending());
        m_busy = true;
        runAction(eng::Sequence::create(eng::DelayTime::create(1.5f),
                                        eng::CallFunc::create([this] { ForceNextTurnEvent(); })));
        return;
    }
}

void MxBullScene::FinishGame()
{
    RenewRanks();
    m_busy = false;
    m_moveTime = false;
    SetMarkGameOver(true);
}

// --- marks

void MxBullScene::SetMarkEffect(int result)
{
    m_marks.ShowResult(result);
}

void MxBullScene::SetMarkOneMoreTime()
{
    m_marks.ShowOneMoreTime();
}

void MxBullScene::SetMarkArrived()
{
    m_marks.ShowArrived();
}

void MxBullScene::SetMarkComplete()
{
    m_marks.ShowComplete();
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
    m_marks.RenewCounters(results);
}

void MxBullScene::ShowStick(bool show)
{
    m_sticks.SetVisible(show && !m_game.GetPlayers().empty() && !IsGameOver());
}

void MxBullScene::ShowSystemMessage(const std::string& text)
{
    m_systemMessage->setPosition(kCentre + eng::Vec2(0.0f, 220.0f));
    MxSystemMessage::Show(m_systemMessage, text, 2.0f, MxSystemMessage::SHOW_FADE);
}

// --- buttons

void MxBullScene::PlayEffect(const char* effect) const
{
    if (!IsMuted())
        eng::AudioEngine::instance().playEffect(effect);
}

void MxBullScene::DoMute()
{
    PlayEffect(kClick);
    m_muted = !m_muted;
    // The indicator shows the flag; toggling it also sets the volumes.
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
    if (m_busy || (seat >= 0 && m_game.IsComputer(seat)))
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
    const bool thrown = save && (!m_game.GetPending().empty());
    if (m_busy || thrown || (seat >= 0 && m_game.IsComputer(seat) && !IsGameOver()))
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
    MxSaveData data;
    m_game.Save(data, m_clock->getString());
    if (!MxSlotFile::Write(fileName, data))
    {
        ShowSystemMessage("Saving to slot " + std::to_string(slot) + " failed");
        return;
    }
    ShowSystemMessage(SlotText("ID_SAVE_SLOT", slot));
}

void MxBullScene::ExecuteLoad(const std::string& fileName, int slot)
{
    if (!MxSlotFile::IsExist(fileName))
        return;
    MxSaveData data;
    std::string error;
    // A damaged file leaves the game in play as it was.
    if (!MxSlotFile::Read(fileName, data, error) || !m_game.Load(data, error))
    {
        ShowSystemMessage("Slot " + std::to_string(slot) + " refused: " + error);
        return;
    }
    stopAllActions();
    ClearView();
    if (IsGameOver())
    {
        SetMarkGameOver(true);
        return;
    }
    NextTurnEvent(true);
}
