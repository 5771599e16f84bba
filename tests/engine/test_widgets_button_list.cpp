/*
 * Sends touches to a Button and to a ListView of Buttons and checks the events, looks and
 * selections that follow. Each fixture writes its pictures to the temporary folder, puts one
 * widget in the running scene and records what its callback reports. Tests then touch points
 * worked out from the widget's position and size and compare the whole record, so an extra event
 * fails as surely as a missing one. Several handlers disable, remove or rebuild widgets in the
 * middle of a touch.
 */
#include "test_widgets_fixture.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"

using namespace eng;

namespace {

using Event = Button::TouchEvent;

class ButtonTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // Must come first: it makes the folder that writePng() fills and the scene that the button
        // joins.
        WidgetTest::SetUp();
        writePng("b_normal.png", 100, 50, Color4B(0, 0, 255, 255));
        writePng("b_press.png", 100, 50, Color4B(0, 255, 0, 255));
        writePng("b_off.png", 100, 50, Color4B(90, 90, 90, 255));
        Ptr<Button> b = Button::create("b_normal.png", "b_press.png", "b_off.png");
        b->setPosition(200, 200); // covers (150..250, 175..225)
        b->setCallback([this](Button*, Event e) { events.push_back(e); });
        scene->addChild(b);
        button = b.get();
        frame();
    }

    // Borrowed: the scene holds the button once the local Ptr in SetUp is gone. After a removal it
    // may be used only if something else holds a reference.
    Button* button = nullptr;
    std::vector<Event> events;
};

TEST_F(ButtonTest, MadeInCodeItIsNamedAfterItsNormalPicture)
{
    EXPECT_EQ(button->getName(), "b_normal.png");
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    EXPECT_STREQ(button->typeName(), "Button");
}

TEST_F(ButtonTest, PressedLookFollowsTheFingerAndOnlyAReleaseInsideClicks)
{
    press({200, 200});
    EXPECT_TRUE(button->getPressedSprite()->isVisible());
    move({400, 200}); // off the button
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_TRUE(button->getNormalSprite()->isVisible());
    move({240, 210}); // back on it
    EXPECT_TRUE(button->isHighlighted());
    release({240, 210});
    // The move to (400, 200) is reported although it lies outside, so a pressed button goes on
    // following its finger.
    EXPECT_EQ(events, (std::vector<Event>{Event::Began, Event::Moved, Event::Moved, Event::Ended}));

    events.clear();
    press({200, 200});
    move({400, 200});
    release({400, 200});
    EXPECT_EQ(events, (std::vector<Event>{Event::Began, Event::Moved, Event::Cancelled}));

    events.clear();
    press({200, 200});
    // A cancelled touch ends the press as a release outside does, with no click.
    dispatcher().cancelAllTouches();
    EXPECT_EQ(events, (std::vector<Event>{Event::Began, Event::Cancelled}));
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ButtonTest, DisabledButtonShowsItsDisabledPictureAndIgnoresTouches)
{
    button->setEnabled(false);
    EXPECT_TRUE(button->getDisabledSprite()->isVisible());
    EXPECT_FALSE(button->getNormalSprite()->isVisible());
    tap({200, 200});
    EXPECT_TRUE(events.empty());
    button->setEnabled(true);
    tap({200, 200});
    EXPECT_EQ(events, (std::vector<Event>{Event::Began, Event::Ended}));
}

TEST_F(ButtonTest, DisabledWhilePressedTheReleaseDoesNotClick)
{
    button->setCallback([this](Button* b, Event e) {
        events.push_back(e);
        // The press has been reported by the time the button goes disabled, so it still has to be
        // closed, with Cancelled in place of Ended.
        if (e == Event::Began)
            b->setEnabled(false);
    });
    tap({200, 200});
    EXPECT_EQ(events, (std::vector<Event>{Event::Began, Event::Cancelled}));
}

TEST_F(ButtonTest, AClickThatRemovesTheButtonIsSafe)
{
    button->setCallback([this](Button* b, Event e) {
        events.push_back(e);
        if (e == Event::Ended)
            b->removeFromParent();
    });
    tap({200, 200});
    EXPECT_EQ(events, (std::vector<Event>{Event::Began, Event::Ended}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Nothing is left at this point, so the record stays at two events.
    tap({200, 200});
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ButtonTest, AnExplicitSizeStretchesThePictures)
{
    // The pictures are 100 x 50, so 200 x 100 means a scale of 2 on both axes. Around the centre
    // (200, 200) the button now covers (100..300, 150..250).
    button->setContentSize(Size(200, 100));
    EXPECT_EQ(button->getNormalSprite()->getScaleX(), 2.0f);
    EXPECT_EQ(button->getNormalSprite()->getScaleY(), 2.0f);
    frame();
    tap({290, 240}); // inside the new size only
    EXPECT_EQ(events, (std::vector<Event>{Event::Began, Event::Ended}));
}

TEST_F(ButtonTest, AClippingPanelHidesThePartOfAButtonOutsideIt)
{
    Ptr<Panel> panel = Panel::create(Size(200, 200)); // (0..200, 0..200) in the world
    panel->setClippingEnabled(true);
    // Holds the button between leaving the scene and joining the panel; without this reference the
    // removal could destroy it.
    Ptr<Node> keep(button);
    button->removeFromParent();
    // The panel's origin is the world's, so the button still covers (150..250, 175..225), but just
    // the part up to x 200 and y 200 can be touched.
    panel->addChild(button);
    scene->addChild(panel);
    frame();
    tap({220, 200}); // on the button, outside the panel
    EXPECT_TRUE(events.empty());
    tap({180, 190});
    EXPECT_EQ(events, (std::vector<Event>{Event::Began, Event::Ended}));
}

// ---------------------------------------------------------------- list view

// A 200 x 100 window at (100, 100) holding six 50-unit items, item 0 on top:
// at scroll offset 0 item 0 spans y 150..200 and item 1 y 100..150.
class ListViewTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        writePng("item.png", 180, 50, Color4B(200, 200, 200, 255));
        Ptr<ListView> l = ListView::create(Size(200, 100));
        l->setPosition(100, 100);
        for (int i = 0; i < 6; ++i)
            l->pushBackItem(makeItem("item" + std::to_string(i)));
        // Reads the index from the sender, so it also checks that the selection is already updated
        // when the callback runs.
        l->setCallback([this](ListView* sender, ListView::Event) { selections.push_back(sender->getCurSelectedIndex()); });
        scene->addChild(l);
        list = l.get();
        frame();
    }

    Ptr<Button> makeItem(const std::string& title)
    {
        Ptr<Button> item = Button::create("item.png");
        item->setTitleText(title);
        return item;
    }

    // Borrowed from the scene, like the button above.
    ListView* list = nullptr;
    // Signed, because an index of -1 means no selection.
    std::vector<long> selections;
};

TEST_F(ListViewTest, ATapSelectsTheItemUnderTheFinger)
{
    EXPECT_EQ(list->getItemCount(), 6u);
    // Six items of 50 make 300, less the window's 100.
    EXPECT_EQ(list->getMaxScrollOffset(), 200.0f);
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
    std::vector<Event> itemEvents;
    list->getItem(1)->setCallback([&](Button*, Event e) { itemEvents.push_back(e); });
    tap({200, 120});
    EXPECT_EQ(selections, (std::vector<long>{1}));
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
    // The item's own callback still gets the touch; the list's selection comes on top of it.
    EXPECT_EQ(itemEvents, (std::vector<Event>{Event::Began, Event::Ended}));
    // A small wobble under the drag threshold is still a tap.
    press({200, 180});
    // 3 across and 4 up is a distance of 5, and y 184 is still on item 0.
    move({203, 184});
    release({203, 184});
    EXPECT_EQ(selections, (std::vector<long>{1, 0}));
}

TEST_F(ListViewTest, ADragScrollsAndSelectsNothing)
{
    std::vector<Event> itemEvents;
    list->getItem(1)->setCallback([&](Button*, Event e) { itemEvents.push_back(e); });
    drag({200, 120}, {200, 200}); // finger up by 80: the items follow
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
    // The offset is the full 80, so the distance spent on passing the drag threshold is not lost.
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 80.0f);
    // The first step of the drag, 20 units, already makes it a scroll. The item's press is
    // cancelled before it sees a Moved.
    EXPECT_EQ(itemEvents, (std::vector<Event>{Event::Began, Event::Cancelled}));

    // Item 2 spans y 50..100 unscrolled; now 130..180.
    tap({200, 150});
    EXPECT_EQ(selections, (std::vector<long>{2}));
}

TEST_F(ListViewTest, ScrollingStopsAtBothEnds)
{
    // Three drags of 80 ask for 240, which is cut to the maximum of 200.
    drag({200, 110}, {200, 190});
    drag({200, 110}, {200, 190});
    drag({200, 110}, {200, 190});
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 200.0f);
    // Item 5 spans y -100..-50 unscrolled, so at offset 200 it spans 100..150.
    tap({200, 110}); // the bottom item fills the lower half
    EXPECT_EQ(selections, (std::vector<long>{5}));
    // The finger ends far below the window and asks for 490 units back; the offset stops at 0.
    drag({200, 190}, {200, -300});
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0.0f);
}

TEST_F(ListViewTest, ItemsScrolledOutOfTheWindowCannotBeTapped)
{
    // Item 2 lies at y 50..100, below the window: the touch is outside the list.
    tap({200, 75});
    EXPECT_TRUE(selections.empty());
    list->setEnabled(false);
    // This point would select item 1 if the list were enabled.
    tap({200, 120});
    EXPECT_TRUE(selections.empty());
}

TEST_F(ListViewTest, JumpToItemPutsItAtTheTop)
{
    // Three items of 50 lie above item 3, so the offset is 150 and the item spans y 150..200.
    list->jumpToItem(3);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 150.0f);
    tap({200, 180});
    EXPECT_EQ(selections, (std::vector<long>{3}));
    // Item 5 would need 250, so the jump is cut to 200.
    list->jumpToItem(5); // cannot scroll past the end
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 200.0f);
    list->jumpToItem(99);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 200.0f);
}

TEST_F(ListViewTest, InsertAndRemoveKeepTheSelectionOnItsItem)
{
    tap({200, 120}); // item 1
    // Kept to compare by identity: after the insertion the same object must be found at index 2.
    Button* selected = list->getItem(1);
    list->insertItem(makeItem("new"), 0);
    EXPECT_EQ(list->getItemCount(), 7u);
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
    EXPECT_EQ(list->getItem(2), selected);
    EXPECT_EQ(list->getItem(0)->getTitleText(), "new");
    frame();
    tap({200, 180}); // the new item is on top
    EXPECT_EQ(selections.back(), 0);

    list->setCurSelectedIndex(3);
    // Removing an item above the selected one moves the index from 3 to 2. Removing the selected
    // item itself then clears the selection to -1.
    EXPECT_TRUE(list->removeItem(1));
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
    EXPECT_TRUE(list->removeItem(2));
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
    // An index out of range is refused with false and leaves the count at 5.
    EXPECT_FALSE(list->removeItem(40));
    EXPECT_EQ(list->getItemCount(), 5u);
    list->removeLastItem();
    EXPECT_EQ(list->getItemCount(), 4u);
    // Four items make 200, less the window's 100.
    EXPECT_EQ(list->getMaxScrollOffset(), 100.0f);
    list->removeAllItems();
    EXPECT_EQ(list->getItemCount(), 0u);
    // With less content than window the maximum stays at 0 and does not go negative.
    EXPECT_EQ(list->getMaxScrollOffset(), 0.0f);
    tap({200, 150});
    // The two taps on items are the whole record: setting the index in code, removing items and
    // tapping the empty list add nothing.
    EXPECT_EQ(selections.size(), 2u);
}

TEST_F(ListViewTest, ASelectionHandlerMayRebuildTheList)
{
    list->setCallback([this](ListView* sender, ListView::Event) {
        // Read before the items go, since removing the selected item clears the index.
        selections.push_back(sender->getCurSelectedIndex());
        // Destroys or detaches the tapped item while its own release is still being handled.
        sender->removeAllItems();
        for (int i = 0; i < 3; ++i)
            sender->pushBackItem(makeItem("again"));
    });
    tap({200, 180});
    EXPECT_EQ(selections, (std::vector<long>{0}));
    EXPECT_EQ(list->getItemCount(), 3u);
    // The rebuilt items need a frame before touches can find them.
    frame();
    tap({200, 180});
    EXPECT_EQ(selections, (std::vector<long>{0, 0}));
}

} // namespace
