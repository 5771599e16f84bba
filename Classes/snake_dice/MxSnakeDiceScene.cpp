/*
 * Plays snakes and ladders on screen: m_game decides what happens and returns an event, and the
 * scene turns it into pictures, sounds and delays. A throw goes from DiceThrowBegin to
 * DiceThrowEnd, then MoveDice repeats for each tile until Land handles the tile reached, and the
 * turn closes in TurnFinish. The rules change first and the pictures follow, so m_game can be
 * ahead of what is still moving on screen. SyncCycle copies the turn and ranking to the base
 * class, which announces turns. Timed steps share one key so that a restart can cancel them.
 */
#include "snake_dice/MxSnakeDiceScene.h"

#include "core/MxDiceFace.h"

#include "core/MxFactorySprite.h"
#include "core/MxOption.h"
#include "core/MxRandomMgr.h"
#include "core/MxStringMgr.h"
#include "core/MxSaveData.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "scene/MxModalLayer.h"
#include "scene/MxPictureText.h"
#include "scene/MxSceneSprite.h"
#include "snake_dice/MxSnakeDiceBoardView.h"
#include "snake_dice/MxSnakeDiceEffects.h"
#include "snake_dice/MxSnakeDiceStartDlg.h"
#include "scene/MxSystemMessage.h"
#include "scene/MxTurnCycle.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Scene.h"
#include "engine/platform/Device.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/ProgressActions.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render3d/Model.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "core/MxSharedResources.h"
#include "snake_dice/MxSnakeDiceResources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

MX_REGISTER_SCENE(MxSnakeDiceScene, &MxSnakeDiceScene::newScene)

// Face index + 1 of the next throw, set by the digit keys; 0 = none.
int g_ForceDice = 0;

namespace {

const char* const kAnimations[] = {MxRes::kSheetExplode, MxRes::kAnimationList};
// After files its timed steps under this key, and RenewGameSprite cancels them by it.
const char* const kFlowKey = "snake_flow";
const char* const kFont = "Arial";
const char* const kDiceModel = MxRes::kModelDice;
const char* const kDiceTexture = MxSnakeDiceRes::kPictureDice2;

const char* const kClick = MxRes::kSoundClick;
const char* const kIya = MxRes::kSoundIya;
const char* const kAmbulance = MxRes::kSoundAmbulance;
const char* const kBomb = MxRes::kSoundBomb;
const char* const kJump = MxRes::kSoundJump;
const char* const kLevelDown = MxRes::kSoundLeveldown;
const char* const kLevelUp = MxRes::kSoundLevelup;
const char* const kQuestion = MxRes::kSoundQuestion;
const char* const kQuestionMove = MxRes::kSoundQuestionMove;
const char* const kThrow = MxRes::kSoundThrow;
const char* const kDiceThrow = MxRes::kSoundDiceThrow;
const char* const kDiceEnd = MxRes::kSoundDiceEnd;
const char* const kVictory = MxRes::kSoundVictory;
const char* const kBombFail = MxRes::kSoundBombFail;
const char* const kShield = MxRes::kSoundShield;

const float kCell = MxSnakeDiceBoardView::kCell;
const float kDiceScale = 50.0f;
// Resting scale of a figure. The squash and stretch effects multiply it, for example 0.6 * 1.3 =
// 0.78, and must come back to it at the end.
const float kFigureScale = 0.6f;

// Most of these order the children of m_board among themselves. The board node sits at 0 in the
// scene, so what is added to the scene itself at kZGui or kZMessage is drawn above the whole
// board.
const int kZTile = 1;
const int kZSelect = 8;
const int kZPodium = 10;
const int kZFigure = 17;
const int kZActing = 19;
const int kZFlagBoard = 26;
const int kZFlag = 27;
const int kZGauge = 28;
const int kZDice = 29;
const int kZGameOver = 30;
const int kZGui = 35;
const int kZMessage = 40;

// This table and the two picture tables below are indexed by seat, so they need SEAT_COUNT entries
// in the same colour order: white, blue, purple, sky, green.
const eng::Color3B g_SeatColor[] = {{255, 255, 255}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {0, 166, 81}};
const char* const g_FlagPicture[] = {MxSnakeDiceRes::kPictureFlagWhite, MxRes::kPictureFlagBlue,
                                     MxRes::kPictureFlagPurple, MxRes::kPictureFlagSky,
                                     MxRes::kPictureFlagGreen};
const char* const g_FigurePicture[] = {MxSnakeDiceRes::kPictureUnitWhite, MxRes::kPictureUnitBlue,
                                       MxRes::kPictureUnitPurple, MxRes::kPictureUnitSky,
                                       MxRes::kPictureUnitGreen};
// Quarter turns about x, y and z that bring each face index to the top.
const eng::Vec2 g_ShareOffset[] = {{0.0f, 0.0f}, {15.0f, 15.0f}, {15.0f, -15.0f}, {-15.0f, 15.0f}, {-15.0f, -15.0f}};
// Offsets from the screen centre for places 1 to 5, the winner first and highest; the others
// alternate to the left and right and get lower.
const eng::Vec2 g_PodiumOffset[] = {{-400.0f, 200.0f}, {-432.0f, 185.0f}, {-368.0f, 170.0f}, {-464.0f, 155.0f},
                                    {-336.0f, 140.0f}};

eng::Vec2 Centre()
{
    return MxModalLayer::GetVisibleCenter();
}

eng::Ptr<eng::Label> MakeNumberLabel(const char* atlas, int width, int height, float fallbackSize)
{
    return MxSnakeDiceBoardView::MakeNumberLabel(atlas, width, height, fallbackSize);
}

// One button of the panel. x and y count from the lower left corner of a 1024 by 600 area around
// the screen centre: (862, 150) ends up 350 to the right of the centre and 150 below it.
struct stButton
{
    const char* name;
    const char* picture;
    float x, y;
    void (MxSnakeDiceScene::*handler)();
};

const stButton g_Buttons[] = {
    {"ButtonRule", "rule", 862.0f, 150.0f, &MxSnakeDiceScene::DoRuleDesc},
    {"ButtonToMain", "to_main", 918.0f, 150.0f, &MxSnakeDiceScene::DoToMain},
    {"ButtonMute", "mute", 974.0f, 150.0f, &MxSnakeDiceScene::DoMute},
    {"ButtonSave", "save", 862.0f, 80.0f, &MxSnakeDiceScene::DoSave},
    {"ButtonLoad", "load", 918.0f, 80.0f, &MxSnakeDiceScene::DoLoad},
    {"ButtonRestart", "calc_restart", 974.0f, 80.0f, &MxSnakeDiceScene::DoReStart},
};

// Settings for the base game scene. A sound that the scene plays should also stand in the effects
// list here.
stGameSceneConfig SnakeGameConfig()
{
    stGameSceneConfig config;
    config.slotPrefix = MxSnakeDiceRes::kSlotPrefix;
    config.ruleFile = MxSnakeDiceRes::kRuleFile;
    config.sheets = {MxSnakeDiceRes::kSheetSnakeDice, MxSnakeDiceRes::kSheetSnakeDice2, MxRes::kSheetBoardTile};
    config.effects = {kClick,    kIya,   kAmbulance, kBomb,     kJump,    kLevelDown, kLevelUp, kQuestion,
                      kQuestionMove, kThrow, kDiceThrow, kDiceEnd, kVictory, kBombFail,  kShield};
    config.messageOffset = eng::Vec2(0.0f, 220.0f);
    return config;
}

stPartyConfig SnakePartyConfig()
{
    stPartyConfig party;
    party.seats = MxSnakeDiceGame::SEAT_COUNT;
    party.maxSkip = MxSnakeDiceGame::SEAT_COUNT;
    // The flag slides from the right edge to the flag board on the left. InitSprite parks the
    // flags at the first offset and StartGame puts the first flag straight at the second, so all
    // three places must change together.
    party.flagFrom = eng::Vec2(400.0f, 0.0f);
    party.flagTo = eng::Vec2(-400.0f, 0.0f);
    party.refusalSeconds = 3.0f;
    return party;
}

} // namespace

MxSnakeDiceScene::MxSnakeDiceScene() : MxPartyScene(SnakeGameConfig(), SnakePartyConfig())
{
}

// Gives null when Init fails, so a half-built scene is never handed out.
eng::Ptr<MxSnakeDiceScene> MxSnakeDiceScene::create()
{
    eng::Ptr<MxSnakeDiceScene> layer(new MxSnakeDiceScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxSnakeDiceScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

// Defined here because deleting the board view, which is made with make_unique, needs its complete
// type, and this source file includes it.
MxSnakeDiceScene::~MxSnakeDiceScene() = default;

// --- geometry

eng::Vec2 MxSnakeDiceScene::GetTilePosition(int tile)
{
    return MxSnakeDiceBoardView::GetTilePosition(tile);
}

int MxSnakeDiceScene::GetTileIndexFromPos(const eng::Vec2& position)
{
    return MxSnakeDiceBoardView::GetTileIndexFromPos(position);
}

int MxSnakeDiceScene::GetNearTileIndexFromPos(const eng::Vec2& position, float radius)
{
    return MxSnakeDiceBoardView::GetNearTileIndexFromPos(position, radius);
}

// Gives an empty rectangle as long as the zone picture doesn't exist.
eng::Rect MxSnakeDiceScene::GetDiceZone() const
{
    if (!m_diceZone)
        return eng::Rect();
    return m_diceZone->getBoundingBox();
}

// Places count from 1: place 3 gives index 2 and so the offset (-368, 170). A place outside
// 1..SEAT_COUNT falls back to the winner's spot instead of reading past the table.
eng::Vec2 MxSnakeDiceScene::GetPodiumPosition(int place) const
{
    const int k = place >= 1 && place <= SEAT_COUNT ? place - 1 : 0;
    return Centre() + g_PodiumOffset[k];
}

// --- building

bool MxSnakeDiceScene::Init()
{
    setName("MxSnakeDiceScene");
    MxFactorySprite::GetInstance()->Clear();
    // The base must be set up before anything is built on it; if it fails, so does the whole
    // scene.
    if (!InitGameScene())
        return false;
    // Provides a board to draw before a game has been started; onEnter shows its tiles.
    m_game.NewBoard();
    eng::AnimationCache& animations = eng::AnimationCache::instance();
    // The animation cache is shared and outlives this scene, so the lists are read only if this
    // one name is missing. It stands for both lists.
    if (!animations.getAnimation("ani_explode"))
        for (const char* list : kAnimations)
            animations.addAnimationsWithFile(list);

    auto board = eng::Node::create();
    board->setName("LayerMainBoard");
    addChild(board);
    m_board = board.get();
    // The sprites built next go into m_board, and later steps ask m_boardView for tiles, so both
    // must exist first.
    m_boardView = std::make_unique<MxSnakeDiceBoardView>(m_board, MxOption::GetInstance()->IsGrid());
    InitSprite();
    InitControl();
    InitLabel();
    // Has to come last: it touches the figures, flags, labels, markers and tiles made by the steps
    // above.
    RenewGameSprite(false);
    return true;
}

void MxSnakeDiceScene::OnKeyReleased(eng::KeyCode key)
{
    // Keys 1 to 6 fix the next throw, whoever makes it: key 4 stores 4, which DiceThrowBegin turns
    // into face index 3. The key still goes on to the base class.
    if (key >= eng::KeyCode::Digit1 && key <= eng::KeyCode::Digit6)
        g_ForceDice = static_cast<int>(key) - static_cast<int>(eng::KeyCode::Digit1) + 1;
    MxPartyScene::OnKeyReleased(key);
}

void MxSnakeDiceScene::RenewTileAttrSprite()
{
    m_boardView->Renew(m_game.GetBoard());
}

void MxSnakeDiceScene::InitSprite()
{
    const eng::Vec2 c = Centre();
    std::vector<eng::Node*> flags;
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        // Waiting places in a row along the bottom left. Seat 0 stands at x = 32 + 152 = 184 from
        // the left edge, each further seat 38 less, so seat 4 stands at x = 32.
        m_char[seat].startPos = c - eng::Vec2(512.0f, 300.0f) + eng::Vec2(32.0f, 32.0f) + eng::Vec2(152.0f - 38.0f * seat, 0.0f);
        m_char[seat].Create(m_board, seat, kZFigure);

        eng::Sprite* flag = MxSceneSprite::AddPicture(m_board, g_FlagPicture[seat], kZFlag);
        flag->setName("TurnFlag_" + std::to_string(seat));
        flag->setScale(0.8f);
        flag->setRotation(90.0f);
        // Flags exist all the time and are hidden by opacity, not by visibility; code that hides
        // or shows one must use the same means.
        flag->setOpacity(0);
        flag->setPosition(c + eng::Vec2(400.0f, 0.0f));
        m_flag[seat] = flag;
        flags.push_back(flag);
    }
    // The base class moves the flags when it announces a turn, so it gets them in seat order.
    SetTurnFlags(flags);
    eng::Sprite* flagBoard = MxSceneSprite::AddPicture(m_board, MxRes::kPictureFlagBoard, kZFlagBoard);
    flagBoard->setName("FlagBoard");
    flagBoard->setPosition(c - eng::Vec2(400.0f, 0.0f));
    flagBoard->setRotation(90.0f);
    flagBoard->setFlippedY(true);
    flagBoard->setScale(0.75f);

    m_diceZone = MxSceneSprite::AddFrame(m_board, MxSnakeDiceRes::kFrameSdDiceZone, kZTile, c + eng::Vec2(406.0f, 30.0f), 255);
    m_diceZone->setName("DiceZone");
    MxPictureText::stStyle zone;
    zone.size = 20.0f;
    zone.ink = eng::Color3B(255, 240, 192);
    zone.rim = eng::Color3B(12, 48, 24);
    zone.margin = 20.0f;
    zone.offset = eng::Vec2(0.0f, -86.0f); // along the bottom, inside the inner line
    zone.room = 24.0f;
    MxPictureText::Add(m_diceZone, Text("ID_SNAKE_DICE_ZONE"), zone, "DiceZoneWords");

    // The gauge is optional: without the ring frame m_gauge stays null, which is why its users
    // test it first.
    if (eng::Ptr<eng::Sprite> ring = eng::Sprite::createWithSpriteFrameName(MxRes::kFrameProgress))
    {
        eng::Ptr<eng::ProgressTimer> gauge = eng::ProgressTimer::create(ring);
        gauge->setName("DiceGauge");
        gauge->setType(eng::ProgressTimer::Type::Radial);
        gauge->setOpacity(0);
        gauge->setPosition(m_diceZone->getPosition());
        m_board->addChild(gauge, kZGauge);
        m_gauge = gauge.get();
    }

    eng::Sprite* stand = MxSceneSprite::AddFrame(m_board, MxSnakeDiceRes::kFrameSdRankStand, kZPodium, c + eng::Vec2(-400.0f, 146.0f), 255);
    stand->setName("RankStand");
    eng::Sprite* first = MxSceneSprite::AddFrame(m_board, MxSnakeDiceRes::kFrameSd1st, kZPodium, c + eng::Vec2(-400.0f, 245.0f), 255);
    first->setName("FirstMark");
    MxPictureText::stStyle rank;
    rank.size = 28.0f;
    rank.ink = eng::Color3B(255, 226, 90);
    rank.rim = eng::Color3B(96, 48, 0);
    rank.margin = 2.0f;
    MxPictureText::Add(first, Text("ID_RANK_1"), rank, "FirstWords");
    // One level above the seat icons and labels, since the laurel is laid over the winner's label;
    // it stays transparent until there is a first place.
    m_laurel = MxSceneSprite::AddFrame(m_board, MxSnakeDiceRes::kFrameSdLaurel, kZGui + 1, c, 0);
    m_laurel->setName("Laurel");
    m_effects.Create(m_board, c);
    m_selectMarker = MxSceneSprite::AddFrame(m_board, MxSnakeDiceRes::kFrameSdSelect, kZSelect, c, 255);
    m_selectMarker->setName("SelectMarker");
    m_selectMarker->setVisible(false);
    // The pulse runs from the start and never ends, so selecting a tile only has to move the
    // marker and make it visible.
    m_selectMarker->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.1f), eng::ScaleTo::create(0.5f, 0.9f))));
    m_gameOverMark = MxSceneSprite::AddFrame(m_board, MxRes::kFrameGameOver, kZGameOver, c + eng::Vec2(0.0f, 100.0f), 0, 1.5f);
    MxPictureText::AddBannerWords(m_gameOverMark);
    m_gameOverMark->setName("GameOverMark");
    SetGameOverMark(m_gameOverMark);
    m_indicator = MxSceneSprite::AddPicture(m_board, MxRes::kPictureUnitActive, kZGui);
    m_indicator->setName("TurnIndicator");
    m_indicator->setPosition(c + eng::Vec2(350.0f, 250.0f));
    m_indicator->setScale(0.6f);
}

void MxSnakeDiceScene::InitControl()
{
    auto gui = eng::Node::create();
    gui->setName("LayerGui");
    addChild(gui, kZGui);
    for (const stButton& entry : g_Buttons)
    {
        const std::string base = std::string("button/") + entry.picture;
        eng::Ptr<eng::Button> button = eng::Button::create(base + "_normal.png", base + "_press.png");
        // A button whose pictures can't be loaded is left out and the others are still built.
        if (!button)
            continue;
        button->setName(entry.name);
        button->setPosition(Centre() - eng::Vec2(512.0f, 300.0f) + eng::Vec2(entry.x, entry.y));
        // Copied so that the callback holds the member pointer itself and not a reference to the
        // loop variable.
        const auto handler = entry.handler;
        button->setCallback([this, handler](eng::Button*, eng::Button::TouchEvent event) {
            // Acts on release over the button only, not on the press.
            if (event == eng::Button::TouchEvent::Ended)
                (this->*handler)();
        });
        gui->addChild(button, 1);
        // The mute button is recognised by its handler, and the indicator is placed over it, two
        // levels above the panel.
        if (handler == &MxSnakeDiceScene::DoMute)
            AddMuteIndicator(button->getPosition(), kZGui + 2);
    }
}

void MxSnakeDiceScene::InitLabel()
{
    const eng::Vec2 c = Centre();
    // Even seats form the left column and odd seats the right one, with 40 between rows: seat 3 is
    // at (-350, -180) from the centre and seat 4 at (-440, -220).
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        // Two columns below the flag board.
        const eng::Vec2 at = c + eng::Vec2(seat % 2 == 0 ? -440.0f : -350.0f, -140.0f - 40.0f * static_cast<float>(seat / 2));
        eng::Sprite* icon = MxSceneSprite::AddPicture(m_board, g_FigurePicture[seat], kZGui);
        icon->setName("PanelFigure_" + std::to_string(seat));
        icon->setScale(0.45f);
        icon->setPosition(at - eng::Vec2(28.0f, 0.0f));
        eng::Ptr<eng::Label> label = MakeNumberLabel(MxRes::kPictureNumber3, 26, 32, 26.0f);
        label->setName("SeatTile_" + std::to_string(seat));
        label->setScale(0.7f);
        label->setPosition(at + eng::Vec2(12.0f, 0.0f));
        m_board->addChild(label, kZGui);
        m_seatLabel[seat] = label.get();
    }
    auto turn = eng::Label::createWithTTF(MxStringMgr::GetInstance()->GetFilled("ID_TURN_COUNT", {0}), kFont, 24.0f);
    turn->setName("TurnLabel");
    turn->setPosition(c + eng::Vec2(420.0f, 250.0f));
    addChild(turn, kZMessage);
    m_turnLabel = turn.get();
    AddSystemMessage(kZMessage);
    AddClock(c + eng::Vec2(420.0f, 285.0f), 18.0f, kZMessage);
    AddRulePanel();
}

// May be called repeatedly, because an existing die ends it at once. The die needs the dice zone
// for its position, so InitSprite must have run. If the model can't be made, m_dice stays null and
// the game plays on without a visible die.
void MxSnakeDiceScene::InitDice()
{
    if (m_dice)
        return;
    eng::Ptr<eng::Model> die = eng::Model::create(kDiceModel, kDiceTexture);
    if (!die)
        return;
    die->setName("Dice");
    die->setScale(kDiceScale);
    die->setPosition(m_diceZone->getPosition());
    // Shows the face the game holds now, so a die made late still matches the state.
    const int face = m_game.GetFace();
    die->setRotation3D(MxDiceFace::GetRotation(face));
    m_board->addChild(die, kZDice);
    m_dice = die.get();
}

// --- showing and leaving

void MxSnakeDiceScene::onEnter()
{
    MxPartyScene::onEnter();
    scheduleUpdate();
    // onEnter can run again when the scene returns to the stage; the first drawing of the tiles is
    // needed just once, as later changes redraw them themselves.
    if (m_renewed)
        return;
    m_renewed = true;
    RenewTileAttrSprite();
}

void MxSnakeDiceScene::onEnterTransitionDidFinish()
{
    MxPartyScene::onEnterTransitionDidFinish();
    InitDice();
}

void MxSnakeDiceScene::onExitTransitionDidStart()
{
    MxPartyScene::onExitTransitionDidStart();
    // The die stays hidden from here until DiceThrowBegin makes it visible again.
    if (m_dice)
        m_dice->setVisible(false);
}

void MxSnakeDiceScene::update(float /*dt*/)
{
    // The die comes with the entrance transition's end; a scene run without one gets it now.
    if (!m_dice && isRunning())
        InitDice();
}

eng::Ptr<MxModalLayer> MxSnakeDiceScene::CreateStartDialog()
{
    return MxSnakeDiceStartDlg::create(true, this);
}

void MxSnakeDiceScene::OnSaveLoadOpened(bool)
{
    // Play stands still while the save and load window is open. OnSaveLoadClosed, ExecuteSave,
    // ExecuteLoad and LoadGame all resume it.
    SetPauseGame();
}

void MxSnakeDiceScene::OnSaveLoadClosed()
{
    SetResumeGame();
}

// --- a new game

void MxSnakeDiceScene::RenewGameSprite(bool visible)
{
    // Drops the waiting step of the turn that was cut off; otherwise it would go off in the new
    // game and move a figure or end a turn there.
    CancelDelayed(kFlowKey);
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        m_char[seat].Reset();
        m_char[seat].figure->setLocalZOrder(kZFigure);
        m_char[seat].figure->setVisible(visible);
        m_seatLabel[seat]->setString("0");
        m_seatLabel[seat]->setVisible(false);
        m_flag[seat]->stopAllActions();
        // A flag paused in the middle of its slide would stay paused even after its actions are
        // stopped, and the next slide wouldn't run.
        m_flag[seat]->resume();
        m_flag[seat]->setOpacity(0);
    }
    m_effects.Reset();
    if (m_dice)
    {
        // A restart over a paused throw must not leave the die frozen.
        m_dice->stopAllActions();
        m_dice->resume();
        m_dice->setScale(kDiceScale);
    }
    m_laurel->setOpacity(0);
    m_selectMarker->setVisible(false);
    if (m_gauge)
    {
        m_gauge->stopAllActions();
        m_gauge->setOpacity(0);
    }
    for (int k = 0; k < SNAKE_TILE_COUNT; ++k)
    {
        // A tile may be in the middle of a tint from a jump or a blast. Stopping the tint alone
        // would leave it at a colour in between.
        m_boardView->GetTile(k)->stopAllActions();
        m_boardView->GetTile(k)->setColor(eng::Color3B::white());
    }
    // These flags are normally cleared by callbacks that a restart may have cut off. A leftover
    // m_ambulanceShown would block throwing as well as saving.
    m_questionMove = false;
    m_pressing = false;
    m_ambulanceShown = false;
}

// Figures, marks, labels and the podium as the game has them.
void MxSnakeDiceScene::RenewFigures()
{
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        const MxSnakeDiceRule::stFigure& state = m_game.GetFigure(seat);
        MxSnakeDiceChar& pictures = m_char[seat];
        pictures.figure->setVisible(state.active);
        m_seatLabel[seat]->setVisible(state.active && !state.finished);
        // An empty seat keeps its hidden figure and label and needs nothing more.
        if (!state.active)
            continue;
        pictures.cpu->setVisible(m_game.IsComputer(seat));
        if (state.finished)
        {
            // The ranking maps place to seat, so it is searched by value to find the place of this
            // seat.
            for (const auto& rank : m_game.GetRanking())
                if (rank.second == seat)
                    pictures.figure->setPosition(GetPodiumPosition(rank.first));
        }
        else
        {
            // A tile of -1 means the figure hasn't entered the board, so it waits at its start
            // place and keeps its direction.
            pictures.figure->setPosition(state.current < 0 ? pictures.startPos : GetTilePosition(state.current));
            if (state.current >= 0)
                pictures.SetFlip(MxSnakeDiceRule::IsFlipTile(state.current));
            // Tiles are counted from 0 but shown from 1: tile 0 reads 1, and a figure off the
            // board reads 0.
            m_seatLabel[seat]->setString(std::to_string(state.current + 1));
        }
        pictures.ShowFlags(state.shield, state.injured, state.spear, state.wing);
    }
    const auto first = m_game.GetRanking().find(1);
    // Nobody may have reached the goal yet; then the laurel stays as it is.
    if (first != m_game.GetRanking().end())
    {
        m_laurel->setPosition(m_seatLabel[first->second]->getPosition() + eng::Vec2(-2.0f, 3.0f));
        m_laurel->setOpacity(255);
    }
    // The loop above puts figures on tile centres, where several on one tile would cover each
    // other, so each tile is arranged afterwards.
    for (int tile = 0; tile < SNAKE_TILE_COUNT; ++tile)
        SetArrangePlayers(tile);
}

// Order matters: old pictures and timers are cleared first, then the game starts from the dialog's
// values, then the base takes over its seats, and only then are the figures drawn from the new
// state.
void MxSnakeDiceScene::StartGame(const std::vector<int>& values)
{
    RenewGameSprite(false);
    m_game.Start(values.data());
    SyncCycle(true);
    RenewFigures();
    UpdateTurnLabel();
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0)
        return;
    m_indicator->setColor(g_SeatColor[seat]);
    m_flag[seat]->setOpacity(255);
    m_flag[seat]->setPosition(Centre() - eng::Vec2(400.0f, 0.0f));
    ShowSystemMessage(Text("ID_SNAKE_DICE_START_INFO"), 1.0f, MSG_BLINK);
    // The first turn starts without a flag slide: the begun game is settled here.
    Autosave();
    TurnFlagFinish();
}

// The base's turn table and ranking follow the game's.
void MxSnakeDiceScene::SyncCycle(bool seats)
{
    MxTurnCycle& cycle = EditCycle();
    // The seats are taken over only when a game starts or is loaded; at the end of a turn just the
    // turn number and the ranking have changed.
    if (seats)
    {
        cycle.Clear();
        for (const auto& entry : m_game.GetOrder().GetPlayers())
            cycle.AddPlayer(entry.first, entry.second);
    }
    cycle.SetTurn(m_game.GetTurn());
    // Seats in order of their places: place 1 for seat 2 and place 2 for seat 0 give the list 2,
    // 0.
    std::vector<int> ranking;
    for (const auto& rank : m_game.GetRanking())
        ranking.push_back(rank.second);
    // The base's list is rebuilt only when it differs, so an ordinary turn leaves it alone.
    if (GetRanking() != ranking)
    {
        ClearRanking();
        for (int seat : ranking)
            AddRanking(seat);
    }
}

// --- the turn

void MxSnakeDiceScene::OnTurnAnnounced(int seat, bool /*newTurn*/)
{
    const eng::Color3B colour = g_SeatColor[seat];
    m_indicator->runAction(eng::TintTo::create(0.5f, colour.r, colour.g, colour.b));
}

// Returns true when the turn is dealt with here, and false to let the base go on with an ordinary
// turn.
bool MxSnakeDiceScene::OnTurnFlagArrived(int seat)
{
    // The person threw while the flag was still on its way.
    if (m_game.IsActing())
        return true;
    MxSnakeDiceChar& figure = m_char[seat];
    if (m_game.IsInjuredTurn())
    {
        SetPhase(ePhase::PHASE_ANIMATING);
        // The injury heals and the turn is lost.
        m_game.HealTurn();
        // The injury is already healed in m_game while the ambulance still drives. This flag keeps
        // throwing and saving blocked until the callback ends the turn.
        m_ambulanceShown = true;
        PlayEffect(kAmbulance);
        figure.injury->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::FadeOut::create(1.0f),
                                                       eng::Hide::create()));
        m_effects.DriveAmbulance(figure.figure->getPosition(), [this] {
            m_ambulanceShown = false;
            TurnFinish();
        });
        return true;
    }
    return false;
}

// The computer throws in the same way as a person: a random gauge value from 1 to 99 takes the
// place of the release, and DiceThrowBegin reads it from the gauge.
void MxSnakeDiceScene::DoComputerTurn(int /*seat*/)
{
    if (m_gauge)
    {
        m_gauge->stopAllActions();
        m_gauge->setPosition(m_diceZone->getPosition());
        m_gauge->setPercentage(static_cast<float>(MxRandomMgr::GetInstance()->GetValue(1, 99)));
        m_gauge->setOpacity(255);
    }
    DiceThrowBegin(m_diceZone->getPosition());
}

// A person may throw (or edit) as soon as the turn is theirs, while the flag still slides in.
bool MxSnakeDiceScene::IsPersonReady() const
{
    // Checked both when a touch begins and when it ends, since the turn, a pause or a throw may
    // have changed the situation in between.
    const int seat = GetNowTurnPlayerIndex();
    const ePhase phase = GetPhase();
    return seat >= 0 && (phase == ePhase::PHASE_PERSON || phase == ePhase::PHASE_ANNOUNCING) && !IsGamePaused() &&
           !m_game.IsComputer(seat) && !m_game.IsInjuredTurn() && !m_game.IsActing() && !m_ambulanceShown;
}

bool MxSnakeDiceScene::IsSaveLoadAllowed(bool save) const
{
    // While a throw or the ambulance is under way, the state in m_game belongs to a turn that
    // isn't finished, so it is neither saved nor replaced.
    return MxPartyScene::IsSaveLoadAllowed(save) && !m_game.IsActing() && !m_ambulanceShown;
}

bool MxSnakeDiceScene::OnTouchBegan(const eng::Vec2& point)
{
    // The touch is accepted even here, because OnTouchEnded also handles taps on the board for
    // editing.
    if (!IsPersonReady() || !GetDiceZone().containsPoint(point))
        return true;
    m_pressing = true;
    if (m_gauge)
    {
        m_gauge->stopAllActions();
        m_gauge->setPosition(point);
        m_gauge->setOpacity(255);
        // The gauge fills from 0 to 100 in 2 seconds and starts over, so the moment of release
        // sets the throw: after 0.5 seconds it stands at 25.
        m_gauge->runAction(eng::RepeatForever::create(eng::ProgressFromTo::create(2.0f, 0.0f, 100.0f)));
    }
    if (m_dice)
        m_dice->setPosition(point);
    return true;
}

// A release inside the dice zone throws if m_pressing is set. A release outside picks or places a
// tile, but only while the game still allows editing.
void MxSnakeDiceScene::OnTouchEnded(const eng::Vec2& point)
{
    if (!IsPersonReady())
        return;
    if (GetDiceZone().containsPoint(point))
    {
        if (!m_pressing)
            return;
        m_pressing = false;
        DiceThrowBegin(point);
        return;
    }
    if (m_game.IsEditOpen() && !m_pressing)
        EditBoard(GetTileIndexFromPos(point));
}

void MxSnakeDiceScene::EditBoard(int tile)
{
    // The game keeps track of what is picked up, so the same call serves for the first tap and the
    // second. The scene only shows the outcome, and just a completed move needs the tiles redrawn.
    const stSnakeEditEvent edit = m_game.Edit(tile);
    switch (edit.kind)
    {
    case stSnakeEditEvent::EDIT_NONE:
        return;
    case stSnakeEditEvent::EDIT_SELECTED:
        m_selectMarker->setPosition(GetTilePosition(tile));
        m_selectMarker->setVisible(true);
        return;
    case stSnakeEditEvent::EDIT_CANCELLED:
        m_selectMarker->setVisible(false);
        return;
    case stSnakeEditEvent::EDIT_REFUSED:
        m_selectMarker->setVisible(false);
        eng::Device::showAlert(Text("ID_INFORM"), Text("ID_CTRL_DISABLE"));
        return;
    case stSnakeEditEvent::EDIT_MOVED:
        m_selectMarker->setVisible(false);
        RenewTileAttrSprite();
        return;
    }
}

// Timed steps of a turn should go through here, because only those under kFlowKey are cancelled by
// RenewGameSprite.
void MxSnakeDiceScene::After(float seconds, const std::function<void()>& done)
{
    ScheduleDelayed(seconds, done, kFlowKey);
}

void MxSnakeDiceScene::DiceThrowBegin(const eng::Vec2& position)
{
    // Leaves the person's phase at once, so a second touch can't start another throw.
    SetPhase(ePhase::PHASE_ANIMATING);
    PlayEffect(kDiceThrow);
    // Read before the fade begins. Without a gauge the value stays 0, and the face is the one that
    // GetDiceFace gives for 0.
    float gauge = 0.0f;
    if (m_gauge)
    {
        gauge = m_gauge->getPercentage();
        m_gauge->stopAllActions();
        m_gauge->runAction(eng::FadeOut::create(1.0f));
    }
    // A digit key wins over the gauge. Stored values 1 to 6 become faces 0 to 5; 0 means no key,
    // and the value is cleared below so that it holds for one throw.
    int face = g_ForceDice - 1;
    if (g_ForceDice < 1 || g_ForceDice > 6)
        face = MxSnakeDiceRule::GetDiceFace(static_cast<int>(gauge));
    g_ForceDice = 0;
    // The game fixes the result before anything moves, and the face it returns is the one the die
    // must show.
    face = m_game.Throw(face).face;
    if (m_dice)
    {
        const eng::Vec3 by = MxDiceFace::GetThrowRotation(face, MxRandomMgr::GetInstance()->GetValue(1, 7));
        m_dice->stopAllActions();
        m_dice->setVisible(true);
        // RotateBy turns relative to the present pose, so the die has to start from zero to end on
        // the chosen face.
        m_dice->setRotation3D(eng::Vec3());
        m_dice->setScale(kDiceScale);
        m_dice->setPosition(position);
        // A fuller gauge makes the die jump up larger: at 0 it grows to 50 * 1.5 = 75, at 50 to 50
        // * 4 = 200, at 100 to 50 * 6.5 = 325.
        const float pulse = kDiceScale * (1.5f + gauge / 20.0f);
        m_dice->runAction(eng::Sequence::create(eng::ScaleTo::create(0.25f, pulse), eng::ScaleTo::create(0.25f, kDiceScale)));
        m_dice->runAction(eng::RotateBy::create(0.5f, by));
    }
    // As long as the animations above, 0.25 + 0.25 and 0.5 seconds. The timer and not the die's
    // action carries the turn on, so it works without a die too.
    After(0.5f, [this] { DiceThrowEnd(m_dice); });
}

void MxSnakeDiceScene::DiceThrowEnd(eng::Node* /*node*/)
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0)
        return;
    // The start hint is only taken away during turn 0.
    if (m_game.GetTurn() == 0)
        ShowSystemMessage("", 0.0f, MSG_HIDE);
    m_selectMarker->setVisible(false);
    PlayEffect(kDiceEnd);
    // Lifts the moving figure above the others until TurnFinish puts it back.
    m_char[seat].figure->setLocalZOrder(kZActing);
    MoveDice(m_char[seat].figure);
}

// Makes one step of the move and is called again by the end of each jump. A move of three tiles
// gives three jumps, and the fourth call finds no step left and lands.
void MxSnakeDiceScene::MoveDice(eng::Node* /*node*/)
{
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0)
        return;
    eng::Sprite* figure = m_char[seat].figure;
    const stSnakeStepEvent step = m_game.Step();
    if (!step.moved)
    {
        // The bounce takes 0.3 seconds but Land doesn't wait for it; Slide stops it if the figure
        // has to move on.
        figure->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, kFigureScale * 1.3f, kFigureScale * 0.8f),
                                                eng::ScaleTo::create(0.15f, kFigureScale)));
        Land(seat);
        return;
    }
    const int tile = step.tile;
    // The game has already applied the injuries of this step. The list is kept for the callback so
    // that they show only when the figure arrives.
    const std::vector<int> injured = step.injured;
    figure->runAction(eng::Spawn::create(
        eng::Sequence::create(eng::JumpTo::create(0.5f, GetTilePosition(tile), 50.0f, 1),
                              eng::CallFunc::create([this, seat, tile, injured] {
                                  eng::Sprite* moving = m_char[seat].figure;
                                  m_effects.Puff(moving->getPosition());
                                  eng::Sprite* under = m_boardView->GetTile(tile);
                                  // Another figure may have passed here within the last two
                                  // seconds; its tint must stop, or both would change the colour
                                  // together.
                                  under->stopAllActions();
                                  under->setColor(eng::Color3B(100, 100, 100));
                                  under->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f),
                                                                         eng::TintTo::create(1.8f, 255, 255, 255)));
                                  if (!m_questionMove)
                                      PlayEffect(kJump);
                                  m_char[seat].SetFlip(MxSnakeDiceRule::IsFlipTile(tile));
                                  ShowInjured(injured);
                                  MoveDice(moving);
                              })),
        eng::Sequence::create(eng::ScaleTo::create(0.25f, kFigureScale * 0.8f, kFigureScale * 1.3f),
                              eng::ScaleTo::create(0.25f, kFigureScale))));
}

void MxSnakeDiceScene::Slide(int seat, int to, bool squeeze, const std::function<void()>& done)
{
    eng::Sprite* figure = m_char[seat].figure;
    const eng::Vec2 target = GetTilePosition(to);
    // Steady speed of 500 points a second, so 250 points take 0.5 seconds. The lower limit applies
    // below 25 points.
    const float seconds = std::max(0.05f, figure->getPosition().distance(target) / 500.0f);
    // Ends the landing bounce, which would otherwise go on changing the scale during the slide.
    figure->stopAllActions();
    if (squeeze)
        figure->setScale(kFigureScale * 0.4f, kFigureScale * 0.8f);
    figure->runAction(eng::Sequence::create(eng::MoveTo::create(seconds, target), eng::CallFunc::create([this, seat, done] {
                                                // The normal scale is back before done runs, so the
                                                // next step starts from a figure of the right size.
                                                m_char[seat].figure->setScale(kFigureScale);
                                                done();
                                            })));
}

// Settles the tile where a move ended and starts its event. It runs again after a question card
// has moved the figure, so one turn can pass through several events.
void MxSnakeDiceScene::Land(int seat)
{
    const stSnakeLandingEvent landing = m_game.Land();
    const int tile = landing.tile;
    SetArrangePlayers(tile);
    m_char[seat].SetFlip(MxSnakeDiceRule::IsFlipTile(tile));
    switch (landing.kind)
    {
    case eSnakeLanding::SLIDE:
    {
        const int goal = landing.goal;
        // A goal below the tile is a snake, a goal above it a ladder.
        PlayEffect(goal < tile ? kLevelDown : kLevelUp);
        // The turn ends at the far end without another call to Land, so an event on that tile
        // isn't started.
        Slide(seat, goal, true, [this, seat, goal] {
            SetArrangePlayers(goal);
            m_char[seat].SetFlip(MxSnakeDiceRule::IsFlipTile(goal));
            TurnFinish();
        });
        return;
    }
    case eSnakeLanding::BOMB:
        SetEventBomb(seat);
        return;
    case eSnakeLanding::QUESTION:
        SetEventQuestion(seat);
        return;
    case eSnakeLanding::TRAP:
        SetEventTrap(seat);
        return;
    case eSnakeLanding::WING:
    case eSnakeLanding::SPEAR:
        (landing.kind == eSnakeLanding::WING ? m_char[seat].wing : m_char[seat].spear)->setVisible(true);
        PlayEffect(kIya);
        After(0.3f, [this] { TurnFinish(); });
        return;
    case eSnakeLanding::PLAIN:
        break;
    }
    ShowInjured(landing.injured);
    After(0.3f, [this] { TurnFinish(); });
}

void MxSnakeDiceScene::ShowInjured(const std::vector<int>& seats)
{
    for (int hit : seats)
        m_char[hit].ShowBlast(MxSnakeDiceRule::BLAST_INJURED, false);
}

// The throw is decided by the game before the bomb flies. The offset, counted in tiles, gives the
// point where the picture comes down even if that lies off the board; the tile is passed on to the
// explosion.
void MxSnakeDiceScene::SetEventBomb(int /*seat*/)
{
    PlayEffect(kThrow);
    const stSnakeBombEvent bomb = m_game.ThrowBomb();
    const eng::Vec2 start = GetTilePosition(bomb.from);
    const eng::Vec2 landing =
        start + eng::Vec2(kCell * g_SnakeBombOffset[bomb.offset][0], kCell * g_SnakeBombOffset[bomb.offset][1]);
    const int tile = bomb.tile;
    m_effects.ThrowBomb(start, landing, [this, tile] { SetEventBombExplode(tile); });
}

void MxSnakeDiceScene::SetEventTrap(int seat)
{
    // A trap is a blast on the figure's own tile, without the flight of a bomb.
    SetEventBombExplode(m_game.GetFigure(seat).current);
}

void MxSnakeDiceScene::SetEventBombExplode(int tile)
{
    m_effects.HideBomb();
    const stSnakeBlastEvent blast = m_game.Explode(tile);
    // The bomb missed the board: there is only the sound, and the turn still has to be ended.
    if (blast.tile < 0)
    {
        PlayEffect(kBombFail);
        After(0.3f, [this] { TurnFinish(); });
        return;
    }
    PlayEffect(kBomb);
    const float seconds = m_effects.Explode(GetTilePosition(blast.tile));
    for (int hit : blast.tiles)
    {
        eng::Sprite* under = m_boardView->GetTile(hit);
        under->stopAllActions();
        // A tint stopped halfway would leave a wrong colour, so the flashing starts from white. It
        // is red and back in 0.2 seconds, three times, 0.6 seconds in all.
        under->setColor(eng::Color3B::white());
        under->runAction(eng::Repeat::create(eng::Sequence::create(eng::TintTo::create(0.1f, 255, 80, 80),
                                                                   eng::TintTo::create(0.1f, 255, 255, 255)),
                                             3));
    }
    for (const MxSnakeDiceRule::stBlastResult& result : blast.results)
        ShowBlastOn(result.seat, result.blast);
    // Waits for the explosion picture, whose length Explode returns, because TurnFinish clears it.
    After(seconds + 0.1f, [this] { TurnFinish(); });
}

void MxSnakeDiceScene::ShowBlastOn(int seat, MxSnakeDiceRule::eBlast blast)
{
    if (blast == MxSnakeDiceRule::BLAST_SHIELD)
        PlayEffect(kShield);
    m_char[seat].ShowBlast(blast);
    if (blast == MxSnakeDiceRule::BLAST_KNOCKOUT)
        m_seatLabel[seat]->setString("0");
}

void MxSnakeDiceScene::SetEventQuestion(int seat)
{
    PlayEffect(kQuestion);
    const eng::Vec2 above = m_char[seat].figure->getPosition() + eng::Vec2(0.0f, 60.0f);
    m_effects.ShowQuestion(above);
    const stSnakeQuestionEvent question = m_game.DrawQuestion();
    // Holds nothing but this, so the timed steps below can copy it and use it after the function
    // has returned.
    const auto hideBoard = [this] { m_effects.HideQuestion(); };
    switch (question.event)
    {
    case MxSnakeDiceRule::QUESTION_BOMB:
        m_effects.ShowQuestionBomb(above);
        // The card stays readable for a second before the bomb is thrown by the same steps as on a
        // bomb tile.
        After(1.0f, [this, seat, hideBoard] {
            hideBoard();
            SetEventBomb(seat);
        });
        return;
    case MxSnakeDiceRule::QUESTION_SHIELD:
        m_char[seat].ShowShield();
        PlayEffect(kShield);
        After(1.0f, [this, hideBoard] {
            hideBoard();
            TurnFinish();
        });
        return;
    default:
        break;
    }
    // Only the two moves are left here. A value of 3 steps shows as +3 or -3, while the target
    // tile comes from the game.
    const bool forward = question.event == MxSnakeDiceRule::QUESTION_FORWARD;
    m_effects.ShowQuestionMove(above, (forward ? "+" : "-") + std::to_string(question.steps));
    PlayEffect(kQuestionMove);
    m_questionMove = true;
    const int target = question.target;
    After(1.0f, [this, seat, target, hideBoard] {
        hideBoard();
        Slide(seat, target, false, [this, seat] {
            m_questionMove = false;
            // Unlike a snake or ladder, a question move lands again, so the event of the new tile
            // takes place.
            Land(seat);
        });
    });
}

void MxSnakeDiceScene::SetArrangePlayers(int tile)
{
    // Figures off the board share tile -1 but have start places of their own, so they aren't
    // gathered.
    if (tile < 0)
        return;
    int place = 0;
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        const MxSnakeDiceRule::stFigure& state = m_game.GetFigure(seat);
        if (!state.active || state.finished || state.current != tile)
            continue;
        // Places go by seat order among those present: seats 1 and 3 on one tile get the centre
        // and the offset (15, 15). Finished figures are left out, as they stand on the podium.
        m_char[seat].figure->setPosition(GetTilePosition(tile) + g_ShareOffset[place % SEAT_COUNT]);
        ++place;
    }
}

void MxSnakeDiceScene::ShowTileNumber(int seat)
{
    m_seatLabel[seat]->setString(std::to_string(m_game.GetFigure(seat).current + 1));
}

// Common end of a turn, reached from an ordinary landing, an event or the ambulance. It shows the
// result for the seat that played and then announces the next turn or ends the game.
void MxSnakeDiceScene::TurnFinish()
{
    const stSnakeTurnEndEvent end = m_game.FinishTurn();
    const int seat = end.seat;
    // Without a seat there was no turn to end, so nothing goes on from here.
    if (seat < 0)
        return;
    MxSnakeDiceChar& figure = m_char[seat];
    figure.figure->setLocalZOrder(kZFigure);
    // An effect may still have left the figure squashed or stretched, so the resting scale is set
    // again.
    figure.figure->setScale(kFigureScale);
    if (end.finished)
    {
        PlayEffect(kVictory);
        m_seatLabel[seat]->setVisible(false);
        figure.figure->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                                       eng::MoveTo::create(0.2f, GetPodiumPosition(end.place))));
        if (end.place == 1)
        {
            m_laurel->setPosition(m_seatLabel[seat]->getPosition() + eng::Vec2(-2.0f, 3.0f));
            m_laurel->setOpacity(255);
        }
    }
    else if (end.tile >= 0)
    {
        ShowTileNumber(seat);
        if (m_game.GetBoard().GetAttr(end.tile) != SNAKE_ATTR_BOMB)
        {
            m_effects.ShowBigNumber(end.tile + 1, figure.figure->getPosition() + eng::Vec2(0.0f, 50.0f));
        }
    }
    // Takes away the marks of healed figures, on any seat and not just the one that played.
    for (int other = 0; other < SEAT_COUNT; ++other)
        if (!m_game.GetFigure(other).injured)
            m_char[other].injury->setVisible(false);
    m_effects.ClearExplosion();
    UpdateTurnLabel();
    // Must come before the game over mark and the next announcement, which rely on the base's own
    // turn and ranking.
    SyncCycle(false);
    if (end.gameOver)
    {
        SetGameOver(true);
        return;
    }
    NextTurnEvent(true);
}


void MxSnakeDiceScene::OnGameOverChanged(bool over)
{
    if (!over)
        return;
    for (eng::Sprite* flag : m_flag)
        flag->setOpacity(0);
}

void MxSnakeDiceScene::UpdateTurnLabel()
{
    m_turnLabel->setString(
        MxStringMgr::GetInstance()->GetFilled("ID_TURN_COUNT", {static_cast<int>(m_game.GetTurn())}));
}

// --- pausing and the buttons

void MxSnakeDiceScene::OnGamePaused(bool paused)
{
    // A press held when the pause begins is forgotten, so letting go after it doesn't throw.
    if (paused)
        m_pressing = false;
    // Figures, effects and die stop in mid-action and go on from the same point.
    for (const MxSnakeDiceChar& figure : m_char)
        paused ? figure.figure->pause() : figure.figure->resume();
    m_effects.SetPaused(paused);
    if (m_dice)
        paused ? m_dice->pause() : m_dice->resume();
}

// --- saved games

bool MxSnakeDiceScene::WriteGame(MxSaveData& data) const
{
    m_game.Save(data, GetClockText());
    return true;
}

bool MxSnakeDiceScene::CheckGame(const MxSaveData& data, std::string& error) const
{
    // Loads into a copy, so a file can be tested without changing the game in play.
    MxSnakeDiceGame staged = m_game;
    return staged.Load(data, error);
}

bool MxSnakeDiceScene::LoadGame(const MxSaveData& data, std::string& error)
{
    // A damaged file leaves the board and the game in play as they were.
    if (!m_game.Load(data, error))
        return false;
    // Only after a successful load are the old game's mark, timers and pictures cleared; the
    // base's seats and the drawing then follow the loaded state.
    SetGameOver(false);
    RenewGameSprite(false);
    SyncCycle(true);
    RenewTileAttrSprite();
    RenewFigures();
    UpdateTurnLabel();
    SetResumeGame();
    // A save of a finished game shows the game over mark again and announces no turn.
    if (IsGameOver())
    {
        SetGameOver(true);
        return true;
    }
    const int now = GetNowTurnPlayerIndex();
    if (now >= 0)
        m_indicator->setColor(g_SeatColor[now]);
    // The loaded turn begins with its announcement, as after any finished turn.
    NextTurnEvent(true);
    return true;
}

void MxSnakeDiceScene::ExecuteSave(const std::string& fileName, int slot)
{
    MxGameScene::ExecuteSave(fileName, slot);
    // The window paused the game when it opened, so play resumes whether or not the base call
    // succeeded; ExecuteLoad does the same.
    SetResumeGame();
}

void MxSnakeDiceScene::ExecuteLoad(const std::string& fileName, int slot)
{
    MxGameScene::ExecuteLoad(fileName, slot);
    SetResumeGame();
}
