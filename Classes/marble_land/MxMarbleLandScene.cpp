/*
 * Connects the rules in m_game with the board and card views. Touches, buttons and computer turns
 * call m_game, which answers with a step; Run shows the queued events, redraws the board and
 * starts whatever the step asks for. A throw goes through DiceThrowBegin, DiceThrowEnd and the
 * hops of PlayerJumoMove, and then through further steps until FinishTurn hands over to the party
 * base class. Delays and animation callbacks link these stages, so later ones read the game state
 * again. m_gaugeShown spans a touch from press to release, and m_forceDice holds a chosen throw
 * until it is used.
 */
#include "marble_land/MxMarbleLandScene.h"

#include "core/MxFactorySprite.h"
#include "core/MxRandomMgr.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "marble_land/MxMarbleLandBoardView.h"
#include "marble_land/MxMarbleLandCardView.h"
#include "marble_land/MxMarbleLandStartDlg.h"
#include "scene/MxMessageBox.h"

#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "core/MxSharedResources.h"
#include "marble_land/MxMarbleLandResources.h"

#include <cstdio>

MX_REGISTER_SCENE(MxMarbleLandScene, &MxMarbleLandScene::newScene)

namespace {

const char* const kJump = MxRes::kSoundJump;
const char* const kQuestion = MxRes::kSoundQuestion;
const char* const kDiceThrow = MxRes::kSoundDiceThrow;
const char* const kDiceEnd = MxRes::kSoundDiceEnd;
const char* const kVictory = MxRes::kSoundVictory;
const char* const kAlert = MxMarbleLandRes::kSoundAlert2;
const char* const kAmbulance = MxRes::kSoundAmbulance;
const char* const kTrain = MxMarbleLandRes::kSoundTrain;
const char* const kAirplane = MxMarbleLandRes::kSoundAirplane;
const char* const kSeagull = MxRes::kSoundSeagull;
const char* const kCoin = MxMarbleLandRes::kSoundCoin;
const char* const kBomb = MxRes::kSoundBomb;

// kZCard orders the card view among the children of the board, while kZBoard and kZGui are used on
// the scene itself.
const int kZBoard = 0;
const int kZCard = 40;
const int kZGui = 50;
const int kZMessage = 60;

// Digit keys 0..9 fix the next pair of faces: totals 2 to 11.
const int g_ForceSelDiceIndex[][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5},
                                      {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};

using Game = MxMarbleLandGame;

stGameSceneConfig MarbleConfig()
{
    stGameSceneConfig config;
    config.slotPrefix = MxMarbleLandRes::kSlotPrefix;
    config.ruleFile = MxMarbleLandRes::kRuleFile;
    config.sheets = {MxMarbleLandRes::kSheetMarbleLand, MxMarbleLandRes::kSheetMarbleLandFlag};
    config.effects = {kAmbulance,           kBomb,      kJump,      MxRes::kSoundLeveldown, MxRes::kSoundLevelup,
                      kQuestion,            MxRes::kSoundQuestionMove, MxRes::kSoundThrow, kDiceThrow, kDiceEnd,
                      kVictory,             MxRes::kSoundBombFail,     MxRes::kSoundShield, kAlert, MxRes::kSoundIya,
                      kTrain,               kAirplane,  kSeagull,   kCoin};
    config.messageOffset = eng::Vec2(0.0f, 200.0f);
    return config;
}

stPartyConfig MarblePartyConfig()
{
    stPartyConfig party;
    party.seats = MARBLE_SEAT_COUNT;
    // The same limit that a loaded game's turn order is built with.
    party.maxSkip = Game::MAX_SKIP;
    party.options = 1; // the start gold
    party.flagFrom = eng::Vec2(440.0f, 0.0f);
    party.flagTo = eng::Vec2(-440.0f, 0.0f);
    party.flagSeconds = 0.5f;
    party.flagDelay = 1.0f;
    return party;
}

const char* SoundFile(Game::Sound sound)
{
    switch (sound)
    {
    case Game::Sound::Coin: return kCoin;
    case Game::Sound::Seagull: return kSeagull;
    case Game::Sound::Airplane: return kAirplane;
    case Game::Sound::Train: return kTrain;
    case Game::Sound::Question: return kQuestion;
    case Game::Sound::Ambulance: return kAmbulance;
    case Game::Sound::Alert: return kAlert;
    case Game::Sound::Bomb: return kBomb;
    // Sounds without a file give null and ShowEvents plays nothing. Typhoon is one of them: there
    // it selects the picture of a disaster.
    default: return nullptr;
    }
}

// Fills the "%d" of a table text one by one; a table text is never used as a printf format.
std::string FormatInts(const std::string& text, const std::vector<int>& values)
{
    std::string out;
    auto next = values.begin();
    // With the values 3 and 7, "%d of %02d" becomes "3 of 07". Once the values run out, further
    // placeholders stay in the text as they are, and "%%" gives a single percent sign.
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 1 < text.size())
        {
            const char c = text[i + 1];
            if (text.compare(i, 4, "%02d") == 0 && next != values.end())
            {
                char padded[16];
                std::snprintf(padded, sizeof padded, "%02d", *next++);
                out += padded;
                // Skips three characters, and the loop's own ++i skips the fourth of "%02d".
                i += 3;
                continue;
            }
            if (c == 'd' && next != values.end())
            {
                out += std::to_string(*next++);
                ++i;
                continue;
            }
            if (c == '%')
            {
                out += '%';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

MxMarbleLandScene::MxMarbleLandScene() : MxPartyScene(MarbleConfig(), MarblePartyConfig())
{
}

// Gives null if Init fails; the half-built layer is released with the local pointer.
eng::Ptr<MxMarbleLandScene> MxMarbleLandScene::create()
{
    eng::Ptr<MxMarbleLandScene> layer(new MxMarbleLandScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxMarbleLandScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

eng::Vec2 MxMarbleLandScene::GetTilePosition(int tile)
{
    return MxMarbleLandBoardView::GetTilePosition(tile);
}

// --- building the screen

bool MxMarbleLandScene::Init()
{
    setName("MxMarbleLandScene");
    MxFactorySprite::GetInstance()->Clear();
    if (!InitGameScene())
        return false;
    // The game needs its board before RenewTiles and the flags below draw from it.
    m_game.NewBoard();
    eng::Ptr<MxMarbleLandBoardView> board = MxMarbleLandBoardView::create();
    addChild(board, kZBoard);
    // Only a raw pointer is kept, so the view must stay a child of this scene for as long as
    // m_board is used. The same goes for m_cards, which is a child of the board.
    m_board = board.get();
    MxMarbleLandCardView::stButtons buttons;
    buttons.close = [this] { DoCardClose(); };
    buttons.purchase = [this] { DoCardPurchase(); };
    buttons.village = [this] { DoCardPurchaseVillage(); };
    buttons.city = [this] { DoCardPurchaseCity(); };
    buttons.cancel = [this] { DoCardCancel(); };
    eng::Ptr<MxMarbleLandCardView> cards = MxMarbleLandCardView::create(std::move(buttons));
    m_board->addChild(cards, kZCard);
    m_cards = cards.get();
    m_board->RenewTiles(m_game);
    // The position in this list is the seat number, so the flags must be added in seat order.
    std::vector<eng::Node*> flags;
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
        flags.push_back(m_board->GetFlag(seat));
    SetTurnFlags(flags);
    SetGameOverMark(m_board->GetGameOverMark());
    InitControl();
    return true;
}

void MxMarbleLandScene::InitControl()
{
    const eng::Vec2 c = GetVisibleCenter();
    struct stControl
    {
        const char* name;
        const char* picture;
        float x, y;
        void (MxMarbleLandScene::*handler)();
    };
    // Positions are offsets from the centre of the visible area: two columns at 410 and 474, three
    // rows 64 apart.
    const stControl controls[] = {
        {"ButtonRule", "rule", 410, -64, &MxMarbleLandScene::DoRuleDesc},
        {"ButtonToMain", "to_main", 474, -64, &MxMarbleLandScene::DoToMain},
        {"ButtonSave", "save", 410, 0, &MxMarbleLandScene::DoSave},
        {"ButtonLoad", "load", 474, 0, &MxMarbleLandScene::DoLoad},
        {"ButtonMute", "mute", 410, 64, &MxMarbleLandScene::DoMute},
        {"ButtonRestart", "restart", 474, 64, &MxMarbleLandScene::DoReStart},
    };
    auto gui = eng::Node::create();
    gui->setName("LayerGui");
    addChild(gui, kZGui);
    for (const stControl& control : controls)
    {
        const std::string picture = std::string("button/") + control.picture;
        eng::Ptr<eng::Button> button = eng::Button::create(picture + "_normal.png", picture + "_press.png");
        // A button whose pictures cannot be loaded is left out, and the others are still built.
        if (!button)
            continue;
        button->setName(control.name);
        button->setPosition(c + eng::Vec2(control.x, control.y));
        // Copied out of the table because the callback runs long after this local array is gone.
        const auto handler = control.handler;
        button->setCallback([this, handler](eng::Button*, eng::Button::TouchEvent event) {
            // Acts on release only, so that one press does not run the handler for its other touch
            // events as well.
            if (event == eng::Button::TouchEvent::Ended)
                (this->*handler)();
        });
        gui->addChild(button, 5);
        if (handler == &MxMarbleLandScene::DoMute)
            AddMuteIndicator(button->getPosition(), kZGui + 1);
    }
    AddSystemMessage(kZMessage, 26.0f);
    AddClock(c + eng::Vec2(442, 120), 16.0f, kZMessage);
    AddRulePanel();
}

eng::Ptr<MxModalLayer> MxMarbleLandScene::CreateStartDialog()
{
    return MxMarbleLandStartDlg::create(true, this);
}

void MxMarbleLandScene::ShowMessage(const std::string& text, float time)
{
    ShowSystemMessage(text, time, MSG_SHOW_FADE);
}

bool MxMarbleLandScene::IsViewCard() const
{
    return m_cards && m_cards->IsShown();
}

// --- showing the game

void MxMarbleLandScene::ShowEvents()
{
    // Events are shown in the order the game queued them. Texts arrive as table keys with separate
    // numbers, which FormatInts puts in after the lookup.
    for (const Game::stEvent& event : m_game.TakeEvents())
        switch (event.type)
        {
        case Game::EventType::Gold: m_board->RunEffectGold(event.seat, event.amount); break;
        case Game::EventType::Message: ShowMessage(FormatInts(Text(event.text.c_str()), event.values)); break;
        case Game::EventType::CardText: ShowMessage(FormatInts(Text(event.text.c_str()), event.values), 3.0f); break;
        case Game::EventType::Sound:
            if (const char* file = SoundFile(event.sound))
                PlayEffect(file);
            break;
        case Game::EventType::RestCount: m_board->RunEffectRestCounting(event.seat, event.amount); break;
        case Game::EventType::Forfeit: m_board->ShowTileEvent(event.tile, nullptr); break;
        case Game::EventType::Disaster:
            m_board->ShowTileEvent(event.tile, event.sound == Game::Sound::Typhoon ? MxMarbleLandRes::kFrameMlEventTyphoon
                                                                                   : MxMarbleLandRes::kFrameMlEventEarthquake);
            break;
        case Game::EventType::Bankrupt: m_board->RunBankrupt(event.seat); break;
        case Game::EventType::Toll:
            ShowMessage(std::string(Text("ID_PASSAGE_COST")) + " : " + std::to_string(event.amount));
            break;
        }
}

void MxMarbleLandScene::Renew()
{
    m_board->RenewTiles(m_game);
    m_board->RenewSeats(m_game);
}

// Redraws the offered nation with the villages and cities chosen so far. It does nothing if the
// offer tile has no nation card.
void MxMarbleLandScene::RenewOpenNation()
{
    const MxMarbleLandRule::stNationCard* card = m_game.GetRule().GetNationCardFromTile(m_game.GetOfferTile());
    if (card)
        m_cards->RenewNationText(*card, "", m_game.GetPendingVillages(), m_game.GetPendingCities());
}

// Events and board come before the switch because several cases lead back into Run, at once
// (FinishNow, Fly) or after a delay. This way the effects of one step appear before those of the
// next.
void MxMarbleLandScene::Run(const Game::stStep& step)
{
    ShowEvents();
    Renew();
    MxMarbleLandRule& rule = m_game.GetRule();
    switch (step.next)
    {
    case Game::Next::None: break;
    case Game::Next::Stay: RenewOpenNation(); break;
    case Game::Next::FinishNow: FinishTurn(); break;
    case Game::Next::Finish: ScheduleDelayed(1.0f, [this] { FinishTurn(); }); break;
    case Game::Next::Walk:
        m_board->SetFigureWalking(step.seat, true);
        PlayerJumoMove(step.seat);
        break;
    case Game::Next::OfferBuy:
    case Game::Next::OfferBuild:
        if (const MxMarbleLandRule::stNationCard* card = rule.GetNationCardFromTile(step.tile))
            m_cards->ShowNation(*card,
                                step.next == Game::Next::OfferBuy ? MxMarbleLandCardView::Mode::Buy
                                                                  : MxMarbleLandCardView::Mode::Build,
                                m_game.IsBuildSeason(), "", step.tile);
        break;
    case Game::Next::AskFreePass: AskFreePass(step); break;
    case Game::Next::Question:
    {
        // Copied because `step` is only a reference, and the object behind it may be gone when the
        // callback runs two seconds later.
        const int card = step.card;
        m_cards->ShowQuestion(*rule.GetCard(card), m_game.GetSeat(step.seat).tile);
        ScheduleDelayed(2.0f, [this, card] {
            m_cards->FadeQuestion();
            Run(m_game.PlayQuestion(card));
        });
        break;
    }
    // Ride and Move differ only in their animation: one second without stopping first, or half a
    // second with it. Both end in LandAfterMove.
    case Game::Next::Ride: MoveThenLand(step, 1.0f, false); break;
    case Game::Next::Move: MoveThenLand(step, 0.5f, true); break;
    // The tiles blink while a flying player chooses, so blinking ends here. No movement is
    // animated, and landing follows at once.
    case Game::Next::Fly:
        m_board->MarbleBlink(m_game, false);
        LandAfterMove(step.seat);
        break;
    case Game::Next::ComputerNation:
        // Shows the card for 1.5 seconds without buying or building choices; FinishTurn then hides
        // it.
        if (const MxMarbleLandRule::stNationCard* card = rule.GetNationCardFromTile(step.tile))
            m_cards->ShowNation(*card, MxMarbleLandCardView::Mode::Inspect, m_game.IsBuildSeason(), "", step.tile);
        ScheduleDelayed(1.5f, [this] { FinishTurn(); });
        break;
    case Game::Next::NextTurn:
    case Game::Next::GameOver:
        m_board->RenewRank(m_game.GetRanking());
        TurnFinish(step.again);
        break;
    }
}

void MxMarbleLandScene::MoveThenLand(const Game::stStep& step, float seconds, bool stopFirst)
{
    // The seat is copied for the callback, which may outlive the step.
    const int seat = step.seat;
    m_board->RunMove(seat, step.tile, seconds, stopFirst, [this, seat] { LandAfterMove(seat); });
}

void MxMarbleLandScene::LandAfterMove(int seat)
{
    const Game::stSeat& s = m_game.GetSeat(seat);
    m_board->FaceFigure(seat, s.tile);
    // Both tiles are rearranged: the one left behind, where the remaining figures may need new
    // places, and the one reached.
    m_board->SetArrangePlayers(m_game, s.prevTile);
    m_board->SetArrangePlayers(m_game, s.tile);
    Run(m_game.Land());
}

// --- the turn

void MxMarbleLandScene::StartGame(const std::vector<int>& values)
{
    m_cards->HideAll();
    m_forceDice = -1;
    m_gaugeShown = false;
    m_game.Start(values.data());
    // Discards the events queued by the start, so they are not played over the new board.
    m_game.TakeEvents();
    m_board->ResetSeats(m_game);
    m_board->RenewRank(m_game.GetRanking());
    m_board->GetFlag(0)->setPosition(GetVisibleCenter() - eng::Vec2(440, 0));
    NextTurnEvent(true);
    ShowMessage(Text("ID_MARBLE_LAND_START_INFO"), 1.0f);
}

void MxMarbleLandScene::OnTurnAnnounced(int seat, bool /*newTurn*/)
{
    // Only a seat with a pending flight needs more than the usual announcement: it has to pick a
    // tile instead of throwing.
    if (!m_game.GetSeat(seat).airplane)
        return;
    m_board->MarbleBlink(m_game, true);
    ShowMessage(Text("ID_STR_SELECT_NATION"));
}

void MxMarbleLandScene::DoComputerTurn(int seat)
{
    // Ignores a call for a seat that does not have the turn, or one that comes after the game has
    // ended.
    if (seat != m_game.GetTurnSeat() || m_game.IsGameOver())
        return;
    SetPhase(ePhase::PHASE_ANIMATING);
    if (m_game.GetSeat(seat).airplane)
    {
        // A pending flight takes the place of the throw, so the gauge and the dice are skipped.
        EventClickedMarbleFromAirplane(m_game.GetComputerAirplaneTile());
        return;
    }
    if (!m_game.BeginThrow())
        return;
    // The computer gets a random gauge value. DiceThrowBegin then reads the gauge in the same way
    // as for a person.
    m_board->ShowGauge(GetVisibleCenter(), false, static_cast<float>(MxRandomMgr::GetInstance()->GetValue(1, 99)));
    DiceThrowBegin();
}

void MxMarbleLandScene::FinishTurn()
{
    // Read before Finish, which may pass the turn on, so that the tile rearranged below is that of
    // the player who just played.
    const int seat = m_game.GetTurnSeat();
    m_cards->HideAll();
    const Game::stStep step = m_game.Finish();
    if (seat >= 0)
        m_board->SetArrangePlayers(m_game, m_game.GetSeat(seat).tile);
    Run(step);
}

void MxMarbleLandScene::OnGameOverChanged(bool over)
{
    // Leaving the game-over state needs nothing here; StartGame and LoadGame set up the board
    // themselves.
    if (!over)
        return;
    m_board->HideFlags();
    PlayEffect(kVictory);
    ShowMessage(Text("ID_STR_GAME_OVER"));
}

void MxMarbleLandScene::OnGamePaused(bool paused)
{
    if (paused)
        m_board->PauseMotion();
    else
        m_board->ResumeMotion();
}

// --- touches and keys

bool MxMarbleLandScene::IsPersonTurn() const
{
    // A person may throw while the turn flag still slides, as the game always allowed.
    const int seat = m_game.GetTurnSeat();
    return seat >= 0 && !m_game.IsComputer(seat) && !m_game.IsGameOver() &&
           (CanPersonAct() || GetPhase() == ePhase::PHASE_ANNOUNCING);
}

bool MxMarbleLandScene::OnTurnFlagArrived(int seat)
{
    // A person who threw during the slide already plays this turn.
    return m_game.GetSeat(seat).acting;
}

bool MxMarbleLandScene::CanThrow() const
{
    const int seat = m_game.GetTurnSeat();
    if (!IsPersonTurn())
        return false;
    // A player already acting cannot throw twice, one with a pending flight must choose a tile,
    // and an open card has to be closed first.
    const Game::stSeat& s = m_game.GetSeat(seat);
    return !s.acting && !s.airplane && !IsViewCard();
}

bool MxMarbleLandScene::OnTouchBegan(const eng::Vec2& at)
{
    // A press on a tile is left to OnTouchEnded. Elsewhere it opens the gauge if the player may
    // throw and no gauge is up yet. Every path returns true.
    if (MxMarbleLandBoardView::GetTileIndex(at) >= 0 || !CanThrow() || m_gaugeShown || !m_board->HasGauge())
        return true;
    m_board->SetDiceVisible(false);
    m_gaugeShown = true;
    m_board->ShowGauge(at, true, 0.0f);
    return true;
}

void MxMarbleLandScene::OnTouchEnded(const eng::Vec2& at)
{
    const int seat = m_game.GetTurnSeat();
    if (seat < 0 || IsDialogOpen() || IsGamePaused())
        return;
    const int tile = MxMarbleLandBoardView::GetTileIndex(at);
    // With the gauge open, a release over a tile still counts as a throw, because the press began
    // outside the tiles.
    if (tile >= 0 && !m_gaugeShown)
    {
        // Taps are ignored during an offer, since EventClickedMarble would hide the card the
        // player has yet to answer.
        if (m_cards->IsOffer())
            return;
        const Game::stSeat& s = m_game.GetSeat(seat);
        if (s.airplane && IsPersonTurn() && !s.acting)
            EventClickedMarbleFromAirplane(tile);
        else
            EventClickedMarble(tile);
        return;
    }
    if (!m_gaugeShown)
        return;
    // Cleared before the tests, so a refused throw does not block the next press. CanThrow is
    // asked again because things may have changed while the finger was down.
    m_gaugeShown = false;
    if (!CanThrow() || !m_game.BeginThrow())
        return;
    SetPhase(ePhase::PHASE_ANIMATING);
    // The gauge must stand still before DiceThrowBegin reads its value.
    m_board->StopGauge();
    DiceThrowBegin();
}

void MxMarbleLandScene::OnKeyReleased(eng::KeyCode key)
{
    const int digit = eng::digitOfKey(key);
    if (digit >= 0 && digit <= 9)
    {
        // Only remembered here; the next DiceThrowBegin uses it, whoever throws. Key 7 selects the
        // pair {2, 5}, which is faces 3 and 6 and a total of 9.
        m_forceDice = digit;
        return;
    }
    MxPartyScene::OnKeyReleased(key);
}

void MxMarbleLandScene::EventClickedMarble(int tile)
{
    m_cards->HideAll();
    if (const MxMarbleLandRule::stNationCard* card = m_game.GetRule().GetNationCardFromTile(tile))
        m_cards->PopNation(*card, Text("ID_NATION_COST_INFO"));
}

void MxMarbleLandScene::EventClickedMarbleFromAirplane(int tile)
{
    const Game::stStep step = m_game.FlyTo(tile);
    // None means that the tile was not accepted; the phase stays as it is and the player can pick
    // again.
    if (step.next == Game::Next::None)
        return;
    SetPhase(ePhase::PHASE_ANIMATING);
    Run(step);
}

// --- throwing and walking

void MxMarbleLandScene::DiceThrowBegin()
{
    const int seat = m_game.GetTurnSeat();
    if (seat < 0)
        return;
    PlayEffect(kDiceThrow);
    m_cards->HideAll();
    const float gauge = m_board->GetGaugePercentage();
    if (m_forceDice >= 0)
    {
        m_game.SetDice(g_ForceSelDiceIndex[m_forceDice][0], g_ForceSelDiceIndex[m_forceDice][1]);
        // A forced pair is good for one throw only.
        m_forceDice = -1;
    }
    else
        m_game.DrawDice(static_cast<int>(gauge));
    // Read back from the game, so the animation shows the same faces for forced and drawn dice.
    const int faces[2] = {m_game.GetDiceFace(0), m_game.GetDiceFace(1)};
    m_board->RunDiceThrow(seat, faces, gauge);
    m_board->FadeGauge();
    // The result is applied a second later, when DiceThrowEnd checks again that someone has the
    // turn.
    ScheduleDelayed(1.0f, [this] { DiceThrowEnd(); });
}

void MxMarbleLandScene::DiceThrowEnd()
{
    if (m_game.GetTurnSeat() < 0)
        return;
    PlayEffect(kDiceEnd);
    Run(m_game.StartMove());
}

// Makes one hop per call and is called again at the end of that hop. When the game reports no
// steps left, the figure stops walking and AfterWalk decides what comes next.
void MxMarbleLandScene::PlayerJumoMove(int seat)
{
    const Game::stSeat& s = m_game.GetSeat(seat);
    if (s.steps <= 0)
    {
        m_board->FaceFigure(seat, s.tile);
        m_board->SetFigureWalking(seat, false);
        m_board->SetArrangePlayers(m_game, s.tile);
        Run(m_game.AfterWalk());
        return;
    }
    // The target is fetched before Hop changes the seat, and the callback keeps it for the arrival
    // effect.
    const int next = m_game.GetNextHopTile(seat);
    m_board->RunHop(seat, next, [this, seat, next] {
        // The game moves the seat only when the figure has arrived, so events from this hop appear
        // at the right moment.
        m_game.Hop(seat);
        m_board->RunHopArrival(next);
        PlayEffect(kJump);
        ShowEvents();
        Renew();
        PlayerJumoMove(seat);
    });
}

// --- the nation card and the free pass

void MxMarbleLandScene::AskFreePass(const Game::stStep& step)
{
    const MxMarbleLandRule::stNationCard* card = m_game.GetRule().GetNationCardFromTile(step.tile);
    if (!card)
        return;
    stMsgConfig config;
    config.title = Text(MxMarbleLandRes::kFrameMlFree1);
    char body[512];
    std::snprintf(body, sizeof body, "%s : %d Gold\n %s", Text("ID_PASSAGE_COST"), step.toll,
                  Text("ID_STR_FREE_CARD_IS_USE"));
    config.text = body;
    config.size = eng::Size(384, 192);
    config.buttons = MxMessageBox::BUTTON_OK | MxMessageBox::BUTTON_NO;
    config.parent = this;
    char command[160];
    // The answer carries seat and nation, so the game can tell which question it belongs to. With
    // a one-digit seat and a name of 127 bytes the command takes 142 characters, which fits the
    // buffer.
    std::snprintf(command, sizeof command, "used_free_ok,%d,%s", step.seat, card->name.c_str());
    config.okCommand = command;
    std::snprintf(command, sizeof command, "used_free_no,%d,%s", step.seat, card->name.c_str());
    config.noCommand = command;
    // If the dialog cannot be opened, the answer is no; otherwise the turn would wait for a reply
    // that never comes.
    if (!OpenDialog(MxMessageBox::create(config), true))
        Run(m_game.AnswerFreePass(false, step.seat, card->name));
}

void MxMarbleLandScene::OnFreePassAnswer(bool use, int seat, const std::string& nation)
{
    Run(m_game.AnswerFreePass(use, seat, nation));
}

void MxMarbleLandScene::DoCardPurchase()
{
    Run(m_game.Purchase());
}

void MxMarbleLandScene::DoCardPurchaseVillage()
{
    // The card is redrawn only if the game accepts the village, but events are shown in both
    // cases, so a message queued on refusal is seen too.
    if (m_game.AddPendingVillage())
        RenewOpenNation();
    ShowEvents();
}

void MxMarbleLandScene::DoCardPurchaseCity()
{
    if (m_game.AddPendingCity())
        RenewOpenNation();
    ShowEvents();
}

void MxMarbleLandScene::DoCardCancel()
{
    Run(m_game.Demolish());
}

void MxMarbleLandScene::DoCardClose()
{
    // Hidden first, because the step from CloseOffer may open another card. A card opened just for
    // reading has no offer behind it, and closing it must not advance the turn.
    m_cards->HideAll();
    if (m_game.GetOffer() != Game::OfferMode::None)
        Run(m_game.CloseOffer());
}

// --- saved games

void MxMarbleLandScene::OnSaveLoadOpened(bool /*save*/)
{
    m_board->SetDiceVisible(false);
}

void MxMarbleLandScene::OnSaveLoadClosed()
{
    m_board->SetDiceVisible(true);
}

bool MxMarbleLandScene::WriteGame(MxSaveData& data) const
{
    m_game.Save(data);
    // The clock belongs to the scene, so its text is added next to the keys the game writes.
    data.SetText("time", GetClockText());
    return true;
}

bool MxMarbleLandScene::CheckGame(const MxSaveData& data, std::string& error) const
{
    // Loads into a copy, so the running game is unchanged whether the data is good or not.
    MxMarbleLandGame staged = m_game;
    return staged.Load(data, error);
}

bool MxMarbleLandScene::LoadGame(const MxSaveData& data, std::string& error)
{
    // A failed load returns before the cards, gauge, turn cycle or board have been touched.
    if (!m_game.Load(data, error))
        return false;
    m_game.TakeEvents();
    m_cards->HideAll();
    m_gaugeShown = false;
    m_board->StopGauge();
    // The base class keeps its own turn cycle beside the game's order. It is refilled from the
    // loaded game, players first and then the turn, so that both name the same seat.
    MxTurnCycle& cycle = EditCycle();
    cycle.Clear();
    for (const auto& entry : m_game.GetOrder().GetPlayers())
        cycle.AddPlayer(entry.first, entry.second);
    cycle.SetTurn(m_game.GetTurn());
    // Cleared first, so an earlier finished game does not carry over; a loaded game that is
    // already over sets it again and announces no turn.
    SetGameOver(false);
    m_board->ResetSeats(m_game);
    m_board->RenewRank(m_game.GetRanking());
    if (m_game.IsGameOver())
        SetGameOver(true);
    else
        NextTurnEvent(true);
    return true;
}

void MxMarbleLandScene::ExecuteSave(const std::string& fileName, int slot)
{
    // Brings back the dice hidden by OnSaveLoadOpened before the base class does the saving;
    // ExecuteLoad does the same.
    m_board->SetDiceVisible(true);
    MxGameScene::ExecuteSave(fileName, slot);
}

void MxMarbleLandScene::ExecuteLoad(const std::string& fileName, int slot)
{
    m_board->SetDiceVisible(true);
    MxGameScene::ExecuteLoad(fileName, slot);
}
