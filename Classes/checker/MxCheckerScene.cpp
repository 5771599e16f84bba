/*
 * Draws the checkers board, plays touched and computed moves on it, and saves, restores and takes
 * back the game. A move goes from a touch or the computer's step list through UnitSelctEffect to
 * MakeMove, which changes m_rule and m_history at once and then slides the sprite. The slide's end
 * calls KilledUnit or MovedUnit, and these go on with the jump chain, declare a win or call
 * NextTurnEvent. Position, history, m_selected, m_chainTile and each piece's mayAct must agree;
 * NextTurnEvent and RenewGameSprite bring them back in line. The cell rectangles must be laid out
 * before the sprites are built.
 */
#include "checker/MxCheckerScene.h"

#include "checker/MxCheckerAi.h"
#include "checker/MxCheckerSaveData.h"
#include "core/MxFactorySprite.h"
#include "core/MxRandomMgr.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "core/MxStringMgr.h"
#include "scene/MxSceneSprite.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Scene.h"
#include "engine/render/Sprite.h"
#include "checker/MxCheckerResources.h"
#include "core/MxSharedResources.h"

#include <algorithm>
#include <memory>
#include <string>

MX_REGISTER_SCENE(MxCheckerScene, &MxCheckerScene::newScene)

namespace {

const char* const kBoardSheet = MxRes::kSheetBoardTile;
const char* const kTock = MxRes::kSoundTock;
const char* const kClick = MxRes::kSoundClick;
const char* const kVictory = MxRes::kSoundVictory;
const char* const kSkipKey = "checker_skip";
// Distance left of the board's centre at which the emblem of the side on turn comes to rest;
// NextTurnEvent subtracts it from the centre's x.
const float kEmblemHome = 397.0f;
// The crown stands in the middle of the piece, so it shows whole on every row.
const float kKingMarkScale = 1.15f;

// Stacking order from low to high. A sliding piece is lifted from 13 to 15 so that it passes over
// the others, and goes back to 13 when it lands. The act mark and the crown are children of a
// piece, so 14 and 17 only order them inside it: the crown lies above the act mark.
const int kZSquare = 2;
const int kZLastMark = 3;
const int kZMovable = 4;
const int kZPiece = 13;
const int kZActMark = 14;
const int kZMovingPiece = 15;
const int kZKingMark = 17;
const int kZSelection = 18;
const int kZBurst = 19;

const uint8_t kMovableOpacity = 150;

// Index 0 is black and index 1 white in the per-side arrays, the same numbering SideOf returns;
// swapping the emblems here would announce the wrong side.
stBoardConfig CheckerConfig()
{
    stBoardConfig config;
    config.slotPrefix = MxCheckerRes::kSlotPrefix;
    config.ruleFile = MxCheckerRes::kRuleFile;
    config.startTextId = "ID_CHECKER_FIRST_TURN";
    config.hasBack = true;
    config.hasTimeLimit = false;
    config.emblemTravel = kEmblemHome;
    config.winPicture = MxRes::kFrameChessWin;
    config.emblem[0] = MxRes::kFrameBlackEmblem;
    config.emblem[1] = MxRes::kFrameWhiteEmblem;
    config.sheets = {kBoardSheet};
    config.effects = {kVictory};
    config.computerKey = "checker";
    return config;
}

// Takes a colour alone or a whole piece code, since it tests just the white bit. An empty tile (0)
// would also come out as side 0, so a caller has to rule that out first, as GetPiece does.
int SideOf(uint8_t nation)
{
    return (nation & MxCheckerRule::UNIT_WHITE) ? 1 : 0;
}

eng::Ptr<eng::RepeatForever> MakeTurning(float seconds)
{
    return eng::RepeatForever::create(eng::RotateBy::create(seconds, 360.0f));
}

// A save during a move's slide stores what the slide's end brings: the chain going on, or the crown.
void SettleLastMove(MxCheckerRule& rule, MxCheckerHistory& history)
{
    // Nothing is left to settle when there is no entry, when the chain marker is already stored,
    // or when the crown is already flagged. This lets WriteSaveData call the function at any
    // moment, not just during a slide.
    const MxCheckerHistory::stElement* last = history.GetLastTurnElement();
    if (!last || last->IsMarker() || last->IsCrowned())
        return;
    // IsAttack can set movable bits, so the test runs on a copy and leaves the caller's board as
    // it was.
    MxCheckerRule probe = rule;
    probe.ClearTileBit();
    // The jump test comes before the crowning, as in play. A pawn that has just captured its way
    // onto the far row is still tested as a forward-only pawn; crowned first, it could gain
    // backward jumps and the save would hold a chain the game would not offer.
    if (last->GetCapturedCode() != MxCheckerRule::UNIT_EMPTY && probe.IsAttack(last->GetDestination()))
    {
        history.PushBackTurn(MxCheckerHistory::stElement(MxCheckerHistory::CONTINUE_MARKER));
        return;
    }
    rule.CheckCrownLastTurn(history);
}

} // namespace

MxCheckerScene::MxCheckerScene() : MxBoardScene(CheckerConfig()) {}

eng::Ptr<MxCheckerScene> MxCheckerScene::create()
{
    eng::Ptr<MxCheckerScene> layer(new MxCheckerScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxCheckerScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

bool MxCheckerScene::Init()
{
    setName("MxCheckerScene");
    if (!InitBoardScene())
        return false;
    return true;
}

// --- building

std::vector<eng::Rect> MxCheckerScene::InitTilePositionAndGrid()
{
    // The rest of the class indexes m_cellRect with the rule's own tile number (x + 8 y), for
    // placing sprites and for finding the touched tile, so the cells have to be in that order.
    const std::vector<eng::Rect> cells = LayOutCells(GetVisibleCenter(), kBoardLine, kBoardLine, kCell, kCell);
    std::copy(cells.begin(), cells.end(), m_cellRect);
    return cells;
}

void MxCheckerScene::InitSprite()
{
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    for (int t = 0; t < kTiles; ++t)
    {
        const int x = t % kBoardLine;
        const int y = t / kBoardLine;
        const bool odd = ((x + y) & 1) != 0;
        const eng::Vec2 at = m_cellRect[t].center();
        eng::Sprite* square = MxSceneSprite::AddFrame(this, odd ? MxCheckerRes::kFrameBoardTile08 : MxCheckerRes::kFrameBoardTile07, kZSquare, at, 255);
        square->setName("BoardTile_" + std::to_string(t));
        if (!odd)
            square->setRotation(static_cast<float>(random->GetValue(0, 3) * 90));
        // One mark per tile is made up front, fully transparent. Later code changes its opacity
        // and never creates or removes a mark.
        m_movable[t] = MxSceneSprite::AddFrame(this, MxRes::kFrameMovable, kZMovable, at, 0);
        m_movable[t]->setName("Movable_" + std::to_string(t));
    }
    m_lastMark = MxSceneSprite::AddFrame(this, MxRes::kFrameMovable3, kZLastMark, m_cellRect[0].center(), 255);
    m_lastMark->setName("LastMoveMarker");
    m_lastMark->setColor(eng::Color3B(255, 0, 0));
    m_lastMark->setVisible(false);
    m_selectionRing = MxSceneSprite::AddFrame(this, MxRes::kFrameSelected, kZSelection, m_cellRect[0].center(), 0);
    m_selectionRing->setName("SelectionRing");
    m_selectionRing->setVisible(false);
    m_smoke = MxSceneSprite::AddFrame(this, MxRes::kFrameSmoke, kZBurst, m_cellRect[0].center(), 0);
    m_smoke->setName("Smoke");
    m_collision = MxSceneSprite::AddFrame(this, MxRes::kFrameCollision, kZBurst, m_cellRect[0].center(), 0);
    m_collision->setName("Collision");

    for (int slot = 0; slot < kPieces; ++slot)
    {
        InitPiece(m_pieces[0][slot], static_cast<uint8_t>(MxCheckerRule::UNIT_BLACK | MxCheckerRule::UNIT_PIECE | slot));
        InitPiece(m_pieces[1][slot], static_cast<uint8_t>(MxCheckerRule::UNIT_WHITE | MxCheckerRule::UNIT_PIECE | slot));
    }
    // The lay-out touches every piece, mark and ring, so it has to come after all of them exist.
    // It places the start position but starts no turn; StartGame does that.
    RenewGameSprite(true, true, false);
}

// Builds one piece for good: a capture just hides it, so an undo can show it again. The tag and
// name come from the uncrowned code, for example black slot 3 is 0x40 | 0x10 | 3 = 0x53, named
// Piece_83.
void MxCheckerScene::InitPiece(stPiece& piece, uint8_t code)
{
    const bool white = (code & MxCheckerRule::UNIT_WHITE) != 0;
    piece.sprite = MxSceneSprite::AddFrame(this, white ? MxRes::kFrameWhiteStone : MxRes::kFrameBlackStone, kZPiece, eng::Vec2(), 0);
    piece.sprite->setName("Piece_" + std::to_string(code));
    piece.sprite->setTag(code);
    // Black sits across the table: its pieces, and the crowns on them, face the other way. A
    // plain piece wears no mark, so only a king shows a crown.
    if (!white)
        piece.sprite->setRotation(180.0f);
    const eng::Size size = piece.sprite->getContentSize();
    const eng::Vec2 centre(size.width * 0.5f, size.height * 0.5f);

    eng::Ptr<eng::Sprite> king = eng::Sprite::create(MxCheckerRes::kPictureKingMark);
    // A missing picture gives an empty sprite in its place, because the code that shows and hides
    // crowns uses kingMark without a null check.
    if (!king)
        king = eng::Sprite::create();
    king->setName("KingMark");
    king->setPosition(centre);
    king->setScale(kKingMarkScale);
    king->setOpacity(0);
    // The local pointer ends with this function, so the crown has to belong to the piece's sprite
    // for the stored kingMark to stay valid. As a child it also moves and turns with the piece.
    piece.sprite->addChild(king, kZKingMark);
    piece.kingMark = king.get();

    piece.actMark = MxSceneSprite::AddFrame(piece.sprite, MxRes::kFrameMovable3, kZActMark, centre, 0);
    piece.actMark->setName("ActMark");
    piece.actMark->runAction(MakeTurning(3.0f));
}

// Finds a piece by colour and slot and ignores the king bit, so crowning does not change which
// sprite is used: 0x93 is white slot 3, m_pieces[1][3]. Empty and invalid codes give null, which
// callers use as the test for "no piece here".
MxCheckerScene::stPiece* MxCheckerScene::GetPiece(uint8_t code)
{
    if (!MxCheckerRule::IsValidCode(code) || code == MxCheckerRule::UNIT_EMPTY)
        return nullptr;
    return &m_pieces[SideOf(code)][code & MxCheckerRule::UNIT_SLOT];
}

int MxCheckerScene::GetTileAt(const eng::Vec2& at) const
{
    for (int t = 0; t < kTiles; ++t)
        if (m_cellRect[t].containsPoint(at))
            return t;
    return kNoTile;
}

// --- sides

int MxCheckerScene::GetTurnSide() const
{
    return SideOf(GetTurnNation());
}

int MxCheckerScene::GetWinnerCode(int side) const
{
    return side == 0 ? MxCheckerRule::UNIT_BLACK : MxCheckerRule::UNIT_WHITE;
}

// The reverse of GetWinnerCode. Any code other than the two colours gives -1, and WinEvent then
// flies no emblem to the centre.
int MxCheckerScene::GetWinnerSide(int winner) const
{
    if (winner == MxCheckerRule::UNIT_BLACK)
        return 0;
    if (winner == MxCheckerRule::UNIT_WHITE)
        return 1;
    return -1;
}

// --- turns

void MxCheckerScene::StartGame()
{
    NextTurnEvent(false);
}

void MxCheckerScene::NextTurnEvent(bool announce)
{
    const uint8_t nation = GetTurnNation();
    const int side = SideOf(nation);
    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    if (eng::Sprite* shield = factory->GetSprite(MxRes::kFrameShield))
    {
        shield->stopAllActions();
        shield->setRotation3D(eng::Vec3(0.0f, 180.0f, 0.0f));
        shield->runAction(eng::RotateBy::create(0.5f, eng::Vec3(0.0f, 180.0f, 0.0f)));
    }
    for (const std::string& name : GetConfig().emblem)
        if (eng::Sprite* emblem = factory->GetSprite(name.c_str()))
        {
            emblem->stopAllActions();
            emblem->setOpacity(0);
        }

    // The side's emblem rises from one of its pieces and flies to its place left of the board.
    const std::vector<int> tiles = m_rule.GetUnitTiles(nation);
    eng::Sprite* emblem = factory->GetSprite(GetConfig().emblem[side].c_str());
    if (emblem && !tiles.empty())
    {
        // One of the side's tiles is picked at random as the emblem's starting point; the check
        // for an empty list above keeps the index valid.
        const int from = tiles[static_cast<size_t>(MxRandomMgr::GetInstance()->GetValueUnder(0, static_cast<int>(tiles.size())))];
        const eng::Vec2 c = GetVisibleCenter();
        emblem->setPosition(m_cellRect[from].center());
        emblem->setOpacity(255);
        emblem->setScale(0.2f);
        emblem->runAction(eng::Spawn::create(
            eng::Sequence::create(eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f)),
            eng::Sequence::create(eng::ScaleTo::create(0.5f, 0.8f), eng::MoveTo::create(0.5f, eng::Vec2(c.x - kEmblemHome, c.y)))));
    }
    if (announce && !IsTurnTextOff())
        ShowSystemMessage(MxStringMgr::GetInstance()->GetString(GetConfig().turnTextId[side].c_str()), 1.0f, MSG_SHOW_FADE);

    // Who may act: the capturing pieces if any can capture, else every piece with a move.
    HideActMarks();
    // One bit per tile. The chain rule below narrows this mask before the marks are set from it,
    // so mayAct ends up reflecting both the compulsory capture and a chain under way.
    uint64_t actable = m_rule.GetActableTile(nation);
    m_chainTile = kNoTile;
    const MxCheckerHistory::stElement* last = m_history.GetLastTurnElement();
    if (last && last->IsContinue() && m_history.GetCount() >= 2)
    {
        // A game saved in the middle of a jump chain goes on with the jumping piece only.
        const int chain = m_history.GetTurnElement(m_history.GetCount() - 2)->GetDestination();
        if (actable & (uint64_t{1} << chain))
        {
            actable = uint64_t{1} << chain;
            m_chainTile = chain;
        }
    }
    for (int t = 0; t < kTiles; ++t)
        if (actable & (uint64_t{1} << t))
            if (stPiece* piece = GetPiece(m_rule.GetUnit(t)))
                SetMayAct(*piece, true);
    // A skip still waiting from an earlier call has to go first; firing after an undo, for
    // instance, it would add a marker to a turn it was not scheduled for.
    CancelDelayed(kSkipKey);
    // When neither side can act, skipping back and forth would never end: the game waits for
    // undo or restart instead.
    if (actable == 0 && !(last && last->IsSkip()))
        ScheduleDelayed(kSkipDelay, [this] { SkipTurn(); }, kSkipKey);

    for (eng::Sprite* mark : m_movable)
    {
        mark->stopAllActions();
        mark->runAction(eng::FadeOut::create(0.5f));
    }
    m_rule.ClearTileBit();
    m_selected = kNoTile;
    // Has to follow the SetMayAct loop: UnitSelctEffect empties the movable set of a piece that
    // may not act, and the resumed chain would then have no targets. It also has to follow the two
    // clearing lines above, which would wipe the selection.
    if (m_chainTile != kNoTile)
        UnitSelctEffect(m_chainTile);
    // Ends the lock that MakeMove set. It is lifted before BeginTurn because PlayComputerMove
    // refuses to play while a move is running.
    SetMoving(false);

    CrownLastTurn();
    RenewLastMoveMarker();
    BeginTurn();
}

void MxCheckerScene::SkipTurn()
{
    // The marker takes up one entry like a move does, and so hands the turn on in a list that the
    // save reader checks with black on even and white on odd indexes.
    m_history.PushBackTurn(MxCheckerHistory::stElement(MxCheckerHistory::SKIP_MARKER));
    NextTurnEvent(true);
}

void MxCheckerScene::CrownLastTurn()
{
    const MxCheckerHistory::stElement* last = m_history.GetLastTurnElement();
    if (!last || last->IsMarker())
        return;
    // Copied before the call, because CheckCrownLastTurn changes the history entry that the
    // pointer refers to.
    const int destination = last->GetDestination();
    if (!m_rule.CheckCrownLastTurn(m_history))
        return;
    PlayEffect(kVictory);
    if (stPiece* piece = GetPiece(m_rule.GetUnit(destination)))
        piece->kingMark->setOpacity(255);
}

void MxCheckerScene::RenewLastMoveMarker()
{
    const MxCheckerHistory::stElement* last = m_history.GetLastTurnElement();
    stPiece* piece = nullptr;
    // Skip and continuation markers have no destination, so after one of them the red mark is
    // hidden.
    if (last && !last->IsMarker())
        piece = GetPiece(m_rule.GetUnit(last->GetDestination()));
    if (!piece)
    {
        m_lastMark->setVisible(false);
        return;
    }
    m_lastMark->setPosition(piece->sprite->getPosition());
    m_lastMark->setOpacity(255);
    m_lastMark->setVisible(true);
}

void MxCheckerScene::HideActMarks()
{
    for (auto& side : m_pieces)
        for (stPiece& piece : side)
            SetMayAct(piece, false);
}

void MxCheckerScene::SetMayAct(stPiece& piece, bool mayAct)
{
    piece.mayAct = mayAct;
    piece.actMark->setOpacity(mayAct ? 255 : 0);
}

void MxCheckerScene::RenewMovableMarks()
{
    for (int t = 0; t < kTiles; ++t)
    {
        // NextTurnEvent starts a fade on every mark; left running, it would override the opacity
        // set here.
        m_movable[t]->stopAllActions();
        m_movable[t]->setOpacity(m_rule.IsEnableMove(t) ? kMovableOpacity : 0);
    }
}

void MxCheckerScene::HideSelectionRing()
{
    m_selectionRing->stopAllActions();
    m_selectionRing->setOpacity(0);
    m_selectionRing->setVisible(false);
}

void MxCheckerScene::WinEvent(int colour)
{
    // Both delayed sources of a further turn, the computer's and the skip, are stopped, and the
    // leftover steps dropped, so nothing moves once the result is on show. The phase change also
    // shuts out board touches, which need PHASE_PERSON.
    CancelComputerTurn();
    CancelDelayed(kSkipKey);
    m_computerSteps.clear();
    SetPhase(ePhase::PHASE_GAME_OVER);
    ShowResult(colour);
    PlayEffect(MxRes::kSoundWin);
    SetMoving(false);
    BlinkWinPicture();
    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    for (const std::string& name : GetConfig().emblem)
        if (eng::Sprite* emblem = factory->GetSprite(name.c_str()))
        {
            emblem->stopAllActions();
            emblem->setOpacity(0);
        }
    const int side = GetWinnerSide(colour);
    if (side < 0)
        return;
    if (eng::Sprite* emblem = factory->GetSprite(GetConfig().emblem[side].c_str()))
    {
        emblem->setOpacity(255);
        emblem->setScale(0.8f);
        emblem->runAction(eng::MoveTo::create(0.5f, GetVisibleCenter()));
    }
}

// --- touches and moves

bool MxCheckerScene::IsEnableClick(int tile)
{
    const uint8_t code = m_rule.GetUnit(tile);
    const uint8_t waiting = GetTurnNation() == MxCheckerRule::UNIT_BLACK ? MxCheckerRule::UNIT_WHITE : MxCheckerRule::UNIT_BLACK;
    // Only a piece of the waiting side is refused. Empty tiles pass even when they are no target,
    // since touching one is how a selection is dropped.
    if (m_rule.IsEnableMove(tile) || !(code & waiting))
        return true;
    ShowLockSign(m_cellRect[tile].center());
    return false;
}

// Tells whether the selected piece could reach the tile if it were allowed to act. UnitSelctEffect
// emptied the movable set for such a piece, so it is worked out again here and then cleared,
// leaving the rule as it was found.
bool MxCheckerScene::IsLockedTarget(int tile)
{
    if (m_selected == kNoTile || m_rule.IsExistUnit(tile))
        return false;
    const stPiece* piece = GetPiece(m_rule.GetUnit(m_selected));
    if (!piece || piece->mayAct)
        return false;
    m_rule.ClearTileBit();
    m_rule.CheckMovableTile(m_selected);
    const bool target = m_rule.IsEnableMove(tile);
    m_rule.ClearTileBit();
    return target;
}

void MxCheckerScene::OnBoardTouchEnded(const eng::Vec2& at)
{
    if (!IsStarted() || IsMoving() || GetPhase() != ePhase::PHASE_PERSON)
        return;
    const int tile = GetTileAt(at);
    if (tile == kNoTile)
    {
        RenewMovableMarks();
        return;
    }
    if (!IsEnableClick(tile))
        return;
    // Read before anything below changes the selection or the movable set, both of which
    // UnitSelctEffect replaces.
    const bool target = m_selected != kNoTile && m_rule.IsEnableMove(tile);
    // A jump chain goes on with its own piece; the lock sign answers any other choice.
    if (m_chainTile != kNoTile && !target && tile != m_chainTile)
    {
        ShowLockSign(m_cellRect[tile].center());
        RenewMovableMarks();
        return;
    }
    HideSelectionRing();
    if (target)
        MakeMove(m_selected, tile);
    else
    {
        // A move the compulsory capture forbids is refused, not silently dropped.
        if (IsLockedTarget(tile))
            ShowLockSign(m_cellRect[tile].center());
        // Comes after IsLockedTarget, which still needs the old m_selected. On an empty tile this
        // call just drops the selection.
        UnitSelctEffect(tile);
    }
    RenewMovableMarks();
}

void MxCheckerScene::UnitSelctEffect(int tile)
{
    // Movable bits are added to those already set, so without this clearing the targets of the
    // piece selected before would stay open for this one.
    m_rule.ClearTileBit();
    const uint8_t code = m_rule.GetUnit(tile);
    stPiece* piece = GetPiece(code);
    if (!piece)
    {
        m_selected = kNoTile;
        return;
    }
    m_selected = tile;
    m_rule.CheckMovableTile(tile);
    // A piece without permission can still be selected and gets the ring, but no targets.
    // IsLockedTarget depends on this state to explain the refusal at the next touch.
    if (!piece->mayAct)
        m_rule.ClearTileBit();
    m_selectionRing->stopAllActions();
    m_selectionRing->setPosition(m_cellRect[tile].center());
    m_selectionRing->setOpacity(255);
    m_selectionRing->setScale(1.3f);
    m_selectionRing->setRotation(0.0f);
    m_selectionRing->setVisible(true);
    m_selectionRing->runAction(MakeTurning(6.0f));
    m_selectionRing->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(1.0f, 1.3f * 1.2f), eng::ScaleTo::create(1.0f, 1.3f))));
}

void MxCheckerScene::MakeMove(int origin, int destination)
{
    // The sprite has to be looked up now: once MoveUnit has run, the origin tile is empty.
    stPiece* piece = GetPiece(m_rule.GetUnit(origin));
    if (!piece)
        return;
    piece->sprite->setLocalZOrder(kZMovingPiece);
    // Blocks touches, undo and computer moves until the slide's end callback reaches
    // NextTurnEvent, WinEvent or the chain branch of KilledUnit, each of which lifts it.
    SetMoving(true);
    // The entry is made from the board before the move, while the piece on the origin and the one
    // to be captured are still in place; MoveUnit removes both from those tiles. From here until
    // the slide ends the board is ahead of the picture, a gap SettleLastMove covers when saving.
    m_history.PushBackTurn(m_rule.MakeMoveElement(origin, destination));
    int captured = kNoTile;
    m_rule.MoveUnit(origin, destination, &captured);
    m_selected = kNoTile;

    auto end = eng::CallFunc::create([this, destination, captured] {
        if (captured != kNoTile)
            KilledUnit(destination);
        else
            MovedUnit(destination);
    });
    piece->sprite->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.5f, m_cellRect[destination].center()),
                           eng::Sequence::create(eng::ScaleTo::create(0.25f, 1.5f), eng::ScaleTo::create(0.25f, 1.0f))),
        end));
}

void MxCheckerScene::ShowBurst(eng::Sprite* effect, int tile, float scale, float growth)
{
    // Each effect has one sprite that is used again for every burst, so one still fading has to be
    // stopped before it is moved.
    effect->stopAllActions();
    effect->setPosition(m_cellRect[tile].center());
    effect->setScale(scale);
    effect->setOpacity(255);
    effect->runAction(eng::Spawn::create(eng::ScaleBy::create(0.5f, growth), eng::FadeOut::create(0.5f)));
}

void MxCheckerScene::KilledUnit(int destination)
{
    PlayEffect(kTock);
    const MxCheckerHistory::stElement* jump = m_history.GetLastTurnElement();
    if (jump && !jump->IsMarker())
    {
        // The captured piece has already left the board, so the history entry is the one place
        // that still gives its code and tile.
        if (stPiece* victim = GetPiece(jump->GetCapturedCode()))
        {
            victim->sprite->stopAllActions();
            victim->sprite->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::FadeOut::create(0.5f)));
            victim->kingMark->setOpacity(0);
            SetMayAct(*victim, false);
        }
        ShowBurst(m_collision, jump->GetCapturedTile(), 1.0f, 3.0f);
    }
    if (stPiece* mover = GetPiece(m_rule.GetUnit(destination)))
        mover->sprite->setLocalZOrder(kZPiece);
    m_rule.ClearTileBit();

    // Asked before any crowning, which waits for NextTurnEvent, so a pawn that captures onto the
    // far row ends its turn there and does not jump on as a king.
    if (m_rule.IsAttack(destination))
    {
        m_chainTile = destination;
        // The mover still has mayAct from the start of the turn, because the act marks are not
        // renewed between jumps; its next targets therefore stay open.
        UnitSelctEffect(destination);
        RenewMovableMarks();
        m_lastMark->setVisible(false);
        // Keeps the sides in step with the list's even and odd indexes: a black jump at index 4,
        // the marker at 5, and the next jump at 6 is black's again. It has to be stored before
        // BeginTurn starts the next jump.
        m_history.PushBackTurn(MxCheckerHistory::stElement(MxCheckerHistory::CONTINUE_MARKER));
        SetMoving(false);
        // The computer's next jump comes as its next move.
        BeginTurn();
        return;
    }
    m_chainTile = kNoTile;
    // A side can run out of pieces only through a capture, which is why MovedUnit has no such
    // test.
    if (const uint8_t winner = GetBoardWinner())
        WinEvent(winner);
    else
        NextTurnEvent(true);
}

void MxCheckerScene::MovedUnit(int destination)
{
    PlayEffect(kTock);
    ShowBurst(m_smoke, destination, 2.0f, 2.0f);
    if (stPiece* mover = GetPiece(m_rule.GetUnit(destination)))
        mover->sprite->setLocalZOrder(kZPiece);
    NextTurnEvent(true);
}

// --- laying out, undo, restart

void MxCheckerScene::RenewGameSprite(bool reset, bool sprites, bool turn)
{
    // The waiting skip and the remaining computer steps belong to the position being replaced. The
    // three flags work apart: `reset` returns to the start position, `sprites` lays the pieces out
    // from the board, and `turn` starts the turn of the side to move.
    CancelDelayed(kSkipKey);
    m_computerSteps.clear();
    if (reset)
    {
        m_rule.Reset();
        m_history.Reset();
        for (auto& side : m_pieces)
            for (stPiece& piece : side)
                piece.sprite->setColor(eng::Color3B::white());
        m_lastMark->setVisible(false);
    }
    if (sprites)
    {
        // Collects which slots are found on the board so that the second loop can hide the rest;
        // the board itself says nothing about captured pieces.
        bool onBoard[2][kPieces] = {};
        for (int t = 0; t < kTiles; ++t)
        {
            const uint8_t code = m_rule.GetUnit(t);
            stPiece* piece = GetPiece(code);
            if (!piece)
                continue;
            onBoard[SideOf(code)][code & MxCheckerRule::UNIT_SLOT] = true;
            piece->sprite->stopAllActions();
            piece->sprite->setPosition(m_cellRect[t].center());
            piece->sprite->setLocalZOrder(kZPiece);
            piece->sprite->setColor(eng::Color3B::white());
            piece->sprite->setScale(1.0f);
            piece->sprite->setOpacity(255);
            piece->kingMark->setOpacity((code & MxCheckerRule::UNIT_KING) ? 255 : 0);
        }
        // Pieces off the board (captured) stay hidden, whatever was running on them.
        for (int side = 0; side < 2; ++side)
            for (int slot = 0; slot < kPieces; ++slot)
            {
                if (onBoard[side][slot])
                    continue;
                stPiece& piece = m_pieces[side][slot];
                piece.sprite->stopAllActions();
                piece.sprite->setOpacity(0);
                piece.kingMark->setOpacity(0);
            }
    }
    HideActMarks();
    m_chainTile = kNoTile;
    if (turn)
        NextTurnEvent(false);
    // A chain resumed by NextTurnEvent has just selected its piece, and that selection is kept. In
    // every other case the old selection refers to a position that is gone.
    if (!turn || m_chainTile == kNoTile)
    {
        m_rule.ClearTileBit();
        m_selected = kNoTile;
        HideSelectionRing();
    }
    HideWinPicture();
    RenewMovableMarks();
}

void MxCheckerScene::DoBack()
{
    PlayEffect(kClick);
    if (IsMoving())
        return;
    UndoTurns([this] { return UndoOne(); });
}

bool MxCheckerScene::UndoOne()
{
    if (m_history.GetCount() == 0)
        return false;
    // In the middle of a chain the turn is taken back from its first jump.
    const MxCheckerHistory::stElement* last = m_history.GetLastTurnElement();
    // UndoTurn expects the list to end with a move or a skip marker. For jump, continue, jump,
    // continue this pop leaves three entries, which UndoTurn then removes as one turn.
    if (last && last->IsContinue())
        m_history.PopBackTurn();
    m_rule.UndoTurn(m_history);
    m_lastMark->setVisible(false);
    RenewGameSprite(false, true, true);
    return true;
}

void MxCheckerScene::ResetGame()
{
    RenewGameSprite(true, true, false);
}

// Zero means no winner: both sides have pieces, or neither has. A side that is merely blocked does
// not lose here; its turn is skipped instead.
uint8_t MxCheckerScene::GetBoardWinner() const
{
    const bool black = !m_rule.GetUnitTiles(MxCheckerRule::UNIT_BLACK).empty();
    const bool white = !m_rule.GetUnitTiles(MxCheckerRule::UNIT_WHITE).empty();
    if (black == white)
        return 0;
    return black ? MxCheckerRule::UNIT_BLACK : MxCheckerRule::UNIT_WHITE;
}

// --- the computer's side

MxComputerSearch::Job MxCheckerScene::MakeComputerJob(MxAiLevel level, float& budgetSeconds)
{
    const uint8_t nation = GetTurnNation();
    // GetActableTile empties the movable set, so it is asked on a temporary copy and the marks of
    // a chain under way survive in m_rule.
    if (MxCheckerRule(m_rule).GetActableTile(nation) == 0)
        return {}; // the turn is skipped after its delay
    const stMxAiLimits limits = MxComputerSearch::AdjustLimits(MxCheckerAi::GetLimits(level));
    budgetSeconds = MxComputerSearch::GetBudgetSeconds(limits);
    auto ai = std::make_shared<MxCheckerAi>();
    ai->SetPosition(m_rule, nation, m_chainTile);
    const uint32_t seed = MxComputerSearch::NextSeed();
    // The job holds the search object, limits and seed but not the scene, so it can outlive this
    // call. A search that returns false gives an empty move, and PlayComputerMove then has to
    // choose one.
    return [ai, limits, seed](const std::atomic<bool>& cancel) {
        MxCheckerAi::stMove move;
        return ai->Search(limits, seed, &cancel, move) ? MxComputerSearch::ToCodes(move) : MxComputerSearch::Move();
    };
}

// Plays a multiple jump without a new search. For the steps 9, 27, 45 the first jump leaves 27,
// 45; KilledUnit sets m_chainTile to 27, which matches the front, and the jump to 45 follows. A
// front that does not match is out of date and is dropped.
void MxCheckerScene::DoComputerMove()
{
    // A chain under way goes on with the turn the search chose.
    if (m_chainTile != kNoTile && m_computerSteps.size() >= 2 && m_computerSteps.front() == m_chainTile)
    {
        PlayComputerStep();
        return;
    }
    m_computerSteps.clear();
    MxBoardScene::DoComputerMove();
}

void MxCheckerScene::PlayComputerMove(const MxComputerSearch::Move& codes)
{
    if (IsMoving())
        return;
    MxCheckerAi::stMove move;
    // Codes off the board or beyond the array are left out, which makes the count differ from the
    // list's size: for 9, 70 it is 1 against 2, and the whole move is refused below.
    for (int code : codes)
        if (static_cast<size_t>(move.count) < sizeof(move.tile) && code >= 0 && code < kTiles)
            move.tile[move.count++] = static_cast<uint8_t>(code);
    if (static_cast<size_t>(move.count) == codes.size() && MxCheckerAi::IsLegal(m_rule, GetTurnNation(), move, m_chainTile))
        m_computerSteps.assign(codes.begin(), codes.end());
    else
    {
        // A search cut short: the first target of the first piece that may act.
        m_computerSteps.clear();
        uint64_t actable = MxCheckerRule(m_rule).GetActableTile(GetTurnNation());
        // In a chain the fallback has to stay with the jumping piece, just as a person has to.
        if (m_chainTile != kNoTile)
            actable &= uint64_t{1} << m_chainTile;
        for (int from = 0; from < kTiles && m_computerSteps.empty(); ++from)
        {
            if (!(actable & (uint64_t{1} << from)))
                continue;
            MxCheckerRule probe = m_rule;
            probe.ClearTileBit();
            probe.CheckMovableTile(from);
            for (int to = 0; to < kTiles && m_computerSteps.empty(); ++to)
                if (probe.IsEnableMove(to))
                    m_computerSteps = {from, to};
        }
    }
    PlayComputerStep();
}

void MxCheckerScene::PlayComputerStep()
{
    if (m_computerSteps.size() < 2)
    {
        m_computerSteps.clear();
        return;
    }
    const int from = m_computerSteps[0];
    const int to = m_computerSteps[1];
    // Dropping the start tile makes this step's destination the start of the next; a single tile
    // left over means the turn is finished.
    m_computerSteps.erase(m_computerSteps.begin());
    // Goes through the same selection as a touch, so m_selected, mayAct and the movable set are
    // checked for the computer too. If they do not allow the step, the rest of the list is thrown
    // away.
    UnitSelctEffect(from);
    HideSelectionRing();
    if (m_selected == from && m_rule.IsEnableMove(to))
        MakeMove(from, to);
    else
        m_computerSteps.clear();
    RenewMovableMarks();
}

// --- saved games

void MxCheckerScene::WriteSaveData(eng::ValueMap& values) const
{
    // Settling may add a marker or a crown, so it works on copies; the running slide will still
    // make the same change to the game itself when it ends.
    MxCheckerRule rule = m_rule;
    MxCheckerHistory history = m_history;
    SettleLastMove(rule, history);
    eng::ValueVector tiles;
    for (int t = 0; t < kTiles; ++t)
        tiles.emplace_back(static_cast<int>(rule.GetUnit(t)));
    values["tile"] = eng::Value(tiles);
    eng::ValueVector turns;
    for (int n = 0; n < history.GetCount(); ++n)
        turns.emplace_back(history.GetTurnElement(n)->ToInteger());
    values["turn"] = eng::Value(turns);
}

bool MxCheckerScene::CheckSaveData(const MxSaveData& data, std::string& error) const
{
    // Reads into a temporary that is thrown away, so checking a save leaves the running game
    // untouched.
    return MxCheckerSaveData().Read(data, error);
}

void MxCheckerScene::ReadSaveData(const eng::ValueMap& values)
{
    // The staging copy the check accepted replaces the game in play.
    MxCheckerSaveData loaded;
    std::string error;
    // Both members are replaced after the whole save has been accepted; on failure the game in
    // play goes on as it was.
    if (!loaded.Read(MxSlotFile::ToSaveData(values), error))
        return;
    m_rule = loaded.GetRule();
    m_history = loaded.GetHistory();
    // Captured pieces are hidden by the lay-out: they are not on the board.
    if (const uint8_t winner = GetBoardWinner())
    {
        // A finished game is laid out without starting a turn, since the losing side has no pieces
        // and would otherwise be scheduled for a skip.
        RenewGameSprite(false, true, false);
        WinEvent(winner);
        return;
    }
    // Starting the turn here also lets NextTurnEvent pick up a jump chain stored at the end of the
    // list.
    RenewGameSprite(false, true, true);
}
