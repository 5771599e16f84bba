// Menus, the slider and the script player, driven the way a person uses them.

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/testing/ScriptPlayer.h"
#include "engine/testing/TestDriver.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace eng;

namespace {

// Gives each test a fresh TestDriver running an empty scene. Tests add their controls to the
// scene, run a frame and then send input through the driver, by node name or by position.
class MenuFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The paths are set before anything is loaded, because textItem names its font relative to
        // them.
        FileUtils::instance().setResourceRoot(MX_TEST_RESOURCE_ROOT);
        FileUtils::instance().setSearchPaths({"res", "res/graphic"});
        driver = std::make_unique<TestDriver>();
        scene = Scene::create();
        driver->runScene(scene);
    }
    // Members are destroyed in reverse order, which would release the scene first. Dropping the
    // driver here lets it shut down while the scene is still referenced.
    void TearDown() override { driver.reset(); }

    // The counter is captured by reference and must outlive the item. The tests pass the same text
    // to the driver to find the item.
    Ptr<MenuItemLabel> textItem(const std::string& text, int& presses)
    {
        return MenuItemLabel::createWithText(text, "fonts/arial.ttf", 30, [&presses](MenuItem*) { ++presses; });
    }

    std::unique_ptr<TestDriver> driver;
    Ptr<Scene> scene;
};

TEST_F(MenuFixture, TextItemsActivateOnReleaseInsideAndNotWhenDisabled)
{
    int start = 0, restart = 0;
    auto startItem = textItem("ID_CTRL_START", start);
    auto restartItem = textItem("ID_CTRL_RESTART", restart);
    auto menu = Menu::createWithItems(startItem.get(), restartItem.get());
    menu->setPosition(512, 300);
    menu->alignItemsVertically(20);
    scene->addChild(menu);
    driver->frames(1);

    ASSERT_TRUE(driver->tapNode("ID_CTRL_START"));
    EXPECT_EQ(start, 1);
    restartItem->setEnabled(false);
    // True means that the node was found and tapped, not that it reacted; the unchanged counter
    // shows that the disabled item ignored the tap.
    EXPECT_TRUE(driver->tapNode("ID_CTRL_RESTART"));
    EXPECT_EQ(restart, 0);
    EXPECT_EQ(driver->find("ID_CTRL_RESTART")->getDisplayedColor(), Color3B(126, 126, 126));

    // Pressing, sliding off and letting go elsewhere activates nothing.
    const Vec2 centre = startItem->convertToWorldSpace(Vec2(startItem->getContentSize().width / 2, 10));
    driver->press(centre);
    driver->move(Vec2(10, 10));
    driver->release(Vec2(10, 10));
    EXPECT_EQ(start, 1);

    // A modal dialog pauses the listeners of the layer below it.
    Director::instance().getEventDispatcher().pauseListenersForNode(scene, true);
    driver->tapNode("ID_CTRL_START");
    EXPECT_EQ(start, 1);
    Director::instance().getEventDispatcher().resumeListenersForNode(scene, true);
    driver->tapNode("ID_CTRL_START");
    EXPECT_EQ(start, 2);
}

TEST_F(MenuFixture, ToggleCyclesItsEntriesAndReportsTheNewOne)
{
    int ignored = 0;
    std::vector<size_t> seen;
    auto toggle = MenuItemToggle::create({textItem("Off", ignored), textItem("On", ignored)},
                                         [&](MenuItem* item) { seen.push_back(static_cast<MenuItemToggle*>(item)->getSelectedIndex()); });
    toggle->setName("grid");
    auto menu = Menu::createWithItems(toggle.get());
    menu->setPosition(300, 300);
    scene->addChild(menu);
    driver->frames(1);
    EXPECT_EQ(driver->textOf("grid"), "Off");
    driver->tapNode("grid");
    driver->tapNode("grid");
    driver->tapNode("grid");
    // The toggle starts at index 0, so three taps give 1, 0 and 1. The callback sees the new
    // index, which means the change happens before the call.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0, 1}));
    EXPECT_EQ(driver->textOf("grid"), "On");
    EXPECT_EQ(ignored, 0); // the entries' own callbacks are not the toggle's
}

TEST_F(MenuFixture, SliderFollowsTheFingerWithinItsRange)
{
    const std::string folder = driver->getWritablePath();
    // The thumb's pixels are left unset, as nothing here looks at its colour.
    Image track(200, 20), thumb(20, 30);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 200; ++x)
            track.setPixel(x, y, Color4B(90, 90, 90, 255));
    ASSERT_TRUE(track.writePng(folder + "track.png"));
    ASSERT_TRUE(track.writePng(folder + "progress.png"));
    ASSERT_TRUE(thumb.writePng(folder + "thumb.png"));
    auto slider = Slider::create(folder + "track.png", folder + "progress.png", folder + "thumb.png");
    slider->setPosition(512, 300); // spans x 412..612
    // Set before the callback is attached, so the recorded values come from the finger alone.
    slider->setValue(0.5f);
    std::vector<float> values;
    slider->setCallback([&](Slider* s) { values.push_back(s->getValue()); });
    scene->addChild(slider);
    driver->frames(1);

    driver->press(Vec2(462, 300));
    driver->move(Vec2(900, 300)); // past the end: clamped
    driver->release(Vec2(900, 300));
    ASSERT_GE(values.size(), 2u);
    // The press at 462 lies 50 along a track of 200 that starts at 412, which gives 0.25.
    EXPECT_NEAR(values.front(), 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0f);
    // The x of 512 would mean 0.5 if the slider took this tap, so a value still at 1.0 shows that
    // it did not.
    driver->tap(Vec2(512, 500)); // far off the slider
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0f);
}

TEST_F(MenuFixture, ScriptPlaysInputsAndReportsTheFailingLine)
{
    int presses = 0;
    auto item = textItem("Back", presses);
    auto menu = Menu::createWithItems(item.get());
    menu->setPosition(200, 100);
    scene->addChild(menu);
    int backKeys = 0;
    auto keys = KeyListener::create();
    // The comparison adds 1 for the Back key and 0 for any other.
    keys->onKeyReleased = [&](KeyCode k) { backKeys += k == KeyCode::Back; };
    Director::instance().getEventDispatcher().addListener(keys, scene);
    driver->frames(1);

    const std::string dumpPath = driver->getWritablePath() + "tree.json";
    ScriptPlayer player(*driver);
    // The item is pressed twice, once by name and once by the tap at 200, 100, where the menu
    // stands. The tap after quit must not run, or the count would be three. The comment and the
    // empty line are skipped.
    ASSERT_TRUE(player.run("# a comment\n\ntap-node Back\nwait 0.5\nkey escape\ntap 200 100\ndump " + dumpPath +
                           "\nquit\ntap-node Back\n"))
        << player.error();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(backKeys, 1);
    EXPECT_TRUE(player.quitRequested());
    std::ifstream dump(dumpPath);
    std::stringstream text;
    text << dump.rdbuf();
    EXPECT_NE(text.str().find("\"text\": \"Back\""), std::string::npos);

    ScriptPlayer broken(*driver);
    EXPECT_FALSE(broken.run("wait 0.1\ntap-node NoSuchButton\n"));
    // Lines are counted from 1, and the wait before the failing line has already been carried out.
    EXPECT_EQ(broken.error(), "line 2: no visible node named NoSuchButton");
    // An unknown command is an error and is not passed over.
    EXPECT_FALSE(broken.run("fly 1 2\n"));
}

TEST(TestDriverRecords, NotificationsAreRecordedInOrder)
{
    // The driver has to exist before the posts, since it can record only what is sent during its
    // lifetime. No scene is needed, so the fixture is not used.
    TestDriver driver;
    NotificationCenter::instance().post("notification", "dice_hide");
    NotificationCenter::instance().post("notification", "execute_save:3");
    ASSERT_EQ(driver.getNotifications().size(), 2u);
    EXPECT_TRUE(driver.wasPosted("notification", "execute_save:3"));
    // The text must match as well as the name: another message was posted under the same name.
    EXPECT_FALSE(driver.wasPosted("notification", "execute_load:3"));
}

} // namespace
