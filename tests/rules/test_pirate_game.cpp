// The pirate barrel's game state on its own: whole games played headless, the barrel's turn,
// and saved games written, read back and refused whole when damaged.

#include "core/MxRandomMgr.h"
#include "core/MxSaveData.h"
#include "pirate/MxPirateGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

namespace {

// The random manager is one shared object, so a seed set in one test would outlive it. SetUp
// therefore fixes the seed before each test, and TearDown hands the manager an empty seed source
// afterwards.
class PirateGameTest : public testing::Test
{
protected:
    void SetUp() override { MxRandomMgr::GetInstance()->SetFixedSeed(20270102); }
    void TearDown() override { MxRandomMgr::GetInstance()->SetSeedSource({}); }

    // A game with three swords in, one of them chosen from the rack, and the barrel turned.
    static MxPirateGame GameInPlay()
    {
        MxPirateGame game;
        game.DrawSecretHole();
        int pushed = 0;
        // The walk starts at hole 0 and steps over the secret hole, so all three pushes are hits
        // and the game is still running on return. With the secret hole at 1 the swords go to 0, 2
        // and 3.
        for (int hole = 0; pushed < 3 && hole < MxPirateGame::kHoleCount; ++hole)
            if (hole != game.GetSecretHole())
            {
                // The second sword is the one chosen by hand, rack sword 4; the first and third
                // leave the choice to the game. The saving test relies on this order when it looks
                // for a 4 in the second saved entry.
                if (pushed == 1)
                {
                    EXPECT_TRUE(game.SelectRackSword(4));
                }
                EXPECT_EQ(game.PushSword(hole).push, MxPirateGame::Push::Hit);
                ++pushed;
            }
        game.SetTurn(-1);
        // Seventeen steps at turn -1 leave the rotation at -17, the value the saving test expects
        // to find in the data.
        for (int k = 0; k < 17; ++k)
            game.Step();
        game.SetTurn(0);
        return game;
    }

    // Compares two games through their getters, swords in the order they were placed. The sizes
    // are compared first so that the index into b stays in range. The turn direction is not part
    // of the comparison.
    static bool SameGame(const MxPirateGame& a, const MxPirateGame& b)
    {
        if (a.GetPlacedSwords().size() != b.GetPlacedSwords().size())
            return false;
        for (size_t i = 0; i < a.GetPlacedSwords().size(); ++i)
        {
            const stPirateSword& x = a.GetPlacedSwords()[i];
            const stPirateSword& y = b.GetPlacedSwords()[i];
            if (x.rack != y.rack || x.hole != y.hole || x.color != y.color)
                return false;
        }
        for (int s = 0; s < MxPirateGame::kSwordCount; ++s)
            if (a.IsInRack(s) != b.IsInRack(s) || a.GetRackColor(s) != b.GetRackColor(s))
                return false;
        return a.GetRotation() == b.GetRotation() && a.GetSecretHole() == b.GetSecretHole() &&
               a.IsOver() == b.IsOver() && a.GetSelectedSword() == b.GetSelectedSword();
    }
};

TEST_F(PirateGameTest, FixedSeedWholeGamesEndAtTheSecretHoleWithEverySwordAccountedFor)
{
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        MxRandomMgr* random = MxRandomMgr::GetInstance();
        // The game's secret hole and the choices made below draw on the same seeded manager, so
        // setting the seed here lets a failing game be replayed from its seed alone.
        random->SetFixedSeed(seed);
        MxPirateGame game;
        game.DrawSecretHole();
        const int secret = game.GetSecretHole();
        ASSERT_GE(secret, 0);
        ASSERT_LT(secret, MxPirateGame::kHoleCount);

        int pushes = 0;
        MxPirateGame::stPushResult last;
        while (!game.IsOver())
        {
            // Each pass fills one free hole, so the secret one must come up within kHoleCount
            // pushes. Without this bound a game that missed its own end would keep the loop
            // running forever.
            ASSERT_LT(pushes, MxPirateGame::kHoleCount) << "the 24th sword at the latest finds the secret hole";
            // A player turns the barrel a little, sometimes chooses a sword, then picks a hole.
            game.SetTurn(random->GetValue(-1, 1));
            // With a drawn turn of 0 or a count of 0 the barrel stays where it is, which is a
            // valid turn too.
            for (int k = random->GetValue(0, 30); k > 0; --k)
                game.Step();
            game.SetTurn(0);
            if (random->GetValue(0, 1) == 1)
                game.SelectRackSword(random->GetValueUnder(0, MxPirateGame::kSwordCount));
            // Read back from the game because the drawn rack sword may already be in the barrel,
            // and the result of the selection is ignored. -1 means no sword is chosen.
            const int chosen = game.GetSelectedSword();
            int hole = random->GetValueUnder(0, MxPirateGame::kHoleCount);
            // Moves from the drawn hole to the next free one, wrapping from the last hole to 0. It
            // ends because the secret hole is still free while the game runs. The refused pushes
            // must also leave the chosen sword alone, or the rack check below would fail.
            while (game.IsUsedHole(hole))
            {
                EXPECT_EQ(game.PushSword(hole).push, MxPirateGame::Push::None) << "a used hole takes no sword";
                hole = (hole + 1) % MxPirateGame::kHoleCount;
            }
            // With no sword chosen the game takes the highest one left in the rack. It is looked
            // up before the push, since the push removes it: with 23 gone and 22 present, 22 is
            // expected.
            int highest = MxPirateGame::kSwordCount - 1;
            while (!game.IsInRack(highest))
                --highest;
            last = game.PushSword(hole);
            ++pushes;
            ASSERT_NE(last.push, MxPirateGame::Push::None);
            EXPECT_EQ(last.rack, chosen >= 0 ? chosen : highest);
            EXPECT_EQ(last.hole, hole);
            EXPECT_EQ(game.GetSelectedSword(), -1);
            // A sword is either in the rack or in the barrel, so the two counts must add up to the
            // full set after every push.
            EXPECT_EQ(game.GetRackCount() + static_cast<int>(game.GetPlacedSwords().size()), MxPirateGame::kSwordCount);
            ASSERT_TRUE(game.IsConsistent());
        }
        EXPECT_EQ(last.push, MxPirateGame::Push::Leap);
        EXPECT_EQ(last.hole, secret);
        EXPECT_EQ(game.GetPlacedSwords().back().hole, secret);

        // Over: nothing more on the barrel until a new game.
        const float rotation = game.GetRotation();
        game.SetTurn(1);
        EXPECT_FALSE(game.Step());
        EXPECT_EQ(game.GetRotation(), rotation);
        // Accepts a refusal, and also a true result that leaves sword 0 unselected; it fails when
        // the call reports success and the sword is really chosen.
        EXPECT_FALSE(game.SelectRackSword(0) && game.GetSelectedSword() == 0);
        // Finds the lowest free hole, or -1 when the last sword filled the last hole and there is
        // nothing left to try.
        const int freeHole = [&game] {
            for (int h = 0; h < MxPirateGame::kHoleCount; ++h)
                if (!game.IsUsedHole(h))
                    return h;
            return -1;
        }();
        if (freeHole >= 0)
        {
            EXPECT_EQ(game.PushSword(freeHole).push, MxPirateGame::Push::None);
        }

        // A new game: every used rack sword back in its own colour, the others keep theirs.
        std::set<int> used;
        // Collected before NewGame, which empties the list of placed swords.
        for (const stPirateSword& sword : game.GetPlacedSwords())
            used.insert(sword.rack);
        game.NewGame();
        game.DrawSecretHole();
        EXPECT_FALSE(game.IsOver());
        EXPECT_TRUE(game.GetPlacedSwords().empty());
        EXPECT_EQ(game.GetRotation(), 0.0f);
        for (int s = 0; s < MxPirateGame::kSwordCount; ++s)
        {
            EXPECT_TRUE(game.IsInRack(s));
            // An unused sword s shows palette colour s / 2 and a used one colour s. Swords 6 and 7
            // both start with colour 3; once used, sword 7 comes back with colour 7.
            EXPECT_EQ(game.GetRackColor(s), MxPirateGame::GetPaletteColor(used.count(s) ? s : s / 2)) << s;
        }
    }
}

TEST_F(PirateGameTest, TheBarrelTurnsOneDegreeAStepOnlyWhileAButtonIsHeld)
{
    MxPirateGame game;
    EXPECT_FALSE(game.Step());
    game.SetTurn(1);
    for (int k = 0; k < 30; ++k)
        EXPECT_TRUE(game.Step());
    // Exact comparison works here because whole degrees up to 30 add up without rounding in a
    // float.
    EXPECT_EQ(game.GetRotation(), 30.0f);
    // Only the sign of -5 counts: it becomes -1, so the single step below goes from 30 to 29 and
    // not to 25.
    game.SetTurn(-5); // a stray value turns at the usual speed
    EXPECT_EQ(game.GetTurn(), -1);
    game.Step();
    game.SetTurn(0);
    EXPECT_FALSE(game.Step());
    EXPECT_EQ(game.GetRotation(), 29.0f);
}

TEST_F(PirateGameTest, SavedGameComesBackWithItsSwordsRotationAndAFreeSecretHole)
{
    const MxPirateGame played = GameInPlay();
    MxSaveData data;
    played.Write(data);
    ASSERT_NE(data.Find("rotation"), nullptr);
    EXPECT_EQ(data.Find("rotation")->GetReal(), -17.0);
    const MxSaveValue* used = data.Find("used_sword");
    ASSERT_NE(used, nullptr);
    ASSERT_EQ(used->GetList().size(), 3u);
    const stPirateSword& second = played.GetPlacedSwords()[1];
    // An entry is red, green, blue, rack sword and hole, joined by commas. A sword of colour
    // 200,40,30 from rack place 4 in hole 1 would read "200,40,30,4,1".
    EXPECT_EQ(used->GetList()[1].GetText(), std::to_string(second.color.r) + "," + std::to_string(second.color.g) + "," +
                                                std::to_string(second.color.b) + ",4," + std::to_string(second.hole));

    // Loading draws a new secret hole, so one load proves little: with 3 of 24 holes used, a draw
    // that ignored them would still hit a free one 21 times in 24. Twenty seeds make such a slip
    // likely to show.
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        MxRandomMgr::GetInstance()->SetFixedSeed(seed);
        MxPirateGame loaded;
        std::string error;
        ASSERT_TRUE(loaded.Load(data, error)) << error;
        EXPECT_TRUE(error.empty());
        EXPECT_EQ(loaded.GetRotation(), played.GetRotation());
        EXPECT_EQ(loaded.GetUsedHoles(), played.GetUsedHoles());
        for (int s = 0; s < MxPirateGame::kSwordCount; ++s)
            EXPECT_EQ(loaded.IsInRack(s), played.IsInRack(s)) << s;
        EXPECT_FALSE(loaded.IsUsedHole(loaded.GetSecretHole())) << "the secret hole is drawn among the free ones";
        EXPECT_GE(loaded.GetSecretHole(), 0);
        EXPECT_FALSE(loaded.IsOver());
        EXPECT_TRUE(loaded.IsConsistent());
    }

    // Files written before: the rotation as text or a whole number, no list at all.
    MxSaveData old;
    old.SetText("time", "2026-1-1 0:0:0");
    old.SetText("rotation", "12.5");
    MxPirateGame loaded;
    std::string error;
    ASSERT_TRUE(loaded.Load(old, error)) << error;
    EXPECT_EQ(loaded.GetRotation(), 12.5f);
    EXPECT_TRUE(loaded.GetPlacedSwords().empty());
    // More than a full turn is kept as it is and not wrapped into 0 to 360. The same object is
    // loaded again, so the new rotation must replace 12.5.
    old.SetInt("rotation", -400);
    ASSERT_TRUE(loaded.Load(old, error)) << error;
    EXPECT_EQ(loaded.GetRotation(), -400.0f);
}

TEST_F(PirateGameTest, DamagedSavedGamesAreRefusedWholeAndTheGameInPlayKept)
{
    struct stCase
    {
        const char* what;
        MxSaveValue rotation;
        std::vector<std::string> used;
        const char* errorHas;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Where a case has two entries, the first is valid by itself. A loader that applied entries as
    // it read them would leave that sword in the barrel and fail the comparison with the earlier
    // game.
    const stCase cases[] = {
        {"rotation not a number", MxSaveValue(nan), {}, "rotation"},
        {"rotation infinite", MxSaveValue(std::numeric_limits<double>::infinity()), {}, "rotation"},
        {"rotation out of range", MxSaveValue(2.0e6), {}, "rotation"},
        {"rotation as a word", MxSaveValue("fast"), {}, "rotation"},
        {"rotation as a list", MxSaveValue(MxSaveValue::List{}), {}, "rotation"},
        {"four numbers", MxSaveValue(0.0), {"1,2,3,4,5", "1,2,3,4"}, "used sword"},
        {"six numbers", MxSaveValue(0.0), {"1,2,3,4,5,6"}, "used sword"},
        {"a word", MxSaveValue(0.0), {"red,2,3,4,5"}, "used sword"},
        {"a colour above 255", MxSaveValue(0.0), {"256,2,3,4,5"}, "used sword"},
        {"a negative colour", MxSaveValue(0.0), {"-1,2,3,4,5"}, "used sword"},
        {"a rack sword outside", MxSaveValue(0.0), {"1,2,3,24,5"}, "rack or hole"},
        {"a hole outside", MxSaveValue(0.0), {"1,2,3,4,24"}, "rack or hole"},
        {"a rack sword used twice", MxSaveValue(0.0), {"1,2,3,4,5", "1,2,3,4,6"}, "used twice"},
        {"a hole filled twice", MxSaveValue(0.0), {"1,2,3,4,5", "1,2,3,7,5"}, "filled twice"},
        {"an empty entry", MxSaveValue(0.0), {""}, "used sword"},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        MxPirateGame game = GameInPlay();
        // The copy is taken before the load, so it holds the state that a refusal has to preserve.
        const MxPirateGame before = game;
        MxSaveData data;
        data.Set("rotation", c.rotation);
        data.SetTextList("used_sword", c.used);
        std::string error;
        EXPECT_FALSE(game.Load(data, error));
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        EXPECT_TRUE(SameGame(game, before));
    }

    // The list itself damaged: not a list, an entry that is no text, more swords than holes.
    std::vector<std::pair<const char*, MxSaveValue>> lists = {
        {"a number", MxSaveValue(3LL)},
        {"a number entry", MxSaveValue(MxSaveValue::List{MxSaveValue(5LL)})},
        {"25 entries", MxSaveValue(MxSaveValue::List(25, MxSaveValue("1,2,3,4,5")))},
    };
    // No rotation is set here, so the list alone can cause the refusal. The error must name the
    // key used_sword, with its underscore, even for the 25 entries, which also repeat one sword
    // and one hole.
    for (const auto& [what, list] : lists)
    {
        SCOPED_TRACE(what);
        MxPirateGame game = GameInPlay();
        const MxPirateGame before = game;
        MxSaveData data;
        data.Set("used_sword", list);
        std::string error;
        EXPECT_FALSE(game.Load(data, error));
        EXPECT_NE(error.find("used_sword"), std::string::npos) << error;
        EXPECT_TRUE(SameGame(game, before));
    }
}

} // namespace
