/*
 * Gives render tests one shared window, a fresh engine state per test, and helpers for pictures,
 * files and pixels. SetUp ties the Director to the window's renderer and makes a temporary folder.
 * A test then starts a scene, fills it and calls frame(), which runs the main loop and reads the
 * pixels back for at() and near() to compare. TearDown resets the Director, empties the caches and
 * deletes the folder, because the window and the singletons outlive the test.
 */
#include "RenderFixture.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BitmapFont.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace eng;

namespace rendertest {

Window& window()
{
    // A static local: the first call opens the window and later calls return the same one. If it
    // cannot open, the whole program aborts, since no render test could run.
    static std::unique_ptr<Window> s_window = [] {
        // The final 0 keeps a value already set in the environment, so a run can pick another
        // driver. This has to come before the window opens.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        WindowConfig config;
        config.title = "quollet boardgame";
        config.vsync = false;
        config.allowHeadless = true;
        WindowError error = WindowError::None;
        std::string message;
        std::unique_ptr<Window> w = Window::open(config, &error, &message);
        if (!w)
        {
            std::fprintf(stderr, "render tests need a GL ES 2 context: %s\n", message.c_str());
            std::abort();
        }
        return w;
    }();
    return *s_window;
}

Image quadrantImage(int width, int height, Color4B tl, Color4B tr, Color4B bl, Color4B br)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // For odd sizes the extra column and row go right and down: of 5 columns, 0 and 1 are
            // left and 2 to 4 right.
            const bool left = x < width / 2;
            const bool top = y < height / 2;
            image.setPixel(x, y, top ? (left ? tl : tr) : (left ? bl : br));
        }
    return image;
}

Image solidImage(int width, int height, Color4B color)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, color);
    return image;
}

void RenderTest::SetUp()
{
    Window& w = window();
    w.makeCurrent(); // other tests of this program open windows of their own
    Director& director = Director::instance();
    director.reset();
    director.setDesignResolution(1024.0f, 600.0f, FitPolicy::FitWidth);
    director.setFrameSize(w.getDrawableSize());
    director.setDisplayStats(false);
    w.getRenderer().attachToDirector();
    w.getRenderer().setClearColor(Color4F(0.0f, 0.0f, 0.0f, 1.0f));

    std::string pattern = (std::filesystem::temp_directory_path() / "render-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern must be writable and afterwards holds the
    // folder's real name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern + "/";
}

void RenderTest::TearDown()
{
    Director::instance().reset();
    SpriteFrameCache::instance().removeAllSpriteFrames();
    TextureCache::instance().removeAllTextures();
    BitmapFont::clearCache();
    std::error_code ignored;
    // With an error code passed in, a folder that cannot be removed does not throw and does not
    // fail the test.
    std::filesystem::remove_all(m_folder, ignored);
}

Scene* RenderTest::startScene()
{
    Ptr<Scene> scene = Scene::create();
    Director::instance().runWithScene(scene);
    // The caller does not own this pointer. The scene lives on through the Director, so it must
    // not be used after a reset.
    return scene.get();
}

Image RenderTest::frame(float dt)
{
    Director::instance().mainLoop(dt);
    return renderer().readPixels();
}

Color4B RenderTest::at(const Image& image, Vec2 design)
{
    const Vec2 p = Director::instance().convertDesignToFrame(design);
    return image.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

std::string RenderTest::writePng(const std::string& name, const Image& image)
{
    const std::string path = m_folder + name;
    EXPECT_TRUE(image.writePng(path)) << path;
    return path;
}

std::string RenderTest::writeText(const std::string& name, const std::string& text)
{
    const std::string path = m_folder + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void RenderTest::keepShot(const std::string& name, const Image& image)
{
    image.writePng(m_folder + name);
    if (const char* dir = std::getenv("MX_RENDER_SHOT_DIR"))
        image.writePng(std::string(dir) + "/" + name);
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance)
{
    // The subtraction is done in int, so a darker actual value gives a negative difference instead
    // of wrapping: 10 - 30 is -20.
    const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a};
    for (int v : d)
        if (v > tolerance || v < -tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
                   << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                   << int(expected.b) << ", " << int(expected.a) << ") +-" << tolerance;
    return ::testing::AssertionSuccess();
}

} // namespace rendertest
