/*
 * Keeps a rule board, a move history and a set of stone sprites in step while people or the
 * computer play Go on them. A move enters at PlaceStone, which writes the stone and a history
 * entry and starts a short animation; MovedUnit runs when that ends, resolves captures, completes
 * the entry and passes the turn on. Undo and loading go the other way: they copy the snapshot in
 * the last history entry back into the rule and redraw the stones from it. While m_counting is
 * set, the same taps mark dead stones, and undo, saving, the clocks and the computer's search are
 * held back.
 */
#include "baduk/MxBadukScene.h"

#include "baduk/MxBadukAi.h"
#include "baduk/MxBadukSaveData.h"

#include "core/MxSceneRegistry.h"
#include "core/MxStringMgr.h"
#include "scene/MxSceneSprite.h"
#include "scene/MxMessageBox.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "baduk/MxBadukResources.h"
#include "core/MxSharedResources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

MX_REGISTER_SCENE(MxBadukScene, &MxBadukScene::newScene)

namespace {

const char* const kBoardPicture = MxBadukRes::kPictureBadukBoard;
// The index of an entry is the rule setting itself: the toggle stores it in m_ruleSetting,
// StartGame passes values from 2 up to SetHandicapStone, and saved games hold it. Index 4 is
// "ID_4POINT", so a new order here would change the meaning of old saves.
const char* const kRuleIds[] = {"ID_HOSUN",  "ID_JUNGSUN", "ID_2POINT", "ID_3POINT", "ID_4POINT",
                                "ID_5POINT", "ID_6POINT",  "ID_7POINT", "ID_8POINT", "ID_9POINT"};
// Zero-based lines; crossing the three with themselves gives nine star points, (3, 3) to (15, 15),
// with (9, 9) in the middle.
const int kStarLine[3] = {3, 9, 15};

// Higher values are drawn on top: the last-move mark lies under the stones, territory marks lie
// over them, and a stone being placed passes above both until MovedUnit puts it back to kZStone.
const int kZBoard = 0;
const int kZLastMark = 4;
const int kZStone = 5;
const int kZHouse = 6;
const int kZPlacing = 7;
const int kZGuide = 9;

// The computer's answers besides a point: it would end the game (then the stones it holds
// dead), or it gives up.
const int kCodePass = -1;
// Both codes are negative so that they cannot be mistaken for a point, which runs from 0 to
// kPoints - 1.
const int kCodeResign = -2;
// Playouts behind the computer's dead-stone proposal; fewer while a test shortens the search.
const int kDeadStonePlayouts = 200;
const int kFewDeadStonePlayouts = 24;
// Computer against computer: how long the proposed count stays up before it is confirmed.
const float kComputerConfirmDelay = 2.0f;

// The clocks of black and white in the right column, each beside a small stone of its side.
const eng::Vec2 kClockOffset[2] = {eng::Vec2(418.0f, -30.0f), eng::Vec2(418.0f, -56.0f)};
// Taken off the clock's x, so each stone stands 418 - 60 = 358 to the right of the centre.
const float kClockStoneGap = 60.0f;

stBoardConfig BadukConfig()
{
    stBoardConfig config;
    config.slotPrefix = MxBadukRes::kSlotPrefix;
    config.ruleFile = MxBadukRes::kRuleFile;
    config.startTextId = "ID_FIVE_FINGER";
    config.hasBack = true;
    config.hasTimeLimit = true;
    config.computerKey = "baduk";
    // The left column holds the magnifier, the shield, the capture counters and the side
    // toggles; the time toggles and the clocks (beside a stone each) go to the right column.
    config.textMenuOffset = eng::Vec2(400.0f, 195.0f);
    config.textMenuSpacing = 8.0f;
    config.timeMenuOffset = eng::Vec2(400.0f, 40.0f);
    config.clocksInColumn = true;
    config.clockOffset[0] = kClockOffset[0];
    config.clockOffset[1] = kClockOffset[1];
    config.seatMenuOffset = eng::Vec2(-405.0f, -195.0f);
    config.thinkingY = -250.0f;
    return config;
}

MxLineBoard::stConfig BadukLineBoard()
{
    MxLineBoard::stConfig config;
    config.boardPicture = kBoardPicture;
    config.lines = MxBadukScene::kBoardLine;
    config.cell = MxBadukScene::kCell;
    for (int y : kStarLine)
        for (int x : kStarLine)
            config.starPoints.emplace_back(x, y);
    // 30 * 19 = 570, one cell more than the 540 between the outermost lines, so a guide line
    // reaches half a cell past the grid on each side if it is centred.
    config.guideSpan = MxBadukScene::kCell * MxBadukScene::kBoardLine;
    config.zBoard = kZBoard;
    config.zGuide = kZGuide;
    return config;
}

} // namespace

// The line board gets a callback instead of a copy of the stones, so it reads the present state of
// m_rule at each call. m_rule is declared before m_lineBoard and therefore already exists when the
// callback is handed over.
MxBadukScene::MxBadukScene()
    : MxBoardScene(BadukConfig()), m_lineBoard(BadukLineBoard(), [this](int x, int y) {
          const uint8_t unit = m_rule.GetUnit(x, y);
          if (unit == MxBadukRule::UNIT_WHITE)
              return MxLineBoard::STONE_WHITE;
          return unit == MxBadukRule::UNIT_BLACK ? MxLineBoard::STONE_BLACK : MxLineBoard::STONE_NONE;
      })
{
}

eng::Ptr<MxBadukScene> MxBadukScene::create()
{
    eng::Ptr<MxBadukScene> layer(new MxBadukScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxBadukScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

bool MxBadukScene::Init()
{
    setName("MxBadukScene");
    return InitBoardScene();
}

// --- building

std::vector<eng::Rect> MxBadukScene::InitTilePositionAndGrid()
{
    return m_lineBoard.LayOut(GetVisibleCenter());
}

// The count's result in the player's language: %w and %b stand for the two scores.
std::string MxBadukScene::CountText(int turns) const
{
    std::string text = Text("ID_BADUK_COUNT_RESULT");
    const std::pair<const char*, double> scores[] = {{"%w", m_rule.GetScoreWhite(turns, m_ruleSetting)},
                                                     {"%b", m_rule.GetScoreBlack(turns, m_ruleSetting)}};
    for (const auto& score : scores)
    {
        char number[32];
        std::snprintf(number, sizeof number, "%0.1f", score.second);
        // Only the first occurrence of each mark is replaced, and 2 is the length of the mark.
        // With 6.5 for white, "%w" turns into "6.5"; a translation without the mark is shown as it
        // is.
        const size_t at = text.find(score.first);
        if (at != std::string::npos)
            text.replace(at, 2, number);
    }
    return text;
}

// The sprites for both colours and for territory are made once for each point, at opacity 0. Later
// code shows and hides them by opacity alone, so a move or a capture neither creates nor deletes a
// sprite.
void MxBadukScene::InitSprite()
{
    const eng::Vec2 c = GetVisibleCenter();
    m_lineBoard.Build(this, c, eng::Vec2(c.x - 400.0f, c.y + 188.0f));
    for (int p = 0; p < kPoints; ++p)
    {
        m_white[p] = MxSceneSprite::AddFrame(this, MxRes::kFrameWhiteStone, kZStone, m_lineBoard.GetPosition(p), 0, 0.5f);
        m_black[p] = MxSceneSprite::AddFrame(this, MxRes::kFrameBlackStone, kZStone, m_lineBoard.GetPosition(p), 0, 0.5f);
        m_house[p] = MxSceneSprite::AddFrame(this, MxRes::kFrameInform01, kZHouse, m_lineBoard.GetPosition(p), 0, 0.6f);
        // Named by point, so a script can read the board off the screen.
        const std::string suffix = "_" + std::to_string(p);
        m_white[p]->setName("WhiteStone" + suffix);
        m_black[p]->setName("BlackStone" + suffix);
        m_house[p]->setName("House" + suffix);
    }
    m_lastMark = MxSceneSprite::AddFrame(this, MxRes::kFrameMovable3, kZLastMark, m_lineBoard.GetPosition(kCentrePoint), 255, 0.5f);
    m_lastMark->setName("LastMoveMarker");
    m_lastMark->setColor(eng::Color3B(255, 0, 0));
    // Stays hidden until RenewLastMoveMarker finds a move in the history.
    m_lastMark->setVisible(false);
}

// Builds one capture counter, a stone, a sign and a number; row 1 sits 36 below row 0. The label
// belongs to this layer as its child, and counter receives only a plain pointer to it.
void MxBadukScene::InitDieCounter(int row, const char* stone, eng::Label*& counter)
{
    const eng::Vec2 c = GetVisibleCenter();
    const float y = c.y - 115.0f - 36.0f * static_cast<float>(row);
    MxSceneSprite::AddFrame(this, stone, 5, eng::Vec2(c.x - 470.0f, y), 255, 0.5f);
    eng::Ptr<eng::Sprite> sign = eng::Sprite::create(MxBadukRes::kPictureHanzaSa);
    if (sign)
    {
        sign->setPosition(c.x - 438.0f, y);
        addChild(sign, 5);
    }
    // If the digit picture cannot be used, a plain font label takes its place, because
    // RenewDieCount writes to the counter without asking whether there is one.
    eng::Ptr<eng::Label> label = eng::Label::createWithCharMap(MxBadukRes::kPictureNumber2, 26, 32, '.');
    if (!label)
        label = eng::Label::createWithTTF("", "Arial", 24.0f);
    label->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    label->setPosition(c.x - 418.0f, y);
    addChild(label, 5);
    counter = label.get();
}

void MxBadukScene::InitLabel()
{
    InitDieCounter(0, MxRes::kFrameBlackStone, m_lostBlack);
    m_lostBlack->setName("LostBlack");
    InitDieCounter(1, MxRes::kFrameWhiteStone, m_lostWhite);
    m_lostWhite->setName("LostWhite");
    const eng::Vec2 c = GetVisibleCenter();
    const char* const clockStones[2] = {MxRes::kFrameBlackStone, MxRes::kFrameWhiteStone};
    for (int side = 0; side < 2; ++side)
        MxSceneSprite::AddFrame(this, clockStones[side], 5, c + kClockOffset[side] - eng::Vec2(kClockStoneGap, 0.0f), 255, 0.35f)
            ->setName(side == 0 ? "ClockStone0" : "ClockStone1");
    // Writes to both counters, so it has to come after the two InitDieCounter calls.
    RenewDieCount();
}

void MxBadukScene::InitExtraControl(std::vector<eng::Ptr<eng::MenuItem>>& items)
{
    eng::Ptr<eng::MenuItemLabel> accounts = MakeTextItem("ID_ACCOUNTS", [this](eng::MenuItem*) { DoAccounts(); });
    eng::Ptr<eng::MenuItemLabel> accountsNo = MakeTextItem("ID_ACCOUNTS_NO", [this](eng::MenuItem*) { DoAccountsNo(); });
    // Both items start disabled, since there is nothing to count before a game; SetAccountItems
    // turns them on.
    accounts->setEnabled(false);
    accountsNo->setEnabled(false);
    m_accountsItem = accounts.get();
    m_accountsNoItem = accountsNo.get();
    items.push_back(accounts);
    items.push_back(accountsNo);
}

void MxBadukScene::InitRuleControl(std::vector<eng::Ptr<eng::MenuItem>>& items)
{
    eng::Ptr<eng::MenuItemLabel> caption = MakeTextItem("ID_RULE", nullptr);
    caption->setEnabled(false);
    items.push_back(caption);
    eng::Ptr<eng::MenuItemToggle> toggle =
        MakeToggle("RuleToggle", {std::begin(kRuleIds), std::end(kRuleIds)}, [this](eng::MenuItem* item) {
            PlayEffect(MxRes::kSoundClick);
            m_ruleSetting = static_cast<int>(static_cast<eng::MenuItemToggle*>(item)->getSelectedIndex());
        });
    m_ruleToggle = toggle.get();
    items.push_back(toggle);
}

void MxBadukScene::SetRuleControlEnabled(bool enabled)
{
    m_ruleToggle->setEnabled(enabled);
}

// Puts the toggle and m_ruleSetting back together, so that the rule shown and the rule in use
// agree.
void MxBadukScene::ResetRuleControl()
{
    m_ruleToggle->setEnabled(true);
    m_ruleToggle->setSelectedIndex(0);
    m_ruleSetting = 0;
}

// --- sides

int MxBadukScene::GetTurnSide() const
{
    // Side 0 is black and side 1 is white throughout this class; GetWinnerCode and GetWinnerSide
    // translate between sides and stone colours by the same rule.
    return m_history.GetTurnColour() == MxBadukRule::UNIT_BLACK ? 0 : 1;
}

int MxBadukScene::GetWinnerCode(int side) const
{
    return side == 0 ? MxBadukRule::UNIT_BLACK : MxBadukRule::UNIT_WHITE;
}

// DoAccounts ends the game with m_counting still set, and that is what lets the scores be read
// here afterwards. On false, both strings are left as they came.
bool MxBadukScene::GetResultScore(std::string& black, std::string& white) const
{
    // Only a count has a score; a time-out has none.
    if (!m_counting)
        return false;
    const int turns = m_history.GetCount();
    char text[32];
    std::snprintf(text, sizeof text, "%0.1f", m_rule.GetScoreBlack(turns, m_ruleSetting));
    black = text;
    std::snprintf(text, sizeof text, "%0.1f", m_rule.GetScoreWhite(turns, m_ruleSetting));
    white = text;
    return true;
}

int MxBadukScene::GetWinnerSide(int winner) const
{
    if (winner == MxBadukRule::UNIT_BLACK)
        return 0;
    if (winner == MxBadukRule::UNIT_WHITE)
        return 1;
    // A code that is neither colour belongs to no side.
    return -1;
}

// --- touches

bool MxBadukScene::OnBoardTouchBegan(const eng::Vec2& at)
{
    if (IsStarted())
        m_lineBoard.FollowFinger(at, false);
    return true;
}

void MxBadukScene::OnBoardTouchMoved(const eng::Vec2& at)
{
    if (IsStarted())
        m_lineBoard.FollowFinger(at, true);
}

void MxBadukScene::OnBoardTouchEnded(const eng::Vec2& at)
{
    // Comes before the tests below, so the guide lines also vanish when the tap itself is ignored,
    // for example while a dialog is open.
    m_lineBoard.HideGuideLines();
    if (!IsStarted() || IsDialogOpen() || IsMoving())
        return;
    const int point = m_lineBoard.GetPointAt(at);
    if (point < 0 || !IsEnableClick(point))
        return;
    if (m_counting)
        TapDeadStone(point);
    else
        PlaceStone(point);
}

void MxBadukScene::ShowKoMessage()
{
    stMsgConfig config;
    config.title = Text("ID_INFORM");
    config.text = Text("ID_DISABLE");
    config.size = eng::Size(320.0f, 128.0f);
    config.buttons = MxMessageBox::BUTTON_OK;
    config.parent = this;
    OpenDialog(MxMessageBox::create(config), true);
}

// Taps and the computer's moves both come through here. An occupied point is ignored silently,
// while the ko point brings up a message; in both cases nothing has been changed yet.
void MxBadukScene::PlaceStone(int point)
{
    if (m_rule.IsExistUnit(point))
        return;
    if (point == m_koPoint)
    {
        ShowKoMessage();
        return;
    }
    const uint8_t colour = m_history.GetTurnColour();
    // From here until the move is finished, IsMoving keeps further taps, undo and counting away
    // from a half-made move.
    SetMoving(true);
    m_rule.SetUnit(point, colour);
    RenewMiniMap(point);
    MxBadukHistory::stElement element;
    element.SetMove(colour, point);
    // This snapshot is provisional: it still shows stones that the move is about to capture.
    // MovedUnit overwrites it, and the ko point, once the captures are resolved.
    std::memcpy(element.board, m_rule.GetBoard(), sizeof element.board);
    element.koPoint = -1;
    m_history.PushBackTurn(element);

    eng::Sprite* stone = colour == MxBadukRule::UNIT_WHITE ? m_white[point] : m_black[point];
    stone->stopAllActions();
    stone->setOpacity(255);
    // The stone starts at double its resting scale of 0.5 and shrinks onto the board in 0.3
    // seconds. MovedUnit hangs on the same action sequence, so stopping this sprite's actions
    // before the end would also stop the move from being completed.
    stone->setScale(1.0f);
    stone->setLocalZOrder(kZPlacing);
    stone->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3f, 0.5f), eng::CallFunc::create([this] { MovedUnit(); })));
}

// Hides both colours, so a caller need not know which stone stood on the point.
void MxBadukScene::HideStone(int point)
{
    m_white[point]->stopAllActions();
    m_black[point]->stopAllActions();
    m_white[point]->setOpacity(0);
    m_black[point]->setOpacity(0);
}

void MxBadukScene::MovedUnit()
{
    MxBadukHistory::stElement* last = m_history.GetLastTurnElement();
    if (!last)
    {
        // With no entry left there is no move to complete, but input must still be released or the
        // board would stay locked.
        SetMoving(false);
        return;
    }
    PlayEffect(MxRes::kSoundTock);
    const int point = last->GetPoint();
    m_white[point]->setLocalZOrder(kZStone);
    m_black[point]->setLocalZOrder(kZStone);

    std::vector<int> removed;
    // Collects the points that were emptied, so their sprites can be hidden, and returns the point
    // that PlaceStone will refuse to the next player.
    m_koPoint = m_rule.ResolveCapture(point, &removed);
    for (int p : removed)
        HideStone(p);
    // The entry now holds the position after the captures. Undo relies on this: taking back move 5
    // drops entry 5 and copies the board and ko point from entry 4, with no replay of captures.
    last->koPoint = m_koPoint;
    std::memcpy(last->board, m_rule.GetBoard(), sizeof last->board);
    m_lineBoard.RenewMiniMap();
    NextTurnEvent(true);
}

void MxBadukScene::RenewLastMoveMarker()
{
    const MxBadukHistory::stElement* last = m_history.GetLastTurnElement();
    // An empty history and an entry whose point is off the board are treated alike: the mark is
    // hidden.
    if (!last || last->GetPoint() < 0 || last->GetPoint() >= kPoints)
    {
        m_lastMark->setVisible(false);
        return;
    }
    m_lastMark->setPosition(m_lineBoard.GetPosition(last->GetPoint()));
    m_lastMark->setVisible(true);
}

// --- start, restart, undo

void MxBadukScene::StartGame()
{
    m_rule.Reset();
    m_history.Reset();
    m_koPoint = -1;
    m_countRefusedAt = -1;
    // Settings 0 and 1 begin with an empty board and an empty history. From 2 up, the handicap
    // stones are recorded as one black entry whose snapshot holds them all, so undoing the move
    // after it brings back the full handicap.
    if (m_ruleSetting >= 2)
    {
        m_rule.SetHandicapStone(m_ruleSetting);
        MxBadukHistory::stElement element;
        element.SetMove(MxBadukRule::UNIT_BLACK, kHandicapMovePoint);
        std::memcpy(element.board, m_rule.GetBoard(), sizeof element.board);
        element.koPoint = -1;
        m_history.PushBackTurn(element);
    }
    // The sprites are redrawn from m_rule, so this must follow the placing of the handicap stones.
    RenewGameSprite();
    SetAccountItems(false);
    RenewMiniMap(kCentrePoint);
    // The start text stays up; the emblem shows who moves.
    NextTurnEvent(false);
}

void MxBadukScene::ResetGame()
{
    // Leaving the count first cancels a waiting confirmation and clears the territory marks; the
    // board is emptied only after that.
    if (m_counting)
        LeaveCounting();
    m_rule.Reset();
    m_history.Reset();
    m_koPoint = -1;
    m_countRefusedAt = -1;
    m_ruleSetting = 0;
    RenewGameSprite();
    RenewDieCount();
    RenewLastMoveMarker();
    // LeaveCounting switches this item on again, so it has to be switched off after that call and
    // not before.
    m_accountsItem->setEnabled(false);
    RenewMiniMap(kCentrePoint);
}

void MxBadukScene::DoBack()
{
    PlayEffect(MxRes::kSoundClick);
    if (IsMoving() || m_counting)
        return;
    // UndoTurns decides how often to call UndoOne, and a false answer tells it that nothing could
    // be taken back.
    UndoTurns([this] { return UndoOne(); });
}

bool MxBadukScene::UndoOne()
{
    const int count = m_history.GetCount();
    // With a handicap, the first entry is the handicap itself and must stay. At setting 4 a
    // history of one entry cannot be undone, while at setting 0 that single entry is an ordinary
    // move and can.
    if (count == 0 || (m_ruleSetting >= 2 && count == 1))
        return false;
    m_history.PopBackTurn();
    if (const MxBadukHistory::stElement* last = m_history.GetLastTurnElement())
    {
        m_rule.SetBoard(last->board);
        m_koPoint = last->koPoint;
    }
    else
    {
        m_rule.Reset();
        m_koPoint = -1;
    }
    // SetBoard was given the stones alone, so the rule has to be told the ko point separately.
    m_rule.SetKoPoint(m_koPoint);
    // The refusal is tied to a history length. After an undo, the same length can be reached again
    // with a different position, so the old refusal must not carry over.
    m_countRefusedAt = -1;
    // A resignation is taken back with the move that caused it.
    HideWinPicture();
    RenewGameSprite();
    NextTurnEvent(true);
    m_lineBoard.RenewMiniMap();
    return true;
}

// Makes all stones match m_rule whatever was shown before. It also ends running animations,
// including the pending call to MovedUnit, so it should not be called in the middle of a move.
void MxBadukScene::RenewGameSprite()
{
    for (int p = 0; p < kPoints; ++p)
    {
        const uint8_t value = m_rule.GetUnit(p);
        for (eng::Sprite* stone : {m_white[p], m_black[p]})
        {
            stone->stopAllActions();
            stone->setScale(0.5f);
            stone->setLocalZOrder(kZStone);
        }
        m_white[p]->setOpacity(value == MxBadukRule::UNIT_WHITE ? 255 : 0);
        m_black[p]->setOpacity(value == MxBadukRule::UNIT_BLACK ? 255 : 0);
    }
}

// --- counting

void MxBadukScene::SetAccountItems(bool counting)
{
    // The flag is changed nowhere else, which keeps it in line with the texts and the enabled
    // state of the buttons.
    m_counting = counting;
    m_accountsItem->setEnabled(true);
    m_accountsItem->setString(Text(counting ? "ID_ACCOUNTS_OK" : "ID_ACCOUNTS"));
    m_accountsNoItem->setEnabled(counting);
    if (GetBackItem())
        GetBackItem()->setEnabled(!counting);
}

// One button does two steps: the first call opens the count, and the next one confirms it and ends
// the game. ProposeCount and its timer use the same two steps on the computer's behalf.
void MxBadukScene::DoAccounts()
{
    PlayEffect(MxRes::kSoundClick);
    if (!IsStarted() || IsMoving())
        return;
    const int turns = m_history.GetCount();
    if (!m_counting)
    {
        // Counting stops the computer's turn; while it lasts, the taps mark dead stones.
        CancelComputerTurn();
        SetPhase(ePhase::PHASE_PERSON);
        SetAccountItems(true);
        ShowSystemMessage(Text("ID_ACCOUNTS_INFO"), 1.0f, MSG_BLINK);
        m_rule.CheckHouse(true, true);
        RenewHouse();
        return;
    }
    ShowSystemMessage(CountText(turns), 1.0f, MSG_BLINK);
    // m_counting stays set past this point, so GetResultScore can still supply the scores.
    WinEvent(m_rule.GetAccountWinner(turns, m_ruleSetting));
}

void MxBadukScene::LeaveCounting()
{
    // Otherwise a timer left over from this count could confirm a new count opened within the same
    // two seconds.
    CancelDelayed("computer_count");
    SetAccountItems(false);
    ShowSystemMessage("", 0.0f, MSG_HIDE);
    for (eng::Sprite* house : m_house)
        house->setOpacity(0);
    // The rule gets its dead stones back before the sprites and the counters are renewed, since
    // both are drawn from the rule.
    m_rule.RestoreDiedStoneForAccount();
    RenewGameSprite();
    RenewDieCount();
    HideWinPicture();
}

void MxBadukScene::DoAccountsNo()
{
    PlayEffect(MxRes::kSoundClick);
    if (!m_counting)
        return;
    // Puts the marked stones back on the board before play goes on from the same history length.
    LeaveCounting();
    // Refused on the computer's turn: the computer plays on instead of asking again.
    if (IsComputerSide(GetTurnSide()))
        m_countRefusedAt = m_history.GetCount();
    NextTurnEvent(true);
}

void MxBadukScene::TapDeadStone(int point)
{
    if (!m_rule.DiedStoneForAccount(point))
        return;
    PlayEffect(MxRes::kSoundTock);
    // The dead stones leave the rule's board before CheckHouse runs, so that the territory is
    // worked out without them.
    m_rule.RemoveDiedStoneForAccount();
    // Goes through the rule's lists of dead stones instead of the tapped point alone; hiding a
    // stone that is already hidden changes nothing.
    for (const auto& dead : m_rule.GetDiedWhiteStone())
        HideStone(dead.first);
    for (const auto& dead : m_rule.GetDiedBlackStone())
        HideStone(dead.first);
    m_rule.CheckHouse(true, false);
    RenewHouse();
    RenewDieCount();
    m_lineBoard.RenewMiniMap();
}

void MxBadukScene::RenewHouse()
{
    // All marks are cleared first, because a point may have lost its owner or changed it since the
    // last call. One sprite serves both colours and is tinted for the owner.
    for (eng::Sprite* house : m_house)
        house->setOpacity(0);
    for (const auto& entry : m_rule.GetWhiteHouse())
    {
        m_house[entry.first]->setColor(eng::Color3B::white());
        m_house[entry.first]->setOpacity(255);
    }
    for (const auto& entry : m_rule.GetBlackHouse())
    {
        m_house[entry.first]->setColor(eng::Color3B::black());
        m_house[entry.first]->setOpacity(255);
    }
}

void MxBadukScene::RenewDieCount()
{
    const int turns = m_history.GetCount();
    // Sixteen characters are enough for a 32-bit number with its sign and the closing zero, at
    // most twelve.
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_rule.GetLostStoneBlack(turns, m_ruleSetting));
    m_lostBlack->setString(text);
    std::snprintf(text, sizeof text, "%d", m_rule.GetLostStoneWhite(turns));
    m_lostWhite->setString(text);
}

// --- the computer's side

MxComputerSearch::Job MxBadukScene::MakeComputerJob(MxAiLevel level, float& budgetSeconds)
{
    // An empty job means that there is nothing to search while stones are being marked.
    if (m_counting)
        return {};
    const int turns = m_history.GetCount();
    MxBadukAi::stLimits limits = MxBadukAi::GetLevelLimits(static_cast<int>(level));
    stMxAiLimits time;
    time.timeMs = limits.timeMs;
    time = MxComputerSearch::AdjustLimits(time);
    // A time below the level's own limit shows that AdjustLimits shortened the search, so the
    // dead-stone estimate is cut from 200 playouts to 24 as well.
    const int deadPlayouts = time.timeMs < limits.timeMs ? kFewDeadStonePlayouts : kDeadStonePlayouts;
    limits.timeMs = time.timeMs;
    budgetSeconds = MxComputerSearch::GetBudgetSeconds(time);
    stBadukAiPosition position = MxBadukAi::MakePosition(m_rule, turns, m_ruleSetting);
    position.koPoint = m_koPoint;
    // If a count was refused at 40 entries, m_countRefusedAt is 40 and the computer may not pass
    // at 40. Its next move makes the length 41, and passing is open to it again.
    position.mayPass = turns != m_countRefusedAt;
    const uint32_t seed = MxComputerSearch::NextSeed();
    // Everything is captured by value and this is not captured, so the search works on its own
    // copy of the position and never reads the scene while the game goes on.
    return [position, limits, level, seed, deadPlayouts](const std::atomic<bool>& cancel) {
        MxBadukAi ai(static_cast<int>(level), seed);
        ai.SetLimits(limits);
        const stBadukAiMove move = ai.Search(position, &cancel);
        if (move.resign)
            return MxComputerSearch::Move{kCodeResign};
        if (!move.pass && move.point >= 0)
            return MxComputerSearch::Move{move.point};
        // Out of time, the proposal rests on the playouts made so far; the main thread waits for none.
        const std::vector<int> dead = MxBadukAi::GuessDeadStones(position, deadPlayouts, seed, &cancel);
        // The code comes first and the points held dead follow it: {-1, 42, 57} asks for a count
        // with the stones at 42 and 57 marked.
        MxComputerSearch::Move codes{kCodePass};
        codes.insert(codes.end(), dead.begin(), dead.end());
        return codes;
    };
}

void MxBadukScene::PlayComputerMove(const MxComputerSearch::Move& codes)
{
    // An answer that comes in after counting has begun is dropped, as is an empty one.
    if (m_counting || codes.empty())
        return;
    const int code = codes.front();
    if (code == kCodeResign)
    {
        Resign(m_history.GetTurnColour());
        return;
    }
    // A point the board refuses is never played: the computer asks to count instead.
    if (code == kCodePass || code < 0 || code >= kPoints || m_rule.IsExistUnit(code) || code == m_koPoint)
    {
        // The entries after the first are dead stones only when the code is a pass. For a refused
        // point the count opens with nothing marked.
        ProposeCount(code == kCodePass ? std::vector<int>(codes.begin() + 1, codes.end()) : std::vector<int>());
        return;
    }
    PlaceStone(code);
}

void MxBadukScene::ProposeCount(const std::vector<int>& dead)
{
    // m_counting is false on the way here from PlayComputerMove, so this call opens the count and
    // does not confirm it. It may also do nothing, hence the test that follows.
    DoAccounts();
    if (!m_counting)
        return;
    // A stone that an earlier tap in this loop has already taken off is passed over.
    for (int point : dead)
        if (m_rule.IsExistUnit(point))
            TapDeadStone(point);
    ShowSystemMessage(Text("ID_BADUK_COMPUTER_COUNTS"), 1.0f, MSG_BLINK);
    // If a person holds either side, the count waits for that person to confirm, correct or refuse
    // it.
    if (!IsComputerSide(0) || !IsComputerSide(1))
        return;
    // The timer carries a name so that LeaveCounting can cancel it. The state is tested again when
    // it fires, since calling DoAccounts outside a count would open a new one.
    ScheduleDelayed(
        kComputerConfirmDelay,
        [this] {
            if (m_counting && GetPhase() != ePhase::PHASE_GAME_OVER)
                DoAccounts();
        },
        "computer_count");
}

void MxBadukScene::Resign(uint8_t colour)
{
    const bool white = colour == MxBadukRule::UNIT_WHITE;
    ShowSystemMessage(Text(white ? "ID_BADUK_WHITE_RESIGNS" : "ID_BADUK_BLACK_RESIGNS"), 1.0f, MSG_BLINK);
    // The win goes to the colour that did not resign. No count is open here, so the result has no
    // score.
    WinEvent(white ? MxBadukRule::UNIT_BLACK : MxBadukRule::UNIT_WHITE);
}

// --- magnifier

void MxBadukScene::RenewMiniMap(int point)
{
    m_lineBoard.RenewMiniMap(point);
}

// --- saved games

void MxBadukScene::WriteSaveData(eng::ValueMap& values) const
{
    // The turns are written oldest first, and ReadSaveData pushes them back in the same order, so
    // the last entry is again the present position.
    values["rule"] = eng::Value(m_ruleSetting);
    eng::ValueVector turns;
    for (int n = 0; n < m_history.GetCount(); ++n)
        turns.emplace_back(m_history.GetTurnElementString(n));
    values["turn"] = eng::Value(turns);
}

bool MxBadukScene::CheckSaveData(const MxSaveData& data, std::string& error) const
{
    return MxBadukSaveData().Read(data, error);
}

void MxBadukScene::ReadSaveData(const eng::ValueMap& values)
{
    // Done while the old game is still in place, so that its count is undone and its timer
    // cancelled before the new data arrives.
    if (m_counting)
        LeaveCounting();
    m_rule.Reset();
    m_history.Reset();
    m_countRefusedAt = -1;
    auto turns = values.find("turn");
    if (turns != values.end() && turns->second.getType() == eng::Value::Type::Vector)
        for (const eng::Value& turn : turns->second.asValueVector())
            m_history.PushBackTurn(turn.asString());
    if (const MxBadukHistory::stElement* last = m_history.GetLastTurnElement())
    {
        // The snapshot of the last entry is the whole position, so the moves need no replay.
        // Without entries the board stays empty from the Reset above.
        m_rule.SetBoard(last->board);
        m_koPoint = last->koPoint;
    }
    else
    {
        m_koPoint = -1;
    }
    m_rule.SetKoPoint(m_koPoint);
    auto rule = values.find("rule");
    // Kept within the ten entries of kRuleIds: a missing rule gives 0, and a stored 12 would
    // become 9.
    m_ruleSetting = rule == values.end() ? 0 : std::max(0, std::min(9, rule->second.asInt()));
    m_ruleToggle->setSelectedIndex(static_cast<size_t>(m_ruleSetting));
    // The loaded moves belong to this rule, so it is locked while the game runs.
    m_ruleToggle->setEnabled(false);
    RenewGameSprite();
    SetAccountItems(false);
    NextTurnEvent(false);
    RenewMiniMap(kCentrePoint);
}
