/*
 * Builds a diamond game of two moves, checks that it reads back, then damages one thing at a time
 * and expects the read to be refused. Played makes the good data by moving pieces on a live
 * MxDiamondRule, so the board list and the move list agree. One loaded object lives through the
 * whole test, which shows that a refused read leaves the earlier game in place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/MxSaveData.h"
#include "diamond/MxDiamondSaveData.h"

namespace
{

// Black 0x26 from cell 9 to 16, white 0x19 from 27 to 26: the board after them and the words.
MxSaveData Played()
{
    MxDiamondRule rule;
    std::vector<long long> turns;
    // The unit is read before the cells change because it also goes into the move word: 9 to 16
    // with unit 0x26 gives 0x261009.
    auto move = [&](int from, int to) {
        const int unit = rule.GetUnit(from);
        turns.push_back(from | (to << 8) | (unit << 16));
        rule.SetUnit(to, unit);
        rule.SetUnit(from, 0);
    };
    move(9, 16);
    move(27, 26);
    std::vector<long long> tiles;
    for (int c = 0; c < 49; ++c)
        tiles.push_back(rule.GetUnit(c));
    MxSaveData data;
    data.SetIntList("tile", tiles);
    data.SetIntList("turn", turns);
    return data;
}

std::vector<long long> IntsOf(const MxSaveData& data, const char* key)
{
    std::vector<long long> out;
    for (const MxSaveValue& v : data.Find(key)->GetList())
        out.push_back(v.GetInteger());
    return out;
}

} // namespace

TEST(DiamondSaveDataTest, GamesAsTheSceneWritesThemLoadAndDamagedOnesAreRefused)
{
    std::string error;
    MxDiamondSaveData loaded;
    ASSERT_TRUE(loaded.Read(Played(), error)) << error;
    EXPECT_EQ(loaded.GetHistory().GetCount(), 2);

    using Edit = std::function<void(MxSaveData&)>;
    // The returned edit captures by value, since key, index and value are gone once set returns.
    auto set = [](const char* key, size_t index, long long value) {
        return [=](MxSaveData& d) {
            std::vector<long long> list = IntsOf(d, key);
            list[index] = value;
            d.SetIntList(key, list);
        };
    };
    const std::vector<std::pair<const char*, Edit>> cases = {
        {"48-entry board", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(48, 0)); }},
        {"code 0x99", set("tile", 30, 0x99)},
        {"code 0x2C", set("tile", 30, 0x2C)},
        {"a piece twice", set("tile", 30, 0x20)},
        {"the moved piece back home", [](MxSaveData& d) {
             // Only the board goes back; the move list still says the piece left cell 9 for 16.
             std::vector<long long> t = IntsOf(d, "tile");
             std::swap(t[9], t[16]);
             d.SetIntList("tile", t);
         }},
        {"a move by the wrong side", set("turn", 0, IntsOf(Played(), "turn")[1])},
        {"a cell off the board", set("turn", 1, 200 | (26 << 8) | (0x19 << 16))},
        {"100,000 turns", [](MxSaveData& d) { d.SetIntList("turn", std::vector<long long>(100000, 0)); }},
    };
    for (const auto& c : cases)
    {
        MxSaveData data = Played();
        c.second(data);
        EXPECT_FALSE(loaded.Read(data, error)) << c.first;
        EXPECT_EQ(loaded.GetHistory().GetCount(), 2) << c.first;
    }
}
