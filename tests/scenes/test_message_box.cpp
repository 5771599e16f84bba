// The message box as a player meets it: its buttons, what they post, the frame of tiles and
// the screen behind it paused and darkened.

#include "test_options_dialogs_fixture.h"

#include "scene/MxFocusFrame.h"
#include "scene/MxMessageBox.h"

#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mxtest {
namespace {

// The parent is the layer the box pauses and darkens, not the node it is added to; Open picks that
// one. The default size of 384 by 192 makes a frame of 12 by 6 tiles of 32 units.
stMsgConfig Config(int buttons, eng::Node* parent, std::string ok = "cmd_ok", std::string no = "cmd_no")
{
    stMsgConfig config;
    config.title = "ID_INFORM";
    config.text = "Close the application?";
    config.size = eng::Size(384, 192);
    config.buttons = buttons;
    config.parent = parent;
    config.okCommand = std::move(ok);
    config.noCommand = std::move(no);
    return config;
}

// The helpers find the box and its buttons by node name in the running scene, so a test runs a
// scene first and keeps one box up at a time when it looks up parts by name.
class MessageBoxTest : public MenuSceneTest
{
protected:
    // A null host means the running scene. The pointer returned is a plain one: the scene tree
    // keeps the box alive, so it must not be used once the box has been answered or removed.
    MxMessageBox* Open(const stMsgConfig& config, eng::Node* host = nullptr)
    {
        auto box = MxMessageBox::create(config);
        EXPECT_TRUE(box);
        if (!box)
            return nullptr;
        if (!host)
            host = Driver().getScene();
        host->addChild(box, MxMessageBox::Z_ORDER);
        Driver().frames(1);
        return box.get();
    }

    bool IsOpen() const { return m_driver->find("MxMessageBox") != nullptr; }

    // The names come out in the fixed order Ok, No, Cancel, whatever the places on screen. The
    // list can thus be compared as it is, but it says nothing about the layout.
    std::vector<std::string> VisibleButtons() const
    {
        std::vector<std::string> names;
        for (const char* caption : {"Ok", "No", "Cancel"})
            if (m_driver->findVisible(caption))
                names.push_back(caption);
        return names;
    }
};

struct ButtonSet
{
    // One bit for each button: 1 is Ok, 2 is No and 4 is Cancel, so 5 shows Ok and Cancel.
    int bits;
    std::vector<std::string> shown; // left to right
};

TEST_F(MessageBoxTest, ShowsExactlyTheChosenButtonsInOneCentredRow)
{
    // Three bits give seven sets that are not empty, and all seven are here.
    const ButtonSet sets[] = {
        {1, {"Ok"}},       {2, {"No"}},          {4, {"Cancel"}},           {3, {"Ok", "No"}},
        {5, {"Ok", "Cancel"}}, {6, {"No", "Cancel"}}, {7, {"Ok", "No", "Cancel"}},
    };
    for (const ButtonSet& set : sets)
    {
        SCOPED_TRACE(set.bits);
        // A new scene for each set, so that a lookup by caption cannot find a button of the round
        // before.
        RunProbeScene();
        MxMessageBox* box = Open(Config(set.bits, nullptr));
        ASSERT_TRUE(box);
        EXPECT_EQ(VisibleButtons(), set.shown);

        // Captions 60 units apart, the row centred under the text, 64 units below the centre.
        std::vector<eng::Node*> row;
        for (const auto& caption : set.shown)
            row.push_back(Driver().find(caption));
        // Half the width of a button's caption (the plate around it is wider).
        auto half = [](eng::Node* n) { return static_cast<eng::MenuItemLabel*>(n)->getLabel()->getContentSize().width / 2; };
        // The row is measured from caption edge to caption edge. Captions 40 and 30 wide with a
        // gap of 60 span 130, so they would run from 447 to 577 around the centre at 512.
        const float left = eng::worldCentre(row.front()).x - half(row.front());
        const float right = eng::worldCentre(row.back()).x + half(row.back());
        EXPECT_NEAR((left + right) / 2, 512.0f, 0.5f);
        for (size_t i = 0; i + 1 < row.size(); ++i)
        {
            // The row follows the expected order from left to right, so two buttons that changed
            // places would give a negative gap and fail here.
            const float gap = (eng::worldCentre(row[i + 1]).x - half(row[i + 1])) - (eng::worldCentre(row[i]).x + half(row[i]));
            EXPECT_NEAR(gap, 60.0f, 0.5f);
        }
        // Half the height of 192 is 96, less 32 leaves 64, so the centres lie at 300 - 64 = 236,
        // one tile above the lower edge of the frame.
        for (eng::Node* button : row)
            EXPECT_NEAR(eng::worldCentre(button).y, 300.0f - (192.0f / 2 - 32.0f), 0.5f);
        // Takes the box away without answering it, so no button or command plays a part in this
        // test.
        box->removeFromParent();
    }
}

struct Press
{
    int bits;
    const char* button;
    // Empty for Cancel, which closes the box without a command.
    std::vector<std::string> posted;
};

TEST_F(MessageBoxTest, EachButtonPostsItsCommandThenClosesAndFreesTheParent)
{
    const Press presses[] = {
        {7, "Ok", {"cmd_ok"}},
        {7, "No", {"cmd_no"}},
        {7, "Cancel", {}},
        {1, "Ok", {"cmd_ok"}},
        {2, "No", {"cmd_no"}},
    };
    for (const Press& press : presses)
    {
        SCOPED_TRACE(press.button);
        ProbeLayer* probe = RunProbeScene();
        // The records outlive a round; without this the commands of the press before would be
        // compared too.
        Driver().clearRecords();
        Open(Config(press.bits, probe));

        TapBackground();
        Driver().key(eng::KeyCode::Space); // Escape would answer the box
        EXPECT_EQ(probe->touches, 0) << "the parent must not hear touches while the box is open";
        EXPECT_EQ(probe->keys, 0) << "nor keys";

        ASSERT_TRUE(Driver().tapNode(press.button));
        EXPECT_EQ(Commands(), press.posted);
        EXPECT_FALSE(IsOpen());

        // The same touch and a key now reach the parent. Counts of exactly 1 also show that the
        // input given while the box was open was dropped and not delivered late.
        TapBackground();
        Driver().key(eng::KeyCode::Back);
        EXPECT_EQ(probe->touches, 1);
        EXPECT_EQ(probe->keys, 1);
    }
}

TEST_F(MessageBoxTest, EmptyCommandsPostNothingButStillCloseAndFreeTheParent)
{
    // Cancel is left out because a config carries commands for Ok and No alone.
    for (const char* button : {"Ok", "No"})
    {
        SCOPED_TRACE(button);
        ProbeLayer* probe = RunProbeScene();
        Driver().clearRecords();
        Open(Config(MxMessageBox::BUTTON_OK | MxMessageBox::BUTTON_NO, probe, "", ""));
        ASSERT_TRUE(Driver().tapNode(button));
        EXPECT_TRUE(Commands().empty());
        EXPECT_FALSE(IsOpen());
        TapBackground();
        EXPECT_EQ(probe->touches, 1);
    }
}

TEST_F(MessageBoxTest, DarkensOnlyWithAParentAndKeepsItsOwnPartsOpaque)
{
    ProbeLayer* probe = RunProbeScene();
    MxMessageBox* dark = Open(Config(1, probe));
    // The box itself is the dark sheet: black at 100 of 255, about 39 percent. Its parts must not
    // inherit this, or the title would show at 100 instead of 255.
    EXPECT_EQ(dark->getOpacity(), 100);
    EXPECT_EQ(dark->getColor(), eng::Color3B::black());
    EXPECT_EQ(Driver().find("MsgTitle")->getDisplayedOpacity(), 255);
    EXPECT_EQ(Driver().find("MsgTitle")->getDisplayedColor(), eng::Color3B::black());
    // If the black of the box were passed down, it would multiply the colour of the text to black;
    // the text must show in the colour it was given.
    EXPECT_EQ(Driver().find("MsgText")->getDisplayedColor(), Driver().find("MsgText")->getColor());
    // Closes the first box, so that the lookups by name below find the parts of the second one.
    // The pointer is not used after this.
    dark->DoCancel();

    MxMessageBox* clear = Open(Config(1, nullptr));
    EXPECT_EQ(clear->getOpacity(), 0);
    EXPECT_EQ(Driver().find("MsgText")->getDisplayedOpacity(), 255);
    EXPECT_EQ(Driver().textOf("MsgTitle"), "ID_INFORM");
    EXPECT_EQ(Driver().textOf("MsgText"), "Close the application?");
}

TEST_F(MessageBoxTest, FrameIsTiledWithRandomTilesAndAShadedOuterRing)
{
    RunProbeScene();
    stMsgConfig config = Config(1, nullptr);
    // A size other than the default: 448 / 32 = 14 columns and 256 / 32 = 8 rows.
    config.size = eng::Size(448, 256);
    MxMessageBox* box = Open(config);
    const int columns = 448 / 32, rows = 256 / 32;
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    // Tells which numbered frame a sprite shows by trying the names in turn, such as tile01.png to
    // tile08.png. The answer 0 means none of them, which is free for this because the numbers
    // tried start above 0.
    auto frameIn = [&cache](const eng::Sprite* sprite, int first, int last, const char* prefix) {
        for (int i = first; i <= last; ++i)
        {
            char name[32];
            std::snprintf(name, sizeof name, "%s%02d.png", prefix, i);
            if (sprite->isFrameDisplayed(cache.getSpriteFrameByName(name)))
                return i;
        }
        return 0;
    };

    int tiles = 0, shadows = 0;
    // Slot 0 takes the tiles with no known frame, and the count of kinds below starts after it.
    std::vector<int> tileKinds(9, 0);
    for (const auto& child : box->getChildren())
    {
        auto* sprite = dynamic_cast<eng::Sprite*>(child.get());
        if (!sprite)
            continue;
        // The point (16, 16) is the middle of a 32 unit tile, wherever its anchor is. The frame
        // starts at x = 288, so a middle at 304 gives column 0 and one at 720 gives (720 - 288 -
        // 16) / 32 = 13, the last. Rows count upwards from y = 172 in the same way.
        const eng::Vec2 at = sprite->convertToWorldSpace(eng::Vec2(16, 16));
        const float c = (at.x - (512.0f - 224.0f) - 16.0f) / 32.0f;
        const float r = (at.y - (300.0f - 128.0f) - 16.0f) / 32.0f;
        EXPECT_NEAR(c, std::round(c), 1e-3f);
        EXPECT_NEAR(r, std::round(r), 1e-3f);
        EXPECT_GE(c, -0.01f);
        EXPECT_LE(c, columns - 1 + 0.01f);
        EXPECT_GE(r, -0.01f);
        EXPECT_LE(r, rows - 1 + 0.01f);
        // Tiles lie at z order 3 and the shadows over them at 4. Sprites at another order are held
        // to the grid as well, but not counted.
        if (child->getLocalZOrder() == 3)
        {
            ++tiles;
            const int kind = frameIn(sprite, 1, 8, "tile");
            EXPECT_NE(kind, 0);
            ++tileKinds[kind];
        }
        else if (child->getLocalZOrder() == 4)
        {
            ++shadows;
            EXPECT_NE(frameIn(sprite, 5, 8, "tile_shadow"), 0);
            const int ci = static_cast<int>(std::lround(c)), ri = static_cast<int>(std::lround(r));
            EXPECT_TRUE(ci == 0 || ri == 0 || ci == columns - 1 || ri == rows - 1);
        }
    }
    EXPECT_EQ(tiles, columns * rows);
    // Two rows and two columns count the four corners twice: 2 * (14 + 8) - 4 = 40.
    EXPECT_EQ(shadows, 2 * (columns + rows) - 4);
    // 112 tiles drawn from eight: a fixed seed gives several kinds, not one repeated.
    EXPECT_GE(std::count_if(tileKinds.begin() + 1, tileKinds.end(), [](int n) { return n > 0; }), 6);
    // The title's place is relative to the box, so both are added. It sits one tile below the top
    // edge: 300 + 128 - 32 = 396.
    EXPECT_NEAR(Driver().find("MsgTitle")->getPosition().y + box->getPosition().y, 300.0f + 128.0f - 32.0f, 0.5f);
}

TEST_F(MessageBoxTest, SizeWithoutATileIsRefused)
{
    RunProbeScene();
    // Each size leaves a side without a whole tile: a width of 0, a height of 16 where 16 / 32
    // rounds down to 0, and negative sides. The create call must then give back an empty pointer.
    for (const eng::Size size : {eng::Size(0, 192), eng::Size(384, 16), eng::Size(-64, -64)})
    {
        stMsgConfig config = Config(1, nullptr);
        config.size = size;
        EXPECT_FALSE(MxMessageBox::create(config));
    }
}

TEST_F(MessageBoxTest, BoxAddedInsideItsParentStillTakesTheTouches)
{
    // The main menu adds its boxes to its own layer at z order 10000.
    ProbeLayer* probe = RunProbeScene();
    // Here the probe is both the paused parent and the host. Pausing it must not silence the box
    // among its children, or the tap on Ok below would go unheard.
    Open(Config(MxMessageBox::BUTTON_OK | MxMessageBox::BUTTON_NO, probe, "app_close"), probe);
    TapBackground();
    EXPECT_EQ(probe->touches, 0);
    ASSERT_TRUE(Driver().tapNode("Ok"));
    EXPECT_EQ(Commands(), std::vector<std::string>{"app_close"});
    EXPECT_FALSE(IsOpen());
    TapBackground();
    EXPECT_EQ(probe->touches, 1);
}

TEST_F(MessageBoxTest, ABoxOpenedInAnswerToACommandKeepsTheParentPaused)
{
    ProbeLayer* probe = RunProbeScene();
    int observer = 0;
    // The address of the local serves as the key for removing the observer again; its value is not
    // used.
    eng::NotificationCenter::instance().addObserver(&observer, "notification", [&](const std::string& command) {
        // The check on the command keeps the second box's own answer from opening a third. Both
        // boxes name the same parent, and the closing of the first must not wake it while the
        // second is up.
        if (command == "first_ok")
            Driver().getScene()->addChild(MxMessageBox::create(Config(1, probe, "second_ok")), MxMessageBox::Z_ORDER);
    });
    Open(Config(1, probe, "first_ok"));
    ASSERT_TRUE(Driver().tapNode("Ok"));
    Driver().frames(1);
    ASSERT_TRUE(IsOpen());
    TapBackground();
    EXPECT_EQ(probe->touches, 0);
    ASSERT_TRUE(Driver().tapNode("Ok"));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"first_ok", "second_ok"}));
    TapBackground();
    EXPECT_EQ(probe->touches, 1);
    // The observer refers to locals of this test, and the notification centre lives on after it.
    eng::NotificationCenter::instance().removeAllObservers(&observer);
}

TEST_F(MessageBoxTest, EnterConfirmsEscapeCancelsAndTabMovesTheFocus)
{
    using K = eng::KeyCode;
    struct Case
    {
        int buttons;
        std::vector<K> keys;
        std::vector<std::string> posted;
    };
    const int okNo = MxMessageBox::BUTTON_OK | MxMessageBox::BUTTON_NO;
    // Back takes No where Ok and No are shown, Ok where it stands alone, and Cancel, which posts
    // nothing, where there is one. No button has the focus at first: Tab or Right goes to Ok, a
    // second Tab or a Left goes to No.
    const Case cases[] = {
        {okNo, {K::Enter}, {"cmd_ok"}},
        {okNo, {K::Back}, {"cmd_no"}},
        {MxMessageBox::BUTTON_OK, {K::Back}, {"cmd_ok"}},
        {MxMessageBox::BUTTON_OK | MxMessageBox::BUTTON_CANCEL, {K::Back}, {}},
        {okNo, {K::Tab, K::Tab, K::Enter}, {"cmd_no"}},
        {okNo, {K::Left, K::Enter}, {"cmd_no"}},
        {okNo, {K::Right, K::Enter}, {"cmd_ok"}},
    };
    for (const Case& c : cases)
    {
        // The button bits times 100 plus the number of keys: 3 with Tab, Tab, Enter reads 303.
        // Cases with the same buttons and key count share a number.
        SCOPED_TRACE(c.buttons * 100 + static_cast<int>(c.keys.size()));
        ProbeLayer* probe = RunProbeScene();
        Driver().clearRecords();
        Open(Config(c.buttons, probe));
        for (K key : c.keys)
            Driver().key(key);
        EXPECT_EQ(Commands(), c.posted);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(probe->keys, 0) << "the game must not hear the key that closed the box";
        Driver().key(K::Space);
        EXPECT_EQ(probe->keys, 1);
    }
}

TEST_F(MessageBoxTest, FocusFrameSurroundsTheFocusedButton)
{
    // The probe scene is run while the arguments are worked out, so it is already the running
    // scene when Open looks for a host.
    MxMessageBox* box = Open(Config(MxMessageBox::BUTTON_OK | MxMessageBox::BUTTON_NO, RunProbeScene()));
    Driver().key(eng::KeyCode::Tab);
    Driver().key(eng::KeyCode::Tab);
    eng::Node* no = Driver().find("No");
    ASSERT_EQ(box->GetFocusFrame()->GetFocused(), no);
    const eng::Vec2 centre = eng::worldCentre(no);
    // Starts beyond any place on screen, so the first bar replaces all four values. The frame is
    // made of separate bars, and the loop gathers the rectangle around all of them.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& bar : box->GetFocusFrame()->getChildren())
    {
        const eng::Vec2 low = bar->convertToWorldSpace(eng::Vec2(0, 0));
        const eng::Size size = bar->getContentSize();
        left = std::min(left, low.x), bottom = std::min(bottom, low.y);
        right = std::max(right, low.x + size.width), top = std::max(top, low.y + size.height);
    }
    EXPECT_NEAR((left + right) * 0.5f, centre.x, 1.0f);
    EXPECT_NEAR((bottom + top) * 0.5f, centre.y, 1.0f);
    // Being centred is not enough: the frame must also be wider than the button, or it would lie
    // across it.
    EXPECT_GT(right - left, no->getContentSize().width);
}

TEST_F(MessageBoxTest, ScreenshotOfTheCloseQuestion)
{
    // Pictures need a renderer. Where none can be had, the test is skipped with the window's error
    // as the reason and does not fail.
    Start(true);
    if (!Driver().hasRenderer())
        GTEST_SKIP() << Driver().getWindowError();
    ProbeLayer* probe = RunProbeScene();
    auto backdrop = eng::Sprite::create("option/option_back.png");
    ASSERT_TRUE(backdrop);
    backdrop->setPosition(512, 300);
    probe->addChild(backdrop);
    stMsgConfig config = Config(7, probe);
    config.title = "Notice";
    config.text = "Do you want to close\nthe application?";
    Open(config);
    EXPECT_FALSE(Screenshot("mx_message_box.png").empty());
}

} // namespace
} // namespace mxtest
