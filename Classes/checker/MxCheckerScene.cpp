#include "checker/MxCheckerScene.h"

#include "core/MxFactorySprite.h"
#include "core/MxRandomMgr.h"
#include "core/MxSceneRegistry.h"
#include "core/MxStringMgr.h"
#include "scene/MxSceneSprite.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Scene.h"
#include "engine/render/Sprite.h"
#include "checker/MxCheckerResources.h"
#include "core/MxSharedResources.h"

#include <algorithm>
#include <set>
#include <string>

MX_REGISTER_SCENE(MxCheckerScene, &MxCheckerScene::newScene)

namespace {

const char* const kBoardSheet = MxRes::kSheetBoardTile;
const char* const kTock = MxRes::kSoundTock;
const char* const kClick = MxRes::kSoundClick;
const char* const kVictory = MxRes::kSoundVictory;
const char* const kSkipKey = "checker_skip";
const float kEmblemHome = 397.0f;
const float kKingMarkRise = 24.0f;

const int kZSquare = 2;
const int kZLastMark = 3;
const int kZMovable = 4;
const int kZPiece = 13;
const int kZActMark = 14;
const int kZMovingPiece = 15;
const int kZPieceEmblem = 16;
const int kZKingMark = 17;
const int kZSelection = 18;
const int kZBurst = 19;

const uint8_t kMovableOpacity = 150;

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
    return config;
}

int SideOf(uint8_t nation)
{
    return (nation & MxCheckerRule::UNIT_WHITE) ? 1 : 0;
}

eng::Ptr<eng::RepeatForever> MakeTurning(float seconds)
{
    return eng::RepeatForever::create(eng::RotateBy::create(seconds, 360.0f));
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
    RenewGameSprite(true, true, false);
}

void MxCheckerScene::InitPiece(stPiece& piece, uint8_t code)
{
    const bool white = (code & MxCheckerRule::UNIT_WHITE) != 0;
    piece.sprite = MxSceneSprite::AddFrame(this, white ? MxRes::kFrameWhiteStone : MxRes::kFrameBlackStone, kZPiece, eng::Vec2(), 0);
    piece.sprite->setName("Piece_" + std::to_string(code));
    piece.sprite->setTag(code);
    // Black sits across the table: its pieces, and the marks on them, face the other way.
    if (!white)
        piece.sprite->setRotation(180.0f);
    const eng::Size size = piece.sprite->getContentSize();
    const eng::Vec2 centre(size.width * 0.5f, size.height * 0.5f);

    eng::Ptr<eng::Sprite> king = eng::Sprite::create(MxCheckerRes::kPictureKingMark);
    if (!king)
        king = eng::Sprite::create();
    king->setName("KingMark");
    king->setPosition(centre.x, centre.y + kKingMarkRise);
    king->setOpacity(0);
    piece.sprite->addChild(king, kZKingMark);
    piece.kingMark = king.get();

    piece.emblem = MxSceneSprite::AddFrame(piece.sprite, white ? MxRes::kFrameWhiteEmblem : MxRes::kFrameBlackEmblem, kZPieceEmblem, centre, 255);
    piece.emblem->setName("PieceEmblem");
    piece.emblem->setScale(0.3f);

    piece.actMark = MxSceneSprite::AddFrame(piece.sprite, MxRes::kFrameMovable3, kZActMark, centre, 0);
    piece.actMark->setName("ActMark");
    piece.actMark->runAction(MakeTurning(3.0f));
}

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
    if (m_chainTile != kNoTile)
        UnitSelctEffect(m_chainTile);
    SetMoving(false);

    CrownLastTurn();
    RenewLastMoveMarker();
    BeginTurn();
}

void MxCheckerScene::SkipTurn()
{
    m_history.PushBackTurn(MxCheckerHistory::stElement(MxCheckerHistory::SKIP_MARKER));
    NextTurnEvent(true);
}

void MxCheckerScene::CrownLastTurn()
{
    const MxCheckerHistory::stElement* last = m_history.GetLastTurnElement();
    if (!last || last->IsMarker())
        return;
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
    if (m_rule.IsEnableMove(tile) || !(code & waiting))
        return true;
    ShowLockSign(m_cellRect[tile].center());
    return false;
}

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
    if (!IsStarted() || IsMoving() || IsDialogOpen())
        return;
    const int tile = GetTileAt(at);
    if (tile == kNoTile)
    {
        RenewMovableMarks();
        return;
    }
    if (!IsEnableClick(tile))
        return;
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
        UnitSelctEffect(tile);
    }
    RenewMovableMarks();
}

void MxCheckerScene::UnitSelctEffect(int tile)
{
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
    stPiece* piece = GetPiece(m_rule.GetUnit(origin));
    if (!piece)
        return;
    piece->sprite->setLocalZOrder(kZMovingPiece);
    SetMoving(true);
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
        if (stPiece* victim = GetPiece(jump->GetCapturedCode()))
        {
            for (eng::Sprite* part : {victim->sprite, victim->emblem})
            {
                part->stopAllActions();
                part->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::FadeOut::create(0.5f)));
            }
            victim->kingMark->setOpacity(0);
            SetMayAct(*victim, false);
        }
        ShowBurst(m_collision, jump->GetCapturedTile(), 1.0f, 3.0f);
    }
    if (stPiece* mover = GetPiece(m_rule.GetUnit(destination)))
        mover->sprite->setLocalZOrder(kZPiece);
    m_rule.ClearTileBit();

    if (m_rule.IsAttack(destination))
    {
        m_chainTile = destination;
        UnitSelctEffect(destination);
        RenewMovableMarks();
        m_lastMark->setVisible(false);
        m_history.PushBackTurn(MxCheckerHistory::stElement(MxCheckerHistory::CONTINUE_MARKER));
        SetMoving(false);
        return;
    }
    m_chainTile = kNoTile;
    if (m_history.GetCapturedBlack().size() >= static_cast<size_t>(kPieces))
        WinEvent(MxCheckerRule::UNIT_WHITE);
    else if (m_history.GetCapturedWhite().size() >= static_cast<size_t>(kPieces))
        WinEvent(MxCheckerRule::UNIT_BLACK);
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
    CancelDelayed(kSkipKey);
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
            piece->emblem->stopAllActions();
            piece->emblem->setOpacity(255);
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
                piece.emblem->stopAllActions();
                piece.emblem->setOpacity(0);
                piece.kingMark->setOpacity(0);
            }
    }
    HideActMarks();
    m_chainTile = kNoTile;
    if (turn)
        NextTurnEvent(false);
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
    if (IsMoving() || m_history.GetCount() == 0)
        return;
    // In the middle of a chain the turn is taken back from its first jump.
    const MxCheckerHistory::stElement* last = m_history.GetLastTurnElement();
    if (last && last->IsContinue())
        m_history.PopBackTurn();
    m_rule.UndoTurn(m_history);
    m_lastMark->setVisible(false);
    RenewGameSprite(false, true, true);
}

void MxCheckerScene::ResetGame()
{
    RenewGameSprite(true, true, false);
}

// --- saved games

void MxCheckerScene::WriteSaveData(eng::ValueMap& values) const
{
    eng::ValueVector tiles;
    for (int t = 0; t < kTiles; ++t)
        tiles.emplace_back(static_cast<int>(m_rule.GetUnit(t)));
    values["tile"] = eng::Value(tiles);
    eng::ValueVector turns;
    for (int n = 0; n < m_history.GetCount(); ++n)
        turns.emplace_back(m_history.GetTurnElement(n)->ToInteger());
    values["turn"] = eng::Value(turns);
}

void MxCheckerScene::ReadSaveData(const eng::ValueMap& values)
{
    m_rule.Reset();
    m_history.Reset();
    auto turns = values.find("turn");
    if (turns != values.end() && turns->second.getType() == eng::Value::Type::Vector)
        for (const eng::Value& turn : turns->second.asValueVector())
            m_history.PushBackTurn(MxCheckerHistory::stElement::FromInteger(turn.asInt()));
    ReadTiles(values);
    // Captured pieces are hidden by the lay-out: they are not on the board.
    RenewGameSprite(false, true, true);
}

void MxCheckerScene::ReadTiles(const eng::ValueMap& values)
{
    auto tiles = values.find("tile");
    if (tiles == values.end() || tiles->second.getType() != eng::Value::Type::Vector ||
        tiles->second.asValueVector().size() != static_cast<size_t>(kTiles))
    {
        // Without a whole board the moves rebuild it from the start position.
        for (int n = 0; n < m_history.GetCount(); ++n)
        {
            const MxCheckerHistory::stElement* entry = m_history.GetTurnElement(n);
            if (entry->IsMarker())
                continue;
            m_rule.MoveUnit(entry->GetOrigin(), entry->GetDestination());
            if (entry->IsCrowned())
                m_rule.CrownUnit(entry->GetDestination());
        }
        return;
    }
    // Every piece once at most: a file naming one twice keeps the first.
    const eng::ValueVector& board = tiles->second.asValueVector();
    std::set<int> seen;
    for (int t = 0; t < kTiles; ++t)
    {
        const int code = board[static_cast<size_t>(t)].asInt();
        const int piece = code & ~MxCheckerRule::UNIT_KING;
        const bool valid = code > 0 && code < 256 && MxCheckerRule::IsValidCode(static_cast<uint8_t>(code)) &&
                           seen.insert(piece).second;
        m_rule.SetUnit(t, valid ? static_cast<uint8_t>(code) : MxCheckerRule::UNIT_EMPTY);
    }
}
