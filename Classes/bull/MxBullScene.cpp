/*
 * Runs a board game for up to four seats, drawing what m_game decides and leaving the shared turn
 * and dialog work to MxPartyScene. A turn goes from OnTurnAnnounced to StickThrowBegin and
 * StickThrowEnd, then to StartMovePhase, where a touch or PlayAI calls ApplyMove; StepNext
 * animates the route, and MovedUnit and AfterMove choose what follows. m_game changes as soon as a
 * throw or move is made, and the animation catches up afterwards from the outcomes kept in m_throw
 * and m_move. Delayed steps share one key, so ClearView can drop them before another game is
 * shown. The phase, m_moveTime and m_gaugeRunning decide what a touch means.
 */
#include "bull/MxBullScene.h"

#include "core/MxRandomMgr.h"
#include "core/MxSaveData.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "bull/MxBullStartDlg.h"
#include "core/MxStringMgr.h"
#include "scene/MxModalLayer.h"
#include "scene/MxPictureText.h"
#include "scene/MxSceneSprite.h"
#include "scene/MxTurnCycle.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Scene.h"
#include "engine/render/ProgressActions.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "bull/MxBullResources.h"
#include "core/MxSharedResources.h"

#include <algorithm>

MX_REGISTER_SCENE(MxBullScene, &MxBullScene::newScene)

int g_ForceStick = -1;

namespace {

const char* const kFont = "Arial";
const char* const kTock = MxRes::kSoundTock;
const char* const kClick = MxRes::kSoundClick;
const char* const kLock = MxRes::kSoundLock;
const char* const kStickThrow = MxBullRes::kSoundStickThrow;
const char* const kThrow = MxRes::kSoundThrow;
const char* const kJump = MxRes::kSoundJump;
const char* const kVictory = MxRes::kSoundVictory;
const char* const kPunch = MxRes::kSoundPunch;
// Indexed by seat, like the place, colour, unit, flag and turn text tables below, so their entries
// must stay in the same order.
const char* const g_Animal[] = {MxBullRes::kSoundPig, MxBullRes::kSoundDog, MxBullRes::kSoundCow, MxBullRes::kSoundHorse};

const eng::Vec2 kCentre(512.0f, 300.0f);
// Offsets from kCentre: seat 0 stands at 512 + 405, 300 - 95, which is (917, 205). Seats 0 and 1
// are on the right, 2 and 3 on the left.
const eng::Vec2 g_SeatPlace[] = {{405.0f, -95.0f}, {405.0f, 175.0f}, {-405.0f, 175.0f}, {-405.0f, -95.0f}};
const eng::Color3B g_SeatColour[] = {{0, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}};
const char* const g_UnitPicture[] = {MxRes::kPictureUnitGreen, MxRes::kPictureUnitBlue,
                                     MxRes::kPictureUnitPurple, MxRes::kPictureUnitSky};
const char* const g_FlagPicture[] = {MxRes::kPictureFlagGreen, MxRes::kPictureFlagBlue,
                                     MxRes::kPictureFlagPurple, MxRes::kPictureFlagSky};
const char* const g_TurnText[] = {"ID_STR_TURN_GREEN", "ID_STR_TURN_BLUE", "ID_STR_TURN_PURPLE", "ID_STR_TURN_SKY"};
// Indexed by finishing place less one, not by seat.
const char* const g_RankText[] = {"1st", "2nd", "3rd", "4th"};
// Equals kCentre plus the flagTo of BullPartyConfig, 300 + 272 = 572, so change the two together.
const eng::Vec2 kFlagTo(512.0f, 572.0f);
// Every delayed step of a throw, a move or a computer's turn is scheduled under this key, which
// lets ClearView cancel whichever one is waiting.
const char* const kFlowKey = "bull_flow";

// The gaps matter: a moving piece at 15 passes over the resting pieces at 11 and the ring at 12,
// but stays under the smoke at 20 and the sticks at 25.
const int kZBoard = 1, kZTarget = 5, kZUnit = 11, kZMoving = 15, kZRing = 12, kZEffect = 20, kZStick = 25,
          kZMark = 30, kZGui = 35, kZMessage = 40;

// One button of the panel. The position is an offset from kCentre, and picture is the stem from
// which both file names are built.
struct stButton
{
    const char* name;
    const char* picture;
    float x, y;
    void (MxBullScene::*handler)();
};
const stButton g_Buttons[] = {
    {"ButtonRule", "rule", 342, 8, &MxBullScene::DoRuleDesc},   {"ButtonToMain", "to_main", 342, 72, &MxBullScene::DoToMain},
    {"ButtonSave", "save", 406, 8, &MxBullScene::DoSave},       {"ButtonLoad", "load", 406, 72, &MxBullScene::DoLoad},
    {"ButtonMute", "mute", 470, 8, &MxBullScene::DoMute},       {"ButtonRestart", "restart", 470, 72, &MxBullScene::DoReStart},
};

stGameSceneConfig BullGameConfig()
{
    stGameSceneConfig config;
    config.slotPrefix = MxBullRes::kSlotPrefix;
    config.ruleFile = MxBullRes::kRuleFile;
    config.sheets = {MxBullRes::kSheetBull};
    config.effects = {kTock,          kClick,          kLock,           kStickThrow, kThrow, kJump, kVictory,
                      MxBullRes::kSoundCow, MxBullRes::kSoundDog, MxBullRes::kSoundHorse, MxBullRes::kSoundPig, kPunch};
    // The to-main box's "No" shows the sticks again.
    config.toMainReportsNo = true;
    config.messageOffset = eng::Vec2(0.0f, 220.0f);
    return config;
}

stPartyConfig BullPartyConfig()
{
    stPartyConfig party;
    party.seats = MxBullGame::SEAT_COUNT;
    party.maxSkip = MxBullGame::SEAT_COUNT;
    party.flagFrom = eng::Vec2(0.0f, 340.0f);
    party.flagTo = eng::Vec2(0.0f, 272.0f);
    party.computerDelay = 0.5f;
    return party;
}

} // namespace

MxBullScene::MxBullScene() : MxPartyScene(BullGameConfig(), BullPartyConfig())
{
}

eng::Ptr<MxBullScene> MxBullScene::create()
{
    eng::Ptr<MxBullScene> layer(new MxBullScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxBullScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

MxBullScene::~MxBullScene() = default;

// The table holds offsets from kCentre. A number outside the table gives the centre instead of
// reading past its end.
eng::Vec2 MxBullScene::PointPosition(int point)
{
    if (point < 0 || point >= BULL_POINT_COUNT)
        return kCentre;
    return kCentre + eng::Vec2(static_cast<float>(g_BullPointPosition[point][0]),
                               static_cast<float>(g_BullPointPosition[point][1]));
}

// A seat outside the range falls back to seat 0, so a caller with no seat on turn (-1) still gets
// a valid place.
eng::Vec2 MxBullScene::SeatPlace(int seat)
{
    return kCentre + g_SeatPlace[seat >= 0 && seat < SEAT_COUNT ? seat : 0];
}

bool MxBullScene::Init()
{
    setName("MxBullScene");
    // The base comes first because a failure there must stop the rest; create() then returns null
    // instead of a half-built scene.
    if (!InitGameScene())
        return false;
    InitSprites();
    InitPieces();
    m_marks.Create(this, kCentre, kZGui, kZMark);
    InitButtons();
    InitLabels();
    // Must stay last: it resets the pieces, flags, rank labels and counters that the calls above
    // create.
    ClearView();
    return true;
}

void MxBullScene::OnKeyReleased(eng::KeyCode key)
{
    // Relies on the digit key codes being consecutive. Digit n below BULL_RESULT_COUNT sets result
    // n for the next throw, whichever seat makes it, and the key still goes on to the base.
    const int digit = static_cast<int>(key) - static_cast<int>(eng::KeyCode::Digit0);
    if (digit >= 0 && digit < BULL_RESULT_COUNT)
        g_ForceStick = digit;
    MxPartyScene::OnKeyReleased(key);
}

// Starts the gauge for a person's throw. Where no throw can start it still returns true, because
// in move time the work is done by OnTouchEnded.
bool MxBullScene::OnTouchBegan(const eng::Vec2& world)
{
    const eng::Vec2 at = convertToNodeSpace(world);
    const int seat = GetNowTurnPlayerIndex();
    if (!CanPersonAct() || m_moveTime || m_gaugeRunning || !m_game.CanThrow() || seat < 0 || m_game.IsComputer(seat))
        return true;
    m_gaugeRunning = true;
    m_gauge->setPosition(at);
    m_gauge->setVisible(true);
    // Needed because StickThrowBegin fades the gauge out, which leaves its opacity at zero.
    m_gauge->setOpacity(255);
    m_gauge->setPercentage(0.0f);
    // The gauge fills from 0 to 100 in two seconds and starts again, so the moment of release sets
    // the value: half a second gives about 25, and so do two and a half seconds.
    m_gauge->runAction(eng::RepeatForever::create(eng::ProgressFromTo::create(2.0f, 0.0f, 100.0f)));
    ShowStick(true);
    m_sticks.Lay(SeatPlace(seat));
    return true;
}

void MxBullScene::OnTouchEnded(const eng::Vec2& world)
{
    const eng::Vec2 at = convertToNodeSpace(world);
    if (!CanPersonAct())
        return;
    if (m_moveTime)
    {
        // The target is tried before the pieces, so a tap within reach of both a possible target
        // and a piece moves the selected piece instead of picking another.
        if (!SelMovePoint(at))
            UnitSelectEffect(at);
        return;
    }
    // Only a touch that started the gauge can throw, so a release after a refused touch does
    // nothing.
    if (m_gaugeRunning)
        StickThrowBegin(SeatPlace(GetNowTurnPlayerIndex()));
}

void MxBullScene::InitSprites()
{
    eng::Sprite* board = MxSceneSprite::AddPicture(this, MxBullRes::kPictureBoard, kZBoard);
    board->setName("Board");
    board->setPosition(kCentre);
    const char* const seasons[] = {MxBullRes::kFrameSpring, MxBullRes::kFrameSummer, MxBullRes::kFrameAutumn,
                                   MxBullRes::kFrameWinter};
    const eng::Vec2 seasonAt[] = {{-100, 100}, {100, 100}, {100, -100}, {-100, -100}};
    for (int k = 0; k < 4; ++k)
    {
        eng::Sprite* season = MxSceneSprite::AddFrame(this, seasons[k], kZBoard + 1, kCentre, 150);
        season->setPosition(kCentre + seasonAt[k]);
        season->setOpacity(150);
        season->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::TintTo::create(4.0f, 90, 90, 90), eng::TintTo::create(4.0f, 255, 255, 255))));
    }
    // One hidden marker per board point, with the point as its index. UnitSelectEffect shows those
    // a piece can reach and ClearEffect hides them.
    for (int p = 0; p < BULL_POINT_COUNT; ++p)
    {
        m_target[p] = MxSceneSprite::AddPicture(this, MxBullRes::kPictureMoveTarget, kZTarget);
        m_target[p]->setName("Target_" + std::to_string(p));
        m_target[p]->setPosition(PointPosition(p));
        m_target[p]->setVisible(false);
    }
    eng::Sprite* goal = MxSceneSprite::AddPicture(this, MxBullRes::kPictureMoveGoal, kZBoard + 2);
    goal->setPosition(kCentre + eng::Vec2(360.0f, -250.0f));
    MxStringMgr* strings = MxStringMgr::GetInstance();
    MxPictureText::stStyle plate;
    plate.size = 26.0f;
    plate.rim = eng::Color3B(40, 20, 0);
    MxPictureText::Add(goal, strings->GetString("ID_YUT_GOAL"), plate, "GoalText");
    const char* const signTexts[] = {"ID_YUT_START", "ID_YUT_ARRIVED"};
    const char* const signs[] = {MxBullRes::kPictureSignStart, MxBullRes::kPictureSignArrived};
    const eng::Vec2 signAt[] = {{250.0f, -170.0f}, {360.0f, -270.0f}};
    for (int k = 0; k < 2; ++k)
    {
        eng::Sprite* sign = MxSceneSprite::AddPicture(this, signs[k], kZBoard + 3);
        sign->setPosition(kCentre + signAt[k]);
        sign->setScale(0.7f);
        MxPictureText::Add(sign, strings->GetString(signTexts[k]), plate, std::string(signTexts[k]) + "_TEXT");
        // The pulse ends at 0.7, the scale set above, so the loop repeats without a jump.
        sign->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(1.0f, 0.8f), eng::ScaleTo::create(1.0f, 0.7f))));
    }
    m_ring = MxSceneSprite::AddFrame(this, MxRes::kFrameSelected, kZRing, kCentre, 255, 1.3f);
    m_ring->setName("SelectRing");
    m_ring->setVisible(false);
    // The ring turns all the time, even while hidden, so selecting a piece only has to move and
    // show it. The target markers differ: their rotation starts and stops with each selection.
    m_ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, 360.0f)));
    m_smoke = MxSceneSprite::AddFrame(this, MxRes::kFrameSmoke, kZEffect, kCentre, 0);
    m_collision = MxSceneSprite::AddFrame(this, MxRes::kFrameCollision, kZEffect, kCentre, 0);
    m_gameOver = MxSceneSprite::AddFrame(this, MxRes::kFrameGameOver, kZMark, kCentre + eng::Vec2(0.0f, 100.0f), 0, 1.5f);
    MxPictureText::AddBannerWords(m_gameOver);
    m_gameOver->setName("GameOverMark");
    SetGameOverMark(m_gameOver);

    eng::Ptr<eng::Sprite> gaugeSprite = eng::Sprite::createWithSpriteFrameName(MxRes::kFrameProgress);
    // Without the progress frame an empty sprite takes its place, so the timer is still built and
    // m_gauge can be used without null checks.
    if (!gaugeSprite)
        gaugeSprite = eng::Sprite::create();
    eng::Ptr<eng::ProgressTimer> gauge = eng::ProgressTimer::create(gaugeSprite.get());
    gauge->setType(eng::ProgressTimer::Type::Radial);
    gauge->setName("Gauge");
    gauge->setVisible(false);
    addChild(gauge, kZStick + 1);
    // A plain pointer is enough here because the scene holds the gauge as its child.
    m_gauge = gauge.get();
    m_sticks.Create(this, kZStick);
}

void MxBullScene::InitPieces()
{
    std::vector<eng::Node*> flags;
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        eng::Sprite* plate = MxSceneSprite::AddPicture(this, MxBullRes::kPictureUnitBoard, kZBoard + 2);
        plate->setPosition(SeatPlace(seat));
        plate->setColor(g_SeatColour[seat]);
        for (int k = 0; k < BULL_PIECE_COUNT; ++k)
        {
            MxChar& piece = m_char[seat][k];
            piece.sprite = MxSceneSprite::AddPicture(this, g_UnitPicture[seat], kZUnit);
            piece.sprite->setName("Unit_" + std::to_string(seat) + "_" + std::to_string(k));
            piece.sprite->setScale(0.6f);
            // The computer sign and the active mark are children of the piece, so they move, scale
            // and hide with it, and their positions are in the piece's own coordinates.
            piece.cpu = MxSceneSprite::AddPicture(piece.sprite, MxRes::kPictureUnitCpu, 2);
            piece.cpu->setPosition(32.0f, 10.0f);
            MxPictureText::AddComputerWord(piece.cpu);
            piece.active = MxSceneSprite::AddPicture(piece.sprite, MxRes::kPictureUnitActive, 1);
            piece.active->setName("Active_" + std::to_string(seat) + "_" + std::to_string(k));
            piece.active->setPosition(32.0f, 32.0f);
            piece.active->runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, 360.0f)));
        }
        eng::Sprite* flag = MxSceneSprite::AddPicture(this, g_FlagPicture[seat], kZGui + 1);
        flag->setName("TurnFlag_" + std::to_string(seat));
        flag->setOpacity(0);
        m_flag[seat] = flag;
        // Added in seat order, so a flag's index in the list handed to the base is its seat.
        flags.push_back(flag);
    }
    SetTurnFlags(flags);
    eng::Sprite* flagBoard = MxSceneSprite::AddPicture(this, MxRes::kPictureFlagBoard, kZGui);
    flagBoard->setPosition(kFlagTo);
}

void MxBullScene::InitButtons()
{
    for (const stButton& entry : g_Buttons)
    {
        // The stem "rule" gives button/rule_normal.png and button/rule_press.png, so a new entry
        // needs both files.
        const std::string base = std::string("button/") + entry.picture;
        eng::Ptr<eng::Button> button = eng::Button::create(base + "_normal.png", base + "_press.png");
        button->setName(entry.name);
        button->setPosition(kCentre + eng::Vec2(entry.x, entry.y));
        const auto handler = entry.handler;
        // Only the end of a touch runs the handler; the other touch events are ignored.
        button->setCallback([this, handler](eng::Button*, eng::Button::TouchEvent event) {
            if (event == eng::Button::TouchEvent::Ended)
                (this->*handler)();
        });
        addChild(button, kZGui);
        if (handler == &MxBullScene::DoMute)
            AddMuteIndicator(button->getPosition(), kZGui + 1);
    }
}

void MxBullScene::InitLabels()
{
    // There is one label per place, not per seat. OnRanked moves the label of a place to the seat
    // that took it.
    for (int k = 0; k < SEAT_COUNT; ++k)
    {
        eng::Ptr<eng::Label> rank = eng::Label::createWithBMFont(MxRes::kBitmapFontBoundsTestFont, g_RankText[k]);
        // If the bitmap font gives no label, a TTF one is made instead, so m_rankMark is filled
        // either way.
        if (!rank)
            rank = eng::Label::createWithTTF(g_RankText[k], kFont, 30.0f);
        rank->setName(std::string("RankMark_") + g_RankText[k]);
        rank->setVisible(false);
        addChild(rank, kZMark);
        m_rankMark[k] = rank.get();
    }
    AddSystemMessage(kZMessage);
    AddClock(kCentre + eng::Vec2(406.0f, 270.0f), 18.0f, kZMessage);
    AddRulePanel();
}

eng::Ptr<MxModalLayer> MxBullScene::CreateStartDialog()
{
    // The sticks stay hidden while the dialog is up. OnStartCancelled brings them back, and after
    // a new start the first throw does.
    ShowStick(false);
    return MxBullStartDlg::create(true, this);
}

void MxBullScene::OnStartCancelled()
{
    MxPartyScene::OnStartCancelled();
    ShowStick(true);
}

void MxBullScene::OnSaveLoadOpened(bool)
{
    ShowStick(false);
}

void MxBullScene::OnSaveLoadClosed()
{
    ShowStick(true);
}

void MxBullScene::OnToMainAsked()
{
    ShowStick(false);
}

void MxBullScene::OnToMainCancelled()
{
    ShowStick(true);
}

// --- the game on screen

void MxBullScene::ClearView()
{
    // Cancelled before anything is reset; otherwise a hop, a landing or a turn change left from
    // the previous game could run on the new one.
    CancelDelayed(kFlowKey);
    ClearEffect();
    m_moving.clear();
    m_moveTime = m_gaugeRunning = false;
    // A piece may be caught in the middle of a hop, so its action, scale and layer all go back to
    // the resting state before RenewPieces places it.
    for (auto& seat : m_char)
        for (MxChar& piece : seat)
        {
            piece.sprite->stopAllActions();
            piece.sprite->setScale(0.6f);
            piece.sprite->setLocalZOrder(kZUnit);
        }
    for (eng::Sprite* flag : m_flag)
    {
        flag->stopAllActions();
        flag->setOpacity(0);
    }
    for (eng::Label* rank : m_rankMark)
        rank->setVisible(false);
    // Uses the base's copy of the ranking, so SyncCycle has to run before ClearView when a game
    // starts or is loaded. Index 0 is place 1.
    for (size_t k = 0; k < GetRanking().size(); ++k)
        OnRanked(static_cast<int>(k) + 1, GetRanking()[k]);
    RenewPieces();
    RenewJockBoSign(m_game.GetPending());
}

// Every piece where the game has it, in its seat's tint.
void MxBullScene::RenewPieces()
{
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
        for (int k = 0; k < BULL_PIECE_COUNT; ++k)
        {
            MxChar& piece = m_char[seat][k];
            // Seats that take no part keep their sprites, hidden, so m_char can be indexed for all
            // seats at any time.
            const bool playing = m_game.HasPlayer(seat);
            piece.sprite->setVisible(playing);
            piece.cpu->setVisible(playing && m_game.IsComputer(seat));
            // Black marks a piece that has arrived; white leaves the picture in its own colours.
            piece.sprite->setColor(m_game.GetPiece(seat, k).arrived ? eng::Color3B(0, 0, 0) : eng::Color3B::white());
            piece.sprite->setPosition(PlaceOf(seat, k));
        }
}

eng::Vec2 MxBullScene::PlaceOf(int seat, int index) const
{
    eng::Vec2 at;
    m_game.GetPiecePlace(seat, index, at.x, at.y);
    return at;
}

// Gives the piece's spot at home whatever its present state, while PlaceOf gives where the game
// has it now. MovedUnit sends arrived and captured pieces here.
eng::Vec2 MxBullScene::HomeOf(int seat, int index) const
{
    eng::Vec2 at;
    MxBullGame::GetPiecePlace(seat, index, BULL_POINT_HOME, 0, at.x, at.y);
    return at;
}

void MxBullScene::StartGame(const std::vector<int>& values)
{
    m_game.Start(values.data());
    // The order matters: ClearView reads the ranking that SyncCycle copies, and NextTurnEvent
    // needs the new seats and turn in the cycle.
    SyncCycle(true);
    ClearView();
    NextTurnEvent(true);
}

// The base's turn table and ranking follow the game's.
void MxBullScene::SyncCycle(bool seats)
{
    MxTurnCycle& cycle = EditCycle();
    // The seats are rebuilt only for a new or loaded game. After a move or a passed turn just the
    // turn and the ranking are brought up to date.
    if (seats)
    {
        cycle.Clear();
        for (const auto& entry : m_game.GetPlayers())
            cycle.AddPlayer(entry.first, entry.second);
    }
    cycle.SetTurn(m_game.GetTurn());
    // Rebuilt only when it differs, so a move that ranks nobody leaves it alone. The seats are
    // added in the game's order, which gives their places.
    if (GetRanking() != m_game.GetRanking())
    {
        ClearRanking();
        for (int seat : m_game.GetRanking())
            AddRanking(seat);
    }
}

bool MxBullScene::IsBusy() const
{
    const ePhase phase = GetPhase();
    return phase == ePhase::PHASE_ANNOUNCING || phase == ePhase::PHASE_ANIMATING || phase == ePhase::PHASE_COMPUTER;
}

// --- turns

void MxBullScene::OnTurnAnnounced(int seat, bool)
{
    ClearEffect();
    // Comes before the counters are redrawn, so they show the pending results as the new turn has
    // them.
    m_game.BeginTurn();
    RenewJockBoSign(m_game.GetPending());
    m_moveTime = false;
    ShowSystemMessage(Text(g_TurnText[seat]), 2.0f, MSG_SHOW_FADE);
}

// A seat whose team has arrived has nothing left to move, so it is not offered a turn.
bool MxBullScene::CanSeatPlay(int seat) const
{
    return !m_game.IsTeamArrived(seat);
}

// A restart is possible only while a person may act or after the end, so it cannot cut into an
// animation or a computer's turn.
bool MxBullScene::IsRestartAllowed() const
{
    const ePhase phase = GetPhase();
    return phase == ePhase::PHASE_PERSON || phase == ePhase::PHASE_GAME_OVER;
}

bool MxBullScene::IsSaveLoadAllowed(bool save) const
{
    // Pending results are not stored, so a seat saves only before it throws.
    return MxPartyScene::IsSaveLoadAllowed(save) && !(save && !m_game.GetPending().empty());
}

void MxBullScene::DoComputerTurn(int seat)
{
    // A random value takes the place of a person's timing. StickThrowBegin reads it back from the
    // gauge, so both kinds of player share one path from there.
    m_gauge->setPercentage(static_cast<float>(MxRandomMgr::GetInstance()->GetValue(0, 100)));
    m_gauge->setVisible(true);
    StickThrowBegin(SeatPlace(seat));
}

// Another throw for the seat on turn (yut, mo or a capture), without a new announcement.
void MxBullScene::WaitThrow()
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0)
        return;
    if (!m_game.IsComputer(seat))
    {
        // m_moveTime is false by now, so the next touch starts the gauge instead of picking a
        // piece.
        SetPhase(ePhase::PHASE_PERSON);
        return;
    }
    SetPhase(ePhase::PHASE_COMPUTER);
    ScheduleDelayed(0.5f, [this, seat] { DoComputerTurn(seat); }, kFlowKey);
}

void MxBullScene::ForceNextTurnEvent()
{
    // The game passes the turn first, then the cycle copies it, and only then does the base go on;
    // in another order the base would work with the old seat.
    m_game.PassTurn();
    SyncCycle(false);
    NextTurnEvent(true);
}

void MxBullScene::StickThrowBegin(const eng::Vec2& position)
{
    PlayEffect(kThrow);
    SetPhase(ePhase::PHASE_ANIMATING);
    m_gaugeRunning = false;
    m_gauge->stopAllActions();
    // Read after the sweep has stopped, and cut to a whole number: 62.9 counts as 62.
    const int gauge = static_cast<int>(m_gauge->getPercentage());
    m_gauge->runAction(eng::Sequence::create(eng::FadeOut::create(1.0f), eng::Hide::create()));
    int result = g_ForceStick;
    // A forced result serves one throw only; the next one goes by the gauge again unless another
    // digit is pressed.
    g_ForceStick = -1;
    if (result < 0 || result >= BULL_RESULT_COUNT)
        result = m_rule.GetJockbo(gauge);
    // The counters show the result with the others still pending until the sticks land.
    m_shownPending = m_game.GetPending();
    // With 3 pending and a throw of 2 this holds 3, 2. It is built before Throw runs, so it does
    // not depend on what Throw leaves in the game's own list.
    m_shownPending.push_back(result);
    // The game takes the result now. What follows from it waits in m_throw until StickThrowEnd,
    // one second later.
    m_throw = m_game.Throw(result);
    const std::array<bool, 4> faces = m_rule.GetStickFace(result);
    ShowStick(true);
    m_sticks.Throw(position, kCentre, faces);
    ScheduleDelayed(1.0f, [this] { StickThrowEnd(0.0f); }, kFlowKey);
}

void MxBullScene::StickThrowEnd(float)
{
    PlayEffect(kStickThrow);
    SetMarkEffect(m_throw.result);
    RenewJockBoSign(m_shownPending);
    if (m_throw.oneMore)
        SetMarkOneMoreTime();
    switch (m_throw.next)
    {
    case eBullNext::THROW:
        WaitThrow();
        return;
    case eBullNext::MOVE:
        StartMovePhase();
        return;
    default:
        // Any other outcome ends the turn. The pause leaves the result and the counters on screen
        // before the next seat is announced.
        ScheduleDelayed(1.5f, [this] { ForceNextTurnEvent(); }, kFlowKey);
        return;
    }
}

void MxBullScene::StartMovePhase()
{
    const int seat = GetNowTurnPlayerIndex();
    if (m_game.IsComputer(seat))
    {
        SetPhase(ePhase::PHASE_COMPUTER);
        ScheduleDelayed(1.0f, [this] { PlayAI(); }, kFlowKey);
        return;
    }
    SetPhase(ePhase::PHASE_PERSON);
    // From here touches pick pieces and targets instead of starting the gauge, until ApplyMove
    // succeeds.
    m_moveTime = true;
    SetActiveUnit();
    ShowSystemMessage(Text("ID_STR_TURN_UNIT"), 2.0f, MSG_SHOW_FADE);
}

void MxBullScene::PlayAI()
{
    int index = -1, target = -1;
    // If no move is found, or the game refuses it, the turn is passed; otherwise the computer's
    // turn would hang with nothing scheduled.
    if (!m_game.GetComputerMove(index, target) || !ApplyMove(index, target))
        ForceNextTurnEvent();
}

// Lights the pieces of the seat on turn that have somewhere to go and turns off the mark on all
// others, so it needs no clearing beforehand.
void MxBullScene::SetActiveUnit()
{
    const int seat = GetNowTurnPlayerIndex();
    for (int s = 0; s < SEAT_COUNT; ++s)
        for (int k = 0; k < BULL_PIECE_COUNT; ++k)
            m_char[s][k].active->setVisible(s == seat && !m_game.GetTargets(s, k).empty());
}

void MxBullScene::ClearEffect()
{
    for (auto& row : m_char)
        for (MxChar& piece : row)
            piece.active->setVisible(false);
    for (eng::Sprite* target : m_target)
    {
        // Without this, a marker shown again would gather one more endless rotation each time and
        // spin faster.
        target->stopAllActions();
        target->setVisible(false);
    }
    m_ring->setVisible(false);
    // With no piece selected, SelMovePoint refuses every tap until UnitSelectEffect picks one.
    m_selected = -1;
}

bool MxBullScene::UnitSelectEffect(const eng::Vec2& position)
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0)
        return false;
    for (int k = 0; k < BULL_PIECE_COUNT; ++k)
    {
        // A tap counts within 32 units of a piece. Where several pieces are in reach, the one with
        // the lowest index is taken.
        if (m_game.GetPiece(seat, k).arrived || PlaceOf(seat, k).distance(position) > 32.0f)
            continue;
        // Must come before m_selected is set, since it resets it to -1. It also hides the active
        // marks, so SetActiveUnit has to light them again.
        ClearEffect();
        SetActiveUnit();
        PlayEffect(g_Animal[seat]);
        m_selected = k;
        m_ring->setPosition(PlaceOf(seat, k));
        m_ring->setVisible(true);
        for (int target : m_game.GetTargets(seat, k))
            if (target >= 0 && target < BULL_POINT_COUNT)
            {
                m_target[target]->setVisible(true);
                m_target[target]->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0f, 360.0f)));
            }
        return true;
    }
    return false;
}

bool MxBullScene::SelMovePoint(const eng::Vec2& position)
{
    const int seat = GetNowTurnPlayerIndex();
    if (m_selected < 0 || seat < 0)
        return false;
    int target = -1;
    // A target counts up to and including 40 units away. The loop does not stop at the first
    // match, so the last one in reach wins.
    for (int p : m_game.GetTargets(seat, m_selected))
        if (PointPosition(p).distance(position) <= 40.0f)
            target = p;
    // False when no target was hit or the game refused the move; OnTouchEnded then treats the tap
    // as an attempt to pick a piece.
    return target >= 0 && ApplyMove(m_selected, target);
}

bool MxBullScene::ApplyMove(int index, int target)
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0 || index < 0 || index >= BULL_PIECE_COUNT)
        return false;
    // Read before Move, which changes where the piece is settled; the first hop of the animation
    // needs the old point.
    const int from = m_game.GetPiece(seat, index).settled;
    stBullMoveEvent move;
    if (!m_game.Move(index, target, move))
        return false;
    m_move = move;
    m_moveFrom = from;
    m_step = 0;
    // The chosen piece goes in front of those that travel with it: index 2 carrying piece 0 gives
    // 2, 0. StepNext relies on this, as the front piece gets no shift and carries the smoke.
    m_moving = move.together;
    m_moving.insert(m_moving.begin(), index);
    RenewJockBoSign(m_game.GetPending());
    ClearEffect();
    m_moveTime = false;
    SetPhase(ePhase::PHASE_ANIMATING);
    for (int k : m_moving)
        m_char[seat][k].sprite->setLocalZOrder(kZMoving);
    StepNext();
    return true;
}

void MxBullScene::StepNext()
{
    if (m_step >= m_move.steps.size())
    {
        MovedUnit(nullptr);
        return;
    }
    // For steps 4, 5, 6 from point 3, the first call hops from 3 to 4 and the second from 4 to 5.
    // m_step is advanced on the next line, before the delayed step tests it.
    const int previous = m_step == 0 ? m_moveFrom : m_move.steps[m_step - 1];
    const int point = m_move.steps[m_step++];
    for (size_t k = 0; k < m_moving.size(); ++k)
    {
        eng::Sprite* sprite = m_char[m_move.seat][m_moving[k]].sprite;
        // Pieces moving together are fanned out by 6 units each way, so a third one is drawn at
        // (12, 12) from the point.
        const eng::Vec2 shift(6.0f * static_cast<float>(k), 6.0f * static_cast<float>(k));
        // The previous hop ends exactly on its point before the next one starts from there.
        sprite->stopAllActions();
        sprite->setScale(0.6f);
        // A piece leaving home is not on a board point, so its first hop starts from wherever it
        // stands.
        if (previous != BULL_POINT_HOME)
            sprite->setPosition(PointPosition(previous) + shift);
        sprite->runAction(eng::Spawn::create(
            eng::MoveTo::create(0.5f, PointPosition(point) + shift),
            eng::Sequence::create(eng::ScaleTo::create(0.25f, 0.9f), eng::ScaleTo::create(0.25f, 0.6f))));
    }
    // The delay equals the length of the hop above, so change both together. m_step already counts
    // the hop just finished, so reaching the size means the route is done.
    ScheduleDelayed(0.5f, [this] {
        PlayEffect(kJump);
        m_smoke->setPosition(m_char[m_move.seat][m_moving.front()].sprite->getPosition());
        m_smoke->setScale(2.0f);
        m_smoke->setOpacity(255);
        m_smoke->runAction(eng::Spawn::create(eng::ScaleTo::create(0.5f, 4.0f), eng::FadeOut::create(0.5f)));
        if (m_step >= m_move.steps.size())
            MovedUnit(m_char[m_move.seat][m_moving.front()].sprite);
        else
            StepNext();
    }, kFlowKey);
}

void MxBullScene::MovedUnit(eng::Node*)
{
    // Nothing is moving once ClearView or an earlier call has emptied the list, so there is no
    // move to finish.
    if (m_moving.empty())
        return;
    const int seat = m_move.seat;
    const int point = m_move.steps.back();
    for (int k : m_moving)
    {
        eng::Sprite* sprite = m_char[seat][k].sprite;
        sprite->stopAllActions();
        sprite->setScale(0.6f);
        sprite->setLocalZOrder(kZUnit);
        // Arrived pieces turn black and glide home. The next stage does not wait for this half
        // second.
        if (m_move.arrived)
        {
            sprite->setColor(eng::Color3B(0, 0, 0));
            sprite->runAction(eng::MoveTo::create(0.5f, HomeOf(seat, k)));
        }
    }
    // Covers every piece of the seat on the landing point, including any that stood there before,
    // so the whole stack takes the places the game gives it.
    if (!m_move.arrived)
        for (int k = 0; k < BULL_PIECE_COUNT; ++k)
            if (m_game.GetPiece(seat, k).settled == point)
                m_char[seat][k].sprite->setPosition(PlaceOf(seat, k));
    // The game has already sent these pieces home; only their pictures still have to travel there.
    for (int k : m_move.captured)
    {
        eng::Sprite* sprite = m_char[m_move.capturedSeat][k].sprite;
        sprite->stopAllActions();
        sprite->runAction(eng::MoveTo::create(0.5f, HomeOf(m_move.capturedSeat, k)));
    }
    if (!m_move.captured.empty())
    {
        PlayEffect(kPunch);
        m_collision->setPosition(PointPosition(point));
        m_collision->setScale(1.0f);
        m_collision->setOpacity(255);
        m_collision->runAction(eng::Spawn::create(eng::ScaleTo::create(0.5f, 3.0f), eng::FadeOut::create(0.5f)));
        SetMarkOneMoreTime();
    }
    m_moving.clear();
    // Completing the team takes precedence, so the last arrival shows the complete mark and not
    // the arrived one.
    if (m_move.teamComplete)
    {
        PlayEffect(kVictory);
        SetMarkComplete();
        RenewJockBoSign(m_game.GetPending());
    }
    else if (m_move.arrived)
        SetMarkArrived();
    AfterMove();
}

void MxBullScene::AfterMove()
{
    // The base must have the new ranking and turn before any branch below asks for the seat on
    // turn or ends the game.
    SyncCycle(false);
    switch (m_move.next)
    {
    case eBullNext::GAME_OVER:
        m_moveTime = false;
        SetGameOver(true);
        return;
    case eBullNext::THROW:
        WaitThrow();
        return;
    case eBullNext::MOVE:
        StartMovePhase();
        return;
    case eBullNext::PASS_TURN:
        // If the move discarded no results, the turn passes at once. Otherwise the counters are
        // redrawn and stay up for a second and a half first.
        if (!m_move.discarded)
        {
            ForceNextTurnEvent();
            return;
        }
        RenewJockBoSign(m_game.GetPending());
        ScheduleDelayed(1.5f, [this] { ForceNextTurnEvent(); }, kFlowKey);
        return;
    }
}

void MxBullScene::OnRanked(int place, int seat)
{
    if (place < 1 || place > SEAT_COUNT)
        return;
    // Places count from 1 and the labels from 0, so place 1 uses the first label.
    m_rankMark[place - 1]->setPosition(SeatPlace(seat));
    m_rankMark[place - 1]->setVisible(true);
}

// --- marks

void MxBullScene::SetMarkEffect(int result)
{
    m_marks.ShowResult(result);
}

void MxBullScene::SetMarkOneMoreTime()
{
    m_marks.ShowOneMoreTime();
}

void MxBullScene::SetMarkArrived()
{
    m_marks.ShowArrived();
}

void MxBullScene::SetMarkComplete()
{
    m_marks.ShowComplete();
}

void MxBullScene::OnGameOverChanged(bool over)
{
    // LoadGame also reports false through SetGameOver, and that needs no message or change to the
    // sticks here.
    if (!over)
        return;
    m_moveTime = false;
    ShowSystemMessage(Text("ID_STR_GAME_OVER"), 2.0f, MSG_SHOW_FADE);
    ShowStick(false);
}

void MxBullScene::RenewJockBoSign(const std::vector<int>& results)
{
    m_marks.RenewCounters(results);
}

void MxBullScene::ShowStick(bool show)
{
    // A request to show the sticks holds only while a game with players is in progress, so callers
    // closing a dialog can pass true without checking.
    m_sticks.SetVisible(show && !m_game.GetPlayers().empty() && !IsGameOver());
}

// --- saved games

bool MxBullScene::WriteGame(MxSaveData& data) const
{
    m_game.Save(data, GetClockText());
    return true;
}

bool MxBullScene::CheckGame(const MxSaveData& data, std::string& error) const
{
    // The data is loaded into a copy, so checking a file leaves the game in play untouched
    // whatever the result; Load fills in the error.
    MxBullGame staged = m_game;
    return staged.Load(data, error);
}

bool MxBullScene::LoadGame(const MxSaveData& data, std::string& error)
{
    // A damaged file leaves the game in play as it was.
    if (!m_game.Load(data, error))
        return false;
    // Clears the end of the previous game first. Whether the loaded one is itself over is asked of
    // m_game further down.
    SetGameOver(false);
    SyncCycle(true);
    ClearView();
    ShowStick(true);
    // A game saved after its end goes straight back to the game over state instead of announcing a
    // turn.
    if (IsGameOver())
        SetGameOver(true);
    else
        NextTurnEvent(true);
    return true;
}

void MxBullScene::ExecuteSave(const std::string& fileName, int slot)
{
    MxGameScene::ExecuteSave(fileName, slot);
    // OnSaveLoadOpened hid the sticks, so they are asked for again once the save has run.
    ShowStick(true);
}

void MxBullScene::ExecuteLoad(const std::string& fileName, int slot)
{
    MxGameScene::ExecuteLoad(fileName, slot);
    ShowStick(true);
}
