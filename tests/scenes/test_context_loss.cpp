// Losing the GL context in the middle of a scene, as an Android app does in the background:
// the picture after a new context equals the one before, and play goes on.

#include "scene_test_setup.h"

#include "core/MxSceneRegistry.h"

#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <string>

using namespace eng;

namespace {

size_t DistinctColours(const Image& image)
{
    std::vector<uint32_t> seen;
    for (size_t i = 0; i < image.pixels.size() && seen.size() < 64; i += 4 * 97)
    {
        const uint32_t colour = image.pixels[i] << 16 | image.pixels[i + 1] << 8 | image.pixels[i + 2];
        if (std::find(seen.begin(), seen.end(), colour) == seen.end())
            seen.push_back(colour);
    }
    return seen.size();
}

class ContextLossTest : public ::testing::TestWithParam<const char*>
{
protected:
    void TearDown() override { driver.reset(); }
    std::unique_ptr<TestDriver> driver;
};

// A board game, a party game, the 3D pirate barrel, the physics table and the main menu's dice.
INSTANTIATE_TEST_SUITE_P(SceneKinds, ContextLossTest,
                         ::testing::Values("MxBadukScene", "MxSnakeDiceScene", "MxPirateScene", "MxHitStoneScene",
                                           "MxMainScene"));

TEST_P(ContextLossTest, ThePictureComesBackWithANewContextAndPlayGoesOn)
{
    mxtest::StartSceneTest(driver, true);
    if (!driver->hasRenderer())
        GTEST_SKIP() << "no renderer";
    Ptr<Scene> scene = MxSceneRegistry::GetInstance()->Create(GetParam());
    ASSERT_NE(scene, nullptr);
    driver->runScene(scene.get());
    driver->advance(1.5f); // openings, set-up dialogs and slides come to rest
    const Image before = driver->readPixels();
    ASSERT_FALSE(before.empty());
    ASSERT_GT(DistinctColours(before), 8u) << "a drawn scene, not a blank screen";

    ASSERT_TRUE(driver->loseContext());
    EXPECT_TRUE(driver->readPixels().empty()) << "nothing is drawn without a surface";
    ASSERT_TRUE(driver->restoreContext());
    const Image after = driver->readPixels();
    EXPECT_EQ(mxtest::DifferingPixels(before, after), 0u) << GetParam();

    // Play goes on: time and a touch still reach the scene, and a second loss comes back too.
    driver->tap(Vec2(512.0f, 300.0f));
    driver->advance(0.5f);
    const Image later = driver->readPixels();
    EXPECT_GT(DistinctColours(later), 8u);
    ASSERT_TRUE(driver->loseContext());
    ASSERT_TRUE(driver->restoreContext());
    EXPECT_EQ(mxtest::DifferingPixels(later, driver->readPixels()), 0u) << GetParam();
}

} // namespace
