/*
 * Runs a Reversi game on top of the shared board scene. m_rule holds the stones, the side to move
 * and one bit per tile; m_history holds the placements. A touch or the computer's choice leads to
 * SelectTile, which records the placement and fades the stones; the end of that fade calls
 * ChangedUnit, and StartTurnFrom then offers the next turn or ends the game. The tile bits change
 * meaning on the way: legal placements while a side is choosing, stones to show while a placement
 * is being drawn. Undo and loading set the rule first, then redraw from it.
 */
#include "reversi/MxReversiScene.h"

#include "reversi/MxReversiAi.h"
#include "reversi/MxReversiSaveData.h"

#include "core/MxFactorySprite.h"
#include "scene/MxSceneSprite.h"
#include "core/MxRandomMgr.h"
#include "core/MxSceneRegistry.h"
#include "core/MxStringMgr.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "core/MxSharedResources.h"
#include "reversi/MxReversiResources.h"

#include <algorithm>
#include <string>

MX_REGISTER_SCENE(MxReversiScene, &MxReversiScene::newScene)

namespace {

const char* const kBoardSheet = MxRes::kSheetBoardTile;
const char* const kScoreFont = MxRes::kBitmapFontBoundsTestFont;
const float kEmblemHome = 397.0f;
const float kTieOffset = 50.0f;

// Drawing order: the last-move mark lies on the square but under the stone, and the mark for a
// legal placement lies above both.
const int kZTile = 0;
const int kZLastMark = 3;
const int kZStone = 5;
const int kZMark = 6;

stBoardConfig ReversiConfig()
{
    stBoardConfig config;
    config.slotPrefix = MxReversiRes::kSlotPrefix;
    config.ruleFile = MxReversiRes::kRuleFile;
    config.startTextId = "ID_REVERSI_FIRST_TURN";
    config.hasBack = true;
    config.hasTimeLimit = false;
    config.soundBySettings = true;
    config.emblemTravel = kEmblemHome;
    config.sheets = {kBoardSheet};
    config.computerKey = "reversi";
    return config;
}

uint8_t OpponentOf(uint8_t side)
{
    return side == MxReversiRule::UNIT_WHITE ? MxReversiRule::UNIT_BLACK : MxReversiRule::UNIT_WHITE;
}

} // namespace

MxReversiScene::MxReversiScene() : MxBoardScene(ReversiConfig()) {}

eng::Ptr<MxReversiScene> MxReversiScene::create()
{
    eng::Ptr<MxReversiScene> layer(new MxReversiScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxReversiScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

bool MxReversiScene::Init()
{
    setName("MxReversiScene");
    if (!InitBoardScene())
        return false;
    // The board must be built by now: OfferTurn fades in the marks that InitSprite creates.
    OfferTurn(MxReversiRule::UNIT_BLACK, true);
    ShowSystemMessage(Text("ID_MSG_START_CLICK"), 1.0f, MSG_BLINK);
    return true;
}

// --- building

std::vector<eng::Rect> MxReversiScene::InitTilePositionAndGrid()
{
    const std::vector<eng::Rect> cells = LayOutCells(GetVisibleCenter(), kBoardLine, kBoardLine, kCell, kCell);
    std::copy(cells.begin(), cells.end(), m_cellRect);
    return cells;
}

// Both stones of a tile are made now, fully transparent, so that play and undo merely change
// opacity and add no nodes. m_cellRect must be filled before this runs.
void MxReversiScene::InitSprite()
{
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    for (int t = 0; t < kTiles; ++t)
    {
        // Tile 19, for example, is column 3 of row 2; 3 + 2 is odd, which picks the first of the
        // two square pictures.
        const int x = t % kBoardLine;
        const int y = t / kBoardLine;
        const eng::Vec2 at = m_cellRect[t].center();
        const std::string suffix = "_" + std::to_string(t);
        eng::Sprite* square =
            MxSceneSprite::AddFrame(this, ((x + y) & 1) ? MxReversiRes::kFrameBoardTile02 : MxReversiRes::kFrameBoardTile03, kZTile, at, 255);
        square->setName("BoardTile" + suffix);
        square->setRotation(static_cast<float>(random->GetValue(0, 3) * 90));
        // Named by tile, so a script can read the board off the screen.
        m_white[t] = MxSceneSprite::AddFrame(this, MxRes::kFrameWhiteStone, kZStone, at, 0);
        m_black[t] = MxSceneSprite::AddFrame(this, MxRes::kFrameBlackStone, kZStone, at, 0);
        m_mark[t] = MxSceneSprite::AddFrame(this, MxRes::kFrameInform01, kZMark, at, 0);
        m_white[t]->setName("WhiteStone" + suffix);
        m_black[t]->setName("BlackStone" + suffix);
        m_mark[t]->setName("Mark" + suffix);
    }
    m_lastMark = MxSceneSprite::AddFrame(this, MxRes::kFrameMovable3, kZLastMark, m_cellRect[0].center(), 255);
    m_lastMark->setName("LastMoveMarker");
    m_lastMark->setColor(eng::Color3B(255, 0, 0));
    m_lastMark->setVisible(false);
    RenewGameSprite(true, false);
}

void MxReversiScene::InitLabel()
{
    const eng::Vec2 c = GetVisibleCenter();
    MxSceneSprite::AddFrame(this, MxRes::kFrameBlackStone, kZStone, eng::Vec2(c.x - 447.0f, c.y + 150.0f), 255)->setName("ScoreBlack");
    MxSceneSprite::AddFrame(this, MxRes::kFrameWhiteStone, kZStone, eng::Vec2(c.x - 347.0f, c.y + 150.0f), 255)->setName("ScoreWhite");
    eng::Ptr<eng::Label> score = eng::Label::createWithBMFont(kScoreFont, "02 vs 02", eng::TextHAlignment::Center);
    if (!score)
        score = eng::Label::createWithTTF("02 vs 02", "Arial", 28.0f);
    score->setName("ScoreLabel");
    score->setPosition(c.x - 397.0f, c.y + 100.0f);
    addChild(score, kZStone);
    m_score = score.get();
    RenewScore();
}

// --- sides

int MxReversiScene::GetTurnSide() const
{
    // The base numbers black 0 and white 1, while the rule codes are 2 for black and 1 for white;
    // this method, GetWinnerCode and GetWinnerSide translate between the two.
    return m_rule.GetTurnUnit() == MxReversiRule::UNIT_WHITE ? 1 : 0;
}

int MxReversiScene::GetWinnerCode(int side) const
{
    return side == 0 ? MxReversiRule::UNIT_BLACK : MxReversiRule::UNIT_WHITE;
}

bool MxReversiScene::GetResultScore(std::string& black, std::string& white) const
{
    black = std::to_string(m_rule.GetBlackCount());
    white = std::to_string(m_rule.GetWhiteCount());
    return true;
}

int MxReversiScene::GetWinnerSide(int winner) const
{
    if (winner == MxReversiRule::UNIT_BLACK)
        return 0;
    if (winner == MxReversiRule::UNIT_WHITE)
        return 1;
    return -1;
}

// --- turns

bool MxReversiScene::OfferTurn(int side, bool announce)
{
    if (side != MxReversiRule::UNIT_WHITE && side != MxReversiRule::UNIT_BLACK)
        return false;
    const uint8_t code = static_cast<uint8_t>(side);
    // This refills the tile bits that the marks, the touch test and the computer's move all read.
    // The turn itself moves on once a placement has been found.
    m_rule.CheckMovableTile(code);
    if (m_rule.GetMovableCount() <= 0)
        return false;
    // Set before the base's turn event, so that GetTurnSide already answers for the new side while
    // that event runs.
    m_rule.SetTurnUnit(code);
    if (eng::Sprite* shield = MxFactorySprite::GetInstance()->GetSprite(MxRes::kFrameShield))
    {
        shield->stopAllActions();
        shield->setRotation3D(eng::Vec3(0.0f, 180.0f, 0.0f));
    }
    MxBoardScene::NextTurnEvent(announce);
    HideMarks();
    const eng::Color3B tint = code == MxReversiRule::UNIT_WHITE ? eng::Color3B::white() : eng::Color3B::black();
    for (int t = 0; t < kTiles; ++t)
    {
        if (!m_rule.GetTileBit(t))
            continue;
        m_mark[t]->setColor(tint);
        m_mark[t]->runAction(eng::FadeIn::create(0.5f));
    }
    return true;
}

void MxReversiScene::StartTurnFrom(uint8_t side)
{
    // A pass is handled here and leaves no entry in the history: if black has placed and white has
    // no answer, the first offer fails and the second gives black another turn. When both fail the
    // game is over.
    if (!OfferTurn(side, true) && !OfferTurn(OpponentOf(side), true))
        WinEvent(m_rule.GetWinUnit());
}

void MxReversiScene::HideMarks()
{
    for (eng::Sprite* mark : m_mark)
    {
        // A fade-in still running would raise the opacity again after it is set to 0.
        mark->stopAllActions();
        mark->setOpacity(0);
    }
}

void MxReversiScene::RenewLastMoveMarker()
{
    const MxReversiHistory::stElement* last = m_history.GetLastTurnElement();
    if (!last || last->tile >= kTiles)
    {
        m_lastMark->setVisible(false);
        return;
    }
    m_lastMark->setPosition(m_cellRect[last->tile].center());
    m_lastMark->setOpacity(255);
    m_lastMark->setVisible(true);
}

void MxReversiScene::RenewScore()
{
    m_score->setString(m_rule.GetScoreText());
}

void MxReversiScene::WinEvent(int winner)
{
    // With the bits cleared no tile passes the test in OnBoardTouchEnded, so a finished board
    // takes no more placements.
    m_rule.ClearTileBit();
    HideMarks();
    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    const eng::Vec2 c = GetVisibleCenter();
    eng::Sprite* black = factory->GetSprite(MxRes::kFrameBlackEmblemEast);
    eng::Sprite* white = factory->GetSprite(MxRes::kFrameWhiteEmblemEast);
    for (eng::Sprite* emblem : {black, white})
        if (emblem)
            emblem->setPosition(c.x - kEmblemHome, c.y);
    MxBoardScene::WinEvent(winner);
    if (winner != 0)
        return;
    // A tie shows both emblems side by side.
    const struct
    {
        eng::Sprite* emblem;
        float offset;
    } tie[] = {{black, -kTieOffset}, {white, kTieOffset}};
    for (const auto& entry : tie)
    {
        if (!entry.emblem)
            continue;
        entry.emblem->setOpacity(255);
        // Half a second to slide in, 2.5 to stay and 1 to fade: the tie picture is gone after 4
        // seconds.
        entry.emblem->runAction(eng::Sequence::create(eng::MoveTo::create(0.5f, eng::Vec2(c.x + entry.offset, c.y)),
                                                      eng::DelayTime::create(2.5f), eng::FadeOut::create(1.0f)));
    }
}

// --- placing

void MxReversiScene::OnBoardTouchEnded(const eng::Vec2& at)
{
    // The moving test protects the bits read below: while a placement is being drawn they mark the
    // stones to show, and a touch would take them for legal placements.
    if (!IsStarted() || IsMoving() || IsDialogOpen())
        return;
    for (int t = 0; t < kTiles; ++t)
        if (m_cellRect[t].containsPoint(at) && m_rule.GetTileBit(t))
        {
            SelectTile(t);
            return;
        }
}

void MxReversiScene::TurnAction(uint8_t code, int pos)
{
    // Changes the rule alone and leaves the sprites as they are, so a replay has to be followed by
    // RenewGameSprite.
    m_rule.PlaceUnit(code, pos);
}

void MxReversiScene::SelectTile(int pos)
{
    const uint8_t side = m_rule.GetTurnUnit();
    // The push comes last in the test, so a refused tile leaves no entry, and a failed push leaves
    // the board and the lock untouched.
    if (pos < 0 || pos >= kTiles || m_rule.GetUnit(pos) != MxReversiRule::UNIT_EMPTY ||
        !m_history.PushBackTurn(side, pos))
        return;
    SetMoving(true);
    PlayEffect(MxRes::kSoundTock);
    HideMarks();
    // From here the tile bits name the placed stone and the ones it turns. The bit of pos has to
    // be among them, because the loop hangs the call that ends the move on that tile's fade.
    m_rule.SelectTile(side, pos);
    m_rule.SetUnit(pos, side);
    for (int t = 0; t < kTiles; ++t)
    {
        if (!m_rule.GetTileBit(t))
            continue;
        eng::Sprite* shown = side == MxReversiRule::UNIT_WHITE ? m_white[t] : m_black[t];
        eng::Sprite* hidden = side == MxReversiRule::UNIT_WHITE ? m_black[t] : m_white[t];
        hidden->stopAllActions();
        hidden->setOpacity(0);
        shown->stopAllActions();
        shown->setOpacity(0);
        if (t == pos)
        {
            // The other fades also last 0.5 seconds, so ChangedUnit counts the stones and hands
            // over the turn when the whole change is visible.
            shown->runAction(
                eng::Sequence::create(eng::FadeIn::create(0.5f), eng::CallFunc::create([this] { ChangedUnit(); })));
            continue;
        }
        shown->runAction(eng::FadeIn::create(0.5f));
        m_rule.SetUnit(t, side);
    }
}

void MxReversiScene::ChangedUnit()
{
    RenewScore();
    const MxReversiHistory::stElement* last = m_history.GetLastTurnElement();
    const uint8_t mover = last ? last->code : m_rule.GetTurnUnit();
    // The board stays locked until the emblem of the next side has slid in (or the game is over).
    StartTurnFrom(OpponentOf(mover));
}

// --- laying out, undo, restart

void MxReversiScene::RenewGameSprite(bool stones, bool turn)
{
    if (stones)
    {
        for (int t = 0; t < kTiles; ++t)
        {
            const uint8_t code = m_rule.GetUnit(t);
            // Stopping the fades also drops a ChangedUnit call still waiting at the end of one,
            // which would otherwise start a turn on the new position.
            m_white[t]->stopAllActions();
            m_black[t]->stopAllActions();
            m_white[t]->setOpacity(code == MxReversiRule::UNIT_WHITE ? 255 : 0);
            m_black[t]->setOpacity(code == MxReversiRule::UNIT_BLACK ? 255 : 0);
        }
        HideWinPicture();
        // InitSprite already calls this method, and until InitLabel has run there is no label to
        // fill.
        if (m_score)
            RenewScore();
    }
    if (turn)
        StartTurnFrom(m_rule.GetTurnUnit());
}

void MxReversiScene::DoBack()
{
    PlayEffect(MxRes::kSoundClick);
    if (IsMoving())
        return;
    UndoTurns([this] { return UndoOne(); });
}

bool MxReversiScene::UndoOne()
{
    MxReversiHistory::stElement removed;
    if (!m_history.PopBackTurn(removed))
        return false;
    // Rather than turning stones back, the board is rebuilt by replaying what is left of the
    // history from the start position.
    m_rule.Reset();
    for (int n = 0; n < m_history.GetCount(); ++n)
    {
        const MxReversiHistory::stElement* entry = m_history.GetTurnElement(n);
        TurnAction(entry->code, entry->tile);
    }
    // The turn goes to the side whose placement was taken back. This stays right after a pass: if
    // black placed, white passed and black placed again, undoing the second gives black the turn,
    // not white.
    m_rule.SetTurnUnit(removed.code);
    RenewGameSprite(true, true);
    return true;
}

// --- the computer's side

MxComputerSearch::Job MxReversiScene::MakeComputerJob(MxAiLevel level, float& budgetSeconds)
{
    if (m_rule.GetMovableCount() <= 0)
        return {};
    return MxComputerSearch::MakeJob<MxReversiAi>(m_rule, m_rule.GetTurnUnit(), level, budgetSeconds);
}

void MxReversiScene::PlayComputerMove(const MxComputerSearch::Move& codes)
{
    // An empty answer becomes -1, fails the range test and so falls through to the first legal
    // tile.
    int move = codes.empty() ? -1 : codes.front();
    // The rule's marks are the legal placements; a search cut short takes the first of them.
    if (move < 0 || move >= kTiles || !m_rule.GetTileBit(move))
        for (move = 0; move < kTiles && !m_rule.GetTileBit(move); ++move)
        {
        }
    // The loop above leaves move at 64 when no tile is legal, and then nothing is played.
    if (move < kTiles)
        SelectTile(move);
}

void MxReversiScene::ResetGame()
{
    m_rule.Reset();
    m_history.Reset();
    RenewGameSprite(true, true);
    m_lastMark->setVisible(false);
}

// --- saved games

void MxReversiScene::WriteSaveData(eng::ValueMap& values) const
{
    eng::ValueVector tiles;
    for (int t = 0; t < kTiles; ++t)
        tiles.emplace_back(static_cast<int>(m_rule.GetUnit(t)));
    values["tile"] = eng::Value(tiles);
    eng::ValueVector turns;
    for (int n = 0; n < m_history.GetCount(); ++n)
        turns.emplace_back(m_history.GetTurnElement(n)->ToInteger());
    // Both lists are needed: CheckSaveData replays the turns and refuses a board that differs from
    // the outcome.
    values["turn"] = eng::Value(turns);
}

bool MxReversiScene::CheckSaveData(const MxSaveData& data, std::string& error) const
{
    return MxReversiSaveData().Read(data, error);
}

void MxReversiScene::ReadSaveData(const eng::ValueMap& values)
{
    m_rule.Reset();
    m_history.Reset();
    auto turns = values.find("turn");
    if (turns != values.end() && turns->second.getType() == eng::Value::Type::Vector)
        for (const eng::Value& turn : turns->second.asValueVector())
        {
            const MxReversiHistory::stElement entry = MxReversiHistory::stElement::FromInteger(turn.asInt());
            m_history.PushBackTurn(entry.code, entry.tile);
        }
    auto tiles = values.find("tile");
    if (tiles != values.end() && tiles->second.getType() == eng::Value::Type::Vector &&
        tiles->second.asValueVector().size() == static_cast<size_t>(kTiles))
    {
        const eng::ValueVector& board = tiles->second.asValueVector();
        for (int t = 0; t < kTiles; ++t)
        {
            const int code = board[static_cast<size_t>(t)].asInt();
            m_rule.SetUnit(t, static_cast<uint8_t>(code >= 0 && code <= 2 ? code : 0));
        }
    }
    else
    {
        // Without a whole board the placements rebuild it.
        for (int n = 0; n < m_history.GetCount(); ++n)
            TurnAction(m_history.GetTurnElement(n)->code, m_history.GetTurnElement(n)->tile);
    }
    const MxReversiHistory::stElement* last = m_history.GetLastTurnElement();
    // Stones first, so a finished game keeps its win picture.
    RenewGameSprite(true, false);
    // The side to move is not saved; it follows from the last entry, and StartTurnFrom deals with
    // a pass. With no entries black begins.
    StartTurnFrom(last ? OpponentOf(last->code) : MxReversiRule::UNIT_BLACK);
}
