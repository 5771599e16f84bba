/*
 * Builds a two-move game as save data, checks that it loads, then damages one list at a time and
 * expects each result to be refused. The "tile" list holds the 64 board codes and "turn" holds one
 * packed integer per move. One loaded object serves the whole test, so a refusal must also leave
 * its two-turn history in place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/MxSaveData.h"
#include "usa/MxUsaSaveData.h"

namespace
{

// White's king's pawn two forward, black's answer: the board after them and the words.
MxSaveData Played()
{
    MxUsaRule rule;
    std::vector<long long> turns;
    auto move = [&](int from, int to) {
        const int unit = rule.GetUnit(from);
        // Packed before the board changes, because the unit standing on the target tile is part of
        // the word.
        turns.push_back(MxUsaHistory::stElement::Make(from, to, unit, rule.GetUnit(to)).ToInteger());
        rule.SetUnit(to, unit);
        rule.SetUnit(from, 0);
    };
    move(12, 28);
    move(52, 36);
    std::vector<long long> tiles;
    for (int t = 0; t < 64; ++t)
        tiles.push_back(rule.GetUnit(t));
    MxSaveData data;
    data.SetIntList("tile", tiles);
    data.SetIntList("turn", turns);
    return data;
}

// The key must be present, since the result of Find is dereferenced unchecked.
std::vector<long long> IntsOf(const MxSaveData& data, const char* key)
{
    std::vector<long long> out;
    for (const MxSaveValue& v : data.Find(key)->GetList())
        out.push_back(v.GetInteger());
    return out;
}

} // namespace

TEST(UsaSaveDataTest, GamesAsTheSceneWritesThemLoadAndDamagedOnesAreRefused)
{
    std::string error;
    MxUsaSaveData loaded;
    ASSERT_TRUE(loaded.Read(Played(), error)) << error;
    EXPECT_EQ(loaded.GetHistory().GetCount(), 2);

    using Edit = std::function<void(MxSaveData&)>;
    // Captures by copy, as the returned edit runs after this call has ended.
    auto set = [](const char* key, size_t index, long long value) {
        return [=](MxSaveData& d) {
            std::vector<long long> list = IntsOf(d, key);
            list[index] = value;
            d.SetIntList(key, list);
        };
    };
    // For the wrong side, black's 52 to 36 word overwrites white's 12 to 28, so black would move
    // first.
    const std::vector<std::pair<const char*, Edit>> cases = {
        {"63-entry board", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(63, 0)); }},
        {"code 60", set("tile", 40, 60)},
        {"code 99", set("tile", 40, 99)},
        {"a piece twice", set("tile", 40, IntsOf(Played(), "tile")[0])},
        {"the start position with moves behind it",
         [](MxSaveData& d) {
             // Only the board is reset; both turns stay and no longer lead to it.
             MxUsaRule start;
             std::vector<long long> t;
             for (int i = 0; i < 64; ++i)
                 t.push_back(start.GetUnit(i));
             d.SetIntList("tile", t);
         }},
        {"a move by the wrong side", set("turn", 0, IntsOf(Played(), "turn")[1])},
        {"a move to its own tile", set("turn", 1, MxUsaHistory::stElement::Make(36, 36, 0x20 | 12, 0).ToInteger())},
        {"negative word", set("turn", 0, -1)},
        {"100,000 turns", [](MxSaveData& d) { d.SetIntList("turn", std::vector<long long>(100000, 0)); }},
    };
    for (const auto& c : cases)
    {
        // A fresh game each time keeps edits from piling up.
        MxSaveData data = Played();
        c.second(data);
        EXPECT_FALSE(loaded.Read(data, error)) << c.first;
        EXPECT_EQ(loaded.GetHistory().GetCount(), 2) << c.first;
    }
}
