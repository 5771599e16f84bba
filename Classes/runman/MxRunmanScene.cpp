/*
 * Runs the wall race on screen: touches become steps or walls, m_game decides whether they count,
 * and pawns, wall marks and labels show the outcome. StepTo() and PutWall() each change m_game
 * first and lead to FinishTurn(), which ends the game or moves on to the next seat. A wall goes
 * through a shape picked in the seat's list, a preview, a path test on release and a press on the
 * put button; m_wallType, m_preview and m_wallCells carry that choice between callbacks.
 * ClearGame() resets the display before a new or loaded game is shown.
 */
#include "runman/MxRunmanScene.h"

#include "core/MxMisc.h"
#include "core/MxOption.h"
#include "core/MxSaveData.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "runman/MxRunmanBoardView.h"
#include "runman/MxRunmanStartDlg.h"
#include "scene/MxSceneLayout.h"
#include "scene/MxPictureText.h"
#include "scene/MxSceneSprite.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "core/MxSharedResources.h"
#include "runman/MxRunmanResources.h"

#include <algorithm>
#include <cmath>

MX_REGISTER_SCENE(MxRunmanScene, &MxRunmanScene::newScene)

namespace {

const char* const kLayoutFile = MxRunmanRes::kLayout;
const char* const kFont = "Arial";
const char* const kClick = MxRes::kSoundClick;
const char* const kTock = MxRes::kSoundTock;
const char* const kLock = MxRes::kSoundLock;
const char* const kJump = MxRes::kSoundJump;
const char* const kVictory = MxRes::kSoundVictory;

const float kPawnScale = 0.7f;
const float kButtonReach = 60.0f;
const float kFingerShift = 100.0f;

// Draw order among the children of m_board: a moving pawn (21) passes over resting ones (18) but
// stays below the selection marker (24) and the wall preview (25).
const int kZFlagBoard = 11;
const int kZSmoke = 16;
const int kZPawn = 18;
const int kZRaised = 21;
const int kZSelected = 24;
const int kZPreview = 25;
const int kZFlag = 27;
const int kZGameOver = 28;
const int kZRank = 31;
// Orders the m_gui layer itself, whereas kZRank orders the labels inside that layer.
const int kZGui = 20;
const int kZMute = 30;
const int kZMessage = 40;

const eng::Color3B kGrey(100, 100, 100);
const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kRed(255, 0, 0);

const char* const g_PawnPicture[] = {MxRes::kPictureUnitGreen, MxRes::kPictureUnitBlue,
                                     MxRes::kPictureUnitPurple, MxRes::kPictureUnitSky};
const char* const g_FlagPicture[] = {MxRes::kPictureFlagGreen, MxRes::kPictureFlagBlue,
                                     MxRes::kPictureFlagPurple, MxRes::kPictureFlagSky};
const char* const g_TurnText[] = {"ID_STR_TURN_GREEN", "ID_STR_TURN_BLUE", "ID_STR_TURN_PURPLE", "ID_STR_TURN_SKY"};
const char* const g_WallTitle[] = {"LayerGui/text_green_wall", "LayerGui/text_blue_wall", "LayerGui/text_purple_wall",
                                   "LayerGui/text_sky_wall"};
const char* const g_RankText[] = {"1st", "2nd", "3rd", "4th"}; // the marks' names
const char* const g_RankTextId[] = {"ID_RANK_1", "ID_RANK_2", "ID_RANK_3", "ID_RANK_4"};
// Wall type = list index.
const char* const g_ShapePicture[] = {MxRunmanRes::kPictureTileShape11Normal, MxRunmanRes::kPictureTileShape10Normal,
                                      MxRunmanRes::kPictureTileShape20Normal, MxRunmanRes::kPictureTileShape23Normal,
                                      MxRunmanRes::kPictureTileShape21Normal, MxRunmanRes::kPictureTileShape22Normal};
// Pawns sharing a cell, by place in the player table.
const eng::Vec2 g_ShareOffset[] = {{15.0f, 15.0f}, {15.0f, -15.0f}, {-15.0f, 15.0f}, {-15.0f, -15.0f}};

struct stButton
{
    const char* path;
    void (MxRunmanScene::*handler)();
};

// The path serves twice: InitControl() finds the widget by it, and ButtonTouch() rebuilds it from
// the pressed button's name to find the handler. InitControl() also recognises the put, cancel and
// mute buttons by their handlers, so those entries have to keep them.
const stButton g_Buttons[] = {
    {"LayerGui/ButtonRule", &MxRunmanScene::DoRuleDesc},   {"LayerGui/ButtonMute", &MxRunmanScene::DoMute},
    {"LayerGui/ButtonToMain", &MxRunmanScene::DoToMain},   {"LayerGui/ButtonRestart", &MxRunmanScene::DoReStart},
    {"LayerGui/ButtonSave", &MxRunmanScene::DoSave},       {"LayerGui/ButtonLoad", &MxRunmanScene::DoLoad},
    {"LayerGui/ButtonPut", &MxRunmanScene::DoPut},         {"LayerGui/ButtonCancel", &MxRunmanScene::DoCancel},
};

stGameSceneConfig RunmanGameConfig()
{
    stGameSceneConfig config;
    config.slotPrefix = MxRunmanRes::kSlotPrefix;
    config.ruleFile = MxRunmanRes::kRuleFile;
    config.sheets = {MxRes::kSheetBoardTile, MxRunmanRes::kSheetRunman};
    config.effects = {kTock, kClick, kLock, kJump, kVictory};
    config.messageOffset = eng::Vec2(0.0f, 220.0f);
    return config;
}

// The flag places are offsets from the visible centre, not positions; InitSprite() adds
// GetVisibleCenter() before it uses them.
stPartyConfig RunmanPartyConfig()
{
    stPartyConfig party;
    party.seats = MxRunmanGame::SEAT_COUNT;
    party.maxSkip = MxRunmanGame::SEAT_COUNT;
    // From (957, 300) to (67, 300) on the 1024 x 600 design screen.
    party.flagFrom = eng::Vec2(445.0f, 0.0f);
    party.flagTo = eng::Vec2(-445.0f, 0.0f);
    return party;
}

} // namespace

MxRunmanScene::MxRunmanScene() : MxPartyScene(RunmanGameConfig(), RunmanPartyConfig())
{
}

MxRunmanScene::~MxRunmanScene() = default;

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
    if (!InitGameScene())
        return false;
    // The layout comes first because it supplies m_board and m_gui, the parents of everything
    // built below.
    InitLayout();
    m_boardView = std::make_unique<MxRunmanBoardView>(m_board);
    m_boardView->Build(MxOption::GetInstance()->IsGrid());
    InitSprite();
    InitControl();
    InitLabel();
    // Has to be last: it resets pawns, previews, labels and the board view without null checks, so
    // all of them must exist by now.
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

void MxRunmanScene::InitSprite()
{
    std::vector<eng::Node*> flags;
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        stPlayer& player = m_player[seat];
        player.pawn = MxSceneSprite::AddPicture(m_board, g_PawnPicture[seat], kZPawn);
        player.pawn->setName("Pawn_" + std::to_string(seat));
        // Seats 0 and 3 start in the right-hand column, at cells 9 and 99, so their pictures are
        // mirrored.
        player.pawn->setFlippedX(seat == 0 || seat == 3);
        // The computer mark and the turn highlight are children of the pawn, so they travel and
        // scale with it and need no moves of their own.
        player.cpu = MxSceneSprite::AddPicture(player.pawn, MxRes::kPictureUnitCpu, 20);
        player.cpu->setName("CpuMark_" + std::to_string(seat));
        MxPictureText::AddComputerWord(player.cpu);
        player.cpu->setPosition(32.0f, 10.0f);
        player.active = MxSceneSprite::AddPicture(player.pawn, MxRes::kPictureUnitActive, 19);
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
        flag->setPosition(GetVisibleCenter() + RunmanPartyConfig().flagFrom);
        m_flag[seat] = flag;
        flags.push_back(flag);
    }
    SetTurnFlags(flags);
    m_selectMarker = MxSceneSprite::AddFrame(m_board, MxRes::kFrameSelected, kZSelected, GetTilePosition(0), 0);
    m_selectMarker->setName("SelectMarker");
    m_selectMarker->runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, 360.0f)));
    // This pulse runs alongside the spin above, as one changes the scale and the other the
    // rotation. Neither is stopped later; the marker is hidden through its opacity.
    m_selectMarker->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(1.0f, 1.2f), eng::ScaleTo::create(1.0f, 1.0f))));

    eng::Sprite* flagBoard = MxSceneSprite::AddPicture(m_board, MxRes::kPictureFlagBoard, kZFlagBoard);
    flagBoard->setName("FlagBoard");
    flagBoard->setPosition(GetVisibleCenter() + RunmanPartyConfig().flagTo);
    flagBoard->setRotation(90.0f);
    flagBoard->setFlippedY(true);

    m_gameOver = MxSceneSprite::AddFrame(m_board, MxRes::kFrameGameOver, kZGameOver, eng::Vec2(512.0f, 400.0f), 0, 1.5f);
    MxPictureText::AddBannerWords(m_gameOver);
    m_gameOver->setName("GameOverMark");
    SetGameOverMark(m_gameOver);
    // One sprite per wall type, with the type as index, so UpdatePreview() can pick it directly.
    // They are kept transparent and reused instead of being created for each preview.
    for (int type = 0; type < MxRunmanRule::WALL_TYPE_COUNT; ++type)
    {
        m_previewSprite[type] = MxSceneSprite::AddPicture(m_board, g_ShapePicture[type], kZPreview);
        m_previewSprite[type]->setName("WallPreview_" + std::to_string(type));
        m_previewSprite[type]->setScale(2.0f);
        m_previewSprite[type]->setOpacity(0);
    }
    m_smoke = MxSceneSprite::AddFrame(m_board, MxRes::kFrameSmoke, kZSmoke, GetTilePosition(0), 0);
    m_smoke->setName("Smoke");
}

void MxRunmanScene::InitControl()
{
    for (const stButton& entry : g_Buttons)
    {
        // A button missing from the layout is skipped, which is why later uses of m_putButton and
        // m_cancelButton test for null.
        auto* button = eng::LayoutLoader::findChild<eng::Button>(m_root, entry.path);
        if (!button)
            continue;
        button->setCallback([this](eng::Button* sender, eng::Button::TouchEvent event) { ButtonTouch(sender, event); });
        if (entry.handler == &MxRunmanScene::DoPut)
            m_putButton = button;
        if (entry.handler == &MxRunmanScene::DoCancel)
            m_cancelButton = button;
        if (entry.handler == &MxRunmanScene::DoMute)
            AddMuteIndicator(ToScene(m_gui, button->getPosition()), kZMute);
    }
    SetPutButtons(false);
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        // The layout counts players from 1: seat 0 owns ListViewWallP1 and player_board_1.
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
        eng::Ptr<eng::Label> count = eng::Label::createWithCharMap(MxRes::kPictureNumber3, 26, 32, '.');
        if (!count)
            count = eng::Label::createWithTTF("0", kFont, 30.0f);
        count->setString("0");
        count->setName("WallCount_" + std::to_string(seat));
        count->setPosition(GetBoardPosition(seat));
        m_gui->addChild(count, kZRank - 1);
        // A plain pointer is kept; the label lives on after the local Ptr is gone because m_gui
        // holds it as a child.
        m_player[seat].wallCount = count.get();

        // From here the loop index means a place, not a seat: m_rankMark[0] reads first place and
        // is moved to whichever seat earns it.
        const std::string place = Text(g_RankTextId[seat]);
        eng::Ptr<eng::Label> rank = eng::Label::createWithBMFont(MxRes::kBitmapFontBoundsTestFont, place);
        // The bitmap font has Latin letters only: other scripts take the TrueType face.
        if (!rank || !rank->allGlyphsFound())
            rank = eng::Label::createWithTTF(place, kFont, 30.0f);
        rank->setName(std::string("RankMark_") + g_RankText[seat]);
        rank->setScale(1.6f);
        rank->setOpacity(0);
        m_gui->addChild(rank, kZRank);
        m_rankMark[seat] = rank.get();
    }
    AddSystemMessage(kZMessage);
    AddClock(ToScene(m_root, eng::Vec2(957.0f, 420.0f)), 18.0f, kZMessage);
    AddRulePanel();
}

eng::Vec2 MxRunmanScene::GetBoardPosition(int seat) const
{
    if (seat >= 0 && seat < SEAT_COUNT && m_playerBoard[seat])
        return m_playerBoard[seat]->getPosition();
    // Used when the layout has no board picture for the seat. The corners match the start cells:
    // seat 0 bottom right, 1 bottom left, 2 top left, 3 top right. A seat out of range takes the
    // first corner.
    const eng::Vec2 corners[] = {{957.0f, 75.0f}, {67.0f, 75.0f}, {67.0f, 525.0f}, {957.0f, 525.0f}};
    return corners[seat >= 0 && seat < SEAT_COUNT ? seat : 0];
}

eng::Vec2 MxRunmanScene::ToDesign(const eng::Vec2& world) const
{
    return m_board ? m_board->convertToNodeSpace(world) : world;
}

// Goes through world space to carry a point from the node's own space into this layer's, so the
// node may sit at any depth. Without a node the point is returned as it came.
eng::Vec2 MxRunmanScene::ToScene(eng::Node* node, const eng::Vec2& at) const
{
    return node ? convertToNodeSpace(node->convertToWorldSpace(at)) : at;
}

bool MxRunmanScene::IsOnNode(eng::Node* node, const eng::Vec2& world) const
{
    if (!node || !node->getParent())
        return false;
    // The bounding box is expressed in the parent's space, so the touch has to be converted there
    // and not into the node's own space.
    return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
}

eng::Ptr<MxModalLayer> MxRunmanScene::CreateStartDialog()
{
    return MxRunmanStartDlg::create(true, this);
}

// --- a new game

void MxRunmanScene::ClearGame()
{
    // The model is emptied first, because the walls, start cells and wall counts shown below are
    // read from it.
    m_game.Clear();
    m_boardView->ShowWalls(m_game.GetRule());
    m_boardView->HideStepMarkers();
    m_offered.clear();
    ClearSelection();
    SetPutButtons(false);
    for (eng::Label* rank : m_rankMark)
    {
        rank->stopAllActions();
        rank->setOpacity(0);
    }
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        stPlayer& player = m_player[seat];
        // A pawn may still be moving, and its action ends in FinishTurn(); left running, it would
        // finish a turn of the next game.
        player.pawn->stopAllActions();
        // Undoes a pause from OnGamePaused(), which would otherwise hold the pawn's actions in the
        // new game.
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
    }
    m_selectMarker->setOpacity(0);
    TintLists(-1);
}

void MxRunmanScene::StartGame(const std::vector<int>& values)
{
    ClearGame();
    // Start() gets a bare pointer without a length, so the caller has to supply as many values as
    // it reads.
    m_game.Start(values.data());
    // Brings the scene's turn cycle in line with the model's order, which has to happen before
    // NextTurnEvent() works with that cycle.
    m_game.GetOrder().CopyTo(EditCycle(), true);
    for (int seat : m_game.GetSeats())
    {
        m_player[seat].pawn->setOpacity(255);
        m_player[seat].wallCount->setVisible(true);
    }
    NextTurnEvent(true);
}

// --- the turn

void MxRunmanScene::OnTurnAnnounced(int seat, bool /*newTurn*/)
{
    for (const stPlayer& player : m_player)
        player.active->setVisible(false);
    // Until OnPersonTurn() fills the list again, a tap matches no tile, so the last turn's offers
    // cannot be used.
    m_offered.clear();
    ShowSystemMessage(Text(g_TurnText[seat]), 2.0f, MSG_SHOW_FADE);
    TintLists(m_game.CanPutWall() ? seat : -1);
    m_player[seat].active->setVisible(true);
    // Takes the pawn's real position and not the tile centre, since pawns sharing a cell stand off
    // centre.
    m_selectMarker->setPosition(m_player[seat].pawn->getPosition());
    m_selectMarker->setOpacity(255);
}

void MxRunmanScene::OnPersonTurn(int /*seat*/)
{
    // The same list drives the markers and the taps: OnTouchEnded() accepts a cell when it is in
    // m_offered.
    m_offered = m_game.GetOfferedTiles();
    m_boardView->ShowStepMarkers(m_offered);
}

void MxRunmanScene::StepTo(int cell)
{
    // The model moves at once and the picture follows. A refused step returns before anything on
    // screen has changed.
    const stRunmanEvent event = m_game.Step(cell);
    if (event.type == stRunmanEvent::Type::Refused)
        return;
    stPlayer& player = m_player[event.seat];
    m_offered.clear();
    m_boardView->HideStepMarkers();
    m_selectMarker->setOpacity(0);
    // Set before the action starts, so the phase already says that a move is running while the
    // pawn is on its way.
    SetPhase(ePhase::PHASE_ANIMATING);
    player.pawn->stopAllActions();
    player.pawn->setLocalZOrder(kZRaised);
    // ScaleBy multiplies the current scale, so the pawn must start from 0.7: it grows to 1.05 in
    // 0.2 seconds and shrinks back in 0.2, together the 0.4 seconds of the move. The callback
    // holds its own copy of the event because this function has returned by then, and MoveEnd()
    // ranks an arrival before FinishTurn() asks whether the game is over.
    player.pawn->setScale(kPawnScale);
    player.pawn->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.4f, GetTilePosition(cell)),
                           eng::Sequence::create(eng::ScaleBy::create(0.2f, 1.5f), eng::ScaleTo::create(0.2f, kPawnScale))),
        eng::CallFunc::create([this, event] {
            MoveEnd(event);
            FinishTurn();
        })));
}

void MxRunmanScene::MoveEnd(const stRunmanEvent& event)
{
    stPlayer& player = m_player[event.seat];
    player.pawn->setLocalZOrder(kZPawn);
    // One smoke sprite serves all moves. A puff still running is stopped, and scale and opacity
    // are set anew, because ScaleBy would otherwise start from the last puff's size; now it grows
    // from 2 to 4.
    m_smoke->stopAllActions();
    m_smoke->setPosition(player.pawn->getPosition());
    m_smoke->setScale(2.0f);
    m_smoke->setOpacity(255);
    m_smoke->runAction(eng::Spawn::create(eng::ScaleBy::create(0.5f, 2.0f), eng::FadeOut::create(0.5f)));
    // A pawn that has not arrived goes on racing and may have to share its new cell. One that has
    // arrived is ranked and fades from the board instead.
    if (event.type != stRunmanEvent::Type::Arrived)
    {
        PlayEffect(kJump);
        SetArrangePlayers(event.cell);
        return;
    }
    PlayEffect(kVictory);
    AddRanking(event.seat);
    player.wallCount->setVisible(false);
    player.active->setVisible(false);
    player.pawn->runAction(eng::Spawn::create(eng::ScaleTo::create(1.0f, 2.0f), eng::FadeOut::create(2.0f)));
}

void MxRunmanScene::OnRanked(int place, int seat)
{
    // Places count from 1 and the marks from 0, so place 1 shows m_rankMark[0].
    ShowRankMark(place - 1, seat);
}

void MxRunmanScene::ShowRankMark(int rank, int seat)
{
    if (rank < 0 || rank >= SEAT_COUNT)
        return;
    m_rankMark[rank]->setPosition(GetBoardPosition(seat));
    m_rankMark[rank]->setOpacity(255);
}

void MxRunmanScene::FinishTurn()
{
    m_boardView->HideStepMarkers();
    m_offered.clear();
    // Tested before the turn moves on, so a finished game keeps its last seat and no further turn
    // is announced.
    if (IsGameOver())
    {
        SetGameOver(true);
        return;
    }
    // The seat that has just acted is read before m_game.FinishTurn() advances the turn, so the
    // new count goes to its label and not to the next seat's.
    const int seat = GetNowTurnPlayerIndex();
    if (seat >= 0)
        m_player[seat].wallCount->setString(std::to_string(m_game.GetSeat(seat).walls));
    m_game.FinishTurn();
    m_game.GetOrder().CopyTo(EditCycle(), false);
    NextTurnEvent(true);
}

void MxRunmanScene::SetArrangePlayers(int cell)
{
    // Arrived pawns are left out, since they no longer stand on the board.
    std::vector<int> sharing;
    for (int seat : m_game.GetSeats())
        if (!m_game.IsArrived(seat) && m_game.GetSeat(seat).position == cell)
            sharing.push_back(seat);
    // A pawn alone is put back in the centre, which removes an offset it may have from sharing a
    // cell earlier.
    if (sharing.size() == 1)
    {
        m_player[sharing[0]].pawn->setPosition(GetTilePosition(cell));
        return;
    }
    for (int seat : sharing)
    {
        // The offset follows the place in the turn order, not the position in this list, so a pawn
        // gets the same spot however often the cell is arranged. Place 0 stands 15 units right and
        // 15 up, place 3 as far left and down.
        const int place = m_game.GetOrder().GetPlace(seat);
        if (place >= 0 && place < 4)
            m_player[seat].pawn->setPosition(GetTilePosition(cell) + g_ShareOffset[place]);
    }
}

void MxRunmanScene::OnGameOverChanged(bool over)
{
    if (!over)
        return;
    TintLists(-1);
    m_selectMarker->setOpacity(0);
    for (const stPlayer& player : m_player)
        player.active->setVisible(false);
    ShowSystemMessage(Text("ID_STR_GAME_OVER"), 1.0f, MSG_SHOW_FADE);
}

// A pawn's move ends with the callback that finishes the turn, so pausing the pawns also holds the
// turn until they resume.
void MxRunmanScene::OnGamePaused(bool paused)
{
    for (const stPlayer& player : m_player)
    {
        if (paused)
            player.pawn->pause();
        else
            player.pawn->resume();
    }
}

// --- walls

void MxRunmanScene::TintLists(int enabledSeat)
{
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        eng::ListView* list = m_list[seat];
        if (!list)
            continue;
        // With -1 no seat matches, and all the lists turn grey and stop taking input.
        const bool enabled = seat == enabledSeat;
        list->setEnabled(enabled);
        list->setCurSelectedIndex(-1);
        for (const eng::Ptr<eng::Button>& item : list->getItems())
            item->setColor(enabled ? eng::Color3B::white() : kGrey);
    }
}

void MxRunmanScene::TintListItems(int seat, int selected)
{
    // GetNowTurnPlayerIndex() can be negative, so callers may pass its result unchecked. A
    // selected index of -1 makes all items white again.
    if (seat < 0 || seat >= SEAT_COUNT || !m_list[seat])
        return;
    const auto& items = m_list[seat]->getItems();
    for (size_t k = 0; k < items.size(); ++k)
        items[k]->setColor(static_cast<int>(k) == selected ? kGreen : eng::Color3B::white());
}

void MxRunmanScene::SelectedItemEvent(eng::ListView* list, eng::ListView::Event event)
{
    const int seat = GetNowTurnPlayerIndex();
    // Accepts a choice from the list of the seat on turn alone, and when the model still lets it
    // put a wall.
    if (event != eng::ListView::Event::ItemSelected || !CanPersonAct() || seat < 0 || list != m_list[seat] ||
        !m_game.CanPutWall())
        return;
    const long index = list->getCurSelectedIndex();
    if (index < 0 || index >= MxRunmanRule::WALL_TYPE_COUNT)
        return;
    m_wallType = static_cast<int>(index);
    // A new shape drops the earlier preview together with its path test; otherwise a green result
    // for the old shape could be used to put the new one.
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
    // The preview stands 100 units beside the finger: to the right for seats 1 and 2, whose boards
    // are at the left edge, and to the left for seats 0 and 3.
    const float shift = (seat == 1 || seat == 2) ? kFingerShift : -kFingerShift;
    const eng::Vec2 at = ToDesign(world + eng::Vec2(shift, 0.0f));
    // Tested with the real finger position, not the shifted one. On the seat's own list nothing is
    // changed and false is returned, so scrolling leaves a placed preview alone.
    if (IsOnNode(m_list[seat], world))
        return false;
    // Nearest grid line across, the grid line below upward.
    const eng::Vec2 origin = MxRunmanBoardView::GetOrigin();
    const float gx = origin.x + kCell * std::floor((at.x - origin.x + kCell * 0.5f) / kCell);
    const float gy = origin.y + kCell * std::floor((at.y - origin.y) / kCell);
    m_wallPoint = eng::Vec2(gx, gy);
    // One point in each cell around the grid point, in the order BL, TL, TR, BR that the rule's
    // wall tables expect.
    const eng::Vec2 probes[4] = {{gx - 50.0f, gy - 50.0f}, {gx - 50.0f, gy + 50.0f}, {gx + 50.0f, gy + 50.0f},
                                 {gx + 50.0f, gy - 50.0f}};
    m_wallCellsFound = true;
    // All four entries are filled even after a miss, because OnTouchEnded() compares the complete
    // list. At the board's edge some are negative, and the flag then keeps them away from the
    // rule.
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
    // White means that the shape fits, not that the pawns can still arrive. The path test searches
    // the board for the racing pawns and is left to OnTouchEnded() instead of being run on every
    // move.
    m_preview = fits ? Preview::White : Preview::Red;
    return true;
}

void MxRunmanScene::OnTouchMoved(const eng::Vec2& world)
{
    if (!CanPersonAct() || m_wallType < 0)
        return;
    // Dragging more than 60 units away takes the buttons off. UpdatePreview() also resets
    // m_preview, so DoPut() refuses until a release has confirmed the wall again.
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
    if (!CanPersonAct())
        return;
    // A touch on an active put or cancel button belongs to that button's own callback and must not
    // move the preview.
    for (eng::Button* button : {m_putButton, m_cancelButton})
        if (button && button->isEnabled() && IsOnNode(button, world))
            return;
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0)
        return;
    // With no shape picked, the tap is meant as a step. Off the board or on a tile not offered, it
    // does nothing.
    if (m_wallType < 0)
    {
        SetPutButtons(false);
        const int cell = GetTileIndex(ToDesign(world));
        if (std::find(m_offered.begin(), m_offered.end(), cell) != m_offered.end())
            StepTo(cell);
        return;
    }
    // UpdatePreview() overwrites both the state and the cells, so they are saved first to tell
    // whether the tested wall is still the same.
    const bool wasGreen = m_preview == Preview::Green;
    int before[4];
    std::copy(m_wallCells, m_wallCells + 4, before);
    if (!UpdatePreview(world))
        return;
    SetPutButtons(false);
    TintListItems(seat, -1);
    eng::Sprite* preview = m_previewSprite[m_wallType];
    // A wall that does not fit costs the choice of shape, and the player has to pick from the list
    // again.
    if (m_preview == Preview::Red)
    {
        ClearSelection();
        return;
    }
    // The buttons belong to m_gui and the wall point to m_board, so the position passes through
    // world space. They stand 30 units left and right of the point and 30 below it.
    if (m_putButton)
        m_putButton->setPosition(m_gui->convertToNodeSpace(m_board->convertToWorldSpace(m_wallPoint + eng::Vec2(-30.0f, -30.0f))));
    if (m_cancelButton)
        m_cancelButton->setPosition(m_gui->convertToNodeSpace(m_board->convertToWorldSpace(m_wallPoint + eng::Vec2(30.0f, -30.0f))));
    const bool same = std::equal(before, before + 4, m_wallCells);
    // A wall already shown green on the same four cells keeps its result, which saves another path
    // test.
    if ((wasGreen && same) || m_game.IsEnableWallPath(m_wallCells, m_wallType))
    {
        preview->setColor(kGreen);
        m_preview = Preview::Green;
        SetPutButtons(true);
        return;
    }
    // Here the shape fits but shuts a pawn out. The type stays selected, so the player can drag
    // the same wall elsewhere.
    preview->setColor(kRed);
    m_preview = Preview::Red;
    ShowSystemMessage(Text("ID_DISABLE"), 5.0f, MSG_SHOW_FADE);
}

void MxRunmanScene::PutWall()
{
    if (GetNowTurnPlayerIndex() < 0 || m_wallType < 0 || !m_wallCellsFound)
        return;
    HidePreviews();
    // The model decides again whatever colour the preview had, and its answer alone leads to a
    // drawn wall.
    const stRunmanEvent event = m_game.PutWall(m_wallCells, m_wallType);
    if (event.type != stRunmanEvent::Type::WallPut)
    {
        // The marks are left as they were.
        ClearSelection();
        SetPutButtons(false);
        ShowSystemMessage(Text("ID_DISABLE"), 5.0f, MSG_SHOW_FADE);
        return;
    }
    // Redraws the four cells the event names; the marks of all other cells are unchanged.
    m_boardView->RenewWalls(m_game.GetRule(), event.cells);
    // The choice is cleared before FinishTurn(), so the next seat starts without a wall type and
    // its taps count as steps.
    ClearSelection();
    SetPutButtons(false);
    PlayEffect(kTock);
    FinishTurn();
}

void MxRunmanScene::DoPut()
{
    // Green is set after a passed path test alone, so a preview that is merely white cannot be
    // put.
    if (!CanPersonAct() || m_preview != Preview::Green)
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
    // Resets the choice but not m_wallCells; with no type selected, UpdatePreview() and PutWall()
    // return before they look at the cells.
    m_wallType = MxRunmanRule::WALL_NONE;
    m_preview = Preview::None;
    HidePreviews();
}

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

// --- saved games

bool MxRunmanScene::WriteGame(MxSaveData& data) const
{
    data.SetText("time", GetClockText());
    m_game.Save(data);
    return true;
}

bool MxRunmanScene::CheckGame(const MxSaveData& data, std::string& error) const
{
    // Loads into a throwaway game, so the data gets the full check of a real load while the game
    // in play stays as it is.
    MxRunmanGame staged;
    return staged.Load(data, error);
}

bool MxRunmanScene::LoadGame(const MxSaveData& data, std::string& error)
{
    // Loaded on the side and copied over m_game only once it has succeeded.
    MxRunmanGame loaded;
    // The game in play goes on untouched.
    if (!loaded.Load(data, error))
        return false;
    // The old game's end state and running moves are removed before the copy. ClearGame() also
    // empties m_game, so it has to come before the assignment.
    SetGameOver(false);
    ClearGame();
    m_game = loaded;
    m_game.GetOrder().CopyTo(EditCycle(), true);
    for (int seat : m_game.GetSeats())
    {
        stPlayer& player = m_player[seat];
        const stRunmanSeat& state = m_game.GetSeat(seat);
        player.pawn->setPosition(GetTilePosition(state.position));
        // An arrived pawn is transparent straight away, the state its fade in MoveEnd() would have
        // left.
        player.pawn->setOpacity(m_game.IsArrived(seat) ? 0 : 255);
        player.wallCount->setString(std::to_string(state.walls));
        player.wallCount->setVisible(!m_game.IsArrived(seat));
    }
    // A second pass, because sharing can be seen once the loop above has placed each pawn on its
    // tile. A shared cell is arranged more than once with the same result.
    for (int seat : m_game.GetSeats())
        SetArrangePlayers(m_game.GetSeat(seat).position);
    ClearRanking();
    // Seats are added in the order they finished, so each regains its place; this follows
    // ClearGame(), which hides the rank marks.
    for (int seat : m_game.GetRanking())
        AddRanking(seat);
    m_boardView->ShowWalls(m_game.GetRule());
    // A saved game may already be finished, and then it goes directly to its end without
    // announcing a turn.
    if (IsGameOver())
        SetGameOver(true);
    else
        NextTurnEvent(true);
    return true;
}
