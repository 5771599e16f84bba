/*
 * Plays and loads games on MxBullGame without a scene. A turn runs as Throw, which queues a
 * result, then Move, which uses one up, and the returned event says what comes next: another
 * throw, a move, PassTurn or the end. The game does not pass the turn by itself, so the tests call
 * PassTurn when told to. Positions for single rules are set up by loading a save built from seats
 * and points. Broken saves must leave the running game untouched.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "bull/MxBullGame.h"
#include "core/MxRandomMgr.h"
#include "core/MxSaveData.h"

namespace
{

// The random manager is one shared instance, so a seed set here would carry over into later tests;
// TearDown therefore puts an empty seed source in its place. Googletest builds a new fixture for
// each test, so game starts fresh every time.
class BullGameTest : public ::testing::Test
{
protected:
    void SetUp() override { MxRandomMgr::GetInstance()->SetFixedSeed(7); }
    void TearDown() override { MxRandomMgr::GetInstance()->SetSeedSource({}); }

    // One "seat,index,state,point,x,y,arrived" entry per piece; x and y as old files hold them.
    static std::string Unit(int seat, int index, int state, int point, int arrived = -1)
    {
        // Without an explicit flag it follows from the point, so ordinary entries agree with
        // themselves. The damaged cases pass 1 or 2 to contradict the point or leave the range.
        if (arrived < 0)
            arrived = point == BULL_POINT_ARRIVED ? 1 : 0;
        return std::to_string(seat) + "," + std::to_string(index) + "," + std::to_string(state) + "," +
               std::to_string(point) + ",123,-45," + std::to_string(arrived);
    }

    // A saved game: seat -> four points.
    static MxSaveData Saved(unsigned turn, const std::vector<std::pair<int, std::array<int, 4>>>& seats,
                            const std::vector<long long>& rank = {})
    {
        MxSaveData data;
        data.SetText("time", "2027-1-2 10:00:00");
        data.SetInt("turn", turn);
        std::vector<std::string> units;
        // Entries are written seat by seat, four pieces each, so entry 4 is piece 0 of the second
        // listed seat. The damaged cases pick entries by that number. Seat 0 gets state 1, a human
        // player, and the other seats get state 2, a computer.
        for (const auto& seat : seats)
            for (int k = 0; k < 4; ++k)
                units.push_back(Unit(seat.first, k, seat.first == 0 ? 1 : 2, seat.second[static_cast<size_t>(k)]));
        data.SetTextList("unit", units);
        data.SetIntList("rank", rank);
        return data;
    }

    static MxSaveData SavedOf(const MxBullGame& game)
    {
        MxSaveData data;
        game.Save(data, "t");
        return data;
    }

    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
    // the test that called it. The invariant check makes sure that an accepted save also gives a
    // consistent game.
    void LoadOk(const MxSaveData& data)
    {
        std::string error;
        ASSERT_TRUE(game.Load(data, error)) << error;
        EXPECT_EQ(game.FindBrokenInvariant(), "");
    }

    MxBullGame game;
};

// A piece not yet on the board is stored as point -1.
const std::array<int, 4> kHome = { -1, -1, -1, -1 };

// Two computer seats play whole games on the plain classes. The scene learns of each move only
// through its event, so a board rebuilt from the events alone must match the game's after
// every move, and the state must stay consistent throughout.
TEST_F(BullGameTest, ComputerAgainstComputerPlaysAWholeGameThatTheEventsDescribe)
{
    for (uint32_t seed : { 11u, 2027u })
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        MxRandomMgr::GetInstance()->SetFixedSeed(seed);
        // State 0 leaves a seat out, so seats 0, 2 and 3 play and the ranking ends with three
        // entries. The gap at seat 1 also shows that the turn skips unused seats.
        const int states[] = { 2, 0, 2, 2 };
        game.Start(states);
        MxBullRule rule;
        int shadow[4][4];
        for (auto& seat : shadow)
            for (int& point : seat)
                point = BULL_POINT_HOME;
        int moves = 0, captures = 0, extraThrows = 0;
        // Each step is one throw or one move. The bound stops a game that never ends, and the
        // check for game over after the loop then reports it.
        for (int step = 0; step < 5000 && !game.IsGameOver(); ++step)
        {
            ASSERT_EQ(game.FindBrokenInvariant(), "") << "step " << step;
            if (game.CanThrow())
            {
                const stBullThrowEvent thrown = game.Throw(rule.GetJockbo(MxRandomMgr::GetInstance()->GetValue(0, 100)));
                extraThrows += thrown.oneMore ? 1 : 0;
                // No pending result can be used here, so the queue must already be empty before
                // the turn passes.
                if (thrown.next == eBullNext::PASS_TURN)
                {
                    EXPECT_TRUE(game.GetPending().empty());
                    game.PassTurn();
                }
                // Back to the top instead of straight on to a move, because the throw may have
                // earned another one, and that is taken before any piece moves.
                continue;
            }
            int index = -1, target = -1;
            ASSERT_TRUE(game.GetComputerMove(index, target));
            // Read before Move so that the seat named in the event can be compared with the one
            // whose turn it was.
            const int seat = game.GetTurnSeat();
            ASSERT_FALSE(game.GetTargets(seat, index).empty());
            stBullMoveEvent event;
            ASSERT_TRUE(game.Move(index, target, event));
            ++moves;
            ASSERT_EQ(event.seat, seat);
            ASSERT_FALSE(event.steps.empty());
            EXPECT_EQ(event.steps.back(), target);
            shadow[seat][index] = target;
            // Pieces stacked with the moved one travel along and end on the same target.
            for (int k : event.together)
                shadow[seat][k] = target;
            // Captured pieces all belong to capturedSeat and go back home, and that seat can never
            // be the mover's own.
            for (int k : event.captured)
            {
                ASSERT_NE(event.capturedSeat, seat);
                shadow[event.capturedSeat][k] = BULL_POINT_HOME;
            }
            // Counts captures, not pieces: sending home a stack of two adds one.
            captures += event.captured.empty() ? 0 : 1;
            // Compared before PassTurn, so a mismatch points at the move just made.
            for (int s : game.GetSeats())
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(game.GetPiece(s, k).settled, shadow[s][k]) << "seat " << s << " piece " << k;
            if (event.next == eBullNext::PASS_TURN)
                game.PassTurn();
        }
        ASSERT_TRUE(game.IsGameOver());
        EXPECT_EQ(game.FindBrokenInvariant(), "");
        // Two seats brought every piece home; the third is ranked last.
        EXPECT_EQ(game.GetRanking().size(), 3u);
        EXPECT_TRUE(game.IsTeamArrived(game.GetRanking()[0]));
        EXPECT_TRUE(game.IsTeamArrived(game.GetRanking()[1]));
        EXPECT_FALSE(game.IsTeamArrived(game.GetRanking()[2]));
        // These counts guard the test itself: a game without a capture or an extra throw would
        // leave those paths untried.
        EXPECT_GT(moves, 20);
        EXPECT_GT(captures, 0);
        EXPECT_GT(extraThrows, 0);
    }
}

TEST_F(BullGameTest, ThrowsAndMovesFollowTheTurn)
{
    const int states[] = { 1, 2, 0, 0 };
    game.Start(states);
    ASSERT_EQ(game.GetTurnSeat(), 0);
    // Yut throws again; then do: two results for two moves.
    EXPECT_EQ(game.Throw(BULL_YUT).next, eBullNext::THROW);
    const stBullThrowEvent second = game.Throw(BULL_DO);
    EXPECT_EQ(second.next, eBullNext::MOVE);
    // Results queue in the order thrown, and the targets below follow that order. A piece at home
    // counts from 0, not from its stored -1, so yut reaches 4 and do reaches 1.
    EXPECT_EQ(game.GetPending(), (std::vector<int>{ BULL_YUT, BULL_DO }));
    EXPECT_EQ(game.GetTargets(0, 0), (std::vector<int>{ 4, 1 }));
    stBullMoveEvent event;
    EXPECT_FALSE(game.Move(0, 7, event)) << "no result reaches 7";
    // Reaching 1 uses up the do and leaves the yut. The refused move above must have taken nothing
    // from the queue, or this one would fail.
    ASSERT_TRUE(game.Move(0, 1, event));
    EXPECT_EQ(event.next, eBullNext::MOVE);
    ASSERT_TRUE(game.Move(0, 5, event));
    // The yut carries the piece from 1 to 5. The steps list every point passed, without the
    // starting one and with the target last.
    EXPECT_EQ(event.steps, (std::vector<int>{ 2, 3, 4, 5 }));
    EXPECT_EQ(event.next, eBullNext::PASS_TURN);
    EXPECT_FALSE(event.discarded);
    game.PassTurn();
    EXPECT_EQ(game.GetTurnSeat(), 1);

    // A lone back-do with nothing on the board passes the turn.
    EXPECT_EQ(game.Throw(BULL_BACK_DO).next, eBullNext::PASS_TURN);
    EXPECT_TRUE(game.GetPending().empty());
    game.PassTurn();

    // Seat 1 stacks two pieces; both are sent home by one capture, which gives another throw
    // and keeps the result still pending for after it.
    LoadOk(Saved(1, { { 0, { 3, -1, -1, -1 } }, { 1, { 2, 2, -1, -1 } } }));
    ASSERT_EQ(game.GetTurnSeat(), 1);
    game.Throw(BULL_YUT);
    game.Throw(BULL_DO);
    // The do takes piece 0 from 2 to 3, where seat 0 has a piece. Piece 1 stood on 2 as well and
    // rides along.
    ASSERT_TRUE(game.Move(0, 3, event));
    EXPECT_EQ(event.together, (std::vector<int>{ 1 }));
    EXPECT_EQ(event.capturedSeat, 0);
    EXPECT_EQ(event.captured, (std::vector<int>{ 0 }));
    EXPECT_EQ(event.next, eBullNext::THROW);
    EXPECT_EQ(game.GetPending(), (std::vector<int>{ BULL_YUT }));
    // The rider's own position is checked too, since the event could name it without the game
    // having moved it.
    EXPECT_EQ(game.GetPiece(1, 1).settled, 3);
}

TEST_F(BullGameTest, LastPieceHomeRanksTheSeatAndEndsATwoSeatGame)
{
    LoadOk(Saved(0, { { 0, { 29, 29, 29, 19 } }, { 1, { 4, -1, -1, -1 } } }));
    // Three pieces are already in at 29 and the last stands on 19, from where gae takes it off the
    // board.
    game.Throw(BULL_GAE);
    stBullMoveEvent event;
    ASSERT_TRUE(game.Move(3, BULL_POINT_ARRIVED, event));
    EXPECT_TRUE(event.arrived);
    EXPECT_TRUE(event.teamComplete);
    EXPECT_EQ(event.next, eBullNext::GAME_OVER);
    // Seat 1 has brought nothing home, but it is the only seat left, so it is ranked last by the
    // same move and the game ends.
    EXPECT_EQ(event.newRanks, (std::vector<int>{ 0, 1 }));
    EXPECT_EQ(game.GetRanking(), (std::vector<int>{ 0, 1 }));
    EXPECT_FALSE(game.CanThrow());
}

// The piece that reaches a shortcut corner is the one the computer moves, whichever order the
// pieces are tried in; the other piece has an ordinary move.
TEST_F(BullGameTest, ComputerTakesTheShortcutAtEveryCorner)
{
    struct stCase
    {
        const char* name;
        std::array<int, 4> mine;
        int result;
        int index;
        int target;
    };
    // Piece 1 on 3 with gae lands on corner 5, while piece 0 on 11 would only go to 13. From
    // corner 5 the centre, 22, takes gul's three steps; from 20 or 25 it takes gae's two. The last
    // two cases want piece 0, so always choosing the second piece would not pass.
    const stCase cases[] = {
        { "corner 5", { 11, 3, -1, -1 }, BULL_GAE, 1, 5 },
        { "corner 10", { 1, 8, -1, -1 }, BULL_GAE, 1, 10 },
        { "centre from corner 5", { 13, 5, -1, -1 }, BULL_GUL, 1, 22 },
        { "centre from corner 10", { 25, 1, -1, -1 }, BULL_GAE, 0, 22 },
        { "centre before the other piece", { 20, 12, -1, -1 }, BULL_GAE, 0, 22 },
    };
    for (const stCase& c : cases)
        for (uint32_t seed = 1; seed <= 12; ++seed)
        {
            SCOPED_TRACE(testing::Message() << c.name << " seed " << seed);
            MxRandomMgr::GetInstance()->SetFixedSeed(seed);
            // The position is loaded again for every seed because the throw changes the game. The
            // other seat's piece on 27 is on none of the targets, so no capture competes with the
            // shortcut.
            LoadOk(Saved(0, { { 0, c.mine }, { 1, { 27, -1, -1, -1 } } }));
            ASSERT_EQ(game.Throw(c.result).next, eBullNext::MOVE);
            int index = -1, target = -1;
            ASSERT_TRUE(game.GetComputerMove(index, target));
            EXPECT_EQ(index, c.index);
            EXPECT_EQ(target, c.target);
        }
}

TEST_F(BullGameTest, SavedTurnOfALaterSeatComesBack)
{
    // Seats 1 and 3 (0 and 2): turn 3 is the second seat's, not the first's.
    LoadOk(Saved(3, { { 0, { 7, 7, 29, -1 } }, { 2, { 12, -1, -1, -1 } } }));
    // With two seats playing, turn 3 belongs to list position 3 % 2 = 1, which is seat 2. The full
    // number is kept, not reduced to 1.
    EXPECT_EQ(game.GetTurn(), 3u);
    EXPECT_EQ(game.GetTurnSeat(), 2);
    // Loading into a separate object shows that everything checked below came through the save and
    // was not left over in game.
    MxBullGame copy;
    std::string error;
    ASSERT_TRUE(copy.Load(SavedOf(game), error)) << error;
    EXPECT_EQ(copy.GetTurn(), 3u);
    EXPECT_EQ(copy.GetTurnSeat(), 2);
    EXPECT_EQ(copy.GetPiece(0, 1).settled, 7);
    EXPECT_TRUE(copy.GetPiece(0, 2).arrived);
    EXPECT_EQ(copy.GetPiece(2, 0).settled, 12);
    EXPECT_TRUE(copy.IsComputer(2));
    EXPECT_FALSE(copy.IsComputer(0));

    // The places written are those of the points, not the ones the file held, and a stacked
    // piece sits beside the one under it.
    float x = 0, y = 0, x1 = 0, y1 = 0;
    copy.GetPiecePlace(0, 0, x, y);
    copy.GetPiecePlace(0, 1, x1, y1);
    float px = 0, py = 0;
    MxBullGame::GetPointPlace(7, px, py);
    EXPECT_EQ(x, px);
    EXPECT_EQ(y, py);
    // Pieces 0 and 1 both stand on 7; the second is drawn 6 to the right.
    EXPECT_EQ(x1, px + 6.0f);
    // Kept in a variable because the list taken from it below is held by reference.
    const MxSaveData saved = SavedOf(copy);
    const std::vector<MxSaveValue>& units = saved.Find("unit")->GetList();
    // Seat 0, piece 0, state 1, point 7, the place cut to whole numbers, and not arrived. The 123
    // and -45 that Unit wrote are gone.
    EXPECT_EQ(units[0].GetText(), "0,0,1,7," + std::to_string(static_cast<int>(px)) + "," +
                                      std::to_string(static_cast<int>(py)) + ",0");
}

// A damaged file is refused whole: the game in play stays as it was.
TEST_F(BullGameTest, DamagedSavesAreRefusedAndTheGameKept)
{
    const MxSaveData good = Saved(1, { { 0, { 7, -1, -1, -1 } }, { 1, { 12, -1, -1, -1 } } });
    // Replaces entry n, or appends when n is past the end. The good save has entries 0 to 7, so 8
    // adds a ninth.
    auto withUnit = [&](size_t n, const std::string& text) {
        MxSaveData data = good;
        std::vector<std::string> units;
        for (const MxSaveValue& v : good.Find("unit")->GetList())
            units.push_back(v.GetText());
        if (n < units.size())
            units[n] = text;
        else
            units.push_back(text);
        data.SetTextList("unit", units);
        return data;
    };
    // Copies every key but one into a new save, so the key is really absent and not just empty.
    auto without = [&](const char* key) {
        MxSaveData data;
        for (const auto& entry : good.GetValues())
            if (entry.first != key)
                data.Set(entry.first, entry.second);
        return data;
    };
    auto with = [&](const char* key, MxSaveValue value) {
        MxSaveData data = good;
        data.Set(key, value);
        return data;
    };
    struct stCase
    {
        const char* name;
        MxSaveData data;
    };
    // Most cases break one rule of the good save. Entry 4 on point 7 puts seat 1 where seat 0
    // already stands, and the appended entry 8 brings in seat 2 with a single piece. Listing piece
    // 0 of seat 0 twice also leaves its piece 1 missing. Seat 0 cannot be ranked while its pieces
    // are on point 7 and at home.
    const stCase cases[] = {
        { "point above the exit", withUnit(0, Unit(0, 0, 1, 30)) },
        { "point below home", withUnit(0, Unit(0, 0, 1, -2)) },
        { "seat out of range", withUnit(4, Unit(4, 0, 2, -1)) },
        { "negative seat", withUnit(4, Unit(-1, 0, 2, -1)) },
        { "piece index out of range", withUnit(1, Unit(0, 4, 1, -1)) },
        { "seat state out of range", withUnit(0, Unit(0, 0, 3, 7)) },
        { "seat states disagree", withUnit(1, Unit(0, 1, 2, -1)) },
        { "piece listed twice", withUnit(1, Unit(0, 0, 1, -1)) },
        { "seat lacks a piece", withUnit(8, Unit(2, 0, 2, -1)) },
        { "arrived on the board", withUnit(0, Unit(0, 0, 1, 7, 1)) },
        { "arrived flag out of range", withUnit(0, Unit(0, 0, 1, 7, 2)) },
        { "two seats on one point", withUnit(4, Unit(1, 0, 2, 7)) },
        { "text in a number", withUnit(0, "0,0,1,seven,1,1,0") },
        { "too few fields", withUnit(0, "0,0,1,7,1,1") },
        { "one seat only", Saved(0, { { 0, kHome } }) },
        { "no pieces", without("unit") },
        { "pieces not a list", with("unit", MxSaveValue("0,0,1,7,1,1,0")) },
        { "negative turn", with("turn", MxSaveValue(-1)) },
        { "turn not a number", with("turn", MxSaveValue("soon")) },
        { "rank of a seat not playing", with("rank", MxSaveValue(MxSaveValue::List{ MxSaveValue(3) })) },
        { "rank of an unfinished seat", with("rank", MxSaveValue(MxSaveValue::List{ MxSaveValue(0) })) },
        { "rank out of range", with("rank", MxSaveValue(MxSaveValue::List{ MxSaveValue(9) })) },
    };
    // Seats 0 and 2 play here, while the damaged saves are mostly for seats 0 and 1, so a partly
    // applied load would show in the comparison.
    const int states[] = { 1, 0, 2, 0 };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        game.Start(states);
        // Leaves a result waiting, so the test can also see whether a refused load clears the
        // queue.
        game.Throw(BULL_GUL);
        const std::map<std::string, MxSaveValue> before = SavedOf(game).GetValues();
        const std::vector<int> pending = game.GetPending();
        std::string error;
        EXPECT_FALSE(game.Load(c.data, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(SavedOf(game).GetValues(), before);
        EXPECT_EQ(game.GetPending(), pending);
    }
    // The good file itself loads.
    LoadOk(good);
    // Shows that the refusals came from the damage and not from the save they were built on; turn
    // 1 is the second seat's.
    EXPECT_EQ(game.GetTurnSeat(), 1);
    // And so does one without a time or a rank.
    LoadOk(without("rank"));
    LoadOk(without("time"));
}

} // namespace
