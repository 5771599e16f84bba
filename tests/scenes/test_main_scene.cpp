// The main menu, used the way a person uses it: menus, game entries, dice, keys, the fit
// switch, the developer box and the online test against a small local server.

#include "core/MxAppDelegate.h"
#include "core/MxGameRegistry.h"
#include "core/MxMisc.h"
#include "core/MxOnlineConfig.h"
#include "core/MxOption.h"
#include "core/MxRandomMgr.h"
#include "core/MxSceneRegistry.h"
#include "core/MxStringMgr.h"
#include "menus/MxGameMenuGrid.h"
#include "menus/MxMainScene.h"
#include "scene/MxFocusFrame.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/NotificationCenter.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Layer.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Transitions.h"
#include "engine/testing/NodeQuery.h"
#include "engine/testing/TestDriver.h"
#include "engine/ui/Menu.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace eng;

namespace {

// In the default 1024 by 600 window a design position can be passed to the driver as it stands, so
// this point serves both as a place to press and as the centre that resting dice are measured
// from.
const Vec2 kDiceCentre(232.0f, 230.0f); // the dice area's centre at the design resolution
// The games of the collection in the order the menu has always shown them.
const char* const kGameIds[16] = {
    "ID_GAME_KOR",         "ID_GAME_USA",      "ID_GAME_REVERSI",  "ID_GAME_DIAMOND",
    "ID_GAME_BADUK",       "ID_GAME_BULL",     "ID_GAME_RUN_MAN",  "ID_GAME_PUZZLE_INCREASE",
    "ID_GAME_SNAKE_DICE",  "ID_GAME_CHECKER",  "ID_GAME_STONE_HIT", "ID_GAME_FIVE",
    "ID_GAME_MARBLE_LAND", "ID_GAME_ROULETTE", "ID_GAME_PIRATE",   "ID_GAME_PUZZLE_CALCULATE",
};

// Counts exact matches in one of the driver's records, so a test can tell a sound played once from
// one played twice or not at all.
int Count(const std::vector<std::string>& list, const std::string& item)
{
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

std::string MakeTempFolder()
{
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string. If it fails the result is empty, which a caller must check before using it as a
    // folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "mx-main-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern + "/" : std::string();
}

// Holds one running program per test. Start may be called again within a test to act as a restart;
// the singletons behind the program outlive the driver, so Start and TearDown put back the state
// that tests change.
class MainSceneTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The driver goes first, so the program is gone before the folder it may be writing to is
        // removed.
        driver.reset();
        // A test may have set a hook that refers to its own local variables, which no longer exist
        // at this point.
        MxMisc::SetDiagnosticHook(nullptr);
        if (!ownFolder.empty())
        {
            // With an error code passed in, remove_all reports a failure there instead of
            // throwing, so a folder that can't be removed doesn't fail the test.
            std::error_code ignored;
            std::filesystem::remove_all(ownFolder, ignored);
        }
    }

    // Starts the program as the device does; `writable` empty: a fresh folder.
    void Start(const std::string& writable = std::string(), Size window = Size(1024, 600), bool render = false)
    {
        // Ends a previous run before the next one is built. Without this line the assignment
        // further down would construct the new driver while the old one was still alive.
        driver.reset();
        FileUtils::instance().setResourceRoot(MX_TEST_RESOURCE_ROOT);
        // FileUtils is shared by the whole process, and one test narrows the search paths;
        // clearing them here keeps that from reaching the next start.
        FileUtils::instance().setSearchPaths({});
        // The options object also outlives the driver, so choices made in an earlier run are
        // dropped before the program launches again.
        MxOption::GetInstance()->Reset();
        // A fixed seed makes the dice throws repeat from one run to the next.
        MxRandomMgr::GetInstance()->SetFixedSeed(2016);
        TestDriver::Options options;
        options.writablePath = writable;
        options.windowSize = window;
        options.render = render;
        driver = std::make_unique<TestDriver>(options);
        // A failed ASSERT leaves Start, not the test that called it, so that test would carry on
        // with a half-started program.
        ASSERT_TRUE(MxAppDelegate::GetInstance()->ApplicationDidFinishLaunching());
        // The frames give the first scene time to come up before it is looked for.
        driver->frames(2);
        ASSERT_NE(Main(), nullptr) << "the first scene is not the main menu";
    }

    // Made on the first call and returned unchanged afterwards, so several starts in one test
    // share the same saved files. TearDown removes it.
    std::string OwnFolder()
    {
        if (ownFolder.empty())
            ownFolder = MakeTempFolder();
        return ownFolder;
    }

    // Null both when no node has this name and when the node is of another type, so a test can use
    // it to ask whether the main menu is the current scene.
    MxMainScene* Main() const { return dynamic_cast<MxMainScene*>(driver->find("MxMainScene")); }
    Node* Die(int i) const { return driver->find("Dice" + std::to_string(i)); }
    Node* Shadow(int i) const { return driver->find("DiceShadow" + std::to_string(i)); }
    Menu* MenuNamed(const char* name) const { return dynamic_cast<Menu*>(driver->find(name)); }
    Vec2 WorldOf(const char* name) const { return worldCentre(driver->find(name)); }
    // A die's position is relative to its parent; converting it to world space lets it be compared
    // with kDiceCentre and with the points pressed. The die must exist, as nothing checks for null
    // here.
    Vec2 DiePosition(int i) const { return Die(i)->getParent()->convertToWorldSpace(Die(i)->getPosition()); }

    // Asks for enabled and fully opaque together. Shown and Hidden are not exact opposites: a
    // missing menu, or one that is half faded or opaque but disabled, is neither, so tests check
    // both.
    bool Shown(const char* menu) const
    {
        Menu* m = MenuNamed(menu);
        return m && m->isEnabled() && m->getOpacity() == 255;
    }
    bool Hidden(const char* menu) const
    {
        Menu* m = MenuNamed(menu);
        return m && !m->isEnabled() && m->getOpacity() == 0;
    }

    // Needs a started driver, because the path comes from it. The temporary stream closes at the
    // end of the statement, so the whole text is on disk before the next tap reads it.
    void WriteOnlineSettings(const std::string& json) const
    {
        std::ofstream(driver->getWritablePath() + "online.json", std::ios::trunc) << json;
    }

    std::unique_ptr<TestDriver> driver;
    // Empty until OwnFolder is called, which also tells TearDown whether there is anything to
    // remove.
    std::string ownFolder;
};

// The open menu's caption in gold, the others pale, both readable on the dark plates.
const Color3B kWhite(255, 222, 110);
const Color3B kGrey(225, 215, 200);

// ---------------------------------------------------------------- menus

TEST_F(MainSceneTest, MenuButtonsToggleTheirMenusAndCaptions)
{
    Start();
    EXPECT_TRUE(Shown("GameMenu"));
    EXPECT_TRUE(Hidden("OptionMenu"));
    EXPECT_TRUE(Hidden("InfoMenu"));
    EXPECT_EQ(driver->find("TextGame")->getColor(), kWhite);
    // The online caption has the pale colour like the others but is fully transparent, as is its
    // button, so colour and opacity are checked apart.
    for (const char* caption : {"TextOption", "TextInfo", "TextExit", "TextOnline"})
        EXPECT_EQ(driver->find(caption)->getColor(), kGrey) << caption;
    EXPECT_EQ(driver->find("TextOnline")->getOpacity(), 0);
    EXPECT_EQ(driver->find("ButtonOnline")->getOpacity(), 0);

    struct Step
    {
        const char* button;
        const char* shown; // nullptr: every menu hidden
        const char* whiteCaption;
    };
    // Each step starts from the state the one before it left. Together they cover closing an open
    // menu with its own button, opening one from nothing, and switching straight from one menu to
    // another.
    const Step steps[] = {
        {"ButtonOption", "OptionMenu", "TextOption"}, {"ButtonOption", nullptr, nullptr},
        {"ButtonInfo", "InfoMenu", "TextInfo"},       {"ButtonGame", "GameMenu", "TextGame"},
        {"ButtonGame", nullptr, nullptr},             {"ButtonGame", "GameMenu", "TextGame"},
    };
    for (const Step& step : steps)
    {
        // Clears the recorded sounds, so the count of one click below belongs to this tap alone.
        driver->clearRecords();
        ASSERT_TRUE(driver->tapNode(step.button));
        for (const char* menu : {"GameMenu", "OptionMenu", "InfoMenu"})
        {
            // True for at most one of the three menus, and for none when the step names no menu.
            // Each menu must then be fully shown or fully hidden, so one left half faded fails.
            const bool expected = step.shown && std::string(step.shown) == menu;
            EXPECT_EQ(Shown(menu), expected) << step.button << " " << menu;
            EXPECT_EQ(Hidden(menu), !expected) << step.button << " " << menu;
        }
        for (const char* caption : {"TextGame", "TextOption", "TextInfo"})
        {
            const bool white = step.whiteCaption && std::string(step.whiteCaption) == caption;
            EXPECT_EQ(driver->find(caption)->getColor(), white ? kWhite : kGrey) << step.button << " " << caption;
        }
        EXPECT_EQ(Count(driver->getPlayedEffects(), "sound/click.wav"), 1) << step.button;
    }

    // The online button does nothing.
    ASSERT_TRUE(driver->tapNode("ButtonOnline"));
    // The last step left the game menu open, so finding it still open shows that the tap changed
    // nothing.
    EXPECT_TRUE(Shown("GameMenu"));
    EXPECT_FALSE(Director::instance().isEnding());
}

TEST_F(MainSceneTest, EveryRegisteredGameHasOneEntryInTheGridBesideTheGameButton)
{
    Start();
    const std::vector<stGameInfo>& games = MxGameRegistry::GetInstance()->GetGames();
    ASSERT_FALSE(games.empty());
    Menu* menu = MenuNamed("GameMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getChildrenCount(), games.size()) << "the menu shows as many entries as there are games";

    // The bounding box is given in the parent's coordinates, so its origin goes through the
    // parent, not through the button itself, to reach world space.
    const Rect button = driver->find("ButtonGame")->getBoundingBox();
    const Vec2 origin = driver->find("ButtonGame")->getParent()->convertToWorldSpace(button.origin);
    // The first row lies 50 above the middle of the game button and the first column 10 to the
    // right of its edge. The grid's offsets are added to this point.
    const float firstY = origin.y + button.size.height * 0.5f + 50.0f;
    const float leftX = origin.x + button.size.width + 10.0f;
    // Built for the real number of games, so this test checks that the menu follows the grid. The
    // grid's own numbers are checked in the next test.
    const MxGameMenuGrid grid(static_cast<int>(games.size()));
    MxStringMgr* strings = MxStringMgr::GetInstance();
    for (int i = 0; i < static_cast<int>(games.size()); ++i)
    {
        const stGameInfo& game = games[i];
        Node* item = driver->find(game.textId);
        ASSERT_NE(item, nullptr) << game.textId;
        EXPECT_EQ(item->getParent(), menu) << game.textId;
        EXPECT_EQ(item->getDisplayedText(), strings->GetString(game.textId)) << game.textId;
        // Entries are compared by the middle of their left edge, because captions differ in width
        // and their centres would not line up in a column.
        const Vec2 leftMiddle = item->convertToWorldSpace(Vec2(0.0f, item->getContentSize().height * 0.5f));
        EXPECT_NEAR(leftMiddle.y, firstY + grid.GetY(i), 0.5f) << game.textId;
        EXPECT_NEAR(leftMiddle.x, leftX + grid.GetX(i), 0.5f) << game.textId;
        // Until its scene exists an entry is grey and does nothing.
        EXPECT_EQ(item->isEnabled(), MxSceneRegistry::GetInstance()->IsRegistered(game.sceneClass)) << game.textId;
    }
}

TEST_F(MainSceneTest, TheSixteenGamesKeepTheirPlacesInTwoColumnsOfEight)
{
    // A new game may join the list; the sixteen keep their order among themselves.
    std::vector<std::string> order;
    // Games outside the list are skipped, so a newcomer may stand anywhere. A missing, repeated or
    // moved game among the sixteen still makes the two lists differ.
    for (const stGameInfo& game : MxGameRegistry::GetInstance()->GetGames())
        if (std::find(std::begin(kGameIds), std::end(kGameIds), game.textId) != std::end(kGameIds))
            order.push_back(game.textId);
    EXPECT_EQ(order, std::vector<std::string>(std::begin(kGameIds), std::end(kGameIds)));

    const MxGameMenuGrid grid(16);
    EXPECT_EQ(grid.GetColumns(), 2);
    EXPECT_EQ(grid.GetRows(), 8);
    EXPECT_FLOAT_EQ(grid.GetScale(), 1.0f);
    for (int i = 0; i < 16; ++i)
    {
        // Rows go downwards in steps of 50, and the second column starts at entry 8. Entry 7 is at
        // (0, -350), entry 8 at (235, 0) and entry 9 at (235, -50).
        EXPECT_FLOAT_EQ(grid.GetY(i), -50.0f * static_cast<float>(i % 8)) << i;
        EXPECT_FLOAT_EQ(grid.GetX(i), i < 8 ? 0.0f : 235.0f) << i;
    }
}

TEST_F(MainSceneTest, AGameEntryStartsItsSceneWithAOneSecondPageTurn)
{
    // Go stands in for any game: a test scene is registered only while no real one is built in.
    if (!MxSceneRegistry::GetInstance()->IsRegistered("MxBadukScene"))
        MxSceneRegistry::GetInstance()->Register("MxBadukScene", [] {
            auto scene = Scene::create();
            auto layer = Layer::create();
            layer->setName("GoStandIn");
            scene->addChild(layer);
            return scene;
        });
    // The scene has to be registered before the start, because the menu built there enables an
    // entry according to the registry.
    Start();
    // Kept for comparing addresses only; the scene is replaced later, so this pointer must not be
    // followed after that.
    Scene* mainScene = driver->getScene();

    // An entry whose scene is missing stays put.
    for (const stGameInfo& game : MxGameRegistry::GetInstance()->GetGames())
        if (!MxSceneRegistry::GetInstance()->IsRegistered(game.sceneClass))
        {
            // One entry without a scene is enough, hence the break below. When every game has its
            // scene, the loop finds nothing to tap and checks nothing.
            ASSERT_TRUE(driver->tapNode(game.textId));
            driver->frames(2);
            EXPECT_EQ(driver->getScene(), mainScene) << game.textId;
            EXPECT_TRUE(Shown("GameMenu"));
            break;
        }

    // The transition takes the menu off the running scene: keep hold of what is checked.
    Ptr<Node> gameMenu = driver->find("GameMenu");
    Ptr<Node> die = Die(0);
    ASSERT_TRUE(driver->tapNode("ID_GAME_BADUK"));
    // No frame has run since the tap, so the menu and dice must be hidden by the tap itself,
    // before the page begins to turn.
    EXPECT_FALSE(gameMenu->isEnabled());
    EXPECT_EQ(gameMenu->getOpacity(), 0);
    EXPECT_EQ(die->getOpacity(), 0);
    EXPECT_EQ(Count(driver->getPlayedEffects(), "sound/click.wav"), 1);
    // While a page turns, the running scene is the transition object, which gives access to its
    // duration.
    auto* turn = dynamic_cast<TransitionPageTurn*>(driver->getScene());
    ASSERT_NE(turn, nullptr) << driver->getScene()->typeName();
    EXPECT_FLOAT_EQ(turn->getDuration(), 1.0f);
    // Keys during the turn start nothing more.
    driver->key(KeyCode::Digit1);
    // A tenth of a second more than the turn lasts, so the new scene has taken over by the time it
    // is checked.
    driver->advance(1.1f);
    EXPECT_FALSE(Director::instance().isInTransition());
    EXPECT_NE(driver->getScene(), mainScene);
    EXPECT_EQ(driver->find("MxMainScene"), nullptr);
}

TEST_F(MainSceneTest, KeyOneGoesStraightToTheShapePuzzle)
{
    if (!MxSceneRegistry::GetInstance()->IsRegistered("MxPuzzleScene"))
        MxSceneRegistry::GetInstance()->Register("MxPuzzleScene", [] {
            auto scene = Scene::create();
            scene->addChild(Layer::create());
            return scene;
        });
    Start();
    Scene* mainScene = driver->getScene();
    Ptr<Node> die = Die(0);
    driver->key(KeyCode::Digit1);
    // The key hides the dice at once, just as tapping an entry does. The pointer taken above keeps
    // the die alive after it has left the running scene.
    EXPECT_EQ(die->getOpacity(), 0);
    ASSERT_NE(dynamic_cast<TransitionPageTurn*>(driver->getScene()), nullptr);
    EXPECT_FLOAT_EQ(dynamic_cast<TransitionPageTurn*>(driver->getScene())->getDuration(), 1.0f);
    driver->advance(1.1f);
    EXPECT_NE(driver->getScene(), mainScene);
    EXPECT_FALSE(Director::instance().isInTransition());
}

TEST_F(MainSceneTest, WithoutItsLayoutTheMenusAndDiceStillWork)
{
    Start();
    // The program starts normally first; then the paths are narrowed and a second main scene is
    // built, whose layout can't be found. The missing game button below confirms that this really
    // happened.
    FileUtils::instance().setSearchPaths({"res", "res/graphic"});
    Director::instance().replaceScene(MxMainScene::newScene());
    driver->frames(2);
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(driver->find("ButtonGame"), nullptr);
    EXPECT_TRUE(Shown("GameMenu"));
    EXPECT_NE(driver->find("ID_GAME_KOR"), nullptr);
    driver->press(kDiceCentre);
    driver->advance(0.5f);
    driver->release(kDiceCentre);
    driver->frames(1);
    EXPECT_TRUE(Main()->IsThrowing());
    // Long enough for a throw to land: the throw test further down finds the dice still flying
    // after 1.2 seconds and at rest half a second later.
    driver->advance(1.6f);
    EXPECT_FALSE(Main()->IsThrowing());
    // The exit question must not depend on anything that comes from the layout, so it has to open
    // here as well.
    driver->key(KeyCode::Back);
    EXPECT_NE(driver->find("MxMessageBox"), nullptr);
}

TEST_F(MainSceneTest, TheOptionEntryOpensTheOptionsAtOnce)
{
    Start();
    ASSERT_TRUE(driver->tapNode("ButtonOption"));
    Node* entry = driver->find("ID_CTRL_OPTION");
    ASSERT_NE(entry, nullptr);
    Scene* mainScene = driver->getScene();
    // Decides which of two outcomes is expected. With the options scene registered the tap opens
    // it; without it the entry is disabled and the tap must leave the menu as the running scene.
    const bool registered = MxSceneRegistry::GetInstance()->IsRegistered("MxOptionScene");
    EXPECT_EQ(entry->isEnabled(), registered);
    ASSERT_TRUE(driver->tapNode("ID_CTRL_OPTION"));
    driver->frames(1);
    if (!registered)
    {
        EXPECT_EQ(driver->getScene(), mainScene);
        return;
    }
    // Unlike a game, the options replace the menu without a page turn, so one frame after the tap
    // is enough.
    EXPECT_FALSE(Director::instance().isInTransition());
    EXPECT_NE(driver->getScene(), mainScene);
    EXPECT_EQ(driver->find("MxMainScene"), nullptr);
}

// ---------------------------------------------------------------- dice

TEST_F(MainSceneTest, DiceCountButtonsLayOutThatManyDiceAndMoveTheCheckMark)
{
    Start();
    ASSERT_EQ(MxOption::GetInstance()->GetDiceCount(), 1);
    EXPECT_LT(WorldOf("CheckMark").distance(WorldOf("Button_1")), 30.0f);
    // The order goes up and down, so dice have to be brought in as well as put away. No count
    // repeats the one before it, and the last, 4, is what the check after the loop relies on.
    for (int count : {3, 5, 2, 1, 4})
    {
        const std::string button = "Button_" + std::to_string(count);
        ASSERT_TRUE(driver->tapNode(button));
        EXPECT_EQ(MxOption::GetInstance()->GetDiceCount(), count);
        EXPECT_LT(WorldOf("CheckMark").distance(WorldOf(button.c_str())), 30.0f) << count;
        for (int i = 0; i < MxMainScene::DICE_MAX; ++i)
        {
            // Dice in use stand 120 from the centre, even when there is just one. The others stay
            // as nodes but are parked far to the left, so there are DICE_MAX of them at every
            // count.
            const Vec2 at = DiePosition(i);
            if (i < count)
                EXPECT_NEAR(at.distance(kDiceCentre), 120.0f, 0.01f) << count << " dice, die " << i;
            else
                EXPECT_LT(at.x, -900.0f) << count << " dice, die " << i << " should be out of sight";
            // These are local positions, equal only because a die and its shadow are placed in the
            // same way; the shadow has to be moved whenever the die is.
            EXPECT_EQ(Shadow(i)->getPosition(), Die(i)->getPosition());
        }
    }

    // The count already chosen changes nothing; neither the dice nor the saved settings.
    std::vector<Vec2> before;
    for (int i = 0; i < MxMainScene::DICE_MAX; ++i)
        before.push_back(DiePosition(i));
    ASSERT_TRUE(driver->tapNode("Button_4"));
    // Compared exactly, because tapping the current count must not lay the dice out again.
    for (int i = 0; i < MxMainScene::DICE_MAX; ++i)
        EXPECT_EQ(DiePosition(i), before[static_cast<size_t>(i)]);
    EXPECT_EQ(MxOption::GetInstance()->GetDiceCount(), 4);
}

TEST_F(MainSceneTest, PressingOutsideAndReleasingInsideThrowsNothing)
{
    Start();
    const Vec2 before = DiePosition(0);
    // The point is 228 to the right of the dice centre, beyond the tray's half width of 150, so
    // the press starts outside although it is then dragged in.
    driver->press(Vec2(460.0f, 100.0f));
    driver->frames(5);
    driver->move(kDiceCentre);
    driver->frames(5);
    driver->release(kDiceCentre);
    // Longer than a whole throw, so one started by mistake would also have had time to play its
    // sound and move the die.
    driver->advance(2.0f);
    EXPECT_FALSE(Main()->IsThrowing());
    EXPECT_EQ(Count(driver->getPlayedEffects(), "sound/dice_throw.mp3"), 0);
    EXPECT_EQ(DiePosition(0), before);
    EXPECT_EQ(driver->find("DiceGauge")->getOpacity(), 0);
    EXPECT_TRUE(driver->find("Button_1")->isEnabled());
}

TEST_F(MainSceneTest, TabAndTheArrowsWalkTheGamesAndEnterOpensOne)
{
    Start();
    MxFocusFrame* focus = Main()->GetGameFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_FALSE(focus->isVisible()) << "no focus until a key asks for it";
    const std::vector<stGameInfo>& games = MxGameRegistry::GetInstance()->GetGames();
    // Entries 0 to 2 are visited below, so a shorter list would be read past its end.
    ASSERT_GE(games.size(), 3u);
    // The first Tab places the focus on the first entry and does not skip past it.
    driver->key(KeyCode::Tab);
    driver->frames(1);
    ASSERT_NE(focus->GetFocused(), nullptr);
    EXPECT_TRUE(focus->isVisible());
    EXPECT_EQ(focus->GetFocused()->getName(), games[0].textId);
    // No frame runs between the two keys, so each has to move the focus as it arrives: 0 to 1,
    // then to 2. The Up key afterwards returns it to 1.
    driver->key(KeyCode::Down);
    driver->key(KeyCode::Down);
    EXPECT_EQ(focus->GetFocused()->getName(), games[2].textId);
    driver->key(KeyCode::Up);
    EXPECT_EQ(focus->GetFocused()->getName(), games[1].textId);
    // The frame's bottom and top bars stand below and above the focused entry.
    const Vec2 entry = WorldOf(games[1].textId.c_str());
    ASSERT_GE(focus->getChildren().size(), 2u);
    EXPECT_LT(worldCentre(focus->getChildren()[0].get()).y, entry.y);
    EXPECT_GT(worldCentre(focus->getChildren()[1].get()).y, entry.y);
    driver->key(KeyCode::Enter);
    driver->advance(1.5f);
    EXPECT_NE(driver->find(games[1].sceneClass), nullptr) << "Enter opened " << games[1].sceneClass;
}

TEST_F(MainSceneTest, AThrowRollsTheDiceOntoTheCircleAndLocksTheCountUntilTheyLand)
{
    Start();
    ASSERT_TRUE(driver->tapNode("Button_3"));
    // Away from the centre, at (262, 190), so dice that follow the finger can be told from dice
    // gathered in the middle of the tray.
    const Vec2 press = kDiceCentre + Vec2(30.0f, -40.0f);
    driver->press(press);
    driver->frames(1);
    auto* gauge = dynamic_cast<ProgressTimer*>(driver->find("DiceGauge"));
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->getOpacity(), 255);
    for (int i = 0; i < 3; ++i)
    {
        // While the press is held, the dice in play are stacked on the pressed point without
        // shadows; the shadows come back once the throw begins.
        EXPECT_EQ(DiePosition(i), press) << i;
        EXPECT_EQ(Shadow(i)->getOpacity(), 0) << i;
    }
    EXPECT_LT(DiePosition(3).x, -900.0f);
    driver->advance(1.0f);
    // One second of holding brings the gauge to about 50. At that rate the tolerance of 5 allows
    // for a tenth of a second of frame timing.
    EXPECT_NEAR(gauge->getPercentage(), 50.0f, 5.0f);

    driver->release(press);
    driver->frames(1);
    ASSERT_TRUE(Main()->IsThrowing());
    EXPECT_EQ(Count(driver->getPlayedEffects(), "sound/dice_throw.mp3"), 1);
    for (int n = 1; n <= 5; ++n)
    {
        Node* button = driver->find("Button_" + std::to_string(n));
        EXPECT_FALSE(button->isEnabled()) << n;
        // Disabled buttons are also dimmed, so the lock can be seen; 255 is restored when the dice
        // land.
        EXPECT_EQ(button->getOpacity(), 150) << n;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Shadow(i)->getOpacity(), 255) << i;

    // While they fly: a count button and another throw do nothing.
    driver->tapNode("Button_1");
    // A tap on the tray would normally be a short throw. The sound count staying at 1 shows that
    // it was ignored.
    driver->tap(kDiceCentre);
    EXPECT_EQ(MxOption::GetInstance()->GetDiceCount(), 3);
    EXPECT_EQ(Count(driver->getPlayedEffects(), "sound/dice_throw.mp3"), 1);
    // Together with the half second below, this brackets the length of a throw: still flying after
    // about 1.2 seconds, landed by about 1.7.
    driver->advance(1.2f);
    EXPECT_TRUE(Main()->IsThrowing());
    EXPECT_FALSE(driver->find("Button_2")->isEnabled());

    driver->advance(0.5f);
    EXPECT_FALSE(Main()->IsThrowing());
    EXPECT_EQ(Count(driver->getPlayedEffects(), "sound/dice_end.mp3"), 1);
    EXPECT_EQ(gauge->getOpacity(), 0);
    for (int n = 1; n <= 5; ++n)
    {
        Node* button = driver->find("Button_" + std::to_string(n));
        EXPECT_TRUE(button->isEnabled()) << n;
        EXPECT_EQ(button->getOpacity(), 255) << n;
    }
    for (int i = 0; i < 3; ++i)
    {
        Node* die = Die(i);
        // The tray reaches 150 from its centre and a die keeps 30 clear of that, so its centre may
        // be up to 120 away: x from 112 to 352 and y from 110 to 350.
        EXPECT_LE(std::fabs(DiePosition(i).x - kDiceCentre.x), 150.0f - 30.0f) << i << " rests off the frame";
        EXPECT_LE(std::fabs(DiePosition(i).y - kDiceCentre.y), 150.0f - 30.0f) << i << " rests off the frame";
        // Starting at i + 1 compares each pair once and no die with itself. Centres must be 60
        // apart, twice the 30 used above, less 0.1 for rounding.
        for (int j = i + 1; j < 3; ++j)
            EXPECT_GE(DiePosition(i).distance(DiePosition(j)), 60.0f - 0.1f) << i << " and " << j << " overlap";
        EXPECT_EQ(Shadow(i)->getPosition(), die->getPosition()) << i;
        // Back to its size on every axis and resting square on a face.
        EXPECT_NEAR(die->getScaleX(), 50.0f, 0.01f);
        EXPECT_NEAR(die->getScaleZ(), 50.0f, 0.01f);
        // std::remainder measures to the nearest multiple of 90 on either side: 269.995 gives
        // -0.005, where fmod would give 89.995 and fail a die that is practically square.
        for (float angle : {die->getRotation3D().x, die->getRotation3D().y, die->getRotation3D().z})
            EXPECT_NEAR(std::remainder(angle, 90.0f), 0.0f, 0.01f) << i;
    }
    EXPECT_LT(DiePosition(3).x, -900.0f);
    EXPECT_LT(DiePosition(4).x, -900.0f);

    // Free again: the count can be changed.
    ASSERT_TRUE(driver->tapNode("Button_1"));
    EXPECT_EQ(MxOption::GetInstance()->GetDiceCount(), 1);
}

TEST_F(MainSceneTest, FiveDiceRestInsideTheTrayApartWhereverTheyAreThrownFrom)
{
    Start();
    ASSERT_TRUE(driver->tapNode("Button_5"));
    // The middle, points close to two opposite corners, and one close to the upper edge. All lie
    // within 150 of the centre on both axes, but three are beyond the 120 where dice may rest, so
    // those throws have to bring the dice inwards.
    const Vec2 presses[] = {kDiceCentre, kDiceCentre + Vec2(-135.0f, -135.0f), kDiceCentre + Vec2(135.0f, 120.0f),
                            kDiceCentre + Vec2(0.0f, 140.0f)};
    for (const Vec2& press : presses)
    {
        // The trace prints only the x value, which is 232 for both the first and the last press.
        SCOPED_TRACE(press.x);
        driver->press(press);
        driver->advance(0.6f);
        driver->release(press);
        driver->frames(1);
        ASSERT_TRUE(Main()->IsThrowing());
        driver->advance(1.7f);
        // A press is ignored while dice are flying, so the next round would mean nothing if this
        // throw had not ended.
        ASSERT_FALSE(Main()->IsThrowing());
        for (int i = 0; i < 5; ++i)
        {
            const Vec2 at = DiePosition(i);
            EXPECT_LE(std::fabs(at.x - kDiceCentre.x), 150.0f - 30.0f) << "die " << i << " on the frame";
            EXPECT_LE(std::fabs(at.y - kDiceCentre.y), 150.0f - 30.0f) << "die " << i << " on the frame";
            for (int j = i + 1; j < 5; ++j)
                EXPECT_GE(at.distance(DiePosition(j)), 60.0f - 0.1f) << "dice " << i << " and " << j << " overlap";
        }
    }
}

TEST_F(MainSceneTest, DiceCommandsHideAndShowTheDice)
{
    Start();
    struct Case
    {
        const char* command;
        uint8_t opacity;
    };
    // Hiding comes last as well as first, so it is tried both on a fresh scene and on dice that a
    // command has just shown.
    for (const Case& c : {Case{"dice_hide", 0}, Case{"dice_show", 255}, Case{"dice_hide", 0}})
    {
        // No frame runs before the checks, so the command must take effect inside the post. It
        // applies to all the dice, including those parked out of sight.
        NotificationCenter::instance().post("notification", c.command);
        for (int i = 0; i < MxMainScene::DICE_MAX; ++i)
        {
            EXPECT_EQ(Die(i)->getOpacity(), c.opacity) << c.command;
            EXPECT_EQ(Shadow(i)->getOpacity(), c.opacity) << c.command;
        }
    }
    // The command that closes the program travels under this same name, so an unknown one must not
    // be mistaken for it.
    NotificationCenter::instance().post("notification", "something_else");
    EXPECT_FALSE(Director::instance().isEnding());
}

// ---------------------------------------------------------------- leaving

TEST_F(MainSceneTest, ExitClosesAtOnceWithoutAsking)
{
    Start();
    ASSERT_TRUE(driver->tapNode("ButtonExit"));
    // The program ends from the tap itself, with no frame in between; the Back key goes through a
    // question first.
    EXPECT_TRUE(Director::instance().isEnding());
    EXPECT_EQ(driver->find("MxMessageBox"), nullptr);
    EXPECT_EQ(Count(driver->getPlayedEffects(), "sound/click.wav"), 1);
}

TEST_F(MainSceneTest, TheBackKeyAsksAndOnlyOkCloses)
{
    Start();
    MxStringMgr* strings = MxStringMgr::GetInstance();
    // Both keys must open the same question. Answering No has to leave the scene ready to ask
    // again, which the second round and the Back key after the loop depend on.
    for (KeyCode key : {KeyCode::Back, KeyCode::Digit0})
    {
        driver->key(key);
        ASSERT_NE(driver->find("MxMessageBox"), nullptr);
        EXPECT_EQ(driver->textOf("MsgTitle"), strings->GetString("ID_INFORM"));
        EXPECT_EQ(driver->textOf("MsgText"), strings->GetString("ID_STR_APP_CLOSE"));
        EXPECT_FALSE(Director::instance().isEnding());
        // The menu below is paused while the question is open.
        driver->tapNode("ButtonGame");
        // The game menu was open and its button would have closed it, so finding it still shown
        // proves that the tap did not get through.
        EXPECT_TRUE(Shown("GameMenu"));
        ASSERT_TRUE(driver->tapNode("No"));
        EXPECT_EQ(driver->find("MxMessageBox"), nullptr);
        EXPECT_FALSE(Director::instance().isEnding());
    }
    driver->key(KeyCode::Back);
    ASSERT_TRUE(driver->tapNode("Ok"));
    // Ok does its work through a notification: the box posts the command and the program ends in
    // response.
    EXPECT_TRUE(driver->wasPosted("notification", "app_close"));
    EXPECT_TRUE(Director::instance().isEnding());
}

TEST_F(MainSceneTest, TheDeveloperBoxHidesTheDiceAndOkBringsThemBack)
{
    Start();
    // Two dice, so that hiding and showing are seen on more than the first one.
    ASSERT_TRUE(driver->tapNode("Button_2"));
    ASSERT_TRUE(driver->tapNode("ButtonInfo"));
    ASSERT_TRUE(driver->tapNode("ID_CTRL_DEVELOPER"));
    ASSERT_NE(driver->find("MxMessageBox"), nullptr);
    EXPECT_EQ(driver->textOf("MsgTitle"), "Developer information");
    // The version is part of the expected text, so this line has to change together with the one
    // shown in the box.
    EXPECT_NE(driver->textOf("MsgText").find("Version 2.16.28"), std::string::npos);
    EXPECT_TRUE(Hidden("InfoMenu"));
    EXPECT_EQ(driver->find("TextInfo")->getColor(), kGrey);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Die(i)->getOpacity(), 0);
    ASSERT_TRUE(driver->tapNode("Ok"));
    // The dice return through the same command that the dice command test posts by hand.
    EXPECT_TRUE(driver->wasPosted("notification", "dice_show"));
    EXPECT_EQ(driver->find("MxMessageBox"), nullptr);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(Die(i)->getOpacity(), 255);
        EXPECT_EQ(Shadow(i)->getOpacity(), 255);
    }
}

TEST_F(MainSceneTest, StoreAndCommunityPagesComeFromTheSettings)
{
    Start();
    // Written while the program is running: the addresses must be read when a button is tapped,
    // not once at the start. The later rewrites in this test depend on that too.
    WriteOnlineSettings(R"({"store_url": "https://store.test/this",
        "other_app_urls": ["https://store.test/one", "https://store.test/two"],
        "community_url": "https://community.test/"})");
    ASSERT_TRUE(driver->tapNode("ButtonIcon"));
    ASSERT_TRUE(driver->tapNode("ButtonOtherApp1"));
    ASSERT_TRUE(driver->tapNode("ButtonOtherApp2"));
    ASSERT_TRUE(driver->tapNode("ButtonInfo"));
    ASSERT_TRUE(driver->tapNode("App"));
    // Choosing an entry closes the info menu, so it has to be opened again before the next entry
    // can be tapped.
    EXPECT_TRUE(Hidden("InfoMenu"));
    ASSERT_TRUE(driver->tapNode("ButtonInfo"));
    ASSERT_TRUE(driver->tapNode("Cafe"));
    // In the order of the taps. The icon and the App entry lead to the same store page, so that
    // address comes twice.
    const std::vector<std::string> expected = {"https://store.test/this", "https://store.test/one",
                                               "https://store.test/two", "https://store.test/this",
                                               "https://community.test/"};
    EXPECT_EQ(driver->getOpenedUrls(), expected);

    // The store's own scheme opens; an address of any other scheme is not taken, the shipped one
    // opens instead.
    WriteOnlineSettings(R"({"store_scheme": "appstore", "store_url": "appstore://id42",
        "other_app_urls": ["https://store.test/one", "market://gone"], "community_url": "file:///etc/passwd"})");
    driver->clearRecords();
    ASSERT_TRUE(driver->tapNode("ButtonIcon"));
    ASSERT_TRUE(driver->tapNode("ButtonOtherApp2"));
    ASSERT_TRUE(driver->tapNode("ButtonInfo"));
    ASSERT_TRUE(driver->tapNode("Cafe"));
    // A default stOnlineConfig holds the shipped addresses, so the refused ones are compared with
    // it. A refusal affects that address alone: the valid store address in the same file is still
    // used.
    EXPECT_EQ(driver->getOpenedUrls(), (std::vector<std::string>{"appstore://id42", stOnlineConfig().otherAppUrls[1],
                                                                 stOnlineConfig().communityUrl}));

    // A broken settings file falls back to the shipped addresses.
    WriteOnlineSettings("{\"store_url\": ");
    driver->clearRecords();
    ASSERT_TRUE(driver->tapNode("ButtonIcon"));
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(driver->getOpenedUrls().size(), 1u);
    EXPECT_NE(driver->getOpenedUrls()[0].find("org.boardgames.app"), std::string::npos);
}

// ---------------------------------------------------------------- settings

TEST_F(MainSceneTest, TheScreenFitIsSavedAndKeptAfterARestart)
{
    // Created by the test and not by the driver, so the saved settings are still there when the
    // driver is replaced.
    const std::string folder = OwnFolder();
    ASSERT_FALSE(folder.empty());
    // A 16:9 device starts fitting the height.
    Start(folder, Size(1280, 720));
    EXPECT_EQ(Director::instance().getFitPolicy(), FitPolicy::FitHeight);

    struct Case
    {
        const char* entry;
        FitPolicy policy;
        float scale;
    };
    // Width comes first because the program starts by fitting the height; each choice is then a
    // real change. The saved scale is 1 for width and 0 for height.
    for (const Case& c : {Case{"ID_CTRL_SCREEN_RATE_FIT_WIDTH", FitPolicy::FitWidth, 1.0f},
                          Case{"ID_CTRL_SCREEN_RATE_FIT_HEIGHT", FitPolicy::FitHeight, 0.0f}})
    {
        ASSERT_TRUE(driver->tapNode("ButtonOption"));
        ASSERT_TRUE(driver->tapNode(c.entry));
        EXPECT_EQ(Director::instance().getFitPolicy(), c.policy) << c.entry;
        EXPECT_TRUE(Hidden("OptionMenu"));
        EXPECT_EQ(MxOption::GetInstance()->GetScale(), c.scale);
        EXPECT_EQ(MxOption::GetInstance()->GetFrameSize(), Size(1280, 720));
        Node* root = Main()->getChildren().front().get();
        // The visible origin and size depend on the fit, so the middle is worked out again after
        // each change. The scene must move its root node there at once, without waiting for a
        // restart.
        const Vec2 centre = Director::instance().getVisibleOrigin() +
                            Vec2(Director::instance().getVisibleSize().width, Director::instance().getVisibleSize().height) * 0.5f;
        EXPECT_EQ(root->getPosition(), centre);

        // Same folder, new driver, options reset: the fit found afterwards has to come from what
        // was saved. The next round continues in this restarted program.
        Start(folder, Size(1280, 720));
        EXPECT_EQ(Director::instance().getFitPolicy(), c.policy) << "after a restart, " << c.entry;
        EXPECT_EQ(MxOption::GetInstance()->GetScale(), c.scale);
    }
}

TEST_F(MainSceneTest, BuildingTheMenuAppliesBothVolumesEvenWhenTheSoundIsOff)
{
    Start();
    struct Case
    {
        float sound, music;
    };
    // One case has sound off with music on, one the reverse, so a scene that skipped a volume of
    // zero, or mixed up the two, would be caught.
    for (const Case& c : {Case{0.0f, 0.6f}, Case{0.3f, 0.0f}, Case{1.0f, 1.0f}})
    {
        MxOption::GetInstance()->SetSoundVolume(c.sound);
        MxOption::GetInstance()->SetMusicVolume(c.music);
        // As when the options scene returns to a new main menu.
        Director::instance().replaceScene(MxMainScene::newScene());
        driver->frames(2);
        EXPECT_FLOAT_EQ(AudioEngine::instance().getEffectsVolume(), c.sound);
        EXPECT_FLOAT_EQ(AudioEngine::instance().getMusicVolume(), c.music);
        driver->clearRecords();
        ASSERT_TRUE(driver->tapNode("ButtonGame"));
        // With the effects volume at zero the click is not even recorded as played, so the
        // expected count is 0 and not a silent 1.
        EXPECT_EQ(Count(driver->getPlayedEffects(), "sound/click.wav"), c.sound > 0.0f ? 1 : 0);
    }
}

// ---------------------------------------------------------------- online test

// A one-shot HTTP server on the loopback interface: takes one request, keeps it, answers with
// a fixed response and closes. Every wait is bounded.
class LoopbackServer
{
public:
    // The socket is already listening when the constructor returns, so a client may connect before
    // the thread reaches its poll; the connection then waits in the queue.
    LoopbackServer(long status, std::string body) : m_status(status), m_body(std::move(body))
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, which getsockname reads back below.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        // The calls run in this order and stop at the first failure. In that case m_port stays 0
        // and no thread starts, which is why tests check that Port() is above 0.
        if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_listen, 1) != 0 || getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer()
    {
        // The thread uses the listening socket, so it must finish before that is closed. After a
        // failed set-up there is no thread to join.
        if (m_thread.joinable())
            m_thread.join();
        if (m_listen >= 0)
            close(m_listen);
    }

    int Port() const { return m_port; }
    bool Done() const { return m_done; }
    std::string Request() const
    {
        // The request is written on the server's thread and read on the test's, so a copy is made
        // under the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_request;
    }
    std::string Body() const
    {
        const std::string request = Request();
        const size_t end = request.find("\r\n\r\n");
        // The 4 is the length of the blank line that ends the headers. Without such a line the
        // body counts as empty.
        return end == std::string::npos ? std::string() : request.substr(end + 4);
    }

private:
    void Serve()
    {
        pollfd waiting{m_listen, POLLIN, 0};
        // The wait ends after five seconds, so the destructor's join returns even if no client
        // ever connects.
        if (poll(&waiting, 1, 5000) == 1)
        {
            const int client = accept(m_listen, nullptr, nullptr);
            if (client >= 0)
            {
                Exchange(client);
                close(client);
            }
        }
        // Set on every path, including when nobody connected, so it means finished and not
        // succeeded. By then the request is stored and the client's socket is closed.
        m_done = true;
    }

    void Exchange(int client)
    {
        std::string request;
        // One deadline covers both loops, so a slow request leaves less time for sending the
        // answer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline && !Complete(request))
        {
            pollfd readable{client, POLLIN, 0};
            // The poll waits a tenth of a second at most, so the deadline is looked at again even
            // when nothing arrives.
            if (poll(&readable, 1, 100) != 1)
                continue;
            char chunk[4096];
            const ssize_t got = recv(client, chunk, sizeof chunk, 0);
            // Zero means the client has closed its side and a negative value is an error. What has
            // arrived so far is still kept as the request.
            if (got <= 0)
                break;
            request.append(chunk, static_cast<size_t>(got));
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_request = request;
        }
        // The stated length and the closing connection both tell the client where the body ends.
        const std::string reply = "HTTP/1.1 " + std::to_string(m_status) + (m_status == 200 ? " OK" : " Error") +
                                  "\r\nContent-Type: application/json\r\nContent-Length: " +
                                  std::to_string(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body;
        size_t sent = 0;
        while (sent < reply.size() && std::chrono::steady_clock::now() < deadline)
        {
            // send may take only part of the data, so the loop goes on from what was sent.
            // MSG_NOSIGNAL turns a connection the client has already closed into an error return;
            // otherwise the signal would end the test program.
            const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
    }

    static bool Complete(const std::string& request)
    {
        const size_t end = request.find("\r\n\r\n");
        if (end == std::string::npos)
            return false;
        std::string headers = request.substr(0, end);
        // Header names may come in any mix of case, so a lower-case copy is searched and the
        // request itself stays as received.
        std::transform(headers.begin(), headers.end(), headers.begin(), ::tolower);
        const size_t at = headers.find("content-length:");
        // 15 is the length of "content-length:", and strtoul skips the space after it. With the
        // headers ending at 100 and a length of 60, the request is complete at 100 + 4 + 60 = 164
        // bytes. No such header counts as no body.
        const size_t length = at == std::string::npos ? 0 : std::strtoul(headers.c_str() + at + 15, nullptr, 10);
        return request.size() >= end + 4 + length;
    }

    long m_status;
    std::string m_body;
    // -1 until a socket exists, so the destructor knows whether there is one to close.
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_done{false};
    // Mutable because the const method Request has to lock it. It guards m_request alone; m_done
    // is atomic instead.
    mutable std::mutex m_mutex;
    std::string m_request;
    std::thread m_thread;
};

// A port that nothing listens on: bound, read and closed again.
int ClosedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    // Once the socket is closed nothing answers on this port, so a connection to it is refused at
    // once and the test needs no timeout.
    close(s);
    return ntohs(address.sin_port);
}

class MainSceneOnlineTest : public MainSceneTest
{
protected:
    // No service path is given here, so the one in the request comes from the defaults. The key
    // ends in the same digits as the password, so a search for 4321 would find either of them.
    void Configure(int port)
    {
        WriteOnlineSettings("{\"server\": \"http://127.0.0.1:" + std::to_string(port) +
                            "\", \"guest_id\": \"tester\", \"guest_password\": \"4321\", \"guest_key\": 654321}");
    }

    // Presses key 2 and runs frames until the answer (or the failure) has been handed over.
    void SendAndWait(const LoopbackServer* server)
    {
        driver->key(KeyCode::Digit2);
        // Real time, not driver time, because the answer comes over a real socket and from another
        // thread.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            driver->frames(1);
            // Both conditions are needed when there is a server: it can be done before the client
            // has handed over the answer. With a null server only the client's count can tell.
            if ((!server || server->Done()) && HttpClient::instance().getPendingCount() == 0)
                break;
            // Gives the other threads time to work instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        driver->frames(3);
        ASSERT_EQ(HttpClient::instance().getPendingCount(), 0u) << "the request did not finish in time";
    }
};

TEST_F(MainSceneOnlineTest, KeyTwoPostsTheGuestAccountAndReadsTheSessionKey)
{
    Start();
    std::vector<std::string> diagnostics;
    // The hook keeps a reference to a local list, so it must be cleared after the test, which
    // TearDown does.
    MxMisc::SetDiagnosticHook([&diagnostics](const std::string& line) { diagnostics.push_back(line); });
    LoopbackServer server(200, R"({"session_key": "s3ss10n-k3y", "other": [1, 2]})");
    ASSERT_GT(server.Port(), 0);
    Configure(server.Port());
    SendAndWait(&server);

    const std::string request = server.Request();
    // rfind with position 0 can match only at the very start, so the request line must be exactly
    // this and come first.
    EXPECT_EQ(request.rfind("POST /WcfService/Service HTTP/1.1\r\n", 0), 0u) << request;
    std::string lower = request;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    EXPECT_NE(lower.find("content-type: application/json"), std::string::npos);
    rapidjson::Document body;
    body.Parse(server.Body().c_str());
    ASSERT_TRUE(body.IsObject()) << server.Body();
    // rapidjson must not be asked for a member that is missing, so presence and type are asserted
    // before the values are read.
    ASSERT_TRUE(body.HasMember("id") && body["id"].IsString());
    ASSERT_TRUE(body.HasMember("pw") && body["pw"].IsString());
    ASSERT_TRUE(body.HasMember("key") && body["key"].IsNumber());
    EXPECT_STREQ(body["id"].GetString(), "tester");
    EXPECT_STREQ(body["pw"].GetString(), "4321");
    EXPECT_EQ(body["key"].GetInt(), 654321);
    // Exactly these three members; anything more sent along with them would fail here.
    EXPECT_EQ(body.MemberCount(), 3u);

    EXPECT_EQ(Main()->GetSessionKey(), "s3ss10n-k3y");
    // Nothing is shown, and the password is neither on screen nor in any diagnostic.
    EXPECT_EQ(driver->find("MxMessageBox"), nullptr);
    EXPECT_EQ(driver->dump().find("4321"), std::string::npos);
    for (const std::string& line : diagnostics)
        EXPECT_EQ(line.find("4321"), std::string::npos) << line;
}

TEST_F(MainSceneOnlineTest, BadAnswersAndADownServerChangeNothing)
{
    Start();
    struct Case
    {
        const char* name;
        long status; // 0: nothing listens
        std::string body;
    };
    // The error answer carries a well-formed key, so the status itself has to be respected. The
    // row of 200000 brackets would exhaust a parser that recurses without a limit, and the 2 MiB
    // answer is valid JSON refused for its size alone.
    const std::vector<Case> cases = {
        {"refused", 0, ""},
        {"server error", 500, R"({"session_key": "from-an-error"})"},
        {"garbage", 200, "{{ this is not json"},
        {"not an object", 200, R"(["session_key", "x"])"},
        {"key of the wrong type", 200, R"({"session_key": 12345})"},
        {"deep nesting", 200, std::string(200000, '[')},
        {"larger than the client takes", 200, "{\"session_key\": \"" + std::string(2 * 1024 * 1024, 'x') + "\"}"},
        {"empty", 200, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.status == 0)
        {
            Configure(ClosedPort());
            SendAndWait(nullptr);
        }
        else
        {
            // Lives for one case: leaving the block joins its thread and closes its port before
            // the next case begins.
            LoopbackServer server(c.status, c.body);
            ASSERT_GT(server.Port(), 0);
            Configure(server.Port());
            SendAndWait(&server);
            // Each case reaches the server: a failed request never blocks the next one.
            EXPECT_NE(server.Request().find("POST "), std::string::npos);
        }
        // All cases run in the same scene, so the key must have stayed empty through each one so
        // far; a value taken from any bad answer would show up here.
        EXPECT_EQ(Main()->GetSessionKey(), "");
        EXPECT_EQ(driver->find("MxMessageBox"), nullptr);
        EXPECT_TRUE(Shown("GameMenu"));
    }

    // And the scene still answers a good one.
    LoopbackServer server(200, R"({"session_key": "after-all"})");
    Configure(server.Port());
    SendAndWait(&server);
    EXPECT_EQ(Main()->GetSessionKey(), "after-all");
}

TEST_F(MainSceneOnlineTest, TheShippedDefaultsAreCompleteAndValid)
{
    // Reads the shipped file by its full path and starts no program, so neither the driver nor any
    // saved settings play a part.
    const std::string text = FileUtils::instance().getStringFromFile(std::string(MX_TEST_RESOURCE_ROOT) +
                                                                     "/res/data/online_defaults.json");
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    ASSERT_TRUE(doc.IsObject()) << text;
    for (const char* key : {"server", "service_path", "guest_id", "guest_password", "store_url", "community_url",
                            "feedback_mail"})
        EXPECT_TRUE(doc.HasMember(key) && doc[key].IsString()) << key;
    ASSERT_TRUE(doc.HasMember("guest_key") && doc["guest_key"].IsInt());
    // The guest key must have exactly six digits.
    EXPECT_GE(doc["guest_key"].GetInt(), 100000);
    EXPECT_LE(doc["guest_key"].GetInt(), 999999);
    EXPECT_EQ(std::string(doc["guest_password"].GetString()).size(), 4u);
    // The same path that the request line is checked for in the key two test; the two have to
    // change together.
    EXPECT_STREQ(doc["service_path"].GetString(), "/WcfService/Service");
    ASSERT_TRUE(doc.HasMember("other_app_urls") && doc["other_app_urls"].IsArray());
    // One address for each of the two other-app buttons.
    EXPECT_EQ(doc["other_app_urls"].Size(), 2u);
}

// ---------------------------------------------------------------- the picture

TEST_F(MainSceneTest, TheMainMenuDraws)
{
    // The one test that asks for real drawing. Where no window can be opened it is skipped, with
    // the reason, rather than failed.
    Start(std::string(), Size(1024, 600), true);
    if (!driver->hasRenderer())
        GTEST_SKIP() << driver->getWindowError();
    ASSERT_TRUE(driver->tapNode("Button_3"));
    driver->frames(10);
    // Left in the temporary folder under a fixed name, so each run replaces the last picture and a
    // person can look at it.
    const std::string path = (std::filesystem::temp_directory_path() / "mx_main_menu.png").string();
    ASSERT_TRUE(driver->screenshot(path));
    std::printf("main menu screenshot: %s\n", path.c_str());

    Image image = driver->readPixels();
    ASSERT_FALSE(image.empty());
    // Design heights are counted from the bottom, so they are turned over: a point at height 100
    // is read from row 500.
    auto pixel = [&image](Vec2 design) {
        // The window matches the design screen; rows run from the top.
        return image.pixel(static_cast<int>(design.x), static_cast<int>(600.0f - design.y));
    };
    // Green felt in the tray's corner, a light die face where each die rests.
    const Color4B felt = pixel(Vec2(100.0f, 100.0f));
    // The point is 132 left of and 130 below the dice centre, still inside the tray. Green must
    // exceed red by more than 30 to count as felt.
    EXPECT_GT(felt.g, felt.r + 30);
    // Mostly light around each die's centre: whichever face is up, pips cover only part of it.
    for (int i = 0; i < 3; ++i)
    {
        const Vec2 centre = DiePosition(i);
        int light = 0, all = 0;
        for (int dy = -10; dy <= 10; dy += 2)
            for (int dx = -10; dx <= 10; dx += 2)
            {
                const Color4B p = pixel(centre + Vec2(static_cast<float>(dx), static_cast<float>(dy)));
                // A sample is light when its three channels add up to more than 450, an average
                // above 150 of 255. The comparison adds 1 or 0 to the sum.
                light += p.r + p.g + p.b > 450;
                ++all;
            }
        // The grid has 11 by 11 points, 121 in all, so at least 61 of them must be light.
        EXPECT_GT(light * 2, all) << "die " << i;
    }
}

} // namespace
