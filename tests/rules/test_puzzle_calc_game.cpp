// The calculation puzzle in play on its own: tiles on their places through swaps and giving
// up, and saved puzzles written, read back and refused whole when damaged.

#include "core/MxRandomMgr.h"
#include "core/MxSaveData.h"
#include "puzzle_calc/MxPuzzleCalcGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

class PuzzleCalcGameTest : public testing::Test
{
protected:
    void SetUp() override { MxRandomMgr::GetInstance()->SetFixedSeed(777u); }
    void TearDown() override { MxRandomMgr::GetInstance()->SetSeedSource({}); }

    // Builds the text of one saved unit: the tile's own cell, then the board point of the place it
    // stands on, with six decimals. Cell 0 on the point (262, 50) gives "0,262.000000,50.000000".
    static std::string Unit(int cell, int place)
    {
        double x = 0.0, y = 0.0;
        MxPuzzleCalcGame::GetPlacePoint(place, x, y);
        char text[96];
        std::snprintf(text, sizeof text, "%d,%f,%f", cell, x, y);
        return text;
    }

    // Lists the place of each tile in the order of GetTiles, so two results can be compared tile
    // by tile when both games have the same tiles.
    static std::vector<int> Places(const MxPuzzleCalcGame& game)
    {
        std::vector<int> places;
        for (int tile : game.GetTiles())
            places.push_back(game.GetPlace(tile));
        return places;
    }

    // Two places whose tiles show different digits.
    static std::pair<int, int> TwoDifferent(const MxPuzzleCalcGame& game)
    {
        // Swapping equal digits would leave the grid looking the same. The tests need a swap that
        // visibly changes it, so they take their two places from here; -1 and -1 means all digits
        // are equal.
        const MxPuzzleCalcRule& rule = game.GetRule();
        for (int a : game.GetTiles())
            for (int b : game.GetTiles())
                if (rule.GetUnit(a) != rule.GetUnit(b))
                    return {a, b};
        return {-1, -1};
    }
};

TEST_F(PuzzleCalcGameTest, SwapsAndGivingUpKeepTilesAndTheGridInPlayTogether)
{
    // Covers the 16 board sizes from 2x2 to 5x5. The end of the test shows that a width of 6 is
    // refused.
    for (int width = 2; width <= 5; ++width)
        for (int height = 2; height <= 5; ++height)
        {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            MxPuzzleCalcGame game;
            EXPECT_FALSE(game.IsStarted());
            EXPECT_FALSE(game.IsSolved()) << "no puzzle is no solved puzzle";
            ASSERT_TRUE(game.NewPuzzle(width, height, MxPuzzleCalcRule::SIGN_RANDOM, 1));
            ASSERT_EQ(game.GetTiles().size(), static_cast<size_t>(width * height));
            ASSERT_TRUE(game.IsConsistent());
            EXPECT_TRUE(game.MayGiveUp());

            MxRandomMgr* random = MxRandomMgr::GetInstance();
            // A tile is named by the cell it belongs to, so this one list serves both as the tiles
            // and as the places they can stand on.
            const std::vector<int> tiles = game.GetTiles();
            // The two draws may give the same place. That swap must return false and change
            // nothing, while any other pair must exchange its two tiles.
            for (int k = 0; k < 40; ++k)
            {
                const int a = tiles[static_cast<size_t>(random->GetValueUnder(0, static_cast<int>(tiles.size())))];
                const int b = tiles[static_cast<size_t>(random->GetValueUnder(0, static_cast<int>(tiles.size())))];
                // Both tiles are noted before the swap; afterwards a lookup by place would give
                // the other one.
                const int tileA = game.GetTileAt(a);
                const int tileB = game.GetTileAt(b);
                ASSERT_TRUE(game.Select(a));
                // The selection is made so that the swap has something to clear: a successful swap
                // must end with no place selected.
                EXPECT_EQ(game.GetSelectedPlace(), a);
                EXPECT_EQ(game.SwapPlaces(a, b), a != b);
                if (a != b)
                {
                    EXPECT_EQ(game.GetPlace(tileA), b);
                    EXPECT_EQ(game.GetPlace(tileB), a);
                    EXPECT_EQ(game.GetSelectedPlace(), -1);
                }
                ASSERT_TRUE(game.IsConsistent());
            }
            // Even the 5x5 board does not reach (11, 11), so neither selecting nor swapping may
            // accept that cell.
            EXPECT_FALSE(game.Select(MxPuzzleCalcRule::GetIndex(11, 11))) << "no tile stands there";
            EXPECT_FALSE(game.SwapPlaces(tiles[0], MxPuzzleCalcRule::GetIndex(11, 11)));

            game.GiveUp();
            EXPECT_TRUE(game.IsSolved());
            EXPECT_FALSE(game.MayGiveUp());
            // After giving up, each tile stands on the cell that names it, whatever the forty
            // swaps did.
            for (int tile : tiles)
                EXPECT_EQ(game.GetPlace(tile), tile);
            EXPECT_TRUE(game.IsConsistent());
        }
    MxPuzzleCalcGame game;
    // A refused size must leave the game as not started, rather than half set up.
    EXPECT_FALSE(game.NewPuzzle(6, 2, 0, 0));
    EXPECT_FALSE(game.IsStarted());
}

TEST_F(PuzzleCalcGameTest, SavedPuzzleComesBackAsItWas)
{
    MxPuzzleCalcGame game;
    ASSERT_TRUE(game.NewPuzzle(4, 3, MxPuzzleCalcRule::SIGN_PLUS, 0));
    const auto [a, b] = TwoDifferent(game);
    // The swap makes the grid in play differ from the solution, so a load that mixed up the two
    // grids would be noticed below.
    ASSERT_TRUE(game.SwapPlaces(a, b));
    MxSaveData data;
    game.Write(data);
    const MxSaveValue* units = data.Find("unit");
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->GetList().size(), 12u);
    const int first = game.GetTiles()[0];
    // The first entry belongs to the first tile but carries the point of the place where it now
    // stands, which differs from its own cell if that tile was swapped.
    EXPECT_EQ(units->GetList()[0].GetText(), Unit(first, game.GetPlace(first)));
    // The whole grid of 144 cells is saved, even though this 4x3 puzzle has 12 numbers.
    EXPECT_EQ(data.Find("tile_orig")->GetList().size(), 144u);
    EXPECT_EQ(data.Find("enable_horus")->GetBool(), true);

    MxPuzzleCalcGame loaded;
    std::string error;
    ASSERT_TRUE(loaded.Load(data, error)) << error;
    EXPECT_EQ(loaded.GetRule().GetTilePlayInfo(), game.GetRule().GetTilePlayInfo());
    EXPECT_EQ(loaded.GetRule().GetTileOrigInfo(), game.GetRule().GetTileOrigInfo());
    EXPECT_EQ(Places(loaded), Places(game));
    EXPECT_TRUE(loaded.MayGiveUp());
    EXPECT_EQ(loaded.IsSolved(), game.IsSolved());

    // Given up, and a file of an older kind: no units (tiles on their own cells), no flag.
    game.GiveUp();
    // Saved after giving up, so the grid in play equals the solution and the flag for giving up is
    // false.
    MxSaveData given;
    game.Write(given);
    ASSERT_TRUE(loaded.Load(given, error)) << error;
    EXPECT_FALSE(loaded.MayGiveUp());
    MxSaveData bare = given;
    MxSaveData trimmed;
    // Copies everything but the two keys. Leaving out the units is consistent here, because tiles
    // on their own cells match the solved grid. The flag was false a moment ago, so the true
    // result below must come from the default for a missing key.
    for (const auto& [key, value] : bare.GetValues())
        if (key != "unit" && key != "enable_horus")
            trimmed.Set(key, value);
    ASSERT_TRUE(loaded.Load(trimmed, error)) << error;
    EXPECT_TRUE(loaded.MayGiveUp());
    EXPECT_TRUE(loaded.IsSolved());
}

TEST_F(PuzzleCalcGameTest, DamagedSavedPuzzlesAreRefusedWholeAndThePuzzleInPlayKept)
{
    MxPuzzleCalcGame saved;
    ASSERT_TRUE(saved.NewPuzzle(3, 3, MxPuzzleCalcRule::SIGN_MINUS, 0));
    const auto [a, b] = TwoDifferent(saved);
    // Needed by the case with units on their home cells: without two different digits exchanged,
    // those units would agree with the grid and the file would be valid.
    ASSERT_TRUE(saved.SwapPlaces(a, b));
    MxSaveData good;
    saved.Write(good);
    const std::vector<int> tiles = saved.GetTiles();
    const int t0 = tiles[0], t1 = tiles[1];
    const int sign = t0 + 1; // the operator right of the first number

    // Replaces the whole unit list, so a case names just the tiles it is about.
    auto setUnits = [](MxSaveData& d, const std::vector<std::string>& units) { d.SetTextList("unit", units); };
    // Changes one character code in a saved grid. It works on a copy of the list and stores it
    // back under the same key, leaving the other cells as they were.
    auto grid = [](MxSaveData& d, const char* key, int cell, long long code) {
        MxSaveValue::List list = d.Find(key)->GetList();
        list[static_cast<size_t>(cell)] = MxSaveValue(code);
        d.Set(key, MxSaveValue(list));
    };
    struct stCase
    {
        const char* what;
        // Each function receives its own copy of the good file and spoils one thing in it.
        std::function<void(MxSaveData&)> damage;
        const char* errorHas;
    };
    const stCase cases[] = {
        {"two tiles on one place",
         [&](MxSaveData& d) { setUnits(d, {Unit(t0, saved.GetPlace(t1)), Unit(t1, saved.GetPlace(t1))}); }, "unit"},
        {"one tile named twice", [&](MxSaveData& d) { setUnits(d, {Unit(t0, t0), Unit(t0, t1)}); }, "twice"},
        {"a tile between places",
         [&](MxSaveData& d) { setUnits(d, {std::to_string(t0) + ",287.000000,50.000000"}); }, "number place"},
        {"a tile off the board", [&](MxSaveData& d) { setUnits(d, {std::to_string(t0) + ",-900.0,50.0"}); }, "number place"},
        {"a tile on a sign", [&](MxSaveData& d) { setUnits(d, {Unit(t0, sign)}); }, "number place"},
        {"a sign named as a tile", [&](MxSaveData& d) { setUnits(d, {Unit(sign, t0)}); }, "no number"},
        {"a unit of two numbers", [&](MxSaveData& d) { setUnits(d, {std::to_string(t0) + ",262.0"}); }, "cell,x,y"},
        {"a unit with a word", [&](MxSaveData& d) { setUnits(d, {"first,262.0,50.0"}); }, "cell,x,y"},
        {"a unit at infinity", [&](MxSaveData& d) { setUnits(d, {std::to_string(t0) + ",inf,50.0"}); }, "cell,x,y"},
        {"a cell outside the grid", [&](MxSaveData& d) { setUnits(d, {"144,262.0,50.0"}); }, "cell,x,y"},
        {"units that the grid in play does not show",
         [&](MxSaveData& d) {
             // Each entry here is well formed and no place is used twice. Only the comparison with
             // the grid in play, where two digits are exchanged, can reveal the damage.
             std::vector<std::string> home;
             for (int tile : tiles)
                 home.push_back(Unit(tile, tile));
             setUnits(d, home);
         },
         "does not show"},
        {"short grid", [](MxSaveData& d) { d.SetIntList("tile_orig", {35, 35}); }, "tile_orig"},
        {"unknown character", [&](MxSaveData& d) { grid(d, "tile_play", 0, 'Q'); }, "unknown character"},
        {"a code beyond a byte", [&](MxSaveData& d) { grid(d, "tile_play", 0, 1000); }, "tile_play"},
        {"a number where the solution has a sign", [&](MxSaveData& d) { grid(d, "tile_play", sign, '5'); },
         "differs"},
        {"digits that are not the solution's",
         [&](MxSaveData& d) {
             // Picks another digit: '4' becomes '5', and '9' becomes '1' so that the code does not
             // run past the digits. The character stays valid, but the digits in play are no
             // longer a rearrangement of the solution's.
             const long long digit = d.Find("tile_play")->GetList()[static_cast<size_t>(t0)].GetInteger();
             grid(d, "tile_play", t0, digit == '9' ? '1' : digit + 1);
         },
         "rearranged"},
        {"no grid in play", [](MxSaveData& d) {
             // Builds a second set of data without the key and assigns it after the loop, because
             // the loop is still reading d.
             MxSaveData copy;
             for (const auto& [key, value] : d.GetValues())
                 if (key != "tile_play")
                     copy.Set(key, value);
             d = copy;
         }, "tile_play"},
        {"give-up flag as a word", [](MxSaveData& d) { d.SetText("enable_horus", "maybe"); }, "enable_horus"},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        MxPuzzleCalcGame game;
        // The game in play is 2x2 with plus signs and the file is 3x3 with minus signs, so
        // anything taken over from a refused file would show.
        ASSERT_TRUE(game.NewPuzzle(2, 2, MxPuzzleCalcRule::SIGN_PLUS, 0));
        // The selection is part of what a refused load must keep, so a tile other than the first
        // is selected beforehand.
        game.Select(game.GetTiles()[1]);
        const std::string play = game.GetRule().GetTilePlayInfo();
        const std::vector<int> places = Places(game);
        MxSaveData data = good;
        c.damage(data);
        std::string error;
        EXPECT_FALSE(game.Load(data, error));
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        EXPECT_EQ(game.GetRule().GetTilePlayInfo(), play);
        EXPECT_EQ(Places(game), places);
        EXPECT_EQ(game.GetSelectedPlace(), game.GetTiles()[1]);
    }
    MxPuzzleCalcGame game;
    std::string error;
    // The undamaged file loads, which shows that the refusals above came from the damage and not
    // from the file they all start from.
    EXPECT_TRUE(game.Load(good, error)) << error;
}

} // namespace
