#include "marble_land/MxMarbleLandGame.h"

#include "marble_land/MxMarbleLandSavedGame.h"

#include <algorithm>
#include <cassert>

namespace {

bool IsTrainCode(int code)
{
    return code >= MARBLE_TRAIN1 && code <= MARBLE_TRAIN4;
}

uint8_t OwnerOf(int seat)
{
    return static_cast<uint8_t>(seat + 1);
}

} // namespace

MxMarbleLandGame::MxMarbleLandGame()
{
    ResetLedger();
}

void MxMarbleLandGame::NewBoard()
{
    m_rule.Reset();
}

void MxMarbleLandGame::Start(const int* states)
{
    const int step = states ? std::max(0, std::min(static_cast<int>(START_GOLD_STEPS), states[SEAT_COUNT])) : 0;
    const int gold = START_GOLD_BASE + START_GOLD_STEP * step;
    m_order.SetStartPlayers(states, SEAT_COUNT);
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        m_seat[seat] = stSeat();
        m_seat[seat].gold = IsActive(seat) ? gold : 0;
    }
    ClearBoardState();
    m_events.clear();
    for (int seat : GetSeats())
        SetPlayerProperty(seat, true);
    RenewTrainRoad();
    ResetLedger();
    DebugCheck();
}

void MxMarbleLandGame::ClearBoardState()
{
    m_rule.ClearMarble();
    m_rule.ClearCard();
    m_season = false;
    m_doubles = false;
    m_offer = OfferMode::None;
    m_offerTile = -1;
    m_pendingVillages = m_pendingCities = 0;
}

void MxMarbleLandGame::ResetLedger()
{
    m_baseMoney = m_fund;
    for (const stSeat& s : m_seat)
        m_baseMoney += s.gold;
    m_bankNet = 0;
}

// --- turn order

MxMarbleLandGame::stSeat* MxMarbleLandGame::TurnSeat()
{
    const int seat = GetTurnSeat();
    return seat < 0 ? nullptr : &m_seat[seat];
}

const MxMarbleLandGame::stSeat& MxMarbleLandGame::GetSeat(int seat) const
{
    static const stSeat none;
    return IsSeat(seat) ? m_seat[seat] : none;
}

int MxMarbleLandGame::GetFortune(int seat) const
{
    if (!IsSeat(seat))
        return 0;
    return m_seat[seat].gold + m_rule.GetPlayerNationProperty(seat);
}

bool MxMarbleLandGame::IsGameOver() const
{
    const std::vector<int> seats = GetSeats();
    if (seats.empty())
        return false;
    std::vector<int> fortunes;
    for (int seat : seats)
        fortunes.push_back(GetFortune(seat));
    return MxMarbleLandRule::IsGameOver(fortunes);
}

std::vector<std::pair<int, int>> MxMarbleLandGame::GetRanking() const
{
    std::vector<std::pair<int, int>> order;
    for (int seat : GetSeats())
        order.emplace_back(seat, GetFortune(seat));
    std::stable_sort(order.begin(), order.end(), MxMarbleLandRule::CompareProperty);
    return order;
}

// --- events

std::vector<MxMarbleLandGame::stEvent> MxMarbleLandGame::TakeEvents()
{
    std::vector<stEvent> events;
    events.swap(m_events);
    return events;
}

void MxMarbleLandGame::Push(EventType type, int seat, int amount)
{
    stEvent event;
    event.type = type;
    event.seat = seat;
    event.amount = amount;
    m_events.push_back(std::move(event));
}

void MxMarbleLandGame::Say(const char* text, std::vector<int> values)
{
    stEvent event;
    event.type = EventType::Message;
    event.text = text;
    event.values = std::move(values);
    m_events.push_back(std::move(event));
}

void MxMarbleLandGame::SayCard(const char* text, std::vector<int> values)
{
    Say(text, std::move(values));
    m_events.back().type = EventType::CardText;
}

void MxMarbleLandGame::Play(Sound sound)
{
    stEvent event;
    event.type = EventType::Sound;
    event.sound = sound;
    m_events.push_back(std::move(event));
}

MxMarbleLandGame::stStep MxMarbleLandGame::Step(Next next, int seat)
{
    stStep step;
    step.next = next;
    step.seat = seat;
    DebugCheck();
    return step;
}

// --- money

void MxMarbleLandGame::BankPays(int seat, int amount)
{
    if (!IsSeat(seat) || amount == 0)
        return;
    m_bankNet += amount;
    m_seat[seat].gold += amount;
    Push(EventType::Gold, seat, amount);
    SetPlayerProperty(seat, false);
}

void MxMarbleLandGame::FundTakes(int seat, int amount)
{
    if (!IsSeat(seat) || amount == 0)
        return;
    m_fund += amount;
    m_seat[seat].gold -= amount;
    Push(EventType::Gold, seat, -amount);
    SetPlayerProperty(seat, false);
}

void MxMarbleLandGame::PayFee(int seat, int owner, int fee)
{
    if (fee <= 0)
        return;
    if (owner >= 1 && owner <= SEAT_COUNT)
    {
        m_seat[owner - 1].gold += fee;
        Push(EventType::Gold, owner - 1, fee);
        SetPlayerProperty(owner - 1, false);
        m_bankNet += fee; // the bank's side below is a transfer here
    }
    BankPays(seat, -fee);
}

void MxMarbleLandGame::PayToll(int seat, MxMarbleLandRule::stNationCard* card)
{
    if (!card || card->owner < 1 || card->owner > SEAT_COUNT)
        return;
    const int owner = card->owner - 1;
    const int paid = m_rule.ConsumePassCost(seat, card, m_seat[seat].gold, m_seat[owner].gold);
    Push(EventType::Toll, seat, paid);
    Push(EventType::Gold, seat, -paid);
    Push(EventType::Gold, owner, paid);
    SetPlayerProperty(seat, false);
    SetPlayerProperty(owner, false);
}

void MxMarbleLandGame::SetPlayerProperty(int seat, bool quiet)
{
    if (!IsSeat(seat))
        return;
    stSeat& s = m_seat[seat];
    if (!quiet)
    {
        const int before = m_rule.GetPlayerNationProperty(seat);
        const std::vector<int> forfeited = m_rule.SettleDebt(seat, s.gold);
        m_bankNet += before - m_rule.GetPlayerNationProperty(seat);
        for (int tile : forfeited)
        {
            stEvent event;
            event.type = EventType::Forfeit;
            event.seat = seat;
            event.tile = tile;
            m_events.push_back(std::move(event));
        }
        if (!s.bankrupt && IsActive(seat) && m_rule.IsBankrupt(seat, s.gold))
            SetBankrupt(seat);
    }
    s.property = m_rule.GetPlayerNationProperty(seat);
    CheckBuildSeason();
}

void MxMarbleLandGame::SetBankrupt(int seat)
{
    stSeat& s = m_seat[seat];
    m_bankNet -= s.gold; // the debt left is written off
    s.gold = 0;
    s.bankrupt = true;
    m_rule.ReleasePlayer(seat);
    Push(EventType::Bankrupt, seat, 0);
    Play(Sound::Bomb);
}

void MxMarbleLandGame::CheckBuildSeason()
{
    if (m_season || !m_rule.IsAllNationOwned())
        return;
    m_season = true;
    Say("ID_STR_BUILD_SEASON");
}

void MxMarbleLandGame::Hold(int seat, int card)
{
    if (MxMarbleLandRule::stCard* held = m_rule.GetCard(card))
        held->holder = OwnerOf(seat);
}

void MxMarbleLandGame::ReleaseCard(MxMarbleLandRule::stCard* card)
{
    if (card)
        card->holder = 0;
}

// --- throwing and walking

bool MxMarbleLandGame::BeginThrow()
{
    stSeat* s = TurnSeat();
    if (!s || s->acting || s->airplane || IsGameOver())
        return false;
    s->acting = true;
    return true;
}

void MxMarbleLandGame::SetDice(int face0, int face1)
{
    m_dice[0] = std::max(0, std::min(5, face0));
    m_dice[1] = std::max(0, std::min(5, face1));
}

void MxMarbleLandGame::DrawDice(int gauge)
{
    for (int& face : m_dice)
        face = MxMarbleLandRule::GetDiceFace(gauge);
}

MxMarbleLandGame::stStep MxMarbleLandGame::StartMove()
{
    const int seat = GetTurnSeat();
    if (seat < 0)
        return Step(Next::None);
    stSeat& s = m_seat[seat];
    m_doubles = m_dice[0] == m_dice[1];
    if (GetFortune(seat) <= 0)
    {
        m_doubles = false;
        return Step(Next::FinishNow, seat);
    }
    if (s.rest > 0)
    {
        if (!MxMarbleLandRule::CheckRestTurn(s.rest, m_doubles))
        {
            Push(EventType::RestCount, seat, s.rest);
            if (s.rest == 0)
                s.injured = false;
            m_doubles = false;
            return Step(Next::Finish, seat);
        }
        s.rest = 0;
    }
    s.injured = false;
    s.steps = m_dice[0] + 1 + m_dice[1] + 1;
    s.prevTile = s.tile;
    return Step(Next::Walk, seat);
}

int MxMarbleLandGame::GetNextHopTile(int seat) const
{
    return IsSeat(seat) ? MxMarbleLandRule::GetNextTile(m_seat[seat].tile, 1) : 0;
}

void MxMarbleLandGame::Hop(int seat)
{
    if (!IsSeat(seat) || m_seat[seat].steps <= 0)
        return;
    stSeat& s = m_seat[seat];
    s.tile = GetNextHopTile(seat);
    --s.steps;
    if (s.tile == MARBLE_TILE_START)
    {
        BankPays(seat, MARBLE_START_BONUS);
        Say("ID_STR_EVENT_START", {MARBLE_START_BONUS});
    }
    DebugCheck();
}

MxMarbleLandGame::stStep MxMarbleLandGame::AfterWalk()
{
    const int seat = GetTurnSeat();
    if (seat < 0)
        return Step(Next::None);
    if (m_doubles)
        return Step(Next::FinishNow, seat);
    return Land();
}

MxMarbleLandGame::stStep MxMarbleLandGame::FlyTo(int tile)
{
    const int seat = GetTurnSeat();
    const MxMarbleLandRule::stMarble* marble = m_rule.GetMarble(tile);
    if (seat < 0 || !marble || marble->code != MARBLE_NATION || !m_seat[seat].airplane)
        return Step(Next::None);
    stSeat& s = m_seat[seat];
    s.acting = true;
    s.airplane = false;
    m_doubles = false;
    s.prevTile = s.tile;
    s.tile = tile;
    stStep step = Step(Next::Fly, seat);
    step.tile = tile;
    return step;
}

int MxMarbleLandGame::GetComputerAirplaneTile()
{
    return m_rule.GetAiAirplaneMarble(GetTurnSeat());
}

// --- landing rules

MxMarbleLandGame::stStep MxMarbleLandGame::Land()
{
    const int seat = GetTurnSeat();
    if (seat < 0)
        return Step(Next::None);
    const MxMarbleLandRule::stMarble* marble = m_rule.GetMarble(m_seat[seat].tile);
    if (!marble)
        return Step(Next::FinishNow, seat);
    switch (marble->code)
    {
    case MARBLE_START: return Step(Next::FinishNow, seat);
    case MARBLE_ISLAND: return LandIsland(seat);
    case MARBLE_FUND:
        Say("ID_ML_CARD_CONTRIBUTION", {MARBLE_FUND_PAY});
        FundTakes(seat, MARBLE_FUND_PAY);
        return Step(Next::Finish, seat);
    case MARBLE_QUESTION:
    {
        Play(Sound::Question);
        const MxMarbleLandRule::stCard* card = m_rule.PopCard();
        if (!card)
            return Step(Next::FinishNow, seat);
        stStep step = Step(Next::Question, seat);
        step.card = card->index;
        return step;
    }
    case MARBLE_AIRPORT: return LandAirport(seat);
    case MARBLE_NATION: return IsComputer(seat) ? LandNationComputer(seat) : LandNation(seat);
    default: break;
    }
    if (IsTrainCode(marble->code))
        return LandTrain(seat);
    return Step(Next::FinishNow, seat);
}

MxMarbleLandGame::stStep MxMarbleLandGame::LandIsland(int seat)
{
    Play(Sound::Seagull);
    if (MxMarbleLandRule::stCard* escape = m_rule.GetOwnedEscapeCard(OwnerOf(seat)))
    {
        ReleaseCard(escape);
        Say("ID_STR_UESD_ISLAND_ESCAPE");
    }
    else
    {
        m_seat[seat].rest = MARBLE_ISLAND_REST;
        Say("ID_STR_EVENT_ISLAND", {MARBLE_ISLAND_REST});
    }
    return Step(Next::Finish, seat);
}

MxMarbleLandGame::stStep MxMarbleLandGame::LandAirport(int seat)
{
    stSeat& s = m_seat[seat];
    Play(Sound::Airplane);
    s.airplane = true;
    const MxMarbleLandRule::stMarble* airport = m_rule.GetMarble(MARBLE_TILE_AIRPORT);
    if (airport->owner != OwnerOf(seat))
    {
        PayFee(seat, airport->owner, m_rule.GetFacilityFee(seat, MARBLE_TILE_AIRPORT, s.freeAirplane));
        s.freeAirplane = false;
        Say("ID_STR_EVENT_AIRPORT", {MARBLE_START_BONUS});
    }
    return Step(Next::Finish, seat);
}

void MxMarbleLandGame::RenewTrainRoad()
{
    for (int station = 0; station < MARBLE_TRAIN_COUNT; ++station)
        m_trainRoad[station] = m_rule.GetTrainRoad(station);
}

int MxMarbleLandGame::GetTrainRoad(int station) const
{
    return station >= 0 && station < MARBLE_TRAIN_COUNT ? m_trainRoad[station] : -1;
}

MxMarbleLandGame::stStep MxMarbleLandGame::LandTrain(int seat)
{
    stSeat& s = m_seat[seat];
    Play(Sound::Train);
    RenewTrainRoad();
    const MxMarbleLandRule::stMarble* station = m_rule.GetMarble(s.tile);
    if (station->owner != OwnerOf(seat))
        PayFee(seat, station->owner, m_rule.GetFacilityFee(seat, s.tile, false));
    if (GetFortune(seat) <= 0)
        return Step(Next::Finish, seat);
    const int destination = m_trainRoad[station->code - MARBLE_TRAIN1];
    if (destination < 0)
        return Step(Next::Finish, seat);
    s.prevTile = s.tile;
    s.tile = destination;
    stStep step = Step(Next::Ride, seat);
    step.tile = destination;
    return step;
}

MxMarbleLandGame::stStep MxMarbleLandGame::LandNation(int seat)
{
    MxMarbleLandRule::stNationCard* card = m_rule.GetNationCardFromTile(m_seat[seat].tile);
    if (!card)
        return Step(Next::FinishNow, seat);
    if (card->owner == 0 || card->owner == OwnerOf(seat))
    {
        m_offer = card->owner == 0 ? OfferMode::Buy : OfferMode::Build;
        m_offerTile = card->tile;
        m_pendingVillages = m_pendingCities = 0;
        stStep step = Step(m_offer == OfferMode::Buy ? Next::OfferBuy : Next::OfferBuild, seat);
        step.tile = card->tile;
        return step;
    }
    if (m_rule.GetOwnedFreeCard(OwnerOf(seat)))
    {
        stStep step = Step(Next::AskFreePass, seat);
        step.tile = card->tile;
        step.toll = card->GetPassageCost();
        return step;
    }
    PayToll(seat, card);
    return Step(Next::Finish, seat);
}

MxMarbleLandGame::stStep MxMarbleLandGame::AnswerFreePass(bool use, int seat, const std::string& nation)
{
    if (seat < 0 || seat != GetTurnSeat())
        return Step(Next::None);
    MxMarbleLandRule::stNationCard* card = m_rule.GetNationCard(nation);
    MxMarbleLandRule::stCard* pass = m_rule.GetOwnedFreeCard(OwnerOf(seat));
    if (use && pass)
    {
        ReleaseCard(pass);
        Say("ID_STR_USED_FREE_CARD");
    }
    else if (card)
        PayToll(seat, card);
    return Step(Next::Finish, seat);
}

MxMarbleLandGame::stStep MxMarbleLandGame::LandNationComputer(int seat)
{
    stSeat& s = m_seat[seat];
    MxMarbleLandRule::stNationCard* card = m_rule.GetNationCardFromTile(s.tile);
    if (!card)
        return Step(Next::FinishNow, seat);
    if (card->owner != 0 && card->owner != OwnerOf(seat))
    {
        MxMarbleLandRule::stCard* pass = m_rule.GetOwnedFreeCard(OwnerOf(seat));
        if (pass && MxMarbleLandRule::IsAiUseFreeCard(s.gold, card->GetPassageCost()))
        {
            ReleaseCard(pass);
            Say("ID_STR_USED_FREE_CARD");
        }
        else
            PayToll(seat, card);
    }
    else if (card->owner == OwnerOf(seat))
    {
        const int before = s.gold;
        const int valueBefore = card->GetFullValue();
        const bool built = m_rule.AiBuildNation(seat, card, m_season, s.gold);
        m_bankNet += valueBefore - card->GetFullValue();
        if (built)
            Play(Sound::Coin);
        if (s.gold != before)
            Push(EventType::Gold, seat, s.gold - before);
        SetPlayerProperty(seat, false);
    }
    else if (s.gold >= card->landPrice)
    {
        const int before = s.gold;
        const int price = card->landPrice;
        if (m_rule.PurchaseNation(seat, card, s.gold))
        {
            m_bankNet -= price;
            Play(Sound::Coin);
        }
        if (s.gold != before)
            Push(EventType::Gold, seat, s.gold - before);
        SetPlayerProperty(seat, false);
    }
    stStep step = Step(Next::ComputerNation, seat);
    step.tile = card->tile;
    return step;
}

// --- the open nation

MxMarbleLandGame::stStep MxMarbleLandGame::Purchase()
{
    const int seat = GetTurnSeat();
    MxMarbleLandRule::stNationCard* card = m_rule.GetNationCardFromTile(m_offerTile);
    if (seat < 0 || !card || IsComputer(seat) || m_offer == OfferMode::None)
        return Step(Next::None);
    stSeat& s = m_seat[seat];
    const int before = s.gold;
    if (m_offer == OfferMode::Buy)
    {
        const int price = card->landPrice;
        if (!m_rule.PurchaseNation(seat, card, s.gold))
        {
            Say("ID_STR_LACK_GOLD");
            return Step(Next::Stay, seat);
        }
        m_bankNet -= price;
    }
    else
    {
        if (m_pendingCities + m_pendingVillages == 0)
            return CloseOffer();
        const int valueBefore = card->GetFullValue();
        if (!m_rule.PurchaseBuilding(seat, card, m_pendingVillages, m_pendingCities, m_season, s.gold))
        {
            Say("ID_STR_LACK_GOLD");
            return Step(Next::Stay, seat);
        }
        m_bankNet -= card->GetFullValue() - valueBefore;
    }
    Play(Sound::Coin);
    if (s.gold != before)
        Push(EventType::Gold, seat, s.gold - before);
    SetPlayerProperty(seat, false);
    m_offer = OfferMode::None;
    m_offerTile = -1;
    m_pendingVillages = m_pendingCities = 0;
    return Step(Next::FinishNow, seat);
}

bool MxMarbleLandGame::AddPendingVillage()
{
    const MxMarbleLandRule::stNationCard* card = m_rule.GetNationCardFromTile(m_offerTile);
    if (m_offer != OfferMode::Build || !card)
        return false;
    if (!MxMarbleLandRule::IsEnableBuild(card, m_pendingVillages, m_pendingCities))
    {
        Say("ID_STR_FULL_BUILD");
        return false;
    }
    ++m_pendingVillages;
    return true;
}

bool MxMarbleLandGame::AddPendingCity()
{
    const MxMarbleLandRule::stNationCard* card = m_rule.GetNationCardFromTile(m_offerTile);
    if (m_offer != OfferMode::Build || !card || !m_season)
        return false;
    if (!MxMarbleLandRule::IsEnableBuild(card, m_pendingVillages, m_pendingCities))
    {
        Say("ID_STR_FULL_BUILD");
        return false;
    }
    ++m_pendingCities;
    return true;
}

MxMarbleLandGame::stStep MxMarbleLandGame::Demolish()
{
    const int seat = GetTurnSeat();
    MxMarbleLandRule::stNationCard* card = m_rule.GetNationCardFromTile(m_offerTile);
    if (m_offer != OfferMode::Build || !card || seat < 0)
        return Step(Next::None);
    const int valueBefore = card->GetFullValue();
    const int refund = MxMarbleLandRule::DemolishBuilding(card);
    m_pendingVillages = m_pendingCities = 0;
    // The bank's side is what the buildings were worth; the refund must match it.
    m_bankNet += valueBefore - card->GetFullValue() - refund;
    BankPays(seat, refund);
    return Step(Next::Stay, seat);
}

MxMarbleLandGame::stStep MxMarbleLandGame::CloseOffer()
{
    const OfferMode mode = m_offer;
    m_offer = OfferMode::None;
    m_offerTile = -1;
    m_pendingVillages = m_pendingCities = 0;
    return Step(mode == OfferMode::None ? Next::Stay : Next::FinishNow, GetTurnSeat());
}

// --- question cards

MxMarbleLandGame::stStep MxMarbleLandGame::MoveTo(int seat, int tile)
{
    stSeat& s = m_seat[seat];
    s.prevTile = s.tile;
    s.tile = tile;
    stStep step = Step(Next::Move, seat);
    step.tile = tile;
    return step;
}

MxMarbleLandGame::stStep MxMarbleLandGame::BuyFacility(int seat, int card)
{
    stSeat& s = m_seat[seat];
    const int before = s.gold;
    const int price = card == ML_CARD_AIRPLANE ? MARBLE_AIRPLANE_CARD_PRICE : MARBLE_TRAIN_CARD_PRICE;
    if (!m_rule.PurchaseFacility(seat, m_rule.GetCard(card), s.gold))
    {
        Say("ID_STR_LACK_GOLD");
        return Step(Next::Finish, seat);
    }
    m_bankNet -= price;
    Play(Sound::Coin);
    if (s.gold != before)
        Push(EventType::Gold, seat, s.gold - before);
    SetPlayerProperty(seat, false);
    return Step(Next::Finish, seat);
}

MxMarbleLandGame::stStep MxMarbleLandGame::Disaster(Sound kind)
{
    Play(Sound::Alert);
    for (int tile : m_rule.ApplyDisaster())
    {
        stEvent event;
        event.type = EventType::Disaster;
        event.tile = tile;
        event.sound = kind;
        m_events.push_back(std::move(event));
    }
    for (int seat : GetSeats())
        SetPlayerProperty(seat, false);
    return Step(Next::Finish, GetTurnSeat());
}

MxMarbleLandGame::stStep MxMarbleLandGame::PlayQuestion(int card)
{
    const int seat = GetTurnSeat();
    if (seat < 0 || !m_rule.GetCard(card))
        return Step(Next::FinishNow);
    stSeat& s = m_seat[seat];
    switch (card)
    {
    case ML_CARD_ACCIDENT:
        SayCard("ID_ML_CARD_ACCIDENT", {MARBLE_ACCIDENT_PAY});
        Play(Sound::Ambulance);
        s.rest = MARBLE_ACCIDENT_REST;
        s.injured = true;
        BankPays(seat, -MARBLE_ACCIDENT_PAY);
        break;
    case ML_CARD_LOTTERY:
        SayCard("ID_ML_CARD_LOTTERY", {MARBLE_LOTTERY_GAIN});
        BankPays(seat, MARBLE_LOTTERY_GAIN);
        break;
    case ML_CARD_ESCAPE:
        SayCard("ID_ML_CARD_ESCAPE");
        Hold(seat, ML_CARD_ESCAPE);
        break;
    case ML_CARD_DRIFT: SayCard("ID_ML_CARD_DRIFT"); return MoveTo(seat, MARBLE_TILE_ISLAND);
    case ML_CARD_TRAVEL: SayCard("ID_ML_CARD_TRAVEL"); return MoveTo(seat, m_rule.GetIndexRandomNationMarble());
    case ML_CARD_PENALTY:
        SayCard("ID_ML_CARD_PENALTY", {MARBLE_PENALTY_PAY});
        BankPays(seat, -MARBLE_PENALTY_PAY);
        break;
    case ML_CARD_MOVE_TWO: SayCard("ID_ML_CARD_MOVE_TWO"); return MoveTo(seat, MxMarbleLandRule::GetNextTile(s.tile, 2));
    case ML_CARD_MOVE_THREE:
        SayCard("ID_ML_CARD_MOVE_THREE");
        return MoveTo(seat, MxMarbleLandRule::GetNextTile(s.tile, 3));
    case ML_CARD_BACK_TWO: SayCard("ID_ML_CARD_BACK_TWO"); return MoveTo(seat, MxMarbleLandRule::GetNextTile(s.tile, -2));
    case ML_CARD_BACK_THREE:
        SayCard("ID_ML_CARD_BACK_THREE");
        return MoveTo(seat, MxMarbleLandRule::GetNextTile(s.tile, -3));
    case ML_CARD_FREE1:
    case ML_CARD_FREE2:
        SayCard("ID_ML_CARD_FREE1");
        Hold(seat, card);
        break;
    case ML_CARD_TAX:
        SayCard("ID_ML_CARD_TAX", {MARBLE_TAX_PER_CITY, MARBLE_TAX_PER_VILLAGE});
        BankPays(seat, -m_rule.GetTaxAmount(OwnerOf(seat)));
        break;
    case ML_CARD_NOBEL_PRIZE:
        SayCard("ID_ML_CARD_NOBEL_PRIZE", {MARBLE_NOBEL_PRIZE_GAIN});
        BankPays(seat, MARBLE_NOBEL_PRIZE_GAIN);
        break;
    case ML_CARD_TAKE_FUND:
    {
        SayCard("ID_ML_CARD_TAKE_PUND", {MARBLE_TAKE_FUND_MAX});
        int fund = m_fund;
        const int taken = MxMarbleLandRule::TakeFund(fund);
        FundTakes(seat, -taken);
        break;
    }
    case ML_CARD_AIRPLANE_FREE:
        SayCard("ID_ML_CARD_AIRPLANE_FREE");
        s.freeAirplane = true;
        return MoveTo(seat, MARBLE_TILE_AIRPORT);
    case ML_CARD_EARTHQUAKE: SayCard("ID_ML_CARD_EARTH_QUAKE"); return Disaster(Sound::Earthquake);
    case ML_CARD_TYPHOON: SayCard("ID_ML_CARD_TYPHOON"); return Disaster(Sound::Typhoon);
    case ML_CARD_AIRPLANE: SayCard("ID_ML_CARD_AIRPLANE"); return BuyFacility(seat, card);
    case ML_CARD_TRAIN1: SayCard("ID_ML_CARD_TRAIN1"); return BuyFacility(seat, card);
    case ML_CARD_TRAIN2: SayCard("ID_ML_CARD_TRAIN2"); return BuyFacility(seat, card);
    case ML_CARD_TRAIN3: SayCard("ID_ML_CARD_TRAIN3"); return BuyFacility(seat, card);
    case ML_CARD_TRAIN4: SayCard("ID_ML_CARD_TRAIN4"); return BuyFacility(seat, card);
    case ML_CARD_CONTRIBUTION:
        SayCard("ID_ML_CARD_CONTRIBUTION", {MARBLE_CONTRIBUTION_PAY});
        FundTakes(seat, MARBLE_CONTRIBUTION_PAY);
        break;
    case ML_CARD_HALF_SALE:
    {
        SayCard("ID_ML_CARD_HALF_SALE");
        const int before = m_rule.GetPlayerNationProperty(seat);
        int tile = -1;
        const int amount = m_rule.SellHalfNation(seat, tile);
        if (tile >= 0)
        {
            // The bank takes the nation back and pays half its full value.
            m_bankNet += (before - m_rule.GetPlayerNationProperty(seat)) / 2 - amount;
            stEvent event;
            event.type = EventType::Forfeit;
            event.seat = seat;
            event.tile = tile;
            m_events.push_back(std::move(event));
            BankPays(seat, amount);
            SetPlayerProperty(seat, false);
        }
        break;
    }
    case ML_CARD_HARVEST:
        SayCard("ID_ML_CARD_HARVEST", {MARBLE_HARVEST_PER_VILLAGE});
        BankPays(seat, m_rule.GetHarvestAmount(OwnerOf(seat)));
        break;
    default: break;
    }
    return Step(Next::Finish, seat);
}

// --- turn finish

MxMarbleLandGame::stStep MxMarbleLandGame::Finish()
{
    const int seat = GetTurnSeat();
    if (seat >= 0)
        m_seat[seat].acting = false;
    m_offer = OfferMode::None;
    m_offerTile = -1;
    m_pendingVillages = m_pendingCities = 0;
    if (IsGameOver())
    {
        m_doubles = false;
        return Step(Next::GameOver, seat);
    }
    const bool again = m_doubles && seat >= 0 && GetFortune(seat) > 0;
    m_doubles = false;
    if (!again)
        m_order.Advance([this](int next) { return GetFortune(next) != 0; });
    stStep step = Step(Next::NextTurn, GetTurnSeat());
    step.again = again;
    return step;
}

// --- saved games

void MxMarbleLandGame::Save(MxSaveData& data) const
{
    MxMarbleLandSavedGame::Write(*this, data);
}

bool MxMarbleLandGame::Load(const MxSaveData& data, std::string& error)
{
    MxMarbleLandGame staged = *this;
    if (!MxMarbleLandSavedGame::Read(data, staged, error))
        return false;
    staged.AfterLoad();
    *this = std::move(staged);
    DebugCheck();
    return true;
}

void MxMarbleLandGame::AfterLoad()
{
    m_doubles = false;
    m_offer = OfferMode::None;
    m_offerTile = -1;
    m_pendingVillages = m_pendingCities = 0;
    m_events.clear();
    for (int seat : GetSeats())
    {
        SetPlayerProperty(seat, true);
        if (GetFortune(seat) <= 0)
            m_seat[seat].bankrupt = true;
    }
    RenewTrainRoad();
    ResetLedger();
}

// --- checks

bool MxMarbleLandGame::CheckInvariant(std::string* why) const
{
    const auto fail = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    long long money = m_fund;
    for (const stSeat& s : m_seat)
        money += s.gold;
    if (money != m_baseMoney + m_bankNet)
        return fail("money " + std::to_string(money) + " != " + std::to_string(m_baseMoney) + " + bank " +
                    std::to_string(m_bankNet));
    if (m_fund < 0)
        return fail("fund below 0");
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        const stSeat& s = m_seat[seat];
        const std::string name = "seat " + std::to_string(seat);
        if (s.gold < 0)
            return fail(name + " left in debt");
        if (s.property != m_rule.GetPlayerNationProperty(seat))
            return fail(name + " property cache stale");
        if ((s.bankrupt || !IsActive(seat)) && (s.gold != 0 || s.property != 0))
            return fail(name + " out of the game but holds gold or nations");
        if (s.tile < 0 || s.tile >= MARBLE_TILE_COUNT || s.rest < 0)
            return fail(name + " off the board");
    }
    const MxMarbleLandRule& rule = m_rule;
    for (int i = 0; i < MARBLE_NATION_COUNT; ++i)
    {
        const MxMarbleLandRule::stNationCard* card = rule.GetNationCard(i);
        const MxMarbleLandRule::stMarble* marble = rule.GetMarble(card->tile);
        if (!marble || marble->code != MARBLE_NATION || marble->owner != card->owner)
            return fail("nation " + card->name + " and its tile disagree");
        if (card->cities < 0 || card->villages < 0 || card->cities + card->villages > card->GetMaxBuild())
            return fail("nation " + card->name + " holds too many buildings");
        if (card->owner != 0 && (!IsActive(card->owner - 1) || GetSeat(card->owner - 1).bankrupt))
            return fail("nation " + card->name + " owned by a seat out of the game");
    }
    for (int i = 0; i < MARBLE_CARD_COUNT; ++i)
    {
        const MxMarbleLandRule::stCard* card = rule.GetCard(i);
        if (card->holder != 0 && (!IsActive(card->holder - 1) || GetSeat(card->holder - 1).bankrupt))
            return fail("card " + card->name + " held by a seat out of the game");
    }
    const int airport = rule.GetMarble(MARBLE_TILE_AIRPORT)->owner;
    if (airport != rule.GetCard(ML_CARD_AIRPLANE)->holder)
        return fail("airport owner is not the airplane card's holder");
    for (int station = 0; station < MARBLE_TRAIN_COUNT; ++station)
    {
        const int tile = rule.GetTrainTile(station);
        if (tile >= 0 && rule.GetMarble(tile)->owner != rule.GetCard(ML_CARD_TRAIN1 + station)->holder)
            return fail("station owner is not the train card's holder");
    }
    return true;
}

void MxMarbleLandGame::DebugCheck() const
{
#ifndef NDEBUG
    std::string why;
    const bool ok = CheckInvariant(&why);
    assert(ok && "Marble Land invariant broken");
    (void)ok;
#endif
}
