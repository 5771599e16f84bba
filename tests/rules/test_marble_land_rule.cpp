/*
 * Checks the board game's rules through the public calls of one MxMarbleLandRule, with the random
 * manager held to a fixed seed so that boards, draws and picks repeat from run to run. Tests set
 * up a position by writing straight into nation cards, tiles and question cards, make a call, then
 * compare gold, owners and buildings with figures worked out by hand. Two numberings for players
 * run through the code: seats count from 0, while owner and holder fields store seat + 1 so that 0
 * can mean nobody. Some calls take the seat and others the stored value, so the same player
 * appears as 1 in one line and 2 in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/MxRandomMgr.h"
#include "marble_land/MxMarbleLandRule.h"

namespace
{
using Nation = MxMarbleLandRule::stNationCard;

class MarbleLandRuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The seed has to be set before Reset, because the board is dealt from the shared random
        // manager. In the other order the first board would depend on whatever ran earlier.
        MxRandomMgr::GetInstance()->SetFixedSeed(4242);
        rule.Reset();
    }
    // The random manager is a shared instance that outlives the fixture, so an empty seed source
    // is handed to it here to keep this test's seed from reaching later ones.
    void TearDown() override { MxRandomMgr::GetInstance()->SetSeedSource({}); }

    // A nation card with round numbers, owned by `seat` (-1: nobody).
    Nation* Prepare(int index, int seat, int land, int city, int village, int landToll, int cityToll, int villageToll)
    {
        // Returns the rule's own card, not a copy, so tests can go on changing it through the
        // pointer. The index must be a valid card index, since the result is used without a null
        // check.
        Nation* card = rule.GetNationCard(index);
        card->landPrice = land;
        card->cityPrice = city;
        card->villagePrice = village;
        card->landToll = landToll;
        card->cityToll = cityToll;
        card->villageToll = villageToll;
        card->cities = card->villages = 0;
        // Seat 3 is stored as 4 and seat -1 as 0, the value for nobody.
        card->owner = static_cast<uint8_t>(seat + 1);
        // Ownership is held twice, on the card and on its tile. Both are written so that lookups
        // through either one agree.
        rule.GetMarble(card->tile)->owner = card->owner;
        return card;
    }

    MxMarbleLandRule rule;
};

// Deals 200 boards and checks each in full. The four corners are fixed, and the ten ranges below
// cover the other 36 tiles with one special tile each. That leaves 40 - 4 - 10 = 26 tiles, one for
// each nation card.
TEST_F(MarbleLandRuleTest, EveryNewBoardHasItsCornersSpecialsAndNations)
{
    const struct
    {
        int low;
        int high;
        uint8_t code;
    } ranges[] = {
        { 1, 3, MARBLE_QUESTION },   { 4, 7, MARBLE_TRAIN1 },     { 8, 10, MARBLE_QUESTION },
        { 12, 15, MARBLE_QUESTION }, { 16, 19, MARBLE_TRAIN2 },   { 21, 23, MARBLE_QUESTION },
        { 24, 27, MARBLE_TRAIN3 },   { 28, 30, MARBLE_QUESTION }, { 32, 35, MARBLE_QUESTION },
        { 36, 39, MARBLE_TRAIN4 },
    };
    // The last entry of g_NationName is left out on purpose of the check, so a board that dealt
    // that name would fail the lookup further down.
    const std::set<std::string> known(g_NationName, g_NationName + MARBLE_NATION_NAME_COUNT - 1);
    // A multiset keeps repeated prices apart, so the comparison with the dealt prices also catches
    // one price dealt twice in place of another.
    std::multiset<int> prices(g_mlLandPrice, g_mlLandPrice + MARBLE_NATION_COUNT);
    // Collects special tile positions over all boards, not per board. With even picks, a given
    // tile of a four-tile range stays unused in 200 boards with a chance of 0.75^200, which is
    // practically nil.
    std::set<int> positions;
    for (int board = 0; board < 200; ++board)
    {
        SCOPED_TRACE(testing::Message() << "board " << board);
        rule.ShuffleMarble();
        EXPECT_EQ(rule.GetMarble(0)->code, MARBLE_START);
        EXPECT_EQ(rule.GetMarble(11)->code, MARBLE_AIRPORT);
        EXPECT_EQ(rule.GetMarble(20)->code, MARBLE_ISLAND);
        EXPECT_EQ(rule.GetMarble(31)->code, MARBLE_FUND);
        for (const auto& range : ranges)
        {
            int found = 0;
            for (int t = range.low; t <= range.high; ++t)
                if (rule.GetMarble(t)->code == range.code)
                {
                    ++found;
                    positions.insert(t);
                }
            // Exactly one is required: 0 means the special tile was never placed, 2 that a
            // neighbouring nation tile was overwritten with the same code.
            EXPECT_EQ(found, 1) << "range " << range.low << ".." << range.high;
        }

        int nations = 0;
        std::set<std::string> names;
        std::multiset<int> dealt;
        for (int t = 0; t < MARBLE_TILE_COUNT; ++t)
        {
            const MxMarbleLandRule::stMarble* marble = rule.GetMarble(t);
            EXPECT_EQ(marble->index, t);
            EXPECT_EQ(marble->owner, 0);
            if (marble->code != MARBLE_NATION)
                continue;
            ++nations;
            EXPECT_TRUE(known.count(marble->name)) << marble->name;
            EXPECT_TRUE(names.insert(marble->name).second) << "nation twice: " << marble->name;
            // Looking the tile up by name must lead back to this very tile, which shows that the
            // name lookup follows each new shuffle and holds nothing over from the previous board.
            EXPECT_EQ(rule.GetMarble(marble->name), marble);
            const Nation* card = rule.GetNationCard(marble->name);
            // An assert, because the lines below read through the pointer and a null card would
            // crash the run instead of failing the test.
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->tile, t);
            EXPECT_EQ(rule.GetNationCardFromTile(t), card);
            dealt.insert(card->landPrice);
            EXPECT_GE(card->cityPrice, 50);
            EXPECT_LE(card->cityPrice, 100);
            EXPECT_GE(card->villagePrice, 10);
            EXPECT_LE(card->villagePrice, 30);
            // The bounds use whole-number division, which rounds down: a land price of 45 allows a
            // toll from 22 to 45.
            EXPECT_GE(card->landToll, card->landPrice * 50 / 100);
            EXPECT_LE(card->landToll, card->landPrice);
            // A city's toll is above its price, from 110 to 150 percent. For a price of 55 the
            // bounds round down to 60 and 82.
            EXPECT_GE(card->cityToll, card->cityPrice * 110 / 100);
            EXPECT_LE(card->cityToll, card->cityPrice * 150 / 100);
            EXPECT_GE(card->villageToll, card->villagePrice * 80 / 100);
            EXPECT_LE(card->villageToll, card->villagePrice);
            EXPECT_EQ(card->owner, 0);
            EXPECT_EQ(card->cities + card->villages, 0);
        }
        EXPECT_EQ(nations, MARBLE_NATION_COUNT);
        EXPECT_EQ(dealt, prices) << "every land price dealt once";
        // Nation cards are dealt in tile order.
        for (int i = 1; i < MARBLE_NATION_COUNT; ++i)
            EXPECT_LT(rule.GetNationCard(i - 1)->tile, rule.GetNationCard(i)->tile);
        EXPECT_EQ(rule.GetMarble("nation_european_union.png"), nullptr);
    }
    EXPECT_EQ(positions.size(), 36u) << "every position of every range is used on some board";
}

TEST_F(MarbleLandRuleTest, SameSeedSameBoard)
{
    // Flattens a board into strings: the 40 tile names first, then three figures per nation card.
    // Two boards can then be compared in one step, with any difference printed by the test.
    auto snapshot = [](MxMarbleLandRule& r) {
        std::vector<std::string> out;
        for (int t = 0; t < MARBLE_TILE_COUNT; ++t)
            out.push_back(r.GetMarble(t)->name);
        for (int i = 0; i < MARBLE_NATION_COUNT; ++i)
        {
            const Nation* c = r.GetNationCard(i);
            out.push_back(std::to_string(c->landPrice) + "," + std::to_string(c->cityPrice) + "," +
                          std::to_string(c->villageToll));
        }
        return out;
    };
    MxRandomMgr::GetInstance()->SetFixedSeed(5);
    MxMarbleLandRule a;
    a.Reset();
    // The seed is set again because the first Reset has already moved the shared random sequence
    // forward. Without this line the second board would come from later numbers.
    MxRandomMgr::GetInstance()->SetFixedSeed(5);
    MxMarbleLandRule b;
    b.Reset();
    EXPECT_EQ(snapshot(a), snapshot(b));
    // Shuffling without a new seed carries on along the sequence, so the board has to change. This
    // also shows that the snapshot can tell boards apart.
    b.ShuffleMarble();
    EXPECT_NE(snapshot(a), snapshot(b));
}

TEST_F(MarbleLandRuleTest, OutOfRangeLookupsGiveNothing)
{
    // There are 40 tiles but only 26 cards, so indexes 26 to 39 find a tile and no card. The cases
    // sit on both sides of each limit, and the two extremes of int catch a check that does
    // arithmetic before comparing.
    struct Case
    {
        int index;
        bool tile;   // GetMarble finds it
        bool card;   // GetCard and GetNationCard find it
    } cases[] = {
        { INT_MIN, false, false }, { -1000, false, false }, { -1, false, false }, { 0, true, true },
        { 25, true, true },        { 26, true, false },     { 27, true, false },  { 39, true, false },
        { 40, false, false },      { 1000, false, false },  { INT_MAX, false, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "index " << c.index);
        EXPECT_EQ(rule.GetMarble(c.index) != nullptr, c.tile);
        EXPECT_EQ(rule.GetCard(c.index) != nullptr, c.card);
        EXPECT_EQ(rule.GetNationCard(c.index) != nullptr, c.card);
        if (!c.tile)
        {
            EXPECT_EQ(rule.GetNationCardFromTile(c.index), nullptr);
            EXPECT_EQ(rule.GetFacilityFee(0, c.index, false), 0);
        }
    }
    EXPECT_EQ(rule.GetMarble(""), nullptr);
    EXPECT_EQ(rule.GetMarble("nation_atlantis.png"), nullptr);
    EXPECT_EQ(rule.GetCard("ml_unknown.png"), nullptr);
    EXPECT_EQ(rule.GetNationCard(""), nullptr);
    EXPECT_EQ(rule.GetCard("ml_tax.png"), rule.GetCard(ML_CARD_TAX));
    // A name shared by the question tiles finds the first of them.
    const MxMarbleLandRule::stMarble* question = rule.GetMarble("ml_question.png");
    ASSERT_NE(question, nullptr);
    EXPECT_LE(question->index, 3);

    // Seats outside 0..3 own nothing and can do nothing.
    int gold = 1000;
    int other = 0;
    // INT_MAX is here because seat + 1 would overflow. The range check has to come before a seat
    // is turned into a stored owner value.
    for (int seat : { -1, 4, INT_MAX })
    {
        EXPECT_EQ(rule.GetPlayerNationProperty(seat), 0);
        EXPECT_FALSE(rule.PurchaseNation(seat, rule.GetNationCard(0), gold));
        EXPECT_EQ(rule.ConsumePassCost(seat, rule.GetNationCard(0), gold, other), 0);
        EXPECT_TRUE(rule.ReleasePlayer(seat).empty());
    }
    EXPECT_EQ(gold, 1000);
    // Stations are numbered 0 to 3, and -1 is the answer for any other number. A valid tile is
    // never negative, so callers can test for it.
    EXPECT_EQ(rule.GetTrainTile(-1), -1);
    EXPECT_EQ(rule.GetTrainTile(4), -1);
    EXPECT_EQ(rule.GetTrainRoad(4), -1);
}

// The toll and the value are sums: land, plus each city, plus each village. With two of each, the
// toll is 30 + 2 * 100 + 2 * 18 = 266 and the value is 40 + 2 * 80 + 2 * 20 = 240.
TEST_F(MarbleLandRuleTest, TollsAndPropertyAsTabled)
{
    Nation* card = Prepare(0, 1, 40, 80, 20, 30, 100, 18);
    // The number of building slots follows the land price: 40 gives 4 here, and other tests rely
    // on 20 giving 2 and 50 giving 5.
    EXPECT_EQ(card->GetMaxBuild(), 4);
    struct Case
    {
        int cities;
        int villages;
        int toll;
        int value;
    } cases[] = {
        { 0, 0, 30, 40 },
        { 1, 0, 130, 120 },
        { 0, 1, 48, 60 },
        { 2, 2, 266, 240 },
    };
    for (const Case& c : cases)
    {
        card->cities = c.cities;
        card->villages = c.villages;
        EXPECT_EQ(card->GetPassageCost(), c.toll);
        EXPECT_EQ(card->GetFullValue(), c.value);
        EXPECT_EQ(rule.GetPlayerNationProperty(1), c.value);
        EXPECT_EQ(rule.GetPlayerNationProperty(0), 0);
    }
    // Only the card's owner is cleared, as the toll is worked out by the card itself without
    // looking at its tile.
    card->owner = 0;
    EXPECT_EQ(card->GetPassageCost(), 0) << "an unowned nation takes no toll";
}

// Follows a seat that can't pay from the toll to bankruptcy. ConsumePassCost caps the toll at gold
// plus nation values and may leave the gold negative; SettleDebt must then run to turn nations
// into gold.
TEST_F(MarbleLandRuleTest, TollNeverTakesMoreThanTheWholeFortune)
{
    Nation* theirs = Prepare(0, 1, 40, 80, 20, 30, 100, 18);
    theirs->cities = 3;
    Nation* mine = Prepare(1, 0, 20, 60, 10, 10, 70, 9);

    int payer = 50;
    int owner = 7;
    // Toll 330 against gold 50 plus a nation worth 20.
    EXPECT_EQ(rule.ConsumePassCost(0, theirs, payer, owner), 70);
    // The owner is credited with the capped 70 at once, 7 + 70 = 77, while the payer drops to 50 -
    // 70 = -20. That negative balance is what SettleDebt works from.
    EXPECT_EQ(payer, -20);
    EXPECT_EQ(owner, 77);
    // The nation goes back to nobody at its full value of 20, which brings the balance from -20 to
    // exactly 0. The returned list holds tile numbers, not card indexes.
    const std::vector<int> forfeited = rule.SettleDebt(0, payer);
    EXPECT_EQ(forfeited, std::vector<int>{ mine->tile });
    EXPECT_EQ(payer, 0);
    EXPECT_EQ(mine->owner, 0);
    EXPECT_EQ(rule.GetMarble(mine->tile)->owner, 0);
    // With no gold and no nation left the seat is bankrupt. Zero gold has to count as broke here,
    // because a capped toll always settles to 0 when everything is forfeited.
    EXPECT_TRUE(rule.IsBankrupt(0, payer));
    EXPECT_FALSE(rule.IsBankrupt(1, owner));

    // A toll within means is paid in full; one's own nation costs nothing.
    int rich = 500;
    EXPECT_EQ(rule.ConsumePassCost(2, theirs, rich, owner), 330);
    EXPECT_EQ(rich, 170);
    EXPECT_EQ(rule.ConsumePassCost(1, theirs, owner, rich), 0);
}

// Each of the three nations is bare land worth 30, so giving up one covers a debt of 25 and leaves
// 5. Forfeiting must stop as soon as the balance is no longer negative.
TEST_F(MarbleLandRuleTest, DebtForfeitsOnlyAsMuchAsNeeded)
{
    Prepare(2, 3, 30, 50, 10, 10, 60, 9);
    Prepare(5, 3, 30, 50, 10, 10, 60, 9);
    Prepare(9, 3, 30, 50, 10, 10, 60, 9);
    int gold = -25;
    const std::vector<int> tiles = rule.SettleDebt(3, gold);
    EXPECT_EQ(tiles.size(), 1u);
    EXPECT_EQ(gold, 5);
    // GetOwnedNations takes the stored owner value, so 4 here is the same player as seat 3 in the
    // calls around it.
    EXPECT_EQ(rule.GetOwnedNations(4).size(), 2u);
    EXPECT_FALSE(rule.IsBankrupt(3, gold));

    int solvent = 3;
    EXPECT_TRUE(rule.SettleDebt(3, solvent).empty());
    EXPECT_EQ(solvent, 3);
}

// PurchaseBuilding takes the villages before the cities, then the season flag. Refused orders come
// first and share one gold variable, so a single check afterwards shows that none of them charged
// anything.
TEST_F(MarbleLandRuleTest, BuildingLimitsSeasonAndPrices)
{
    Nation* card = Prepare(0, 0, 20, 70, 15, 10, 80, 12);
    int gold = 1000;
    // Land price 20: two buildings at most.
    EXPECT_TRUE(MxMarbleLandRule::IsEnableBuild(card, 0, 0));
    EXPECT_TRUE(MxMarbleLandRule::IsEnableBuild(card, 1, 0));
    EXPECT_FALSE(MxMarbleLandRule::IsEnableBuild(card, 2, 0)) << "a third press is full";
    EXPECT_FALSE(rule.PurchaseBuilding(0, card, 3, 0, false, gold));
    EXPECT_FALSE(rule.PurchaseBuilding(0, card, 0, 1, false, gold)) << "no city before the season";
    EXPECT_FALSE(rule.PurchaseBuilding(1, card, 1, 0, false, gold)) << "not the owner";
    // An order for no buildings is refused even in season, so a true result always means that
    // something was built.
    EXPECT_FALSE(rule.PurchaseBuilding(0, card, 0, 0, true, gold));
    EXPECT_EQ(gold, 1000);

    // One village at 15 and one city at 70 make 85, and the purchase below takes exactly that from
    // 1000.
    EXPECT_EQ(MxMarbleLandRule::GetBuildCost(card, 1, 1), 85);
    ASSERT_TRUE(rule.PurchaseBuilding(0, card, 1, 1, true, gold));
    EXPECT_EQ(gold, 915);
    EXPECT_EQ(card->cities, 1);
    EXPECT_EQ(card->villages, 1);
    // Both slots are now in use, so not even a first further building fits: the check counts
    // standing buildings as well as the ones being chosen.
    EXPECT_FALSE(MxMarbleLandRule::IsEnableBuild(card, 0, 0));

    int poor = 10;
    Nation* other = Prepare(1, 0, 30, 70, 15, 10, 80, 12);
    EXPECT_FALSE(rule.PurchaseBuilding(0, other, 1, 0, false, poor)) << "lack of gold";
    EXPECT_EQ(poor, 10);
    EXPECT_EQ(other->villages, 0);

    // Returns the full price of the buildings and removes them, but takes no gold argument. Paying
    // the 85 to the owner is left to the caller.
    EXPECT_EQ(MxMarbleLandRule::DemolishBuilding(card), 85);
    EXPECT_EQ(card->cities + card->villages, 0);
    EXPECT_EQ(card->owner, 1) << "demolishing keeps the land";
}

// Covers nations, facility cards and fees, and then the release of everything a seat holds. The
// steps build on each other: the seat that buys the airport and a station here is the one whose
// fees and release are checked at the end.
TEST_F(MarbleLandRuleTest, PurchasesCheckGoldFirst)
{
    Nation* card = Prepare(3, -1, 60, 70, 15, 10, 80, 12);
    int gold = 59;
    EXPECT_FALSE(rule.PurchaseNation(2, card, gold));
    EXPECT_EQ(gold, 59);
    EXPECT_EQ(card->owner, 0);
    // Gold equal to the price is enough, so 60 buys and leaves 0, while 59 is refused with nothing
    // changed.
    gold = 60;
    ASSERT_TRUE(rule.PurchaseNation(2, card, gold));
    EXPECT_EQ(gold, 0);
    EXPECT_EQ(card->owner, 3);
    EXPECT_EQ(rule.GetMarble(card->tile)->owner, 3);
    int more = 500;
    EXPECT_FALSE(rule.PurchaseNation(1, card, more)) << "already owned";

    // The airplane card costs 30 and brings the airport; a station card 20.
    int cash = 29;
    EXPECT_FALSE(rule.PurchaseFacility(1, rule.GetCard(ML_CARD_AIRPLANE), cash));
    EXPECT_EQ(rule.GetCard(ML_CARD_AIRPLANE)->holder, 0);
    EXPECT_EQ(rule.GetMarble(MARBLE_TILE_AIRPORT)->owner, 0);
    cash = 50;
    ASSERT_TRUE(rule.PurchaseFacility(1, rule.GetCard(ML_CARD_AIRPLANE), cash));
    EXPECT_EQ(cash, 20);
    EXPECT_EQ(rule.GetMarble(MARBLE_TILE_AIRPORT)->owner, 2);
    // Card names count stations from 1 and GetTrainTile counts from 0, so the third station's card
    // matches index 2. Buying the card also writes the owner onto the station's tile.
    ASSERT_TRUE(rule.PurchaseFacility(1, rule.GetCard(ML_CARD_TRAIN3), cash));
    EXPECT_EQ(cash, 0);
    EXPECT_EQ(rule.GetMarble(rule.GetTrainTile(2))->owner, 2);
    int spare = 100;
    // Only cards tied to a facility can be bought. Another kind is refused even with plenty of
    // gold, and so is a facility card that someone already holds.
    EXPECT_FALSE(rule.PurchaseFacility(2, rule.GetCard(ML_CARD_LOTTERY), spare));
    EXPECT_FALSE(rule.PurchaseFacility(2, rule.GetCard(ML_CARD_TRAIN3), spare)) << "held already";
    EXPECT_EQ(spare, 100);

    // Fees: nothing for the owner or with a free flight.
    EXPECT_EQ(rule.GetFacilityFee(1, MARBLE_TILE_AIRPORT, false), 0);
    EXPECT_EQ(rule.GetFacilityFee(0, MARBLE_TILE_AIRPORT, false), MARBLE_AIRPORT_FEE);
    EXPECT_EQ(rule.GetFacilityFee(0, MARBLE_TILE_AIRPORT, true), 0);
    // The free flight flag only waives the airport's fee; a station charges the rider regardless.
    EXPECT_EQ(rule.GetFacilityFee(0, rule.GetTrainTile(2), true), MARBLE_TRAIN_FEE);
    EXPECT_EQ(rule.GetFacilityFee(1, rule.GetTrainTile(2), false), 0);
    EXPECT_EQ(rule.GetFacilityFee(0, rule.GetTrainTile(0), false), MARBLE_TRAIN_FEE) << "unowned station";
    // This tile has an owner, but a nation's toll goes through ConsumePassCost and is not a
    // facility fee, so the answer is 0.
    EXPECT_EQ(rule.GetFacilityFee(0, card->tile, false), 0);

    // Bankruptcy lets go of cards, airport and stations.
    const std::vector<MxMarbleLandRule::stCard*> released = rule.ReleasePlayer(1);
    EXPECT_EQ(released.size(), 2u);
    EXPECT_EQ(rule.GetCard(ML_CARD_AIRPLANE)->holder, 0);
    EXPECT_EQ(rule.GetMarble(MARBLE_TILE_AIRPORT)->owner, 0);
    EXPECT_EQ(rule.GetMarble(rule.GetTrainTile(2))->owner, 0);
    EXPECT_EQ(card->owner, 3) << "other seats keep theirs";
}

// The loop lengths matter: each draws exactly one pass, so the next loop starts on a fresh deal.
// The passes are 26 cards, then 24 with two held, then 25 after one is given back.
TEST_F(MarbleLandRuleTest, DeckDealsEveryFreeCardOncePerPass)
{
    std::multiset<int> first;
    for (int i = 0; i < MARBLE_CARD_COUNT; ++i)
    {
        MxMarbleLandRule::stCard* card = rule.PopCard();
        ASSERT_NE(card, nullptr);
        first.insert(card->index);
        // Holding a card right after it is drawn doesn't shorten the current pass, since that card
        // has already come out. It only goes missing from the next deal.
        if (card->index == ML_CARD_ESCAPE || card->index == ML_CARD_FREE2)
            card->holder = 2;
    }
    // The multiset counts the draws and the set counts the different cards. Both being 26 means
    // that no card came twice and none was left out.
    EXPECT_EQ(first.size(), 26u);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 26u);

    std::set<int> second;
    for (int i = 0; i < MARBLE_CARD_COUNT - 2; ++i)
        second.insert(rule.PopCard()->index);
    EXPECT_EQ(second.size(), 24u);
    EXPECT_FALSE(second.count(ML_CARD_ESCAPE) || second.count(ML_CARD_FREE2)) << "held cards stay out";

    // A card spent during a pass returns with the next one.
    rule.GetCard(ML_CARD_ESCAPE)->holder = 0;
    std::set<int> third;
    for (int i = 0; i < MARBLE_CARD_COUNT - 1; ++i)
        third.insert(rule.PopCard()->index);
    EXPECT_TRUE(third.count(ML_CARD_ESCAPE));
    EXPECT_FALSE(third.count(ML_CARD_FREE2));

    // Every card held: nothing to draw.
    for (int i = 0; i < MARBLE_CARD_COUNT; ++i)
        rule.GetCard(i)->holder = 1;
    // Null is a normal answer here, so callers must check it before reading the card. ClearCard
    // then takes the cards back from their holders, which makes drawing possible again.
    EXPECT_EQ(rule.PopCard(), nullptr);
    rule.ClearCard();
    EXPECT_NE(rule.PopCard(), nullptr);
    EXPECT_TRUE(rule.GetOwnedCardVector(1).empty());
}

TEST_F(MarbleLandRuleTest, HeldCardsAndTheirOrder)
{
    for (int i = 0; i < MARBLE_CARD_COUNT; ++i)
    {
        const MxMarbleLandRule::stCard* card = rule.GetCard(i);
        EXPECT_EQ(card->name, g_mlCardName[i]);
        // These eight cards are the ones a player keeps. The range test on the station cards needs
        // their four constants to stay consecutive.
        const bool held = i == ML_CARD_ESCAPE || i == ML_CARD_FREE1 || i == ML_CARD_FREE2 ||
                          i == ML_CARD_AIRPLANE || (i >= ML_CARD_TRAIN1 && i <= ML_CARD_TRAIN4);
        EXPECT_EQ(card->IsHoldCard(), held) << card->name;
    }
    // The GetOwned calls for cards take the stored holder value, seat + 1, and compare it with the
    // holder field. Passing 0 must give nothing, though every free card has holder 0.
    EXPECT_EQ(rule.GetOwnedFreeCard(1), nullptr);
    rule.GetCard(ML_CARD_FREE2)->holder = 1;
    EXPECT_EQ(rule.GetOwnedFreeCard(1), rule.GetCard(ML_CARD_FREE2));
    rule.GetCard(ML_CARD_FREE1)->holder = 1;
    EXPECT_EQ(rule.GetOwnedFreeCard(1), rule.GetCard(ML_CARD_FREE1)) << "pass 1 is spent first";
    EXPECT_EQ(rule.GetOwnedFreeCard(2), nullptr);
    EXPECT_EQ(rule.GetOwnedFreeCard(0), nullptr) << "nobody is not a holder";
    EXPECT_EQ(rule.GetOwnedEscapeCard(3), nullptr);
    rule.GetCard(ML_CARD_ESCAPE)->holder = 3;
    EXPECT_EQ(rule.GetOwnedEscapeCard(3), rule.GetCard(ML_CARD_ESCAPE));
    EXPECT_EQ(rule.GetOwnedCardVector(1).size(), 2u);
}

// The three picks go round the ring of nation cards, each 1 to 3 cards past the one before. Two
// steps add up to 6 at most, far less than 26, so the picks can't meet again.
TEST_F(MarbleLandRuleTest, RandomNationPicks)
{
    std::map<int, int> cardOfTile;
    for (int i = 0; i < MARBLE_NATION_COUNT; ++i)
        cardOfTile[rule.GetNationCard(i)->tile] = i;
    for (int round = 0; round < 200; ++round)
    {
        const std::vector<int> tiles = rule.GetRandomNationMarble(3);
        ASSERT_EQ(tiles.size(), 3u);
        EXPECT_EQ(std::set<int>(tiles.begin(), tiles.end()).size(), 3u);
        for (size_t k = 1; k < tiles.size(); ++k)
        {
            // Adding the card count before the remainder handles the wrap past the last card: from
            // card 25 to card 1 gives (1 - 25 + 26) % 26 = 2.
            const int step = (cardOfTile.at(tiles[k]) - cardOfTile.at(tiles[k - 1]) + MARBLE_NATION_COUNT) % MARBLE_NATION_COUNT;
            EXPECT_GE(step, 1);
            EXPECT_LE(step, 3);
        }
        EXPECT_EQ(rule.GetMarble(rule.GetIndexRandomNationMarble())->code, MARBLE_NATION);
    }
    EXPECT_TRUE(rule.GetRandomNationMarble(0).empty());
    EXPECT_TRUE(rule.GetRandomNationMarble(-3).empty());

    EXPECT_EQ(rule.GetRandomNationFromOwner(2), -1);
    Nation* only = Prepare(7, 1, 30, 50, 10, 10, 60, 9);
    // Repeated because one lucky draw among 26 nations could hide a pick that ignores the owner.
    // The argument 2 is the stored value for seat 1.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(rule.GetRandomNationFromOwner(2), only->tile);
    // Owner 0 is a valid request and picks among the nations nobody owns, which no longer include
    // this one.
    EXPECT_NE(rule.GetRandomNationFromOwner(0), only->tile);
}

// Destinations fall back in steps: a station looks for a nation of its owner, the computer's
// flight for an unowned nation and then one of its own, and both settle for any nation if that
// fails. A valid tile therefore comes back even on a fully owned board.
TEST_F(MarbleLandRuleTest, TrainsAndAirplaneTripsPreferTheRightNations)
{
    // A station owned by seat 1 sends riders to seat 1's nation; an unowned one to nobody's.
    Nation* owned = Prepare(4, 1, 30, 50, 10, 10, 60, 9);
    rule.GetMarble(rule.GetTrainTile(0))->owner = 2;
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(rule.GetTrainRoad(0), owned->tile);
        EXPECT_EQ(rule.GetNationCardFromTile(rule.GetTrainRoad(1))->owner, 0);
    }
    // Once nobody's nations are gone the computer flies to its own, then to any.
    for (int i = 0; i < MARBLE_NATION_COUNT; ++i)
        if (i != 4)
            Prepare(i, 2, 30, 50, 10, 10, 60, 9);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(rule.GetAiAirplaneMarble(1), owned->tile);
    // Stored owner 3 is seat 2, who now has all 26 nations. Seat 1 is left with none, so both
    // calls below reach their last fallback.
    owned->owner = 3;
    // Station of seat 1, who now owns nothing: any nation.
    EXPECT_EQ(rule.GetMarble(rule.GetTrainRoad(0))->code, MARBLE_NATION);
    EXPECT_EQ(rule.GetMarble(rule.GetAiAirplaneMarble(1))->code, MARBLE_NATION);
    EXPECT_TRUE(rule.IsAllNationOwned());
}

TEST_F(MarbleLandRuleTest, ComputerBuildsVillagesThenCities)
{
    // Before the season: villages only, as many as fit when the gold allows.
    Nation* card = Prepare(0, 0, 50, 60, 20, 10, 70, 15);
    int gold = 1000;
    ASSERT_TRUE(rule.AiBuildNation(0, card, false, gold));
    // A land price of 50 gives five slots, and five villages at 20 cost 100 of the 1000 gold.
    EXPECT_EQ(card->villages, 5);
    EXPECT_EQ(card->cities, 0);
    EXPECT_EQ(gold, 900);
    EXPECT_FALSE(rule.AiBuildNation(0, card, false, gold)) << "no free slot";
    EXPECT_EQ(gold, 900);

    // In the season it sells its villages at full price and builds cities.
    ASSERT_TRUE(rule.AiBuildNation(0, card, true, gold));
    EXPECT_EQ(card->villages, 0);
    EXPECT_EQ(card->cities, 5);
    // The five villages bring back 100 before five cities at 60 take 300. The sale also frees the
    // slots, without which no city would fit.
    EXPECT_EQ(gold, 900 + 100 - 300);

    // Short of gold: a smaller number when one fits, else nothing at all.
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        MxRandomMgr::GetInstance()->SetFixedSeed(seed);
        Nation* next = Prepare(1, 0, 50, 60, 20, 10, 70, 15);
        int few = 130;
        if (rule.AiBuildNation(0, next, true, few))
        {
            EXPECT_GE(next->cities, 1);
            EXPECT_LE(next->cities, 2);
            EXPECT_EQ(few, 130 - 60 * next->cities);
        }
        else
        {
            EXPECT_EQ(few, 130);
            EXPECT_EQ(next->cities, 0);
        }
    }
    // One gold short of a single city, so no draw can succeed.
    int none = 59;
    Nation* third = Prepare(2, 0, 30, 60, 20, 10, 70, 15);
    EXPECT_FALSE(rule.AiBuildNation(0, third, true, none));
    EXPECT_EQ(none, 59);
    EXPECT_FALSE(rule.AiBuildNation(1, third, false, none)) << "not its nation";

    // The pass is used when half the first number, rounded down, is below the second: 99 gives 49
    // and uses it, while 100 and 101 both give 50 and don't.
    EXPECT_TRUE(MxMarbleLandRule::IsAiUseFreeCard(99, 50));
    EXPECT_FALSE(MxMarbleLandRule::IsAiUseFreeCard(100, 50));
    EXPECT_FALSE(MxMarbleLandRule::IsAiUseFreeCard(101, 50)) << "half of 101 is not below 50";
}

// The counting, tax and harvest calls take the stored owner value, so 2 means seat 1, while
// SellHalfNation takes the seat itself. Tax is 5 per city and 3 per village, and the harvest pays
// 30 per village.
TEST_F(MarbleLandRuleTest, QuestionCardAmounts)
{
    Nation* a = Prepare(0, 1, 40, 80, 20, 30, 100, 18);
    Nation* b = Prepare(1, 1, 40, 80, 20, 30, 100, 18);
    a->cities = 2;
    a->villages = 1;
    b->villages = 3;
    EXPECT_EQ(rule.GetCountOwnedCity(2), 2);
    EXPECT_EQ(rule.GetCountOwnedVillage(2), 4);
    EXPECT_EQ(rule.GetTaxAmount(2), 2 * 5 + 4 * 3);
    EXPECT_EQ(rule.GetHarvestAmount(2), 4 * 30);
    EXPECT_EQ(rule.GetTaxAmount(1), 0);
    EXPECT_EQ(rule.GetTaxAmount(0), 0) << "unowned buildings are nobody's";

    int fund = 260;
    // Pays out at most 100 and lowers the fund by the same amount, so a fund of 40 is simply
    // emptied and never goes negative.
    EXPECT_EQ(MxMarbleLandRule::TakeFund(fund), 100);
    EXPECT_EQ(fund, 160);
    fund = 40;
    EXPECT_EQ(MxMarbleLandRule::TakeFund(fund), 40);
    EXPECT_EQ(fund, 0);

    int tile = 99;
    const int amount = rule.SellHalfNation(1, tile);
    ASSERT_TRUE(tile == a->tile || tile == b->tile);
    // Which nation is sold is random, so both results are worked out. The first is worth 40 + 2 *
    // 80 + 20 = 220 and pays 110; the second is worth 40 + 3 * 20 = 100 and pays 50.
    EXPECT_EQ(amount, tile == a->tile ? 220 / 2 : 100 / 2);
    EXPECT_EQ(rule.GetNationCardFromTile(tile)->owner, 0);
    // A seat without nations gets 0, and the tile is overwritten with -1 so that the one from the
    // earlier sale can't be mistaken for a new result.
    EXPECT_EQ(rule.SellHalfNation(3, tile), 0);
    EXPECT_EQ(tile, -1);
}

TEST_F(MarbleLandRuleTest, DisasterTakesOneCityAndOneVillage)
{
    for (int i = 0; i < MARBLE_NATION_COUNT; ++i)
    {
        Nation* card = Prepare(i, 0, 50, 60, 20, 10, 70, 15);
        // The two remainders give nations every mix of 0 or 1 city with 0 to 2 villages, so the
        // strike meets empty, partly built and full cases.
        card->cities = i % 2;
        card->villages = i % 3;
    }
    const std::vector<int> struck = rule.ApplyDisaster();
    ASSERT_EQ(struck.size(), 3u);
    for (int i = 0; i < MARBLE_NATION_COUNT; ++i)
    {
        const Nation* card = rule.GetNationCard(i);
        const bool hit = std::count(struck.begin(), struck.end(), card->tile) > 0;
        EXPECT_EQ(card->cities, hit ? 0 : i % 2);
        // A struck nation loses one village but never drops below 0. Card 5, with one city and two
        // villages, would be left with no city and one village.
        EXPECT_EQ(card->villages, hit ? std::max(0, i % 3 - 1) : i % 3);
    }
}

// Moves wrap on a ring of 40 in both directions, also over more than one lap. In C++ the remainder
// of a negative number is not positive, so 1 - 3 = -2 has to be lifted to 38 and 5 - 85 = -80 must
// land on 0.
TEST_F(MarbleLandRuleTest, RingMovesAndRest)
{
    struct Case
    {
        int tile;
        int delta;
        int next;
    } cases[] = { { 38, 5, 3 }, { 39, 1, 0 }, { 1, -3, 38 }, { 0, -2, 38 }, { 20, 40, 20 }, { 5, -85, 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(MxMarbleLandRule::GetNextTile(c.tile, c.delta), c.next) << c.tile << " + " << c.delta;

    // Three turns on the island, then the seat moves again.
    int rest = MARBLE_ISLAND_REST;
    EXPECT_FALSE(MxMarbleLandRule::CheckRestTurn(rest, false));
    EXPECT_FALSE(MxMarbleLandRule::CheckRestTurn(rest, false));
    // The third call brings the counter to 0 but still refuses the move; only a call that finds it
    // at 0 already lets the seat go.
    EXPECT_FALSE(MxMarbleLandRule::CheckRestTurn(rest, false));
    EXPECT_EQ(rest, 0);
    EXPECT_TRUE(MxMarbleLandRule::CheckRestTurn(rest, false));
    // Doubles end the rest at once.
    rest = MARBLE_ISLAND_REST;
    EXPECT_TRUE(MxMarbleLandRule::CheckRestTurn(rest, true));
    EXPECT_EQ(rest, 0);

    // Faces are numbered 0 to 5, and any gauge value has to land in that range, including negative
    // ones and both ends of int.
    for (int gauge : { 0, 50, 100, -1, INT_MIN, INT_MAX })
    {
        const int face = MxMarbleLandRule::GetDiceFace(gauge);
        EXPECT_GE(face, 0);
        EXPECT_LT(face, 6);
    }
}

TEST_F(MarbleLandRuleTest, RankingAndGameOver)
{
    std::vector<std::pair<int, int>> totals = { { 0, 300 }, { 1, 900 }, { 2, 300 }, { 3, 0 } };
    // Seats 0 and 2 tie at 300 and must stay in seat order. The stable sort keeps that order as
    // long as the comparison returns false for equal totals.
    std::stable_sort(totals.begin(), totals.end(), MxMarbleLandRule::CompareProperty);
    EXPECT_EQ(totals[0].first, 1);
    EXPECT_EQ(totals[1].first, 0);
    EXPECT_EQ(totals[2].first, 2);
    EXPECT_EQ(totals[3].first, 3);

    EXPECT_FALSE(MxMarbleLandRule::IsGameOver({ 300, 900, 300 }));
    EXPECT_FALSE(MxMarbleLandRule::IsGameOver({ 300, 900, 0 }));
    EXPECT_TRUE(MxMarbleLandRule::IsGameOver({ 0, 900, 0 })) << "with three seats the second bankruptcy ends it";
    // The game ends when one seat is left with property. With every seat at 0 there is no such
    // seat, so this doesn't count as over.
    EXPECT_FALSE(MxMarbleLandRule::IsGameOver({ 0, 0 }));
}

TEST_F(MarbleLandRuleTest, RestartKeepsTheBoardAndClearsOwnership)
{
    Nation* card = Prepare(3, 2, 50, 60, 20, 10, 70, 15);
    card->cities = 1;
    rule.GetCard(ML_CARD_FREE1)->holder = 3;
    rule.GetMarble(MARBLE_TILE_AIRPORT)->owner = 3;
    const std::string name = card->name;
    const int land = card->landPrice;

    // The cards are cleared in place, so the pointer taken earlier stays good. Names and prices
    // stay, while owners, buildings and holders go back to nobody and nothing.
    rule.ClearMarble();
    rule.ClearCard();
    EXPECT_EQ(card->name, name);
    EXPECT_EQ(card->landPrice, land);
    EXPECT_EQ(card->owner, 0);
    EXPECT_EQ(card->cities, 0);
    EXPECT_EQ(rule.GetMarble(card->tile)->owner, 0);
    EXPECT_EQ(rule.GetMarble(MARBLE_TILE_AIRPORT)->owner, 0);
    EXPECT_EQ(rule.GetCard(ML_CARD_FREE1)->holder, 0);
    std::set<int> drawn;
    for (int i = 0; i < MARBLE_CARD_COUNT; ++i)
        drawn.insert(rule.PopCard()->index);
    EXPECT_EQ(drawn.size(), 26u) << "a restart deals the whole deck again";
}

TEST_F(MarbleLandRuleTest, LoadedNamesAreReKeyed)
{
    Nation* card = rule.GetNationCard(0);
    const std::string old = card->name;
    card->name = "nation_iceland_test.png";
    // The name is stored on both the card and its tile, and both have to change before the keys
    // are renewed, or the two lookups would disagree.
    rule.GetMarble(card->tile)->name = card->name;
    rule.RenewNameKey();
    EXPECT_EQ(rule.GetNationCard("nation_iceland_test.png"), card);
    EXPECT_EQ(rule.GetMarble("nation_iceland_test.png")->index, card->tile);
    // Renewing must drop the old key as well as add the new one; otherwise the former name would
    // still find this card.
    EXPECT_EQ(rule.GetNationCard(old), nullptr);
}

// Renew fills each %d in a fixed order: current toll, land price and toll, village price, toll and
// count, then city price, toll and count. The counts are its own arguments, not the card's
// buildings, which is why 2 and 1 appear although the card has one village. The toll does use the
// card: 30 + 18 = 48.
TEST_F(MarbleLandRuleTest, DescriptionExpandsOnlyNumbers)
{
    Nation* card = Prepare(0, 0, 40, 80, 20, 30, 100, 18);
    card->villages = 1;
    card->format = "%d|%d|%d|%d|%d|%d|%d|%d|%d";
    card->Renew("tail", 2, 1);
    EXPECT_EQ(card->description, "48|40|30|20|18|2|80|100|1\n\ntail");

    // Text-table formats are not trusted: stray conversions and extra %d stay as written.
    card->format = "%s %d%% %n %d %d %d %d %d %d %d %d %d";
    // The format holds ten %d for nine numbers, so the tenth is left as text. A double percent
    // sign becomes a single one and uses up no number.
    card->Renew("", 0, 0);
    EXPECT_EQ(card->description, "%s 48% %n 40 30 20 18 0 80 100 0 %d\n\n");
    // A percent sign as the last character has nothing after it, so it must be copied as it is
    // without reading past the end.
    card->format = "100%";
    card->Renew("x", 0, 0);
    EXPECT_EQ(card->description, "100%\n\nx");
}
} // namespace
