/*
 * Connects the five-in-a-row rule and its move history to the screen: stones, markers, option
 * toggles, undo, computer moves and saved games. A touch or a computer move ends in PlaceStone,
 * which updates rule and history at once and starts an animation; MovedUnit runs when that ends
 * and either shows the win or passes the turn. The board and the winner live in the rule, while
 * the colour on turn comes from the history, so the two must change together. Sprites hold no game
 * state and are redrawn from the rule by RenewGameSprite.
 */
#include "five/MxFiveScene.h"

#include "five/MxFiveAi.h"
#include "five/MxFiveSaveData.h"

#include "core/MxSceneRegistry.h"
#include "core/MxStringMgr.h"
#include "scene/MxSceneSprite.h"
#include "scene/MxMessageBox.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "core/MxSharedResources.h"
#include "five/MxFiveResources.h"

#include <algorithm>
#include <cstdlib>
#include <string>

MX_REGISTER_SCENE(MxFiveScene, &MxFiveScene::newScene)

namespace {

const char* const kBoardPicture = MxFiveRes::kPictureFiveBoard;
const float kStoneScale = 0.6f;
const float kMenuPadding = 11.0f;
const float kMenuRaise = 112.0f;
// (x, y) of the star points, as drawn on the board.
const int kStarPoint[5][2] = {{3, 3}, {11, 3}, {7, 7}, {3, 11}, {11, 11}};

// Drawing order from back to front. The last-move mark lies under the stones, a stone being placed
// passes over its neighbours, and win marks and guide lines stay on top of both.
const int kZBoard = 0;
const int kZLastMark = 4;
const int kZStone = 6;
const int kZPlacing = 7;
const int kZWinMark = 8;
const int kZGuide = 9;

struct stOptionControl
{
    int tag;
    const char* captionId;
    const char* toggleName;
};

// The row index ties this table to g_FiveOptionKeys and m_optionToggle, so the three must keep one
// order. The save keys must also match MxFiveSaveData::kOptionKeys, because CheckSaveData reads
// with those what WriteSaveData wrote with these.
const stOptionControl g_FiveOptions[4] = {
    {MxFiveScene::TAG_BLACK_3X3, "ID_CTRL_5STONE_BLACK_3X3", "Black3x3Toggle"},
    {MxFiveScene::TAG_BLACK_6ARRANGE, "ID_CTRL_5STONE_BLACK_6ARRANGE", "Black6ArrangeToggle"},
    {MxFiveScene::TAG_WHITE_3X3, "ID_CTRL_5STONE_WHITE_3X3", "White3x3Toggle"},
    {MxFiveScene::TAG_WHITE_6ARRANGE, "ID_CTRL_5STONE_WHITE_6ARRANGE", "White6ArrangeToggle"},
};

// Save keys of the options, in the order of g_FiveOptions.
const char* const g_FiveOptionKeys[4] = {"black_33", "black_6arrange", "white_33", "white_6arrange"};

stBoardConfig FiveConfig()
{
    stBoardConfig config;
    config.slotPrefix = MxFiveRes::kSlotPrefix;
    config.ruleFile = MxFiveRes::kRuleFile;
    config.startTextId = "ID_FIVE_FINGER";
    config.hasBack = true;
    config.hasTimeLimit = false;
    config.computerKey = "five";
    // Above the magnifier there is no room: under the shield.
    config.seatMenuOffset = eng::Vec2(-405.0f, -125.0f);
    return config;
}

// Describes the grid to the shared line board. Fifteen lines have 14 gaps between them, so the
// guide span is 40 * 14 = 560 units.
MxLineBoard::stConfig FiveLineBoard()
{
    MxLineBoard::stConfig config;
    config.boardPicture = kBoardPicture;
    config.lines = MxFiveScene::kBoardLine;
    config.cell = MxFiveScene::kCell;
    for (const auto& star : kStarPoint)
        config.starPoints.emplace_back(star[0], star[1]);
    // The picture is drawn for the Go board; stretch it over the 14 gaps of this one.
    config.guideSpan = MxFiveScene::kCell * (MxFiveScene::kBoardLine - 1);
    config.zBoard = kZBoard;
    config.zGuide = kZGuide;
    return config;
}

} // namespace

// The line board asks for stones through this callback and keeps no board of its own here. The
// callback captures `this` and reads m_rule, which is declared before m_lineBoard and therefore
// already constructed.
MxFiveScene::MxFiveScene()
    : MxBoardScene(FiveConfig()), m_lineBoard(FiveLineBoard(), [this](int x, int y) {
          const uint8_t unit = m_rule.GetUnit(x, y);
          if (unit == MxFiveRule::UNIT_WHITE)
              return MxLineBoard::STONE_WHITE;
          return unit == MxFiveRule::UNIT_BLACK ? MxLineBoard::STONE_BLACK : MxLineBoard::STONE_NONE;
      })
{
}

// Gives null when Init fails; the half-built layer is then released by its Ptr.
eng::Ptr<MxFiveScene> MxFiveScene::create()
{
    eng::Ptr<MxFiveScene> layer(new MxFiveScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxFiveScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

// The shared setup must run first, since it is what supplies the menu looked up by name here. If
// no such menu is found the packing is skipped and Init still succeeds.
bool MxFiveScene::Init()
{
    setName("MxFiveScene");
    if (!InitBoardScene())
        return false;
    // Eight option rows join the three text items: pack the column tighter so it stays on
    // screen and clear of the picture buttons.
    if (auto* menu = dynamic_cast<eng::Menu*>(getChildByName("TextMenu")))
    {
        const eng::Vec2 c = GetVisibleCenter();
        // Taller lines (Han, kana, Hangul) close the gaps so the first row stays on screen.
        float rows = 0.0f;
        for (const auto& item : menu->getChildren())
            rows += item->getContentSize().height * item->getScaleY();
        const size_t gaps = menu->getChildrenCount() > 1 ? menu->getChildrenCount() - 1 : 1;
        // The column is centred 112 above the middle and its top must stay 4 below the line at
        // 300, so the usable height is 2 * (300 - 4 - 112) = 368. With 11 items and 10 gaps, rows
        // totalling 280 get a padding of 8.8; rows totalling 200 would get 16.8 and are held to
        // 11, and rows totalling 360 are held to the minimum of 2.
        const float room = 2.0f * (c.y + 300.0f - 4.0f - (c.y + kMenuRaise));
        const float padding = std::max(2.0f, std::min(kMenuPadding, (room - rows) / static_cast<float>(gaps)));
        menu->alignItemsVertically(padding);
        menu->setPosition(c.x + 400.0f, c.y + kMenuRaise);
    }
    return true;
}

// --- building

std::vector<eng::Rect> MxFiveScene::InitTilePositionAndGrid()
{
    return m_lineBoard.LayOut(GetVisibleCenter());
}

// Creates both a white and a black sprite for each point once. Play never adds or removes stones;
// it only changes their opacity, so the sprite index is always the board point.
void MxFiveScene::InitSprite()
{
    const eng::Vec2 c = GetVisibleCenter();
    m_lineBoard.Build(this, c, eng::Vec2(c.x - 400.0f, c.y + 188.0f));
    for (int p = 0; p < kPoints; ++p)
    {
        m_white[p] = MxSceneSprite::AddFrame(this, MxRes::kFrameWhiteStone, kZStone, m_lineBoard.GetPosition(p), 0, kStoneScale);
        m_black[p] = MxSceneSprite::AddFrame(this, MxRes::kFrameBlackStone, kZStone, m_lineBoard.GetPosition(p), 0, kStoneScale);
        // Named by point, so a script can read the board off the screen.
        const std::string suffix = "_" + std::to_string(p);
        m_white[p]->setName("WhiteStone" + suffix);
        m_black[p]->setName("BlackStone" + suffix);
    }
    // The markers wait hidden at the centre until ShowWinLine moves them onto the winning points.
    for (int i = 0; i < kMaxWinLine; ++i)
    {
        m_winMark[i] = MxSceneSprite::AddFrame(this, MxRes::kFrameStarJpg, kZWinMark, m_lineBoard.GetPosition(kCentrePoint), 255, 0.7f);
        m_winMark[i]->setName("WinMarker_" + std::to_string(i));
        m_winMark[i]->setVisible(false);
    }
    m_lastMark = MxSceneSprite::AddFrame(this, MxRes::kFrameMovable3, kZLastMark, m_lineBoard.GetPosition(kCentrePoint), 255, 0.6f);
    m_lastMark->setName("LastMoveMarker");
    m_lastMark->setColor(eng::Color3B(255, 0, 0));
    m_lastMark->setVisible(false);

}

// Adds two rows per option: a disabled text item as caption and the toggle itself. The toggle's
// texts are ordered disable, enable, so the selected index is the option value, 0 or 1, with no
// conversion.
void MxFiveScene::InitRuleControl(std::vector<eng::Ptr<eng::MenuItem>>& items)
{
    for (int i = 0; i < 4; ++i)
    {
        const stOptionControl& option = g_FiveOptions[i];
        eng::Ptr<eng::MenuItemLabel> caption = MakeTextItem(option.captionId, nullptr);
        caption->setEnabled(false);
        items.push_back(caption);
        // Copied so that the callback captures the tag by value and outlives this loop pass.
        const int tag = option.tag;
        eng::Ptr<eng::MenuItemToggle> toggle =
            MakeToggle(option.toggleName, {"ID_CTRL_DISABLE", "ID_CTRL_ENABLE"}, [this, tag](eng::MenuItem* item) {
                PlayEffect(MxRes::kSoundClick);
                SetOption(tag, static_cast<int>(static_cast<eng::MenuItemToggle*>(item)->getSelectedIndex()));
            });
        toggle->setTag(tag);
        toggle->setSelectedIndex(static_cast<size_t>(GetOption(tag)));
        m_optionToggle[i] = toggle.get();
        items.push_back(toggle);
    }
}

// Carries the values from the rule to the toggles, the opposite direction to the toggle callback.
void MxFiveScene::ResetRuleControl()
{
    for (int i = 0; i < 4; ++i)
        m_optionToggle[i]->setSelectedIndex(static_cast<size_t>(GetOption(g_FiveOptions[i].tag)));
}

// Maps a toggle tag to the rule's value; an unknown tag reads as 0, and SetOption ignores it.
int MxFiveScene::GetOption(int tag) const
{
    switch (tag)
    {
    case TAG_BLACK_3X3:
        return m_rule.GetBlack3x3();
    case TAG_BLACK_6ARRANGE:
        return m_rule.GetBlack6Arrange();
    case TAG_WHITE_3X3:
        return m_rule.GetWhite3x3();
    case TAG_WHITE_6ARRANGE:
        return m_rule.GetWhite6Arrange();
    default:
        return 0;
    }
}

void MxFiveScene::SetOption(int tag, int value)
{
    switch (tag)
    {
    case TAG_BLACK_3X3:
        m_rule.SetBlack3x3(value);
        break;
    case TAG_BLACK_6ARRANGE:
        m_rule.SetBlack6Arrange(value);
        break;
    case TAG_WHITE_3X3:
        m_rule.SetWhite3x3(value);
        break;
    case TAG_WHITE_6ARRANGE:
        m_rule.SetWhite6Arrange(value);
        break;
    default:
        break;
    }
}

// --- sides

int MxFiveScene::GetTurnSide() const
{
    // Side 0 is black and side 1 is white throughout this scene. GetWinnerCode and GetWinnerSide
    // translate between these sides and the rule's colour codes.
    return m_history.GetTurnColour() == MxFiveRule::UNIT_BLACK ? 0 : 1;
}

int MxFiveScene::GetWinnerCode(int side) const
{
    return side == 0 ? MxFiveRule::UNIT_BLACK : MxFiveRule::UNIT_WHITE;
}

// The reverse of GetWinnerCode; -1 stands for no winner.
int MxFiveScene::GetWinnerSide(int winner) const
{
    if (winner == MxFiveRule::UNIT_BLACK)
        return 0;
    if (winner == MxFiveRule::UNIT_WHITE)
        return 1;
    return -1;
}

// --- touches

bool MxFiveScene::OnBoardTouchBegan(const eng::Vec2& at)
{
    if (IsStarted())
        m_lineBoard.FollowFinger(at, false);
    return true;
}

void MxFiveScene::OnBoardTouchMoved(const eng::Vec2& at)
{
    if (IsStarted())
        m_lineBoard.FollowFinger(at, true);
}

// The guide lines go before any test, so lifting the finger clears them even when no stone is
// placed. A stone needs a started game with no dialog, no running animation and no winner yet.
void MxFiveScene::OnBoardTouchEnded(const eng::Vec2& at)
{
    m_lineBoard.HideGuideLines();
    if (!IsStarted() || IsDialogOpen() || IsMoving() || m_rule.GetWinner() != 0)
        return;
    // A negative result means no point was hit, and it must be ruled out before the value is used
    // as a board index.
    const int point = m_lineBoard.GetPointAt(at);
    if (point < 0 || m_rule.IsExistUnit(point) || !IsEnableClick(point))
        return;
    PlaceStone(point);
}

void MxFiveScene::Show3x3Message()
{
    stMsgConfig config;
    config.title = Text("ID_DISABLE");
    config.text = "3 x 3";
    config.size = eng::Size(320.0f, 128.0f);
    config.buttons = MxMessageBox::BUTTON_OK;
    config.parent = this;
    OpenDialog(MxMessageBox::create(config), true);
}

// Shared by touches and the computer. Callers have already checked that the point is on the board
// and free. The colour is read before the history grows, because the push changes whose turn it
// is.
void MxFiveScene::PlaceStone(int point)
{
    const uint8_t colour = m_history.GetTurnColour();
    // A forbidden double three is refused before the stone goes down, even if it made five.
    if (m_rule.IsExixt3x3(point, colour))
    {
        Show3x3Message();
        return;
    }
    // Set until MovedUnit clears it, so no second stone and no undo can start while this one is
    // still landing.
    SetMoving(true);
    m_rule.SetUnit(point, colour);
    m_history.PushBackTurn(colour, point);
    RenewMiniMap(point);

    // The stone appears at full size and shrinks to its resting scale of 0.6 in 0.3 seconds. The
    // win is checked only in the callback at the end, although rule and history already hold the
    // move.
    eng::Sprite* stone = colour == MxFiveRule::UNIT_WHITE ? m_white[point] : m_black[point];
    stone->stopAllActions();
    stone->setOpacity(255);
    stone->setScale(1.0f);
    stone->setLocalZOrder(kZPlacing);
    stone->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.3f, kStoneScale), eng::CallFunc::create([this] { MovedUnit(); })));
}

// Finishes the move begun in PlaceStone, taking the point from the history rather than from a
// parameter. With an empty history it only lifts the moving lock.
void MxFiveScene::MovedUnit()
{
    const MxFiveHistory::stElement* last = m_history.GetLastTurnElement();
    if (!last)
    {
        SetMoving(false);
        return;
    }
    PlayEffect(MxRes::kSoundTock);
    const int point = last->point;
    m_white[point]->setLocalZOrder(kZStone);
    m_black[point]->setLocalZOrder(kZStone);
    // CheckWin has to run before GetWinner and GetWinLine are read, since they report what it
    // found.
    if (m_rule.CheckWin(point))
    {
        RenewLastMoveMarker();
        WinEvent(m_rule.GetWinner());
        ShowWinLine();
    }
    else
    {
        NextTurnEvent(true);
    }
    SetMoving(false);
}

// Spins one marker on each point of the winning line and hides the spare ones: a line of five uses
// markers 0 to 4 and leaves the sixth hidden. An entry outside the board hides its marker too.
void MxFiveScene::ShowWinLine()
{
    const std::vector<int>& line = m_rule.GetWinLine();
    for (int i = 0; i < kMaxWinLine; ++i)
    {
        eng::Sprite* mark = m_winMark[i];
        mark->stopAllActions();
        const bool used = i < static_cast<int>(line.size()) && line[i] >= 0 && line[i] < kPoints;
        mark->setVisible(used);
        if (!used)
            continue;
        mark->setPosition(m_lineBoard.GetPosition(line[i]));
        mark->setOpacity(255);
        mark->setRotation(0.0f);
        mark->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 360.0f)));
    }
}

void MxFiveScene::HideWinLine()
{
    for (eng::Sprite* mark : m_winMark)
    {
        mark->stopAllActions();
        mark->setVisible(false);
    }
}

// Follows the newest history entry, so after an undo it moves back to the previous stone, and it
// disappears when no move is left.
void MxFiveScene::RenewLastMoveMarker()
{
    const MxFiveHistory::stElement* last = m_history.GetLastTurnElement();
    if (!last || last->point >= kPoints)
    {
        m_lastMark->setVisible(false);
        return;
    }
    m_lastMark->setPosition(m_lineBoard.GetPosition(last->point));
    m_lastMark->setVisible(true);
}

// --- start, restart, undo

void MxFiveScene::StartGame()
{
    // Rule and history are emptied together, and before the redraw, which reads the board from the
    // rule.
    m_rule.ClearBoard();
    m_history.Reset();
    HideWinLine();
    RenewGameSprite();
    RenewMiniMap(kCentrePoint);
    // The start text stays up; the emblem shows who moves.
    NextTurnEvent(false);
}

void MxFiveScene::ResetGame()
{
    // The options stay as the players set them.
    m_rule.ClearBoard();
    m_history.Reset();
    HideWinLine();
    HideWinPicture();
    RenewGameSprite();
    RenewLastMoveMarker();
    RenewMiniMap(kCentrePoint);
}

// Ignored while a stone is landing. UndoTurns is given UndoOne as its single step and decides how
// often to call it; the win marks are taken down beforehand, so a finished game becomes playable
// again.
void MxFiveScene::DoBack()
{
    PlayEffect(MxRes::kSoundClick);
    if (IsMoving())
        return;
    m_rule.ClearWinner();
    HideWinLine();
    UndoTurns([this] { return UndoOne(); });
    m_lineBoard.RenewMiniMap();
}

// The popped history entry tells which point to empty, so board and move list stay in step. The
// winner is cleared as well, because a position one stone shorter has not been judged.
bool MxFiveScene::UndoOne()
{
    MxFiveHistory::stElement last;
    if (!m_history.PopBackTurn(last))
        return false;
    m_rule.ClearWinner();
    m_rule.SetUnit(last.point, MxFiveRule::UNIT_EMPTY);
    HideWinPicture();
    RenewGameSprite();
    NextTurnEvent(true);
    return true;
}

// --- the computer's side

MxComputerSearch::Job MxFiveScene::MakeComputerJob(MxAiLevel level, float& budgetSeconds)
{
    // A finished game gets an empty job, so no search is started for it.
    if (m_rule.GetWinner() != 0)
        return {};
    return MxComputerSearch::MakeJob<MxFiveAi>(m_rule, m_history.GetTurnColour(), level, budgetSeconds);
}

// Plays the first code of the search result after checking it against the present board. The
// double-three test belongs to that check: PlaceStone would refuse such a point with a dialog and
// leave the computer without a move.
void MxFiveScene::PlayComputerMove(const MxComputerSearch::Move& codes)
{
    int move = codes.empty() ? -1 : codes.front();
    const uint8_t colour = m_history.GetTurnColour();
    auto playable = [this, colour](int point) {
        return point >= 0 && point < kPoints && !m_rule.IsExistUnit(point) && !m_rule.IsExixt3x3(point, colour);
    };
    // A search cut short takes the free point nearest the centre.
    if (!playable(move))
    {
        // Rings are measured by the larger of the column and row distances from point 112, which
        // is (7, 7). If only the centre is taken, ring 1 is searched in index order and starts
        // with point 96 at (6, 6). When no point is playable, move stays -1 and nothing is placed.
        move = -1;
        for (int ring = 0; ring <= kBoardLine && move < 0; ++ring)
            for (int p = 0; p < kPoints && move < 0; ++p)
            {
                const int dx = std::abs(p % kBoardLine - kCentrePoint % kBoardLine);
                const int dy = std::abs(p / kBoardLine - kCentrePoint / kBoardLine);
                if (std::max(dx, dy) == ring && playable(p))
                    move = p;
            }
    }
    if (move >= 0)
        PlaceStone(move);
}

// Redraws every stone from the rule and brings scale and drawing order back to rest. Stopping the
// actions also ends a placing animation, whose MovedUnit callback then does not run.
void MxFiveScene::RenewGameSprite()
{
    for (int p = 0; p < kPoints; ++p)
    {
        const uint8_t value = m_rule.GetUnit(p);
        for (eng::Sprite* stone : {m_white[p], m_black[p]})
        {
            stone->stopAllActions();
            stone->setScale(kStoneScale);
            stone->setLocalZOrder(kZStone);
        }
        m_white[p]->setOpacity(value == MxFiveRule::UNIT_WHITE ? 255 : 0);
        m_black[p]->setOpacity(value == MxFiveRule::UNIT_BLACK ? 255 : 0);
    }
}

// --- magnifier

void MxFiveScene::RenewMiniMap(int point)
{
    m_lineBoard.RenewMiniMap(point);
}

// --- saved games

void MxFiveScene::WriteSaveData(eng::ValueMap& values) const
{
    // Stores the options, the 225 board codes by point, and the moves in playing order as packed
    // integers. The winner is not stored; ReadSaveData works it out again from the last move.
    for (int i = 0; i < 4; ++i)
        values[g_FiveOptionKeys[i]] = eng::Value(GetOption(g_FiveOptions[i].tag));
    eng::ValueVector tiles;
    for (int p = 0; p < kPoints; ++p)
        tiles.emplace_back(static_cast<int>(m_rule.GetUnit(p)));
    values["tile"] = eng::Value(tiles);
    eng::ValueVector turns;
    for (int n = 0; n < m_history.GetCount(); ++n)
        turns.emplace_back(m_history.GetTurnElement(n)->ToInteger());
    values["turn"] = eng::Value(turns);
}

// Fills board and history from their separate lists without comparing them; that comparison
// belongs to CheckSaveData. Options are set before the win is checked, so the loaded settings
// apply.
void MxFiveScene::ReadSaveData(const eng::ValueMap& values)
{
    // The board goes; the options stay unless the file names them.
    m_rule.ClearBoard();
    m_history.Reset();
    auto tiles = values.find("tile");
    if (tiles != values.end() && tiles->second.getType() == eng::Value::Type::Vector)
    {
        const eng::ValueVector& list = tiles->second.asValueVector();
        // A list shorter than the board leaves the remaining points empty, and extra entries are
        // ignored.
        for (int p = 0; p < kPoints && p < static_cast<int>(list.size()); ++p)
        {
            const int value = list[static_cast<size_t>(p)].asInt();
            // A damaged file must not put unknown codes on the board.
            if (value == MxFiveRule::UNIT_WHITE || value == MxFiveRule::UNIT_BLACK)
                m_rule.SetUnit(p, static_cast<uint8_t>(value));
        }
    }
    auto turns = values.find("turn");
    if (turns != values.end() && turns->second.getType() == eng::Value::Type::Vector)
        for (const eng::Value& turn : turns->second.asValueVector())
        {
            const MxFiveHistory::stElement element = MxFiveHistory::stElement::FromInteger(turn.asInt());
            m_history.PushBackTurn(element.colour, element.point);
        }
    for (int i = 0; i < 4; ++i)
    {
        auto found = values.find(g_FiveOptionKeys[i]);
        if (found != values.end())
            SetOption(g_FiveOptions[i].tag, found->second.asInt());
        // Refreshed even when the key is absent, so the toggle agrees with the rule either way.
        m_optionToggle[i]->setSelectedIndex(static_cast<size_t>(GetOption(g_FiveOptions[i].tag)));
    }
    HideWinLine();
    HideWinPicture();
    RenewGameSprite();
    RenewMiniMap(kCentrePoint);
    // A game saved after its win loads finished: the win shown, the board closed.
    const MxFiveHistory::stElement* last = m_history.GetLastTurnElement();
    // An empty history skips the check. Otherwise CheckWin on the last point restores both the
    // winner and the line to mark.
    if (last && m_rule.CheckWin(last->point))
    {
        RenewLastMoveMarker();
        WinEvent(m_rule.GetWinner());
        ShowWinLine();
        return;
    }
    NextTurnEvent(false);
}

bool MxFiveScene::CheckSaveData(const MxSaveData& data, std::string& error) const
{
    // Reads into a temporary object, so a check leaves the game in play untouched whatever the
    // outcome.
    return MxFiveSaveData().Read(data, error);
}
