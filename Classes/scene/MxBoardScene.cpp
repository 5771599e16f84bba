/*
 * Runs the shared screen of a two-sided board game and leaves the rules and the pieces to the
 * hooks it calls. InitBoardScene builds the sprites, menus and labels once; after that DoStart,
 * LoadGame, UndoTurns and NextTurnEvent lead into BeginTurn, which sets the phase, autosaves and
 * schedules a computer's move. That move passes from a delayed call to a search that update polls
 * each frame. The flags m_started and m_moving hold this together: the first gates turns and
 * clocks, the second keeps clocks and computer moves waiting while something animates. WinEvent
 * ends the game and starts the picture and fireworks.
 */
#include "scene/MxBoardScene.h"

#include "core/MxFactorySprite.h"
#include "core/MxOption.h"
#include "core/MxRandomMgr.h"
#include "core/MxSaveData.h"
#include "core/MxSlotFile.h"
#include "scene/MxModalLayer.h"
#include "scene/MxPictureText.h"

#include "engine/base/Director.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "core/MxSharedResources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const char* const kFont = "Arial";
const char* const kClick = MxRes::kSoundClick;
const char* const kTock = MxRes::kSoundTock;
const char* const kLock = MxRes::kSoundLock;
const char* const kWin = MxRes::kSoundWin;
const char* const kFireworkFile = MxRes::kParticleExplodingRing;

const float kTextItemSize = 18.0f;
const float kSeatItemSize = 16.0f;
// Marks the start entry's pulse, so that SetStartItemWaiting can stop that action by tag.
const int kPulseTag = 0x5055;
const int kZShield = 8;
const int kZEmblem = 21;
const int kZWin = 20;
const int kZLock = 22;
const int kZMenu = 10;
const int kZIndicator = 11;
const int kZMessage = 15;
// Above the win picture (20), the emblems (21) and the lock sign (22), so none of them covers the
// result words.
const int kZResult = 24;
const float kResultWidth = 200.0f;

// One round picture button. The offset counts from the visible centre plus the configured shift,
// and the handler also tells InitPictureButtons which buttons need an indicator.
struct stPictureButton
{
    const char* name;
    const char* normal;
    const char* press;
    eng::Vec2 offset;
    void (MxBoardScene::*handler)();
};

const stPictureButton g_PictureButtons[] = {
    {"ButtonRule", MxRes::kPictureRuleNormal, MxRes::kPictureRulePress, {370.0f, -250.0f}, &MxBoardScene::DoRuleDesc},
    {"ButtonToMain", MxRes::kPictureToMainNormal, MxRes::kPictureToMainPress, {434.0f, -250.0f}, &MxBoardScene::DoToMain},
    {"ButtonSave", MxRes::kPictureSaveNormal, MxRes::kPictureSavePress, {370.0f, -186.0f}, &MxBoardScene::DoSave},
    {"ButtonLoad", MxRes::kPictureLoadNormal, MxRes::kPictureLoadPress, {434.0f, -186.0f}, &MxBoardScene::DoLoad},
    {"ButtonMute", MxRes::kPictureMuteNormal, MxRes::kPictureMutePress, {370.0f, -122.0f}, &MxBoardScene::DoMute},
    {"ButtonTurnText", MxRes::kPictureTurnTextNormal, MxRes::kPictureTurnTextPress, {434.0f, -122.0f},
     &MxBoardScene::DoTurnText},
};

const char* const g_TimeLimitIds[] = {"ID_UNLIMIT_TIME", "ID_LIMIT_TIME_10MIN", "ID_LIMIT_TIME_30MIN",
                                      "ID_LIMIT_TIME_60MIN"};
const char* const g_SeatIds[] = {"ID_SEAT_PERSON", "ID_SEAT_COMPUTER_EASY", "ID_SEAT_COMPUTER_MEDIUM",
                                 "ID_SEAT_COMPUTER_HARD"};
// The number of choices for one side: person and three computer levels. It is also the base in
// which both sides' choices are packed into one stored number, so changing it changes the meaning
// of settings already saved.
const int kSeatCount = 4;
const char* const kThinkingId = "ID_COMPUTER_THINKING";
const int kThinkingPulseTag = 0x5448;

const char* const g_CountdownIds[] = {"ID_STR_NONE", "ID_STR_COUNTDOWN_1", "ID_STR_COUNTDOWN_2", "ID_STR_COUNTDOWN_3"};

// Translates the board settings into those of the base scene. The four shared effects go in first
// and the game's own effects follow them.
stGameSceneConfig MakeGameConfig(const stBoardConfig& board)
{
    stGameSceneConfig config;
    config.slotPrefix = board.slotPrefix;
    config.ruleFile = board.ruleFile;
    config.sheets = board.sheets;
    config.effects = {kTock, kClick, kLock, kWin};
    config.effects.insert(config.effects.end(), board.effects.begin(), board.effects.end());
    config.swallowTouches = true;
    config.soundBySettings = board.soundBySettings;
    config.pauseLayerUnderDialog = board.pauseLayerUnderDialog;
    config.messageOffset = board.messageOffset;
    config.messageRotation = board.messageRotation;
    return config;
}

} // namespace

// The base class is initialised before m_config, so MakeGameConfig still reads a whole config; the
// move into the member comes afterwards. Nothing may use the parameter after that.
MxBoardScene::MxBoardScene(stBoardConfig config) : MxGameScene(MakeGameConfig(config)), m_config(std::move(config)) {}

bool MxBoardScene::InitBoardScene()
{
    if (!InitGameScene())
        return false;
    // The factory is a shared instance and sprites are later fetched from it by picture name. It
    // is emptied before this scene adds its own, so lookups do not find sprites of an earlier
    // scene.
    MxFactorySprite::GetInstance()->Clear();
    const std::vector<eng::Rect> cells = InitTilePositionAndGrid();
    if (MxOption::GetInstance()->IsGrid())
        InitGridOverlay(cells);
    InitSharedSprites();
    InitSprite();
    InitControl();
    InitSharedLabels();
    InitResultLine();
    InitLabel();
    AddRulePanel();
    ShowSystemMessage(Text("ID_MSG_START_CLICK"), 1.0f, MSG_BLINK);
    return true;
}

void MxBoardScene::InitGridOverlay(const std::vector<eng::Rect>& cells)
{
    if (cells.empty())
        return;
    // Columns and rows counted from the lower left cell, so the colours follow the board.
    float left = cells.front().origin.x;
    float bottom = cells.front().origin.y;
    for (const eng::Rect& cell : cells)
    {
        left = std::min(left, cell.origin.x);
        bottom = std::min(bottom, cell.origin.y);
    }
    for (const eng::Rect& cell : cells)
    {
        // Rounding absorbs small float errors in the cell origins, and the lower bound of 1 avoids
        // a division by zero. With cells of 60, an origin 120 to the right and 60 up gives x = 2
        // and y = 1; the sum 3 is odd, so the square is red.
        const int x = static_cast<int>(std::lround((cell.origin.x - left) / std::max(cell.size.width, 1.0f)));
        const int y = static_cast<int>(std::lround((cell.origin.y - bottom) / std::max(cell.size.height, 1.0f)));
        const bool odd = ((x + y) & 1) != 0;
        auto square = eng::LayerColor::create(odd ? eng::Color4B(255, 0, 0, 50) : eng::Color4B(0, 0, 255, 50),
                                              cell.size.width, cell.size.height);
        square->setName("GridCell");
        square->setPosition(cell.origin);
        addChild(square, 3);
    }
}

void MxBoardScene::InitSharedSprites()
{
    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    const eng::Vec2 c = GetVisibleCenter();
    // The resting place of shield and emblems, left of the centre by emblemTravel.
    // TurnChangeAction starts an emblem the same distance to the right and brings it here.
    const eng::Vec2 home(c.x - m_config.emblemTravel, c.y);
    factory->AddSprite(this, MxRes::kFrameShield, kZShield, home, 0.0f, 1.0f, 255);
    // Emblems start with opacity 0 and stay unseen until a turn change fades one in. The win
    // picture and the lock sign below start the same way.
    for (const std::string& emblem : m_config.emblem)
        factory->AddSprite(this, emblem.c_str(), kZEmblem, home, 0.0f, 0.8f, 0);
    if (eng::Sprite* win = factory->AddSprite(this, m_config.winPicture.c_str(), kZWin, c, 0.0f, 1.0f, 0))
    {
        win->setName("WinPicture");
        // The crest's ribbon is narrower than the big banner.
        MxPictureText::stStyle words;
        const bool crest = m_config.winPicture == MxRes::kFrameChessWin;
        words.size = crest ? 44.0f : 90.0f;
        words.ink = eng::Color3B(255, 226, 90);
        words.rim = eng::Color3B(74, 36, 0);
        words.margin = crest ? 60.0f : 30.0f;
        words.offset = eng::Vec2(0.0f, crest ? -4.0f : 8.0f);
        words.room = crest ? 50.0f : 0.0f;
        MxPictureText::Add(win, Text("ID_WIN"), words, "WinWords");
    }
    if (eng::Sprite* lock = factory->AddSprite(this, MxRes::kFrameLocked, kZLock, c, 0.0f, 1.0f, 0))
        lock->setName("LockSign");
}

// The id serves twice, as the key of the shown text and as the node's name.
eng::Ptr<eng::MenuItemLabel> MxBoardScene::MakeTextItem(const char* id, eng::MenuItem::Callback callback)
{
    eng::Ptr<eng::MenuItemLabel> item = eng::MenuItemLabel::createWithText(Text(id), kFont, kTextItemSize, std::move(callback));
    item->setName(id);
    return item;
}

// Builds one label per id without a callback of its own; the toggle alone reports a change. The
// order of the ids matters, because callers use the selected index as the entry number.
eng::Ptr<eng::MenuItemToggle> MxBoardScene::MakeToggle(const std::string& name, const std::vector<std::string>& ids,
                                             eng::MenuItem::Callback callback)
{
    std::vector<eng::Ptr<eng::MenuItem>> entries;
    for (const std::string& id : ids)
        entries.push_back(eng::MenuItemLabel::createWithText(Text(id.c_str()), kFont, kTextItemSize));
    eng::Ptr<eng::MenuItemToggle> toggle = eng::MenuItemToggle::create(std::move(entries), std::move(callback));
    toggle->setName(name);
    return toggle;
}

void MxBoardScene::InitControl()
{
    const eng::Vec2 c = GetVisibleCenter();
    std::vector<eng::Ptr<eng::MenuItem>> items;
    eng::Ptr<eng::MenuItemLabel> restart =
        eng::MenuItemLabel::createWithText(Text("ID_CTRL_RESTART"), kFont, kTextItemSize, [this](eng::MenuItem*) { DoReStart(); });
    restart->setName("ID_CTRL_RESTART");
    restart->setEnabled(false);
    // The scene keeps plain pointers to the entries; they stay valid because the menu added below
    // holds the items.
    m_restartItem = restart.get();
    items.push_back(restart);
    eng::Ptr<eng::MenuItemLabel> start =
        eng::MenuItemLabel::createWithText(Text("ID_CTRL_START"), kFont, kTextItemSize, [this](eng::MenuItem*) { DoStart(); });
    start->setName("ID_CTRL_START");
    m_startItem = start.get();
    items.push_back(start);
    if (m_config.hasBack)
    {
        eng::Ptr<eng::MenuItemLabel> back =
            eng::MenuItemLabel::createWithText(Text("ID_CTRL_BACK"), kFont, kTextItemSize, [this](eng::MenuItem*) {
            DoBack();
            // A move taken back puts the game back into play, whichever undo the game has.
            if (GetPhase() != ePhase::PHASE_GAME_OVER)
                ClearResult();
        });
        back->setName("ID_CTRL_BACK");
        m_backItem = back.get();
        items.push_back(back);
    }
    // The game's own entries and the rule entries are appended before the menu is made, so they
    // are aligned with the shared ones and counted in the height below.
    InitExtraControl(items);
    InitRuleControl(items);
    auto menu = eng::Menu::create(items);
    menu->setName("TextMenu");
    menu->alignItemsVertically(m_config.textMenuSpacing);
    menu->setPosition(c + m_config.textMenuOffset);
    // Taller lines (Han, kana, Hangul) must not push the first entry past the top of the screen.
    float height = -m_config.textMenuSpacing;
    // The sum began at minus one spacing because n entries have n - 1 gaps. Three lines of 20 with
    // a spacing of 10 give -10 + 3 * 30 = 80.
    for (const auto& item : items)
        height += item->getContentSize().height + m_config.textMenuSpacing;
    const float top = eng::Director::instance().getVisibleOrigin().y + eng::Director::instance().getVisibleSize().height;
    // The menu's position is the middle of its column. With top = 600, a height of 80 and a
    // position of 570, the upper edge would be at 610, past 596, so the menu moves down to 556.
    if (menu->getPositionY() + height * 0.5f > top - 4.0f)
        menu->setPositionY(top - 4.0f - height * 0.5f);
    addChild(menu, kZMenu);
    // Needs both the start and the restart entry. It also sets m_started to false, which
    // ApplyTimeToggles reads when the time menu is built further down.
    SetStartItemWaiting(true);

    InitPictureButtons();
    if (m_config.hasTimeLimit)
        InitTimeRuleControl();
    InitSeatControl();
}

void MxBoardScene::InitPictureButtons()
{
    const eng::Vec2 c = GetVisibleCenter() + m_config.pictureButtonShift;
    auto menu = eng::Menu::create();
    menu->setName("PictureButtons");
    // The menu itself sits at the origin, so each item's position is a scene position and the
    // indicators, which are children of the scene, can use the same numbers.
    menu->setPosition(0.0f, 0.0f);
    for (const stPictureButton& button : g_PictureButtons)
    {
        if (button.handler == &MxBoardScene::DoTurnText && !m_config.hasTurnTextButton)
            continue;
        auto handler = button.handler;
        eng::Ptr<eng::MenuItemImage> item =
            eng::MenuItemImage::create(button.normal, button.press, std::string(), [this, handler](eng::MenuItem*) {
                (this->*handler)();
            });
        // A button whose pictures cannot be made is left out, and the others are still built.
        if (!item)
            continue;
        item->setName(button.name);
        item->setPosition(c + button.offset);
        menu->addItem(item);
        if (handler == &MxBoardScene::DoMute)
            AddMuteIndicator(c + button.offset, kZIndicator);
        if (handler == &MxBoardScene::DoTurnText)
        {
            eng::Ptr<eng::Sprite> indicator = eng::Sprite::createWithSpriteFrameName(MxRes::kFrameInform06);
            if (!indicator)
                continue;
            indicator->setName("TurnTextIndicator");
            indicator->setPosition(c + button.offset);
            // The mark shows that turn texts are off, so it follows m_turnTextOff and not its
            // opposite. Without the picture the pointer stays as it was, which is why DoTurnText
            // tests it.
            indicator->setVisible(m_turnTextOff);
            addChild(indicator, kZIndicator);
            m_turnTextIndicator = indicator.get();
        }
    }
    addChild(menu, kZMenu);
}

void MxBoardScene::InitTimeRuleControl()
{
    const eng::Vec2 c = GetVisibleCenter();
    std::vector<eng::Ptr<eng::MenuItem>> items;
    auto limitCaption = eng::MenuItemLabel::createWithText(Text("ID_STR_LIMIT_TIME"), kFont, 18.0f);
    // Captions are menu items only so that they line up with the toggles; disabled, they take no
    // clicks.
    limitCaption->setEnabled(false);
    items.push_back(limitCaption);
    // The braces hold a begin and an end pointer, so the vector receives the four ids in table
    // order. Index 0 is the unlimited entry, the one DoReStart returns to.
    eng::Ptr<eng::MenuItemToggle> limit = MakeToggle("TimeLimitToggle", {g_TimeLimitIds, g_TimeLimitIds + 4},
                                                     [this](eng::MenuItem* item) { DoTimeLimitToggle(item); });
    limit->setTag(TAG_TIME_LIMIT_TOGGLE);
    m_timeToggle = limit.get();
    items.push_back(limit);
    auto countdownCaption = eng::MenuItemLabel::createWithText(Text("ID_STR_COUNTDOWN"), kFont, 18.0f);
    countdownCaption->setEnabled(false);
    items.push_back(countdownCaption);
    eng::Ptr<eng::MenuItemToggle> countdown = MakeToggle("CountdownToggle", {g_CountdownIds, g_CountdownIds + 4},
                                                         [this](eng::MenuItem* item) { DoCountdownToggle(item); });
    countdown->setTag(TAG_COUNTDOWN_TOGGLE);
    m_countdownToggle = countdown.get();
    items.push_back(countdown);
    auto menu = eng::Menu::create(items);
    menu->setName("TimeMenu");
    menu->alignItemsVertically(2.0f);
    menu->setPosition(c + m_config.timeMenuOffset);
    addChild(menu, kZMenu);

    // Under the board's lower edge in black, or in light colours on the dark screen: under the
    // shield with a caption, or in a column of their own.
    const bool onDark = m_config.clocksUnderShield || m_config.clocksInColumn;
    const float home = c.x - m_config.emblemTravel;
    if (!m_config.clocksInColumn)
    {
        auto caption = eng::Label::createWithTTF(Text("ID_STR_LIMIT_TIME"), kFont, 20.0f);
        caption->setName("TimeCaption");
        caption->setColor(onDark ? eng::Color3B(255, 220, 120) : eng::Color3B::black());
        caption->setPosition(onDark ? eng::Vec2(home, c.y - 101.0f) : eng::Vec2(c.x - 170.0f, c.y - 285.0f));
        addChild(caption, kZMessage);
    }
    // Side 0 gets the left clock and side 1 the right one. Under the board they stand 60 units
    // either side of the centre, under the shield 45 either side of home; in a column each side
    // has its own configured offset.
    for (int side = 0; side < 2; ++side)
    {
        auto label = eng::Label::createWithTTF("", MxRes::kFontArial, 20.0f);
        label->setName(side == 0 ? "TimeLabel0" : "TimeLabel1");
        const float offset = side == 0 ? -1.0f : 1.0f;
        if (onDark)
            label->setColor(side == 0 ? eng::Color3B(190, 190, 190) : eng::Color3B::white());
        else
            label->setColor(eng::Color3B::black());
        if (m_config.clocksInColumn)
            label->setPosition(c + m_config.clockOffset[side]);
        else if (onDark)
            label->setPosition(home + 45.0f * offset, c.y - 125.0f);
        else
            label->setPosition(c.x + 60.0f * offset, c.y - 285.0f);
        addChild(label, kZMessage);
        m_timeLabel[side] = label.get();
    }
    // Comes last, since it sets the countdown toggle and fills both clock labels, which must exist
    // by then.
    ApplyTimeToggles();
}

void MxBoardScene::InitSharedLabels()
{
    const eng::Vec2 c = GetVisibleCenter();
    AddSystemMessage(kZMessage);
    AddClock(eng::Vec2(c.x - 400.0f, c.y - 288.0f), 20.0f, kZMessage);
    // Without a computer key the game has no choice of sides, so no thinking label is made.
    // m_thinking then stays null and ShowThinking returns at once.
    if (m_config.computerKey.empty())
        return;
    auto thinking = eng::Label::createWithTTF(Text(kThinkingId), kFont, 20.0f);
    thinking->setName("ComputerThinking");
    thinking->setColor(eng::Color3B(255, 220, 120));
    thinking->setPosition(c.x - m_config.emblemTravel, c.y + m_config.thinkingY);
    thinking->setVisible(false);
    addChild(thinking, kZMessage);
    m_thinking = thinking.get();
}

// --- the result line

void MxBoardScene::InitResultLine()
{
    const eng::Vec2 c = GetVisibleCenter();
    // The width is fixed and the height is left at 0 for the text to decide, so a long name can
    // wrap. ShowResult therefore measures the label again for each text.
    auto line = eng::Label::createWithTTF("", kFont, 24.0f, eng::Size(kResultWidth, 0.0f), eng::TextHAlignment::Center);
    line->setName("ResultLine");
    line->setPosition(c.x - m_config.emblemTravel, c.y + m_config.resultRise);
    line->setVisible(false);
    // A dark plate keeps the words readable over the shield and the board.
    auto backing = eng::LayerColor::create(eng::Color4B(0, 0, 0, 190));
    backing->setName("ResultBacking");
    // As a child of the line the plate moves and hides with it, and depth -1 puts it behind the
    // words.
    line->addChild(backing, -1);
    addChild(line, kZResult);
    m_resultLine = line.get();
    m_resultBacking = backing.get();
}

void MxBoardScene::ShowResult(int winner)
{
    // GetWinnerSide translates the game's own winner code into a side. Anything other than 0 or 1
    // is announced as a draw.
    const int side = GetWinnerSide(winner);
    std::string text;
    if (side == 0 || side == 1)
    {
        text = Text("ID_RESULT_WINS");
        // The name replaces the placeholder wherever the language puts it: "%s wins" with "White"
        // becomes "White wins". A text without a placeholder gets the name and a space in front.
        const size_t mark = text.find("%s");
        const std::string name = Text(m_config.sideNameId[side].c_str());
        if (mark == std::string::npos)
            text = name + " " + text;
        else
            text.replace(mark, 2, name);
    }
    else
        text = Text("ID_RESULT_DRAW");
    std::string score[2];
    // A game that reports scores gets a second line, for example "Black 34 : 30 White", with side
    // 0 on the left.
    if (GetResultScore(score[0], score[1]))
        text += "\n" + std::string(Text(m_config.sideNameId[0].c_str())) + " " + score[0] + " : " + score[1] + " " +
                Text(m_config.sideNameId[1].c_str());
    m_resultText = text;
    if (!m_resultLine)
        return;
    m_resultLine->setString(text);
    // Measured after setString, because the plate follows the new text. A text of 120 by 30 gets a
    // plate of 136 by 42, starting at (-8, -6), which leaves 8 units at each side and 6 above and
    // below.
    const eng::Size size = m_resultLine->getContentSize();
    m_resultBacking->setPosition(eng::Vec2(-8.0f, -6.0f));
    m_resultBacking->setContentSize(eng::Size(size.width + 16.0f, size.height + 12.0f));
    m_resultLine->setVisible(true);
}

void MxBoardScene::ClearResult()
{
    m_resultText.clear();
    if (m_resultLine)
        m_resultLine->setVisible(false);
}

// --- computer sides

void MxBoardScene::InitSeatControl()
{
    if (m_config.computerKey.empty())
        return;
    std::vector<eng::Ptr<eng::MenuItem>> items;
    // Both choices are stored in one number, side 0 plus four times side 1. A stored 6 gives 6 % 4
    // = 2 for side 0 and 6 / 4 = 1 for side 1, a medium computer against an easy one.
    const int seats = MxOption::GetInstance()->GetComputerSeats(m_config.computerKey);
    for (int side = 0; side < 2; ++side)
    {
        std::vector<eng::Ptr<eng::MenuItem>> entries;
        const std::string sideName = std::string(Text(m_config.sideNameId[side].c_str())) + ": ";
        for (const char* id : g_SeatIds)
            entries.push_back(eng::MenuItemLabel::createWithText(sideName + Text(id), kFont, kSeatItemSize));
        eng::Ptr<eng::MenuItemToggle> toggle =
            eng::MenuItemToggle::create(std::move(entries), [this, side](eng::MenuItem* item) {
                PlayEffect(kClick);
                // The index is the seat value itself: 0 is a person, 1 to 3 are the computer
                // levels in the order of g_SeatIds. The choice is written to the settings when the
                // game starts, not here.
                m_seat[side] = static_cast<int>(static_cast<eng::MenuItemToggle*>(item)->getSelectedIndex());
            });
        toggle->setName(side == 0 ? "ComputerSeat0" : "ComputerSeat1");
        toggle->setTag(TAG_SEAT_TOGGLE + side);
        m_seatToggle[side] = toggle.get();
        items.push_back(toggle);
        SetSeat(side, side == 0 ? seats % kSeatCount : (seats / kSeatCount) % kSeatCount);
    }
    auto menu = eng::Menu::create(items);
    menu->setName("SeatMenu");
    menu->alignItemsVertically(6.0f);
    menu->setPosition(GetVisibleCenter() + m_config.seatMenuOffset);
    addChild(menu, kZMenu);
}

void MxBoardScene::SetSeat(int side, int seat)
{
    // A value outside 0 to 3 falls back to 0, a person, so m_seat can be used as a toggle index
    // without another check.
    m_seat[side] = seat >= 0 && seat < kSeatCount ? seat : 0;
    if (m_seatToggle[side])
        m_seatToggle[side]->setSelectedIndex(static_cast<size_t>(m_seat[side]));
}

void MxBoardScene::SetSeatTogglesEnabled(bool enabled)
{
    for (eng::MenuItemToggle* toggle : m_seatToggle)
        if (toggle)
            toggle->setEnabled(enabled);
}

void MxBoardScene::DoComputerMove()
{
    // Seat 0 is a person, who needs no search. Computer seats 1 to 3 become levels 0 to 2 by
    // subtracting one.
    const int seat = GetSeat(GetTurnSide());
    if (seat <= 0)
        return;
    float budget = 0.0f;
    MxComputerSearch::Job job = MakeComputerJob(static_cast<MxAiLevel>(seat - 1), budget);
    // A game may decline by returning an empty job; then no search starts and the thinking text
    // stays hidden.
    if (!job)
        return;
    m_search.Start(std::move(job), budget);
    ShowThinking(true);
}

void MxBoardScene::RunComputerSearch(float dt)
{
    // A dialog or the rule panel holds the move until it closes.
    if (!m_search.IsRunning() || IsPlayPaused())
        return;
    MxComputerSearch::Move move;
    // Poll is asked once per frame and gives false while no move is ready, so the screen goes on
    // drawing during the search.
    if (!m_search.Poll(dt, move))
        return;
    ShowThinking(false);
    // The state is tested again because the result arrives frames after the search began; a move
    // for a stopped game or a person's turn is dropped.
    if (!m_started || !IsComputerSide(GetTurnSide()))
        return;
    PlayComputerMove(move);
}

void MxBoardScene::CancelComputerTurn()
{
    // A computer's turn is first a delayed call and then a running search. Both must be ended, or
    // the one left over could still play a move on a changed board.
    m_search.Cancel();
    CancelDelayed("computer_move");
    ShowThinking(false);
}

void MxBoardScene::ShowThinking(bool shown)
{
    if (!m_thinking)
        return;
    // The old pulse is stopped before a new one starts, so two never run together. Stopping may
    // leave the label at an opacity between 96 and 255, so it is set back to full.
    m_thinking->stopActionByTag(kThinkingPulseTag);
    m_thinking->setOpacity(255);
    m_thinking->setVisible(shown);
    if (!shown)
        return;
    auto pulse = eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(0.5f, 96), eng::FadeTo::create(0.5f, 255)));
    pulse->setTag(kThinkingPulseTag);
    m_thinking->runAction(pulse);
}

void MxBoardScene::UndoTurns(const std::function<bool()>& undoOne)
{
    // The search works on a copy: with nothing to take back, a computer thinking of its first
    // move thinks on undisturbed.
    if (!undoOne())
        return;
    CancelComputerTurn();
    ClearResult();
    // Against the computer, back to the person's last move; computer against computer, one move.
    const bool person = !IsComputerSide(0) || !IsComputerSide(1);
    // Say a person has side 0 and the computer side 1, with the person to move. The first
    // take-back removes the computer's move, leaving the computer on turn; one pass here removes
    // the person's move and the loop ends. At most four passes run, and an undo that finds nothing
    // ends them sooner.
    for (int guard = 0; person && guard < 4 && IsComputerSide(GetTurnSide()); ++guard)
    {
        CancelComputerTurn();
        if (!undoOne())
            break;
    }
    // A computer left to move (its first move went back, or both sides are computers) begins
    // its turn again; a person's turn drops any computer move the take-back scheduled.
    if (m_started && IsComputerSide(GetTurnSide()))
        BeginTurn();
    else
        CancelComputerTurn();
}

// --- start and restart

void MxBoardScene::SetStartItemWaiting(bool waiting)
{
    // Switches the start entry, the restart entry and m_started together, so exactly one of the
    // two entries is enabled. The scale is reset because a stopped pulse may leave the text
    // enlarged.
    m_startItem->stopActionByTag(kPulseTag);
    m_startItem->setScale(1.0f);
    m_startItem->setEnabled(waiting);
    m_restartItem->setEnabled(!waiting);
    m_started = !waiting;
    if (!waiting)
        return;
    // Each cycle grows to 1.2 times the size and its reverse shrinks by the same factor, so the
    // repeated pulse comes back to scale 1.
    eng::Ptr<eng::ScaleBy> grow = eng::ScaleBy::create(0.5f, 1.2f);
    eng::Ptr<eng::Action> shrink = grow->reverse();
    auto pulse = eng::RepeatForever::create(
        eng::Sequence::create(grow, eng::Ptr<eng::FiniteTimeAction>(static_cast<eng::FiniteTimeAction*>(shrink.get()))));
    pulse->setTag(kPulseTag);
    m_startItem->runAction(pulse);
}

void MxBoardScene::DoStart()
{
    if (m_started)
        return;
    PlayEffect(kClick);
    SetTimeTogglesEnabled(false);
    SetRuleControlEnabled(false);
    // Sets m_started, without which BeginTurn at the end would return and no computer would ever
    // get its first move.
    SetStartItemWaiting(false);
    SetSeatTogglesEnabled(false);
    // The settings file is written only when the choice of sides changed.
    const int seats = m_seat[0] + kSeatCount * m_seat[1];
    MxOption* option = MxOption::GetInstance();
    if (!m_config.computerKey.empty() && option->GetComputerSeats(m_config.computerKey) != seats)
    {
        option->SetComputerSeats(m_config.computerKey, seats);
        option->Save();
    }
    SetPhase(ePhase::PHASE_PERSON);
    ShowSystemMessage(Text(m_config.startTextId.c_str()), 2.0f, MSG_SHOW_FADE);
    // The game sets up its position before BeginTurn asks whose turn it is and autosaves.
    StartGame();
    BeginTurn();
}

void MxBoardScene::DoReStart()
{
    if (!m_started)
        return;
    PlayEffect(kClick);
    // Pending work goes first: the search, the scheduled move and then all other delayed calls, so
    // that none of them runs into the board being reset.
    CancelComputerTurn();
    CancelAllDelayed();
    ResetRuleControl();
    SetSeatTogglesEnabled(true);
    if (m_config.hasTimeLimit)
    {
        // Enables both toggles regardless of whether a countdown can be used. ApplyTimeToggles,
        // called once both entries are back at 0, settles that and renews the clocks.
        SetTimeTogglesEnabled(true);
        m_timeToggle->setSelectedIndex(0);
        m_countdownToggle->setSelectedIndex(0);
        m_timeLimit.SetLimitEntry(0);
        m_timeLimit.SetCountdownEntry(0);
        ApplyTimeToggles();
    }
    // Clears m_started before ResetGame runs, so a BeginTurn reached from that hook would do
    // nothing.
    SetStartItemWaiting(true);
    SetPhase(ePhase::PHASE_DIALOG);
    // A move cut short by the restart never reaches its end.
    m_moving = false;
    m_winShow = eWinShow::NONE;
    ClearResult();
    ResetGame();
    ShowSystemMessage(Text("ID_MSG_START_CLICK"), 1.0f, MSG_BLINK);
}

// --- picture buttons and the save/load flow

bool MxBoardScene::IsSaveLoadAllowed(bool /*save*/) const
{
    // Saving while a move animates or the computer thinks is allowed (the computer's move waits
    // for the dialog); only the game's own modes refuse.
    // Scenes without the side choice keep the older rule: no saving on a computer's turn.
    if (m_config.computerKey.empty() && GetPhase() == ePhase::PHASE_COMPUTER)
        return false;
    return IsBoardSaveLoadAllowed();
}

void MxBoardScene::OnSaveLoadOpened(bool save)
{
    // Opening the load dialog locks the rule options; saving leaves them as they are.
    if (!save)
        SetRuleControlEnabled(false);
}

void MxBoardScene::OnSaveLoadClosed()
{
    // The load button locked the rule options; nothing was loaded, so they are free again.
    if (!m_started)
        SetRuleControlEnabled(true);
}

void MxBoardScene::DoTurnText()
{
    PlayEffect(kClick);
    m_turnTextOff = !m_turnTextOff;
    if (m_turnTextIndicator)
        m_turnTextIndicator->setVisible(m_turnTextOff);
}

// --- saved games

bool MxBoardScene::WriteGame(MxSaveData& data) const
{
    eng::ValueMap values;
    // The keys below are read back by LoadGame and its checks. Each side's keys contain its
    // sideKey, so renaming one would make older files lose that side's values.
    values["time"] = eng::Value(GetClockText());
    if (m_config.hasTimeLimit)
    {
        values["limit_control_remain"] = eng::Value(m_timeLimit.GetLimitEntry());
        values["limit_control_countdown"] = eng::Value(m_timeLimit.GetCountdownEntry());
        for (int side = 0; side < 2; ++side)
        {
            const std::string prefix = "limit_" + m_config.sideKey[side];
            values[prefix + "_remain"] = eng::Value(m_timeLimit.GetRemain(side));
            values[prefix + "_countdown"] = eng::Value(m_timeLimit.GetCountdown(side));
        }
    }
    if (!m_config.computerKey.empty())
        for (int side = 0; side < 2; ++side)
            values["computer_" + m_config.sideKey[side]] = eng::Value(m_seat[side]);
    // The game adds its own values to the same map after the shared ones, so its keys must differ
    // from those above.
    WriteSaveData(values);
    data = MxSlotFile::ToSaveData(values);
    return true;
}

bool MxBoardScene::CheckComputerSeats(const MxSaveData& data, std::string& error) const
{
    if (m_config.computerKey.empty())
        return true;
    // Older files name no computer side: two people. A named side must be a known seat.
    MxSaveReader reader(data);
    // Each side may hold 0 to 3, and an absent key counts as 0. The reader remembers a failure, so
    // one test after the loop covers both sides.
    for (int side = 0; side < 2; ++side)
    {
        const std::string key = "computer_" + m_config.sideKey[side];
        reader.Int(key.c_str(), 0, kSeatCount - 1, 0);
    }
    if (!reader.Ok())
        error = reader.GetError();
    return reader.Ok();
}

bool MxBoardScene::CheckGame(const MxSaveData& data, std::string& error) const
{
    // The clock values are read into a throwaway object, so the check leaves the running game's
    // clocks alone.
    MxBoardTimeLimit loadedTime;
    return CheckSaveData(data, error) && CheckComputerSeats(data, error) &&
           (!m_config.hasTimeLimit || loadedTime.Read(data, m_config.sideKey, error));
}

bool MxBoardScene::LoadGame(const MxSaveData& data, std::string& error)
{
    MxBoardTimeLimit loadedTime;
    // All checks run before the first change. When one fails, the current game goes on untouched
    // and the reason is in error.
    if (!CheckSaveData(data, error) || !CheckComputerSeats(data, error) ||
        (m_config.hasTimeLimit && !loadedTime.Read(data, m_config.sideKey, error)))
        return false;
    const eng::ValueMap values = MxSlotFile::ToValueMap(data);
    CancelComputerTurn();
    if (!m_config.computerKey.empty())
    {
        // Older files name no computer side: two people.
        for (int side = 0; side < 2; ++side)
        {
            auto found = values.find("computer_" + m_config.sideKey[side]);
            SetSeat(side, found == values.end() ? 0 : found->second.asInt());
        }
        SetSeatTogglesEnabled(false);
    }
    // Marks the game as started before the saved position is read, so that a turn begun from
    // ReadSaveData or at the end of this method is carried out.
    SetStartItemWaiting(false);
    m_moving = false;
    m_winShow = eWinShow::NONE;
    ClearResult();
    // Person is the starting assumption. ReadSaveData may set the game-over phase for a finished
    // game, and the test at the end respects that.
    SetPhase(ePhase::PHASE_PERSON);
    ReadSaveData(values);
    if (m_config.hasTimeLimit)
    {
        // Assigned after ReadSaveData, so the saved clocks replace whatever a turn start inside
        // that call did to them. The toggles then show the loaded entries and are locked for the
        // running game.
        m_timeLimit = loadedTime;
        m_timeToggle->setSelectedIndex(static_cast<size_t>(m_timeLimit.GetLimitEntry()));
        m_countdownToggle->setSelectedIndex(static_cast<size_t>(m_timeLimit.GetCountdownEntry()));
        SetTimeTogglesEnabled(false);
        RenewTimeLabels();
    }
    // A loaded computer turn starts again (the game's own turn start may have begun it already).
    if (GetPhase() != ePhase::PHASE_GAME_OVER)
        BeginTurn();
    return true;
}

// --- system message, turns and the win

void MxBoardScene::TurnChangeAction(eng::Sprite* emblem)
{
    if (!emblem)
    {
        // With no emblem there is no slide whose end would clear the flag, so it is cleared here;
        // otherwise the computer and the clocks would wait on and on.
        m_moving = false;
        return;
    }
    const eng::Vec2 c = GetVisibleCenter();
    emblem->stopAllActions();
    emblem->setScale(0.8f);
    // The slide crosses from emblemTravel right of the centre to the same distance left of it in
    // half a second while fading in. Its last step calls TurnChageFinish, which releases the
    // board.
    emblem->setPosition(c.x + m_config.emblemTravel, c.y);
    emblem->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.5f, eng::Vec2(c.x - m_config.emblemTravel, c.y)), eng::FadeIn::create(0.5f)),
        eng::CallFunc::create([this] { TurnChageFinish(); })));
}

void MxBoardScene::TurnChageFinish()
{
    m_moving = false;
}

void MxBoardScene::NextTurnEvent(bool announce)
{
    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    // The whole change expects the game to have passed the turn on already: from here GetTurnSide
    // names the player about to move.
    RenewTurnInfo();
    if (eng::Sprite* shield = factory->GetSprite(MxRes::kFrameShield))
        shield->runAction(eng::RotateBy::create(0.5f, eng::Vec3(0.0f, 180.0f, 0.0f)));
    // Both emblems are stopped and hidden, including one still sliding, so that only the new
    // side's emblem appears.
    for (const std::string& name : m_config.emblem)
        if (eng::Sprite* emblem = factory->GetSprite(name.c_str()))
        {
            emblem->stopAllActions();
            emblem->setOpacity(0);
        }
    const int side = GetTurnSide() == 1 ? 1 : 0;
    TurnChangeAction(factory->GetSprite(m_config.emblem[side].c_str()));
    if (announce && !IsTurnTextOff())
        ShowSystemMessage(Text(m_config.turnTextId[side].c_str()), 1.0f, MSG_SHOW_FADE);
    if (m_config.hasTimeLimit)
    {
        // Since the turn has already passed to side, 1 - side is the player who has just moved,
        // and it is that player's countdown that is raised.
        m_timeLimit.RaiseCountdown(1 - side);
        RenewTimeLabels();
    }
    RenewLastMoveMarker();
    BeginTurn();
}

void MxBoardScene::BeginTurn()
{
    if (!m_started)
        return;
    const int side = GetTurnSide() == 1 ? 1 : 0;
    // The phase is set before the autosave and before a computer's move is scheduled, so both see
    // the phase of the new turn.
    SetPhase(IsComputerSide(side) ? ePhase::PHASE_COMPUTER : ePhase::PHASE_PERSON);
    // The move before has been played: a settled state.
    Autosave();
    if (IsComputerSide(side))
        ScheduleComputerMove(side, m_config.computerDelay);
}

void MxBoardScene::ScheduleComputerMove(int side, float seconds)
{
    // Delayed calls wait under dialogs and end with a restart, a load or leaving.
    ScheduleDelayed(
        seconds,
        [this, side] {
            // Time has passed since scheduling, so the call drops itself if the game was stopped,
            // the turn went to the other side or the side is now played by a person.
            if (!m_started || GetTurnSide() != side || !IsComputerSide(side))
                return;
            // While a move still animates or the game holds the computer back, the call puts
            // itself off by a tenth of a second and checks everything again.
            if (m_moving || IsComputerHeld())
            {
                ScheduleComputerMove(side, 0.1f);
                return;
            }
            DoComputerMove();
        },
        "computer_move");
}

std::vector<eng::Rect> MxBoardScene::LayOutCells(const eng::Vec2& centre, int columns, int rows, float w, float h)
{
    // Cells run row by row from the lower left, so a cell's index is y * columns + x. For a 5 by 5
    // board of 60-unit cells centred on (300, 300) the origin is (150, 150), and index 7 is x = 2,
    // y = 1 with its corner at (270, 210).
    const eng::Vec2 origin(centre.x - w * static_cast<float>(columns) * 0.5f, centre.y - h * static_cast<float>(rows) * 0.5f);
    std::vector<eng::Rect> cells;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            cells.emplace_back(origin.x + w * static_cast<float>(x), origin.y + h * static_cast<float>(y), w, h);
    return cells;
}

eng::Sprite* MxBoardScene::GetWinPicture() const
{
    return MxFactorySprite::GetInstance()->GetSprite(m_config.winPicture.c_str());
}

void MxBoardScene::HideWinPicture()
{
    m_winShow = eWinShow::NONE;
    if (eng::Sprite* win = GetWinPicture())
    {
        win->stopAllActions();
        win->setOpacity(0);
    }
}

void MxBoardScene::BlinkWinPicture()
{
    m_winShow = eWinShow::BLINK;
    // The counter restarts together with the picture's action. Both then run through the same
    // three seconds of fade-in, hold and fade-out, which lets IsWinPictureBright tell the
    // brightness without asking the sprite.
    m_winElapsed = 0.0f;
    if (eng::Sprite* win = GetWinPicture())
    {
        win->stopAllActions();
        win->setOpacity(0);
        win->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeIn::create(1.0f), eng::DelayTime::create(1.0f), eng::FadeOut::create(1.0f))));
    }
}

bool MxBoardScene::IsWinPictureBright() const
{
    // The fades are linear over 1 s: above 200 of 255 from 0.79 s into a fade-in until
    // 0.21 s into the fade-out.
    const float rise = 201.0f / 255.0f;
    switch (m_winShow)
    {
    case eWinShow::ONCE:
        // The single show lasts 4 s, so the picture counts as bright from about 0.79 s to 3.21 s.
        return m_winElapsed >= rise && m_winElapsed < 4.0f - rise;
    case eWinShow::BLINK:
    {
        // The remainder finds the place within the current cycle: 7.5 s gives 1.5, which is
        // bright, while 5.5 s gives 2.5, past the limit of about 2.21.
        const float phase = std::fmod(m_winElapsed, 3.0f);
        return phase >= rise && phase < 3.0f - rise;
    }
    case eWinShow::NONE:
        break;
    }
    return false;
}

void MxBoardScene::WinEvent(int winner)
{
    CancelComputerTurn();
    // Set before the autosave, so the state is saved as a finished game and loading it does not
    // begin another turn.
    SetPhase(ePhase::PHASE_GAME_OVER);
    Autosave();
    // No turn text fades on beside the result.
    ShowSystemMessage(std::string(), 0.0f, MSG_HIDE);
    ShowResult(winner);
    PlayEffect(kWin);
    m_winShow = eWinShow::ONCE;
    m_winElapsed = 0.0f;
    if (eng::Sprite* win = GetWinPicture())
    {
        win->stopAllActions();
        win->setOpacity(0);
        win->runAction(eng::Sequence::create(eng::FadeIn::create(1.0f), eng::DelayTime::create(2.0f),
                                             eng::FadeOut::create(1.0f)));
    }
    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    for (const std::string& name : m_config.emblem)
        if (eng::Sprite* emblem = factory->GetSprite(name.c_str()))
        {
            emblem->stopAllActions();
            emblem->setOpacity(0);
        }
    // The turn emblem's slide was cut short, so its end will not unlock the board.
    m_moving = false;
    // A draw has no winning side; the picture, the sound and the result line still appear, but no
    // emblem moves.
    const int side = GetWinnerSide(winner);
    if (side != 0 && side != 1)
        return;
    if (eng::Sprite* emblem = factory->GetSprite(m_config.emblem[side].c_str()))
    {
        emblem->setOpacity(255);
        // Slide, pause and fade take 0.5 + 2.5 + 1 = 4 s, so the winner's emblem vanishes together
        // with the win picture.
        emblem->runAction(eng::Sequence::create(eng::MoveTo::create(0.5f, GetVisibleCenter()),
                                                eng::DelayTime::create(2.5f), eng::FadeOut::create(1.0f)));
    }
}

void MxBoardScene::ShowLockSign(const eng::Vec2& at)
{
    if (eng::Sprite* lock = MxFactorySprite::GetInstance()->GetSprite(MxRes::kFrameLocked))
    {
        // The sign may be shown again before the last one has faded. The old action is stopped and
        // the scale set back to 1, because ScaleBy multiplies the current scale and the sign would
        // otherwise grow larger with each quick repeat.
        lock->stopAllActions();
        lock->setPosition(at);
        lock->setOpacity(255);
        lock->setScale(1.0f);
        lock->runAction(eng::Spawn::create(eng::ScaleBy::create(1.0f, 1.5f), eng::FadeOut::create(1.0f)));
    }
    PlayEffect(kLock);
}

// --- time limits

void MxBoardScene::DoTimeLimitToggle(eng::MenuItem* item)
{
    PlayEffect(kClick);
    // The entry must be stored before ApplyTimeToggles, which asks m_timeLimit whether a countdown
    // is usable with it.
    m_timeLimit.SetLimitEntry(static_cast<int>(static_cast<eng::MenuItemToggle*>(item)->getSelectedIndex()));
    ApplyTimeToggles();
}

void MxBoardScene::DoCountdownToggle(eng::MenuItem* item)
{
    PlayEffect(kClick);
    m_timeLimit.SetCountdownEntry(static_cast<int>(static_cast<eng::MenuItemToggle*>(item)->getSelectedIndex()));
    ApplyTimeToggles();
}

void MxBoardScene::ApplyTimeToggles()
{
    if (!m_countdownToggle)
        return;
    // A countdown that the chosen limit does not permit is set back to entry 0 in both the toggle
    // and m_timeLimit, so the screen and the clocks agree. A usable one can be changed until the
    // game starts.
    if (!m_timeLimit.IsCountdownUsable())
    {
        m_countdownToggle->setSelectedIndex(0);
        m_timeLimit.SetCountdownEntry(0);
        m_countdownToggle->setEnabled(false);
    }
    else
    {
        m_countdownToggle->setEnabled(!m_started);
    }
    RenewTimeLabels();
}

void MxBoardScene::SetTimeTogglesEnabled(bool enabled)
{
    // Both toggles are made together in InitTimeRuleControl, so testing one covers the other; in
    // games without a time limit both are absent.
    if (!m_timeToggle)
        return;
    m_timeToggle->setEnabled(enabled);
    m_countdownToggle->setEnabled(enabled);
}

void MxBoardScene::RenewTimeLabels()
{
    for (int side = 0; side < 2; ++side)
    {
        if (!m_timeLabel[side])
            continue;
        const std::string text = m_timeLimit.GetLabelText(side);
        // This runs every frame while a clock ticks, so a label is touched only when its text
        // differs from the one shown.
        if (m_timeLabel[side]->getString() != text)
            m_timeLabel[side]->setString(text);
    }
}

void MxBoardScene::UpdateTimeLimit(float dt)
{
    const int side = GetTurnSide() == 1 ? 1 : 0;
    // With both the main time and the countdown used up there is nothing left to tick, and a clock
    // that has already run out does not end the game a second time.
    if (m_timeLimit.GetRemain(side) <= 0.0f && m_timeLimit.GetCountdown(side) <= 0.0f)
        return;
    const bool out = m_timeLimit.Tick(side, dt);
    // Renewed before the win is announced, so the label shows the clock's last state.
    RenewTimeLabels();
    if (out)
        WinEvent(GetWinnerCode(1 - side));
}

// --- per frame

void MxBoardScene::onEnter()
{
    MxGameScene::onEnter();
    scheduleUpdate();
}

void MxBoardScene::onExit()
{
    // Leaving the scene drops a running search and a scheduled move before the base class does its
    // own leaving work.
    CancelComputerTurn();
    MxGameScene::onExit();
}

void MxBoardScene::update(float dt)
{
    RunFireworks(dt);
    RunComputerSearch(dt);
    // The clock stands still before the start, under a dialog and while m_moving is set, so
    // animation time is not charged to a player. The game can hold it as well through
    // IsClockAllowed.
    if (m_config.hasTimeLimit && m_timeLimit.IsLimited() && m_started && !IsDialogOpen() && !m_moving &&
        IsClockAllowed())
        UpdateTimeLimit(dt);
}

void MxBoardScene::RunFireworks(float dt)
{
    if (m_winShow != eWinShow::NONE)
        m_winElapsed += dt;
    // The single show ends itself after its 4 s; a blinking picture goes on until another call
    // changes m_winShow.
    if (m_winShow == eWinShow::ONCE && m_winElapsed >= 4.0f)
        m_winShow = eWinShow::NONE;
    if (!IsWinPictureBright())
    {
        // With no wait left over, the first firework goes up in the very frame the picture turns
        // bright again.
        m_fireworkWait = 0.0f;
        return;
    }
    m_fireworkWait -= dt;
    if (m_fireworkWait > 0.0f)
        return;
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    const eng::Vec2 c = GetVisibleCenter();
    LaunchFirework(eng::Vec2(c.x + static_cast<float>(random->GetValue(-512, 512)),
                             c.y + static_cast<float>(random->GetValue(-300, 300))));
    // The random value is in milliseconds, so the next firework follows after 0.2 to 0.7 s.
    m_fireworkWait = static_cast<float>(random->GetValue(200, 700)) / 1000.0f;
}

void MxBoardScene::LaunchFirework(const eng::Vec2& at)
{
    if (eng::Ptr<eng::ParticleSystem> particles = eng::ParticleSystem::create(kFireworkFile))
    {
        particles->setName("Firework");
        particles->setPosition(at);
        addChild(particles, Z_FIREWORKS);
        return;
    }
    // Without the particle list: a ring of twinkles flying apart.
    auto burst = eng::Node::create();
    burst->setName("Firework");
    burst->setPosition(at);
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    // The lower bounds of 128, 128 and 64 keep the random colour from coming out dark.
    const eng::Color3B colour(static_cast<uint8_t>(random->GetValue(128, 255)),
                              static_cast<uint8_t>(random->GetValue(128, 255)),
                              static_cast<uint8_t>(random->GetValue(64, 255)));
    for (int i = 0; i < 12; ++i)
    {
        eng::Ptr<eng::Sprite> spark = eng::Sprite::createWithSpriteFrameName(MxRes::kFrameStarJpg);
        if (!spark)
            break;
        // Twelve sparks at steps of pi / 6, or 30 degrees, make a full ring. Spark 3 is at 90
        // degrees and flies straight up for 90 units.
        const float angle = static_cast<float>(i) * 3.14159265f / 6.0f;
        spark->setColor(colour);
        spark->runAction(eng::Spawn::create(eng::MoveBy::create(0.8f, eng::Vec2(std::cos(angle), std::sin(angle)) * 90.0f),
                                            eng::FadeOut::create(0.8f)));
        burst->addChild(spark);
    }
    // The node waits 0.9 s, a little longer than the sparks' 0.8 s, and then removes itself with
    // them, so bursts do not pile up in the scene.
    burst->runAction(eng::Sequence::create(eng::DelayTime::create(0.9f), eng::RemoveSelf::create()));
    addChild(burst, Z_FIREWORKS);
}
