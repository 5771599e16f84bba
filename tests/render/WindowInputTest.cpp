/*
 * Feeds SDL events into the window and checks what the engine makes of them. The fixture registers
 * a touch and a key listener that write each call as a line of text into a log, and most tests
 * compare that log with the expected lines, so both content and order count. Helpers build the
 * mouse, finger and key events and pass them straight to the window's handler, without the SDL
 * queue. Other tests resize the real window, toggle full screen or switch on the statistics. These
 * change the shared window and director, so such tests end by restoring what they changed.
 */
#include "RenderFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/LayerColor.h"
#include "engine/render/StatsOverlay.h"

#include <SDL.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace eng;
using namespace rendertest;

namespace {

// Records input as text. The listeners capture this object, so they must not be called after the
// test has ended.
class WindowInput : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        startScene();
        auto touches = TouchListener::create();
        touches->onTouchBegan = [this](Touch& t) {
            record("began", t);
            // Claims the touch; the tests rely on its moves and its end being reported to this
            // listener too.
            return true;
        };
        touches->onTouchMoved = [this](Touch& t) { record("moved", t); };
        touches->onTouchEnded = [this](Touch& t) { record("ended", t); };
        Director::instance().getEventDispatcher().addListenerWithFixedPriority(touches, 1);
        auto keys = KeyListener::create();
        keys->onKeyPressed = [this](KeyCode k) { log.push_back("down " + std::to_string(static_cast<int>(k))); };
        keys->onKeyReleased = [this](KeyCode k) { log.push_back("up " + std::to_string(static_cast<int>(k))); };
        Director::instance().getEventDispatcher().addListenerWithFixedPriority(keys, 1);
    }

    // Writes a line such as "began 0 512,300": event, touch id and design position. The stream
    // prints whole floats without decimals, which keeps the expected strings short.
    void record(const char* what, const Touch& t)
    {
        std::ostringstream line;
        line << what << ' ' << t.getId() << ' ' << t.getLocation().x << ',' << t.getLocation().y;
        log.push_back(line.str());
    }

    // Takes window coordinates, with y counted down from the top edge.
    void mouse(Uint32 type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            e.motion.x = x;
            e.motion.y = y;
            // The left button is marked as held in every motion event, even one sent before any
            // press. Such a move must still be ignored, so the mask alone does not start a touch.
            e.motion.state = SDL_BUTTON_LMASK;
        }
        else
        {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        window().handleEvent(e);
    }

    // Positions are fractions of the window from 0 to 1, as SDL reports fingers, with y counted
    // downwards.
    void finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        window().handleEvent(e);
    }

    void key(Uint32 type, SDL_Keycode sym, bool repeat = false)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        window().handleEvent(e);
    }

    std::vector<std::string> log;
};

TEST_F(WindowInput, MouseIsTouchZeroInDesignUnitsWithYUp)
{
    mouse(SDL_MOUSEMOTION, 10, 10); // no button down: nothing
    mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    mouse(SDL_MOUSEMOTION, 512, 300);
    mouse(SDL_MOUSEBUTTONUP, 1024, 600);
    // The window has the size of the design area here, so x stays as it is and y becomes 600 - y:
    // the top-left corner (0, 0) is reported as 0,600.
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 0,600", "moved 0 512,300", "ended 0 1024,0"}));
}

TEST_F(WindowInput, FingersGetTheirOwnTouchIds)
{
    // SDL's finger ids are arbitrary numbers. The window hands out its own from 1 in order of
    // arrival, as 0 is the mouse, and a finger keeps its id when another one lifts: 99 is still
    // touch 2 at the end.
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 99, 0.25f, 0.0f);
    finger(SDL_FINGERMOTION, 77, 0.75f, 0.5f);
    finger(SDL_FINGERUP, 77, 0.75f, 0.5f);
    finger(SDL_FINGERUP, 99, 0.25f, 0.0f);
    finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f); // already lifted
    // 0.25 x 1024 = 256, and a finger at the top edge (y 0) is at design y 600.
    EXPECT_EQ(log, (std::vector<std::string>{"began 1 512,300", "began 2 256,600", "moved 1 768,300",
                                             "ended 1 768,300", "ended 2 256,600"}));
}

TEST_F(WindowInput, KeysMapToTheEngineKeysAndRepeatsAreDropped)
{
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_3);
    key(SDL_KEYDOWN, SDLK_3, true);
    // The keypad digit is reported as the same engine key as the digit in the main row.
    key(SDL_KEYUP, SDLK_KP_7);
    key(SDL_KEYUP, SDLK_F5); // not an engine key
    // Builds the number in the same way as the listeners, so the expected lines do not depend on
    // the enum's values.
    const auto code = [](KeyCode k) { return std::to_string(static_cast<int>(k)); };
    EXPECT_EQ(log, (std::vector<std::string>{"up " + code(KeyCode::Back), "down " + code(KeyCode::Digit3),
                                             "up " + code(KeyCode::Digit7)}));
    EXPECT_EQ(Window::keyCodeFor(SDLK_RETURN), KeyCode::Enter);
    EXPECT_EQ(Window::keyCodeFor(SDLK_BACKSPACE), KeyCode::Backspace);
    EXPECT_EQ(Window::keyCodeFor(SDLK_AC_BACK), KeyCode::Back);
    EXPECT_EQ(Window::keyCodeFor(SDLK_0), KeyCode::Digit0);
}

TEST_F(WindowInput, TextQuitAndResizeReachTheirReceivers)
{
    std::string typed;
    // The hook refers to a local string while the window outlives this test, so it has to be
    // removed before the string goes away.
    window().setTextInputHook([&typed](const std::string& text) { typed += text; });
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // One text event can carry several characters in UTF-8; the hook must receive them unchanged.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", u8"가a");
    window().handleEvent(text);
    EXPECT_EQ(typed, u8"가a");
    window().setTextInputHook(nullptr);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window().handleEvent(quit);
    EXPECT_TRUE(Director::instance().isEnding());

    SDL_SetWindowSize(window().getSdlWindow(), 800, 600);
    window().pollEvents();
    // Compared with the drawable size and not with 800x600, as the two can differ on a
    // high-density display.
    EXPECT_EQ(Director::instance().getFrameSize(), window().getDrawableSize());
    SDL_SetWindowSize(window().getSdlWindow(), 1024, 600);
    window().pollEvents();
    Director::instance().setFrameSize(window().getDrawableSize());
    EXPECT_EQ(Director::instance().getFrameSize(), Size(1024, 600));
}

TEST_F(WindowInput, AnyWindowShapeShowsTheWholeDesignAreaWithBars)
{
    Director& director = Director::instance();
    // Kept so that the last line can restore it; the cases below overwrite the policy of the
    // shared director.
    const FitPolicy policy = director.getFitPolicy();
    struct Case
    {
        Size frame;
        FitPolicy policy;
    };
    // Frames both narrower and wider than the design's 1024:600, most of them with each policy,
    // since the result must not depend on which one is set.
    const Case cases[] = {
        {Size(600, 800), FitPolicy::FitHeight}, {Size(600, 800), FitPolicy::FitWidth},
        {Size(2048, 600), FitPolicy::FitWidth}, {Size(2048, 600), FitPolicy::FitHeight},
        {Size(800, 480), FitPolicy::FitHeight}, {Size(1024, 600), FitPolicy::FitWidth},
    };
    director.setShowWholeDesign(true);
    for (const Case& c : cases)
    {
        director.setDesignResolution(1024, 600, c.policy);
        director.setFrameSize(c.frame);
        // With one scale for both axes, a 600x800 frame shows 1024 units across and about 1365
        // upwards, while 2048x600 shows 2048 by 600. The design area fits in both.
        const Size visible = director.getVisibleSize();
        EXPECT_GE(visible.width, 1024.0f - 0.01f) << c.frame.width << "x" << c.frame.height;
        EXPECT_GE(visible.height, 600.0f - 0.01f) << c.frame.width << "x" << c.frame.height;
        // One of the two spans the frame exactly: bars on one side pair only.
        EXPECT_TRUE(std::fabs(visible.width - 1024.0f) < 0.01f || std::fabs(visible.height - 600.0f) < 0.01f);
        const Vec2 centre = director.convertFrameToDesign(Vec2(c.frame.width / 2, c.frame.height / 2));
        EXPECT_NEAR(centre.x, 512.0f, 0.01f);
        EXPECT_NEAR(centre.y, 300.0f, 0.01f);
    }
    director.setShowWholeDesign(false);
    director.setDesignResolution(1024, 600, FitPolicy::FitHeight);
    director.setFrameSize(Size(600, 800));
    // Fitting the height alone scales by 800 / 600, so only 600 / 1.333 = 450 of the 1024 units
    // remain visible across.
    EXPECT_LT(director.getVisibleSize().width, 1024.0f) << "without it, the policy alone crops";

    // Drawn in a tall window: the design area is white, the bars above and below stay black,
    // and a click in the middle of the window is the middle of the design area.
    director.setShowWholeDesign(true);
    director.setDesignResolution(1024, 600, FitPolicy::FitWidth);
    SDL_SetWindowSize(window().getSdlWindow(), 600, 800);
    window().pollEvents();
    director.setFrameSize(window().getDrawableSize());
    director.getRunningScene()->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    const Image shot = frame();
    ASSERT_EQ(shot.width, 600);
    ASSERT_EQ(shot.height, 800);
    // At 600 pixels wide the design area is about 352 pixels high, which leaves bars of some 224
    // pixels above and below. Row 20 is therefore in a bar and row 400 in the white middle.
    const Color4B bar = shot.pixel(300, 20), middle = shot.pixel(300, 400);
    EXPECT_LT(bar.r + bar.g + bar.b, 30);
    EXPECT_GT(middle.r + middle.g + middle.b, 700);
    // Uses the same conversion as drawing: window point (300, 400) must become design point (512,
    // 300) despite the bars.
    mouse(SDL_MOUSEBUTTONDOWN, 300, 400);
    mouse(SDL_MOUSEBUTTONUP, 300, 400);
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 512,300", "ended 0 512,300"}));

    SDL_SetWindowSize(window().getSdlWindow(), 1024, 600);
    window().pollEvents();
    director.setFrameSize(window().getDrawableSize());
    director.setShowWholeDesign(false);
    director.setDesignResolution(1024, 600, policy);
}

TEST_F(WindowInput, F11AndAltEnterToggleFullScreenAndGamesNeverSeeThem)
{
    std::vector<bool> told;
    window().setFullScreenHook([&told](bool on) { told.push_back(on); });
    const bool before = window().isFullScreen();
    key(SDL_KEYDOWN, SDLK_F11);
    key(SDL_KEYUP, SDLK_F11);
    // Built by hand because key() sets no modifier, and Enter toggles only together with Alt.
    SDL_Event altEnter{};
    altEnter.type = SDL_KEYDOWN;
    altEnter.key.keysym.sym = SDLK_RETURN;
    altEnter.key.keysym.mod = KMOD_LALT;
    window().handleEvent(altEnter);
    // The same event is sent again as a release, which must not toggle a second time.
    altEnter.type = SDL_KEYUP;
    window().handleEvent(altEnter);
    window().setFullScreenHook(nullptr);
    // Four events, two of them presses, give two calls. The check stops the test on failure
    // because the next line reads both entries.
    ASSERT_EQ(told.size(), 2u) << "one toggle per key press";
    EXPECT_NE(told[0], told[1]);
    // Two toggles cancel out, whichever mode the window started in.
    EXPECT_EQ(window().isFullScreen(), before);
    EXPECT_TRUE(log.empty()) << "neither reaches the games as a key";
    window().setFullScreen(false);
    SDL_SetWindowSize(window().getSdlWindow(), 1024, 600);
    window().pollEvents();
    Director::instance().setFrameSize(window().getDrawableSize());
    EXPECT_EQ(Director::instance().getFrameSize(), Size(1024, 600));
}

TEST_F(WindowInput, StatisticsOverlayShowsInTheLowerLeftCorner)
{
    Director::instance().getRunningScene()->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    Director::instance().setDisplayStats(true);
    frame();
    const Image shot = frame();
    keepShot("stats.png", shot);
    // Switched off right after the shot, as the director is shared with the other tests.
    Director::instance().setDisplayStats(false);
    // The dark panel covers the white layer in the corner; the rest stays white.
    EXPECT_LT(at(shot, {6, 6}).r, 120);
    EXPECT_TRUE(near(at(shot, {900, 500}), Color4B(255, 255, 255, 255)));
    // Counts the light points among the 112 x 42 sampled inside the panel. The white layer alone
    // would also pass this count, so it means something only together with the dark point checked
    // above.
    int bright = 0;
    for (int y = 8; y < 50; ++y)
        for (int x = 8; x < 120; ++x)
            bright += at(shot, {x + 0.5f, y + 0.5f}).r > 200;
    EXPECT_GT(bright, 20); // the text
}

} // namespace
