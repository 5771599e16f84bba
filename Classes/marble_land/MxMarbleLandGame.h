#pragma once

#include "core/MxTurnOrder.h"
#include "marble_land/MxMarbleLandRule.h"

#include <string>
#include <vector>

class MxSaveData;

// A game of Marble Land in play, apart from the screen: the board, the seats with their money,
// rests, trips and bankruptcy, the fund, the build season and the turn order. Every action
// applies the landing rules at once and leaves what a player should see as events; the scene
// takes them (TakeEvents) and only animates them, then asks for the next step.
class MxMarbleLandGame
{
public:
    enum : int
    {
        SEAT_COUNT = MARBLE_SEAT_COUNT,
        STATE_NONE = MxTurnOrder::STATE_NONE,
        STATE_PERSON = MxTurnOrder::STATE_PLAY,
        STATE_COMPUTER = MxTurnOrder::STATE_CPU,
        START_GOLD_BASE = 500,
        START_GOLD_STEP = 100,
        START_GOLD_STEPS = 5,
        MAX_SKIP = 4,
    };

    struct stSeat
    {
        int gold = 0;      // below 0 only inside an action, before the debt is settled
        int property = 0;  // cached value of the seat's nations
        int tile = 0;
        int prevTile = 0;
        int steps = 0;     // hops still to walk
        int rest = 0;      // turns still to wait
        bool acting = false;
        bool airplane = false;     // flies on its next turn
        bool injured = false;
        bool freeAirplane = false; // the next airport landing costs nothing
        bool bankrupt = false;

        bool IsSleeping() const { return rest > 0 && !injured && !bankrupt; }
        bool IsInjured() const { return injured && !bankrupt; }
    };

    enum class EventType
    {
        Gold,      // seat, amount: the gold label floats the change
        Message,   // text (string ID), values; shown 2 s
        CardText,  // text (string ID), values; a question card's message, shown 3 s
        Sound,     // sound
        RestCount, // seat, amount: turns still to rest
        Forfeit,   // tile: a nation lost by debt or a half sale
        Disaster,  // tile, sound kind tells earthquake or typhoon
        Bankrupt,  // seat
        Toll,      // seat paid amount to the nation's owner
    };

    enum class Sound
    {
        None,
        Coin,
        Seagull,
        Airplane,
        Train,
        Question,
        Ambulance,
        Alert,
        Bomb,
        Earthquake, // only as the kind of a Disaster event
        Typhoon,
    };

    struct stEvent
    {
        EventType type = EventType::Message;
        int seat = -1;
        int amount = 0;
        int tile = -1;
        Sound sound = Sound::None;
        std::string text;
        std::vector<int> values;
    };

    // What the scene does after an action.
    enum class Next
    {
        None,         // nothing happened (refused, or nobody on turn)
        Stay,         // the open card stays open
        FinishNow,    // Finish at once
        Finish,       // Finish after the messages had a moment (1 s)
        Walk,         // hop GetSeat(seat).steps tiles, calling Hop at each arrival, then AfterWalk
        OfferBuy,     // a person may buy the open nation (GetOffer)
        OfferBuild,   // a person may build on the open nation
        AskFreePass,  // a person chooses whether to spend a free pass; toll and nation given
        Question,     // the card is shown; PlayQuestion(card) 2 s later
        Ride,         // the train takes the figure to tile (1 s), then Land
        Move,         // a card moves the figure to tile (0.5 s), then Land
        Fly,          // the airplane trip: the figure is placed on tile at once, then Land
        ComputerNation, // the computer has decided on the nation; its card shows, then Finish (1.5 s)
        NextTurn,     // after Finish: announce the seat on turn
        GameOver,     // after Finish: one solvent seat is left
    };

    struct stStep
    {
        Next next = Next::None;
        int seat = -1;
        int tile = -1;
        int card = -1;
        int toll = 0;
        bool again = false; // NextTurn: the same seat throws again
    };

    enum class OfferMode
    {
        None,
        Buy,
        Build,
    };

    MxMarbleLandGame();

    // A new board (when the scene opens) and a new game on it.
    void NewBoard();
    // states[0..3]: seat states, states[4]: start gold step (0..5 for 500..1000). The board and
    // its prices stay; ownership, buildings, held cards and the turn are cleared. The fund stays.
    void Start(const int* states);

    // Turn order.
    const MxTurnOrder& GetOrder() const { return m_order; }
    int GetTurnSeat() const { return m_order.GetNowTurnPlayerIndex(); }
    std::vector<int> GetSeats() const { return m_order.GetSeats(); }
    unsigned int GetTurn() const { return m_order.GetTurn(); }
    bool IsEmpty() const { return m_order.IsEmpty(); }
    bool IsActive(int seat) const { return m_order.HasPlayer(seat); }
    bool IsComputer(int seat) const { return m_order.IsComputer(seat); }
    bool IsGameOver() const;
    // Gold plus the value of the seat's nations.
    int GetFortune(int seat) const;

    // A throw: the faces (0..5) drawn from the gauge, or fixed.
    void SetDice(int face0, int face1);
    void DrawDice(int gauge);
    int GetDiceFace(int die) const { return m_dice[die == 0 ? 0 : 1]; }
    bool IsDoubles() const { return m_doubles; }
    // After the dice settle: rests, then Walk (or Finish).
    stStep StartMove();
    // One hop onto the next tile (start bonus on tile 0).
    void Hop(int seat);
    int GetNextHopTile(int seat) const;
    // After the last hop: doubles skip the landing rule.
    stStep AfterWalk();
    // The landing rule of the tile the seat on turn stands on.
    stStep Land();
    stStep PlayQuestion(int card);
    // The airplane trip: only a nation tile is accepted (Next::None otherwise).
    stStep FlyTo(int tile);
    int GetComputerAirplaneTile();
    // Sets the seat on turn acting for a throw; false when no seat may throw now.
    bool BeginThrow();

    // The open nation of a person.
    OfferMode GetOffer() const { return m_offer; }
    int GetOfferTile() const { return m_offerTile; }
    int GetPendingVillages() const { return m_pendingVillages; }
    int GetPendingCities() const { return m_pendingCities; }
    stStep Purchase();
    bool AddPendingVillage();
    bool AddPendingCity();
    stStep Demolish();
    stStep CloseOffer();
    // The answer of the free-pass question.
    stStep AnswerFreePass(bool use, int seat, const std::string& nation);

    // Turn finish: the next seat, the same seat again after doubles, or the game's end.
    stStep Finish();

    // Train destinations drawn anew.
    void RenewTrainRoad();
    int GetTrainRoad(int station) const;

    // Saved keys (all but "time"). Load validates the whole file into a staging copy and only
    // then replaces the game; false with `error` set leaves the game as it was.
    void Save(MxSaveData& data) const;
    bool Load(const MxSaveData& data, std::string& error);

    // Money is conserved apart from the bank's flows, caches and owners agree, no seat stays
    // in debt; `why` says what broke.
    bool CheckInvariant(std::string* why) const;

    std::vector<stEvent> TakeEvents();
    const std::vector<stEvent>& GetEvents() const { return m_events; }

    const stSeat& GetSeat(int seat) const;
    MxMarbleLandRule& GetRule() { return m_rule; }
    const MxMarbleLandRule& GetRule() const { return m_rule; }
    int GetFund() const { return m_fund; }
    bool IsBuildSeason() const { return m_season; }
    // The seats sorted by fortune, largest first, with their fortunes.
    std::vector<std::pair<int, int>> GetRanking() const;

private:
    friend class MxMarbleLandSavedGame;

    stSeat* TurnSeat();
    bool IsSeat(int seat) const { return seat >= 0 && seat < SEAT_COUNT; }
    void ClearBoardState();
    void ResetLedger();
    void DebugCheck() const;

    void Push(EventType type, int seat, int amount);
    void Say(const char* text, std::vector<int> values = {});
    void SayCard(const char* text, std::vector<int> values = {});
    void Play(Sound sound);

    // Gold from or to the bank; the seat's debt and bankruptcy follow.
    void BankPays(int seat, int amount);
    // Gold between a seat and the fund.
    void FundTakes(int seat, int amount);
    // A facility or toll fee: to the owner when owned, else to the bank.
    void PayFee(int seat, int owner, int fee);
    void PayToll(int seat, MxMarbleLandRule::stNationCard* card);
    void SetPlayerProperty(int seat, bool quiet);
    void SetBankrupt(int seat);
    void CheckBuildSeason();
    void Hold(int seat, int card);
    void ReleaseCard(MxMarbleLandRule::stCard* card);

    stStep LandIsland(int seat);
    stStep LandAirport(int seat);
    stStep LandTrain(int seat);
    stStep LandNation(int seat);
    stStep LandNationComputer(int seat);
    stStep MoveTo(int seat, int tile);
    stStep BuyFacility(int seat, int card);
    stStep Disaster(Sound kind);
    stStep Step(Next next, int seat = -1);

    // After a load: property caches, bankrupt seats, train roads, the ledger.
    void AfterLoad();

    MxMarbleLandRule m_rule;
    stSeat m_seat[SEAT_COUNT];
    MxTurnOrder m_order{SEAT_COUNT, MAX_SKIP};
    int m_fund = 0;
    bool m_season = false;
    int m_dice[2] = {0, 1};
    bool m_doubles = false;
    int m_trainRoad[MARBLE_TRAIN_COUNT] = {-1, -1, -1, -1};
    OfferMode m_offer = OfferMode::None;
    int m_offerTile = -1;
    int m_pendingVillages = 0;
    int m_pendingCities = 0;
    // Money in the seats and the fund at the last reset, and what the bank paid out since
    // (negative when it took in more).
    long long m_baseMoney = 0;
    long long m_bankNet = 0;
    std::vector<stEvent> m_events;
};
