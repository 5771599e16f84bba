/*
 * Checks that a saved hit-stone game is read back and that damaged ones are refused. Saved builds
 * one sound record, and the tests read it as it stands or change a single key first. In the damage
 * cases the same object reads a sound record and then a bad one, so a refusal can be seen to leave
 * the earlier result in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/MxSaveData.h"
#include "hit_stone/MxHitStoneSaveData.h"

namespace
{

// Gives 15 bracketed triples: the caller's first, then 14 made from i, such as [110,-1,45] for i =
// 1 and [240,-14,630] for i = 14. A case can so spoil the first triple and leave the others sound.
std::string Position(const std::string& first = "[512,300,0]")
{
    std::string text = first;
    for (int i = 1; i < 15; ++i)
        text += "[" + std::to_string(100 + 10 * i) + ",-" + std::to_string(i) + "," + std::to_string(45 * i) + "]";
    return text;
}

MxSaveData Saved()
{
    MxSaveData data;
    data.SetText("time", "t");
    data.SetText("curr", Position());
    data.SetTextList("turn", {Position(), Position("[400,200,90]")});
    data.SetInt("rotation", 180);
    data.SetInt("barrier_count", 3);
    data.SetInt("barrier_type", 2);
    data.SetInt("computer_black", 0);
    data.SetInt("computer_white", 3);
    return data;
}

} // namespace

TEST(HitStoneSaveDataTest, GamesAsTheSceneWritesThemLoad)
{
    MxHitStoneSaveData loaded;
    std::string error;
    ASSERT_TRUE(loaded.Read(Saved(), error)) << error;
    EXPECT_EQ(loaded.GetBarrierCount(), 3);
    EXPECT_EQ(loaded.GetBarrierType(), 2);
    EXPECT_EQ(loaded.GetHistory().GetCount(), 2u);
}

TEST(HitStoneSaveDataTest, DamagedFilesAreRefusedWholeAndTheStagedGameKept)
{
    struct stCase
    {
        const char* what;
        const char* key;
        MxSaveValue value;
    };
    const std::string whole = Position();
    // Cutting 12 characters off the 13-character last triple leaves 14 triples and a lone bracket,
    // while a cut at 40 ends inside the fourth triple. 1e39 is finite as a double but above the
    // largest float, about 3.4e38.
    const std::vector<stCase> cases = {
        {"nan position", "curr", MxSaveValue(Position("[nan,300,0]"))},
        {"inf position", "curr", MxSaveValue(Position("[512,inf,0]"))},
        {"1e999 position", "curr", MxSaveValue(Position("[1e999,300,0]"))},
        {"fraction", "curr", MxSaveValue(Position("[512.5,300,0]"))},
        {"far off", "curr", MxSaveValue(Position("[99999999,300,0]"))},
        {"shortened list", "curr", MxSaveValue(whole.substr(0, whole.size() - 12))},
        {"a sixteenth triple", "curr", MxSaveValue(whole + "[1,1,1]")},
        {"curr a number", "curr", MxSaveValue(5)},
        {"shortened turn", "turn", MxSaveValue(MxSaveValue::List{MxSaveValue(whole.substr(0, 40))})},
        {"turn entry a number", "turn", MxSaveValue(MxSaveValue::List{MxSaveValue(7)})},
        {"obstacle shape 3", "barrier_type", MxSaveValue(3)},
        {"obstacle count 9", "barrier_count", MxSaveValue(9)},
        {"obstacle count -1", "barrier_count", MxSaveValue(-1)},
        {"computer level 4", "computer_white", MxSaveValue(4)},
        {"computer level -1", "computer_black", MxSaveValue(-1)},
        {"computer a word", "computer_black", MxSaveValue(std::string("hard"))},
        {"rotation nan", "rotation", MxSaveValue(std::nan(""))},
        {"rotation 1e39", "rotation", MxSaveValue(1e39)},
    };
    for (const stCase& c : cases)
    {
        MxHitStoneSaveData loaded;
        std::string error;
        ASSERT_TRUE(loaded.Read(Saved(), error));
        MxSaveData data = Saved();
        data.Set(c.key, c.value);
        EXPECT_FALSE(loaded.Read(data, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(loaded.GetBarrierCount(), 3) << c.what;
    }
    MxSaveData huge = Saved();
    // Each entry is valid by itself, so the length of the list has to cause the refusal.
    huge.SetTextList("turn", std::vector<std::string>(100000, whole));
    MxHitStoneSaveData loaded;
    std::string error;
    EXPECT_FALSE(loaded.Read(huge, error));
}
