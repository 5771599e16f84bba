#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Tile codes.
enum : uint8_t
{
    MARBLE_START = 1,
    MARBLE_ISLAND = 2,
    MARBLE_FUND = 4,
    MARBLE_QUESTION = 8,
    MARBLE_AIRPORT = 16,
    MARBLE_TRAIN1 = 32, // stations 1..4 are 32..35
    MARBLE_TRAIN2 = 33,
    MARBLE_TRAIN3 = 34,
    MARBLE_TRAIN4 = 35,
    MARBLE_NATION = 128
};

enum : int
{
    MARBLE_TILE_COUNT = 40,
    MARBLE_NATION_COUNT = 26,
    MARBLE_CARD_COUNT = 26,
    MARBLE_TRAIN_COUNT = 4,
    MARBLE_SEAT_COUNT = 4,
    MARBLE_NATION_NAME_COUNT = 176, // the last name is never dealt
    MARBLE_TILE_START = 0,
    MARBLE_TILE_AIRPORT = 11,
    MARBLE_TILE_ISLAND = 20,
    MARBLE_TILE_FUND = 31
};

// Gold and turn amounts of the landing rules and question cards.
enum : int
{
    MARBLE_START_BONUS = 35,
    MARBLE_FUND_PAY = 20,
    MARBLE_AIRPORT_FEE = 20,
    MARBLE_TRAIN_FEE = 10,
    MARBLE_ISLAND_REST = 3,
    MARBLE_ACCIDENT_PAY = 50,
    MARBLE_ACCIDENT_REST = 1,
    MARBLE_LOTTERY_GAIN = 100,
    MARBLE_PENALTY_PAY = 50,
    MARBLE_TAX_PER_CITY = 5,
    MARBLE_TAX_PER_VILLAGE = 3,
    MARBLE_NOBEL_PRIZE_GAIN = 200,
    MARBLE_TAKE_FUND_MAX = 100,
    MARBLE_AIRPLANE_CARD_PRICE = 30,
    MARBLE_TRAIN_CARD_PRICE = 20,
    MARBLE_CONTRIBUTION_PAY = 20,
    MARBLE_HARVEST_PER_VILLAGE = 30,
    MARBLE_DISASTER_NATIONS = 3,
    MARBLE_AI_BUILD_ATTEMPTS = 10
};

// Question cards, in card order (index into g_mlCardName).
enum : int
{
    ML_CARD_ACCIDENT, ML_CARD_LOTTERY, ML_CARD_ESCAPE, ML_CARD_DRIFT, ML_CARD_TRAVEL,
    ML_CARD_PENALTY, ML_CARD_MOVE_TWO, ML_CARD_MOVE_THREE, ML_CARD_BACK_TWO, ML_CARD_BACK_THREE,
    ML_CARD_FREE1, ML_CARD_TAX, ML_CARD_NOBEL_PRIZE, ML_CARD_TAKE_FUND, ML_CARD_AIRPLANE_FREE,
    ML_CARD_EARTHQUAKE, ML_CARD_TYPHOON, ML_CARD_AIRPLANE, ML_CARD_TRAIN1, ML_CARD_TRAIN2,
    ML_CARD_TRAIN3, ML_CARD_TRAIN4, ML_CARD_FREE2, ML_CARD_CONTRIBUTION, ML_CARD_HALF_SALE,
    ML_CARD_HARVEST
};

// Nation pictures; their names are also the string IDs of the localised nation names.
extern const char* const g_NationName[MARBLE_NATION_NAME_COUNT];
// Land prices the 26 nation cards take, in a random order.
extern const int g_mlLandPrice[MARBLE_NATION_COUNT];
// Question card pictures (also their keys) and the small pictures shown while held
// ("null" for cards that are never held).
extern const char* const g_mlCardName[MARBLE_CARD_COUNT];
extern const char* const g_mlMiniCardName[MARBLE_CARD_COUNT];

// The Marble Land board: the ring of 40 tiles, the 26 nation cards with their prices and
// buildings, and the question-card deck. Seats are 0..3; an owner or holder byte is seat + 1
// (0 = nobody). Gold belongs to the scene's seat records and is passed in by reference.
class MxMarbleLandRule
{
public:
    struct stMarble
    {
        std::string name; // picture name, also the key
        uint8_t owner = 0;
        int index = 0;
        uint8_t code = MARBLE_NATION;
    };

    struct stNationCard
    {
        std::string name;        // nation picture name, also its string ID
        std::string format;      // description format (nine %d values)
        std::string description; // written by Renew
        uint8_t owner = 0;
        int landPrice = 0;
        int cityPrice = 0;
        int villagePrice = 0;
        int landToll = 0;
        int cityToll = 0;    // per city
        int villageToll = 0; // per village
        int cities = 0;
        int villages = 0;
        int tile = -1;

        // Toll due from another seat: 0 while unowned.
        int GetPassageCost() const;
        // Buildings (villages plus cities) one nation can hold.
        int GetMaxBuild() const { return landPrice / 10; }
        // Land plus everything built on it, at full price.
        int GetFullValue() const { return landPrice + cityPrice * cities + villagePrice * villages; }
        // Description from the format with the current toll, land price, land toll, village
        // price, toll per village, pending villages, city price, toll per city and pending
        // cities, then two line breaks and `text`. Only %d and %% are expanded.
        void Renew(const std::string& text, int pendingVillages, int pendingCities);
    };

    struct stCard
    {
        std::string name;     // g_mlCardName, also the key
        std::string miniName; // g_mlMiniCardName
        uint8_t holder = 0;
        int index = 0;

        bool IsHoldCard() const { return miniName != "null"; }
    };

    MxMarbleLandRule();

    // New question deck and new board.
    void Reset();
    void ShuffleMarble();
    // Rebuilds the deck from the cards no seat holds, shuffled.
    void ShuffleCard();
    // Next card of the deck, rebuilding it when it runs out; null if every card is held.
    stCard* PopCard();

    // Lookups; null for an index off the board or the card list, or an unknown name. A name
    // shared by several tiles (the question tiles) finds the first of them.
    stMarble* GetMarble(int tile);
    stMarble* GetMarble(const std::string& name);
    stCard* GetCard(int index);
    stCard* GetCard(const std::string& name);
    stNationCard* GetNationCard(int index);
    stNationCard* GetNationCard(const std::string& name);
    // The nation card standing on a tile, or null.
    stNationCard* GetNationCardFromTile(int tile);
    // The same lookups for readers.
    const stMarble* GetMarble(int tile) const { return const_cast<MxMarbleLandRule*>(this)->GetMarble(tile); }
    const stCard* GetCard(int index) const { return const_cast<MxMarbleLandRule*>(this)->GetCard(index); }
    const stCard* GetCard(const std::string& name) const { return const_cast<MxMarbleLandRule*>(this)->GetCard(name); }
    const stNationCard* GetNationCard(int index) const
    {
        return const_cast<MxMarbleLandRule*>(this)->GetNationCard(index);
    }
    const stNationCard* GetNationCardFromTile(int tile) const
    {
        return const_cast<MxMarbleLandRule*>(this)->GetNationCardFromTile(tile);
    }
    // Rebuilds the name keys after names were rewritten (loading a saved board).
    void RenewNameKey();

    stCard* GetOwnedFreeCard(int owner);
    stCard* GetOwnedEscapeCard(int owner);

    int GetIndexRandomNationMarble();
    std::vector<int> GetRandomNationMarble(int n);
    int GetRandomNationFromOwner(int owner);
    std::vector<stNationCard*> GetRandOwnedNations(int owner);
    std::vector<stNationCard*> GetOwnedNations(int owner);
    std::vector<stCard*> GetOwnedCardVector(int owner);
    std::vector<const stCard*> GetOwnedCardVector(int owner) const;

    bool IsAllNationOwned() const;
    int GetCountOwnedCity(int owner) const;
    int GetCountOwnedVillage(int owner) const;
    // Full value of the seat's nations (cards and stations are not counted).
    int GetPlayerNationProperty(int seat) const;

    // Releases every held card and refills the deck.
    void ClearCard();
    // Clears ownership and buildings; names, codes and prices stay.
    void ClearMarble();

    // The picture name of a special tile's code ("" for a nation).
    static const char* GetSpecialName(uint8_t code);

    // Moving.
    static int GetDiceFace(int gauge);
    static int GetNextTile(int tile, int delta); // around the ring, either way
    // A resting seat: counts one turn down; true when the seat moves this turn (rest over
    // before, or ended at once by equal dice).
    static bool CheckRestTurn(int& rest, bool doubles);
    int GetTrainTile(int station) const; // station 0..3, -1 if not on the board
    // Destination of a station: a nation of the station's owner (nobody's for an unowned
    // station), else any nation.
    int GetTrainRoad(int station);
    // The computer's airplane trip: a nation of nobody, else its own, else any.
    int GetAiAirplaneMarble(int seat);
    // Fee for landing on the airport or a station (0 for its owner, or with a free flight).
    int GetFacilityFee(int seat, int tile, bool freeAirplane);

    // Money. Each returns false and changes nothing when it cannot be done.
    bool PurchaseNation(int seat, stNationCard* card, int& gold);
    // One more pending building would still fit on the nation.
    static bool IsEnableBuild(const stNationCard* card, int pendingVillages, int pendingCities);
    static int GetBuildCost(const stNationCard* card, int pendingVillages, int pendingCities);
    // Cities only in the build season; the seat must own the nation.
    bool PurchaseBuilding(int seat, stNationCard* card, int pendingVillages, int pendingCities,
                          bool buildSeason, int& gold);
    // Removes every building and returns their full price.
    static int DemolishBuilding(stNationCard* card);
    // The nation becomes unowned and bare; returns its full value.
    int ForfeitNation(stNationCard* card);
    // Toll from `seat` to the nation's owner, at most the payer's gold plus property value.
    // Returns the amount moved.
    int ConsumePassCost(int seat, stNationCard* card, int& payerGold, int& ownerGold);
    // Forfeits the seat's nations in random order while its gold is below 0; returns their
    // tiles.
    std::vector<int> SettleDebt(int seat, int& gold);
    bool IsBankrupt(int seat, int gold) const;
    // A bankrupt seat lets go of its cards, nations, airport and stations; returns the cards.
    std::vector<stCard*> ReleasePlayer(int seat);
    // Airplane and train cards: pays the price, holds the card and owns the facility.
    bool PurchaseFacility(int seat, stCard* card, int& gold);

    // Computer decisions on a nation.
    static bool IsAiUseFreeCard(int gold, int toll);
    // On its own nation: in the build season sells its villages first, then builds cities
    // (villages before the season) as many as fit and it can pay. True when it built.
    bool AiBuildNation(int seat, stNationCard* card, bool buildSeason, int& gold);

    // Question cards.
    int GetTaxAmount(int owner) const;
    int GetHarvestAmount(int owner) const;
    static int TakeFund(int& fund);
    // Earthquake and typhoon: three nations each lose one city and one village; their tiles.
    std::vector<int> ApplyDisaster();
    // Half sale: one of the seat's nations, sold for half its full value. Returns the amount
    // and writes the tile (-1 and 0 when the seat owns none).
    int SellHalfNation(int seat, int& tile);

    // Ranking: larger gold + property first.
    static bool CompareProperty(const std::pair<int, int>& a, const std::pair<int, int>& b);
    // Exactly one seat has gold + property above 0.
    static bool IsGameOver(const std::vector<int>& fortunes);

private:
    void SetNationOwner(stNationCard* card, uint8_t owner);

    stMarble m_marble[MARBLE_TILE_COUNT];
    stNationCard m_nationCard[MARBLE_NATION_COUNT];
    stCard m_card[MARBLE_CARD_COUNT];
    std::vector<int> m_deck; // card indexes, drawn from the back
    std::map<std::string, int> m_marbleKey;
    std::map<std::string, int> m_nationKey;
    std::map<std::string, int> m_cardKey;
};
