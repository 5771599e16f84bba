// The shape puzzle as a plain game: whole computer games played headless with a fixed seed,
// the squares every move keeps, people's placements, the countdown, and saved games refused
// whole when damaged.
#include "puzzle/MxPuzzleGame.h"

#include "core/MxRandomMgr.h"
#include "core/MxSaveData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// The computer seats draw on the shared random manager, so its seed is fixed before each test and
// an empty seed source is set after it.
class PuzzleGameTest : public ::testing::Test
{
protected:
    void SetUp() override { MxRandomMgr::GetInstance()->SetFixedSeed(99u); }
    void TearDown() override { MxRandomMgr::GetInstance()->SetSeedSource({}); }
};

// Fills the seats not named with 0, because Start is given a bare pointer and the game has four
// seats: {1, 2} becomes {1, 2, 0, 0}. State 1 is a person, 2 a computer and 0 an empty seat.
MxPuzzleGame Started(std::vector<int> states, int timeIndex = 0, int map = 0)
{
    states.resize(4, 0);
    MxPuzzleGame game;
    game.Start(states.data(), timeIndex, map);
    return game;
}

// Takes a copy of the 400 squares, so that a board from before a move can be compared with the one
// after it.
std::vector<int> Board(const MxPuzzleGame& game)
{
    std::vector<int> board;
    for (int i = 0; i < 400; ++i)
        board.push_back(game.GetRule().GetUnit(i));
    return board;
}

// Turns a game's saved form into one text, a line per key, so that two games can be compared with
// a single equality. Whole numbers, reals and list items are written out; a plain text value
// leaves just its key.
std::string Saved(const MxPuzzleGame& game)
{
    MxSaveData data;
    game.Save(data);
    std::string text;
    for (const auto& entry : data.GetValues())
    {
        const MxSaveValue& v = entry.second;
        text += entry.first + "=";
        if (v.GetType() == MxSaveValue::Type::Integer)
            text += std::to_string(v.GetInteger());
        if (v.GetType() == MxSaveValue::Type::Real)
            text += std::to_string(v.GetReal());
        for (const MxSaveValue& item : v.GetList())
            text += (item.GetType() == MxSaveValue::Type::Text ? item.GetText() : std::to_string(item.GetInteger())) + ";";
        text += "\n";
    }
    return text;
}

// Holds what two runs with the same seed are compared by: the final board and the number of turns,
// along with the count of shapes placed.
struct stPlayed
{
    std::vector<int> board;
    int placements = 0;
    int turns = 0;
};

// Four computer seats until nobody can put a shape; every event checked against the board.
stPlayed PlayComputerGame(int map)
{
    stPlayed played;
    MxPuzzleGame game = Started({2, 2, 2, 2}, 0, map);
    // A tally kept apart from the game's own score. It begins with the start squares and grows by
    // the squares each event reports.
    int squares[4] = {};
    for (int seat = 0; seat < 4; ++seat)
        squares[seat] = game.GetScore(seat);
    // The limit of 2000 turns keeps a game that never ends from hanging the test; the check after
    // the loop then reports it.
    while (!game.IsGameOver() && played.turns < 2000)
    {
        const int seat = game.GetNowTurnPlayerIndex();
        // Read before BeginTurn, because that call may itself mark the seat as out.
        const bool wasOut = game.IsOut(seat);
        const std::vector<int> before = Board(game);
        const stPuzzleEvent event = game.BeginTurn();
        EXPECT_EQ(event.seat, seat);
        if (event.type == stPuzzleEvent::Type::Placed)
        {
            EXPECT_FALSE(wasOut);
            // The code is a bit mask over a 4x4 box, one bit for each covered square, so the
            // number of set bits must equal the number of squares reported. 0x1111 has four bits
            // set and covers four squares.
            EXPECT_EQ(event.squares.size(), static_cast<size_t>(__builtin_popcount(event.code)));
            for (int i : event.squares)
            {
                EXPECT_EQ(before[i], 0) << "a shape covers only empty squares";
                // Squares hold the seat number plus one, since 0 means empty: seat 2 writes 3.
                EXPECT_EQ(game.GetRule().GetUnit(i), seat + 1);
            }
            squares[seat] += static_cast<int>(event.squares.size());
            ++played.placements;
        }
        else
        {
            EXPECT_EQ(event.type, stPuzzleEvent::Type::Passed);
            EXPECT_TRUE(game.IsOut(seat)) << "a computer that puts nothing is out";
            EXPECT_EQ(Board(game), before);
        }
        // An empty text means that the game found nothing wrong with its own state.
        EXPECT_EQ(game.CheckInvariant(), "");
        // All four seats are compared after each turn, so a move that overwrote another seat's
        // square would show in that seat's score.
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(game.GetScore(s), squares[s]) << "squares are conserved";
        // Called after a pass as well as after a placement, since BeginTurn does not move on to
        // the next seat by itself.
        game.FinishTurn();
        ++played.turns;
    }
    EXPECT_TRUE(game.IsGameOver()) << "map " << map;
    // Once the game is over, no turn can be finished and none can be begun.
    EXPECT_FALSE(game.FinishTurn());
    EXPECT_EQ(game.BeginTurn().type, stPuzzleEvent::Type::None);
    played.board = Board(game);
    return played;
}

TEST_F(PuzzleGameTest, ComputerGamesOnEveryMapEndWithEverySeatOut)
{
    for (int map = 0; map < 3; ++map)
    {
        MxRandomMgr::GetInstance()->SetFixedSeed(1000u + static_cast<unsigned>(map));
        const stPlayed first = PlayComputerGame(map);
        // Guards against a game that ends almost at once, which would satisfy the checks inside
        // the loop without testing much.
        EXPECT_GT(first.placements, 20) << "map " << map;
        // The same seed plays the same game.
        MxRandomMgr::GetInstance()->SetFixedSeed(1000u + static_cast<unsigned>(map));
        // Repeats the game from the same seed. The turns must match too, as equal boards alone
        // could hide a different number of passes.
        const stPlayed again = PlayComputerGame(map);
        EXPECT_EQ(again.board, first.board) << "map " << map;
        EXPECT_EQ(again.turns, first.turns);
    }
}

TEST_F(PuzzleGameTest, PersonPutsOnlyWhatTouchesTheirColourAlongASide)
{
    MxPuzzleGame game = Started({1, 2});
    ASSERT_EQ(game.GetNowTurnPlayerIndex(), 0);
    ASSERT_EQ(game.BeginTurn().type, stPuzzleEvent::Type::Waiting);
    // The straight shape in column 3, rows 3..6, lies beside blue's and purple's start squares
    // at (4, 4) and (4, 5) but touches no green square: refused.
    int box[16];
    MxPuzzleRule::GetBoxSquares(0, 3, box);
    // 0x1111 sets bits 0, 4, 8 and 12, so it takes one square from each group of four in the box.
    // The refusal must leave the score at the 4 start squares.
    EXPECT_EQ(game.Place(box, 0x1111).type, stPuzzleEvent::Type::None);
    EXPECT_EQ(game.GetScore(0), 4);

    // The hint finds a fitting place and marks itself used; nothing is placed.
    int code = 0;
    int hint[16];
    EXPECT_FALSE(game.IsHintUsed());
    // UseHint fills in both the code and the sixteen box squares. Note the order of arguments: the
    // code comes first here, but the box comes first in IsEnableUnit and Place.
    ASSERT_TRUE(game.UseHint(code, hint));
    EXPECT_TRUE(game.IsHintUsed());
    EXPECT_TRUE(game.IsEnableUnit(hint, code));
    EXPECT_EQ(game.GetScore(0), 4);
    // The hint's result can be handed to Place as it is, and the score grows by exactly the
    // squares the event lists.
    const stPuzzleEvent put = game.Place(hint, code);
    ASSERT_EQ(put.type, stPuzzleEvent::Type::Placed);
    EXPECT_EQ(game.GetScore(0), 4 + static_cast<int>(put.squares.size()));
    EXPECT_EQ(game.CheckInvariant(), "");
    ASSERT_TRUE(game.FinishTurn());

    // The computer's turn: a person's placement is refused.
    ASSERT_EQ(game.GetNowTurnPlayerIndex(), 1);
    EXPECT_EQ(game.Place(hint, code).type, stPuzzleEvent::Type::None);
    // The refused placement has not used up the turn: the computer still makes its own move when
    // its turn begins.
    EXPECT_EQ(game.BeginTurn().type, stPuzzleEvent::Type::Placed);
}

TEST_F(PuzzleGameTest, TurnCountdownPassesTheTurnWithoutPlacing)
{
    // The second argument is an index, not seconds: 1 gives 20 seconds, 2 gives 40 and 3 gives 60,
    // as the tests here show, while 0 sets no limit.
    MxPuzzleGame game = Started({1, 1}, 1);
    EXPECT_FLOAT_EQ(game.GetTimeLimit(), 20.0f);
    EXPECT_FALSE(game.Tick(30.0f)) << "the countdown starts with the turn";
    game.BeginTurn();
    EXPECT_FLOAT_EQ(game.GetSecondsLeft(), 20.0f);
    const std::vector<int> before = Board(game);
    // 19.5 of the 20 seconds leave 0.5, so the turn stays. The next 0.6 seconds go past the end
    // and pass the turn on.
    EXPECT_FALSE(game.Tick(19.5f));
    EXPECT_EQ(game.GetNowTurnPlayerIndex(), 0);
    EXPECT_TRUE(game.Tick(0.6f));
    EXPECT_EQ(game.GetNowTurnPlayerIndex(), 1);
    // The next seat's countdown stays at 0 until its own BeginTurn is called.
    EXPECT_FLOAT_EQ(game.GetSecondsLeft(), 0.0f);
    EXPECT_EQ(Board(game), before);
    // Running out of time costs the turn but not the seat, unlike a computer that finds no place
    // for a shape.
    EXPECT_FALSE(game.IsOut(0));

    // No limit: nothing runs out.
    MxPuzzleGame open = Started({1, 1}, 0);
    open.BeginTurn();
    EXPECT_FALSE(open.Tick(1000.0f));
    EXPECT_EQ(open.GetNowTurnPlayerIndex(), 0);
}

// --- saved games

MxPuzzleGame GameInProgress()
{
    // A person, a computer, an empty seat and another computer, with 60 seconds a turn on map 1.
    // The gap at seat 2 makes the saved seat numbers differ from their positions in the list.
    MxPuzzleGame game = Started({1, 2, 0, 2}, 3, 1);
    for (int k = 0; k < 5; ++k)
    {
        const stPuzzleEvent event = game.BeginTurn();
        if (event.type == stPuzzleEvent::Type::Waiting)
        {
            int code = 0;
            int box[16];
            // Plays the person's turn by placing the hint, which also leaves the hint marked as
            // used for the saving test. If no place is found, the turn ends without a shape.
            if (game.UseHint(code, box))
                game.Place(box, code);
        }
        game.FinishTurn();
    }
    return game;
}

TEST_F(PuzzleGameTest, SavedGameComesBackTheSame)
{
    const MxPuzzleGame game = GameInProgress();
    MxSaveData data;
    game.Save(data);
    // The limit is saved in seconds, not as the index 3 that the game was started with.
    EXPECT_EQ(data.Find("limit")->GetReal(), 60.0);
    // 255 stands for a used hint; GameInProgress asked for one on the person's turn.
    EXPECT_EQ(data.Find("horus")->GetInteger(), 255);
    // The empty seat is left out, so three entries are saved for four seats.
    ASSERT_EQ(data.Find("unit")->GetList().size(), 3u);
    // An entry is the seat, its state, its score and its out flag: seat 0, a person, the current
    // score, not out.
    EXPECT_EQ(data.Find("unit")->GetList()[0].GetText(), "0," + std::string("1,") + std::to_string(game.GetScore(0)) + ",0");

    MxPuzzleGame loaded;
    std::string error;
    ASSERT_TRUE(loaded.Load(data, error)) << error;
    EXPECT_EQ(Saved(loaded), Saved(game));
    EXPECT_EQ(loaded.GetNowTurnPlayerIndex(), game.GetNowTurnPlayerIndex());
    EXPECT_EQ(loaded.CheckInvariant(), "");
    // The loaded game plays on: the attach marks are those of the seat on turn.
    EXPECT_NE(loaded.BeginTurn().type, stPuzzleEvent::Type::None);

    // Older writers: numbers as text, no limit and no hint mark.
    MxSaveData old;
    // The loaded game already has a 60-second limit and a used hint. Without these two keys it
    // must go back to no limit and an unused hint, not keep the earlier values.
    for (const auto& entry : data.GetValues())
        if (entry.first != "limit" && entry.first != "horus")
            old.Set(entry.first, entry.second);
    old.SetText("turn", "5");
    ASSERT_TRUE(loaded.Load(old, error)) << error;
    EXPECT_FLOAT_EQ(loaded.GetTimeLimit(), 0.0f);
    EXPECT_FALSE(loaded.IsHintUsed());
    EXPECT_EQ(loaded.GetOrder().GetTurn(), 5u);
}

// One way to spoil a good file, with a word that the error must contain so that a refusal for some
// other reason does not pass.
struct DamageCase
{
    const char* name;
    std::function<void(MxSaveData&)> damage;
    const char* reason;
};

// Copies the saved board so that a case can change one square and store the list again. The data
// must hold the key tile, as the result of Find is used unchecked.
std::vector<long long> TilesOf(const MxSaveData& data)
{
    std::vector<long long> tiles;
    for (const MxSaveValue& v : data.Find("tile")->GetList())
        tiles.push_back(v.GetInteger());
    return tiles;
}

TEST_F(PuzzleGameTest, DamagedSavedGamesAreRefusedWholeAndTheGameInPlayStays)
{
    // The limits test different bounds: 30 lies between the offered steps of 20 seconds, while -20
    // and 140 are multiples of 20 but lie outside the range.
    const std::vector<DamageCase> cases = {
        {"limit not offered", [](MxSaveData& d) { d.SetReal("limit", 30.0); }, "limit"},
        {"limit negative", [](MxSaveData& d) { d.SetReal("limit", -20.0); }, "limit"},
        {"limit too long", [](MxSaveData& d) { d.SetReal("limit", 140.0); }, "limit"},
        {"limit in words", [](MxSaveData& d) { d.SetText("limit", "soon"); }, "limit"},
        {"short board", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(399, 0)); }, "tile"},
        {"long board", [](MxSaveData& d) { d.SetIntList("tile", std::vector<long long>(401, 0)); }, "tile"},
        {"unknown square",
         [](MxSaveData& d) {
             // The board keeps its 400 squares and just one holds a bad value, so the length check
             // alone cannot refuse it.
             std::vector<long long> tiles = TilesOf(d);
             tiles[210] = 6;
             d.SetIntList("tile", tiles);
         },
         "tile"},
        {"negative square",
         [](MxSaveData& d) {
             std::vector<long long> tiles = TilesOf(d);
             tiles[0] = -1;
             d.SetIntList("tile", tiles);
         },
         "tile"},
        {"no board",
         [](MxSaveData& d) {
             // Rebuilds the data without the board and assigns it after the loop, which still
             // reads from d.
             MxSaveData without;
             for (const auto& e : d.GetValues())
                 if (e.first != "tile")
                     without.Set(e.first, e.second);
             d = without;
         },
         "tile"},
        {"one seat", [](MxSaveData& d) { d.SetTextList("unit", {"0,1,4,0"}); }, "unit"},
        {"five seats", [](MxSaveData& d) { d.SetTextList("unit", {"0,1,4,0", "1,1,4,0", "2,1,4,0", "3,1,4,0", "3,1,4,0"}); }, "unit"},
        {"seat twice", [](MxSaveData& d) { d.SetTextList("unit", {"0,1,4,0", "0,2,4,0"}); }, "twice"},
        {"seat four", [](MxSaveData& d) { d.SetTextList("unit", {"0,1,4,0", "4,1,4,0"}); }, "unit"},
        {"no state", [](MxSaveData& d) { d.SetTextList("unit", {"0,1,4,0", "1,0,4,0"}); }, "unit"},
        {"out flag two", [](MxSaveData& d) { d.SetTextList("unit", {"0,1,4,0", "1,1,4,2"}); }, "unit"},
        {"three fields", [](MxSaveData& d) { d.SetTextList("unit", {"0,1,4", "1,1,4,0"}); }, "unit"},
        {"hint mark too bright", [](MxSaveData& d) { d.SetInt("horus", 256); }, "horus"},
        {"negative turn", [](MxSaveData& d) { d.SetInt("turn", -1); }, "turn"},
    };
    MxSaveData good;
    GameInProgress().Save(good);
    for (const DamageCase& c : cases)
    {
        // Differs from the saved game in seats, time limit and map, so any part taken over from a
        // refused file would change the comparison.
        MxPuzzleGame inPlay = Started({1, 1, 1}, 2, 2);
        // Starts the countdown at 40 seconds. The time left is compared separately at the end of
        // the loop, to show that a refused load does not restart or stop it.
        inPlay.BeginTurn();
        const std::string before = Saved(inPlay);
        const std::vector<int> board = Board(inPlay);
        // Each case spoils a fresh copy, so the damage does not add up from one case to the next.
        MxSaveData damaged = good;
        c.damage(damaged);
        std::string error;
        EXPECT_FALSE(inPlay.Load(damaged, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(Saved(inPlay), before) << c.name;
        EXPECT_EQ(Board(inPlay), board) << c.name;
        EXPECT_FLOAT_EQ(inPlay.GetSecondsLeft(), 40.0f) << c.name;
    }
}
} // namespace
