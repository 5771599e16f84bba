/*
 * Plays the diamond game on the screen: it lays out the board, turns touches or the computer's
 * answer into moves, animates them and handles undo and saved games. m_rule holds the position and
 * m_history the moves, and the side to move follows from the history. A move goes from
 * UnitSelctEffect, which fills the reach map, to MakeMove, which updates both at once, then
 * through RunHop and MovedUnit in turn until m_route is empty, and ends in WinEvent or
 * NextTurnEvent. RenewGameSprite lays the pieces out from m_rule again after a reset, an undo or a
 * load.
 */
#include "diamond/MxDiamondScene.h"

#include "diamond/MxDiamondAi.h"

#include "diamond/MxDiamondSaveData.h"

#include "core/MxFactorySprite.h"
#include "scene/MxSceneSprite.h"
#include "core/MxRandomMgr.h"
#include "core/MxSceneRegistry.h"
#include "core/MxStringMgr.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "core/MxSharedResources.h"
#include "diamond/MxDiamondResources.h"

#include <string>

MX_REGISTER_SCENE(MxDiamondScene, &MxDiamondScene::newScene)

namespace {

const char* const kPieceSheet = MxDiamondRes::kSheetDiamond;
const char* const kBoardPicture = MxDiamondRes::kPictureDiamondBoard;
const char* const kWinPicture = MxRes::kFrameChessWin;
// Indexed by side as GetTurnSide numbers them: 0 black, 1 white.
const char* const kEmblem[2] = {MxRes::kFrameBlackEmblem, MxRes::kFrameWhiteEmblem};

// Seconds for one hop, so a chain of three jumps takes about a second and a half.
const float kHopTime = 0.5f;
const int kStarCount = 10;

// Drawing order from the board upward. The moving piece lies one layer above the resting ones so
// that it passes over the pieces it jumps.
const int kZBoard = 3;
const int kZLastMark = 4;
const int kZSelectRing = 6;
const int kZMark = 7;
const int kZPiece = 8;
const int kZMovingPiece = 9;
const int kZSmoke = 10;
const int kZStar = 22;

stBoardConfig DiamondConfig()
{
    stBoardConfig config;
    config.slotPrefix = MxDiamondRes::kSlotPrefix;
    config.ruleFile = MxDiamondRes::kRuleFile;
    config.startTextId = "ID_DIAMOND_FIRST_TURN";
    config.hasBack = true;
    config.hasTimeLimit = false;
    config.soundBySettings = true;
    config.emblem[0] = kEmblem[0];
    config.emblem[1] = kEmblem[1];
    config.winPicture = kWinPicture;
    config.sheets = {kPieceSheet};
    config.computerKey = "diamond";
    // The board's tips fill the strip beside it: the message stands in the free upper right
    // corner, the result above the left tip, the picture buttons clear of the lower rim.
    config.messageOffset = eng::Vec2(300.0f, 268.0f);
    config.messageRotation = 0.0f;
    config.resultRise = 130.0f;
    config.pictureButtonShift = eng::Vec2(22.0f, -12.0f);
    return config;
}

// Stricter than the rule's own filter: the number must be below 10 because it becomes an index
// into m_piece. Code 26 is white with number 10 and fails, as do 0 and 255.
bool IsPiece(uint8_t code)
{
    const uint8_t nation = code & 0xF0;
    return (nation == MX_DIAMOND_WHITE || nation == MX_DIAMOND_BLACK) && (code & 0x0F) < MX_DIAMOND_PIECES;
}

bool IsCell(int cell)
{
    return cell >= 0 && cell < MX_DIAMOND_CELLS;
}

} // namespace

MxDiamondScene::MxDiamondScene() : MxBoardScene(DiamondConfig()) {}

eng::Ptr<MxDiamondScene> MxDiamondScene::create()
{
    eng::Ptr<MxDiamondScene> layer(new MxDiamondScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxDiamondScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

bool MxDiamondScene::Init()
{
    setName("MxDiamondScene");
    if (!InitBoardScene())
        return false;
    // The board's right tip reaches under the usual place of the text menu: lift it clear.
    if (eng::Node* menu = getChildByName("TextMenu"))
    {
        const eng::Vec2 c = GetVisibleCenter();
        menu->setPosition(c.x + 400.0f, c.y + 150.0f);
    }
    // This call uses the marks and piece sprites without testing them, so it has to come after
    // InitBoardScene has succeeded.
    RenewGameSprite(true, true, true);
    ShowSystemMessage(Text("ID_MSG_START_CLICK"), 1.0f, MSG_BLINK);
    return true;
}

// --- building

std::vector<eng::Rect> MxDiamondScene::InitTilePositionAndGrid()
{
    const eng::Vec2 c = GetVisibleCenter();
    std::vector<eng::Rect> cells;
    for (int cell = 0; cell < kCells; ++cell)
    {
        const int x = cell % MX_DIAMOND_WIDTH;
        const int y = cell / MX_DIAMOND_WIDTH;
        // Turns the rhombus so that its long axis lies flat. Cell 0 falls 420 left of the centre
        // and cell 48 420 right of it; cell 6 falls 210 below and cell 42 210 above. Neighbours
        // are 70 apart vertically and about 78 along the slanted rows.
        m_cellCentre[cell] = c + eng::Vec2(-420.0f + 70.0f * static_cast<float>(x + y), 35.0f * static_cast<float>(y - x));
        // The squares are added in cell order, so a square's place in the list is its cell number.
        cells.emplace_back(m_cellCentre[cell].x - kTouchRadius, m_cellCentre[cell].y - kTouchRadius,
                           2.0f * kTouchRadius, 2.0f * kTouchRadius);
    }
    return cells;
}

void MxDiamondScene::InitSprite()
{
    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    // This game turns no shield.
    if (eng::Sprite* shield = factory->GetSprite(MxRes::kFrameShield))
        shield->setVisible(false);

    // The builders place their sprites by m_cellCentre, so InitTilePositionAndGrid has to have
    // filled it before.
    InitBoard();
    InitMarks();
    InitPieces();
    InitStars();

    // The marker, the ring and the smoke wait unseen on cell 0; RenewMarker, UnitSelctEffect and
    // MovedUnit move them to their place before showing them.
    m_lastMark = MxSceneSprite::AddFrame(this, MxRes::kFrameMovable3, kZLastMark, m_cellCentre[0], 255);
    m_lastMark->setName("LastMoveMarker");
    m_lastMark->setColor(eng::Color3B(255, 0, 0));
    m_lastMark->setVisible(false);
    m_selectRing = MxSceneSprite::AddFrame(this, MxRes::kFrameSelected, kZSelectRing, m_cellCentre[0], 255);
    m_selectRing->setName("SelectRing");
    m_selectRing->setVisible(false);
    m_smoke = MxSceneSprite::AddFrame(this, MxRes::kFrameSmoke, kZSmoke, m_cellCentre[0], 0);
    m_smoke->setName("Smoke");
}

void MxDiamondScene::InitBoard()
{
    // The picture is the upper left quarter; the other three are its mirror images.
    const eng::Vec2 c = GetVisibleCenter();
    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    // The offsets are half the way to the board's tips, 420 / 2 = 210 across and 210 / 2 = 105 up,
    // which makes the four quarters meet at the centre.
    eng::Sprite* quarter = factory->AddSprite(this, kBoardPicture, kZBoard, c + eng::Vec2(-210.0f, 105.0f), 0.0f, 1.0f, 255);
    if (!quarter)
        return;
    quarter->setName("BoardQuarter");
    struct stMirror
    {
        const char* name;
        eng::Vec2 offset;
        bool flipX, flipY;
    };
    const stMirror mirrors[] = {
        {"board_rt.png", {210.0f, 105.0f}, true, false},
        {"board_ld.png", {-210.0f, -105.0f}, false, true},
        {"board_rb.png", {210.0f, -105.0f}, true, true},
    };
    for (const stMirror& mirror : mirrors)
        if (eng::Sprite* copy =
                factory->CloneSprite(this, kBoardPicture, mirror.name, kZBoard, c + mirror.offset, 0.0f, 1.0f, 255))
        {
            copy->setName(mirror.name);
            copy->setFlippedX(mirror.flipX);
            copy->setFlippedY(mirror.flipY);
        }
}

// One mark per cell is made once and kept; afterwards RenewMarks only switches its opacity between
// 0 and 255.
void MxDiamondScene::InitMarks()
{
    for (int cell = 0; cell < kCells; ++cell)
    {
        m_mark[cell] = MxSceneSprite::AddFrame(this, MxRes::kFrameInform02, kZMark, m_cellCentre[cell], 0);
        m_mark[cell]->setName("Mark_" + std::to_string(cell));
    }
}

// Here white is row 0 and black row 1 of m_piece, the reverse of the side numbers from
// GetTurnSide. GetPieceSprite relies on this order.
void MxDiamondScene::InitPieces()
{
    const struct
    {
        uint8_t nation;
        const char* frame;
        const char* name;
    } sides[2] = {{MX_DIAMOND_WHITE, MxDiamondRes::kFrameDiamondWhite, "WhitePiece_"},
                  {MX_DIAMOND_BLACK, MxDiamondRes::kFrameDiamondBlack, "BlackPiece_"}};
    for (int side = 0; side < 2; ++side)
        for (int n = 0; n < MX_DIAMOND_PIECES; ++n)
        {
            eng::Sprite* piece = MxSceneSprite::AddFrame(this, sides[side].frame, kZPiece, m_cellCentre[0], 255);
            // The tag equals the unit code on the board: black piece 3 gets 32 + 3 = 35.
            piece->setTag(sides[side].nation + n);
            // Named by piece, so a script can follow it over the board.
            piece->setName(sides[side].name + std::to_string(n));
            piece->setVisible(false);
            m_piece[side][n] = piece;
        }
}

void MxDiamondScene::InitStars()
{
    const eng::Vec2 c = GetVisibleCenter();
    for (int i = 0; i < kStarCount; ++i)
    {
        m_stars[i] = MxSceneSprite::AddFrame(this, MxRes::kFrameStarJpg, kZStar, c + eng::Vec2(-400.0f, 200.0f), 0);
        m_stars[i]->setName("Star_" + std::to_string(i));
    }
}

// Code 35 is 0x23 and gives m_piece[1][3]. An empty cell, a place off the board or a malformed
// code gives null, which callers take as nothing to show.
eng::Sprite* MxDiamondScene::GetPieceSprite(uint8_t code) const
{
    if (!IsPiece(code))
        return nullptr;
    return m_piece[(code & 0xF0) == MX_DIAMOND_BLACK ? 1 : 0][code & 0x0F];
}

// Cells are tried in index order and the first centre nearer than the touch radius wins; a touch
// between or beside the cells gives MX_DIAMOND_NO_CELL.
int MxDiamondScene::FindCell(const eng::Vec2& at) const
{
    for (int cell = 0; cell < kCells; ++cell)
        if (at.distance(m_cellCentre[cell]) < kTouchRadius)
            return cell;
    return MX_DIAMOND_NO_CELL;
}

// --- sides

int MxDiamondScene::GetTurnSide() const
{
    // Read from the history each time, so recording or undoing a move changes the side without a
    // separate flag to keep in step.
    return m_history.GetTurnNation() == MX_DIAMOND_WHITE ? 1 : 0;
}

int MxDiamondScene::GetWinnerCode(int side) const
{
    return side == 0 ? MX_DIAMOND_BLACK : MX_DIAMOND_WHITE;
}

// The reverse of GetWinnerCode; a winner code of 0, meaning nobody, gives -1.
int MxDiamondScene::GetWinnerSide(int winner) const
{
    if (winner == MX_DIAMOND_BLACK)
        return 0;
    if (winner == MX_DIAMOND_WHITE)
        return 1;
    return -1;
}

// --- turns

void MxDiamondScene::NextTurnEvent(bool announce)
{
    // The finished move must already be in the history, because the side announced here is taken
    // from it.
    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    const eng::Vec2 c = GetVisibleCenter();
    const int side = GetTurnSide();
    if (eng::Sprite* other = factory->GetSprite(kEmblem[1 - side]))
    {
        other->stopAllActions();
        other->runAction(eng::FadeOut::create(1.0f));
    }
    if (eng::Sprite* emblem = factory->GetSprite(kEmblem[side]))
    {
        // An emblem still flying from an earlier turn is stopped and set back first, or the old
        // and new actions would work on it together.
        emblem->stopAllActions();
        emblem->setPosition(c);
        emblem->setOpacity(255);
        emblem->setScale(0.2f);
        emblem->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f)));
        // Runs beside the fade above, both for half a second plus half a second: the emblem
        // vanishes while it grows, then reappears while it flies to its place.
        emblem->runAction(eng::Sequence::create(eng::ScaleTo::create(0.5f, 0.8f),
                                                eng::MoveTo::create(0.5f, c + eng::Vec2(-400.0f, 150.0f))));
    }
    TwinkleStars();
    if (announce && !IsTurnTextOff())
        ShowSystemMessage(Text(GetConfig().turnTextId[side].c_str()), 1.0f, MSG_SHOW_FADE);
    RenewMarker();
    BeginTurn();
}

void MxDiamondScene::TwinkleStars()
{
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    const eng::Vec2 home = GetVisibleCenter() + eng::Vec2(-400.0f, 200.0f);
    for (eng::Sprite* star : m_stars)
    {
        star->stopAllActions();
        star->setOpacity(0);
        // The random values are thousandths: a scale between 0.5 and 1.0 here, and below a delay
        // of up to three seconds, which keeps the stars from lighting all at once.
        star->setScale(static_cast<float>(random->GetValue(500, 1000)) / 1000.0f);
        const float dx = static_cast<float>(random->GetValue(0, 160) - 80);
        const float dy = static_cast<float>(random->GetValue(0, 50));
        star->setPosition(home + eng::Vec2(dx, dy));
        const float delay = static_cast<float>(random->GetValue(0, 3000)) / 1000.0f;
        star->runAction(
            eng::Sequence::create(eng::DelayTime::create(delay), eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f)));
    }
}

void MxDiamondScene::RenewMarker()
{
    // The marker is set where the sprite is, not where the entry's destination cell lies, so the
    // piece must have landed or been laid out before this runs. Without a last move the marker is
    // hidden.
    const MxDiamondHistory::stElement* last = m_history.GetLastTurnElement();
    eng::Sprite* piece = last ? GetPieceSprite(last->unit) : nullptr;
    if (!piece)
    {
        m_lastMark->setVisible(false);
        return;
    }
    m_lastMark->setPosition(piece->getPosition());
    m_lastMark->setOpacity(255);
    m_lastMark->setVisible(true);
}

void MxDiamondScene::WinEvent(int nation)
{
    // The shared part: sound, win picture, fireworks and the winner's emblem flying to the centre.
    MxBoardScene::WinEvent(nation);
    // A won game does not go through NextTurnEvent, so the marker has to be brought to the winning
    // move here.
    RenewMarker();
}

// --- touches and selection

bool MxDiamondScene::IsEnableClick(int cell)
{
    if (!IsCell(cell))
        return false;
    // With a piece selected, its reachable cells are accepted before anything is asked about the
    // side.
    if (m_selected != MX_DIAMOND_NO_CELL && m_rule.IsEnableMove(cell))
        return true;
    const uint8_t unit = m_rule.GetUnit(cell);
    // The side that is not on turn. Its pieces get the lock sign and leave the selection as it is,
    // while an empty cell has no nation bit and passes; OnBoardTouchEnded then drops the
    // selection.
    const uint8_t waiting = m_history.GetTurnNation() == MX_DIAMOND_BLACK ? MX_DIAMOND_WHITE : MX_DIAMOND_BLACK;
    if (!(unit & waiting))
        return true;
    ShowLockSign(m_cellCentre[cell]);
    return false;
}

void MxDiamondScene::OnBoardTouchEnded(const eng::Vec2& at)
{
    // While a piece is hopping the board already shows the finished move and m_route is in use, so
    // a second move must not begin.
    if (!IsStarted() || IsMoving())
        return;
    const int cell = FindCell(at);
    if (cell != MX_DIAMOND_NO_CELL)
    {
        if (!IsEnableClick(cell))
            return;
        m_selectRing->stopAllActions();
        std::vector<uint8_t> route;
        // A cell outside the reach map means a new choice: another piece is selected, or an empty
        // cell clears the selection.
        if (m_selected == MX_DIAMOND_NO_CELL || !m_rule.IsEnableMove(cell))
            UnitSelctEffect(cell);
        else if (!m_rule.GetPath(cell, route) || !m_rule.IsExistUnit(m_selected) || cell == m_selected ||
                 route.empty())
            UnitSelctEffect(cell);
        else
            MakeMove(cell, std::move(route));
    }
    // UnitSelctEffect rebuilds the reach map without redrawing the marks, so they are brought up
    // to date here.
    RenewMarks();
}

// Selects the piece on the cell, or clears the selection if there is none. It does not ask whose
// piece it is; for touches IsEnableClick has done that before.
void MxDiamondScene::UnitSelctEffect(int cell)
{
    if (!IsCell(cell) || !m_rule.IsExistUnit(cell))
    {
        ClearSelection();
        return;
    }
    m_selected = cell;
    // MakeMove's route and the marks both come from the map built here, so it must belong to the
    // cell just stored in m_selected.
    m_rule.CheckMovableTile(cell);
    m_selectRing->stopAllActions();
    m_selectRing->setPosition(m_cellCentre[cell]);
    m_selectRing->setOpacity(255);
    m_selectRing->setScale(1.3f);
    m_selectRing->setRotation(0.0f);
    m_selectRing->setVisible(true);
    m_selectRing->runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, 360.0f)));
    // The ring turns once in six seconds and at the same time swells from 1.3 to 1.56 and back
    // every two.
    m_selectRing->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(1.0f, 1.3f * 1.2f), eng::ScaleTo::create(1.0f, 1.3f))));
}

// Selection and reach map go together: a map left behind would keep marking cells for a piece that
// has moved.
void MxDiamondScene::ClearSelection()
{
    m_selected = MX_DIAMOND_NO_CELL;
    m_rule.ClearReachMap();
    m_selectRing->stopAllActions();
    m_selectRing->setVisible(false);
    RenewMarks();
}

void MxDiamondScene::RenewMarks()
{
    // The selected piece's own cell is in the map as well and is marked with its targets. An empty
    // map hides all marks.
    const std::map<uint8_t, uint8_t>& reach = m_rule.GetReachMap();
    for (int cell = 0; cell < kCells; ++cell)
        m_mark[cell]->setOpacity(reach.count(static_cast<uint8_t>(cell)) ? 255 : 0);
}

// --- moving

void MxDiamondScene::MakeMove(int destination, std::vector<uint8_t> route)
{
    // Takes a route from GetPath that is not empty and starts the hops. The code is read before
    // the board changes, as the cell is emptied below.
    const uint8_t code = m_rule.GetUnit(m_selected);
    eng::Sprite* piece = GetPieceSprite(code);
    if (!piece)
    {
        UnitSelctEffect(destination);
        return;
    }
    // Locked until MovedUnit finishes the last hop or RenewGameSprite cuts the move short.
    if (eng::MenuItemLabel* back = GetBackItem())
        back->setEnabled(false);
    MxDiamondHistory::stElement entry;
    entry.from = static_cast<uint8_t>(m_selected);
    entry.to = static_cast<uint8_t>(destination);
    entry.unit = code;
    // History and board take the whole move before the first hop, so a game saved during the
    // animation already holds the finished move and its entry together.
    m_history.PushBackTurn(entry);
    m_rule.SetUnit(m_selected, 0);
    m_rule.SetUnit(destination, code);
    // m_route outlives this call because the hops are started one after another from action
    // callbacks.
    m_route = std::move(route);
    m_movingUnit = code;
    SetMoving(true);
    RunHop();
}

void MxDiamondScene::RunHop()
{
    eng::Sprite* piece = GetPieceSprite(m_movingUnit);
    if (!piece || m_route.empty())
        return;
    // The route lists the destination first, so the next hop is taken from the back: 4, 2 goes to
    // cell 2 and then to cell 4.
    const uint8_t hop = m_route.back();
    m_route.pop_back();
    m_hopCell = hop;
    piece->setLocalZOrder(kZMovingPiece);
    piece->runAction(eng::MoveTo::create(kHopTime, m_cellCentre[hop]));
    // Growing and shrinking take as long as the flight and make the hop look like a leap. The
    // callback at the end leads to MovedUnit, which starts the next hop.
    piece->runAction(eng::Sequence::create(eng::ScaleTo::create(kHopTime * 0.5f, 1.5f),
                                           eng::ScaleTo::create(kHopTime * 0.5f, 1.0f),
                                           eng::CallFunc::create([this] { MovedUnit(); })));
}

void MxDiamondScene::MovedUnit()
{
    // Runs after each hop, not only the last: it settles the piece, plays the sound and smoke, and
    // either goes on with the route or closes the move.
    eng::Sprite* piece = GetPieceSprite(m_movingUnit);
    if (!piece)
        return;
    // The landing is on the cell itself, whatever the last frame's rounding left.
    if (IsCell(m_hopCell))
        piece->setPosition(m_cellCentre[m_hopCell]);
    // The reach map still belongs to the position before the move; from the first landing on, its
    // marks are gone.
    ClearSelection();
    PlayEffect(MxRes::kSoundTock);
    m_smoke->stopAllActions();
    m_smoke->setPosition(piece->getPosition());
    m_smoke->setScale(2.0f);
    m_smoke->setOpacity(255);
    m_smoke->runAction(eng::Spawn::create(eng::ScaleBy::create(0.5f, 2.0f), eng::FadeOut::create(0.5f)));
    piece->setLocalZOrder(kZPiece);
    if (!m_route.empty())
    {
        RunHop();
        return;
    }
    // The move is closed before the next turn begins, because PlayComputerMove and the touches are
    // turned away while IsMoving holds.
    m_movingUnit = 0;
    SetMoving(false);
    // Tested only after the whole route, so passing through a goal cell during a chain decides
    // nothing.
    const uint8_t winner = m_rule.GetWinNation();
    if (winner == MX_DIAMOND_BLACK || winner == MX_DIAMOND_WHITE)
        WinEvent(winner);
    else
        NextTurnEvent(true);
    if (eng::MenuItemLabel* back = GetBackItem())
        back->setEnabled(true);
}

// --- laying out, undo, restart

void MxDiamondScene::RenewGameSprite(bool reset, bool sprites, bool turn)
{
    // The order matters: the rule is reset before the pieces are laid out from it, and they are
    // laid out before NextTurnEvent, whose marker reads their positions.
    if (reset)
    {
        m_rule.Reset();
        m_history.Reset();
        m_lastMark->setVisible(false);
    }
    if (sprites)
    {
        // A move cut short here never reaches its end.
        m_route.clear();
        m_movingUnit = 0;
        SetMoving(false);
        if (eng::MenuItemLabel* back = GetBackItem())
            back->setEnabled(true);
        // Stopping the actions also drops a waiting MovedUnit callback, which would otherwise act
        // on the new layout. All pieces are hidden first, so those missing from the board stay
        // hidden.
        for (auto& side : m_piece)
            for (eng::Sprite* piece : side)
            {
                piece->stopAllActions();
                piece->setScale(1.0f);
                piece->setLocalZOrder(kZPiece);
                piece->setVisible(false);
            }
        for (int cell = 0; cell < kCells; ++cell)
            if (eng::Sprite* piece = GetPieceSprite(m_rule.GetUnit(cell)))
            {
                piece->setPosition(m_cellCentre[cell]);
                piece->setVisible(true);
            }
        m_smoke->stopAllActions();
        m_smoke->setOpacity(0);
        HideWinPicture();
    }
    if (turn)
        NextTurnEvent(true);
    m_selected = MX_DIAMOND_NO_CELL;
    m_rule.ClearReachMap();
    m_selectRing->stopAllActions();
    m_selectRing->setVisible(false);
    // NextTurnEvent may just have shown the marker; a fresh layout hides it until the next move
    // ends.
    m_lastMark->setVisible(false);
    RenewMarks();
}

void MxDiamondScene::DoBack()
{
    PlayEffect(MxRes::kSoundClick);
    // The position is ahead of the sprites while a piece hops, so nothing is taken back until it
    // has landed.
    if (IsMoving())
        return;
    UndoTurns([this] { return UndoOne(); });
}

bool MxDiamondScene::UndoOne()
{
    // An entry that does not match the board is refused: no piece removed or duplicated.
    const MxDiamondHistory::stElement* last = m_history.GetLastTurnElement();
    if (!last || m_rule.GetUnit(last->to) != last->unit || m_rule.GetUnit(last->from) != 0)
        return false;
    // The pointer from GetLastTurnElement is no longer valid once the entry is popped, so the undo
    // works from this copy.
    MxDiamondHistory::stElement removed;
    if (!m_history.PopBackTurn(removed))
        return false;
    m_rule.SetUnit(removed.from, removed.unit);
    m_rule.SetUnit(removed.to, 0);
    // The shorter history already names the side whose move was undone, so the layout announces
    // that side again.
    RenewGameSprite(false, true, true);
    return true;
}

// --- the computer's side

MxComputerSearch::Job MxDiamondScene::MakeComputerJob(MxAiLevel level, float& budgetSeconds)
{
    // The side comes from the history, so the job has to be made after the previous move has been
    // recorded.
    return MxComputerSearch::MakeJob<MxDiamondAi>(m_rule, m_history.GetTurnNation(), level, budgetSeconds);
}

void MxDiamondScene::PlayComputerMove(const MxComputerSearch::Move& codes)
{
    // The answer is a pair, origin then destination; a list of any other length is dropped.
    if (codes.size() != 2 || IsMoving())
        return;
    // The touches' path: select the piece, then its target along the rule's route.
    UnitSelctEffect(codes[0]);
    m_selectRing->stopAllActions();
    std::vector<uint8_t> route;
    // If the origin is empty, UnitSelctEffect has cleared m_selected and the first test fails. The
    // target is looked up in the map just built for the present board, so an answer that does not
    // fit it only clears the selection.
    if (m_selected == codes[0] && codes[1] != codes[0] && m_rule.IsEnableMove(codes[1]) &&
        m_rule.GetPath(codes[1], route) && !route.empty())
        MakeMove(codes[1], std::move(route));
    else
        ClearSelection();
    RenewMarks();
}

void MxDiamondScene::ResetGame()
{
    RenewGameSprite(true, true, true);
}

// --- saved games

void MxDiamondScene::WriteSaveData(eng::ValueMap& values) const
{
    // Saves the 49 codes in cell order and the moves from the first to the last, the two lists
    // that MxDiamondSaveData::Read checks against each other.
    eng::ValueVector tiles;
    for (int cell = 0; cell < kCells; ++cell)
        tiles.emplace_back(static_cast<int>(m_rule.GetUnit(cell)));
    values["tile"] = eng::Value(tiles);
    eng::ValueVector turns;
    for (int n = 0; n < m_history.GetCount(); ++n)
        turns.emplace_back(m_history.GetTurnElement(n)->ToInteger());
    values["turn"] = eng::Value(turns);
}

bool MxDiamondScene::CheckSaveData(const MxSaveData& data, std::string& error) const
{
    // Reads into a temporary object that is then discarded, so the check leaves the game in play
    // untouched.
    return MxDiamondSaveData().Read(data, error);
}

void MxDiamondScene::ReadSaveData(const eng::ValueMap& values)
{
    // The start position is the fallback: it remains when the file has no list of exactly 49
    // values, and the moves below are then played on it.
    m_rule.Reset();
    m_history.Reset();
    bool hasBoard = false;
    auto tiles = values.find("tile");
    if (tiles != values.end() && tiles->second.getType() == eng::Value::Type::Vector)
    {
        std::vector<int> units;
        for (const eng::Value& unit : tiles->second.asValueVector())
            units.push_back(unit.asInt());
        hasBoard = m_rule.SetTileUnit(units);
    }
    // A damaged file must not leave pieces without a sprite or one piece on two cells.
    bool seen[2][MX_DIAMOND_PIECES] = {};
    for (int cell = 0; cell < kCells; ++cell)
    {
        const uint8_t code = m_rule.GetUnit(cell);
        if (code == 0)
            continue;
        if (!IsPiece(code))
        {
            m_rule.SetUnit(cell, 0);
            continue;
        }
        // Of two cells with the same piece the lower one keeps it and the later one is emptied,
        // because each piece has a single sprite.
        bool& found = seen[(code & 0xF0) == MX_DIAMOND_BLACK ? 1 : 0][code & 0x0F];
        if (found)
            m_rule.SetUnit(cell, 0);
        found = true;
    }
    auto turns = values.find("turn");
    if (turns != values.end() && turns->second.getType() == eng::Value::Type::Vector)
        for (const eng::Value& turn : turns->second.asValueVector())
        {
            const MxDiamondHistory::stElement entry = MxDiamondHistory::stElement::FromInteger(turn.asInt());
            // Undo writes these cells back; entries off the board are dropped.
            if (!IsCell(entry.from) || !IsCell(entry.to) || !IsPiece(entry.unit))
                continue;
            m_history.PushBackTurn(entry);
            // Without a whole board the moves rebuild it from the start position.
            if (!hasBoard)
            {
                // With a whole board this is skipped, since that board already contains the result
                // of the moves.
                m_rule.SetUnit(entry.from, 0);
                m_rule.SetUnit(entry.to, entry.unit);
            }
        }
    // Not a reset, which would throw away what was just read; the pieces are laid out from the
    // loaded board and the turn follows from the loaded history.
    RenewGameSprite(false, true, true);
}
