/*
 * Holds the board, the nation cards and the question cards of Marble Land and applies the rules to
 * them; it keeps no gold and works on the amounts callers pass in. Reset builds a random board and
 * deck, while ClearCard and ClearMarble free an existing board for a new game. Ownership is stored
 * as seat + 1, with 0 for nobody, on the nation card or question card and again on the tile, and
 * both records have to change together. Purchases take the price from the gold themselves, but
 * refunds and sale values are only returned, and the caller has to credit them.
 */
#include "marble_land/MxMarbleLandRule.h"

#include <algorithm>
#include <cstdint>

#include "core/MxRandomMgr.h"

// clang-format off
const char* const g_NationName[MARBLE_NATION_NAME_COUNT] = {
    "nation_china.png", "nation_korea.png", "nation_japan.png", "nation_usa.png",
    "nation_canada.png", "nation_mexico.png", "nation_brazil.png", "nation_argentina.png",
    "nation_chile.png", "nation_peru.png", "nation_colombia.png", "nation_venezuela.png",
    "nation_uruguay.png", "nation_paraguay.png", "nation_bolivia.png", "nation_cuba.png",
    "nation_jamaica.png", "nation_haiti.png", "nation_dominican_republic.png", "nation_panama.png",
    "nation_costa_rica.png", "nation_nicaragua.png", "nation_honduras.png", "nation_el_salvador.png",
    "nation_guatemala.png", "nation_belize.png", "nation_bahamas.png", "nation_barbados.png",
    "nation_trinidad_and_tobago.png", "nation_guyana.png", "nation_suriname.png", "nation_united_kingdom.png",
    "nation_ireland.png", "nation_france.png", "nation_germany.png", "nation_italy.png",
    "nation_spain.png", "nation_portugal.png", "nation_netherlands.png", "nation_belgium.png",
    "nation_luxembourg.png", "nation_switzerland.png", "nation_austria.png", "nation_liechtenstein.png",
    "nation_monaco.png", "nation_andorra.png", "nation_san_marino.png", "nation_vatican.png",
    "nation_malta.png", "nation_denmark.png", "nation_norway.png", "nation_sweden.png",
    "nation_finland.png", "nation_iceland.png", "nation_estonia.png", "nation_latvia.png",
    "nation_lithuania.png", "nation_poland.png", "nation_czech_republic.png", "nation_slovakia.png",
    "nation_hungary.png", "nation_slovenia.png", "nation_croatia.png", "nation_bosnia_and_herzegovina.png",
    "nation_serbia.png", "nation_montenegro.png", "nation_albania.png", "nation_north_macedonia.png",
    "nation_greece.png", "nation_bulgaria.png", "nation_romania.png", "nation_moldova.png",
    "nation_ukraine.png", "nation_belarus.png", "nation_russia.png", "nation_georgia.png",
    "nation_armenia.png", "nation_azerbaijan.png", "nation_turkey.png", "nation_cyprus.png",
    "nation_kazakhstan.png", "nation_uzbekistan.png", "nation_turkmenistan.png", "nation_kyrgyzstan.png",
    "nation_tajikistan.png", "nation_afghanistan.png", "nation_pakistan.png", "nation_india.png",
    "nation_nepal.png", "nation_bhutan.png", "nation_bangladesh.png", "nation_sri_lanka.png",
    "nation_maldives.png", "nation_myanmar.png", "nation_thailand.png", "nation_laos.png",
    "nation_cambodia.png", "nation_vietnam.png", "nation_malaysia.png", "nation_singapore.png",
    "nation_indonesia.png", "nation_brunei.png", "nation_philippines.png", "nation_east_timor.png",
    "nation_mongolia.png", "nation_taiwan.png", "nation_australia.png", "nation_new_zealand.png",
    "nation_papua_new_guinea.png", "nation_fiji.png", "nation_samoa.png", "nation_tonga.png",
    "nation_vanuatu.png", "nation_solomon_islands.png", "nation_kiribati.png", "nation_palau.png",
    "nation_iran.png", "nation_iraq.png", "nation_syria.png", "nation_lebanon.png",
    "nation_israel.png", "nation_jordan.png", "nation_saudi_arabia.png", "nation_kuwait.png",
    "nation_bahrain.png", "nation_qatar.png", "nation_united_arab_emirates.png", "nation_oman.png",
    "nation_yemen.png", "nation_egypt.png", "nation_libya.png", "nation_tunisia.png",
    "nation_algeria.png", "nation_morocco.png", "nation_mauritania.png", "nation_mali.png",
    "nation_niger.png", "nation_chad.png", "nation_sudan.png", "nation_south_sudan.png",
    "nation_ethiopia.png", "nation_eritrea.png", "nation_djibouti.png", "nation_somalia.png",
    "nation_kenya.png", "nation_uganda.png", "nation_rwanda.png", "nation_burundi.png",
    "nation_tanzania.png", "nation_mozambique.png", "nation_malawi.png", "nation_zambia.png",
    "nation_zimbabwe.png", "nation_botswana.png", "nation_namibia.png", "nation_south_africa.png",
    "nation_lesotho.png", "nation_eswatini.png", "nation_madagascar.png", "nation_mauritius.png",
    "nation_seychelles.png", "nation_comoros.png", "nation_angola.png", "nation_congo.png",
    "nation_dr_congo.png", "nation_gabon.png", "nation_cameroon.png", "nation_nigeria.png",
    "nation_ghana.png", "nation_ivory_coast.png", "nation_liberia.png", "nation_sierra_leone.png",
    "nation_guinea.png", "nation_senegal.png", "nation_ecuador.png", "nation_european_union.png",
};
// clang-format on

const int g_mlLandPrice[MARBLE_NATION_COUNT] = {
    20, 30, 40, 50, 60, 20, 30, 40, 50, 60, 20, 30, 30,
    40, 60, 20, 30, 30, 40, 50, 30, 30, 30, 40, 50, 70,
};

// The position in this table becomes the card's index, and the ML_CARD_ constants address m_card
// by that index. Moving a name without its constant would show one card and play another.
const char* const g_mlCardName[MARBLE_CARD_COUNT] = {
    "ml_accident.png",  "ml_lottery.png",      "ml_escape.png",       "ml_drift.png",
    "ml_travel.png",    "ml_penalty.png",      "ml_move_two.png",     "ml_move_three.png",
    "ml_back_two.png",  "ml_back_three.png",   "ml_free_1.png",       "ml_tax.png",
    "ml_nobel_prize.png", "ml_take_fund.png",  "ml_airplane_free.png", "ml_earthquake.png",
    "ml_typhoon.png",   "ml_airplane.png",     "ml_train_1.png",      "ml_train_2.png",
    "ml_train_3.png",   "ml_train_4.png",      "ml_free_2.png",       "ml_contribution.png",
    "ml_half_sale.png", "ml_harvest.png",
};

// Runs parallel to g_mlCardName. The entry "null" is ordinary text that marks a card without a
// small picture, not a null pointer, so it has to be compared as a string.
const char* const g_mlMiniCardName[MARBLE_CARD_COUNT] = {
    "null", "null", "ml_mini_escape.png", "null",
    "null", "null", "null", "null",
    "null", "null", "ml_mini_free_1.png", "null",
    "null", "null", "null", "null",
    "null", "ml_mini_airplane.png", "ml_mini_train_1.png", "ml_mini_train_2.png",
    "ml_mini_train_3.png", "ml_mini_train_4.png", "ml_mini_free_2.png", "null",
    "null", "null",
};

namespace
{
// Leaves the last name of g_NationName out of the draw, so that one never lands on a tile. A new
// nation has to go in before it to take part.
const int kNationNameUsed = MARBLE_NATION_NAME_COUNT - 1;

// Special tiles placed at random inside fixed ranges; the corners are fixed.
const struct
{
    // First tile of the range. The ranges do not overlap, so no draw can overwrite an earlier one,
    // and they skip tiles 0, 11, 20 and 31.
    int low;
    // Last tile of the range.
    int high;
    // The code that exactly one tile of the range receives, wherever in the range it falls.
    uint8_t code;
} kSpecialRange[] = {
    { 1, 3, MARBLE_QUESTION },   { 4, 7, MARBLE_TRAIN1 },     { 8, 10, MARBLE_QUESTION },
    { 12, 15, MARBLE_QUESTION }, { 16, 19, MARBLE_TRAIN2 },   { 21, 23, MARBLE_QUESTION },
    { 24, 27, MARBLE_TRAIN3 },   { 28, 30, MARBLE_QUESTION }, { 32, 35, MARBLE_QUESTION },
    { 36, 39, MARBLE_TRAIN4 },
};

// Gives the tile name for a special code and an empty string for any other, nation tiles included.
// RenewNameKey skips empty names, so such a tile cannot be looked up by name.
const char* SpecialName(uint8_t code)
{
    switch (code)
    {
    case MARBLE_START: return "ml_start.png";
    case MARBLE_ISLAND: return "ml_island.png";
    case MARBLE_FUND: return "ml_fund.png";
    case MARBLE_QUESTION: return "ml_question.png";
    case MARBLE_AIRPORT: return "ml_airplane.png";
    case MARBLE_TRAIN1: return "ml_train_1.png";
    case MARBLE_TRAIN2: return "ml_train_2.png";
    case MARBLE_TRAIN3: return "ml_train_3.png";
    case MARBLE_TRAIN4: return "ml_train_4.png";
    default: return "";
    }
}

// Relies on the four train codes being consecutive, as does GetTrainTile, which adds the station
// number to MARBLE_TRAIN1.
bool IsTrainCode(uint8_t code)
{
    return code >= MARBLE_TRAIN1 && code <= MARBLE_TRAIN4;
}

int Draw(int a, int b)
{
    return MxRandomMgr::GetInstance()->GetValue(a, b);
}

// Turns a seat 0..3 into the stored owner 1..4. It checks nothing: seat -1 would give 0, which
// means nobody, so callers test IsSeat first.
uint8_t OwnerOf(int seat)
{
    return static_cast<uint8_t>(seat + 1);
}

bool IsSeat(int seat)
{
    return seat >= 0 && seat < MARBLE_SEAT_COUNT;
}
} // namespace

// An unowned nation costs nothing. Otherwise each building adds its own toll to that of the land:
// with a land toll of 30, two cities at 90 and one village at 18, a visit costs 30 + 180 + 18 =
// 228.
int MxMarbleLandRule::stNationCard::GetPassageCost() const
{
    if (owner == 0)
        return 0;
    return landToll + cityToll * cities + villageToll * villages;
}

// Rebuilds the card's text from its format, the current numbers and the buildings chosen but not
// yet paid for. It reads the format and never changes it, so it can run again after each change.
void MxMarbleLandRule::stNationCard::Renew(const std::string& text, int pendingVillages, int pendingCities)
{
    // The order is a contract with the format string: each %d takes the next value from the left.
    // The pending counts are shown only and do not enter the passage cost.
    const int values[] = { GetPassageCost(), landPrice,       landToll, villagePrice, villageToll,
                           pendingVillages,  cityPrice,       cityToll, pendingCities };
    const size_t count = sizeof(values) / sizeof(values[0]);
    // The format comes from the string table: expand only %d and %%, leave anything else as
    // written, so a stray conversion cannot read past the values.
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] == '%' && i + 1 < format.size())
        {
            // The sequence %% has to be tested before %d and skipped as a pair, or its second %
            // could start a conversion. For a first value of 45, "%d%%" becomes "45%".
            if (format[i + 1] == '%')
            {
                out += '%';
                ++i;
                continue;
            }
            // When all nine values are used up, a further %d stays in the text as written.
            if (format[i + 1] == 'd' && next < count)
            {
                out += std::to_string(values[next++]);
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    // Replaces the old description instead of adding to it. The extra text is appended without
    // expansion, so a % in it is kept.
    description = out + "\n\n" + text;
}

// Prepares names and indexes only; no board is laid and no deck is dealt until Reset. The name
// keys are built already so that cards can be found by name before that.
MxMarbleLandRule::MxMarbleLandRule()
{
    for (int i = 0; i < MARBLE_CARD_COUNT; ++i)
    {
        m_card[i].name = g_mlCardName[i];
        m_card[i].miniName = g_mlMiniCardName[i];
        m_card[i].index = i;
    }
    for (int i = 0; i < MARBLE_TILE_COUNT; ++i)
        m_marble[i].index = i;
    RenewNameKey();
}

// Lays a completely new board with new prices. The cards are rebuilt before ShuffleCard, which
// reads their holders to decide what goes into the deck; name, small name and index have to be put
// back because the assignment wipes them.
void MxMarbleLandRule::Reset()
{
    for (int i = 0; i < MARBLE_CARD_COUNT; ++i)
    {
        m_card[i] = stCard();
        m_card[i].name = g_mlCardName[i];
        m_card[i].miniName = g_mlMiniCardName[i];
        m_card[i].index = i;
    }
    ShuffleCard();
    ShuffleMarble();
}

// Draws the tile codes first and then walks the board once, giving each nation tile the next
// nation card. Card numbers therefore follow the tile order, but a card's number is not its tile.
void MxMarbleLandRule::ShuffleMarble()
{
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    std::vector<std::string> names(g_NationName, g_NationName + kNationNameUsed);
    random->Shuffle(names);
    std::vector<int> prices(g_mlLandPrice, g_mlLandPrice + MARBLE_NATION_COUNT);
    random->Shuffle(prices);

    // Every tile starts as a nation and the corners and ranges then overwrite some. On a board of
    // 40 tiles the four corners and ten ranges leave 26 nations, as many as there are land prices.
    uint8_t codes[MARBLE_TILE_COUNT];
    std::fill(codes, codes + MARBLE_TILE_COUNT, static_cast<uint8_t>(MARBLE_NATION));
    codes[MARBLE_TILE_START] = MARBLE_START;
    codes[MARBLE_TILE_AIRPORT] = MARBLE_AIRPORT;
    codes[MARBLE_TILE_ISLAND] = MARBLE_ISLAND;
    codes[MARBLE_TILE_FUND] = MARBLE_FUND;
    for (const auto& range : kSpecialRange)
        codes[random->GetValue(range.low, range.high)] = range.code;

    int card = 0;
    for (int tile = 0; tile < MARBLE_TILE_COUNT; ++tile)
    {
        stMarble& marble = m_marble[tile];
        marble = stMarble();
        marble.index = tile;
        marble.code = codes[tile];
        // The second test protects the card table: a nation tile beyond the last card would get an
        // empty name and no card.
        if (marble.code != MARBLE_NATION || card >= MARBLE_NATION_COUNT)
        {
            marble.name = SpecialName(marble.code);
            continue;
        }
        // Indexed by tile, not by card, so the names that fall on special tiles are simply
        // skipped. The shuffled list has no repeats, so each nation tile gets a different name.
        marble.name = names[tile];

        stNationCard& nation = m_nationCard[card];
        const std::string format = nation.format; // the localised text outlives the board
        nation = stNationCard();
        nation.format = format;
        nation.name = marble.name;
        nation.tile = tile;
        // Land prices come from the shuffled fixed list, each used once at most, while building
        // prices are drawn freely.
        nation.landPrice = prices[card];
        nation.cityPrice = Draw(50, 100);
        nation.villagePrice = Draw(10, 30);
        // Tolls are percentages of the price, rounded down: land at 50 with a draw of 75 gives
        // 3750 / 100 = 37. A city's toll lies above its price, at 80 and 130 percent it is 104,
        // while a village's toll does not exceed its price.
        nation.landToll = nation.landPrice * Draw(50, 100) / 100;
        nation.cityToll = nation.cityPrice * Draw(110, 150) / 100;
        nation.villageToll = nation.villagePrice * Draw(80, 100) / 100;
        ++card;
    }
    // Must come last, because the keys are built from the names just assigned.
    RenewNameKey();
}

// Deals a new deck of the cards nobody holds. The deck stores card indexes, and held cards stay
// out until they are released and a later deal picks them up.
void MxMarbleLandRule::ShuffleCard()
{
    m_deck.clear();
    for (int i = 0; i < MARBLE_CARD_COUNT; ++i)
        if (m_card[i].holder == 0)
            m_deck.push_back(i);
    MxRandomMgr::GetInstance()->Shuffle(m_deck);
}

// Draws from the back of the deck and deals again when it runs out. The card's holder is left
// alone, so a caller that lets a seat keep the card has to set it. The result is null only when
// every card is held.
MxMarbleLandRule::stCard* MxMarbleLandRule::PopCard()
{
    // A card taken by a seat since the deck was dealt stays out of this pass.
    while (!m_deck.empty() && m_card[m_deck.back()].holder != 0)
        m_deck.pop_back();
    if (m_deck.empty())
        ShuffleCard();
    // Still empty after a fresh deal means that no card is free, so there is nothing to draw.
    if (m_deck.empty())
        return nullptr;
    const int index = m_deck.back();
    m_deck.pop_back();
    return &m_card[index];
}

// Returns null for a tile off the board. PurchaseFacility counts on this when it asks for tile -1.
MxMarbleLandRule::stMarble* MxMarbleLandRule::GetMarble(int tile)
{
    if (tile < 0 || tile >= MARBLE_TILE_COUNT)
        return nullptr;
    return &m_marble[tile];
}

// Finds a tile by name. The question tiles share one name, so for them the lowest tile is
// returned.
MxMarbleLandRule::stMarble* MxMarbleLandRule::GetMarble(const std::string& name)
{
    auto it = m_marbleKey.find(name);
    return it == m_marbleKey.end() ? nullptr : &m_marble[it->second];
}

MxMarbleLandRule::stCard* MxMarbleLandRule::GetCard(int index)
{
    if (index < 0 || index >= MARBLE_CARD_COUNT)
        return nullptr;
    return &m_card[index];
}

MxMarbleLandRule::stCard* MxMarbleLandRule::GetCard(const std::string& name)
{
    auto it = m_cardKey.find(name);
    return it == m_cardKey.end() ? nullptr : &m_card[it->second];
}

MxMarbleLandRule::stNationCard* MxMarbleLandRule::GetNationCard(int index)
{
    if (index < 0 || index >= MARBLE_NATION_COUNT)
        return nullptr;
    return &m_nationCard[index];
}

// Finds only nations of the current board; any other name of g_NationName gives null.
MxMarbleLandRule::stNationCard* MxMarbleLandRule::GetNationCard(const std::string& name)
{
    auto it = m_nationKey.find(name);
    return it == m_nationKey.end() ? nullptr : &m_nationCard[it->second];
}

// Searches the cards, because card numbers and tile numbers differ. Null means a special tile or a
// tile off the board, which lets callers use it to test for a nation.
MxMarbleLandRule::stNationCard* MxMarbleLandRule::GetNationCardFromTile(int tile)
{
    if (tile < 0 || tile >= MARBLE_TILE_COUNT)
        return nullptr;
    for (stNationCard& card : m_nationCard)
        if (card.tile == tile)
            return &card;
    return nullptr;
}

// Has to run after any change of names. The keys are cleared first because emplace would otherwise
// keep an old position for a name that is used again. Tiles and cards need separate keys:
// ml_airplane.png, for example, names one of each.
void MxMarbleLandRule::RenewNameKey()
{
    m_marbleKey.clear();
    m_nationKey.clear();
    m_cardKey.clear();
    // emplace keeps the first of equal names.
    for (int i = 0; i < MARBLE_TILE_COUNT; ++i)
        if (!m_marble[i].name.empty())
            m_marbleKey.emplace(m_marble[i].name, i);
    for (int i = 0; i < MARBLE_NATION_COUNT; ++i)
        if (!m_nationCard[i].name.empty())
            m_nationKey.emplace(m_nationCard[i].name, i);
    for (int i = 0; i < MARBLE_CARD_COUNT; ++i)
        m_cardKey.emplace(m_card[i].name, i);
}

// Takes the owner number, seat + 1. Refusing 0 matters: a free card that nobody holds has holder 0
// and would otherwise match. With both cards in hand the first one is spent first.
MxMarbleLandRule::stCard* MxMarbleLandRule::GetOwnedFreeCard(int owner)
{
    if (owner <= 0)
        return nullptr;
    if (m_card[ML_CARD_FREE1].holder == owner)
        return &m_card[ML_CARD_FREE1];
    if (m_card[ML_CARD_FREE2].holder == owner)
        return &m_card[ML_CARD_FREE2];
    return nullptr;
}

MxMarbleLandRule::stCard* MxMarbleLandRule::GetOwnedEscapeCard(int owner)
{
    if (owner <= 0 || m_card[ML_CARD_ESCAPE].holder != owner)
        return nullptr;
    return &m_card[ML_CARD_ESCAPE];
}

int MxMarbleLandRule::GetIndexRandomNationMarble()
{
    return m_nationCard[MxRandomMgr::GetInstance()->GetValueUnder(0, MARBLE_NATION_COUNT)].tile;
}

// Picks n nation tiles by starting at a random card and moving on 1 to 3 cards each time, wrapping
// at the end: with 26 cards, card 24 plus 3 leads to card 1. A tile can repeat only once the steps
// have gone a full round.
std::vector<int> MxMarbleLandRule::GetRandomNationMarble(int n)
{
    std::vector<int> tiles;
    if (n <= 0)
        return tiles;
    int a = MxRandomMgr::GetInstance()->GetValueUnder(0, MARBLE_NATION_COUNT);
    tiles.push_back(m_nationCard[a].tile);
    while (static_cast<int>(tiles.size()) < n)
    {
        a = (a + Draw(1, 3)) % MARBLE_NATION_COUNT;
        tiles.push_back(m_nationCard[a].tile);
    }
    return tiles;
}

// Picks one nation of the owner at random, or -1 if there is none. Owner 0 is allowed and means
// the nations still for sale, which GetAiAirplaneMarble and GetTrainRoad use.
int MxMarbleLandRule::GetRandomNationFromOwner(int owner)
{
    std::vector<int> tiles;
    for (const stNationCard& card : m_nationCard)
        if (card.owner == owner)
            tiles.push_back(card.tile);
    if (tiles.empty())
        return -1;
    return tiles[MxRandomMgr::GetInstance()->GetValueUnder(0, static_cast<int>(tiles.size()))];
}

std::vector<MxMarbleLandRule::stNationCard*> MxMarbleLandRule::GetRandOwnedNations(int owner)
{
    std::vector<stNationCard*> nations = GetOwnedNations(owner);
    MxRandomMgr::GetInstance()->Shuffle(nations);
    return nations;
}

std::vector<MxMarbleLandRule::stNationCard*> MxMarbleLandRule::GetOwnedNations(int owner)
{
    std::vector<stNationCard*> nations;
    for (stNationCard& card : m_nationCard)
        if (card.owner == owner)
            nations.push_back(&card);
    return nations;
}

std::vector<MxMarbleLandRule::stCard*> MxMarbleLandRule::GetOwnedCardVector(int owner)
{
    std::vector<stCard*> cards;
    if (owner <= 0)
        return cards;
    for (stCard& card : m_card)
        if (card.holder == owner)
            cards.push_back(&card);
    return cards;
}

// Shares the scan of the other overload, which changes nothing, and hands the cards out as const
// so that the caller cannot alter them through a const rule.
std::vector<const MxMarbleLandRule::stCard*> MxMarbleLandRule::GetOwnedCardVector(int owner) const
{
    std::vector<const stCard*> cards;
    for (const stCard* card : const_cast<MxMarbleLandRule*>(this)->GetOwnedCardVector(owner))
        cards.push_back(card);
    return cards;
}

// Looks at the nations alone; an airport or station without an owner does not count.
bool MxMarbleLandRule::IsAllNationOwned() const
{
    return std::all_of(std::begin(m_nationCard), std::end(m_nationCard),
                       [](const stNationCard& card) { return card.owner != 0; });
}

int MxMarbleLandRule::GetCountOwnedCity(int owner) const
{
    int count = 0;
    for (const stNationCard& card : m_nationCard)
        if (owner > 0 && card.owner == owner)
            count += card.cities;
    return count;
}

int MxMarbleLandRule::GetCountOwnedVillage(int owner) const
{
    int count = 0;
    for (const stNationCard& card : m_nationCard)
        if (owner > 0 && card.owner == owner)
            count += card.villages;
    return count;
}

// Takes a seat, not an owner number, and adds up the full value of its nations. Gold is not
// included, and an invalid seat is worth 0.
int MxMarbleLandRule::GetPlayerNationProperty(int seat) const
{
    if (!IsSeat(seat))
        return 0;
    int value = 0;
    for (const stNationCard& card : m_nationCard)
        if (card.owner == OwnerOf(seat))
            value += card.GetFullValue();
    return value;
}

// The holders are freed before the deal, so that all cards are in the new deck.
void MxMarbleLandRule::ClearCard()
{
    for (stCard& card : m_card)
        card.holder = 0;
    ShuffleCard();
}

// Frees the board but keeps its names, prices and tolls. Airport and station tiles lose their
// owner here, while the matching cards lose their holder in ClearCard, so a new game needs both
// calls.
void MxMarbleLandRule::ClearMarble()
{
    for (stMarble& marble : m_marble)
        marble.owner = 0;
    for (stNationCard& card : m_nationCard)
    {
        card.owner = 0;
        card.cities = 0;
        card.villages = 0;
    }
}

const char* MxMarbleLandRule::GetSpecialName(uint8_t code)
{
    return SpecialName(code);
}

// Adds a random number to the gauge, so the gauge alone does not decide the face. The sum is kept
// in 64 bits so that a very large gauge cannot overflow it. In C++ the remainder of a negative
// number is negative, hence the added 6: a sum of -5 gives face 1.
int MxMarbleLandRule::GetDiceFace(int gauge)
{
    const int64_t sum = static_cast<int64_t>(Draw(0, 100)) + gauge;
    return static_cast<int>(((sum % 6) + 6) % 6);
}

// Wraps in both directions, which the backward cards need: on 40 tiles, tile 1 moved by -3 becomes
// -2 and then 38.
int MxMarbleLandRule::GetNextTile(int tile, int delta)
{
    const int64_t sum = static_cast<int64_t>(tile) + delta;
    return static_cast<int>(((sum % MARBLE_TILE_COUNT) + MARBLE_TILE_COUNT) % MARBLE_TILE_COUNT);
}

// Returns whether the seat may move, and counts the rest down. With rest 2 and no doubles, two
// turns are lost and the third one moves; doubles end the rest at once and allow the move in the
// same turn.
bool MxMarbleLandRule::CheckRestTurn(int& rest, bool doubles)
{
    if (rest <= 0)
    {
        rest = 0;
        return true;
    }
    --rest;
    if (doubles)
    {
        rest = 0;
        return true;
    }
    return false;
}

int MxMarbleLandRule::GetTrainTile(int station) const
{
    if (station < 0 || station >= MARBLE_TRAIN_COUNT)
        return -1;
    for (const stMarble& marble : m_marble)
        if (marble.code == MARBLE_TRAIN1 + station)
            return marble.index;
    return -1;
}

// Chooses where a station leads: to a nation of the station's owner if there is one. An unowned
// station has owner 0, so it leads to a nation still for sale. If neither exists, any nation will
// do.
int MxMarbleLandRule::GetTrainRoad(int station)
{
    const int tile = GetTrainTile(station);
    if (tile < 0)
        return -1;
    const int destination = GetRandomNationFromOwner(m_marble[tile].owner);
    return destination >= 0 ? destination : GetIndexRandomNationMarble();
}

// Prefers a nation that can still be bought, then one of the seat's own, where no toll is due, and
// only then any nation.
int MxMarbleLandRule::GetAiAirplaneMarble(int seat)
{
    int tile = GetRandomNationFromOwner(0);
    if (tile < 0 && IsSeat(seat))
        tile = GetRandomNationFromOwner(OwnerOf(seat));
    return tile >= 0 ? tile : GetIndexRandomNationMarble();
}

// Only works out the fee; nothing is paid here. An unowned airport or station charges too, since
// only the seat's own tile is exempt, and the free flight covers the airport but not the trains.
int MxMarbleLandRule::GetFacilityFee(int seat, int tile, bool freeAirplane)
{
    const stMarble* marble = GetMarble(tile);
    if (!marble || !IsSeat(seat) || marble->owner == OwnerOf(seat))
        return 0;
    if (marble->code == MARBLE_AIRPORT)
        return freeAirplane ? 0 : MARBLE_AIRPORT_FEE;
    if (IsTrainCode(marble->code))
        return MARBLE_TRAIN_FEE;
    return 0;
}

// The one place that writes both owner records of a nation, so they cannot drift apart. The card
// must not be null; the callers check that.
void MxMarbleLandRule::SetNationOwner(stNationCard* card, uint8_t owner)
{
    card->owner = owner;
    if (stMarble* marble = GetMarble(card->tile))
        marble->owner = owner;
}

// Refuses a nation that already has an owner, even the buyer itself. Gold equal to the price is
// enough and leaves 0, and on refusal nothing changes.
bool MxMarbleLandRule::PurchaseNation(int seat, stNationCard* card, int& gold)
{
    if (!card || !IsSeat(seat) || card->owner != 0 || gold < card->landPrice)
        return false;
    gold -= card->landPrice;
    SetNationOwner(card, OwnerOf(seat));
    return true;
}

// Asks whether one more building would fit on top of the pending ones, hence the strict
// comparison. With room for 3, two standing buildings and none pending give true, but two standing
// and one pending give false.
bool MxMarbleLandRule::IsEnableBuild(const stNationCard* card, int pendingVillages, int pendingCities)
{
    if (!card || pendingVillages < 0 || pendingCities < 0)
        return false;
    return card->cities + card->villages + pendingVillages + pendingCities < card->GetMaxBuild();
}

int MxMarbleLandRule::GetBuildCost(const stNationCard* card, int pendingVillages, int pendingCities)
{
    if (!card)
        return 0;
    return card->cityPrice * pendingCities + card->villagePrice * pendingVillages;
}

// Pays for the pending buildings and puts them up. All tests come before the first change, so a
// refusal leaves gold and card as they were.
bool MxMarbleLandRule::PurchaseBuilding(int seat, stNationCard* card, int pendingVillages, int pendingCities,
                                        bool buildSeason, int& gold)
{
    if (!card || !IsSeat(seat) || card->owner != OwnerOf(seat))
        return false;
    if (pendingVillages < 0 || pendingCities < 0 || pendingVillages + pendingCities == 0)
        return false;
    // Cities can be built only in the build season, villages at any time.
    if (pendingCities > 0 && !buildSeason)
        return false;
    // Here the pending buildings are the ones to be built, so filling the nation exactly is
    // allowed, unlike the question IsEnableBuild answers.
    if (card->cities + card->villages + pendingVillages + pendingCities > card->GetMaxBuild())
        return false;
    const int cost = GetBuildCost(card, pendingVillages, pendingCities);
    if (gold < cost)
        return false;
    gold -= cost;
    card->cities += pendingCities;
    card->villages += pendingVillages;
    return true;
}

// Removes all buildings for their full price, while the land keeps its owner. The refund has to be
// worked out before the counts are set to 0.
int MxMarbleLandRule::DemolishBuilding(stNationCard* card)
{
    if (!card)
        return 0;
    const int refund = card->cityPrice * card->cities + card->villagePrice * card->villages;
    card->cities = 0;
    card->villages = 0;
    return refund;
}

// Takes the nation away from its owner and returns its full value, read before the buildings are
// cleared. An unowned nation is worth 0, so a second call gives nothing.
int MxMarbleLandRule::ForfeitNation(stNationCard* card)
{
    if (!card || card->owner == 0)
        return 0;
    const int value = card->GetFullValue();
    card->cities = 0;
    card->villages = 0;
    SetNationOwner(card, 0);
    return value;
}

// Moves the toll from payer to owner, but no more than the payer's whole fortune. The payer's gold
// may drop below 0 and SettleDebt then has to follow: with 50 gold, nations worth 40 and a toll of
// 120, the owner gets 90 and the payer stands at -40.
int MxMarbleLandRule::ConsumePassCost(int seat, stNationCard* card, int& payerGold, int& ownerGold)
{
    if (!card || !IsSeat(seat) || card->owner == 0 || card->owner == OwnerOf(seat))
        return 0;
    const int fortune = payerGold + GetPlayerNationProperty(seat);
    const int amount = std::max(0, std::min(card->GetPassageCost(), fortune));
    payerGold -= amount;
    ownerGold += amount;
    return amount;
}

// Gives up the seat's nations in random order until the gold is no longer negative, and returns
// their tiles. From -40, nations worth 30 and 50 lead to -10 and then 40, and the surplus stays
// with the seat. If all nations are not enough, the gold remains below 0.
std::vector<int> MxMarbleLandRule::SettleDebt(int seat, int& gold)
{
    std::vector<int> tiles;
    if (!IsSeat(seat) || gold >= 0)
        return tiles;
    for (stNationCard* card : GetRandOwnedNations(OwnerOf(seat)))
    {
        tiles.push_back(card->tile);
        gold += ForfeitNation(card);
        if (gold >= 0)
            break;
    }
    return tiles;
}

// A fortune of exactly 0 already counts as bankrupt.
bool MxMarbleLandRule::IsBankrupt(int seat, int gold) const
{
    return gold + GetPlayerNationProperty(seat) < 1;
}

// Frees all a seat holds and returns its former question cards, whose holder is already 0 by then.
// The value of the nations is dropped, not paid out. The cards come back into play with the next
// deal.
std::vector<MxMarbleLandRule::stCard*> MxMarbleLandRule::ReleasePlayer(int seat)
{
    std::vector<stCard*> cards;
    if (!IsSeat(seat))
        return cards;
    const uint8_t owner = OwnerOf(seat);
    cards = GetOwnedCardVector(owner);
    for (stCard* card : cards)
        card->holder = 0;
    for (stNationCard& card : m_nationCard)
        if (card.owner == owner)
            ForfeitNation(&card);
    // ForfeitNation has already freed the nation tiles; this loop is needed for the airport and
    // the stations.
    for (stMarble& marble : m_marble)
        if (marble.owner == owner)
            marble.owner = 0;
    return cards;
}

// Buys the airport or a station through its card. Any other card leaves tile at -1, so GetMarble
// returns null and the purchase is refused before gold is touched.
bool MxMarbleLandRule::PurchaseFacility(int seat, stCard* card, int& gold)
{
    if (!card || !IsSeat(seat) || card->holder != 0)
        return false;
    int tile = -1;
    int price = 0;
    if (card->index == ML_CARD_AIRPLANE)
    {
        tile = MARBLE_TILE_AIRPORT;
        price = MARBLE_AIRPLANE_CARD_PRICE;
    }
    else if (card->index >= ML_CARD_TRAIN1 && card->index <= ML_CARD_TRAIN4)
    {
        tile = GetTrainTile(card->index - ML_CARD_TRAIN1);
        price = MARBLE_TRAIN_CARD_PRICE;
    }
    stMarble* marble = GetMarble(tile);
    if (!marble || gold < price)
        return false;
    gold -= price;
    // Both records are needed: the holder keeps the card out of the deck, and the tile's owner
    // decides who pays a fee.
    card->holder = OwnerOf(seat);
    marble->owner = OwnerOf(seat);
    return true;
}

// True when the toll is more than half the gold: for a toll of 50 the card is used at 99 gold but
// kept at 100. The 64-bit numbers keep the doubling from overflowing.
bool MxMarbleLandRule::IsAiUseFreeCard(int gold, int toll)
{
    // Half the gold below the toll, without losing the odd unit to division.
    return static_cast<int64_t>(gold) < 2 * static_cast<int64_t>(toll);
}

// Builds cities in the build season and villages outside it, as many as the gold allows within a
// few attempts.
bool MxMarbleLandRule::AiBuildNation(int seat, stNationCard* card, bool buildSeason, int& gold)
{
    if (!card || !IsSeat(seat) || card->owner != OwnerOf(seat))
        return false;
    // Villages are sold back at full price first to make room for cities. This happens before it
    // is known whether anything can be built, so gold and villages may change even when the result
    // is false.
    if (buildSeason)
    {
        gold += card->villagePrice * card->villages;
        card->villages = 0;
    }
    const int free = card->GetMaxBuild() - card->cities - card->villages;
    if (free < 1)
        return false;
    const int price = buildSeason ? card->cityPrice : card->villagePrice;
    for (int attempt = 0; attempt < MARBLE_AI_BUILD_ATTEMPTS; ++attempt)
    {
        // The first attempt fills all free places and later ones draw a smaller or equal number.
        // With 3 places, cities at 60 and 130 gold, 180 is too much, but a draw of 2 costs 120 and
        // leaves 10.
        const int count = attempt == 0 ? free : Draw(1, free);
        if (count * price > gold)
            continue;
        gold -= count * price;
        if (buildSeason)
            card->cities += count;
        else
            card->villages += count;
        return true;
    }
    return false;
}

// Only computes the tax, and the caller collects it. Owner 0 gives 0 because the building counts
// ignore it.
int MxMarbleLandRule::GetTaxAmount(int owner) const
{
    return MARBLE_TAX_PER_CITY * GetCountOwnedCity(owner) + MARBLE_TAX_PER_VILLAGE * GetCountOwnedVillage(owner);
}

int MxMarbleLandRule::GetHarvestAmount(int owner) const
{
    return MARBLE_HARVEST_PER_VILLAGE * GetCountOwnedVillage(owner);
}

// Takes at most MARBLE_TAKE_FUND_MAX out of the fund and returns the amount for the caller to
// credit. An empty or negative fund gives 0 and stays unchanged. The cast gives std::min two
// values of the same type.
int MxMarbleLandRule::TakeFund(int& fund)
{
    const int amount = std::max(0, std::min(fund, static_cast<int>(MARBLE_TAKE_FUND_MAX)));
    fund -= amount;
    return amount;
}

// Strikes nations whether they are owned or not; each hit costs at most one city and one village,
// never below 0, and the owner keeps the land. The seats' cached property is not known here, so
// the caller has to renew it.
std::vector<int> MxMarbleLandRule::ApplyDisaster()
{
    std::vector<int> tiles = GetRandomNationMarble(MARBLE_DISASTER_NATIONS);
    for (int tile : tiles)
        if (stNationCard* card = GetNationCardFromTile(tile))
        {
            card->cities = std::max(0, card->cities - 1);
            card->villages = std::max(0, card->villages - 1);
        }
    return tiles;
}

// Takes one random nation from the seat and returns half its value, rounded down: 75 gives 37. If
// the seat has none, tile is set to -1 and nothing is paid.
int MxMarbleLandRule::SellHalfNation(int seat, int& tile)
{
    tile = IsSeat(seat) ? GetRandomNationFromOwner(OwnerOf(seat)) : -1;
    stNationCard* card = GetNationCardFromTile(tile);
    if (!card)
    {
        tile = -1;
        return 0;
    }
    return ForfeitNation(card) / 2;
}

// Sorts the larger second value to the front. The comparison has to stay strict, since std::sort
// requires that equal entries do not come before each other.
bool MxMarbleLandRule::CompareProperty(const std::pair<int, int>& a, const std::pair<int, int>& b)
{
    return a.second > b.second;
}

// True when exactly one fortune is above 0: 120, 0, 0 and 35 play on, while 120, 0, 0 and 0 end
// the game. With none above 0 it is false.
bool MxMarbleLandRule::IsGameOver(const std::vector<int>& fortunes)
{
    return std::count_if(fortunes.begin(), fortunes.end(), [](int f) { return f > 0; }) == 1;
}
