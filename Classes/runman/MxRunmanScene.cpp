#include "runman/MxRunmanScene.h"

#include "core/MxMisc.h"
#include "core/MxOption.h"
#include "core/MxRandomMgr.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSaveData.h"
#include "core/MxSlotFile.h"
#include "core/MxStringMgr.h"
#include "scene/MxMessageBox.h"
#include "scene/MxModalLayer.h"
#include "scene/MxRulePanel.h"
#include "runman/MxRunmanStartDlg.h"
#include "runman/MxRunmanBoardView.h"
#include "scene/MxSaveLoadDlg.h"
#include "scene/MxSceneChange.h"
#include "scene/MxSceneLayout.h"
#include "scene/MxSceneSound.h"
#include "scene/MxSceneSprite.h"
#include "scene/MxSystemMessage.h"
#include "scene/MxTurnCycle.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutLoader.h"

#include <cmath>
#include <cstdio>

MX_REGISTER_SCENE(MxRunmanScene, &MxRunmanScene::newScene)

namespace {

const char* const kLayoutFile = "runman_scene.csb";
const char* const kBoardSheet = "board_tile.plist";
const char* const kRunmanSheet = "runman/runman.plist";
const char* const kSlotPrefix = "save_runman_slot";
const char* const kRuleFile = "data/runman_rule.txt";
const char* const kFont = "Arial";
const char* const kClick = "sound/click.wav";
const char* const kTock = "sound/tock.wav";
const char* const kLock = "sound/lock.wav";
const char* const kJump = "sound/jump.mp3";
const char* const kVictory = "sound/victory.mp3";

const eng::Vec2 kFlagFrom(957.0f, 300.0f);
const eng::Vec2 kFlagTo(67.0f, 300.0f);
const float kPawnScale = 0.7f;
const float kButtonReach = 60.0f;
const float kFingerShift = 100.0f;

const int kZFlagBoard = 11;
const int kZSmoke = 16;
const int kZPawn = 18;
const int kZRaised = 21;
const int kZSelected = 24;
const int kZPreview = 25;
const int kZFlag = 27;
const int kZGameOver = 28;
const int kZRank = 31;
const int kZGui = 20;
const int kZMessage = 40;
const int kZRulePanel = 50;

const eng::Color3B kGrey(100, 100, 100);
const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kRed(255, 0, 0);

const char* const g_PawnPicture[] = {"graphic/common/unit_green.png", "graphic/common/unit_blue.png",
                                     "graphic/common/unit_purple.png", "graphic/common/unit_sky.png"};
const char* const g_FlagPicture[] = {"graphic/common/flag_green.png", "graphic/common/flag_blue.png",
                                     "graphic/common/flag_purple.png", "graphic/common/flag_sky.png"};
const char* const g_TurnText[] = {"ID_STR_TURN_GREEN", "ID_STR_TURN_BLUE", "ID_STR_TURN_PURPLE", "ID_STR_TURN_SKY"};
const char* const g_WallTitle[] = {"LayerGui/text_green_wall", "LayerGui/text_blue_wall", "LayerGui/text_purple_wall",
                                   "LayerGui/text_sky_wall"};
const char* const g_RankText[] = {"1st", "2nd", "3rd", "4th"};
// Wall type = list index.
const char* const g_ShapePicture[] = {"button/tile_shape11_normal.png", "button/tile_shape10_normal.png",
                                      "button/tile_shape20_normal.png", "button/tile_shape23_normal.png",
                                      "button/tile_shape21_normal.png", "button/tile_shape22_normal.png"};
// Pawns sharing a cell, by place in the player table.
const eng::Vec2 g_ShareOffset[] = {{15.0f, 15.0f}, {15.0f, -15.0f}, {-15.0f, 15.0f}, {-15.0f, -15.0f}};

const int MSG_SHOW_FADE = MxSystemMessage::SHOW_FADE;

const char* Text(const char* id)
{
    return MxStringMgr::GetInstance()->GetString(id);
}

// The slot texts carry one "%02d"; anything else in a table text is not trusted as a format.
std::string SlotText(const char* id, int slot)
{
    const std::string format = Text(id);
    const size_t at = format.find('%');
    if (at == std::string::npos || format.find('%', at + 1) != std::string::npos ||
        format.compare(at, 4, "%02d") != 0)
        return format + " " + std::to_string(slot);
    char text[512];
    std::snprintf(text, sizeof text, format.c_str(), slot);
    return text;
}

struct stButton
{
    const char* path;
    void (MxRunmanScene::*handler)();
};

const stButton g_Buttons[] = {
    {"LayerGui/ButtonRule", &MxRunmanScene::DoRuleDesc},   {"LayerGui/ButtonMute", &MxRunmanScene::DoMute},
    {"LayerGui/ButtonToMain", &MxRunmanScene::DoToMain},   {"LayerGui/ButtonRestart", &MxRunmanScene::DoReStart},
    {"LayerGui/ButtonSave", &MxRunmanScene::DoSave},       {"LayerGui/ButtonLoad", &MxRunmanScene::DoLoad},
    {"LayerGui/ButtonPut", &MxRunmanScene::DoPut},         {"LayerGui/ButtonCancel", &MxRunmanScene::DoCancel},
};

} // namespace

eng::Ptr<MxRunmanScene> MxRunmanScene::create()
{
    eng::Ptr<MxRunmanScene> layer(new MxRunmanScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxRunmanScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

MxRunmanScene::~MxRunmanScene()
{
    eng::NotificationCenter::instance().removeAllObservers(this);
}

eng::Vec2 MxRunmanScene::GetTilePosition(int i)
{
    return MxRunmanBoardView::GetTilePosition(i);
}

int MxRunmanScene::GetTileIndex(const eng::Vec2& point)
{
    return MxRunmanBoardView::GetTileIndex(point);
}

bool MxRunmanScene::Init()
{
    setName("MxRunmanScene");
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    m_boardSheet = frames.addSpriteFramesWithFile(kBoardSheet);
    m_runmanSheet = frames.addSpriteFramesWithFile(kRunmanSheet);
    InitLayout();
    InitListeners();
    InitTilePositionAndGrid();
    InitSprite();
    InitControl();
    InitLabel();
    eng::NotificationCenter::instance().addObserver(this, MxModalLayer::NotificationName(),
                                                    [this](const std::string& text) { DoNotification(text); });
    m_observing = true;
    if (MxOption::GetInstance()->GetSoundVolume() > 0.0f)
        MxSceneSound::PrepareEffects({kTock, kClick, kLock, kJump, kVictory});
    ClearGame();
    return true;
}

void MxRunmanScene::InitLayout()
{
    // Still playable without its layout, only without its controls.
    m_root = MxSceneLayout::AddCentred(this, kLayoutFile).get();
    m_board = MxSceneLayout::FindOrAddLayer(m_root, "LayerMainBoard");
    m_gui = MxSceneLayout::FindOrAddLayer(m_root, "LayerGui");
    m_gui->setLocalZOrder(kZGui);
}

void MxRunmanScene::InitListeners()
{
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    m_touchListener = eng::TouchListener::create();
    m_touchListener->onTouchBegan = [](eng::Touch&) { return true; };
    m_touchListener->onTouchMoved = [this](eng::Touch& touch) { OnTouchMoved(touch.getLocation()); };
    m_touchListener->onTouchEnded = [this](eng::Touch& touch) { OnTouchEnded(touch.getLocation()); };
    dispatcher.addListener(m_touchListener, this);

    m_keyListener = eng::KeyListener::create();
    m_keyListener->onKeyReleased = [this](eng::KeyCode key) {
        if (key == eng::KeyCode::Back)
            DoToMain();
    };
    dispatcher.addListener(m_keyListener, this);
}

void MxRunmanScene::InitTilePositionAndGrid()
{
    m_boardView = std::make_unique<MxRunmanBoardView>(m_board);
    m_boardView->Build(MxOption::GetInstance()->IsGrid());
}

void MxRunmanScene::InitSprite()
{
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        stPlayer& player = m_player[seat];
        player.pawn = MxSceneSprite::AddPicture(m_board, g_PawnPicture[seat], kZPawn);
        player.pawn->setName("Pawn_" + std::to_string(seat));
        player.pawn->setFlippedX(seat == 0 || seat == 3);
        player.cpu = MxSceneSprite::AddPicture(player.pawn, "graphic/common/unit_cpu.png", 20);
        player.cpu->setName("CpuMark_" + std::to_string(seat));
        player.cpu->setPosition(32.0f, 10.0f);
        player.active = MxSceneSprite::AddPicture(player.pawn, "graphic/common/unit_active.png", 19);
        player.active->setName("TurnHighlight_" + std::to_string(seat));
        player.active->setPosition(32.0f, 32.0f);
        player.active->setScale(1.1f);
        player.active->setColor(kRed);
        player.active->runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, 360.0f)));

        eng::Sprite* flag = MxSceneSprite::AddPicture(m_board, g_FlagPicture[seat], kZFlag);
        flag->setName("TurnFlag_" + std::to_string(seat));
        flag->setScale(0.8f);
        flag->setRotation(90.0f);
        flag->setOpacity(0);
        flag->setPosition(kFlagFrom);
        m_flag[seat] = flag;
    }
    m_selectMarker = MxSceneSprite::AddFrame(m_board, "selected.png", kZSelected, GetTilePosition(0), 0);
    m_selectMarker->setName("SelectMarker");
    m_selectMarker->runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, 360.0f)));
    m_selectMarker->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(1.0f, 1.2f), eng::ScaleTo::create(1.0f, 1.0f))));

    eng::Sprite* flagBoard = MxSceneSprite::AddPicture(m_board, "graphic/common/flag_board.png", kZFlagBoard);
    flagBoard->setName("FlagBoard");
    flagBoard->setPosition(kFlagTo);
    flagBoard->setRotation(90.0f);
    flagBoard->setFlippedY(true);

    m_gameOver = MxSceneSprite::AddFrame(m_board, "game_over.png", kZGameOver, eng::Vec2(512.0f, 400.0f), 0, 1.5f);
    m_gameOver->setName("GameOverMark");
    for (int type = 0; type < MxRunmanRule::WALL_TYPE_COUNT; ++type)
    {
        m_previewSprite[type] = MxSceneSprite::AddPicture(m_board, g_ShapePicture[type], kZPreview);
        m_previewSprite[type]->setName("WallPreview_" + std::to_string(type));
        m_previewSprite[type]->setScale(2.0f);
        m_previewSprite[type]->setOpacity(0);
    }
    m_smoke = MxSceneSprite::AddFrame(m_board, "smoke.png", kZSmoke, GetTilePosition(0), 0);
    m_smoke->setName("Smoke");
}

void MxRunmanScene::InitControl()
{
    for (const stButton& entry : g_Buttons)
    {
        auto* button = eng::LayoutLoader::findChild<eng::Button>(m_root, entry.path);
        if (!button)
            continue;
        button->setCallback([this](eng::Button* sender, eng::Button::TouchEvent event) { ButtonTouch(sender, event); });
        if (entry.handler == &MxRunmanScene::DoPut)
            m_putButton = button;
        if (entry.handler == &MxRunmanScene::DoCancel)
            m_cancelButton = button;
        if (entry.handler == &MxRunmanScene::DoMute)
        {
            m_muteIndicator = MxSceneSprite::AddFrame(m_gui, "inform06.png", button->getLocalZOrder() + 1,
                                                      button->getPosition(), 255);
            m_muteIndicator->setName("MuteIndicator");
            m_muteIndicator->setVisible(false);
        }
    }
    SetPutButtons(false);
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        const std::string number = std::to_string(seat + 1);
        m_list[seat] = eng::LayoutLoader::findChild<eng::ListView>(m_root, "LayerGui/ListViewWallP" + number);
        if (m_list[seat])
            m_list[seat]->setCallback([this](eng::ListView* list, eng::ListView::Event event) { SelectedItemEvent(list, event); });
        m_playerBoard[seat] = eng::LayoutLoader::findChildByPath(m_root, "LayerGui/player_board_" + number);
        if (auto* title = dynamic_cast<eng::Label*>(eng::LayoutLoader::findChildByPath(m_root, g_WallTitle[seat])))
            title->setString(Text("ID_STR_WALL_COUNT"));
    }
    TintLists(-1);
}

void MxRunmanScene::InitLabel()
{
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        eng::Ptr<eng::Label> count = eng::Label::createWithCharMap("fonts/number3.png", 26, 32, '.');
        if (!count)
            count = eng::Label::createWithTTF("0", kFont, 30.0f);
        count->setString("0");
        count->setName("WallCount_" + std::to_string(seat));
        count->setPosition(GetBoardPosition(seat));
        m_gui->addChild(count, kZRank - 1);
        m_player[seat].wallCount = count.get();

        eng::Ptr<eng::Label> rank = eng::Label::createWithBMFont("fonts/boundsTestFont.fnt", g_RankText[seat]);
        if (!rank)
            rank = eng::Label::createWithTTF(g_RankText[seat], kFont, 30.0f);
        rank->setName(std::string("RankMark_") + g_RankText[seat]);
        rank->setScale(1.6f);
        rank->setOpacity(0);
        m_gui->addChild(rank, kZRank);
        m_rankMark[seat] = rank.get();
    }
    auto message = eng::Label::createWithTTF("", kFont, 32.0f);
    message->setName("SystemMessage");
    message->setOpacity(0);
    message->setPosition(512.0f, 520.0f);
    m_root->addChild(message, kZMessage);
    m_systemMessage = message.get();

    auto clock = eng::Label::createWithTTF("", kFont, 18.0f);
    clock->setName("Clock");
    clock->setPosition(957.0f, 420.0f);
    m_root->addChild(clock, kZMessage);
    m_clock = clock.get();
    char now[64];
    if (MxMisc::GetSystemTime(now, false))
        m_clock->setString(now);

    eng::Ptr<MxRulePanel> panel = MxRulePanel::create(kRuleFile);
    addChild(panel, kZRulePanel);
    m_rulePanel = panel.get();
}

eng::Vec2 MxRunmanScene::GetBoardPosition(int seat) const
{
    if (seat >= 0 && seat < SEAT_COUNT && m_playerBoard[seat])
        return m_playerBoard[seat]->getPosition();
    const eng::Vec2 corners[] = {{957.0f, 75.0f}, {67.0f, 75.0f}, {67.0f, 525.0f}, {957.0f, 525.0f}};
    return corners[seat >= 0 && seat < SEAT_COUNT ? seat : 0];
}

eng::Vec2 MxRunmanScene::ToDesign(const eng::Vec2& world) const
{
    return m_board ? m_board->convertToNodeSpace(world) : world;
}

bool MxRunmanScene::IsOnNode(eng::Node* node, const eng::Vec2& world) const
{
    if (!node || !node->getParent())
        return false;
    return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
}

// --- showing and leaving

void MxRunmanScene::onEnter()
{
    eng::Layer::onEnter();
    scheduleUpdate();
    if (m_shown)
        return;
    m_shown = true;
    OpenStartDialog();
}

void MxRunmanScene::onExit()
{
    if (m_observing)
    {
        eng::NotificationCenter::instance().removeAllObservers(this);
        m_observing = false;
        MxSceneSound::ReleaseEffects({kTock, kClick, kLock, kJump, kVictory});
        eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
        if (m_boardSheet)
            frames.removeSpriteFramesFromFile(kBoardSheet);
        if (m_runmanSheet)
            frames.removeSpriteFramesFromFile(kRunmanSheet);
        m_boardSheet = m_runmanSheet = false;
    }
    eng::Layer::onExit();
}

void MxRunmanScene::update(float /*dt*/)
{
    char now[64];
    if (MxMisc::GetSystemTime(now, false) && m_clock->getString() != now)
        m_clock->setString(now);
}

void MxRunmanScene::OpenStartDialog()
{
    eng::Ptr<MxRunmanStartDlg> dialog = MxRunmanStartDlg::create(true, this);
    if (!dialog)
        return;
    addChild(dialog, Z_DIALOG);
    m_paused = true;
}

void MxRunmanScene::DoNotification(const std::string& text)
{
    if (text.compare(0, 10, "set_player") == 0)
    {
        int states[SEAT_COUNT] = {};
        if (std::sscanf(text.c_str(), "set_player: %d,%d,%d,%d", &states[0], &states[1], &states[2], &states[3]) == 4)
            SetStartPlayers(states);
    }
    else if (text == "start_cancel")
    {
        if (!m_game.IsEmpty())
            SetResumeGame();
        else if (isRunning())
        {
            MxSceneChange::LeaveForMainScene();
        }
    }
    else if (text == "goto_main_ok")
    {
        if (isRunning())
        {
            MxSceneChange::LeaveForMainScene();
        }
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
    }
    m_paused = false;
}

// --- a new game

void MxRunmanScene::ClearGame()
{
    SetMarkGameOver(false);
    m_game.Clear();
    m_boardView->ShowWalls(m_game.GetRule());
    m_boardView->HideStepMarkers();
    m_offered.clear();
    HidePreviews();
    ClearSelection();
    SetPutButtons(false);
    m_moving = false;
    for (eng::Label* rank : m_rankMark)
    {
        rank->stopAllActions();
        rank->setOpacity(0);
    }
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        stPlayer& player = m_player[seat];
        player.pawn->stopAllActions();
        player.pawn->resume();
        player.pawn->setColor(eng::Color3B::white());
        player.pawn->setScale(kPawnScale);
        player.pawn->setOpacity(0);
        player.pawn->setLocalZOrder(kZPawn);
        player.cpu->setVisible(false);
        player.active->setVisible(false);
        player.pawn->setPosition(GetTilePosition(m_game.GetSeat(seat).start));
        player.wallCount->setString(std::to_string(m_game.GetSeat(seat).walls));
        player.wallCount->setVisible(false);
        m_flag[seat]->stopAllActions();
        m_flag[seat]->resume();
        m_flag[seat]->setOpacity(0);
    }
    m_selectMarker->setOpacity(0);
    TintLists(-1);
}

void MxRunmanScene::SetStartPlayers(int* states)
{
    ClearGame();
    m_game.Start(states);
    for (int seat : m_game.GetSeats())
    {
        m_player[seat].pawn->setOpacity(255);
        m_player[seat].cpu->setVisible(m_game.IsComputer(seat));
        m_player[seat].wallCount->setVisible(true);
    }
    RestartGame();
}

void MxRunmanScene::RestartGame()
{
    NextTurnEvent(true);
}

// --- the turn

void MxRunmanScene::NextTurnEvent(bool /*newTurn*/)
{
    const int seat = GetNowTurnPlayerIndex();
    for (eng::Sprite* flag : m_flag)
    {
        flag->stopAllActions();
        flag->setOpacity(0);
    }
    for (const stPlayer& player : m_player)
        player.active->setVisible(false);
    m_offered.clear();
    if (seat < 0)
        return;
    ShowSystemMessage(Text(g_TurnText[seat]), 2.0f, MSG_SHOW_FADE);
    eng::Sprite* flag = m_flag[seat];
    MxTurnCycle::SlideFlag(flag, kFlagFrom, kFlagTo, 0.5f, 0.5f, [this, flag] { TurnFlagFinish(flag); });
    TintLists(m_game.CanPutWall() ? seat : -1);
    m_player[seat].active->setVisible(true);
    m_selectMarker->setPosition(m_player[seat].pawn->getPosition());
    m_selectMarker->setOpacity(255);
}

void MxRunmanScene::TurnFlagFinish(eng::Node* /*flag*/)
{
    if (GetNowTurnPlayerIndex() < 0 || IsGameOver())
        return;
    m_offered = m_game.GetOfferedTiles();
    m_boardView->ShowStepMarkers(m_offered);
}

void MxRunmanScene::StepTo(int cell)
{
    const stRunmanEvent event = m_game.Step(cell);
    if (event.type == stRunmanEvent::Type::Refused)
        return;
    const int seat = event.seat;
    stPlayer& player = m_player[seat];
    m_offered.clear();
    m_boardView->HideStepMarkers();
    m_selectMarker->setOpacity(0);
    m_moving = true;
    player.pawn->stopAllActions();
    player.pawn->setLocalZOrder(kZRaised);
    player.pawn->setScale(kPawnScale);
    player.pawn->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.4f, GetTilePosition(cell)),
                           eng::Sequence::create(eng::ScaleBy::create(0.2f, 1.5f), eng::ScaleTo::create(0.2f, kPawnScale))),
        eng::CallFunc::create([this, event] {
            MoveEnd(event);
            TurnFinish();
        })));
}

void MxRunmanScene::MoveEnd(const stRunmanEvent& event)
{
    m_moving = false;
    const int seat = event.seat;
    stPlayer& player = m_player[seat];
    player.pawn->setLocalZOrder(kZPawn);
    m_smoke->stopAllActions();
    m_smoke->setPosition(player.pawn->getPosition());
    m_smoke->setScale(2.0f);
    m_smoke->setOpacity(255);
    m_smoke->runAction(eng::Spawn::create(eng::ScaleBy::create(0.5f, 2.0f), eng::FadeOut::create(0.5f)));
    if (event.type != stRunmanEvent::Type::Arrived)
    {
        PlayEffect(kJump);
        SetArrangePlayers(event.cell);
        return;
    }
    PlayEffect(kVictory);
    ShowRankMark(event.rank, seat);
    player.wallCount->setVisible(false);
    player.active->setVisible(false);
    player.pawn->runAction(eng::Spawn::create(eng::ScaleTo::create(1.0f, 2.0f), eng::FadeOut::create(2.0f)));
}

void MxRunmanScene::ShowRankMark(int rank, int seat)
{
    if (rank < 0 || rank >= SEAT_COUNT)
        return;
    m_rankMark[rank]->setPosition(GetBoardPosition(seat));
    m_rankMark[rank]->setOpacity(255);
}

void MxRunmanScene::TurnFinish()
{
    m_boardView->HideStepMarkers();
    m_offered.clear();
    if (IsGameOver())
    {
        SetMarkGameOver(true);
        return;
    }
    const int seat = GetNowTurnPlayerIndex();
    if (seat >= 0)
        m_player[seat].wallCount->setString(std::to_string(m_game.GetSeat(seat).walls));
    m_game.FinishTurn();
    NextTurnEvent(true);
}

bool MxRunmanScene::IsGameOver() const
{
    return m_game.IsGameOver();
}

void MxRunmanScene::SetArrangePlayers(int cell)
{
    std::vector<int> sharing;
    for (int seat : m_game.GetSeats())
        if (!m_game.IsArrived(seat) && m_game.GetSeat(seat).position == cell)
            sharing.push_back(seat);
    if (sharing.size() == 1)
    {
        m_player[sharing[0]].pawn->setPosition(GetTilePosition(cell));
        return;
    }
    for (int seat : sharing)
    {
        const int place = m_game.GetOrder().GetPlace(seat);
        if (place >= 0 && place < 4)
            m_player[seat].pawn->setPosition(GetTilePosition(cell) + g_ShareOffset[place]);
    }
}

void MxRunmanScene::SetMarkGameOver(bool show)
{
    m_gameOver->stopAllActions();
    m_gameOver->setOpacity(0);
    if (!show)
        return;
    TintLists(-1);
    m_selectMarker->setOpacity(0);
    for (const stPlayer& player : m_player)
        player.active->setVisible(false);
    m_gameOver->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeIn::create(1.0f), eng::DelayTime::create(1.0f), eng::FadeOut::create(1.0f))));
    ShowSystemMessage(Text("ID_STR_GAME_OVER"), 1.0f, MSG_SHOW_FADE);
}

// --- walls

void MxRunmanScene::TintLists(int enabledSeat)
{
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        eng::ListView* list = m_list[seat];
        if (!list)
            continue;
        const bool enabled = seat == enabledSeat;
        list->setEnabled(enabled);
        list->setCurSelectedIndex(-1);
        for (const eng::Ptr<eng::Button>& item : list->getItems())
            item->setColor(enabled ? eng::Color3B::white() : kGrey);
    }
}

void MxRunmanScene::TintListItems(int seat, int selected)
{
    if (seat < 0 || seat >= SEAT_COUNT || !m_list[seat])
        return;
    const auto& items = m_list[seat]->getItems();
    for (size_t k = 0; k < items.size(); ++k)
        items[k]->setColor(static_cast<int>(k) == selected ? kGreen : eng::Color3B::white());
}

void MxRunmanScene::SelectedItemEvent(eng::ListView* list, eng::ListView::Event event)
{
    const int seat = GetNowTurnPlayerIndex();
    if (event != eng::ListView::Event::ItemSelected || m_paused || m_moving || seat < 0 || list != m_list[seat] ||
        !m_game.CanPutWall())
        return;
    const long index = list->getCurSelectedIndex();
    if (index < 0 || index >= MxRunmanRule::WALL_TYPE_COUNT)
        return;
    m_wallType = static_cast<int>(index);
    HidePreviews();
    m_preview = Preview::None;
    TintListItems(seat, m_wallType);
    SetPutButtons(false);
}

bool MxRunmanScene::UpdatePreview(const eng::Vec2& world)
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0 || m_wallType < 0)
        return false;
    const float shift = (seat == 1 || seat == 2) ? kFingerShift : -kFingerShift;
    const eng::Vec2 at = ToDesign(world + eng::Vec2(shift, 0.0f));
    if (IsOnNode(m_list[seat], world))
        return false;
    // Nearest grid line across, the grid line below upward.
    const eng::Vec2 origin = MxRunmanBoardView::GetOrigin();
    const float gx = origin.x + kCell * std::floor((at.x - origin.x + kCell * 0.5f) / kCell);
    const float gy = origin.y + kCell * std::floor((at.y - origin.y) / kCell);
    m_wallPoint = eng::Vec2(gx, gy);
    const eng::Vec2 probes[4] = {{gx - 50.0f, gy - 50.0f}, {gx - 50.0f, gy + 50.0f}, {gx + 50.0f, gy + 50.0f},
                                 {gx + 50.0f, gy - 50.0f}};
    m_wallCellsFound = true;
    for (int k = 0; k < 4; ++k)
    {
        m_wallCells[k] = GetTileIndex(probes[k]);
        m_wallCellsFound = m_wallCellsFound && m_wallCells[k] >= 0;
    }
    const bool fits = m_wallCellsFound && m_game.IsEnableWall(m_wallCells, m_wallType);
    HidePreviews();
    eng::Sprite* preview = m_previewSprite[m_wallType];
    preview->setPosition(m_wallPoint);
    preview->setOpacity(180);
    preview->setColor(fits ? eng::Color3B::white() : kRed);
    m_preview = fits ? Preview::White : Preview::Red;
    return true;
}

void MxRunmanScene::OnTouchMoved(const eng::Vec2& world)
{
    if (m_paused || m_wallType < 0 || IsGameOver() || m_moving)
        return;
    for (eng::Button* button : {m_putButton, m_cancelButton})
        if (button && button->isEnabled() && button->getPosition().distance(ToDesign(world)) > kButtonReach)
        {
            button->setEnabled(false);
            button->setVisible(false);
        }
    UpdatePreview(world);
}

void MxRunmanScene::OnTouchEnded(const eng::Vec2& world)
{
    if (m_paused || m_moving || m_game.IsEmpty() || IsGameOver())
        return;
    for (eng::Button* button : {m_putButton, m_cancelButton})
        if (button && button->isEnabled() && IsOnNode(button, world))
            return;
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0)
        return;
    if (m_wallType < 0)
    {
        SetPutButtons(false);
        const int cell = GetTileIndex(ToDesign(world));
        for (int offered : m_offered)
            if (offered == cell)
            {
                StepTo(cell);
                return;
            }
        return;
    }
    const bool wasGreen = m_preview == Preview::Green;
    int before[4];
    std::copy(m_wallCells, m_wallCells + 4, before);
    if (!UpdatePreview(world))
        return;
    SetPutButtons(false);
    TintListItems(seat, -1);
    eng::Sprite* preview = m_previewSprite[m_wallType];
    if (m_preview == Preview::Red)
    {
        ClearSelection();
        return;
    }
    if (m_putButton)
        m_putButton->setPosition(m_gui->convertToNodeSpace(m_board->convertToWorldSpace(m_wallPoint + eng::Vec2(-30.0f, -30.0f))));
    if (m_cancelButton)
        m_cancelButton->setPosition(m_gui->convertToNodeSpace(m_board->convertToWorldSpace(m_wallPoint + eng::Vec2(30.0f, -30.0f))));
    const bool same = std::equal(before, before + 4, m_wallCells);
    if (wasGreen && same)
    {
        preview->setColor(kGreen);
        m_preview = Preview::Green;
        SetPutButtons(true);
        return;
    }
    if (!m_game.IsEnableWallPath(m_wallCells, m_wallType))
    {
        preview->setColor(kRed);
        m_preview = Preview::Red;
        ShowSystemMessage(Text("ID_DISABLE"), 5.0f, MSG_SHOW_FADE);
        return;
    }
    preview->setColor(kGreen);
    m_preview = Preview::Green;
    SetPutButtons(true);
}

void MxRunmanScene::PutWall()
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0 || m_wallType < 0 || !m_wallCellsFound)
        return;
    HidePreviews();
    const stRunmanEvent event = m_game.PutWall(m_wallCells, m_wallType);
    if (event.type != stRunmanEvent::Type::WallPut)
    {
        // The marks are left as they were.
        ClearSelection();
        SetPutButtons(false);
        ShowSystemMessage(Text("ID_DISABLE"), 5.0f, MSG_SHOW_FADE);
        return;
    }
    m_boardView->RenewWalls(m_game.GetRule(), event.cells);
    ClearSelection();
    SetPutButtons(false);
    PlayEffect(kTock);
    TurnFinish();
}

void MxRunmanScene::DoPut()
{
    if (m_paused || m_preview != Preview::Green)
        return;
    PutWall();
}

void MxRunmanScene::DoCancel()
{
    HidePreviews();
    ClearSelection();
    SetPutButtons(false);
    TintListItems(GetNowTurnPlayerIndex(), -1);
}

void MxRunmanScene::SetPutButtons(bool enabled)
{
    for (eng::Button* button : {m_putButton, m_cancelButton})
        if (button)
        {
            button->setEnabled(enabled);
            // Parked out of sight while they cannot be used.
            button->setVisible(enabled);
        }
}

void MxRunmanScene::HidePreviews()
{
    for (eng::Sprite* preview : m_previewSprite)
        preview->setOpacity(0);
}

void MxRunmanScene::ClearSelection()
{
    m_wallType = MxRunmanRule::WALL_NONE;
    m_preview = Preview::None;
    HidePreviews();
}

// --- buttons

void MxRunmanScene::ButtonTouch(eng::Button* sender, eng::Button::TouchEvent event)
{
    if (!sender)
        return;
    const std::string path = "LayerGui/" + sender->getName();
    const bool onPress = sender == m_putButton || sender == m_cancelButton;
    // Put and cancel act as soon as they are pressed, the others on release.
    if (event != (onPress ? eng::Button::TouchEvent::Began : eng::Button::TouchEvent::Ended))
        return;
    for (const stButton& entry : g_Buttons)
        if (path == entry.path)
        {
            (this->*entry.handler)();
            return;
        }
}

bool MxRunmanScene::IsMuted() const
{
    return m_muteIndicator && m_muteIndicator->isVisible();
}

void MxRunmanScene::PlayEffect(const char* effect) const
{
    if (!IsMuted())
        eng::AudioEngine::instance().playEffect(effect);
}

void MxRunmanScene::DoMute()
{
    PlayEffect(kClick);
    MxSceneSound::ToggleMute(m_muteIndicator);
}

void MxRunmanScene::DoRuleDesc()
{
    PlayEffect(kClick);
    m_rulePanel->Toggle();
}

void MxRunmanScene::DoToMain()
{
    PlayEffect(kClick);
    MxMessageBox::AskToMain(this, false);
}

void MxRunmanScene::DoReStart()
{
    PlayEffect(kClick);
    OpenStartDialog();
    SetMarkGameOver(false);
    SetPauseGame();
}

void MxRunmanScene::SetPauseGame()
{
    m_paused = true;
    for (const stPlayer& player : m_player)
        player.pawn->pause();
    for (eng::Sprite* flag : m_flag)
        flag->pause();
}

void MxRunmanScene::SetResumeGame()
{
    for (const stPlayer& player : m_player)
        player.pawn->resume();
    for (eng::Sprite* flag : m_flag)
        flag->resume();
    if (IsGameOver())
        SetMarkGameOver(true);
}

void MxRunmanScene::OpenSaveLoadDialog(bool save)
{
    PlayEffect(kClick);
    const int seat = GetNowTurnPlayerIndex();
    if (seat >= 0 && m_game.IsComputer(seat))
    {
        ShowSystemMessage(Text("ID_STR_ENABLE_PLAYER_TURN"), 2.0f, MSG_SHOW_FADE);
        return;
    }
    // A save in the middle of a step would store the pawn between two cells.
    if (m_moving)
        return;
    eng::Ptr<MxSaveLoadDlg> dialog = MxSaveLoadDlg::create(this, save, kSlotPrefix);
    if (!dialog)
        return;
    (getParent() ? getParent() : this)->addChild(dialog, Z_DIALOG);
    m_paused = true;
}

void MxRunmanScene::DoSave()
{
    OpenSaveLoadDialog(true);
}

void MxRunmanScene::DoLoad()
{
    OpenSaveLoadDialog(false);
}

void MxRunmanScene::ShowSystemMessage(const std::string& text, float x, int mode)
{
    m_systemMessage->setPosition(512.0f, 520.0f);
    MxSystemMessage::Show(m_systemMessage, text, x, mode);
}

// --- saved games

void MxRunmanScene::ExecuteSave(const std::string& fileName, int slot)
{
    MxSaveData data;
    data.SetText("time", m_clock->getString());
    m_game.Save(data);
    if (!MxSlotFile::Write(fileName, data))
    {
        ShowSystemMessage("Saving failed: " + fileName, 3.0f, MSG_SHOW_FADE);
        return;
    }
    ShowSystemMessage(SlotText("ID_SAVE_SLOT", slot), 3.0f, MSG_SHOW_FADE);
}

void MxRunmanScene::ExecuteLoad(const std::string& fileName, int /*slot*/)
{
    if (!MxSlotFile::IsExist(fileName))
        return;
    MxSaveData data;
    std::string error;
    MxRunmanGame loaded;
    if (!MxSlotFile::Read(fileName, data, error) || !loaded.Load(data, error))
    {
        // The game in play goes on untouched.
        ShowSystemMessage("Saved game refused: " + error, 5.0f, MSG_SHOW_FADE);
        return;
    }
    ClearGame();
    m_game = loaded;
    for (int seat : m_game.GetSeats())
    {
        stPlayer& player = m_player[seat];
        const stRunmanSeat& state = m_game.GetSeat(seat);
        player.cpu->setVisible(m_game.IsComputer(seat));
        player.pawn->setPosition(GetTilePosition(state.position));
        player.pawn->setOpacity(m_game.IsArrived(seat) ? 0 : 255);
        player.wallCount->setString(std::to_string(state.walls));
        player.wallCount->setVisible(!m_game.IsArrived(seat));
    }
    for (int seat : m_game.GetSeats())
        SetArrangePlayers(m_game.GetSeat(seat).position);
    const std::vector<int>& rank = m_game.GetRanking();
    for (size_t k = 0; k < rank.size(); ++k)
        ShowRankMark(static_cast<int>(k), rank[k]);
    m_boardView->ShowWalls(m_game.GetRule());
    if (IsGameOver())
    {
        SetMarkGameOver(true);
        return;
    }
    NextTurnEvent(true);
}
