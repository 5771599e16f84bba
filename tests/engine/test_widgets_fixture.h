/*
 * Gives widget tests a fresh scene, a folder for generated files, and helpers that send touches
 * straight to the Director's dispatcher. SetUp puts the folder ahead of the existing search paths,
 * and TearDown restores those paths and empties the shared caches, so one test leaves nothing for
 * the next. Fixtures built on it call this SetUp first, add their widgets, and run a frame before
 * touching them.
 */
#pragma once

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A running scene, a temporary resource folder searched first, and touches in design units.
class WidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng::Director::instance().reset();
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        std::string pattern = (std::filesystem::temp_directory_path() / "widget-test-XXXXXX").string();
        // mkdtemp() writes the unique name over the X's in place, so it needs the string's own
        // buffer, and `pattern` then holds the real path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern + "/";
        savedSearchPaths = eng::FileUtils::instance().getSearchPaths();
        std::vector<std::string> paths{folder};
        paths.insert(paths.end(), savedSearchPaths.begin(), savedSearchPaths.end());
        eng::FileUtils::instance().setSearchPaths(paths);
    }

    void TearDown() override
    {
        // The Director and this fixture both let go of the scene before the caches are emptied, so
        // its nodes don't outlast the frames and textures they draw.
        eng::Director::instance().reset();
        scene.reset();
        eng::FileUtils::instance().setSearchPaths(savedSearchPaths);
        eng::SpriteFrameCache::instance().removeAllSpriteFrames();
        eng::TextureCache::instance().removeAllTextures();
        std::error_code ignored;
        // With an error code given, a failed clean-up doesn't throw and so doesn't fail the test.
        std::filesystem::remove_all(folder, ignored);
    }

    // One frame, so the tree has draw orders and touches find their listeners.
    void frame(float dt = 1.0f / 60.0f) { eng::Director::instance().mainLoop(dt); }
    // The helpers share finger 0, so a press, its moves and its release make up one touch.
    void press(eng::Vec2 p) { dispatcher().dispatchTouch(eng::TouchPhase::Began, 0, p); }
    void move(eng::Vec2 p) { dispatcher().dispatchTouch(eng::TouchPhase::Moved, 0, p); }
    void release(eng::Vec2 p) { dispatcher().dispatchTouch(eng::TouchPhase::Ended, 0, p); }
    void tap(eng::Vec2 p)
    {
        press(p);
        release(p);
    }
    // A finger that goes down at `from` and slides to `to` in a few steps before lifting.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps = 4)
    {
        press(from);
        // From y 120 to 200 in 4 steps gives moves to 140, 160, 180 and 200. The last one lands on
        // `to`, so the release adds no distance.
        for (int i = 1; i <= steps; ++i)
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        release(to);
    }
    static eng::EventDispatcher& dispatcher() { return eng::Director::instance().getEventDispatcher(); }

    std::string writePng(const std::string& name, int width, int height, eng::Color4B color)
    {
        eng::Image image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, color);
        const std::string path = folder + name;
        // The name may contain subfolders, which must exist before the file is written.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(image.writePng(path)) << path;
        return path;
    }
    std::string writeText(const std::string& name, const std::string& text)
    {
        const std::string path = folder + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    eng::Ptr<eng::Scene> scene;
    std::string folder;
    std::vector<std::string> savedSearchPaths;
};
