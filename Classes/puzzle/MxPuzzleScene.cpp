/*
 * Shows the shape puzzle and turns touches and buttons into calls on m_game, which holds the rules
 * and the state. A turn runs from NextTurnEvent through OnTurnAnnounced and BeginTurn to a delayed
 * FinishTurn, which asks the game for the next seat, copies its turn order into the base scene's
 * cycle and starts again. A person picks a shape in the list, drags a preview, turns it and puts
 * it; m_code, m_squares and the ring flags carry that choice between the handlers. m_busy shuts
 * out further input from a placement until its turn has ended.
 */
#include "puzzle/MxPuzzleScene.h"

#include "core/MxMisc.h"
#include "core/MxOption.h"
#include "core/MxSaveData.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "puzzle/MxPuzzleBoardView.h"
#include "puzzle/MxPuzzleStartDlg.h"
#include "scene/MxSceneLayout.h"
#include "scene/MxPictureText.h"
#include "scene/MxSceneSprite.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "core/MxSharedResources.h"
#include "puzzle/MxPuzzleResources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// The class name is the same text that MxPuzzleInfo gives as sceneClass, and newScene is the
// factory for it.
MX_REGISTER_SCENE(MxPuzzleScene, &MxPuzzleScene::newScene)

namespace {

const char* const kLayoutFile = MxPuzzleRes::kLayout;
const char* const kFont = MxRes::kFontArial;
const char* const kClick = MxRes::kSoundClick;
const char* const kTock = MxRes::kSoundTock;
const char* const kLock = MxPuzzleRes::kSoundDoorLock;
const char* const kVictory = MxRes::kSoundVictory;

const eng::Vec2 kCentre(512.0f, 300.0f);
const char* const kFinishKey = "turn_finish";
// The preview sits this far left of the touch, out from under the finger.
const float kFingerShift = 160.0f;

// Depths count among children of one node. On the board, the rank list and the hint mark lie under
// the tiles, then come the flag board, the shapes, the preview ring, the flags and the game-over
// mark; kZGui lifts the control layer at the root.
const int kZRank = 5;
const int kZHorus = 6;
const int kZTile = 9;
const int kZFlagBoard = 12;
const int kZPiece = 13;
const int kZRing = 16;
const int kZFlag = 19;
const int kZGameOver = 20;
const int kZGui = 21;
const int kZCountdown = 23;
const int kZMute = 30;
const int kZMessage = 40;

const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kRed(255, 0, 0);
const eng::Color3B kBlack(0, 0, 0);
const char* const g_FlagPicture[] = {MxRes::kPictureFlagGreen, MxRes::kPictureFlagBlue,
                                     MxRes::kPictureFlagPurple, MxRes::kPictureFlagSky};
const char* const g_TurnText[] = {"ID_STR_TURN_GREEN", "ID_STR_TURN_BLUE", "ID_STR_TURN_PURPLE", "ID_STR_TURN_SKY"};
const char* const g_RankText[] = {"ID_RANK_1", "ID_RANK_2", "ID_RANK_3", "ID_RANK_4"};

// One control: the path finds its button in the layout and also picks the handler in ButtonTouch.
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

stGameSceneConfig PuzzleGameConfig()
{
    stGameSceneConfig config;
    config.slotPrefix = MxPuzzleRes::kSlotPrefix;
    config.ruleFile = MxPuzzleRes::kRuleFile;
    config.sheets = {MxRes::kSheetBoardTile};
    config.effects = {kTock, kClick, kLock, kVictory};
    config.messageOffset = eng::Vec2(0.0f, 220.0f);
    return config;
}

stPartyConfig PuzzlePartyConfig()
{
    stPartyConfig party;
    party.seats = MxPuzzleRule::SEAT_COUNT;
    party.maxSkip = MxPuzzleRule::SEAT_COUNT;
    party.options = 2; // turn time and map
    // From (922, 300) to (102, 300) on the 1024 x 600 design screen.
    party.flagFrom = eng::Vec2(410.0f, 0.0f);
    party.flagTo = eng::Vec2(-410.0f, 0.0f);
    return party;
}

} // namespace

MxPuzzleScene::MxPuzzleScene() : MxPartyScene(PuzzleGameConfig(), PuzzlePartyConfig())
{
}

// std::unique_ptr must see the whole view type to delete it, and this source includes that header,
// so the destructor belongs here.
MxPuzzleScene::~MxPuzzleScene() = default;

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

eng::Vec2 MxPuzzleScene::GetTilePosition(int i)
{
    return MxPuzzleBoardView::GetTilePosition(i);
}

int MxPuzzleScene::GetTileIndex(const eng::Vec2& point)
{
    return MxPuzzleBoardView::GetTileIndex(point);
}

// The order matters: the layout supplies m_board for the view and the sprites, and HIdeSectionCtrl
// comes last because it touches the shapes, the ring, the list and the buttons made before it.
bool MxPuzzleScene::Init()
{
    setName("MxPuzzleScene");
    if (!InitGameScene())
        return false;
    InitLayout();
    m_boardView = std::make_unique<MxPuzzleBoardView>(m_board, m_board->convertToNodeSpace(GetVisibleCenter()));
    m_boardView->Build(MxOption::GetInstance()->IsGrid());
    InitSprite();
    InitControl();
    InitLabel();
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

void MxPuzzleScene::InitSprite()
{
    std::vector<eng::Node*> flags;
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        stPlayer& player = m_player[seat];
        player.color = MxPuzzleBoardView::GetSeatColor(seat);
        player.tile = MxSceneSprite::AddPicture(m_board, MxPuzzleBoardView::GetTilePicture(seat), kZTile);
        player.tile->setName("SeatTile_" + std::to_string(seat));
        player.tile->setOpacity(0);
        player.flag = MxSceneSprite::AddPicture(m_board, g_FlagPicture[seat], kZFlag);
        player.flag->setName("TurnFlag_" + std::to_string(seat));
        player.flag->setScale(0.8f);
        player.flag->setOpacity(0);
        player.flag->setPosition(GetVisibleCenter() + PuzzlePartyConfig().flagFrom);
        flags.push_back(player.flag);
    }
    SetTurnFlags(flags);
    // m_pieces keeps a raw pointer to this layer, so the layer has to live as long as the set is
    // used.
    m_pieceLayer = std::make_unique<MxPuzzlePieceLayer>(m_board);
    if (!m_pieces.MakePiece(m_pieceLayer.get(), kZPiece))
        MxMisc::Log("shape pictures missing");
    for (int code : MxPuzzleRule::MakeOrientationList())
        if (auto* piece = static_cast<eng::Sprite*>(m_pieces.GetPiece(code)))
        {
            char name[32];
            std::snprintf(name, sizeof name, "Piece_0x%04X", static_cast<unsigned>(code));
            piece->setName(name);
        }
    m_ring = MxSceneSprite::AddFrame(m_board, MxRes::kFrameSelected, kZRing, kCentre, 0, 2.2f);
    m_ring->setName("PreviewRing");

    eng::Sprite* flagBoard = MxSceneSprite::AddPicture(m_board, MxRes::kPictureFlagBoard, kZFlagBoard);
    flagBoard->setName("FlagBoard");
    flagBoard->setPosition(kCentre - eng::Vec2(410.0f, 0.0f));
    m_cpuNotice = MxSceneSprite::AddPicture(m_board, MxRes::kPictureUnitCpu, kZFlag);
    m_cpuNotice->setName("CpuNotice");
    MxPictureText::AddComputerWord(m_cpuNotice);
    m_cpuNotice->setPosition(kCentre - eng::Vec2(410.0f, 50.0f));
    m_cpuNotice->setOpacity(0);

    m_gameOver = MxSceneSprite::AddFrame(m_board, MxRes::kFrameGameOver, kZGameOver, m_board->convertToNodeSpace(GetVisibleCenter()), 0, 2.0f);
    MxPictureText::AddBannerWords(m_gameOver);
    m_gameOver->setName("GameOverMark");
    m_gameOver->setVisible(false);
    SetGameOverMark(m_gameOver);
    const eng::Director& director = eng::Director::instance();
    m_horus = MxSceneSprite::AddFrame(m_board, MxRes::kFrameHorus, kZHorus, m_board->convertToNodeSpace(director.getVisibleOrigin()), 0);
    m_horus->setName("HintUsedMark");
    m_horus->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
}

void MxPuzzleScene::InitControl()
{
    for (const stButton& entry : g_Buttons)
    {
        // A button missing from the layout is skipped and its pointer is not set here, so later
        // code tests these pointers before use.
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
            AddMuteIndicator(ToScene(m_gui, button->getPosition()), kZMute);
    }
    m_list = eng::LayoutLoader::findChild<eng::ListView>(m_root, "LayerGui/ListViewPuzzleKind");
    if (m_list)
        m_list->setCallback([this](eng::ListView* list, eng::ListView::Event event) { SelectedItemEvent(list, event); });
}

void MxPuzzleScene::InitLabel()
{
    for (int k = 0; k < SEAT_COUNT; ++k)
    {
        auto rank = eng::Label::createWithTTF(Text(g_RankText[k]), kFont, 30.0f);
        rank->setName(std::string("Rank_") + std::to_string(k));
        rank->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
        rank->setPosition(kCentre + eng::Vec2(-500.0f, -100.0f - 32.0f * k));
        rank->setOpacity(0);
        m_board->addChild(rank, kZRank);
        m_player[k].rank = rank.get();
    }
    const eng::Vec2 centre = m_board->convertToNodeSpace(GetVisibleCenter());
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

    AddSystemMessage(kZMessage);
    AddClock(ToScene(m_root, eng::Vec2(110.0f, 585.0f)), 18.0f, kZMessage);
    AddRulePanel();
}

eng::Ptr<MxModalLayer> MxPuzzleScene::CreateStartDialog()
{
    return MxPuzzleStartDlg::create(true, this);
}

eng::Vec2 MxPuzzleScene::ToScene(eng::Node* node, const eng::Vec2& at) const
{
    return node ? convertToNodeSpace(node->convertToWorldSpace(at)) : at;
}

eng::Vec2 MxPuzzleScene::ToDesign(const eng::Vec2& world) const
{
    return m_board ? m_board->convertToNodeSpace(world) : world;
}

bool MxPuzzleScene::IsOnEnabledButton(const eng::Vec2& world) const
{
    // The bounding box is in the parent's space, so the touch is converted to that space before
    // the test. Disabled buttons do not count, and a drag may pass over them.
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
    MxPartyScene::onEnter();
    scheduleUpdate();
}

void MxPuzzleScene::update(float dt)
{
    // The layer itself stops under a dialog; the restart dialog's pause holds it too.
    if (!IsGamePaused() && m_game.Tick(dt))
    {
        // Tick has already moved the turn on, so FinishTurn is not called here; the new order is
        // copied into the base cycle before the next turn is announced.
        m_countdown->setString("");
        m_game.GetOrder().CopyTo(EditCycle(), false);
        NextTurnEvent(true);
        return;
    }
    const float left = m_game.GetSecondsLeft();
    // Cuts the fraction and adds one, so 12.3 shows 13 and 0.4 shows 1; without time left the
    // label is empty.
    const std::string shown = left > 0.0f ? std::to_string(static_cast<int>(left) + 1) : std::string();
    if (m_countdown->getString() != shown)
        m_countdown->setString(shown);
}

// --- a new game

void MxPuzzleScene::StartGame(const std::vector<int>& values)
{
    // values holds the four seat states, then the turn-time index and the map number, so it needs
    // at least six entries.
    m_game.Start(values.data(), values[SEAT_COUNT], values[SEAT_COUNT + 1]);
    m_game.GetOrder().CopyTo(EditCycle(), true);
    m_busy = false;
    m_horus->setOpacity(m_game.IsHintUsed() ? 255 : 0);
    m_boardView->ShowBoard(m_game.GetRule());
    NextTurnEvent(true);
}

// --- the turn

void MxPuzzleScene::OnTurnAnnounced(int seat, bool /*newTurn*/)
{
    // Clears what the previous turn left: its hint, preview and selection. This also covers a turn
    // that ran out during a drag.
    m_boardView->HideHint();
    HIdeSectionCtrl();
    const bool person = !m_game.IsComputer(seat);
    EnableTurnControls(person);
    m_cpuNotice->stopAllActions();
    // The two create calls return different pointer types, so both are cast to one type for the
    // conditional.
    m_cpuNotice->runAction(person ? static_cast<eng::Ptr<eng::Action>>(eng::FadeOut::create(0.5f))
                                  : static_cast<eng::Ptr<eng::Action>>(eng::FadeIn::create(0.5f)));
    ShowSystemMessage(Text(g_TurnText[seat]), 2.0f, MSG_SHOW_FADE);
    TintList(-1);
    m_boardView->ShowMarks(m_game);
    RenewRank();
}

// A computer's turn dims save, load and the shape list and disables them, so none of them can be
// used in the middle of its move.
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

// The kind of seat makes no difference here: BeginTurn decides from its own turn order whether to
// place, pass or wait.
void MxPuzzleScene::DoComputerTurn(int /*seat*/)
{
    ShowTurnStart(m_game.BeginTurn());
}

void MxPuzzleScene::OnPersonTurn(int /*seat*/)
{
    ShowTurnStart(m_game.BeginTurn());
}

void MxPuzzleScene::ShowTurnStart(const stPuzzleEvent& event)
{
    if (event.type == stPuzzleEvent::Type::Placed)
    {
        PlayEffect(kTock);
        ShowPlaced(event);
    }
    // Waiting schedules nothing and leaves the turn open until DoPut or the countdown ends it. A
    // placed or passed turn stays on show for one second before FinishTurn.
    if (event.type == stPuzzleEvent::Type::Placed || event.type == stPuzzleEvent::Type::Passed)
    {
        SetPhase(ePhase::PHASE_ANIMATING);
        ScheduleDelayed(1.0f, [this] { FinishTurn(); }, kFinishKey);
    }
}

void MxPuzzleScene::PuttingPuzzleEvent(int seat)
{
    // Refuses a placement for a seat that is not on turn. Place tests the shape again, and a
    // refusal leaves m_busy false, which is how DoPut learns of it.
    if (seat != GetNowTurnPlayerIndex())
        return;
    const stPuzzleEvent event = m_game.Place(m_squares, m_code);
    if (event.type == stPuzzleEvent::Type::Placed)
        ShowPlaced(event);
}

void MxPuzzleScene::ShowPlaced(const stPuzzleEvent& event)
{
    m_busy = true;
    for (int i : event.squares)
        m_boardView->AddTile(i, event.seat, true);
}

void MxPuzzleScene::FinishTurn()
{
    // Read before m_game.FinishTurn, which moves the turn to another seat.
    const int ending = GetNowTurnPlayerIndex();
    if (!m_game.FinishTurn())
    {
        m_busy = false;
        PlayEffect(kVictory);
        SetGameOver(true);
        HIdeSectionCtrl();
        RenewRank();
        return;
    }
    // The seat whose turn ended is out: it passed unplayed.
    if (m_game.IsOut(ending))
        PlayEffect(kLock);
    m_game.GetOrder().CopyTo(EditCycle(), false);
    NextTurnEvent(true);
    m_busy = false;
}

void MxPuzzleScene::RenewRank()
{
    const std::vector<std::pair<int, int>> ranked = m_game.GetRanking();
    for (int k = 0; k < SEAT_COUNT; ++k)
    {
        eng::Label* label = m_player[k].rank;
        // The ranking lists only seats at the table, so with three seats the fourth line is
        // hidden.
        if (k >= static_cast<int>(ranked.size()))
        {
            label->setOpacity(0);
            continue;
        }
        char text[64];
        std::snprintf(text, sizeof text, "%s %d", Text(g_RankText[k]), ranked[k].second);
        label->setString(text);
        label->setColor(m_player[ranked[k].first].color);
        label->setOpacity(255);
    }
}

void MxPuzzleScene::OnGameOverChanged(bool over)
{
    m_gameOver->setVisible(over);
    if (!over)
        return;
    // The seat that went out last gets its marks, and a finished game may be saved or
    // replaced whoever moved last.
    m_boardView->ShowMarks(m_game);
    EnableTurnControls(true);
    // A fade still running would go on changing the opacity, so it is stopped before the notice is
    // hidden.
    m_cpuNotice->stopAllActions();
    m_cpuNotice->setOpacity(0);
}

// --- choosing, previewing and putting

void MxPuzzleScene::HIdeSectionCtrl()
{
    // Drops the current choice along with its preview: with m_selected at -1 and no ring shown,
    // drags, turns and puts are refused until a new shape is picked.
    m_pieces.SetDefaultPositionAllPiece();
    m_ring->setOpacity(0);
    m_ringShown = false;
    m_ringGreen = false;
    m_selected = -1;
    if (m_list)
        m_list->setCurSelectedIndex(-1);
    for (eng::Button* button : {m_putButton, m_rotateR, m_rotateL})
        if (button)
            button->setEnabled(false);
}

// With -1 no item matches, so the whole list takes the seat's colour; a chosen item turns black.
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
    if (event != eng::ListView::Event::ItemSelected || !CanPersonAct() || m_busy || !list)
        return;
    const long index = list->getCurSelectedIndex();
    if (index < 0 || index >= MxPuzzleRule::PIECE_COUNT)
        return;
    // This also clears the list's own selection, so the index is read before it and set again
    // after it.
    HIdeSectionCtrl();
    m_selected = static_cast<int>(index);
    list->setCurSelectedIndex(index);
    m_code = MxPuzzleRule::GetPieceCode(m_selected);
    TintList(m_selected);
}

// Fills m_squares from 16 probes around the box centre and judges them. Probe 0 lies 45 units
// right of and below the centre; the next ones go a cell left each, then a row up after four,
// matching the bits of a shape code. Black means no square is on the board, red that the box hangs
// over the edge or the shape does not fit, green that it can be put.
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
    // The whole box has to be on the board, even where its squares are not covered by the shape;
    // the computer's search keeps to the same 17 x 17 places.
    if (onBoard < MxPuzzleRule::BOX_SQUARES)
        return kRed;
    return m_game.IsEnableUnit(m_squares, m_code) ? kGreen : kRed;
}

eng::Sprite* MxPuzzleScene::CurrentPiece() const
{
    return static_cast<eng::Sprite*>(m_pieces.GetPiece(m_code));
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
    return !CanPersonAct() || m_busy || m_rotating || m_selected < 0;
}

void MxPuzzleScene::OnTouchMoved(const eng::Vec2& world)
{
    if (IgnoresTouch() || IsOnEnabledButton(world) || IsOnList(world))
        return;
    const eng::Vec2 at = ToDesign(world) - eng::Vec2(kFingerShift, 0.0f);
    const eng::Vec2 snap(kCell * std::floor(at.x / kCell), kCell * std::floor(at.y / kCell));
    const eng::Color3B color = GetSelectedCircleColor(snap);
    // Off the board the last preview stays where it was.
    if (color == kBlack)
        return;
    // The ring and the shape are drawn 2 units right of the snapped point; Rotate and DoPut take
    // these 2 units off again before they probe.
    const eng::Vec2 place = snap + eng::Vec2(2.0f, 0.0f);
    m_ring->setPosition(place);
    m_ring->setColor(color);
    m_ring->setOpacity(255);
    m_ringShown = true;
    m_ringGreen = color == kGreen;
    m_pieces.SetDefaultPositionAllPiece();
    ShowCurrentPiece(place);
    // The buttons wait until the touch ends, when OnTouchEnded moves them next to the new ring.
    for (eng::Button* button : {m_putButton, m_rotateR, m_rotateL})
        if (button)
            button->setEnabled(false);
}

void MxPuzzleScene::OnTouchEnded(const eng::Vec2& world)
{
    if (IgnoresTouch() || !m_ringShown || IsOnEnabledButton(world))
        return;
    const eng::Vec2 ring = m_ring->getPosition();
    // The buttons go to the side of the ring that faces the middle: at y = 200 they are 100 above
    // it, at y = 400 they are 100 below.
    const eng::Vec2 place = ring + eng::Vec2(0.0f, ring.y < kCentre.y ? 100.0f : -100.0f);
    const auto put = [this](eng::Button* button, const eng::Vec2& at, bool enabled) {
        if (!button)
            return;
        // The place is in board space, while the buttons are positioned in the space of m_gui.
        button->setPosition(m_gui->convertToNodeSpace(m_board->convertToWorldSpace(at)));
        button->setEnabled(enabled);
    };
    // Putting needs a green ring, while turning is allowed on red too, since a turn may make the
    // shape fit.
    put(m_putButton, place, m_ringGreen);
    put(m_rotateR, place - eng::Vec2(70.0f, 0.0f), true);
    put(m_rotateL, place + eng::Vec2(70.0f, 0.0f), true);
}

void MxPuzzleScene::Rotate(bool clockwise)
{
    if (!CanPersonAct() || m_busy || m_selected < 0 || !m_ringShown)
        return;
    PlayEffect(kClick);
    m_rotating = true;
    const eng::Vec2 place = m_ring->getPosition();
    // Each orientation has its own sprite, so the old one is parked and the one for the new code
    // is shown in its place.
    m_pieces.SetDefaultPositionAllPiece();
    m_code = MxPuzzleRule::RotationPiece(m_code, clockwise);
    ShowCurrentPiece(place);
    // The box stays put and only the code changes, so the colour has to be judged again.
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
    if (!CanPersonAct() || m_busy || !m_ringShown || !m_ringGreen)
        return;
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0 || m_game.IsComputer(seat))
        return;
    // The squares were probed at the ring's place; probe again so a stale set is never put.
    if (GetSelectedCircleColor(m_ring->getPosition() - eng::Vec2(2.0f, 0.0f)) != kGreen)
        return;
    m_rotating = true;
    if (m_list)
        m_list->setEnabled(false);
    PuttingPuzzleEvent(seat);
    // m_busy is still false when nothing was placed, and then the turn is not ended.
    if (!m_busy)
    {
        m_rotating = false;
        return;
    }
    SetPhase(ePhase::PHASE_ANIMATING);
    // HIdeSectionCtrl below drops the ring, which keeps a second press from putting again during
    // this half second.
    ScheduleDelayed(0.5f, [this] { FinishTurn(); }, kFinishKey);
    TintList(-1);
    HIdeSectionCtrl();
    m_rotating = false;
}

void MxPuzzleScene::DoView()
{
    PlayEffect(kClick);
    if (!CanPersonAct() || m_busy)
        return;
    int code = 0;
    int squares[MxPuzzleRule::BOX_SQUARES];
    if (m_game.UseHint(code, squares))
    {
        m_code = code;
        std::copy(squares, squares + MxPuzzleRule::BOX_SQUARES, m_squares);
        PuttingPuzzleView(GetNowTurnPlayerIndex());
    }
    // Set whether or not a place was found, as the game alone decides if the hint counts as used.
    m_horus->setOpacity(m_game.IsHintUsed() ? 255 : 0);
}

void MxPuzzleScene::PuttingPuzzleView(int /*seat*/)
{
    m_boardView->ShowHint(MxPuzzleRule::GetPieceSquares(m_squares, m_code));
}

// --- buttons

void MxPuzzleScene::ButtonTouch(eng::Button* sender, eng::Button::TouchEvent event)
{
    if (!sender)
        return;
    // Put acts as soon as it is pressed, the other buttons when they are released.
    const bool onPress = sender == m_putButton;
    if (event != (onPress ? eng::Button::TouchEvent::Began : eng::Button::TouchEvent::Ended))
        return;
    // The button's node name is turned back into its layout path, so renaming a button cuts it off
    // from its handler.
    const std::string path = "LayerGui/" + sender->getName();
    for (const stButton& entry : g_Buttons)
        if (path == entry.path)
        {
            (this->*entry.handler)();
            return;
        }
}

void MxPuzzleScene::OnGamePaused(bool paused)
{
    // Only the shapes are parked; the choice and the ring stay, and the next drag or turn shows
    // the shape again.
    if (paused)
        m_pieces.SetDefaultPositionAllPiece();
}

// --- saved games

bool MxPuzzleScene::WriteGame(MxSaveData& data) const
{
    data.SetText("time", GetClockText());
    m_game.Save(data);
    return true;
}

bool MxPuzzleScene::CheckGame(const MxSaveData& data, std::string& error) const
{
    // Loads into a throwaway game, so a saved file can be tested without changing the one in play.
    MxPuzzleGame staged;
    return staged.Load(data, error);
}

bool MxPuzzleScene::LoadGame(const MxSaveData& data, std::string& error)
{
    MxPuzzleGame loaded;
    // The game in play goes on untouched.
    if (!loaded.Load(data, error))
        return false;
    // Only a fully loaded game replaces the current one; order, hint mark and board are then set
    // from it as in StartGame.
    m_game = loaded;
    m_game.GetOrder().CopyTo(EditCycle(), true);
    // The old game-over state is cleared first and set again at the end if the loaded game is
    // already over.
    SetGameOver(false);
    m_horus->setOpacity(m_game.IsHintUsed() ? 255 : 0);
    m_boardView->ShowBoard(m_game.GetRule());
    m_busy = false;
    NextTurnEvent(true);
    HIdeSectionCtrl();
    if (IsGameOver())
        SetGameOver(true);
    return true;
}
