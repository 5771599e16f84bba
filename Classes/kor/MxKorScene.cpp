/*
 * Runs the Korean chess board on screen: touches, computer moves, passes and undo become changes
 * of a rule board and a move history, and the sprites are laid out from those two. A move comes
 * from OnBoardTouchEnded or PlayComputerMove into MakeMove, whose animation ends in EndMove, and
 * NextNationTurn then shows the new turn. Meanwhile m_inputLock holds back further input. The
 * history decides whose turn it is, so an entry is pushed before the turn display is renewed.
 * Undo, restart and loading skip the animation and redraw everything through ReNewGameSprite.
 */
#include "kor/MxKorScene.h"

#include "kor/MxKorAi.h"
#include "kor/MxKorSaveData.h"

#include "core/MxFactorySprite.h"
#include "core/MxOption.h"
#include "core/MxSceneRegistry.h"
#include "core/MxStringMgr.h"
#include "scene/MxPictureText.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Scene.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "core/MxSharedResources.h"
#include "kor/MxKorResources.h"

#include <algorithm>
#include <string>

MX_REGISTER_SCENE(MxKorScene, &MxKorScene::newScene)

namespace {

const char* const kPieceSheet = MxKorRes::kSheetJangyPiece;
const char* const kAnimationList = MxRes::kAnimationList;
const char* const kClick = MxRes::kSoundClick;
const char* const kTock = MxRes::kSoundTock;
const char* const kAlert = MxRes::kSoundAlert;
const char* const kPunch = MxRes::kSoundPunch;

const float kEmblemHome = MxKorTurnScroll::kEmblemHome;
// The opening scroll's word between the two names keeps this far from each edge.
const float kOpeningNameEdge = 154.0f;

// Drawing order, low to high. The ring lies under the pieces, a piece in motion passes over the
// standing ones, and the move marks lie above them all, so a mark on a piece that can be taken
// stays visible.
const int kZBoard = 0;
const int kZLastMark = 4;
const int kZRing = 12;
const int kZUnit = 13;
const int kZMovingUnit = 14;
const int kZMark = 15;
const int kZEffect = 16;
const int kZControl = 23;
const int kZPicture = 26;

// Indexed by the low nibble of a unit code; slots 0 to 15 are all named, so the masked nibble
// needs no range test.
const char* const g_UnitSlotName[16] = {"JJANG", "SHA01", "SHA02", "SAN01", "SAN02", "MAL01", "MAL02", "CHA01",
                                        "CHA02", "FOR01", "FOR02", "JOL01", "JOL02", "JOL03", "JOL04", "JOL05"};

// Index 0 or 1 in the paired fields is a side number. It has to agree with GetTurnSide,
// GetWinnerCode and GetWinnerSide, which map 0 to cho and 1 to han.
stBoardConfig KorConfig()
{
    stBoardConfig config;
    config.slotPrefix = MxKorRes::kSlotPrefix;
    config.ruleFile = MxKorRes::kRuleFile;
    config.startTextId = "ID_JANGY_FIRST_TURN";
    config.hasBack = true;
    config.hasTimeLimit = true;
    config.emblemTravel = kEmblemHome;
    config.clocksUnderShield = true;
    // Side 0 is cho, who moves first; side 1 han.
    config.emblem[0] = MxKorRes::kPictureChoText;
    config.emblem[1] = MxKorRes::kPictureHanText;
    config.turnTextId[0] = "ID_TURN_IS_GREEN";
    config.turnTextId[1] = "ID_TURN_IS_RED";
    config.sideKey[0] = "cho";
    config.sideKey[1] = "han";
    config.computerKey = "kor";
    config.sideNameId[0] = "ID_SIDE_CHO";
    config.sideNameId[1] = "ID_SIDE_HAN";
    // The board reaches x = 826: the message stands clear of its right edge.
    config.messageOffset = eng::Vec2(342.0f, 0.0f);
    config.sheets = {kPieceSheet};
    config.effects = {kAlert, kPunch};
    return config;
}

uint8_t OpponentOf(uint8_t nation)
{
    return nation == MX_KOR_HAN ? MX_KOR_CHO : MX_KOR_HAN;
}

// A frame that cannot be found gives an empty sprite instead of null, so the members filled from
// here are used without null tests. The parent holds the sprite; the returned raw pointer is good
// only while it does.
eng::Sprite* AddPicture(eng::Node* parent, const std::string& name, const char* nodeName, int z, const eng::Vec2& at,
                        uint8_t opacity)
{
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(name);
    if (!sprite)
        sprite = eng::Sprite::create();
    sprite->setName(nodeName);
    sprite->setPosition(at);
    sprite->setOpacity(opacity);
    parent->addChild(sprite, z);
    return sprite.get();
}

// Grows by `factor` over `half` seconds and back.
eng::Ptr<eng::Sequence> Pulse(float half, float factor)
{
    return eng::Sequence::create(eng::ScaleTo::create(half, factor), eng::ScaleTo::create(half, 1.0f));
}

} // namespace

MxKorScene::MxKorScene() : MxBoardScene(KorConfig()) {}

// The cho bit alone tells the nations apart, as 0x10 & 0x20 is 0. Code 0x27 gives
// "_CHO_CHA01.png". Code 0 would give the name of han's general, so an empty tile must not be
// passed.
std::string MxKorScene::GetUnitFrameName(uint8_t code)
{
    return std::string((code & MX_KOR_CHO) ? "_CHO_" : "_HAN_") + g_UnitSlotName[code & 0x0F] + ".png";
}

eng::Ptr<MxKorScene> MxKorScene::create()
{
    eng::Ptr<MxKorScene> layer(new MxKorScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxKorScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

bool MxKorScene::Init()
{
    setName("MxKorScene");
    eng::AnimationCache::instance().addAnimationsWithFile(kAnimationList);
    if (!InitBoardScene())
        return false;
    // The text menu of this game stands lower and wider than the shared layout.
    const eng::Vec2 c = GetVisibleCenter();
    if (auto* menu = static_cast<eng::Menu*>(getChildByName("TextMenu")))
    {
        menu->alignItemsVertically(40.0f);
        menu->setPosition(c.x + 400.0f, c.y + 60.0f);
        menu->setLocalZOrder(kZControl);
    }
    // The shared shield has no place here: the dragons and the emblems show the turn.
    if (eng::Sprite* shield = MxFactorySprite::GetInstance()->GetSprite(MxRes::kFrameShield))
        shield->setVisible(false);
    // Undo and pass stay off until StartGame or ReadSaveData turns them on.
    SetPlayItemsEnabled(false);
    // Places the piece sprites and sets the marks, so it has to come after the board scene has
    // been built.
    NewGame();
    return true;
}

void MxKorScene::onExit()
{
    m_turnLines.Clear();
    MxBoardScene::onExit();
}

// --- building

std::vector<eng::Rect> MxKorScene::InitTilePositionAndGrid()
{
    const std::vector<eng::Rect> cells = LayOutCells(GetVisibleCenter(), MX_KOR_WIDTH, MX_KOR_HEIGHT, kCellWidth, kCellHeight);
    // GetTileAt returns an index into this copy as a tile number, so the cells must come in tile
    // order, x + 9 * y.
    std::copy(cells.begin(), cells.end(), m_cellRect);
    return cells;
}

void MxKorScene::InitSprite()
{
    const eng::Vec2 c = GetVisibleCenter();
    if (eng::Ptr<eng::Sprite> board = eng::Sprite::create(MxKorRes::kPictureJangyBoard))
    {
        board->setName("KorBoard");
        board->setPosition(c);
        addChild(board, kZBoard);
    }
    for (int i = 0; i < kUnits; ++i)
    {
        // The first 16 are han's codes 16 to 31, the rest cho's from 32 on. For i = 23 the code is
        // 0x20 | 7 = 39, and 39 - 16 is 23 again, which is how UnitSprite finds the sprite.
        const uint8_t code = static_cast<uint8_t>((i < 16 ? MX_KOR_HAN : MX_KOR_CHO) | (i & 0x0F));
        m_unit[i] = AddPicture(this, GetUnitFrameName(code), "", kZUnit, c, 255);
        m_unit[i]->setName("Unit_" + std::to_string(code));
        m_unit[i]->setTag(code);
    }
    // One mark per tile is made here at opacity 0; RenewMarks later changes nothing but the
    // opacity.
    for (int t = 0; t < kTiles; ++t)
        m_mark[t] = AddPicture(this, MxKorRes::kFrameMovable2, ("Mark_" + std::to_string(t)).c_str(), kZMark, TileCenter(t), 0);
    m_lastMark = AddPicture(this, MxRes::kFrameMovable3, "LastMoveMarker", kZLastMark, c, 255);
    m_lastMark->setColor(eng::Color3B(255, 0, 0));
    m_lastMark->setVisible(false);
    m_selectRing = AddPicture(this, MxRes::kFrameSelected, "SelectRing", kZRing, c, 0);
    m_jangun = AddPicture(this, MxKorRes::kPictureJangun, "Jangun", kZPicture, c, 0);
    MxPictureText::stStyle call;
    call.size = 22.0f;
    call.ink = eng::Color3B(255, 246, 214);
    call.rim = eng::Color3B(106, 16, 6);
    call.margin = 40.0f;
    call.offset = eng::Vec2(0.0f, -56.0f); // under the two characters
    call.room = 30.0f;
    MxPictureText::Add(m_jangun, Text("ID_KOR_JANGGUN"), call, "JangunWords");
    m_collision = AddPicture(this, MxRes::kFrameCollision, "Collision", kZEffect, c, 0);
    m_smoke = AddPicture(this, MxRes::kFrameSmoke, "Smoke", kZEffect, c, 0);
    m_picture01 = AddPicture(this, MxKorRes::kPicturePicture01, "Picture01", kZPicture, c, 0);
    MxPictureText::stStyle versus;
    versus.size = 30.0f;
    versus.ink = eng::Color3B(255, 211, 90);
    versus.rim = eng::Color3B(58, 24, 6);
    versus.margin = kOpeningNameEdge;
    MxPictureText::Add(m_picture01, Text("ID_KOR_VS"), versus, "VersusWords");
    m_scroll.Init(this, c);
    m_turnLines.SetParent(this, c);
    InitArrangeMenu();
}

void MxKorScene::InitArrangeMenu()
{
    const eng::Vec2 c = GetVisibleCenter();
    const struct
    {
        const char* name;
        eng::Vec2 offset;
        void (MxKorScene::*handler)();
    } buttons[] = {
        {"ChoLeftArrange", {-176.0f, 240.0f}, &MxKorScene::DoChoLeftArrange},
        {"ChoRightArrange", {176.0f, 240.0f}, &MxKorScene::DoChoRightArrange},
        {"HanLeftArrange", {-176.0f, -240.0f}, &MxKorScene::DoHanLeftArrange},
        {"HanRightArrange", {176.0f, -240.0f}, &MxKorScene::DoHanRightArrange},
    };
    auto menu = eng::Menu::create();
    menu->setName("ArrangeMenu");
    menu->setPosition(0.0f, 0.0f);
    for (const auto& button : buttons)
    {
        // The callback outlives this loop and the local button table, so it captures its own copy
        // of the member pointer.
        auto handler = button.handler;
        eng::Ptr<eng::MenuItemImage> item =
            eng::MenuItemImage::create(MxKorRes::kPictureBtnChageNormal, MxKorRes::kPictureBtnChagePress, std::string(),
                                       [this, handler](eng::MenuItem*) { (this->*handler)(); });
        if (!item)
            continue;
        item->setName(button.name);
        item->setPosition(c + button.offset);
        menu->addItem(item);
    }
    addChild(menu, kZControl);
    m_arrangeMenu = menu.get();
}

void MxKorScene::InitExtraControl(std::vector<eng::Ptr<eng::MenuItem>>& items)
{
    eng::Ptr<eng::MenuItemLabel> pass = MakeTextItem("ID_CTRL_PASS", [this](eng::MenuItem*) { DoPass(); });
    // Kept so that SetPlayItemsEnabled can switch the item; it is null until this has run, which
    // is tested there.
    m_passItem = pass.get();
    items.push_back(pass);
}

void MxKorScene::InitLabel() {}

// --- sides

int MxKorScene::GetTurnSide() const
{
    return m_history.GetTurnNation() == MX_KOR_HAN ? 1 : 0;
}

int MxKorScene::GetWinnerCode(int side) const
{
    return side == 1 ? MX_KOR_HAN : MX_KOR_CHO;
}

// The reverse of GetWinnerCode: 0x10 gives side 1, 0x20 gives side 0, and a value that is neither
// nation gives -1.
int MxKorScene::GetWinnerSide(int winner) const
{
    if (winner == MX_KOR_HAN)
        return 1;
    if (winner == MX_KOR_CHO)
        return 0;
    return -1;
}

bool MxKorScene::IsFinished() const
{
    // No flag is stored for a taken general. The board is asked each time, so taking that capture
    // back reopens the game, while m_timeOut lasts until NewGame or ReadSaveData clears it.
    return m_timeOut || !m_rule.IsLiveKings();
}

void MxKorScene::update(float dt)
{
    // The shared clock ends the game when the countdown of the side to move runs out.
    MxBoardTimeLimit& clocks = GetTimeLimit();
    // Read before the shared update, so that the readings before and after it belong to the same
    // side.
    const int side = GetTurnSide();
    // Out of its time, with a countdown or without one: lost, as in chess.
    const bool hadTime = clocks.GetRemain(side) > 0.0f || clocks.GetCountdown(side) > 0.0f;
    MxBoardScene::update(dt);
    // The loss is the step from some time to none. A side whose clock and countdown were both 0
    // before the update has hadTime false and does not lose here, and m_timeOut keeps the step
    // from being handled twice.
    if (hadTime && clocks.GetRemain(side) <= 0.0f && clocks.GetCountdown(side) <= 0.0f && !m_timeOut)
    {
        m_timeOut = true;
        ClearSelection();
        RenewMarks();
    }
}

// The index is the code less 16. The 0 of an empty tile falls below the range and gives null, so
// callers can pass a tile's content straight in and test the pointer.
eng::Sprite* MxKorScene::UnitSprite(uint8_t code) const
{
    if (code < MX_KOR_HAN || code >= MX_KOR_HAN + kUnits)
        return nullptr;
    return m_unit[code - MX_KOR_HAN];
}

// --- new game, start, restart

void MxKorScene::SetPlayItemsEnabled(bool enabled)
{
    if (GetBackItem())
        GetBackItem()->setEnabled(enabled);
    if (m_passItem)
        m_passItem->setEnabled(enabled);
}

void MxKorScene::SetArrangeMenuEnabled(bool enabled)
{
    if (!m_arrangeMenu)
        return;
    m_arrangeMenu->setEnabled(enabled);
    m_arrangeMenu->setVisible(enabled);
}

void MxKorScene::NewGame()
{
    m_timeOut = false;
    m_rule.Reset();
    m_history.Reset();
    m_lastMark->setVisible(false);
    // Comes after Reset, which sets the initial rows. Stored rows that are refused leave those in
    // place, so there is a playable position either way.
    m_rule.SetBackRows(MxOption::GetInstance()->GetKorBackRows());
    ReNewGameSprite(true, true, true, true);
}

void MxKorScene::StartGame()
{
    SetArrangeMenuEnabled(false);
    uint8_t rows[2 * MX_KOR_WIDTH];
    m_rule.GetBackRows(rows);
    // The arrangement in force at the start becomes the stored option, and the next NewGame sets
    // the board up with it.
    MxOption::GetInstance()->SetKorBackRows(rows);
    m_picture01->stopAllActions();
    m_picture01->setOpacity(0);
    m_picture01->runAction(eng::Sequence::create(eng::FadeIn::create(2.0f), eng::FadeOut::create(2.0f)));
    SetPlayItemsEnabled(true);
}

void MxKorScene::ResetGame()
{
    SetPlayItemsEnabled(false);
    SetArrangeMenuEnabled(true);
    GetStartItem()->setVisible(true);
    m_picture01->stopAllActions();
    m_picture01->setOpacity(0);
    NewGame();
}

// --- arrangement

void MxKorScene::SwapArrange(int pos1, int pos2)
{
    // A swap leaves no entry in the history and could not be taken back, so it is allowed only
    // before the start.
    if (IsStarted())
        return;
    // Both sprites are looked up before SwapUnit, because afterwards the two tiles hold each
    // other's codes.
    eng::Sprite* first = UnitSprite(m_rule.GetUnit(pos1));
    eng::Sprite* second = UnitSprite(m_rule.GetUnit(pos2));
    if (!first || !second)
        return;
    // A swap still running finishes first.
    for (eng::Sprite* sprite : {first, second})
        if (sprite->getScale() >= 1.1f || sprite->getNumberOfRunningActions() > 0)
            return;
    PlayEffect(kClick);
    if (!m_rule.SwapUnit(pos1, pos2))
        return;
    const struct
    {
        eng::Sprite* sprite;
        int to;
    } moves[] = {{first, pos2}, {second, pos1}};
    // The sprites still go by their old tiles, so the first moves to pos2 and the second to pos1.
    // The pulse takes 0.25 + 0.25 seconds, the same half second as the slide.
    for (const auto& move : moves)
    {
        move.sprite->setScale(1.0f);
        move.sprite->runAction(eng::Spawn::create(eng::MoveTo::create(0.5f, TileCenter(move.to)), Pulse(0.25f, 1.5f)));
    }
}

void MxKorScene::DoChoLeftArrange()
{
    // Tiles 1 + 81 = 82 and 2 + 81 = 83, in cho's back row 9; the right pair is 87 and 88. Han's
    // pairs lie in row 0, where the tile number is simply x.
    SwapArrange(1 + 9 * MX_KOR_WIDTH, 2 + 9 * MX_KOR_WIDTH);
}

void MxKorScene::DoChoRightArrange()
{
    SwapArrange(6 + 9 * MX_KOR_WIDTH, 7 + 9 * MX_KOR_WIDTH);
}

void MxKorScene::DoHanLeftArrange()
{
    SwapArrange(1, 2);
}

void MxKorScene::DoHanRightArrange()
{
    SwapArrange(6, 7);
}

// --- touches and moves

int MxKorScene::GetTileAt(const eng::Vec2& at) const
{
    for (int t = 0; t < kTiles; ++t)
        if (m_cellRect[t].containsPoint(at))
            return t;
    return -1;
}

bool MxKorScene::IsEnableClick(int tile)
{
    if (tile < 0 || tile >= kTiles)
        return false;
    // Targets are tested first: an opposing piece that can be taken would otherwise be turned away
    // below. An empty tile is let through as well, since touching it drops the selection.
    if (m_selected != kNoTile && m_rule.IsEnableMove(tile))
        return true;
    const uint8_t code = m_rule.GetUnit(tile);
    if (code == 0 || (code & 0xF0) == m_history.GetTurnNation())
        return true;
    ShowLockSign(TileCenter(tile));
    return false;
}

void MxKorScene::OnBoardTouchEnded(const eng::Vec2& at)
{
    if (!IsStarted() || m_inputLock || IsDialogOpen() || IsFinished())
        return;
    const int tile = GetTileAt(at);
    if (tile >= 0 && IsEnableClick(tile))
    {
        m_selectRing->stopAllActions();
        // A tile in the movable set is a move; another tile that was let through becomes the new
        // selection, or clears it when empty.
        if (m_selected != kNoTile && m_rule.IsEnableMove(tile))
            MakeMove(m_selected, tile);
        else
            UnitSelctEffect(tile);
    }
    RenewMarks();
}

void MxKorScene::UnitSelctEffect(int tile)
{
    if (!m_rule.IsExistUnit(tile))
    {
        ClearSelection();
        return;
    }
    m_selected = static_cast<uint8_t>(tile);
    // Fills the movable set that RenewMarks shows and that the next touch is tested against.
    m_rule.CheckMovableTile(tile);
    m_selectRing->stopAllActions();
    m_selectRing->setPosition(TileCenter(tile));
    m_selectRing->setOpacity(255);
    m_selectRing->setScale(1.3f);
    m_selectRing->setRotation(0.0f);
    m_selectRing->runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, 360.0f)));
    // Runs beside the rotation as an action of its own: the ring swells from 1.3 to 1.56 and back
    // in two seconds while a full turn takes six.
    m_selectRing->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(1.0f, 1.3f * 1.2f), eng::ScaleTo::create(1.0f, 1.3f))));
}

// Empties the movable set but leaves the marks on screen as they were, so the paths through here
// go on to RenewMarks.
void MxKorScene::ClearSelection()
{
    m_selected = kNoTile;
    m_rule.SetTileBitAllOff();
    m_selectRing->stopAllActions();
    m_selectRing->setOpacity(0);
}

void MxKorScene::RenewMarks()
{
    for (int t = 0; t < kTiles; ++t)
        m_mark[t]->setOpacity(m_rule.IsEnableMove(t) ? 100 : 0);
}

// Board and history change at once, and the sprite follows for half a second before EndMove
// finishes the turn. A captured piece's sprite stays on its tile until then, when ReNewDiedUnit
// moves it away. The caller must have checked the move, as nothing here tests it against the
// movable set.
void MxKorScene::MakeMove(int from, int to)
{
    const uint8_t code = m_rule.GetUnit(from);
    eng::Sprite* sprite = UnitSprite(code);
    if (!sprite)
        return;
    MxKorHistory::stElement entry;
    entry.from = static_cast<uint8_t>(from);
    entry.to = static_cast<uint8_t>(to);
    entry.unit = code;
    // Has to be read before the board is written below, where the mover's code replaces it.
    entry.captured = m_rule.GetUnit(to);
    sprite->setLocalZOrder(kZMovingUnit);
    m_inputLock = true;
    SetMoving(true);
    // From here the history names the other side as the one to move, although the piece is still
    // travelling. The lock set above holds back touches, passes, undo and computer moves until
    // EndMove.
    m_history.PushBackTurn(entry);
    AddHistoryLine(m_history.GetCount() - 1);
    m_rule.SetUnit(from, 0);
    m_rule.SetUnit(to, code);
    m_selected = kNoTile;
    m_rule.SetTileBitAllOff();
    m_selectRing->setOpacity(0);
    const bool captured = entry.captured != 0;
    sprite->stopAllActions();
    sprite->setScale(1.0f);
    sprite->runAction(eng::MoveTo::create(0.5f, TileCenter(to)));
    // The two scalings add up to the 0.5 seconds of the slide, so the callback comes as the piece
    // arrives. It holds the flag by value because entry is gone by then.
    sprite->runAction(eng::Sequence::create(eng::ScaleTo::create(0.25f, 1.5f), eng::ScaleTo::create(0.25f, 1.0f),
                                            eng::CallFunc::create([this, captured] {
                                                if (captured)
                                                    KilledUnit();
                                                else
                                                    MovedUnit();
                                            })));
}

void MxKorScene::KilledUnit()
{
    EndMove(true);
}

void MxKorScene::MovedUnit()
{
    EndMove(false);
}

void MxKorScene::EndMove(bool captured)
{
    m_inputLock = false;
    SetMoving(false);
    const MxKorHistory::stElement* last = m_history.GetLastTurnElement();
    if (!last)
        return;
    // A copy, so that the calls below do not depend on the entry staying where it is in the
    // history.
    const MxKorHistory::stElement entry = *last;
    eng::Sprite* sprite = UnitSprite(entry.unit);
    const eng::Vec2 at = TileCenter(entry.to);
    // A capture shows the collision growing from 1 to 3, a quiet move the smoke growing from 2 to
    // 4, both fading within half a second.
    eng::Sprite* puff = captured ? m_collision : m_smoke;
    const float scale = captured ? 1.0f : 2.0f;
    puff->stopAllActions();
    puff->setPosition(at);
    puff->setScale(scale);
    puff->setOpacity(255);
    puff->runAction(eng::Spawn::create(eng::ScaleTo::create(0.5f, scale * (captured ? 3.0f : 2.0f)),
                                       eng::FadeOut::create(0.5f)));
    if (sprite)
        sprite->setLocalZOrder(kZUnit);
    // Taken from the moved piece, since the history already names the opponent as the side on
    // turn.
    const uint8_t mover = static_cast<uint8_t>(entry.unit & 0xF0);
    if (!captured)
    {
        NextNationTurn(OpponentOf(mover), true);
        // The check test works in the movable set and leaves it empty, so it follows
        // NextNationTurn, which has already cleared the selection and the marks.
        PlayEffect(CheckJangun(mover) ? kAlert : kTock);
        return;
    }
    // Clears the destination of the captured sprite, which until now shared the tile with the
    // mover.
    ReNewDiedUnit();
    // Taking the general ends the game at once, without a check test.
    if (entry.captured == (MX_KOR_CHO | MX_KOR_JJANG))
    {
        WinEvent(MX_KOR_HAN);
    }
    else if (entry.captured == (MX_KOR_HAN | MX_KOR_JJANG))
    {
        WinEvent(MX_KOR_CHO);
    }
    else
    {
        // A capture that gives check plays two sounds, the alert here and the punch below; a quiet
        // move plays either the alert or the tock.
        NextNationTurn(OpponentOf(mover), true);
        if (CheckJangun(mover))
            PlayEffect(kAlert);
    }
    ClearSelection();
    RenewMarks();
    PlayEffect(kPunch);
}

bool MxKorScene::CheckJangun(uint8_t mover)
{
    if (!m_rule.IsJangun(mover))
        return false;
    ShowJangun();
    return true;
}

void MxKorScene::ShowJangun()
{
    m_jangun->stopAllActions();
    m_jangun->setScale(1.0f);
    m_jangun->setOpacity(255);
    m_jangun->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3f, 1.5f), eng::ScaleTo::create(0.3f, 1.0f),
                                              eng::FadeOut::create(1.0f)));
}

// --- turns

void MxKorScene::NextNationTurn(int nation, bool announce)
{
    const eng::Vec2 c = GetVisibleCenter();
    m_scroll.ResetDragons();
    // The shared part: emblems stopped, the turn text, the countdown of the side that moved and
    // the last-move marker. Its own emblem slide is replaced below.
    MxBoardScene::NextTurnEvent(announce);
    const bool han = nation == MX_KOR_HAN;
    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    eng::Sprite* emblem = factory->GetSprite(han ? MxKorRes::kPictureHanText : MxKorRes::kPictureChoText);
    if (eng::Sprite* other = factory->GetSprite(han ? MxKorRes::kPictureChoText : MxKorRes::kPictureHanText))
    {
        other->stopAllActions();
        other->setOpacity(0);
    }
    if (emblem)
    {
        // An announced turn plays the emblem's flight and unrolls the scroll. Otherwise, as when
        // the whole board is laid out anew, the emblem is put straight where that flight ends:
        // scale 2, kEmblemHome left of the centre.
        if (announce)
        {
            TurnChangeAction(emblem, nation);
        }
        else
        {
            emblem->stopAllActions();
            emblem->setOpacity(255);
            emblem->setScale(2.0f);
            emblem->setPosition(c.x - kEmblemHome, c.y);
            TurnChangeActionEnd();
        }
    }
    m_scroll.GlowDragon(han);
    ClearSelection();
    RenewMarks();
}

void MxKorScene::TurnChangeAction(eng::Sprite* emblem, int nation)
{
    const eng::Vec2 c = GetVisibleCenter();
    // The general's slot is 0, so the nation value is itself the general's code, and the emblem
    // starts from that piece.
    const uint8_t general = static_cast<uint8_t>(nation | MX_KOR_JJANG);
    eng::Sprite* generalSprite = UnitSprite(general);
    emblem->stopAllActions();
    emblem->setOpacity(255);
    emblem->setScale(1.0f);
    emblem->setPosition(generalSprite ? generalSprite->getPosition() : c);
    // Two sequences of one second run side by side. In the first half the emblem fades out while
    // growing over the general, in the second it fades in while moving to its place.
    emblem->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f)));
    emblem->runAction(eng::Sequence::create(eng::ScaleTo::create(0.5f, 2.0f),
                                            eng::MoveTo::create(0.5f, eng::Vec2(c.x - kEmblemHome, c.y))));

    m_scroll.Unroll();
}

void MxKorScene::TurnChangeActionEnd()
{
    m_scroll.Rest();
}

void MxKorScene::RenewLastMoveMarker()
{
    const MxKorHistory::stElement* last = m_history.GetLastTurnElement();
    // After a pass, or with no entry left after undo, there is no destination to mark.
    if (!last || last->IsPass() || last->to >= kTiles)
    {
        m_lastMark->setVisible(false);
        return;
    }
    const int slot = last->unit & 0x0F;
    // Slots 3 to 10 keep 1.1, guards and soldiers get 0.9 and the general 1.2. Slot 0 is also
    // below MX_KOR_SAN01, so the general has to be tested first.
    float scale = 1.1f;
    if (slot == MX_KOR_JJANG)
        scale = 1.2f;
    else if (slot < MX_KOR_SAN01 || slot >= MX_KOR_JOL01)
        scale = 0.9f;
    m_lastMark->setPosition(TileCenter(last->to) + eng::Vec2(-1.0f, -1.0f));
    m_lastMark->setScale(scale);
    m_lastMark->setOpacity(255);
    m_lastMark->setVisible(true);
}

// --- pass and undo

void MxKorScene::DoPass()
{
    PlayEffect(kClick);
    // The computer passes for itself.
    if (!IsStarted() || m_inputLock || IsFinished() || IsComputerTurn())
        return;
    if (!m_history.IsEnablePass())
    {
        ShowSystemMessage(Text("ID_STR_DISABLE_PASS"), 1.0f, MSG_BLINK);
        return;
    }
    PlayPass();
}

void MxKorScene::PlayPass()
{
    // A default entry stands for a pass. It counts as a turn like a move does, so GetTurnNation
    // below already gives the other side. Nothing on the board changes and no animation runs, so
    // no lock is needed.
    m_history.PushBackTurn(MxKorHistory::stElement());
    AddHistoryLine(m_history.GetCount() - 1);
    NextNationTurn(m_history.GetTurnNation(), true);
}

// --- the computer's side

MxComputerSearch::Job MxKorScene::MakeComputerJob(MxAiLevel level, float& budgetSeconds)
{
    // An empty job tells the caller that there is nothing to search.
    if (IsFinished())
        return {};
    return MxComputerSearch::MakeJob<MxKorAi>(m_rule, m_history, level, budgetSeconds);
}

void MxKorScene::PlayComputerMove(const MxComputerSearch::Move& codes)
{
    if (codes.size() != 2 || m_inputLock || IsFinished())
        return;
    // Two equal codes mean a pass, as a real move cannot end where it began. If the history does
    // not allow a pass now, nothing is played.
    if (codes[0] == codes[1])
    {
        if (m_history.IsEnablePass())
            PlayPass();
        return;
    }
    // The touches' path: select the piece, then its point.
    UnitSelctEffect(codes[0]);
    // MakeMove hides the ring without stopping its endless actions, so they are stopped here, as
    // the touch path does.
    m_selectRing->stopAllActions();
    // The move must be in the movable set just computed. If codes[0] was an empty tile, m_selected
    // is kNoTile and the move is dropped.
    if (m_selected == codes[0] && m_rule.IsEnableMove(codes[1]))
        MakeMove(codes[0], codes[1]);
    else
        ClearSelection();
    RenewMarks();
}

void MxKorScene::DoBack()
{
    PlayEffect(kClick);
    // A game lost on time stays lost.
    if (!IsStarted() || m_inputLock || m_timeOut)
        return;
    // The callback takes back one entry at a time and returns false once the history is empty.
    UndoTurns([this] { return UndoOne(); });
}

bool MxKorScene::UndoOne()
{
    MxKorHistory::stElement removed;
    if (!m_history.PopBackTurn(removed))
        return false;
    if (!removed.IsPass())
    {
        // The mover goes back first, then its destination gets the captured code, or 0 for none.
        // If cho's 39 went from 81 to 45 and took 27, tile 81 holds 39 again and tile 45 holds 27.
        m_rule.SetUnit(removed.from, removed.unit);
        m_rule.SetUnit(removed.to, removed.captured);
    }
    // A piece brought back has its sprite shrunk among the captured ones, so the whole layout is
    // redone; after a pass the turn display has to change as well.
    ReNewGameSprite(true, true, true, true);
    return true;
}

// --- laying out

void MxKorScene::ReNewDiedUnit()
{
    const eng::Vec2 c = GetVisibleCenter();
    const struct
    {
        const std::vector<uint8_t>& codes;
        float top;
    } lists[] = {{m_history.GetCapturedCho(), 250.0f}, {m_history.GetCapturedHan(), 170.0f}};
    for (const auto& list : lists)
        for (size_t i = 0; i < list.codes.size(); ++i)
        {
            eng::Sprite* sprite = UnitSprite(list.codes[i]);
            if (!sprite)
                continue;
            sprite->stopAllActions();
            // Five to a row. The eighth captured cho piece, i = 7, is in column 2 of row 1: x is
            // c.x - 482 + 64 = c.x - 418, y is c.y + 250 - 26 = c.y + 224.
            sprite->setPosition(c.x - 482.0f + 32.0f * static_cast<float>(i % 5),
                                c.y + list.top - 26.0f * static_cast<float>(i / 5));
            sprite->setScale(0.5f);
            sprite->setOpacity(255);
            sprite->setLocalZOrder(kZUnit);
        }
}

void MxKorScene::ReNewGameSprite(bool died, bool units, bool history, bool turn)
{
    if (units)
    {
        // A move or swap cut short never reaches its end.
        m_inputLock = false;
        SetMoving(false);
        HideWinPicture();
        // All the sprites are reset, captured ones included, but the loop over the tiles places
        // only those still on the board.
        for (eng::Sprite* sprite : m_unit)
        {
            sprite->stopAllActions();
            sprite->setScale(1.0f);
            sprite->setColor(eng::Color3B::white());
            sprite->setOpacity(255);
            sprite->setLocalZOrder(kZUnit);
        }
        for (int t = 0; t < kTiles; ++t)
            if (eng::Sprite* sprite = UnitSprite(m_rule.GetUnit(t)))
                sprite->setPosition(TileCenter(t));
    }
    // Must follow the units part, which sets every sprite back to full size; in the other order
    // captured pieces would lose their small scale.
    if (died)
        ReNewDiedUnit();
    if (history)
    {
        m_turnLines.Clear();
        const int count = m_history.GetCount();
        // Shows the last eight entries: with 11 in the history n runs from 3 to 10, and the lines
        // are numbered 4 to 11.
        for (int n = count > 8 ? count - 8 : 0; n < count; ++n)
            AddHistoryLine(n);
    }
    if (turn)
        NextNationTurn(m_history.GetTurnNation(), false);
    ClearSelection();
    RenewMarks();
}

void MxKorScene::AddHistoryLine(int entry)
{
    const MxKorHistory::stElement* element = m_history.GetTurnElement(entry);
    if (!element)
        return;
    // Entries count from 0, the numbers on screen from 1. The piece name is built only for a move,
    // since a pass has a picture of its own.
    m_turnLines.Add(entry + 1, *element,
                    element->IsPass() ? std::string(MxRes::kFrameInform06) : GetUnitFrameName(element->unit));
}

// --- saved games

void MxKorScene::WriteSaveData(eng::ValueMap& values) const
{
    // The keys and the tile order are those MxKorSaveData::Read expects: the codes of tiles 0
    // upward, then the turns from the oldest on, which its parity test of the sides relies on.
    eng::ValueVector tiles;
    for (int t = 0; t < kTiles; ++t)
        tiles.emplace_back(static_cast<int>(m_rule.GetUnit(t)));
    values["tile"] = eng::Value(tiles);
    eng::ValueVector turns;
    for (int n = 0; n < m_history.GetCount(); ++n)
        turns.emplace_back(m_history.GetTurnElement(n)->ToInteger());
    values["turn"] = eng::Value(turns);
}

bool MxKorScene::CheckSaveData(const MxSaveData& data, std::string& error) const
{
    // Reads into a temporary that is then dropped, so only the verdict and the error text leave
    // here and the game in play is not touched.
    return MxKorSaveData().Read(data, error);
}

void MxKorScene::ReadSaveData(const eng::ValueMap& values)
{
    SetArrangeMenuEnabled(false);
    GetStartItem()->setVisible(false);
    SetPlayItemsEnabled(true);
    m_picture01->stopAllActions();
    m_picture01->setOpacity(0);
    m_timeOut = false;
    m_rule.Reset();
    m_history.Reset();
    // Matters when the board list is refused below: the replay then starts from the arrangement in
    // the options, as the save holds no back rows of its own.
    m_rule.SetBackRows(MxOption::GetInstance()->GetKorBackRows());
    auto turns = values.find("turn");
    if (turns != values.end() && turns->second.getType() == eng::Value::Type::Vector)
        for (const eng::Value& turn : turns->second.asValueVector())
            m_history.PushBackTurn(MxKorHistory::stElement::FromInteger(turn.asInt()));
    std::vector<int> board;
    auto tiles = values.find("tile");
    if (tiles != values.end() && tiles->second.getType() == eng::Value::Type::Vector)
        for (const eng::Value& tile : tiles->second.asValueVector())
            board.push_back(tile.asInt());
    // Without a "tile" list the vector is empty and so refused, which leads to the replay.
    if (!m_rule.SetTileUnit(board))
    {
        // Without a whole board the moves rebuild it from the start position.
        for (int n = 0; n < m_history.GetCount(); ++n)
        {
            const MxKorHistory::stElement* entry = m_history.GetTurnElement(n);
            if (entry->IsPass())
                continue;
            // Writing the mover over the destination removes a captured piece by itself, so
            // entry->captured is not needed going forward.
            m_rule.SetUnit(entry->from, 0);
            m_rule.SetUnit(entry->to, entry->unit);
        }
    }
    // Also releases the input lock and stops the sprites' running actions, so a move under way
    // before the load cannot finish on the new board.
    ReNewGameSprite(true, true, true, true);
}
