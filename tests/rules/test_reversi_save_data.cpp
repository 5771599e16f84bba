/*
 * Builds the saved data of short reversi games by playing them through the rule, then checks that
 * sound data loads and that damaged data is refused with an error. Played supplies the sound data,
 * and each damage case is an edit applied to a fresh copy of it. A refused read must also leave
 * the game loaded before it in place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/MxSaveData.h"
#include "reversi/MxReversiSaveData.h"

namespace
{

// A game as the scene writes it: `moves` placements, each the lowest legal tile of the side
// on turn, then the board.
MxSaveData Played(int moves)
{
    MxReversiRule rule;
    rule.Reset();
    std::vector<long long> turns;
    uint8_t side = MxReversiRule::UNIT_BLACK;
    for (int n = 0; n < moves && side != 0; ++n)
    {
        // Bit t stands for tile t. The side on turn has a placement, so the mask is not zero; the
        // search for the lowest set bit below depends on that, as it has no end of its own.
        const uint64_t legal =
            MxReversiRule::GetMovableMask(rule.GetStones(side), rule.GetStones(MxReversiRule::OpponentOf(side)));
        int tile = 0;
        while (((legal >> tile) & 1u) == 0)
            ++tile;
        rule.PlaceUnit(side, tile);
        // The same word form as the history's: black on tile 20 gives 2 + 256 * 20 = 5122. A pass
        // writes no word.
        turns.push_back(side + 256 * tile);
        side = rule.CheckNextTurnUnit(side);
    }
    std::vector<long long> tiles;
    for (int t = 0; t < 64; ++t)
        tiles.push_back(rule.GetUnit(t));
    MxSaveData data;
    data.SetText("time", "t");
    data.SetIntList("tile", tiles);
    data.SetIntList("turn", turns);
    return data;
}

std::vector<long long> IntsOf(const MxSaveData& data, const char* key)
{
    // The key must be present, because the result of Find is used without a null check.
    std::vector<long long> out;
    for (const MxSaveValue& v : data.Find(key)->GetList())
        out.push_back(v.GetInteger());
    return out;
}

} // namespace

TEST(ReversiSaveDataTest, GamesAsTheSceneWritesThemLoad)
{
    std::string error;
    // 100 is more than the 60 tiles empty at the start, so that game runs to its end. The expected
    // count is therefore taken from the written list and not from moves.
    for (int moves : {0, 1, 7, 100})
    {
        MxReversiSaveData loaded;
        ASSERT_TRUE(loaded.Read(Played(moves), error)) << moves << ": " << error;
        EXPECT_EQ(loaded.GetHistory().GetCount(), static_cast<int>(IntsOf(Played(moves), "turn").size()));
    }
}

TEST(ReversiSaveDataTest, DamagedFilesAreRefusedWholeAndTheStagedGameKept)
{
    using Edit = std::function<void(MxSaveData&)>;
    auto set = [](const char* key, size_t index, long long value) {
        // Captures by copy because the edit runs long after set has returned and its parameters
        // are gone.
        return [=](MxSaveData& d) {
            std::vector<long long> list = IntsOf(d, key);
            list[index] = value;
            d.SetIntList(key, list);
        };
    };
    auto swapColours = [](MxSaveData& d) {
        std::vector<long long> t = IntsOf(d, "tile");
        for (long long& code : t)
            code = code == 0 ? 0 : 3 - code;
        d.SetIntList("tile", t);
    };
    const std::vector<std::pair<const char*, Edit>> cases = {
        {"short tile list", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(63, 0)); }},
        {"tile code 3", set("tile", 0, 3)},
        {"tile code -1", set("tile", 0, -1)},
        {"a stone no placement made", [](MxSaveData& d) {
             std::vector<long long> t = IntsOf(d, "tile");
             // Seven placements leave eleven stones, so there is an empty tile to find. The added
             // stone has a valid code that the moves do not account for.
             size_t empty = 0;
             while (t[empty] != 0)
                 ++empty;
             t[empty] = 2;
             d.SetIntList("tile", t);
         }},
        {"the board's colours swapped", swapColours},
        {"move word tile 64", set("turn", 0, 2 + 256 * 64)},
        {"move word code 3", set("turn", 0, 3 + 256 * 19)},
        {"move word with reserved bytes", set("turn", 0, 0x10000 + IntsOf(Played(7), "turn")[0])},
        {"a placement that brackets nothing", set("turn", 0, 2 + 256 * 0)},
        {"a placement by the side not on turn", set("turn", 1, IntsOf(Played(7), "turn")[0])},
        {"turn as text", [](MxSaveData& d) { d.SetText("turn", "1,2"); }},
        {"no board", [](MxSaveData& d) { d.Set("tile", MxSaveValue()); }},
        {"100,000 turns", [](MxSaveData& d) { d.SetIntList("turn", std::vector<long long>(100000, 2 + 256 * 19)); }},
    };
    for (const auto& c : cases)
    {
        MxReversiSaveData loaded;
        std::string error;
        // Three moves are loaded first and the damaged game has seven, so a count of 3 afterwards
        // shows that nothing was taken over.
        ASSERT_TRUE(loaded.Read(Played(3), error));
        MxSaveData data = Played(7);
        c.second(data);
        EXPECT_FALSE(loaded.Read(data, error)) << c.first;
        EXPECT_FALSE(error.empty()) << c.first;
        EXPECT_EQ(loaded.GetHistory().GetCount(), 3) << c.first << ": the staged copy changed";
    }
}
