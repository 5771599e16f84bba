/*
 * Checks that saved checkers data is either loaded completely or refused without touching the game
 * loaded before. The saves come from real moves played through the rule, so board and turn list
 * agree until a test damages them. One test reads such saves as they are; the other spoils one key
 * per case and expects a failed read, an error text and an unchanged earlier game.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checker/MxCheckerSaveData.h"
#include "core/MxSaveData.h"

namespace
{

// Black 43 -> 36, white 18 -> 27, black jumps 36 -> 18 over 27: the board and list as the scene
// writes them. Boards need not come from the start position (set-ups), but the list must undo.
MxSaveData Played(int moves)
{
    // With eight tiles to a row, 36 is (4, 4), 27 is (3, 3) and 18 is (2, 2), so the last step is
    // a diagonal jump. The table has three rows, so moves must stay within 0 to 3.
    const int steps[3][2] = {{43, 36}, {18, 27}, {36, 18}};
    MxCheckerRule rule;
    rule.Reset();
    std::vector<long long> turns;
    for (int n = 0; n < moves; ++n)
    {
        // The element has to be made before MoveUnit, while the piece still stands on its source
        // tile.
        turns.push_back(rule.MakeMoveElement(steps[n][0], steps[n][1]).ToInteger());
        rule.MoveUnit(steps[n][0], steps[n][1]);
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
    // The key must be present in the data, because the result of Find is used directly.
    std::vector<long long> out;
    for (const MxSaveValue& v : data.Find(key)->GetList())
        out.push_back(v.GetInteger());
    return out;
}

} // namespace

TEST(CheckerSaveDataTest, GamesAsTheSceneWritesThemLoad)
{
    std::string error;
    for (int moves : {0, 1, 2, 3})
    {
        MxCheckerSaveData loaded;
        ASSERT_TRUE(loaded.Read(Played(moves), error)) << moves << ": " << error;
        EXPECT_EQ(loaded.GetHistory().GetCount(), moves);
    }
    MxCheckerSaveData loaded;
    ASSERT_TRUE(loaded.Read(Played(3), error));
    EXPECT_EQ(loaded.GetRule().GetUnit(27), MxCheckerRule::UNIT_EMPTY) << "the jumped piece is gone";
}

TEST(CheckerSaveDataTest, DamagedFilesAreRefusedWholeAndTheStagedGameKept)
{
    using Edit = std::function<void(MxSaveData&)>;
    auto set = [](const char* key, size_t index, long long value) {
        // Captures by copy, because the returned lambda runs after set has returned and its
        // parameters are gone.
        return [=](MxSaveData& d) {
            std::vector<long long> list = IntsOf(d, key);
            list[index] = value;
            d.SetIntList(key, list);
        };
    };
    const long long firstPiece = IntsOf(Played(0), "tile")[43];
    const std::vector<std::pair<const char*, Edit>> cases = {
        {"short tile list", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(63, 0)); }},
        {"code out of range", set("tile", 0, 300)},
        {"code of no piece", set("tile", 0, 0x40 | 0x10 | 13)},
        {"a piece twice", set("tile", 0, firstPiece)},
        {"a move to a tile the board shows empty", set("turn", 2, MxCheckerHistory::stElement::MakeMove(36, 29, 0, 0).ToInteger())},
        {"a move by the side not on turn", set("turn", 0, MxCheckerHistory::stElement::MakeMove(18, 27, 0, 0).ToInteger())},
        {"a capture of nothing", set("turn", 1, MxCheckerHistory::stElement::MakeMove(18, 27, 0x80, 20).ToInteger())},
        {"a crown in the middle", set("turn", 0, IntsOf(Played(1), "turn")[0] | MxCheckerHistory::CROWNED_BIT)},
        {"move word out of range", set("turn", 0, 1LL << 30)},
        {"negative move word", set("turn", 0, -5)},
        {"turn as text", [](MxSaveData& d) { d.SetText("turn", "x"); }},
        {"100,000 turns", [](MxSaveData& d) { d.SetIntList("turn", std::vector<long long>(100000, 0)); }},
    };
    for (const auto& c : cases)
    {
        MxCheckerSaveData loaded;
        std::string error;
        // One turn is staged first, while the data to be damaged starts with three, so the count
        // of 1 below shows that nothing of the refused game was taken over.
        ASSERT_TRUE(loaded.Read(Played(1), error));
        MxSaveData data = Played(3);
        c.second(data);
        EXPECT_FALSE(loaded.Read(data, error)) << c.first;
        EXPECT_FALSE(error.empty()) << c.first;
        EXPECT_EQ(loaded.GetHistory().GetCount(), 1) << c.first << ": the staged copy changed";
    }
}
