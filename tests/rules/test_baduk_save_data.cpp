/*
 * Feeds MxBadukSaveData::Read a good two-move game and then damaged variants of it. One object is
 * loaded first and reused, so the cases in the table can check that a refused read leaves the
 * two-move history in place. Entry builds one move as text, Saved puts two of them into a whole
 * save, and each case replaces one key of that save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baduk/MxBadukSaveData.h"
#include "core/MxSaveData.h"

namespace
{

// The first field is the ko point, -1 when there is none; then come the colour (2 plays first),
// the point and the 361 cells of a 19 by 19 board.
std::string Entry(int colour, int point, const std::string& board)
{
    return "-1," + std::to_string(colour) + "," + std::to_string(point) + "," + board;
}

MxSaveData Saved()
{
    std::string board(361, '0');
    board[60] = '2';
    const std::string first = Entry(2, 60, board);
    // The board carries over, so the second entry shows both stones, at 60 and at 300.
    board[300] = '1';
    MxSaveData data;
    data.SetInt("rule", 1);
    data.SetTextList("turn", {first, Entry(1, 300, board)});
    return data;
}

} // namespace

TEST(BadukSaveDataTest, GamesAsTheSceneWritesThemLoadAndDamagedOnesAreRefused)
{
    MxBadukSaveData loaded;
    std::string error;
    ASSERT_TRUE(loaded.Read(Saved(), error)) << error;
    EXPECT_EQ(loaded.GetHistory().GetCount(), 2);
    EXPECT_EQ(loaded.GetRuleSetting(), 1);

    const std::string empty(361, '0');
    struct stCase
    {
        const char* what;
        const char* key;
        MxSaveValue value;
    };
    const std::vector<stCase> cases = {
        {"short board", "turn", MxSaveValue(MxSaveValue::List{MxSaveValue(Entry(2, 60, empty.substr(0, 300)))})},
        {"long board", "turn", MxSaveValue(MxSaveValue::List{MxSaveValue(Entry(2, 60, empty + "0"))})},
        {"code 3 on the board", "turn", MxSaveValue(MxSaveValue::List{MxSaveValue(Entry(2, 60, "3" + empty.substr(1)))})},
        {"point 361", "turn", MxSaveValue(MxSaveValue::List{MxSaveValue(Entry(2, 361, empty))})},
        {"colour 3", "turn", MxSaveValue(MxSaveValue::List{MxSaveValue(Entry(3, 60, empty))})},
        {"white first", "turn", MxSaveValue(MxSaveValue::List{MxSaveValue(Entry(1, 60, empty))})},
        {"ko point 400", "turn", MxSaveValue(MxSaveValue::List{MxSaveValue("400,2,60," + empty)})},
        {"entry a number", "turn", MxSaveValue(MxSaveValue::List{MxSaveValue(5)})},
        {"rule 10", "rule", MxSaveValue(10)},
        {"rule -1", "rule", MxSaveValue(-1)},
        {"rule text", "rule", MxSaveValue("two")},
    };
    for (const stCase& c : cases)
    {
        // The damaged lists hold a single entry, so a history count of 1 instead of 2 would betray
        // a half-applied read.
        MxSaveData data = Saved();
        data.Set(c.key, c.value);
        EXPECT_FALSE(loaded.Read(data, error)) << c.what;
        EXPECT_EQ(loaded.GetHistory().GetCount(), 2) << c.what;
    }
    MxSaveData huge = Saved();
    // Each entry is 369 characters long, which makes about 37 MB of moves.
    huge.SetTextList("turn", std::vector<std::string>(100000, Entry(2, 60, empty)));
    EXPECT_FALSE(loaded.Read(huge, error));
}
