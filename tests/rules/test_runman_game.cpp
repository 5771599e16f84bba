// The wall race as a plain game: whole games played headless, the state every move keeps,
// and saved games refused whole when damaged.
#include "runman/MxRunmanGame.h"

#include "core/MxSaveData.h"

#include <gtest/gtest.h>

#include <functional>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace
{
// The four middle cells of the 10 by 10 board. A cell is x + 10 * y, so 44 is (4, 4) and 55 is (5,
// 5).
const int kCastle[4] = {44, 45, 54, 55};

bool IsCastle(int cell)
{
    for (int c : kCastle)
        if (c == cell)
            return true;
    return false;
}

// Steps to the nearest castle cell over the board's open edges, by a search of its own;
// -1 when the castle cannot be reached.
int Distance(const MxRunmanRule& rule, int from)
{
    // Holds the steps taken to reach a cell, with -1 for one not reached yet, so it also keeps a
    // cell from being queued twice.
    std::vector<int> seen(100, -1);
    std::queue<int> open;
    seen[from] = 0;
    open.push(from);
    while (!open.empty())
    {
        const int cell = open.front();
        open.pop();
        // The queue hands out cells in order of distance, so the first castle cell to come out is
        // a nearest one.
        if (IsCastle(cell))
            return seen[cell];
        const int x = cell % 10;
        const int y = cell / 10;
        const int attr = rule.GetAttr(cell);
        // Each direction tests the board's edge first and then the middle bit of that side of the
        // cell: 0x002 up, 0x080 down, 0x008 left, 0x020 right. The cell on the far side is not
        // asked, which works because a wall is recorded in both cells it separates.
        const struct
        {
            bool ok;
            int next;
        } moves[4] = {{y < 9 && !(attr & 0x002), cell + 10},
                      {y > 0 && !(attr & 0x080), cell - 10},
                      {x > 0 && !(attr & 0x008), cell - 1},
                      {x < 9 && !(attr & 0x020), cell + 1}};
        for (const auto& m : moves)
            if (m.ok && seen[m.next] < 0)
            {
                seen[m.next] = seen[cell] + 1;
                open.push(m.next);
            }
    }
    return -1;
}

// The offered step that brings the pawn on turn nearest to the castle.
int BestStep(const MxRunmanGame& game)
{
    int best = -1;
    // Larger than a path on 100 cells can be. Of several equally near tiles the first one offered
    // wins, and -1 comes back when none of them leads to the castle.
    int bestDistance = 1000;
    for (int cell : game.GetOfferedTiles())
    {
        const int d = Distance(game.GetRule(), cell);
        if (d >= 0 && d < bestDistance)
        {
            best = cell;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<int> Cells(int gx, int gy)
{
    // GetWallCells writes through a bare pointer, so the four places must exist beforehand.
    std::vector<int> cells(4);
    MxRunmanRule::GetWallCells(gx, gy, cells.data());
    return cells;
}

MxRunmanGame Started(std::vector<int> states)
{
    // Start reads one state for each of four seats; those left out become 0, which is a seat
    // nobody plays.
    states.resize(4, 0);
    MxRunmanGame game;
    game.Start(states.data());
    return game;
}

std::string Saved(const MxRunmanGame& game)
{
    // Flattens what Save writes into one string, so that two games can be compared whole with ==.
    // State that Save does not write stays invisible to such a comparison.
    MxSaveData data;
    game.Save(data);
    std::string text;
    for (const auto& entry : data.GetValues())
    {
        text += entry.first + "=";
        if (entry.second.GetType() == MxSaveValue::Type::Integer)
            text += std::to_string(entry.second.GetInteger());
        for (const MxSaveValue& item : entry.second.GetList())
            text += (item.GetType() == MxSaveValue::Type::Text ? item.GetText() : std::to_string(item.GetInteger())) + ";";
        text += "\n";
    }
    return text;
}

TEST(RunmanGame, ScriptedRaceOfThreeEndsWhenTwoHaveArrived)
{
    MxRunmanGame game = Started({1, 1, 1});
    ASSERT_EQ(game.GetSeats(), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(game.GetNowTurnPlayerIndex(), 0);
    // Seat 0 starts on cell 9, the corner (9, 0), so just 19 above and 8 to the left are on the
    // board.
    EXPECT_EQ(game.GetOfferedTiles(), (std::vector<int>{19, 8}));

    // Green walls off blue's direct way up; blue answers with a wall in front of purple.
    std::vector<int> cells = Cells(1, 2);
    EXPECT_EQ(game.PutWall(cells.data(), 1).type, stRunmanEvent::Type::WallPut);
    ASSERT_TRUE(game.FinishTurn());
    cells = Cells(1, 8);
    EXPECT_EQ(game.PutWall(cells.data(), 1).type, stRunmanEvent::Type::WallPut);
    ASSERT_TRUE(game.FinishTurn());
    // Purple's first choice would close blue's corner for good: refused, nothing changes.
    cells = Cells(2, 1);
    const std::string before = Saved(game);
    // The first wall already lies above cells 10 and 11. This one would stand to the right of 1
    // and 11 and, with the board's edges, lock blue into the four corner cells 0, 1, 10 and 11.
    EXPECT_EQ(game.PutWall(cells.data(), 0).type, stRunmanEvent::Type::ShutsOut);
    EXPECT_EQ(Saved(game), before);
    cells = Cells(2, 2);
    EXPECT_EQ(game.PutWall(cells.data(), 1).type, stRunmanEvent::Type::Refused) << "overlaps green's wall";
    cells = Cells(8, 8);
    EXPECT_EQ(game.PutWall(cells.data(), 0).type, stRunmanEvent::Type::WallPut);
    ASSERT_TRUE(game.FinishTurn());
    // Each seat began with ten walls and put one. Purple's two refused tries must not have cost it
    // any.
    EXPECT_EQ(game.GetSeat(0).walls, 9);
    EXPECT_EQ(game.GetSeat(1).walls, 9);
    EXPECT_EQ(game.GetSeat(2).walls, 9);

    // Everybody walks the shortest way; the order of arrival is the ranking.
    std::vector<int> arrivals;
    int turns = 0;
    // The turn limit keeps a fault in the game from hanging the test; the check for game over
    // after the loop then fails instead.
    while (!game.IsGameOver() && turns < 200)
    {
        // Read before the step, so that the event can be checked against the seat that was on
        // turn.
        const int seat = game.GetNowTurnPlayerIndex();
        const int step = BestStep(game);
        ASSERT_GE(step, 0) << "seat " << seat << " has no way on";
        const stRunmanEvent event = game.Step(step);
        ASSERT_NE(event.type, stRunmanEvent::Type::Refused);
        EXPECT_EQ(event.seat, seat);
        if (event.type == stRunmanEvent::Type::Arrived)
        {
            // Ranks count from 0, so the size before the push is the rank this arrival should get.
            EXPECT_EQ(event.rank, static_cast<int>(arrivals.size()));
            arrivals.push_back(seat);
        }
        ASSERT_EQ(game.CheckInvariant(), "");
        // FinishTurn returns false once the race is over, and then there is no next seat to look
        // at.
        if (game.FinishTurn())
        {
            EXPECT_FALSE(game.IsArrived(game.GetNowTurnPlayerIndex())) << "arrived seats are stepped over";
        }
        ++turns;
    }
    ASSERT_TRUE(game.IsGameOver());
    EXPECT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(game.GetRanking(), arrivals);
    EXPECT_EQ(game.GetRacingCells().size(), 1u) << "the last pawn finishes unranked";
    // Nothing moves after the end.
    EXPECT_TRUE(game.GetOfferedTiles().empty());
    EXPECT_FALSE(game.FinishTurn());
    EXPECT_FALSE(game.CanPutWall());
}

// Random legal play with a fixed seed: every move keeps the state sound, a refused wall leaves
// the board exactly as it was, and the race always ends.
TEST(RunmanGame, RandomGamesKeepAWayToTheCastleForEveryPawn)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
    {
        std::mt19937 random(seed);
        MxRunmanGame game = Started({1, 1, 1, 1});
        int moves = 0;
        int shutOuts = 0;
        while (!game.IsGameOver() && moves < 2000)
        {
            const bool wall = game.CanPutWall() && random() % 2 == 0;
            if (wall)
            {
                // Positions run from 1 to 9 both ways, and the kinds from 0 to 5. Many of these
                // walls overlap or shut somebody out, which is wanted: the refusals are under test
                // too.
                const std::vector<int> cells = Cells(1 + random() % 9, 1 + random() % 9);
                const std::string before = Saved(game);
                const stRunmanEvent event = game.PutWall(cells.data(), static_cast<int>(random() % 6));
                if (event.type != stRunmanEvent::Type::WallPut)
                {
                    shutOuts += event.type == stRunmanEvent::Type::ShutsOut ? 1 : 0;
                    ASSERT_EQ(Saved(game), before) << "seed " << seed;
                    // A refused wall does not use up the turn, so the same seat draws again and
                    // moves stays as it is.
                    continue;
                }
            }
            else
            {
                // Mostly toward the castle, now and then anywhere offered.
                const std::vector<int> offered = game.GetOfferedTiles();
                ASSERT_FALSE(offered.empty());
                // One step in four is drawn from all offered tiles, which takes pawns off the
                // shortest way, and the others lead toward the castle so that the race comes to an
                // end.
                const int step = random() % 4 == 0 ? offered[random() % offered.size()] : BestStep(game);
                ASSERT_NE(game.Step(step).type, stRunmanEvent::Type::Refused);
            }
            ASSERT_EQ(game.CheckInvariant(), "") << "seed " << seed << " move " << moves;
            // Asks the search in this test and not the game's own check, so a mistake in
            // CheckInvariant would not hide a pawn that is shut in.
            for (int cell : game.GetRacingCells())
                ASSERT_GE(Distance(game.GetRule(), cell), 0) << "seed " << seed;
            game.FinishTurn();
            ++moves;
        }
        EXPECT_TRUE(game.IsGameOver()) << "seed " << seed;
        // The race of four stops when three have arrived; the last pawn gets no rank.
        EXPECT_EQ(game.GetRanking().size(), 3u);
        EXPECT_GT(shutOuts + moves, 0);
    }
}

TEST(RunmanGame, MovesOutOfTurnOrOffTheOfferAreRefused)
{
    // Seats 1 and 3 play. The turn must begin at seat 1 and pass over seat 2.
    MxRunmanGame game = Started({0, 1, 0, 1});
    ASSERT_EQ(game.GetNowTurnPlayerIndex(), 1);
    EXPECT_EQ(game.Step(11).type, stRunmanEvent::Type::Refused) << "diagonal";
    EXPECT_EQ(game.Step(1).type, stRunmanEvent::Type::Stepped);
    EXPECT_EQ(game.GetSeat(1).position, 1);
    ASSERT_TRUE(game.FinishTurn());
    EXPECT_EQ(game.GetNowTurnPlayerIndex(), 3);
    // One cell off the board has to be enough for a refusal. The next call has sound cells but
    // kind 6, one past the last.
    const std::vector<int> noCells = {-1, 0, 1, 2};
    EXPECT_EQ(game.PutWall(noCells.data(), 0).type, stRunmanEvent::Type::Refused);
    EXPECT_EQ(game.PutWall(Cells(5, 5).data(), 6).type, stRunmanEvent::Type::Refused);
    EXPECT_EQ(game.GetSeat(3).walls, 10);

    // A seat with no wall left can only step. Blue walks up and down its column meanwhile.
    MxRunmanGame spent = Started({1, 1});
    // Position x, position y and kind of ten walls that can all stand together without shutting
    // anybody out. They use up the whole stock of seat 0.
    const int walls[10][3] = {{2, 3, 1}, {4, 3, 1}, {6, 3, 1}, {2, 7, 1}, {4, 7, 1},
                              {6, 7, 1}, {1, 4, 0}, {1, 7, 0}, {9, 4, 0}, {9, 7, 0}};
    for (const auto& wall : walls)
    {
        ASSERT_EQ(spent.PutWall(Cells(wall[0], wall[1]).data(), wall[2]).type, stRunmanEvent::Type::WallPut)
            << wall[0] << "," << wall[1];
        spent.FinishTurn();
        // The result must be Stepped and not Arrived, as an arrival would end this race of two
        // before the walls are spent.
        ASSERT_EQ(spent.Step(spent.GetOfferedTiles().at(0)).type, stRunmanEvent::Type::Stepped);
        spent.FinishTurn();
    }
    EXPECT_EQ(spent.GetSeat(0).walls, 0);
    EXPECT_FALSE(spent.CanPutWall());
    EXPECT_EQ(spent.PutWall(Cells(5, 7).data(), 0).type, stRunmanEvent::Type::Refused);
    EXPECT_EQ(spent.CheckInvariant(), "");
}

// --- saved games

// A game a few moves in: two walls and a step.
MxRunmanGame GameInProgress()
{
    // Seat 2 stays empty, so the saved seats are 0, 1 and 3 and a list index is not the seat
    // number. One turn each leaves seats 0 and 3 with nine walls and seat 1 on cell 10 with all
    // ten.
    MxRunmanGame game = Started({1, 1, 0, 1});
    game.PutWall(Cells(7, 5).data(), 0);
    game.FinishTurn();
    game.Step(10);
    game.FinishTurn();
    game.PutWall(Cells(3, 3).data(), 2);
    game.FinishTurn();
    return game;
}

TEST(RunmanGame, SavedGameComesBackTheSame)
{
    const MxRunmanGame game = GameInProgress();
    MxSaveData data;
    game.Save(data);
    const MxSaveValue* units = data.Find("unit");
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->GetList().size(), 3u);
    // The fields are seat, state, position, start, goal and walls left. Seat 1 in the next line
    // has stepped from its start 0 to 10, and its goal is castle cell 55.
    EXPECT_EQ(units->GetList()[0].GetText(), "0,1,9,9,54,9");
    EXPECT_EQ(units->GetList()[1].GetText(), "1,1,10,0,55,10");
    EXPECT_EQ(units->GetList()[2].GetText(), "3,1,99,99,44,9");

    MxRunmanGame loaded;
    std::string error;
    ASSERT_TRUE(loaded.Load(data, error)) << error;
    EXPECT_EQ(Saved(loaded), Saved(game));
    EXPECT_EQ(loaded.GetNowTurnPlayerIndex(), game.GetNowTurnPlayerIndex());

    // Numbers written as text and a missing ranking, as older writers left them, still load.
    MxSaveData noRank;
    // Copies all entries but the ranking into new data, so the key is truly absent and not just an
    // empty list.
    for (const auto& entry : data.GetValues())
        if (entry.first != "rank")
            noRank.Set(entry.first, entry.second);
    noRank.SetText("turn", "3");
    ASSERT_TRUE(loaded.Load(noRank, error)) << error;
    EXPECT_EQ(loaded.GetOrder().GetTurn(), 3u);
}

// One way to spoil a saved game. The edit gets its own copy of a sound one, and the reason ties
// the refusal to the intended check, so that a case can't pass because some other check happened
// to fail.
struct DamageCase
{
    const char* name;
    std::function<void(MxSaveData&)> damage;
    const char* reason; // part of the error
};

// Needs the "attr" key to be present, since the result of Find is used without a null check.
std::vector<long long> AttrOf(const MxSaveData& data)
{
    std::vector<long long> attr;
    for (const MxSaveValue& v : data.Find("attr")->GetList())
        attr.push_back(v.GetInteger());
    return attr;
}

void SetUnits(MxSaveData& data, const std::vector<std::string>& units)
{
    data.SetTextList("unit", units);
}

TEST(RunmanGame, DamagedSavedGamesAreRefusedWholeAndTheGameInPlayStays)
{
    const std::vector<DamageCase> cases = {
        {"no seats", [](MxSaveData& d) { SetUnits(d, {}); }, "unit"},
        {"one seat", [](MxSaveData& d) { SetUnits(d, {"0,1,9,9,54,10"}); }, "unit"},
        {"five seats",
         [](MxSaveData& d) { SetUnits(d, {"0,1,9,9,54,10", "1,1,0,0,55,10", "2,1,90,90,45,10", "3,1,99,99,44,10", "3,1,99,99,44,10"}); },
         "unit"},
        {"seat twice", [](MxSaveData& d) { SetUnits(d, {"0,1,9,9,54,10", "0,1,9,9,54,10"}); }, "twice"},
        {"seat four", [](MxSaveData& d) { SetUnits(d, {"0,1,9,9,54,10", "4,1,9,9,54,10"}); }, "unit"},
        {"computer seat", [](MxSaveData& d) { SetUnits(d, {"0,1,9,9,54,10", "1,2,0,0,55,10"}); }, "person"},
        {"five fields", [](MxSaveData& d) { SetUnits(d, {"0,1,9,9,54", "1,1,0,0,55,10"}); }, "unit"},
        {"words", [](MxSaveData& d) { SetUnits(d, {"0,1,9,9,54,ten", "1,1,0,0,55,10"}); }, "unit"},
        {"pawn off the board", [](MxSaveData& d) { SetUnits(d, {"0,1,100,9,54,10", "1,1,0,0,55,10"}); }, "unit"},
        {"foreign corner", [](MxSaveData& d) { SetUnits(d, {"0,1,9,0,54,10", "1,1,0,0,55,10"}); }, "start or goal"},
        {"eleven walls", [](MxSaveData& d) { SetUnits(d, {"0,1,9,9,54,11", "1,1,0,0,55,10"}); }, "walls"},
        {"ranked but racing", [](MxSaveData& d) { d.SetIntList("rank", {1}); }, "rank"},
        {"arrived unranked",
         [](MxSaveData& d) {
             // Seat 0 now stands on its goal, cell 54, which makes it an arrived pawn. The empty
             // ranking below then contradicts it.
             SetUnits(d, {"0,1,54,9,54,9", "1,1,10,0,55,10", "3,1,99,99,44,9"});
             d.SetIntList("rank", {});
         },
         "rank"},
        {"ranked twice",
         [](MxSaveData& d) {
             SetUnits(d, {"0,1,54,9,54,9", "1,1,10,0,55,10", "3,1,99,99,44,9"});
             // Seat 0 has arrived and belongs in the ranking, but just once.
             d.SetIntList("rank", {0, 0});
         },
         "rank"},
        {"rank of a seat not playing",
         [](MxSaveData& d) {
             SetUnits(d, {"0,1,54,9,54,9", "1,1,10,0,55,10", "3,1,99,99,44,9"});
             // Seat 2 is a valid seat number that does not occur in the unit list.
             d.SetIntList("rank", {0, 2});
         },
         "rank"},
        {"short board", [](MxSaveData& d) { d.SetIntList("attr", std::vector<long long>(99, 0)); }, "attr"},
        {"no board",
         [](MxSaveData& d) {
             MxSaveData without;
             for (const auto& e : d.GetValues())
                 if (e.first != "attr")
                     without.Set(e.first, e.second);
             d = without;
         },
         "attr"},
        {"half a side",
         [](MxSaveData& d) {
             std::vector<long long> attr = AttrOf(d);
             // A walled side takes three bits, 0x007 for the upper one. This sets the middle bit
             // alone, which no whole wall produces.
             attr[20] = 0x002;
             d.SetIntList("attr", attr);
         },
         "picture"},
        {"one-sided wall",
         [](MxSaveData& d) {
             std::vector<long long> attr = AttrOf(d);
             // Cell 46 is (6, 4), beside the wall put at (7, 5). With its bits cleared, the wall
             // stays recorded just in the neighbouring cell.
             attr[46] = 0;
             d.SetIntList("attr", attr);
         },
         "attr"},
        {"wall on the board's edge",
         [](MxSaveData& d) {
             std::vector<long long> attr = AttrOf(d);
             // 0x049 is the left side of a cell, and the left side of cell 0 is the border of the
             // board, where no wall can stand.
             attr[0] |= 0x049;
             d.SetIntList("attr", attr);
         },
         "edge"},
        {"walls nobody put",
         [](MxSaveData& d) {
             std::vector<long long> attr = AttrOf(d);
             // The edge between cells 22 and 32 is marked whole and from both cells, so the
             // picture agrees with itself. It fails against the number of walls the seats have
             // spent.
             attr[22] |= 0x007;
             attr[32] |= 0x1C0;
             d.SetIntList("attr", attr);
         },
         "walls put"},
        {"castle shut",
         [](MxSaveData& d) {
             // The eight edges around the castle, paid for by four walls.
             SetUnits(d, {"0,1,9,9,54,8", "1,1,10,0,55,9", "3,1,99,99,44,9"});
             std::vector<long long> attr(100, 0);
             for (int x = 4; x <= 5; ++x)
             {
                 // The edges below and above the castle, each entered twice: as the upper side
                 // (0x007) of the lower cell and as the lower side (0x1C0) of the cell above it.
                 attr[x + 10 * 3] |= 0x007;
                 attr[x + 10 * 4] |= 0x1C0;
                 attr[x + 10 * 5] |= 0x007;
                 attr[x + 10 * 6] |= 0x1C0;
             }
             for (int y = 4; y <= 5; ++y)
             {
                 // The same for the left and right edges: 0x124 is the right side of the cell to
                 // the left, and 0x049 the left side of the cell to the right.
                 attr[3 + 10 * y] |= 0x124;
                 attr[4 + 10 * y] |= 0x049;
                 attr[5 + 10 * y] |= 0x124;
                 attr[6 + 10 * y] |= 0x049;
             }
             d.SetIntList("attr", attr);
         },
         "no way"},
        {"negative turn", [](MxSaveData& d) { d.SetInt("turn", -1); }, "turn"},
        {"turn in words", [](MxSaveData& d) { d.SetText("turn", "three"); }, "turn"},
    };
    MxSaveData good;
    GameInProgress().Save(good);
    for (const DamageCase& c : cases)
    {
        // A game with other seats and another pawn position than the damaged one, so a partly
        // loaded field would show in the comparison below.
        MxRunmanGame inPlay = Started({1, 0, 1, 0});
        inPlay.Step(19);
        const std::string before = Saved(inPlay);
        // A new copy for each case keeps the damage of one from adding to the next.
        MxSaveData damaged = good;
        c.damage(damaged);
        std::string error;
        EXPECT_FALSE(inPlay.Load(damaged, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(Saved(inPlay), before) << c.name;
    }
}
} // namespace
