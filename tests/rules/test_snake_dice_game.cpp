/*
 * Plays whole snake-and-dice games without a scene and tests saving, loading and board editing.
 * The fixture drives a turn in the order throw, steps, landing, blast, finish, and has the game
 * check its own state after nearly every call. Saved data serves as the measure of equality: two
 * games count as the same when their saved values match. The random source is fixed for each test,
 * so boards and throws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MxRandomMgr.h"
#include "core/MxSaveData.h"
#include "snake_dice/MxSnakeDiceGame.h"

namespace
{

class SnakeDiceGameTest : public ::testing::Test
{
protected:
    // The random manager is shared by the whole process, so the fixed seed is set before each test
    // and the seed source is reset afterwards. Otherwise one test's seed would carry over into the
    // next.
    void SetUp() override { MxRandomMgr::GetInstance()->SetFixedSeed(5); }
    void TearDown() override { MxRandomMgr::GetInstance()->SetSeedSource({}); }

    // Returns the game's state as key and value pairs, which can be compared with a single
    // EXPECT_EQ.
    static MxSaveData SavedOf(const MxSnakeDiceGame& game)
    {
        MxSaveData data;
        game.Save(data, "t");
        return data;
    }

    // Plays the seat on turn to the end of its turn as the scene sequences the events.
    void PlayTurn(int& slides, int& blasts, int& questions)
    {
        // An injured seat uses its turn to heal: no throw, no steps and no landing.
        if (game.IsInjuredTurn())
        {
            game.HealTurn();
            Checked();
            game.FinishTurn();
            return;
        }
        // The value drawn from 0 to 100 is mapped to a die face by the rule class, so the throw
        // follows the game's own odds.
        const stSnakeThrowEvent thrown = game.Throw(MxSnakeDiceRule::GetDiceFace(MxRandomMgr::GetInstance()->GetValue(0, 100)));
        // A fatal assertion leaves only the function it stands in. The caller has to ask
        // HasFatalFailure() to stop the test as well.
        ASSERT_GE(thrown.target, 0);
        Checked();
        // Moves the figure one step per call, with a state check after each, until Step() reports
        // no movement.
        while (game.Step().moved)
            Checked();
        // A question can send the figure to another tile, whose own landing rule then applies. The
        // limit of ten stops a chain that would otherwise run in circles.
        for (int landings = 0; landings < 10; ++landings)
        {
            const stSnakeLandingEvent landing = game.Land();
            Checked();
            // -2 stands for no blast at all. A value of -1 from the game is still above it and is
            // passed on to Explode().
            int blastAt = -2;
            if (landing.kind == eSnakeLanding::SLIDE)
            {
                ++slides;
                // By the time Land() returns a slide, the figure already stands on the goal tile.
                EXPECT_EQ(game.GetFigure(game.GetTurnSeat()).current, landing.goal);
            }
            else if (landing.kind == eSnakeLanding::BOMB)
                blastAt = game.ThrowBomb().tile;
            else if (landing.kind == eSnakeLanding::TRAP)
                blastAt = landing.tile;
            else if (landing.kind == eSnakeLanding::QUESTION)
            {
                ++questions;
                const stSnakeQuestionEvent question = game.DrawQuestion();
                Checked();
                if (question.event == MxSnakeDiceRule::QUESTION_BOMB)
                    blastAt = game.ThrowBomb().tile;
                else if (question.event != MxSnakeDiceRule::QUESTION_SHIELD)
                {
                    EXPECT_EQ(game.GetFigure(game.GetTurnSeat()).current, question.target);
                    continue; // the landing rule of the new tile
                }
            }
            if (blastAt > -2)
            {
                ++blasts;
                game.Explode(blastAt);
                Checked();
            }
            break;
        }
        game.FinishTurn();
        Checked();
    }

    // Fails when the game names a broken rule of its own, then counts the figures independently of
    // that check.
    void Checked()
    {
        ASSERT_EQ(game.FindBrokenInvariant(), "");
        int onBoard = 0, off = 0, finished = 0;
        for (int seat : game.GetSeats())
        {
            const MxSnakeDiceRule::stFigure& f = game.GetFigure(seat);
            if (f.finished)
                ++finished;
            else if (f.current >= 0)
                ++onBoard;
            else
                ++off;
        }
        // Every figure is somewhere, once.
        ASSERT_EQ(onBoard + off + finished, static_cast<int>(game.GetSeats().size()));
        // Finished figures and podium entries must agree in number, so a seat cannot finish
        // without a place or hold a place without having finished.
        ASSERT_EQ(finished, static_cast<int>(game.GetRanking().size()));
    }

    MxSnakeDiceGame game;
};

// Three computer seats race to the end on a generated board, every event applied as the scene
// applies it, with the state consistent after every call.
TEST_F(SnakeDiceGameTest, ComputerSeatsPlayAWholeGameToThePodium)
{
    // Two seeds give two different runs on the same game object, which also shows that NewBoard()
    // and Start() clear what the first game left behind.
    for (uint32_t seed : { 5u, 99u })
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        MxRandomMgr::GetInstance()->SetFixedSeed(seed);
        game.NewBoard();
        // One entry per seat: 0 leaves the seat out and 2 is a computer seat, so seats 0, 2 and 3
        // play.
        const int states[] = { 2, 0, 2, 2, 0 };
        game.Start(states);
        int slides = 0, blasts = 0, questions = 0, turns = 0;
        // The cap turns a game that never ends into a failed assertion below instead of a test
        // that hangs.
        for (; turns < 3000 && !game.IsGameOver(); ++turns)
        {
            PlayTurn(slides, blasts, questions);
            if (HasFatalFailure())
                return;
        }
        ASSERT_TRUE(game.IsGameOver());
        EXPECT_EQ(game.GetRanking().size(), 3u);
        // Podium places count from 1, and the ranking maps a place to a seat.
        for (int place = 1; place <= 3; ++place)
            EXPECT_TRUE(game.GetFigure(game.GetRanking().at(place)).finished);
        // These make sure that the run really went through slides, blasts and questions. Without
        // them a board lacking such tiles would pass unnoticed.
        EXPECT_GT(slides, 0);
        EXPECT_GT(blasts, 0);
        EXPECT_GT(questions, 0);
        EXPECT_GT(game.GetTurn(), 10u);
    }
}

TEST_F(SnakeDiceGameTest, SavedGameComesBackWithBoardFlagsPodiumAndTurn)
{
    game.NewBoard();
    const int states[] = { 1, 2, 0, 2, 0 };
    game.Start(states);
    // Seat 1 and 4 play some turns.
    int slides = 0, blasts = 0, questions = 0;
    for (int k = 0; k < 7; ++k)
        PlayTurn(slides, blasts, questions);
    const MxSaveData saved = SavedOf(game);
    MxSnakeDiceGame copy;
    std::string error;
    ASSERT_TRUE(copy.Load(saved, error)) << error;
    // Saving the loaded copy again must give the same values, which covers every saved key at
    // once. The comparisons after it look at the live state.
    EXPECT_EQ(SavedOf(copy).GetValues(), saved.GetValues());
    EXPECT_EQ(copy.GetTurnSeat(), game.GetTurnSeat());
    EXPECT_EQ(copy.GetTurn(), game.GetTurn());
    EXPECT_EQ(copy.GetBoard().GetSnakeLadder(), game.GetBoard().GetSnakeLadder());

    // A file written on a finished seat's turn goes on with the next seat; the podium stays.
    MxSaveData podium = saved;
    podium.SetInt("turn", 1);
    // The fields are seat, seat state, tile and four flags. Tile -1 is off the board, and 100 plus
    // a place marks a finished figure: 101 puts seat 0 on place 1.
    podium.SetTextList("player", { "0,1,101,0,0,0,0", "1,2,55,1,1,0,1", "3,2,-1,0,0,1,0" });
    ASSERT_TRUE(copy.Load(podium, error)) << error;
    EXPECT_EQ(copy.GetFigure(0).finished, true);
    EXPECT_EQ(copy.GetRanking().at(1), 0);
    EXPECT_TRUE(copy.GetFigure(1).shield);
    EXPECT_TRUE(copy.GetFigure(1).injured);
    EXPECT_TRUE(copy.GetFigure(1).wing);
    EXPECT_TRUE(copy.GetFigure(3).spear);
    EXPECT_EQ(copy.GetTurn(), 1u);
    EXPECT_EQ(copy.GetTurnSeat(), 1);
    // With three seats, turn 3 comes round to the first one (3 mod 3 = 0). That is seat 0, which
    // has finished, so seat 1 is on turn.
    podium.SetInt("turn", 3);
    ASSERT_TRUE(copy.Load(podium, error)) << error;
    EXPECT_EQ(copy.GetTurnSeat(), 1) << "turn 3 is the finished first seat's: the next seat plays";
}

TEST_F(SnakeDiceGameTest, BoardEditsBeforeTheFirstTurn)
{
    game.NewBoard();
    const int states[] = { 1, 0, 0, 0, 0 };
    game.Start(states);
    MxSnakeDiceRule& board = game.EditBoard();
    // Wipes the generated tiles and links so that the edits below act on a known board: a wing on
    // 20 and a ladder from 3 to 40.
    for (int tile = 0; tile < SNAKE_TILE_COUNT; ++tile)
        board.SetAttr(tile, SNAKE_ATTR_NONE);
    board.ClearSnakeLadder();
    board.SetAttr(20, SNAKE_ATTR_WING);
    board.SetAttr(3, SNAKE_ATTR_LADDER);
    board.SetSnakeLadder(3, 40);
    ASSERT_TRUE(game.IsEditOpen());
    // Tile 21 is empty, so there is nothing to pick up. Tile 20 selects the wing, and the next
    // call with 25 moves it there.
    EXPECT_EQ(game.Edit(21).kind, stSnakeEditEvent::EDIT_NONE);
    EXPECT_EQ(game.Edit(20).kind, stSnakeEditEvent::EDIT_SELECTED);
    EXPECT_EQ(game.Edit(25).kind, stSnakeEditEvent::EDIT_MOVED);
    EXPECT_EQ(game.GetBoard().GetAttr(25), SNAKE_ATTR_WING);
    // Tile 40 has no attribute of its own. It can be selected because the ladder from 3 ends
    // there.
    EXPECT_EQ(game.Edit(40).kind, stSnakeEditEvent::EDIT_SELECTED);
    EXPECT_EQ(game.Edit(2).kind, stSnakeEditEvent::EDIT_REFUSED) << "a ladder may not point down";
    EXPECT_EQ(game.GetBoard().GetSnakeLadderGoal(3), 40);
    // The refusal also dropped the selection, so 40 has to be picked again. Choosing the selected
    // tile a second time cancels.
    EXPECT_EQ(game.Edit(40).kind, stSnakeEditEvent::EDIT_SELECTED);
    EXPECT_EQ(game.Edit(40).kind, stSnakeEditEvent::EDIT_CANCELLED);
    EXPECT_EQ(game.FindBrokenInvariant(), "");
}

// A damaged file is refused whole: the board and the game in play stay as they were.
TEST_F(SnakeDiceGameTest, DamagedSavesAreRefusedAndTheGameKept)
{
    game.NewBoard();
    const int states[] = { 1, 2, 0, 0, 0 };
    game.Start(states);
    int slides = 0, blasts = 0, questions = 0;
    // One turn is played first, so that the state to be kept differs from a fresh start.
    PlayTurn(slides, blasts, questions);
    const MxSaveData good = SavedOf(game);
    // Refers into good, which must stay unchanged for as long as this is used.
    const std::vector<MxSaveValue>& goodTiles = good.Find("tile")->GetList();
    // Finds the lowest ladder foot on the generated board. The damaged ladder cases are built
    // around it.
    int ladderFoot = -1;
    for (int tile = 0; tile < SNAKE_TILE_COUNT; ++tile)
    {
        if (goodTiles[static_cast<size_t>(tile)].GetInteger() == SNAKE_ATTR_LADDER && ladderFoot < 0)
            ladderFoot = tile;
    }
    ASSERT_GE(ladderFoot, 0);
    // Copies the good save and replaces one entry, so each case carries a single kind of damage.
    auto with = [&](const char* key, MxSaveValue value) {
        MxSaveData data = good;
        data.Set(key, std::move(value));
        return data;
    };
    auto without = [&](const char* key) {
        MxSaveData data;
        for (const auto& entry : good.GetValues())
            if (entry.first != key)
                data.Set(entry.first, entry.second);
        return data;
    };
    // Changes the code of one tile and leaves the list of snakes and ladders alone, which makes
    // the two disagree.
    auto tileCode = [&](int tile, long long code) {
        MxSaveValue::List tiles = goodTiles;
        tiles[static_cast<size_t>(tile)] = MxSaveValue(code);
        return with("tile", MxSaveValue(tiles));
    };
    auto texts = [](std::vector<std::string> items) {
        MxSaveValue::List list;
        for (std::string& item : items)
            list.emplace_back(std::move(item));
        return MxSaveValue(list);
    };
    MxSaveValue::List shortTiles = goodTiles;
    shortTiles.pop_back();
    MxSaveValue::List doubled = good.Find("snake_ladder")->GetList();
    doubled.push_back(doubled.front());
    MxSaveValue::List ladderLost;
    // Compares with the comma included. For foot 3 the text "3," matches "3,40" but not "31,50",
    // so only that ladder is dropped.
    for (const MxSaveValue& v : good.Find("snake_ladder")->GetList())
        if (v.GetText().rfind(std::to_string(ladderFoot) + ",", 0) != 0)
            ladderLost.push_back(v);
    struct stCase
    {
        const char* name;
        MxSaveData data;
    };
    // The rows cover list lengths, tiles and links that disagree, and player records. Seats run
    // from 0 to 4, so the row with six players has to repeat seat 4. The podium gap gives place 2
    // to a seat while nobody holds place 1.
    const stCase cases[] = {
        { "tile list one short", with("tile", MxSaveValue(shortTiles)) },
        { "no tile list", without("tile") },
        { "unknown tile code", tileCode(10, 3) },
        { "ladder foot without its ladder", with("snake_ladder", MxSaveValue(ladderLost)) },
        { "snake or ladder start listed twice", with("snake_ladder", MxSaveValue(doubled)) },
        { "snake or ladder from a plain tile", tileCode(ladderFoot, SNAKE_ATTR_NONE) },
        { "ladder end off the board", with("snake_ladder", texts({ std::to_string(ladderFoot) + ",100" })) },
        { "snake or ladder as text", with("snake_ladder", MxSaveValue("3,40")) },
        { "no players", without("player") },
        { "six players", with("player", texts({ "0,1,-1,0,0,0,0", "1,2,-1,0,0,0,0", "2,2,-1,0,0,0,0",
                                                "3,2,-1,0,0,0,0", "4,2,-1,0,0,0,0", "4,2,-1,0,0,0,0" })) },
        { "seat twice", with("player", texts({ "0,1,5,0,0,0,0", "0,2,7,0,0,0,0" })) },
        { "seat out of range", with("player", texts({ "0,1,5,0,0,0,0", "5,2,7,0,0,0,0" })) },
        { "seat state none", with("player", texts({ "0,1,5,0,0,0,0", "1,0,7,0,0,0,0" })) },
        { "tile 100 is no tile", with("player", texts({ "0,1,100,0,0,0,0", "1,2,7,0,0,0,0" })) },
        { "podium place out of range", with("player", texts({ "0,1,106,0,0,0,0", "1,2,7,0,0,0,0" })) },
        { "podium place twice", with("player", texts({ "0,1,101,0,0,0,0", "1,2,101,0,0,0,0" })) },
        { "podium gap", with("player", texts({ "0,1,102,0,0,0,0", "1,2,7,0,0,0,0" })) },
        { "flag out of range", with("player", texts({ "0,1,5,2,0,0,0", "1,2,7,0,0,0,0" })) },
        { "text in a number", with("player", texts({ "0,1,five,0,0,0,0" })) },
        { "too few fields", with("player", texts({ "0,1,5,0,0,0" })) },
        { "negative turn", with("turn", MxSaveValue(-3)) },
    };
    const std::map<std::string, MxSaveValue> before = good.GetValues();
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(game.Load(c.data, error));
        EXPECT_FALSE(error.empty());
        // Checked after each refusal, so a load that changed even one field before failing would
        // show up here.
        EXPECT_EQ(SavedOf(game).GetValues(), before);
    }
    std::string error;
    EXPECT_TRUE(game.Load(good, error)) << error;
    // The time entry is optional, so a save without it still loads.
    EXPECT_TRUE(game.Load(without("time"), error)) << error;
}

} // namespace
