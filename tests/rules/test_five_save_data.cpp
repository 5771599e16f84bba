/*
 * Checks that saved five-in-a-row games load, and that damaged ones are refused without touching
 * the game already held. Saved turns a list of points into the stored form, with a board list and
 * a move list that agree. The damage cases then edit that data, often in just one of the two lists
 * so that they contradict each other. MxFiveSaveData has to compare the lists, replay the moves
 * and replace its own game only when the whole read succeeds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/MxSaveData.h"
#include "five/MxFiveSaveData.h"

namespace
{

int Point(int x, int y)
{
    return x + 15 * y;
}

// A game as the scene writes it: options, the board and the move list, black first.
MxSaveData Saved(const std::vector<int>& points)
{
    MxSaveData data;
    data.SetText("time", "2027-1-2 10:00:00");
    const char* keys[4] = {"black_33", "black_6arrange", "white_33", "white_6arrange"};
    const int options[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        data.SetInt(keys[i], options[i]);
    std::vector<long long> tiles(225, 0);
    std::vector<long long> turns;
    for (size_t n = 0; n < points.size(); ++n)
    {
        // Colours follow from the position in the list: even entries are black (2), odd ones white
        // (1).
        const int colour = n % 2 == 0 ? 2 : 1;
        tiles[static_cast<size_t>(points[n])] = colour;
        // The move word is colour + 256 * point. White answering second on (8, 8), point 128, is
        // stored as 1 + 32768 = 32769.
        turns.push_back(colour + 256 * points[n]);
    }
    data.SetIntList("tile", tiles);
    data.SetIntList("turn", turns);
    return data;
}

// The key must be present, because the result of Find is used without a check.
std::vector<long long> IntsOf(const MxSaveData& data, const char* key)
{
    std::vector<long long> out;
    for (const MxSaveValue& v : data.Find(key)->GetList())
        out.push_back(v.GetInteger());
    return out;
}

// Black takes row 0 from the left while white answers on row 5.
const std::vector<int> g_BlackWins = {Point(0, 0), Point(0, 5), Point(1, 0), Point(1, 5), Point(2, 0),
                                      Point(2, 5), Point(3, 0), Point(3, 5), Point(4, 0)};

} // namespace

TEST(FiveSaveDataTest, GamesAsTheSceneWritesThemLoad)
{
    MxFiveSaveData loaded;
    std::string error;
    ASSERT_TRUE(loaded.Read(Saved({}), error)) << error;
    EXPECT_EQ(loaded.GetHistory().GetCount(), 0);
    ASSERT_TRUE(loaded.Read(Saved({Point(7, 7), Point(8, 8), Point(6, 7)}), error)) << error;
    EXPECT_EQ(loaded.GetHistory().GetCount(), 3);
    EXPECT_EQ(loaded.GetRule().GetUnit(Point(8, 8)), MxFiveRule::UNIT_WHITE);
    EXPECT_EQ(loaded.GetWinner(), 0);
    EXPECT_EQ(loaded.GetOption(3), 1);
    // A finished game loads finished.
    ASSERT_TRUE(loaded.Read(Saved(g_BlackWins), error)) << error;
    EXPECT_EQ(loaded.GetWinner(), MxFiveRule::UNIT_BLACK);
    // Keys written by other parts of the program are no concern of the board.
    MxSaveData extra = Saved({Point(7, 7)});
    extra.SetText("ai_level", "hard");
    EXPECT_TRUE(loaded.Read(extra, error)) << error;
}

TEST(FiveSaveDataTest, DamagedFilesAreRefusedWholeAndTheStagedGameKept)
{
    using Edit = std::function<void(MxSaveData&)>;
    // Changes one board code and leaves the move list alone, so even a valid code can clash with
    // the moves.
    auto setTile = [](int index, long long code) {
        return [=](MxSaveData& d) {
            std::vector<long long> t = IntsOf(d, "tile");
            t[static_cast<size_t>(index)] = code;
            d.SetIntList("tile", t);
        };
    };
    // The reverse of setTile: one move word changes and the board keeps its stones.
    auto setTurn = [](int index, long long value) {
        return [=](MxSaveData& d) {
            std::vector<long long> t = IntsOf(d, "turn");
            t[static_cast<size_t>(index)] = value;
            d.SetIntList("turn", t);
        };
    };
    struct stCase
    {
        const char* what;
        Edit edit;
    };
    // Index 0 is black on (7, 7), 1 is white on (8, 8), 2 is black on (6, 7). Point 225 is the
    // first one off the board but still fits its byte, so a range check has to catch it; adding
    // 65536 sets a bit above both the colour and the point byte.
    const std::vector<stCase> cases = {
        {"short tile list", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(224, 0)); }},
        {"long tile list", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(226, 0)); }},
        {"no tile list", [](MxSaveData& d) { d.Set("tile", MxSaveValue()); }},
        {"tile as text", [](MxSaveData& d) { d.SetText("tile", "0,0,0"); }},
        {"tile code 3", setTile(Point(0, 14), 3)},
        {"tile code -1", setTile(Point(0, 14), -1)},
        {"tile text entry", [](MxSaveData& d) {
             // One text entry among numbers, so the type of the single elements is tested and not
             // just that of the list.
             MxSaveValue::List list = d.Find("tile")->GetList();
             list[5] = MxSaveValue("two");
             d.Set("tile", MxSaveValue(list));
         }},
        {"stone on the board without a move", setTile(Point(14, 14), 2)},
        {"move without its stone", setTile(Point(7, 7), 0)},
        {"stone of the other colour", setTile(Point(7, 7), 1)},
        {"move word colour 3", setTurn(0, 3 + 256 * Point(7, 7))},
        {"move word point 225", setTurn(0, 2 + 256 * 225)},
        {"move word reserved bytes", setTurn(0, 2 + 256 * Point(7, 7) + 65536)},
        {"negative move word", setTurn(0, -1)},
        {"move of the wrong colour", setTurn(1, 2 + 256 * Point(8, 8))},
        {"two moves on one point", setTurn(2, 2 + 256 * Point(7, 7))},
        {"turn as a number", [](MxSaveData& d) { d.SetInt("turn", 3); }},
        {"100,000 turns", [](MxSaveData& d) { d.SetIntList("turn", std::vector<long long>(100000, 2)); }},
        {"option 2", [](MxSaveData& d) { d.SetInt("black_33", 2); }},
        {"option -1", [](MxSaveData& d) { d.SetInt("white_6arrange", -1); }},
        {"option as a list", [](MxSaveData& d) { d.SetIntList("white_33", {1}); }},
        {"option NaN", [](MxSaveData& d) { d.SetReal("black_6arrange", std::nan("")); }},
    };
    for (const stCase& c : cases)
    {
        MxFiveSaveData loaded;
        std::string error;
        // The held game is one stone on (3, 3), a point the damaged game does not use, so a partly
        // applied read would show in the count or on the board.
        ASSERT_TRUE(loaded.Read(Saved({Point(3, 3)}), error));
        MxSaveData data = Saved({Point(7, 7), Point(8, 8), Point(6, 7)});
        c.edit(data);
        EXPECT_FALSE(loaded.Read(data, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(loaded.GetHistory().GetCount(), 1) << c.what << ": the staged copy changed";
        EXPECT_EQ(loaded.GetRule().GetUnit(Point(3, 3)), MxFiveRule::UNIT_BLACK) << c.what;
    }
}

// The tenth move is white's on (9, 9), in turn and with its stone on the board. Its only fault is
// that black's five on row 0 was already complete, and the error text is checked so that a refusal
// for another reason does not pass.
TEST(FiveSaveDataTest, MovesAfterTheWinAreRefused)
{
    std::vector<int> points = g_BlackWins;
    points.push_back(Point(9, 9));
    MxFiveSaveData loaded;
    std::string error;
    EXPECT_FALSE(loaded.Read(Saved(points), error));
    EXPECT_NE(error.find("after the win"), std::string::npos) << error;
}
