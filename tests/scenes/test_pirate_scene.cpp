// The pirate barrel as the players use it: swords taken from the racks and pushed into the
// barrel's holes by touches, the turn buttons, the secret hole and the pirate's leap, restart,
// saved games, the way back to the main menu, muting and the screen.

#include "test_board_fixture.h"

#include "scene/MxSceneChange.h"
#include "pirate/MxPirateHoles.h"
#include "pirate/MxPirateScene.h"

#include "engine/render3d/Model.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>


namespace mxtest {
namespace {

// Rest positions of the two models. The leap and the to-main tests measure from them: with the
// question open the pirate sits 1000 lower, at (512, -800), and at the end of the leap he lies at
// (212, 100).
const eng::Vec2 kPirateHome(512.0f, 200.0f);
const eng::Vec2 kBarrelHome(512.0f, 60.0f);
// Holes facing the players at the barrel's rest: ring place 3 looks straight at them.
const int kFrontUpper = 6, kFrontLower = 7, kRightUpper = 4;
// Present only while a game is under way: the first sword writes it and the end of the game
// removes it.
const char kAutosave[] = "save_pirate_autosave.xml";

// The helpers play through taps and read the result from node names. A sword is
// "RackSword_<sword>" in the rack and "PlacedSword_<hole>" in the barrel, so a null lookup is how
// a test learns that a sword has moved or never arrived.
class PirateSceneTest : public BoardSceneTest
{
protected:
    void TearDown() override
    {
        // The random manager is a singleton that outlives the test, so a seed source left by
        // ForceLosingHole would fix the draws of whatever runs next in the process.
        MxRandomMgr::GetInstance()->SetSeedSource({});
        BoardSceneTest::TearDown();
    }

    // Builds a new scene each time and replaces the running one, so a pointer from an earlier call
    // must not be used after a second call. The static_cast does not check the type; a missing
    // node still comes back as null.
    MxPirateScene* RunPirate()
    {
        m_driver->runScene(MxPirateScene::newScene());
        m_driver->frames(2);
        return static_cast<MxPirateScene*>(m_driver->find("MxPirateScene"));
    }

    // Every draw gives the same numbers from here on; the next losing hole drawn is `hole`.
    static void ForceLosingHole(int hole)
    {
        // Tries seeds from 1 until the first draw under a constant seed gives the wanted hole,
        // then leaves that seed source installed. Call it before the scene draws, so before
        // RunPirate or a restart. Loading a saved game shuffles the free holes instead, so the
        // hole forced here does not carry over to a load.
        MxRandomMgr* random = MxRandomMgr::GetInstance();
        for (uint32_t seed = 1; seed < 100000; ++seed)
        {
            // The seed is captured by value, because the source goes on being called after this
            // loop has returned.
            random->SetSeedSource([seed] { return seed; });
            if (random->GetValueUnder(0, MxPirateHoles::kHoleCount) == hole)
                return;
        }
        // FAIL only leaves this helper; the calling test is marked failed but runs on.
        FAIL() << "no seed draws hole " << hole;
    }

    // Where a hole's hit box centre is on the screen for the barrel's current turn.
    static eng::Vec2 HoleOnScreen(int hole, float turn)
    {
        // Takes the centre of the hit box at the given turn through the projection matrix to clip
        // space. The same box data decides the hit, so a tap here follows the barrel as it turns.
        const eng::Vec3 c = MxPirateHoles::GetHitBox(hole, turn).center();
        const glm::vec4 clip = eng::Director::instance().getProjection() * glm::vec4(c.x, c.y, c.z, 1.0f);
        const eng::Vec2 origin = eng::Director::instance().getVisibleOrigin();
        const eng::Size size = eng::Director::instance().getVisibleSize();
        // Dividing by w gives -1 to 1 across the view, which is mapped to the visible rectangle:
        // -1 is the left or bottom edge, 0 the middle, 1 the right or top edge.
        return eng::Vec2(origin.x + (clip.x / clip.w + 1.0f) * 0.5f * size.width,
                         origin.y + (clip.y / clip.w + 1.0f) * 0.5f * size.height);
    }

    // Even swords hang in the rack starting at x 732, odd ones in the rack starting at x 42, and
    // swords 2n and 2n + 1 share place n. Each rack has rows of six places, 50 apart, with 200
    // between rows. Sword 5 is place 2, at (142, 270); sword 23 is place 11, at (292, 470).
    static eng::Vec2 RackPoint(int sword)
    {
        const int place = sword / 2;
        const float x = (sword % 2 == 0 ? 732.0f : 42.0f) + 50.0f * (place % 6);
        return eng::Vec2(x, 250.0f + 200.0f * (place / 6) + 20.0f);
    }

    // Only chooses the sword; it stays in the rack until PushInto. After the game is over the tap
    // chooses nothing.
    void TakeSword(int sword)
    {
        m_driver->tap(RackPoint(sword));
        m_driver->frames(1);
    }

    // Aims with the barrel's present rotation. A hole on the far side can lie behind a nearer one
    // on the same ray, and the nearer one then gets the sword, so bring such a hole round with
    // TurnToFront first. With no sword chosen, the highest-numbered one left in the rack is used.
    void PushInto(MxPirateScene* scene, int hole)
    {
        m_driver->tap(HoleOnScreen(hole, scene->GetBarrelRotation()));
        m_driver->frames(1);
    }

    // Holds a turn button for a number of frames.
    void HoldTurn(const char* button, int frames)
    {
        eng::Node* node = m_driver->find(std::string(button));
        ASSERT_NE(node, nullptr);
        // The node's position is relative to its parent, while the driver presses at world
        // coordinates.
        const eng::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        m_driver->press(at);
        m_driver->frames(frames);
        m_driver->release(at);
        m_driver->frames(1);
    }

    // Holds the turn button until the hole's ring place faces the players.
    void TurnToFront(MxPirateScene* scene, int hole)
    {
        // Ring places are 30 degrees apart and place 3 faces the players at rotation 0. Holes 6
        // and 7 give 30 * 3 - 90 = 0, holes 8 and 9 give 30, holes 0 and 1 give -90.
        const float target = 30.0f * (hole / 2) - 90.0f;
        // Brings the way still to turn into 0 to 360, since only the button that increases the
        // rotation is used. From rotation 20 to target -90 the difference is -110, which becomes
        // 250; a difference of 30 becomes 390 and then 30 again.
        const float delta = std::fmod(std::fmod(target - scene->GetBarrelRotation(), 360.0f) + 360.0f, 360.0f);
        // The barrel turns about one degree a frame, so the degrees serve as the frame count.
        // Within two degrees of the target on either side it stays put; without the upper limit, a
        // barrel one degree too far would go almost the whole way round.
        if (delta >= 2.0f && delta <= 358.0f)
            HoldTurn("ButtonInsert", static_cast<int>(delta));
    }

    // Gives null both when no node has the name and when the node is not a model.
    eng::Model* Model(const std::string& name) const { return dynamic_cast<eng::Model*>(m_driver->find(name)); }
    eng::Model* Rack(int sword) const { return Model("RackSword_" + std::to_string(sword)); }
    eng::Model* Placed(int hole) const { return Model("PlacedSword_" + std::to_string(hole)); }

    // Counts by looking up each name, so it shows what is really in the scene and not what the
    // game's own lists say.
    int RackCount() const
    {
        int count = 0;
        for (int s = 0; s < MxPirateScene::kSwordCount; ++s)
            count += Rack(s) ? 1 : 0;
        return count;
    }

    int PlacedCount() const
    {
        int count = 0;
        for (int h = 0; h < MxPirateHoles::kHoleCount; ++h)
            count += Placed(h) ? 1 : 0;
        return count;
    }

    eng::Button* SaveButton() const { return dynamic_cast<eng::Button*>(m_driver->find("ButtonSave")); }

    std::string PirateSlot(int slot) const
    {
        std::string file;
        MxSlotFile::MakeFileName("save_pirate_slot", slot, file);
        return file;
    }

    // Serves both the save and the load dialog, as both list the same captions. A failed ASSERT in
    // here ends only this helper, not the calling test.
    void ChooseSlot(const char* button, int slot)
    {
        Tap(std::string(button));
        ASSERT_TRUE(IsDialogOpen());
        char caption[16];
        // Two digits with a leading zero, so slot 3 is looked for as "SLOT 03".
        std::snprintf(caption, sizeof caption, "SLOT %02d", slot);
        Tap(caption);
        m_driver->frames(2);
    }
};

TEST_F(PirateSceneTest, BuildsTheBarrelRacksPirateAndControls)
{
    MxPirateScene* scene = RunPirate();
    ASSERT_NE(scene, nullptr);
    for (const char* path : {"ButtonInsert", "ButtonDelete", "ButtonSave",
                             "ButtonLoad", "ButtonRule", "ButtonMute",
                             "ButtonToMain", "ButtonRestart"})
        EXPECT_NE(m_driver->findVisible(path), nullptr) << path;
    EXPECT_EQ(m_driver->find("ButtonInsert")->getPosition(), eng::Vec2(712.0f, 70.0f));
    EXPECT_EQ(m_driver->find("ButtonDelete")->getPosition(), eng::Vec2(312.0f, 70.0f));

    eng::Model* barrel = Model("Barrel");
    eng::Model* pirate = Model("Pirate");
    ASSERT_NE(barrel, nullptr);
    ASSERT_NE(pirate, nullptr);
    EXPECT_EQ(barrel->getPosition(), kBarrelHome);
    EXPECT_EQ(barrel->getRotation3D(), eng::Vec3(-90.0f, 0.0f, 0.0f));
    EXPECT_EQ(pirate->getPosition(), kPirateHome);
    EXPECT_TRUE(pirate->isClipPlaying());
    EXPECT_EQ(RackCount(), 24);
    EXPECT_EQ(PlacedCount(), 0);
    for (int h = 0; h < MxPirateHoles::kHoleCount; ++h)
        EXPECT_NE(Model("HoleMarker_" + std::to_string(h)), nullptr) << h;
    // Both swords of a rack place start in that place's colour.
    EXPECT_EQ(Rack(4)->getColor(), Rack(5)->getColor());
    EXPECT_EQ(Rack(4)->getColor(), eng::Color3B(255, 127, 39));
    EXPECT_FALSE(m_driver->findVisible("MuteIndicator"));
    EXPECT_EQ(m_driver->textOf("Clock"), "2026-01-01 00:00:00");

    // The colour wheel: 36 sectors of 10 degrees, some of them blinking every second.
    auto sectorsOff = [this] {
        // Compares each sector with the one opposite. A pair that differs is counted from both
        // ends, so the result is even and "at least 5" below means three pairs or more.
        int off = 0;
        for (int i = 0; i < MxPirateScene::kColorCount; ++i)
        {
            const eng::Node* sector = m_driver->find("Sector_" + std::to_string(i));
            const eng::Node* twin = m_driver->find("Sector_" + std::to_string((i + 18) % 36));
            off += sector && twin && sector->getColor() != twin->getColor() ? 1 : 0;
        }
        return off;
    };
    EXPECT_EQ(sectorsOff(), 0) << "sector i and i + 18 share a colour";
    // Ten degrees for each sector: 9 * 10 = 90.
    EXPECT_FLOAT_EQ(m_driver->find("Sector_9")->getRotation(), 90.0f);
    m_driver->advance(1.5f);
    EXPECT_GE(sectorsOff(), 5);
}

TEST_F(PirateSceneTest, SwordFromTheRackGoesIntoTheTouchedHoleOnce)
{
    // Hole 20 is not used in this test, so none of the pushes can end the game.
    ForceLosingHole(20);
    MxPirateScene* scene = RunPirate();

    TakeSword(5);
    EXPECT_EQ(scene->GetSelectedSword(), 5);
    // The chosen sword is drawn larger, 13 against 10; sword 4 shares its place and must keep its
    // size.
    EXPECT_FLOAT_EQ(Rack(5)->getScale(), 13.0f);
    EXPECT_FLOAT_EQ(Rack(4)->getScale(), 10.0f);
    const eng::Color3B colour = Rack(5)->getColor();

    // The ray through the front hole also crosses the box of the hole behind it (18): the
    // nearer one takes the sword.
    PushInto(scene, kFrontUpper);
    EXPECT_EQ(Rack(5), nullptr);
    ASSERT_NE(Placed(kFrontUpper), nullptr);
    EXPECT_EQ(Placed(18), nullptr);
    // The tag packs both numbers as sword * 100 + hole, here 506. Holes stay below 100, so the two
    // can be told apart again.
    EXPECT_EQ(Placed(kFrontUpper)->getTag(), 5 * 100 + kFrontUpper);
    EXPECT_EQ(Placed(kFrontUpper)->getColor(), colour);
    EXPECT_EQ(Placed(kFrontUpper)->getParent(), Model("Barrel"));
    EXPECT_EQ(Placed(kFrontUpper)->getPosition3D(), Model("HoleMarker_6")->getPosition3D());
    EXPECT_EQ(scene->GetSelectedSword(), -1);
    EXPECT_EQ(PlayedCount("sound/whick.mp3"), 1);
    EXPECT_FALSE(scene->IsGameOver());

    // The filled hole takes no other sword.
    TakeSword(9);
    // The refusal leaves sword 9 chosen as well as in the rack; the tag 907 checked further down
    // depends on that.
    PushInto(scene, kFrontUpper);
    EXPECT_NE(Rack(9), nullptr);
    EXPECT_EQ(RackCount(), 23);
    EXPECT_EQ(scene->GetUsedHoles(), std::vector<int>{kFrontUpper});

    // A touch outside every rack keeps the selection; a touch that misses the barrel does nothing.
    m_driver->tap(eng::Vec2(512.0f, 560.0f));
    m_driver->frames(1);
    EXPECT_EQ(scene->GetSelectedSword(), 9);
    EXPECT_EQ(RackCount(), 23);

    // Into the lower ring, then with no sword chosen the highest-numbered one left is taken.
    PushInto(scene, kFrontLower);
    EXPECT_EQ(Placed(kFrontLower)->getTag(), 9 * 100 + kFrontLower);
    PushInto(scene, kRightUpper);
    ASSERT_NE(Placed(kRightUpper), nullptr);
    EXPECT_EQ(Placed(kRightUpper)->getTag(), 23 * 100 + kRightUpper);
    EXPECT_EQ(Rack(23), nullptr);
    // The list keeps the order in which the holes were filled, not the order of their numbers.
    EXPECT_EQ(scene->GetUsedHoles(), (std::vector<int>{kFrontUpper, kFrontLower, kRightUpper}));

    // After the hit clip the pirate is back in an idle loop.
    m_driver->advance(4.0f);
    EXPECT_TRUE(Model("Pirate")->isClipPlaying());
    EXPECT_EQ(Model("Pirate")->getPosition(), kPirateHome);
}

TEST_F(PirateSceneTest, TurnButtonsSpinBarrelAndPirateAndMoveTheHoles)
{
    ForceLosingHole(20);
    MxPirateScene* scene = RunPirate();
    // Worked out for rotation 0 and kept, so that the tap at the end hits the same spot of the
    // screen after the barrel has turned.
    const eng::Vec2 front = HoleOnScreen(kFrontUpper, 0.0f);

    HoldTurn("ButtonInsert", 30);
    const float turned = scene->GetBarrelRotation();
    EXPECT_NEAR(turned, 30.0f, 2.0f);
    EXPECT_FLOAT_EQ(Model("Pirate")->getRotation3D().y, turned);
    EXPECT_EQ(scene->GetBarrelTurn(), 0);
    m_driver->frames(10);
    EXPECT_FLOAT_EQ(scene->GetBarrelRotation(), turned) << "letting go stops the turn";

    HoldTurn("ButtonDelete", 10);
    const float back = scene->GetBarrelRotation();
    EXPECT_NEAR(back, turned - 10.0f, 2.0f);
    HoldTurn("ButtonInsert", 10);
    // Two more holds have each added their own error of a frame or so, hence the wider tolerance.
    EXPECT_NEAR(scene->GetBarrelRotation(), 30.0f, 3.0f);
    EXPECT_FLOAT_EQ(Model("Pirate")->getRotation3D().y, scene->GetBarrelRotation());

    // The same point on the screen now reaches the next ring place round.
    m_driver->tap(front);
    m_driver->frames(1);
    EXPECT_EQ(Placed(kFrontUpper), nullptr);
    // At about 30 degrees place 4 faces the players, since 30 * 4 - 90 = 30, and its upper hole is
    // number 8.
    EXPECT_NE(Placed(8), nullptr);
}

TEST_F(PirateSceneTest, SecretHoleMakesThePirateLeapAndEndsTheGame)
{
    ForceLosingHole(kFrontLower);
    MxPirateScene* scene = RunPirate();
    EXPECT_FALSE(MxSlotFile::IsExist(kAutosave)) << "an empty barrel is no game to keep";
    PushInto(scene, kFrontUpper);
    EXPECT_FALSE(scene->IsGameOver());
    EXPECT_TRUE(MxSlotFile::IsExist(kAutosave));
    // Lets the pirate's reaction to the first sword finish before the leap is timed.
    m_driver->advance(3.5f);

    const float turn = scene->GetBarrelRotation();
    // Drops the sound of the first, harmless push; the count of zero for it below is about the
    // losing push alone.
    m_driver->clearRecords();
    PushInto(scene, kFrontLower);
    ASSERT_TRUE(scene->IsGameOver());
    EXPECT_FALSE(MxSlotFile::IsExist(kAutosave)) << "the finished game is not offered again";
    EXPECT_NE(Placed(kFrontLower), nullptr) << "the sword stays in the secret hole";
    EXPECT_EQ(PlayedCount("sound/throw.mp3"), 1);
    EXPECT_EQ(PlayedCount("sound/die.mp3"), 1);
    EXPECT_EQ(PlayedCount("sound/whick.mp3"), 0);
    EXPECT_FALSE(SaveButton()->isEnabled());
    EXPECT_EQ(SaveButton()->getOpacity(), 180);

    // Up and out, over to the left, down beside the barrel.
    eng::Model* pirate = Model("Pirate");
    // The checks follow one timeline from the push: high above the barrel at 0.5 s, turned and
    // applauded by 0.7 s, on the floor by 2.2 s.
    m_driver->advance(0.5f);
    EXPECT_GT(pirate->getPositionY(), kPirateHome.y + 600.0f);
    m_driver->advance(0.2f);
    EXPECT_EQ(pirate->getRotation3D(), eng::Vec3(0.0f, 25.0f, 0.0f));
    EXPECT_EQ(PlayedCount("sound/clap.mp3"), 1);
    m_driver->advance(1.5f);
    EXPECT_NEAR(pirate->getPositionX(), kPirateHome.x - 300.0f, 0.5f);
    EXPECT_NEAR(pirate->getPositionY(), kPirateHome.y - 100.0f, 0.5f);
    EXPECT_EQ(pirate->getClip()->getName(), "death");

    // Nothing more on the barrel: no sword goes in, the turn buttons and save do nothing.
    const size_t used = scene->GetUsedHoles().size();
    // Tries each kind of input in turn against the sword count and rotation noted before, since an
    // ignored tap shows only as something that stays the same.
    TakeSword(3);
    EXPECT_EQ(scene->GetSelectedSword(), -1);
    PushInto(scene, 8);
    EXPECT_EQ(scene->GetUsedHoles().size(), used);
    HoldTurn("ButtonDelete", 20);
    EXPECT_FLOAT_EQ(scene->GetBarrelRotation(), turn);
    Tap("ButtonSave");
    EXPECT_FALSE(IsDialogOpen());
    // Loading still works.
    Tap("ButtonLoad");
    EXPECT_TRUE(IsDialogOpen());
}

TEST_F(PirateSceneTest, RestartPutsTheSwordsBackAndDrawsANewHole)
{
    ForceLosingHole(kFrontUpper);
    MxPirateScene* scene = RunPirate();
    TakeSword(0);
    PushInto(scene, kFrontLower);
    // No sword is chosen here, so 23 goes in, and it is 23 whose colour is checked after the
    // restart.
    PushInto(scene, kFrontUpper);
    ASSERT_TRUE(scene->IsGameOver());
    m_driver->advance(2.5f);

    // Must come before the restart, because the restart draws the new hole.
    ForceLosingHole(kRightUpper);
    Tap("ButtonRestart");
    EXPECT_FALSE(scene->IsGameOver());
    EXPECT_EQ(RackCount(), 24);
    EXPECT_EQ(PlacedCount(), 0);
    EXPECT_TRUE(scene->GetUsedHoles().empty());
    EXPECT_TRUE(SaveButton()->isEnabled());
    EXPECT_EQ(SaveButton()->getOpacity(), 255);
    // A re-made sword takes the colour of its own index; the others keep theirs.
    EXPECT_EQ(Rack(23)->getColor(), eng::Color3B(0, 162, 232));
    EXPECT_EQ(Rack(22)->getColor(), eng::Color3B(255, 174, 201));
    eng::Model* pirate = Model("Pirate");
    EXPECT_EQ(pirate->getPosition(), kPirateHome);
    EXPECT_EQ(pirate->getRotation3D(), eng::Vec3());
    EXPECT_EQ(Model("Barrel")->getRotation3D(), eng::Vec3(-90.0f, 0.0f, 0.0f));
    // Longer than the whole leap, so movement left over from the lost game would show.
    m_driver->advance(3.0f);
    EXPECT_EQ(pirate->getPosition(), kPirateHome) << "the old leap does not go on";

    // The old secret hole is an ordinary one now; the new one ends the game.
    PushInto(scene, kFrontUpper);
    EXPECT_FALSE(scene->IsGameOver());
    PushInto(scene, kRightUpper);
    EXPECT_TRUE(scene->IsGameOver());
}

TEST_F(PirateSceneTest, SavedGameComesBackWithItsSwordsAndTurn)
{
    ForceLosingHole(20);
    MxPirateScene* scene = RunPirate();
    TakeSword(5);
    PushInto(scene, kFrontUpper);
    HoldTurn("ButtonInsert", 20);
    const float turn = scene->GetBarrelRotation();
    PushInto(scene, kFrontLower);
    // Hole 9 is in place 4, which faces the players at 30 degrees; at about 20 it is near enough
    // to the front to be hit.
    PushInto(scene, 9);
    ASSERT_EQ(PlacedCount(), 3);
    const eng::Color3B colour5 = Placed(kFrontUpper)->getColor();

    // The dialog hides the models; saving brings them back.
    Tap("ButtonSave");
    ASSERT_TRUE(IsDialogOpen());
    EXPECT_EQ(Model("Pirate")->getOpacity(), 0);
    EXPECT_EQ(Model("Barrel")->getOpacity(), 0);
    EXPECT_EQ(Rack(0)->getOpacity(), 0);
    Tap("SLOT 03");
    m_driver->frames(2);
    EXPECT_FALSE(IsDialogOpen());
    EXPECT_EQ(Model("Pirate")->getOpacity(), 255);
    EXPECT_EQ(Placed(9)->getOpacity(), 255);

    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(PirateSlot(3), values));
    EXPECT_EQ(values["time"].asString(), "2026-01-01 00:00:00");
    EXPECT_NEAR(values["rotation"].asFloat(), turn, 1e-4);
    const eng::ValueVector& used = values["used_sword"].asValueVector();
    ASSERT_EQ(used.size(), 3u);
    // Each entry is red, green, blue, sword, hole. The first is the chosen sword 5 in hole 6; the
    // other two pushes had no sword chosen and took 23 and then 22.
    EXPECT_EQ(used[0].asString(), "255,127,39,5,6");
    EXPECT_EQ(used[1].asString(), "255,174,201,23,7");
    EXPECT_EQ(used[2].asString(), "255,174,201,22,9");
    // The secret hole is not stored, so each load has to draw one afresh.
    EXPECT_EQ(values.count("losing_hole"), 0u);

    // Another game, then the saved one back.
    Tap("ButtonRestart");
    PushInto(scene, 10);
    // Loading a slot with no file changes nothing.
    ChooseSlot("ButtonLoad", 7);
    EXPECT_EQ(scene->GetUsedHoles(), std::vector<int>{10});

    // The losing hole comes from shuffling the holes the saved game left free.
    std::vector<int> free;
    // The holes must be listed in ascending order, as the result of the shuffle depends on the
    // order it starts from.
    for (int h = 0; h < MxPirateHoles::kHoleCount; ++h)
        if (h != kFrontUpper && h != kFrontLower && h != 9)
            free.push_back(h);
    // The constant seed of ForceLosingHole is still installed, so this shuffle and the one made
    // during the load give the same order. Its first entry is therefore the hole the loaded game
    // will draw.
    MxRandomMgr::GetInstance()->Shuffle(free);
    const int losing = free.front();

    ChooseSlot("ButtonLoad", 3);
    EXPECT_EQ(scene->GetUsedHoles(), (std::vector<int>{kFrontUpper, kFrontLower, 9}));
    EXPECT_EQ(PlacedCount(), 3);
    EXPECT_EQ(Placed(10), nullptr);
    EXPECT_EQ(Placed(kFrontUpper)->getColor(), colour5);
    EXPECT_EQ(Placed(kFrontUpper)->getTag(), 506);
    EXPECT_EQ(Placed(9)->getTag(), 2209);
    EXPECT_EQ(RackCount(), 21);
    EXPECT_EQ(Rack(5), nullptr);
    EXPECT_EQ(Rack(23), nullptr);
    EXPECT_NEAR(scene->GetBarrelRotation(), turn, 1e-4);
    EXPECT_NEAR(Model("Pirate")->getRotation3D().y, turn, 1e-4);
    EXPECT_EQ(Model("Barrel")->getOpacity(), 255);

    // Push swords into the free holes one by one, turning the barrel round to face each: only
    // the drawn one ends the game.
    std::vector<int> round = free;
    // Sorting by ring place keeps the turns between pushes short; the two holes of one place may
    // come in either order.
    std::sort(round.begin(), round.end(), [](int a, int b) { return a / 2 < b / 2; });
    // The losing hole is moved to the end so that every other free hole is tried before it. With
    // the three loaded swords and 21 free holes, the last push fills the 24th.
    round.erase(std::find(round.begin(), round.end(), losing));
    round.push_back(losing);
    for (int hole : round)
    {
        TurnToFront(scene, hole);
        PushInto(scene, hole);
        if (hole != losing)
        {
            ASSERT_FALSE(scene->IsGameOver()) << hole;
        }
    }
    EXPECT_EQ(scene->GetUsedHoles().size(), 24u);
    EXPECT_TRUE(scene->IsGameOver()) << "the 24th sword at the latest finds the secret hole";
}

TEST_F(PirateSceneTest, AGameLeftWithSwordsInTheBarrelIsContinuedByTheNextScene)
{
    ForceLosingHole(20);
    MxPirateScene* scene = RunPirate();
    PushInto(scene, kFrontUpper);
    ASSERT_NE(Placed(kFrontUpper), nullptr);
    // The first scene is replaced without its game being finished, so its autosave is still there
    // for the new scene to offer.
    scene = RunPirate();
    ASSERT_NE(m_driver->findVisible("ContinueBox"), nullptr);
    EXPECT_EQ(Model("Barrel")->getOpacity(), 0) << "the models stay out of the question's way";
    ASSERT_TRUE(AnswerContinue(*m_driver, true));
    EXPECT_EQ(Model("Barrel")->getOpacity(), 255);
    EXPECT_NE(Placed(kFrontUpper), nullptr);
    EXPECT_EQ(scene->GetGame().GetPlacedSwords().size(), 1u);
    EXPECT_EQ(RackCount(), MxPirateScene::kSwordCount - 1);
}

TEST_F(PirateSceneTest, DamagedSavedGameIsRefusedWholeAndTheGameInPlayKept)
{
    ForceLosingHole(20);
    MxPirateScene* scene = RunPirate();
    // Sets up a state that can be recognised: sword 3 in hole 6 (tag 306), 23 swords in the rack
    // and a turn other than 0. Every refused file below must leave all of it as it is.
    TakeSword(3);
    PushInto(scene, kFrontUpper);
    HoldTurn("ButtonInsert", 12);
    const float turn = scene->GetBarrelRotation();

    struct stCase
    {
        const char* what;
        // A Value and not a float, so that one case can put text where the number belongs.
        eng::Value rotation;
        eng::ValueVector used;
    };
    // Where a bad entry follows a good one, the load must not have applied the good one before
    // reaching the bad: in the first case, sword 4 would already be in hole 5. The last case has a
    // good sword list, so only the rotation can cause the refusal.
    const stCase cases[] = {
        {"a sword with four numbers", eng::Value(0.0f), {eng::Value("1,2,3,4,5"), eng::Value("1,2,3,4")}},
        {"a rack sword outside the racks", eng::Value(0.0f), {eng::Value("1,2,3,99,5")}},
        {"a hole outside the barrel", eng::Value(0.0f), {eng::Value("1,2,3,7,30")}},
        {"one hole filled twice", eng::Value(0.0f), {eng::Value("9,9,9,6,5"), eng::Value("1,2,3,8,5")}},
        {"one rack sword used twice", eng::Value(0.0f), {eng::Value("9,9,9,6,5"), eng::Value("1,2,3,6,7")}},
        {"a rotation that is no number", eng::Value("fast"), {eng::Value("1,2,3,4,5")}},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        eng::ValueMap values;
        values["time"] = eng::Value("x");
        values["rotation"] = c.rotation;
        values["used_sword"] = eng::Value(c.used);
        ASSERT_TRUE(MxSlotFile::Write(PirateSlot(4), values));
        ChooseSlot("ButtonLoad", 4);
        EXPECT_FALSE(IsDialogOpen());
        EXPECT_EQ(scene->GetUsedHoles(), std::vector<int>{kFrontUpper});
        EXPECT_EQ(PlacedCount(), 1);
        EXPECT_EQ(RackCount(), 23);
        EXPECT_EQ(Placed(kFrontUpper)->getTag(), 306);
        EXPECT_FLOAT_EQ(scene->GetBarrelRotation(), turn);
        EXPECT_FLOAT_EQ(Model("Barrel")->getRotation3D().y, turn);
        EXPECT_EQ(Model("Barrel")->getOpacity(), 255) << "the models come back after the dialog";
    }

    // The same file made whole loads.
    eng::ValueMap values;
    // This file has no "time" entry, and loads without it.
    values["rotation"] = eng::Value(-45.5f);
    values["used_sword"] = eng::Value(eng::ValueVector{eng::Value("1,2,3,4,5"), eng::Value("1,2,3,8,6")});
    ASSERT_TRUE(MxSlotFile::Write(PirateSlot(4), values));
    ChooseSlot("ButtonLoad", 4);
    EXPECT_EQ(scene->GetUsedHoles(), (std::vector<int>{5, 6}));
    EXPECT_EQ(Placed(5)->getColor(), eng::Color3B(1, 2, 3));
    EXPECT_EQ(Placed(6)->getTag(), 806);
    // Two of the 24 swords are in the barrel; sword 3 from the replaced game is back in its rack.
    EXPECT_EQ(RackCount(), 22);
    EXPECT_FLOAT_EQ(scene->GetBarrelRotation(), -45.5f);
    EXPECT_FLOAT_EQ(Model("Pirate")->getRotation3D().y, -45.5f);
}

TEST_F(PirateSceneTest, ToMainAsksFirstAndMovesTheModelsAside)
{
    ForceLosingHole(20);
    MxPirateScene* scene = RunPirate();
    ASSERT_NE(scene, nullptr);
    // The first pass asks through the button, the second through the Back key; both must open the
    // same question and put the models back after "No".
    for (int viaKey = 0; viaKey < 2; ++viaKey)
    {
        if (viaKey)
            m_driver->key(eng::KeyCode::Back);
        else
            Tap("ButtonToMain");
        m_driver->frames(1);
        ASSERT_TRUE(IsBoxOpen());
        EXPECT_EQ(Model("Pirate")->getPosition(), kPirateHome - eng::Vec2(0.0f, 1000.0f));
        EXPECT_EQ(Model("Barrel")->getPosition(), kBarrelHome - eng::Vec2(0.0f, 1000.0f));
        Tap("No");
        EXPECT_FALSE(IsBoxOpen());
        EXPECT_EQ(Model("Pirate")->getPosition(), kPirateHome);
        EXPECT_EQ(Model("Barrel")->getPosition(), kBarrelHome);
    }
    Tap("ButtonToMain");
    // Holding a reference keeps the model readable even if the leaving scene lets go of it.
    eng::Ptr<eng::Node> pirate(Model("Pirate"));
    Tap("Ok");
    m_driver->frames(2);
    EXPECT_EQ(pirate->getOpacity(), 0) << "the models fade with the leaving scene";
    m_driver->advance(1.5f);
    EXPECT_EQ(m_driver->find("MxPirateScene"), nullptr);
    EXPECT_NE(m_driver->find("MxMainScene"), nullptr);
}

TEST_F(PirateSceneTest, OpensFromTheMainMenu)
{
    m_driver->runScene(MxSceneChange::NewMainScene());
    m_driver->frames(2);
    ASSERT_NE(m_driver->find("MxMainScene"), nullptr);
    ASSERT_TRUE(m_driver->tapNode("ID_GAME_PIRATE"));
    m_driver->advance(1.5f);
    auto* scene = dynamic_cast<MxPirateScene*>(m_driver->find("MxPirateScene"));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(m_driver->find("MxMainScene"), nullptr);
    EXPECT_EQ(Model("Pirate")->getOpacity(), 255);
    // The losing hole is not forced here. The count is 1 either way, since a sword also stays in
    // the secret hole.
    PushInto(scene, kFrontUpper);
    EXPECT_EQ(scene->GetUsedHoles().size(), 1u);
}

TEST_F(PirateSceneTest, MutedSceneStaysSilentAndRuleTextToggles)
{
    ForceLosingHole(20);
    MxPirateScene* scene = RunPirate();
    Tap("ButtonMute");
    EXPECT_TRUE(scene->IsMuted());
    EXPECT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 0.0f);
    m_driver->clearRecords();
    PushInto(scene, kFrontUpper);
    // Shows that the sword really went in; otherwise the silence checked next would prove nothing.
    EXPECT_EQ(scene->GetUsedHoles().size(), 1u);
    EXPECT_TRUE(m_driver->getPlayedEffects().empty());
    Tap("ButtonMute");
    EXPECT_FALSE(scene->IsMuted());
    EXPECT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 1.0f);
    // Muting and unmuting must leave the player's stored volume at its full value.
    EXPECT_FLOAT_EQ(MxOption::GetInstance()->GetSoundVolume(), 1.0f);

    Tap("ButtonRule");
    // Long enough for the text to fade in or out completely. The node stays in the scene when
    // hidden, so its opacity is what tells.
    m_driver->advance(1.1f);
    EXPECT_EQ(m_driver->find("RuleText")->getOpacity(), 255);
    EXPECT_NE(m_driver->textOf("RuleText").find("PIRATE BARREL"), std::string::npos);
    Tap("ButtonRule");
    m_driver->advance(1.1f);
    EXPECT_EQ(m_driver->find("RuleText")->getOpacity(), 0);
}

TEST_F(PirateSceneTest, ScreenshotsOfPlayAndOfTheLeap)
{
    // SetUp has started the driver without a renderer; this starts it again with one.
    Start(true);
    if (!m_driver->hasRenderer())
        GTEST_SKIP() << m_driver->getWindowError();
    // Pictures of this test go to a folder of its own, apart from other tests running at once.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mx_pirate_shots_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Saves the picture for people to look at and returns the pixels for the probes. The two
    // frames make sure the latest state has been drawn, and they also move the leap on a little.
    auto shoot = [this, &folder](const char* name) {
        m_driver->frames(2);
        const std::string path = (folder / name).string();
        EXPECT_TRUE(m_driver->screenshot(path)) << path;
        return m_driver->readPixels();
    };

    ForceLosingHole(kFrontLower);
    MxPirateScene* scene = RunPirate();
    // Sword 2 is the red one probed below. The next two pushes have no sword chosen and take 23
    // and 22, and sword 7 stays chosen for the losing push.
    TakeSword(2);
    PushInto(scene, kFrontUpper);
    PushInto(scene, 8);
    PushInto(scene, 5);
    TakeSword(7);
    m_driver->advance(0.5f);
    const eng::Image play = shoot("pirate_play.png");
    ASSERT_FALSE(play.empty());

    PushInto(scene, kFrontLower);
    ASSERT_TRUE(scene->IsGameOver());
    // Just out of the barrel, on his way up.
    m_driver->advance(0.03f);
    const eng::Image leap = shoot("pirate_leap.png");
    // Together with the frames before it, this outlasts the leap, so the pirate is lying still.
    m_driver->advance(2.2f);
    const eng::Image landed = shoot("pirate_landed.png");
    ASSERT_FALSE(landed.empty());

    // Probes, in screen rows from the top: the red sword of rack 2 in the front upper hole, the
    // front lower hole empty and then holding the yellow sword of rack 7, the pirate's face
    // above the barrel and then on the floor left of it.
    auto distance = [](const eng::Color4B& c, int r, int g, int b) {
        // Sum of the differences of the three channels, from 0 to 765. A pixel of (220, 40, 50)
        // against (237, 28, 36) gives 17 + 12 + 14 = 43, inside the limit of 90.
        return std::abs(c.r - r) + std::abs(c.g - g) + std::abs(c.b - b);
    };
    const eng::Color4B upperSword = play.pixel(512, 333);
    EXPECT_LT(distance(upperSword, 237, 28, 36), 90) << int(upperSword.r) << "," << int(upperSword.g);
    const eng::Color4B emptyHole = play.pixel(512, 478);
    EXPECT_LT(emptyHole.r + emptyHole.g + emptyHole.b, 60) << "the front lower hole is still empty";
    const eng::Color4B lowerSword = landed.pixel(512, 478);
    EXPECT_GT(lowerSword.r, 50);
    EXPECT_GT(lowerSword.g, 45);
    EXPECT_LT(lowerSword.b, 20) << "a yellow sword, in the barrel's shade";
    const int skinR = 220, skinG = 167, skinB = 129;
    EXPECT_LT(distance(play.pixel(512, 221), skinR, skinG, skinB), 60) << "his face above the rim";
    EXPECT_GT(distance(landed.pixel(512, 221), skinR, skinG, skinB), 150) << "gone from the barrel";
    // The same spot is probed before and after, so that a floor that merely resembled skin could
    // not pass for the pirate.
    EXPECT_GT(distance(play.pixel(130, 354), skinR, skinG, skinB), 150) << "the floor, before";
    EXPECT_LT(distance(landed.pixel(130, 354), skinR, skinG, skinB), 120) << "and him lying on it";
    // Just out of the barrel he is still near where he stood, not yet on the floor.
    EXPECT_GT(distance(leap.pixel(130, 354), skinR, skinG, skinB), 150);
    // Reached when no ASSERT has ended the test early; after such a failure the pictures stay in
    // the folder.
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace mxtest
