/*
 * Checks how the engine copes with more than one window and with having no display. Pictures and
 * text must still draw while a second window is current and after it has closed, and a refused
 * window must leave the open one working. The tests share the process's SDL state and environment,
 * so each puts back what it changes.
 */
#include "RenderFixture.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

using namespace eng;
using namespace rendertest;

namespace {

using WindowContext = RenderTest;

TEST_F(WindowContext, PicturesSurviveASecondWindowComingAndGoing)
{
    Scene* scene = startScene();
    Ptr<Sprite> sprite = Sprite::create(writePng("red.png", solidImage(40, 40, Color4B(255, 0, 0, 255))));
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    // The character is a full block, so the label is a solid patch and the probe at its centre
    // cannot fall into a gap between strokes.
    Ptr<Label> label = Label::createWithTTF(u8"\u2588", "DejaVu Sans", 60);
    label->setTextColor(Color4B(0, 0, 255, 255));
    label->setPosition(300, 100);
    scene->addChild(label);
    // Drawing once before the second window opens means the picture and the glyph have already
    // been used in the first one.
    ASSERT_TRUE(near(at(frame(), {100, 100}), Color4B(255, 0, 0, 255)));

    {
        // What the test driver does: a window of its own, current while it lives.
        WindowConfig config;
        config.title = "second";
        config.vsync = false;
        config.allowHeadless = true;
        std::unique_ptr<Window> second = Window::open(config);
        ASSERT_TRUE(second);
        const Image shot = frame();
        EXPECT_TRUE(near(at(shot, {100, 100}), Color4B(255, 0, 0, 255)));
        EXPECT_TRUE(near(at(shot, {300, 100}), Color4B(0, 0, 255, 255)));
    }

    // The second window was closed at the end of the block. The fixture's window has to be made
    // current before the renderer is attached to it again and draws.
    window().makeCurrent();
    renderer().attachToDirector();
    const Image shot = frame();
    EXPECT_TRUE(near(at(shot, {100, 100}), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(at(shot, {300, 100}), Color4B(0, 0, 255, 255)));
}

TEST_F(WindowContext, AnOffscreenDriverNobodyAskedForIsNoDisplay)
{
    // SDL is already up on the offscreen driver here; without the request it must be refused.
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    // Copied because the pointer from getenv may no longer be valid once the variable is removed.
    const std::string keep = saved ? saved : "";
    unsetenv("SDL_VIDEODRIVER");
    WindowConfig config;
    config.title = "quollet boardgame";
    WindowError error = WindowError::None;
    std::string message;
    std::unique_ptr<Window> refused = Window::open(config, &error, &message);
    // Restored before the checks, and only if it was set, so that an unset variable does not come
    // back as an empty one.
    if (saved)
        setenv("SDL_VIDEODRIVER", keep.c_str(), 1);
    EXPECT_FALSE(refused);
    EXPECT_EQ(error, WindowError::NoDisplay);
    EXPECT_NE(message.find("no display"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);

    // The window that is open keeps working.
    window().makeCurrent();
    startScene();
    EXPECT_TRUE(near(at(frame(), {10, 10}), Color4B(0, 0, 0, 255)));
}

TEST_F(WindowContext, TheWindowIsTheDesignSizeInPixels)
{
    EXPECT_EQ(window().getDrawableSize(), Size(1024, 600));
    EXPECT_STREQ(SDL_GetWindowTitle(window().getSdlWindow()), "quollet boardgame");
}

} // namespace
