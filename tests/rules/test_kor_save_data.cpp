/*
 * Plays a short game of cho against han on an MxKorRule, packs it as a board plus a list of move
 * words, and checks that the reader takes it and refuses edited copies. Because the board comes
 * from playing the moves, board and words agree until an edit breaks them. One MxKorSaveData takes
 * the good read first and the damaged ones after it, which shows whether a refused read leaves the
 * loaded game alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/MxSaveData.h"
#include "kor/MxKorSaveData.h"

namespace
{

// Cho's soldier 27 -> 36 ... a position after moves as the scene writes it: the board after the
// moves and the words (from, to, unit, captured).
MxSaveData Played()
{
    MxKorRule rule;
    std::vector<long long> turns;
    auto move = [&](int from, int to) {
        const int unit = rule.GetUnit(from);
        const int captured = rule.GetUnit(to);
        // Unit and captured are read before SetUnit overwrites the two squares. Each value has its
        // own byte: 54 to 45 puts 54 + 45 * 256 = 11574 in the low two. The captured code is
        // widened before its shift, so a large one cannot reach the sign bit of an int.
        turns.push_back(from | (to << 8) | (unit << 16) | (static_cast<long long>(captured) << 24));
        rule.SetUnit(to, unit);
        rule.SetUnit(from, 0);
    };
    move(54, 45); // cho's soldier forward
    turns.push_back(0); // han passes
    move(63 + 1, 46); // cho's horse
    std::vector<long long> tiles;
    for (int t = 0; t < 90; ++t)
        tiles.push_back(rule.GetUnit(t));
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

TEST(KorSaveDataTest, GamesAsTheSceneWritesThemLoadAndDamagedOnesAreRefused)
{
    std::string error;
    MxKorSaveData loaded;
    ASSERT_TRUE(loaded.Read(Played(), error)) << error;
    EXPECT_EQ(loaded.GetHistory().GetCount(), 3);

    using Edit = std::function<void(MxSaveData&)>;
    // The returned edit holds copies of key, index and value, since it runs after this call has
    // ended.
    auto set = [](const char* key, size_t index, long long value) {
        return [=](MxSaveData& d) {
            std::vector<long long> list = IntsOf(d, key);
            list[index] = value;
            d.SetIntList(key, list);
        };
    };
    const std::vector<std::pair<const char*, Edit>> cases = {
        {"89-entry board", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(89, 0)); }},
        {"91-entry board", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(91, 0)); }},
        {"code 99", set("tile", 40, 99)},
        {"code 300", set("tile", 40, 300)},
        {"a piece twice", set("tile", 40, IntsOf(Played(), "tile")[0])},
        {"the start position with moves behind it",
         [](MxSaveData& d) {
             MxKorRule start;
             std::vector<long long> t;
             for (int i = 0; i < 90; ++i)
                 t.push_back(start.GetUnit(i));
             d.SetIntList("tile", t);
         }},
        {"two passes in a row", set("turn", 2, 0)},
        {"a move by the wrong side", set("turn", 1, IntsOf(Played(), "turn")[0])},
        {"a move word off the board", set("turn", 0, 95 | (45 << 8))},
        {"negative word", set("turn", 0, -1)},
        {"board as text", [](MxSaveData& d) { d.SetText("tile", "0,0"); }},
        {"100,000 turns", [](MxSaveData& d) { d.SetIntList("turn", std::vector<long long>(100000, 0)); }},
    };
    for (const auto& c : cases)
    {
        // A new Played() for each case keeps the damage from adding up. The count of 3 dates from
        // the first good read.
        MxSaveData data = Played();
        c.second(data);
        EXPECT_FALSE(loaded.Read(data, error)) << c.first;
        EXPECT_EQ(loaded.GetHistory().GetCount(), 3) << c.first;
    }
}
