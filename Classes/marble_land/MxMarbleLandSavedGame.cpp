/*
 * Turns a Marble Land game into keyed text entries and back. Write stores the turn, season, fund,
 * tiles, both kinds of cards and the seated players, with names as the last part of an entry. Read
 * parses the same keys into local variables, seats first, then tiles, then question and nation
 * cards, because later stages are compared with what earlier ones accepted. The reader object
 * carries a failure through the loops and stops them. Only after the last check are the parsed
 * values copied into the game that was passed in.
 */
#include "marble_land/MxMarbleLandSavedGame.h"

#include "core/MxSaveData.h"
#include "marble_land/MxMarbleLandGame.h"

#include <cstdio>
#include <set>

namespace {

// A name of 127 bytes leaves ample room in the 512-byte buffers: ten numbers of up to 11
// characters with their commas take 120 bytes, 247 with the name.
const size_t kNameBytes = 127;
// Bounds all ten numbers of a nation card, not just the prices; owner, tile and building counts
// get tighter limits afterwards.
const long long kMaxPrice = 1000000;
const long long kMaxGold = 100000000;
const long long kMaxTurn = 1000000000;

using Rule = MxMarbleLandRule;

// A name as the scanner of older versions read it: one word of printable bytes.
bool IsName(const std::string& name)
{
    if (name.empty() || name.size() > kNameBytes)
        return false;
    // The cast is needed where char is signed: bytes above 0x7f would be negative there and count
    // as blanks. A comma passes, so a name may contain one.
    for (const char c : name)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return false;
    return true;
}

// Splits "n1,n2,...,nK,name" into its numbers and its name; false without the K-th comma.
bool SplitNumbersAndName(const std::string& text, size_t count, std::string& numbers, std::string& name)
{
    // Only the K-th comma separates, later ones belong to the name: with count 2, "1,5,A,B" gives
    // "1,5" and "A,B". An empty name still returns true, so callers must check it.
    size_t comma = std::string::npos;
    for (size_t k = 0; k < count; ++k)
    {
        // npos marks the first round, which searches from 0. Later rounds start one past the last
        // comma, or they would find the same one again.
        comma = text.find(',', comma == std::string::npos ? 0 : comma + 1);
        if (comma == std::string::npos)
            return false;
    }
    numbers = text.substr(0, comma);
    name = text.substr(comma + 1);
    return true;
}

bool IsKnownNation(const std::string& name)
{
    // The loop stops one short of the table's end, so its last entry is not accepted as a nation.
    for (int i = 0; i < MARBLE_NATION_NAME_COUNT - 1; ++i)
        if (name == g_NationName[i])
            return true;
    return false;
}

// The codes a tile may have when it is not one of the fixed corners. Corner codes are not listed,
// so a corner cannot turn up elsewhere on the board.
bool IsBoardCode(long long code)
{
    return code == MARBLE_QUESTION || code == MARBLE_NATION || (code >= MARBLE_TRAIN1 && code <= MARBLE_TRAIN4);
}

// The card whose holder owns a facility tile, -1 for other tiles.
int FacilityCard(int code)
{
    if (code == MARBLE_AIRPORT)
        return ML_CARD_AIRPLANE;
    // Relies on station codes and station cards being numbered in the same order without gaps:
    // MARBLE_TRAIN1 + 2 gives ML_CARD_TRAIN1 + 2.
    if (code >= MARBLE_TRAIN1 && code <= MARBLE_TRAIN4)
        return ML_CARD_TRAIN1 + (code - MARBLE_TRAIN1);
    return -1;
}

// Builds the label that starts an error text, such as "marble 7"; the index counts from 0.
std::string Entry(const char* key, size_t index)
{
    return std::string(key) + " " + std::to_string(index);
}

} // namespace

// Tiles, question cards and nation cards are written whole and in index order without their index.
// The place in the list is therefore the identity, and Read depends on it.
void MxMarbleLandSavedGame::Write(const MxMarbleLandGame& game, MxSaveData& data)
{
    const Rule& board = game.m_rule;
    data.SetInt("turn", static_cast<long long>(game.GetTurn()));
    data.SetInt("season", game.m_season ? 1 : 0);
    data.SetInt("fund", game.m_fund);
    char text[512];
    std::vector<std::string> marbles;
    for (int i = 0; i < MARBLE_TILE_COUNT; ++i)
    {
        const Rule::stMarble* marble = board.GetMarble(i);
        std::snprintf(text, sizeof text, "%d,%d,%s", marble->owner, marble->code, marble->name.c_str());
        marbles.emplace_back(text);
    }
    data.SetTextList("marble", marbles);
    std::vector<std::string> cards;
    for (int i = 0; i < MARBLE_CARD_COUNT; ++i)
    {
        const Rule::stCard* card = board.GetCard(i);
        // The blank after the comma belongs to this key's format; Read strips it before comparing
        // the name.
        std::snprintf(text, sizeof text, "%d, %s", card->holder, card->name.c_str());
        cards.emplace_back(text);
    }
    data.SetTextList("question_card", cards);
    std::vector<std::string> nations;
    for (int i = 0; i < MARBLE_NATION_COUNT; ++i)
    {
        const Rule::stNationCard* n = board.GetNationCard(i);
        std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%s", n->owner, n->tile, n->cities, n->villages,
                      n->landPrice, n->cityPrice, n->villagePrice, n->landToll, n->cityToll, n->villageToll,
                      n->name.c_str());
        nations.emplace_back(text);
    }
    data.SetTextList("nation_card", nations);
    std::vector<std::string> players;
    // Only seated players are listed, so the entry must start with the seat: if seats 0 and 2 are
    // taken, there are two entries, starting with 0 and 2.
    for (int seat : game.GetSeats())
    {
        const MxMarbleLandGame::stSeat& s = game.m_seat[seat];
        std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d,%d", seat, game.m_order.GetState(seat), s.tile, s.gold, s.rest,
                      s.injured ? 1 : 0, s.freeAirplane ? 1 : 0, s.airplane ? 1 : 0);
        players.emplace_back(text);
    }
    data.SetTextList("player", players);
}

// Each stage runs only while reader.Ok() holds, so a fault skips the rest and ends at the common
// exit before the copying. Until then `staged` is not touched, and a false return leaves it as it
// was.
bool MxMarbleLandSavedGame::Read(const MxSaveData& data, MxMarbleLandGame& staged, std::string& error)
{
    MxSaveReader reader(data);
    const long long turn = reader.Int("turn", 0, kMaxTurn, 0);
    const bool season = reader.Int("season", 0, 1, 0) != 0;
    const long long fund = reader.Int("fund", 0, kMaxGold, 0);
    // Equal lower and upper counts demand a full list, which lets the loops below index by the
    // constants. Only the player list may vary in length, from 2 up to the number of seats.
    const std::vector<std::string> marbles = reader.TextList("marble", MARBLE_TILE_COUNT, MARBLE_TILE_COUNT, 512);
    const std::vector<std::string> cards = reader.TextList("question_card", MARBLE_CARD_COUNT, MARBLE_CARD_COUNT, 512);
    const std::vector<std::string> nations = reader.TextList("nation_card", MARBLE_NATION_COUNT, MARBLE_NATION_COUNT, 512);
    const std::vector<std::string> players = reader.TextList("player", 2, MARBLE_SEAT_COUNT, 512);
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }

    // Seats first: every owner and holder must be one of them.
    MxMarbleLandGame::stSeat seats[MARBLE_SEAT_COUNT];
    // Built up as entries are accepted, so it also serves as the record of taken seats for the
    // duplicate test and for isOwner.
    MxTurnOrder order(MARBLE_SEAT_COUNT, MxMarbleLandGame::MAX_SKIP);
    for (size_t i = 0; i < players.size() && reader.Ok(); ++i)
    {
        const std::vector<long long> f = reader.Fields(players[i], 8, 0, kMaxGold, Entry("player", i).c_str());
        // f may be indexed only after this test, since a failed parse need not deliver eight
        // values.
        if (!reader.Ok())
            break;
        if (f[0] >= MARBLE_SEAT_COUNT || order.HasPlayer(static_cast<int>(f[0])))
            reader.Fail(Entry("player", i) + ": seat out of range or twice");
        else if (f[1] != MxMarbleLandGame::STATE_PERSON && f[1] != MxMarbleLandGame::STATE_COMPUTER)
            reader.Fail(Entry("player", i) + ": seat state neither person nor computer");
        else if (f[2] >= MARBLE_TILE_COUNT || f[4] > MARBLE_ISLAND_REST || f[5] > 1 || f[6] > 1 || f[7] > 1)
            reader.Fail(Entry("player", i) + ": tile, rest or flag out of range");
        else
        {
            order.AddPlayer(static_cast<int>(f[0]), static_cast<int>(f[1]));
            MxMarbleLandGame::stSeat& s = seats[f[0]];
            // The previous tile is not saved, so the player starts out as having come from the
            // present one.
            s.tile = s.prevTile = static_cast<int>(f[2]);
            s.gold = static_cast<int>(f[3]);
            s.rest = static_cast<int>(f[4]);
            s.injured = f[5] != 0;
            s.freeAirplane = f[6] != 0;
            s.airplane = f[7] != 0;
        }
    }
    // Owners are stored as seat + 1, with 0 for nobody: owner 3 is valid only if seat 2 is in the
    // game.
    const auto isOwner = [&order](long long owner) {
        return owner == 0 || (owner >= 1 && owner <= MARBLE_SEAT_COUNT && order.HasPlayer(static_cast<int>(owner - 1)));
    };

    // The board: fixed corners, one of each station, 26 nations, owners only where owning is.
    struct stTile
    {
        int owner = 0;
        int code = 0;
        std::string name;
    };
    stTile tiles[MARBLE_TILE_COUNT];
    int nationTiles = 0;
    int stations[MARBLE_TRAIN_COUNT] = {};
    std::set<std::string> nationNames;
    for (int i = 0; i < MARBLE_TILE_COUNT && reader.Ok(); ++i)
    {
        const std::string what = Entry("marble", static_cast<size_t>(i));
        std::string numbers;
        stTile& tile = tiles[i];
        if (!SplitNumbersAndName(marbles[i], 2, numbers, tile.name) || !IsName(tile.name))
        {
            reader.Fail(what + ": not owner, code and name");
            break;
        }
        // The limit of 255 lets both numbers fit the uint8_t casts made when the tile is copied at
        // the end.
        const std::vector<long long> f = reader.Fields(numbers, 2, 0, 255, what.c_str());
        if (!reader.Ok())
            break;
        tile.owner = static_cast<int>(f[0]);
        tile.code = static_cast<int>(f[1]);
        int corner = 0;
        switch (i)
        {
        case MARBLE_TILE_START: corner = MARBLE_START; break;
        case MARBLE_TILE_AIRPORT: corner = MARBLE_AIRPORT; break;
        case MARBLE_TILE_ISLAND: corner = MARBLE_ISLAND; break;
        case MARBLE_TILE_FUND: corner = MARBLE_FUND; break;
        default: break;
        }
        // corner stays 0 for tiles without a fixed code, which then need a code from IsBoardCode.
        // Past the nation branch, a tile may have an owner only if FacilityCard knows a card for
        // it.
        if (corner ? tile.code != corner : !IsBoardCode(tile.code))
            reader.Fail(what + ": wrong tile code");
        else if (!isOwner(tile.owner))
            reader.Fail(what + ": owner is not a seat in the game");
        else if (tile.code == MARBLE_NATION)
        {
            ++nationTiles;
            if (!IsKnownNation(tile.name) || !nationNames.insert(tile.name).second)
                reader.Fail(what + ": unknown or repeated nation");
        }
        else if (tile.name != Rule::GetSpecialName(static_cast<uint8_t>(tile.code)))
            reader.Fail(what + ": name does not match its code");
        else if (tile.owner != 0 && FacilityCard(tile.code) < 0)
            reader.Fail(what + ": this tile cannot be owned");
        if (tile.code >= MARBLE_TRAIN1 && tile.code <= MARBLE_TRAIN4)
            ++stations[tile.code - MARBLE_TRAIN1];
    }
    // Tiles that are valid one by one can still add up wrongly, for example with two of one
    // station and none of another, so the totals are checked after the loop.
    if (reader.Ok() && nationTiles != MARBLE_NATION_COUNT)
        reader.Fail("marble: not 26 nations");
    for (int station = 0; station < MARBLE_TRAIN_COUNT && reader.Ok(); ++station)
        if (stations[station] != 1)
            reader.Fail("marble: not one of each train station");

    // Question cards in card order, held only by seats in the game and only if they can be held.
    int holders[MARBLE_CARD_COUNT] = {};
    for (int i = 0; i < MARBLE_CARD_COUNT && reader.Ok(); ++i)
    {
        const std::string what = Entry("question_card", static_cast<size_t>(i));
        std::string number;
        std::string name;
        if (!SplitNumbersAndName(cards[i], 1, number, name))
        {
            reader.Fail(what + ": not holder and name");
            break;
        }
        // A name made only of blanks is erased completely, because the search then yields npos,
        // and it fails the comparison below.
        name.erase(0, name.find_first_not_of(' '));
        const std::vector<long long> f = reader.Fields(number, 1, 0, MARBLE_SEAT_COUNT, what.c_str());
        if (!reader.Ok())
            break;
        holders[i] = static_cast<int>(f[0]);
        // Card i must carry name i. A short name of "null" marks a card that cannot be held, so
        // only holder 0 is accepted for it.
        if (name != g_mlCardName[i])
            reader.Fail(what + ": not the card of this place");
        else if (!isOwner(holders[i]) || (holders[i] != 0 && std::string(g_mlMiniCardName[i]) == "null"))
            reader.Fail(what + ": held by nobody in the game, or not a card one holds");
    }
    // Ownership of the airport and the stations is stored twice, on the tile and on its card, and
    // both must agree: owner 2 on a station needs holder 2 on that station's card.
    for (int i = 0; i < MARBLE_TILE_COUNT && reader.Ok(); ++i)
    {
        const int card = FacilityCard(tiles[i].code);
        if (card >= 0 && tiles[i].owner != holders[card])
            reader.Fail(Entry("marble", static_cast<size_t>(i)) + ": owner is not the holder of its card");
    }

    // Nation cards: one per nation tile, the same name and owner, buildings within the limit.
    Rule::stNationCard loaded[MARBLE_NATION_COUNT];
    std::set<int> cardTiles;
    for (int i = 0; i < MARBLE_NATION_COUNT && reader.Ok(); ++i)
    {
        const std::string what = Entry("nation_card", static_cast<size_t>(i));
        std::string numbers;
        Rule::stNationCard& n = loaded[i];
        if (!SplitNumbersAndName(nations[i], 10, numbers, n.name) || !IsName(n.name))
        {
            reader.Fail(what + ": not ten numbers and a name");
            break;
        }
        const std::vector<long long> f = reader.Fields(numbers, 10, 0, kMaxPrice, what.c_str());
        if (!reader.Ok())
            break;
        // Too large an owner becomes 0 before the narrowing cast, where 257 would wrap to 1. The
        // test of f[0] below still refuses the entry.
        n.owner = static_cast<uint8_t>(f[0] <= MARBLE_SEAT_COUNT ? f[0] : 0);
        n.tile = static_cast<int>(f[1]);
        n.cities = static_cast<int>(f[2]);
        n.villages = static_cast<int>(f[3]);
        n.landPrice = static_cast<int>(f[4]);
        n.cityPrice = static_cast<int>(f[5]);
        n.villagePrice = static_cast<int>(f[6]);
        n.landToll = static_cast<int>(f[7]);
        n.cityToll = static_cast<int>(f[8]);
        n.villageToll = static_cast<int>(f[9]);
        // The range test must come first, because the following branches index tiles with n.tile.
        if (f[0] > MARBLE_SEAT_COUNT || f[1] >= MARBLE_TILE_COUNT || !cardTiles.insert(n.tile).second)
            reader.Fail(what + ": owner or tile out of range, or a tile twice");
        else if (tiles[n.tile].code != MARBLE_NATION || tiles[n.tile].name != n.name)
            reader.Fail(what + ": its tile is not this nation");
        else if (tiles[n.tile].owner != n.owner)
            reader.Fail(what + ": owner differs from its tile's");
        else if (n.landPrice < 1 || n.cities + n.villages > n.GetMaxBuild() || (n.owner == 0 && n.cities + n.villages > 0))
            reader.Fail(what + ": buildings beyond the limit or on unowned land");
        else if (n.cities > 0 && !season)
            reader.Fail(what + ": cities before the build season");
    }
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }

    // Everything checked: write the staging copy.
    Rule& rule = staged.m_rule;
    order.SetTurn(static_cast<unsigned int>(turn));
    staged.m_order = order;
    staged.m_season = season;
    staged.m_fund = static_cast<int>(fund);
    for (int i = 0; i < MARBLE_CARD_COUNT; ++i)
        rule.GetCard(i)->holder = static_cast<uint8_t>(holders[i]);
    // The saved entries hold no draw order, so the cards are shuffled anew.
    rule.ShuffleCard();
    for (int i = 0; i < MARBLE_NATION_COUNT; ++i)
    {
        Rule::stNationCard* n = rule.GetNationCard(i);
        const std::string format = n->format; // the localised text is not saved
        *n = loaded[i];
        n->format = format;
    }
    for (int i = 0; i < MARBLE_TILE_COUNT; ++i)
    {
        Rule::stMarble* marble = rule.GetMarble(i);
        marble->owner = static_cast<uint8_t>(tiles[i].owner);
        marble->code = static_cast<uint8_t>(tiles[i].code);
        marble->name = tiles[i].name;
    }
    // Runs once nation cards and tiles have their loaded names.
    rule.RenewNameKey();
    // All seats are copied, taken or not, so an empty one keeps nothing from the game `staged`
    // held before.
    for (int seat = 0; seat < MARBLE_SEAT_COUNT; ++seat)
        staged.m_seat[seat] = seats[seat];
    return true;
}
