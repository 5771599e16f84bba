// Marble Land played on the plain game state: whole games headless with the money checked after
// every action, the landing rules that move figures (airplane, train, cards), disasters, the
// half sale, the build season and the computer's building.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/MxRandomMgr.h"
#include "core/MxSaveData.h"
#include "marble_land/MxMarbleLandGame.h"

namespace
{
using Game = MxMarbleLandGame;
using Next = MxMarbleLandGame::Next;
using Nation = MxMarbleLandRule::stNationCard;

const int kPerson = Game::STATE_PERSON;
const int kComputer = Game::STATE_COMPUTER;

// Gives each test a new game and the same seed. The random manager is a shared instance that
// outlives a test, so a test that sets its own seed does not disturb the next one: SetUp fixes it
// again.
class MarbleLandGameTest : public ::testing::Test
{
protected:
    void SetUp() override { MxRandomMgr::GetInstance()->SetFixedSeed(4242); }
    void TearDown() override { MxRandomMgr::GetInstance()->SetSeedSource({}); }

    // Start takes a bare pointer, so the array must have its full length: one state for each seat,
    // then the gold step. Two persons become two person states, STATE_NONE up to SEAT_COUNT, and
    // the step. The events of the start are taken away here, so that a test sees just those of its
    // own actions.
    void StartGame(std::vector<int> states, int goldStep = 0)
    {
        states.resize(Game::SEAT_COUNT, Game::STATE_NONE);
        states.push_back(goldStep);
        game.NewBoard();
        game.Start(states.data());
        game.TakeEvents();
    }

    void ExpectInvariant(const char* after)
    {
        std::string why;
        EXPECT_TRUE(game.CheckInvariant(&why)) << after << ": " << why;
    }

    // The seats rewritten through a saved game ("seat,state,tile,gold,rest,injured,free,air");
    // the rule's board, as changed by the test, is saved with them.
    void SetPlayers(const std::vector<std::string>& players, int turn = 0)
    {
        // Saving first carries over what the test has changed on the board, such as owners,
        // prices, held cards and the season. The seats given must fit that board, because Load
        // refuses an owner who is not seated.
        MxSaveData data;
        game.Save(data);
        data.SetTextList("player", players);
        data.SetInt("turn", turn);
        std::string error;
        // A failed ASSERT leaves this helper but not the test that called it. Tests also keep
        // their Nation pointers across this load, so Load has to refill the cards in place and not
        // replace them.
        ASSERT_TRUE(game.Load(data, error)) << error;
        game.TakeEvents();
    }

    // A nation of the board handed to a seat (-1: nobody), with buildings.
    Nation* Own(int index, int seat, int cities = 0, int villages = 0)
    {
        // Owners are stored as seat + 1, with 0 for nobody, so seat -1 gives 0 and seat 1 gives 2.
        // The tile gets the same owner as the card, since a save in which the two differ is
        // refused. The seats' property is not touched here; the tests go through a load
        // afterwards, and the seat texts carry no property, so it is worked out anew from the
        // board.
        Nation* card = game.GetRule().GetNationCard(index);
        card->owner = static_cast<uint8_t>(seat + 1);
        card->cities = cities;
        card->villages = villages;
        game.GetRule().GetMarble(card->tile)->owner = card->owner;
        return card;
    }

    // Three tiles before `tile`, where a throw of 1 and 2 starts to land on it.
    static std::string Before(int tile) { return std::to_string(MxMarbleLandRule::GetNextTile(tile, -3)); }

    // Returns the lowest tile with the code, or -1. Callers that use the result as an index need
    // the code to be on the board.
    int FindTile(int code) const
    {
        for (int t = 0; t < MARBLE_TILE_COUNT; ++t)
            if (game.GetRule().GetMarble(t)->code == code)
                return t;
        return -1;
    }

    // Hops to the end of the walk, then the landing.
    Game::stStep Walk(Game::stStep step)
    {
        EXPECT_EQ(step.next, Next::Walk);
        // Hop has to take a step off the seat's count, or this loop would not end. AfterWalk comes
        // once the count is 0 and returns what the landing asks for.
        while (game.GetSeat(step.seat).steps > 0)
            game.Hop(step.seat);
        return game.AfterWalk();
    }

    // Faces count from 0: Throw(0, 1) is a 1 and a 2, three steps, and Throw(3, 3) is a double
    // four, eight steps. It fits throws that move the figure; a resting seat that throws no
    // doubles gets Finish from StartMove, which Walk would report as a failure.
    Game::stStep Throw(int face0, int face1)
    {
        EXPECT_TRUE(game.BeginThrow());
        game.SetDice(face0, face1);
        return Walk(game.StartMove());
    }

    // Without a text, the type alone decides. TakeEvents empties the game's list, so a test that
    // asks about the same events twice has to keep the vector.
    bool HasEvent(const std::vector<Game::stEvent>& events, Game::EventType type, const char* text = nullptr) const
    {
        for (const Game::stEvent& event : events)
            if (event.type == type && (!text || event.text == text))
                return true;
        return false;
    }

    Game game;
};

// Drives any step to the end of the turn the way the scene would, with simple choices for
// people; the invariant is checked after every action.
class GameDriver
{
public:
    explicit GameDriver(Game& game) : m_game(game) {}

    // Answers each step with the game call that it asks for, and that call returns the following
    // step. A landing on an own nation can run Walk, OfferBuild, FinishNow and then NextTurn.
    // Steps without a case, NextTurn and GameOver among them, go back to the caller.
    Game::stStep Settle(Game::stStep step)
    {
        // The bound turns a circle of steps into a test failure where an open loop would hang the
        // run.
        for (int guard = 0; guard < 100; ++guard)
        {
            Check();
            switch (step.next)
            {
            case Next::Walk:
                while (m_game.GetSeat(step.seat).steps > 0)
                {
                    m_game.Hop(step.seat);
                    Check();
                }
                step = m_game.AfterWalk();
                break;
            case Next::Question: step = m_game.PlayQuestion(step.card); break;
            case Next::Ride:
            case Next::Move:
            // The figure already stands on its new tile in these three steps; Land applies the
            // rule of that tile.
            case Next::Fly: step = m_game.Land(); break;
            case Next::OfferBuy: step = m_game.Purchase(); break;
            case Next::OfferBuild:
                // The counter goes up even on the round that stops the loop, so the choice changes
                // from one offer to the next. From 0, it orders at 1 and 2 and stops at 3. A city
                // is tried first, and a village when the city is refused. From 3, if nothing fits
                // at 5, the loop stops there.
                while (++m_choice % 3 != 0 && (m_game.AddPendingCity() || m_game.AddPendingVillage()))
                {
                }
                // Reached with the counter at 3 this buys what was ordered; at 5 or 15 it
                // demolishes instead, so both ways out of an offer come up in a long game.
                step = m_choice % 5 == 0 ? m_game.Demolish() : m_game.Purchase();
                break;
            case Next::Stay: step = m_game.CloseOffer(); break;
            case Next::AskFreePass:
                // The answer follows the parity of the counter shared with the build offers, so it
                // varies without drawing random numbers and stays the same for a given seed.
                step = m_game.AnswerFreePass(++m_choice % 2 == 0, step.seat,
                                             m_game.GetRule().GetNationCardFromTile(step.tile)->name);
                break;
            case Next::Finish:
            case Next::FinishNow:
            case Next::ComputerNation: step = m_game.Finish(); break;
            default: return step;
            }
        }
        ADD_FAILURE() << "a turn that never ends";
        return step;
    }

    // One turn of the seat on turn: its trip or its throw.
    Game::stStep PlayTurn()
    {
        // The airplane flag has to be looked at first, because BeginThrow refuses a throw while a
        // trip is pending. The draw for the dice comes from the seeded manager, so the seed
        // settles the throws too.
        const int seat = m_game.GetTurnSeat();
        if (m_game.GetSeat(seat).airplane)
            return Settle(m_game.FlyTo(m_game.GetComputerAirplaneTile()));
        EXPECT_TRUE(m_game.BeginThrow());
        m_game.DrawDice(MxRandomMgr::GetInstance()->GetValue(1, 99));
        return Settle(m_game.StartMove());
    }

    // Runs before each step is answered and after each hop. A failure does not stop the turn; it
    // sets m_broken, which stays set and lets the caller stop before the next turn. Taking the
    // events keeps them from piling up over thousands of actions.
    void Check()
    {
        std::string why;
        if (!m_game.CheckInvariant(&why))
        {
            ADD_FAILURE() << "after action " << m_actions << ": " << why;
            m_broken = true;
        }
        ++m_actions;
        m_game.TakeEvents();
    }

    bool IsBroken() const { return m_broken; }
    int GetActions() const { return m_actions; }

private:
    Game& m_game;
    // Names the place of a failure in the run, counted from 0, and shows at the end that a game
    // had a real length.
    int m_actions = 0;
    // Starts at 0 with each driver, so a replay with the same seed makes the same choices for
    // people.
    int m_choice = 0;
    bool m_broken = false;
};

TEST_F(MarbleLandGameTest, ComputersPlayAWholeGameToItsEndWithMoneyConserved)
{
    const struct
    {
        unsigned seed;
        std::vector<int> states;
        int goldStep;
    } games[] = {
        {1u, {kComputer, kComputer}, 0},
        {7u, {kComputer, kComputer, kComputer}, 2},
        {4242u, {kComputer, kComputer, kComputer, kComputer}, 5},
        {99u, {kPerson, kComputer, kPerson}, 1}, // people buy, build, demolish and choose passes
    };
    for (const auto& g : games)
    {
        SCOPED_TRACE(testing::Message() << "seed " << g.seed);
        MxRandomMgr::GetInstance()->SetFixedSeed(g.seed);
        StartGame(g.states, g.goldStep);
        GameDriver driver(game);
        Game::stStep step;
        int turns = 0;
        // Three things end the loop: the game is over, the invariant broke, or 5000 turns have
        // gone by. The last two leave step.next short of GameOver, and the ASSERT below then
        // reports them.
        for (; turns < 5000 && step.next != Next::GameOver && !driver.IsBroken(); ++turns)
            step = driver.PlayTurn();
        ASSERT_EQ(step.next, Next::GameOver) << "after " << turns << " turns";
        // Exactly one seat may be left with a fortune. The others must hold nothing at all,
        // neither gold nor nations nor cards, so that no property is lost from sight behind a
        // bankrupt seat.
        int solvent = 0;
        for (int seat : game.GetSeats())
        {
            const Game::stSeat& s = game.GetSeat(seat);
            if (game.GetFortune(seat) > 0)
                ++solvent;
            else
            {
                EXPECT_TRUE(s.bankrupt);
                EXPECT_EQ(s.gold, 0);
                EXPECT_TRUE(game.GetRule().GetOwnedNations(seat + 1).empty());
                EXPECT_TRUE(game.GetRule().GetOwnedCardVector(seat + 1).empty());
            }
        }
        EXPECT_EQ(solvent, 1);
        EXPECT_GT(driver.GetActions(), 100);
    }
}

TEST_F(MarbleLandGameTest, SameSeedSameGame)
{
    // A fresh game each time: the fund outlives a restart in the same game.
    auto play = [] {
        MxRandomMgr::GetInstance()->SetFixedSeed(31u);
        Game fresh;
        fresh.NewBoard();
        // Written out in the layout that StartGame builds: four seat states, the last one empty,
        // and the gold step.
        const int states[] = {kComputer, kComputer, kComputer, 0, 0};
        fresh.Start(states);
        GameDriver driver(fresh);
        std::vector<long long> trace;
        for (int turn = 0; turn < 200; ++turn)
        {
            driver.PlayTurn();
            // Packs the seat on turn and the gold of seat 0 into one number: seat 2 with 650 gold
            // gives 200650. The two parts stay apart as long as the gold is below 100000.
            // Comparing after each turn catches a split between the two runs even if they meet
            // again later.
            trace.push_back(fresh.GetTurnSeat() * 100000LL + fresh.GetSeat(0).gold);
        }
        return trace;
    };
    EXPECT_EQ(play(), play());
}

TEST_F(MarbleLandGameTest, PassingStartPaysTheBonusAndDoublesSkipTheLanding)
{
    StartGame({kPerson, kPerson});
    SetPlayers({"0,1,38,700,0,0,0,0", "1,1,10,700,0,0,0,0"});
    // 1 and 2: three steps over the start tile, to tile 1.
    game.BeginThrow();
    game.SetDice(0, 1);
    Game::stStep step = game.StartMove();
    ASSERT_EQ(step.next, Next::Walk);
    // The hops go 38 to 39, to 0, to 1. AfterWalk is not called, so the bonus checked below must
    // have been paid by the hops themselves, on the way over the start.
    while (game.GetSeat(0).steps > 0)
        game.Hop(0);
    EXPECT_EQ(game.GetSeat(0).tile, 1);
    EXPECT_EQ(game.GetSeat(0).gold, 700 + MARBLE_START_BONUS);
    EXPECT_TRUE(HasEvent(game.TakeEvents(), Game::EventType::Message, "ID_STR_EVENT_START"));
    ExpectInvariant("start bonus");

    // Double fours from tile 1: eight steps, no landing rule, the same seat again.
    SetPlayers({"0,1,1,700,0,0,0,0", "1,1,10,700,0,0,0,0"});
    // The walk before this one was left without its landing. The load in SetPlayers has to clear
    // that half-finished turn, or BeginThrow inside Throw would refuse.
    step = Throw(3, 3);
    EXPECT_EQ(step.next, Next::FinishNow);
    EXPECT_EQ(game.GetSeat(0).tile, 9);
    step = game.Finish();
    EXPECT_EQ(step.next, Next::NextTurn);
    EXPECT_TRUE(step.again);
    EXPECT_EQ(game.GetTurnSeat(), 0);
}

TEST_F(MarbleLandGameTest, AirplaneTripFliesOnTheNextTurnToAChosenNation)
{
    StartGame({kPerson, kPerson});
    // Green lands on the airport (tile 11) from tile 8 and pays the bank.
    SetPlayers({"0,1,8,700,0,0,0,0", "1,1,30,700,0,0,0,0"});
    Game::stStep step = Throw(0, 1);
    ASSERT_EQ(game.GetSeat(0).tile, MARBLE_TILE_AIRPORT);
    EXPECT_EQ(step.next, Next::Finish);
    EXPECT_TRUE(game.GetSeat(0).airplane);
    EXPECT_EQ(game.GetSeat(0).gold, 700 - MARBLE_AIRPORT_FEE);
    ExpectInvariant("airport fee");
    game.Finish();
    game.TakeEvents();
    // Blue's throw serves to bring the turn back to green. What it lands on does not matter, since
    // Finish is called without answering any offer.
    Throw(0, 1);
    game.Finish();
    ASSERT_EQ(game.GetTurnSeat(), 0);

    // No throw while the trip is pending; a special tile is refused; a nation is taken.
    EXPECT_FALSE(game.BeginThrow());
    // A refused flight returns None and must leave the trip pending, because the next FlyTo has to
    // succeed without a new landing on the airport.
    EXPECT_EQ(game.FlyTo(MARBLE_TILE_ISLAND).next, Next::None);
    const Nation* target = game.GetRule().GetNationCard(5);
    step = game.FlyTo(target->tile);
    ASSERT_EQ(step.next, Next::Fly);
    EXPECT_EQ(game.GetSeat(0).tile, target->tile);
    EXPECT_FALSE(game.GetSeat(0).airplane);
    EXPECT_EQ(game.Land().next, Next::OfferBuy) << "the nation's own rule applies there";
    EXPECT_EQ(game.GetSeat(0).gold, 700 - MARBLE_AIRPORT_FEE) << "no start bonus on the way";
    game.Purchase();
    step = game.Finish();
    EXPECT_FALSE(step.again) << "a trip always passes the turn on";
    ExpectInvariant("trip");

    // With the free-airplane flag the next landing costs nothing; the airport's owner pays nothing.
    SetPlayers({"0,1,8,700,0,0,1,0", "1,1,30,700,0,0,0,0"});
    // The seventh field of green's text is the free flag. It covers one landing: the gold stays at
    // 700 and the flag is gone afterwards, so a second landing would cost the fee again.
    Throw(0, 1);
    EXPECT_EQ(game.GetSeat(0).gold, 700);
    EXPECT_FALSE(game.GetSeat(0).freeAirplane);
}

TEST_F(MarbleLandGameTest, TrainRidesToANationOfTheStationsOwnerAndPaysTheOwner)
{
    StartGame({kPerson, kPerson});
    const int station = FindTile(MARBLE_TRAIN2);
    ASSERT_GE(station, 16);
    // Blue holds the station's card and owns one nation: every ride from there ends on it.
    MxMarbleLandRule& rule = game.GetRule();
    // Holder and tile owner are set together, both to 2 for seat 1, because the save made in
    // SetPlayers must show a station that belongs to the holder of its card.
    rule.GetCard(ML_CARD_TRAIN2)->holder = 2;
    rule.GetMarble(station)->owner = 2;
    // With a single nation in blue's hands the destination has one possible value, so the test can
    // name the tile whatever the random numbers are.
    const Nation* blue = Own(20, 1);
    SetPlayers({"0,1," + Before(station) + ",700,0,0,0,0", "1,1,0,700,0,0,0,0"});
    Game::stStep step = Throw(0, 1);
    ASSERT_EQ(step.next, Next::Ride);
    EXPECT_EQ(step.tile, blue->tile);
    EXPECT_EQ(game.GetTrainRoad(1), blue->tile);
    EXPECT_EQ(game.GetSeat(0).gold, 700 - MARBLE_TRAIN_FEE);
    EXPECT_EQ(game.GetSeat(1).gold, 700 + MARBLE_TRAIN_FEE);
    ExpectInvariant("train fee");
    // At the destination the toll is due.
    step = game.Land();
    EXPECT_EQ(step.next, Next::Finish);
    // The ride and the toll are two separate payments. The fee has gone out by the time the step
    // is Ride, and the toll follows with Land, so the gold is down by the sum of both.
    EXPECT_EQ(game.GetSeat(0).gold, 700 - MARBLE_TRAIN_FEE - blue->GetPassageCost());
    ExpectInvariant("toll after the ride");
}

TEST_F(MarbleLandGameTest, EarthquakeAndTyphoonTakeOneCityAndOneVillageFromThreeNations)
{
    const struct
    {
        int card;
        Game::Sound kind;
    } cases[] = {{ML_CARD_EARTHQUAKE, Game::Sound::Earthquake}, {ML_CARD_TYPHOON, Game::Sound::Typhoon}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.card);
        StartGame({kPerson, kComputer});
        // Every nation with room for two buildings gets one city and one village, shared between
        // the two seats by turns. The smaller ones stay unowned and empty, so a strike there costs
        // nothing.
        for (int i = 0; i < MARBLE_NATION_COUNT; ++i)
            if (game.GetRule().GetNationCard(i)->GetMaxBuild() >= 2)
                Own(i, i % 2, 1, 1);
        MxSaveData data;
        game.Save(data);
        // The season has to be on before the load, as cities outside it are refused. The same load
        // brings the property of both seats up to date with the buildings just placed, which the
        // sums below need.
        data.SetInt("season", 1);
        std::string error;
        ASSERT_TRUE(game.Load(data, error)) << error;
        const int before = game.GetSeat(0).property + game.GetSeat(1).property;
        const int gold = game.GetSeat(0).gold + game.GetSeat(1).gold;
        const Game::stStep step = game.PlayQuestion(c.card);
        EXPECT_EQ(step.next, Next::Finish);
        std::vector<int> struck;
        bool alert = false;
        for (const Game::stEvent& event : game.TakeEvents())
        {
            if (event.type == Game::EventType::Disaster)
            {
                EXPECT_EQ(event.sound, c.kind);
                struck.push_back(event.tile);
            }
            alert = alert || (event.type == Game::EventType::Sound && event.sound == Game::Sound::Alert);
        }
        EXPECT_TRUE(alert);
        ASSERT_EQ(struck.size(), 3u);
        int lost = 0;
        for (int tile : struck)
        {
            const Nation* card = game.GetRule().GetNationCardFromTile(tile);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->villages, 0);
            // Adds up the most that the three strikes can cost. A nation struck twice is counted
            // twice although its buildings fall once, so the real loss can be smaller. That is why
            // property is held between two bounds and not compared with one figure.
            if (card->GetMaxBuild() >= 2)
                lost += card->cityPrice + card->villagePrice;
        }
        // A nation struck twice loses only what it had; property caches follow at once.
        EXPECT_LE(game.GetSeat(0).property + game.GetSeat(1).property, before);
        EXPECT_GE(game.GetSeat(0).property + game.GetSeat(1).property, before - lost);
        // Gold is compared as a sum over both seats, which catches a payment to or from either
        // owner.
        EXPECT_EQ(game.GetSeat(0).gold + game.GetSeat(1).gold, gold) << "nobody is paid for ruins";
        ExpectInvariant("disaster");
    }
}

TEST_F(MarbleLandGameTest, HalfSaleSellsOneOwnNationForHalfItsValue)
{
    StartGame({kPerson, kPerson});
    const Nation* only = Own(3, 0, 0, 1);
    // Read before the sale, because the sale takes away the village that is part of the value.
    // Half is an integer division: a value of 75 would bring 37.
    const int value = only->GetFullValue();
    SetPlayers({"0,1,5,100,0,0,0,0", "1,1,5,100,0,0,0,0"});
    EXPECT_EQ(game.PlayQuestion(ML_CARD_HALF_SALE).next, Next::Finish);
    EXPECT_EQ(only->owner, 0);
    EXPECT_EQ(only->villages, 0);
    EXPECT_EQ(game.GetSeat(0).gold, 100 + value / 2);
    EXPECT_EQ(game.GetSeat(0).property, 0);
    EXPECT_TRUE(HasEvent(game.TakeEvents(), Game::EventType::Forfeit));
    ExpectInvariant("half sale");
    // Nothing to sell: nothing happens.
    EXPECT_EQ(game.PlayQuestion(ML_CARD_HALF_SALE).next, Next::Finish);
    EXPECT_EQ(game.GetSeat(0).gold, 100 + value / 2);
}

TEST_F(MarbleLandGameTest, BuildSeasonBeginsOnceEveryNationIsOwnedAndOpensCities)
{
    StartGame({kPerson, kPerson});
    // Nation 5 stands past tile 3, so the throw below does not pass the start tile.
    for (int i = 0; i < MARBLE_NATION_COUNT; ++i)
        if (i != 5)
            Own(i, i % 2);
    const Nation* last = game.GetRule().GetNationCard(5);
    // Green gets 900 gold to afford the nation. The throw of three from here ends on it, the one
    // tile that still offers a sale.
    SetPlayers({"0,1," + Before(last->tile) + ",900,0,0,0,0", "1,1,0,900,0,0,0,0"});
    ASSERT_FALSE(game.IsBuildSeason());
    Game::stStep step = Throw(0, 1);
    ASSERT_EQ(step.next, Next::OfferBuy);
    EXPECT_FALSE(game.AddPendingCity()) << "no building on a nation still for sale";
    game.Purchase();
    EXPECT_TRUE(game.IsBuildSeason());
    // Kept in a vector because taking the events empties the list; the later check for the season
    // message then sees newer events alone.
    std::vector<Game::stEvent> events = game.TakeEvents();
    EXPECT_TRUE(HasEvent(events, Game::EventType::Message, "ID_STR_BUILD_SEASON"));
    // The first Finish ends green's turn and the second ends blue's without a throw. The season
    // lives in the saved data, so it outlasts the load in SetPlayers that puts green on turn
    // again.
    game.Finish();
    game.Finish();
    // The season message comes once; a city can now be ordered on an own nation.
    SetPlayers({"0,1," + Before(last->tile) + ",900,0,0,0,0", "1,1,0,900,0,0,0,0"});
    step = Throw(0, 1);
    ASSERT_EQ(step.next, Next::OfferBuild);
    EXPECT_TRUE(game.AddPendingCity());
    EXPECT_EQ(game.GetPendingCities(), 1);
    // An ordered city is only pending until Purchase, which turns it into a building on the card
    // and returns the closing step.
    EXPECT_EQ(game.Purchase().next, Next::FinishNow);
    EXPECT_EQ(last->cities, 1);
    EXPECT_FALSE(HasEvent(game.TakeEvents(), Game::EventType::Message, "ID_STR_BUILD_SEASON"));
    ExpectInvariant("city");
}

TEST_F(MarbleLandGameTest, BuildingWaitsForTheSeasonAndStopsAtTheLimit)
{
    StartGame({kPerson, kPerson});
    Nation* card = Own(5, 0);
    // The land price sets the room for buildings: 20 leaves two places here, and 40 leaves four in
    // the test of the computer. It is changed before SetPlayers, and the saved nation card carries
    // it through the load.
    card->landPrice = 20; // two buildings at most
    SetPlayers({"0,1," + Before(card->tile) + ",900,0,0,0,0", "1,1,0,900,0,0,0,0"});
    ASSERT_EQ(Throw(0, 1).next, Next::OfferBuild);
    EXPECT_FALSE(game.AddPendingCity()) << "cities wait for the season";
    EXPECT_TRUE(game.AddPendingVillage());
    // Ordered villages count against the limit before they are paid for. With two places and two
    // orders, the third is refused although the card itself still has no village.
    EXPECT_TRUE(game.AddPendingVillage());
    // Clears the list so that the full-build message found below can come from the refused third
    // order alone.
    game.TakeEvents();
    EXPECT_FALSE(game.AddPendingVillage());
    EXPECT_TRUE(HasEvent(game.TakeEvents(), Game::EventType::Message, "ID_STR_FULL_BUILD"));
    EXPECT_EQ(game.Purchase().next, Next::FinishNow);
    EXPECT_EQ(card->villages, 2);
    // Orders cost nothing until Purchase, which charges for both villages at once.
    EXPECT_EQ(game.GetSeat(0).gold, 900 - 2 * card->villagePrice);
    ExpectInvariant("villages");
}

TEST_F(MarbleLandGameTest, ComputerBuildsVillagesBeforeTheSeasonAndCitiesInIt)
{
    StartGame({kComputer, kPerson});
    Nation* card = Own(5, 0, 0, 1);
    card->landPrice = 40; // four buildings
    SetPlayers({"0,2," + Before(card->tile) + ",900,0,0,0,0", "1,1,0,900,0,0,0,0"});
    // No offer is answered for a computer seat: the landing itself builds and pays, and
    // ComputerNation comes back when it is done. One of the four places was taken, so it pays for
    // three villages.
    Game::stStep step = Throw(0, 1);
    EXPECT_EQ(step.next, Next::ComputerNation);
    EXPECT_EQ(card->cities, 0);
    EXPECT_EQ(card->villages, 4) << "the first try builds every free place";
    EXPECT_EQ(game.GetSeat(0).gold, 900 - 3 * card->villagePrice);
    ExpectInvariant("computer villages");

    // In the season it sells its villages there and builds cities instead.
    for (int i = 0; i < MARBLE_NATION_COUNT; ++i)
        if (i != 5)
            Own(i, 1);
    MxSaveData data;
    game.Save(data);
    // The nations were handed out by Own and not bought, so no purchase has opened the season. It
    // is therefore switched on in the data, which the load accepts with every nation owned.
    data.SetInt("season", 1);
    data.SetTextList("player", {"0,2," + Before(card->tile) + ",900,0,0,0,0", "1,1,0,900,0,0,0,0"});
    data.SetInt("turn", 0);
    std::string error;
    ASSERT_TRUE(game.Load(data, error)) << error;
    game.TakeEvents();
    step = Throw(0, 1);
    EXPECT_EQ(card->villages, 0);
    EXPECT_EQ(card->cities, 4);
    // The seat text has put the gold back to 900, so the earlier villages do not count here. Four
    // villages are sold at their full price and four cities bought. With prices of 10 and 50 that
    // would leave 900 + 40 - 200 = 740.
    EXPECT_EQ(game.GetSeat(0).gold, 900 + 4 * card->villagePrice - 4 * card->cityPrice);
    ExpectInvariant("computer cities");
}

TEST_F(MarbleLandGameTest, ATollBeyondTheFortuneTakesEverythingAndBankrupts)
{
    StartGame({kPerson, kPerson, kPerson});
    Nation* card = Own(5, 0, 0, 0);
    card->landToll = 500;
    const Nation* held = Own(6, 1);
    SetPlayers({"0,1,0,100,0,0,0,0", "1,1," + Before(card->tile) + ",10,0,0,0,0", "2,1,0,100,0,0,0,0"},
               1);
    // Taken before the throw, while blue still owns the nation. A toll of 500 is beyond it, so
    // green receives the fortune and not the toll: with a nation worth 50, 10 + 50 = 60 goes over
    // and green ends at 160.
    const int fortune = 10 + held->GetFullValue();
    Game::stStep step = Throw(0, 1);
    EXPECT_EQ(step.next, Next::Finish);
    EXPECT_TRUE(game.GetSeat(1).bankrupt);
    EXPECT_EQ(game.GetSeat(1).gold, 0);
    EXPECT_EQ(game.GetSeat(0).gold, 100 + fortune);
    EXPECT_EQ(held->owner, 0) << "forfeited to pay";
    EXPECT_TRUE(HasEvent(game.TakeEvents(), Game::EventType::Bankrupt));
    ExpectInvariant("bankrupt");
    // Three seats: one bankrupt is not the end; the bankrupt seat is stepped over.
    step = game.Finish();
    EXPECT_EQ(step.next, Next::NextTurn);
    EXPECT_EQ(game.GetTurnSeat(), 2);
}

TEST_F(MarbleLandGameTest, IslandRestsThreeTurnsUnlessDoublesOrTheEscapeCard)
{
    StartGame({kPerson, kPerson});
    SetPlayers({"0,1,17,700,0,0,0,0", "1,1,0,700,0,0,0,0"});
    EXPECT_EQ(Throw(0, 1).next, Next::Finish);
    EXPECT_EQ(game.GetSeat(0).rest, MARBLE_ISLAND_REST);
    EXPECT_TRUE(game.GetSeat(0).IsSleeping());
    game.Finish();
    // Blue throws from tile 0 just to hand the turn back; its landing is closed by Finish without
    // an answer.
    Throw(0, 1);
    game.Finish();
    // Not doubles: one turn less, no move.
    game.BeginThrow();
    game.SetDice(0, 1);
    EXPECT_EQ(game.StartMove().next, Next::Finish);
    EXPECT_EQ(game.GetSeat(0).rest, 2);
    EXPECT_EQ(game.GetSeat(0).tile, MARBLE_TILE_ISLAND);
    game.Finish();
    Throw(0, 1);
    game.Finish();
    // Doubles end the rest at once.
    game.BeginThrow();
    game.SetDice(1, 1);
    EXPECT_EQ(game.StartMove().next, Next::Walk);
    EXPECT_EQ(game.GetSeat(0).rest, 0);

    // The escape card is spent instead.
    StartGame({kPerson, kPerson});
    // Holder 1 is green, seat 0. The card is given before SetPlayers so that it is part of the
    // save which is loaded back.
    game.GetRule().GetCard(ML_CARD_ESCAPE)->holder = 1;
    SetPlayers({"0,1,17,700,0,0,0,0", "1,1,0,700,0,0,0,0"});
    Throw(0, 1);
    // The card is used up by the landing itself, with no question to the player, so the rest does
    // not even begin and the card returns to nobody.
    EXPECT_EQ(game.GetSeat(0).rest, 0);
    EXPECT_EQ(game.GetRule().GetCard(ML_CARD_ESCAPE)->holder, 0);
}

TEST_F(MarbleLandGameTest, QuestionCardsPayMoveAndHold)
{
    // Each row starts from 500 gold, tile 39 and a fund of 40. Three forward from 39 is tile 2 on
    // a board of 40 tiles, and the expected gold change of 0 says that this card step pays no
    // start bonus. Accident and penalty money does not reach the fund, while a contribution raises
    // it from 40 to 60.
    const struct
    {
        int card;
        Next next;
        int goldChange;
        int tile; // after, -1: unchanged
        int fund;
    } cases[] = {
        {ML_CARD_ACCIDENT, Next::Finish, -MARBLE_ACCIDENT_PAY, -1, 40},
        {ML_CARD_LOTTERY, Next::Finish, MARBLE_LOTTERY_GAIN, -1, 40},
        {ML_CARD_PENALTY, Next::Finish, -MARBLE_PENALTY_PAY, -1, 40},
        {ML_CARD_NOBEL_PRIZE, Next::Finish, MARBLE_NOBEL_PRIZE_GAIN, -1, 40},
        {ML_CARD_TAKE_FUND, Next::Finish, 40, -1, 0},
        {ML_CARD_CONTRIBUTION, Next::Finish, -MARBLE_CONTRIBUTION_PAY, -1, 60},
        {ML_CARD_DRIFT, Next::Move, 0, MARBLE_TILE_ISLAND, 40},
        {ML_CARD_MOVE_THREE, Next::Move, 0, 2, 40},
        {ML_CARD_BACK_TWO, Next::Move, 0, 37, 40},
        {ML_CARD_AIRPLANE_FREE, Next::Move, 0, MARBLE_TILE_AIRPORT, 40},
        {ML_CARD_AIRPLANE, Next::Finish, -MARBLE_AIRPLANE_CARD_PRICE, -1, 40},
        {ML_CARD_TRAIN3, Next::Finish, -MARBLE_TRAIN_CARD_PRICE, -1, 40},
        {ML_CARD_FREE2, Next::Finish, 0, -1, 40},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.card);
        StartGame({kPerson, kPerson});
        MxSaveData data;
        game.Save(data);
        data.SetInt("fund", 40);
        data.SetTextList("player", {"0,1,39,500,0,0,0,0", "1,1,0,500,0,0,0,0"});
        std::string error;
        ASSERT_TRUE(game.Load(data, error)) << error;
        // For the moving cards the figure is on its new tile as soon as the card is played. Land
        // is not called, so no rule of that tile has touched the gold yet.
        const Game::stStep step = game.PlayQuestion(c.card);
        EXPECT_EQ(step.next, c.next);
        EXPECT_EQ(game.GetSeat(0).gold, 500 + c.goldChange);
        EXPECT_EQ(game.GetSeat(0).tile, c.tile < 0 ? 39 : c.tile);
        EXPECT_EQ(game.GetFund(), c.fund);
        ExpectInvariant("card");
    }
    // Held cards leave the deck; the airplane card makes its holder the airport's owner.
    EXPECT_EQ(game.GetRule().GetCard(ML_CARD_FREE2)->holder, 1);
    EXPECT_EQ(game.GetRule().GetOwnedFreeCard(1), game.GetRule().GetCard(ML_CARD_FREE2));
}

// --- saved games

TEST_F(MarbleLandGameTest, ASavedGameLoadsBackTheSame)
{
    MxRandomMgr::GetInstance()->SetFixedSeed(5u);
    StartGame({kComputer, kPerson, kComputer});
    GameDriver driver(game);
    for (int turn = 0; turn < 60; ++turn)
        driver.PlayTurn();
    MxSaveData saved;
    game.Save(saved);
    // Another board in another game: the load brings back names, positions and prices.
    Game other;
    other.NewBoard();
    std::string error;
    ASSERT_TRUE(other.Load(saved, error)) << error;
    // Saving the loaded game again compares everything that is written at once. Fortune, computer
    // seats and the invariant are checked on top, because they are worked out from the loaded
    // state and could go wrong with equal texts.
    MxSaveData again;
    other.Save(again);
    EXPECT_EQ(again.GetValues(), saved.GetValues());
    EXPECT_EQ(other.GetTurnSeat(), game.GetTurnSeat());
    for (int seat = 0; seat < Game::SEAT_COUNT; ++seat)
    {
        EXPECT_EQ(other.GetFortune(seat), game.GetFortune(seat));
        EXPECT_EQ(other.IsComputer(seat), game.IsComputer(seat));
    }
    std::string why;
    EXPECT_TRUE(other.CheckInvariant(&why)) << why;
}

TEST_F(MarbleLandGameTest, AFileWrittenBeforeLoadsTheSame)
{
    // Texts as older versions wrote them: numbers as text, "holder, name" with its space.
    StartGame({kPerson, kPerson});
    MxSaveData data;
    game.Save(data);
    // A number written as text is taken when it reads as a whole number, and a real when it has no
    // fraction, so 20.0 becomes 20. The test of damaged games holds the other side: "three" and
    // 2.5 are refused.
    data.SetText("turn", "3");
    data.SetText("season", "0");
    data.SetReal("fund", 20.0);
    data.SetText("time", "2026/12/31 10:00");
    std::string error;
    ASSERT_TRUE(game.Load(data, error)) << error;
    EXPECT_EQ(game.GetTurn(), 3u);
    EXPECT_EQ(game.GetFund(), 20);
    // Missing number keys read as 0.
    MxSaveData bare;
    // The four lists are copied and the number keys left out. The game in play has turn 3 and fund
    // 20 at this point, so a 0 afterwards shows that a missing key resets the value and does not
    // keep the old one.
    for (const char* key : {"marble", "question_card", "nation_card", "player"})
        bare.Set(key, *data.Find(key));
    ASSERT_TRUE(game.Load(bare, error)) << error;
    EXPECT_EQ(game.GetTurn(), 0u);
    EXPECT_EQ(game.GetFund(), 0);
}

// Each damaged file is refused whole, with the game in play kept as it was.
TEST_F(MarbleLandGameTest, DamagedSavedGamesAreRefusedWhole)
{
    MxRandomMgr::GetInstance()->SetFixedSeed(11u);
    StartGame({kPerson, kComputer});
    Own(0, 0, 0, 1);
    Own(1, 1);
    SetPlayers({"0,1,5,650,0,0,0,0", "1,2,9,640,1,1,0,0"}, 3);
    MxSaveData good;
    game.Save(good);
    const std::vector<std::string> marbles = [&] {
        std::vector<std::string> out;
        for (const MxSaveValue& v : good.Find("marble")->GetList())
            out.push_back(v.GetText());
        return out;
    }();
    // Refers to good and does not copy it. That holds because the edits run inside this test,
    // while good stays unchanged, so each edit starts from undamaged entries.
    const auto list = [&good](const char* key) {
        std::vector<std::string> out;
        for (const MxSaveValue& v : good.Find(key)->GetList())
            out.push_back(v.GetText());
        return out;
    };
    const Nation* own = game.GetRule().GetNationCard(0);
    const std::string ownTile = std::to_string(own->tile);
    const int question = FindTile(MARBLE_QUESTION);
    const int nationPlace = 1; // nation_card entry of a nation owned by blue

    using Edit = std::function<void(MxSaveData&)>;
    const auto setEntry = [&list](const char* key, size_t index, const std::string& text) {
        // The list helper is captured by reference as it lives until the test ends; key, index and
        // text are copied, because the edit runs after setEntry has returned.
        return Edit([&list, key, index, text](MxSaveData& d) {
            std::vector<std::string> entries = list(key);
            entries[index] = text;
            d.SetTextList(key, entries);
        });
    };
    // Owners are 0 for nobody or seat + 1, so with four seats 5 is out of range, while 3 is in
    // range but names seat 2, who does not play here. Texts for a nation card put the owner first,
    // then its tile, cities and villages.
    const struct
    {
        const char* what;
        Edit edit;
    } cases[] = {
        {"no board", [](MxSaveData& d) { d = MxSaveData(); }},
        {"board missing", [](MxSaveData& d) {
             MxSaveData copy;
             for (const auto& entry : d.GetValues())
                 if (entry.first != "marble")
                     copy.Set(entry.first, entry.second);
             d = copy;
         }},
        {"board not a list", [](MxSaveData& d) { d.SetInt("marble", 40); }},
        {"39 tiles", [&](MxSaveData& d) {
             std::vector<std::string> entries = list("marble");
             entries.pop_back();
             d.SetTextList("marble", entries);
         }},
        {"unknown tile code", setEntry("marble", static_cast<size_t>(question), "0,7,ml_question.png")},
        {"corner moved", setEntry("marble", 0, "0,8,ml_question.png")},
        {"owner out of range", setEntry("marble", static_cast<size_t>(own->tile), "5,128," + own->name)},
        {"owner not seated", setEntry("marble", static_cast<size_t>(own->tile), "3,128," + own->name)},
        {"owned question tile", setEntry("marble", static_cast<size_t>(question), "1,8,ml_question.png")},
        {"unknown nation", setEntry("marble", static_cast<size_t>(own->tile), "1,128,nation_atlantis.png")},
        {"name with a space", setEntry("marble", static_cast<size_t>(own->tile), "1,128,nation korea.png")},
        {"special tile misnamed", setEntry("marble", 0, "0,1,ml_island.png")},
        {"tile owner differs from card", setEntry("marble", static_cast<size_t>(own->tile), "2,128," + own->name)},
        {"nation card short", setEntry("nation_card", 0, "1," + ownTile + ",0,1,20,50,10,10,60," + own->name)},
        {"nation card on a special tile", setEntry("nation_card", 0, "1,0,0,1,20,50,10,10,60,8," + own->name)},
        {"buildings over the limit", setEntry("nation_card", 0, "1," + ownTile + ",0,99,20,50,10,10,60,8," + own->name)},
        {"buildings on unowned land", [&](MxSaveData& d) {
             // The tile is set to nobody along with the card. Otherwise the two would differ in
             // owner, and the load could refuse the game for that and not for the village on
             // unowned land.
             setEntry("nation_card", 0, "0," + ownTile + ",0,1,20,50,10,10,60,8," + own->name)(d);
             std::vector<std::string> m = marbles;
             m[static_cast<size_t>(own->tile)] = "0,128," + own->name;
             d.SetTextList("marble", m);
         }},
        {"cities before the season", setEntry("nation_card", 0, "1," + ownTile + ",1,0,20,50,10,10,60,8," + own->name)},
        {"price not a number", setEntry("nation_card", 0, "1," + ownTile + ",0,1,x,50,10,10,60,8," + own->name)},
        {"two cards on one tile", [&](MxSaveData& d) {
             std::vector<std::string> entries = list("nation_card");
             entries[nationPlace] = entries[0];
             d.SetTextList("nation_card", entries);
         }},
        {"holder out of range", setEntry("question_card", ML_CARD_FREE1, "9, ml_free_1.png")},
        {"holder not seated", setEntry("question_card", ML_CARD_FREE1, "4, ml_free_1.png")},
        {"a card one never holds", setEntry("question_card", ML_CARD_LOTTERY, "1, ml_lottery.png")},
        {"cards out of order", setEntry("question_card", 0, "0, ml_lottery.png")},
        {"airport owned without its card", setEntry("marble", MARBLE_TILE_AIRPORT, "1,16,ml_airplane.png")},
        {"one seat", [](MxSaveData& d) { d.SetTextList("player", {"0,1,5,650,0,0,0,0"}); }},
        {"seat twice", [](MxSaveData& d) { d.SetTextList("player", {"0,1,5,650,0,0,0,0", "0,2,9,640,0,0,0,0"}); }},
        {"seat state 3", [](MxSaveData& d) { d.SetTextList("player", {"0,1,5,650,0,0,0,0", "1,3,9,640,0,0,0,0"}); }},
        {"tile 40", [](MxSaveData& d) { d.SetTextList("player", {"0,1,40,650,0,0,0,0", "1,2,9,640,0,0,0,0"}); }},
        {"gold below 0", [](MxSaveData& d) { d.SetTextList("player", {"0,1,5,-5,0,0,0,0", "1,2,9,640,0,0,0,0"}); }},
        {"gold not a number", [](MxSaveData& d) { d.SetTextList("player", {"0,1,5,abc,0,0,0,0", "1,2,9,640,0,0,0,0"}); }},
        {"rest 9", [](MxSaveData& d) { d.SetTextList("player", {"0,1,5,650,9,0,0,0", "1,2,9,640,0,0,0,0"}); }},
        {"seven fields", [](MxSaveData& d) { d.SetTextList("player", {"0,1,5,650,0,0,0", "1,2,9,640,0,0,0,0"}); }},
        {"turn below 0", [](MxSaveData& d) { d.SetInt("turn", -1); }},
        {"turn text", [](MxSaveData& d) { d.SetText("turn", "three"); }},
        {"season 2", [](MxSaveData& d) { d.SetInt("season", 2); }},
        {"fund below 0", [](MxSaveData& d) { d.SetInt("fund", -1); }},
        {"fund fractional", [](MxSaveData& d) { d.SetReal("fund", 2.5); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        MxSaveData damaged = good;
        c.edit(damaged);
        std::string error;
        // A refusal must also give a reason, and it must come before anything is changed. Saving
        // the game again and comparing it with good shows a load that stopped halfway with part of
        // the damaged data taken over.
        EXPECT_FALSE(game.Load(damaged, error));
        EXPECT_FALSE(error.empty());
        MxSaveData now;
        game.Save(now);
        EXPECT_EQ(now.GetValues(), good.GetValues()) << "the game in play changed";
    }
    std::string error;
    // The undamaged save must still load at the end. Without this, a base that was itself refused
    // would let every case above pass for the wrong reason.
    EXPECT_TRUE(game.Load(good, error)) << error;
}

} // namespace
