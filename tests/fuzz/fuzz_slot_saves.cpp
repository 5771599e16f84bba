// Every game's saved-game reader on the plain game classes, with no engine but the property-list
// reader of the slot files. The first byte picks the game, the second how the rest is read: as
// the text of a slot file, or as records of the game's keys and values of any kind. A load
// either refuses the file with a reason or yields a game whose state is sound and which saves
// and loads back the same.
#include "FuzzFolder.h"
#include "SaveDecoder.h"

#include "baduk/MxBadukSaveData.h"
#include "bull/MxBullGame.h"
#include "checker/MxCheckerSaveData.h"
#include "core/MxSlotFile.h"
#include "diamond/MxDiamondSaveData.h"
#include "five/MxFiveSaveData.h"
#include "hit_stone/MxHitStoneHistory.h"
#include "hit_stone/MxHitStoneSaveData.h"
#include "kor/MxKorSaveData.h"
#include "marble_land/MxMarbleLandGame.h"
#include "pirate/MxPirateGame.h"
#include "puzzle/MxPuzzleGame.h"
#include "puzzle_calc/MxPuzzleCalcGame.h"
#include "reversi/MxReversiSaveData.h"
#include "runman/MxRunmanGame.h"
#include "scene/MxBoardTimeLimit.h"
#include "snake_dice/MxSnakeDiceGame.h"
#include "usa/MxUsaSaveData.h"

#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// Key names shared by the games with clocks. The list carries the side names of all three games,
// so a kor input can also hold limit_black_remain and the like. It must stay defined above
// g_Games, whose initializer copies it through WithTimeKeys: namespace-scope objects in one source
// file are built in order of definition.
const std::vector<std::string> g_TimeKeys = {"limit_control_remain", "limit_control_countdown", "limit_black_remain",
                                             "limit_white_remain",   "limit_black_countdown",   "limit_white_countdown",
                                             "limit_cho_remain",     "limit_han_remain",        "limit_cho_countdown",
                                             "limit_han_countdown",  "time"};

// Takes the game's own keys by value and appends the clock keys behind them. For kor the 2 keys
// and the 11 clock keys make 13, and since SaveDecoder::Records picks by remainder, a pick byte of
// 14 gives index 1, "turn".
std::vector<std::string> WithTimeKeys(std::vector<std::string> keys)
{
    keys.insert(keys.end(), g_TimeKeys.begin(), g_TimeKeys.end());
    return keys;
}

// The clocks are read beside the board of the games with a time limit.
void ReadClocks(const MxSaveData& data, const char* first, const char* second)
{
    MxBoardTimeLimit clocks;
    std::string error;
    // The position in this array is the side index used below: `first` is side 0 and `second` is
    // side 1. The names have to match the ones inside the limit_ keys.
    const std::string sides[MxBoardTimeLimit::kSides] = {first, second};
    if (!clocks.Read(data, sides, error))
    {
        FuzzCheck(!error.empty());
        return;
    }
    for (int side = 0; side < MxBoardTimeLimit::kSides; ++side)
    {
        // Written as >= so that NaN fails too, since every ordered comparison with NaN is false.
        // Infinity would pass.
        FuzzCheck(clocks.GetRemain(side) >= 0.0f && clocks.GetCountdown(side) >= 0.0f);
        // The label texts are thrown away; the calls are here to run the formatting on whatever
        // times were accepted, once as loaded and once more after a tick and a raised countdown
        // have changed them.
        clocks.GetLabelText(side);
        clocks.Tick(side, 1.0f);
        clocks.RaiseCountdown(side);
        clocks.GetLabelText(side);
    }
}

// For readers that only take a save in and have no state written back here. A refusal must come
// with a reason; an accepted board is not examined further.
template <typename Reader>
void ReadBoard(const MxSaveData& data)
{
    Reader reader;
    std::string error;
    if (!reader.Read(data, error))
        FuzzCheck(!error.empty());
}

// The games whose state saves itself: a load that succeeds leaves a sound state that saves
// and loads back to the same keys.
template <typename Game>
void RoundTrip(const MxSaveData& data, bool (*sound)(const Game&), void (*save)(const Game&, MxSaveData&))
{
    Game game;
    std::string error;
    if (!game.Load(data, error))
    {
        FuzzCheck(!error.empty());
        return;
    }
    // Checked before saving, so a broken state is caught as the load left it and not later through
    // a failed reload.
    FuzzCheck(sound(game));
    MxSaveData saved;
    save(game, saved);
    // A second, fresh object: anything Save leaves out cannot survive from the first game and hide
    // the loss.
    Game again;
    FuzzCheck(again.Load(saved, error));
    FuzzCheck(sound(again));
    MxSaveData savedAgain;
    save(again, savedAgain);
    // The two saves are compared with each other and not with the input, because the input may
    // hold stray keys or other value kinds that a load accepts but a save writes differently.
    FuzzCheck(savedAgain.GetValues() == saved.GetValues());
}

// One row of the game table: what an input for that game is built from and what is run on it.
struct stGame
{
    // Also the suffix of the seed file and the text WriteSeeds compares to choose how to start the
    // game, so a renamed row needs its branch there renamed too.
    const char* name;
    // The likely keys for inputs read as records; inputs read as slot-file text do not use them.
    std::vector<std::string> keys;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*read)(const MxSaveData&);
};

// The row's position is part of the input format: the first byte of an input selects it. Inserting
// or reordering rows sends stored inputs to other games, so new rows belong at the end.
const stGame g_Games[] = {
    {"reversi", {"tile", "turn"}, ReadBoard<MxReversiSaveData>},
    {"five", {"tile", "turn", "black_33", "black_6arrange", "white_33", "white_6arrange"}, ReadBoard<MxFiveSaveData>},
    {"checker", {"tile", "turn"}, ReadBoard<MxCheckerSaveData>},
    {"diamond", {"tile", "turn"}, ReadBoard<MxDiamondSaveData>},
    {"kor", WithTimeKeys({"tile", "turn"}),
     [](const MxSaveData& data) {
         // ReadBoard returns nothing, so the clocks are read even when the board was refused. Both
         // work on the same data independently.
         ReadBoard<MxKorSaveData>(data);
         ReadClocks(data, "cho", "han");
     }},
    {"usa", WithTimeKeys({"tile", "turn"}),
     [](const MxSaveData& data) {
         ReadBoard<MxUsaSaveData>(data);
         ReadClocks(data, "black", "white");
     }},
    {"baduk", WithTimeKeys({"rule", "turn"}),
     [](const MxSaveData& data) {
         ReadBoard<MxBadukSaveData>(data);
         ReadClocks(data, "black", "white");
     }},
    {"hit_stone", {"curr", "turn", "rotation", "barrier_count", "barrier_type"}, ReadBoard<MxHitStoneSaveData>},
    {"bull", {"time", "turn", "unit", "rank"},
     [](const MxSaveData& data) {
         // The text handed to Save is a constant, so both saves in RoundTrip get the same one and
         // it cannot make them differ.
         RoundTrip<MxBullGame>(
             data, [](const MxBullGame& g) { return g.FindBrokenInvariant().empty(); },
             [](const MxBullGame& g, MxSaveData& out) { g.Save(out, "00:00"); });
     }},
    {"snake_dice", {"time", "turn", "tile", "snake_ladder", "player"},
     [](const MxSaveData& data) {
         RoundTrip<MxSnakeDiceGame>(
             data, [](const MxSnakeDiceGame& g) { return g.FindBrokenInvariant().empty(); },
             [](const MxSnakeDiceGame& g, MxSaveData& out) { g.Save(out, "00:00"); });
     }},
    {"marble_land", {"turn", "season", "fund", "marble", "question_card", "nation_card", "player"},
     [](const MxSaveData& data) {
         // Here the result of CheckInvariant is itself the verdict, true when sound, whereas the
         // puzzle and runman rows test that theirs is empty.
         RoundTrip<MxMarbleLandGame>(
             data, [](const MxMarbleLandGame& g) { return g.CheckInvariant(nullptr); },
             [](const MxMarbleLandGame& g, MxSaveData& out) { g.Save(out); });
     }},
    {"pirate", {"rotation", "used_sword"},
     [](const MxSaveData& data) {
         RoundTrip<MxPirateGame>(
             data, [](const MxPirateGame& g) { return g.IsConsistent(); },
             [](const MxPirateGame& g, MxSaveData& out) { g.Write(out); });
     }},
    {"puzzle_calc", {"tile_orig", "tile_play", "unit", "enable_horus"},
     [](const MxSaveData& data) {
         RoundTrip<MxPuzzleCalcGame>(
             data, [](const MxPuzzleCalcGame& g) { return g.IsConsistent(); },
             [](const MxPuzzleCalcGame& g, MxSaveData& out) { g.Write(out); });
     }},
    {"puzzle", {"turn", "unit", "tile", "limit", "horus", "time"},
     [](const MxSaveData& data) {
         RoundTrip<MxPuzzleGame>(
             data, [](const MxPuzzleGame& g) { return g.CheckInvariant().empty(); },
             [](const MxPuzzleGame& g, MxSaveData& out) { g.Save(out); });
     }},
    {"runman", {"turn", "unit", "rank", "attr", "time"},
     [](const MxSaveData& data) {
         RoundTrip<MxRunmanGame>(
             data, [](const MxRunmanGame& g) { return g.CheckInvariant().empty(); },
             [](const MxRunmanGame& g, MxSaveData& out) { g.Save(out); });
     }},
};
constexpr size_t kGameCount = sizeof g_Games / sizeof g_Games[0];

// --- seeds: one started game per reader, as the slot file the game writes

void WriteSeed(const std::string& folder, size_t game, const MxSaveData& data)
{
    // Goes through the same map conversion and property-list text that the input function reverses
    // with readValueMapFromString and ToSaveData.
    const std::string text = eng::FileUtils::instance().valueMapToString(MxSlotFile::ToValueMap(data));
    std::ofstream out(folder + "/seed_" + g_Games[game].name, std::ios::binary | std::ios::trunc);
    // The two leading bytes are the ones the input function reads: the table index, then an odd
    // byte that selects the slot-file text. A kor seed starts with 4 and 1.
    out << static_cast<char>(game) << '\1' << text;
}

// Copies the units of tiles 0 to tiles - 1 in index order, so `tiles` must be the tile count of
// that very rule.
template <typename Rule>
void AddBoard(MxSaveData& data, const Rule& rule, int tiles)
{
    std::vector<long long> units;
    for (int t = 0; t < tiles; ++t)
        units.push_back(rule.GetUnit(t));
    data.SetIntList("tile", units);
    data.SetIntList("turn", {});
}

// The side names must be the pair the game's row passes to ReadClocks; "cho" produces
// limit_cho_remain and limit_cho_countdown.
void AddClocks(MxSaveData& data, const char* first, const char* second)
{
    data.SetInt("limit_control_remain", 1);
    data.SetInt("limit_control_countdown", 1);
    for (const char* side : {first, second})
    {
        data.SetReal(std::string("limit_") + side + "_remain", 300.0);
        data.SetReal(std::string("limit_") + side + "_countdown", 60.0);
    }
}

// Builds one seed per table row, choosing the branch by name. A row without a branch still gets a
// file, but one made from empty data, so a new game needs a branch here as well.
void WriteSeeds(const std::string& folder)
{
    const int seats[5] = {1, 2, 1, 0, 0};
    const MxSaveData none;
    for (size_t game = 0; game < kGameCount; ++game)
    {
        MxSaveData data;
        const std::string name = g_Games[game].name;
        std::string error;
        if (name == "reversi")
        {
            MxReversiSaveData board;
            // Reading a save without keys is how the reader is brought to the board that the seed
            // then copies. The result and the error text are not looked at.
            board.Read(none, error);
            AddBoard(data, board.GetRule(), MxReversiRule::TILE_COUNT);
        }
        else if (name == "five")
        {
            MxFiveSaveData board;
            board.Read(none, error);
            AddBoard(data, board.GetRule(), MxFiveRule::POINT_COUNT);
            data.SetInt("black_33", 1);
        }
        else if (name == "checker")
        {
            MxCheckerSaveData board;
            board.Read(none, error);
            AddBoard(data, board.GetRule(), MxCheckerRule::TILE_COUNT);
        }
        else if (name == "diamond")
        {
            MxDiamondSaveData board;
            board.Read(none, error);
            AddBoard(data, board.GetRule(), MX_DIAMOND_CELLS);
        }
        else if (name == "kor")
        {
            MxKorSaveData board;
            board.Read(none, error);
            AddBoard(data, board.GetRule(), MX_KOR_TILES);
            AddClocks(data, "cho", "han");
        }
        else if (name == "usa")
        {
            MxUsaSaveData board;
            board.Read(none, error);
            AddBoard(data, board.GetRule(), MX_USA_TILES);
            AddClocks(data, "black", "white");
        }
        else if (name == "baduk")
        {
            data.SetInt("rule", 0);
            // A text list here, while AddBoard writes "turn" as a list of integers for the board
            // games above.
            data.SetTextList("turn", {});
            AddClocks(data, "black", "white");
        }
        else if (name == "hit_stone")
        {
            MxHitStoneHistory::stPose poses[3][MxHitStoneHistory::SLOT_COUNT];
            for (int k = 0; k < MxHitStoneHistory::SLOT_COUNT; ++k)
            {
                // Slots stand 40 apart in a row, slot 2 at 380 for instance; the second set has
                // the same spacing at 500 instead of 100, and the third puts every slot at -1000,
                // -1000.
                poses[0][k] = {300.0f + 40.0f * k, 100.0f, 0.0f};
                poses[1][k] = {300.0f + 40.0f * k, 500.0f, 0.0f};
                poses[2][k] = {-1000.0f, -1000.0f, 0.0f};
            }
            data.SetText("curr", MxHitStoneHistory::GetCurrString(poses[0], poses[1], poses[2]));
            data.SetTextList("turn", {});
            data.SetInt("rotation", 0);
            data.SetInt("barrier_count", 0);
            data.SetInt("barrier_type", 0);
        }
        else if (name == "bull")
        {
            MxBullGame g;
            g.Start(seats);
            g.Save(data, "00:10");
        }
        else if (name == "snake_dice")
        {
            MxSnakeDiceGame g;
            g.NewBoard();
            g.Start(seats);
            g.Save(data, "00:10");
        }
        else if (name == "marble_land")
        {
            MxMarbleLandGame g;
            g.NewBoard();
            g.Start(seats);
            g.Save(data);
        }
        else if (name == "pirate")
        {
            MxPirateGame g;
            g.NewGame();
            // One push after NewGame, so the seed holds a game already under way.
            g.PushSword(3);
            g.Write(data);
        }
        else if (name == "puzzle_calc")
        {
            MxPuzzleCalcGame g;
            g.NewPuzzle(6, 4, 0, 0);
            g.Write(data);
        }
        else if (name == "puzzle")
        {
            MxPuzzleGame g;
            g.Start(seats, 1, 0);
            g.Save(data);
        }
        else if (name == "runman")
        {
            MxRunmanGame g;
            g.Start(seats);
            g.Save(data);
        }
        WriteSeed(folder, game, data);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Called for its effect: the first call creates the folder and makes it the writable path. The
    // resource root is left alone, as the inputs here are parsed from memory.
    FuzzFolder();
    // The test command makes the seeds afresh from the games of this build.
    if (const char* folder = std::getenv("MX_FUZZ_SEED_DIR"); folder && *folder)
        WriteSeeds(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // Two bytes choose the game and the reading mode. An input of exactly two goes on with nothing
    // behind them, which in record mode means a save without keys.
    if (size < 2)
        return 0;
    // The remainder maps every byte value to a row: with 15 games, 17 selects row 2, checker.
    const stGame& game = g_Games[bytes[0] % kGameCount];
    MxSaveData data;
    if (bytes[1] % 2 == 1)
    {
        // The slot file as the game finds it on disk.
        eng::ValueMap values;
        // The length is passed explicitly, so zero bytes inside the input stay part of the text.
        // Text that is no property list ends the run here, before any game reader sees it.
        if (!eng::FileUtils::instance().readValueMapFromString(
                std::string(reinterpret_cast<const char*>(bytes + 2), size - 2), values))
            return 0;
        data = MxSlotFile::ToSaveData(values);
    }
    else
    {
        SaveDecoder input(bytes + 2, size - 2);
        data = input.Records(game.keys);
    }
    // The checks sit inside the row's function and trap on failure, so returning from it means
    // they held.
    game.read(data);
    return 0;
}
