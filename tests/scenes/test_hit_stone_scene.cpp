// Stone flicking as two people play it: aiming and flicking by touch, stones knocking each
// other off the table, the end of a shot, turns, taking a shot back, turning the table,
// obstacles, the winner and the draw, saved games and the screen.

#include "test_board_fixture.h"

#include "core/MxFactorySprite.h"
#include "hit_stone/MxHitStoneHistory.h"
#include "hit_stone/MxHitStoneRule.h"
#include "hit_stone/MxHitStoneScene.h"
#include "menus/MxMainScene.h"
#include "scene/MxComputerSearch.h"

#include "engine/render/Sprite.h"

#include <cmath>
#include <cstdio>

namespace mxtest {
namespace {

// Plays the stone-flicking game through a test driver: simulated touches, taps and frame steps go
// in, and node positions, opacities, message texts and the history count are read back. A typical
// test opens the scene, presses start, flicks a stone, runs frames until the scene reports no shot
// moving, and only then compares. Special positions are not played out but written as saved games
// and loaded through the load dialog. A second fixture limits the computer's search for the tests
// in which it plays. This point is the table's centre, and the offsets in the tests are measured
// from it.
const eng::Vec2 kCentre(512.0f, 300.0f);

// Helpers shared by the tests below. They find stones and obstacles by node name on every call, so
// a test reads the present state and does not hold on to positions unless it copies them first.
class HitStoneSceneTest : public BoardSceneTest
{
protected:
    // Opens the scene and returns the game node inside it. The node is looked up by name because
    // the running scene is a physics scene that contains it. The check is an EXPECT, since gtest's
    // ASSERT macros cannot be used in a function that returns a value. The pointer is good only
    // while the scene runs.
    MxHitStoneScene* RunHitStone()
    {
        m_driver->runScene(MxHitStoneScene::newScene());
        m_driver->frames(2);
        auto* scene = static_cast<MxHitStoneScene*>(m_driver->find("MxHitStoneScene"));
        EXPECT_TRUE(scene);
        return scene;
    }

    // Black and white stones are numbered 0 to 4 each. In the opening position black 2 lies at
    // (312, 300), 200 left of the centre.
    eng::Node* Stone(bool white, int i) const
    {
        return m_driver->find(std::string(white ? "WhiteStone_" : "BlackStone_") + std::to_string(i));
    }

    // Returns a copy, so a position taken before a shot can be compared with the one after it.
    eng::Vec2 StonePos(bool white, int i) const { return Stone(white, i)->getPosition(); }

    // Drag back from the stone's centre to `to` and let go there.
    void Flick(const eng::Vec2& from, const eng::Vec2& to)
    {
        // The stone leaves in the direction opposite to the drag: to shoot right, `to` must lie
        // left of `from`. A frame runs after each touch step, so the press, the drag and the
        // release reach the scene one after another.
        m_driver->press(from);
        m_driver->frames(1);
        m_driver->move(to);
        m_driver->frames(1);
        m_driver->release(to);
        m_driver->frames(1);
    }

    // Runs frames until the shot has ended (at most `seconds`).
    void WaitForRest(MxHitStoneScene* scene, float seconds = 15.0f)
    {
        // Steps of half a second, so 15 seconds means at most 30 rounds. The loop may also end by
        // running out of time, which it does not report; a test that depends on rest checks
        // IsShotMoving itself.
        for (float t = 0.0f; t < seconds && scene->IsShotMoving(); t += 0.5f)
            m_driver->advance(0.5f);
        // Runs in every case, also when nothing was moving, to give the effects after a shot time
        // to finish, such as the fading of a stone that was knocked off.
        m_driver->advance(0.6f);
    }

    // Builds the same name for writing a crafted save and for reading back one the game wrote, so
    // both sides must keep this prefix.
    std::string HsSlot(int slot) const
    {
        std::string file;
        MxSlotFile::MakeFileName("save_hitstone_slot", slot, file);
        return file;
    }

    // A saved game with the given stones (x, y per slot; off-table stones far right) and
    // `records` copies of that position as history.
    void WriteCrafted(int slot, const std::vector<eng::Vec2>& black, const std::vector<eng::Vec2>& white, int records,
                      int rotation = 0)
    {
        std::string curr;
        for (int i = 0; i < 5; ++i)
        {
            // Stones not given get x = 2000 or 2100, far beyond the right screen edge at 1024, so
            // they count as knocked off. The obstacles are all at x = 2200.
            const eng::Vec2 b = i < static_cast<int>(black.size()) ? black[i] : eng::Vec2(2000.0f, 50.0f + 50.0f * i);
            const eng::Vec2 w = i < static_cast<int>(white.size()) ? white[i] : eng::Vec2(2100.0f, 50.0f + 50.0f * i);
            char triple[128];
            // One group per index: black i, white i, then obstacle i. The fraction is cut off, so
            // a place such as 312.7 is written as 312.
            std::snprintf(triple, sizeof triple, "[%d,%d,0][%d,%d,0][2200,%d,0]", static_cast<int>(b.x),
                          static_cast<int>(b.y), static_cast<int>(w.x), static_cast<int>(w.y), 50 * i);
            curr += triple;
        }
        eng::ValueMap values;
        values["time"] = eng::Value(std::string("2026-1-1 0:0:0"));
        values["curr"] = eng::Value(curr);
        eng::ValueVector turns;
        // The number of records also decides who shoots: none means black, one means white, two
        // means black again. Each record equals the current position, so taking one back moves
        // nothing.
        for (int n = 0; n < records; ++n)
            turns.push_back(eng::Value(curr));
        values["turn"] = eng::Value(turns);
        values["rotation"] = eng::Value(rotation);
        values["barrier_count"] = eng::Value(0);
        values["barrier_type"] = eng::Value(0);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(MxSlotFile::Write(HsSlot(slot), values));
    }

    // A saved game with the fifteen bodies as given (black 0..4, white 0..4, obstacle slots 0..4;
    // absent ones parked far right) as the position and as every record.
    void WriteBodies(int slot, const std::vector<eng::Vec2>& bodies, const std::vector<std::vector<eng::Vec2>>& records,
                     int obstacles)
    {
        // Turns a flat list into the saved text. The list runs by kind, but the text runs by
        // index, so for i = 1 the entries 1, 6 and 11 are written one after another. A list
        // shorter than fifteen is filled up with places off the screen.
        auto text = [](const std::vector<eng::Vec2>& given) {
            std::string out;
            for (int i = 0; i < 5; ++i)
                for (int k : {i, 5 + i, 10 + i})
                {
                    const eng::Vec2 p = k < static_cast<int>(given.size()) ? given[k] : eng::Vec2(2000.0f + k, 50.0f);
                    out += "[" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ",0]";
                }
            return out;
        };
        eng::ValueMap values;
        values["time"] = eng::Value(std::string("2026-1-1 0:0:0"));
        values["curr"] = eng::Value(text(bodies));
        eng::ValueVector turns;
        // Unlike WriteCrafted, each record may differ from the current position, which lets a test
        // see what taking back a shot really restores.
        for (const std::vector<eng::Vec2>& record : records)
            turns.push_back(eng::Value(text(record)));
        values["turn"] = eng::Value(turns);
        values["rotation"] = eng::Value(0);
        values["barrier_count"] = eng::Value(obstacles);
        values["barrier_type"] = eng::Value(0);
        ASSERT_TRUE(MxSlotFile::Write(HsSlot(slot), values));
    }

    // The world holds exactly what is seen: every stone and obstacle at rest is either shown on
    // the table or hidden and parked beside the screen.
    void ExpectWorldAsSeen(const MxHitStoneScene* scene) const
    {
        // Collects 25 names: ten stones and five obstacle slots for each of three shapes. Shapes
        // that were not chosen are included on purpose, because they too must be hidden and
        // parked.
        std::vector<std::string> names;
        for (int i = 0; i < 5; ++i)
        {
            names.push_back("BlackStone_" + std::to_string(i));
            names.push_back("WhiteStone_" + std::to_string(i));
            for (int shape = 0; shape < 3; ++shape)
                names.push_back("Barrier_" + std::to_string(shape) + "_" + std::to_string(i));
        }
        for (const std::string& name : names)
        {
            const eng::Node* body = m_driver->find(name);
            ASSERT_TRUE(body) << name;
            // The same rule the game applies, with the table's present angle, so the check also
            // holds on a turned table. Call it only at rest: a stone still fading would be neither
            // fully shown nor hidden.
            const bool onTable = MxHitStoneRule::IsOnTable({body->getPosition().x, body->getPosition().y},
                                                           {kCentre.x, kCentre.y}, scene->GetTableRotation());
            if (onTable)
                EXPECT_EQ(body->getOpacity(), 255) << name << " stands on the table unseen";
            else
            {
                EXPECT_EQ(body->getOpacity(), 0) << name;
                EXPECT_GT(body->getPosition().x, 1024.0f) << name << " is parked beside the screen";
            }
        }
    }

    void LoadSlot(int slot)
    {
        // The load goes through the dialog, as a player would do it. The caption is padded to two
        // digits, so slot 7 is tapped as "SLOT 07".
        Tap("ButtonLoad");
        ASSERT_TRUE(IsDialogOpen());
        char caption[16];
        std::snprintf(caption, sizeof caption, "SLOT %02d", slot);
        Tap(caption);
        m_driver->frames(2);
    }

    // Fetches the sprite by its image name from the shared factory, so the test looks at the same
    // object the scene places and fades.
    eng::Sprite* Emblem(const char* name) const { return MxFactorySprite::GetInstance()->GetSprite(name); }

    // Compares each axis on its own. The default of 0.5 allows for small rounding; comparisons
    // with saved places pass 1.0, because whole numbers in a file can be off by almost one.
    static void ExpectNear(const eng::Vec2& a, const eng::Vec2& b, float tolerance = 0.5f)
    {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
    }
};

// Enters from the menu instead of through RunHitStone, so the menu entry itself is tested. The
// wait of 1.2 seconds lets the change of scenes finish before the game node is looked up.
TEST_F(HitStoneSceneTest, TheMainMenuEntryOpensTheGameInAZeroGravityWorld)
{
    m_driver->runScene(MxMainScene::newScene());
    m_driver->frames(2);
    ASSERT_TRUE(m_driver->tapNode("ID_GAME_STONE_HIT"));
    m_driver->advance(1.2f);
    ASSERT_TRUE(m_driver->find("MxHitStoneScene"));
    EXPECT_EQ(std::string(m_driver->getScene()->typeName()), "PhysicsScene");
    // Nothing drifts while waiting for the start.
    const eng::Vec2 before = StonePos(false, 0);
    // With gravity the stones would have moved clearly within a second, so the tolerance here is
    // only 0.01.
    m_driver->advance(1.0f);
    ExpectNear(StonePos(false, 0), before, 0.01f);
}

TEST_F(HitStoneSceneTest, TouchesWaitForTheStartAndTheStartShowsThePlayControls)
{
    MxHitStoneScene* scene = RunHitStone();
    EXPECT_FALSE(m_driver->findVisible("ID_CTRL_RESTART"));
    EXPECT_FALSE(m_driver->findVisible("RotationPlus"));
    EXPECT_TRUE(m_driver->findVisible("BarrierType"));
    // The same kind of drag that makes a shot later in the game. The half second afterwards would
    // show a stone that had been set moving despite the missing start.
    Flick(StonePos(false, 2), StonePos(false, 2) - eng::Vec2(100.0f, 0.0f));
    m_driver->advance(0.5f);
    EXPECT_EQ(scene->GetHistoryCount(), 0u);
    ExpectNear(StonePos(false, 2), kCentre + eng::Vec2(-200.0f, 0.0f));

    PressStart();
    EXPECT_FALSE(m_driver->findVisible("ID_CTRL_START"));
    EXPECT_TRUE(m_driver->findVisible("ID_CTRL_RESTART"));
    EXPECT_TRUE(m_driver->findVisible("RotationPlus"));
    EXPECT_TRUE(m_driver->findVisible("ID_CTRL_BACK"));
    EXPECT_FALSE(m_driver->findVisible("BarrierType"));
    // The button's caption is the translated word followed by "[+]", so the expected text is built
    // from the string table and holds in any language.
    EXPECT_EQ(m_driver->textOf("RotationPlus"), std::string(MxStringMgr::GetInstance()->GetString("ID_CTRL_ROTATION")) + "[+]");
}

TEST_F(HitStoneSceneTest, AFlickKnocksTheOtherStoneOffTheTableAndTheTurnPasses)
{
    MxHitStoneScene* scene = RunHitStone();
    PressStart();
    const eng::Vec2 black = StonePos(false, 2);
    const eng::Vec2 white = StonePos(true, 2);
    // Aim: the arrow sits on the stone, points along the shot and grows with the drag.
    m_driver->press(black);
    m_driver->frames(1);
    // Dragging 160 to the left aims to the right. The arrow's picture points up at rotation 0 and
    // turns clockwise, so a shot to the right reads 90 degrees.
    m_driver->move(black - eng::Vec2(160.0f, 0.0f));
    m_driver->frames(1);
    const eng::Node* arrow = m_driver->find("AimArrow");
    EXPECT_EQ(arrow->getOpacity(), 255);
    EXPECT_NEAR(arrow->getScale(), 2.5f, 0.01f);
    EXPECT_NEAR(arrow->getRotation(), 90.0f, 0.01f);
    // A drag of 160 gives scale 2.5 and one of 400 gives only 3.0, so a longer drag than the cap
    // allows adds no strength.
    m_driver->move(black - eng::Vec2(400.0f, 0.0f));
    m_driver->frames(1);
    EXPECT_NEAR(arrow->getScale(), 3.0f, 0.01f) << "the strength is capped";
    // Goes back to 160 before letting go, so the shot is made with the uncapped strength measured
    // above.
    m_driver->move(black - eng::Vec2(160.0f, 0.0f));
    m_driver->release(black - eng::Vec2(160.0f, 0.0f));
    m_driver->frames(1);
    EXPECT_EQ(arrow->getOpacity(), 0);
    EXPECT_TRUE(scene->IsShotMoving());
    // The record is added when the stone is let go, not when it comes to rest. It holds the
    // position before the shot, which is what taking back needs.
    EXPECT_EQ(scene->GetHistoryCount(), 1u);
    EXPECT_FALSE(m_driver->findVisible("RotationPlus")) << "no turning while stones move";

    // The stone hits the white one: a star flashes where they meet and the white stone flies.
    bool flashed = false;
    // The flash is short, so it is looked for after every single frame. Ten star sprites are
    // checked, since the test does not know which one the scene picks.
    for (int f = 0; f < 60 && !flashed; ++f)
    {
        m_driver->frames(1);
        for (int i = 0; i < 10; ++i)
            flashed = flashed || m_driver->find("StarFlash_" + std::to_string(i))->getOpacity() > 0;
    }
    EXPECT_TRUE(flashed);
    EXPECT_GT(StonePos(true, 2).x, white.x + 5.0f);

    // Taking back or turning while the stones move is refused.
    Tap("ID_CTRL_BACK");
    EXPECT_EQ(m_driver->textOf("SystemMessage"), MxStringMgr::GetInstance()->GetString("ID_DISABLE_MOVING"));
    EXPECT_EQ(scene->GetHistoryCount(), 1u);

    WaitForRest(scene);
    EXPECT_FALSE(scene->IsShotMoving());
    // Knocked off the table: faded out and parked off screen.
    EXPECT_EQ(Stone(true, 2)->getOpacity(), 0);
    EXPECT_GT(StonePos(true, 2).x, 1024.0f);
    EXPECT_FALSE(scene->IsGameOver());
    EXPECT_TRUE(m_driver->findVisible("RotationPlus"));
    EXPECT_EQ(m_driver->textOf("SystemMessage"), MxStringMgr::GetInstance()->GetString("ID_TURN_IS_WHITE"));

    // White's turn now: a black stone is locked, a white one can be flicked.
    const eng::Vec2 otherBlack = StonePos(false, 0);
    // It is white's turn, so this must add no record. The lock picture and its sound tell the
    // player why nothing happened.
    Flick(otherBlack, otherBlack - eng::Vec2(0.0f, 80.0f));
    EXPECT_EQ(scene->GetHistoryCount(), 1u);
    EXPECT_EQ(MxFactorySprite::GetInstance()->GetSprite("locked.png")->getOpacity() > 0, true);
    EXPECT_GE(PlayedCount("sound/lock.wav"), 1);
    const eng::Vec2 white0 = StonePos(true, 0);
    // Dragging down by 40 sends the stone up, because y grows upwards on this screen.
    Flick(white0, white0 - eng::Vec2(0.0f, 40.0f));
    EXPECT_TRUE(scene->IsShotMoving());
    EXPECT_EQ(scene->GetHistoryCount(), 2u);
    WaitForRest(scene);
    EXPECT_GT(StonePos(true, 0).y, white0.y + 50.0f) << "flicked upwards";
    EXPECT_EQ(m_driver->textOf("SystemMessage"), MxStringMgr::GetInstance()->GetString("ID_TURN_IS_BLACK"));
}

TEST_F(HitStoneSceneTest, TakingBackAShotRestoresThePositionsAndTheTurn)
{
    MxHitStoneScene* scene = RunHitStone();
    PressStart();
    const eng::Vec2 black = StonePos(false, 2);
    const eng::Vec2 white = StonePos(true, 2);
    Flick(black, black - eng::Vec2(160.0f, 0.0f));
    WaitForRest(scene);
    // Makes sure the stone really went off the table; otherwise the restore below would prove
    // little.
    ASSERT_EQ(Stone(true, 2)->getOpacity(), 0);

    Tap("ID_CTRL_BACK");
    // Taking back removes the only record, and with none left it is black's turn again.
    EXPECT_EQ(scene->GetHistoryCount(), 0u);
    ExpectNear(StonePos(false, 2), black);
    ExpectNear(StonePos(true, 2), white);
    EXPECT_EQ(Stone(true, 2)->getOpacity(), 255);
    EXPECT_EQ(m_driver->textOf("SystemMessage"), MxStringMgr::GetInstance()->GetString("ID_TURN_IS_BLACK"));
    EXPECT_TRUE(m_driver->findVisible("RotationPlus")) << "the first shooter may turn the table again";
    // Nothing more to take back.
    Tap("ID_CTRL_BACK");
    EXPECT_EQ(scene->GetHistoryCount(), 0u);
    // The restored stones stay put.
    m_driver->advance(1.0f);
    ExpectNear(StonePos(true, 2), white);
}

TEST_F(HitStoneSceneTest, TurningTheTableTurnsTheBodiesAndDecidesWhatIsOnIt)
{
    MxHitStoneScene* scene = RunHitStone();
    PressStart();
    const eng::Vec2 black0 = StonePos(false, 0);
    Tap("RotationPlus");
    EXPECT_FLOAT_EQ(scene->GetTableRotation(), 10.0f);
    // Clockwise on screen by 10 degrees about the centre.
    const float a = -0.17453292f;
    const eng::Vec2 d = black0 - kCentre;
    ExpectNear(StonePos(false, 0), kCentre + eng::Vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)), 0.05f);
    EXPECT_NEAR(Stone(false, 0)->getRotation(), 10.0f, 0.01f);
    Tap("RotationMinus");
    Tap("RotationMinus");
    // From 10 two steps back pass 0 and give 350, not -10: the angle is kept within one full turn.
    EXPECT_FLOAT_EQ(scene->GetTableRotation(), 350.0f);
    EXPECT_EQ(scene->GetHistoryCount(), 0u) << "turning is not a shot";

    // A corner of the unturned square is off the table turned by 40 degrees: a loaded stone
    // there stays hidden and is parked by the next frame.
    WriteCrafted(6, {eng::Vec2(790.0f, 570.0f), eng::Vec2(312.0f, 300.0f)}, {eng::Vec2(712.0f, 300.0f)}, 1, 40);
    LoadSlot(6);
    EXPECT_FLOAT_EQ(scene->GetTableRotation(), 40.0f) << "the saved angle";
    EXPECT_EQ(Stone(false, 1)->getOpacity(), 255);
    // Hiding comes with the load, but the parking needs a frame to run, so the position is checked
    // only after this.
    m_driver->frames(2);
    EXPECT_EQ(Stone(false, 0)->getOpacity(), 0);
    EXPECT_GT(StonePos(false, 0).x, 1024.0f);
    // The same place on the unturned table is on it.
    WriteCrafted(6, {eng::Vec2(790.0f, 570.0f), eng::Vec2(312.0f, 300.0f)}, {eng::Vec2(712.0f, 300.0f)}, 1, 0);
    LoadSlot(6);
    m_driver->frames(2);
    EXPECT_EQ(Stone(false, 0)->getOpacity(), 255);
    ExpectNear(StonePos(false, 0), eng::Vec2(790.0f, 570.0f));
}

TEST_F(HitStoneSceneTest, ObstaclesStandOnTheCentreLineAsChosen)
{
    MxHitStoneScene* scene = RunHitStone();
    // Triangle, two obstacles: even counts move the places up by 50.
    Tap("BarrierType");
    Tap("BarrierCount");
    Tap("BarrierCount");
    EXPECT_EQ(scene->GetRule().GetBarrierType(), 1);
    EXPECT_EQ(scene->GetRule().GetBarrierCount(), 2);
    PressStart();
    // Places are 100 apart on the vertical line through the centre. For two obstacles the shift of
    // 50 gives y = 350 and y = 250, so they stand evenly about the middle.
    ExpectNear(m_driver->find("Barrier_1_0")->getPosition(), kCentre + eng::Vec2(0.0f, 50.0f));
    ExpectNear(m_driver->find("Barrier_1_1")->getPosition(), kCentre + eng::Vec2(0.0f, -50.0f));
    EXPECT_EQ(m_driver->find("Barrier_1_0")->getOpacity(), 255);
    EXPECT_EQ(m_driver->find("Barrier_1_2")->getOpacity(), 0);
    EXPECT_GT(m_driver->find("Barrier_1_2")->getPosition().x, 1024.0f);
    EXPECT_EQ(m_driver->find("Barrier_0_0")->getOpacity(), 0);

    // A stone flicked into an obstacle pushes it.
    const eng::Vec2 black = StonePos(false, 3); // (312, 400) -> towards (512, 350)
    const eng::Vec2 target = kCentre + eng::Vec2(0.0f, 50.0f);
    // The way to the target is (200, -50), and 0.4 of it is (80, -20). The drag therefore ends at
    // (232, 420), and the stone leaves along the line to the obstacle.
    Flick(black, black - (target - black) * 0.4f);
    WaitForRest(scene);
    const eng::Vec2 moved = m_driver->find("Barrier_1_0")->getPosition();
    EXPECT_GT(std::fabs(moved.x - target.x) + std::fabs(moved.y - target.y), 5.0f);

    // Restart keeps the choice and offers it again; random count and shape are drawn at the start.
    Tap("ID_CTRL_RESTART");
    m_driver->frames(2);
    EXPECT_TRUE(m_driver->findVisible("BarrierType"));
    EXPECT_EQ(m_driver->find("Barrier_1_0")->getOpacity(), 0);
    ExpectNear(StonePos(false, 3), black);
    for (int i = 0; i < 3; ++i)
        Tap("BarrierType"); // -> random
    for (int i = 0; i < 4; ++i)
        Tap("BarrierCount"); // -> random
    PressStart();
    // Read after the start, when a random choice has become a real shape and number. The checks
    // accept any draw within the limits, so the test does not depend on luck.
    const int shape = scene->GetRule().GetBarrierType();
    const int count = scene->GetRule().GetBarrierCount();
    EXPECT_GE(shape, 0);
    EXPECT_LE(shape, 2);
    EXPECT_GE(count, 0);
    EXPECT_LE(count, 5);
    int shown = 0;
    // Each comparison adds 1 or 0, so `shown` counts the fully visible slots of the drawn shape.
    for (int i = 0; i < 5; ++i)
        shown += m_driver->find("Barrier_" + std::to_string(shape) + "_" + std::to_string(i))->getOpacity() == 255;
    EXPECT_EQ(shown, count);
}

TEST_F(HitStoneSceneTest, KnockingOutTheLastStoneWinsAndADoubleKnockOutDraws)
{
    MxHitStoneScene* scene = RunHitStone();
    PressStart();
    // Black 2 against white's last stone: white is knocked off and black wins.
    WriteCrafted(4, {eng::Vec2(312.0f, 300.0f), eng::Vec2(312.0f, 100.0f)}, {eng::Vec2(712.0f, 300.0f)}, 0);
    LoadSlot(4);
    EXPECT_EQ(scene->GetHistoryCount(), 0u);
    EXPECT_FALSE(scene->IsGameOver());
    Flick(StonePos(false, 0), StonePos(false, 0) - eng::Vec2(190.0f, 0.0f));
    WaitForRest(scene);
    EXPECT_TRUE(scene->IsGameOver());
    EXPECT_GE(PlayedCount("sound/win.mp3"), 1);
    ExpectNear(Emblem("black_emblem_east.png")->getPosition(), kCentre);
    EXPECT_EQ(Emblem("black_emblem_east.png")->getOpacity(), 255);
    EXPECT_EQ(Emblem("white_emblem_east.png")->getOpacity(), 0);
    // Game over: touches are ignored and the table no longer turns.
    Flick(StonePos(false, 1), StonePos(false, 1) - eng::Vec2(0.0f, 50.0f));
    EXPECT_FALSE(scene->IsShotMoving());
    EXPECT_FALSE(m_driver->findVisible("RotationPlus"));
    // Called directly because the button is hidden: the handler itself must refuse, not just the
    // button.
    scene->DoRotationPlus();
    EXPECT_FLOAT_EQ(scene->GetTableRotation(), 0.0f);
    // The win picture keeps blinking.
    m_driver->advance(3.5f);
    EXPECT_GT(MxFactorySprite::GetInstance()->GetSprite("win.png")->getOpacity(), 0);

    // Taking the winning shot back brings play back.
    Tap("ID_CTRL_BACK");
    EXPECT_FALSE(scene->IsGameOver());
    EXPECT_EQ(Stone(true, 0)->getOpacity(), 255);
    EXPECT_EQ(MxFactorySprite::GetInstance()->GetSprite("win.png")->getOpacity(), 0);

    // Neither side has a stone on the table: a draw, emblems side by side.
    WriteCrafted(5, {}, {}, 1);
    LoadSlot(5);
    EXPECT_TRUE(scene->IsGameOver());
    // The emblems need a moment to reach their places, so the half second and a bit must pass
    // before they are compared.
    m_driver->advance(0.6f);
    ExpectNear(Emblem("black_emblem_east.png")->getPosition(), kCentre - eng::Vec2(50.0f, 0.0f));
    ExpectNear(Emblem("white_emblem_east.png")->getPosition(), kCentre + eng::Vec2(50.0f, 0.0f));
    // Only white on the table: white wins; the loaded finished game shows its win picture and
    // takes no shot.
    WriteCrafted(5, {}, {eng::Vec2(712.0f, 300.0f)}, 2);
    LoadSlot(5);
    m_driver->advance(0.6f);
    EXPECT_TRUE(scene->IsGameOver());
    EXPECT_EQ(scene->GetPhase(), MxGameScene::ePhase::PHASE_GAME_OVER);
    ExpectNear(Emblem("white_emblem_east.png")->getPosition(), kCentre);
    m_driver->advance(0.6f);
    EXPECT_GT(MxFactorySprite::GetInstance()->GetSprite("win.png")->getOpacity(), 100);
    Flick(StonePos(true, 0), StonePos(true, 0) - eng::Vec2(60.0f, 0.0f));
    EXPECT_FALSE(scene->IsShotMoving());
    EXPECT_EQ(scene->GetHistoryCount(), 2u);
}

TEST_F(HitStoneSceneTest, AnObstacleTakenBackIsSeenAgainAndUnusedSlotsLeaveTheTable)
{
    MxHitStoneScene* scene = RunHitStone();
    PressStart();
    const eng::Vec2 black(312.0f, 300.0f);
    const eng::Vec2 white(712.0f, 300.0f);
    const eng::Vec2 middle(512.0f, 300.0f);
    // One obstacle, knocked off by the last shot: parked now, in the middle in the record. The
    // file also puts slots beyond the count on the table.
    std::vector<eng::Vec2> now(15, eng::Vec2(2000.0f, 50.0f));
    now[0] = black;
    now[5] = white;
    now[11] = eng::Vec2(512.0f, 150.0f);
    now[12] = eng::Vec2(512.0f, 450.0f);
    // Copied after the stones and extra slots are set, so the record differs from the current
    // position only in obstacle 0.
    std::vector<eng::Vec2> before = now;
    before[10] = middle;
    // With a saved count of 1 only slot 0 is in use. Slots 1 and 2 have places on the table in
    // both texts and must still be parked, after the load and after taking back.
    WriteBodies(7, now, {before}, 1);
    LoadSlot(7);
    m_driver->frames(2);
    ExpectWorldAsSeen(scene);
    EXPECT_GT(m_driver->find("Barrier_0_1")->getPosition().x, 1024.0f) << "beyond the saved count";

    Tap("ID_CTRL_BACK");
    m_driver->frames(2);
    ExpectNear(m_driver->find("Barrier_0_0")->getPosition(), middle);
    // The second check matters most: the obstacle was hidden after the load, so bringing back its
    // body without its picture would leave something stones hit but nobody sees.
    ExpectWorldAsSeen(scene);
}

TEST_F(HitStoneSceneTest, SavingAndLoadingKeepTheGame)
{
    MxHitStoneScene* scene = RunHitStone();
    Tap("BarrierCount"); // one circular obstacle
    PressStart();
    const eng::Vec2 black = StonePos(false, 4);
    Flick(black, black - eng::Vec2(40.0f, 0.0f));
    WaitForRest(scene);
    // Turning after the shot makes the saved angle differ from 0 and the saved place differ from
    // the one in the record.
    Tap("RotationPlus");
    const eng::Vec2 moved = StonePos(false, 4);
    const eng::Vec2 white1 = StonePos(true, 1);
    SaveToSlot(2);
    EXPECT_EQ(m_driver->textOf("SystemMessage").find("2") != std::string::npos, true);

    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(HsSlot(2), values));
    for (const char* key : {"time", "curr", "turn", "rotation", "barrier_count", "barrier_type"})
        EXPECT_TRUE(values.count(key)) << key;
    EXPECT_EQ(values["turn"].asValueVector().size(), 1u);
    EXPECT_EQ(values["rotation"].asInt(), 10);
    EXPECT_EQ(values["barrier_count"].asInt(), 1);
    // Reads the text back with the game's own parser. Black stones come first in the parsed
    // positions, so index 4 is black 4, and the comparison is made on whole numbers.
    const MxHitStoneHistory::stElement curr = MxHitStoneHistory::GetElementFromString(values["curr"].asString().c_str());
    EXPECT_EQ(static_cast<int>(curr.positions[4].x), static_cast<int>(moved.x));

    // Returns to a fresh game first, so the checks after the load cannot pass on what was left on
    // the table.
    Tap("ID_CTRL_RESTART");
    m_driver->frames(2);
    LoadSlot(2);
    EXPECT_EQ(scene->GetHistoryCount(), 1u);
    EXPECT_FLOAT_EQ(scene->GetTableRotation(), 10.0f);
    ExpectNear(StonePos(false, 4), moved, 1.0f);
    ExpectNear(StonePos(true, 1), white1, 1.0f);
    EXPECT_EQ(m_driver->find("Barrier_0_0")->getOpacity(), 255);
    EXPECT_FALSE(m_driver->findVisible("ID_CTRL_START"));
    EXPECT_FALSE(m_driver->findVisible("BarrierCount"));
    EXPECT_EQ(m_driver->textOf("SystemMessage").find("2") != std::string::npos, true);
    // White is to shoot after one record; taking it back restores the saved history's record.
    const eng::Vec2 white0 = StonePos(true, 0);
    Flick(white0, white0 - eng::Vec2(0.0f, 30.0f));
    EXPECT_EQ(scene->GetHistoryCount(), 2u);
    WaitForRest(scene);
    // Two steps: the first takes back white's new shot, the second the one that came from the
    // file.
    Tap("ID_CTRL_BACK");
    Tap("ID_CTRL_BACK");
    EXPECT_EQ(scene->GetHistoryCount(), 0u);
    // The record was made before the table was turned, so the stone returns to `black` itself and
    // not to its turned place.
    ExpectNear(StonePos(false, 4), black, 1.0f);

    // A missing slot changes nothing.
    LoadSlot(17);
    EXPECT_EQ(scene->GetHistoryCount(), 0u);
}

TEST_F(HitStoneSceneTest, SavingWhileStonesMoveResumesAtRest)
{
    MxHitStoneScene* scene = RunHitStone();
    PressStart();
    const eng::Vec2 black = StonePos(false, 2);
    Flick(black, black - eng::Vec2(160.0f, 0.0f));
    m_driver->advance(0.2f);
    // The test means something only if the save happens during the shot, so it stops here if the
    // stones are already at rest.
    ASSERT_TRUE(scene->IsShotMoving());
    SaveToSlot(3);
    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(HsSlot(3), values));
    const MxHitStoneHistory::stElement saved = MxHitStoneHistory::GetElementFromString(values["curr"].asString().c_str());
    const eng::Vec2 during(saved.positions[2].x, saved.positions[2].y);
    EXPECT_GT(during.x, black.x + 20.0f) << "saved on the way";
    // Lets the running shot end elsewhere first, so that finding the stone at `during` can only
    // come from the load.
    WaitForRest(scene);
    LoadSlot(3);
    // A save keeps places but no speeds. The loaded shot counts as made, with its one record, and
    // the stones lie where they were caught.
    EXPECT_FALSE(scene->IsShotMoving());
    EXPECT_EQ(scene->GetHistoryCount(), 1u);
    ExpectNear(StonePos(false, 2), during, 1.0f);
    m_driver->advance(1.0f);
    ExpectNear(StonePos(false, 2), during, 1.0f);
}

TEST_F(HitStoneSceneTest, LeavingMidShotFreezesTheTableAndReleasesTheSheet)
{
    MxHitStoneScene* scene = RunHitStone();
    PressStart();
    const eng::Vec2 black = StonePos(false, 2);
    Flick(black, black - eng::Vec2(160.0f, 0.0f));
    m_driver->key(eng::KeyCode::Back);
    m_driver->frames(1);
    ASSERT_TRUE(IsBoxOpen());
    Tap("Ok");
    EXPECT_TRUE(scene->IsLeaving());
    // Copied now, because the scene is gone once the time below has passed and the pointer must
    // not be used after that.
    const size_t records = scene->GetHistoryCount();
    m_driver->advance(1.5f);
    EXPECT_FALSE(m_driver->find("MxHitStoneScene"));
    EXPECT_EQ(records, 1u);
    // The picture sheet is held in a shared cache, so it would stay loaded after the scene unless
    // leaving drops it.
    EXPECT_FALSE(eng::SpriteFrameCache::instance().isSpriteFramesWithFileLoaded("hit_stone.plist"));
}

// Same helpers with a limit on the computer's search, so its turn fits within the frame limits
// these tests wait for.
class HitStoneComputerTest : public HitStoneSceneTest
{
protected:
    void SetUp() override
    {
        HitStoneSceneTest::SetUp();
        MxComputerSearch::SetTestCap(20, 2);
    }
    void TearDown() override
    {
        HitStoneSceneTest::TearDown();
        // The limit is static and outlives the test, so it goes back to zero here; otherwise tests
        // run later would inherit it.
        MxComputerSearch::SetTestCap(0, 0);
    }
};

TEST_F(HitStoneComputerTest, TheComputerDrawsItsArrowThenFlicksAndTheTurnComesBack)
{
    MxHitStoneScene* scene = RunHitStone();
    Tap("ComputerSeat1"); // white: the computer at easy
    PressStart();
    // A weak shot of 20, so black's move hardly disturbs the table and the computer's turn comes
    // soon.
    Flick(StonePos(false, 0), StonePos(false, 0) - eng::Vec2(20.0f, 0.0f));
    // Single frames instead of WaitForRest: its extra 0.6 seconds would run into the computer's
    // turn and could skip the moment when the arrow shows.
    for (int f = 0; f < 900 && scene->IsShotMoving(); ++f)
        m_driver->frames(1);
    ASSERT_FALSE(scene->IsShotMoving());
    // White's places before the computer acts. They show later that thinking and aiming moved no
    // stone, and which stone the arrow stands on.
    std::vector<eng::Vec2> whites;
    for (int i = 0; i < 5; ++i)
        whites.push_back(StonePos(true, i));

    // While it is the computer's turn the table does not turn under its aim.
    EXPECT_FALSE(m_driver->findVisible("RotationPlus"));
    // As after the end of a game, the handler is called past its hidden button, because a turn now
    // would spoil the shot being planned.
    scene->DoRotationPlus();
    EXPECT_FLOAT_EQ(scene->GetTableRotation(), 0.0f);
    const eng::Node* thinking = m_driver->find("ComputerThinking");
    ASSERT_TRUE(thinking);
    // The table's left edge is 300 left of the centre, at 512 - 300 = 212.
    EXPECT_LT(thinking->getBoundingBox().maxX(), 212.0f) << "the thinking sign stays off the table";
    const eng::Node* arrow = m_driver->find("AimArrow");
    for (int f = 0; f < 90 && arrow->getOpacity() != 255; ++f)
        m_driver->frames(1);
    ASSERT_EQ(arrow->getOpacity(), 255) << "the computer shows its aim";
    EXPECT_EQ(scene->GetHistoryCount(), 1u) << "before the stone goes";
    // Stays -1 unless the arrow stands within half a unit of a white stone's centre.
    int aimed = -1;
    for (int i = 0; i < 5; ++i)
    {
        ExpectNear(StonePos(true, i), whites[i]);
        if ((arrow->getPosition() - whites[i]).length() < 0.5f)
            aimed = i;
    }
    EXPECT_GE(aimed, 0) << "the arrow stands on a white stone";
    // The aim is shown only briefly: within this half second the stone goes, its record is added
    // and the arrow disappears.
    m_driver->advance(0.5f);
    EXPECT_EQ(scene->GetHistoryCount(), 2u);
    EXPECT_TRUE(scene->IsShotMoving());
    EXPECT_EQ(arrow->getOpacity(), 0);
    for (int f = 0; f < 900 && scene->IsShotMoving(); ++f)
        m_driver->frames(1);
    // One more frame after rest, so the scene can hand the turn back to the person.
    m_driver->frames(1);
    EXPECT_EQ(scene->GetPhase(), MxGameScene::ePhase::PHASE_PERSON);
    EXPECT_TRUE(m_driver->findVisible("RotationPlus"));
}

TEST_F(HitStoneComputerTest, UndoAndRestartDropTheComputersAimedFlick)
{
    MxHitStoneScene* scene = RunHitStone();
    Tap("ComputerSeat1");
    PressStart();
    const eng::Node* arrow = m_driver->find("AimArrow");
    const eng::Vec2 white2 = StonePos(true, 2);
    // Plays a weak black shot and stops at the moment when the computer shows its aim but has not
    // flicked yet. The ASSERT leaves only this lambda, so a test goes on after a failure here.
    auto personShotThenAim = [&] {
        Flick(StonePos(false, 0), StonePos(false, 0) - eng::Vec2(20.0f, 0.0f));
        for (int f = 0; f < 900 && scene->IsShotMoving(); ++f)
            m_driver->frames(1);
        for (int f = 0; f < 90 && arrow->getOpacity() != 255; ++f)
            m_driver->frames(1);
        ASSERT_EQ(arrow->getOpacity(), 255);
    };
    personShotThenAim();
    Tap("ID_CTRL_BACK");
    EXPECT_EQ(arrow->getOpacity(), 0);
    // Twice the half second within which an aimed flick goes off in the test above, so one that
    // was still pending would show up in the history.
    m_driver->advance(1.0f);
    EXPECT_EQ(scene->GetHistoryCount(), 0u) << "the person's shot went back and the computer's never came";
    ExpectNear(StonePos(true, 2), white2);
    EXPECT_FALSE(scene->IsShotMoving());

    // Repeats the set-up after the undo, which also shows that the computer takes its turn again
    // normally.
    personShotThenAim();
    Tap("ID_CTRL_RESTART");
    EXPECT_EQ(arrow->getOpacity(), 0);
    m_driver->advance(1.0f);
    EXPECT_EQ(scene->GetHistoryCount(), 0u);
    EXPECT_FALSE(scene->IsShotMoving());
}

TEST_F(HitStoneComputerTest, TheComputerPlaysBothSidesAndAnUndoAtTheStartKeepsItsTurn)
{
    MxHitStoneScene* scene = RunHitStone();
    Tap("ComputerSeat0");
    Tap("ComputerSeat1");
    PressStart();
    // Nothing to take back yet: black's computer turn goes on.
    Tap("ID_CTRL_BACK");
    // Ends as soon as the second record appears, which is when white lets go and not when its
    // stone rests. The limit is 1800 frames.
    for (int f = 0; f < 60 * 30 && scene->GetHistoryCount() < 2; ++f)
        m_driver->frames(1);
    EXPECT_EQ(scene->GetHistoryCount(), 2u) << "black and white each flicked";
}

TEST_F(HitStoneSceneTest, ScreenshotOfAGameInProgress)
{
    Start(true);
    MxHitStoneScene* scene = RunHitStone();
    Tap("BarrierType");
    Tap("BarrierCount");
    Tap("BarrierCount");
    Tap("BarrierCount");
    // Works out to (115, 300), left of the table's edge at 212.
    const eng::Vec2 shield(kCentre.x - 397.0f, kCentre.y);
    auto shieldCentre = [this, &shield] {
        m_driver->frames(1);
        const eng::Image image = m_driver->readPixels();
        // Rows of the image run from the top, while y on the screen runs from the bottom, hence
        // the flip. Without a renderer the image is empty, and a default colour is returned so the
        // test can go on.
        return image.empty() ? eng::Color4B() : image.pixel(static_cast<int>(shield.x), image.height - 1 - static_cast<int>(shield.y));
    };
    // Taken before the start, to have the shield without an emblem to compare with.
    const eng::Color4B bare = shieldCentre();
    PressStart();
    // From the start on, black's emblem stands on the shield.
    const eng::Color4B first = shieldCentre();
    if (m_driver->hasRenderer())
    {
        // Adds up the differences of the three colour channels; more than 60 in total counts as a
        // changed picture. The casts to int in the message print numbers instead of characters.
        EXPECT_GT(std::abs(first.r - bare.r) + std::abs(first.g - bare.g) + std::abs(first.b - bare.b), 60)
            << int(bare.r) << "," << int(bare.g) << "," << int(bare.b) << " -> " << int(first.r) << "," << int(first.g)
            << "," << int(first.b);
    }
    const eng::Vec2 black = StonePos(false, 1);
    Flick(black, black - eng::Vec2(120.0f, 30.0f));
    WaitForRest(scene);
    const eng::Vec2 white = StonePos(true, 3);
    m_driver->press(white);
    m_driver->frames(1);
    // White drags up and to the right, so its stone goes down and to the left, towards the table.
    m_driver->move(white + eng::Vec2(90.0f, 40.0f));
    m_driver->release(white + eng::Vec2(90.0f, 40.0f));
    // Long enough for the stone to be on its way, short enough to catch the shot in the picture.
    m_driver->advance(0.35f);
    const std::string path = Screenshot("hit_stone_game.png");
    if (m_driver->hasRenderer())
    {
        EXPECT_FALSE(path.empty());
    }
}

} // namespace
} // namespace mxtest
