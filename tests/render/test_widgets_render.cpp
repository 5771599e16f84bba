#include "RenderFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextInput.h"

#include <SDL.h>

#include <cstring>

using namespace eng;
using namespace rendertest;

namespace {

const Color4B kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255);

class WidgetDrawing : public RenderTest
{
};

TEST_F(WidgetDrawing, AListViewDrawsOnlyInsideItsWindow)
{
    Scene* scene = startScene();
    const std::string red = writePng("red.png", solidImage(180, 50, kRed));
    const std::string green = writePng("green.png", solidImage(180, 50, kGreen));
    // A 200 x 100 window at (100, 100): items 0 and 1 show, item 2 would be at y 50..100.
    Ptr<ListView> list = ListView::create(Size(200, 100));
    list->setPosition(100, 100);
    for (int i = 0; i < 6; ++i)
        list->pushBackItem(Button::create(i % 2 ? green : red));
    scene->addChild(list);

    Image shot = frame();
    keepShot("list_view_clipped.png", shot);
    EXPECT_TRUE(near(at(shot, {200, 175}), kRed));   // item 0
    EXPECT_TRUE(near(at(shot, {200, 125}), kGreen)); // item 1
    EXPECT_TRUE(near(at(shot, {200, 75}), kBlack));  // item 2, clipped away

    list->setScrollOffset(50.0f);
    shot = frame();
    EXPECT_TRUE(near(at(shot, {200, 175}), kGreen)); // item 1 on top
    EXPECT_TRUE(near(at(shot, {200, 125}), kRed));   // item 2
    EXPECT_TRUE(near(at(shot, {200, 225}), kBlack)); // item 0, pushed out at the top
}

TEST_F(WidgetDrawing, APanelBackgroundHasItsOwnOpacity)
{
    Scene* scene = startScene();
    Ptr<Panel> panel = Panel::create(Size(200, 200));
    panel->setPosition(300, 200);
    panel->setBackgroundColor(Color3B(255, 255, 255));
    panel->setBackgroundOpacity(128);
    Ptr<Sprite> child = Sprite::create(writePng("child.png", solidImage(40, 40, kRed)));
    child->setPosition(100, 100);
    panel->addChild(child);
    scene->addChild(panel);
    const Image shot = frame();
    EXPECT_TRUE(near(at(shot, {320, 220}), Color4B(128, 128, 128, 255), 4));
    EXPECT_TRUE(near(at(shot, {400, 300}), kRed)); // the child stays opaque
    EXPECT_TRUE(near(at(shot, {290, 220}), kBlack));
}

// The window's text-input hook, with SDL ordering a composition after a commit.
TEST_F(WidgetDrawing, TypedTextComesThroughTheWindowsHookInSdlOrder)
{
    Scene* scene = startScene();
    Ptr<TextField> field = TextField::create("name", "Arial", 24, Size(300, 40));
    field->setPosition(512, 300);
    scene->addChild(field);
    frame();
    TextInput::instance().bindWindow(&window());
    Director::instance().getEventDispatcher().dispatchTouch(TouchPhase::Began, 0, {512, 300});
    Director::instance().getEventDispatcher().dispatchTouch(TouchPhase::Ended, 0, {512, 300});
    ASSERT_TRUE(field->isAttached());
    EXPECT_TRUE(SDL_IsTextInputActive());

    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strncpy(typed.text.text, u8"한", sizeof typed.text.text - 1);
    window().handleEvent(typed); // as the window's event loop delivers it
    EXPECT_EQ(field->getString(), u8"한");

    // SDL queues a commit and then the next syllable's start; the watch sees both at once.
    std::strncpy(typed.text.text, u8"국", sizeof typed.text.text - 1);
    SDL_PushEvent(&typed);
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::strncpy(editing.edit.text, u8"ㅇ", sizeof editing.edit.text - 1);
    SDL_PushEvent(&editing);
    EXPECT_EQ(field->getComposition(), ""); // held back until the commit is delivered
    window().pollEvents();
    EXPECT_EQ(field->getString(), u8"한국");
    EXPECT_EQ(field->getComposition(), u8"ㅇ");
    keepShot("text_field_composing.png", frame());

    field->detach();
    EXPECT_FALSE(SDL_IsTextInputActive());
    TextInput::instance().bindWindow(nullptr);
}

} // namespace
