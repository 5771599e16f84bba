// Marble Land as people play it: the set-up dialog with the start gold, throws with fixed
// dice, buying a nation and paying its toll, question cards, a computer seat, bankruptcy and
// the end, saved games, the screen.

#include "test_board_fixture.h"

#include "core/MxRandomMgr.h"
#include "marble_land/MxMarbleLandRule.h"
#include "marble_land/MxMarbleLandScene.h"
#include "menus/MxMainScene.h"

#include "engine/events/Touch.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace mxtest {
namespace {

// Plays whole games of Marble Land through the user interface and checks the scene's state, text,
// sounds and pixels. A test opens the scene with a fixed seed, starts it from the set-up dialog,
// then throws with chosen dice and advances simulated time until the hops, cards and turn change
// are done. Positions that would take many turns to reach are made by saving, editing the save
// file's values and loading it back. The tests share one scene pointer, which has to be set by
// RunMarble before the other helpers read from it.
enum : int
{
    GREEN = 0,
    BLUE = 1,
};

// The fixture adds Marble Land's own steps to the board fixture. The helpers wait out the
// animations they trigger, so a test can look at the state straight after a call; a few checks
// need an extra advance for a card or a later turn.
class MarbleLandSceneTest : public BoardSceneTest
{
protected:
    MxMarbleLandScene* RunMarble()
    {
        // The seed goes in before the scene is built, because the scene deals its board on
        // creation. The tests look up tiles by code, and a random deal could leave a range without
        // the tile they need.
        MxRandomMgr::GetInstance()->SetFixedSeed(4242u);
        m_driver->runScene(MxMarbleLandScene::newScene());
        m_driver->frames(2);
        // A second game in one test starts anew.
        AnswerContinue(*m_driver, false);
        // The pointer is fetched anew on each run, since a second RunMarble in one test replaces
        // the scene and the old pointer must not be used after that.
        m_scene = static_cast<MxMarbleLandScene*>(m_driver->find("MxMarbleLandScene"));
        return m_scene;
    }

    // The random manager is a singleton shared with other tests, so the seed source set for this
    // one is reset once the base fixture has torn down.
    void TearDown() override
    {
        BoardSceneTest::TearDown();
        MxRandomMgr::GetInstance()->SetSeedSource(nullptr);
    }

    // Taps each dialog row the given number of times (seat rows, then the start gold) and starts.
    void StartWith(const std::vector<int>& taps)
    {
        // The index in the list is the dialog row. Rows beyond the end of the list are not tapped
        // and keep their defaults, so an empty list starts the game as the dialog offers it. With
        // {0, 2, 0, 0, 2}, row 1 is tapped twice to make blue a person and row 4 twice to reach
        // 700 gold.
        for (size_t row = 0; row < taps.size(); ++row)
            for (int k = 0; k < taps[row]; ++k)
                Tap("RowToggle" + std::to_string(row));
        Tap("ID_CTRL_START");
        m_driver->advance(1.6f);
    }

    // Two people, start gold 700.
    void StartTwoPeople() { StartWith({0, 2, 0, 0, 2}); }

    int Turn() const { return m_scene->GetNowTurnPlayerIndex(); }
    // Returns a reference to the scene's own seat, so it shows the present state at each call and
    // must not be kept across a new RunMarble.
    const MxMarbleLandGame::stSeat& Char(int seat) const { return m_scene->GetSeat(seat); }
    bool IsComputer(int seat) const { return m_scene->GetGame().IsComputer(seat); }

    // A throw of `total` steps (3 to 11 without doubles, 2 as double ones): the digit key fixes
    // the dice, the finger goes down and up off the tiles; then the dice and every hop.
    void Throw(int total)
    {
        // The digit is the total less two: a throw of 3 presses Digit1, a throw of 11 presses
        // Digit9, and 2 presses Digit0. Totals outside 2 to 11 have no digit key.
        m_driver->key(static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::Digit0) + total - 2));
        // The tap has to miss the tiles, because a tap on a nation's tile opens its card instead
        // of throwing.
        m_driver->tap(MxMisc::GetDesignCenter() + eng::Vec2(0, -120));
        // The wait grows with the distance at 0.4 seconds a step: a throw of 3 advances 1.1 + 1.2
        // + 0.7 = 3.0 seconds. Too short a wait would have the checks read a piece still on its
        // way.
        m_driver->advance(1.1f + 0.4f * static_cast<float>(total) + 0.7f);
    }

    // The first tile in [from, to] with the code.
    int FindTile(int code, int from, int to)
    {
        // Both ends count, and the lowest matching tile wins. A result of -1 means the range holds
        // no such tile, which the callers rule out with an assertion where the later steps depend
        // on it.
        for (int i = from; i <= to; ++i)
            if (m_scene->GetRule().GetMarble(i)->code == code)
                return i;
        return -1;
    }

    bool Shown(const std::string& name) const { return m_driver->findVisible(name) != nullptr; }

    // Saves the running game, edits the file and loads it back: a crafted position.
    void EditAndLoad(int slot, const std::function<void(eng::ValueMap&)>& edit)
    {
        // The file is written by the game itself first, so an edit changes only the values under
        // test and the rest stays a valid save of the running board.
        SaveToSlot(slot);
        eng::ValueMap values;
        // A failed assertion here leaves only this helper, not the calling test, and such
        // assertions need a function that returns void.
        ASSERT_TRUE(MxSlotFile::Read(SlotFile(slot), values));
        edit(values);
        ASSERT_TRUE(MxSlotFile::Write(SlotFile(slot), values));
        LoadFromSlot(slot);
    }

    // Replaces the whole seat list of a saved game. A seat is one comma-separated string: the
    // first number is the seat, the third its tile, the fourth its gold, and the last is 1 while
    // an airplane trip is pending. A negative turn keeps the saved one; with two seats an even
    // turn is green's and an odd one blue's.
    void LoadCrafted(int slot, const std::vector<std::string>& seats, int turn = -1)
    {
        EditAndLoad(slot, [&seats, turn](eng::ValueMap& values) {
            eng::ValueVector players;
            for (const std::string& seat : seats)
                players.emplace_back(seat);
            values["player"] = players;
            if (turn >= 0)
                values["turn"] = turn;
        });
        // Gives the loaded game time to hand the turn to its seat before a test throws.
        m_driver->advance(1.6f);
    }

    // A new game of two people in which green buys the first nation from tile 3 on; its tile.
    int GreenBuysANation()
    {
        RunMarble();
        StartTwoPeople();
        // Tile 3 is the nearest that a throw without doubles can reach from the start; doubles
        // skip the landing rule, so no card would open. Tile 10 is still within reach of one
        // throw.
        const int nation = FindTile(MARBLE_NATION, 3, 10);
        Throw(nation);
        Tap("ButtonCardPurchase");
        // After this wait the turn has passed to blue, which the tests that build on this helper
        // rely on.
        m_driver->advance(1.6f);
        return nation;
    }

    std::string SlotFile(int slot) const
    {
        std::string file;
        MxSlotFile::MakeFileName("save_marbleland_slot", slot, file);
        return file;
    }

    // Not owned here; the running scene belongs to the engine. It is null until RunMarble has been
    // called.
    MxMarbleLandScene* m_scene = nullptr;
};

TEST_F(MarbleLandSceneTest, MainMenuOpensMarbleLandWithItsDialog)
{
    m_driver->runScene(MxMainScene::newScene());
    m_driver->frames(2);
    ASSERT_TRUE(m_driver->tapNode("ID_GAME_MARBLE_LAND"));
    m_driver->advance(1.5f);
    EXPECT_NE(m_driver->find("MxMarbleLandScene"), nullptr);
    EXPECT_NE(m_driver->find("MxMarbleLandStartDlg"), nullptr);
}

TEST_F(MarbleLandSceneTest, SetUpGivesEverySeatTheStartGoldAndAThrowMovesThePiece)
{
    // Blue is a person in this game, so both throws below are the test's own and nothing moves in
    // between.
    RunMarble();
    StartTwoPeople();
    ASSERT_EQ(m_scene->GetCycle().GetSeats(), (std::vector<int>{GREEN, BLUE}));
    EXPECT_EQ(Char(GREEN).gold, 700);
    EXPECT_EQ(Char(BLUE).gold, 700);
    EXPECT_EQ(m_driver->textOf("Gold_1"), "700");
    EXPECT_FALSE(IsComputer(BLUE));
    EXPECT_FALSE(Shown("Figure_2"));
    ASSERT_EQ(Turn(), GREEN);

    // A start tile or a special tile at 3: whatever lies there, the piece stands on it.
    Throw(3);
    EXPECT_EQ(Char(GREEN).tile, 3);
    // Faces count from zero, so 0 and 1 are a one and a two, which make the three steps.
    EXPECT_EQ(m_scene->GetDiceFace(0), 0);
    EXPECT_EQ(m_scene->GetDiceFace(1), 1);
    const eng::Vec2 at = m_driver->find("Figure_0")->getPosition();
    const eng::Vec2 tile = MxMarbleLandScene::GetTilePosition(3);
    // The margin lets the piece stand a little beside the tile's centre and still fails if it
    // stopped on another tile.
    EXPECT_NEAR(at.x, tile.x, 16.0f);
    EXPECT_NEAR(at.y, tile.y, 16.0f);

    // Double ones: two tiles, no landing rule, and the same seat throws again.
    m_driver->advance(5.0f);
    // What opens at tile 3 depends on the deal. If it is a card waiting for an answer, it is
    // closed so that the turn can pass to blue.
    if (Shown("ButtonCardClose"))
        Tap("ButtonCardClose");
    m_driver->advance(2.0f);
    ASSERT_EQ(Turn(), BLUE);
    Throw(2);
    EXPECT_EQ(Char(BLUE).tile, 2);
    EXPECT_FALSE(Shown("NationCard"));
    m_driver->advance(1.6f);
    // The extra wait shows that the turn stays with blue for good, not just until the next turn
    // change.
    EXPECT_EQ(Turn(), BLUE);
}

TEST_F(MarbleLandSceneTest, EqualFortunesShareTheirPlace)
{
    RunMarble();
    StartTwoPeople();
    // Both seats hold 700 and own nothing, so the ranking has to give the same place twice.
    EXPECT_EQ(m_driver->textOf("Rank_0"), "1st : 700");
    EXPECT_EQ(m_driver->textOf("Rank_1"), "1st : 700") << "a tie is no second place";
}

TEST_F(MarbleLandSceneTest, BuyingANationAndPayingItsToll)
{
    RunMarble();
    StartTwoPeople();
    const int nation = FindTile(MARBLE_NATION, 3, 10);
    ASSERT_GE(nation, 3);
    // The pointer leads into the rule's data, so the owner and toll read through it below are
    // those after the purchase.
    MxMarbleLandRule::stNationCard* card = m_scene->GetRule().GetNationCardFromTile(nation);
    ASSERT_NE(card, nullptr);

    Throw(nation);
    ASSERT_TRUE(Shown("NationCard"));
    ASSERT_TRUE(Shown("ButtonCardPurchase"));
    EXPECT_FALSE(Shown("ButtonCardVillage"));
    Tap("ButtonCardPurchase");
    // Owners are stored as the seat number plus one, so green, seat 0, appears as 1.
    EXPECT_EQ(card->owner, GREEN + 1);
    EXPECT_EQ(Char(GREEN).gold, 700 - card->landPrice);
    // The price moves from gold to property, which leaves green's total fortune at 700.
    EXPECT_EQ(Char(GREEN).property, card->landPrice);
    EXPECT_EQ(m_driver->find("OwnerSign_" + std::to_string(nation))->getColor(), eng::Color3B(0, 255, 0));
    EXPECT_FALSE(Shown("NationCard"));
    EXPECT_EQ(Turn(), BLUE);

    // Blue lands there and pays the toll to green.
    const int toll = card->GetPassageCost();
    ASSERT_GT(toll, 0);
    Throw(nation);
    m_driver->advance(1.2f);
    EXPECT_EQ(Char(BLUE).gold, 700 - toll);
    // Checking both purses shows that the toll passes from blue to green in full: what one loses
    // the other gains.
    EXPECT_EQ(Char(GREEN).gold, 700 - card->landPrice + toll);
    EXPECT_EQ(Turn(), GREEN);
}

TEST_F(MarbleLandSceneTest, TouchingANationBetweenTurnsShowsItsCardAndChangesNothing)
{
    RunMarble();
    StartTwoPeople();
    // Tiles 12 to 19 are away from both pieces, which still stand at the start, so the card opens
    // by touch and not by a landing.
    const int nation = FindTile(MARBLE_NATION, 12, 19);
    ASSERT_GE(nation, 0);
    m_driver->tap(MxMarbleLandScene::GetTilePosition(nation));
    m_driver->advance(0.3f);
    EXPECT_TRUE(Shown("NationCard"));
    // Only a landing offers the sale; a card opened by touch has no purchase button, so gold and
    // turn stay as they were.
    EXPECT_FALSE(Shown("ButtonCardPurchase"));
    EXPECT_NE(m_driver->textOf("NationCardBody").find(MxStringMgr::GetInstance()->GetString("ID_NATION_COST_INFO")),
              std::string::npos);
    EXPECT_EQ(Char(GREEN).gold, 700);
    EXPECT_EQ(Turn(), GREEN);
    Tap("ButtonCardClose");
    EXPECT_FALSE(Shown("NationCard"));
    EXPECT_EQ(Turn(), GREEN);
}

TEST_F(MarbleLandSceneTest, AQuestionCardIsDrawnShownAndPlayed)
{
    RunMarble();
    StartTwoPeople();
    // The range stays within one throw from the start, as the tile is reached directly from 0.
    const int question = FindTile(MARBLE_QUESTION, 8, 10);
    ASSERT_GE(question, 8);
    Throw(question);
    ASSERT_TRUE(Shown("QuestionCard"));
    EXPECT_EQ(PlayedCount("sound/question.mp3"), 1);
    // The handler runs two seconds later; a card that sends the piece to a free nation waits
    // for the card there to be closed.
    m_driver->advance(4.0f);
    if (Shown("ButtonCardClose"))
        Tap("ButtonCardClose");
    m_driver->advance(2.0f);
    EXPECT_FALSE(Shown("QuestionCard"));
    // Whatever card the deal brought up, its effect has to be finished by now, with green no
    // longer acting and the turn passed on.
    EXPECT_FALSE(Char(GREEN).acting);
    EXPECT_EQ(Turn(), BLUE);
}

TEST_F(MarbleLandSceneTest, AComputerSeatThrowsAndMovesByItself)
{
    RunMarble();
    StartWith({}); // green plays, blue is the computer
    ASSERT_TRUE(IsComputer(BLUE));
    EXPECT_TRUE(Shown("CpuMark_1"));
    Throw(3);
    m_driver->advance(4.0f);
    // The card is closed only while green is on turn, so the test does not answer for the
    // computer.
    if (Shown("ButtonCardClose") && Turn() == GREEN)
        Tap("ButtonCardClose");
    // Steps second by second until two turns are complete, with 20 seconds as the limit. A fixed
    // wait would tie the test to the computer's pace.
    for (int k = 0; k < 20 && m_scene->GetCycle().GetTurn() < 2; ++k)
        m_driver->advance(1.0f);
    EXPECT_NE(Char(BLUE).tile, 0);
    EXPECT_GE(m_scene->GetCycle().GetTurn(), 2u);
    // One throw sound comes from green's throw, and at least one more must come from the computer.
    EXPECT_GE(PlayedCount("sound/dice_throw.mp3"), 2);
}

TEST_F(MarbleLandSceneTest, SaveAndLoadRestoreTheBoardSeatsAndTurn)
{
    const int nation = GreenBuysANation();
    ASSERT_EQ(Turn(), BLUE);
    // The name is kept as a copy, because the scene it comes from is replaced before it is
    // compared.
    const std::string name = m_scene->GetRule().GetMarble(nation)->name;
    SaveToSlot(3);
    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(SlotFile(3), values));
    // One turn is complete, green's, so the counter stands at 1 and blue is next.
    EXPECT_EQ(values["turn"].asInt(), 1);
    EXPECT_EQ(values["marble"].asValueVector().size(), 40u);
    EXPECT_EQ(values["question_card"].asValueVector().size(), 26u);
    EXPECT_EQ(values["nation_card"].asValueVector().size(), 26u);
    const eng::ValueVector& players = values["player"].asValueVector();
    ASSERT_EQ(players.size(), 2u);
    // Blue has not moved: seat 1 on tile 0 with the full 700 gold.
    EXPECT_EQ(players[1].asString(), "1,1,0,700,0,0,0,0");
    EXPECT_EQ(values["marble"].asValueVector()[nation].asString(), "1,128," + name);

    // A new scene deals a new board; the load brings back the saved one.
    RunMarble();
    StartTwoPeople();
    LoadFromSlot(3);
    m_driver->advance(1.6f);
    EXPECT_EQ(m_scene->GetRule().GetMarble(nation)->name, name);
    EXPECT_EQ(m_scene->GetRule().GetMarble(nation)->owner, GREEN + 1);
    ASSERT_NE(m_scene->GetRule().GetNationCard(name), nullptr);
    // The link is checked both ways, from tile to nation name and from the nation's card back to
    // its tile.
    EXPECT_EQ(m_scene->GetRule().GetNationCard(name)->tile, nation);
    EXPECT_EQ(Char(GREEN).tile, nation);
    EXPECT_EQ(Char(BLUE).gold, 700);
    EXPECT_EQ(Turn(), BLUE);
    EXPECT_EQ(m_driver->find("OwnerSign_" + std::to_string(nation))->getColor(), eng::Color3B(0, 255, 0));

    // A missing slot loads nothing.
    m_scene->ExecuteLoad(SlotFile(11), 11);
    EXPECT_EQ(Char(GREEN).tile, nation);
}

TEST_F(MarbleLandSceneTest, ATollBeyondTheWholeFortuneBankruptsAndEndsTheGame)
{
    const int nation = GreenBuysANation();
    // The crafted game: blue on turn with 1 gold.
    LoadCrafted(4, {"0,1," + std::to_string(nation) + ",500,0,0,0,0", "1,1,0,1,0,0,0,0"});
    ASSERT_EQ(Turn(), BLUE);
    ASSERT_EQ(Char(BLUE).gold, 1);

    Throw(nation);
    m_driver->advance(1.5f);
    EXPECT_EQ(Char(BLUE).gold, 0);
    EXPECT_TRUE(Char(BLUE).bankrupt);
    // Green receives only what blue still had: 500 + 1 = 501, not the full toll.
    EXPECT_EQ(Char(GREEN).gold, 501);
    EXPECT_TRUE(m_scene->IsGameOver());
    EXPECT_EQ(m_driver->find("Insolvency_1")->getOpacity(), 255);
    m_driver->advance(4.0f);
    // The figure has faded out by now, while the insolvency sign was already fully visible at the
    // time of the bankruptcy.
    EXPECT_EQ(m_driver->find("Figure_1")->getOpacity(), 0);
    EXPECT_GE(PlayedCount("sound/victory.mp3"), 1);
    // Nothing more happens: no throw starts.
    Throw(3);
    EXPECT_EQ(Char(GREEN).tile, nation);
}

TEST_F(MarbleLandSceneTest, PassingStartPaysTheBonusAndTheIslandRestsThreeTurns)
{
    RunMarble();
    StartTwoPeople();
    // The board has 40 tiles, so green's 38 + 2 wraps round to 0. Blue's 17 puts the island, tile
    // 20, three steps ahead.
    LoadCrafted(5, {"0,1,38,700,0,0,0,0", "1,1,17,700,0,0,0,0"});
    ASSERT_EQ(Turn(), GREEN);
    Throw(2); // double ones over the start tile
    EXPECT_EQ(Char(GREEN).tile, 0);
    // The bonus on 700 gold is 35, and it is paid although the piece stops on the start tile and
    // does not go beyond it.
    EXPECT_EQ(Char(GREEN).gold, 735);
    m_driver->advance(1.6f);
    // The double ones leave green on turn, so green has to throw once more before blue can play.
    ASSERT_EQ(Turn(), GREEN);
    Throw(3);
    m_driver->advance(4.0f);
    if (Shown("ButtonCardClose"))
        Tap("ButtonCardClose");
    m_driver->advance(1.6f);
    ASSERT_EQ(Turn(), BLUE);
    Throw(3); // 17 -> the island
    EXPECT_EQ(Char(BLUE).tile, MARBLE_TILE_ISLAND);
    EXPECT_EQ(Char(BLUE).rest, 3);
    EXPECT_TRUE(Shown("SleepMark_1"));
    m_driver->advance(1.6f);
    ASSERT_EQ(Turn(), GREEN);
    Throw(4);
    m_driver->advance(4.0f);
    if (Shown("ButtonCardClose"))
        Tap("ButtonCardClose");
    m_driver->advance(1.6f);
    ASSERT_EQ(Turn(), BLUE);
    // This throw moves nothing: blue spends a resting turn on it, and the count falls from 3 to 2.
    Throw(5);
    EXPECT_EQ(Char(BLUE).tile, MARBLE_TILE_ISLAND);
    EXPECT_EQ(Char(BLUE).rest, 2);
}

TEST_F(MarbleLandSceneTest, VillagesAreBuiltUpToTheLimit)
{
    const int nation = GreenBuysANation();
    const int gold = Char(GREEN).gold;
    // Green is set three tiles short of its own nation; as the nation is at tile 3 or later, the
    // result is never below 0. Turn 2 is needed because the save was made on blue's turn, and an
    // even turn is green's.
    LoadCrafted(6, {"0,1," + std::to_string(nation - 3) + "," + std::to_string(gold) + ",0,0,0,0", "1,1,30,700,0,0,0,0"}, 2);
    // Fetched after the load, so that it describes the board now in play.
    const MxMarbleLandRule::stNationCard* card = m_scene->GetRule().GetNationCardFromTile(nation);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(Turn(), GREEN);
    Throw(3);
    ASSERT_TRUE(Shown("ButtonCardVillage"));
    // Building is offered here because green landed on its own nation, not because of a build
    // season.
    EXPECT_FALSE(m_scene->IsBuildSeason());
    // Integer division rounds down: a land price of 85 would allow 8 villages.
    const int limit = card->landPrice / 10;
    for (int k = 0; k < limit; ++k)
        Tap("ButtonCardVillage");
    // One tap past the limit is answered with a message and must not add a village to the bill.
    Tap("ButtonCardVillage");
    EXPECT_EQ(m_driver->textOf("SystemMessage"), MxStringMgr::GetInstance()->GetString("ID_STR_FULL_BUILD"));
    // On an owned nation this button confirms the villages chosen. Only then are they paid for, at
    // the village price times the limit.
    Tap("ButtonCardPurchase");
    EXPECT_EQ(card->villages, limit);
    EXPECT_EQ(Char(GREEN).gold, gold - card->villagePrice * limit);
    EXPECT_EQ(m_driver->textOf("VillageCount_" + std::to_string(nation)), std::to_string(limit));
    EXPECT_EQ(Turn(), BLUE);
}

TEST_F(MarbleLandSceneTest, AFreePassIsOfferedAndSpentInsteadOfTheToll)
{
    const int nation = GreenBuysANation();
    EditAndLoad(7, [](eng::ValueMap& values) {
        eng::ValueVector cards = values["question_card"].asValueVector();
        // The leading 2 is the holder, written as the seat number plus one like the owners, so the
        // pass belongs to blue.
        cards[ML_CARD_FREE1] = std::string("2, ml_free_1.png");
        values["question_card"] = cards;
    });
    m_driver->advance(1.6f);
    ASSERT_EQ(Turn(), BLUE);
    EXPECT_NE(m_driver->find("HeldCard_ml_free_1.png"), nullptr);
    const int green = Char(GREEN).gold;

    Throw(nation);
    // The toll waits for the answer in this box; accepting it spends the card, after which neither
    // purse has changed and blue holds no cards.
    ASSERT_TRUE(IsBoxOpen());
    Tap("Ok");
    m_driver->advance(1.2f);
    EXPECT_EQ(Char(BLUE).gold, 700);
    EXPECT_EQ(Char(GREEN).gold, green);
    EXPECT_TRUE(m_scene->GetRule().GetOwnedCardVector(BLUE + 1).empty());
    EXPECT_EQ(Turn(), GREEN);
}

TEST_F(MarbleLandSceneTest, AnAirplaneTripTakesATouchedNationOnly)
{
    RunMarble();
    StartTwoPeople();
    // Green waits on the airport with a trip pending.
    LoadCrafted(8, {"0,1,11,700,0,0,0,1", "1,1,30,700,0,0,0,0"});
    ASSERT_EQ(Turn(), GREEN);
    EXPECT_TRUE(Char(GREEN).airplane);
    // The nations blink, the special tiles do not.
    const int nation = FindTile(MARBLE_NATION, 21, 30);
    ASSERT_GE(nation, 21);
    // A tile in its normal state is tinted white, so another colour means it is blinking as a
    // possible destination.
    EXPECT_NE(m_driver->find("Tile_" + std::to_string(nation))->getColor(), eng::Color3B(255, 255, 255));
    EXPECT_EQ(m_driver->find("Tile_" + std::to_string(MARBLE_TILE_ISLAND))->getColor(), eng::Color3B(255, 255, 255));
    // A throw is no answer, nor a special tile.
    Throw(3);
    EXPECT_EQ(Char(GREEN).tile, MARBLE_TILE_AIRPORT);
    m_driver->tap(MxMarbleLandScene::GetTilePosition(MARBLE_TILE_ISLAND));
    m_driver->advance(0.5f);
    EXPECT_EQ(Char(GREEN).tile, MARBLE_TILE_AIRPORT);
    EXPECT_TRUE(Char(GREEN).airplane);

    m_driver->tap(MxMarbleLandScene::GetTilePosition(nation));
    m_driver->advance(0.8f);
    EXPECT_EQ(Char(GREEN).tile, nation);
    EXPECT_FALSE(Char(GREEN).airplane);
    // The trip itself costs nothing, and going from tile 11 to one between 21 and 30 does not pass
    // the start, so no bonus hides a charge.
    EXPECT_EQ(Char(GREEN).gold, 700);
    const eng::Vec2 at = m_driver->find("Figure_0")->getPosition();
    EXPECT_NEAR(at.x, MxMarbleLandScene::GetTilePosition(nation).x, 16.0f);
    EXPECT_NEAR(at.y, MxMarbleLandScene::GetTilePosition(nation).y, 16.0f);
    ASSERT_TRUE(Shown("ButtonCardPurchase")) << "the nation's own rule: it is for sale";
    // Closing the card declines the purchase and still ends the turn.
    Tap("ButtonCardClose");
    m_driver->advance(1.6f);
    EXPECT_EQ(Turn(), BLUE);
}

TEST_F(MarbleLandSceneTest, ATrainRideCarriesTheFigureOnAndTheLandingThereApplies)
{
    RunMarble();
    StartTwoPeople();
    const int station = FindTile(MARBLE_TRAIN2, 16, 19);
    ASSERT_GE(station, 16);
    // Starting three tiles before the station makes the throw of 3 land on it exactly.
    LoadCrafted(10, {"0,1," + std::to_string(station - 3) + ",700,0,0,0,0", "1,1,30,700,0,0,0,0"});
    ASSERT_EQ(Turn(), GREEN);
    Throw(3);
    EXPECT_EQ(PlayedCount("sound/train.mp3"), 1);
    EXPECT_EQ(Char(GREEN).gold, 700 - MARBLE_TRAIN_FEE) << "an unowned station's fee goes to the bank";
    const int destination = m_scene->GetGame().GetTrainRoad(1);
    ASSERT_GE(destination, 0);
    // The seat is already at the destination when the throw's wait ends; the figure on screen
    // needs the further 1.2 seconds before its position is compared.
    EXPECT_EQ(Char(GREEN).tile, destination);
    EXPECT_EQ(m_scene->GetRule().GetMarble(destination)->code, MARBLE_NATION);
    m_driver->advance(1.2f);
    const eng::Vec2 at = m_driver->find("Figure_0")->getPosition();
    EXPECT_NEAR(at.x, MxMarbleLandScene::GetTilePosition(destination).x, 16.0f);
    EXPECT_NEAR(at.y, MxMarbleLandScene::GetTilePosition(destination).y, 16.0f);
    EXPECT_TRUE(Shown("ButtonCardPurchase")) << "the nation at the end of the line is for sale";
    Tap("ButtonCardPurchase");
    EXPECT_EQ(m_scene->GetRule().GetMarble(destination)->owner, GREEN + 1);
}

TEST_F(MarbleLandSceneTest, ADamagedSavedGameIsRefusedAndTheGameGoesOn)
{
    const int nation = GreenBuysANation();
    const int gold = Char(GREEN).gold;
    // Created before the load so that it catches the warning the load writes.
    LoggedWarnings warnings;
    EditAndLoad(9, [](eng::ValueMap& values) {
        eng::ValueVector players;
        players.emplace_back(std::string("0,1,3,700,0,0,0,0"));
        // Tiles run from 0 to 39. Seat 0 is valid on purpose: a loader that applied seats one by
        // one would have changed green before it met this one.
        players.emplace_back(std::string("1,1,999,700,0,0,0,0")); // off the board
        values["player"] = players;
        // A second change in the same file, which shows that a refusal leaves the fund alone as
        // well as the seats.
        values["fund"] = 500;
    });
    m_driver->advance(0.2f);
    EXPECT_EQ(m_driver->textOf("SystemMessage"), RefusedText(9));
    EXPECT_NE(warnings.Text().find("player 1"), std::string::npos) << warnings.Text();
    EXPECT_EQ(Char(GREEN).gold, gold);
    EXPECT_EQ(Char(GREEN).tile, nation);
    EXPECT_EQ(m_scene->GetFund(), 0);
    EXPECT_EQ(Turn(), BLUE);
    // The game in play goes on.
    m_driver->advance(1.6f);
    Throw(3);
    // Blue goes from 0 to 3, so the refused load has not blocked the game.
    EXPECT_EQ(Char(BLUE).tile, 3);
}

// Mean colour of the tile's square on screen (the window matches the design screen).
eng::Color4B TileColour(const eng::Image& image, int tile)
{
    // The tile position is its centre, with y counted upwards from the bottom of the design
    // screen.
    const eng::Vec2 at = MxMarbleLandScene::GetTilePosition(tile);
    long sum[3] = {};
    int count = 0;
    for (int y = -24; y <= 24; y += 2)
        for (int x = -24; x <= 24; x += 2)
        {
            // Image rows count downwards from the top, so y is turned over in a height of 600: a
            // design y of 100 is row 499. Steps of 2 from -24 to 24 give 25 by 25 samples.
            const eng::Color4B c = image.pixel(static_cast<int>(at.x) + x, 600 - 1 - (static_cast<int>(at.y) + y));
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            ++count;
        }
    return eng::Color4B(static_cast<uint8_t>(sum[0] / count), static_cast<uint8_t>(sum[1] / count),
                        static_cast<uint8_t>(sum[2] / count), 255);
}

TEST_F(MarbleLandSceneTest, ScreenshotsShowTheBoughtTileInItsOwnersColourAndTheCard)
{
    Start(true);
    // Without a renderer there are no pixels to compare, so the test is skipped and gives the
    // window's error as the reason.
    if (!m_driver->hasRenderer())
        GTEST_SKIP() << m_driver->getWindowError();
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/mx_marble_shotsXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    RunMarble();
    StartTwoPeople();
    m_driver->frames(2);
    ASSERT_TRUE(m_driver->screenshot(std::string(folder) + "/start.png"));
    const int nation = FindTile(MARBLE_NATION, 3, 10);
    // Taken before the throw, as the reference for both the card and the tile colours.
    const eng::Image before = m_driver->readPixels();
    ASSERT_FALSE(before.empty());
    const eng::Color4B centreBefore = before.pixel(512, 600 - 1 - 300);

    Throw(nation);
    m_driver->frames(2);
    ASSERT_TRUE(m_driver->screenshot(std::string(folder) + "/card.png"));
    const eng::Image card = m_driver->readPixels();
    const eng::Color4B centreCard = card.pixel(512, 600 - 1 - 300);
    // The channel differences are added up, so the check does not depend on the card's colours
    // being lighter or darker than the board.
    EXPECT_GT(std::abs(centreCard.r - centreBefore.r) + std::abs(centreCard.g - centreBefore.g) +
                  std::abs(centreCard.b - centreBefore.b),
              40)
        << "the nation card covers the centre";

    Tap("ButtonCardPurchase");
    m_driver->advance(2.5f);
    m_driver->frames(2);
    ASSERT_TRUE(m_driver->screenshot(std::string(folder) + "/bought.png"));
    const eng::Image after = m_driver->readPixels();
    const eng::Color4B was = TileColour(before, nation);
    const eng::Color4B now = TileColour(after, nation);
    // White turned green on the owner sign: red and blue fall, green holds.
    EXPECT_LT(now.r + now.b + 8, was.r + was.b) << "before " << int(was.r) << "," << int(was.g) << "," << int(was.b)
                                                << " after " << int(now.r) << "," << int(now.g) << "," << int(now.b);
    // Green may fall by up to 4 levels, which allows for small drawing differences.
    EXPECT_GE(now.g + 4, was.g);
    // A tile nobody bought keeps its colours.
    const int other = FindTile(MARBLE_NATION, 12, 19);
    const eng::Color4B otherWas = TileColour(before, other);
    const eng::Color4B otherNow = TileColour(after, other);
    EXPECT_LE(std::abs(otherNow.r - otherWas.r) + std::abs(otherNow.g - otherWas.g) + std::abs(otherNow.b - otherWas.b), 6);
}

} // namespace
} // namespace mxtest
