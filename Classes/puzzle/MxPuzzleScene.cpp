#include "puzzle/MxPuzzleScene.h"

#include "core/MxMisc.h"
#include "core/MxOption.h"
#include "core/MxRandomMgr.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "core/MxStringMgr.h"
#include "scene/MxMessageBox.h"
#include "scene/MxModalLayer.h"
#include "puzzle/MxPuzzleStartDlg.h"
#include "scene/MxRulePanel.h"
#include "scene/MxSaveLoadDlg.h"
#include "scene/MxSceneChange.h"
#include "scene/MxSceneLayout.h"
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
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

MX_REGISTER_SCENE(MxPuzzleScene, &MxPuzzleScene::newScene)

namespace {

const char* const kLayoutFile = "puzzle_scene.csb";
const char* const kBoardSheet = "board_tile.plist";
const char* const kSlotPrefix = "save_puzzle_slot";
const char* const kRuleFile = "data/puzzle_rule.txt";
const char* const kFont = "fonts/arial.ttf";
const char* const kClick = "sound/click.wav";
const char* const kTock = "sound/tock.wav";
const char* const kLock = "sound/door_lock.mp3";
const char* const kVictory = "sound/victory.mp3";
const char* const kWallPicture = "puzzle/wall.png";

const eng::Vec2 kCentre(512.0f, 300.0f);
const eng::Vec2 kBoardOrigin(212.0f, 0.0f);
const eng::Vec2 kFlagFrom(922.0f, 300.0f);
const eng::Vec2 kFlagTo(102.0f, 300.0f);
const float kFingerShift = 160.0f;

const int kZBlack = 2;
const int kZPattern = 3;
const int kZSquare = 4;
const int kZRank = 5;
const int kZHorus = 6;
const int kZGrid = 7;
const int kZWall = 8;
const int kZTile = 9;
const int kZHint = 10;
const int kZMark = 11;
const int kZFlagBoard = 12;
const int kZPiece = 13;
const int kZRing = 16;
const int kZFlag = 19;
const int kZGameOver = 20;
const int kZGui = 21;
const int kZCountdown = 23;
const int kZMessage = 40;
const int kZRulePanel = 50;

const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kRed(255, 0, 0);
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B g_SeatColor[] = {{0, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}};
const char* const g_TilePicture[] = {"puzzle/small_green.png", "puzzle/small_blue.png", "puzzle/small_purple.png",
                                     "puzzle/small_sky.png"};
const char* const g_FlagPicture[] = {"graphic/common/flag_green.png", "graphic/common/flag_blue.png",
                                     "graphic/common/flag_purple.png", "graphic/common/flag_sky.png"};
const char* const g_TurnText[] = {"ID_STR_TURN_GREEN", "ID_STR_TURN_BLUE", "ID_STR_TURN_PURPLE", "ID_STR_TURN_SKY"};
const char* const g_RankText[] = {"1st", "2nd", "3rd", "4th"};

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
    void (MxPuzzleScene::*handler)();
};

const stButton g_Buttons[] = {
    {"LayerGui/ButtonRule", &MxPuzzleScene::DoRuleDesc},       {"LayerGui/ButtonMute", &MxPuzzleScene::DoMute},
    {"LayerGui/ButtonToMain", &MxPuzzleScene::DoToMain},       {"LayerGui/ButtonRestart", &MxPuzzleScene::DoReStart},
    {"LayerGui/ButtonSave", &MxPuzzleScene::DoSave},           {"LayerGui/ButtonLoad", &MxPuzzleScene::DoLoad},
    {"LayerGui/ButtonView", &MxPuzzleScene::DoView},           {"LayerGui/ButtonPut", &MxPuzzleScene::DoPut},
    {"LayerGui/ButtonRotationR", &MxPuzzleScene::DoRotationCW}, {"LayerGui/ButtonRotationL", &MxPuzzleScene::DoRotationCCW},
};

eng::Vec2 VisibleCentre()
{
    const eng::Director& director = eng::Director::instance();
    const eng::Size size = director.getVisibleSize();
    return director.getVisibleOrigin() + eng::Vec2(size.width * 0.5f, size.height * 0.5f);
}

} // namespace

eng::Ptr<MxPuzzleScene> MxPuzzleScene::create()
{
    eng::Ptr<MxPuzzleScene> layer(new MxPuzzleScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxPuzzleScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

MxPuzzleScene::~MxPuzzleScene()
{
    eng::NotificationCenter::instance().removeAllObservers(this);
}

eng::Vec2 MxPuzzleScene::GetTilePosition(int i)
{
    const int x = i % MxPuzzleRule::WIDTH;
    const int y = i / MxPuzzleRule::WIDTH;
    return kBoardOrigin + eng::Vec2(kCell * x + kCell * 0.5f, kCell * y + kCell * 0.5f);
}

int MxPuzzleScene::GetTileIndex(const eng::Vec2& point)
{
    const eng::Vec2 local = point - kBoardOrigin;
    if (local.x < 0.0f || local.y < 0.0f || local.x >= kCell * MxPuzzleRule::WIDTH ||
        local.y >= kCell * MxPuzzleRule::WIDTH)
        return -1;
    return static_cast<int>(local.x / kCell) + MxPuzzleRule::WIDTH * static_cast<int>(local.y / kCell);
}

bool MxPuzzleScene::Init()
{
    setName("MxPuzzleScene");
    m_boardSheet = eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kBoardSheet);
    m_codes = MxPuzzleRule::MakeOrientationList();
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
        MxSceneSound::PrepareEffects({kTock, kClick, kLock, kVictory});
    HIdeSectionCtrl();
    return true;
}

void MxPuzzleScene::InitLayout()
{
    // Still playable without its layout, only without its controls.
    m_root = MxSceneLayout::AddCentred(this, kLayoutFile).get();
    m_board = MxSceneLayout::FindOrAddLayer(m_root, "LayerMainBoard");
    m_gui = MxSceneLayout::FindOrAddLayer(m_root, "LayerGui");
    m_gui->setLocalZOrder(kZGui);
}

void MxPuzzleScene::InitListeners()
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

void MxPuzzleScene::InitTilePositionAndGrid()
{
    auto black = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255));
    black->setName("Backdrop");
    black->setPosition(m_board->convertToNodeSpace(VisibleCentre()) - kCentre - eng::Vec2(200.0f, 200.0f));
    black->setContentSize(eng::Size(1424.0f, 1000.0f));
    m_board->addChild(black, kZBlack);
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    const eng::Vec2 corner = m_board->convertToNodeSpace(VisibleCentre()) - kCentre;
    for (int i = 0; i < 144; ++i)
    {
        eng::Sprite* pattern = MxSceneSprite::AddPicture(m_board, "graphic/common/pattern1.png", kZPattern);
        pattern->setPosition(corner + eng::Vec2(64.0f * (i % 16) + 32.0f, 64.0f * (i / 16) + 44.0f));
        pattern->setOpacity(50);
        pattern->setRotation(static_cast<float>(random->GetValue(0, 360)));
    }
    const bool grid = MxOption::GetInstance()->IsGrid();
    for (int i = 0; i < TILE_COUNT; ++i)
    {
        const bool odd = (i % MxPuzzleRule::WIDTH + i / MxPuzzleRule::WIDTH) % 2 != 0;
        eng::Sprite* square = MxSceneSprite::AddPicture(m_board, "puzzle/small_tile.png", kZSquare);
        square->setName("Square_" + std::to_string(i));
        square->setPosition(GetTilePosition(i));
        const uint8_t grey = odd ? 255 : 150;
        square->setColor(eng::Color3B(grey, grey, grey));
        if (grid)
        {
            auto tint = eng::LayerColor::create(odd ? eng::Color4B(255, 0, 0, 50) : eng::Color4B(0, 0, 255, 50), kCell, kCell);
            tint->setName("GridCell");
            tint->setPosition(GetTilePosition(i) - eng::Vec2(kCell * 0.5f, kCell * 0.5f));
            m_board->addChild(tint, kZGrid);
        }
        m_wall[i] = MxSceneSprite::AddPicture(m_board, kWallPicture, kZWall);
        m_wall[i]->setName("Wall_" + std::to_string(i));
        m_wall[i]->setPosition(GetTilePosition(i));
        m_wall[i]->setOpacity(0);
        m_attach[i] = MxSceneSprite::AddFrame(m_board, "inform01.png", kZMark, GetTilePosition(i), 0, 0.5f);
        m_attach[i]->setName("Attach_" + std::to_string(i));
        m_outMark[i] = MxSceneSprite::AddFrame(m_board, "inform01.png", kZMark, GetTilePosition(i), 0, 1.5f);
        m_outMark[i]->setName("OutMark_" + std::to_string(i));
    }
}

void MxPuzzleScene::InitSprite()
{
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        stPlayer& player = m_player[seat];
        player.color = g_SeatColor[seat];
        player.tile = MxSceneSprite::AddPicture(m_board, g_TilePicture[seat], kZTile);
        player.tile->setName("SeatTile_" + std::to_string(seat));
        player.tile->setOpacity(0);
        player.flag = MxSceneSprite::AddPicture(m_board, g_FlagPicture[seat], kZFlag);
        player.flag->setName("TurnFlag_" + std::to_string(seat));
        player.flag->setScale(0.8f);
        player.flag->setOpacity(0);
        player.flag->setPosition(kFlagFrom);
    }
    for (int k = 0; k < MxPuzzleRule::BOX_SQUARES; ++k)
    {
        m_hint[k] = MxSceneSprite::AddPicture(m_board, kWallPicture, kZHint);
        m_hint[k]->setName("HintMarker_" + std::to_string(k));
        m_hint[k]->setColor(eng::Color3B(50, 50, 50));
        m_hint[k]->setVisible(false);
    }
    m_pieceLayer = std::make_unique<MxPuzzlePieceLayer>(m_board);
    if (!m_rule.MakePiece(m_pieceLayer.get(), kZPiece))
        MxMisc::Log("shape pictures missing");
    for (int code : m_codes)
        if (auto* piece = static_cast<eng::Sprite*>(m_rule.GetPiece(code)))
        {
            char name[32];
            std::snprintf(name, sizeof name, "Piece_0x%04X", static_cast<unsigned>(code));
            piece->setName(name);
        }
    m_ring = MxSceneSprite::AddFrame(m_board, "selected.png", kZRing, kCentre, 0, 2.2f);
    m_ring->setName("PreviewRing");

    eng::Sprite* flagBoard = MxSceneSprite::AddPicture(m_board, "graphic/common/flag_board.png", kZFlagBoard);
    flagBoard->setName("FlagBoard");
    flagBoard->setPosition(kCentre - eng::Vec2(410.0f, 0.0f));
    m_cpuNotice = MxSceneSprite::AddPicture(m_board, "graphic/common/unit_cpu.png", kZFlag);
    m_cpuNotice->setName("CpuNotice");
    m_cpuNotice->setPosition(kCentre - eng::Vec2(410.0f, 50.0f));
    m_cpuNotice->setOpacity(0);

    m_gameOver = MxSceneSprite::AddFrame(m_board, "game_over.png", kZGameOver, m_board->convertToNodeSpace(VisibleCentre()), 0, 2.0f);
    m_gameOver->setName("GameOverMark");
    m_gameOver->setVisible(false);
    const eng::Director& director = eng::Director::instance();
    m_horus = MxSceneSprite::AddFrame(m_board, "horus.png", kZHorus, m_board->convertToNodeSpace(director.getVisibleOrigin()), 0);
    m_horus->setName("HintUsedMark");
    m_horus->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
}

void MxPuzzleScene::InitControl()
{
    for (const stButton& entry : g_Buttons)
    {
        auto* button = eng::LayoutLoader::findChild<eng::Button>(m_root, entry.path);
        if (!button)
            continue;
        button->setCallback([this](eng::Button* sender, eng::Button::TouchEvent event) { ButtonTouch(sender, event); });
        if (entry.handler == &MxPuzzleScene::DoPut)
            m_putButton = button;
        else if (entry.handler == &MxPuzzleScene::DoRotationCW)
            m_rotateR = button;
        else if (entry.handler == &MxPuzzleScene::DoRotationCCW)
            m_rotateL = button;
        else if (entry.handler == &MxPuzzleScene::DoSave)
            m_saveButton = button;
        else if (entry.handler == &MxPuzzleScene::DoLoad)
            m_loadButton = button;
        else if (entry.handler == &MxPuzzleScene::DoMute)
        {
            m_muteIndicator = MxSceneSprite::AddFrame(m_gui, "inform06.png", button->getLocalZOrder() + 1,
                                                      button->getPosition(), 255);
            m_muteIndicator->setName("MuteIndicator");
            m_muteIndicator->setVisible(false);
        }
    }
    m_list = eng::LayoutLoader::findChild<eng::ListView>(m_root, "LayerGui/ListViewPuzzleKind");
    if (m_list)
        m_list->setCallback([this](eng::ListView* list, eng::ListView::Event event) { SelectedItemEvent(list, event); });
}

void MxPuzzleScene::InitLabel()
{
    for (int k = 0; k < SEAT_COUNT; ++k)
    {
        auto rank = eng::Label::createWithTTF(g_RankText[k], kFont, 30.0f);
        rank->setName(std::string("Rank_") + std::to_string(k));
        rank->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
        rank->setPosition(kCentre + eng::Vec2(-500.0f, -100.0f - 32.0f * k));
        rank->setOpacity(0);
        m_board->addChild(rank, kZRank);
        m_player[k].rank = rank.get();
    }
    const eng::Vec2 centre = m_board->convertToNodeSpace(VisibleCentre());
    auto title = eng::Label::createWithTTF(Text("ID_STR_LIMIT_TIME"), kFont, 30.0f);
    title->setName("LimitTitle");
    title->setColor(kRed);
    title->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    title->setPosition(centre + eng::Vec2(-497.0f, 220.0f));
    m_board->addChild(title, kZCountdown);
    m_limitTitle = title.get();
    auto countdown = eng::Label::createWithTTF("", kFont, 60.0f);
    countdown->setName("Countdown");
    countdown->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    countdown->setPosition(centre + eng::Vec2(-482.0f, 150.0f));
    m_board->addChild(countdown, kZCountdown);
    m_countdown = countdown.get();

    auto message = eng::Label::createWithTTF("", kFont, 32.0f);
    message->setName("SystemMessage");
    message->setOpacity(0);
    message->setPosition(512.0f, 520.0f);
    m_root->addChild(message, kZMessage);
    m_systemMessage = message.get();

    auto clock = eng::Label::createWithTTF("", kFont, 18.0f);
    clock->setName("Clock");
    clock->setPosition(110.0f, 585.0f);
    m_root->addChild(clock, kZMessage);
    m_clock = clock.get();
    char now[64];
    if (MxMisc::GetSystemTime(now, false))
        m_clock->setString(now);

    eng::Ptr<MxRulePanel> panel = MxRulePanel::create(kRuleFile);
    addChild(panel, kZRulePanel);
    m_rulePanel = panel.get();
}

eng::Vec2 MxPuzzleScene::ToDesign(const eng::Vec2& world) const
{
    return m_board ? m_board->convertToNodeSpace(world) : world;
}

bool MxPuzzleScene::IsOnEnabledButton(const eng::Vec2& world) const
{
    for (eng::Button* button : {m_putButton, m_rotateR, m_rotateL})
        if (button && button->isEnabled() && button->getParent() &&
            button->getBoundingBox().containsPoint(button->getParent()->convertToNodeSpace(world)))
            return true;
    return false;
}

// A drag on the shape list scrolls it and moves no preview.
bool MxPuzzleScene::IsOnList(const eng::Vec2& world) const
{
    if (!m_list || !m_list->getParent())
        return false;
    return m_list->getBoundingBox().containsPoint(m_list->getParent()->convertToNodeSpace(world));
}

// --- showing and leaving

void MxPuzzleScene::onEnter()
{
    eng::Layer::onEnter();
    scheduleUpdate();
    if (m_shown)
        return;
    m_shown = true;
    OpenStartDialog();
}

void MxPuzzleScene::onExit()
{
    if (m_observing)
    {
        eng::NotificationCenter::instance().removeAllObservers(this);
        m_observing = false;
        MxSceneSound::ReleaseEffects({kTock, kClick, kLock, kVictory});
        if (m_boardSheet)
            eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(kBoardSheet);
        m_boardSheet = false;
    }
    eng::Layer::onExit();
}

void MxPuzzleScene::update(float dt)
{
    char now[64];
    if (MxMisc::GetSystemTime(now, false) && m_clock->getString() != now)
        m_clock->setString(now);
    if (m_paused || m_limit <= 0.0f || m_left <= 0.0f || IsGameOver() || m_cycle.IsEmpty())
    {
        if (m_left <= 0.0f && !m_countdown->getString().empty())
            m_countdown->setString("");
        return;
    }
    m_left -= dt;
    if (m_left < 0.0f)
    {
        m_left = 0.0f;
        m_countdown->setString("");
        AdvanceTurn();
        NextTurnEvent();
        return;
    }
    m_countdown->setString(std::to_string(static_cast<int>(m_left) + 1));
}

void MxPuzzleScene::OpenStartDialog()
{
    eng::Ptr<MxPuzzleStartDlg> dialog = MxPuzzleStartDlg::create(true, this);
    if (!dialog)
        return;
    addChild(dialog, Z_DIALOG);
    m_paused = true;
}

void MxPuzzleScene::DoNotification(const std::string& text)
{
    if (text.compare(0, 10, "set_player") == 0)
    {
        int v[6] = {};
        if (std::sscanf(text.c_str(), "set_player: %d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) == 6)
        {
            m_paused = false;
            SetStartPlayers(v, v[4], v[5]);
        }
    }
    else if (text == "start_cancel")
    {
        if (!m_cycle.IsEmpty())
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

void MxPuzzleScene::SetStartPlayers(const int* states, int timeIndex, int map)
{
    // A new game from the restart dialog: the paused old game is dropped with its pending turn end.
    SetResumeGame();
    stopAllActions();
    for (stPlayer& player : m_player)
    {
        player.out = false;
        player.score = 0;
    }
    m_cycle.SetStartPlayers(states, SEAT_COUNT);
    m_limit = timeIndex > 0 && timeIndex <= 6 ? 20.0f * timeIndex : 0.0f;
    m_left = 0.0f;
    m_horus->setOpacity(0);
    RestartGame(map);
}

void MxPuzzleScene::RestartGame(int map)
{
    SetMarkGameOver(false);
    m_busy = false;
    m_cycle.SetTurn(0);
    ClearTiles();
    m_rule.Reset(map);
    ShowWalls();
    for (int i = 0; i < TILE_COUNT; ++i)
    {
        const int value = m_rule.GetUnit(i);
        if (value >= 1 && value <= SEAT_COUNT)
            AddTile(i, value - 1, false);
    }
    NextTurnEvent();
}

void MxPuzzleScene::ClearTiles()
{
    for (eng::Sprite*& tile : m_placed)
    {
        if (tile)
            tile->removeFromParent(true);
        tile = nullptr;
    }
}

void MxPuzzleScene::ShowWalls()
{
    for (int i = 0; i < TILE_COUNT; ++i)
        m_wall[i]->setOpacity(m_rule.GetUnit(i) == MxPuzzleRule::UNIT_WALL ? 255 : 0);
}

void MxPuzzleScene::AddTile(int i, int seat, bool grow)
{
    if (i < 0 || i >= TILE_COUNT || seat < 0 || seat >= SEAT_COUNT)
        return;
    if (m_placed[i])
        m_placed[i]->removeFromParent(true);
    eng::Sprite* tile = MxSceneSprite::AddPicture(m_board, g_TilePicture[seat], kZTile);
    tile->setName("Tile_" + std::to_string(i));
    tile->setPosition(GetTilePosition(i));
    if (grow)
    {
        // Pops in from half again its size and settles on its square.
        tile->setScale(1.5f);
        tile->runAction(eng::ScaleTo::create(0.5f, 1.0f));
    }
    m_placed[i] = tile;
}

// --- the turn

std::vector<int> MxPuzzleScene::ShuffledCodes() const
{
    std::vector<int> codes = m_codes;
    std::mt19937 generator(std::random_device{}());
    std::shuffle(codes.begin(), codes.end(), generator);
    return codes;
}

void MxPuzzleScene::NextTurnEvent()
{
    for (eng::Sprite* hint : m_hint)
        hint->setVisible(false);
    HIdeSectionCtrl();
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0)
        return;
    const bool person = !m_cycle.IsComputer(seat);
    EnableTurnControls(person);
    m_cpuNotice->stopAllActions();
    m_cpuNotice->runAction(person ? static_cast<eng::Ptr<eng::Action>>(eng::FadeOut::create(0.5f))
                                  : static_cast<eng::Ptr<eng::Action>>(eng::FadeIn::create(0.5f)));
    for (const stPlayer& player : m_player)
    {
        player.flag->stopAllActions();
        player.flag->setOpacity(0);
    }
    MxSystemMessage::Show(m_systemMessage, Text(g_TurnText[seat]), 2.0f, MxSystemMessage::SHOW_FADE);
    MxTurnCycle::SlideFlag(m_player[seat].flag, kFlagFrom, kFlagTo, 0.5f, 0.5f, [this] { TurnFlagFinish(); });
    TintList(-1);
    m_rule.SetEnableMoveTile(seat + 1);
    for (int i = 0; i < TILE_COUNT; ++i)
    {
        const int x = i % MxPuzzleRule::WIDTH;
        const int y = i / MxPuzzleRule::WIDTH;
        m_attach[i]->setOpacity(m_rule.GetTileBit(x, y) ? 255 : 0);
        const int value = m_rule.GetUnit(i);
        const bool out = value >= 1 && value <= SEAT_COUNT && m_player[value - 1].out;
        m_outMark[i]->setOpacity(out ? 255 : 0);
        if (out)
            m_outMark[i]->setColor(m_player[value - 1].color);
    }
    RenewRank();
}

void MxPuzzleScene::EnableTurnControls(bool person)
{
    for (eng::Node* node : {static_cast<eng::Node*>(m_saveButton), static_cast<eng::Node*>(m_loadButton),
                            static_cast<eng::Node*>(m_list)})
    {
        if (!node)
            continue;
        node->setOpacity(person ? 255 : 150);
    }
    if (m_saveButton)
        m_saveButton->setEnabled(person);
    if (m_loadButton)
        m_loadButton->setEnabled(person);
    if (m_list)
        m_list->setEnabled(person);
}

void MxPuzzleScene::TurnFlagFinish()
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0 || IsGameOver())
        return;
    m_left = m_limit;
    std::vector<int> codes = ShuffledCodes();
    stPlayer& player = m_player[seat];
    int squares[MxPuzzleRule::BOX_SQUARES];
    const auto finishLater = [this](float seconds) {
        runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create([this] { TurnFinish(); })));
    };
    if (m_cycle.IsComputer(seat))
    {
        if (!player.out)
        {
            player.out = true;
            for (int code : codes)
                if (m_rule.FindEnableTileForCPU(code, squares))
                {
                    m_code = code;
                    std::copy(squares, squares + MxPuzzleRule::BOX_SQUARES, m_squares);
                    PlayEffect(kTock);
                    player.out = false;
                    PuttingPuzzleEvent(seat);
                    break;
                }
        }
        finishLater(1.0f);
        return;
    }
    if (!player.out)
    {
        player.out = true;
        for (int code : codes)
            if (m_rule.FindEnableTileForCPU(code, squares))
            {
                player.out = false;
                break;
            }
    }
    if (player.out)
        finishLater(1.0f);
}

void MxPuzzleScene::PuttingPuzzleEvent(int seat)
{
    if (seat < 0 || seat >= SEAT_COUNT || m_player[seat].out)
        return;
    m_left = 0.0f;
    m_busy = true;
    for (int i : MxPuzzleRule::GetPieceSquares(m_squares, m_code))
    {
        m_rule.SetUnit(i, seat + 1);
        AddTile(i, seat, true);
    }
}

void MxPuzzleScene::AdvanceTurn()
{
    m_cycle.Advance([this](int seat) { return !m_player[seat].out; });
}

void MxPuzzleScene::TurnFinish()
{
    if (IsGameOver())
    {
        m_busy = false;
        m_left = 0.0f;
        PlayEffect(kVictory);
        SetMarkGameOver(true);
        HIdeSectionCtrl();
        RenewRank();
        return;
    }
    const int seat = GetNowTurnPlayerIndex();
    if (seat >= 0 && m_player[seat].out)
        PlayEffect(kLock);
    AdvanceTurn();
    NextTurnEvent();
    m_busy = false;
}

bool MxPuzzleScene::IsGameOver() const
{
    for (int seat : m_cycle.GetSeats())
        if (!m_player[seat].out)
            return false;
    return true;
}

void MxPuzzleScene::RenewRank()
{
    int counts[SEAT_COUNT] = {};
    m_rule.GetUnitTotal(counts);
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
        m_player[seat].score = counts[seat];
    const std::vector<std::pair<int, int>> ranked = m_rule.GetRankSeats(m_cycle.GetSeats());
    for (int k = 0; k < SEAT_COUNT; ++k)
    {
        eng::Label* label = m_player[k].rank;
        if (k >= static_cast<int>(ranked.size()))
        {
            label->setOpacity(0);
            continue;
        }
        char text[64];
        std::snprintf(text, sizeof text, "%s %d", g_RankText[k], ranked[k].second);
        label->setString(text);
        label->setColor(m_player[ranked[k].first].color);
        label->setOpacity(255);
    }
}

void MxPuzzleScene::SetMarkGameOver(bool show)
{
    m_gameOver->stopAllActions();
    m_gameOver->setOpacity(0);
    m_gameOver->setVisible(show);
    if (!show)
        return;
    m_gameOver->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeIn::create(1.0f), eng::DelayTime::create(1.0f), eng::FadeOut::create(1.0f))));
}

// --- choosing, previewing and putting

void MxPuzzleScene::HIdeSectionCtrl()
{
    m_rule.SetDefaultPositionAllPiece();
    m_ring->setOpacity(0);
    m_ringGreen = false;
    m_selected = -1;
    if (m_list)
        m_list->setCurSelectedIndex(-1);
    for (eng::Button* button : {m_putButton, m_rotateR, m_rotateL})
        if (button)
            button->setEnabled(false);
}

void MxPuzzleScene::TintList(int selected)
{
    const int seat = GetNowTurnPlayerIndex();
    if (!m_list || seat < 0)
        return;
    const auto& items = m_list->getItems();
    for (size_t k = 0; k < items.size(); ++k)
        items[k]->setColor(static_cast<int>(k) == selected ? kBlack : m_player[seat].color);
}

void MxPuzzleScene::SelectedItemEvent(eng::ListView* list, eng::ListView::Event event)
{
    if (event != eng::ListView::Event::ItemSelected || m_paused || m_busy || IsGameOver() || !list)
        return;
    const long index = list->getCurSelectedIndex();
    if (index < 0 || index >= MxPuzzleRule::PIECE_COUNT)
        return;
    HIdeSectionCtrl();
    m_selected = static_cast<int>(index);
    list->setCurSelectedIndex(index);
    m_code = MxPuzzleRule::GetPieceCode(m_selected);
    TintList(m_selected);
}

eng::Color3B MxPuzzleScene::GetSelectedCircleColor(const eng::Vec2& point)
{
    int onBoard = 0;
    for (int k = 0; k < MxPuzzleRule::BOX_SQUARES; ++k)
    {
        const eng::Vec2 probe = point + eng::Vec2(45.0f - kCell * (k % 4), -45.0f + kCell * (k / 4));
        m_squares[k] = GetTileIndex(probe);
        onBoard += m_squares[k] >= 0 ? 1 : 0;
    }
    if (onBoard == 0)
        return kBlack;
    if (onBoard < MxPuzzleRule::BOX_SQUARES)
        return kRed;
    return m_rule.IsEnableUnit(m_squares, m_code) ? kGreen : kRed;
}

eng::Sprite* MxPuzzleScene::CurrentPiece() const
{
    return static_cast<eng::Sprite*>(m_rule.GetPiece(m_code));
}

void MxPuzzleScene::ShowCurrentPiece(const eng::Vec2& at)
{
    const int seat = GetNowTurnPlayerIndex();
    if (eng::Sprite* piece = CurrentPiece())
    {
        piece->setPosition(at);
        piece->setOpacity(180);
        if (seat >= 0)
            piece->setColor(m_player[seat].color);
    }
}

bool MxPuzzleScene::IgnoresTouch() const
{
    return m_paused || m_busy || m_rotating || m_cycle.IsEmpty() || IsGameOver() || m_selected < 0;
}

void MxPuzzleScene::OnTouchMoved(const eng::Vec2& world)
{
    if (IgnoresTouch() || IsOnEnabledButton(world) || IsOnList(world))
        return;
    const eng::Vec2 at = ToDesign(world) - eng::Vec2(kFingerShift, 0.0f);
    const eng::Vec2 snap(kCell * std::floor(at.x / kCell), kCell * std::floor(at.y / kCell));
    const eng::Color3B color = GetSelectedCircleColor(snap);
    if (color == kBlack)
        return;
    const eng::Vec2 place = snap + eng::Vec2(2.0f, 0.0f);
    m_ring->setPosition(place);
    m_ring->setColor(color);
    m_ring->setOpacity(255);
    m_ringGreen = color == kGreen;
    m_rule.SetDefaultPositionAllPiece();
    ShowCurrentPiece(place);
    for (eng::Button* button : {m_putButton, m_rotateR, m_rotateL})
        if (button)
            button->setEnabled(false);
}

void MxPuzzleScene::OnTouchEnded(const eng::Vec2& world)
{
    if (IgnoresTouch() || m_ring->getOpacity() == 0 || IsOnEnabledButton(world))
        return;
    const eng::Vec2 ring = m_ring->getPosition();
    const eng::Vec2 place = ring + eng::Vec2(0.0f, ring.y < kCentre.y ? 100.0f : -100.0f);
    const auto put = [this](eng::Button* button, const eng::Vec2& at, bool enabled) {
        if (!button)
            return;
        button->setPosition(m_gui->convertToNodeSpace(m_board->convertToWorldSpace(at)));
        button->setEnabled(enabled);
    };
    put(m_putButton, place, m_ringGreen);
    put(m_rotateR, place - eng::Vec2(70.0f, 0.0f), true);
    put(m_rotateL, place + eng::Vec2(70.0f, 0.0f), true);
}

void MxPuzzleScene::Rotate(bool clockwise)
{
    if (m_paused || m_busy || m_selected < 0 || m_ring->getOpacity() == 0)
        return;
    PlayEffect(kClick);
    m_rotating = true;
    const eng::Vec2 place = m_ring->getPosition();
    m_rule.SetDefaultPositionAllPiece();
    m_code = MxPuzzleRule::RotationPiece(m_code, clockwise);
    ShowCurrentPiece(place);
    const eng::Color3B color = GetSelectedCircleColor(place - eng::Vec2(2.0f, 0.0f));
    m_ring->setColor(color);
    m_ringGreen = color == kGreen;
    if (m_putButton)
        m_putButton->setEnabled(m_ringGreen);
    m_rotating = false;
}

void MxPuzzleScene::DoRotationCW()
{
    Rotate(true);
}

void MxPuzzleScene::DoRotationCCW()
{
    Rotate(false);
}

void MxPuzzleScene::DoPut()
{
    PlayEffect(kTock);
    if (m_paused || m_busy || m_ring->getOpacity() == 0 || !m_ringGreen)
        return;
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0 || m_cycle.IsComputer(seat))
        return;
    // The squares were probed at the ring's place; probe again so a stale set is never put.
    if (GetSelectedCircleColor(m_ring->getPosition() - eng::Vec2(2.0f, 0.0f)) != kGreen)
        return;
    m_rotating = true;
    if (m_list)
        m_list->setEnabled(false);
    PuttingPuzzleEvent(seat);
    runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { TurnFinish(); })));
    TintList(-1);
    HIdeSectionCtrl();
    m_rotating = false;
}

void MxPuzzleScene::DoView()
{
    PlayEffect(kClick);
    const int seat = GetNowTurnPlayerIndex();
    if (m_paused || m_busy || seat < 0)
        return;
    if (!m_cycle.IsComputer(seat) && !m_player[seat].out && !IsGameOver())
    {
        std::vector<int> codes = ShuffledCodes();
        int squares[MxPuzzleRule::BOX_SQUARES];
        for (int code : codes)
            if (m_rule.FindEnableTileForCPU(code, squares))
            {
                m_code = code;
                std::copy(squares, squares + MxPuzzleRule::BOX_SQUARES, m_squares);
                PuttingPuzzleView(seat);
                break;
            }
    }
    m_horus->setOpacity(255);
}

void MxPuzzleScene::PuttingPuzzleView(int /*seat*/)
{
    for (eng::Sprite* hint : m_hint)
        hint->setVisible(false);
    const std::vector<int> covered = MxPuzzleRule::GetPieceSquares(m_squares, m_code);
    for (size_t k = 0; k < covered.size() && k < MxPuzzleRule::BOX_SQUARES; ++k)
    {
        m_hint[k]->setPosition(GetTilePosition(covered[k]));
        m_hint[k]->setVisible(true);
    }
}

// --- buttons

void MxPuzzleScene::ButtonTouch(eng::Button* sender, eng::Button::TouchEvent event)
{
    if (!sender)
        return;
    const bool onPress = sender == m_putButton;
    if (event != (onPress ? eng::Button::TouchEvent::Began : eng::Button::TouchEvent::Ended))
        return;
    const std::string path = "LayerGui/" + sender->getName();
    for (const stButton& entry : g_Buttons)
        if (path == entry.path)
        {
            (this->*entry.handler)();
            return;
        }
}

bool MxPuzzleScene::IsMuted() const
{
    return m_muteIndicator && m_muteIndicator->isVisible();
}

void MxPuzzleScene::PlayEffect(const char* effect) const
{
    if (!IsMuted())
        eng::AudioEngine::instance().playEffect(effect);
}

void MxPuzzleScene::DoMute()
{
    PlayEffect(kClick);
    MxSceneSound::ToggleMute(m_muteIndicator);
}

void MxPuzzleScene::DoRuleDesc()
{
    PlayEffect(kClick);
    m_rulePanel->Toggle();
}

void MxPuzzleScene::DoToMain()
{
    PlayEffect(kClick);
    MxMessageBox::AskToMain(this, false);
}

void MxPuzzleScene::DoReStart()
{
    PlayEffect(kClick);
    OpenStartDialog();
    SetPauseGame();
}

void MxPuzzleScene::SetPauseGame()
{
    m_paused = true;
    for (const stPlayer& player : m_player)
        player.flag->pause();
    pause();
    m_rule.SetDefaultPositionAllPiece();
}

void MxPuzzleScene::SetResumeGame()
{
    for (const stPlayer& player : m_player)
        player.flag->resume();
    resume();
}

void MxPuzzleScene::OpenSaveLoadDialog(bool save)
{
    PlayEffect(kClick);
    const int seat = GetNowTurnPlayerIndex();
    if (seat >= 0 && m_cycle.IsComputer(seat))
        return;
    if (m_busy)
        return;
    eng::Ptr<MxSaveLoadDlg> dialog = MxSaveLoadDlg::create(this, save, kSlotPrefix);
    if (!dialog)
        return;
    (getParent() ? getParent() : this)->addChild(dialog, Z_DIALOG);
    m_paused = true;
}

void MxPuzzleScene::DoSave()
{
    OpenSaveLoadDialog(true);
}

void MxPuzzleScene::DoLoad()
{
    OpenSaveLoadDialog(false);
}

// --- saved games

void MxPuzzleScene::ExecuteSave(const std::string& fileName, int slot)
{
    eng::ValueMap values;
    values["time"] = m_clock->getString();
    values["turn"] = static_cast<long long>(m_cycle.GetTurn());
    eng::ValueVector units;
    for (const auto& entry : m_cycle.GetPlayers())
    {
        const stPlayer& player = m_player[entry.first];
        char text[64];
        std::snprintf(text, sizeof text, "%d,%d,%d,%d", entry.first, entry.second, player.score, player.out ? 1 : 0);
        units.emplace_back(std::string(text));
    }
    values["unit"] = units;
    eng::ValueVector tiles;
    for (int i = 0; i < TILE_COUNT; ++i)
        tiles.emplace_back(m_rule.GetUnit(i));
    values["tile"] = tiles;
    values["limit"] = m_limit;
    values["horus"] = static_cast<int>(m_horus->getOpacity());
    MxSlotFile::Write(fileName, values);
    MxSystemMessage::Show(m_systemMessage, SlotText("ID_SAVE_SLOT", slot), 3.0f, MxSystemMessage::SHOW_FADE);
}

void MxPuzzleScene::ExecuteLoad(const std::string& fileName, int /*slot*/)
{
    eng::ValueMap values;
    if (!MxSlotFile::IsExist(fileName) || !MxSlotFile::Read(fileName, values))
        return;
    stopAllActions();
    m_cycle.Clear();
    ClearTiles();
    for (eng::Sprite* wall : m_wall)
        wall->setOpacity(0);
    SetMarkGameOver(false);
    for (stPlayer& player : m_player)
    {
        player.out = false;
        player.score = 0;
    }
    const auto find = [&values](const char* key) -> const eng::Value* {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    };
    if (const eng::Value* turn = find("turn"))
        m_cycle.SetTurn(static_cast<unsigned int>(std::max<long long>(0, turn->asInt64())));
    const eng::Value* limit = find("limit");
    m_limit = limit ? std::max(0.0f, limit->asFloat()) : 0.0f;
    m_left = 0.0f;
    const eng::Value* horus = find("horus");
    m_horus->setOpacity(horus && horus->asInt() != 0 ? 255 : 0);
    if (const eng::Value* units = find("unit"))
        for (const eng::Value& unit : units->asValueVector())
        {
            int seat = -1, state = 0, score = 0, out = 0;
            if (std::sscanf(unit.asString().c_str(), "%d,%d,%d,%d", &seat, &state, &score, &out) != 4 ||
                !m_cycle.AddPlayer(seat, state))
                continue;
            m_player[seat].score = score;
            m_player[seat].out = out == 1;
        }
    m_rule.Reset(0);
    if (const eng::Value* tiles = find("tile"))
    {
        const eng::ValueVector& list = tiles->asValueVector();
        for (size_t i = 0; i < list.size() && i < TILE_COUNT; ++i)
        {
            const int value = list[i].asInt();
            m_rule.SetUnit(static_cast<int>(i), value >= 0 && value <= MxPuzzleRule::UNIT_WALL ? value : 0);
        }
    }
    ShowWalls();
    for (int i = 0; i < TILE_COUNT; ++i)
    {
        const int value = m_rule.GetUnit(i);
        if (value >= 1 && value <= SEAT_COUNT)
            AddTile(i, value - 1, false);
    }
    m_busy = false;
    NextTurnEvent();
    HIdeSectionCtrl();
    if (!m_cycle.IsEmpty() && IsGameOver())
        SetMarkGameOver(true);
}
